/*
 * Runs a list-making setup over a new list, the current list or a set of selected lists.
 * RunListMakingProcess loads the options and hands RunListTargets a callback that sets the column
 * values; RunListTargets checks that what the target needs is selected, then works on one list at
 * a time inside a transaction. For existing lists, WorkOnTargetList merges into and rebuilds the
 * list, or a copy of it, as the options ask. Callback, stored totals and commit follow in that
 * order, so a list is finished whole or not at all. currentCombo carries the list worked on back
 * to the caller.
 */
#include "lists/core/ListMakingProcess.h"

#include "lists/core/CopyLists.h"
#include "lists/core/ItemRangeSelection.h"
#include "lists/core/ListBuildingOptions.h"
#include "lists/core/MergeLinesIntoList.h"
#include "lists/core/NewListHeaders.h"
#include "lists/core/ReorganizedLines.h"
#include "lists/core/SetListColumnValues.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/core/Services.h"

namespace vesk::lists {

namespace {

void refuse(const QString& text)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Purchasing Process Error"));
}

bool setHasRows(db::Database& company, const QString& setName)
{
    db::Recordset count =
        company.openRecordset(QStringLiteral("SELECT Count(*) FROM [Selections] WHERE [Group] = ?"),
                              db::RecordsetType::Snapshot, {Value(setName)});
    return count.value(0).toLong() > 0;
}

// A combo number: two letters of a list type and the serial's digits.
bool isComboNumber(const QString& text)
{
    // "PO12" passes; "P12" fails on its second character and "PO" on its length. The check lets
    // keyOf split the text without testing it again.
    if (text.size() < 3 || !text.at(0).isLetter() || !text.at(1).isLetter())
        return false;
    for (qsizetype at = 2; at < text.size(); ++at)
        if (!text.at(at).isDigit())
            return false;
    return true;
}

QString asideCaption(const ListKey& list)
{
    return QStringLiteral("TM") + QStringLiteral("%1").arg(list.serial, 8, 10, QLatin1Char('0'));
}

// "PO00000042" becomes type "PO" and serial 42. Digits too large for an int make toInt answer 0,
// and the lookup then runs with serial 0.
ListKey keyOf(const QString& comboNumber)
{
    return {.type = comboNumber.left(2), .serial = comboNumber.mid(2).toInt()};
}

// The item source of a merge into a list, as the setup says.
MergeRequest mergeRequest(const ListBuildingOptions& options, const QString& comboNumber, qint32 listCounter)
{
    // comboNumber and listCounter may name different lists: a rebuilt copy passes the source's
    // number with the copy's counter, and RebuildList passes the set-aside caption with the
    // counter of the list being filled.
    MergeRequest request{.comboNumber = comboNumber, .listCounter = listCounter};
    ReadItemSourceSettings(options, request);
    return request;
}

// The date a new list or a copy gets; a value that is no date: today for a new list, the source's own
// date for a copy.
Value listDate(const ListBuildingOptions& options, const Value& today)
{
    // DateOfTargetList answers an empty Value, leaving the choice to the function that writes the
    // header. The default answers what the caller passed: today's date for a rebuilt copy, an
    // empty Value for a new list.
    switch (options.dateRule) {
    case DateGiven:
        return options.givenDate;
    case DateOfTargetList:
        return {};
    default:
        return today;
    }
}

} // namespace

// Works out the name of the set for this kind and answers whether that set has a row in
// [Selections]. An item source other than selected items or selected lists answers false without
// looking in the table, as does an item criterion that yields no range.
bool CheckSourceSelected(db::Database& company, const ListBuildingOptions& options, SourceKind kind)
{
    QString setName;
    switch (kind) {
    case SourceKind::ItemSources:
        if (options.itemSource == SourceSelectedItems) {
            const std::optional<ItemRangeSelection> range =
                GetItemRangeSelection(options.itemCriterion, processSetSuffix(options.processSetup));
            if (!range)
                return false;
            setName = range->setName;
        } else if (options.itemSource == SourceSelectedLists) {
            setName = sourceListsSetName(options.processSetup, options.listOrder);
        } else {
            return false;
        }
        break;
    case SourceKind::ReportClassSources:
        setName = reportClassSetName(options.processSetup);
        break;
    case SourceKind::ListTargets:
        setName = targetListsSetName(options.processSetup);
        break;
    case SourceKind::ForecastListSources:
        setName = forecastListsSetName(options.processSetup);
        break;
    }
    return setHasRows(company, setName);
}

// The sets are counted only when the setup asks for a merge and names an item source, since the
// plain option tests stand first.
bool MergeWanted(db::Database& company, const ListBuildingOptions& options)
{
    return options.merge && options.itemSource != SourceNone &&
           CheckSourceSelected(company, options, SourceKind::ItemSources) &&
           CheckSourceSelected(company, options, SourceKind::ReportClassSources);
}

// The search goes by type and serial, not by the text, so "PO12" and "PO00000012" find the same
// header; the answer carries the Combo Number as stored there.
std::optional<WorkedList> findList(db::Database& company, const QString& comboNumber)
{
    const QString combo = comboNumber.trimmed();
    if (!isComboNumber(combo))
        return std::nullopt;
    const ListKey key = keyOf(combo);
    db::Recordset header = company.openRecordset(
        QStringLiteral(
            "SELECT [Combo Number], [List Counter] FROM [List Headers] WHERE [Type] = ? AND [Serial "
            "Number] = ?"),
        db::RecordsetType::Snapshot, {Value(key.type), Value(key.serial)});
    if (header.eof())
        return std::nullopt;
    return WorkedList{.comboNumber = header.value(u"Combo Number").toText(),
                      .listCounter = header.value(u"List Counter").toLong()};
}

// Without copyFirst the list itself is changed and returned. With it the work goes to a copy,
// which is returned instead; nothing returned means no copy was made, and the caller then leaves
// its transaction uncommitted.
std::optional<WorkedList> WorkOnTargetList(db::Database& company, const ListBuildingOptions& options,
                                           const WorkedList& list, bool merge, Progress& progress)
{
    if (!options.copyFirst) {
        if (merge)
            MergeLinesIntoList(company, mergeRequest(options, list.comboNumber, list.listCounter), progress);
        if (options.reorganize)
            RebuildList(company, options, list, progress);
        return list;
    }
    WorkedList copy;
    // The lines are copied along in each case but one: reorganize without merge takes the other
    // branch, where a header alone is copied and the merge fills it.
    if (merge || !options.reorganize) {
        // The copy as the process row's copy options make it, lines and all.
        const CopyListsResult copied = CopyLists(
            company,
            {.setupNumber = options.processSetup, .currentCombo = list.comboNumber, .showProgress = true},
            progress);
        if (copied.outcome != ProcessOutcome::Done || copied.newCombo.isEmpty())
            return std::nullopt;
        copy = {.comboNumber = copied.newCombo, .listCounter = copied.newListCounter};
        if (merge)
            MergeLinesIntoList(company, mergeRequest(options, copy.comboNumber, copy.listCounter), progress);
        if (options.reorganize)
            RebuildList(company, options, copy, progress);
    } else {
        // A rebuilt copy is built in the new order at once from the list's items, without quantities.
        const std::optional<NewList> header =
            CopyOneList(company, {.sourceCombo = list.comboNumber,
                                  .copyDate = listDate(options, Value(DateTime::today())),
                                  .headerOnly = true});
        if (!header)
            return std::nullopt;
        copy = {.comboNumber = header->comboNumber, .listCounter = header->listCounter};
        // The items come from the source list while the lines go to the copy, hence its counter;
        // CurrentList replaces whatever item source the setup names.
        MergeRequest request = mergeRequest(options, list.comboNumber, copy.listCounter);
        request.source = ItemSourceKind::CurrentList;
        MergeLinesIntoList(company, request, progress);
    }
    // Comes after merging and rebuilding, so quantities merged in are zeroed too, and before
    // RunListTargets stores the totals, so the header adds up the zeros.
    if (zeroesCopyQuantities(options)) {
        const ListKey key = keyOf(copy.comboNumber);
        company.execute(
            QStringLiteral("UPDATE [List Bodies] SET Quantity = 0 WHERE [Type] = ? AND [Serial Number] = ?"),
            {Value(key.type), Value(key.serial)});
    }
    return copy;
}

// Moves the list's lines to a set-aside key, merges them back into the emptied list, then calls
// RestoreReorganizedLines with the list's own key. A failure in between would strand the lines
// under the set-aside key, which is why the steps share a transaction.
void RebuildList(db::Database& company, const ListBuildingOptions& options, const WorkedList& list,
                 Progress& progress)
{
    db::Recordset header = company.openRecordset(
        QStringLiteral(
            "SELECT [Type], [Serial Number], [Posted Status] FROM [List Headers] WHERE [List Counter] = ?"),
        db::RecordsetType::Snapshot, {Value(list.listCounter)});
    if (header.eof())
        return;
    const ListKey key{.type = header.value(u"Type").toText(),
                      .serial = header.value(u"Serial Number").toLong()};
    const Value posted = header.value(u"Posted Status");
    // A status above 0 stops the rebuild before a row is moved; Null or 0 lets it run. The return
    // is an ordinary one, so the caller goes on to its callback and totals.
    if (!posted.isNull() && posted.toInteger() > 0) {
        progress.setLines(QStringLiteral("Merging/Reorganizing:  ") + list.comboNumber,
                          QStringLiteral("Warning- posted list - no lines added."));
        return;
    }
    const ListKey aside = setAsideLines(key);
    db::Transaction transaction(company);
    company.execute(
        QStringLiteral("UPDATE [List Bodies] SET [Type] = ?, [Serial Number] = ? WHERE [Type] = ? AND "
                       "[Serial Number] = ?"),
        {Value(aside.type), Value(aside.serial), Value(key.type), Value(key.serial)});
    MergeRequest request = mergeRequest(options, asideCaption(key), list.listCounter);
    request.source = ItemSourceKind::CurrentList;
    // The merge has to read from the key the UPDATE just wrote, since the list's own key no longer
    // holds lines.
    request.sourceLines = aside;
    // Every set-aside line stands on a list: "only items on no list" would bring none of them back.
    request.filters.onlyItemsOnNoList = false;
    MergeLinesIntoList(company, request, progress);
    RestoreReorganizedLines(company, key);
    transaction.commit();
}

ProcessOutcome RunListTargets(db::Database& company, const ListBuildingOptions& options,
                              QString& currentCombo, Progress& progress, const FinishList& finish)
{
    const bool merge = MergeWanted(company, options);
    // One list's work, whole or not at all.
    auto workOn = [&](const WorkedList& list) {
        db::Transaction transaction(company);
        const std::optional<WorkedList> worked = WorkOnTargetList(company, options, list, merge, progress);
        // Returning here skips the commit, so what was written for this list does not stay, and a
        // run over several lists goes on to the next one.
        if (!worked)
            return;
        currentCombo = worked->comboNumber;
        finish(worked->comboNumber);
        // StoreListTotals adds up the rows as they stand, so it has to follow both the merge and
        // the callback.
        StoreListTotals(company, worked->listCounter);
        transaction.commit();
    };

    switch (options.target) {
    case TargetNewList: {
        // Both checks come before progress.begin and the transaction, so a refusal leaves no
        // header behind and no progress to end.
        if (!CheckSourceSelected(company, options, SourceKind::ItemSources)) {
            refuse(QStringLiteral("Can't create lists- no current item sources are selected!"));
            return ProcessOutcome::Failed;
        }
        if (!CheckSourceSelected(company, options, SourceKind::ReportClassSources)) {
            refuse(QStringLiteral("Can't create lists- no current item source report classes are selected!"));
            return ProcessOutcome::Failed;
        }
        progress.begin(QString(), QString());
        db::Transaction transaction(company);
        const NewList list = CreateListHeader(company, {.importance = qint16(options.newListImportance),
                                                        .reportClassDescription = options.newListReportClass,
                                                        .date = listDate(options, Value())});
        MergeLinesIntoList(company, mergeRequest(options, list.comboNumber, list.listCounter), progress);
        currentCombo = list.comboNumber;
        finish(list.comboNumber);
        StoreListTotals(company, list.listCounter);
        transaction.commit();
        break;
    }
    case TargetCurrentList: {
        const std::optional<WorkedList> current = findList(company, currentCombo);
        if (!current) {
            refuse(QStringLiteral("Can't process- no current list is selected!"));
            return ProcessOutcome::Failed;
        }
        progress.begin(QString(), QString());
        workOn(*current);
        break;
    }
    case TargetSelectedLists: {
        if (!CheckSourceSelected(company, options, SourceKind::ListTargets)) {
            refuse(QStringLiteral("Can't create lists- no target lists are selected!"));
            return ProcessOutcome::Failed;
        }
        // Only set rows that name a list on file.
        QStringList targets;
        // The names are read out in full and the recordset closed before work starts, because that
        // work can add rows to [List Headers], which this query joins.
        db::Recordset rows = company.openRecordset(
            QStringLiteral(
                "SELECT DISTINCTROW Selections.[Selection] FROM Selections INNER JOIN [List Headers] ON "
                "Selections.[Selection] = [List Headers].[Combo Number] WHERE Selections.[Group] = ?"),
            db::RecordsetType::Snapshot, {Value(targetListsSetName(options.processSetup))});
        for (; !rows.eof(); rows.moveNext())
            targets << rows.value(0).toText();
        rows.close();
        progress.begin(QString(), QString(), int(targets.size()));
        for (const QString& target : targets) {
            // Looked up afresh, since the work on an earlier target may have changed what is on
            // file; a name not found is passed over but still counts as a step.
            if (const std::optional<WorkedList> list = findList(company, target)) {
                currentCombo = list->comboNumber;
                workOn(*list);
            }
            progress.step();
            // Asked between lists: with 5 targets and a stop during the second, the work on the
            // first two stands and the other three are not begun. This return has to end the
            // progress itself.
            if (progress.stopRequested()) {
                progress.end();
                return ProcessOutcome::Stopped;
            }
        }
        break;
    }
    default:
        return ProcessOutcome::Done;
    }
    progress.end();
    return ProcessOutcome::Done;
}

ProcessOutcome RunListMakingProcess(db::Database& company, qint32 optionsRow, QString& currentCombo,
                                    Progress& progress)
{
    // Tested before reading, so that a missing row is reported to the user and no list is worked
    // on with options that are not there.
    if (!listBuildingOptionsExist(company, optionsRow)) {
        refuse(
            QStringLiteral("The options of this list-making setup are no longer on file, so no list was "
                           "made.  Press Settings to give the setup its options again, and run it again."));
        return ProcessOutcome::Failed;
    }
    const ListBuildingOptions options = readListBuildingOptions(company, optionsRow);
    return RunListTargets(company, options, currentCombo, progress, [&](const QString& comboNumber) {
        SetListColumnValues(company, comboNumber, options.columns, progress);
    });
}

} // namespace vesk::lists
