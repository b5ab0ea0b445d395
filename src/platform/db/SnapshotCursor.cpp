#include "platform/db/SnapshotCursor.h"

#include <QSet>

#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/Statement.h"
#include "platform/db/Storage.h"

namespace vesk::db {

// The rows, shared with clones. Finding copies them once into a temporary table, so that a
// criterion is judged by SQLite exactly as in a statement.
struct SnapshotCursor::Rows {
    std::shared_ptr<Connection> connection;
    std::vector<std::vector<Value>> rows;
    QString findTable;

    ~Rows()
    {
        if (!findTable.isEmpty() && connection->isOpen()) {
            try {
                connection->run(
                    QStringLiteral("DROP TABLE IF EXISTS temp.%1").arg(jet::quoteName(findTable)));
            } catch (const RuntimeError&) {
                // A temporary table goes with the connection anyway.
            }
        }
    }
};

SnapshotCursor::SnapshotCursor(std::shared_ptr<Connection> connection, QString name, QString jetSql,
                               std::vector<Value> parameters, RecordsetType type)
    : PositionalCursor(std::move(connection), std::move(name), type), m_parameters(std::move(parameters))
{
    jet::TranslatedStatement translated = this->connection()->translate(jetSql);
    m_sql = std::move(translated.sql);
    m_columns = std::move(translated.columns);
    run();
}

void SnapshotCursor::run()
{
    auto rows = std::make_shared<Rows>();
    rows->connection = connection();
    Statement statement(*connection(), m_sql);
    statement.bindAll(m_parameters);
    const int columns = statement.columnCount();
    std::vector<FieldInfo> fields;
    std::vector<std::optional<FieldType>> types;
    for (int i = 0; i < columns; ++i) {
        const QString declared = statement.columnDeclaredType(i);
        const std::optional<FieldType> type = columnType(statement.columnName(i), declared);
        types.push_back(type);
        fields.push_back({statement.columnName(i), type.value_or(FieldType::Memo), storage::sizeOf(declared),
                          statement.columnTable(i), statement.columnOrigin(i), false});
    }
    while (statement.step()) {
        std::vector<Value> row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row.push_back(statement.column(i, types[i]));
        rows->rows.push_back(std::move(row));
    }
    // Columns without a declared type take the kind of their first value that is not Null.
    for (int i = 0; i < columns; ++i) {
        if (types[i])
            continue;
        for (const auto& row : rows->rows) {
            if (row[i].isNull())
                continue;
            switch (row[i].type()) {
            case ValueType::Long:
                fields[i].type = FieldType::Long;
                break;
            case ValueType::Double:
                fields[i].type = FieldType::Double;
                break;
            default:
                break;
            }
            break;
        }
    }
    setFields(std::move(fields));
    m_rows = std::move(rows);
    setPlace(0);
}

// A column's type: the field's own where it reads one, else the type of its expression.
std::optional<FieldType> SnapshotCursor::columnType(const QString& name, const QString& declared) const
{
    if (const std::optional<FieldType> type = storage::fieldTypeOf(declared))
        return type;
    for (const jet::ColumnType& column : m_columns)
        if (column.name.compare(name, Qt::CaseInsensitive) == 0)
            return column.type;
    return std::nullopt;
}

qint64 SnapshotCursor::rowCount() const
{
    return qint64(m_rows->rows.size());
}

const std::vector<Value>& SnapshotCursor::currentRow(bool)
{
    checkOpen();
    if (!onRow())
        throw DbError::of(dberr::NoCurrentRecord);
    return m_rows->rows[place()];
}

QByteArray SnapshotCursor::bookmark()
{
    checkOpen();
    if (!onRow())
        throw DbError::of(dberr::NoCurrentRecord);
    const qint64 at = place();
    return encodeRowIds(&at, 1);
}

void SnapshotCursor::setBookmark(const QByteArray& bookmark)
{
    checkOpen();
    const std::vector<qint64> ids = decodeRowIds(bookmark);
    if (ids.size() != 1 || ids[0] < 0 || ids[0] >= rowCount())
        throw DbError::of(dberr::InvalidBookmark);
    setPlace(ids[0]);
}

void SnapshotCursor::requery()
{
    checkOpen();
    run();
}

std::shared_ptr<RecordsetImpl> SnapshotCursor::clone()
{
    checkOpen();
    auto copy = std::shared_ptr<SnapshotCursor>(new SnapshotCursor(*this));
    copy->setPlace(-1);
    return copy;
}

std::vector<qint64> SnapshotCursor::matchingPlaces(const QString& criteria)
{
    Rows& rows = *m_rows;
    if (rows.findTable.isEmpty()) {
        rows.findTable = QStringLiteral("snapshot find %1").arg(connection()->nextScratchNumber());
        QStringList columns;
        QSet<QString> seen;
        for (const FieldInfo& field : m_fields) {
            QString name = field.name;
            while (seen.contains(name.toLower()))
                name += u'~';
            seen.insert(name.toLower());
            FieldDef def;
            def.name = name;
            def.type = field.type;
            def.size = field.size;
            QString column = jet::quoteName(name) + u' ' + storage::declaredType(def);
            if (field.type == FieldType::Text || field.type == FieldType::Memo)
                column += QStringLiteral(" COLLATE NOCASE");
            columns << column;
        }
        connection()->run(QStringLiteral("CREATE TEMP TABLE %1 (%2)")
                              .arg(jet::quoteName(rows.findTable), columns.join(QStringLiteral(", "))));
        QStringList placeholders;
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            placeholders << QStringLiteral("?");
        Statement insert(*connection(), QStringLiteral("INSERT INTO temp.%1 VALUES (%2)")
                                            .arg(jet::quoteName(rows.findTable), placeholders.join(u',')));
        for (const auto& row : rows.rows)
            insert.execute(row);
    }
    Statement statement(*connection(),
                        QStringLiteral("SELECT rowid - 1 FROM temp.%1 WHERE %2 ORDER BY rowid")
                            .arg(jet::quoteName(rows.findTable), jet::translateExpression(criteria)));
    std::vector<qint64> places;
    while (statement.step())
        places.push_back(statement.columnInteger(0));
    return places;
}

std::vector<Value> SnapshotCursor::newRowValues()
{
    throw DbError::of(dberr::ReadOnly);
}

void SnapshotCursor::writeEdit(const std::vector<Value>&, const std::vector<bool>&)
{
    throw DbError::of(dberr::ReadOnly);
}

void SnapshotCursor::writeAddNew(const std::vector<Value>&, const std::vector<bool>&)
{
    throw DbError::of(dberr::ReadOnly);
}

void SnapshotCursor::writeDelete()
{
    throw DbError::of(dberr::ReadOnly);
}

} // namespace vesk::db
