#include "platform/db/KeysetCursor.h"

#include <algorithm>
#include <limits>

#include <sqlite3.h>

#include <QSet>

#include "platform/db/Catalogue.h"
#include "platform/db/DbError.h"
#include "platform/db/Statement.h"
#include "platform/db/Storage.h"

namespace vesk::db {

namespace {

constexpr qint64 NoRow = std::numeric_limits<qint64>::min();
constexpr int ChunkSize = 64;

QString q(const QString& name)
{
    return jet::quoteName(name);
}

bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The table instance by whose row numbers a block of rows is read back: one with a row in every row
// and, of those, the one whose row numbers repeat least. A table on the one side of a join names the
// same row in many rows, and reading by it would fetch all of those rows for every block.
// -1 when every instance has rows without a partner.
int chooseDrivingInstance(const std::vector<qint64>& ids, int width, const std::vector<char>& seenNull)
{
    if (width == 1)
        return seenNull[0] ? -1 : 0;
    const std::size_t rows = ids.size() / std::size_t(width);
    int best = -1;
    std::size_t bestDistinct = 0;
    std::vector<qint64> column;
    column.reserve(rows);
    for (int i = 0; i < width; ++i) {
        if (seenNull[i])
            continue;
        column.clear();
        for (std::size_t row = 0; row < rows; ++row)
            column.push_back(ids[row * width + i]);
        std::sort(column.begin(), column.end());
        const auto distinct = std::size_t(std::unique(column.begin(), column.end()) - column.begin());
        if (best < 0 || distinct > bestDistinct) {
            best = i;
            bestDistinct = distinct;
        }
        if (distinct == rows)
            break;
    }
    return best;
}

} // namespace

// What a dynaset knows of its query, fixed when it opens and shared with its clones.
struct KeysetCursor::Definition {
    struct Instance {
        QString table;
        QString alias;
        std::shared_ptr<const TableInfo> info;
    };
    std::vector<Instance> instances;
    std::vector<jet::JoinKey> joinKeys;
    std::vector<int> fieldInstance; // per field: the table instance, -1 for a computed column
    std::vector<QString> fieldColumn;
    QString from;
    QString where;
    QString selectList;
    QString rowidColumns;
    QString keySql;
    std::vector<Value> parameters;
    std::vector<std::optional<FieldType>> readTypes; // per field; none: by the kind of the value
    int fetchParameters = 0;
    int deleteInstance = 0;       // the table whose row a deletion removes
    QList<int> distinctInstances; // when rows repeat the rows of these instances, only the first is kept

    int width() const { return int(instances.size()); }
    int instanceOf(const QString& alias) const
    {
        for (std::size_t i = 0; i < instances.size(); ++i)
            if (sameName(instances[i].alias, alias))
                return int(i);
        return -1;
    }
};

// The rows: for each, the row number of every table instance (NoRow where an outer join has none).
struct KeysetCursor::Keyset {
    int width = 1;
    int drivingInstance = -1; // an instance with a row in every row, by which rows are read
    std::vector<qint64> ids;
    std::vector<char> deleted;
    QHash<QByteArray, qint64> places;
    bool placesValid = false;

    qint64 size() const { return qint64(deleted.size()); }
    QByteArray keyBytes(qint64 place) const { return encodeRowIds(ids.data() + place * width, width); }
    void append(const std::vector<qint64>& key)
    {
        if (drivingInstance >= 0 && key[drivingInstance] == NoRow)
            drivingInstance = -1;
        ids.insert(ids.end(), key.begin(), key.end());
        deleted.push_back(0);
        if (placesValid)
            places.insert(keyBytes(size() - 1), size() - 1);
    }
    qint64 placeOf(const QByteArray& key)
    {
        if (!placesValid) {
            places.clear();
            places.reserve(size());
            for (qint64 place = size() - 1; place >= 0; --place)
                places.insert(keyBytes(place), place);
            placesValid = true;
        }
        return places.value(key, -1);
    }
    void replace(qint64 place, const std::vector<qint64>& key)
    {
        std::copy(key.begin(), key.end(), ids.begin() + place * width);
        placesValid = false;
    }
};

namespace {

// Whether `columns` of a table are unique by themselves: an auto-increment field or a unique index
// made of them.
bool uniqueColumns(const TableInfo& table, const QStringList& columns)
{
    for (const QString& column : columns) {
        const FieldDef* field = table.field(column);
        if (field && field->autoIncrement)
            return true;
    }
    for (const IndexDef& index : table.def.indexes) {
        if (!index.unique && !index.primary)
            continue;
        const bool covered = std::all_of(index.fields.begin(), index.fields.end(), [&](const QString& field) {
            return columns.contains(field, Qt::CaseInsensitive);
        });
        if (covered)
            return true;
    }
    return false;
}

std::vector<qint64> readKeys(Statement& statement, int first, int width, std::vector<char>& seenNull)
{
    std::vector<qint64> ids;
    while (statement.step()) {
        for (int i = 0; i < width; ++i) {
            const bool null = statement.columnIsNull(first + i);
            ids.push_back(null ? NoRow : statement.columnInteger(first + i));
            if (null)
                seenNull[i] = 1;
        }
    }
    return ids;
}

} // namespace

std::shared_ptr<KeysetCursor> KeysetCursor::open(const std::shared_ptr<Connection>& connection,
                                                 const QString& name, const QString& jetSql,
                                                 const std::vector<Value>& parameters)
{
    const QString flat = jet::flattenStoredQueries(
        jetSql, [&](const QString& candidate) { return catalogue::storedQueryText(*connection, candidate); });
    const std::optional<jet::SelectStatement> select = jet::analyzeSelect(flat, &connection->schema());
    if (!select || select->distinct || select->aggregate || select->top >= 0 || select->tables.empty())
        return nullptr;

    auto definition = std::make_shared<Definition>();
    for (const jet::FromTable& table : select->tables) {
        const TableInfo* info = connection->table(table.table);
        if (!info)
            return nullptr;
        definition->instances.push_back({info->def.name, table.instance, std::make_shared<TableInfo>(*info)});
    }
    definition->joinKeys = select->joinKeys;
    definition->from = select->from;
    definition->where = select->where;
    definition->parameters = parameters;

    // The fields, with the base column behind each.
    std::vector<FieldInfo> fields;
    std::vector<std::optional<FieldType>> expressionTypes; // per field: the type of a computed column
    QStringList selectItems;
    auto addColumn = [&](int instance, const FieldDef& column, const QString& name) {
        const auto& info = definition->instances[instance];
        fields.push_back({name, column.type, column.size, info.table, column.name, !column.autoIncrement});
        expressionTypes.push_back(std::nullopt);
        definition->fieldInstance.push_back(instance);
        definition->fieldColumn.push_back(column.name);
    };
    for (const jet::SelectItem& item : select->items) {
        if (item.star) {
            selectItems << item.expression;
            for (int i = 0; i < definition->width(); ++i) {
                if (!item.instance.isEmpty() && !sameName(definition->instances[i].alias, item.instance))
                    continue;
                for (const FieldDef& column : definition->instances[i].info->def.fields)
                    addColumn(i, column, column.name);
            }
            continue;
        }
        selectItems << item.expression + QStringLiteral(" AS ") + q(item.name);
        int instance = -1;
        if (!item.column.isEmpty()) {
            if (!item.instance.isEmpty()) {
                instance = definition->instanceOf(item.instance);
            } else {
                for (int i = 0; i < definition->width() && instance < 0; ++i)
                    if (definition->instances[i].info->field(item.column))
                        instance = i;
            }
        }
        const FieldDef* column =
            instance >= 0 ? definition->instances[instance].info->field(item.column) : nullptr;
        if (column) {
            addColumn(instance, *column, item.name);
        } else {
            fields.push_back(
                {item.name, item.type.value_or(FieldType::Memo), 0, QString(), QString(), false});
            expressionTypes.push_back(item.type);
            definition->fieldInstance.push_back(-1);
            definition->fieldColumn.push_back(QString());
        }
    }
    definition->selectList = selectItems.join(QStringLiteral(", "));
    QStringList rowids;
    for (int i = 0; i < definition->width(); ++i)
        rowids << q(definition->instances[i].alias) + QStringLiteral(".rowid");
    definition->rowidColumns = rowids.join(QStringLiteral(", "));

    // The fetch must give exactly the fields found above; otherwise the query is read as a snapshot.
    try {
        Statement probe(*connection,
                        QStringLiteral("SELECT %1, %2 FROM %3 WHERE 0")
                            .arg(definition->selectList, definition->rowidColumns, definition->from));
        if (probe.columnCount() != int(fields.size()) + definition->width())
            return nullptr;
        definition->fetchParameters = probe.parameterCount();
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (definition->fieldInstance[i] >= 0 || expressionTypes[i]) {
                definition->readTypes.push_back(fields[i].type);
                continue;
            }
            const QString declared = probe.columnDeclaredType(int(i));
            const std::optional<FieldType> type = storage::fieldTypeOf(declared);
            definition->readTypes.push_back(type);
            if (type) {
                fields[i].type = *type;
                fields[i].size = storage::sizeOf(declared);
            }
        }
    } catch (const DbError&) {
        return nullptr;
    }

    // Deletions remove the row of the first table that is not only looked up by a join.
    std::vector<bool> lookup(definition->width(), false);
    for (const jet::JoinKey& key : definition->joinKeys) {
        const int left = definition->instanceOf(key.leftInstance);
        const int right = definition->instanceOf(key.rightInstance);
        if (left < 0 || right < 0)
            continue;
        const bool leftUnique = uniqueColumns(*definition->instances[left].info, {key.leftColumn});
        const bool rightUnique = uniqueColumns(*definition->instances[right].info, {key.rightColumn});
        if (rightUnique && !leftUnique)
            lookup[right] = true;
        if (leftUnique && !rightUnique)
            lookup[left] = true;
    }
    definition->deleteInstance = 0;
    for (int i = 0; i < definition->width(); ++i) {
        if (!lookup[i]) {
            definition->deleteInstance = i;
            break;
        }
    }

    const QString clauses =
        QStringLiteral(" FROM %1%2%3")
            .arg(definition->from,
                 definition->where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + definition->where,
                 select->orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + select->orderBy);
    definition->keySql = QStringLiteral("SELECT ") + definition->rowidColumns + clauses;
    try {
        Statement check(*connection, definition->keySql);
    } catch (const DbError&) {
        // The order names an output column: read the keys behind the whole select list.
        definition->keySql =
            QStringLiteral("SELECT %1, %2").arg(definition->selectList, definition->rowidColumns) + clauses;
    }

    // DISTINCTROW over a join keeps one row per row of the tables that give fields.
    if (select->distinctRow) {
        for (int instance : definition->fieldInstance)
            if (instance >= 0 && !definition->distinctInstances.contains(instance))
                definition->distinctInstances.append(instance);
        if (definition->distinctInstances.size() == definition->width())
            definition->distinctInstances.clear();
    }

    auto cursor = std::make_shared<KeysetCursor>(connection, name, definition, std::make_shared<Keyset>());
    cursor->setFields(std::move(fields));
    cursor->requery();
    return cursor;
}

KeysetCursor::KeysetCursor(std::shared_ptr<Connection> connection, QString name,
                           std::shared_ptr<const Definition> definition, std::shared_ptr<Keyset> keys)
    : PositionalCursor(std::move(connection), std::move(name), RecordsetType::Dynaset),
      m_definition(std::move(definition)), m_keys(std::move(keys))
{
}

void KeysetCursor::requery()
{
    checkOpen();
    const Definition& definition = *m_definition;
    Statement statement(*connection(), definition.keySql);
    statement.bindAll(definition.parameters);
    const int first = statement.columnCount() - definition.width();
    std::vector<char> seenNull(definition.width(), 0);
    auto keys = std::make_shared<Keyset>();
    keys->width = definition.width();
    keys->ids = readKeys(statement, first, definition.width(), seenNull);
    if (!definition.distinctInstances.isEmpty()) {
        std::vector<qint64> kept;
        QSet<QByteArray> seen;
        const int width = definition.width();
        for (std::size_t row = 0; row * width < keys->ids.size(); ++row) {
            QByteArray identity;
            for (int instance : definition.distinctInstances)
                identity += encodeRowIds(&keys->ids[row * width + instance], 1);
            if (seen.contains(identity))
                continue;
            seen.insert(identity);
            kept.insert(kept.end(), keys->ids.begin() + row * width, keys->ids.begin() + (row + 1) * width);
        }
        keys->ids = std::move(kept);
    }
    keys->deleted.assign(keys->ids.size() / definition.width(), 0);
    keys->drivingInstance = chooseDrivingInstance(keys->ids, definition.width(), seenNull);
    m_keys = keys;
    m_chunkVersion = -1;
    m_findCache = {};
    setPlace(0);
}

qint64 KeysetCursor::rowCount() const
{
    return m_keys->size();
}

std::vector<qint64> KeysetCursor::keyAt(qint64 place) const
{
    const int width = m_keys->width;
    return std::vector<qint64>(m_keys->ids.begin() + place * width,
                               m_keys->ids.begin() + (place + 1) * width);
}

void KeysetCursor::positionChanged()
{
    m_backwards = place() < m_lastPlace;
    m_lastPlace = place();
}

// Reads the rows around `place` (ahead of it, or behind it when walking backwards) in one query.
void KeysetCursor::fetchAround(qint64 place)
{
    const Definition& definition = *m_definition;
    const int width = definition.width();
    const qint64 count = rowCount();
    const qint64 start = m_backwards ? std::max<qint64>(0, place - ChunkSize + 1) : place;
    const qint64 end = std::min<qint64>(count, start + ChunkSize);

    m_chunk.assign(end - start, {});
    m_chunkStart = start;
    m_chunkVersion = connection()->changeCount();

    struct Fetched {
        std::vector<qint64> ids;
        std::vector<Value> values;
    };
    std::vector<Fetched> fetched;
    fetched.reserve(end - start);
    auto collect = [&](Statement& statement) {
        const int columns = int(m_fields.size());
        while (statement.step()) {
            Fetched row;
            row.ids.resize(width);
            for (int i = 0; i < width; ++i)
                row.ids[i] =
                    statement.columnIsNull(columns + i) ? NoRow : statement.columnInteger(columns + i);
            row.values.reserve(columns);
            for (int i = 0; i < columns; ++i)
                row.values.push_back(statement.column(i, definition.readTypes[i]));
            fetched.push_back(std::move(row));
        }
        statement.reset();
    };

    const int driving = m_keys->drivingInstance;
    if (driving >= 0) {
        QStringList placeholders;
        for (int i = 0; i < ChunkSize; ++i)
            placeholders << QStringLiteral("?");
        const auto statement =
            connection()->cached(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4.rowid IN (%5)")
                                     .arg(definition.selectList, definition.rowidColumns, definition.from,
                                          q(definition.instances[driving].alias), placeholders.join(u',')));
        for (int i = 0; i < definition.fetchParameters; ++i)
            statement->bind(i + 1, Value::null());
        int bound = 0;
        qint64 last = NoRow;
        for (qint64 at = start; at < end; ++at) {
            last = m_keys->ids[at * width + driving];
            sqlite3_bind_int64(statement->handle(), definition.fetchParameters + ++bound, last);
        }
        while (bound < ChunkSize)
            sqlite3_bind_int64(statement->handle(), definition.fetchParameters + ++bound, last);
        collect(*statement);
    } else {
        QStringList conditions;
        for (int i = 0; i < width; ++i)
            conditions << q(definition.instances[i].alias) + QStringLiteral(".rowid IS ?");
        const auto statement =
            connection()->cached(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                                     .arg(definition.selectList, definition.rowidColumns, definition.from,
                                          conditions.join(QStringLiteral(" AND "))));
        for (qint64 at = start; at < end; ++at) {
            for (int i = 0; i < definition.fetchParameters; ++i)
                statement->bind(i + 1, Value::null());
            for (int i = 0; i < width; ++i) {
                const qint64 id = m_keys->ids[at * width + i];
                if (id == NoRow)
                    sqlite3_bind_null(statement->handle(), definition.fetchParameters + i + 1);
                else
                    sqlite3_bind_int64(statement->handle(), definition.fetchParameters + i + 1, id);
            }
            collect(*statement);
        }
    }

    // Rows found, by the row number of the instance they were looked up by.
    QMultiHash<qint64, std::size_t> byDriving;
    byDriving.reserve(qsizetype(fetched.size()));
    for (std::size_t i = 0; i < fetched.size(); ++i)
        byDriving.insert(driving >= 0 ? fetched[i].ids[driving] : 0, i);
    for (qint64 at = start; at < end; ++at) {
        const qint64* key = m_keys->ids.data() + at * width;
        std::optional<std::size_t> exact;
        std::optional<std::size_t> partner;
        for (auto it = byDriving.constFind(driving >= 0 ? key[driving] : 0);
             it != byDriving.cend() && it.key() == (driving >= 0 ? key[driving] : 0); ++it) {
            if (std::equal(key, key + width, fetched[*it].ids.begin()))
                exact = *it;
            else
                partner = *it;
        }
        if (!exact && partner && driving >= 0) {
            // A join key changed since the dynaset opened: the row now has another partner.
            m_keys->replace(at, fetched[*partner].ids);
            exact = partner;
        }
        if (!exact)
            m_keys->deleted[at] = 1;
        else
            m_chunk[at - start] = fetched[*exact].values;
    }
}

const std::vector<Value>& KeysetCursor::currentRow(bool fresh)
{
    checkOpen();
    if (!onRow())
        throw DbError::of(dberr::NoCurrentRecord);
    const qint64 at = place();
    if (fresh || m_chunkVersion != connection()->changeCount() || at < m_chunkStart ||
        at >= m_chunkStart + qint64(m_chunk.size()))
        fetchAround(at);
    if (m_keys->deleted[at])
        throw DbError::of(dberr::RecordDeleted);
    return m_chunk[at - m_chunkStart];
}

QByteArray KeysetCursor::bookmark()
{
    checkOpen();
    if (!onRow())
        throw DbError::of(dberr::NoCurrentRecord);
    return m_keys->keyBytes(place());
}

void KeysetCursor::setBookmark(const QByteArray& bookmark)
{
    checkOpen();
    const qint64 at = m_keys->placeOf(bookmark);
    if (at < 0)
        throw DbError::of(dberr::InvalidBookmark);
    setPlace(at);
}

std::shared_ptr<RecordsetImpl> KeysetCursor::clone()
{
    checkOpen();
    auto copy = std::make_shared<KeysetCursor>(connection(), name(), m_definition, m_keys);
    copy->setFields(m_fields);
    copy->setPlace(-1);
    return copy;
}

std::vector<qint64> KeysetCursor::matchingPlaces(const QString& criteria)
{
    const qint64 version = connection()->changeCount();
    if (m_findCache.version == version && m_findCache.rows == rowCount() && m_findCache.criteria == criteria)
        return m_findCache.places;

    const Definition& definition = *m_definition;
    const QString condition = jet::translateExpression(criteria);
    std::unique_ptr<Statement> statement;
    try {
        statement = std::make_unique<Statement>(
            *connection(),
            QStringLiteral("SELECT %1 FROM %2 WHERE %3(%4)")
                .arg(definition.rowidColumns, definition.from,
                     definition.where.isEmpty() ? QString()
                                                : u'(' + definition.where + QStringLiteral(") AND "),
                     condition));
    } catch (const DbError&) {
        // The criterion names output columns (aliases): judge it on the query's own rows.
        QStringList keys;
        for (int i = 0; i < definition.width(); ++i)
            keys << q(definition.instances[i].alias) + QStringLiteral(".rowid AS ") +
                        q(QStringLiteral("~key %1").arg(i));
        QStringList keyNames;
        for (int i = 0; i < definition.width(); ++i)
            keyNames << q(QStringLiteral("~key %1").arg(i));
        statement = std::make_unique<Statement>(
            *connection(),
            QStringLiteral("SELECT %1 FROM (SELECT %2, %3 FROM %4%5) WHERE %6")
                .arg(keyNames.join(QStringLiteral(", ")), definition.selectList,
                     keys.join(QStringLiteral(", ")), definition.from,
                     definition.where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + definition.where,
                     condition));
    }
    if (statement->parameterCount() == int(definition.parameters.size()))
        statement->bindAll(definition.parameters);
    std::vector<char> seenNull(definition.width(), 0);
    const std::vector<qint64> ids = readKeys(*statement, 0, definition.width(), seenNull);
    std::vector<qint64> places;
    for (std::size_t row = 0; row * definition.width() < ids.size(); ++row) {
        const qint64 at =
            m_keys->placeOf(encodeRowIds(ids.data() + row * definition.width(), definition.width()));
        if (at >= 0)
            places.push_back(at);
    }
    std::sort(places.begin(), places.end());
    m_findCache = {criteria, version, rowCount(), places};
    return places;
}

std::vector<Value> KeysetCursor::newRowValues()
{
    const Definition& definition = *m_definition;
    std::vector<Value> values;
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const int instance = definition.fieldInstance[i];
        if (instance < 0) {
            values.push_back(Value::null());
            continue;
        }
        const TableInfo& info = *definition.instances[instance].info;
        const FieldDef* field = info.field(definition.fieldColumn[i]);
        values.push_back(initialValue(*connection(), info, *field, instance == definition.deleteInstance));
    }
    return values;
}

// The current value of a column of the row that an instance has in a key.
Value KeysetCursor::partnerValue(int instance, const QString& column, const std::vector<qint64>& key) const
{
    const Definition& definition = *m_definition;
    if (key[instance] == NoRow)
        return Value::null();
    const TableInfo& info = *definition.instances[instance].info;
    const FieldDef* field = info.field(column);
    const auto statement = connection()->cached(QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
                                                    .arg(q(column), q(definition.instances[instance].table)));
    statement->bind(1, Value(double(key[instance])));
    Value value = Value::null();
    if (statement->step())
        value = statement->column(0, field ? std::optional<FieldType>(field->type) : std::nullopt);
    statement->reset();
    return value;
}

// Inserts the row of one instance with its written fields, and with the join columns that tie it
// to partners that have rows.
qint64 KeysetCursor::insertRow(int instance, const std::vector<Value>& buffer, const std::vector<bool>& dirty,
                               const std::vector<qint64>& key)
{
    const Definition& definition = *m_definition;
    const auto& target = definition.instances[instance];
    QStringList columns;
    std::vector<Value> values;
    auto set = [&](const QString& column, const Value& value) {
        if (columns.contains(column, Qt::CaseInsensitive))
            return;
        columns << column;
        values.push_back(value);
    };
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        if (definition.fieldInstance[i] != instance)
            continue;
        const FieldDef* field = target.info->field(definition.fieldColumn[i]);
        if (dirty[i] || (field && field->autoIncrement && !buffer[i].isNull()))
            set(definition.fieldColumn[i], buffer[i]);
    }
    for (const jet::JoinKey& join : definition.joinKeys) {
        const int left = definition.instanceOf(join.leftInstance);
        const int right = definition.instanceOf(join.rightInstance);
        if (left == instance && right >= 0 && key[right] != NoRow)
            set(join.leftColumn, partnerValue(right, join.rightColumn, key));
        else if (right == instance && left >= 0 && key[left] != NoRow)
            set(join.rightColumn, partnerValue(left, join.leftColumn, key));
    }
    Statement statement(*connection(), insertSql(target.table, columns));
    statement.bindAll(values);
    statement.run();
    return sqlite3_last_insert_rowid(connection()->handle());
}

// The full key of the row that the fixed instances' rows belong to now, found through the joins.
std::optional<std::vector<qint64>> KeysetCursor::resolveKey(const std::vector<qint64>& fixed) const
{
    const Definition& definition = *m_definition;
    QStringList conditions;
    std::vector<Value> values;
    for (int i = 0; i < definition.width(); ++i) {
        if (fixed[i] == NoRow)
            continue;
        conditions << q(definition.instances[i].alias) + QStringLiteral(".rowid = ?");
        values.push_back(Value(double(fixed[i])));
    }
    if (conditions.isEmpty())
        return std::nullopt;
    Statement statement(*connection(), QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
                                           .arg(definition.rowidColumns, definition.from,
                                                conditions.join(QStringLiteral(" AND "))));
    for (int i = 0; i < statement.parameterCount() - int(values.size()); ++i)
        statement.bind(i + 1, Value::null());
    const int offset = statement.parameterCount() - int(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        statement.bind(offset + int(i) + 1, values[i]);
    if (!statement.step())
        return std::nullopt;
    std::vector<qint64> key(definition.width());
    for (int i = 0; i < definition.width(); ++i)
        key[i] = statement.columnIsNull(i) ? NoRow : statement.columnInteger(i);
    return key;
}

void KeysetCursor::writeEdit(const std::vector<Value>& buffer, const std::vector<bool>& dirty)
{
    const Definition& definition = *m_definition;
    const qint64 at = place();
    std::vector<qint64> key = keyAt(at);
    std::vector<qint64> written(definition.width(), NoRow);
    bool relinked = false;

    for (int instance = 0; instance < definition.width(); ++instance) {
        QStringList assignments;
        std::vector<Value> values;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (!dirty[i] || definition.fieldInstance[i] != instance)
                continue;
            assignments << q(definition.fieldColumn[i]) + QStringLiteral(" = ?");
            values.push_back(buffer[i]);
            for (const jet::JoinKey& join : definition.joinKeys)
                if ((sameName(join.leftInstance, definition.instances[instance].alias) &&
                     sameName(join.leftColumn, definition.fieldColumn[i])) ||
                    (sameName(join.rightInstance, definition.instances[instance].alias) &&
                     sameName(join.rightColumn, definition.fieldColumn[i])))
                    relinked = true;
        }
        if (assignments.isEmpty())
            continue;
        if (key[instance] == NoRow) {
            key[instance] = insertRow(instance, buffer, dirty, key);
            relinked = true;
        } else {
            values.push_back(Value(double(key[instance])));
            Statement statement(*connection(), QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                                   .arg(q(definition.instances[instance].table),
                                                        assignments.join(QStringLiteral(", "))));
            statement.bindAll(values);
            statement.run();
        }
        written[instance] = key[instance];
    }

    if (relinked) {
        if (auto resolved = resolveKey(written)) {
            for (int i = 0; i < definition.width(); ++i)
                if (written[i] == NoRow)
                    key[i] = (*resolved)[i];
        }
    }
    if (key != keyAt(at))
        m_keys->replace(at, key);
    setLastModified(m_keys->keyBytes(at));
    m_chunkVersion = -1;
}

void KeysetCursor::writeAddNew(const std::vector<Value>& buffer, const std::vector<bool>& dirty)
{
    const Definition& definition = *m_definition;
    std::vector<bool> insert(definition.width(), false);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (dirty[i] && definition.fieldInstance[i] >= 0)
            insert[definition.fieldInstance[i]] = true;
    if (std::none_of(insert.begin(), insert.end(), [](bool b) { return b; }))
        insert[definition.deleteInstance] = true;

    std::vector<qint64> key(definition.width(), NoRow);
    for (int instance = 0; instance < definition.width(); ++instance)
        if (insert[instance])
            key[instance] = insertRow(instance, buffer, dirty, key);
    if (auto resolved = resolveKey(key)) {
        for (int i = 0; i < definition.width(); ++i)
            if (key[i] == NoRow)
                key[i] = (*resolved)[i];
    }
    m_keys->append(key);
    setLastModified(m_keys->keyBytes(m_keys->size() - 1));
}

void KeysetCursor::writeDelete()
{
    const Definition& definition = *m_definition;
    const qint64 at = place();
    const qint64 rowid = m_keys->ids[at * definition.width() + definition.deleteInstance];
    if (rowid != NoRow) {
        Statement statement(*connection(),
                            QStringLiteral("DELETE FROM %1 WHERE rowid = ?")
                                .arg(q(definition.instances[definition.deleteInstance].table)));
        statement.bind(1, Value(double(rowid)));
        statement.run();
    }
    m_keys->deleted[at] = 1;
}

} // namespace vesk::db
