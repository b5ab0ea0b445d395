/*
 * Makes new lists from existing ones, either as a run of a saved setup or as a single copy asked
 * for directly. A run reads the setup row, refuses a target type or an empty file that would make
 * it pointless, and then branches on N1 to the current list or the selected ones. Both branches
 * look the source up first, turn the setup's options into a ListCopy and hand that to CopyOneList,
 * which knows nothing of setups and works in its own transaction. A stopped run therefore keeps
 * the copies already made.
 */
#include "lists/core/CopyLists.h"

#include <QStringList>

#include "lists/core/ListLines.h"
#include "lists/core/ListProcessSets.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/core/Services.h"

namespace vesk::lists {

namespace {

// A selection with this text stands for every list or every report class, depending on the set it
// is in; it is compared without regard to case.
const QString markAll = QStringLiteral("~MARKALL");
const QString copyErrorTitle = QStringLiteral("List Copy Process Error");
const QString completedTitle = QStringLiteral("Process Completed");

// These numbers and those of CopyDate are matched against N1 and N11 of saved setup rows, so
// renumbering them changes what existing setups do.
enum CopySource { CurrentList = 0, SelectedLists = 1 };
enum CopyDate { SourceDate = 5, Today = 6, DateInM1 = 7 };

// Null and empty count as off and any other number but zero as on, so both 1 and -1 switch an
// option on. The number is not cut to an integer first: 0.5 is on too.
bool isSet(const db::Recordset& setup, QStringView field)
{
    const Value value = setup.value(field);
    return !value.isNull() && !value.isEmpty() && value.toDouble() != 0;
}

// Cuts a fraction off, so 5.9 reads as 5. A null or empty field reads as 0, which for N1 means the
// current list and for N11 matches none of the dates.
int option(const db::Recordset& setup, QStringView field)
{
    const Value value = setup.value(field);
    return value.isNull() || value.isEmpty() ? 0 : int(value.toDouble());
}

// The count of copies a run over selected lists made, and the selected lists it passed over because
// they are no longer on file.
void tellCopies(int copies, int listsGone)
{
    QString text = countOf(copies, QStringLiteral("list copy"), QStringLiteral("list copies")) +
                   QStringLiteral(" made.");
    if (listsGone > 0)
        text += QStringLiteral("\n\n") +
                countOf(listsGone, QStringLiteral("selected list"), QStringLiteral("selected lists")) +
                (listsGone == 1 ? QStringLiteral(" is no longer on file and was not copied.")
                                : QStringLiteral(" are no longer on file and were not copied."));
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Information, completedTitle);
}

// The date a copy of the source gets, by the setup's N11; empty gives the source's own date.
Value copyDateFor(const db::Recordset& setup, const Value& sourceDate)
{
    // Choice 5 gives an undated source today's date. The other fallbacks differ: an N11 outside 5
    // to 7, or an M1 that is no date, reaches CopyOneList as a value that is no date, and there
    // the source's own date field is taken over as it stands, even when it is null.
    switch (option(setup, u"N11")) {
    case SourceDate:
        return vb::IsDate(sourceDate) ? sourceDate : Value(DateTime::today());
    case Today:
        return Value(DateTime::today());
    case DateInM1:
        return setup.value(u"M1");
    default:
        return {};
    }
}

// The date of the list with the combo number; nothing when no list has it.
std::optional<Value> sourceDate(db::Database& company, const QString& comboNumber)
{
    // The two levels of emptiness differ: no value means that no list has the number, while a
    // value holding null means a list on file without a date. Callers use the first as their test
    // that the source exists.
    db::Recordset header =
        company.openRecordset(QStringLiteral("SELECT [Date] FROM [List Headers] WHERE [Combo Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(comboNumber)});
    if (header.eof())
        return std::nullopt;
    return header.value(u"Date");
}

bool reportClassChosen(db::Database& company, const QString& comboNumber, const QStringList& classes)
{
    db::Recordset header = company.openRecordset(
        QStringLiteral("SELECT [Report Class] FROM [List Headers] WHERE [Combo Number] = ?"),
        db::RecordsetType::Snapshot, {Value(comboNumber)});
    if (header.eof())
        return false;
    // A list without a report class is compared as empty text, so it does not match a named class.
    const QString reportClass = header.value(u"Report Class").orIfNull(Value(QString())).toText();
    return classes.contains(reportClass, Qt::CaseInsensitive);
}

// An empty target type keeps the source's type, and it comes about in two ways: N12 is set, or M2
// is null or empty. The line options are passed on as they are; headerOnly stays false, so a setup
// run asks for lines as well.
ListCopy copyOf(const db::Recordset& setup, const QString& comboNumber, const Value& date)
{
    return {.sourceCombo = comboNumber,
            .targetType =
                isSet(setup, u"N12") ? QString() : setup.value(u"M2").orIfNull(Value(QString())).toText(),
            .copyDate = date,
            .lines = {.allLines = isSet(setup, u"N6"),
                      .yesLines = isSet(setup, u"N7"),
                      .noLines = isSet(setup, u"N8"),
                      .markedLines = isSet(setup, u"N9"),
                      .unmarkedLines = isSet(setup, u"N10")}};
}

// Overwrites the combo number and counter with every copy, which is why a run over several lists
// ends up naming the last one.
void noteCopy(CopyListsResult& result, const NewList& made)
{
    ++result.copies;
    result.newCombo = made.comboNumber;
    result.newListCounter = made.listCounter;
}

CopyListsResult copyCurrentList(db::Database& company, const db::Recordset& setup,
                                const CopyListsRequest& request, Progress& progress)
{
    CopyListsResult result;
    const QString& current = request.currentCombo;
    const std::optional<Value> date = sourceDate(company, current);
    if (!date) {
        refuseProcess(QStringLiteral("There is no current list to copy.  Retrieve a list and try again."),
                      QStringLiteral("Process Not Started"));
        return {.outcome = ProcessOutcome::Failed};
    }
    // The caller owns this progress window, so it is begun here but neither stepped nor ended. The
    // total is 1, and the stop button is hidden because a single copy has no point between lists
    // at which to stop.
    if (request.showProgress)
        progress.begin(QStringLiteral("Copying:  ") + current, QStringLiteral("To:  "), 1,
                       StopButton::Hidden);
    std::optional<NewList> made;
    {
        // The inner block ends the hourglass object before the message box below waits for the
        // user.
        const ui::Hourglass wait;
        made = CopyOneList(company, copyOf(setup, current, copyDateFor(setup, *date)));
    }
    if (made) {
        noteCopy(result, *made);
        if (request.showProgress)
            progress.setLines(QStringLiteral("Copying:  ") + current,
                              QStringLiteral("To:  ") + made->comboNumber);
    }
    if (request.showProgress)
        return result;
    ui::beep();
    ui::msgBox(QStringLiteral("The current list is copied to ") + result.newCombo + u'.', ui::Buttons::OK,
               ui::Icon::Information, completedTitle);
    return result;
}

CopyListsResult copySelectedLists(db::Database& company, const db::Recordset& setup, qint32 setupNumber,
                                  Progress& progress)
{
    const QStringList sources = selectionsOf(company, listCopySourceSet(setupNumber));
    const QStringList classes = selectionsOf(company, listCopyReportClassSet(setupNumber));
    if (sources.isEmpty()) {
        refuseProcess(QStringLiteral("Can't copy lists- no source lists are selected!"), copyErrorTitle);
        return {.outcome = ProcessOutcome::Failed};
    }
    if (classes.isEmpty()) {
        refuseProcess(QStringLiteral("Can't copy lists- no source report classes are selected!"),
                      copyErrorTitle);
        return {.outcome = ProcessOutcome::Failed};
    }
    // With the marker among the classes, the report class of a list is not looked up at all, so
    // lists without a class are copied too.
    const bool allClasses = classes.contains(markAll, Qt::CaseInsensitive);
    // The lists on file as the run starts: the copies it makes are not copied again.
    const QStringList lists =
        sources.contains(markAll, Qt::CaseInsensitive) ? everyListOnFile(company) : sources;

    CopyListsResult result;
    int listsGone = 0;
    progress.begin(QStringLiteral("Copying:  "), QStringLiteral("To:  "), int(lists.size()));
    for (const QString& combo : lists) {
        // Asked before a list is begun, so a list whose copying has started is finished and
        // counted before the run ends.
        if (progress.stopRequested()) {
            progress.end();
            tellCopies(result.copies, listsGone);
            result.outcome = ProcessOutcome::Stopped;
            return result;
        }
        // The marker row and a list of a class not chosen are passed over, and so is a list no longer on
        // file, which the end of the run tells.
        if (combo.compare(markAll, Qt::CaseInsensitive) != 0) {
            // Looked up when the list's turn comes, not at the start, so a list deleted during the
            // run is noticed. It must come before the class test, which answers false for a
            // missing list and would pass it over without counting it.
            const std::optional<Value> date = sourceDate(company, combo);
            if (!date) {
                ++listsGone;
            } else if (allClasses || reportClassChosen(company, combo, classes)) {
                progress.setLines(QStringLiteral("Copying:  ") + combo, QStringLiteral("To:  "));
                const ui::Hourglass wait;
                if (const std::optional<NewList> made =
                        CopyOneList(company, copyOf(setup, combo, copyDateFor(setup, *date)))) {
                    noteCopy(result, *made);
                    progress.setLines(QStringLiteral("Copying:  ") + combo,
                                      QStringLiteral("To:  ") + made->comboNumber);
                }
            }
        }
        // Lists passed over take a step as well, because the total given to begin counts every
        // entry, the marker row included. With 10 entries of which 4 are copied, the progress
        // still reaches 10.
        progress.step();
    }
    progress.end();
    tellCopies(result.copies, listsGone);
    return result;
}

} // namespace

QString listCopySourceSet(qint32 setupNumber)
{
    return QStringLiteral("ListCopySource") + vb::Str(double(setupNumber));
}

QString listCopyReportClassSet(qint32 setupNumber)
{
    return QStringLiteral("ListCopyRC") + vb::Str(double(setupNumber));
}

std::optional<NewList> CopyOneList(db::Database& company, const ListCopy& copy)
{
    // Opened before the serial number is fetched, so that fetching the number, the header, the
    // lines and the totals belong to one unit of work, committed at the end.
    db::Transaction transaction(company);
    db::Recordset source =
        company.openRecordset(QStringLiteral("SELECT * FROM [List Headers] WHERE [Combo Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(copy.sourceCombo)});
    if (source.eof())
        return std::nullopt;
    const QString sourceType = source.value(u"Type").orIfNull(Value(QString())).toText();
    // The serial number is drawn for the target type, so a copy into another type is numbered in
    // that type's sequence, not the source's.
    const QString targetType = copy.targetType.isEmpty() ? sourceType : copy.targetType;
    const ListSerial serial = GetNextListSerial(company, targetType);

    db::Recordset headers = company.openRecordset(QStringLiteral("List Headers"), db::RecordsetType::Table);
    const NewList made = beginListHeader(headers, serial);
    headers.setValue(u"Title", source.value(u"Title"));
    headers.setValue(u"Date",
                     vb::IsDate(copy.copyDate) ? Value(copy.copyDate.toDate()) : source.value(u"Date"));
    // A copy names the list it was made from.
    headers.setValue(u"ID", source.value(u"Combo Number"));
    for (const char16_t* field :
         {u"Report Class", u"Customer ID", u"Bill To ID", u"Ship To ID", u"Terms", u"Reference Section"})
        headers.setValue(field, source.value(field));
    headers.setValue(u"Posting Message", Value(QStringLiteral("Unposted")));
    // The new header is saved before the lines and totals, which refer to it by its counter and
    // serial number.
    headers.update();
    // The lines are found under the source's own type and serial number, even when the copy gets
    // another type; made supplies the keys they are written under.
    if (!copy.headerOnly)
        CopyListLines(
            company, sourceType, source.value(u"Serial Number").orIfNull(Value(qint32(0))).toLong(),
            {.listCounter = made.listCounter, .type = made.typeCode, .serialNumber = made.serialNumber},
            copy.lines);
    // Runs for a header-only copy too, and after the lines are in place for a full one.
    StoreListTotals(company, made.listCounter);
    transaction.commit();
    return made;
}

CopyListsResult CopyLists(db::Database& company, const CopyListsRequest& request, Progress& progress)
{
    db::Recordset setup =
        company.openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(request.setupNumber)});
    const int source = option(setup, u"N1");
    // A target type deleted since the setup chose it: nothing is copied.
    if (const QString target = copyOf(setup, QString(), Value()).targetType;
        !target.isEmpty() &&
        company
            .openRecordset(QStringLiteral("SELECT [Code] FROM [List Types] WHERE [Code] = ?"),
                           db::RecordsetType::Snapshot, {Value(target)})
            .eof()) {
        refuseProcess(QStringLiteral("Can't copy lists- the setup's target list type '%1' is no longer on "
                                     "file.  Choose another target list type in the setup's options "
                                     "(Settings) and run it again.")
                          .arg(target),
                      copyErrorTitle);
        return {.outcome = ProcessOutcome::Failed};
    }
    // One row is enough to tell whether any list exists, so the query asks for no more.
    db::Recordset lists = company.openRecordset(
        QStringLiteral("SELECT TOP 1 [List Counter] FROM [List Headers]"), db::RecordsetType::Snapshot);
    if (lists.eof()) {
        refuseProcess(QStringLiteral("Can't copy lists- there are no lists on file!"), copyErrorTitle);
        return {.outcome = ProcessOutcome::Failed};
    }
    switch (source) {
    case CurrentList:
        return copyCurrentList(company, setup, request, progress);
    case SelectedLists:
        return copySelectedLists(company, setup, request.setupNumber, progress);
    // An N1 other than 0 or 1 copies nothing and shows no message; the result is the default one,
    // Done with 0 copies.
    default:
        return {};
    }
}

} // namespace vesk::lists
