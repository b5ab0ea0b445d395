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
    vesk::Value statsField(qint32 item, const QString& field);
};
