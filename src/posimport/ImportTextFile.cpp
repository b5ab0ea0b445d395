#include "posimport/ImportTextFile.h"

#include <algorithm>

#include <QFile>
#include <QFileInfo>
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

// Drops the NUL bytes of the lines that hold nothing but blanks, tabs and NUL bytes (an editor's or an
// exporter's padding, which holds no sale wherever it stands), so that such a line is a blank line. A
// NUL byte in a line that holds text raises "Type mismatch" naming the file and the line, rather than
// becoming part of a code.
void dropBlankLinesNuls(QByteArray& bytes, const QString& fileName)
{
    qsizetype nul = bytes.indexOf('\0');
    while (nul >= 0) {
        qsizetype begin = nul;
        while (begin > 0 && bytes[begin - 1] != '\n' && bytes[begin - 1] != '\r')
            --begin;
        qsizetype end = nul;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        const QByteArrayView line = QByteArrayView(bytes).sliced(begin, end - begin);
        if (!std::ranges::all_of(line, [](char c) { return c == ' ' || c == '\t' || c == '\0'; })) {
            const QByteArrayView before = QByteArrayView(bytes).first(nul);
            const qsizetype number = before.count('\n') + before.count('\r') - before.count("\r\n") + 1;
            throw RuntimeError(
                errors::TypeMismatch,
                QStringLiteral("Line %1 of the file '%2' holds a NUL byte (character 0), which "
                               "is no text: the file is damaged or is no export of sales")
                    .arg(number)
                    .arg(fileName));
        }
        const qsizetype nuls = line.count('\0');
        bytes.remove(begin, end - begin);
        bytes.insert(begin, QByteArray(end - begin - nuls, ' '));
        nul = bytes.indexOf('\0', begin);
    }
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
    QByteArray bytes = file.readAll();
    qsizetype end = bytes.indexOf(char(endOfFileMark));
    if (end < 0)
        end = bytes.size();
    while (end > 0 && bytes[end - 1] == '\0')
        --end;
    bytes.truncate(end);
    dropBlankLinesNuls(bytes, QFileInfo(path).fileName());
    static const QByteArray utf8Mark("\xEF\xBB\xBF");
    if (bytes.startsWith(utf8Mark))
        return QString::fromUtf8(QByteArrayView(bytes).sliced(utf8Mark.size()));
    return decodeWindows1252(bytes);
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

bool endsInsideLine(const QString& text)
{
    const qsizetype mark = text.indexOf(QChar(endOfFileMark));
    const QStringView lines = QStringView(text).first(mark < 0 ? text.size() : mark);
    return !lines.isEmpty() && !isLineBreak(lines.back());
}

QString columns(const QString& line, int first, int width)
{
    return line.mid(first - 1, width);
}

InputFieldReader::InputFieldReader(QString text, QString fileName)
    : m_text(std::move(text)), m_fileName(std::move(fileName))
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

bool InputFieldReader::fieldLeft()
{
    while (m_at < m_text.size() && isBlank(m_text[m_at]))
        ++m_at;
    return m_at < m_text.size();
}

qsizetype InputFieldReader::lineAt(qsizetype position)
{
    for (; m_countedTo < position; ++m_countedTo) {
        const QChar c = m_text[m_countedTo];
        if (c == u'\n' ||
            (c == u'\r' && (m_countedTo + 1 >= m_text.size() || m_text[m_countedTo + 1] != u'\n')))
            ++m_line;
    }
    return m_line;
}

QString InputFieldReader::fileText() const
{
    return m_fileName.isEmpty() ? QStringLiteral("the file")
                                : QStringLiteral("the file '") + m_fileName + u'\'';
}

void InputFieldReader::pastEnd(const QString& what) const
{
    throw RuntimeError(62, QStringLiteral("Input past end of file: ") + what);
}

void InputFieldReader::endsInsideRecord()
{
    pastEnd(fileText() + QStringLiteral(" ends on line %1 inside a record").arg(lineAt(m_at)));
}

QString InputFieldReader::nextField()
{
    if (!fieldLeft())
        endsInsideRecord();

    QString field;
    bool closed = false;
    if (m_text[m_at] == u'"') {
        const qsizetype closing = m_text.indexOf(u'"', m_at + 1);
        const qsizetype end = closing < 0 ? m_text.size() : closing;
        field = m_text.mid(m_at + 1, end - m_at - 1);
        m_at = closing < 0 ? m_text.size() : closing + 1;
        closed = closing >= 0;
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
    // A quoted field whose closing quote stands in the text is whole, wherever the text ends.
    m_fieldEndedText = m_at >= m_text.size() && !closed;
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
    fieldLeft();
    m_recordLine = lineAt(m_at);
    for (int i = 0; i < count; ++i) {
        if (!fieldLeft())
            pastEnd(QStringLiteral("the record that begins on line %1 of ").arg(m_recordLine) + fileText() +
                    QStringLiteral(" has %1 of its %2 fields").arg(i).arg(count));
        fields.append(nextField());
    }
    return fields;
}

} // namespace vesk::posimport
