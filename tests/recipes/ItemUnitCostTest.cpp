/*
 * Checks how an item's unit cost is found from a cost code, a unit and an optional date and
 * transaction bound. The fixture adds one standard stock item, with changes per case, and calls
 * GetItemUnitCost on freshly opened item and activity tables. The call writes to its unit, date,
 * transaction and cost arguments, so the tests look at all four. Activity rows are added to show
 * that they leave the answer alone, and the last test calls the activity lookup directly to see
 * what it does to the record it is given.
 */
#include "recipes/core/ItemUnitCost.h"

#include <gtest/gtest.h>

#include "CompanyFixture.h"
#include "platform/db/DbError.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "recipes/core/UnitConversion.h"

namespace {

using namespace vesk;
using recipes::ActivityRecord;
using recipes::GetItemUnitCost;

class ItemUnitCost : public CompanyTest {
protected:
    // A stock item bought at 10.00 a case of 12, 5% discount and 2% surcharge, sold at 3.50.
    qint32 addStockItem(const Fields& changes = {})
    {
        // The three purchase costs differ (10 last, 8 perpetual, 0 periodic), as do the three
        // recipe costs (0.25, 0.5, 0.75), so an answer shows which field it came from. The net
        // last cost is 10 * (100 + 2 - 5) / 100 = 9.7.
        Fields fields{{QStringLiteral("New File Type"), qint16(0)},
                      {QStringLiteral("Pur Unit Cost"), 10.0},
                      {QStringLiteral("Discount Percent"), 5.0f},
                      {QStringLiteral("Surcharge Percent"), 2.0f},
                      {QStringLiteral("Pur Unit Cost Ppt"), 8.0},
                      {QStringLiteral("Pur Unit Cost Prd"), 0.0},
                      {QStringLiteral("Selling Price"), 3.5},
                      {QStringLiteral("Dead Bottle Revenue"), 1.0},
                      {QStringLiteral("Financial Cost Perc"), 12.5f},
                      {QStringLiteral("Stk To Pur Conv"), 12.0},
                      {QStringLiteral("Ing LCD Cost"), 0.25},
                      {QStringLiteral("Ing LCD Prd Cost"), 0.5},
                      {QStringLiteral("Ing LCD Ppt Cost"), 0.75},
                      {QStringLiteral("Recipe Servings"), 0.0f},
                      {QStringLiteral("Use Measure WVU Type"), QStringLiteral("U")},
                      {QStringLiteral("Prod Yield Percent"), 100.0f}};
        // The changes go after the defaults and addItem sets the fields in order, so a field named
        // in both ends up with the changed value.
        fields.insert(fields.end(), changes.begin(), changes.end());
        return addItem(fields);
    }

    // The arguments of one call as they stand after it, since the call may replace the unit, the
    // date and the transaction as well as fill in the cost.
    struct Asked {
        double cost;
        QString unit;
        Value date;
        qint32 transaction;
    };
    Asked cost(qint32 item, qint16 code, const char* unit, Value date = Value(), qint32 transaction = 0)
    {
        db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
        db::Recordset activity =
            company.openRecordset(QStringLiteral("Activity File"), db::RecordsetType::Table);
        ActivityRecord record;
        record.itemRecordNumber = item;
        // The cost starts at -1, so the 0 expected for an unknown code proves that the call wrote
        // it.
        Asked asked{-1, QString::fromLatin1(unit), std::move(date), transaction};
        GetItemUnitCost(record, 0, items, activity, code, asked.unit, asked.date, asked.transaction,
                        asked.cost);
        return asked;
    }

    // Adds one posted activity with 4 on hand in both balances. The tests give it costs far from
    // the item's own, so that a cost taken from history would stand out.
    void addActivity(qint32 item, const DateTime& date, const char* type, double cost)
    {
        addRow(QStringLiteral("Activity File"), {{QStringLiteral("Item Record Number"), item},
                                                 {QStringLiteral("Posting Date & Time"), date},
                                                 {QStringLiteral("Transaction Number"), qint32(10000)},
                                                 {QStringLiteral("Type"), QString::fromLatin1(type)},
                                                 {QStringLiteral("Cost Or Price 1"), cost},
                                                 {QStringLiteral("Periodic Qty On Hand"), 4.0},
                                                 {QStringLiteral("Perpetual Qty On Hnd"), 4.0}});
    }
};

struct CostCase {
    const char* name;
    CompanyTest::Fields changes;
    qint16 code;
    const char* unit;
    double expected;
    // Can differ from the unit asked: a purchase cost asked in "S" is answered per "I", and the
    // caller is told so through the unit argument.
    const char* unitAfter;
};

TEST_F(ItemUnitCost, AnswersTheCostOfTheSourceInTheUnitAsked)
{
    using namespace recipes::costcode;
    // Type 0 is costed from the purchase fields, and so is type 4. Types 2 and 3 use the recipe
    // cost columns, and type 5 turns its percentage into a cost, 12.5 / 100 = 0.125, whichever of
    // the two codes is asked.
    const QString type = QStringLiteral("New File Type");
    const QString measure = QStringLiteral("Use Measure WVU Type");
    // Stock unit costs divide by the 12 in a purchase unit and keep six decimals: 9.7 / 12 =
    // 0.808333 and 7.5 / 12 = 0.625. Going the other way shows the rounding of the factor: a
    // twelfth is held as 0.083333, and 1 / 0.083333 gives 12.000048, not 12. A weight recipe's
    // cost is divided by its yield, 0.25 / 0.8 = 0.3125, and a recipe with servings by their
    // number, 0.25 / 4 = 0.0625.
    const CostCase cases[] = {
        {"net last cost per purchase unit", {}, LastCost, "P", 9.7, "P"},
        {"net last cost per stock unit", {}, LastCost, "I", 0.808333, "I"},
        {"code 2 is the last cost", {}, LastCostToo, "P", 9.7, "P"},
        {"average purchase is the last cost", {}, AveragePurchase, "P", 9.7, "P"},
        {"gross last cost", {}, LastCostGross, "P", 10, "P"},
        {"perpetual average", {}, PerpetualAverage, "P", 8, "P"},
        {"periodic average at 0 falls back to the net last cost", {}, PeriodicAverage, "P", 9.7, "P"},
        {"periodic average", {{QStringLiteral("Pur Unit Cost Prd"), 7.5}}, PeriodicAverage, "I", 0.625, "I"},
        {"selling price is never converted", {}, SellingPrice, "P", 3.5, "P"},
        {"code -2 is the selling price", {}, SellingPriceToo, "I", 3.5, "I"},
        {"unadjusted last cost stands as a sales figure", {}, LastCostUnadjusted, "P", 10, "P"},
        {"dead-bottle revenue per stock unit in purchase units", {}, DeadBottleRevenue, "P", 12.000048, "P"},
        {"an unknown code costs nothing", {}, 7, "P", 0, "P"},
        {"sales units asked of a purchase cost give stock units", {}, LastCost, "S", 0.808333, "I"},
        {"financial item, selling price code", {{type, qint16(5)}}, SellingPrice, "P", 0.125, "P"},
        {"financial item, average code", {{type, qint16(5)}}, PerpetualAverage, "I", 0.125, "I"},
        {"menu item by the recipe's last cost", {{type, qint16(2)}}, LastCost, "U", 0.25, "U"},
        {"menu item by the recipe's periodic cost", {{type, qint16(2)}}, PeriodicAverage, "U", 0.5, "U"},
        {"menu item by the recipe's perpetual cost", {{type, qint16(2)}}, PerpetualAverage, "U", 0.75, "U"},
        {"menu item gross code reads the last cost column",
         {{type, qint16(2)}},
         LastCostGross,
         "U",
         0.25,
         "U"},
        {"menu item sells at its price", {{type, qint16(2)}}, SellingPrice, "U", 3.5, "U"},
        {"weight recipe after its yield",
         {{type, qint16(3)}, {measure, QStringLiteral("W")}, {QStringLiteral("Prod Yield Percent"), 80.0f}},
         LastCost,
         "U",
         0.3125,
         "U"},
        {"count recipe ignores the yield",
         {{type, qint16(3)}, {QStringLiteral("Prod Yield Percent"), 80.0f}},
         LastCost,
         "U",
         0.25,
         "U"},
        {"recipe per serving",
         {{type, qint16(2)}, {QStringLiteral("Recipe Servings"), 4.0f}},
         LastCost,
         "U",
         0.0625,
         "U"},
        {"a for-stock batch is costed as stock", {{type, qint16(4)}}, LastCost, "P", 9.7, "P"},
    };
    for (const CostCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case adds an item of its own, so the changes of one case cannot reach the next.
        const Asked asked = cost(addStockItem(c.changes), c.code, c.unit);
        EXPECT_DOUBLE_EQ(asked.cost, c.expected);
        EXPECT_EQ(asked.unit.toStdString(), c.unitAfter);
    }
}

TEST_F(ItemUnitCost, MissingItemsAndEmptyCostsAreErrors)
{
    const qint32 item = addStockItem();
    try {
        // The company starts without items, so the number after the first one belongs to nothing
        // yet. The second item is added only after this check because it could take that number.
        cost(item + 1, recipes::costcode::LastCost, "P");
        ADD_FAILURE() << "a missing item was costed";
    } catch (const db::DbError& error) {
        EXPECT_EQ(error.number(), db::dberr::NoCurrentRecord);
    }
    // An empty cost is a runtime error, unlike the database error for an item that is not found;
    // callers that catch one type do not catch the other.
    const qint32 empty = addStockItem({{QStringLiteral("Pur Unit Cost"), Value::null()}});
    try {
        cost(empty, recipes::costcode::LastCost, "P");
        ADD_FAILURE() << "an empty cost was used";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errors::InvalidUseOfNull);
    }
}

// The lookup of earlier activity accepts no record, so the item's fields decide even when the
// history holds costs; an open date bound becomes the last possible moment.
TEST_F(ItemUnitCost, ComesFromTheItemWhateverTheHistoryHolds)
{
    const qint32 item = addStockItem();
    addActivity(item, *DateTime::fromParts(2024, 3, 1, 10, 0, 0), "RE", 99);
    addActivity(item, *DateTime::fromParts(2024, 3, 5, 10, 0, 0), "DC", 77);

    const Asked unbounded = cost(item, recipes::costcode::LastCost, "P");
    EXPECT_DOUBLE_EQ(unbounded.cost, 9.7);
    // The caller's own date and transaction are overwritten with the widest bounds; the
    // transaction becomes the largest qint32.
    EXPECT_EQ(unbounded.date.toDate(), *DateTime::fromParts(9999, 12, 31, 23, 59, 59));
    EXPECT_EQ(unbounded.transaction, 2147483647);

    // Empty text counts as no date, just like an empty value.
    const Asked emptyText = cost(item, recipes::costcode::LastCost, "P", Value(QString()));
    EXPECT_EQ(emptyText.transaction, 2147483647);

    const Value posting(*DateTime::fromParts(2024, 3, 4, 0, 0, 0));
    // A date that is given comes back unchanged along with its transaction. It lies between the
    // two activities, and the answer is still the item's dead-bottle revenue of 1 per stock unit.
    const Asked dated = cost(item, recipes::costcode::DeadBottleRevenue, "I", posting, 5);
    EXPECT_DOUBLE_EQ(dated.cost, 1);
    EXPECT_EQ(dated.date, posting);
    EXPECT_EQ(dated.transaction, 5);

    // An unadjusted cost asked without a date looks nothing up.
    const Asked undated = cost(item, recipes::costcode::LastCostUnadjusted, "P");
    EXPECT_TRUE(undated.date.isEmpty());
    EXPECT_EQ(undated.transaction, 0);
}

// The one activity is on 1 March, and the keys lie a month or so to either side of it. Whatever
// the key and code, the record found gets the type "__"; only the clearing of its balances depends
// on them.
TEST_F(ItemUnitCost, TheActivityLookupReportsNoRecord)
{
    const qint32 item = addStockItem();
    addActivity(item, *DateTime::fromParts(2024, 3, 1, 10, 0, 0), "SA", 99);
    db::Recordset activity = company.openRecordset(QStringLiteral("Activity File"), db::RecordsetType::Table);
    ActivityRecord record;
    record.itemRecordNumber = item;

    // For code 1 the balances are cleared when a row exists at or after the key (1 February) and
    // kept when none does (1 April). Code 3 clears them with the April key too.
    const struct {
        const char* name;
        DateTime key;
        qint16 code;
        bool balancesCleared;
    } cases[] = {
        {"activity after the key, last cost", *DateTime::fromParts(2024, 2, 1, 0, 0, 0), 1, true},
        {"activity after the key, periodic average", *DateTime::fromParts(2024, 2, 1, 0, 0, 0), 4, true},
        {"nothing at or after the key", *DateTime::fromParts(2024, 4, 1, 0, 0, 0), 1, false},
        {"averages look back from any key", *DateTime::fromParts(2024, 4, 1, 0, 0, 0), 3, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ActivityRecord found;
        // The record is filled beforehand so that a cleared balance can be told from one left
        // alone, and so that the type has to be overwritten.
        found.type = QStringLiteral("RE");
        found.periodicQtyOnHand = 5;
        found.perpetualValOnHnd = Currency::fromRaw(70000);
        recipes::FindLastActivityCost(record, activity, found, Value(c.key), 0, c.code);
        EXPECT_EQ(found.type, QStringLiteral("__"));
        EXPECT_EQ(found.periodicQtyOnHand, c.balancesCleared ? 0 : 5);
        EXPECT_EQ(found.perpetualValOnHnd, c.balancesCleared ? Currency() : Currency::fromRaw(70000));
        // The lookup leaves its index set on the caller's recordset. The cases share that
        // recordset, so the later ones begin with this index already chosen.
        EXPECT_EQ(activity.index(), QStringLiteral("Item"));
    }
}

} // namespace
