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
    // The values of the statement's "?" placeholders, by the clause they stand in: the select list,
    // FROM (with its ON conditions), WHERE and ORDER BY. Each statement the cursor runs binds those
    // of the clauses it repeats, in the order they come in its text.
    std::vector<Value> selectParameters;
    std::vector<Value> fromParameters;
    std::vector<Value> whereParameters;
    std::vector<Value> orderParameters;
    bool keySqlHasSelectList = false;
    std::vector<std::optional<FieldType>> readTypes; // per field; none: by the kind of the value
    std::vector<int> fieldColumnPosition;            // per field: its column in its instance's table
    int deleteInstance = 0;                          // the table whose row a deletion removes
    QList<int> distinctInstances; // when rows repeat the rows of these instances, only the first is kept

    int width() const { return int(instances.size()); }
    int instanceOf(const QString& alias) const
    {
        for (std::size_t i = 0; i < instances.size(); ++i)
            if (sameName(instances[i].alias, alias))
                return int(i);
        return -1;
    }
    // Binds the parameters of the select list and FROM, which every statement reading the fields
    // starts with; answers the number bound.
    int bindFieldParameters(Statement& statement) const
    {
        int position = 0;
        for (const auto* values : {&selectParameters, &fromParameters})
            for (const Value& value : *values)
                statement.bind(++position, value);
        return position;
    }
    int bindFromParameters(Statement& statement) const
    {
        int position = 0;
        for (const Value& value : fromParameters)
            statement.bind(++position, value);
        return position;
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
        definition->fieldColumnPosition.push_back(info.info->position(column.name));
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
        selectItems << item.expression + QStringLiteral(" AS ") + quoteIdentifier(item.name);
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
            definition->fieldColumnPosition.push_back(-1);
        }
    }
    definition->selectList = selectItems.join(QStringLiteral(", "));
    QStringList rowids;
    for (int i = 0; i < definition->width(); ++i)
        rowids << quoteIdentifier(definition->instances[i].alias) + QStringLiteral(".rowid");
    definition->rowidColumns = rowids.join(QStringLiteral(", "));

    // The fetch must give exactly the fields found above; otherwise the query is read as a snapshot.
    // An error preparing it is the query's own (a misspelt name, a missing table) and is raised.
    Statement probe(*connection,
                    QStringLiteral("SELECT %1, %2 FROM %3 WHERE 0")
                        .arg(definition->selectList, definition->rowidColumns, definition->from));
    if (probe.columnCount() != int(fields.size()) + definition->width())
        return nullptr;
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

    const QString where =
        definition->where.isEmpty() ? QString() : QStringLiteral(" WHERE ") + definition->where;
    const QString orderBy =
        select->orderBy.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + select->orderBy;
    const QString wholeKeySql = QStringLiteral("SELECT %1, %2 FROM %3")
                                    .arg(definition->selectList, definition->rowidColumns, definition->from) +
                                where + orderBy;

    // Which placeholders stand in which clause, counted on statements made of the clauses in turn
    // (each with the select list, whose output names WHERE and ORDER BY may use).
    {
        const int from =
            Statement(*connection, QStringLiteral("SELECT 1 FROM %1 WHERE 0").arg(definition->from))
                .parameterCount();
        const int upToFrom = probe.parameterCount();
        const int upToWhere =
            where.isEmpty()
                ? upToFrom
                : Statement(
                      *connection,
                      QStringLiteral("SELECT %1 FROM %2").arg(definition->selectList, definition->from) +
                          where)
                      .parameterCount();
        const int all = Statement(*connection, wholeKeySql).parameterCount();
        if (all != int(parameters.size()))
            throw DbError(dberr::TooFewParameters,
                          QStringLiteral("Too few parameters. Expected %1.").arg(all), wholeKeySql);
        auto slice = [&](int first, int end) {
            return std::vector<Value>(parameters.begin() + first, parameters.begin() + end);
        };
        definition->selectParameters = slice(0, upToFrom - from);
        definition->fromParameters = slice(upToFrom - from, upToFrom);
        definition->whereParameters = slice(upToFrom, upToWhere);
        definition->orderParameters = slice(upToWhere, all);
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

    definition->keySql =
        QStringLiteral("SELECT %1 FROM %2").arg(definition->rowidColumns, definition->from) + where + orderBy;
    try {
        Statement check(*connection, definition->keySql);
    } catch (const DbError&) {
        // The order names an output column: read the keys behind the whole select list.
        definition->keySql = wholeKeySql;
        definition->keySqlHasSelectList = true;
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
    {
        std::vector<Value> values;
        for (const auto* clause : {&definition.selectParameters, &definition.fromParameters,
                                   &definition.whereParameters, &definition.orderParameters}) {
            if (clause != &definition.selectParameters || definition.keySqlHasSelectList)
                values.insert(values.end(), clause->begin(), clause->end());
        }
        statement.bindAll(values);
    }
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
    m_chunkStale.assign(end - start, 0);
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
        try {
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
        } catch (...) {
            statement.reset();
            throw;
        }
        statement.reset();
    };

    const int driving = m_keys->drivingInstance;
    if (driving >= 0) {
        QStringList placeholders;
        for (int i = 0; i < ChunkSize; ++i)
            placeholders << QStringLiteral("?");
        const auto statement = connection()->cached(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4.rowid IN (%5)")
                .arg(definition.selectList, definition.rowidColumns, definition.from,
                     quoteIdentifier(definition.instances[driving].alias), placeholders.join(u',')));
        const int first = definition.bindFieldParameters(*statement);
        int bound = 0;
        qint64 last = NoRow;
        for (qint64 at = start; at < end; ++at) {
            last = m_keys->ids[at * width + driving];
            statement->bindInteger(first + ++bound, last);
        }
        while (bound < ChunkSize)
            statement->bindInteger(first + ++bound, last);
        collect(*statement);
    } else {
        const auto statement = exactRowStatement();
        for (qint64 at = start; at < end; ++at) {
            bindExactRow(*statement, definition.bindFieldParameters(*statement), at);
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

// "SELECT fields, row numbers FROM ... WHERE" each instance's row number "IS ?": the one row of a key.
std::shared_ptr<Statement> KeysetCursor::exactRowStatement() const
{
    const Definition& definition = *m_definition;
    QStringList conditions;
    for (int i = 0; i < definition.width(); ++i)
        conditions << quoteIdentifier(definition.instances[i].alias) + QStringLiteral(".rowid IS ?");
    return connection()->cached(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                                    .arg(definition.selectList, definition.rowidColumns, definition.from,
                                         conditions.join(QStringLiteral(" AND "))));
}

// Binds the row numbers of the key at `place` after the `bound` values already bound.
void KeysetCursor::bindExactRow(Statement& statement, int bound, qint64 place) const
{
    const int width = m_keys->width;
    for (int i = 0; i < width; ++i) {
        const qint64 id = m_keys->ids[place * width + i];
        if (id == NoRow)
            statement.bind(bound + i + 1, Value::null());
        else
            statement.bindInteger(bound + i + 1, id);
    }
}

// Rereads one row of the block read ahead, after this cursor wrote it.
void KeysetCursor::fetchOne(qint64 place)
{
    const Definition& definition = *m_definition;
    const auto statement = exactRowStatement();
    bindExactRow(*statement, definition.bindFieldParameters(*statement), place);
    std::optional<std::vector<Value>> values;
    try {
        if (statement->step()) {
            values.emplace();
            values->reserve(m_fields.size());
            for (int i = 0; i < int(m_fields.size()); ++i)
                values->push_back(statement->column(i, definition.readTypes[i]));
        }
    } catch (...) {
        statement->reset();
        throw;
    }
    statement->reset();
    if (!values) {
        // The write parted the row from its partner: the block tells what the row is now.
        fetchAround(place);
        return;
    }
    m_chunk[place - m_chunkStart] = std::move(*values);
    m_chunkStale[place - m_chunkStart] = 0;
}

const std::vector<Value>& KeysetCursor::currentRow(bool)
{
    checkOpen();
    if (!onRow())
        throw DbError::of(dberr::NoCurrentRecord);
    // Values are current when the block was read at the connection's present count of changes:
    // nothing has been written since, so there is nothing newer to read.
    const qint64 at = place();
    if (m_chunkVersion != connection()->changeCount() || at < m_chunkStart ||
        at >= m_chunkStart + qint64(m_chunk.size()))
        fetchAround(at);
    else if (m_chunkStale[at - m_chunkStart])
        fetchOne(at);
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

// The statement that tells which rows of a block meet a criterion. The criterion is judged on the
// base tables' columns, else (when it names output columns) on the query's own rows; the block is
// named by the row numbers of the instance the rows are read by, in a JSON array, or, without such
// an instance, one row at a time by its whole key.
KeysetCursor::FindStatement& KeysetCursor::findStatement(const QString& criteria)
{
    const Definition& definition = *m_definition;
    const int driving = m_keys->drivingInstance;
    if (!m_find.statement.isNull() && m_find.criteria == criteria && m_find.driving == driving)
        return m_find;

    const QString condition = jet::translateExpression(criteria);
    QString block;
    if (driving >= 0) {
        block = quoteIdentifier(definition.instances[driving].alias) +
                QStringLiteral(".rowid IN (SELECT value FROM json_each(?))");
    } else {
        QStringList conditions;
        for (int i = 0; i < definition.width(); ++i)
            conditions << quoteIdentifier(definition.instances[i].alias) + QStringLiteral(".rowid IS ?");
        block = conditions.join(QStringLiteral(" AND "));
    }
    FindStatement found;
    found.criteria = criteria;
    found.driving = driving;
    try {
        found.statement =
            CachedStatement(QStringLiteral("SELECT %1 FROM %2 WHERE %3 AND (%4)")
                                .arg(definition.rowidColumns, definition.from, block, condition));
        found.statement.get(*connection());
    } catch (const DbError&) {
        QStringList keys;
        QStringList keyNames;
        for (int i = 0; i < definition.width(); ++i) {
            const QString keyName = quoteIdentifier(QStringLiteral("~key %1").arg(i));
            keys << quoteIdentifier(definition.instances[i].alias) + QStringLiteral(".rowid AS ") + keyName;
            keyNames << keyName;
        }
        found.statement =
            CachedStatement(QStringLiteral("SELECT %1 FROM (SELECT %2, %3 FROM %4 WHERE %5) WHERE %6")
                                .arg(keyNames.join(QStringLiteral(", ")), definition.selectList,
                                     keys.join(QStringLiteral(", ")), definition.from, block, condition));
        found.statement.get(*connection());
        found.selectListFirst = true;
    }
    m_find = std::move(found);
    return m_find;
}

std::optional<qint64> KeysetCursor::findPlace(qint64 from, bool forwards, const QString& criteria)
{
    FindStatement& find = findStatement(criteria);
    const std::shared_ptr<Statement> prepared = find.statement.get(*connection());
    Statement& statement = *prepared;
    const Definition& definition = *m_definition;
    const int width = definition.width();
    const qint64 count = rowCount();

    auto leading = [&] {
        return find.selectListFirst ? definition.bindFieldParameters(statement)
                                    : definition.bindFromParameters(statement);
    };
    // Runs the statement as bound; answers whether it gave a row, handing each row's key to `row`.
    auto run = [&](const std::function<void(const qint64*)>& row) {
        bool any = false;
        std::vector<qint64> key(width);
        try {
            while (statement.step()) {
                any = true;
                for (int i = 0; i < width; ++i)
                    key[i] = statement.columnIsNull(i) ? NoRow : statement.columnInteger(i);
                row(key.data());
            }
        } catch (...) {
            statement.reset();
            throw;
        }
        statement.reset();
        return any;
    };

    // Blocks of places in the direction of the search, growing so that a long search runs few
    // statements and a short one reads little: a loop of finds usually meets its next row within
    // a few rows (16 took a third less time than 64 on a loop finding every tenth row).
    qint64 size = 16;
    for (qint64 at = from; forwards ? at < count : at >= 0;) {
        const qint64 first = forwards ? at : std::max<qint64>(0, at - size + 1);
        const qint64 end = forwards ? std::min(count, at + size) : at + 1;
        at = forwards ? end : first - 1;
        size = std::min<qint64>(size * 2, 4096);

        if (find.driving < 0) {
            for (qint64 i = 0; i < end - first; ++i) {
                const qint64 place = forwards ? first + i : end - 1 - i;
                if (m_keys->deleted[place])
                    continue;
                bindExactRow(statement, leading(), place);
                if (run([](const qint64*) {}))
                    return place;
            }
            continue;
        }

        QHash<QByteArray, qint64> places;
        QByteArray ids = "[";
        for (qint64 place = first; place < end; ++place) {
            if (m_keys->deleted[place])
                continue;
            places.insert(m_keys->keyBytes(place), place);
            if (ids.size() > 1)
                ids += ',';
            ids += QByteArray::number(m_keys->ids[place * width + find.driving]);
        }
        if (places.isEmpty())
            continue;
        ids += ']';
        statement.bind(leading() + 1, Value(QString::fromLatin1(ids)));
        std::optional<qint64> best;
        run([&](const qint64* key) {
            const qint64 place = places.value(encodeRowIds(key, width), -1);
            if (place >= 0 && (!best || (forwards ? place < *best : place > *best)))
                best = place;
        });
        if (best)
            return best;
    }
    return std::nullopt;
}

std::vector<Value> KeysetCursor::newRowValues()
{
    const Definition& definition = *m_definition;
    if (m_newRows.size() != std::size_t(definition.width()))
        m_newRows.resize(definition.width());
    std::vector<Value> values;
    values.reserve(m_fields.size());
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const int instance = definition.fieldInstance[i];
        if (instance < 0 || definition.fieldColumnPosition[i] < 0) {
            values.push_back(Value::null());
            continue;
        }
        values.push_back(m_newRows[instance].value(*connection(), *definition.instances[instance].info,
                                                   definition.fieldColumnPosition[i],
                                                   instance == definition.deleteInstance));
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
    const auto statement = connection()->cached(
        QStringLiteral("SELECT %1 FROM %2 WHERE rowid = ?")
            .arg(quoteIdentifier(column), quoteIdentifier(definition.instances[instance].table)));
    statement->bindInteger(1, key[instance]);
    Value value = Value::null();
    try {
        if (statement->step())
            value = statement->column(0, field ? std::optional<FieldType>(field->type) : std::nullopt);
    } catch (...) {
        statement->reset();
        throw;
    }
    statement->reset();
    return value;
}

// A statement that writes an instance's row, made once for the columns it writes: `columns` holds
// the instance and then the positions of the columns, as 16-bit numbers.
std::shared_ptr<Statement> KeysetCursor::writeStatement(const QByteArray& columns,
                                                        const std::function<QString()>& sql)
{
    CachedStatement& statement = m_writes[columns];
    if (statement.isNull())
        statement = CachedStatement(sql());
    return statement.get(*connection());
}

// Inserts the row of one instance with its written fields, and with the join columns that tie it
// to partners that have rows.
qint64 KeysetCursor::insertRow(int instance, const std::vector<Value>& buffer, const std::vector<bool>& dirty,
                               const std::vector<qint64>& key)
{
    const Definition& definition = *m_definition;
    const auto& target = definition.instances[instance];
    const std::vector<FieldDef>& columns = target.info->def.fields;
    std::vector<char> chosen(columns.size(), 0);
    QByteArray pattern;
    pattern.append('I').append(char(instance));
    std::vector<Value> values;
    auto set = [&](int column, const Value& value) {
        if (column < 0 || chosen[column])
            return;
        chosen[column] = 1;
        pattern.append(char(column & 0xff)).append(char(column >> 8));
        values.push_back(value);
    };
    for (std::size_t i = 0; i < m_fields.size(); ++i) {
        const int column = definition.fieldColumnPosition[i];
        if (definition.fieldInstance[i] != instance || column < 0)
            continue;
        if (dirty[i] || (columns[column].autoIncrement && !buffer[i].isNull()))
            set(column, buffer[i]);
    }
    for (const jet::JoinKey& join : definition.joinKeys) {
        const int left = definition.instanceOf(join.leftInstance);
        const int right = definition.instanceOf(join.rightInstance);
        if (left == instance && right >= 0 && key[right] != NoRow)
            set(target.info->position(join.leftColumn), partnerValue(right, join.rightColumn, key));
        else if (right == instance && left >= 0 && key[left] != NoRow)
            set(target.info->position(join.rightColumn), partnerValue(left, join.leftColumn, key));
    }
    const auto statement = writeStatement(pattern, [&] {
        QStringList names;
        for (qsizetype at = 2; at < pattern.size(); at += 2)
            names << columns[quint8(pattern[at]) | (quint8(pattern[at + 1]) << 8)].name;
        return insertSql(target.table, names);
    });
    statement->execute(values);
    return sqlite3_last_insert_rowid(connection()->handle());
}

// The full key of the row that the fixed instances' rows belong to now, found through the joins.
std::optional<std::vector<qint64>> KeysetCursor::resolveKey(const std::vector<qint64>& fixed) const
{
    const Definition& definition = *m_definition;
    QStringList conditions;
    std::vector<qint64> values;
    for (int i = 0; i < definition.width(); ++i) {
        if (fixed[i] == NoRow)
            continue;
        conditions << quoteIdentifier(definition.instances[i].alias) + QStringLiteral(".rowid = ?");
        values.push_back(fixed[i]);
    }
    if (conditions.isEmpty())
        return std::nullopt;
    const auto statement = connection()->cached(
        QStringLiteral("SELECT %1 FROM %2 WHERE %3 LIMIT 1")
            .arg(definition.rowidColumns, definition.from, conditions.join(QStringLiteral(" AND "))));
    const int bound = definition.bindFromParameters(*statement);
    for (std::size_t i = 0; i < values.size(); ++i)
        statement->bindInteger(bound + int(i) + 1, values[i]);
    std::optional<std::vector<qint64>> key;
    try {
        if (statement->step()) {
            key.emplace(definition.width());
            for (int i = 0; i < definition.width(); ++i)
                (*key)[i] = statement->columnIsNull(i) ? NoRow : statement->columnInteger(i);
        }
    } catch (...) {
        statement->reset();
        throw;
    }
    statement->reset();
    return key;
}

void KeysetCursor::writeEdit(const std::vector<Value>& buffer, const std::vector<bool>& dirty)
{
    const Definition& definition = *m_definition;
    const qint64 at = place();
    std::vector<qint64> key = keyAt(at);
    std::vector<qint64> written(definition.width(), NoRow);
    bool relinked = false;
    bool inserted = false;
    int updates = 0;
    const qint64 before = connection()->changeCount();

    for (int instance = 0; instance < definition.width(); ++instance) {
        QByteArray pattern;
        pattern.append('U').append(char(instance));
        std::vector<Value> values;
        for (std::size_t i = 0; i < m_fields.size(); ++i) {
            if (!dirty[i] || definition.fieldInstance[i] != instance)
                continue;
            const int column = definition.fieldColumnPosition[i];
            pattern.append(char(column & 0xff)).append(char(column >> 8));
            values.push_back(buffer[i]);
            for (const jet::JoinKey& join : definition.joinKeys)
                if ((sameName(join.leftInstance, definition.instances[instance].alias) &&
                     sameName(join.leftColumn, definition.fieldColumn[i])) ||
                    (sameName(join.rightInstance, definition.instances[instance].alias) &&
                     sameName(join.rightColumn, definition.fieldColumn[i])))
                    relinked = true;
        }
        if (values.empty())
            continue;
        if (key[instance] == NoRow) {
            key[instance] = insertRow(instance, buffer, dirty, key);
            relinked = true;
            inserted = true;
        } else {
            const auto statement = writeStatement(pattern, [&] {
                QStringList assignments;
                for (std::size_t i = 0; i < m_fields.size(); ++i)
                    if (dirty[i] && definition.fieldInstance[i] == instance)
                        assignments << quoteIdentifier(definition.fieldColumn[i]) + QStringLiteral(" = ?");
                return QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                    .arg(quoteIdentifier(definition.instances[instance].table),
                         assignments.join(QStringLiteral(", ")));
            });
            for (std::size_t i = 0; i < values.size(); ++i)
                statement->bind(int(i) + 1, values[i]);
            statement->bindInteger(int(values.size()) + 1, key[instance]);
            statement->runAndReset();
            ++updates;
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
    keepBlockAfterEdit(at, written, before, updates, relinked || inserted);
}

// After this cursor rewrote the row at `place`: the block read ahead stays when nothing but that row
// changed since it was read, its key included, and no other row of the block shows a row written;
// the row itself is read again when it is read.
void KeysetCursor::keepBlockAfterEdit(qint64 place, const std::vector<qint64>& written, qint64 before,
                                      int updates, bool rekeyed)
{
    const bool inBlock = place >= m_chunkStart && place < m_chunkStart + qint64(m_chunk.size());
    if (rekeyed || !inBlock || m_chunkVersion != before || connection()->changeCount() != before + updates) {
        m_chunkVersion = -1;
        return;
    }
    const int width = m_keys->width;
    for (qint64 other = m_chunkStart; other < m_chunkStart + qint64(m_chunk.size()); ++other) {
        if (other == place)
            continue;
        for (int i = 0; i < width; ++i) {
            if (written[i] != NoRow && m_keys->ids[other * width + i] == written[i]) {
                m_chunkVersion = -1;
                return;
            }
        }
    }
    m_chunkVersion = connection()->changeCount();
    m_chunkStale[place - m_chunkStart] = 1;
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

    const qint64 before = connection()->changeCount();
    std::vector<qint64> key(definition.width(), NoRow);
    for (int instance = 0; instance < definition.width(); ++instance)
        if (insert[instance])
            key[instance] = insertRow(instance, buffer, dirty, key);
    if (definition.width() > 1) {
        if (auto resolved = resolveKey(key)) {
            for (int i = 0; i < definition.width(); ++i)
                if (key[i] == NoRow)
                    key[i] = (*resolved)[i];
        }
    }
    m_keys->append(key);
    setLastModified(m_keys->keyBytes(m_keys->size() - 1));
    // A new row of one table changes no row read ahead; through a join it may give one a partner.
    if (definition.width() == 1 && m_chunkVersion == before && connection()->changeCount() == before + 1)
        m_chunkVersion = connection()->changeCount();
}

void KeysetCursor::writeDelete()
{
    const Definition& definition = *m_definition;
    const qint64 at = place();
    const qint64 rowid = m_keys->ids[at * definition.width() + definition.deleteInstance];
    const qint64 before = connection()->changeCount();
    if (rowid != NoRow) {
        const auto statement = connection()->cached(
            QStringLiteral("DELETE FROM %1 WHERE rowid = ?")
                .arg(quoteIdentifier(definition.instances[definition.deleteInstance].table)));
        statement->bindInteger(1, rowid);
        statement->runAndReset();
    }
    m_keys->deleted[at] = 1;
    if (definition.width() == 1 && m_chunkVersion == before && connection()->changeCount() == before + 1)
        m_chunkVersion = connection()->changeCount();
}

} // namespace vesk::db
