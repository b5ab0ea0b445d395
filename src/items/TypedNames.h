#pragma once

#include <optional>

#include <QString>

#include "items/core/UseMeasures.h"

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

// Boxes where a row of a short list is typed by its name: the measure boxes (a Use Units row) and the
// period type box (a Time Period Types row). One rule serves them all, for the finder that follows the
// typing and for the box that takes what its text names when it is left or its record is stored, so
// what the box shows is always what the record gets.
namespace vesk::items {

struct NameFields {
    QString name;         // "Unit Name", "Name"
    QString abbreviation; // "Unit Abbr"; empty for rows that have none
};

// The rows' fields a measure is typed by: its name or its abbreviation.
NameFields measureNameFields();

// Stands `rows` on the row `typed` names and answers whether there is one: the row whose whole name is
// the text, else the row whose abbreviation is, else the first row, in the rows' order, whose name begins
// with it ("Pound", "lb" and "po" all name Pound). Letter case and the blanks around the text do not
// count. An empty text names nothing. Without a row named, `rows` stays where it stood.
bool findNamedRow(db::Recordset& rows, const NameFields& fields, const QString& typed);

// The measure a box of `kind` takes for `typed` (any kind for none), standing on its Use Units row;
// nothing when the text names none.
std::optional<db::Recordset> namedMeasure(db::Database& company, const QString& typed,
                                          std::optional<UseMeasure> kind);

// The period type's name, as the company keeps it, that `typed` names; nothing when it names none.
std::optional<QString> namedPeriodType(db::Database& company, const QString& typed);

} // namespace vesk::items
