#pragma once

#include <array>
#include <optional>

#include <QString>

#include "platform/runtime/Value.h"

// What the Purchase, Sales and Production pages of the statistics window have in common: a history row
// of a dated unit figure with its change, a period summary row, and the captions of the periods.
namespace vesk::itemstats {

struct PeriodDateTexts;

// The company's formats the pages show figures in.
struct StatsFormats {
    QString quantity; // "##,##0.00"
    QString money;    // "$#,##0.00"
    QString percent;  // "##0.00"
};

// The texts a missing figure shows.
inline const QString noRecordText = QStringLiteral("No Record");
inline const QString noFigureText = QStringLiteral("--");

// A history row: its date, its unit figure, the change and the change in percent.
struct HistoryRowTexts {
    QString date;
    QString figure;
    QString change;
    QString percent;
};

// The rows the Sales and Production pages set against the current price or cost, top to bottom.
enum HistoryRow { LastRow, FirstRow, HighestRow, LowestRow, HistoryRows };

// The four rows against the current figure.
std::array<HistoryRowTexts, HistoryRows> historyAgainst(double current,
                                                        const std::array<Value, HistoryRows>& dates,
                                                        const std::array<Value, HistoryRows>& figures,
                                                        std::optional<double> factor,
                                                        const StatsFormats& formats);

// Whole money units, as the Sales and Production summaries show their amounts.
inline const QString wholeMoneyFormat = QStringLiteral("$#,##0");

// A period summary row: the quantity, the amount and the unit average.
struct SummaryRowTexts {
    QString quantity;
    QString amount;
    QString average;
};

// The current, prior and year-to-date periods of a summary, as the item's record holds them.
enum SummaryPeriod { CurrentPeriod, PriorPeriod, YearToDatePeriod, SummaryPeriods };
struct SummaryFigures {
    std::array<Value, SummaryPeriods> quantities{};
    std::array<Value, SummaryPeriods> amounts{};
};

// A stored unit figure (a cost or price per stored unit) per display unit of `factor` (shown = stored x
// factor), rounded to four decimals; nothing when the display unit has no factor.
std::optional<double> perDisplayUnit(const Value& stored, std::optional<double> factor);

// A date as a history row shows it ("m/d/yyyy"); an empty text when there is none.
QString historyDateText(const Value& date);

// Whether a history date is on record: a date other than the predecessor's blank date (12/31/9999).
bool isDateOnRecord(const Value& date);

// The change of `newer` against `older` with the percentage taken of `newer` ("--" when it is 0).
void setChange(HistoryRowTexts& row, double newer, double older, const StatsFormats& formats);

// A row set against the current figure: the row's figure per display unit, the current minus it and
// that in percent of the current. A date not on record shows "No Record" and "--" in the other cells;
// a display unit without a factor shows the date and "Not Set" for the figures.
HistoryRowTexts againstCurrent(double current, const Value& date, const Value& stored,
                               std::optional<double> factor, const StatsFormats& formats);

// The summary of the three periods: each quantity in the display unit, each amount (rounded to four
// decimals) in `amountFormat`, and the average of the amount over the quantity as shown, "--" when
// that quantity is not above 0. A display unit without a factor shows "Not Set" for the quantities and
// averages.
std::array<SummaryRowTexts, SummaryPeriods> periodSummary(const SummaryFigures& figures,
                                                          std::optional<double> factor,
                                                          const QString& amountFormat,
                                                          const StatsFormats& formats);

// "Current (dates):", "Prior (dates):", "YTD (dates):".
std::array<QString, SummaryPeriods> periodCaptions(const PeriodDateTexts& dates);

// "Current and prior periods are WEEKLY periods."; for an item without a period type (none, or "Not
// Set"), a sentence that says so.
QString periodSentence(const Value& periodType);

} // namespace vesk::itemstats
