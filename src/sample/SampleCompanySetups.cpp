#include "sample/SampleCompanySetups.h"

#include <QFile>
#include <QStringList>

#include "items/core/ItemTypes.h"
#include "listings/core/ListingSetups.h"
#include "lists/core/ProcessSetups.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Format.h"
#include "posting/core/SampleCompanyHistory.h"
#include "purchasing/PurchasingOptions.h"
#include "reports/core/ActivitySetupRecord.h"
#include "reports/core/ColumnFormatCatalogue.h"
#include "reports/core/KeyRatioWizard.h"
#include "reports/core/SetupCopying.h"
#include "shell/core/DatabaseBuilder.h"

namespace vesk::sample {

namespace {

// The positions the setup row keeps (the column format catalogue's and its lists').
constexpr int itemNameSort = 0;        // "Item Name / Item"
constexpr int reportClassSort = 11;    // "Report Class, Item Name / Report Class"
constexpr int stockClassSort = 13;     // "Stock Class, Item Name / Stock Class"
constexpr int vendorSort = 15;         // "Vendor, Item Name / Item"
constexpr int unitCostAndQuantity = 0; // "1.1 Unit Cost, Quantity and Total Cost"
constexpr int costPriceAndProfit = 17; // "9.2 Cost, Prc, UnitGrPrf, Qty, TtPrf, %Cl & %GrTt"
constexpr int summaryTotals = 0;
constexpr int periodSummaries = 1; // of the key ratio report's rows
constexpr int purchaseUnit = 0;
constexpr int stockUnit = 1;
constexpr int historicCost = 3; // the values the records hold
constexpr int historicSalesCost = 1;
constexpr int historicAveragePrice = 2;

struct ActivitySetup {
    const char* name;
    const char* notes;
    int sortMethod;
    int columnFormat;
    int rowFormat;
    int unit;
    int costMethod;
    int pricingMethod;
    QStringList activityTypes;
    bool lastWeekOnly;
};

QString dateText(const DateTime& date)
{
    return vb::Format(Value(date), u"m/d/yyyy");
}

void addSelection(db::Database& company, const QString& group, const QString& selection)
{
    company.execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                    {Value(group), Value(selection)}, db::OnRowError::Fail);
}

// The stock classes a usage report takes: every one but those the batches are counted in ("Not Set",
// where an item stays until it is given a class, among them). A batch's usage holds what was made of
// it, and its ingredients' usage holds them already; the batches' stock counts in a class's cost only
// by its change, which the key ratios take and a sum of usage cannot. A report chooses by class, never
// by item type, so the rule holds for an item added later as long as its class is chosen: a batch goes
// in a batch class, anything else in another one.
void selectClassesButTheBatches(db::Database& company, qint32 setupNumber)
{
    const QString set = reports::activityItemSetName({setupNumber, 0, stockClassSort});
    db::Recordset classes = company.openRecordset(
        QStringLiteral("SELECT [Name] FROM [Stock Classes] WHERE [Name] NOT IN (SELECT [Stock Class] FROM "
                       "Items WHERE [New File Type] = ?) ORDER BY [Name]"),
        db::RecordsetType::Snapshot, {Value(qint16(items::ItemType::ForStockBatch))});
    for (; !classes.eof(); classes.moveNext())
        addSelection(company, set, classes.value(0).toText());
}

void addActivitySetup(db::Database& company, const ActivitySetup& setup)
{
    const qint32 number = reports::CreateEmptySetup(company);
    // The history's weeks run Monday to Sunday, from the day after the opening count to the last count.
    const DateTime lastDay = posting::sampleHistoryLastDay();
    const DateTime firstDay = *DateTime::fromDayNumber(
        setup.lastWeekOnly ? lastDay.dayNumber() - 6 : posting::sampleHistoryFirstDay().dayNumber() + 1);
    company.execute(
        QStringLiteral(
            "UPDATE [Activity Report Setups] SET Setup = ?, Notes = ?, M1 = 'Sample', N1 = 0, N2 = ?, "
            "N13 = ?, N14 = ?, N15 = 0, N16 = ?, N22 = ?, N23 = ?, N4 = -1, N8 = 0, N28 = 21, N29 = 27, "
            "N30 = 29, N33 = 25, N34 = 0, S1 = ?, S2 = ?, S5 = ? WHERE Number = ?"),
        {Value(QString::fromUtf8(setup.name)), Value(QString::fromUtf8(setup.notes)), Value(setup.sortMethod),
         Value(setup.columnFormat), Value(setup.rowFormat), Value(setup.unit), Value(setup.costMethod),
         Value(setup.pricingMethod), Value(dateText(firstDay)), Value(dateText(lastDay)),
         Value(dateText(lastDay)), Value(number)},
        db::OnRowError::Fail);
    db::Recordset row =
        company.openRecordset(QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE Number = ?"),
                              db::RecordsetType::Dynaset, {Value(number)});
    reports::ApplyOptionDefaults(row);
    if (setup.sortMethod == stockClassSort)
        selectClassesButTheBatches(company, number);
    else if (setup.sortMethod != itemNameSort)
        addSelection(company, reports::activityItemSetName({number, 0, setup.sortMethod}),
                     QString::fromUtf16(reports::markAll));
    for (const QString& type : setup.activityTypes)
        addSelection(company, reports::activitySetName(reports::ActivitySet::TypesNormal, number), type);
}

} // namespace

void addSampleKeyRatios(db::Database& company)
{
    reports::AddWizardKeyRatios(company);
}

void addSampleReportSetups(db::Database& company)
{
    const ActivitySetup setups[] = {
        {usageByItemLastWeek,
         "What each item was used in the last week of the history, from its count: quantity in stock "
         "units and cost.",
         itemNameSort,
         unitCostAndQuantity,
         summaryTotals,
         stockUnit,
         historicCost,
         0,
         {QStringLiteral("US")},
         true},
        {usageByStockClass,
         "The usage of the thirteen weeks of the history at cost, item by item within each stock class, "
         "with each class's totals. It takes every stock class but those the batches are counted in "
         "(House-Made Prep and House-Made Bar Mixes), since what was made of a batch is in its "
         "ingredients' usage already: an item added later is in it when its stock class is, and a stock "
         "class added later is chosen with Range Select. Added up by report class, a class's total is "
         "its actual cost key ratio's usage less what its batches' stock went down by over the weeks.",
         stockClassSort,
         unitCostAndQuantity,
         summaryTotals,
         purchaseUnit,
         historicCost,
         0,
         {QStringLiteral("US")},
         false},
        {receiptsByVendor,
         "What each vendor delivered in the thirteen weeks of the history, item by item, at what it "
         "cost after the vendor's discount and surcharge, as the receipts booked it into stock.",
         vendorSort,
         unitCostAndQuantity,
         summaryTotals,
         purchaseUnit,
         historicCost,
         0,
         {QStringLiteral("RE")},
         false},
        {costOfSalesAndProfit,
         "The sales of the thirteen weeks of the history by report class: each item's cost and price, "
         "the profit on what was sold, and its share of its class's profit and of all profit.",
         reportClassSort,
         costPriceAndProfit,
         summaryTotals,
         0,
         historicSalesCost,
         historicAveragePrice,
         {QStringLiteral("SS"), QStringLiteral("SP")},
         false},
        {costPercentByWeek,
         "The key ratios week by week: food cost % and the beverage classes' cost %, actual (usage at "
         "cost over sales) and ideal (the recipes' cost of what was sold over sales).",
         itemNameSort,
         reports::keyRatioFormat,
         periodSummaries,
         0,
         0,
         0,
         {},
         false},
    };
    for (const ActivitySetup& setup : setups)
        addActivitySetup(company, setup);
}

void addSamplePurchasingAndRecipeSetups(db::Database& company)
{
    db::Recordset processes =
        company.openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Type] = 'Process'"),
                              db::RecordsetType::Dynaset);
    lists::AddProcessSetup(processes);
    const qint32 process = processes.value(u"Number").toLong();
    const lists::ProcessType* building =
        lists::processTypeNamed(QStringLiteral("Make Buy Lists or POs with Build-To-Par and Forecasting"));
    processes.edit();
    processes.setValue(u"Process", Value(qint16(building->code)));
    processes.setValue(
        u"Setup", Value(QString::number(process) + QStringLiteral(":  ") + QString::fromUtf8(orderToPar)));
    processes.update();
    const qint32 options = lists::SetProcessOptionDefaults(company, processes, *building);
    purchasing::PreparePurchasingOptions(company, options, process, QString::fromUtf8(orderToPar));
    // The items of the vendors chosen (of every report class), built to their minimum par from the
    // stock last counted.
    company.execute(QStringLiteral("UPDATE [Activity Report Setups] SET N3 = 6 WHERE [Number] = ?"),
                    {Value(options)}, db::OnRowError::Fail);
    const QString suffix = QStringLiteral(" %1").arg(process);
    addSelection(company, QStringLiteral("ListLineAddVEN") + suffix, QStringLiteral("PRIMECUT"));
    addSelection(company, QStringLiteral("ListPurchRC") + suffix, QString::fromUtf16(reports::markAll));

    const qint32 printout = listings::NewListingSetup(company, listings::ListingKind::Recipes);
    // Every recipe item (N1 1: the recipe set, "~MARKALL"), each on a page of its own with its costs,
    // ingredients and the prices its cost targets suggest.
    company.execute(
        QStringLiteral("UPDATE [General Setups] SET Setup = ?, N6 = -1, N9 = -1, N10 = -1, N11 = -1 "
                       "WHERE [Number] = ?"),
        {Value(QString::fromUtf8(recipesWithSuggestedPrices)), Value(printout)}, db::OnRowError::Fail);
}

void buildSampleCompanyForFirstRun(const QString& path)
{
    db::Database company = shell::buildSampleCompany(path);
    try {
        {
            db::Transaction transaction(company);
            addSampleKeyRatios(company);
            transaction.commit();
        }
        posting::addSampleCompanyHistory(company);
        db::Transaction transaction(company);
        addSampleReportSetups(company);
        addSamplePurchasingAndRecipeSetups(company);
        transaction.commit();
    } catch (...) {
        company.close();
        QFile::remove(path);
        throw;
    }
}

} // namespace vesk::sample
