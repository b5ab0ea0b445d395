/*
 * Runs the loop the record readers share: show the number, hand the record to the callback, and
 * report at the end what could not be read. It also checks values against their fields, so that a
 * reader can refuse a record before adding a row.
 */
#include "dosimport/ReaderProgress.h"

#include "dosimport/RecordFile.h"
#include "platform/db/Recordset.h"

namespace vesk::dosimport {

namespace {

// What every reader shows: its caption on the first line, "Record #: n" on the second while it reads.
class ReaderProgress {
public:
    ReaderProgress(Progress& progress, const QString& caption);
    void record(qint64 number);

private:
    // Held by reference, so the caller's progress must outlive this object.
    Progress& m_progress;
    QString m_caption;
};

ReaderProgress::ReaderProgress(Progress& progress, const QString& caption)
    : m_progress(progress), m_caption(caption)
{
    m_progress.setLines(m_caption, QString());
}

void ReaderProgress::record(qint64 number)
{
    m_progress.setLines(m_caption, QStringLiteral("Record #: ") + QString::number(number));
    m_progress.step();
}

} // namespace

void forEachRecord(const QString& path, qint64 recordLength, Progress& progress, const QString& caption,
                   QStringList& skipped,
                   const std::function<void(const RecordFields& record, qint64 number)>& read)
{
    RecordFile file(path, recordLength);
    ReaderProgress shown(progress, caption);
    QByteArrayView bytes;
    // The number also advances for records the callback refuses, so it gives the position in the
    // file.
    for (qint64 number = 1; file.next(bytes); ++number) {
        shown.record(number);
        read(RecordFields(bytes), number);
    }
    // Asked after the loop, as a file may shrink during it. At most one note is added, and an
    // unread file takes precedence over a cut one.
    if (const QString unread = unreadFileNote(path, file); !unread.isEmpty())
        skipped.append(unread);
    else if (const QString cut = cutFileNote(path, file, recordLength); !cut.isEmpty())
        skipped.append(cut);
}

QString unfitField(const db::Recordset& rows, const QString& path, qint64 record,
                   const std::vector<std::pair<int, Value>>& values)
{
    for (const auto& [position, value] : values) {
        const db::FieldInfo field = rows.fieldInfo(position);
        // Stops at the first misfit, so a record with several gets one line, for the earliest in
        // `values`.
        if (const QString why = unfitValue(value, field.type); !why.isEmpty())
            return recordNote(
                path, record,
                QStringLiteral("the field \"%1\" %2; the record was not converted.").arg(field.name, why));
    }
    return {};
}

} // namespace vesk::dosimport
