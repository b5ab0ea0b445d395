#include "items/core/ItemLookups.h"

#include <gtest/gtest.h>

#include "items/TypedNames.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using namespace vesk::items;

class ItemLookupsTest : public ShellTest {
protected:
    ItemLookupsTest() { openSampleCompany(); }
    db::Database& company() { return session.dbCompany; }
};

TEST_F(ItemLookupsTest, AUseUnitIsFoundByItsWholeName)
{
    company().execute(QStringLiteral("INSERT INTO [Use Units] ([Unit Name], [Unit Abbr], [Measure Type], "
                                     "[LCD Conversion]) VALUES ('Baker''s', 'BkC', 'V', 6)"),
                      db::OnRowError::Fail);
    struct Case {
        const char* name;
        std::optional<double> conversion;
    };
    for (const Case& c : {Case{"Pound", 16.0}, Case{"pound", 16.0}, Case{" POUND ", 16.0},
                          Case{"Pou", std::nullopt}, Case{"", std::nullopt}, Case{"Pounds", std::nullopt},
                          Case{"Baker's", 6.0}, Case{"Fluid Oz", 1.0}, Case{"Fluid*", std::nullopt}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(useUnitConversion(company(), QString::fromUtf8(c.name)), c.conversion);
    }
}

// A measure box takes the measure its text names: the whole name, the abbreviation, or the first name in
// name order that begins with it, letter case and blanks around not counting, among the measures of the
// box's kind. A wildcard typed is taken as itself.
TEST_F(ItemLookupsTest, ATypedTextNamesAMeasureByItsNameAbbreviationOrStart)
{
    company().execute(QStringLiteral("INSERT INTO [Use Units] ([Unit Name], [Unit Abbr], [Measure Type], "
                                     "[LCD Conversion]) VALUES ('Pou', 'P', 'W', 3)"),
                      db::OnRowError::Fail);
    struct Case {
        const char* typed;
        std::optional<UseMeasure> kind;
        const char* named; // nullptr: none
    };
    const Case cases[] = {
        {"Pound", UseMeasure::Weight, "Pound"},
        {"pound", UseMeasure::Weight, "Pound"},
        {"Lb", UseMeasure::Weight, "Pound"},
        {" lb ", UseMeasure::Weight, "Pound"},
        {"Oz", UseMeasure::Weight, "Ounce"},
        {"G", UseMeasure::Weight, "Gram"},
        {"kg", UseMeasure::Weight, "Kilo"},
        {"K", UseMeasure::Weight, "Kilo"},
        // A whole name before a longer name that begins with it.
        {"Pou", UseMeasure::Weight, "Pou"},
        {"Poun", UseMeasure::Weight, "Pound"},
        {"Lbs", UseMeasure::Weight, nullptr},
        {"Qt", UseMeasure::Weight, nullptr},
        {"Qt", UseMeasure::Volume, "Quart"},
        {"Qt", std::nullopt, "Quart"},
        {"lb", std::nullopt, "Pound"},
        {"", UseMeasure::Weight, nullptr},
        {"*", UseMeasure::Weight, nullptr},
        {"Po*", UseMeasure::Weight, nullptr},
        {"Fluid Oz", UseMeasure::Volume, "Fluid Oz"},
        {"fl", UseMeasure::Volume, "Fluid Oz"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<db::Recordset> measure =
            namedMeasure(company(), QString::fromLatin1(c.typed), c.kind);
        EXPECT_EQ(measure ? std::optional<QString>(measure->value(u"Unit Name").toText()) : std::nullopt,
                  c.named ? std::optional<QString>(QString::fromLatin1(c.named)) : std::nullopt);
    }
    // The words that refuse a text list the measures with their abbreviations.
    EXPECT_EQ(
        measureNames(company(), UseMeasure::Weight),
        (QStringList{QStringLiteral("Gram (G)"), QStringLiteral("Kilo (Kg)"), QStringLiteral("Ounce (Oz)"),
                     QStringLiteral("Pou (P)"), QStringLiteral("Pound (Lb)")}));
}

// A whole name is asked before an abbreviation: "Can" is the Can, not the #10 can abbreviated so. A
// double quote typed is the quote itself, and the blanks around a text do not count, in the start of a
// name too.
TEST_F(ItemLookupsTest, AWholeNameComesFirstAndATextIsTakenAsTyped)
{
    for (const char* measure :
         {"'Can', 'Cn', 'U', 1", "'#10 Can', 'Can', 'U', 1", "'6\" Pan', 'Pan', 'U', 1"})
        company().execute(QStringLiteral("INSERT INTO [Use Units] ([Unit Name], [Unit Abbr], [Measure Type], "
                                         "[LCD Conversion]) VALUES (%1)")
                              .arg(QString::fromLatin1(measure)),
                          db::OnRowError::Fail);
    struct Case {
        const char* typed;
        const char* named; // nullptr: none
    };
    const Case cases[] = {
        {"Can", "Can"},     {"CAN", "Can"},         {" can ", "Can"},     {"Cn", "Can"},
        {"#10", "#10 Can"}, {" #10 c", "#10 Can"},  {"6\" p", "6\" Pan"}, {"6\"", "6\" Pan"},
        {"6\"\"", nullptr}, {"6\" Pan", "6\" Pan"}, {"Pan", "6\" Pan"},   {" poun ", "Pound"},
        {"poun ", "Pound"}, {" poun", "Pound"},     {"po un", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::optional<db::Recordset> measure =
            namedMeasure(company(), QString::fromLatin1(c.typed), std::nullopt);
        EXPECT_EQ(measure ? std::optional<QString>(measure->value(u"Unit Name").toText()) : std::nullopt,
                  c.named ? std::optional<QString>(QString::fromLatin1(c.named)) : std::nullopt);
    }
}

TEST_F(ItemLookupsTest, ATypedTextNamesAPeriodTypeByItsNameOrStart)
{
    struct Case {
        const char* typed;
        const char* named; // nullptr: none
    };
    for (const Case& c : {Case{"Weekly", "Weekly"}, Case{"weekly", "Weekly"}, Case{"Bi", "Bi-Weekly"},
                          Case{"annual", "ANNUAL    "}, Case{"W", "Weekly"}, Case{"Fortnight", nullptr},
                          Case{"", nullptr}, Case{"#", nullptr}}) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(namedPeriodType(company(), QString::fromLatin1(c.typed)),
                  c.named ? std::optional<QString>(QString::fromLatin1(c.named)) : std::nullopt);
    }
    EXPECT_EQ(
        periodTypeNames(company()),
        (QStringList{QStringLiteral("ANNUAL"), QStringLiteral("Bi-Weekly"), QStringLiteral("Daily"),
                     QStringLiteral("Monthly"), QStringLiteral("Quarterly"), QStringLiteral("Weekly")}));
}

// A location of no report class, "Not Set" or none stored (as the Locations grid leaves an empty cell),
// belongs to every report class.
TEST_F(ItemLookupsTest, ALocationBelongsToItsReportClass)
{
    for (const char* row : {"'O''Hare', 'Airport Stand', 'Liquor'", "'KITCHEN', 'Kitchen', Null",
                            "'CELLAR', 'Cellar', 'Not Set'"})
        company().execute(
            QStringLiteral("INSERT INTO [Locations] ([Location], [Description], [Report Class]) "
                           "VALUES (") +
                QString::fromLatin1(row) + u')',
            db::OnRowError::Fail);
    struct Case {
        const char* location;
        const char* reportClass;
        LocationCheck check;
    };
    for (const Case& c :
         {Case{"Not Set", "Food", LocationCheck::NotSet}, Case{"", "Food", LocationCheck::NotSet},
          Case{"WALKIN", "Food", LocationCheck::Belongs},
          Case{"WALKIN", "Liquor", LocationCheck::DoesNotBelong},
          Case{"O'Hare", "Liquor", LocationCheck::Belongs},
          Case{"NOWHERE", "Food", LocationCheck::DoesNotBelong},
          Case{"KITCHEN", "Food", LocationCheck::Belongs}, Case{"KITCHEN", "", LocationCheck::Belongs},
          Case{"CELLAR", "Food", LocationCheck::Belongs}}) {
        SCOPED_TRACE(c.location);
        EXPECT_EQ(checkItemLocation(company(), Value(QString::fromUtf8(c.location)),
                                    Value(QString::fromUtf8(c.reportClass))),
                  c.check);
    }
    EXPECT_EQ(checkItemLocation(company(), Value::null(), Value(QStringLiteral("Food"))),
              LocationCheck::NotSet);
}

} // namespace
