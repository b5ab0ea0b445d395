/*
 * Runs a print setup: reads its row, refuses what cannot run, empties [Report Text] and has one
 * ListReport write the wanted lists. The refusals come ahead of the transaction, so a refused run
 * leaves the previous report in place. Setup value N1 then picks the path: 0 prints the caller's
 * current list, 1 walks the selected lists and tells the count at the end. Both paths end the
 * progress display before they commit.
 */
#include "lists/core/ListPrintProcess.h"

#include <QStringList>

#include "lists/core/ListProcessSets.h"
#include "lists/core/ListReport.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/core/Services.h"

namespace vesk::lists {

namespace {

// As a row of the source set it stands for every list on file, as a row of the class set for no
// restriction by report class; the other rows of that set then make no difference.
const QString markAll = QStringLiteral("~MARKALL");
const QString errorTitle = QStringLiteral("List Print Process Error");

} // namespace

// The number in the name keeps the sets of different setups apart: setup 3 reads its lists from
// "ListPrintSource 3".
QString listPrintSourceSet(qint32 setupNumber)
{
    return QStringLiteral("ListPrintSource ") + QString::number(setupNumber);
}

QString listPrintReportClassSet(qint32 setupNumber)
{
    return QStringLiteral("ListPrintRC ") + QString::number(setupNumber);
}

ListPrintResult RunListPrintProcess(db::Database& company, const ListPrintRequest& request,
                                    Progress& progress)
{
    const db::Recordset setup =
        company.openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(request.setupNumber)});
    if (setup.eof()) {
        refuseProcess(
            QStringLiteral("The print setup number %1 is no longer on file, so nothing was printed.  "
                           "Choose another setup, or add one and set its options, and run it "
                           "again.")
                .arg(request.setupNumber),
            errorTitle);
        return {.cancelled = true, .outcome = ProcessOutcome::Failed};
    }
    // Null or empty counts as 0, so a setup whose source was not filled in prints the current
    // list.
    const Value source = setup.value(u"N1");
    const double lists = source.isNull() || source.isEmpty() ? 0 : source.toDouble();

    if (company
            .openRecordset(QStringLiteral("SELECT [List Counter] FROM [List Headers]"),
                           db::RecordsetType::Snapshot)
            .eof()) {
        refuseProcess(QStringLiteral("Can't print lists- there are no lists on file!"), errorTitle);
        return {.cancelled = true, .outcome = ProcessOutcome::Failed};
    }
    if (lists == 0 && namesNoList(request.currentCombo)) {
        refuseProcess(QStringLiteral("There is no current list to print.  Retrieve a list and try again."),
                      QStringLiteral("Process Not Started"));
        return {.cancelled = true, .outcome = ProcessOutcome::Failed};
    }
    // Filled for a run over selected lists alone; a current-list run is not refused for an empty
    // set.
    QStringList sources;
    QStringList classes;
    if (lists == 1) {
        sources = selectionsOf(company, listPrintSourceSet(request.setupNumber));
        classes = selectionsOf(company, listPrintReportClassSet(request.setupNumber));
        if (sources.isEmpty()) {
            refuseProcess(QStringLiteral("Can't print lists- no lists are selected!"), errorTitle);
            return {.cancelled = true, .outcome = ProcessOutcome::Failed};
        }
        if (classes.isEmpty()) {
            refuseProcess(QStringLiteral("Can't print lists- no report classes are selected!"), errorTitle);
            return {.cancelled = true, .outcome = ProcessOutcome::Failed};
        }
    }

    db::Transaction transaction(company);
    {
        const ui::Hourglass wait;
        company.execute(QStringLiteral("DELETE FROM [Report Text]"), db::OnRowError::Fail);
    }
    // One report object serves the whole run: its page position carries over from list to list.
    ListReport report(company, readListReportOptions(setup), request.formats);
    ListPrintResult result;
    if (lists == 0) {
        progress.begin(QStringLiteral("Printing:  ") + request.currentCombo, QString(), 1,
                       StopButton::Hidden);
        {
            const ui::Hourglass wait;
            // Null for the classes: the current list prints whatever its report class.
            result.printed = report.PrintOneList(request.currentCombo, nullptr) ? 1 : 0;
        }
        progress.end();
        transaction.commit();
        return result;
    }
    // The deletion is committed on this path too, so the report ends up empty.
    if (lists != 1) {
        // A setup naming no source prints nothing and says nothing.
        transaction.commit();
        return result;
    }
    const bool allClasses = classes.contains(markAll, Qt::CaseInsensitive);
    const QStringList combos =
        sources.contains(markAll, Qt::CaseInsensitive) ? everyListOnFile(company) : sources;
    progress.begin(QStringLiteral("Printing:  "), QString(), int(combos.size()));
    for (const QString& combo : combos) {
        // Read between lists, so a stop does not cut a list in two; the lists already written are
        // committed below.
        if (progress.stopRequested()) {
            result.outcome = ProcessOutcome::Stopped;
            break;
        }
        progress.setLines(QStringLiteral("Printing:  ") + combo, QString());
        // A selected list that is not on file or has another report class is passed over: the
        // display steps on, the count does not. With 5 lists selected and 2 passed over, the
        // message tells 3.
        if (report.PrintOneList(combo, allClasses ? nullptr : &classes))
            ++result.printed;
        progress.step();
    }
    progress.end();
    // Committed ahead of the message, so the transaction is not held open while the message waits
    // for the user.
    transaction.commit();
    ui::beep();
    ui::msgBox(countOf(result.printed, QStringLiteral("list"), QStringLiteral("lists")) +
                   QStringLiteral(" will be printed."),
               ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Process Completed"));
    return result;
}

} // namespace vesk::lists
