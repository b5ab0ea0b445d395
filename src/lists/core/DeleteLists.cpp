/*
 * Deletes the current list after a question, or gathers lists by selection or by date and tells
 * the caller what to do with them. Gathering turns rows into Candidates, tests them against report
 * class, posting state and possibly a cutoff date, and writes those that pass to a working set in
 * [Selections]. That set has one fixed name shared by every setup, so it is emptied before each
 * gathering. Gathered lists are not deleted here: the result's next field asks the caller to open
 * a review or to delete the working set, and DeleteOneList removes a single list with its lines.
 */
#include "lists/core/DeleteLists.h"

#include <functional>
#include <optional>
#include <vector>

#include <QStringList>

#include "lists/core/ListProcessSets.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/core/Services.h"

namespace vesk::lists {

namespace {

const QString markAll = QStringLiteral("~MARKALL");
const QString errorTitle = QStringLiteral("List Delete Process Error");
const QString whyKeepLists = QStringLiteral("  (Lists should be deleted when they're no longer useful for "
                                            "copying, reposting or unposting to correct mistakes.)");

// A list as the filters see it; a selection naming a list no longer on file has neither a report class
// nor a posting state.
struct Candidate {
    QString combo;
    // Unset means the list is not on file; a list on file without a class holds empty text
    // instead. The difference matters to ClassFilter, which refuses an unset class unless all
    // classes are chosen.
    std::optional<QString> reportClass{};
    // Also unset when a list on file has a null status. Such a list is neither posted nor unposted
    // and passes only when both states are wanted.
    std::optional<int> postedStatus{};
    Value date{};
};

int option(const db::Recordset& setup, QStringView field)
{
    const Value value = setup.value(field);
    return value.isNull() || value.isEmpty() ? 0 : int(value.toDouble());
}

// Goes through option, so the number is cut to an integer first: -1 is set, but 0.5 becomes 0 and
// is not.
bool isSet(const db::Recordset& setup, QStringView field)
{
    return option(setup, field) != 0;
}

void warn(const QString& text, const QString& title)
{
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, title);
}

void refuse(const QString& text)
{
    refuseProcess(text, errorTitle);
}

// The second button, No, is the default, so pressing Enter without reading deletes nothing.
bool confirmed(const QString& question)
{
    ui::beep();
    return ui::msgBox(question, ui::Buttons::YesNo, ui::Icon::Critical, {}, ui::DefaultButton::Second) ==
           ui::Answer::Yes;
}

// The caller names the column that holds the combo number: the list's own field, or the
// selection's text, which is still there when the join found no list. The other fields are read
// only when a list was found, so for a missing one they keep their unset state.
Candidate candidateFrom(const db::Recordset& row, QStringView comboField)
{
    Candidate candidate{.combo = row.value(comboField).orIfNull(Value(QString())).toText()};
    // The join gives no Combo Number when the selection names no list.
    if (!row.value(u"Combo Number").isNull()) {
        candidate.reportClass = row.value(u"Report Class").orIfNull(Value(QString())).toText();
        const Value status = row.value(u"Posted Status");
        if (!status.isNull())
            candidate.postedStatus = int(status.toDouble());
        candidate.date = row.value(u"Date");
    }
    return candidate;
}

std::vector<Candidate> everyList(db::Database& company)
{
    db::Recordset rows = company.openRecordset(
        QStringLiteral("SELECT [Combo Number], [Report Class], [Posted Status], [Date] FROM [List Headers] "
                       "ORDER BY [List Counter]"),
        db::RecordsetType::Snapshot);
    std::vector<Candidate> lists;
    for (; !rows.eof(); rows.moveNext())
        lists.push_back(candidateFrom(rows, u"Combo Number"));
    return lists;
}

std::vector<Candidate> listsOfSet(db::Database& company, const QString& set)
{
    // The left join keeps selections whose list is gone. Such a candidate passes the class test
    // only with the marker and the posting test only when both states are wanted; the date test is
    // not applied to selected lists.
    db::Recordset rows = company.openRecordset(
        QStringLiteral(
            "SELECT [Selections].[Selection], [List Headers].[Combo Number], [List Headers].[Report "
            "Class], [List Headers].[Posted Status], [List Headers].[Date] FROM [Selections] LEFT "
            "JOIN [List Headers] ON [Selections].[Selection] = [List Headers].[Combo Number] WHERE "
            "[Selections].[Group] = ?"),
        db::RecordsetType::Snapshot, {Value(set)});
    std::vector<Candidate> lists;
    for (; !rows.eof(); rows.moveNext())
        lists.push_back(candidateFrom(rows, u"Selection"));
    return lists;
}

// The report classes of the setup's set: every class when it holds the marker; otherwise its
// selections, of which at least one must name a report class on file.
struct ClassFilter {
    bool allClasses = false;
    bool noClasses = false;
    QStringList classes;

    bool passes(const Candidate& list) const
    {
        // Must come first: with the marker present, classes need not name any real class, and a
        // candidate may have none.
        if (allClasses)
            return true;
        return list.reportClass && classes.contains(*list.reportClass, Qt::CaseInsensitive);
    }
};

ClassFilter classFilter(db::Database& company, qint32 setupNumber)
{
    const QString set = listDeleteReportClassSet(setupNumber);
    ClassFilter filter{.classes = selectionsOf(company, set)};
    filter.allClasses = filter.classes.contains(markAll, Qt::CaseInsensitive);
    // Counts selections that still match a report class, not the selections themselves. With two
    // classes chosen and both since deleted, the count is 0 and the setup is treated as having
    // none. The marker is no class on file, so it is tested first and skips the count.
    filter.noClasses = !filter.allClasses && reportClassesNamedOnFile(company, set) == 0;
    return filter;
}

bool passesPostingState(const Candidate& list, int postingState)
{
    // Any status from 1 up is posted, so 2 counts like 1, and only exactly 0 is unposted. The
    // optional is tested before it is read. A setup value outside the three choices lets no list
    // pass.
    switch (postingState) {
    case PostedListsOnly:
        return list.postedStatus && *list.postedStatus >= 1;
    case UnpostedListsOnly:
        return list.postedStatus && *list.postedStatus == 0;
    case PostedAndUnposted:
        return true;
    default:
        return false;
    }
}

// Puts the lists that pass into the working set, one progress step each; the user may halt between
// lists, and what was collected until then stays in the set.
ProcessOutcome collect(db::Database& company, const std::vector<Candidate>& candidates,
                       const std::function<bool(const Candidate&)>& passes, int& collected,
                       Progress& progress)
{
    // One transaction covers all the inserts, so an error part way does not leave a partly filled
    // set, while a halt commits what it has. The caller must pass collected as 0, because its step
    // to 1 is what opens the progress window.
    db::Transaction transaction(company);
    for (const Candidate& list : candidates) {
        if (!passes(list))
            continue;
        company.execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                        {Value(listDeletionWorkingSet()), Value(list.combo)}, db::OnRowError::Fail);
        ++collected;
        const QString selecting = QStringLiteral("Selecting: ") + list.combo;
        const QString total = QStringLiteral("Total Selected: ") + QString::number(collected);
        // The window is opened with the first list that passes, not before, so a run that finds
        // nothing shows none. The end below is called under the matching condition.
        if (collected == 1)
            progress.begin(selecting, total);
        else
            progress.setLines(selecting, total);
        progress.step();
        // Asked after the insert, so the list just shown is already in the set and counted. If the
        // user halts while the third list is shown, three stay.
        if (progress.stopRequested()) {
            // Committed before the halt is reported, so the transaction is not held open while the
            // message waits for an answer.
            transaction.commit();
            progress.end();
            ui::reportStop(QStringLiteral("Process Halted"),
                           QStringLiteral("You have halted list selection."));
            return ProcessOutcome::Stopped;
        }
    }
    transaction.commit();
    if (collected > 0)
        progress.end();
    return ProcessOutcome::Done;
}

DeleteListsResult deleteCurrentList(db::Database& company, const QString& combo)
{
    const QString notStarted = QStringLiteral("Process Not Started");
    ui::beep();
    if (namesNoList(combo)) {
        warn(QStringLiteral("There is no current list to delete.  Retrieve a list and try again."),
             notStarted);
        return {.outcome = ProcessOutcome::Failed};
    }
    // A list that is not on file is never reported as deleted.
    auto notOnFile = [&] {
        warn(QStringLiteral("'") + combo + QStringLiteral("' is not on file- no list was deleted."),
             notStarted);
        return DeleteListsResult{.outcome = ProcessOutcome::Failed};
    };
    // Tested before the question, so the user is not asked to confirm the deletion of a list that
    // does not exist.
    if (company
            .openRecordset(
                QStringLiteral("SELECT [Combo Number] FROM [List Headers] WHERE [Combo Number] = ?"),
                db::RecordsetType::Snapshot, {Value(combo)})
            .eof())
        return notOnFile();
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete '") + combo + QStringLiteral("'?") +
                       whyKeepLists,
                   ui::Buttons::YesNo, ui::Icon::Critical, {}, ui::DefaultButton::Second) != ui::Answer::Yes)
        return {};
    // The list can disappear while the question is open. DeleteOneList then finds no header, and
    // the same message is given as for the earlier test.
    if (!DeleteOneList(company, combo))
        return notOnFile();
    ui::beep();
    ui::msgBox(QStringLiteral("'") + combo + QStringLiteral("' has been deleted."), ui::Buttons::OK,
               ui::Icon::Information, QStringLiteral("Current List Deleted"));
    return {.currentListDeleted = true};
}

// Collects the lists of the setup's source into the working set; Failed when the setup's choices
// leave nothing to collect from (told to the user).
ProcessOutcome collectBatch(db::Database& company, const db::Recordset& setup, qint32 setupNumber, int source,
                            int& collected, Progress& progress)
{
    // Emptied before the setup's choices are checked, so even a refused run leaves no lists of an
    // earlier run in the set.
    company.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ?"),
                    {Value(listDeletionWorkingSet())}, db::OnRowError::Fail);
    const int postingState = option(setup, u"N2");
    const ClassFilter classes = classFilter(company, setupNumber);
    if (source == SelectedListsSource) {
        const QStringList chosen = selectionsOf(company, listDeleteSet(setupNumber));
        const bool allLists = chosen.contains(markAll, Qt::CaseInsensitive);
        if (chosen.isEmpty()) {
            refuse(QStringLiteral("Can't delete lists- no lists are selected!"));
            return ProcessOutcome::Failed;
        }
        if (classes.noClasses) {
            refuse(QStringLiteral("Can't delete lists- no report classes are selected!"));
            return ProcessOutcome::Failed;
        }
        // With the marker, the lists come from the headers and the individual selections are
        // ignored, so the marker row itself does not become a candidate.
        const std::vector<Candidate> candidates =
            allLists ? everyList(company) : listsOfSet(company, listDeleteSet(setupNumber));
        return collect(
            company, candidates,
            [&](const Candidate& list) {
                return classes.passes(list) && passesPostingState(list, postingState);
            },
            collected, progress);
    }
    // M1 is read as text and parsed; a null becomes empty text first. The parsed date is tested
    // before the report classes, so with both wrong the user hears about the date.
    const std::optional<DateTime> cutoff =
        vb::parseDate(setup.value(u"M1").orIfNull(Value(QString())).toText());
    if (!cutoff) {
        refuse(QStringLiteral("The cutoff date is invalid- enter a proper date!"));
        return ProcessOutcome::Failed;
    }
    if (classes.noClasses) {
        refuse(QStringLiteral("Can't delete lists- no report classes are selected!"));
        return ProcessOutcome::Failed;
    }
    // Dates compare as days: a list dated on the cutoff, at any time of that day, is collected.
    const qint64 lastDay = cutoff->dayNumber();
    return collect(
        company, everyList(company),
        [&](const Candidate& list) {
            // IsDate stands before toDate so that only a real date is converted; an undated list
            // is not collected. With a cutoff whose day number is 45000, lists of day 45000 or
            // lower pass and one of day 45001 does not.
            return classes.passes(list) && passesPostingState(list, postingState) && vb::IsDate(list.date) &&
                   list.date.toDate().dayNumber() <= lastDay;
        },
        collected, progress);
}

} // namespace

QString listDeleteSet(qint32 setupNumber)
{
    return QStringLiteral("ListDelete") + vb::Str(double(setupNumber));
}

QString listDeleteReportClassSet(qint32 setupNumber)
{
    return QStringLiteral("ListDeleteRC") + vb::Str(double(setupNumber));
}

namespace {

// Table and column names cannot be bound as query parameters, so they are quoted into the text,
// while the set name is bound. The inner join drops selections without a match, the marker among
// them. A count returns a row even when it is 0, so the value is read without an end-of-rows test.
qint64 selectionsNamedIn(db::Database& company, const QString& set, const QString& table, const QString& key)
{
    const QString joined = db::quoteIdentifier(table);
    return qint64(
        company
            .openRecordset(QStringLiteral("SELECT Count(*) AS [Named] FROM [Selections] INNER JOIN ") +
                               joined + QStringLiteral(" ON [Selections].[Selection] = ") + joined + u'.' +
                               db::quoteIdentifier(key) + QStringLiteral(" WHERE [Selections].[Group] = ?"),
                           db::RecordsetType::Snapshot, {Value(set)})
            .value(u"Named")
            .toDouble());
}

} // namespace

qint64 listsNamedOnFile(db::Database& company, const QString& set)
{
    return selectionsNamedIn(company, set, QStringLiteral("List Headers"), QStringLiteral("Combo Number"));
}

qint64 reportClassesNamedOnFile(db::Database& company, const QString& set)
{
    return selectionsNamedIn(company, set, QStringLiteral("Report Classes"), QStringLiteral("Name"));
}

// The setups' own sets begin with the same text but have the number added. Since groups are
// matched whole, emptying this set leaves theirs untouched.
QString listDeletionWorkingSet()
{
    return QStringLiteral("ListDelete");
}

bool DeleteOneList(db::Database& company, const QString& comboNumber)
{
    db::Transaction transaction(company);
    // The header goes first because its row count shows whether the list exists. At 0 the method
    // leaves before any line is touched.
    const qint64 headers =
        company.execute(QStringLiteral("DELETE FROM [List Headers] WHERE [Combo Number] = ?"),
                        {Value(comboNumber)}, db::OnRowError::Fail);
    if (headers == 0)
        return false;
    // Lines carry no combo number here, so it is taken apart: the first two characters are the
    // type and the rest is the serial number. 'AB 15' removes the lines of type AB with serial
    // number 15.
    company.execute(QStringLiteral("DELETE FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ?"),
                    {Value(comboNumber.left(2)), Value(vb::Val(QStringView(comboNumber).mid(2)))},
                    db::OnRowError::Fail);
    transaction.commit();
    return true;
}

DeleteListsResult DeleteLists(db::Database& company, qint32 setupNumber, const QString& currentCombo,
                              Progress& progress)
{
    db::Recordset setup =
        company.openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(setupNumber)});
    const int source = option(setup, u"N1");
    // The current list is handled apart from the setup's filters: report classes, posting state,
    // cutoff date and the review option have no effect on it.
    if (source == CurrentListSource)
        return deleteCurrentList(company, currentCombo);

    DeleteListsResult result;
    if (source == SelectedListsSource || source == ListDatesSource) {
        result.outcome = collectBatch(company, setup, setupNumber, source, result.collected, progress);
        // A refused or halted gathering ends here with next untouched, so a partly filled set is
        // not offered for review or deletion.
        if (result.outcome != ProcessOutcome::Done)
            return result;
    }
    if (isSet(setup, u"N3")) {
        // The review opens also when nothing was collected: the user may choose lists there.
        if (source == SelectedListsSource)
            result.reviewSource = QStringLiteral("Lists Selected for Deletion");
        else if (source == ListDatesSource)
            result.reviewSource = QStringLiteral("Lists Selected for Deletion by Date");
        // A source that is none of the known ones leaves the review text empty, and then no review
        // is asked for.
        if (!result.reviewSource.isEmpty())
            result.next = DeletionNext::Review;
        return result;
    }
    if (result.collected == 0) {
        refuse(QStringLiteral("Can't delete lists- no lists are selected with the current settings!  Change "
                              "the settings and try again."));
        return result;
    }
    // On No, next keeps its default and the caller is not told to delete. The gathered lists stay
    // in the working set until the next gathering empties it.
    if (confirmed(countOf(result.collected, QStringLiteral("list"), QStringLiteral("lists")) +
                  QStringLiteral(" will be deleted.  Are you sure you want to proceed?") + whyKeepLists))
        result.next = DeletionNext::DeleteWorkingSet;
    return result;
}

} // namespace vesk::lists
