/*
 * Keeps process options in the database as the user sets them. SetupRow holds one row of a setup
 * table open and writes a field at a time into it, while SelectionSet holds no rows and queries or
 * changes the Selections table afresh on each call. A summary is made from the state a
 * SelectionSet returns, so it has to be asked for again after a change.
 */
#include "finders/ProcessOptions.h"

#include <utility>

#include "finders/GroupSelectCatalogue.h"
#include "platform/runtime/Conversions.h"

namespace vesk::finders {

namespace {

QString markerText()
{
    return markAllSelection.toString();
}

} // namespace

// The number is bound as a parameter, but the table name becomes part of the SQL text and must be
// a plain name that fits between brackets.
SetupRow SetupRow::open(db::Database& database, const QString& table, qint32 number)
{
    SetupRow row;
    row.m_row = database.openRecordset(QStringLiteral("SELECT * FROM [%1] WHERE [Number] = ?").arg(table),
                                       db::RecordsetType::Dynaset, {Value(number)});
    return row;
}

SetupRow SetupRow::generalSetup(db::Database& database, qint32 number)
{
    return open(database, QStringLiteral("General Setups"), number);
}

bool SetupRow::onRow() const
{
    return m_row.isOpen() && !m_row.bof() && !m_row.eof();
}

Value SetupRow::value(QStringView field) const
{
    return onRow() ? m_row.value(field) : Value::null();
}

// Val takes the leading number of a text, so "12 days" reads as 12 and "abc" as 0.
double SetupRow::number(QStringView field) const
{
    const Value stored = value(field);
    if (stored.isNull() || stored.isEmpty())
        return 0;
    if (stored.type() == ValueType::Text)
        return vb::Val(stored.toText());
    return stored.toDouble();
}

QString SetupRow::text(QStringView field) const
{
    return value(field).orIfNull(Value(QString())).toText();
}

void SetupRow::store(QStringView field, const Value& value)
{
    if (!onRow())
        return;
    m_row.edit();
    m_row.setValue(field, value);
    m_row.update();
}

// A stored 0 cannot be told from an unset field, so it is replaced too. Off a row nothing is
// stored, and the answer is 0 rather than the fallback.
double SetupRow::numberOr(QStringView field, double fallback)
{
    if (number(field) == 0)
        store(field, Value(fallback));
    return number(field);
}

void SetupRow::close()
{
    if (m_row.isOpen())
        m_row.close();
}

// The marker outranks the count: a marked set with 3 chosen rows still reads "All Selected".
QString selectionSummary(const SelectionSetState& state, SummaryStyle style)
{
    if (state.markedAll)
        return QStringLiteral("All Selected");
    if (state.chosen == 0)
        return QStringLiteral("None Selected");
    return style == SummaryStyle::Counted ? QString::number(state.chosen) + QStringLiteral(" Selected")
                                          : QStringLiteral("Some Selected");
}

SelectionSet::SelectionSet(db::Database database, QString group)
    : m_database(std::move(database)), m_group(std::move(group))
{
}

SelectionSetState SelectionSet::state() const
{
    const auto count = [this](const QString& condition) {
        return m_database
            .openRecordset(
                QStringLiteral("SELECT Count(*) AS [Rows] FROM [Selections] WHERE [Group] = ? AND ") +
                    condition,
                db::RecordsetType::Snapshot, {Value(m_group), Value(markerText())})
            .value(0)
            .toDouble();
    };
    // A row without a selection is no marker: it counts among the chosen, as the set's readers take it.
    const double markers = count(QStringLiteral("[Selection] = ?"));
    // The Null test is needed because Null <> 'x' is not true in SQL; without it such a row would
    // be in neither count.
    const double others = count(QStringLiteral("([Selection] Is Null Or [Selection] <> ?)"));
    return {.markedAll = markers > 0, .chosen = qint64(others)};
}

void SelectionSet::markAll(bool all)
{
    // Deleting first leaves one marker even where the set held two, and the transaction joins both
    // steps.
    db::Transaction transaction(m_database);
    m_database.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ? AND [Selection] = ?"),
                       {Value(m_group), Value(markerText())}, db::OnRowError::Fail);
    if (all)
        m_database.execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                           {Value(m_group), Value(markerText())}, db::OnRowError::Fail);
    transaction.commit();
}

} // namespace vesk::finders
