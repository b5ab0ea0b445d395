#include "finders/GroupSelection.h"

#include <algorithm>
#include <optional>

#include <QHash>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "platform/runtime/Text.h"

namespace vesk::finders {

namespace {

// Where activation gathers the rows' new numbers and marks before one statement writes them all into
// the source's table; it exists only inside activation's transaction.
const QString scratchTable = QStringLiteral("~GroupSelectLines");

// Jet compares text without regard to case, and the quoting of a criterion trims the value: a stored
// choice matches its record by the same rule.
QString matchingForm(const QString& text)
{
    return vb::Trim(text).toCaseFolded();
}

// A stored choice of a numeric key, read as the number it names ("000000123" is 123).
std::optional<qint64> selectionNumber(const QString& selection)
{
    bool whole = false;
    const qint64 number = selection.trimmed().toLongLong(&whole);
    if (whole)
        return number;
    bool real = false;
    const double value = selection.trimmed().toDouble(&real);
    if (real && value == double(qint64(value)))
        return qint64(value);
    return std::nullopt;
}

// The rows of the source by their key, for finding the row a stored choice names: the first row
// with that key, as a search from the top finds it.
class KeyIndex {
public:
    KeyIndex(const std::vector<Value>& keys, bool numeric) : m_numeric(numeric)
    {
        for (std::size_t row = 0; row < keys.size(); ++row) {
            if (keys[row].isNull())
                continue;
            if (numeric) {
                const qint64 number = qint64(keys[row].toDouble());
                if (!m_numbers.contains(number))
                    m_numbers.insert(number, qint64(row));
            } else {
                const QString text = matchingForm(keys[row].toText());
                if (!m_texts.contains(text))
                    m_texts.insert(text, qint64(row));
            }
        }
    }

    // -1 when no row has the key.
    qint64 rowOf(const QString& selection) const
    {
        if (!m_numeric)
            return m_texts.value(matchingForm(selection), -1);
        const std::optional<qint64> number = selectionNumber(selection);
        return number ? m_numbers.value(*number, -1) : -1;
    }

private:
    bool m_numeric;
    QHash<qint64, qint64> m_numbers;
    QHash<QString, qint64> m_texts;
};

} // namespace

GroupSelection::GroupSelection(db::Database database, GroupSource source, QString group)
    : m_database(std::move(database)), m_source(std::move(source)), m_group(std::move(group))
{
}

bool GroupSelection::activate()
{
    db::Transaction transaction(m_database);

    std::vector<Value> keys;
    {
        db::Recordset rows = m_database.openRecordset(m_source.keySql(), db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext())
            keys.push_back(rows.value(0));
    }

    std::vector<char> chosen(keys.size(), 0);
    QStringList stale;
    bool wholeSource = false;
    m_selectedCount = 0;
    {
        const KeyIndex index(keys, m_source.numericKey);
        db::Recordset set =
            m_database.openRecordset(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                                     db::RecordsetType::Snapshot, {Value(m_group)});
        for (; !set.eof(); set.moveNext()) {
            const Value value = set.value(0);
            if (value.isNull())
                continue;
            const QString selection = value.toText();
            if (isMarkerSelection(selection)) {
                wholeSource = wholeSource || selection.compare(markAllSelection, Qt::CaseInsensitive) == 0;
                continue;
            }
            const qint64 row = index.rowOf(selection);
            if (row < 0) {
                stale << selection;
            } else if (!chosen[row]) {
                chosen[row] = 1;
                ++m_selectedCount;
            }
        }
    }

    // The record of a stale choice has gone from the source; the choice goes with it. The value is
    // bound as it is stored, so a key holding a quote is deleted only when it is truly stale.
    for (const QString& selection : stale)
        m_database.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ? AND [Selection] = ?"),
                           {Value(m_group), Value(selection)}, db::OnRowError::Fail);

    writeLinesAndMarks(keys, chosen);
    transaction.commit();
    return wholeSource;
}

void GroupSelection::writeLinesAndMarks(const std::vector<Value>& keys, const std::vector<char>& chosen)
{
    if (m_database.tableExists(scratchTable))
        m_database.dropTable(scratchTable);
    auto field = [](const char* name, db::FieldType type, int size) {
        db::FieldDef def;
        def.name = QString::fromLatin1(name);
        def.type = type;
        def.size = size;
        return def;
    };
    db::TableDef scratch;
    scratch.name = scratchTable;
    scratch.fields = {m_source.numericKey ? field("Key", db::FieldType::Long, 0)
                                          : field("Key", db::FieldType::Text, 255),
                      field("Line", db::FieldType::Long, 0), field("Mark Status", db::FieldType::Text, 1)};
    db::IndexDef byKey;
    byKey.name = QStringLiteral("Key");
    byKey.fields = {QStringLiteral("Key")};
    scratch.indexes = {byKey};
    m_database.createTable(scratch);

    const QString insert =
        QStringLiteral("INSERT INTO [%1] ([Key], [Line], [Mark Status]) VALUES (?, ?, ?)").arg(scratchTable);
    for (std::size_t row = 0; row < keys.size(); ++row) {
        if (keys[row].isNull())
            continue;
        m_database.execute(insert, {keys[row], Value(qint32(row + 1)), Value(chosen[row] ? "Y" : "N")},
                           db::OnRowError::Fail);
    }

    // Only rows whose number or mark changes are written: reopening the window on the same source and
    // set rewrites nothing.
    const QString table = db::quoteIdentifier(m_source.table);
    const QString lines = db::quoteIdentifier(scratchTable);
    m_database.execute(
        QStringLiteral("UPDATE %1 INNER JOIN %2 ON %1.%3 = %2.[Key] SET %1.[Line] = %2.[Line], "
                       "%1.[Mark Status] = %2.[Mark Status] WHERE Nz(%1.[Line], 0) <> %2.[Line] OR "
                       "Nz(%1.[Mark Status], '') <> %2.[Mark Status]")
            .arg(table, lines, db::quoteIdentifier(m_source.keyField)),
        db::OnRowError::Fail);
    m_database.dropTable(scratchTable);

    if (std::any_of(keys.begin(), keys.end(), [](const Value& key) { return key.isNull(); }))
        numberRowsWithoutKey();
}

void GroupSelection::numberRowsWithoutKey()
{
    // A row without a key has nothing to be joined on, yet it is a row of the source: it is numbered
    // in its place and shown unchosen like every other, through the rows as the window shows them.
    // Such rows are rare (a list saved without its number), so walking the source costs little.
    db::Recordset rows = m_database.openRecordset(m_source.sql());
    qint32 line = 0;
    for (; !rows.eof(); rows.moveNext()) {
        ++line;
        if (!rows.value(m_source.keyField).isNull())
            continue;
        const Value mark = rows.value(u"Mark Status");
        if (rows.value(u"Line") == Value(line) && !mark.isNull() && mark.toText() == u"N")
            continue;
        rows.edit();
        rows.setValue(u"Line", Value(line));
        rows.setValue(u"Mark Status", Value("N"));
        rows.update();
    }
}

bool GroupSelection::isChosen(const db::Recordset& rows) const
{
    const Value mark = rows.value(u"Mark Status");
    return !mark.isNull() && mark.toText().compare(u"Y", Qt::CaseInsensitive) == 0;
}

qint32 GroupSelection::line(const db::Recordset& rows) const
{
    const Value value = rows.value(u"Line");
    return value.isNull() ? 0 : value.toLong();
}

void GroupSelection::setMark(db::Recordset& rows, bool chosen)
{
    rows.edit();
    rows.setValue(u"Mark Status", Value(chosen ? "Y" : "N"));
    rows.update();
}

void GroupSelection::giveState(db::Recordset& rows, bool chosen)
{
    if (isChosen(rows) == chosen)
        return;
    const QString key = selectionText(rows.value(m_source.keyField), m_source.numericKey);
    if (chosen) {
        m_database.execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                           {Value(m_group), Value(key)}, db::OnRowError::Fail);
    } else {
        // Every copy of the key goes: a second row left behind would choose the record again at the
        // next opening. Bound, so a key holding a quote is found.
        m_database.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ? AND [Selection] = ?"),
                           {Value(m_group), Value(key)}, db::OnRowError::Fail);
    }
    setMark(rows, chosen);
    m_selectedCount += chosen ? 1 : -1;
}

void GroupSelection::choose(db::Recordset& rows)
{
    giveStateAlone(rows, true);
}

void GroupSelection::unchoose(db::Recordset& rows)
{
    giveStateAlone(rows, false);
}

void GroupSelection::giveStateAlone(db::Recordset& rows, bool chosen)
{
    db::Transaction transaction(m_database);
    const qint32 count = m_selectedCount;
    try {
        giveState(rows, chosen);
        transaction.commit();
    } catch (...) {
        m_selectedCount = count;
        throw;
    }
}

void GroupSelection::applyRange(db::Recordset& rows, qint32 startLine, bool selects)
{
    db::Transaction transaction(m_database);
    const qint32 count = m_selectedCount;
    try {
        giveState(rows, selects);
        const bool downwards = line(rows) < startLine;
        for (;;) {
            downwards ? rows.moveNext() : rows.movePrevious();
            if (rows.eof() || rows.bof())
                break;
            if (line(rows) == startLine)
                break;
            giveState(rows, selects);
        }
        transaction.commit();
    } catch (...) {
        m_selectedCount = count;
        throw;
    }
    // A start row that has gone leaves the walk at the end it reached.
    if (rows.eof() && rows.recordCount() > 0)
        rows.moveLast();
    else if (rows.bof() && rows.recordCount() > 0)
        rows.moveFirst();
}

void GroupSelection::chooseAll()
{
    const QString key = db::quoteIdentifier(m_source.keyField);
    const QString notChosen = QStringLiteral(" AND [Mark Status] <> 'Y' AND %1 Is Not Null").arg(key);
    const QString storedKey =
        m_source.numericKey ? QStringLiteral("Format(%1, \"000000000\")").arg(key) : key;
    const QString rows = QStringLiteral(" FROM %1 WHERE ").arg(db::quoteIdentifier(m_source.table)) +
                         m_source.rowCondition() + notChosen;

    db::Transaction transaction(m_database);
    const qint64 added = m_database.execute(
        QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) SELECT ?, ") + storedKey + rows,
        {Value(m_group)}, db::OnRowError::Fail);
    m_database.execute(
        QStringLiteral("UPDATE %1 SET [Mark Status] = 'Y' WHERE ").arg(db::quoteIdentifier(m_source.table)) +
            m_source.rowCondition() + notChosen,
        db::OnRowError::Fail);
    transaction.commit();
    m_selectedCount += qint32(added);
}

void GroupSelection::unchooseAll()
{
    db::Transaction transaction(m_database);
    m_database.execute(
        QStringLiteral("UPDATE %1 SET [Mark Status] = 'N' WHERE ").arg(db::quoteIdentifier(m_source.table)) +
            m_source.rowCondition() + QStringLiteral(" AND ([Mark Status] <> 'N' OR [Mark Status] Is Null)"),
        db::OnRowError::Fail);
    m_database.execute(
        QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ? AND [Selection] <> '~MARKALL'"),
        {Value(m_group)}, db::OnRowError::Fail);
    transaction.commit();
    m_selectedCount = 0;
}

void GroupSelection::setAlwaysAll(bool wholeSource)
{
    db::Transaction transaction(m_database);
    // Whatever copies there are go, so that an unchecked box stays unchecked at the next opening.
    m_database.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ? AND [Selection] = ?"),
                       {Value(m_group), Value(markAllSelection.toString())}, db::OnRowError::Fail);
    if (wholeSource)
        m_database.execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                           {Value(m_group), Value(markAllSelection.toString())}, db::OnRowError::Fail);
    transaction.commit();
}

} // namespace vesk::finders
