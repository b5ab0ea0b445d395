// Every process that writes a list's lines leaves its header's totals and line count as the lines have
// them: each list made here is printed at once, and its printed totals are the sums of its lines.

#include <functional>

#include <QDir>

#include "dosimport/DOSDataImport.h"
#include "dosimport/ImportFolder.h"
#include "dosimport/ListRecords.h"
#include "lists/ListMakingFixture.h"
#include "lists/core/CopyLists.h"
#include "lists/core/ListMakingProcess.h"
#include "lists/core/ListPrintProcess.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Progress.h"
#include "posimport/SalesLists.h"
#include "posting/core/PostingRun.h"
#include "purchasing/PurchasingProcess.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;

// Makes lists along several separate roads (list making, copying, purchasing, sales import,
// posting, DOS import) and holds each header against its own lines. A maker method sets up its
// records, runs the process and returns the combo number of the list to check. The test then sums
// that list's lines in SQL and formats the sums as the summary report would. It prints the list
// through the real print process and compares the two texts, and the header's line count with the
// number of lines. The cases share one database and run in order, so records made by an earlier
// case are still there for the later ones.
const QString all = QStringLiteral("~MARKALL");

// Holds the makers, one for each road to a list, and the two readers whose texts must agree:
// printedTotals for what the report says and linesTotals for what the lines add up to.
class ListTotalsTest : public ListMakingTest {
protected:
    ListTotalsTest()
    {
        // Both readers use these two formats, so a difference between the texts comes from the
        // figures and not from their layout.
        session.formats.strQuantityFormat = QStringLiteral("##,##0.00");
        session.formats.strMoneyFormat = QStringLiteral("$#,##0.00");
    }

    QString newestList()
    {
        // The highest counter belongs to the list made last, so this must be asked straight after
        // the process, before another list is added.
        return value(
                   QStringLiteral("SELECT [Combo Number] FROM [List Headers] WHERE [List Counter] = (SELECT "
                                  "Max([List Counter]) FROM [List Headers])"))
            .toText();
    }
    // A list whose lines hold quantities and values; its header's totals were never set.
    QString countList(qint32 serial)
    {
        // The two priced lines add up to 2 + 1.25 = 3.25 in quantity and 20 + 25 = 45 in value.
        // The cooler line has no item, cost or value, yet it is still a line and belongs in the
        // header's line count.
        return addList(
            {.type = QStringLiteral("OH"),
             .serial = serial,
             .lines = {
                 {.item = 9001, .name = QStringLiteral("Apples"), .quantity = 2, .unitCost = 10, .value = 20},
                 {.name = QStringLiteral("Walk-in Cooler"), .unitCost = {}, .value = {}},
                 {.item = 9002,
                  .name = QStringLiteral("Beans"),
                  .quantity = 1.25,
                  .unitCost = 20,
                  .value = 25}}});
    }
    // A list-making setup over every item and report class.
    qint32 everyItemSetup(const QString& assignments)
    {
        const qint32 options = addSetup(assignments);
        // The single marker selects the whole set, and both sets need it: the setup chooses by
        // item and by report class.
        select(itemSet(options), {all});
        select(reportClassSet(options), {all});
        return options;
    }

    QString makeNewList()
    {
        const qint32 options = everyItemSetup(QStringLiteral("N18 = 1, D1 = 5"));
        // No list has this combo number. The process puts the new list's number in its place, and
        // that is what the caller gets.
        QString combo = QStringLiteral("Combo #");
        SilentProgress progress;
        EXPECT_EQ(RunListMakingProcess(company(), options, combo, progress), ProcessOutcome::Done);
        return combo;
    }
    QString makeCopyWithQuantitiesSet()
    {
        // Here the process starts from an existing list, and the variable is overwritten with the
        // number of the list it worked on.
        QString combo = countList(42);
        const qint32 options = everyItemSetup(QStringLiteral("N10 = 201, N28 = True, N18 = 1, D1 = 5"));
        SilentProgress progress;
        EXPECT_EQ(RunListMakingProcess(company(), options, combo, progress), ProcessOutcome::Done);
        // A combo number is the type followed by the serial in eight digits, so OH and 42 give
        // OH00000042. Getting that number back would mean that the source list itself was changed,
        // and the case would no longer cover a copy.
        EXPECT_NE(combo, QStringLiteral("OH00000042")) << "the copy was worked on";
        return combo;
    }
    QString copyList()
    {
        const std::optional<NewList> copy = CopyOneList(company(), {.sourceCombo = countList(43)});
        // With no copy made the result is an empty string, which the test's check on the combo
        // number turns into a failure.
        return copy ? copy->comboNumber : QString();
    }
    QString buildToPar()
    {
        // Both lines start at zero, so whatever quantity they hold afterwards was written by the
        // purchasing process.
        QString combo = addList({.type = QStringLiteral("BU"),
                                 .serial = 44,
                                 .lines = {{.item = 9001, .name = QStringLiteral("Apples"), .quantity = 0},
                                           {.item = 9002, .name = QStringLiteral("Beans"), .quantity = 0}}});
        // Stock is below par for both items: 5 - 1.5 = 3.5 short here and 3 - 0 = 3 short for the
        // next. The half unit brings a fraction into the case.
        company().execute(QStringLiteral("UPDATE Items SET [Min Par Level] = 5, [Stock On Hand Qty] = 1.5 "
                                         "WHERE [Record Number] = 9001"));
        company().execute(QStringLiteral("UPDATE Items SET [Min Par Level] = 3, [Stock On Hand Qty] = 0 "
                                         "WHERE [Record Number] = 9002"));
        const qint32 options = addBuildToParOptions();
        SilentProgress progress;
        EXPECT_EQ(purchasing::RunPurchasingProcess(company(), options, combo, progress).outcome,
                  ProcessOutcome::Done);
        return combo;
    }
    QString importSales()
    {
        const posimport::PosImportOptions options{.makeLists = true, .appendUnlinked = true};
        SilentProgress progress;
        posimport::SalesListRun run{.company = company(), .options = options, .progress = progress};
        // Builds one sales row with its value worked out from quantity and price. Item 0 stands
        // for a sale with no item record behind it, and its file type is 0 instead of 2.
        const auto row = [](qint32 item, const char* name, double quantity, double price) {
            return posimport::SalesRow{.posType = QStringLiteral("BAR"),
                                       .posNumber = QStringLiteral("1"),
                                       .date = QStringLiteral("3/4/2024"),
                                       .recordType = QStringLiteral("P"),
                                       .recordNumber = QString::number(item),
                                       .quantity = Value(quantity),
                                       .price = Value(price),
                                       .value = Value(quantity * price),
                                       .itemRecordNumber = item,
                                       .reportClassDescription = QStringLiteral("Food"),
                                       .itemName = QString::fromLatin1(name),
                                       .newFileType = item == 0 ? 0 : 2,
                                       .memberType = QStringLiteral("Unjoined"),
                                       .salesUnit = QStringLiteral("Plate")};
        };
        // The rows come to 12 + 3 + 1 = 16 in quantity and 216 + 13.5 + 18 = 247.5 in value. The
        // same item appears twice, with the unlinked row between its two sales.
        EXPECT_EQ(posimport::MakeSalesLists(run, {row(9005, "Entree Plate", 12, 18), row(0, "", 3, 4.5),
                                                  row(9005, "Entree Plate", 1, 18)}),
                  posimport::SalesListsEnd::Done);
        // The rows share one register, date and record type and must end up in one list. The
        // lookup of the newest list below finds the right one only if that holds.
        EXPECT_EQ(run.listsCreated, 1);
        return newestList();
    }
    // A transfer log out of the bar moves a group's stock: its mirror, a receiving log of the group's
    // members at the cellar, is made and posted with it.
    QString mirrorGroupTransfer()
    {
        for (const char* location : {"BAR", "CELLAR"})
            company().execute(QStringLiteral("INSERT INTO Locations (Location, Description, [Report Class]) "
                                             "VALUES (?, ?, 'Not Set')"),
                              {Value(QString::fromLatin1(location)), Value(QString::fromLatin1(location))});
        // Columns the four items have in common, ending in a comma so that each item's location
        // can be appended. A case costs 30 and holds 12 bottles, so a bottle costs 30 / 12 = 2.50,
        // the unit cost on the transfer line below.
        const char* stock =
            "[Report Class] = 'Food', [Activity Status] = '1', [New File Type] = 1, [Pur Unit "
            "Cost] = 30, [Stk To Pur Conv] = 12, [Purchase Unit] = 'Case', [Stock Unit] = 'Btl', ";
        addItem(9101, QStringLiteral("Beer"), QLatin1String(stock) + QStringLiteral("[Location] = 'CELLAR'"));
        addItem(9102, QStringLiteral("Bar Beer"),
                QLatin1String(stock) + QStringLiteral("[Location] = 'BAR'"));
        addItem(9103, QStringLiteral("Cellar Beer"),
                QLatin1String(stock) + QStringLiteral("[Location] = 'CELLAR'"));
        addItem(9104, QStringLiteral("Kegged Beer"),
                QLatin1String(stock) + QStringLiteral("[Location] = 'CELLAR'"));
        // The proxy comes first because the loop below gives the first line its own status. One
        // normal member is at the bar, where the stock leaves, and the other is at the cellar,
        // where it arrives.
        const std::pair<qint32, const char*> members[] = {
            {9101, "Proxy"}, {9102, "Normal Member"}, {9103, "Normal Member"}, {9104, "Receiving-Only"}};
        qint32 line = 0;
        // Values in braces are evaluated from left to right, so the line number is already raised
        // when it is compared with 1: the first member gets M and the other three get S. Moving
        // the status ahead of the line number would break this.
        for (const auto& [item, memberType] : members)
            company().execute(
                QStringLiteral("INSERT INTO [Item Groups] ([List Number], [Line Number], [Item Record "
                               "Number], [Status], [Member Type]) VALUES (77, ?, ?, ?, ?)"),
                {Value(++line), Value(item), Value(QString::fromLatin1(line == 1 ? "M" : "S")),
                 Value(QString::fromLatin1(memberType))},
                db::OnRowError::Fail);
        // Ten bottles at 2.50 make the line's value of 25.
        const QString combo = addList({.type = QStringLiteral("TS"),
                                       .serial = 45,
                                       .source = QStringLiteral("BAR"),
                                       .target = QStringLiteral("CELLAR"),
                                       .lines = {{.item = 9102,
                                                  .name = QStringLiteral("Bar Beer"),
                                                  .quantity = 10,
                                                  .unitType = QStringLiteral("I"),
                                                  .unitCost = 2.5,
                                                  .value = 25}}});
        // The flag has to be on the header before the list is posted, since posting is what makes
        // the mirror.
        company().execute(
            QStringLiteral("UPDATE [List Headers] SET [Group Transfers] = True WHERE [Combo Number] = ?"),
            {Value(combo)}, db::OnRowError::Fail);
        postListAt(combo, *DateTime::fromParts(2024, 3, 4, 12, 0, 0));
        // The mirror is found by its ID, which begins with the transfer's combo number. The second
        // condition keeps the transfer itself out of the answer. One arg call fills both places,
        // as it replaces each occurrence of the same marker.
        return value(QStringLiteral(
                         "SELECT [Combo Number] FROM [List Headers] WHERE [ID] Like '%1*' AND [Combo "
                         "Number] <> '%1'")
                         .arg(combo))
            .toText();
    }
    // The exporter's folder with a second line on its receiving list that the list's stated totals (one
    // line, 2 cases, $40.00) leave out.
    QString importDosData()
    {
        const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("dos"));
        QDir().mkpath(folder);
        db::Database system = db::Database::open(session.strSystemDbFile);
        writeImportFolder(folder, system);
        // Builds one fixed-length line record. The fields lie end to end, each offset being the
        // one before plus its width: the name at 10 takes 25 bytes, so the next field starts at
        // 35. Changing a width means moving the offsets after it.
        const auto lemons = [](qint32 line, double cases) {
            return QByteArray(RecordWriter(dosimport::ListBodyRecordLength)
                                  .text(0, 2, QStringLiteral("RE"))
                                  .int32(2, 44)
                                  .int32(6, line)
                                  .text(10, 25, QStringLiteral("Lemons"))
                                  .int32(35, 7)
                                  .real(39, cases)
                                  .text(47, 1, QStringLiteral("P"))
                                  .real(48, 20)
                                  .currency(56, cases * 20));
        };
        // This must come after the folder is written, because it replaces the exporter's own file
        // of lines. The lines now hold 2 + 1.5 = 3.5 cases and 40 + 30 = $70.00, so a header that
        // kept the stated totals would fail the comparison.
        writeRecordFile(QDir(folder).filePath(QStringLiteral("LISTBODY.TMP")),
                        {lemons(1, 2), lemons(2, 1.5)});
        // Both answers are queued before the import starts, in the order in which its boxes come
        // up.
        ui.answerMessage(Answer::OK); // import
        ui.answerMessage(Answer::OK); // imported
        SilentProgress progress;
        EXPECT_TRUE(dosimport::ImportDOSData(folder, m_dir.path(), system, company(),
                                             QStringLiteral("Corner Cafe"), progress));
        return value(QStringLiteral(
                         "SELECT [Combo Number] FROM [List Headers] WHERE [Title] Like 'Lemon Delivery*'"))
            .toText();
    }

    // The summary report's totals line of the list, printed as the current list.
    QString printedTotals(const QString& combo)
    {
        // Each case adds another setup under the same name, which is why the highest number is
        // read back below to get the one just added.
        company().execute(
            QStringLiteral("INSERT INTO [General Setups] ([Setup], [Type], [Process], [Options Set], "
                           "N1, N2) VALUES ('Totals', 'Process', 14, True, 0, 2)"),
            db::OnRowError::Fail);
        const qint32 setup =
            value(QStringLiteral("SELECT Max([Number]) FROM [General Setups] WHERE [Setup] = 'Totals'"))
                .toLong();
        SilentProgress progress;
        const ListPrintResult printed =
            RunListPrintProcess(company(),
                                {.setupNumber = setup,
                                 .currentCombo = combo,
                                 .formats = {.quantity = session.formats.strQuantityFormat,
                                             .money = session.formats.strMoneyFormat}},
                                progress);
        EXPECT_EQ(printed.printed, 1);
        // Reading the first entry this way gives an empty string when the report has no totals
        // line, so the comparison fails without an index out of range.
        return column(QStringLiteral("SELECT [Line] FROM [Report Text] WHERE [Line] Like 'Qty Total:*'"))
            .value(0);
    }
    // The same line made from the sums of the list's lines.
    QString linesTotals(const QString& combo, qint32& lineCount)
    {
        // Lines carry a type and serial number, so the join to the header on both is what allows a
        // search by combo number.
        db::Recordset sums = company().openRecordset(
            QStringLiteral(
                "SELECT Count(*), Sum(Quantity), Sum([Extended Amt]) FROM [List Bodies] INNER JOIN "
                "[List Headers] ON [List Bodies].[Type] = [List Headers].[Type] AND [List "
                "Bodies].[Serial Number] = [List Headers].[Serial Number] WHERE [Combo Number] = ?"),
            db::RecordsetType::Snapshot, {Value(combo)});
        lineCount = sums.value(0).toLong();
        // Spacing and labels must match the report's line character for character. Each figure is
        // padded on the left to 11 places, so $45.00 gets five spaces before it. A sum over no
        // values is Null and is shown as zero.
        return QStringLiteral("Qty Total:") +
               vb::Format(sums.value(1).orIfNull(Value(0.0)), session.formats.strQuantityFormat)
                   .rightJustified(11) +
               QStringLiteral(" Val Total:") +
               vb::Format(sums.value(2).orIfNull(Value(0.0)), session.formats.strMoneyFormat)
                   .rightJustified(11);
    }
};

TEST_F(ListTotalsTest, AListIsPrintedWithItsLinesTotalsWhicheverProcessWroteThem)
{
    struct Case {
        const char* name;
        std::function<QString()> make;
    };
    // The makers that add their own list use different serial numbers, 42 to 45, because the lists
    // of earlier cases stay in the database.
    const Case cases[] = {
        {"list making, a new list with quantities set", [&] { return makeNewList(); }},
        {"list making, a copy of the current list with quantities set",
         [&] { return makeCopyWithQuantitiesSet(); }},
        {"a copy", [&] { return copyList(); }},
        {"purchasing, the current list built to par", [&] { return buildToPar(); }},
        {"a point-of-sale sales list", [&] { return importSales(); }},
        {"a group transfer's mirror list", [&] { return mirrorGroupTransfer(); }},
        {"the DOS data import", [&] { return importDosData(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.clearCalls();
        const QString combo = c.make();
        // Without a list there is nothing to compare, so this ends the whole test and the
        // remaining cases do not run. The checks below only record a failure and go on.
        ASSERT_FALSE(combo.isEmpty());
        qint32 lines = 0;
        // The sums are taken before printing, so they show the lines as the process under test
        // left them.
        const QString expected = linesTotals(combo, lines);
        // A list without lines would agree with a header of zeros and prove nothing.
        EXPECT_GT(lines, 0);
        EXPECT_EQ(printedTotals(combo), expected);
        // The printed totals line shows quantity and value only, so the stored line count is
        // checked on its own.
        EXPECT_EQ(value(QStringLiteral("SELECT [Total Lines] FROM [List Headers] WHERE [Combo Number] = '%1'")
                            .arg(combo))
                      .toLong(),
                  lines);
    }
}

} // namespace
