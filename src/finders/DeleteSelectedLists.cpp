/*
 * Deletes the lists named in a working set of [Selections] and tells the user how many went.
 * DeleteSelectedLists() without arguments sets up the company job and the progress window, then
 * calls the overload that reports the result. That one leaves the work to deleteSelectedLists(),
 * which shows nothing but progress and returns the count and outcome.
 */
#include "finders/DeleteSelectedLists.h"

#include <vector>

#include "lists/core/DeleteLists.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::finders {

ListDeletion deleteSelectedLists(db::Database& database, Progress& progress)
{
    // The names are copied out and the recordset's scope ends before the first deletion, so no
    // deletion happens while the rows are being read.
    std::vector<QString> lists;
    {
        db::Recordset set = database.openRecordset(
            QStringLiteral("SELECT * FROM [Selections] WHERE [Group] = ?"), db::RecordsetType::Snapshot,
            {Value(vesk::lists::listDeletionWorkingSet())});
        for (; !set.eof(); set.moveNext()) {
            const Value selection = set.value(u"Selection");
            lists.push_back(selection.isNull() ? QString() : selection.toText());
        }
    }

    ListDeletion deletion;
    progress.begin(QString(), QString(), int(lists.size()));
    for (const QString& combo : lists) {
        // Asked only between lists, so a stop request does not interrupt a deletion under way.
        if (progress.stopRequested()) {
            progress.end();
            deletion.outcome = ProcessOutcome::Stopped;
            return deletion;
        }
        progress.setLines(QStringLiteral("Deleting: ") + combo, QString());
        // A list for which this returns false is not counted, yet the progress still advances.
        if (vesk::lists::DeleteOneList(database, combo))
            ++deletion.listsWorked;
        progress.step();
    }
    progress.end();
    return deletion;
}

void DeleteSelectedLists()
{
    const shell::CompanyJob job(QStringLiteral("deleting lists in"));
    ui::WindowProgress progress;
    DeleteSelectedLists(progress);
}

void DeleteSelectedLists(Progress& progress)
{
    const ListDeletion deletion = deleteSelectedLists(shell::session().dbCompany, progress);
    // After a halt the count tells what was deleted before it.
    if (deletion.outcome == ProcessOutcome::Stopped)
        ui::reportStop(QStringLiteral("Process Halted"), QStringLiteral("You have halted list deletion."));
    ui::beep();
    ui::msgBox(
        countOf(deletion.listsWorked, QStringLiteral("list"), QStringLiteral("lists")) +
            (deletion.listsWorked == 1 ? QStringLiteral(" was deleted.") : QStringLiteral(" were deleted.")),
        ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Process Completed"));
}

} // namespace vesk::finders
