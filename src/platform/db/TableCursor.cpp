#include "platform/db/TableCursor.h"

#include <algorithm>
#include <cmath>

#include <sqlite3.h>

#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"
#include "platform/db/Storage.h"

namespace vesk::db {

namespace {

// Whether a value written into a field reads back as itself, so that the cursor may keep it as the
// field's value without reading the row again. Every value does but a number SQLite stores otherwise
// (NaN as Null, -0 as 0), an amount the number it is stored as cannot carry (storage::moneyAsStored: one
// with a fraction past 274,877,906,944, some 2^51 ten-thousandths), and a text with a lone surrogate,
// which UTF-8 cannot carry.
bool readsBackAsWritten(const Value& value)
{
    switch (value.type()) {
    case ValueType::Single:
    case ValueType::Double: {
        const double number = value.toDouble();
        return !std::isnan(number) && !(number == 0 && std::signbit(number));
    }
    case ValueType::Currency: {
        const std::optional<Currency> stored = storage::moneyAsStored(value.toCurrency());
        return stored && *stored == value.toCurrency();
    }
    case ValueType::Text:
        return QStringView(value.toText()).isValidUtf16();
    default:
        return true;
    }
}

} // namespace

TableCursor::TableCursor(std::shared_ptr<Connection> connection, QString name, QString table)
    : RecordsetImpl(std::move(connection), std::move(name), RecordsetType::Table), m_table(std::move(table))
{
    const TableInfo& info = this->table();
    std::vector<FieldInfo> fields;
    for (const FieldDef& field : info.def.fields)
        fields.push_back(
            {field.name, field.type, field.size, info.def.name, field.name, !field.autoIncrement});
    setFields(std::move(fields));
    std::vector<bool> wanted(m_fields.size(), true);
    if (m_fields.size() > ReadAllFieldsUpTo) {
        std::vector<bool>& read = this->connection()->fieldsRead(m_table);
        read.resize(m_fields.size());
        wanted = read;
    }
    selectFields(wanted);
    m_writes = this->connection()->tableWrites(m_table);
    moveFirst();
}

void TableCursor::selectFields(const std::vector<bool>& wanted)
{
    QStringList columns{QStringLiteral("rowid")};
    m_columnTypes.assign(1, std::nullopt);
    m_columnOf.assign(m_fields.size(), -1);
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!wanted[i])
            continue;
        m_columnOf[i] = int(m_columnTypes.size());
        columns << quoteIdentifier(m_fields[i].name);
        m_columnTypes.push_back(m_fields[i].type);
    }
    m_selectList = columns.join(QStringLiteral(", "));
    // The statements kept read the old select list, and the rows kept are in its layout.
    m_indexReads.clear();
    m_byId = CachedStatement();
    m_seeks.clear();
    m_ahead.clear();
}

void TableCursor::addFields(const std::vector<int>& positions, bool learned)
{
    std::vector<bool> wanted(m_fields.size());
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        wanted[i] = m_columnOf[i] >= 0;
    const std::vector<bool> asRead = wanted;
    bool added = false;
    for (int position : positions) {
        added = added || !wanted[std::size_t(position)];
        wanted[std::size_t(position)] = true;
    }
    if (!added)
        return;
    // A row found deleted is no longer there to read a field from (an edit holds it past the delete).
    if (m_place == Place::Deleted)
        throw DbError::of(dberr::RecordDeleted);
    if (learned && m_fields.size() > ReadAllFieldsUpTo) {
        std::vector<bool>& read = connection()->fieldsRead(m_table);
        read.resize(m_fields.size());
        for (int position : positions)
            read[std::size_t(position)] = true;
    }
    selectFields(wanted);
    if (m_place != Place::OnRow)
        return;
    std::optional<Row> row = rowById(m_row.rowid);
    if (!row) {
        // The row stays in the layout it was read in: a move on from it reads its key there.
        selectFields(asRead);
        m_place = Place::Deleted;
        throw DbError::of(dberr::RecordDeleted);
    }
    landOn(std::move(*row), version(false));
}

bool TableCursor::holdsField(int position) const
{
    const auto at = std::size_t(position);
    return m_valuesRead || m_columnOf[at] >= 0 ||
           (!m_fieldStates.empty() && m_fieldStates[at] == FieldState::Written);
}

const TableInfo& TableCursor::table() const
{
    const TableInfo* info = connection()->table(m_table);
    if (!info)
        throw DbError(dberr::ObjectNotFound,
                      QStringLiteral("The database engine could not find the object '%1'.").arg(m_table));
    return *info;
}

bool TableCursor::bof() const
{
    return m_place == Place::BeforeFirst || m_empty;
}

bool TableCursor::eof() const
{
    return m_place == Place::AfterLast || m_empty;
}

qint64 TableCursor::recordCount()
{
    checkOpen();
    const auto statement = kept(
        m_count, [&] { return QStringLiteral("SELECT count(*) FROM %1").arg(quoteIdentifier(m_table)); });
    statement->step();
    const qint64 count = statement->columnInteger(0);
    statement->reset();
    return count;
}

std::vector<Value> TableCursor::keyOf(const Row& row) const
{
    std::vector<const unsigned char*> values;
    row.rows->locate(row.at, values);
    std::vector<Value> key;
    for (int field : m_keyFields)
        key.push_back(
            PackedRows::read(values[std::size_t(m_columnOf[std::size_t(field)])], m_fields[field].type));
    key.push_back(Value(double(row.rowid)));
    return key;
}

QString TableCursor::orderBy(Direction direction) const
{
    const QString suffix = direction == Direction::Forward ? QString() : QStringLiteral(" DESC");
    QStringList terms;
    for (int field : m_keyFields)
        terms << quoteIdentifier(m_fields[field].name) + suffix;
    terms << QStringLiteral("rowid") + suffix;
    return terms.join(QStringLiteral(", "));
}

// The condition "comes after (or before) `key` in index order" over its first `keyCount` parts;
// the last part compares inclusively when asked. Nulls sort before every value, as in the index.
QString TableCursor::beyond(Direction direction, const std::vector<Value>& key, bool inclusive, int keyCount,
                            std::vector<Value>& bindings) const
{
    auto column = [&](int part) {
        return part < int(m_keyFields.size()) ? quoteIdentifier(m_fields[m_keyFields[part]].name)
                                              : QStringLiteral("rowid");
    };
    QStringList alternatives;
    QStringList equalSoFar;
    std::vector<Value> equalBindings;
    for (int part = 0; part < keyCount; ++part) {
        const QString name = column(part);
        const Value& value = key[part];
        const bool last = part == keyCount - 1;
        QString comparison;
        std::vector<Value> comparisonBindings;
        if (direction == Direction::Forward) {
            if (value.isNull()) {
                comparison = last && inclusive ? QStringLiteral("1") : name + QStringLiteral(" IS NOT NULL");
            } else {
                comparison = name + (last && inclusive ? QStringLiteral(" >= ?") : QStringLiteral(" > ?"));
                comparisonBindings.push_back(value);
            }
        } else {
            if (value.isNull()) {
                comparison = last && inclusive ? name + QStringLiteral(" IS NULL") : QStringLiteral("0");
            } else {
                comparison =
                    QStringLiteral("(%1 %2 ? OR %1 IS NULL)").arg(name, last && inclusive ? u"<=" : u"<");
                comparisonBindings.push_back(value);
            }
        }
        QStringList term = equalSoFar;
        term << comparison;
        alternatives << QStringLiteral("(") + term.join(QStringLiteral(" AND ")) + u')';
        bindings.insert(bindings.end(), equalBindings.begin(), equalBindings.end());
        bindings.insert(bindings.end(), comparisonBindings.begin(), comparisonBindings.end());
        equalSoFar << name + QStringLiteral(" IS ?");
        equalBindings.push_back(value);
    }
    return QStringLiteral("(") + alternatives.join(QStringLiteral(" OR ")) + u')';
}

// A leading range on the first key part, put before a condition made by beyond(), lets SQLite walk
// the index instead of sorting. It leaves out the rows whose first key part is Null: going backwards
// they come last, and the caller reads them apart by firstKeyIsNull(). False when there is no index
// or the first key part is Null, and nothing was added.
bool TableCursor::addLeadingRange(Direction direction, const Value& first, QString& condition,
                                  std::vector<Value>& bindings) const
{
    if (m_keyFields.empty() || first.isNull())
        return false;
    condition =
        quoteIdentifier(m_fields[m_keyFields[0]].name) +
        (direction == Direction::Forward ? QStringLiteral(" >= ? AND ") : QStringLiteral(" <= ? AND ")) +
        condition;
    bindings.insert(bindings.begin(), first);
    return true;
}

QString TableCursor::firstKeyIsNull() const
{
    return quoteIdentifier(m_fields[m_keyFields[0]].name) + QStringLiteral(" IS NULL");
}

// The rows beyond a key without Nulls, in index order, as one statement that SQLite answers from the
// index at the key: a row value comparison (c1, c2, ...) > (?, ?, ...) is a range on the whole key,
// where the chain of alternatives of beyond() is a range on its first part only, and walks every entry
// of that first part up to the key (the history of an item, for posting). Forwards the two select the
// same rows. Backwards a row value comparison misses the rows that have a Null where they first differ
// from the key, which the index sorts first; a select of their own per key part merges them in. The
// statement comes bound; nothing when the key has a Null or there is no index: beyond() serves those.
std::shared_ptr<Statement> TableCursor::rangeStatement(Direction direction, const std::vector<Value>& key,
                                                       bool inclusive, int keyCount, int limit)
{
    if (m_keyFields.empty())
        return nullptr;
    for (int part = 0; part < keyCount; ++part)
        if (key[part].isNull())
            return nullptr;
    const bool forward = direction == Direction::Forward;
    const int fieldParts = std::min(keyCount, int(m_keyFields.size()));
    // The rows asked for are bound, so that one statement serves every read ahead of a walk.
    const auto statement = indexRead(Read::Beyond, direction, inclusive, keyCount, 0, [&] {
        auto column = [&](int part) {
            return part < int(m_keyFields.size()) ? quoteIdentifier(m_fields[m_keyFields[part]].name)
                                                  : QStringLiteral("rowid");
        };
        const QString select =
            QStringLiteral("SELECT %1 FROM %2 WHERE ").arg(m_selectList, quoteIdentifier(m_table));
        QStringList columns;
        QStringList marks;
        for (int part = 0; part < keyCount; ++part) {
            columns << column(part);
            marks << QStringLiteral("?");
        }
        const QString comparison =
            QString::fromUtf16(forward ? (inclusive ? u">=" : u">") : (inclusive ? u"<=" : u"<"));
        QStringList selects{select + QStringLiteral("(%1) %2 (%3)")
                                         .arg(columns.join(QStringLiteral(", ")), comparison,
                                              marks.join(QStringLiteral(", ")))};
        // Backwards, the rows whose first `nullPart` parts equal the key's and whose next part is Null
        // (the row number, a last part, is never Null).
        for (int nullPart = forward ? -1 : fieldParts - 1; nullPart >= 0; --nullPart) {
            QStringList terms;
            for (int part = 0; part < nullPart; ++part)
                terms << column(part) + QStringLiteral(" = ?");
            terms << column(nullPart) + QStringLiteral(" IS NULL");
            selects << select + terms.join(QStringLiteral(" AND "));
        }
        return selects.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY ") +
               orderBy(direction) + QStringLiteral(" LIMIT ?");
    });
    int place = 0;
    for (int part = 0; part < keyCount; ++part)
        statement->bind(++place, key[part]);
    for (int nullPart = forward ? -1 : fieldParts - 1; nullPart >= 0; --nullPart)
        for (int part = 0; part < nullPart; ++part)
            statement->bind(++place, key[part]);
    statement->bindInteger(++place, limit);
    return statement;
}

// Backwards, the rows before a key without Nulls that share its field parts but the last two, as one
// range on the index: those parts equal to the key's, the next to last at or below the key's, and
// where it equals the key's, the last field part Null or the rest of the key below the key's. Each key
// part is bound once. Its rows are the first rows rangeStatement() gives as long as there are as many
// as asked for: the rows left out (a Null in the next to last part, or other values in the parts held
// equal) all come after them (readRange() checks). Nothing for a key of one field part, whose range
// could not be read from the index.
std::shared_ptr<Statement> TableCursor::nearStatement(const std::vector<Value>& key, bool inclusive,
                                                      int keyCount, int limit)
{
    if (m_keyFields.empty())
        return nullptr;
    for (int part = 0; part < keyCount; ++part)
        if (key[part].isNull())
            return nullptr;
    const int nullPart = std::min(keyCount, int(m_keyFields.size())) - 1;
    if (nullPart < 1)
        return nullptr;
    const auto statement = indexRead(Read::Near, Direction::Backward, inclusive, keyCount, 0, [&] {
        auto column = [&](int part) {
            return part < int(m_keyFields.size()) ? quoteIdentifier(m_fields[m_keyFields[part]].name)
                                                  : QStringLiteral("rowid");
        };
        auto mark = [](int part) { return QStringLiteral("?%1").arg(part + 1); };
        QStringList terms;
        for (int part = 0; part + 1 < nullPart; ++part)
            terms << column(part) + QStringLiteral(" = ") + mark(part);
        const QString nextToLast = column(nullPart - 1);
        terms << nextToLast + QStringLiteral(" <= ") + mark(nullPart - 1);
        QStringList rest;
        QStringList restMarks;
        for (int part = nullPart; part < keyCount; ++part) {
            rest << column(part);
            restMarks << mark(part);
        }
        terms << QStringLiteral("(%1 <> %2 OR %3 IS NULL OR (%4) %5 (%6))")
                     .arg(nextToLast, mark(nullPart - 1), column(nullPart), rest.join(QStringLiteral(", ")),
                          inclusive ? QStringLiteral("<=") : QStringLiteral("<"),
                          restMarks.join(QStringLiteral(", ")));
        return QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT %5")
            .arg(m_selectList, quoteIdentifier(m_table), terms.join(QStringLiteral(" AND ")),
                 orderBy(Direction::Backward), mark(keyCount));
    });
    for (int part = 0; part < keyCount; ++part)
        statement->bind(part + 1, key[part]);
    statement->bindInteger(keyCount + 1, limit);
    return statement;
}

bool TableCursor::readRange(Direction direction, const std::vector<Value>& key, bool inclusive, int keyCount,
                            int limit, std::deque<Row>& rows)
{
    // Backwards the rows with a Null in a key part after the first are read by a range of their own
    // (rangeStatement), where a posting walks back from a key through the records of one item: they
    // are needed only when the item's records before the key are fewer than asked for.
    if (direction == Direction::Backward) {
        if (const auto near = nearStatement(key, inclusive, keyCount, limit)) {
            readAll(*near, rows);
            if (int(rows.size()) == limit)
                return true;
            rows.clear();
        }
    }
    const auto statement = rangeStatement(direction, key, inclusive, keyCount, limit);
    if (!statement)
        return false;
    readAll(*statement, rows);
    return true;
}

TableCursor::Row TableCursor::readRow(const Statement& statement, std::shared_ptr<PackedRows>& rows) const
{
    if (!rows)
        rows = std::make_shared<PackedRows>(int(m_columnTypes.size()));
    Row row;
    row.rowid = statement.columnInteger(0);
    row.at = rows->size();
    rows->append(statement.handle(), m_columnTypes);
    row.rows = rows;
    return row;
}

std::optional<TableCursor::Row> TableCursor::firstRow(const QString& sql,
                                                      const std::vector<Value>& bindings) const
{
    const auto statement = connection()->cached(sql);
    statement->bindAll(bindings);
    return firstRow(*statement);
}

std::optional<TableCursor::Row> TableCursor::firstRow(Statement& statement) const
{
    std::optional<Row> row;
    std::shared_ptr<PackedRows> rows;
    if (statement.step())
        row = readRow(statement, rows);
    statement.reset();
    return row;
}

std::optional<TableCursor::Row> TableCursor::rowById(qint64 rowid) const
{
    const auto statement = kept(m_byId, [&] { return selectFrom() + QStringLiteral(" WHERE rowid = ?"); });
    statement->bindInteger(1, rowid);
    std::optional<Row> row;
    std::shared_ptr<PackedRows> rows;
    if (statement->step())
        row = readRow(*statement, rows);
    statement->reset();
    return row;
}

bool TableCursor::onlyOwnWriteSince(const Version& version, const Version& before) const
{
    const Version now = this->version();
    return version == before && now.rows == before.rows + 1 && now.others == before.others &&
           now.file == before.file;
}

TableCursor::Version TableCursor::version(bool lookAtFile) const
{
    return connection()->tableVersion(m_writes, lookAtFile);
}

void TableCursor::landOn(Row row, const Version& version)
{
    m_row = std::move(row);
    m_row.rows->locate(m_row.at, m_located);
    m_valuesRead = false;
    m_fieldStates.clear();
    m_toReread = false;
    m_rowVersion = version;
    m_place = Place::OnRow;
    m_empty = false;
}

void TableCursor::fetch(Direction direction, bool fromEnd, int limit)
{
    m_ahead.clear();
    m_aheadDirection = direction;
    m_aheadVersion = version(false);

    auto read = [&](const QString& sql, const std::vector<Value>& bindings) {
        const auto statement = connection()->cached(sql);
        statement->bindAll(bindings);
        readAll(*statement, m_ahead);
    };
    auto run = [&](const QString& condition, const std::vector<Value>& bindings, int rows) {
        read(QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4 LIMIT %5")
                 .arg(m_selectList, quoteIdentifier(m_table),
                      condition.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition,
                      orderBy(direction))
                 .arg(rows),
             bindings);
    };

    if (fromEnd) {
        readAll(
            *indexRead(Read::FromEnd, direction, false, 0, limit,
                       [&] {
                           return selectFrom() +
                                  QStringLiteral(" ORDER BY %1 LIMIT %2").arg(orderBy(direction)).arg(limit);
                       }),
            m_ahead);
        return;
    }
    const std::vector<Value> key = keyOf(m_row);
    if (readRange(direction, key, false, int(key.size()), limit, m_ahead))
        return;
    std::vector<Value> bindings;
    QString condition = beyond(direction, key, false, int(key.size()), bindings);
    const bool ranged = addLeadingRange(direction, key[0], condition, bindings);
    run(condition, bindings, limit);
    if (ranged && direction == Direction::Backward && int(m_ahead.size()) < limit)
        run(firstKeyIsNull(), {}, limit - int(m_ahead.size()));
}

void TableCursor::readAll(Statement& statement, std::deque<Row>& rows) const
{
    std::shared_ptr<PackedRows> packed;
    try {
        while (statement.step())
            rows.push_back(readRow(statement, packed));
    } catch (...) {
        statement.reset();
        throw;
    }
    statement.reset();
}

void TableCursor::step(Direction direction)
{
    if (m_walkShape != 0 && direction == m_walkDirection)
        ++m_walkSteps;
    const bool fromEnd = (direction == Direction::Forward && m_place == Place::BeforeFirst) ||
                         (direction == Direction::Backward && m_place == Place::AfterLast);
    if (fromEnd || m_ahead.empty() || m_aheadDirection != direction || m_aheadVersion != version(false)) {
        // Rows read ahead and dropped unread (the walk turned, or another writer came in between, as
        // between the lines of a posting) ask for fewer next time; rows used up, for more.
        if (!m_ahead.empty())
            m_readAhead = std::max(1, m_readAhead / 2);
        else if (m_walking)
            m_readAhead = std::min(2 * m_readAhead, ReadAhead);
        m_walking = true;
        fetch(direction, fromEnd, m_readAhead);
    }
    if (m_ahead.empty()) {
        m_place = direction == Direction::Forward ? Place::AfterLast : Place::BeforeFirst;
        return;
    }
    landOn(std::move(m_ahead.front()), m_aheadVersion);
    m_ahead.pop_front();
}

void TableCursor::startWalk(quint32 seekShape, Direction direction)
{
    if (m_walkShape != 0) {
        WalkLengths& lengths = m_walkLengths[m_walkShape];
        lengths.steps[lengths.next] = m_walkSteps;
        lengths.next = (lengths.next + 1) % lengths.steps.size();
    }
    m_walkShape = seekShape;
    m_walkDirection = direction;
    m_walkSteps = 0;
    m_readAhead = FirstReadAhead;
    m_walking = false;
}

void TableCursor::moveFirst()
{
    checkOpen();
    leaveRow();
    startWalk();
    m_place = Place::BeforeFirst;
    step(Direction::Forward);
    m_empty = m_place != Place::OnRow; // no rows: both ends at once
}

void TableCursor::moveLast()
{
    checkOpen();
    leaveRow();
    startWalk();
    m_place = Place::AfterLast;
    step(Direction::Backward);
    m_empty = m_place != Place::OnRow;
}

void TableCursor::moveNext()
{
    checkOpen();
    leaveRow();
    if (m_place == Place::AfterLast)
        throw DbError::of(dberr::NoCurrentRecord);
    step(Direction::Forward);
}

void TableCursor::movePrevious()
{
    checkOpen();
    leaveRow();
    if (m_place == Place::BeforeFirst)
        throw DbError::of(dberr::NoCurrentRecord);
    step(Direction::Backward);
}

// Rereads the row only when its table was written since it was read, fresh or not: until then it is
// as the database holds it.
void TableCursor::refresh(int position)
{
    checkOpen();
    if (m_place == Place::Deleted)
        throw DbError::of(dberr::RecordDeleted);
    if (m_place != Place::OnRow)
        throw DbError::of(dberr::NoCurrentRecord);
    const bool written =
        position < 0 ? m_toReread
                     : !m_fieldStates.empty() && m_fieldStates[std::size_t(position)] == FieldState::ToReread;
    if (written || m_rowVersion != version(false)) {
        std::optional<Row> row = rowById(m_row.rowid);
        if (!row) {
            m_place = Place::Deleted;
            throw DbError::of(dberr::RecordDeleted);
        }
        landOn(std::move(*row), version(false));
    }
}

const std::vector<Value>& TableCursor::currentRow(bool)
{
    refresh();
    if (!m_valuesRead) {
        // The whole row, for this cursor alone: the fields its callers read one by one are the ones
        // worth reading with every row. A row read again is read with every field, those this cursor
        // wrote too, as reading it again forgets the values written.
        std::vector<int> missing;
        bool reread = false;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (m_columnOf[i] >= 0)
                continue;
            missing.push_back(int(i));
            reread = reread || !holdsField(int(i));
        }
        if (reread)
            addFields(missing, false);
        m_values.clear();
        m_values.reserve(m_fields.size());
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            m_values.push_back(fieldValue(int(i)));
        m_valuesRead = true;
    }
    return m_values;
}

Value TableCursor::fieldValue(int position) const
{
    const auto at = std::size_t(position);
    if (m_valuesRead)
        return m_values[at];
    if (!m_fieldStates.empty() && m_fieldStates[at] == FieldState::Written)
        return m_written[at];
    return PackedRows::read(m_located[std::size_t(m_columnOf[at])], m_fields[at].type);
}

Value TableCursor::currentValue(int position)
{
    refresh(position);
    if (!holdsField(position))
        addFields({position}, true);
    return fieldValue(position);
}

// The row stays as refresh() leaves it while the edit lasts: every move ends the edit first.
bool TableCursor::holdRowForEdit()
{
    refresh();
    return true;
}

Value TableCursor::heldValue(int position)
{
    if (!holdsField(position))
        addFields({position}, true);
    return fieldValue(position);
}

void TableCursor::positionOn(qint64 rowid)
{
    std::optional<Row> row = rowById(rowid);
    if (!row)
        throw DbError::of(dberr::InvalidBookmark);
    landOn(std::move(*row), version(false));
    m_ahead.clear();
    startWalk();
}

QByteArray TableCursor::bookmark()
{
    checkOpen();
    if (m_place != Place::OnRow)
        throw DbError::of(dberr::NoCurrentRecord);
    return encodeRowIds(&m_row.rowid, 1);
}

void TableCursor::setBookmark(const QByteArray& bookmark)
{
    checkOpen();
    leaveRow();
    const std::vector<qint64> ids = decodeRowIds(bookmark);
    if (ids.size() != 1)
        throw DbError::of(dberr::InvalidBookmark);
    positionOn(ids[0]);
}

QString TableCursor::index() const
{
    return m_index;
}

void TableCursor::setIndex(const QString& indexName)
{
    checkOpen();
    leaveRow();
    std::vector<int> keyFields;
    QString name;
    bool unique = false;
    if (!indexName.isEmpty()) {
        const TableInfo& info = table();
        const IndexDef* index = info.index(indexName);
        if (!index)
            throw DbError(dberr::NoIndex,
                          QStringLiteral("'%1' isn't an index in this table.").arg(indexName));
        for (const QString& field : index->fields)
            keyFields.push_back(fieldPosition(field));
        name = index->name;
        unique = (index->unique || index->primary) && index->condition.isEmpty();
    }
    m_keyFields = std::move(keyFields);
    m_uniqueKey = unique;
    m_index = name;
    m_indexReads.clear();
    m_seeks.clear();
    m_ahead.clear();
    // The walks and seeks read the key of the rows they stand on.
    m_place = Place::BeforeFirst;
    addFields(m_keyFields, true);
    moveFirst();
}

void TableCursor::seek(QStringView comparison, const std::vector<Value>& keys)
{
    checkOpen();
    leaveRow();
    if (m_keyFields.empty())
        throw DbError(dberr::NoIndex, QStringLiteral("Operation invalid without a current index."));
    if (keys.empty() || keys.size() > m_keyFields.size())
        throw DbError::of(dberr::InvalidArgument);

    std::vector<Value> key;
    for (std::size_t i = 0; i < keys.size(); ++i)
        key.push_back(storage::toFieldValue(keys[i], m_fields[m_keyFields[i]].type));
    const int count = int(key.size());

    const QStringView op = comparison.trimmed();
    Direction direction = Direction::Forward;
    bool inclusive = true;
    quint32 comparisonCode = 0;
    if (op == u"=") {
    } else if (op == u">=") {
        comparisonCode = 1;
    } else if (op == u">") {
        inclusive = false;
        comparisonCode = 2;
    } else if (op == u"<=") {
        direction = Direction::Backward;
        comparisonCode = 3;
    } else if (op == u"<") {
        direction = Direction::Backward;
        inclusive = false;
        comparisonCode = 4;
    } else {
        throw DbError::of(dberr::InvalidArgument);
    }

    // The rows that follow the one a range seek finds are the rows a walk from it steps to: it reads
    // those that every one of the last walks from a seek of its shape took, and at least the few that
    // the longest of them took.
    const quint32 walkShape = op == u"=" ? 0
                                         : 1u << 31 | quint32(direction == Direction::Forward) << 30 |
                                               quint32(inclusive) << 29 | quint32(count);
    startWalk(walkShape, direction);
    int ahead = 0;
    int firstReadAhead = FirstReadAhead;
    if (const auto walked = m_walkLengths.find(walkShape); walkShape != 0 && walked != m_walkLengths.end()) {
        ahead = std::max(std::min(walked->second.shortest(), ReadAhead),
                         std::min(walked->second.longest(), FirstReadAhead));
        firstReadAhead = std::clamp(walked->second.longest(), FirstReadAhead, ReadAhead);
    }

    // A seek lands without a read on the row stood on, or on the rows a kept seek of the same key found
    // while the table stands as it stood then. Only then is the file looked at for another connection's
    // write (outside a transaction a statement of its own): a seek that reads finds what the file holds.
    const quint32 seekShape = comparisonCode << 16 | quint32(count);
    const auto keptResult = [&](const Version& at) -> const SeekResult* {
        for (const SeekResult& result : m_seeks)
            if (result.shape == seekShape && result.version == at && result.key == key)
                return &result;
        return nullptr;
    };
    Version before = version(false);
    bool onKey = op == u"=" && standsOnKey(key, before);
    const SeekResult* kept = onKey ? nullptr : keptResult(before);
    if (onKey || kept) {
        if (const Version looked = version(); looked != before) {
            before = looked;
            onKey = false;
            kept = nullptr;
        }
    }
    if (onKey) {
        setNoMatch(false);
        m_ahead.clear();
        return;
    }
    if (kept) {
        // The table is as it was when this seek was made: it finds the same rows.
        land(*kept, direction, firstReadAhead);
        return;
    }

    std::vector<Value> bindings;
    QString condition;
    bool ranged = false;
    std::shared_ptr<Statement> indexed;
    SeekResult result{seekShape, key, before, std::nullopt, {}};
    bool read = false;
    if (op == u"=") {
        indexed = indexRead(Read::Equal, direction, true, count, 1, [&] {
            QStringList equal;
            for (int part = 0; part < count; ++part)
                equal << quoteIdentifier(m_fields[m_keyFields[part]].name) + QStringLiteral(" = ?");
            return selectFrom() + QStringLiteral(" WHERE %1 ORDER BY %2 LIMIT 1")
                                      .arg(equal.join(QStringLiteral(" AND ")), orderBy(direction));
        });
        for (int part = 0; part < count; ++part)
            indexed->bind(part + 1, key[part]);
    } else {
        read = readRange(direction, key, inclusive, count, 1 + ahead, result.ahead);
        if (!read) {
            condition = beyond(direction, key, inclusive, count, bindings);
            ranged = addLeadingRange(direction, key[0], condition, bindings);
        }
    }

    auto findOne = [&](const QString& where, const std::vector<Value>& values) {
        return firstRow(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 LIMIT 1")
                            .arg(m_selectList, quoteIdentifier(m_table), where, orderBy(direction)),
                        values);
    };
    if (indexed)
        readAll(*indexed, result.ahead);
    if (indexed || read) {
        if (!result.ahead.empty()) {
            result.found = std::move(result.ahead.front());
            result.ahead.pop_front();
        }
    } else {
        result.found = findOne(condition, bindings);
        if (!result.found && direction == Direction::Backward && ranged)
            result.found = findOne(firstKeyIsNull(), {});
    }
    // Results of an earlier state of the table never serve again.
    std::erase_if(m_seeks, [&](const SeekResult& kept) { return kept.version != before; });
    if (m_seeks.size() == SeeksKept)
        m_seeks.pop_front();
    m_seeks.push_back(result);
    land(result, direction, firstReadAhead);
}

// The row of a unique key is the only row a seek of that key can find: when the cursor stands on it and
// only this cursor wrote the table since it was read (no other connection wrote the file either), it is
// that row as the table holds it.
bool TableCursor::standsOnKey(const std::vector<Value>& key, const Version& now) const
{
    if (!m_uniqueKey || key.size() != m_keyFields.size() || m_place != Place::OnRow || m_toReread ||
        m_rowVersion != now)
        return false;
    for (std::size_t part = 0; part < key.size(); ++part)
        if (key[part].isNull() || fieldValue(m_keyFields[part]) != key[part])
            return false;
    return true;
}

void TableCursor::land(const SeekResult& result, Direction direction, int firstReadAhead)
{
    setNoMatch(!result.found);
    m_ahead = result.ahead;
    m_readAhead = firstReadAhead;
    if (result.found) {
        landOn(*result.found, result.version);
        if (!m_ahead.empty()) {
            m_aheadDirection = direction;
            m_aheadVersion = result.version;
            m_readAhead = int(m_ahead.size());
            m_walking = true;
        }
    } else {
        m_ahead.clear();
        m_place = direction == Direction::Forward ? Place::AfterLast : Place::BeforeFirst;
    }
}

void TableCursor::requery()
{
    checkOpen();
    moveFirst();
}

std::shared_ptr<RecordsetImpl> TableCursor::clone()
{
    checkOpen();
    auto copy = std::make_shared<TableCursor>(connection(), name(), m_table);
    copy->m_keyFields = m_keyFields;
    copy->m_uniqueKey = m_uniqueKey;
    copy->m_index = m_index;
    copy->m_place = Place::BeforeFirst;
    copy->addFields(m_keyFields, false);
    copy->m_ahead.clear();
    return copy;
}

std::vector<Value> TableCursor::newRowValues()
{
    return m_newRows.values(*connection(), table(), true);
}

template <class Sql>
std::shared_ptr<Statement> TableCursor::kept(CachedStatement& statement, const Sql& sql) const
{
    if (statement.isNull())
        statement = CachedStatement(sql());
    return statement.get(*connection());
}

template <class Sql>
std::shared_ptr<Statement> TableCursor::indexRead(Read read, Direction direction, bool inclusive,
                                                  int keyCount, int limit, const Sql& sql)
{
    // Key parts and rows asked for are few: an index has at most ten fields, a read ahead 64 rows.
    const quint32 shape = quint32(read) << 28 | quint32(direction == Direction::Forward) << 27 |
                          quint32(inclusive) << 26 | quint32(keyCount) << 16 | quint32(limit);
    return kept(m_indexReads[shape], sql);
}

QString TableCursor::selectFrom() const
{
    return QStringLiteral("SELECT %1 FROM %2").arg(m_selectList, quoteIdentifier(m_table));
}

void TableCursor::writeEdit(const std::vector<Value>& buffer, const std::vector<bool>& dirty)
{
    // The fields written, in field order: an edit sets a few fields of a row of up to a hundred.
    std::vector<std::size_t> fields;
    bool keyWritten = false;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!dirty[i])
            continue;
        fields.push_back(i);
        keyWritten =
            keyWritten || std::find(m_keyFields.begin(), m_keyFields.end(), int(i)) != m_keyFields.end();
    }
    if (!fields.empty()) {
        const auto statement = kept(m_updates[dirty], [&] {
            QStringList assignments;
            for (const std::size_t i : fields)
                assignments << quoteIdentifier(m_fields[i].name) + QStringLiteral(" = ?");
            return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                .arg(quoteIdentifier(m_table), assignments.join(QStringLiteral(", ")));
        });
        const Version before = version();
        int place = 0;
        for (const std::size_t i : fields)
            statement->bind(++place, buffer[i]);
        statement->bindInteger(place + 1, m_row.rowid);
        statement->runAndReset();
        const bool rowAsRead = !keyWritten && onlyOwnWriteSince(m_rowVersion, before);
        if (!keyWritten && onlyOwnWriteSince(m_aheadVersion, before))
            m_aheadVersion = version();
        if (rowAsRead) {
            // Only the fields written changed, to the values written (a trigger that changed one
            // would have written a second row): the row is not read again for them, but for a value
            // that SQLite stores otherwise than it was given.
            if (m_fieldStates.empty()) {
                m_fieldStates.assign(m_fields.size(), FieldState::AsRead);
                m_written.resize(m_fields.size());
            }
            for (const std::size_t i : fields) {
                if (readsBackAsWritten(buffer[i])) {
                    m_fieldStates[i] = FieldState::Written;
                    m_written[i] = buffer[i];
                    if (m_valuesRead)
                        m_values[i] = buffer[i];
                } else {
                    m_fieldStates[i] = FieldState::ToReread;
                    m_toReread = true;
                    m_valuesRead = false;
                }
            }
            m_rowVersion = version();
        } else {
            m_rowVersion = Version{};
        }
    }
    setLastModified(encodeRowIds(&m_row.rowid, 1));
    // A new key moves the row in the index: the walk goes on from where it is now. Otherwise the row
    // (or a field written) is read again only when it is read.
    if (keyWritten)
        currentRow(true);
}

void TableCursor::writeAddNew(const std::vector<Value>& buffer, const std::vector<bool>& dirty)
{
    const TableInfo& info = table();
    std::vector<bool> pattern = dirty;
    std::vector<Value> bindings;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (!dirty[i] && int(i) != info.autoIncrementField)
            continue;
        pattern[i] = true;
        bindings.push_back(buffer[i]);
    }
    const auto statement = kept(m_inserts[pattern], [&] {
        QStringList columns;
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (pattern[i])
                columns << m_fields[i].name;
        return insertSql(m_table, columns);
    });
    const Version before = version();
    statement->execute(bindings);
    // A new row changes no other: the current one stays as read. Where it lands among the rows read
    // ahead is not known, so those are read again.
    if (onlyOwnWriteSince(m_rowVersion, before))
        m_rowVersion = version();
    const qint64 rowid = sqlite3_last_insert_rowid(connection()->handle());
    setLastModified(encodeRowIds(&rowid, 1));
}

void TableCursor::writeDelete()
{
    const auto statement = kept(m_delete, [&] {
        return QStringLiteral("DELETE FROM %1 WHERE rowid = ?").arg(quoteIdentifier(m_table));
    });
    const Version before = version();
    statement->bindInteger(1, m_row.rowid);
    statement->runAndReset();
    if (onlyOwnWriteSince(m_aheadVersion, before))
        m_aheadVersion = version();
    m_place = Place::Deleted;
}

} // namespace vesk::db
