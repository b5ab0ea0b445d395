/*
 * Builds and fills tables of labels whose control index encodes row and column. historyRows and
 * summaryRows describe a table as rows of captions, labelTable turns these into labels, and
 * showHistoryRow and showSummary later replace the placeholder captions with real texts. The
 * builders and the fillers must agree on the numbering, and statsPage stacks finished tables on a
 * scrolling page.
 */
#include "itemstats/StatsLabelGrid.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "platform/ui/ControlKit.h"

namespace vesk::itemstats {

namespace {

// Only the start of the caption counts: "MM/DD/YY" is a figure, while "Current (MM/DD/YY -
// MM/DD/YY):" and "% Difference" are plain text.
bool standsForFigure(const QString& caption)
{
    return caption.startsWith(u'$') || caption.startsWith(u'#') || caption.startsWith(u"MM/");
}

} // namespace

QGroupBox* labelTable(QWidget* parent, QStringView name, ui::ControlArray<QLabel>& labels,
                      const std::vector<LabelRow>& rows)
{
    auto* panel = ui::named<QGroupBox>(parent, name);
    auto* grid = new QGridLayout(panel);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(2);
    for (int row = 0; row < int(rows.size()); ++row)
        for (int column = 0; column < int(rows[row].size()); ++column) {
            // A null caption leaves its grid cell empty and its index unused.
            if (!rows[row][column])
                continue;
            const QString caption = QString::fromLatin1(rows[row][column]);
            // Both parts count from 1, so the first cell is 11 and row 2, column 1 becomes 32.
            // More than ten cells in a row would run into the next row's indexes.
            auto* label = labels.add((row + 1) * 10 + column + 1, new QLabel(caption, panel));
            if (standsForFigure(caption)) {
                label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            } else if (row == 0 && column > 0) {
                label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            }
            grid->addWidget(label, row, column);
            if (column > 0)
                grid->setColumnStretch(column, 1);
        }
    return panel;
}

// The row counts from 1 with the heading as row 1, so row 3 fills labels 32 to 35. Cells the table
// was built without are skipped, such as the date of the current row.
void showHistoryRow(ui::ControlArray<QLabel>& labels, int row, const HistoryRowTexts& texts)
{
    const QString* const cells[] = {&texts.date, &texts.figure, &texts.change, &texts.percent};
    for (int column = 2; column <= 5; ++column)
        if (labels.contains(row * 10 + column))
            labels(row * 10 + column)->setText(*cells[column - 2]);
}

void showSummary(ui::ControlArray<QLabel>& labels, const std::array<QString, SummaryPeriods>& captions,
                 const std::array<SummaryRowTexts, SummaryPeriods>& rows)
{
    for (int period = CurrentPeriod; period < SummaryPeriods; ++period) {
        // Period 0 gives 20, so its labels are 21 to 24, just below the heading. There is no test
        // for missing labels here: the table needs all the cells that summaryRows lays out.
        const int row = (period + 2) * 10;
        labels(row + 1)->setText(captions[period]);
        labels(row + 2)->setText(rows[period].quantity);
        labels(row + 3)->setText(rows[period].amount);
        labels(row + 4)->setText(rows[period].average);
    }
}

std::vector<LabelRow> historyRows(const char* heading, const char* figureHead, const char* currentCaption,
                                  const std::array<const char*, 4>& captions)
{
    // The current row has only a caption and a figure, labels 21 and 23; the four rows after it
    // are complete and start at 31, 41, 51 and 61.
    std::vector<LabelRow> rows{{heading, "Date", figureHead, "Difference", "% Difference"},
                               {currentCaption, nullptr, "$####.####"}};
    for (const char* caption : captions)
        rows.push_back({caption, "MM/DD/YY", "$####.####", "$####.####", "###.##%"});
    return rows;
}

std::vector<LabelRow> summaryRows(const char* heading, const char* quantityHead, const char* amountHead,
                                  const char* averageHead)
{
    return {{heading, quantityHead, amountHead, averageHead},
            {"Current (MM/DD/YY - MM/DD/YY):", "####.####", "$####.####", "$####.####"},
            {"Prior (MM/DD/YY - MM/DD/YY):", "####.####", "$####.####", "$####.####"},
            {"YTD (MM/DD/YY - MM/DD/YY):", "####.####", "$####.####", "$####.####"}};
}

// The parts become children of the panel, and the scroll area takes ownership of the panel. The
// page itself is returned without a parent, so the caller has to place it.
QWidget* statsPage(QStringView name, const std::vector<QWidget*>& parts)
{
    auto* panel = ui::named<QGroupBox>(nullptr, name);
    auto* layout = new QVBoxLayout(panel);
    for (QWidget* part : parts) {
        part->setParent(panel);
        layout->addWidget(part);
    }
    // Takes up the spare height, so the parts stay together at the top.
    layout->addStretch(1);
    auto* page = new QScrollArea;
    page->setWidget(panel);
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    return page;
}

} // namespace vesk::itemstats
