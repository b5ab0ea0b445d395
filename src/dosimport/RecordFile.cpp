#include "dosimport/RecordFile.h"

#include <cfloat>
#include <cmath>

#include <QDir>
#include <QFileInfo>

#include "platform/binfmt/BinaryFields.h"

namespace vesk::dosimport {

namespace {
constexpr qint64 BufferBytes = 1 << 20;
}

RecordFile::RecordFile(const QString& path, qint64 recordLength) : m_file(path), m_recordLength(recordLength)
{
    const QFileInfo info(path);
    if (!info.exists() && !info.isSymLink())
        return;
    if (info.isDir()) {
        m_unreadable = QStringLiteral("it is a folder");
        return;
    }
    if (!m_file.open(QIODevice::ReadOnly)) {
        m_unreadable = m_file.errorString();
        return;
    }
    m_count = m_file.size() / m_recordLength;
    m_countWhenOpened = m_count;
    m_leftOver = m_file.size() % m_recordLength;
}

bool RecordFile::next(QByteArrayView& record)
{
    if (m_read >= m_count)
        return false;
    if (m_offset + m_recordLength > m_buffer.size()) {
        const qint64 records = std::max<qint64>(1, std::min(BufferBytes / m_recordLength, m_count - m_read));
        m_buffer = m_file.read(records * m_recordLength);
        m_offset = 0;
        if (m_buffer.size() < m_recordLength) {
            m_count = m_read; // the file shrank while it was read
            return false;
        }
    }
    record = QByteArrayView(m_buffer).sliced(m_offset, m_recordLength);
    m_offset += m_recordLength;
    ++m_read;
    return true;
}

QByteArrayView RecordFields::bytes(qsizetype offset, qsizetype width) const
{
    return m_record.sliced(offset, width);
}

QString RecordFields::text(qsizetype offset, qsizetype width) const
{
    QString text = binfmt::fromCp437(bytes(offset, width));
    text.replace(QChar(0), QChar(u' '));
    return text;
}

quint8 RecordFields::byte(qsizetype offset) const
{
    return quint8(m_record[offset]);
}
qint32 RecordFields::longAt(qsizetype offset) const
{
    return binfmt::CVL(bytes(offset, 4));
}
float RecordFields::singleAt(qsizetype offset) const
{
    return binfmt::CvS(bytes(offset, 4));
}
double RecordFields::doubleAt(qsizetype offset) const
{
    return binfmt::CVD(bytes(offset, 8));
}
Currency RecordFields::currencyAt(qsizetype offset) const
{
    return binfmt::CVC(bytes(offset, 8));
}

QString recordNote(const QString& path, qint64 record, const QString& text)
{
    return QStringLiteral("%1, record %2: %3").arg(QFileInfo(path).fileName()).arg(record).arg(text);
}

QString cutFileNote(const QString& path, const RecordFile& file, qint64 recordLength)
{
    if (file.leftOver() == 0)
        return {};
    // "1 byte is left ... It was not converted."; a file shorter than one record has no last whole record.
    const bool one = file.leftOver() == 1;
    const QString bytes = one ? QStringLiteral("1 byte") : QStringLiteral("%1 bytes").arg(file.leftOver());
    const QString after = file.count() == 0
                              ? QStringLiteral("it holds %1, less than one whole record").arg(bytes)
                              : QStringLiteral("%1 %2 left after its last whole record (record %3)")
                                    .arg(bytes, one ? QStringLiteral("is") : QStringLiteral("are"))
                                    .arg(file.count());
    return QStringLiteral("%1 is cut short: %2, a record is %3 bytes. %4 not converted.")
        .arg(QFileInfo(path).fileName(), after)
        .arg(recordLength)
        .arg(one ? QStringLiteral("It was") : QStringLiteral("They were"));
}

QString unreadFileNote(const QString& path, const RecordFile& file)
{
    const QString name = QFileInfo(path).fileName();
    if (!file.unreadable().isEmpty())
        return QStringLiteral("%1 cannot be read (%2): none of its records were converted.")
            .arg(name, file.unreadable());
    if (file.shrank())
        return QStringLiteral("%1 shrank while it was read: it held %2 %3 when it was opened and %4 "
                              "could be read. The others were not converted.")
            .arg(name)
            .arg(file.countWhenOpened())
            .arg(file.countWhenOpened() == 1 ? QStringLiteral("record") : QStringLiteral("records"))
            .arg(file.count());
    return {};
}

QString unfitValue(const Value& value, db::FieldType type)
{
    if (!value.isNumber())
        return {};
    const double number = value.toDouble();
    if (std::isnan(number))
        return QStringLiteral("is not a number");
    if (std::isinf(number))
        return QStringLiteral("is infinite");
    const auto beyond = [&](double highest) {
        return std::fabs(number) > highest
                   ? QStringLiteral("%1 is beyond what the field holds").arg(QString::number(number, 'g', 17))
                   : QString();
    };
    switch (type) {
    case db::FieldType::Byte:
        return number < 0 ? beyond(0) : beyond(255);
    case db::FieldType::Integer:
        return beyond(32767);
    case db::FieldType::Long:
        return beyond(2147483647.0);
    case db::FieldType::Single:
        return beyond(FLT_MAX);
    case db::FieldType::Currency:
    case db::FieldType::Double:
        // No quantity, cost or factor beyond the largest amount the program counts (a currency) can be
        // worked with: the first sum or extension would overflow.
        return beyond(922337203685477.0);
    default:
        return {};
    }
}

QString fileInFolder(const QString& folder, const QString& name)
{
    const QDir dir(folder);
    const QStringList found = dir.entryList({name}, QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& entry : found) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    }
    return dir.filePath(name);
}

} // namespace vesk::dosimport
