#include "itemstats/core/OrderPage.h"

#include <cmath>

#include "items/core/StatFormatting.h"
#include "itemstats/core/HistoryRows.h"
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

// The sign of a row in the estimate: the count starts it, receipts add, the other movements take away.
int signOf(int row)
{
    return row == OnHand || row == Received ? 1 : -1;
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
    page.pageCaption = QStringLiteral("All Quantities in ") + unitName + u's';
    page.quantityHeading = unitName + QStringLiteral(" Qty");

    auto quantityText = [&](const Value& quantity) {
        return factor ? items::FormatStatValue(quantity, *factor, formats.quantity) : notSetText;
    };
    std::array<Value, OrderRowCount> quantities{};
    std::array<Value, OrderRowCount> dollars{};
    quantities[OnHand] = figures.onHandQuantity;
    dollars[OnHand] = figures.onHandDollars;
    for (int kind = 0; kind < MovementKinds; ++kind) {
        const Moved& moved = figures.movedSinceCount.byKind[std::size_t(kind)];
        quantities[rowOf[kind]] = Value(moved.quantity);
        dollars[rowOf[kind]] = Value(moved.value);
    }
    // Each row adds to the estimate the number it shows.
    double quantityEstimate = 0;
    double dollarsEstimate = 0;
    for (int row = OnHand; row < OrderRowCount; ++row) {
        page.quantities[row] = quantityText(quantities[row]);
        if (factor)
            quantityEstimate += signOf(row) * shownNumber(page.quantities[row]);
        const double rowDollars = vb::Val(items::FormatStatValue(dollars[row], 1, plainValueFormat));
        dollarsEstimate += signOf(row) * rowDollars;
        page.dollars[row] = vb::Format(Value(rowDollars), formats.money);
    }
    // The shown numbers have a few decimals: their sum is cleared of the binary fractions' last bits, so
    // that a sum of 0 is no "-0.0" and an estimate at the minimum par is not below it.
    quantityEstimate = std::round(quantityEstimate * 1e9) / 1e9 + 0.0;
    page.quantities[Estimate] = factor ? vb::Format(Value(quantityEstimate), formats.quantity) : notSetText;
    dollarsEstimate = std::round(dollarsEstimate * 1e4) / 1e4 + 0.0;
    page.dollars[Estimate] = vb::Format(Value(dollarsEstimate), formats.money);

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
