// The list processing window's Process Setups tab: the saved setups named, typed, added and deleted,
// their options set in the options window of their type, and the current setup run by the engine of
// its type.

#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "lists/DeleteListsRun.h"
#include "lists/ListPrintRun.h"
#include "lists/RelatedWindows.h"
#include "lists/core/CopyLists.h"
#include "lists/core/ListMakingProcess.h"
#include "lists/core/ProcessSetups.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "posting/core/PostOrUnpostLists.h"
#include "purchasing/PurchasingProcess.h"
#include "shell/WindowOpener.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

// What the options window of a type is handed: the setup (its Number as Tag, the current list's combo
// number), the same with the list counter of the current list (posting), or a list-building setup's
// options row as Tag with the setup's number and name besides.
enum class HandOver { Setup, ListCounter, ListBuilding };

// Ties a process code to the window that sets its options and to the way that window is filled.
// Only the address of the window's description is kept, so the description must outlive the table.
struct ProcessOptionsWindow {
    int processCode;
    const RelatedWindow* window;
    HandOver handOver;
};

// SetProcessOptions searches this table by code, so the order of the rows is free but a second row
// for a code would never be reached. Code 28 has a window here and no row in processRuns, so
// starting it depends on processRunner.
constexpr ProcessOptionsWindow processOptionsWindows[] = {
    {0, &ListCopyOptions, HandOver::Setup},          {1, &ListMakingOptions, HandOver::ListBuilding},
    {2, &PurchasingOptions, HandOver::ListBuilding}, {23, &PostListOptions, HandOver::ListCounter},
    {14, &ListPrintOptions, HandOver::Setup},        {13, &ListDeleteOptions, HandOver::Setup},
    {28, &ImportFromPOSOptions, HandOver::Setup},
};

// What a run hands the engine of its type.
struct ProcessRunRequest {
    // The database and the type are held by reference and must outlive the request, which
    // cmdStartProcess_Click builds on its stack for one run.
    db::Database& company;
    const ProcessType& type;
    qint32 setupNumber;
    // The options row of a list-building setup (its N20).
    qint32 optionsRow;
    // Read from txtCombo before the setup is stored; the engines that work by combo number take it
    // from here.
    QString currentCombo;
    // Only the posting engine works by this counter.
    qint32 currentListCounter;
};

// Each engine's run answers the list it leaves current: empty when the window's own stays current.
QString runCopyLists(const ProcessRunRequest& request)
{
    const shell::CompanyJob job(QStringLiteral("copying lists in"));
    ui::WindowProgress progress;
    const CopyListsResult copied = CopyLists(
        request.company,
        {.setupNumber = request.setupNumber, .currentCombo = request.currentCombo, .showProgress = true},
        progress);
    // The progress display ends before any message box opens, and it ends for refused and stopped
    // runs too.
    progress.end();
    // A run the engine refused or the user stopped has told its own end.
    if (copied.outcome != ProcessOutcome::Done)
        return {};
    ui::beep();
    ui::msgBox(QStringLiteral("The copy process is completed."), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("Process Completed"));
    return {};
}

// The engine gets a local copy of the combo number, so the request stays as it was. The answer is
// empty whatever the copy holds afterwards, which leaves the window on its own list.
QString runListMaking(const ProcessRunRequest& request)
{
    const shell::CompanyJob job(QStringLiteral("making lists in"));
    ui::WindowProgress progress;
    QString combo = request.currentCombo;
    RunListMakingProcess(request.company, request.optionsRow, combo, progress);
    progress.end();
    return {};
}

QString runPurchasing(const ProcessRunRequest& request)
{
    const shell::CompanyJob job(QStringLiteral("making purchase lists in"));
    ui::WindowProgress progress;
    QString combo = request.currentCombo;
    const purchasing::PurchasingRunResult run =
        purchasing::RunPurchasingProcess(request.company, request.optionsRow, combo, progress);
    progress.end();
    // A run refused or stopped has told its end, or ends without a word. The tab shows none of the
    // setup's option boxes: a refusal naming one is told in its words alone.
    if (run.outcome != ProcessOutcome::Done)
        return {};
    purchasing::TellOrdersMade(run, combo);
    // The combo number counts as the new current list only when the run touched at least one list:
    // 0 created and 2 updated gives 2 and answers combo, while 0 and 0 answers an empty string.
    return run.listsCreated + run.listsUpdated > 0 ? combo : QString();
}

// Unlike its neighbours this run identifies the list by its counter, not by its combo number.
// Whether it posts or unposts isn't passed here; the engine gets only the setup number and the
// counter.
QString runPostOrUnpostLists(const ProcessRunRequest& request)
{
    const shell::CompanyJob job(QStringLiteral("posting or unposting lists in"));
    ui::WindowProgress progress;
    posting::PostOrUnpostLists(
        request.company,
        {.lngSetupNumber = request.setupNumber, .lngListCounter = request.currentListCounter}, progress);
    return {};
}

QString runPrintLists(const ProcessRunRequest& request)
{
    // The last argument is the name of this window, passed along with the setup and the current
    // list.
    PrintListsToViewer(request.company, request.setupNumber, request.currentCombo,
                       QStringLiteral("List Processing Window"));
    return {};
}

QString runDeleteLists(const ProcessRunRequest& request)
{
    RunDeleteLists(request.setupNumber, request.currentCombo);
    return {};
}

// The engine of each process; one row per process.
struct ProcessRun {
    int processCode;
    QString (*run)(const ProcessRunRequest&);
};

// cmdStartProcess_Click looks here first; a code without a row is then sought through
// processRunner. A new engine needs a function with this signature and one row.
constexpr ProcessRun processRuns[] = {
    {0, runCopyLists},          {1, runListMaking},  {2, runPurchasing},
    {23, runPostOrUnpostLists}, {14, runPrintLists}, {13, runDeleteLists},
};

// Finds the first row with the code in either table, or answers nullptr. The array size is
// deduced, so adding a row needs no count changed, and the pointer stays valid because both tables
// are static.
template <class Row, std::size_t N> const Row* rowOf(const Row (&rows)[N], int processCode)
{
    for (const Row& row : rows)
        if (row.processCode == processCode)
            return &row;
    return nullptr;
}

void tellUnavailable(const QString& text)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation);
}

// The second button, No, is the default, so pressing Enter alone declines the question.
bool askYesNo(const QString& question)
{
    ui::beep();
    return ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Critical, {}, ui::DefaultButton::Second) !=
           ui::Answer::No;
}

// Null and empty fields give 0, which stands for no options row. Other values go through double,
// and the cast cuts off any fraction: 12.0 gives 12.
qint32 wholeNumber(const Value& field)
{
    return field.isNull() || field.isEmpty() ? 0 : qint32(field.toDouble());
}

} // namespace

void frmListMain::connectProcessHandlers()
{
    ui::on(this, cboProcessType, &ui::ComboBox::clicked, &frmListMain::cboProcessType_Click);
    ui::on(this, cmdNewProcess, &QPushButton::clicked, &frmListMain::cmdNewProcess_Click);
    ui::on(this, cmdDeleteProcess, &QPushButton::clicked, &frmListMain::cmdDeleteProcess_Click);
    ui::on(this, cmdPrintProcessSetup, &QPushButton::clicked, &frmListMain::cmdPrintProcessSetup_Click);
    ui::on(this, cmdSetProcessOptions, &QPushButton::clicked, &frmListMain::SetProcessOptions);
    ui::on(this, cmdStartProcess, &QPushButton::clicked, &frmListMain::cmdStartProcess_Click);
    // The print button of the Process Now tab shares the toolbar's handler, so both open printing
    // in the same way.
    ui::on(this, cmdNowPrint, &QPushButton::clicked, &frmListMain::cmdToolBarPrint_Click);
    ui::on(this, cmdNowPrintCurrent, &QPushButton::clicked, &frmListMain::cmdNowPrintCurrent_Click);
    ui::on(this, cmdToolBarDelete, &QPushButton::clicked, &frmListMain::cmdToolBarDelete_Click);
}

// Writes the tab's edits into the current setup and answers whether there was one. Callers use a
// false answer as their guard before reading the recordset, since it covers a missing record
// source, a closed recordset and a position before the first or after the last row.
bool frmListMain::storeCurrentSetup()
{
    db::Recordset& setups = datProcess->recordset();
    if (datProcess->recordSource().isEmpty() || !setups.isOpen() || setups.bof() || setups.eof())
        return false;
    datProcess->UpdateRecord();
    return true;
}

// Changes the type of the current setup only while its options are unset, because stored options
// belong to the type they were set for. Otherwise the box goes back to the stored type and the
// user is told to add a new setup.
void frmListMain::cboProcessType_Click()
{
    SetProcessHelpContext();
    const int chosen = cboProcessType->listIndex();
    const int stored = txtProcessType->text().toInt();
    // The stored value is a process code, while the box works by list position, and
    // strProcessTypes translates one into the other. The range test keeps a code outside the table
    // from indexing it; such a code counts as position 0.
    const int shown =
        stored >= 0 && stored < processCodeCount ? strProcessTypes[std::size_t(stored)].toInt() : 0;
    // Should putting the box back further down raise another click, that click ends here, since
    // chosen then equals shown.
    if (chosen < 0 || chosen == shown)
        return;
    db::Recordset& setups = datProcess->recordset();
    if (datProcess->recordSource().isEmpty() || !setups.isOpen() || setups.bof() || setups.eof())
        return;
    const Value optionsSet = setups.value(u"Options Set");
    if (optionsSet.isNull() || !optionsSet.toBool()) {
        // processCodeChosen translates the list position back into the code to store. The text is
        // set by code rather than typed, so the box is marked as changed before UpdateRecord
        // writes the row.
        txtProcessType->setText(QString::number(processCodeChosen(chosen)));
        datProcess->setDataChanged(txtProcessType, true);
        datProcess->UpdateRecord();
        return;
    }
    cboProcessType->setListIndex(shown);
    ui::beep();
    ui::msgBox(
        QStringLiteral("Options for the original process type have been set so the process type cannot "
                       "be changed.  Create a new process record instead."),
        ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Process Can't Change Notice"));
}

void frmListMain::cmdNewProcess_Click()
{
    if (!askYesNo(QStringLiteral("Are you sure you want to add a new list process record?")))
        return;
    // Edits to the setup now shown are stored before the new row takes its place. The answer
    // doesn't matter here: with no current setup there is nothing to store.
    storeCurrentSetup();
    AddProcessSetup(datProcess->recordset());
    // The row was added directly on the recordset, so the data control has to be told of the new
    // position for its bound boxes to follow.
    datProcess->repositioned();
    txtProcessName->setFocus();
}

void frmListMain::cmdDeleteProcess_Click()
{
    if (!storeCurrentSetup())
        return;
    // Read once while the row still exists, so the question, the deletion and the check of the
    // last used number all speak of the same setup.
    const qint32 number = datProcess->recordset().value(u"Number").toLong();
    if (!askYesNo(QStringLiteral("Are you sure you want to delete process #") + QString::number(number) +
                  u'?'))
        return;
    DeleteProcessSetup(shell::session().dbCompany, number);
    // The remembered number must not go on naming a deleted setup.
    if (lngLastProcessNumber == number)
        lngLastProcessNumber = 0;
    datProcess->refresh();
    // Counted after the refresh, so the deleted row is no longer included. Deleting the last setup
    // adds a fresh one, which keeps a row under the tab's boxes.
    if (datProcess->recordset().recordCount() == 0)
        AddProcessSetup(datProcess->recordset());
    datProcess->repositioned();
    txtProcessName->setFocus();
}

void frmListMain::cmdPrintProcessSetup_Click()
{
    shell::ShowFutureFeatureMessage();
}

void frmListMain::SetProcessOptions()
{
    // The type is found by the text shown in the box, then its window by code. An unknown name and
    // a type without a window both end in the same message, before anything is stored.
    const ProcessType* type = processTypeNamed(cboProcessType->currentText());
    const ProcessOptionsWindow* options = type ? rowOf(processOptionsWindows, type->code) : nullptr;
    if (!options) {
        tellUnavailable(QStringLiteral("The selected process is unavailable in this version.  Please stay "
                                       "tuned for future Vesk versions!"));
        return;
    }
    if (!storeCurrentSetup())
        return;
    db::Recordset& setup = datProcess->recordset();
    // Runs after the tab's edits are stored and before the setup's values are read for the window.
    // The answered options row is used only by the list-building hand-over; the other types go by
    // the setup's own Number.
    const qint32 optionsRow = SetProcessOptionDefaults(shell::session().dbCompany, setup, *type);
    const QString number = QString::number(setup.value(u"Number").toLong());
    const QString combo = txtCombo->text();
    const QString name = txtProcessName->text();
    const qint32 listCounter = currentListCounter();
    showRelatedWindow(*options->window, [&](ui::Form& window) {
        switch (options->handOver) {
        case HandOver::Setup:
            window.setTag(number);
            setCarrier(window, QStringLiteral("lblCurrentID"), combo);
            break;
        case HandOver::ListCounter:
            window.setTag(number);
            setCarrier(window, QStringLiteral("lblCurrentID"), QString::number(listCounter));
            break;
        case HandOver::ListBuilding:
            window.setTag(QString::number(optionsRow));
            setCarrier(window, QStringLiteral("lblCurrentID"), combo);
            setCarrier(window, QStringLiteral("lblSetupNum"), number);
            setCarrier(window, QStringLiteral("lbl(6)"), name);
            break;
        }
    });
}

// Each check comes before the run changes anything but the setup's own edits: a current setup,
// options that are set, and an engine for the type. The engine then runs, and the headers are read
// again whether it succeeds or throws a RuntimeError.
void frmListMain::cmdStartProcess_Click()
{
    const QString combo = txtCombo->text();
    if (!storeCurrentSetup())
        return;
    db::Recordset& setup = datProcess->recordset();
    const Value optionsSet = setup.value(u"Options Set");
    if (optionsSet.isNull() || !optionsSet.toBool()) {
        ui::beep();
        ui::msgBox(
            QStringLiteral("Vesk can't run the current process because its options are not set.  Set the "
                           "options and try again."),
            ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("List Process Error"));
        return;
    }
    const ProcessType* type = processTypeNamed(cboProcessType->currentText());
    const ProcessRun* run = type ? rowOf(processRuns, type->code) : nullptr;
    // Asked only for a known type without a row in processRuns, so a row in that table takes
    // precedence over a runner.
    const ProcessRunner* runner = type && !run ? processRunner(type->code) : nullptr;
    if (!run && !runner) {
        tellUnavailable(QStringLiteral("The process you selected is unavailable in this version.  Please "
                                       "stay tuned for future Vesk versions!"));
        return;
    }
    // The setup's values are copied out before the engine starts, so later moves or changes in the
    // recordset don't alter the request.
    const ProcessRunRequest request{.company = shell::session().dbCompany,
                                    .type = *type,
                                    .setupNumber = setup.value(u"Number").toLong(),
                                    .optionsRow = wholeNumber(setup.value(u"N20")),
                                    .currentCombo = combo,
                                    .currentListCounter = currentListCounter()};
    // Header edits are stored only once an engine is sure to run, and before it starts, so that it
    // finds them in the database.
    saveHeaderPassingErrors();
    QString madeCurrent;
    // A runner from processRunner answers no list, so madeCurrent stays empty and the window keeps
    // its own.
    try {
        if (run)
            madeCurrent = run->run(request);
        else
            (*runner)(request.company, request.setupNumber);
    } catch (const RuntimeError&) {
        // The window shows what the run left, whatever stopped it; the error is told all the same.
        refreshListHeaders(QString());
        throw;
    }
    refreshListHeaders(madeCurrent);
}

// Reads the headers again and returns to a list by its combo number: the one the run made current,
// or else the one shown before. With neither, the refresh alone decides the position.
void frmListMain::refreshListHeaders(const QString& madeCurrent)
{
    if (datListHeaders->recordSource().isEmpty()) {
        // The lists are not read yet: the window takes the list when it first reads them, as it takes
        // one chosen in another window.
        if (!madeCurrent.isEmpty()) {
            lblSelectCombo->setText(madeCurrent);
            setTag(QStringLiteral("Process Setups"));
        }
        return;
    }
    // Must be taken before the refresh, which can move the header position away from the list it
    // is read from.
    const QString combo = !madeCurrent.isEmpty() ? madeCurrent
                          : onHeader()           ? headerValue(u"Combo Number").toText()
                                                 : QString();
    datListHeaders->refresh();
    // Quoting turns the combo number into a text literal, so a quote mark inside it doesn't break
    // the search condition.
    if (!combo.isEmpty())
        datListHeaders->findFirst(QStringLiteral("[Combo Number] = ") + finders::QuoteSQLText(Value(combo)));
}

} // namespace vesk::lists
