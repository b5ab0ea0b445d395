/*
 * Turns an item's stored figures into display texts for history rows and period summaries. Stored
 * figures are first rounded by formatting them and reading the text back, so differences and
 * averages are worked out from rounded numbers. A history row passes from againstCurrent through
 * perDisplayUnit to setChange, while periodSummary handles the three periods by itself. Missing
 * dates and missing factors end in fixed texts instead of numbers.
 */
#include "itemstats/core/HistoryRows.h"

#include "items/core/ItemCaptions.h"
#include "items/core/StatFormatting.h"
#include "itemstats/core/OrderPage.h"
#include "itemstats/core/StatsPeriodDates.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"

namespace vesk::itemstats {

namespace {

// Has neither a dollar sign nor thousands commas, so vb::Val can read the whole number back.
const QString plainValueFormat = QStringLiteral("#0.####");

bool isMissing(const Value& value)
{
    return value.isNull() || value.isEmpty();
}

} // namespace

std::optional<double> perDisplayUnit(const Value& stored, std::optional<double> factor)
{
    if (!factor)
        return std::nullopt;
    // A unit cost is divided by the factor where a quantity is multiplied by it: at a factor of
    // 12, a stored cost of 3 becomes 0.25 per display unit.
    return vb::Val(items::FormatStatValue(stored, 1 / *factor, QStringLiteral("#.0000")));
}

QString historyDateText(const Value& date)
{
    return isMissing(date) ? QString() : vb::Format(date, QStringLiteral("m/d/yyyy"));
}

bool isDateOnRecord(const Value& date)
{
    const QString text = historyDateText(date);
    // The blank date is recognized by its text, so this literal must follow the format used in
    // historyDateText.
    return !text.isEmpty() && text != u"12/31/9999";
}

void setChange(HistoryRowTexts& row, double newer, double older, const StatsFormats& formats)
{
    row.change = vb::Format(Value(newer - older), formats.money);
    // The newer figure is the divisor, hence the test for 0. From 4 to 5 the change is 1 and the
    // percentage 20, not 25.
    row.percent =
        newer == 0 ? noFigureText : vb::Format(Value((newer - older) / newer * 100), formats.percent);
}

HistoryRowTexts againstCurrent(double current, const Value& date, const Value& stored,
                               std::optional<double> factor, const StatsFormats& formats)
{
    // Tested ahead of the factor, so a row without a date reads "No Record" even when the display
    // unit has no factor.
    if (!isDateOnRecord(date))
        return {noRecordText, noFigureText, noFigureText, noFigureText};
    HistoryRowTexts row{historyDateText(date), {}, {}, {}};
    const std::optional<double> figure = perDisplayUnit(stored, factor);
    if (!figure) {
        row.figure = row.change = row.percent = notSetText;
        return row;
    }
    row.figure = vb::Format(Value(*figure), formats.money);
    // The change is taken from the figure already rounded to four decimals, not from the stored
    // one.
    setChange(row, current, *figure, formats);
    return row;
}

std::array<HistoryRowTexts, HistoryRows> historyAgainst(double current,
                                                        const std::array<Value, HistoryRows>& dates,
                                                        const std::array<Value, HistoryRows>& figures,
                                                        std::optional<double> factor,
                                                        const StatsFormats& formats)
{
    std::array<HistoryRowTexts, HistoryRows> rows;
    // The enum's values index dates, figures and results alike, so the caller must fill both
    // arrays in HistoryRow order.
    for (int row = LastRow; row < HistoryRows; ++row)
        rows[row] = againstCurrent(current, dates[row], figures[row], factor, formats);
    return rows;
}

std::array<SummaryRowTexts, SummaryPeriods> periodSummary(const SummaryFigures& figures,
                                                          std::optional<double> factor,
                                                          const QString& amountFormat,
                                                          const StatsFormats& formats)
{
    std::array<SummaryRowTexts, SummaryPeriods> rows;
    for (int period = CurrentPeriod; period < SummaryPeriods; ++period) {
        SummaryRowTexts& row = rows[period];
        const double amount = vb::Val(items::FormatStatValue(figures.amounts[period], 1, plainValueFormat));
        // Set before the factor is tested, because an amount doesn't depend on the display unit
        // and shows even when the quantity and average read "Not Set".
        row.amount = vb::Format(Value(amount), amountFormat);
        if (!factor) {
            row.quantity = row.average = notSetText;
            continue;
        }
        row.quantity = items::FormatStatValue(figures.quantities[period], *factor, formats.quantity);
        // Reads the quantity back from its text, commas removed, so that the average agrees with
        // what the page shows: 2.004 shown as "2.00" with an amount of 10 gives 5. A small
        // quantity that rounds to 0 gets "--" instead of a huge average.
        const double quantity = shownNumber(row.quantity);
        row.average = quantity > 0 ? vb::Format(Value(amount / quantity), formats.money) : noFigureText;
    }
    return rows;
}

std::array<QString, SummaryPeriods> periodCaptions(const PeriodDateTexts& dates)
{
    // The order must match SummaryPeriod, since captions and summary rows are paired by index.
    return {QStringLiteral("Current (") + dates.current + QStringLiteral("):"),
            QStringLiteral("Prior (") + dates.prior + QStringLiteral("):"),
            QStringLiteral("YTD (") + dates.yearToDate + QStringLiteral("):")};
}

QString periodSentence(const Value& periodType)
{
    // A name is stored padded to its field at times ("ANNUAL    "): the sentence reads it without the blanks.
    const QString name = isMissing(periodType) ? QString() : items::periodTypeName(periodType.toText());
    // Covers both a missing period type and one for which periodTypeName returns an empty name.
    if (name.isEmpty())
        return QStringLiteral("The item has no period type: its current and prior periods are not set.");
    return QStringLiteral("Current and prior periods are ") + name + QStringLiteral(" periods.");
}

} // namespace vesk::itemstats
