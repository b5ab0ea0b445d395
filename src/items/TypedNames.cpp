/*
 * Resolves a typed text to a row by trying criteria from the most exact to the loosest.
 * findNamedRow does the search on a recordset the caller has opened and leaves it on the row
 * found; the two lookups below it open their own sorted snapshot and hand the search to it.
 * Because the first match wins, the sort order decides between several names with the same start.
 */
#include "items/TypedNames.h"

#include "finders/CriteriaQuoting.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Text.h"

namespace vesk::items {

NameFields measureNameFields()
{
    return {QStringLiteral("Unit Name"), QStringLiteral("Unit Abbr")};
}

bool findNamedRow(db::Recordset& rows, const NameFields& fields, const QString& typed)
{
    // Only the test is trimmed; the criteria use the text as typed, blanks included. Without this
    // check a blank text would be searched for as a name.
    if (vb::Trim(typed).isEmpty())
        return false;
    const QString name = db::quoteIdentifier(fields.name);
    QStringList criteria{name + QStringLiteral(" = ") + finders::QuoteSQLText(Value(typed))};
    if (!fields.abbreviation.isEmpty())
        criteria << db::quoteIdentifier(fields.abbreviation) + QStringLiteral(" = ") +
                        finders::QuoteSQLText(Value(typed));
    // Every character taken as itself: a typed "*" or "#" is no wildcard, so it names no row.
    criteria << name + QStringLiteral(" Like ") + finders::QuoteSQLLikeLiteral(typed);
    // With "T" typed, a unit abbreviated "T" is found by the second criterion, before the third
    // could stop at another name that begins with T.
    for (const QString& criterion : criteria) {
        rows.findFirst(criterion);
        if (!rows.noMatch())
            return true;
    }
    return false;
}

// The kind is bound as a parameter, so the placeholder and the value list must appear together:
// both with a kind, neither without. The recordset returned stands on the row found, ready to be
// read.
std::optional<db::Recordset> namedMeasure(db::Database& company, const QString& typed,
                                          std::optional<UseMeasure> kind)
{
    // In the order of the measure finders, so the start of a name finds the measure the finder shows.
    db::Recordset measures =
        company.openRecordset(QStringLiteral("SELECT * FROM [Use Units]") +
                                  (kind ? QStringLiteral(" WHERE [Measure Type] = ?") : QString()) +
                                  QStringLiteral(" ORDER BY [Unit Name]"),
                              db::RecordsetType::Snapshot,
                              kind ? std::vector<Value>{Value(measureLetter(*kind))} : std::vector<Value>{});
    if (!findNamedRow(measures, measureNameFields(), typed))
        return std::nullopt;
    return measures;
}

// Gives the name as stored, not as typed: "Mon" can come back as "Month".
std::optional<QString> namedPeriodType(db::Database& company, const QString& typed)
{
    db::Recordset periods =
        company.openRecordset(QStringLiteral("SELECT [Name] FROM [Time Period Types] ORDER BY [Name]"),
                              db::RecordsetType::Snapshot);
    // The empty abbreviation field drops the second criterion, leaving the exact name and then the
    // start of the name.
    if (!findNamedRow(periods, {QStringLiteral("Name"), QString()}, typed))
        return std::nullopt;
    return periods.value(u"Name").orIfNull(Value(QString())).toText();
}

} // namespace vesk::items
