/*
 * Runs a list deletion in two stages: the core process does its part under a progress window, and
 * its result then says whether to delete the working set, open it for review or stop.
 */
#include "lists/DeleteListsRun.h"

#include "finders/DeleteSelectedLists.h"
#include "finders/OptionWindow.h"
#include "lists/core/DeleteLists.h"
#include "platform/ui/WindowProgress.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::lists {

void RunDeleteLists(qint32 setupNumber, const QString& currentCombo)
{
    const shell::CompanyJob job(QStringLiteral("deleting lists in"));
    DeleteListsResult result;
    {
        // The inner scope ends the progress window before a follow-up opens; the job outlasts
        // both.
        ui::WindowProgress progress;
        result = DeleteLists(shell::session().dbCompany, setupNumber, currentCombo, progress);
    }
    switch (result.next) {
    case DeletionNext::DeleteWorkingSet:
        finders::DeleteSelectedLists();
        break;
    case DeletionNext::Review:
        finders::openSelectionWindow(listDeletionWorkingSet(), result.reviewSource);
        break;
    case DeletionNext::Nothing:
        break;
    }
}

} // namespace vesk::lists
