#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>

#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"

namespace vesk::db {

class Statement;

// The values the fields of a table's new rows start with: the field's default, No for a Yes/No field,
// else Null; an auto-increment field gets its number at once when asked to. A default that is a
// constant is worked out once; one that reads the clock (Now(), Date()) once for each row.
class NewRowValues {
public:
    Value value(Connection& connection, const TableInfo& table, int field, bool numberAutoIncrement);
    std::vector<Value> values(Connection& connection, const TableInfo& table, bool numberAutoIncrement);

private:
    struct Start {
        Value value;            // the value of a constant default
        CachedStatement perRow; // "SELECT default" of one that is not
    };

    const TableInfo* m_table = nullptr;
    qint64 m_catalogueVersion = -1;
    std::vector<std::optional<Start>> m_starts; // by field, worked out when first needed
};

// What the three kinds of cursor share: fields, the current row, the edit buffer and its rules.
// A kind supplies navigation, reading the current row and writing a buffer back.
class RecordsetImpl {
public:
    // How the fields are found by name: each name in lower case (also "table.field"), and as the
    // fields give it, which code names a field by and finds without making a lower-case copy of it.
    // The same fields have the same names: a snapshot run again shares them.
    struct FieldNames {
        struct NameHash {
            using is_transparent = void;
            // FNV-1a over the name's UTF-16 units: a field is looked up by its name at every read.
            std::size_t operator()(std::u16string_view name) const
            {
                std::size_t hash = 14695981039346656037ull;
                for (const char16_t unit : name)
                    hash = (hash ^ unit) * 1099511628211ull;
                return hash;
            }
        };
        QHash<QString, int> positions;
        std::unordered_map<std::u16string, int, NameHash, std::equal_to<>> named;
    };

    static std::shared_ptr<RecordsetImpl> open(const std::shared_ptr<Connection>& connection,
                                               const QString& source, RecordsetType type,
                                               const std::vector<Value>& parameters);
    virtual ~RecordsetImpl();

    RecordsetType type() const { return m_type; }
    const QString& name() const { return m_name; }
    const std::shared_ptr<Connection>& connection() const { return m_connection; }
    bool isOpen() const { return m_open; }
    void close();
    virtual bool updatable() const = 0;

    virtual bool bof() const = 0;
    virtual bool eof() const = 0;
    virtual qint64 recordCount() = 0;
    virtual void moveFirst() = 0;
    virtual void moveLast() = 0;
    virtual void moveNext() = 0;
    virtual void movePrevious() = 0;
    virtual void move(qint64 rows);
    virtual qint64 absolutePosition() const;
    virtual void setAbsolutePosition(qint64 position);
    virtual QByteArray bookmark() = 0;
    virtual void setBookmark(const QByteArray& bookmark) = 0;
    QByteArray lastModified() const;

    enum class Find { First, Last, Next, Previous };
    virtual void find(Find direction, const QString& criteria);
    bool noMatch() const { return m_noMatch; }

    virtual QString index() const;
    virtual void setIndex(const QString& indexName);
    virtual void seek(QStringView comparison, const std::vector<Value>& keys);

    int fieldCount() const { return int(m_fields.size()); }
    const FieldInfo& fieldInfo(int position) const;
    int fieldPosition(QStringView name) const;
    bool hasField(QStringView name) const;
    Value value(int position);
    void setValue(int position, const Value& value);

    EditMode editMode() const { return m_editMode; }
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteRecord();

    virtual void requery() = 0;
    virtual std::shared_ptr<RecordsetImpl> clone() = 0;

protected:
    RecordsetImpl(std::shared_ptr<Connection> connection, QString name, RecordsetType type);

    void setFields(std::vector<FieldInfo> fields);
    // The same with the names of fields named alike, set before.
    void setFields(std::vector<FieldInfo> fields, std::shared_ptr<const FieldNames> names);
    const std::shared_ptr<const FieldNames>& fieldNames() const { return m_names; }
    void checkOpen() const;
    // "INSERT INTO table (columns) VALUES (?, ...)" with the values bound in the order of `columns`,
    // or the insert of a row of defaults when there are none.
    static QString insertSql(const QString& table, const QStringList& columns);
    // Drops a pending edit; every move does this first.
    void leaveRow();
    void setNoMatch(bool noMatch) { m_noMatch = noMatch; }
    void setLastModified(QByteArray bookmark) { m_lastModified = std::move(bookmark); }

    // The current row's values; raises 3021 without a current row and 3167 for a deleted one.
    // `fresh` asks for the values as the database holds them now (edit() copies them); values read
    // while nothing was written through the connection since are that already.
    virtual const std::vector<Value>& currentRow(bool fresh) = 0;
    // One value of the current row, with the same errors.
    virtual Value currentValue(int position) { return currentRow(false)[position]; }
    // Makes the current row as the database holds it and keeps it as it is for an edit, so that
    // heldValue() gives its values as they stood when the edit began, each made only when it is read:
    // an edit of one field of a row of a hundred does not copy the hundred. False where a kind copies
    // the row into the edit buffer instead (with the same errors as currentRow).
    virtual bool holdRowForEdit() { return false; }
    virtual Value heldValue(int position) { return m_buffer[position]; }
    // The values a new row starts with (defaults, numbers of auto-increment fields).
    virtual std::vector<Value> newRowValues() = 0;
    virtual void writeEdit(const std::vector<Value>& buffer, const std::vector<bool>& dirty) = 0;
    virtual void writeAddNew(const std::vector<Value>& buffer, const std::vector<bool>& dirty) = 0;
    virtual void writeDelete() = 0;

    std::vector<FieldInfo> m_fields;

private:
    std::shared_ptr<Connection> m_connection;
    QString m_name;
    RecordsetType m_type;
    bool m_open = true;
    std::shared_ptr<const FieldNames> m_names;
    // The fields found lately by a name as the fields give it, by where the name's text lies: code
    // names a field by a literal, the same text at the same place at every read, and such a name is
    // found by comparing it with the one found there last instead of looking it up again.
    struct NameSlot {
        const char16_t* text = nullptr;
        const std::u16string* name = nullptr; // the name found, held by m_names
        int position = -1;
    };
    mutable std::array<NameSlot, 32> m_nameSlots; // by a hash of where the text lies
    bool m_noMatch = false;
    QByteArray m_lastModified;
    EditMode m_editMode = EditMode::None;
    std::vector<Value> m_buffer; // an edit's values: the fields set, or all when the row is not held
    std::vector<bool> m_dirty;
    bool m_rowHeld = false; // the fields not set are read from the row that holdRowForEdit() kept
};

// Encodes row numbers as a bookmark.
QByteArray encodeRowIds(const qint64* ids, int count);
std::vector<qint64> decodeRowIds(const QByteArray& bookmark);

} // namespace vesk::db
