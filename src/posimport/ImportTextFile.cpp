#include "posimport/ImportTextFile.h"

#include <QFile>
#include <QStringList>

#include "platform/runtime/RuntimeError.h"

namespace vesk::posimport {

namespace {

// The characters Windows-1252 puts at 0x80 to 0x9F; the rest of the code page is Latin-1. The five
// bytes it leaves undefined keep their own code, as Windows itself reads them.
constexpr char16_t windows1252High[32] = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                          0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
                                          0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                          0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr char16_t endOfFileMark = 0x1A;

bool isLineBreak(QChar c)
{
    return c == u'\r' || c == u'\n';
}

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

} // namespace

QString decodeWindows1252(const QByteArray& bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    QChar* out = text.data();
    for (const char byte : bytes) {
        const auto code = static_cast<unsigned char>(byte);
        *out++ = code >= 0x80 && code < 0xA0 ? QChar(windows1252High[code - 0x80]) : QChar(code);
    }
    return text;
}

QString readImportTextFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw RuntimeError(53, QStringLiteral("File not found"));
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(70, QStringLiteral("Permission denied"));
    return decodeWindows1252(file.readAll());
}

QStringList textLines(const QString& text)
{
    QString lines = text;
    const qsizetype mark = lines.indexOf(QChar(endOfFileMark));
    if (mark >= 0)
        lines.truncate(mark);
    lines.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    lines.replace(u'\r', u'\n');
    if (lines.endsWith(u'\n'))
        lines.chop(1);
    if (lines.isEmpty())
        return {};
    return lines.split(u'\n');
}

QString columns(const QString& line, int first, int width)
{
    return line.mid(first - 1, width);
}

InputFieldReader::InputFieldReader(QString text) : m_text(std::move(text))
{
    const qsizetype mark = m_text.indexOf(QChar(endOfFileMark));
    if (mark >= 0)
        m_text.truncate(mark);
}

bool InputFieldReader::atEnd()
{
    while (m_at < m_text.size() && (isBlank(m_text[m_at]) || isLineBreak(m_text[m_at])))
        ++m_at;
    return m_at >= m_text.size();
}

QString InputFieldReader::nextField()
{
    while (m_at < m_text.size() && isBlank(m_text[m_at]))
        ++m_at;
    if (m_at >= m_text.size())
        throw RuntimeError(62, QStringLiteral("Input past end of file"));

    QString field;
    if (m_text[m_at] == u'"') {
        const qsizetype closing = m_text.indexOf(u'"', m_at + 1);
        const qsizetype end = closing < 0 ? m_text.size() : closing;
        field = m_text.mid(m_at + 1, end - m_at - 1);
        m_at = closing < 0 ? m_text.size() : closing + 1;
        // Whatever stands between the closing quote and the delimiter is not part of the field.
        while (m_at < m_text.size() && m_text[m_at] != u',' && !isLineBreak(m_text[m_at]))
            ++m_at;
    } else {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at] != u',' && !isLineBreak(m_text[m_at]))
            ++m_at;
        field = m_text.mid(start, m_at - start);
        while (!field.isEmpty() && isBlank(field.back()))
            field.chop(1);
    }
    if (m_at < m_text.size()) {
        if (m_text[m_at] == u'\r' && m_at + 1 < m_text.size() && m_text[m_at + 1] == u'\n')
            ++m_at;
        ++m_at;
    }
    return field;
}

QStringList InputFieldReader::readRecord(int count)
{
    QStringList fields;
    fields.reserve(count);
    for (int i = 0; i < count; ++i)
        fields.append(nextField());
    return fields;
}

} // namespace vesk::posimport
