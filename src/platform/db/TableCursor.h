#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <unordered_map>

#include "platform/db/PackedRows.h"
#include "platform/db/RecordsetImpl.h"

namespace vesk::db {

class Statement;

// A table in the order of its current index (or of its rows when none is set), read live: rows that
// any cursor or statement writes are seen at once. Rows with equal keys follow in the order written,
// as every index ends in the row number.
//
// Moves read up to 64 rows ahead in one query. The read-ahead and the current row are trusted while
// the table's version stands where it was when they were read: rows written to other tables leave
// them as read (a posting writes its statistics between the steps of a walk through the history). The
// cursor's own writes move the version too, and keep the read-ahead only when they provably left its
// rows as read: one row written, no field of the index key among the fields written, and nothing else
// written to the table since the rows were read.
class TableCursor : public RecordsetImpl {
public:
    TableCursor(std::shared_ptr<Connection> connection, QString name, QString table);

    bool updatable() const override { return true; }
    bool bof() const override;
    bool eof() const override;
    qint64 recordCount() override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    QByteArray bookmark() override;
    void setBookmark(const QByteArray& bookmark) override;
    QString index() const override;
    void setIndex(const QString& indexName) override;
    void seek(QStringView comparison, const std::vector<Value>& keys) override;
    void requery() override;
    std::shared_ptr<RecordsetImpl> clone() override;

protected:
    const std::vector<Value>& currentRow(bool fresh) override;
    Value currentValue(int position) override;
    bool holdRowForEdit() override;
    Value heldValue(int position) override;
    std::vector<Value> newRowValues() override;
    void writeEdit(const std::vector<Value>& buffer, const std::vector<bool>& dirty) override;
    void writeAddNew(const std::vector<Value>& buffer, const std::vector<bool>& dirty) override;
    void writeDelete() override;

private:
    enum class Place { BeforeFirst, OnRow, AfterLast, Deleted };
    // A row as read: its values stay packed as SQLite gave them, with the rows read beside it, and
    // become Values one by one as they are read (a posting reads a few fields of an item's hundred).
    struct Row {
        qint64 rowid = 0;
        std::shared_ptr<const PackedRows> rows; // the rowid and the fields, in the select list's order
        qint64 at = 0;
    };
    enum class Direction { Forward, Backward };
    using Version = Connection::TableVersion;
    // A field of the current row after this cursor wrote it: as read, as written (the value written is
    // what the table holds), or to be read again (a value that SQLite stores otherwise).
    enum class FieldState : unsigned char { AsRead, Written, ToReread };
    // The reads of the current index a cursor runs, found by their shape without making their text.
    enum class Read : quint32 { Beyond, Equal, FromEnd, Near };

    const TableInfo& table() const;
    // Reads rows with the fields marked in `wanted` from now on (every field of a narrow table); rows
    // read ahead or kept from seeks in the old layout are dropped, and the current row is left as read.
    void selectFields(const std::vector<bool>& wanted);
    // Adds fields to those the rows are read with, and to those the connection's cursors on the table
    // read when `learned`; the current row is read again with them when the cursor stands on one.
    void addFields(const std::vector<int>& positions, bool learned);
    // Whether the current row's field at `position` is known without reading the row again.
    bool holdsField(int position) const;
    // The statement's current row, packed into `rows` (made when empty) beside the rows read before it.
    Row readRow(const Statement& statement, std::shared_ptr<PackedRows>& rows) const;
    // Makes sure the current row (or the field at `position`) is as the table holds it, reading the row
    // again when the table was written by another since it was read, or when this cursor wrote a value
    // that the table does not hold as written. The row stood on reads as this connection last saw the
    // file (version(false)).
    void refresh(int position = -1);
    // A field of the current row as it stands: read from the row, or as this cursor wrote it.
    Value fieldValue(int position) const;
    // The first row that a query of the table gives, nothing when it gives none.
    std::optional<Row> firstRow(const QString& sql, const std::vector<Value>& bindings) const;
    std::optional<Row> firstRow(Statement& statement) const;
    std::optional<Row> rowById(qint64 rowid) const;
    // After this cursor wrote one row: whether rows read at `version` are still as read, the count of
    // changes having stood at `before` when the write began.
    bool onlyOwnWriteSince(const Version& version, const Version& before) const;
    // Where the table's rows stand now: rows read at an earlier version may be stale. Without
    // `lookAtFile`, outside a transaction, the changes of other connections count as this connection
    // last looked at them: a seek that could land without a read and a write look at the file, a move
    // through the rows read ahead and a read of the row stood on do not (another connection's change
    // shows at the next seek, write or read ahead).
    Version version(bool lookAtFile = true) const;
    // The statement kept in `statement`, made from the text `sql()` gives the first time.
    template <class Sql> std::shared_ptr<Statement> kept(CachedStatement& statement, const Sql& sql) const;
    // The read of the current index of a shape, made by `sql` the first time.
    template <class Sql>
    std::shared_ptr<Statement> indexRead(Read read, Direction direction, bool inclusive, int keyCount,
                                         int limit, const Sql& sql);
    QString selectFrom() const;
    struct SeekResult;
    // Whether the cursor stands on the row of `key` in a unique index, as the table holds it now.
    bool standsOnKey(const std::vector<Value>& key, const Version& now) const;
    // Puts the cursor where a seek in `direction` found its rows.
    // Puts the cursor where a seek in `direction` found its rows; a walk on from there reads at first
    // `firstReadAhead` rows, unless the seek read ahead itself.
    void land(const SeekResult& result, Direction direction, int firstReadAhead);
    // Makes `row`, read at the change count `version`, the current row.
    void landOn(Row row, const Version& version);
    // Fetches up to `limit` rows beyond the current one (or from an end) in a direction.
    void fetch(Direction direction, bool fromEnd, int limit);
    void step(Direction direction);
    // A move to a place (a seek, an end, a bookmark) starts a walk: its first read ahead is short. A
    // walk that a seek of a shape began is remembered by its length, for the next seek of that shape.
    void startWalk(quint32 seekShape = 0, Direction direction = Direction::Forward);
    // Appends the rows a statement gives to `rows`, and resets it.
    void readAll(Statement& statement, std::deque<Row>& rows) const;
    std::vector<Value> keyOf(const Row& row) const;
    QString orderBy(Direction direction) const;
    QString beyond(Direction direction, const std::vector<Value>& key, bool inclusive, int keyCount,
                   std::vector<Value>& bindings) const;
    bool addLeadingRange(Direction direction, const Value& first, QString& condition,
                         std::vector<Value>& bindings) const;
    QString firstKeyIsNull() const;
    std::shared_ptr<Statement> rangeStatement(Direction direction, const std::vector<Value>& key,
                                              bool inclusive, int keyCount, int limit);
    std::shared_ptr<Statement> nearStatement(const std::vector<Value>& key, bool inclusive, int keyCount,
                                             int limit);
    // Reads into `rows` up to `limit` rows beyond `key` in index order, as rangeStatement() gives
    // them; false, reading nothing, where it gives no statement.
    bool readRange(Direction direction, const std::vector<Value>& key, bool inclusive, int keyCount,
                   int limit, std::deque<Row>& rows);
    void positionOn(qint64 rowid);

    QString m_table;
    const qint64* m_writes = nullptr; // the connection's count of rows written to the table
    QString m_index;
    std::vector<int> m_keyFields;
    bool m_uniqueKey = false; // no two rows of the table have the current index's key
    QString m_selectList;
    // A row of a table of more than ReadAllFieldsUpTo fields is read with the fields its cursors have
    // read (and the current index's), not with all of them: a posting reads a few of an item's hundred
    // fields and 9 of a history record's 13, and SQLite's work for a row, and the copy of it, grow
    // with the columns asked for. Each field's place in the select list (the rowid first), -1 for one
    // not read.
    static constexpr std::size_t ReadAllFieldsUpTo = 8;
    std::vector<int> m_columnOf;
    Place m_place = Place::BeforeFirst;
    bool m_empty = false; // the last move from an end found no row at all
    Row m_row;
    Version m_rowVersion;
    std::vector<std::optional<FieldType>> m_columnTypes; // of the select list, the rowid first
    std::vector<const unsigned char*> m_located;         // where each value of the current row starts
    std::vector<Value> m_values;                         // the current row's values, once all are asked for
    bool m_valuesRead = false;
    std::vector<FieldState> m_fieldStates; // of the fields since the row was read; empty when none written
    std::vector<Value> m_written;          // the values written, where a field's state is Written
    bool m_toReread = false;               // a field's state is ToReread
    std::deque<Row> m_ahead;               // the rows that follow in m_aheadDirection, read in advance
    Direction m_aheadDirection = Direction::Forward;
    // A walk reads ahead little at first and more at each read: most walks from a seek end after a few
    // rows (at an item's next count), while a walk through a whole table soon reads in full blocks.
    static constexpr int FirstReadAhead = 4;
    static constexpr int ReadAhead = 64;
    int m_readAhead = FirstReadAhead; // the rows the next read ahead asks for
    bool m_walking = false;           // the cursor has read ahead since it was last put in a place
    // A walk through an item's later records follows a seek of the same shape every time, and takes
    // about as many steps each time (to the item's next count): a seek reads at once the rows that
    // each of the last walks from a seek of its shape stepped through, in one statement instead of one
    // per read ahead. Seeks of one shape that only look at a row take turns with one that walks (the
    // record before a line's key, for its cost, then for the usage back to the last count): each reads
    // its row and as many as the longest of the last walks took, up to FirstReadAhead, so that a short
    // walk (a member's usage back to its count) needs no read of its own, and the first read ahead of a
    // longer walk asks for as many rows as the longest of the last walks took. By shape (direction,
    // inclusion, key parts): the steps of the last walks from it.
    struct WalkLengths {
        std::array<int, 4> steps{};
        std::size_t next = 0;
        int shortest() const { return *std::min_element(steps.begin(), steps.end()); }
        int longest() const { return *std::max_element(steps.begin(), steps.end()); }
    };
    std::unordered_map<quint32, WalkLengths> m_walkLengths;
    // The last seeks' results, each while the table stands where it stood at the seek: a seek of
    // one of them again (posting asks for the record before a line's key twice, for its cost and its
    // balances) lands on the rows it found without reading them again.
    struct SeekResult {
        quint32 shape = 0; // the comparison and the key parts
        std::vector<Value> key;
        Version version;
        std::optional<Row> found;
        std::deque<Row> ahead;
    };
    std::deque<SeekResult> m_seeks;
    static constexpr std::size_t SeeksKept = 4;
    quint32 m_walkShape = 0; // the shape of the seek that began this walk, 0 for another start
    Direction m_walkDirection = Direction::Forward;
    int m_walkSteps = 0; // the steps in its direction since
    Version m_aheadVersion;
    // Rows written in a run usually set the same fields: their statements are made once, and found
    // by the pattern of fields written (true for a field written).
    std::unordered_map<std::vector<bool>, CachedStatement> m_updates;
    std::unordered_map<std::vector<bool>, CachedStatement> m_inserts;
    // The reads of the current index, by what they read, direction, inclusion, key parts and rows
    // asked for; the reads of one row by its number, the count and the delete.
    std::unordered_map<quint32, CachedStatement> m_indexReads;
    mutable CachedStatement m_byId;
    CachedStatement m_count;
    CachedStatement m_delete;
    NewRowValues m_newRows;
};

} // namespace vesk::db
