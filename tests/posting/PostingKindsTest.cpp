/*
 * Checks how a list type and the company's settings decide the way a list is posted: its activity
 * type and kind, its cost source and settings, and the factors of each kind. The tests put a list
 * type in a context, let SetListPostingKind() fill in the rest, and compare what it returned and
 * what it left in the context. Settings are changed in the database before the context that should
 * see them is opened.
 */
#include "posting/core/PostingKinds.h"

#include <gtest/gtest.h>

#include "PostingFixture.h"

namespace {

using namespace vesk;
using posting::GetPostingKindFactors;
using posting::KindFactors;
using posting::SetListPostingKind;

class PostingKinds : public PostingTest {
protected:
    struct Kind {
        QString activityType;
        QString secondaryTypes;
        qint16 kind = 0;
    };
    // Starts from an empty Kind with kind 0, so an output that the call leaves alone shows up as
    // empty or 0. The cost source and list settings are not returned; tests read them from the
    // context afterwards.
    Kind kindOf(const QString& listType, OpenContext& open)
    {
        open.context.strPostListType = listType;
        Kind result;
        SetListPostingKind(open.context, result.activityType, result.secondaryTypes, result.kind);
        return result;
    }
};

TEST_F(PostingKinds, EachListTypePostsAsItsActivityTypeAndKind)
{
    struct Case {
        const char* listType;
        const char* activityType;
        qint16 kind;
        const char* secondaryTypes;
    };
    // Several list types share a result: BU and PO both post as OR, and BC posts as OH with the
    // same secondary types as a count.
    const Case cases[] = {
        {"DB", "DC", 1, ""},
        {"QU", "QU", 1, ""},
        {"RQ", "RQ", 1, ""},
        {"BU", "OR", 1, ""},
        {"PO", "OR", 1, ""},
        {"SS", "SS", 2, "DESP"},
        {"WS", "WS", 2, "DEWP"},
        {"RE", "RE", 3, ""},
        {"TS", "TS", 4, "DETP"}, // a transferred menu item depletes its ingredients
        {"OH", "OH", 5, "SAUS"},
        {"BC", "OH", 5, "SAUS"},
        {"PR", "PR", 6, "DE"},
        {"AG", "AG", 8, ""},
        {"AL", "AL", 8, ""},
        // Never posted: the kind stays as the caller passed it.
        {"MP", "", 0, ""},
        {"CS", "", 0, ""},
    };
    // One context serves the whole table, so a list type is also tested after the settings of the
    // one before it.
    OpenContext open(company);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listType);
        const Kind kind = kindOf(QString::fromLatin1(c.listType), open);
        EXPECT_EQ(kind.activityType, QString::fromLatin1(c.activityType));
        EXPECT_EQ(kind.kind, c.kind);
        EXPECT_EQ(kind.secondaryTypes, QString::fromLatin1(c.secondaryTypes));
    }
}

TEST_F(PostingKinds, SettingsAndCostSourceComeFromTheListTypeAndTheCompany)
{
    struct Case {
        const char* name;
        const char* listType;
        const char* costSource; // the list type's `Cost Source`
        qint16 valueSource;     // its `Value Source`
        bool updateItemCost;
        qint16 costMethod; // the company's `Cost Method`
        qint16 expectedCostSource;
        const char* expectedValueSource;
        const char* expectedUpdateItemCost;
    };
    // Stored value sources 0, 1 and 2 normally become "1", "2" and "3", and the update flag
    // becomes "1" for true and "2" for false. BC overrides both, and AG and AL give value source
    // "0" whatever is stored. Source "P" gives -9 for DB but 0 for SS, and "L" gives 1 even though
    // the company's method is 2, which would otherwise give 3.
    const Case cases[] = {
        {"a dead bottle list with prices", "DB", "P", 1, true, 0, -9, "2", "1"},
        {"a sales list with prices", "SS", "P", 1, false, 0, 0, "2", "2"},
        {"last cost always", "RE", "L", 2, true, 2, 1, "3", "1"},
        {"another source: the company's method, 2 -> 3", "TS", "G", 0, false, 2, 3, "1", "2"},
        {"1 -> 4", "TS", "G", 0, false, 1, 4, "1", "2"},
        {"3 -> 5", "TS", "G", 0, false, 3, 5, "1", "2"},
        {"an unknown method -> 1", "TS", "", 0, false, 7, 1, "1", "2"},
        {"a bottle count is valued at cost and never updates it", "BC", "G", 2, true, 0, 1, "1", "2"},
        {"activity settings have no value", "AG", "G", 2, true, 0, 1, "0", "1"},
        {"local activity settings", "AL", "G", 1, false, 0, 1, "0", "2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString code = QString::fromLatin1(c.listType);
        setListTypeField(code, QStringLiteral("Cost Source"), Value(QString::fromLatin1(c.costSource)));
        setListTypeField(code, QStringLiteral("Value Source"), Value(c.valueSource));
        setListTypeField(code, QStringLiteral("Update Item Cost"), Value(c.updateItemCost));
        setListTypeField(code, QStringLiteral("Net Cost"), Value(true));
        setCompanyCostMethod(c.costMethod);
        // Opened after the rows are written and anew for each case, so no setting carries over
        // from the case before.
        OpenContext open(company);
        kindOf(code, open);
        EXPECT_EQ(open.context.intCostSource, c.expectedCostSource);
        EXPECT_EQ(open.context.udtListTypeSettings.valueSource, QString::fromLatin1(c.expectedValueSource));
        EXPECT_EQ(open.context.udtListTypeSettings.updateItemCost,
                  QString::fromLatin1(c.expectedUpdateItemCost));
        EXPECT_EQ(open.context.udtListTypeSettings.netCost, QStringLiteral("1"));
    }
}

TEST_F(PostingKinds, AListTypeWithoutItsRowIsNotPosted)
{
    OpenContext open(company);
    // Leaves a valid cost source in the context, so the last check proves that the failed lookup
    // replaces it with NotPostable instead of keeping the value from RE.
    kindOf(QStringLiteral("RE"), open); // settings of another list are in the run
    company.execute(QStringLiteral("DELETE FROM [List Types] WHERE [Code] = 'SS'"));
    const Kind kind = kindOf(QStringLiteral("SS"), open);
    EXPECT_TRUE(kind.activityType.isEmpty());
    EXPECT_EQ(open.context.intCostSource, posting::NotPostable);
}

TEST_F(PostingKinds, ACompanyWithoutAnActiveRowGetsOne)
{
    systemDb.execute(QStringLiteral("UPDATE [User's Companies] SET [Active] = 0"));
    posting::CompanySettings settings;
    // Takes the path of the file, not the open systemDb, so the query below also shows that the
    // change reached the database.
    posting::ReadCompanyPostingSettings(m_session.strSystemDbFile, settings);
    EXPECT_EQ(settings.costMethod, 1);
    // True is stored as -1. The count proves that exactly one row is active, not whether it was
    // added or an existing one was switched on.
    db::Recordset active = systemDb.openRecordset(
        QStringLiteral("SELECT Count(*) AS [Rows] FROM [User's Companies] WHERE [Active] = -1"),
        db::RecordsetType::Snapshot);
    EXPECT_EQ(active.value(u"Rows").toLong(), 1);
}

TEST_F(PostingKinds, FactorsOfEachKind)
{
    struct Case {
        qint16 kind;
        KindFactors factors; // periodic prior, perpetual prior, periodic line, perpetual line
    };
    // Kind 5, the counts, is the only one with prior factors of 0. Kind 2 is the only one whose
    // line factors differ: 0 periodic, -1 perpetual. Kinds 0 and 9 belong to no posted list type
    // above and expect the same factors as kind 1.
    const Case cases[] = {
        {1, {1, 1, 0, 0}}, {2, {1, 1, 0, -1}}, {3, {1, 1, 1, 1}}, {4, {1, 1, -1, -1}}, {5, {0, 0, 1, 1}},
        {6, {1, 1, 1, 1}}, {7, {1, 1, 0, 0}},  {8, {1, 1, 0, 0}}, {0, {1, 1, 0, 0}},   {9, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const KindFactors f = GetPostingKindFactors(c.kind);
        EXPECT_EQ(f.periodicPrior, c.factors.periodicPrior);
        EXPECT_EQ(f.perpetualPrior, c.factors.perpetualPrior);
        EXPECT_EQ(f.periodicLine, c.factors.periodicLine);
        EXPECT_EQ(f.perpetualLine, c.factors.perpetualLine);
    }
}

} // namespace
