/*
 * Reads a posting setup once into fixed options, then takes either the current list or a batch of
 * selected lists through the same steps. Each list's header is read just before its turn, its
 * status decides between posting, reposting, unposting and passing over, and the outcome goes into
 * shared counters and notes. Those are told in one message at the end. A step that answers EndRun
 * skips that message, because the user has already declined or been told why.
 */
#include "posting/core/PostOrUnpostLists.h"

#include <optional>
#include <vector>

#include "lists/core/CopyLists.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/core/Services.h"
#include "posting/core/ListPostingSteps.h"
#include "posting/core/PostingKinds.h"

namespace vesk::posting {

namespace {

// These match the values postedStatusOf gives; a status outside them is passed over in both modes.
constexpr qint16 Unposted = 0;
constexpr qint16 Posted = 1;
constexpr qint16 Changed = 2;

// GetPostListCopySetup spells this name out again in its query. The two must stay equal, or the
// row added under this name would not be found and each call would add another.
const QString copySetupName = QStringLiteral("Post List Copy Immediate");

double optionOf(const db::Recordset& setup, QStringView field)
{
    const Value value = setup.value(field);
    return value.isNull() || value.isEmpty() ? 0 : value.toDouble();
}

QString textOf(const Value& field)
{
    return field.isNull() || field.isEmpty() ? QString() : field.toText();
}

// The header of the list in hand, read afresh: the lists before it may have moved it.
struct ListHeader {
    qint32 listCounter = 0;
    QString comboNumber;
    QString type;
    Value date;
    qint16 postedStatus = 0;
};

// Gives nothing when the row is gone, which can happen in a batch between collecting the counters
// and reaching the list.
std::optional<ListHeader> readHeader(db::Database& company, qint32 listCounter)
{
    db::Recordset header =
        company.openRecordset(QStringLiteral("SELECT * FROM [List Headers] WHERE [List Counter] = ?"),
                              db::RecordsetType::Snapshot, {Value(listCounter)});
    if (header.eof())
        return std::nullopt;
    return ListHeader{listCounter, textOf(header.value(u"Combo Number")), textOf(header.value(u"Type")),
                      header.value(u"Date"), postedStatusOf(header.value(u"Posted Status"))};
}

// A list of a type that is never posted (menu plans, stickers, set-aside lines), or of a type the
// company has no settings for, posts nothing: it is passed over before it is copied.
bool isPostableType(db::Database& company, const QString& type)
{
    if (PostingKindOf(type) == 0)
        return false;
    const db::Recordset row =
        company.openRecordset(QStringLiteral("SELECT [Code] FROM [List Types] WHERE [Code] = ?"),
                              db::RecordsetType::Snapshot, {Value(type)});
    return !row.eof();
}

// The lists of a batch, in the order they are processed: by date, then list counter. A selection whose
// list is no longer on file has no counter and is passed over.
std::vector<qint32> selectedLists(db::Database& company, qint32 lngSetupNumber)
{
    // The left join keeps selections that match no header. The '~MARKALL' entry looked for below
    // need not be a combo number, and an inner join could lose it.
    db::Recordset source = company.openRecordset(
        QStringLiteral(
            "SELECT DISTINCTROW Selections.Selection, Selections.Group, [List Headers].Date, [List "
            "Headers].[List Counter] FROM Selections LEFT JOIN [List Headers] ON "
            "Selections.Selection = [List Headers].[Combo Number] WHERE [Group] = '") +
            listPostSourceSet(lngSetupNumber) +
            QStringLiteral("' ORDER BY [List Headers].Date, [List Headers].[List Counter];"),
        db::RecordsetType::Dynaset);
    if (!source.eof()) {
        // One '~MARKALL' entry replaces the whole selection with every header on file. Without it,
        // the search has moved the recordset, so it is put back on its first row before the walk.
        source.findFirst(QStringLiteral("[Selection] = '~MARKALL'"));
        if (!source.noMatch())
            source = company.openRecordset(
                QStringLiteral("SELECT * FROM [List Headers] ORDER BY Date, [List Counter]"),
                db::RecordsetType::Snapshot);
        else
            source.moveFirst();
    }
    // The counters are gathered in full before the first list is processed, so copies made during
    // the run are not taken up as further lists of the batch.
    std::vector<qint32> lists;
    for (; !source.eof(); source.moveNext()) {
        const Value counter = source.value(u"List Counter");
        if (!counter.isNull())
            lists.push_back(counter.toLong());
    }
    return lists;
}

// One run of a posting setup.
class PostingProcess {
public:
    // The setup is read only here. An empty field counts as 0, which in N1 means the current list
    // but matches no option in the others: an empty N2 takes the date from M1 and M2, an empty N3
    // makes no copies, an empty N4 reposts changed lists and an empty N5 unposts. The request is
    // kept by reference and must outlive the run.
    PostingProcess(db::Database& company, const db::Recordset& setup, const PostOrUnpostRequest& request,
                   Progress& progress)
        : m_company(company), m_request(request), m_progress(progress),
          m_currentList(optionOf(setup, u"N1") == postsetup::CurrentList),
          m_mode(optionOf(setup, u"N5") == postsetup::Post ? PostingMode::Post : PostingMode::Unpost),
          m_ownDates(optionOf(setup, u"N2") == postsetup::OwnDates),
          m_postCopies(optionOf(setup, u"N3") == -1),
          m_ignoreChanged(optionOf(setup, u"N4") == postsetup::IgnorePosted),
          m_overrideDate(textOf(setup.value(u"M1")) + u' ' + textOf(setup.value(u"M2")))
    {
    }

    void run()
    {
        if (m_currentList)
            runCurrentList();
        else
            runSelectedLists();
    }

private:
    // Continue goes on to the next list, or to the completion message after the last. EndRun
    // leaves the run at once without that message.
    enum class Next { Continue, EndRun };

    void runCurrentList()
    {
        if (m_request.lngListCounter == 0) {
            ui::beep();
            ui::msgBox(QStringLiteral("There is no current list to process.  Retrieve a list and try again."),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Process Not Started"));
            return;
        }
        if (const std::optional<ListHeader> header = readHeader(m_company, m_request.lngListCounter))
            if (processList(*header) == Next::EndRun)
                return;
        // Only one list was handled, so posted and reposted are added up: the sum is 0 or 1. A
        // list passed over ends here too, with a count of 0.
        finish(listCountText(m_posted + m_reposted, m_mode), QStringLiteral("List Process Complete"));
    }

    void runSelectedLists()
    {
        for (const qint32 listCounter : selectedLists(m_company, m_request.lngSetupNumber))
            if (const std::optional<ListHeader> header = readHeader(m_company, listCounter))
                if (processList(*header) == Next::EndRun)
                    return;
        const QString list = QStringLiteral("list");
        const QString lists = QStringLiteral("lists");
        if (m_mode == PostingMode::Post)
            finish(
                QStringLiteral("%1 posted, %2 reposted and %3 ignored.")
                    .arg(countOf(m_posted, list, lists), countOf(m_reposted, list, lists),
                         countOf(m_ignored, QStringLiteral("posted list"), QStringLiteral("posted lists"))),
                QStringLiteral("List Posting Complete"));
        else
            finish(
                QStringLiteral("%1 unposted and %2 ignored.")
                    .arg(countOf(m_posted, list, lists), countOf(m_ignored, QStringLiteral("unposted list"),
                                                                 QStringLiteral("unposted lists"))),
                QStringLiteral("List Unposting Complete"));
    }

    // Questions and refusals appear only for the current list; in a batch the same cases are
    // passed over or run without asking.
    Next processList(const ListHeader& header)
    {
        if (m_mode == PostingMode::Unpost)
            return unpost(header);
        switch (header.postedStatus) {
        case Unposted:
            return postFirstTime(header);
        case Posted:
            if (m_currentList) {
                refuseUnchangedRepost(header.comboNumber);
                return Next::EndRun;
            }
            return pass();
        case Changed:
            if (m_currentList) {
                if (!confirmRepost(header.comboNumber, QStringLiteral("Repost Current List")))
                    return Next::EndRun;
            } else if (m_ignoreChanged) {
                return pass();
            }
            // A repost uses the header's own date whatever N2 says; the override date applies to
            // first postings only.
            return runList(header.listCounter, header.comboNumber, header.date, m_reposted);
        default:
            return pass();
        }
    }

    Next postFirstTime(const ListHeader& header)
    {
        // Checked before the question and the copy, so the user is not asked about a list that
        // cannot be posted and no copy of it is left behind.
        if (!isPostableType(m_company, header.type))
            return pass();
        // The override is handed on as text, M1 and M2 joined by a blank, while an own date
        // becomes a date and time value.
        const Value postingDate =
            m_ownDates ? Value(ownDatePostingTime(header.date, now())) : Value(m_overrideDate);
        if (m_currentList && !confirmFirstPosting(header.comboNumber, postingDate, m_postCopies))
            return Next::EndRun;
        if (!m_postCopies)
            return runList(header.listCounter, header.comboNumber, postingDate, m_posted);
        // The source stays unposted; its copy is posted in its place.
        waitCursor();
        const lists::CopyListsResult copy = lists::CopyLists(m_company,
                                                             {.setupNumber = GetPostListCopySetup(m_company),
                                                              .currentCombo = header.comboNumber,
                                                              .showProgress = true},
                                                             m_progress);
        // A counter of 0 means there is no new list to post, so the source counts as ignored.
        if (copy.newListCounter == 0)
            return pass();
        // The run gets the copy's counter and combo number, so an error names the copy. It is the
        // copy that counts as posted, and the source's header is not passed to the run.
        return runList(copy.newListCounter, copy.newCombo, postingDate, m_posted);
    }

    Next unpost(const ListHeader& header)
    {
        switch (header.postedStatus) {
        case Unposted:
            if (m_currentList) {
                ui::beep();
                ui::msgBox(u'\'' + header.comboNumber +
                               QStringLiteral("' is already unposted, so it will not be processed."),
                           ui::Buttons::OK, ui::Icon::Information,
                           QStringLiteral("Posting Function Not Allowed"));
                return Next::EndRun;
            }
            return pass();
        case Posted:
        case Changed:
            if (m_currentList && !confirmUnpost(header.comboNumber))
                return Next::EndRun;
            // Unposted lists are counted in m_posted, which the completion text for this mode
            // reports as unposted.
            return runList(header.listCounter, header.comboNumber, header.date, m_posted);
        default:
            return pass();
        }
    }

    // Posts or unposts the list; it counts in `counter` when its header was marked, else as ignored.
    Next runList(qint32 listCounter, const QString& comboNumber, const Value& postingDate, int& counter)
    {
        // Comes after any question for the current list, so the pointer does not show waiting
        // while an answer is awaited.
        waitCursor();
        switch (
            runListPosting(m_company, {m_mode, postingDate, listCounter, comboNumber}, m_progress, m_notes)) {
        case ListRunResult::Marked:
            ++counter;
            return Next::Continue;
        case ListRunResult::Unmarked:
            return pass();
        case ListRunResult::Stopped:
            // The pointer must be back before reportPostingStopped speaks to the user. Lists
            // finished earlier in the batch keep their result, but their counts are not shown.
            m_wait.reset();
            reportPostingStopped(m_mode);
            return Next::EndRun;
        }
        return Next::Continue;
    }

    Next pass()
    {
        ++m_ignored;
        return Next::Continue;
    }

    // May be called repeatedly: a copied list asks for the pointer before copying and again before
    // posting, and a batch asks for each list. Only the first call creates it, and it stays until
    // the run stops, finishes or fails.
    void waitCursor()
    {
        if (!m_wait)
            m_wait.emplace();
    }

    DateTime now() const { return m_request.now ? m_request.now() : DateTime::now(); }

    // The notes gathered over all the lists are added to the text once, here, so a batch tells its
    // costing and weighing problems together and not list by list.
    void finish(const QString& text, const QString& title)
    {
        m_progress.end();
        m_wait.reset();
        ui::beep();
        ui::msgBox(text + postingNotesText(m_company, m_notes), ui::Buttons::OK, ui::Icon::Information,
                   title);
    }

    db::Database& m_company;
    const PostOrUnpostRequest& m_request;
    Progress& m_progress;
    const bool m_currentList;
    const PostingMode m_mode;
    const bool m_ownDates;
    const bool m_postCopies;
    const bool m_ignoreChanged;
    const QString m_overrideDate;
    int m_posted = 0; // in unpost mode: unposted
    int m_reposted = 0;
    int m_ignored = 0;
    PostingNotes m_notes;
    std::optional<ui::Hourglass> m_wait;
};

} // namespace

// Setup 12 gives "ListPostSource 12". selectedLists reads the set under this name, so whatever
// fills the set must use the same spelling.
QString listPostSourceSet(qint32 lngSetupNumber)
{
    return QStringLiteral("ListPostSource ") + QString::number(lngSetupNumber);
}

void PostOrUnpostLists(db::Database& company, const PostOrUnpostRequest& request, Progress& progress)
{
    const db::Recordset setup =
        company.openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(request.lngSetupNumber)});
    if (setup.eof())
        return;
    // The process object lasts for this one statement, so counters and notes start fresh on each
    // call.
    PostingProcess(company, setup, request, progress).run();
}

qint32 GetPostListCopySetup(db::Database& company)
{
    db::Recordset setup = company.openRecordset(
        QStringLiteral("SELECT * FROM [General Setups] WHERE [Setup] = 'Post List Copy Immediate'"));
    if (setup.eof()) {
        setup.addNew();
        setup.setValue(u"Setup", Value(copySetupName));
        setup.setValue(u"Type", Value(QStringLiteral("Immediate")));
        setup.setValue(u"N1", Value(0.0));
        setup.setValue(u"N6", Value(-1.0));
        setup.setValue(u"N11", Value(5.0));
        setup.setValue(u"N12", Value(-1.0));
        setup.update();
        // Number is not among the fields set above, so the recordset is moved to the row just
        // added to read it back.
        setup.setBookmark(setup.lastModified());
    }
    return setup.value(u"Number").toLong();
}

} // namespace vesk::posting
