// Run's checks before an activity report: the date conditions of each side, the invalid date and
// order messages, the selection messages, and the range the user confirms.

#include "reports/core/ReportRunChecks.h"

#include <gtest/gtest.h>

#include "reports/ReportsFixture.h"

namespace {

using namespace vesk;
using namespace vesk::reports;
using ui::Answer;

const DateBound open{true, {}};
// Builds a bound with the "= " that stands before the date in its text. The expected conditions
// hold the bare date, so the check has to take this prefix off.
DateBound given(const char* date)
{
    return {false, QStringLiteral("= ") + QString::fromLatin1(date)};
}
// Not marked as open, yet without a date to read: the bound that makes the check ask the user.
const DateBound noDate{false, QStringLiteral("= (No Date)")};
constexpr int normalFormat = 0;
// A format whose right side is checked too; under normalFormat the right bounds are passed but
// ignored.
constexpr int comparativeFormat = 57;

class ReportRunChecksTest : public ReportsTest {
protected:
    // Joins title and text so that one comparison covers both, along with the number and the order
    // of the messages.
    QStringList messageTexts() const
    {
        QStringList texts;
        for (const ui::Message& message : ui.messages())
            texts << message.title + QStringLiteral(": ") + message.text;
        return texts;
    }
};

TEST_F(ReportRunChecksTest, EachCombinationOfOpenAndGivenBoundsBuildsItsCondition)
{
    struct Case {
        const char* name;
        DateBound start;
        DateBound end;
        const char* clause;
        const char* confirmation;
    };
    // A given end gets 23:59:59, or records posted later on the last day would be lost; the
    // one-day case would otherwise cover a single moment. An open start becomes 1/1/100, whereas
    // an open end adds no condition at all.
    const Case cases[] = {
        {"both given", given("1/1/2012"), given("1/31/2012"),
         "AND [Posting Date & Time] >= #1/1/2012# AND [Posting Date & Time] <= #1/31/2012 23:59:59#",
         "1/1/2012 to 1/31/2012"},
        {"start only", given("1/1/2012"), open, "AND [Posting Date & Time] >= #1/1/2012#",
         "1/1/2012 to open end"},
        {"end only", open, given("1/31/2012"),
         "AND [Posting Date & Time] >= #1/1/100# AND [Posting Date & Time] <= #1/31/2012 23:59:59#",
         "open start to 1/31/2012"},
        {"both open", open, open, "AND [Posting Date & Time] >= #1/1/100#", "open start to open end"},
        {"one day", given("3/5/2012"), given("3/5/2012"),
         "AND [Posting Date & Time] >= #3/5/2012# AND [Posting Date & Time] <= #3/5/2012 23:59:59#",
         "3/5/2012 to 3/5/2012"},
    };
    for (const Case& test : cases) {
        const DateRangeCheck check =
            CheckReportDateRanges(normalFormat, {test.start, test.end, open, open}, {});
        EXPECT_FALSE(check.cancel) << test.name;
        EXPECT_EQ(check.left.clause, QString::fromLatin1(test.clause)) << test.name;
        // The right bounds are open here, which for a checked side would give the condition from
        // 1/1/100. A normal format leaves the right side empty instead.
        EXPECT_TRUE(check.right.clause.isEmpty()) << test.name;
        EXPECT_EQ(rangeConfirmationText(check, ReportSides::Normal), QString::fromLatin1(test.confirmation))
            << test.name;
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ReportRunChecksTest, AStartWithoutADateAcceptedAsOpenReadsFromTheFirstDay)
{
    // The answer is queued before the call, because the check asks its question while it runs.
    ui.answerMessage(Answer::OK);
    std::vector<int> opened;
    const DateRangeCheck check = CheckReportDateRanges(normalFormat, {noDate, given("1/31/2012"), open, open},
                                                       [&opened](int box) { opened.push_back(box); });
    EXPECT_FALSE(check.cancel);
    // Box 0 is the left side's start, the first of the four bounds. It is opened once, and the
    // rest of the check treats that side as if its start had been open.
    EXPECT_EQ(opened, std::vector<int>{0});
    EXPECT_EQ(check.left.clause, QStringLiteral("AND [Posting Date & Time] >= #1/1/100# AND [Posting Date & "
                                                "Time] <= #1/31/2012 23:59:59#"));
    EXPECT_EQ(messageTexts(),
              QStringList({"Invalid Date Warning: The report starting date is not valid.  Do you "
                           "want the report to start at the file beginning?"}));
}

TEST_F(ReportRunChecksTest, CancelOnTheFirstDateQuestionAsksNothingMore)
{
    ui.answerMessage(Answer::Cancel);
    // Start and end are both without a date, so a second question would be due; Cancel on the
    // first one ends the check before it and before a condition is built.
    const DateRangeCheck check = CheckReportDateRanges(normalFormat, {noDate, noDate, open, open}, {});
    EXPECT_TRUE(check.cancel);
    EXPECT_TRUE(check.left.clause.isEmpty());
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(ReportRunChecksTest, AnEndBeforeTheStartIsRefusedForItsOwnSide)
{
    ui.answerMessage(Answer::OK);
    // Unlike Cancel on a missing date, a wrong order is found with both dates readable, so
    // `cancel` is set although the condition exists. A caller has to look at `cancel` and not at
    // whether the clause is empty.
    const DateRangeCheck normal =
        CheckReportDateRanges(normalFormat, {given("2/1/2012"), given("1/31/2012"), open, open}, {});
    EXPECT_TRUE(normal.cancel);
    // The condition is still built.
    EXPECT_FALSE(normal.left.clause.isEmpty());
    EXPECT_EQ(messageTexts(),
              QStringList({"Invalid Date Order: The report end date is before the start date.  "
                           "Correct the dates before running this report."}));

    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    // The left side is in order and the right one runs from 2/1/2011 back to 1/31/2011, so the
    // refusal has to name the right side.
    const DateRangeCheck comparative = CheckReportDateRanges(
        comparativeFormat, {given("1/1/2012"), given("1/31/2012"), given("2/1/2011"), given("1/31/2011")},
        {});
    EXPECT_TRUE(comparative.cancel);
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("The right-side end date is before the start date.  Correct "
                             "the dates before running this report."));
}

TEST_F(ReportRunChecksTest, AComparativeFormatKeepsAndConfirmsBothRanges)
{
    // The right side's open end shows that the sides are handled apart: the left condition has two
    // parts and the right one only its start.
    const DateRangeCheck check = CheckReportDateRanges(
        comparativeFormat, {given("1/1/2012"), given("1/31/2012"), given("1/1/2011"), open}, {});
    EXPECT_FALSE(check.cancel);
    EXPECT_EQ(
        check.left.clause,
        QStringLiteral(
            "AND [Posting Date & Time] >= #1/1/2012# AND [Posting Date & Time] <= #1/31/2012 23:59:59#"));
    EXPECT_EQ(check.right.clause, QStringLiteral("AND [Posting Date & Time] >= #1/1/2011#"));
    EXPECT_EQ(rangeConfirmationText(check, ReportSides::Comparative),
              QStringLiteral("left side 1/1/2012 to 1/31/2012; right side 1/1/2011 to open end"));
}

TEST_F(ReportRunChecksTest, EveryEmptySelectionIsToldInOneRun)
{
    const qint32 setup = addSetup();
    // The set of chosen items goes by this name, which contains the setup's number. Nothing is
    // stored under it until addSet below, so the first case finds it empty.
    const QString items = QStringLiteral("ActivitySel %1 0 3").arg(setup);
    struct Case {
        const char* name;
        SelectionCheck check;
        QStringList messages;
    };
    const QString noItems =
        QStringLiteral("No items or item classes are selected!  Select at least one item or item "
                       "class in the 'Sort, Format, Select' section.");
    const QString noClasses =
        QStringLiteral("No report classes are selected!  Select at least one report class in "
                       "the 'Report Classes Included' section.");
    const QString noKinds =
        QStringLiteral("Neither unjoined, proxy or member item types are selected.  Select at "
                       "least one type in the 'Item Types Included' section.");
    const QString noTypes =
        QStringLiteral("No activity types are selected!  The column type needs at least one "
                       "activity type selection in the 'Activity Types Included' section.");
    const QString noRight = QStringLiteral(
        "No activity types are selected for the right side of the report!  The column type needs at least "
        "one "
        "activity type selection in the 'Activity Types Included' section for the report's right side.");
    // The last field of the check tells whether an item type is included: false brings the message
    // about item types, and true in the final check does not. A finding does not stop the check,
    // so the first case gets all four messages in this order. The second case has the same empty
    // selections and gets none.
    const Case cases[] = {
        {"nothing chosen", {setup, items, u'S', normalFormat, false}, {noItems, noClasses, noKinds, noTypes}},
        {"history formats need no selection", {setup, items, u'H', 3, false}, {}},
    };
    for (const Case& test : cases) {
        ui.clearCalls();
        // One answer is queued for each message expected.
        for (qsizetype message = 0; message < test.messages.size(); ++message)
            ui.answerMessage(Answer::OK);
        // True means that something is missing and the run should not go on; it goes together with
        // at least one message.
        EXPECT_EQ(CheckReportSelections(company(), test.check), !test.messages.isEmpty()) << test.name;
        QStringList texts;
        for (const ui::Message& message : ui.messages()) {
            EXPECT_EQ(message.title, QStringLiteral("Activity Report Setup Error")) << test.name;
            texts << message.text;
        }
        EXPECT_EQ(texts, test.messages) << test.name;
    }

    // Chosen sets (a mark-all row counts as chosen) pass; a comparative format needs both sides.
    addSet(items, {QStringLiteral("~MARKALL")});
    addSet(QStringLiteral("ActivityRC %1").arg(setup), {QStringLiteral("Food")});
    // Only the left side's activity types are stored, so the right side is the one thing still
    // missing in the check below.
    addSet(QStringLiteral("ActTypeLeft %1").arg(setup), {QStringLiteral("US")});
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    EXPECT_TRUE(CheckReportSelections(company(), {setup, items, u'S', comparativeFormat, true}));
    // Stops the test here if the count is wrong, since the next line reads the first message.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text, noRight);
}

} // namespace
