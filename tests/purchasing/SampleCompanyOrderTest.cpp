#include <cmath>
#include <map>

#include "lists/core/ProcessSetups.h"
#include "platform/db/Recordset.h"
#include "purchasing/PurchasingOptions.h"
#include "purchasing/PurchasingProcess.h"
#include "sample/SampleCompanySetups.h"
#include "support/CompanyFixture.h"

using namespace vesk;

namespace {

class SampleCompanyOrder : public ShellTest {
protected:
    SampleCompanyOrder() : ShellTest(SampleCompany::AsFirstRunMakesIt) {}

    db::Database& company() { return session.dbCompany; }

    // A purchasing setup made as the list processing window makes one; answers its options row.
    qint32 addPurchasingSetup(qint32& setupNumber)
    {
        db::Recordset setups = company().openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE "
                                                                      "[Type] = 'Process'"),
                                                       db::RecordsetType::Dynaset);
        lists::AddProcessSetup(setups);
        setups.edit();
        setups.setValue(u"Process", Value(qint16(2)));
        setups.update();
        setupNumber = setups.value(u"Number").toLong();
        const qint32 optionsRow =
            lists::SetProcessOptionDefaults(company(), setups,
                                            *lists::processTypeNamed(QStringLiteral(
                                                "Make Buy Lists or POs with Build-To-Par and Forecasting")));
        purchasing::PreparePurchasingOptions(company(), optionsRow, setupNumber, QStringLiteral("Order"));
        return optionsRow;
    }
    // What the vendor's items need to reach their minimum par from their stock on hand, in whole
    // purchase units, worked out here from the item file; items that need nothing are not ordered.
    std::map<qint32, double> lackingOf(const QString& vendor)
    {
        std::map<qint32, double> lacking;
        for (db::Recordset items = company().openRecordset(
                 QStringLiteral(
                     "SELECT [Record Number], [Min Par Level], [Stock On Hand Qty] FROM Items WHERE "
                     "[Vendor ID] = ?"),
                 db::RecordsetType::Snapshot, {Value(vendor)});
             !items.eof(); items.moveNext()) {
            const double need = items.value(1).orIfNull(Value(0.0)).toDouble() -
                                items.value(2).orIfNull(Value(0.0)).toDouble();
            if (need > 0)
                lacking[items.value(0).toLong()] = std::ceil(need);
        }
        return lacking;
    }

    // The options row of the sample's own order-to-par setup; 0 when there is none.
    qint32 sampleOrderToPar()
    {
        const db::Recordset setup = company().openRecordset(
            QStringLiteral("SELECT N20 FROM [General Setups] WHERE [Type] = 'Process' AND [Setup] Like ?"),
            db::RecordsetType::Snapshot,
            {Value(QStringLiteral("*:  ") + QString::fromUtf8(sample::orderToPar))});
        return setup.eof() ? 0 : setup.value(0).toLong();
    }
    // The sample's order to par set to order what its items were used over a period, 100 %: "Start at:"
    // and "End at:" with their texts as typed and the bounds the options window made of them.
    void forecastUse(qint32 optionsRow, const QString& start, const QString& end, const QString& notes)
    {
        QString flags(9, QChar(0));
        flags[7] = QChar(1);
        company().execute(
            QStringLiteral(
                "UPDATE [Activity Report Setups] SET S3 = ?, D4 = 100, N21 = 400, N22 = 403, N24 = "
                "407, N25 = 409, S1 = ?, S2 = ?, Notes = ? WHERE [Number] = ?"),
            {Value(flags), Value(start), Value(end), Value(notes), Value(optionsRow)}, db::OnRowError::Fail);
    }
    // Runs the sample's order to par ordering the use from 12/1/2023 to the end typed, with the bounds the
    // options window made of them; answers how the run ended, `current` the list it left current.
    ProcessOutcome orderUseFromDecember1(const QString& end, const QString& notes, QString& current)
    {
        const qint32 optionsRow = sampleOrderToPar();
        EXPECT_NE(optionsRow, 0);
        forecastUse(optionsRow, QStringLiteral("12/1/2023"), end, notes);
        current = QStringLiteral("Combo #");
        SilentProgress progress;
        return purchasing::RunPurchasingProcess(company(), optionsRow, current, progress).outcome;
    }
    // The lines of a list: each item's name and quantity, and the list's total value.
    std::pair<std::map<QString, double>, Currency> listLines(const QString& combo)
    {
        std::map<QString, double> lines;
        Currency total;
        for (db::Recordset line = company().openRecordset(
                 QStringLiteral(
                     "SELECT [Item Name], Quantity, [Extended Amt] FROM [List Bodies] WHERE [Type] = "
                     "? AND [Serial Number] = ? AND [Item Record Number] > 0"),
                 db::RecordsetType::Snapshot, {Value(combo.left(2)), Value(combo.mid(2).toInt())});
             !line.eof(); line.moveNext()) {
            lines[line.value(0).toText()] = line.value(1).toDouble();
            total = total + line.value(2).toCurrency();
        }
        return {lines, total};
    }
    QStringList listsOnFile()
    {
        QStringList combos;
        for (db::Recordset lists = company().openRecordset(
                 QStringLiteral("SELECT [Combo Number] FROM [List Headers] ORDER BY [Combo Number]"),
                 db::RecordsetType::Snapshot);
             !lists.eof(); lists.moveNext())
            combos << lists.value(0).toText();
        return combos;
    }
    // Runs the options row and answers the quantities of the list it made, by item, in purchase units.
    std::map<qint32, double> order(qint32 optionsRow)
    {
        QString current = QStringLiteral("Combo #");
        SilentProgress progress;
        EXPECT_EQ(purchasing::RunPurchasingProcess(company(), optionsRow, current, progress).outcome,
                  ProcessOutcome::Done);
        EXPECT_EQ(current.left(2), QStringLiteral("BU"));
        std::map<qint32, double> ordered;
        for (db::Recordset lines = company().openRecordset(
                 QStringLiteral(
                     "SELECT [Item Record Number], Quantity, [Unit Type] FROM [List Bodies] WHERE [Type] = "
                     "? AND [Serial Number] = ? AND [Item Record Number] > 0"),
                 db::RecordsetType::Snapshot, {Value(current.left(2)), Value(current.mid(2).toInt())});
             !lines.eof(); lines.moveNext()) {
            EXPECT_EQ(lines.value(2).toText(), QStringLiteral("P"));
            ordered[lines.value(0).toLong()] = lines.value(1).toDouble();
        }
        return ordered;
    }
};

// What one vendor's items lack of their minimum par is ordered.
TEST_F(SampleCompanyOrder, ParLevelOrderForOneVendorOrdersWhatEachItemLacks)
{
    openSampleCompany();
    qint32 setupNumber = 0;
    const qint32 optionsRow = addPurchasingSetup(setupNumber);
    const QString suffix = QStringLiteral(" %1").arg(setupNumber);
    company().execute(QStringLiteral("UPDATE [Activity Report Setups] SET N3 = 6 WHERE [Number] = ?"),
                      {Value(optionsRow)}, db::OnRowError::Fail);
    for (const auto& [set, selection] :
         {std::pair{QStringLiteral("ListLineAddVEN"), QStringLiteral("PRIMECUT")},
          std::pair{QStringLiteral("ListPurchRC"), QStringLiteral("~MARKALL")}})
        company().execute(QStringLiteral("INSERT INTO Selections ([Group], [Selection]) VALUES (?, ?)"),
                          {Value(set + suffix), Value(selection)}, db::OnRowError::Fail);
    const std::map<qint32, double> lacking = lackingOf(QStringLiteral("PRIMECUT"));
    ASSERT_GE(lacking.size(), 2u) << "the sample's vendor should lack several items";
    EXPECT_EQ(order(optionsRow), lacking);
}

// The sample company's own purchasing setup runs as it is and orders the same.
TEST_F(SampleCompanyOrder, TheSamplesOrderToParSetupRunsAsItIs)
{
    openSampleCompany();
    const qint32 optionsRow = sampleOrderToPar();
    ASSERT_NE(optionsRow, 0);
    const std::map<qint32, double> lacking = lackingOf(QStringLiteral("PRIMECUT"));
    ASSERT_GE(lacking.size(), 2u);
    EXPECT_EQ(order(optionsRow), lacking);
}

// The sample's order to par ordering December's use makes the list it always made.
TEST_F(SampleCompanyOrder, TheSamplesOrderToParOrdersDecembersUse)
{
    openSampleCompany();
    QString current;

    ASSERT_EQ(orderUseFromDecember1(QStringLiteral("12/31/2023"), QStringLiteral("= 12/1/2023,= 12/31/2023"),
                                    current),
              ProcessOutcome::Done);

    const auto [lines, total] = listLines(current);
    EXPECT_EQ(total, Currency::fromDouble(7484.35));
    EXPECT_EQ(lines.at(QStringLiteral("Chicken Wings, Jumbo")), 11);
    EXPECT_EQ(lines.at(QStringLiteral("Ground Beef 80/20")), 12);
    EXPECT_TRUE(ui.messages().empty());
}

// An end of December mistyped is refused in words naming it: no list is made, and the whole history is
// not ordered in its place.
TEST_F(SampleCompanyOrder, TheSamplesOrderToParWithAnEndMistypedMakesNoList)
{
    openSampleCompany();
    const QStringList before = listsOnFile();
    QString current;
    ui.answerMessage(ui::Answer::OK);

    EXPECT_EQ(orderUseFromDecember1(QStringLiteral("12/41/2023"), QStringLiteral("= 12/1/2023,= (No Date)"),
                                    current),
              ProcessOutcome::Failed);

    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Purchasing Process Error"));
    EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("'12/41/2023'")));
    EXPECT_EQ(listsOnFile(), before);
    EXPECT_EQ(current, QStringLiteral("Combo #"));
}

// The buy list the run makes is worth its quantities at their costs as soon as it is made: printed or
// posted straight away it carries the values the list window shows once it opens it.
TEST_F(SampleCompanyOrder, TheBuyListTheRunMakesCarriesItsValues)
{
    openSampleCompany();
    const qint32 optionsRow = sampleOrderToPar();
    ASSERT_NE(optionsRow, 0);
    QString current = QStringLiteral("Combo #");
    SilentProgress progress;
    ASSERT_EQ(purchasing::RunPurchasingProcess(company(), optionsRow, current, progress).outcome,
              ProcessOutcome::Done);
    double total = 0;
    int lines = 0;
    for (db::Recordset line = company().openRecordset(
             QStringLiteral(
                 "SELECT Quantity, [Unit Cost], [Extended Amt] FROM [List Bodies] WHERE [Type] = ? "
                 "AND [Serial Number] = ? AND [Item Record Number] > 0"),
             db::RecordsetType::Snapshot, {Value(current.left(2)), Value(current.mid(2).toInt())});
         !line.eof(); line.moveNext(), ++lines) {
        const double quantity = line.value(0).toDouble();
        const double unitCost = line.value(1).toDouble();
        EXPECT_GT(unitCost, 0);
        EXPECT_EQ(line.value(2).toCurrency(), Currency::fromDouble(quantity * unitCost));
        total += line.value(2).toCurrency().toDouble();
    }
    ASSERT_GE(lines, 2);
    EXPECT_GT(total, 0);
}

} // namespace
