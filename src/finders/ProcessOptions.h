#pragma once

#include <QString>
#include <QStringView>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"

// What the options windows of the processes (list processes, list making, purchasing, point-of-sale
// import, report and listing setups) share without a window: the setup row they edit field by field,
// and the selection sets whose "~MARKALL" row a mark-all box adds or removes.
namespace vesk::finders {

// One setup row, found by its `Number` in its table (`General Setups`, `Activity Report Setups`, ...).
// Its option fields are numbers: a Null or empty field reads as 0. Every choice is stored the moment
// it is made, one field at a time; a number naming no row reads 0 everywhere and stores nothing.
class SetupRow {
public:
    SetupRow() = default;
    static SetupRow open(db::Database& database, const QString& table, qint32 number);
    static SetupRow generalSetup(db::Database& database, qint32 number);

    bool onRow() const;
    Value value(QStringView field) const;
    double number(QStringView field) const;
    // A check box's field: anything but 0 is ticked.
    bool isSet(QStringView field) const { return number(field) != 0; }
    QString text(QStringView field) const;

    void store(QStringView field, const Value& value);
    // A field that reads 0 gets `fallback` stored; answers what the field reads afterwards.
    double numberOr(QStringView field, double fallback);
    void close();

private:
    db::Recordset m_row;
};

// How a set summary counts: the number of chosen rows ("3 Selected"), or only whether there are any
// ("Some Selected").
enum class SummaryStyle { Counted, Some };

struct SelectionSetState {
    bool markedAll = false;
    // The rows other than the marker.
    qint64 chosen = 0;
};

// "All Selected" when the set holds the marker, "None Selected" when it holds nothing else, otherwise
// the count or "Some Selected" by the style.
QString selectionSummary(const SelectionSetState& state, SummaryStyle style);

// The rows of one `Selections` group. "~MARKALL" stands for every record of the source; a set holds it
// once or not at all, whatever it held before.
class SelectionSet {
public:
    SelectionSet(db::Database database, QString group);

    const QString& group() const { return m_group; }
    SelectionSetState state() const;
    // Adds the marker when it is missing, or removes every marker row; the chosen rows stay.
    void markAll(bool all);

private:
    mutable db::Database m_database;
    QString m_group;
};

} // namespace vesk::finders
