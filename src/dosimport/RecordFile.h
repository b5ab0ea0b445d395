#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>

#include "platform/db/TableDef.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

// The predecessor's record files: fixed-length records without a header, read front to back.
namespace vesk::dosimport {

// A record file opened only for reading. A missing file reads as empty and is never created; a tail
// shorter than one record is no record, and its bytes are told by leftOver(). A file that is there but
// cannot be read (a folder of its name, no permission) reads as empty too, and unreadable() says why; a
// file that gives fewer records than it held when it was opened (it shrank while it was read) ends at
// the last record read, and shrank() says so.
class RecordFile {
public:
    RecordFile(const QString& path, qint64 recordLength);

    qint64 count() const { return m_count; }
    // The records the file held when it was opened.
    qint64 countWhenOpened() const { return m_countWhenOpened; }
    // The bytes after the last whole record: a file cut short has some.
    qint64 leftOver() const { return m_leftOver; }
    // Why a file that is there could not be opened; empty when it was opened or is missing.
    const QString& unreadable() const { return m_unreadable; }
    bool shrank() const { return m_count < m_countWhenOpened; }
    // The next whole record; false after the last one. The view lives until the next call.
    bool next(QByteArrayView& record);

private:
    QFile m_file;
    qint64 m_recordLength;
    qint64 m_count = 0;
    qint64 m_countWhenOpened = 0;
    qint64 m_leftOver = 0;
    qint64 m_read = 0;
    QString m_unreadable;
    QByteArray m_buffer;
    qsizetype m_offset = 0;
};

// The fields of one record by their offset from its start (0-based) and width.
class RecordFields {
public:
    explicit RecordFields(QByteArrayView record) : m_record(record) {}

    QByteArrayView bytes(qsizetype offset, qsizetype width) const;
    // The text at its full width; a zero byte (an unwritten character) reads as a blank.
    QString text(qsizetype offset, qsizetype width) const;
    QString trimmedText(qsizetype offset, qsizetype width) const { return text(offset, width).trimmed(); }
    quint8 byte(qsizetype offset) const;
    qint32 longAt(qsizetype offset) const;
    float singleAt(qsizetype offset) const;
    double doubleAt(qsizetype offset) const;
    Currency currencyAt(qsizetype offset) const;

private:
    QByteArrayView m_record;
};

// A line naming a record of a file (by the file's name alone) and what became of it:
// "ACTIVITY.TMP, record 12: ...".
QString recordNote(const QString& path, qint64 record, const QString& text);

// The line for a file whose last record is cut short; empty when `file` ends with a whole record.
QString cutFileNote(const QString& path, const RecordFile& file, qint64 recordLength);

// The line for a file left out in whole or in part because it could not be read: one that is there but
// cannot be opened, or one that shrank while it was read; empty when it was read whole (or is missing).
// Call it after the last record.
QString unreadFileNote(const QString& path, const RecordFile& file);

// Why `value` cannot be stored in a field of `type`: a number that is not a number or infinite, or one
// beyond what the field holds (a single, a 16- or 32-bit integer, a byte, a currency; a double beyond
// the largest currency, which no sum or extension could hold); empty when it can.
QString unfitValue(const Value& value, db::FieldType type);

// A file of a folder by its name compared without regard to case (the exporter writes upper-case
// names); the path in the folder under the name as given when there is none.
QString fileInFolder(const QString& folder, const QString& name);

} // namespace vesk::dosimport
