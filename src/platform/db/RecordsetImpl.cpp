/*
 * Opens a recordset over a table, a stored query or a statement, and holds the behaviour that does
 * not depend on how rows are fetched. open() settles what the source text means and picks the
 * cursor class, which supplies navigation, reading and writing through virtual calls. Editing has
 * a fixed order: addNew() or edit() prepares the buffer, setValue() changes it and marks the field
 * dirty, and update() hands both to the cursor before leaveRow() clears them. Field names resolve
 * through maps that setFields() installs; a small cache of recent lookups points into those maps,
 * so both are replaced together.
 */
#include "platform/db/RecordsetImpl.h"

#include <cstring>

#include <QtEndian>

#include "platform/db/Catalogue.h"
#include "platform/db/DbError.h"
#include "platform/db/ForwardCursor.h"
#include "platform/db/JetSql.h"
#include "platform/db/KeysetCursor.h"
#include "platform/db/SnapshotCursor.h"
#include "platform/db/Statement.h"
#include "platform/db/Storage.h"
#include "platform/db/TableCursor.h"

namespace vesk::db {

namespace {

bool looksLikeStatement(const QString& source)
{
    // Nine characters are enough for the longest words tested: "TRANSFORM" is nine long, and
    // "PARAMETERS" is cut to "PARAMETER".
    const QString start = source.trimmed().left(9).toUpper();
    return start.startsWith(u"SELECT") || start.startsWith(u"TRANSFORM") || start.startsWith(u"(") ||
           start.startsWith(u"PARAMETER");
}

// Whether an SQLite expression (a translated default) gives the same value whenever it runs: one
// made of literals and operators does; a function call, or a keyword that reads the clock, may not.
bool isConstantExpression(const QString& sql)
{
    QChar quote;
    bool afterWord = false;
    QString word;
    for (const QChar c : sql) {
        // Text inside quotes or brackets is skipped, so a parenthesis or keyword within a literal
        // does not count. A doubled quote closes the literal and opens it again at once, which
        // comes to the same.
        if (!quote.isNull()) {
            if (c == quote || (quote == u'[' && c == u']'))
                quote = QChar();
            continue;
        }
        if (c == u'\'' || c == u'"' || c == u'[' || c == u'`') {
            quote = c;
            afterWord = false;
            continue;
        }
        if (c.isLetterOrNumber() || c == u'_') {
            word += c;
            afterWord = true;
            continue;
        }
        if (word.startsWith(u"CURRENT_", Qt::CaseInsensitive))
            return false;
        word.clear();
        // A parenthesis after a word is taken for a call, even with spaces between; one after an
        // operator only groups. So "2 * (3 + 4)" is constant and "abs(3)" is not. A word operator
        // before a parenthesis also counts as a call, which costs an evaluation per row but does
        // not change the value.
        if (c == u'(' && afterWord)
            return false;
        if (!c.isSpace())
            afterWord = false;
    }
    // The last word has no character after it to end it in the loop, so it is tested here.
    return !word.startsWith(u"CURRENT_", Qt::CaseInsensitive);
}

// The value is read before the reset, which ends the row. The statement is reset on failure too,
// so that a cached one can be run again for the next new row.
Value evaluate(Statement& statement, FieldType type)
{
    Value value;
    try {
        statement.step();
        value = statement.column(0, type);
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
    return storage::toFieldValue(value, type);
}

// A field's name in lower case, as QString::toLower gives it. Names are nearly always ASCII, lowered
// here without the Unicode tables: a snapshot sets its fields each time it runs, and a query run once
// per item of a list would spend more on its names than on its rows.
QString lowerName(const QString& name)
{
    QString lower(name.size(), Qt::Uninitialized);
    QChar* out = lower.data();
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name[i].unicode();
        if (c >= 0x80)
            return name.toLower();
        out[i] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c);
    }
    return lower;
}

} // namespace

// Each row number takes eight bytes, little-endian whatever the machine: 258 becomes 02 01 and six
// zero bytes, and two numbers make 16 bytes.
QByteArray encodeRowIds(const qint64* ids, int count)
{
    QByteArray bookmark(count * int(sizeof(qint64)), Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        qToLittleEndian<qint64>(ids[i], bookmark.data() + i * sizeof(qint64));
    return bookmark;
}

std::vector<qint64> decodeRowIds(const QByteArray& bookmark)
{
    // Counts whole groups of eight bytes: an empty bookmark gives no numbers, and 20 bytes give
    // two.
    std::vector<qint64> ids(bookmark.size() / sizeof(qint64));
    for (std::size_t i = 0; i < ids.size(); ++i)
        ids[i] = qFromLittleEndian<qint64>(bookmark.constData() + i * sizeof(qint64));
    return ids;
}

std::shared_ptr<RecordsetImpl> RecordsetImpl::open(const std::shared_ptr<Connection>& connection,
                                                   const QString& source, RecordsetType type,
                                                   const std::vector<Value>& parameters)
{
    // A table's name wins over the look of a statement: "Selections" begins with "SELECT".
    const TableInfo* table = connection->table(source.trimmed());
    // A table-type recordset needs an actual table; a statement or a stored query's name is
    // refused.
    if (type == RecordsetType::Table) {
        if (!table)
            throw DbError::of(dberr::InvalidOperation);
        return std::make_shared<TableCursor>(connection, source, table->def.name);
    }

    QString jetSql;
    if (table) {
        jetSql = QStringLiteral("SELECT * FROM [%1]").arg(table->def.name);
    } else if (looksLikeStatement(source)) {
        jetSql = source;
    } else if (auto stored = catalogue::querySql(*connection, source.trimmed())) {
        jetSql = *stored;
    } else {
        throw DbError::objectNotFound(source.trimmed());
    }

    // KeysetCursor::open() may give no cursor; the request then falls through to a snapshot, which
    // is told the type that was asked for.
    if (type == RecordsetType::Dynaset) {
        if (auto keyset = KeysetCursor::open(connection, source, jetSql, parameters))
            return keyset;
    }
    if (type == RecordsetType::ForwardOnly)
        return std::make_shared<ForwardCursor>(connection, source, jetSql, parameters);
    return std::make_shared<SnapshotCursor>(connection, source, jetSql, parameters, type);
}

RecordsetImpl::RecordsetImpl(std::shared_ptr<Connection> connection, QString name, RecordsetType type)
    : m_connection(std::move(connection)), m_name(std::move(name)), m_type(type)
{
}

RecordsetImpl::~RecordsetImpl() = default;

// A pending edit is dropped without being written, and from here on checkOpen() raises.
void RecordsetImpl::close()
{
    m_open = false;
    m_buffer.clear();
    m_editMode = EditMode::None;
}

QString RecordsetImpl::insertSql(const QString& table, const QStringList& columns)
{
    // SQLite does not accept an empty column list, so a row with no values needs this form.
    if (columns.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoteIdentifier(table));
    QStringList quoted;
    QStringList placeholders;
    for (const QString& column : columns) {
        quoted << quoteIdentifier(column);
        placeholders << QStringLiteral("?");
    }
    // The three texts go in by a single arg() call, so a "%2" inside a table or column name stays
    // text and is not filled in as a placeholder.
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(quoteIdentifier(table), quoted.join(QStringLiteral(", ")),
             placeholders.join(QStringLiteral(", ")));
}

void RecordsetImpl::checkOpen() const
{
    if (!m_open || !m_connection->isOpen())
        throw DbError(dberr::InvalidOperation, QStringLiteral("Object invalid or no longer set."));
}

Value NewRowValues::value(Connection& connection, const TableInfo& table, int field, bool numberAutoIncrement)
{
    // The worked-out defaults belong to one table at one catalogue version; a change of either
    // discards them all, as the field positions or the defaults may differ.
    if (m_table != &table || m_catalogueVersion != connection.catalogueVersion()) {
        m_table = &table;
        m_catalogueVersion = connection.catalogueVersion();
        m_starts.assign(table.def.fields.size(), std::nullopt);
    }
    const FieldDef& definition = table.def.fields[field];
    // Numbers are never kept in m_starts: each call asks the connection for one, or gives Null
    // when numbering is not wanted yet.
    if (definition.autoIncrement)
        return numberAutoIncrement ? Value(qint32(connection.reserveAutoNumber(table))) : Value::null();
    std::optional<Start>& start = m_starts[field];
    if (!start) {
        // Built aside and stored only when complete: if translating or evaluating the default
        // raises, the slot stays empty and the next call tries again.
        Start made;
        if (!definition.defaultValue.isEmpty()) {
            const QString sql = jet::translateDefaultValue(definition.defaultValue);
            made.perRow = CachedStatement(QStringLiteral("SELECT ") + sql);
            if (isConstantExpression(sql)) {
                made.value = evaluate(*made.perRow.get(connection), definition.type);
                // An empty perRow is the mark of a constant; left set, the default would be
                // evaluated for each row.
                made.perRow = CachedStatement();
            }
        } else {
            made.value = definition.type == FieldType::Boolean ? Value(false) : Value::null();
        }
        start = std::move(made);
    }
    return start->perRow.isNull() ? start->value : evaluate(*start->perRow.get(connection), definition.type);
}

std::vector<Value> NewRowValues::values(Connection& connection, const TableInfo& table,
                                        bool numberAutoIncrement)
{
    std::vector<Value> values;
    values.reserve(table.def.fields.size());
    for (int field = 0; field < int(table.def.fields.size()); ++field)
        values.push_back(value(connection, table, field, numberAutoIncrement));
    return values;
}

// Installs the fields and builds both name maps, exact and lower-case, which must agree on the
// position of a name.
void RecordsetImpl::setFields(std::vector<FieldInfo> fields)
{
    m_fields = std::move(fields);
    auto made = std::make_shared<FieldNames>();
    // Each name as given and in lower case, the table-qualified after the plain.
    std::vector<std::pair<QString, QString>> names;
    names.reserve(m_fields.size());
    for (const FieldInfo& field : m_fields) {
        names.emplace_back(field.name, lowerName(field.name));
        if (!field.sourceTable.isEmpty()) {
            const QString qualified = field.sourceTable + u'.' + field.name;
            names.emplace_back(qualified, lowerName(qualified));
        }
    }
    // Walks from the last field to the first because a later insert() replaces an earlier one.
    // With Orders.ID at 0 and Customers.ID at 1, "id" is set to 1 and then to 0, while
    // "customers.id" keeps 1.
    for (int i = int(m_fields.size()) - 1, at = int(names.size()) - 1; i >= 0; --i) {
        // A name given twice (two tables' columns of one name) answers the first; the table-qualified
        // name reaches either.
        if (!m_fields[i].sourceTable.isEmpty())
            made->positions.insert(names[at--].second, i);
        made->positions.insert(names[at--].second, i);
    }
    // The position comes from the lower-case map, so "ID" and "Id" in one set of fields both lead
    // to the first of them.
    for (const auto& [name, lower] : names)
        made->named.emplace(name.toStdU16String(), made->positions.value(lower));
    m_names = std::move(made);
    // The slots point at names held by the map just replaced, which may be gone by now, so they
    // must be emptied with it.
    m_nameSlots = {};
}

// The positions in `names` index into `fields`, so the fields must have the same names in the same
// order as those the maps were built from.
void RecordsetImpl::setFields(std::vector<FieldInfo> fields, std::shared_ptr<const FieldNames> names)
{
    m_fields = std::move(fields);
    m_names = std::move(names);
    m_nameSlots = {};
}

const FieldInfo& RecordsetImpl::fieldInfo(int position) const
{
    if (position < 0 || position >= int(m_fields.size()))
        throw DbError::of(dberr::ItemNotFound);
    return m_fields[position];
}

int RecordsetImpl::fieldPosition(QStringView name) const
{
    const std::u16string_view text(reinterpret_cast<const char16_t*>(name.utf16()), std::size_t(name.size()));
    // Multiplying spreads the address over 64 bits and the shift keeps the top five, giving 0 to
    // 31, one for each of the 32 slots.
    NameSlot& slot = m_nameSlots[(quint64(quintptr(text.data())) * 0x9E3779B97F4A7C15ull) >> 59];
    // The address alone proves nothing, since a buffer can be refilled with another name; length
    // and characters must match as well.
    if (slot.text == text.data() && slot.name->size() == text.size() &&
        std::memcmp(slot.name->data(), text.data(), text.size() * sizeof(char16_t)) == 0)
        return slot.position;
    const auto named = m_names->named.find(text);
    if (named != m_names->named.end()) {
        slot = {text.data(), &named->first, named->second};
        return named->second;
    }
    // Reached by a name in other letter case or in brackets: "[Order ID]" becomes "order id". Such
    // a find is not put in a slot, because a slot needs the exact text as its key.
    QString key = name.toString().toLower();
    if (key.startsWith(u'[') && key.endsWith(u']'))
        key = key.mid(1, key.size() - 2);
    const int position = m_names->positions.value(key, -1);
    if (position < 0)
        throw DbError::of(dberr::ItemNotFound);
    return position;
}

bool RecordsetImpl::hasField(QStringView name) const
{
    // The lower-case copy is made only when the exact spelling is not found.
    return m_names->named.contains(
               std::u16string_view(reinterpret_cast<const char16_t*>(name.utf16()), name.size())) ||
           m_names->positions.contains(name.toString().toLower());
}

Value RecordsetImpl::value(int position)
{
    checkOpen();
    // Called for its range check alone, so that a bad position raises before it indexes the buffer
    // or the row.
    fieldInfo(position);
    // During an edit the caller sees its own changes: a dirty field comes from the buffer, and an
    // untouched one from the held row if there is one. A new row is never held, so its defaults
    // come from the buffer.
    if (m_editMode != EditMode::None)
        return m_rowHeld && !m_dirty[position] ? heldValue(position) : m_buffer[position];
    return currentValue(position);
}

void RecordsetImpl::setValue(int position, const Value& value)
{
    checkOpen();
    const FieldInfo& field = fieldInfo(position);
    if (m_editMode == EditMode::None)
        throw DbError::of(dberr::UpdateWithoutEdit);
    if (!field.updatable)
        throw DbError(dberr::ReadOnly, QStringLiteral("Field '%1' can't be updated.").arg(field.name));
    // Converted to the field's type before anything is stored; if that raises, the buffer and the
    // dirty mark stay as they were.
    m_buffer[position] = storage::toFieldValue(value, field.type);
    m_dirty[position] = true;
}

void RecordsetImpl::leaveRow()
{
    m_editMode = EditMode::None;
    m_rowHeld = false;
    m_buffer.clear();
    m_dirty.clear();
}

void RecordsetImpl::addNew()
{
    checkOpen();
    if (!updatable())
        throw DbError::of(dberr::ReadOnly);
    leaveRow();
    // The defaults are not marked dirty, so writeAddNew() can tell them from values the caller
    // set. The mode changes last: if a default fails, no edit is pending.
    m_buffer = newRowValues();
    m_dirty.assign(m_fields.size(), false);
    m_editMode = EditMode::AddNew;
}

void RecordsetImpl::edit()
{
    checkOpen();
    if (!updatable())
        throw DbError::of(dberr::ReadOnly);
    leaveRow();
    if (holdRowForEdit()) {
        // Only makes room: these entries are empty until setValue() fills them, so for a held row
        // the dirty marks decide which of them count.
        m_buffer.resize(m_fields.size());
        m_rowHeld = true;
    } else {
        m_buffer = currentRow(true);
    }
    m_dirty.assign(m_fields.size(), false);
    m_editMode = EditMode::Edit;
}

void RecordsetImpl::update()
{
    checkOpen();
    if (m_editMode == EditMode::None)
        throw DbError::of(dberr::UpdateWithoutEdit);
    // A failed write keeps the edit pending, so the caller can correct it or cancel it.
    if (m_editMode == EditMode::Edit)
        writeEdit(m_buffer, m_dirty);
    else
        writeAddNew(m_buffer, m_dirty);
    leaveRow();
}

void RecordsetImpl::cancelUpdate()
{
    checkOpen();
    if (m_editMode == EditMode::None)
        throw DbError::of(dberr::UpdateWithoutEdit);
    leaveRow();
}

void RecordsetImpl::deleteRecord()
{
    checkOpen();
    if (!updatable())
        throw DbError::of(dberr::ReadOnly);
    leaveRow();
    // Called for its errors: without a current row, or on a deleted one, it raises before anything
    // is written.
    currentRow(false);
    writeDelete();
}

void RecordsetImpl::move(qint64 rows)
{
    checkOpen();
    if (rows != 0 && (bof() || eof()))
        throw DbError::of(dberr::NoCurrentRecord);
    // Stops at the end even if steps remain: from row 2 of 4, move(5) passes rows 3 and 4, reaches
    // the end and drops the other two steps.
    for (; rows > 0 && !eof(); --rows)
        moveNext();
    for (; rows < 0 && !bof(); ++rows)
        movePrevious();
}

// This and the other members that only raise OperationNotSupported are defaults for kinds of
// cursor that do not override them.
qint64 RecordsetImpl::absolutePosition() const
{
    throw DbError::of(dberr::OperationNotSupported);
}

void RecordsetImpl::setAbsolutePosition(qint64)
{
    throw DbError::of(dberr::OperationNotSupported);
}

QByteArray RecordsetImpl::lastModified() const
{
    // Empty until a cursor calls setLastModified().
    if (m_lastModified.isEmpty())
        throw DbError::of(dberr::NoCurrentRecord);
    return m_lastModified;
}

void RecordsetImpl::find(Find, const QString&)
{
    throw DbError::of(dberr::OperationNotSupported);
}

QString RecordsetImpl::index() const
{
    throw DbError::of(dberr::OperationNotSupported);
}

void RecordsetImpl::setIndex(const QString&)
{
    throw DbError::of(dberr::OperationNotSupported);
}

void RecordsetImpl::seek(QStringView, const std::vector<Value>&)
{
    throw DbError::of(dberr::OperationNotSupported);
}

} // namespace vesk::db
