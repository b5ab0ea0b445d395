// New key ratio setups: a copy with its six sets (and no set of a longer number), its notes and report
// class, a copy of a key ratio that is gone, and an empty setup.

#include "reports/core/KeyRatioSetupCopy.h"

#include <gtest/gtest.h>

#include "reports/ReportsFixture.h"
#include "reports/core/KeyRatios.h"

namespace {

using namespace vesk;
using namespace vesk::reports;

// Drives CopyKeyRatioSetup and CreateEmptyKeyRatio against the company database and reads the
// outcome back with SQL. A key ratio is spread over two tables, its row in [Key Ratios] and its
// sets in [Selections], tied only by the number at the end of the group name, so the tests look at
// both. Each test starts with neither, adds its source rows, makes one call and then compares the
// new row, the sets and, where it matters, the source.
class KeyRatioSetupCopyTest : public ReportsTest {
protected:
    KeyRatioSetupCopyTest()
    {
        // Tests below count rows and predict the next number, so ratios already on file must go
        // first. The sets need a delete of their own, matched by group name.
        company().execute(QStringLiteral("DELETE FROM [Key Ratios]"));
        company().execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] Like 'KeyRatios*'"));
    }
    void addKeyRatio(qint32 number, const QString& name, const Value& notes)
    {
        // The report class is fixed at 'Food' so that a copy made with another class shows it took
        // the argument. The two flags differ, so swapping them in a copy would be noticed.
        company().execute(
            QStringLiteral("INSERT INTO [Key Ratios] ([Number], [Name], [Report Class], [Notes], "
                           "[Num Stk Class Select], [Den Stk Class Select], [Num Activity Array]) "
                           "VALUES (?, ?, 'Food', ?, True, False, 'US RE')"),
            {Value(number), Value(name), notes});
    }
    Value field(qint32 number, const QString& name)
    {
        // A column name cannot be bound as a parameter, so it is put into the text; the number is
        // bound.
        return value(QStringLiteral("SELECT [%1] FROM [Key Ratios] WHERE [Number] = ?").arg(name),
                     {Value(number)});
    }
    const DateTime day = *DateTime::fromParts(2026, 3, 7);
};

TEST_F(KeyRatioSetupCopyTest, ACopyTakesTheSourcesSixSetsWithTheirMarkersAndNoSetOfALongerNumber)
{
    addKeyRatio(12, QStringLiteral("Food Cost"), Value(QStringLiteral("Weekly.")));
    addKeyRatio(120, QStringLiteral("Other"), Value::null());
    // Numbers 12 and 120 share their first digits: a search for groups that merely begin with
    // "KeyRatiosNSC 12" would also bring "Wine" into the copy.
    addSet(keyRatioSetName(KeyRatioSet::NumeratorStockClasses, 12), {"Meat", "Produce", "Dairy"});
    addSet(keyRatioSetName(KeyRatioSet::DenominatorProductClasses, 12), {"~MARKALL"});
    addSet(keyRatioSetName(KeyRatioSet::NumeratorActivityTypes, 12), {"US", "TR", "~USECOST"});
    addSet(keyRatioSetName(KeyRatioSet::NumeratorStockClasses, 120), {"Wine"});
    addSet(keyRatioSetName(KeyRatioSet::DenominatorActivityTypes, 120), {"SS"});

    const qint32 copy = CopyKeyRatioSetup(company(), 12, QStringLiteral("Beer"), day);

    // The new number follows the highest on file, 120 + 1, and not the source's 12.
    ASSERT_EQ(copy, 121);
    // Five sets were added and three belong to 12, so eight are expected. Selections are listed in
    // sorted order, which is why Meat, Produce, Dairy reads Dairy Meat Produce.
    EXPECT_EQ(sets(QStringLiteral("KeyRatios")),
              (QStringList{"KeyRatiosDAT 120: SS", "KeyRatiosDPC 12: ~MARKALL", "KeyRatiosDPC 121: ~MARKALL",
                           "KeyRatiosNAT 12: ~USECOST TR US", "KeyRatiosNAT 121: ~USECOST TR US",
                           "KeyRatiosNSC 12: Dairy Meat Produce", "KeyRatiosNSC 120: Wine",
                           "KeyRatiosNSC 121: Dairy Meat Produce"}));
    EXPECT_EQ(field(copy, QStringLiteral("Name")).toText(), QStringLiteral("Food Cost"));
    EXPECT_EQ(field(copy, QStringLiteral("Report Class")).toText(), QStringLiteral("Beer"));
    // The copy line goes before the source's notes, with month and day unpadded.
    EXPECT_EQ(field(copy, QStringLiteral("Notes")).toText(),
              QStringLiteral("Copied from setup #12 on 3/7/2026\r\nWeekly."));
    EXPECT_TRUE(field(copy, QStringLiteral("Num Stk Class Select")).toBool());
    EXPECT_FALSE(field(copy, QStringLiteral("Den Stk Class Select")).toBool());
    EXPECT_EQ(field(copy, QStringLiteral("Num Activity Array")).toText(), QStringLiteral("US RE"));
    // The source is left as it was.
    EXPECT_EQ(field(12, QStringLiteral("Report Class")).toText(), QStringLiteral("Food"));
    EXPECT_EQ(field(12, QStringLiteral("Notes")).toText(), QStringLiteral("Weekly."));
}

TEST_F(KeyRatioSetupCopyTest, ASourceWithoutNotesOrSetsIsCopiedWithTheCopyLineAlone)
{
    addKeyRatio(5, QStringLiteral("Bare"), Value::null());
    const qint32 copy = CopyKeyRatioSetup(company(), 5, QStringLiteral("Not Set"), day);
    ASSERT_GT(copy, 5);
    // Null notes count as empty text: the line and its line break remain, and the field does not
    // turn null.
    EXPECT_EQ(field(copy, QStringLiteral("Notes")).toText(),
              QStringLiteral("Copied from setup #5 on 3/7/2026\r\n"));
    EXPECT_TRUE(sets(QStringLiteral("KeyRatios")).isEmpty());
}

TEST_F(KeyRatioSetupCopyTest, AKeyRatioThatIsGoneCopiesNothing)
{
    addKeyRatio(5, QStringLiteral("Bare"), Value::null());
    // Ratio 5 is on file, so the 0 is for the missing number and not for an empty table; the count
    // then shows that no row was added.
    EXPECT_EQ(CopyKeyRatioSetup(company(), 6, QStringLiteral("Food"), day), 0);
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [Key Ratios]")).toLong(), 1);
}

TEST_F(KeyRatioSetupCopyTest, AnEmptySetupHasANumberANameAndAReportClassOnly)
{
    addKeyRatio(26, QStringLiteral("Before"), Value::null());
    const qint32 number = CreateEmptyKeyRatio(company(), QStringLiteral("Wine"));
    // 26 is the highest number, so 27 follows, and the default name is built from it.
    ASSERT_EQ(number, 27);
    EXPECT_EQ(field(number, QStringLiteral("Name")).toText(), QStringLiteral("Key Ratio #27"));
    EXPECT_EQ(field(number, QStringLiteral("Report Class")).toText(), QStringLiteral("Wine"));
    // Notes stay null here, unlike in a copy, which has at least its copy line.
    EXPECT_TRUE(field(number, QStringLiteral("Notes")).isNull());
    EXPECT_TRUE(sets(QStringLiteral("KeyRatios")).isEmpty());
}

} // namespace
