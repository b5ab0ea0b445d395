/*
 * Walks the result of one statement forward, with the row at hand held in a PackedRows of a single
 * row. The constructor reads the first row, and after that the move methods call leaveRow and then
 * readRow, which alone steps the statement and counts in m_read. Values are read through located,
 * which finds their places in the packed row on first use. The position is given by m_read and
 * m_eof together, so both must be right before a value is asked for.
 */
#include "platform/db/ForwardCursor.h"

#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"
#include "platform/db/SnapshotCursor.h"
#include "platform/db/Statement.h"
#include "platform/db/Storage.h"

namespace vesk::db {

ForwardCursor::ForwardCursor(std::shared_ptr<Connection> connection, QString name, const QString& jetSql,
                             const std::vector<Value>& parameters)
    : RecordsetImpl(std::move(connection), std::move(name), RecordsetType::ForwardOnly), m_row(0)
{
    // The parameter of the same name has been moved from and hides the member function, so the
    // connection is fetched back through this.
    Connection& database = *this->connection();
    const jet::TranslatedStatement translated = database.translate(jetSql);
    m_statement = std::make_unique<Statement>(database, translated.sql);
    m_statement->bindAll(parameters);
    const int columns = m_statement->columnCount();
    std::vector<FieldInfo> fields;
    for (int i = 0; i < columns; ++i) {
        const QString declared = m_statement->columnDeclaredType(i);
        // A column without a type keeps an empty entry in m_types, and its field is listed as Memo
        // until the first row can tell more.
        const std::optional<FieldType> type =
            queryColumnType(translated.columns, m_statement->columnName(i), declared);
        m_types.push_back(type);
        fields.push_back({m_statement->columnName(i), type.value_or(FieldType::Memo),
                          storage::sizeOf(declared), m_statement->columnTable(i),
                          m_statement->columnOrigin(i), false});
    }
    m_row = PackedRows(columns);
    // Reading a row now settles eof at once. With an empty result m_read stays 0, so bof and eof
    // are both true.
    m_eof = !readRow();
    if (!m_eof) {
        for (int i = 0; i < columns; ++i) {
            if (m_types[i])
                continue;
            // located throws unless m_eof is false and m_read is above 0, so this can run only
            // after the first readRow. Only the field's listed type changes; m_types stays empty
            // for the column, and later reads still pass no type.
            fields[i].type = untypedColumnType(PackedRows::read(located()[i], std::nullopt), fields[i].type);
        }
    }
    setFields(std::move(fields));
}

// Defined here because the header only declares Statement, and unique_ptr needs the complete type
// to delete it.
ForwardCursor::~ForwardCursor() = default;

bool ForwardCursor::readRow()
{
    if (!m_statement)
        return false;
    bool stepped = false;
    try {
        stepped = m_statement->step();
    } catch (const RuntimeError&) {
        // A statement that failed would start again from its first row: the walk ends here.
        m_statement.reset();
        throw;
    }
    if (!stepped) {
        m_statement.reset();
        return false;
    }
    // The old row is dropped only once a new one is known to exist. At the end of the rows it
    // therefore stays, which is what lets moveLast stand on it.
    m_row.clear();
    m_row.append(m_statement->handle(), m_types);
    // These pointers lead into the row just replaced; emptying the list makes located find them
    // again.
    m_located.clear();
    ++m_read;
    return true;
}

const std::vector<const unsigned char*>& ForwardCursor::located()
{
    checkOpen();
    if (m_eof || m_read == 0)
        throw DbError::of(dberr::NoCurrentRecord);
    if (m_located.empty())
        m_row.locate(0, m_located);
    return m_located;
}

qint64 ForwardCursor::recordCount()
{
    checkOpen();
    return m_read;
}

void ForwardCursor::moveFirst()
{
    checkOpen();
    // Passes while the first row is at hand, or when there are no rows at all. After moveNext on a
    // result of one row, m_read is 1 and m_eof is true, so it raises 3251.
    if (m_read > 1 || (m_eof && m_read > 0))
        throw DbError::of(dberr::OperationNotSupported);
    leaveRow();
}

void ForwardCursor::moveLast()
{
    checkOpen();
    leaveRow();
    while (readRow()) {
    }
    // With three rows, m_read ends at 3 and eof is cleared. Called at eof, the loop stops at once
    // because the statement is gone, and the kept last row becomes current again.
    m_eof = m_read == 0;
}

void ForwardCursor::moveNext()
{
    checkOpen();
    if (m_eof)
        throw DbError::of(dberr::NoCurrentRecord);
    leaveRow();
    m_eof = !readRow();
}

void ForwardCursor::movePrevious()
{
    throw DbError::of(dberr::OperationNotSupported);
}

void ForwardCursor::move(qint64 rows)
{
    // Checked first so that a negative count fails before the base class moves anything.
    if (rows < 0)
        throw DbError::of(dberr::OperationNotSupported);
    RecordsetImpl::move(rows);
}

QByteArray ForwardCursor::bookmark()
{
    throw DbError::of(dberr::OperationNotSupported);
}

void ForwardCursor::setBookmark(const QByteArray&)
{
    throw DbError::of(dberr::OperationNotSupported);
}

void ForwardCursor::requery()
{
    throw DbError::of(dberr::OperationNotSupported);
}

std::shared_ptr<RecordsetImpl> ForwardCursor::clone()
{
    throw DbError::of(dberr::OperationNotSupported);
}

// The flag makes no difference here, as the one packed row is the only source. The returned vector
// is reused, so the next call overwrites what an earlier reference shows.
const std::vector<Value>& ForwardCursor::currentRow(bool)
{
    const std::vector<const unsigned char*>& values = located();
    m_values.clear();
    for (std::size_t i = 0; i < values.size(); ++i)
        m_values.push_back(PackedRows::read(values[i], m_types[i]));
    return m_values;
}

// Decodes just the one column, without filling m_values.
Value ForwardCursor::currentValue(int position)
{
    return PackedRows::read(located()[position], m_types[position]);
}

std::vector<Value> ForwardCursor::newRowValues()
{
    throw DbError::of(dberr::ReadOnly);
}

void ForwardCursor::writeEdit(const std::vector<Value>&, const std::vector<bool>&)
{
    throw DbError::of(dberr::ReadOnly);
}

void ForwardCursor::writeAddNew(const std::vector<Value>&, const std::vector<bool>&)
{
    throw DbError::of(dberr::ReadOnly);
}

void ForwardCursor::writeDelete()
{
    throw DbError::of(dberr::ReadOnly);
}

} // namespace vesk::db
