#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "items/core/UseMeasures.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
class Recordset;
} // namespace vesk::db

// The item windows' lookups in the company's tables. Names are bound as values, so a name with an
// apostrophe ("Baker's Cup") is found like any other.
namespace vesk::items {

// A measure (a Use Units row) as an item takes it for its use unit: its name, its abbreviation (Null
// where the row has none) and the LCD units of the item it holds (lcdConversionInItemUnits; Null where
// the row has no conversion). The item window's use unit boxes, the recipe's batch Use Unit and the extras'
// yield weights all read a measure so.
struct UseUnit {
    QString name;
    Value abbreviation;
    Value lcdConversion;
};
UseUnit useUnitOf(const db::Recordset& measure);
// The measure named `name`: the whole name, blanks around it and letter case not counting, as the
// database compares names. Nothing when no measure has that name.
std::optional<UseUnit> useUnitNamed(db::Database& company, const QString& name);

// The LCD units of the item (ounces, fluid ounces, units) in one measure (Use Units) named `name`
// (lcdConversionInItemUnits): the whole name, blanks around it and letter case not counting, as the
// database compares names. Nothing when no measure has that name; an empty conversion counts as 0.
std::optional<double> useUnitConversion(db::Database& company, const QString& name);

// The measures (Use Units) of one kind, or of every kind for none, in name order, as the words that
// refuse a typed measure list them: the name, with the abbreviation in brackets where that is not the
// name too ("Pound (Lb)", "Cup"). "Not Set" stands for no measure and is listed as none of them.
QStringList measureNames(db::Database& company, std::optional<UseMeasure> measure);
// The period types' names in name order, without their trailing blanks and without "Not Set".
QStringList periodTypeNames(db::Database& company);

// Whether the item has recipe lines (RecipeQuery rows whose List Number is the item's).
bool hasRecipeLines(db::Database& company, const Value& itemNumber);

// The location rule: an item's location must be 'Not Set' or belong to the item's report class. A
// location of the report class "Not Set", or of none, belongs to every report class.
enum class LocationCheck {
    NotSet,       // no location to check
    Belongs,      // the location's report class is the item's, or it has none
    DoesNotBelong // another report class, or a location code that no location has
};
LocationCheck checkItemLocation(db::Database& company, const Value& location, const Value& reportClass);

} // namespace vesk::items
