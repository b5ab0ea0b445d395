#include "items/core/ItemLookups.h"

#include <gtest/gtest.h>

#include "platform/db/Database.h"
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
