// The key ratio setup listing: notes wrapped into lines, one key ratio's block as printed, the pages,
// and which key ratios a run lists.

#include "reports/keyratios/KeyRatioListing.h"

#include <gtest/gtest.h>

#include "KeyRatioWindowFixture.h"
#include "reports/core/KeyRatios.h"

namespace {

using namespace vesk;
using namespace vesk::reports;

// Checks the listing at two levels: the note wrapping as a plain function from text to lines, and
// whole runs of the report against the fixture's company. The report tests first store key ratios
// and their sets, then run the listing, then read the printed lines back through reportLines(),
// which shows the latest run alone. They share a fixed date and a ruled line, so page headings can
// be compared as exact text. Both parameterized suites feed a table of cases through one test
// body.
struct WrapCase {
    // Becomes the last part of the test's name, so it must be unique in its suite and made of
    // letters and digits.
    const char* name;
    QString notes;
    QStringList lines;
};

class NotesWrapping : public testing::TestWithParam<WrapCase> {};

TEST_P(NotesWrapping, CutsTheNotesIntoLines)
{
    EXPECT_EQ(wrapKeyRatioNotes(GetParam().notes), GetParam().lines);
}

// A line holds at most 56 characters: 60 without a blank give 56 and 4. Fifty x, a blank and ten y
// make 61, so the cut falls at the blank, which is dropped, as is a blank standing 57th. The text
// after the last line break is cut at its last blank even when it fits ("ab c" gives "ab" and
// "c"), while a line ended by a break stays whole ("aa bb").
INSTANTIATE_TEST_SUITE_P(
    KeyRatioListing, NotesWrapping,
    testing::Values(
        WrapCase{"TwoLinesOfTwoWords", QStringLiteral("aa bb\r\ncc dd"), {"aa bb", "cc", "dd"}},
        WrapCase{"SixtyCharactersWithoutABlank", QString(60, u'x'), {QString(56, u'x'), QString(4, u'x')}},
        WrapCase{"ALastWordOfOneCharacter", QStringLiteral("ab c"), {"ab", "c"}},
        WrapCase{"ALongLineBrokenAtItsLastBlank",
                 QString(50, u'x') + u' ' + QString(10, u'y'),
                 {QString(50, u'x'), QString(10, u'y')}},
        WrapCase{"ABlankRightAfterTheFiftySixth",
                 QString(56, u'a') + QStringLiteral(" b"),
                 {QString(56, u'a'), "b"}},
        // The only blank is the piece's first character: written whole, and the text moves on.
        WrapCase{"OnlyALeadingBlank", QStringLiteral(" abcdefg"), {" abcdefg"}},
        WrapCase{"ALeadingBlankOnALaterLine", QStringLiteral("first\r\n second"), {"first", " second"}},
        // No character after a lone line break is lost.
        WrapCase{"ALoneCarriageReturn", QStringLiteral("one\rtwo"), {"one", "two"}},
        WrapCase{"ALoneLineFeed", QStringLiteral("one\ntwo"), {"one", "two"}},
        WrapCase{"AnEmptyLineBetween", QStringLiteral("one\r\n\r\ntwo"), {"one", "", "two"}}),
    [](const testing::TestParamInfo<WrapCase>& info) { return std::string(info.param.name); });

class KeyRatioListingTest : public KeyRatioTest {
protected:
    // The default of 66 lines holds a key ratio's whole block on one page, so page breaks appear
    // only where a test passes a smaller number.
    KeyRatioListingResult print(int scope, qint32 current = 0, qint32 linesPerPage = 66)
    {
        SilentProgress progress;
        return PrintKeyRatioListing(
            company(), {.scope = scope, .currentNumber = current, .linesPerPage = linesPerPage, .today = day},
            progress);
    }
    // Month, day, year: the text must agree with `day` below, which every run gets as today's
    // date.
    static QString heading(int page)
    {
        return QStringLiteral("Key Ratio Setup Listing Page %1 Date: 03-07-2026").arg(page);
    }
    // The parts form a real date, so there is a value to dereference. Month and day differ, so
    // swapping them in the heading would show.
    const DateTime day = *DateTime::fromParts(2026, 3, 7);
    const QString rule = QString(75, u'=');
};

TEST_F(KeyRatioListingTest, AKeyRatiosBlockShowsItsNotesAndWhatEachSetHolds)
{
    // The second line of the notes has only 20 characters, yet it is the last one, so "thirty" is
    // expected on a line of its own.
    addKeyRatio(3, QStringLiteral("Food Cost"), QStringLiteral("Food"),
                Value(QStringLiteral("Weekly check.\r\nKeep it under thirty")));
    // A second key ratio with a set of its own: neither its block nor its "SP" may turn up when
    // only number 3 is listed.
    addKeyRatio(4, QStringLiteral("Another"), QStringLiteral("Beer"));
    // The ~MARKALL entry outweighs the classes stored beside it: "All Selected" is printed and
    // "Meat" is not.
    addSet(keyRatioSetName(KeyRatioSet::NumeratorStockClasses, 3), {"Meat", "~MARKALL"});
    // Stored by name and out of order; printed by description in alphabetical order, so "Entrees"
    // comes before "Starters & Shareables".
    addSet(keyRatioSetName(KeyRatioSet::NumeratorProductClasses, 3), {"Starters", "Entrees"});
    addSet(keyRatioSetName(KeyRatioSet::DenominatorProductClasses, 3), {"Gone"}); // no such class
    // ~USECOST is a switch and prints no line itself. It turns both sale types to "(Cost)",
    // wherever they stand in the set, and leaves "Receipt" without a suffix. The denominator's
    // "SS" has no such entry and prints as "Sale (Revenue)".
    addSet(keyRatioSetName(KeyRatioSet::NumeratorActivityTypes, 3), {"SS", "~USECOST", "RE", "SP"});
    addSet(keyRatioSetName(KeyRatioSet::DenominatorActivityTypes, 3), {"SS"});
    addSet(keyRatioSetName(KeyRatioSet::DenominatorActivityTypes, 4), {"SP"});

    const KeyRatioListingResult result = print(int(KeyRatioListingScope::Current), 3);

    EXPECT_EQ(result.printed, 1);
    EXPECT_EQ(result.outcome, ProcessOutcome::Done);
    const QStringList expected{heading(1),
                               rule,
                               QStringLiteral("Name: ") + QStringLiteral("Food Cost").leftJustified(25) +
                                   QStringLiteral("#: 3  Rpt Class: ") +
                                   QStringLiteral("Food").leftJustified(25),
                               "",
                               "   Key Ratio Setup Notes:",
                               "      Weekly check.",
                               "      Keep it under",
                               "      thirty",
                               "",
                               "   Numerator Stock Classes:",
                               "      All Selected",
                               "",
                               "   Denominatior Stock Classes:",
                               "      None Selected",
                               "",
                               "   Numerator Product Classes:",
                               "      Entrees",
                               "      Starters & Shareables",
                               "",
                               "   Denominator Product Classes:",
                               "      None Selected",
                               "",
                               "   Numerator Activity Types:",
                               "      Receipt",
                               "      Sale (Cost)",
                               "      Sale of Prepared Item (Cost)",
                               "",
                               "   Denominator Activity Types:",
                               "      Sale (Revenue)",
                               ""};
    EXPECT_EQ(reportLines(), expected);
}

TEST_F(KeyRatioListingTest, AKeyRatioWithoutNotesOrAReportClassOnFile)
{
    // The name has 41 characters. Padding to 25 places never cuts, so it is printed whole and
    // pushes the number to the right.
    addKeyRatio(7, QStringLiteral("A name longer than its twenty-five places"), QStringLiteral("Nowhere"));
    print(int(KeyRatioListingScope::Current), 7);
    const QStringList lines = reportLines();
    // Stops the test here if the listing is short, since reading index 5 below would be out of
    // range.
    ASSERT_GE(lines.size(), 6);
    // A report class that is not on file leaves its 25 places blank instead of showing the stored
    // "Nowhere".
    EXPECT_EQ(lines[2], QStringLiteral("Name: A name longer than its twenty-five places#: 7  Rpt Class: ") +
                            QString(25, u' '));
    EXPECT_EQ(lines[5], QStringLiteral("      (None)"));
}

TEST_F(KeyRatioListingTest, AllSetupsComeInNameOrderAndTheStopButtonEndsAfterTheOneBeingWritten)
{
    addKeyRatio(1, QStringLiteral("Zeta"), QStringLiteral("Food"));
    addKeyRatio(2, QStringLiteral("Alpha"), QStringLiteral("Food"));
    addKeyRatio(3, QStringLiteral("Mid"), QStringLiteral("Food"));
    // The name starts after the six characters of "Name: " and fills 25 places; trimming removes
    // the padding. Longer names would come back cut.
    const auto names = [this] {
        QStringList found;
        for (const QString& line : reportLines())
            if (line.startsWith(u"Name: "))
                found << line.mid(6, 25).trimmed();
        return found;
    };

    EXPECT_EQ(print(int(KeyRatioListingScope::All)).printed, 3);
    EXPECT_EQ(names(), (QStringList{"Alpha", "Mid", "Zeta"}));

    // The stop comes at the first step, while Alpha is being written: its block is still finished
    // and counted, and Mid and Zeta are left out.
    StopAtStepProgress stop(1);
    // Called directly because print() brings its own progress, which could not ask for a stop.
    const KeyRatioListingResult stopped =
        PrintKeyRatioListing(company(), {.scope = int(KeyRatioListingScope::All), .today = day}, stop);
    EXPECT_EQ(stopped.outcome, ProcessOutcome::Stopped);
    EXPECT_EQ(stopped.printed, 1);
    EXPECT_EQ(names(), QStringList{"Alpha"});
}

TEST_F(KeyRatioListingTest, WhatIsNotListed)
{
    addKeyRatio(1, QStringLiteral("Zeta"), QStringLiteral("Food"));
    // A stored choice that is neither current nor all lists nothing at all.
    EXPECT_EQ(print(2, 1).printed, 0);
    EXPECT_TRUE(reportLines().isEmpty());
    // A current key ratio deleted since: the page heading alone.
    EXPECT_EQ(print(int(KeyRatioListingScope::Current), 9).printed, 0);
    EXPECT_EQ(reportLines(), (QStringList{heading(1), rule}));
}

struct PageCase {
    const char* name;
    qint32 linesPerPage;
    QStringList endOfFirstPage; // the lines from the twelfth on, up to the second page's first set heading
};

// The base fixture is already a GoogleTest test, so only the parameter interface is added;
// TestWithParam would bring in testing::Test a second time.
class ListingPages : public KeyRatioListingTest, public testing::WithParamInterface<PageCase> {};

TEST_P(ListingPages, ASetHeadingThatDoesNotFitStartsTheNextPage)
{
    // Name 1, notes 3, and three lines for each set: the third set heading needs three of the lines left.
    addKeyRatio(1, QStringLiteral("Zeta"), QStringLiteral("Food"));
    print(int(KeyRatioListingScope::Current), 1, GetParam().linesPerPage);
    const QStringList lines = reportLines();
    ASSERT_GE(lines.size(), 12 + GetParam().endOfFirstPage.size());
    // Indexes count from zero: this twelfth line closes the second set in both cases, and the
    // comparison after it starts at index 12.
    EXPECT_EQ(lines[11], QStringLiteral("      None Selected"));
    EXPECT_EQ(lines.mid(12, GetParam().endOfFirstPage.size()), GetParam().endOfFirstPage);
}

// Heading and rule take 2 lines, the name 1, the notes 3 and two sets 6: 12 in all. A page of 12
// is then full. A page of 13 has one line left, too few for the next set's three, so it is filled
// with a single blank (" "). The empty line before the next page's heading comes in both cases.
INSTANTIATE_TEST_SUITE_P(
    KeyRatioListing, ListingPages,
    testing::Values(PageCase{"AFullPageNeedsNoFiller",
                             12,
                             {"", QStringLiteral("Key Ratio Setup Listing Page 2 Date: 03-07-2026"),
                              QString(75, u'='), "", "", "   Numerator Product Classes:"}},
                    PageCase{"ALineLeftIsFilled",
                             13,
                             {" ", "", QStringLiteral("Key Ratio Setup Listing Page 2 Date: 03-07-2026"),
                              QString(75, u'='), "", "", "   Numerator Product Classes:"}}),
    [](const testing::TestParamInfo<PageCase>& info) { return std::string(info.param.name); });

} // namespace
