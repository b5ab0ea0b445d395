#pragma once

#include <optional>

#include <QString>
#include <QStringView>

#include "platform/runtime/Value.h"

// The sources of records the group selection window offers, and how a chosen record is stored in a
// selection set (the `Selections` rows of one `Group`).
namespace vesk::finders {

// Selection values that name no record: the whole source, and the key-ratio windows' cost marker.
inline constexpr QStringView markAllSelection = u"~MARKALL";
inline constexpr QStringView useCostSelection = u"~USECOST";

// One source. Its SQL is kept in pieces so that the bulk commands can work on the table behind it:
// every source shows the rows of one table (`table`, which holds their `Line` and `Mark Status`),
// filtered only by that table's own fields, and its joins add columns, never rows.
struct GroupSource {
    QString keyField;
    bool numericKey = false; // the items' Record Number, stored as nine digits
    QString title;
    // The layout of the grid; empty lays it out by the source's own name.
    QString layoutName;
    QString table;
    QString selectList;
    QString from;
    QString filter; // a condition on `table`'s fields, empty for every row
    QString orderBy;
    QString terminator; // the item sources end their statement with ";"

    // The rows as the window shows them (the window's strSourceSQL).
    QString sql() const;
    // The key of every row, in the same order.
    QString keySql() const;
    // The condition that picks the source's rows out of `table`; "True" when it has no filter.
    QString rowCondition() const;
};

// The source named `strSourceObject` (compared exactly); `strSQLFilter` is the activity class ("S",
// "A" or "P") of "Activity Types by Type". Nothing for a name outside the catalogue or another class.
std::optional<GroupSource> GetSourceDefinition(const QString& strSourceObject, const QString& strSQLFilter);

// A source row's key as the set stores it: a text key unchanged, a number as nine digits with leading
// zeros (item 123 is "000000123"). Null gives the empty text.
QString selectionText(const Value& key, bool numericKey);

bool isMarkerSelection(QStringView selection);

} // namespace vesk::finders
