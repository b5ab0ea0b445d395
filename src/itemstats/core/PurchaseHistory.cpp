#include "itemstats/core/PurchaseHistory.h"

#include "itemstats/core/OrderPage.h"
#include "itemstats/core/StatsDisplayUnits.h"
#include "platform/runtime/Format.h"

namespace vesk::itemstats {

namespace {

// A cost row: its date and cost on record, or "No Record" and "--".
struct CostRow {
    HistoryRowTexts texts;
    bool onRecord = false;
    std::optional<double> cost; // per display unit; nothing without a factor
};

CostRow costRow(bool onRecord, const Value& date, const Value& cost, std::optional<double> factor,
                const StatsFormats& formats)
{
    if (!onRecord)
        return {{noRecordText, noFigureText, noFigureText, noFigureText}, false, std::nullopt};
    CostRow row{
        {historyDateText(date), notSetText, noFigureText, noFigureText}, true, perDisplayUnit(cost, factor)};
    if (row.cost)
        row.texts.figure = vb::Format(Value(*row.cost), formats.money);
    return row;
}

// The change of a row's newer cost against an older one, when both are on record.
void compare(CostRow& newer, const CostRow& older, const StatsFormats& formats)
{
    if (!newer.onRecord || !older.onRecord)
        return;
    if (!newer.cost || !older.cost) {
        newer.texts.change = newer.texts.percent = notSetText;
        return;
    }
    setChange(newer.texts, *newer.cost, *older.cost, formats);
}

} // namespace

PurchasePageTexts purchasePageTexts(const PurchaseFigures& figures, std::optional<double> factor,
                                    const QString& unitName, const StatsFormats& formats)
{
    PurchasePageTexts page;
    page.unitsSentence =
        QStringLiteral("All quantities and unit costs are in ") + displayUnitsWord(unitName) + u'.';
    std::array<CostRow, PurchaseRows> rows;
    for (int row = ThirdLastPurchase; row < PurchaseRows; ++row) {
        const QString dateText = historyDateText(figures.dates[row]);
        // The last three count the empty date as none; the highest and lowest the predecessor's blank.
        const bool onRecord = row <= LastPurchase ? !dateText.isEmpty() && dateText != u"1/1/100"
                                                  : isDateOnRecord(figures.dates[row]);
        rows[row] = costRow(onRecord, figures.dates[row], figures.costs[row], factor, formats);
    }
    compare(rows[SecondLastPurchase], rows[ThirdLastPurchase], formats);
    compare(rows[LastPurchase], rows[SecondLastPurchase], formats);
    // The highest and lowest are taken against the last purchase: the last is the newer cost.
    for (int row : {HighestCost, LowestCost}) {
        CostRow against = rows[LastPurchase];
        compare(against, rows[row], formats);
        if (rows[row].onRecord) {
            rows[row].texts.change = against.texts.change;
            rows[row].texts.percent = against.texts.percent;
        }
    }
    for (int row = ThirdLastPurchase; row < PurchaseRows; ++row)
        page.rows[row] = rows[row].texts;
    page.summary = periodSummary(figures.summary, factor, formats.money, formats);
    return page;
}

} // namespace vesk::itemstats
