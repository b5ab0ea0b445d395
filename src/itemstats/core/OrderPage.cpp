#include "itemstats/core/OrderPage.h"

#include "items/core/StatFormatting.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"

namespace vesk::itemstats {

namespace {

const QString plainValueFormat = QStringLiteral("#0.####");
const QString aboveMinParText = QStringLiteral("Above Min. Par   ");

// A history date as the last-order rows show it: the predecessor's blank date (12/31/9999) and no
// date at all are no record.
QString historyDateText(const Value& date)
{
    if (date.isNull() || date.isEmpty())
        return QStringLiteral("(No Record)");
    const QString text = vb::Format(date, QStringLiteral("m/d/yyyy"));
    return text == u"12/31/9999" ? QStringLiteral("(No Record)") : text;
}

// The last order's date: an order list that was unposted leaves the empty date (1/1/100), which is no
// date the order was placed on, and shows none.
QString placedDateText(const Value& date)
{
    if (date.isDate() && date.toDate().dayNumber() == DateTime::emptyDate().dayNumber())
        return QString();
    return historyDateText(date);
}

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
    for (int row = OnHand; row < OrderRowCount; ++row) {
        page.quantities[row] = quantityText(figures.quantities[row]);
        const double dollars = vb::Val(items::FormatStatValue(figures.dollars[row], 1, plainValueFormat));
        page.dollars[row] = vb::Format(Value(dollars), formats.money);
    }
    // The estimate is the last count plus what moved after it; the rows show the current period, part
    // of which the count may hold already.
    const Value counted = figures.quantities[OnHand];
    const double estimatedStock =
        (counted.isNull() ? 0 : counted.toDouble()) + figures.movedSinceCount.quantity;
    const double quantityEstimate =
        factor ? shownNumber(items::FormatStatValue(Value(estimatedStock), *factor, formats.quantity)) : 0;
    const double dollarsEstimate =
        vb::Val(items::FormatStatValue(figures.dollars[OnHand], 1, plainValueFormat)) +
        figures.movedSinceCount.value.toDouble();
    page.quantities[Estimate] = factor ? vb::Format(Value(quantityEstimate), formats.quantity) : notSetText;
    page.dollars[Estimate] = vb::Format(Value(dollarsEstimate), formats.money);

    page.receivedCaption = QStringLiteral("Rec'd on ") + historyDateText(figures.lastReceiptDate) + u':';
    page.receivedQuantity = quantityText(figures.lastReceiptQuantity);
    page.receivedDollars = items::FormatStatValue(figures.lastReceiptValue, 1, formats.money);
    page.placedCaption = QStringLiteral("Placed on ") + placedDateText(figures.lastOrderDate) + u':';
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
