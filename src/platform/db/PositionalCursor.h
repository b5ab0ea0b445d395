#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <optional>

#include "platform/db/RecordsetImpl.h"

namespace vesk::db {

// A cursor over a fixed list of rows, positioned by a row's place in the list: snapshots and dynasets.
class PositionalCursor : public RecordsetImpl {
public:
    bool bof() const override;
    bool eof() const override;
    qint64 recordCount() override;
    void moveFirst() override;
    void moveLast() override;
    void moveNext() override;
    void movePrevious() override;
    void move(qint64 rows) override;
    qint64 absolutePosition() const override;
    void setAbsolutePosition(qint64 position) override;
    void find(Find direction, const QString& criteria) override;

protected:
    using RecordsetImpl::RecordsetImpl;

    virtual qint64 rowCount() const = 0;
    // The nearest place to `from` (itself included), going forwards or backwards, whose row meets a
    // criterion; nothing when there is none (also when `from` lies outside the rows). The work grows
    // with the distance searched, so that a loop of finds reads the rows once.
    virtual std::optional<qint64> findPlace(qint64 from, bool forwards, const QString& criteria) = 0;
    // Called whenever the position changes.
    virtual void positionChanged() {}

    qint64 place() const { return m_place; }
    bool onRow() const { return m_place >= 0 && m_place < rowCount(); }
    void setPlace(qint64 place);

private:
    qint64 m_place = 0;
};

} // namespace vesk::db
