/*
 * Holds the steps around posting or unposting a list: the questions asked beforehand, the run
 * itself, and the wording of what is reported afterwards. runListPosting puts one list through
 * postList and reduces the result to marked, unmarked or stopped, or raises the failure as an
 * error. What a run could not cost or weigh does not interrupt it but is added to the caller's
 * PostingNotes, which can be carried from list to list and is turned into text by
 * postingNotesText.
 */
#include "posting/core/ListPostingSteps.h"

#include <algorithm>

#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/core/Services.h"
#include "posting/core/PostingOverflow.h"
#include "recipes/core/RecipeCostingProblems.h"

namespace vesk::posting {

namespace {

// Cancel is the default button, so pressing Enter without reading changes nothing, and any answer
// but OK counts as a refusal.
bool confirm(const QString& text, const QString& title)
{
    ui::beep();
    return ui::msgBox(text, ui::Buttons::OKCancel, ui::Icon::Question, title, ui::DefaultButton::Second) ==
           ui::Answer::OK;
}

QString quoted(const QString& strComboNumber)
{
    return u'\'' + strComboNumber + u'\'';
}

// One item a line, as posting names an item: "'Vodka' (item 12)".
QString itemLines(db::Database& company, const std::vector<qint32>& items)
{
    QStringList lines;
    for (const qint32 item : items)
        lines << overflowItemWords(company, item);
    return lines.join(u'\n');
}

// Callers add their own ending, "ed" or "ing", so the word must stay one that takes both without a
// change of spelling.
QString modeWord(PostingMode mode)
{
    return mode == PostingMode::Post ? QStringLiteral("post") : QStringLiteral("unpost");
}

} // namespace

// A status that is Null or empty counts as 0.
qint16 postedStatusOf(const Value& field)
{
    return field.isNull() || field.isEmpty() ? qint16(0) : field.toInteger();
}

bool confirmFirstPosting(const QString& strComboNumber, const Value& varPostingDate, bool copy)
{
    return confirm(QStringLiteral("Are you sure you want to post ") +
                       (copy ? QStringLiteral("a copy of ") : QString()) + quoted(strComboNumber) +
                       QStringLiteral(" with ") + vb::Format(varPostingDate, u"m/d/yy") +
                       QStringLiteral(" as the activity posting date?"),
                   QStringLiteral("Post Current List"));
}

bool confirmRepost(const QString& strComboNumber, const QString& title)
{
    return confirm(QStringLiteral("Are you sure you want to repost ") + quoted(strComboNumber) +
                       QStringLiteral(" to make corrections?"),
                   title);
}

bool confirmUnpost(const QString& strComboNumber)
{
    return confirm(QStringLiteral("Are you sure you want to unpost ") + quoted(strComboNumber) + u'?',
                   QStringLiteral("Unpost Current List"));
}

void refuseUnchangedRepost(const QString& strComboNumber)
{
    ui::beep();
    ui::msgBox(quoted(strComboNumber) +
                   QStringLiteral(" has had no corrections since posting, so it will not be reposted."),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Posting Function Not Allowed"));
}

// Joins the list's own day to the present time of day: a list dated the 3rd and posted on the 5th
// at 14:05:09 is posted as of the 3rd at 14:05:09. A list date that is no date gives the present
// day.
DateTime ownDatePostingTime(const Value& listDate, const DateTime& now)
{
    const DateTime day = listDate.isDate() ? listDate.toDate() : now;
    return *DateTime::fromParts(day.year(), day.month(), day.day(), now.hour(), now.minute(), now.second());
}

ListRunResult runListPosting(db::Database& company, const ListPostingRequest& request, Progress& progress,
                             PostingNotes& notes)
{
    const ListPostingResult result = postList(company, request, progress);
    // The notes are gathered before the outcome is looked at, so a run that failed or was stopped
    // adds what it found as well.
    recipes::collectRecipeCostingProblems(notes.recipeCostingProblems, result.recipeCostingProblems);
    for (const qint32 item : result.itemsWithoutStockWeight) {
        std::vector<qint32>& items = notes.itemsWithoutStockWeight;
        // An item that several lists report is kept once, in the order in which it was first met.
        if (std::find(items.begin(), items.end(), item) == items.end())
            items.push_back(item);
    }
    switch (result.outcome) {
    case ProcessOutcome::Failed:
        // The progress display is ended before the error leaves, which reads, for example,
        // "'OH00000012' was not posted: " followed by the reason.
        progress.end();
        throw RuntimeError(result.errorNumber, quoted(request.strComboNumber) + QStringLiteral(" was not ") +
                                                   modeWord(request.mode) + QStringLiteral("ed: ") +
                                                   result.failure);
    case ProcessOutcome::Stopped:
        // Nothing is shown here for a stop; the message is left to reportPostingStopped.
        return ListRunResult::Stopped;
    case ProcessOutcome::Done:
        break;
    }
    // A run that is done has not necessarily posted the list, so the answer rests on whether the
    // header was marked.
    return result.headerMarked ? ListRunResult::Marked : ListRunResult::Unmarked;
}

// Each part opens with a blank line so that the text can be put straight after another message;
// with no notes it is empty. The database is needed to put names to the recipes and items, which
// the notes hold by number.
QString postingNotesText(db::Database& company, const PostingNotes& notes)
{
    QString text;
    if (!notes.recipeCostingProblems.empty())
        text += QStringLiteral(
                    "\n\nThese recipes could not be costed and were posted at the costs they held:\n") +
                recipes::describeRecipeCostingProblems(company, notes.recipeCostingProblems).join(u'\n');
    if (!notes.itemsWithoutStockWeight.empty())
        text += QStringLiteral("\n\nThese items are counted by weight but have no weight per stock unit on "
                               "their Conversions tab, so their empty containers were not taken off their "
                               "counts:\n") +
                itemLines(company, notes.itemsWithoutStockWeight);
    return text;
}

void reportPostingStopped(PostingMode mode)
{
    ui::reportStop(QStringLiteral("Process Halted"),
                   QStringLiteral("You have halted ") + modeWord(mode) + QStringLiteral("ing."));
}

QString listCountText(int count, PostingMode mode)
{
    return countOf(count, QStringLiteral("list"), QStringLiteral("lists")) + u' ' + modeWord(mode) +
           QStringLiteral("ed.");
}

} // namespace vesk::posting
