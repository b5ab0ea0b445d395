#include "posimport/ImportTextFile.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/runtime/RuntimeError.h"
#include "posimport/SaleFigures.h"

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

// A form feed or a vertical tab moves to a new page or line, and takes no column of a line.
bool isPageControl(QChar c)
{
    return c == u'\f' || c == u'\v';
}

// What a line holds before and after its text that is dropped: end-of-file marks and page controls.
bool isDroppedAroundText(QChar c)
{
    return c == endOfFileMark || isPageControl(c);
}

// A blank character that ends no field and no line: blanks around a field are no part of it.
bool isFieldBlank(QChar c)
{
    return isBlankCharacter(c) && !isLineBreak(c);
}

[[noreturn]] void refuseLine(qsizetype line, const QString& fileName, const QString& why)
{
    throw RuntimeError(errors::TypeMismatch,
                       QStringLiteral("Line %1 of the file '%2' holds ").arg(line).arg(fileName) + why);
}

// Whether bytes are UTF-16 text without its byte-order mark: a NUL byte beside each of the letters of
// the Latin alphabet's part of it, after (little-endian) or before (big-endian) each. The first bytes are
// enough: no Windows-1252 or UTF-8 text holds a NUL byte in every other byte, and a file of NUL bytes
// alone holds no letter.
bool isUtf16WithoutMark(const QByteArray& bytes)
{
    const qsizetype looked = std::min<qsizetype>(bytes.size(), 256) & ~qsizetype(1);
    if (looked < 4)
        return false;
    const auto isUtf16 = [&](qsizetype nul, qsizetype letter) {
        bool alphanumeric = false;
        for (qsizetype at = 0; at < looked; at += 2) {
            const auto code = static_cast<unsigned char>(bytes[at + letter]);
            if (bytes[at + nul] != '\0' || code == 0)
                return false;
            alphanumeric = alphanumeric || std::isalnum(code);
        }
        return alphanumeric;
    };
    return isUtf16(1, 0) || isUtf16(0, 1);
}

// A file saved as UTF-16 text holds a NUL byte in every other byte of its Latin letters: it is told as
// what it is, with what the user can do, with its byte-order mark or without it.
void refuseUtf16(const QByteArray& bytes, const QString& fileName)
{
    const bool marked = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF");
    if (!marked && !isUtf16WithoutMark(bytes))
        return;
    throw RuntimeError(errors::TypeMismatch,
                       QStringLiteral("The file '%1' is UTF-16 text (%2), which the import does not read: "
                                      "open it in a text editor, save it as ANSI (Windows-1252) or UTF-8 "
                                      "text under the same name, then import again")
                           .arg(fileName, marked ? QStringLiteral("it begins with UTF-16's byte-order mark")
                                                 : QStringLiteral("a NUL byte stands beside each of its "
                                                                  "letters, without UTF-16's byte-order "
                                                                  "mark")));
}

// The blanks (spaces) a last line of no text and no line end holds after its last end-of-file mark or
// page control, which may be the beginning of a line cut short; 0 when it holds any other character,
// or ends in a mark.
qsizetype tailBlanksOf(const QChar* begin, const QChar* end)
{
    const QChar* from = end;
    while (from > begin && from[-1] == u' ')
        --from;
    return from == begin || isDroppedAroundText(from[-1]) ? end - from : 0;
}

// Cleans a file's decoded text in place, in one pass over it, line by line: in a line that holds text,
// the end-of-file marks and page controls before and after the text are dropped, other blank characters
// before it become spaces, and a mark inside it or a NUL byte anywhere in it is refused; in a line of no
// text, marks and NUL bytes are dropped, and a line that held NUL bytes is noted. Line breaks are
// counted as the readers count them: CR LF, CR or LF.
TextFileNotes cleanText(QString& text, const QString& fileName)
{
    TextFileNotes notes;
    QChar* const data = text.data();
    const qsizetype size = text.size();
    qsizetype kept = 0;
    qsizetype nulsSinceText = 0;
    // Whether a mark was met, after which every line that holds text is noted until the next one.
    bool marked = false;
    for (qsizetype at = 0, line = 1;; ++line) {
        const qsizetype begin = at;
        qsizetype firstText = -1;
        qsizetype lastText = -1;
        qsizetype firstNul = -1;
        qsizetype nuls = 0;
        qsizetype marks = 0;
        for (; at < size && !isLineBreak(data[at]); ++at) {
            const QChar c = data[at];
            if (c == u'\0') {
                if (nuls++ == 0)
                    firstNul = at;
            } else if (c == endOfFileMark)
                ++marks;
            else if (!c.isSpace()) {
                if (firstText < 0)
                    firstText = at;
                lastText = at;
            }
        }
        if (firstText >= 0) {
            if (nuls > 0)
                refuseLine(line, fileName,
                           firstNul > lastText
                               ? QStringLiteral("NUL bytes (character 0) after its text, where the rest of "
                                                "the line was lost: the file was cut while it was being "
                                                "written. If it was copied while it was still being "
                                                "written, copy it again once it is whole, then import again")
                               : QStringLiteral("a NUL byte (character 0), which is no text: the file is "
                                                "damaged or is no export of sales"));
            // Before the text: marks and page controls dropped, other blanks made blanks.
            bool markBefore = false;
            for (qsizetype i = begin; i < firstText; ++i) {
                const QChar c = data[i];
                if (isDroppedAroundText(c))
                    markBefore = markBefore || c == endOfFileMark;
                else
                    data[kept++] = c != u'\t' && c.isSpace() ? QChar(u' ') : c;
            }
            // The text, moved as it stands; a mark inside it is refused.
            if (marks > 0 &&
                std::find(data + firstText, data + lastText, QChar(endOfFileMark)) != data + lastText)
                refuseLine(
                    line, fileName,
                    QStringLiteral("an end-of-file mark (Ctrl+Z) inside its text, where two files were "
                                   "put together without a line end between them: put a line end in "
                                   "the mark's place, then import again"));
            if (kept != firstText)
                std::copy(data + firstText, data + lastText + 1, data + kept);
            kept += lastText + 1 - firstText;
            // After the text: marks and page controls dropped.
            bool markAfter = false;
            for (qsizetype i = lastText + 1; i < at; ++i) {
                const QChar c = data[i];
                if (isDroppedAroundText(c))
                    markAfter = markAfter || c == endOfFileMark;
                else
                    data[kept++] = c;
            }
            if (markBefore) {
                notes.linesAfterLastMark = {};
                marked = true;
            }
            if (marked)
                notes.linesAfterLastMark.add(line);
            if (markAfter) {
                notes.linesAfterLastMark = {};
                marked = true;
            }
            notes.lastTextLine = line;
            nulsSinceText = 0;
        } else {
            if (at == size && nuls == 0)
                notes.tailBlanks = tailBlanksOf(data + begin, data + at);
            if (marks > 0) {
                notes.linesAfterLastMark = {};
                marked = true;
            }
            const qsizetype lineKept = kept;
            for (qsizetype i = begin; i < at; ++i)
                if (data[i] != u'\0' && data[i] != endOfFileMark)
                    data[kept++] = data[i];
            // A line that stood between a CR and an LF keeps a blank, so that the two stay two line ends.
            if (kept == lineKept && at > begin && kept > 0 && data[kept - 1] == u'\r' && at < size &&
                data[at] == u'\n')
                data[kept++] = u' ';
            if (nuls > 0) {
                notes.nulLines.add(line);
                nulsSinceText += nuls;
            }
        }
        if (at == size)
            break;
        const bool crLf = data[at] == u'\r' && at + 1 < size && data[at + 1] == u'\n';
        data[kept++] = data[at++];
        if (crLf)
            data[kept++] = data[at++];
    }
    text.truncate(kept);
    notes.nulLines.dropAfter(notes.lastTextLine);
    notes.tailNuls = nulsSinceText;
    return notes;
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

bool isBlankCharacter(QChar c)
{
    return c.isSpace() || c == u'\0' || c == endOfFileMark;
}

bool isBlankLine(QStringView line)
{
    return std::ranges::all_of(line, isBlankCharacter);
}

QStringView withoutBlanks(QStringView text)
{
    while (!text.isEmpty() && isBlankCharacter(text.front()))
        text = text.sliced(1);
    while (!text.isEmpty() && isBlankCharacter(text.back()))
        text.chop(1);
    return text;
}

ImportText readImportTextFile(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        throw RuntimeError(53, QStringLiteral("File not found"));
    if (!file.open(QIODevice::ReadOnly))
        throw RuntimeError(70, QStringLiteral("Permission denied"));
    const QString fileName = QFileInfo(path).fileName();
    ImportText read;
    {
        const QByteArray bytes = file.readAll();
        refuseUtf16(bytes, fileName);
        static const QByteArray utf8Mark("\xEF\xBB\xBF");
        read.text = bytes.startsWith(utf8Mark)
                        ? QString::fromUtf8(QByteArrayView(bytes).sliced(utf8Mark.size()))
                        : decodeWindows1252(bytes);
    }
    read.notes = cleanText(read.text, fileName);
    return read;
}

QStringList textLines(const QString& text)
{
    // Split without a copy of the text, the list made as long as the lines are many, each line the text's
    // own characters.
    QStringList lines;
    qsizetype count = 1;
    for (qsizetype at = 0; at < text.size(); ++at)
        count += text[at] == u'\n' || (text[at] == u'\r' && (at + 1 == text.size() || text[at + 1] != u'\n'));
    lines.reserve(count);
    qsizetype begin = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (!isLineBreak(text[at]))
            continue;
        lines.append(QString::fromRawData(text.constData() + begin, at - begin));
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        begin = at + 1;
    }
    if (begin < text.size())
        lines.append(QString::fromRawData(text.constData() + begin, text.size() - begin));
    if (lines.size() == 1 && lines.front().isEmpty())
        return {};
    return lines;
}

bool endsInsideLine(const QString& text)
{
    return !text.isEmpty() && !isLineBreak(text.back());
}

QString columns(const QString& line, int first, int width)
{
    return line.mid(first - 1, width);
}

InputFieldReader::InputFieldReader(QString text, QString fileName, RecordShape shape)
    : m_text(std::move(text)), m_fileName(std::move(fileName)), m_shape(std::move(shape))
{
}

bool InputFieldReader::atEnd()
{
    // Lines of nothing but blank characters are passed over whole; a line that holds text is read from
    // where it begins.
    for (qsizetype at = m_at; at < m_text.size(); ++at) {
        if (isLineBreak(m_text[at]))
            m_at = at + 1;
        else if (!isBlankCharacter(m_text[at]))
            return false;
    }
    m_at = m_text.size();
    return true;
}

bool InputFieldReader::fieldLeft()
{
    while (m_at < m_text.size() && isFieldBlank(m_text[m_at]))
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

bool InputFieldReader::standsBeforeDelimiter(qsizetype at) const
{
    while (at < m_text.size() && isFieldBlank(m_text[at]))
        ++at;
    return at >= m_text.size() || m_text[at] == u',' || isLineBreak(m_text[at]);
}

qsizetype InputFieldReader::firstQuote(qsizetype from, qsizetype end) const
{
    for (; from < end; ++from) {
        if (m_text[from] != u'"')
            continue;
        if (from + 1 >= end || m_text[from + 1] != u'"')
            return from;
        ++from;
    }
    return end;
}

qsizetype InputFieldReader::closingQuote(qsizetype begin, qsizetype end) const
{
    for (qsizetype at = begin; at < end; ++at) {
        if (m_text[at] != u'"')
            continue;
        if (at + 1 < end && m_text[at + 1] == u'"')
            ++at;
        else if (standsBeforeDelimiter(at + 1))
            return at;
    }
    return end;
}

std::vector<QStringView> InputFieldReader::lineFields(qsizetype begin, qsizetype end) const
{
    std::vector<QStringView> fields;
    for (qsizetype at = begin;; ++at) {
        while (at < end && isFieldBlank(m_text[at]))
            ++at;
        const qsizetype field = at;
        if (at < end && m_text[at] == u'"') {
            const qsizetype quote = firstQuote(at + 1, end);
            if (quote < end)
                at = quote + 1;
        }
        while (at < end && m_text[at] != u',')
            ++at;
        fields.push_back(QStringView(m_text).sliced(field, at - field));
        if (at >= end)
            return fields;
    }
}

namespace {

// Whether a field of a line, as lineFields gives it, reads as a figure as the record's reader reads it:
// blanks around it aside, and a quoted one's text between its quotes (what follows its closing quote
// is dropped).
bool readsAsFigure(QStringView field)
{
    field = withoutBlanks(field);
    if (field.startsWith(u'"')) {
        const qsizetype close = field.indexOf(u'"', 1);
        if (close > 0)
            field = field.sliced(1, close - 1);
    }
    return readFigure(field).fault == FigureReading::Fault::None;
}

} // namespace

bool InputFieldReader::holdsRecord(qsizetype begin, qsizetype end) const
{
    if (m_shape.fields <= 0 || isBlankLine(QStringView(m_text).sliced(begin, end - begin)))
        return false;
    const std::vector<QStringView> fields = lineFields(begin, end);
    const auto count = qsizetype(fields.size());
    // The record's figure fields, counted from its field at `first`, read as figures.
    const auto figuresRead = [&](qsizetype first) {
        return std::ranges::all_of(m_shape.figures, [&](int figure) {
            return readsAsFigure(fields[std::size_t(first + figure - 1)]);
        });
    };
    if (m_shape.mark.isEmpty())
        return count >= m_shape.fields && figuresRead(0);
    for (qsizetype at = 0; at + m_shape.fields <= count; ++at)
        if (withoutBlanks(fields[std::size_t(at)]) == m_shape.mark && figuresRead(at))
            return true;
    return false;
}

qsizetype InputFieldReader::lineBegin(qsizetype at) const
{
    while (at > 0 && !isLineBreak(m_text[at - 1]))
        --at;
    return at;
}

qsizetype InputFieldReader::lineEnd(qsizetype at) const
{
    while (at < m_text.size() && !isLineBreak(m_text[at]))
        ++at;
    return at;
}

qsizetype InputFieldReader::afterLineBreak(qsizetype at) const
{
    return m_text[at] == u'\r' && at + 1 < m_text.size() && m_text[at + 1] == u'\n' ? at + 2 : at + 1;
}

InputFieldReader::QuoteEnd InputFieldReader::quoteOverLines(qsizetype open, qsizetype end) const
{
    // The quote's own line read with the quote as a character: a whole record with a stray quote.
    const bool ownLineHoldsRecord = holdsRecord(lineBegin(open), end);
    // Whether the lines taken in so far, without a closing quote, are no longer than any name: past
    // that, a closing quote ends the lines passed over rather than a name.
    bool searching = true;
    qsizetype passedTo = end;
    while (end < m_text.size()) {
        const qsizetype begin = afterLineBreak(end);
        end = lineEnd(begin);
        const qsizetype close = closingQuote(begin, end);
        if (holdsRecord(begin, close) || (close < end && ownLineHoldsRecord && holdsRecord(begin, end)))
            return {.close = std::nullopt, .passedTo = passedTo};
        if (close < end)
            return searching ? QuoteEnd{.close = close, .passedTo = 0}
                             : QuoteEnd{.close = std::nullopt, .passedTo = end};
        if (!isBlankLine(QStringView(m_text).sliced(begin, end - begin)))
            passedTo = end;
        searching = searching && end - open <= longestQuotedName;
    }
    return {.close = std::nullopt, .passedTo = passedTo};
}

namespace {

// A quoted field's text: a doubled quote is one quote of it, and each line end in it (CR LF, CR or LF)
// reads as a blank.
QString quotedText(QStringView text)
{
    QString field;
    field.reserve(text.size());
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar c = text[at];
        if (c == u'"' && at + 1 < text.size() && text[at + 1] == u'"')
            ++at;
        else if (c == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        field.append(isLineBreak(c) ? QChar(u' ') : c);
    }
    return field;
}

} // namespace

QString InputFieldReader::quotedField(bool& closed)
{
    const qsizetype open = m_at;
    const qsizetype end = lineEnd(open);
    const qsizetype quote = firstQuote(open + 1, end);
    closed = quote < end;
    if (closed || end >= m_text.size()) {
        // Closed on its line; or a last line without a line end, which takes in nothing and is read as it
        // stands (a file cut inside the field).
        m_at = closed ? quote + 1 : quote;
        return quotedText(QStringView(m_text).sliced(open + 1, quote - open - 1));
    }
    // The field of the quote's line, counted on that line as the user finds it in the file.
    const auto field = qsizetype(lineFields(lineBegin(open), open).size());
    const QuoteEnd quoteEnd = quoteOverLines(open, end);
    if (const std::optional<qsizetype> close = quoteEnd.close) {
        closed = true;
        const qsizetype line = lineAt(open);
        m_fieldsOverLines.push_back(
            {.first = line, .last = lineAt(*close), .quoteLine = line, .field = field});
        m_at = *close + 1;
        return quotedText(QStringView(m_text).sliced(open + 1, *close - open - 1));
    }
    m_unclosedQuoteFirstLine = lineAt(open);
    m_unclosedQuoteField = field;
    m_at = quoteEnd.passedTo;
    m_unclosedQuoteLine = lineAt(m_at);
    return m_text.mid(open + 1, m_at - open - 1);
}

QString InputFieldReader::nextField()
{
    if (!fieldLeft())
        endsInsideRecord();

    QString field;
    bool closed = false;
    m_unclosedQuoteLine = 0;
    m_unclosedQuoteFirstLine = 0;
    m_unclosedQuoteField = 0;
    if (m_text[m_at] == u'"') {
        field = quotedField(closed);
        // Whatever stands between the closing quote and the delimiter is not part of the field.
        while (m_at < m_text.size() && m_text[m_at] != u',' && !isLineBreak(m_text[m_at]))
            ++m_at;
    } else {
        const qsizetype start = m_at;
        while (m_at < m_text.size() && m_text[m_at] != u',' && !isLineBreak(m_text[m_at]))
            ++m_at;
        field = m_text.mid(start, m_at - start);
        while (!field.isEmpty() && isFieldBlank(field.back()))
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

std::optional<QStringList> InputFieldReader::readRecord(int count)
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
        if (m_unclosedQuoteLine > 0)
            return std::nullopt;
    }
    return fields;
}

QuotedLines InputFieldReader::unclosedQuote() const
{
    return {.first = m_recordLine,
            .last = m_unclosedQuoteLine,
            .quoteLine = m_unclosedQuoteFirstLine,
            .field = m_unclosedQuoteField};
}

std::vector<QuotedLines> InputFieldReader::takeFieldsOverLines()
{
    return std::exchange(m_fieldsOverLines, {});
}

} // namespace vesk::posimport
