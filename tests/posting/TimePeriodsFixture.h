#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "PostingFixture.h"

// A row of `Time Periods` as the period tests write and compare it.
struct PeriodRow {
    QString name;
    QString type;
    vesk::DateTime begin;
    vesk::DateTime end;
    QString flags = QStringLiteral("NNN"); // current, prior, year-to-date
    QString listing;                       // compared only where a test sets it
    QString periodClass = QStringLiteral("U");

    bool operator==(const PeriodRow& other) const;
};

void PrintTo(const PeriodRow& row, std::ostream* out);

// A day as the tests write dates: month/day/year.
vesk::DateTime mdy(int month, int day, int year);

// A period with flags "current prior ytd" ("YNN", ...).
PeriodRow period(const char* name, const char* type, const vesk::DateTime& begin, const vesk::DateTime& end,
                 const char* flags = "NNN");

// Receipts (their current pair kept in `Items`) and sales (all in `Item Stats`), as `totals` reads
// them: current quantity and value, prior quantity and value, year-to-date quantity of receipts; current,
// prior and year-to-date (value) of sales. `giveTotals` sets the figures of Unchanged.
namespace shifted {
inline const std::vector<double> Unchanged{12, 30, 4, 0, 9, 5, 3, 7};
inline const std::vector<double> Rolled{0, 0, 12, 30, 9, 0, 5, 7};   // mask 9
inline const std::vector<double> NewCurrent{0, 0, 4, 0, 9, 0, 3, 7}; // mask 1
inline const std::vector<double> NewPrior{12, 30, 0, 0, 9, 5, 0, 7}; // mask 2
inline const std::vector<double> NewBoth{0, 0, 0, 0, 9, 0, 0, 7};    // mask 3
inline const std::vector<double> NewYear{12, 30, 4, 0, 0, 5, 3, 0};  // mask 4
} // namespace shifted

class TimePeriodsTest : public PostingTest {
protected:
    // An item of the period type (Null when `periodType` is null).
    qint32 addItemOfType(const char* periodType);
    void addPeriodType(const char* name, qint16 length, const char* unit);
    void addPeriod(const PeriodRow& row);
    // Every row but the company's own 'Not Set', ordered by name; listings and classes read as well.
    std::vector<PeriodRow> periods();
    std::optional<PeriodRow> periodNamed(const QString& name);

    // A statistics total of the item, from `Items` or `Item Stats` as the field is kept; nothing when
    // the item has no `Item Stats` row and the field lives there.
    std::optional<double> total(qint32 item, const QString& field);
    void setTotal(qint32 item, const QString& field, double amount);
    bool hasStatsRow(qint32 item);
    void giveTotals(qint32 item);
    std::vector<double> totals(qint32 item);
    vesk::Value statsField(qint32 item, const QString& field);
};
