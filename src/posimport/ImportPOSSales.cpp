#include "posimport/ImportPOSSales.h"

#include <algorithm>
#include <optional>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/core/Services.h"
#include "posimport/FieldText.h"
#include "posimport/PosImportOptions.h"
#include "posimport/PosLinkReading.h"
#include "posimport/SalesLists.h"

namespace vesk::posimport {

namespace {

ImportPosSalesResult ended(const QString& refusedField = {})
{
    return {.outcome = ProcessOutcome::Failed, .listsCreated = 0, .refusedField = refusedField};
}

const QString overrideDateField = QStringLiteral("M1");
const QString overrideTimeField = QStringLiteral("M2");

void refuseRun(const QString& text)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OKCancel, ui::Icon::Exclamation, QStringLiteral("POS Import Error"));
}

void tellEnd(const QString& title, const QString& text, ui::Icon icon, const QString& details = {})
{
    ui::beep();
    ui::msgBox({.title = title,
                .text = text,
                .icon = icon,
                .buttons = ui::Buttons::OK,
                .defaultButton = ui::DefaultButton::First,
                .details = details});
}

// A closing message's text followed by a paragraph of its own, when there is one.
QString withParagraph(const QString& text, const QString& paragraph)
{
    return paragraph.isEmpty() ? text : text + QStringLiteral("\n\n") + paragraph;
}

// The end of a run in which no link's sales were made into lists: its files were all refused, or its
// lists all failed, or its files held no sales line; `passedOver` tells the lines passed over.
ImportPosSalesResult noLinkProcessed(const PassedOverLines& passedOver)
{
    tellEnd(QStringLiteral("Importing Process Complete"),
            withParagraph(QStringLiteral("No POS types were processed succesfully."), passedOver.text()),
            ui::Icon::Information, passedOver.details());
    return ended();
}

QString selectionSetOf(qint32 setupNumber)
{
    return QStringLiteral("POSImport ") + QString::number(setupNumber);
}

PosLink linkOf(const db::Recordset& row)
{
    PosLink link{.registerType = fieldText(row.value(u"Register Type")),
                 .module = fieldText(row.value(u"Module")),
                 .reportClass = fieldText(row.value(u"Report Class")),
                 .settings = {}};
    for (int i = 0; i < 8; ++i)
        link.settings[std::size_t(i)] = fieldText(row.value(QStringLiteral("Setting %1").arg(i + 1)));
    return link;
}

// The links chosen for the run, in the table's order; nothing when the user was told that there are
// none to import.
std::optional<db::Recordset> chosenLinks(db::Database& company, qint32 setupNumber)
{
    const QString set = selectionSetOf(setupNumber);
    db::Recordset markAll = company.openRecordset(
        QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ? AND [Selection] = '~MARKALL'"),
        db::RecordsetType::Snapshot, {Value(set)});
    if (!markAll.eof()) {
        db::Recordset links = company.openRecordset(QStringLiteral("SELECT * FROM [POS Register Types]"),
                                                    db::RecordsetType::Snapshot);
        if (links.eof()) {
            refuseRun(QStringLiteral("Can't import POS data- no POS link types are defined!"));
            return std::nullopt;
        }
        return links;
    }
    db::Recordset links = company.openRecordset(
        QStringLiteral("SELECT * FROM [POS Register Types] WHERE [Register Type] IN (SELECT [Selection] FROM "
                       "[Selections] WHERE [Group] = ?)"),
        db::RecordsetType::Snapshot, {Value(set)});
    if (links.eof()) {
        refuseRun(QStringLiteral("Can't import POS data- no POS link types are selected!"));
        return std::nullopt;
    }
    return links;
}

// Rows whose date is no date take the substitute date of the options, when the user agrees and the
// substitute is a date itself; false when the run ends here, with `refusedField` the override date's
// when it is no date.
bool repairBadDates(db::Database& company, ImportedRows& rows, const PosImportOptions& options,
                    Progress& progress, QString& refusedField)
{
    // The rows share a few dates: each is judged once.
    const std::vector<QString> dates = rows.datesHeld();
    if (std::all_of(dates.cbegin(), dates.cend(),
                    [](const QString& date) { return vb::IsDate(Value(date)); }))
        return true;
    const QString substitute = options.overrideDate;
    if (!vb::IsDate(Value(substitute))) {
        // A substitute that is no date would leave the rows as bad as they were, and date their lists
        // today without a word.
        progress.end();
        tellEnd(QStringLiteral("Bad Record Dates Found"),
                QStringLiteral("Records with invalid dates were imported, and the substitute date '") +
                    substitute +
                    QStringLiteral("' is not a valid date.  Enter a date like MM/DD/YYYY in the options of "
                                   "this process and run it again."),
                ui::Icon::Exclamation);
        refusedField = overrideDateField;
        return false;
    }
    ui::beep();
    if (ui::msgBox(QStringLiteral("Records with invalid dates were imported.  Click 'OK' to substitute ") +
                       substitute + QStringLiteral(" for the bad dates or 'Cancel' to exit."),
                   ui::Buttons::OKCancel, ui::Icon::Exclamation,
                   QStringLiteral("Bad Record Dates Found")) != ui::Answer::OK) {
        progress.end();
        return false;
    }
    SubstituteBadDates(company, rows, substitute);
    return true;
}

// With the files' dates overridden, the lists are dated by the options' date and time; false, after
// telling the user, when they make no date, with `refusedField` the field of the one at fault (the time
// beside a date, else the date).
bool overrideDateIsDate(const PosImportOptions& options, Progress& progress, QString& refusedField)
{
    const QString date = (options.overrideDate + u' ' + options.overrideTime).trimmed();
    if (vb::IsDate(Value(date)))
        return true;
    refusedField = vb::IsDate(Value(options.overrideDate.trimmed())) ? overrideTimeField : overrideDateField;
    progress.end();
    tellEnd(
        QStringLiteral("POS Import Error"),
        QStringLiteral("The override date '") + date +
            QStringLiteral("' is not a valid date and time.  Enter a date like MM/DD/YYYY and a time like "
                           "HH:MM in the options of this process and run it again."),
        ui::Icon::Exclamation);
    return false;
}

// Reads every chosen link; false when the run ends there.
bool readLinks(LinkReadingRun& run, db::Recordset& links)
{
    for (; !links.eof(); links.moveNext()) {
        const PosLink link = linkOf(links);
        const QString inputPath = fieldText(links.value(u"Input Path 32"));
        if (ReadPosLink(run, link, inputPath) == AfterLink::EndRun)
            return false;
    }
    return true;
}

ImportPosSalesResult runImport(db::Database& company, const ImportPosSalesRequest& request,
                               Progress& progress)
{
    db::Recordset setup =
        company.openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(request.intSetupNumber)});
    if (setup.eof())
        return ended();
    const PosImportOptions options = readPosImportOptions(setup);

    if (!options.makeLists && !options.printImportListing && !options.printLinkListing) {
        refuseRun(QStringLiteral("No importing or reporting options are set!  Set at least one option and "
                                 "run this process again."));
        return ended();
    }
    if (options.printLinkListing && request.listings)
        request.listings->PrintItemLinkListing();
    if (!options.makeLists && !options.printImportListing)
        return {};

    EmptyPosImportData(company);
    std::optional<db::Recordset> links = chosenLinks(company, request.intSetupNumber);
    if (!links)
        return ended();

    progress.begin(QString(), QString());
    LinkReadingRun reading{.company = company,
                           .options = options,
                           .progress = progress,
                           .openAccessTable = request.openAccessTable};
    if (!readLinks(reading, *links))
        return ended();

    if (!reading.anyRowImported) {
        progress.end();
        return noLinkProcessed(reading.passedOver);
    }
    if (reading.imported.empty()) {
        progress.end();
        tellEnd(QStringLiteral("Empty Source Files Notice"),
                QStringLiteral(
                    "All source files are empty or invalid - no POS data will be imported or reported."),
                ui::Icon::Critical);
        return ended();
    }
    QString refusedField;
    if (options.overrideDates ? !overrideDateIsDate(options, progress, refusedField)
                              : !repairBadDates(company, reading.imported, options, progress, refusedField))
        return ended(refusedField);

    const std::unique_ptr<SalesRows> rows = SortedSalesRows(company, std::move(reading.imported));
    if (options.printImportListing && request.listings)
        request.listings->PrintImportRecordListing(*rows);
    if (!options.makeLists)
        return {};

    SalesListRun lists{
        .company = company, .options = options, .progress = progress, .files = std::move(reading.files)};
    const SalesListsEnd end = MakeSalesLists(lists, *rows);
    progress.end();
    if (end == SalesListsEnd::Done && lists.linksMade == 0 && lists.linksFailed > 0) {
        // Every link's lists failed after its files were read: no success to tell, as when every link's
        // files are refused.
        return noLinkProcessed(reading.passedOver);
    }
    // The lists made, then the sales left out of them (matched to an item sales lists do not take, linked
    // to no item), then the lines passed over as the files were read.
    const QString made = withParagraph(
        withParagraph(
            withParagraph(countOf(lists.listsCreated, QStringLiteral("list"), QStringLiteral("lists")) +
                              (lists.listsCreated == 1 ? QStringLiteral(" was created.")
                                                       : QStringLiteral(" were created.")),
                          withoutLineText(lists.matchedWithoutLine)),
            unlinkedWithoutLineText(lists.unlinkedWithoutLine)),
        reading.passedOver.text());
    switch (end) {
    case SalesListsEnd::Done:
        tellEnd(QStringLiteral("POS Import Process Complete"), made, ui::Icon::Information,
                reading.passedOver.details());
        return {.outcome = ProcessOutcome::Done, .listsCreated = lists.listsCreated};
    case SalesListsEnd::Stopped:
        tellEnd(QStringLiteral("POS Import Process Interupted"), made, ui::Icon::Information,
                reading.passedOver.details());
        return {.outcome = ProcessOutcome::Stopped, .listsCreated = lists.listsCreated};
    case SalesListsEnd::Ended:
        break;
    }
    return {.outcome = ProcessOutcome::Failed, .listsCreated = lists.listsCreated};
}

} // namespace

ImportPosSalesResult ImportPOSSales(db::Database& company, const ImportPosSalesRequest& request,
                                    Progress& progress)
{
    const ui::Hourglass hourglass;
    ImportPosSalesResult result;
    try {
        result = runImport(company, request, progress);
    } catch (...) {
        progress.end();
        throw;
    }
    progress.end();
    return result;
}

} // namespace vesk::posimport
