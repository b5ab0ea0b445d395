// Key ratio definitions: the set names, what a set's state reads, the markers, deleting a key ratio and
// the completeness rule, on the sample company's classes and activity types.

#include "reports/core/KeyRatios.h"

#include <gtest/gtest.h>

#include "reports/ReportsFixture.h"
#include "reports/core/KeyRatioGroups.h"

namespace {

using namespace vesk;
using namespace vesk::reports;

// Checks how key ratio sets are named, read, marked, deleted and judged complete. The first two
// tests compare text only; those on the fixture write rows to [Key Ratios] and [Selections] and
// read them back through the functions under test. Selections and markers such as ~MARKALL and
// ~USECOST are rows of the same group, so much of what is checked is which rows count as
// selections. The group name carries the ratio's number, and the tests use numbers that share
// digits to show that sets are told apart by the whole number.
TEST(GetKeyRatioGroupSQL, GivesTheCriterionHeadAndTheCatalogueJoin)
{
    QString where;
    QString join;
    GetKeyRatioGroupSQL(0, where, join);
    // The criterion stops inside the quoted text, right after the code. The caller has to add the
    // number and the closing quote, and also a blank before the number if the group name has one,
    // as the names from keyRatioSetName do.
    EXPECT_EQ(where + QStringLiteral("12'"), QStringLiteral(" WHERE [Group] = 'KeyRatiosNSC12'"));
    EXPECT_EQ(join,
              QStringLiteral(" INNER JOIN [Stock Classes] ON Selections.Selection = [Stock Classes].Name "));

    // Even kinds are the numerator and odd kinds the denominator: 0 and 1 for stock classes, 2 and
    // 3 for product classes, 4 and 5 for activity types.
    const std::pair<qint16, const char*> codes[] = {
        {1, "DSC"}, {2, "NPC"}, {3, "DPC"}, {4, "NAT"}, {5, "DAT"}};
    for (const auto& [kind, code] : codes) {
        GetKeyRatioGroupSQL(kind, where, join);
        EXPECT_EQ(where, QStringLiteral(" WHERE [Group] = 'KeyRatios") + QString::fromLatin1(code)) << kind;
    }
    // Kinds 6 and 7 give the same texts as 4 and 5. The join for these goes by Code, where the one
    // for stock classes goes by Name.
    for (const qint16 kind : {4, 5}) {
        QString whereOld, joinOld, whereNew, joinNew;
        GetKeyRatioGroupSQL(kind, whereOld, joinOld);
        GetKeyRatioGroupSQL(qint16(kind + 2), whereNew, joinNew);
        EXPECT_EQ(whereNew, whereOld);
        EXPECT_EQ(joinNew, joinOld);
        EXPECT_EQ(
            joinNew,
            QStringLiteral(" INNER JOIN [Activity Types] ON Selections.Selection = [Activity Types].Code "));
    }
    for (const qint16 kind : {8, -1}) {
        where = QStringLiteral("XY");
        // For a kind out of range the text passed in is used as the code, so "XY" ends up in the
        // criterion, and the join is left untouched. Both strings are therefore input as well as
        // output, and a caller that reuses them carries old text along.
        join = QStringLiteral("kept");
        GetKeyRatioGroupSQL(kind, where, join);
        EXPECT_EQ(where, QStringLiteral(" WHERE [Group] = 'KeyRatiosXY")) << kind;
        EXPECT_EQ(join, QStringLiteral("kept")) << kind;
    }
}

TEST(KeyRatioSetName, IsTheCodeABlankAndTheNumber)
{
    // The two use cost values name the activity type sets: use cost has no group of its own, only
    // a marker row within NAT or DAT.
    const std::pair<KeyRatioSet, const char*> cases[] = {
        {KeyRatioSet::NumeratorStockClasses, "KeyRatiosNSC 12"},
        {KeyRatioSet::DenominatorStockClasses, "KeyRatiosDSC 12"},
        {KeyRatioSet::NumeratorProductClasses, "KeyRatiosNPC 12"},
        {KeyRatioSet::DenominatorProductClasses, "KeyRatiosDPC 12"},
        {KeyRatioSet::NumeratorActivityTypes, "KeyRatiosNAT 12"},
        {KeyRatioSet::DenominatorActivityTypes, "KeyRatiosDAT 12"},
        {KeyRatioSet::UseCostNumerator, "KeyRatiosNAT 12"},
        {KeyRatioSet::UseCostDenominator, "KeyRatiosDAT 12"},
    };
    for (const auto& [set, name] : cases)
        EXPECT_EQ(keyRatioSetName(set, 12), QString::fromLatin1(name)) << name;
}

class KeyRatiosTest : public ReportsTest {
protected:
    KeyRatiosTest()
    {
        // Several tests count sets or rows over the whole table, so they need to begin with none.
        company().execute(QStringLiteral("DELETE FROM [Key Ratios]"));
        company().execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] Like 'KeyRatios*'"));
        // Class names are taken from the company's own tables because a selection counts only
        // while its class is on file. Sorting keeps the choice of the first names stable.
        stockClasses = column(QStringLiteral("SELECT [Name] FROM [Stock Classes] ORDER BY [Name]"));
        productClasses = column(QStringLiteral("SELECT [Name] FROM [Product Classes] ORDER BY [Name]"));
    }
    void addKeyRatio(qint32 number)
    {
        company().execute(QStringLiteral("INSERT INTO [Key Ratios] ([Number], [Name], [Report Class]) VALUES "
                                         "(?, ?, 'Not Set')"),
                          {Value(number), Value(QStringLiteral("Ratio %1").arg(number))});
    }
    void fill(qint32 number, KeyRatioSet set, const QStringList& selections)
    {
        // Rows go in without a check against the class tables, which lets a test store names that
        // no class has.
        addSet(keyRatioSetName(set, number), selections);
    }

    QStringList stockClasses;
    QStringList productClasses;
};

TEST_F(KeyRatiosTest, TheStateOfASetCountsOnlySelectionsOnFileUnlessItHoldsTheMarkAllMarker)
{
    // With fewer than three classes, mid(0, 3) would quietly return a shorter list and the "3
    // Selected" cases would fail for the wrong reason.
    ASSERT_GE(stockClasses.size(), 3);
    const QStringList three = stockClasses.mid(0, 3);
    struct Case {
        const char* name;
        KeyRatioSet set;
        QStringList rows;
        const char* caption;
    };
    // ~MARKALL outweighs whatever else is in the set, so three classes with it read "All
    // Selected". Names without a class and the ~USECOST marker count for nothing: SS, US and
    // ~USECOST make "2 Selected".
    const Case cases[] = {
        {"empty", KeyRatioSet::NumeratorStockClasses, {}, "None Selected"},
        {"three classes", KeyRatioSet::NumeratorStockClasses, three, "3 Selected"},
        {"marker and three classes", KeyRatioSet::DenominatorStockClasses, three + QStringList{"~MARKALL"},
         "All Selected"},
        {"classes deleted since",
         KeyRatioSet::NumeratorProductClasses,
         {"Gone 1", "Gone 2"},
         "None Selected"},
        {"use cost marker only", KeyRatioSet::NumeratorActivityTypes, {"~USECOST"}, "None Selected"},
        {"two types and use cost",
         KeyRatioSet::DenominatorActivityTypes,
         {"SS", "US", "~USECOST"},
         "2 Selected"},
    };
    qint32 number = 1;
    for (const Case& c : cases) {
        addKeyRatio(number);
        fill(number, c.set, c.rows);
        EXPECT_EQ(readKeyRatioSet(company(), number, c.set).caption(), QString::fromLatin1(c.caption))
            << c.name;
        // A number for each case keeps the rows of one case out of the next one's set.
        ++number;
    }
}

TEST_F(KeyRatiosTest, MarkersGoOnOnceAndOffAgainLeavingTheOtherRows)
{
    addKeyRatio(5);
    fill(5, KeyRatioSet::NumeratorStockClasses, stockClasses.mid(0, 3));
    setKeyRatioMarker(company(), 5, KeyRatioSet::NumeratorStockClasses, true);
    // The second call is deliberate: switching on a marker that is already there must not add
    // another row, as the count of 1 confirms.
    setKeyRatioMarker(company(), 5, KeyRatioSet::NumeratorStockClasses, true);
    EXPECT_EQ(readKeyRatioSet(company(), 5, KeyRatioSet::NumeratorStockClasses).caption(), u"All Selected");
    EXPECT_EQ(
        value(QStringLiteral("SELECT Count(*) FROM [Selections] WHERE [Selection] = '~MARKALL'")).toLong(),
        1);
    setKeyRatioMarker(company(), 5, KeyRatioSet::NumeratorStockClasses, false);
    // The three classes stayed on file beneath the marker, so the earlier state returns once it is
    // off.
    EXPECT_EQ(readKeyRatioSet(company(), 5, KeyRatioSet::NumeratorStockClasses).caption(), u"3 Selected");

    // Use cost touches only its own marker, not the set's selections or state.
    fill(5, KeyRatioSet::NumeratorActivityTypes, {"SS"});
    setKeyRatioMarker(company(), 5, KeyRatioSet::UseCostNumerator, true);
    // Both calls look in the group "KeyRatiosNAT 5" but for different markers: ~USECOST for the
    // first and ~MARKALL for the second. Hence true and false for the same rows.
    EXPECT_TRUE(hasKeyRatioMarker(company(), 5, KeyRatioSet::UseCostNumerator));
    EXPECT_FALSE(hasKeyRatioMarker(company(), 5, KeyRatioSet::NumeratorActivityTypes));
    EXPECT_EQ(readKeyRatioSet(company(), 5, KeyRatioSet::NumeratorActivityTypes).caption(), u"1 Selected");
    setKeyRatioMarker(company(), 5, KeyRatioSet::UseCostNumerator, false);
    // Taking the marker off leaves SS, the row that was there before it.
    EXPECT_EQ(sets(QStringLiteral("KeyRatiosNAT")), QStringList{"KeyRatiosNAT 5: SS"});
}

TEST_F(KeyRatiosTest, DeletingAKeyRatioTakesItsSixSetsAndNoOtherNumbersSets)
{
    // Each number begins with the digits of the one before, so a delete by prefix for 12 would
    // also take the sets of 123.
    for (const qint32 number : {1, 12, 123}) {
        addKeyRatio(number);
        // Kinds 0 to 5 cover the six sets; the use cost kinds would only repeat the last two
        // groups.
        for (qint16 kind = 0; kind < 6; ++kind)
            fill(number, KeyRatioSet(kind), {"~MARKALL"});
    }
    // A KR record that carries the deleted ratio's number; it has to outlive the definition, as
    // the last check shows.
    company().execute(
        QStringLiteral("INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], "
                       "[Type]) VALUES (12, #1/5/2013#, 'KR')"));
    DeleteKeyRatio(company(), 12);
    const QStringList left = sets(QStringLiteral("KeyRatios"));
    // Three ratios with six sets each make 18, less the six of number 12.
    EXPECT_EQ(left.size(), 12);
    // The blank and the colon around the number keep " 123:" from matching.
    for (const QString& set : left)
        EXPECT_FALSE(set.contains(QStringLiteral(" 12:"))) << qPrintable(set);
    EXPECT_EQ(column(QStringLiteral("SELECT [Number] FROM [Key Ratios] ORDER BY [Number]")),
              (QStringList{"1", "123"}));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [Activity File] WHERE [Type] = 'KR'")).toLong(), 1);
}

TEST_F(KeyRatiosTest, DeletingTheOnlyKeyRatioLeavesOneIncompleteDefaultRow)
{
    addKeyRatio(40);
    fill(40, KeyRatioSet::NumeratorActivityTypes, {"SS"});
    DeleteKeyRatio(company(), 40);
    db::Recordset rows =
        company().openRecordset(QStringLiteral("SELECT * FROM [Key Ratios]"), db::RecordsetType::Snapshot);
    ASSERT_FALSE(rows.eof());
    // The number is read from the row because the test only requires that it is not the deleted
    // 40; the default name must agree with it.
    const qint32 number = rows.value(u"Number").toLong();
    EXPECT_NE(number, 40);
    EXPECT_EQ(rows.value(u"Name").toText(), QStringLiteral("Key Ratio #%1").arg(number));
    EXPECT_EQ(rows.value(u"Report Class").toText(), u"Not Set");
    EXPECT_FALSE(rows.value(u"Num Stk Class Select").toBool());
    EXPECT_FALSE(rows.value(u"Den Stk Class Select").toBool());
    // Moving on must reach the end: exactly one row replaces the deleted ratio.
    rows.moveNext();
    EXPECT_TRUE(rows.eof());
    EXPECT_TRUE(sets(QStringLiteral("KeyRatios")).isEmpty());
    // The new row has no sets, so the completeness rule cannot be met.
    EXPECT_EQ(CheckKeyRatio(company(), number).status, u"Incomplete");
}

TEST_F(KeyRatiosTest, TheCompletenessRuleListsTheMissingPartsInOrder)
{
    // The heading and every missing part end in a carriage return, the last part included, so the
    // expected text is a plain joining of the two.
    const QString head =
        QStringLiteral("At least one of each of the following are required to make this key ratio valid:\r");
    struct Case {
        const char* name;
        std::vector<std::pair<KeyRatioSet, QStringList>> sets;
        const char* explanation; // after the heading; empty: valid
    };
    const QString stock = stockClasses.value(0);
    const QString product = productClasses.value(0);
    // Either stock or product classes satisfy a side, but both sides also need an activity type.
    // ~MARKALL alone is enough for a set, while ~USECOST alone leaves it empty: the third case has
    // a row in NAT and still lacks the activity type numerator.
    const Case cases[] = {
        {"nothing chosen",
         {},
         "Stock class or product class numerator\rActivity type numerator\rStock class or product class "
         "denominator\rActivity type denominator\r"},
        {"product classes satisfy the numerator classes",
         {{KeyRatioSet::NumeratorProductClasses, {product}},
          {KeyRatioSet::NumeratorActivityTypes, {"~MARKALL"}},
          {KeyRatioSet::DenominatorStockClasses, {stock}}},
         "Activity type denominator\r"},
        {"use cost is no activity type",
         {{KeyRatioSet::NumeratorStockClasses, {"~MARKALL"}},
          {KeyRatioSet::NumeratorActivityTypes, {"~USECOST"}},
          {KeyRatioSet::DenominatorProductClasses, {"~MARKALL"}},
          {KeyRatioSet::DenominatorActivityTypes, {"SS"}}},
         "Activity type numerator\r"},
        {"complete",
         {{KeyRatioSet::NumeratorStockClasses, {stock}},
          {KeyRatioSet::NumeratorActivityTypes, {"US"}},
          {KeyRatioSet::DenominatorStockClasses, {"~MARKALL"}},
          {KeyRatioSet::DenominatorActivityTypes, {"SS", "~USECOST"}}},
         ""},
    };
    qint32 number = 70;
    for (const Case& c : cases) {
        addKeyRatio(number);
        for (const auto& [set, rows] : c.sets)
            fill(number, set, rows);
        const KeyRatioValidity validity = CheckKeyRatio(company(), number);
        // An empty text stands for a valid ratio, and all three results are derived from it, so
        // flag, status and explanation cannot be expected to disagree.
        const QString expected = QString::fromLatin1(c.explanation);
        EXPECT_EQ(validity.valid, expected.isEmpty()) << c.name;
        EXPECT_EQ(validity.status, expected.isEmpty() ? u"OK" : u"Incomplete") << c.name;
        EXPECT_EQ(validity.explanation, expected.isEmpty()
                                            ? QStringLiteral("This key ratio is valid and ok to use.")
                                            : head + expected)
            << c.name;
        ++number;
    }
}

} // namespace
