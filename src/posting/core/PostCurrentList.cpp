/*
 * Takes one list from the window's copy of its header through checks, a question to the user, the
 * posting run and a closing message. The functions return false wherever the list was refused,
 * declined or stopped, and true once the run ended otherwise, even if the list was left unmarked.
 * Status, dates and line count come from the CurrentList handed in and are not read again here.
 */
#include "posting/core/PostCurrentList.h"

#include <optional>
#include <vector>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/core/Services.h"
#include "posting/core/ListPostingSteps.h"

namespace vesk::posting {

namespace {

qint32 listsOnFile(db::Database& company)
{
    return company
        .openRecordset(QStringLiteral("SELECT Count(*) AS Lists FROM [List Headers]"),
                       db::RecordsetType::Snapshot)
        .value(u"Lists")
        .toLong();
}

void tellCompletion(Progress& progress, std::optional<ui::Hourglass>& wait, const QString& text,
                    const QString& title)
{
    // The progress display and the wait pointer go first, so that neither is still up while the
    // user reads the message.
    progress.end();
    wait.reset();
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Information, title);
}

} // namespace

bool PostCurrentList(db::Database& company, const CurrentList& list, Progress& progress)
{
    if (list.lineCount == 0) {
        ui::beep();
        return false;
    }
    Value postingDate;
    switch (postedStatusOf(list.postedStatus)) {
    case 0:
        if (!confirmFirstPosting(list.comboNumber, list.dateShown, false))
            return false;
        // The question named the date as the window shows it, but the posting time is built from
        // the header's date.
        postingDate = Value(ownDatePostingTime(list.date, list.now ? list.now() : DateTime::now()));
        break;
    case 1:
        refuseUnchangedRepost(list.comboNumber);
        return false;
    case 2:
        if (!confirmRepost(list.comboNumber, QStringLiteral("Post Current List")))
            return false;
        // A repost takes the header's date as it stands; no present time of day is worked into it.
        postingDate = list.date;
        break;
    default:
        // A status posting does not know says nothing of what the list's activity holds: it is left
        // as it is rather than posted without a date.
        ui::beep();
        ui::msgBox(u'\'' + list.comboNumber +
                       QStringLiteral("' has a posting status Vesk does not know, so it will not be posted."),
                   ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Posting Function Not Allowed"));
        return false;
    }
    // Held in an optional so that it can be dropped before a message; if the run raises an error,
    // leaving the function drops it.
    std::optional<ui::Hourglass> wait(std::in_place);
    // The lists the group step makes for the members are posted with the list, and counted with it.
    const qint32 listsBefore = listsOnFile(company);
    PostingNotes notes;
    const ListRunResult run = runListPosting(
        company, {PostingMode::Post, postingDate, list.listCounter, list.comboNumber}, progress, notes);
    if (run == ListRunResult::Stopped) {
        wait.reset();
        reportPostingStopped(PostingMode::Post);
        return false;
    }
    // With 10 lists on file before and 12 after, a marked list gives 1 + 12 - 10 = 3. An unmarked
    // one gives 0.
    const qint32 posted = run == ListRunResult::Marked ? 1 + listsOnFile(company) - listsBefore : 0;
    tellCompletion(progress, wait,
                   listCountText(posted, PostingMode::Post) + postingNotesText(company, notes),
                   QStringLiteral("List Posting Complete"));
    return true;
}

bool UnpostCurrentList(db::Database& company, const CurrentList& list, Progress& progress)
{
    // The status is checked before the line count, so an unposted list without lines gets the
    // message, not just the beep.
    if (postedStatusOf(list.postedStatus) == 0) {
        ui::beep();
        ui::msgBox(QStringLiteral("The current list is already unposted."), ui::Buttons::OK,
                   ui::Icon::Information, QStringLiteral("Unposting Not Started"));
        return false;
    }
    if (list.lineCount == 0) {
        ui::beep();
        return false;
    }
    if (!confirmUnpost(list.comboNumber))
        return false;
    std::optional<ui::Hourglass> wait(std::in_place);
    // Unposting costs no recipe and weighs nothing.
    PostingNotes noNotes;
    const ListRunResult run = runListPosting(
        company, {PostingMode::Unpost, Value(), list.listCounter, list.comboNumber}, progress, noNotes);
    if (run == ListRunResult::Stopped) {
        wait.reset();
        reportPostingStopped(PostingMode::Unpost);
        return false;
    }
    tellCompletion(progress, wait, listCountText(run == ListRunResult::Marked ? 1 : 0, PostingMode::Unpost),
                   QStringLiteral("List Unposting Complete"));
    return true;
}

} // namespace vesk::posting
