#pragma once

#include <array>
#include <deque>
#include <vector>

#include <QHash>
#include <QString>

#include "platform/runtime/Value.h"
#include "posimport/PosImportRow.h"
#include "posimport/SaleFiles.h"

// The rows a run stored, held until its lists are made. A run holds every row it read (a day's universal
// file of a million sales, a month of Sable files), and its rows share a few dates, registers and codes:
// each text is held once, a row keeping its number among its field's texts, and each figure as the
// number it is, so that a row takes 64 bytes whatever its file held.
namespace vesk::posimport {

// The distinct texts of one field, each held once and known by its number, in the order they came.
class HeldTexts {
public:
    // The number of the text, the text added when it is new.
    quint32 numberOf(const QString& text);
    const QString& text(quint32 number) const { return m_texts[number]; }
    std::size_t size() const { return m_texts.size(); }

private:
    std::vector<QString> m_texts;
    QHash<QString, quint32> m_numbers;
    // Rows come in runs of one date, register and type: the text last asked for is looked at first.
    quint32 m_last = 0;
};

// A row as held: its texts by their numbers, its figures as numbers.
struct HeldRow {
    quint32 posType = 0;
    quint32 date = 0;
    quint32 posNumber = 0;
    quint32 recordType = 0;
    quint32 recordNumber = 0;
    qint32 itemRecordNumber = 0;
    RowPlace place{};
    // The quantity, the price as matched and the value, each its kind (ValueType) and its number.
    std::array<qint64, 3> figures{};
    std::array<quint8, 3> kinds{};
};

// The rows of a run in the order they were stored.
class ImportedRows {
public:
    // Adds a stored row: its link's type, the row (codes trimmed, price as matched) and its item.
    void append(const QString& posType, const SaleRecord<RowPlace>& row, qint32 itemRecordNumber);
    // Drops the rows after the first `count`, those of a link that failed.
    void truncate(std::size_t count) { m_rows.resize(count); }

    std::size_t size() const { return m_rows.size(); }
    bool empty() const { return m_rows.empty(); }
    const HeldRow& operator[](std::size_t at) const { return m_rows[at]; }

    // The texts of each field, by the numbers the rows hold.
    const HeldTexts& posTypes() const { return m_posTypes; }
    const HeldTexts& dates() const { return m_dates; }
    const HeldTexts& posNumbers() const { return m_posNumbers; }
    const HeldTexts& recordTypes() const { return m_recordTypes; }
    const HeldTexts& recordNumbers() const { return m_recordNumbers; }

    // The row's figures as the reader and the match gave them, each of the type it had.
    Value quantity(const HeldRow& row) const { return figure(row, 0); }
    Value price(const HeldRow& row) const { return figure(row, 1); }
    Value value(const HeldRow& row) const { return figure(row, 2); }

    // The date texts the rows hold, each once.
    std::vector<QString> datesHeld() const;
    // Gives every row whose date `replace` says is to be replaced the date `substitute`.
    template <class Replace> void substituteDates(const Replace& replace, const QString& substitute)
    {
        std::vector<quint32> to(m_dates.size());
        for (quint32 date = 0; date < to.size(); ++date)
            to[date] = replace(m_dates.text(date)) ? m_dates.numberOf(substitute) : date;
        for (HeldRow& row : m_rows)
            row.date = to[row.date];
    }

private:
    void hold(HeldRow& row, std::size_t at, const Value& figure);
    Value figure(const HeldRow& row, std::size_t at) const;

    // A deque: the rows are many, and are never moved as they grow.
    std::deque<HeldRow> m_rows;
    HeldTexts m_posTypes;
    HeldTexts m_dates;
    HeldTexts m_posNumbers;
    HeldTexts m_recordTypes;
    HeldTexts m_recordNumbers;
    // The figures that are no number (a date or a text a reader gave), which no reader of sales gives.
    std::vector<Value> m_otherFigures;
};

} // namespace vesk::posimport
