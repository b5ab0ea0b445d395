#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <memory>
#include <optional>

#include "platform/db/PackedRows.h"
#include "platform/db/RecordsetImpl.h"

namespace vesk::db {

class Statement;

// The rows of a query read one at a time as the cursor moves on; read-only. Only the row at hand is
// kept, packed as a snapshot keeps its rows, with its values as a snapshot gives them: a walk over a
// million rows takes the memory of one. The statement is the cursor's own, so that no other recordset
// of the same query resets it; it runs until its last row is read, and is released then or when the
// cursor goes. moveLast reads on to the last row and stands on it; moveNext past the last row gives
// eof, and moveLast from there stands on that row again. recordCount() counts the rows read so far.
// A column that declares no type takes the kind of its value in the first row. Moving back, moveFirst
// once the cursor has moved, bookmarks, finds, clones and requery raise 3251; edits raise 3027.
class ForwardCursor : public RecordsetImpl {
public:
    ForwardCursor(std::shared_ptr<Connection> connection, QString name, const QString& jetSql,
                  const std::vector<Value>& parameters);
    ~ForwardCursor() override;

    bool updatable() const override { return false; }
    bool bof() const override { return m_read == 0; }
    bool eof() const override { return m_eof; }
    qint64 recordCount() override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    void move(qint64 rows) override;
    QByteArray bookmark() override;
    void setBookmark(const QByteArray& bookmark) override;
    void requery() override;
    std::shared_ptr<RecordsetImpl> clone() override;

protected:
    const std::vector<Value>& currentRow(bool fresh) override;
    Value currentValue(int position) override;
    std::vector<Value> newRowValues() override;
    void writeEdit(const std::vector<Value>& buffer, const std::vector<bool>& dirty) override;
    void writeAddNew(const std::vector<Value>& buffer, const std::vector<bool>& dirty) override;
    void writeDelete() override;

private:
    // Reads the next row in place of the one at hand; false when there is none (the statement is
    // released then and the last row stays).
    bool readRow();
    const std::vector<const unsigned char*>& located();

    std::unique_ptr<Statement> m_statement; // none once the last row is read
    std::vector<std::optional<FieldType>> m_types;
    PackedRows m_row;
    std::vector<const unsigned char*> m_located;
    std::vector<Value> m_values;
    qint64 m_read = 0; // rows read: the row at hand (or the last one, at eof) is the m_read-th
    bool m_eof = false;
};

} // namespace vesk::db
