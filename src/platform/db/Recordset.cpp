/*
 * Forwards the calls on a recordset handle to the cursor it shares with its copies. Nearly all go
 * through impl(), which raises an error for an empty or closed handle before the cursor is
 * touched. The handle holds nothing but the pointer, so a move or an edit made through one copy
 * shows in the others.
 */
#include "platform/db/Recordset.h"

#include "platform/db/DbError.h"
#include "platform/db/RecordsetImpl.h"

namespace vesk::db {

Recordset::Recordset() = default;
Recordset::~Recordset() = default;
// With the copy operations declared, the class has no move operations: std::move on a Recordset
// copies the pointer too, and the source still refers to the cursor.
Recordset::Recordset(const Recordset&) = default;
Recordset& Recordset::operator=(const Recordset&) = default;
Recordset::Recordset(std::shared_ptr<RecordsetImpl> impl) : m_impl(std::move(impl)) {}

// Const, yet it gives a cursor that can be changed: const methods such as recordCount() call
// cursor methods that are not const. The reference owns nothing and holds only while some handle
// keeps the cursor.
RecordsetImpl& Recordset::impl() const
{
    if (!m_impl || !m_impl->isOpen())
        throw DbError(dberr::InvalidOperation, QStringLiteral("Object invalid or no longer set."));
    return *m_impl;
}

bool Recordset::isOpen() const
{
    return m_impl && m_impl->isOpen();
}

void Recordset::close()
{
    // Closing an empty handle does nothing. The pointer is kept, so the close reaches the cursor
    // that the copies share, not just this handle.
    if (m_impl)
        m_impl->close();
}

RecordsetType Recordset::type() const
{
    return impl().type();
}

QString Recordset::name() const
{
    return impl().name();
}

Database Recordset::database() const
{
    return Database::fromConnection(impl().connection());
}

bool Recordset::updatable() const
{
    return impl().updatable();
}

bool Recordset::bof() const
{
    return impl().bof();
}

bool Recordset::eof() const
{
    return impl().eof();
}

qint64 Recordset::recordCount() const
{
    return impl().recordCount();
}

void Recordset::moveFirst()
{
    impl().moveFirst();
}

void Recordset::moveLast()
{
    impl().moveLast();
}

void Recordset::moveNext()
{
    impl().moveNext();
}

void Recordset::movePrevious()
{
    impl().movePrevious();
}

void Recordset::move(qint64 rows)
{
    impl().move(rows);
}

qint64 Recordset::absolutePosition() const
{
    return impl().absolutePosition();
}

void Recordset::setAbsolutePosition(qint64 position)
{
    impl().setAbsolutePosition(position);
}

QByteArray Recordset::bookmark() const
{
    return impl().bookmark();
}

void Recordset::setBookmark(const QByteArray& bookmark)
{
    impl().setBookmark(bookmark);
}

QByteArray Recordset::lastModified() const
{
    return impl().lastModified();
}

void Recordset::findFirst(const QString& criteria)
{
    // The four finds differ only in the direction passed; their outcome is read afterwards from
    // noMatch().
    impl().find(RecordsetImpl::Find::First, criteria);
}

void Recordset::findLast(const QString& criteria)
{
    impl().find(RecordsetImpl::Find::Last, criteria);
}

void Recordset::findNext(const QString& criteria)
{
    impl().find(RecordsetImpl::Find::Next, criteria);
}

void Recordset::findPrevious(const QString& criteria)
{
    impl().find(RecordsetImpl::Find::Previous, criteria);
}

bool Recordset::noMatch() const
{
    return impl().noMatch();
}

QString Recordset::index() const
{
    return impl().index();
}

void Recordset::setIndex(const QString& indexName)
{
    impl().setIndex(indexName);
}

void Recordset::seek(QStringView comparison, const std::vector<Value>& keys)
{
    impl().seek(comparison, keys);
}

int Recordset::fieldCount() const
{
    return impl().fieldCount();
}

FieldInfo Recordset::fieldInfo(int position) const
{
    return impl().fieldInfo(position);
}

int Recordset::fieldPosition(QStringView name) const
{
    return impl().fieldPosition(name);
}

bool Recordset::hasField(QStringView name) const
{
    return impl().hasField(name);
}

Value Recordset::value(QStringView name) const
{
    RecordsetImpl& cursor = impl();
    // The name is looked up at each call; a loop over many rows can ask fieldPosition() once and
    // read by position.
    return cursor.value(cursor.fieldPosition(name));
}

Value Recordset::value(int position) const
{
    return impl().value(position);
}

void Recordset::setValue(QStringView name, const Value& value)
{
    RecordsetImpl& cursor = impl();
    // The position is found first, so an unknown name raises its error before any value is set.
    cursor.setValue(cursor.fieldPosition(name), value);
}

void Recordset::setValue(int position, const Value& value)
{
    impl().setValue(position, value);
}

EditMode Recordset::editMode() const
{
    return impl().editMode();
}

void Recordset::addNew()
{
    impl().addNew();
}

void Recordset::edit()
{
    impl().edit();
}

void Recordset::update()
{
    impl().update();
}

void Recordset::cancelUpdate()
{
    impl().cancelUpdate();
}

void Recordset::deleteRecord()
{
    impl().deleteRecord();
}

void Recordset::requery()
{
    impl().requery();
}

Recordset Recordset::clone() const
{
    // Unlike a copy, the result wraps a second cursor, so moving it leaves this one where it is.
    return Recordset(impl().clone());
}

} // namespace vesk::db
