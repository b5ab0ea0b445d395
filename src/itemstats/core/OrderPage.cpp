#include "itemstats/core/OrderPage.h"

#include "items/core/StatFormatting.h"
#include "itemstats/core/HistoryRows.h"
#include "itemstats/core/StatsDisplayUnits.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"

namespace vesk::itemstats {

namespace {

const QString plainValueFormat = QStringLiteral("#0.####");
const QString aboveMinParText = QStringLiteral("Above Min. Par   ");

// The date of the last receipt or the last order as its row shows it, one rule for both: "(No
// Record)" for no date, for the blank date (12/31/9999) and for the empty date (1/1/100)
// that a statistics row written before the item was received or ordered holds, and that unposting a
// list leaves; any other date as it is.
QString lastRecordDateText(const Value& date)
{
    if (date.isDate() && date.toDate().dayNumber() == DateTime::emptyDate().dayNumber())
        return QStringLiteral("(No Record)");
    return isDateOnRecord(date) ? historyDateText(date) : QStringLiteral("(No Record)");
}

// The row that shows a kind of movement.
constexpr OrderRow rowOf[MovementKinds] = {Transferred, RawWaste, Sold, Used, Received};

} // namespace

double shownNumber(const QString& text)
{
    QString plain = text;
    plain.remove(u',');
    return vb::Val(plain);
}

OrderPageTexts orderPageTexts(const OrderFigures& figures, std::optional<double> factor,
                              const QString& unitName, const OrderFormats& formats)
{
    OrderPageTexts page;
    page.onHandCaption = QStringLiteral("On Hand ") +
                         (figures.lastCountDate.isNull() || figures.lastCountDate.isEmpty()
                              ? QString()
                              : vb::Format(figures.lastCountDate, QStringLiteral("m/d/yy"))) +
                         u':';
    page.pageCaption = QStringLiteral("All Quantities in ") + displayUnitsWord(unitName);
    page.quantityHeading = unitName + QStringLiteral(" Qty");

    auto quantityText = [&](const Value& quantity) {
        return factor ? items::FormatStatValue(quantity, *factor, formats.quantity) : notSetText;
    };
    std::array<Value, OrderRowCount + 1> quantities{};
    std::array<Value, OrderRowCount + 1> dollars{};
    quantities[OnHand] = figures.onHandQuantity;
    dollars[OnHand] = figures.onHandDollars;
    for (int kind = 0; kind < MovementKinds; ++kind) {
        const Moved& moved = figures.movedSinceCount.byKind[std::size_t(kind)];
        quantities[rowOf[kind]] = Value(moved.quantity);
        dollars[rowOf[kind]] = Value(moved.value);
    }
    quantities[Estimate] = Value(figures.estimate.quantity);
    dollars[Estimate] = Value(figures.estimate.value);
    for (int row = OnHand; row <= Estimate; ++row) {
        page.quantities[row] = quantityText(quantities[row]);
        const double rowDollars = vb::Val(items::FormatStatValue(dollars[row], 1, plainValueFormat)) + 0.0;
        page.dollars[row] = vb::Format(Value(rowDollars), formats.money);
    }
    // A balance a hair below 0 shows "0.0", not "-0.0": the number shown, cleared of its sign.
    const double quantityEstimate = factor ? shownNumber(page.quantities[Estimate]) + 0.0 : 0;
    if (factor)
        page.quantities[Estimate] = vb::Format(Value(quantityEstimate), formats.quantity);

    page.receivedCaption = QStringLiteral("Rec'd on ") + lastRecordDateText(figures.lastReceiptDate) + u':';
    page.receivedQuantity = quantityText(figures.lastReceiptQuantity);
    page.receivedDollars = items::FormatStatValue(figures.lastReceiptValue, 1, formats.money);
    page.placedCaption = QStringLiteral("Placed on ") + lastRecordDateText(figures.lastOrderDate) + u':';
    page.placedQuantity = quantityText(figures.lastOrderQuantity);
    page.placedDollars = items::FormatStatValue(figures.lastOrderValue, 1, formats.money);

    if (!factor) {
        page.minPar = page.maxPar = page.standardOrder = notSetText;
        page.buildToMinPar = page.buildToMaxPar = notSetText;
        return page;
    }
    const double minimum = figures.minParLevel * *factor;
    const double maximum = figures.maxParLevel * *factor;
    page.minPar = vb::Format(Value(minimum), formats.quantity);
    page.maxPar = vb::Format(Value(maximum), formats.quantity);
    page.standardOrder = vb::Format(Value(figures.standardOrder * *factor), formats.quantity);
    // Both quantities to build are offered only while the estimate is below the minimum par.
    const bool belowMinimum = minimum - quantityEstimate > 0;
    page.buildToMinPar =
        belowMinimum ? vb::Format(Value(minimum - quantityEstimate), formats.quantity) : aboveMinParText;
    page.buildToMaxPar =
        belowMinimum ? vb::Format(Value(maximum - quantityEstimate), formats.quantity) : aboveMinParText;
    return page;
}

} // namespace vesk::itemstats
