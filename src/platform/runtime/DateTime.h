#pragma once

#include <compare>
#include <optional>

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace vesk {

// A date with a time of day to the second, from 1/1/100 to 12/31/9999 on the proleptic Gregorian
// calendar. Held as seconds from 12/30/1899 00:00:00, the zero of the date serials.
class DateTime {
public:
    static constexpr int MinYear = 100;
    static constexpr int MaxYear = 9999;
    static constexpr qint64 SecondsPerDay = 86400;

    constexpr DateTime() = default;

    // Nothing when a part is out of range (month 13, 2/30, year 99, hour 24 ...).
    static std::optional<DateTime> fromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                             int second = 0);
    // Day number counted from 12/30/1899; nothing outside the supported years.
    static std::optional<DateTime> fromDayNumber(qint64 dayNumber, qint64 secondOfDay = 0);
    static std::optional<DateTime> fromSecondsSinceZero(qint64 seconds);
    // A date serial (days since 12/30/1899 as a double, the fraction a time of day; before 12/30/1899 the
    // fraction counts forward from the day's start although the serial is negative). Rounds to the second.
    static std::optional<DateTime> fromSerial(double serial);

    // The stored form "YYYY-MM-DD HH:MM:SS"; a date alone ("YYYY-MM-DD") is read as midnight.
    static std::optional<DateTime> fromIso(QStringView text);
    QString toIso() const;
    // The stored form written into `out` (IsoLength characters, no terminating zero).
    static constexpr int IsoLength = 19;
    void writeIso(char* out) const;

    // The empty date 1/1/100 that the program stores for "no date".
    static DateTime emptyDate();
    // 12/31/9999 11:59:00 PM: lies after every real activity record.
    static DateTime sentinel();
    static DateTime now();
    static DateTime today();

    qint64 secondsSinceZero() const { return m_seconds; }
    qint64 dayNumber() const;
    int secondOfDay() const;
    double toSerial() const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return secondOfDay() / 3600; }
    int minute() const { return secondOfDay() / 60 % 60; }
    int second() const { return secondOfDay() % 60; }
    // 1 = Sunday .. 7 = Saturday.
    int weekday() const;
    int dayOfYear() const;

    DateTime datePart() const;
    DateTime timePart() const;
    bool hasTime() const { return secondOfDay() != 0; }

    constexpr auto operator<=>(const DateTime&) const = default;

    static bool isLeapYear(int year);
    static int daysInMonth(int year, int month);
    static qint64 daysFromCivil(int year, int month, int day);

private:
    explicit constexpr DateTime(qint64 seconds) : m_seconds(seconds) {}
    void civil(int& year, int& month, int& day) const;

    qint64 m_seconds = 0;
};

} // namespace vesk
