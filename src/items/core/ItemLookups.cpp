/*
 * Answers the item windows' questions about measures, period types, recipe lines and locations,
 * each with its own query and nothing kept between calls. A measure goes one way through the code:
 * useUnitConversion asks useUnitNamed, which finds the row and hands it to useUnitOf, so a measure
 * found by name reads the same as one taken from a row the caller already holds. The text that is
 * tested or listed passes through textOf first, so a Null column and an empty one take the same
 * branch.
 */
#include "items/core/ItemLookups.h"

#include "items/core/ReportClasses.h"
#include "items/core/UseMeasures.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Text.h"

namespace vesk::items {

namespace {

// Folds Null and empty into one empty string, so callers need only isEmpty.
QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

} // namespace

// The recordset must stand on a row and have all four columns read here; a caller's own query has
// to select them too.
UseUnit useUnitOf(const db::Recordset& measure)
{
    // The abbreviation stays a Value so that Null remains distinct from a text, while the name is
    // flattened to plain text.
    return {textOf(measure.value(u"Unit Name")), measure.value(u"Unit Abbr"),
            lcdConversionInItemUnits(measure.value(u"LCD Conversion"), measure.value(u"LCD Unit Abbr"))};
}

std::optional<UseUnit> useUnitNamed(db::Database& company, const QString& name)
{
    // LCD Unit Abbr is selected because useUnitOf needs it to convert the LCD figure.
    const db::Recordset units = company.openRecordset(
        QStringLiteral("SELECT [Unit Name], [Unit Abbr], [LCD Conversion], [LCD Unit Abbr] FROM [Use Units] "
                       "WHERE [Unit Name] = ?"),
        db::RecordsetType::Snapshot, {Value(vb::Trim(name))});
    if (units.eof())
        return std::nullopt;
    return useUnitOf(units);
}

std::optional<double> useUnitConversion(db::Database& company, const QString& name)
{
    const std::optional<UseUnit> unit = useUnitNamed(company, name);
    if (!unit)
        return std::nullopt;
    // A measure that exists without a conversion gives 0, not nothing, so a caller that divides by
    // the result has to test for 0 as well as for a missing measure.
    return unit->lcdConversion.isNull() ? 0.0 : unit->lcdConversion.toDouble();
}

QStringList measureNames(db::Database& company, std::optional<UseMeasure> measure)
{
    // "Not Set" stands for no measure: it is offered as none of them.
    db::Recordset units = company.openRecordset(
        QStringLiteral("SELECT [Unit Name], [Unit Abbr] FROM [Use Units] WHERE ") +
            (measure ? QStringLiteral("[Measure Type] = ? AND ") : QString()) +
            QStringLiteral("[Unit Name] <> 'Not Set' ORDER BY [Unit Name]"),
        db::RecordsetType::Snapshot,
        measure ? std::vector<Value>{Value(measureLetter(*measure))} : std::vector<Value>{});
    // The placeholder for the measure type and its bound value hang on the same test of measure;
    // changing one without the other would leave the query and its values out of step.
    QStringList names;
    for (; !units.eof(); units.moveNext()) {
        const QString name = vb::Trim(textOf(units.value(u"Unit Name")));
        const QString abbreviation = vb::Trim(textOf(units.value(u"Unit Abbr")));
        // "Pound" with "Lb" is listed as "Pound (Lb)"; "Cup" with "cup", or with no abbreviation,
        // stays "Cup".
        names << (abbreviation.isEmpty() || abbreviation.compare(name, Qt::CaseInsensitive) == 0
                      ? name
                      : name + QStringLiteral(" (") + abbreviation + u')');
    }
    return names;
}

QStringList periodTypeNames(db::Database& company)
{
    db::Recordset periods = company.openRecordset(
        QStringLiteral("SELECT [Name] FROM [Time Period Types] WHERE [Name] <> 'Not Set' ORDER BY [Name]"),
        db::RecordsetType::Snapshot);
    QStringList names;
    for (; !periods.eof(); periods.moveNext())
        names << vb::Trim(textOf(periods.value(u"Name")));
    return names;
}

bool hasRecipeLines(db::Database& company, const Value& itemNumber)
{
    db::Recordset lines = company.openRecordset(
        QStringLiteral("SELECT * FROM [RecipeQuery] WHERE [List Number] = ? ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {itemNumber});
    return !lines.eof();
}

// A location of class "Bar" does not belong to an item of class "Kitchen", nor to an item with no
// class; a location without a class belongs to both.
LocationCheck checkItemLocation(db::Database& company, const Value& location, const Value& reportClass)
{
    const QString code = textOf(location);
    if (code.isEmpty() || code == u"Not Set")
        return LocationCheck::NotSet;
    db::Recordset locations =
        company.openRecordset(QStringLiteral("SELECT [Report Class] FROM [Locations] WHERE [Location] = ?"),
                              db::RecordsetType::Snapshot, {Value(code)});
    // A code that no location has cannot belong to the report class: the user is told, as for a
    // location of another class, rather than the check failing.
    if (locations.eof())
        return LocationCheck::DoesNotBelong;
    // A location of no report class ("Not Set", or none stored) is one for every item.
    return isOfOtherReportClass(textOf(locations.value(u"Report Class")), textOf(reportClass))
               ? LocationCheck::DoesNotBelong
               : LocationCheck::Belongs;
}

} // namespace vesk::items
