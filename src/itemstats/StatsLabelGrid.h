#pragma once

#include <array>
#include <vector>

#include <QString>

#include "itemstats/core/HistoryRows.h"
#include "platform/ui/ControlArray.h"

class QGridLayout;
class QGroupBox;
class QLabel;
class QWidget;

// The statistics pages' tables of labels, each label's index its row times ten plus its column.
namespace vesk::itemstats {

// One row of a table: the design captions of its columns from column 1 on, nullptr where the row has
// no label. A caption that stands for a figure ("$####.####", "MM/DD/YY") makes a sunken figure cell.
using LabelRow = std::vector<const char*>;

// A panel named `name` holding the rows, the first row being row 1 (the heading and the column heads).
QGroupBox* labelTable(QWidget* parent, QStringView name, ui::ControlArray<QLabel>& labels,
                      const std::vector<LabelRow>& rows);

// A history row's date, figure, change and percentage into the cells of `row` from column 2 on.
void showHistoryRow(ui::ControlArray<QLabel>& labels, int row, const HistoryRowTexts& texts);

// The three period rows (2 to 4) of a summary: their captions and their quantity, amount and average.
void showSummary(ui::ControlArray<QLabel>& labels, const std::array<QString, SummaryPeriods>& captions,
                 const std::array<SummaryRowTexts, SummaryPeriods>& rows);

// The rows of a history set against a current figure: the heading and the column heads, the current
// row with its figure alone, then the four rows each with its date, figure, difference and percentage.
std::vector<LabelRow> historyRows(const char* heading, const char* figureHead, const char* currentCaption,
                                  const std::array<const char*, 4>& captions);

// The rows of a period summary: the heading and the column heads, then the current, prior and
// year-to-date rows.
std::vector<LabelRow> summaryRows(const char* heading, const char* quantityHead, const char* amountHead,
                                  const char* averageHead);

// A page: its panel named `name` holding the parts top to bottom, scrolling when the window is smaller
// than they are.
QWidget* statsPage(QStringView name, const std::vector<QWidget*>& parts);

} // namespace vesk::itemstats
