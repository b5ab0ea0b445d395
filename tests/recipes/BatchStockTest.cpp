// A batch is stocked by what it yields. The recipe window stores the LCD units of one batch after the
// production yield, the quantity the batch's use cost divides its cost by; so a sale of a menu item
// made with the batch takes the portion's share of a batch out of stock, at the cost the recipe
// charges for the portion.

#include <optional>

#include "RecipeWindowFixture.h"
#include "items/core/StockEstimate.h"
#include "lists/core/NewListHeaders.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "posting/core/PostingRun.h"

namespace {

using namespace vesk;

struct BatchSale {
    const char* what;
    qint32 batch;
    qint32 menuItem;
    double portion; // the menu item's LCD units of the batch
};
constexpr BatchSale batchSales[] = {
    {"Ranch Dressing by volume, yield 100 %, 2 fl oz in Buffalo Wings", 176, 154, 2},
    {"Pulled Pork by weight, yield 55 %, 5 oz in a Pulled Pork Sandwich", 175, 153, 5},
    {"Pizza Dough by weight, yield 165 %, 14 oz in a Cheese Pizza", 172, 161, 14},
};

// Posts a list of the type on the day with one line of the item, its unit cost `unitCost`, or its
// selling price when none is given.
void postOne(db::Database& company, const char* type, const DateTime& day, qint32 item, double quantity,
             const char* unitType, std::optional<double> unitCost = std::nullopt)
{
    const lists::NewList list =
        lists::CreateListHeader(company, {.typeCode = QString::fromLatin1(type),
                                          .reportClassDescription = QStringLiteral("Food"),
                                          .date = Value(day)});
    const QString cost = unitCost ? QString::number(*unitCost, 'f', 6) : QStringLiteral("[Selling Price]");
    company.execute(
        QStringLiteral("INSERT INTO [List Bodies] (Type, [Serial Number], [Line Number], [Item Name], "
                       "[Item Record Number], Quantity, [Unit Type], [Unit Cost], [Extended Amt], "
                       "[Logical Field], [Mark Status], [Repost Status], [Actual Line Number]) SELECT ?, ?, "
                       "10000, [Item Name], [Record Number], ?, ?, %1, ? * %1, 'Y', 'N', 'N', 1 FROM Items "
                       "WHERE [Record Number] = ?")
            .arg(cost),
        {Value(list.typeCode), Value(list.serialNumber), Value(quantity),
         Value(QString::fromLatin1(unitType)), Value(quantity), Value(item)},
        db::OnRowError::Fail);
    SilentProgress progress;
    const posting::ListPostingResult result = posting::postList(
        company, {posting::PostingMode::Post, Value(day), list.listCounter, list.comboNumber}, progress);
    ASSERT_EQ(result.outcome, ProcessOutcome::Done) << result.failure.toStdString();
}

class BatchStockTest : public RecipeWindowTest {
protected:
    double number(qint32 item, const char* field)
    {
        return stored(item, QString::fromLatin1(field)).toDouble();
    }

    // Sells one of the menu item on a sales list of its own, posted.
    void sellOne(qint32 menuItem)
    {
        postOne(session.dbCompany, "SS", *DateTime::fromParts(2023, 10, 2), menuItem, 1, "S");
    }
};

TEST_F(BatchStockTest, ASaleTakesItsPortionOfWhatTheBatchYieldsAtTheRecipesCost)
{
    for (const BatchSale& sale : batchSales) {
        SCOPED_TRACE(sale.what);
        // The batch's stock conversions as the raw totals; showing the batch recalculates them and
        // leaving it stores them.
        store(sale.batch, QStringLiteral("[Wgt LCD To Stk Conv] = [Recipe Total Wgt LCD], "
                                         "[Vol LCD To Stk Conv] = [Recipe Total Vol LCD]"));
        openOn(sale.batch);
        switchAway();
        const bool byWeight = stored(sale.batch, QStringLiteral("Use Measure WVU Type")).toText() == u"W";
        const double yield = number(sale.batch, "Prod Yield Percent") / 100;
        const double finished =
            number(sale.batch, byWeight ? "Recipe Total Wgt LCD" : "Recipe Total Vol LCD") * yield;
        EXPECT_NEAR(number(sale.batch, byWeight ? "Wgt LCD To Stk Conv" : "Vol LCD To Stk Conv"), finished,
                    1e-9 * finished);

        sellOne(sale.menuItem);
        db::Recordset depleted = session.dbCompany.openRecordset(
            QStringLiteral("SELECT Quantity, Value FROM [Activity File] WHERE [Item Record Number] = ? AND "
                           "Type = 'DE'"),
            db::RecordsetType::Snapshot, {Value(sale.batch)});
        ASSERT_FALSE(depleted.eof());
        // To the six decimals of the conversion factor.
        EXPECT_NEAR(depleted.value(u"Quantity").toDouble(), sale.portion / finished, 1e-5);
        // What the menu item's recipe charges for the portion: its LCD units at the batch's use cost.
        const double portionCost =
            sale.portion * number(sale.batch, "Ing LCD Cost") / number(sale.batch, "Ing LCD-2-Use Conv");
        EXPECT_NEAR(depleted.value(u"Value").toCurrency().toDouble(), portionCost, 0.001);
        depleted.moveNext();
        EXPECT_TRUE(depleted.eof());
    }
}

// A batch wasted at no cost takes its worth out of stock, as a sale's stock leaves at cost: a quarter
// of a batch of the sample's Pulled Pork (47.68 a batch) leaves the stock estimated on hand worth 11.92
// less, where it kept its whole value before.
class BatchStockOfTheSample : public ShellTest {
protected:
    BatchStockOfTheSample() : ShellTest(SampleCompany::AsFirstRunMakesIt) { openSampleCompany(); }
};

TEST_F(BatchStockOfTheSample, ABatchWastedAtNoCostTakesItsWorthOutOfStock)
{
    const qint32 pulledPork = 175;
    const items::Stock before = items::estimatedStock(session.dbCompany, pulledPork, {});
    postOne(session.dbCompany, "WS", *DateTime::fromParts(2024, 1, 2), pulledPork, 0.25, "P", 0.0);
    const items::Stock after = items::estimatedStock(session.dbCompany, pulledPork, {});
    EXPECT_NEAR(after.quantity, before.quantity - 0.25, 1e-9);
    EXPECT_NEAR((before.value - after.value).toDouble(), 11.92, 0.005);
}

} // namespace
