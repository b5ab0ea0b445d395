#pragma once

#include <memory>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "platform/db/Database.h"
#include "platform/db/TableDef.h"
#include "platform/runtime/Value.h"

namespace vesk::db {

class RecordsetImpl;

enum class EditMode { None, Edit, AddNew };

// Information on one field of a recordset.
struct FieldInfo {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;
    QString sourceTable; // the base table it comes from, empty for a computed column
    QString sourceField;
    bool updatable = false;
};

// A cursor over rows: table, dynaset and snapshot recordsets with seek, find, edit and update. Copies refer
// to the same cursor (as object variables do); clone() gives a second cursor over the same rows with a
// position of its own.
//
// Positions: before the first row (bof), on a row, or after the last row (eof). Reading a field
// without a current row raises 3021. Writing needs edit() or addNew() first (else 3020), and
// update() stores the changes; moving away or cancelUpdate() drops them.
class Recordset {
public:
    Recordset();
    ~Recordset();
    Recordset(const Recordset&);
    Recordset& operator=(const Recordset&);

    bool isOpen() const;
    void close();
    RecordsetType type() const;
    // The table name or SQL text the recordset was opened on.
    QString name() const;
    Database database() const;
    bool updatable() const;

    // Navigation.
    bool bof() const;
    bool eof() const;
    qint64 recordCount() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(qint64 rows);
    // 0-based position of the current row, -1 without one. Dynasets and snapshots only.
    qint64 absolutePosition() const;
    void setAbsolutePosition(qint64 position);

    // Bookmarks identify a row; they stay valid across requery() while the row exists.
    QByteArray bookmark() const;
    void setBookmark(const QByteArray& bookmark);
    QByteArray lastModified() const;

    // Finds by a Jet criterion, in the recordset's order; noMatch() tells whether a row was found.
    // Without a match the position does not change. Dynasets and snapshots only.
    void findFirst(const QString& criteria);
    void findLast(const QString& criteria);
    void findNext(const QString& criteria);
    void findPrevious(const QString& criteria);
    bool noMatch() const;

    // Table recordsets: the current index by name, and seek with "=", ">=", ">", "<=" or "<" on all
    // or the leading fields of its key. Without a match noMatch() is set and there is no current row.
    QString index() const;
    void setIndex(const QString& indexName);
    void seek(QStringView comparison, const std::vector<Value>& keys);

    // Fields.
    int fieldCount() const;
    FieldInfo fieldInfo(int position) const;
    int fieldPosition(QStringView name) const; // 3265 when there is no such field
    bool hasField(QStringView name) const;
    Value value(QStringView name) const;
    Value value(int position) const;
    void setValue(QStringView name, const Value& value);
    void setValue(int position, const Value& value);

    // Editing.
    EditMode editMode() const;
    void addNew();
    void edit();
    void update();
    void cancelUpdate();
    void deleteRecord();

    // Reruns the query; the position returns to the first row.
    void requery();
    Recordset clone() const;

private:
    friend class Database;
    explicit Recordset(std::shared_ptr<RecordsetImpl> impl);
    RecordsetImpl& impl() const;

    std::shared_ptr<RecordsetImpl> m_impl;
};

} // namespace vesk::db
