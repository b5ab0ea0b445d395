#pragma once

#include <optional>

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "posimport/LineRanges.h"

// Reading the comma-delimited text files of the point-of-sale systems, field by field: fields end at a
// comma or a line break, a field may stand in double quotes (which are not part of it and may hold
// commas, doubled quotes that are one quote, and line ends as a name a spreadsheet wrote over lines:
// InputFieldReader::nextField), blank characters around an unquoted field are dropped, and a record is
// a fixed number of fields, so a line that is short takes its missing fields from the next line. The
// files are Windows-1252 text, or UTF-8 when they begin with its byte-order mark.
namespace vesk::posimport {

// A Windows-1252 text as the program's text.
QString decodeWindows1252(const QByteArray& bytes);

// What a file's text holds where lines were, which holds no sale and which the run tells, so that no
// sale is lost in silence (PassedOverLines).
struct TextFileNotes {
    // The lines of NUL bytes (character 0), with blanks or end-of-file marks at most, before the last
    // line that holds text: a file written when the computer stopped may hold NUL bytes where its text
    // was.
    LineRanges nulLines{};
    // The last line that holds text; 0 for a file that holds none.
    qsizetype lastTextLine = 0;
    // The NUL bytes after that line, where the file's last lines were lost.
    qsizetype tailNuls = 0;
    // The blanks (spaces) of a last line without a line end after that line, after an end-of-file mark,
    // a form feed or a vertical tab at most: the lines and fields of the formats begin with blanks where
    // they begin with any (a universal line with 11, a PRN line with 22), so a file copied while it was
    // being written may end inside them. A tail that holds a tab, a no-break space or another blank
    // character is what an editor or a report's last page leaves, and begins no sale.
    qsizetype tailBlanks = 0;
    // The lines that hold text after the file's last end-of-file mark (Ctrl+Z). A mark ends a file's
    // text: what stands after the last one is another day put after it without its own mark, or what an
    // earlier, longer file left there, whose sales would be counted twice.
    LineRanges linesAfterLastMark{};
};

// A file's text, decoded, with its notes.
struct ImportText {
    QString text;
    TextFileNotes notes;
};

// Whether a character is blank: a blank, a tab, a form feed, a no-break space or any other space that is
// no line break, an end-of-file mark (Ctrl+Z) or a NUL byte (character 0). A line of nothing but such
// characters holds no sale wherever it stands, by one rule in every reader, and such characters around a
// field are no part of it.
bool isBlankCharacter(QChar c);
// Whether a line holds nothing but blank characters.
bool isBlankLine(QStringView line);
// A field's or a code's text without the blank characters before and after it, which are no part of it.
QStringView withoutBlanks(QStringView text);

// The whole text of a file, decoded: UTF-8 after a UTF-8 byte-order mark (the mark dropped), else
// Windows-1252. A file that cannot be read raises "File not found" (53) or "Permission denied" (70).
// A file that begins with UTF-16's byte-order mark raises "Type mismatch" (13), naming the file as UTF-16
// text and saying how to save it as the reader reads it.
//
// An end-of-file mark (Ctrl+Z) holds no sale and ends nothing: files put together (two days copied
// into one, each ending in its mark) are read whole, and the notes name the lines after the last mark.
// A mark before or after a line's text, or in a line of no text, is dropped, so that the columns after a
// mark at a line's beginning stand where they belong; a mark inside a line's text raises "Type mismatch"
// naming the file and the line, rather than joining two sales into one line. Form feeds and vertical
// tabs, which move to a new page or line and take no column, are dropped before and after a line's text
// alike; any other blank character before a line's text (a no-break space) is a blank (a space) in its
// column, so that every reader finds a line's text where its blanks end. A NUL byte is no text: in a
// line of no text it is dropped, and the file's notes tell the line; a NUL byte in a line that holds text
// raises "Type mismatch" naming the file and the line, rather than becoming part of a code: NUL bytes
// after a line's text as a line cut where the file was written or copied, others as a damaged file. A
// file of UTF-16 text without its byte-order mark (a NUL byte beside each of its letters) raises "Type
// mismatch" as one with the mark does. The text is cleaned in place, in one pass.
ImportText readImportTextFile(const QString& path);

// The lines of a text, for the formats of fixed columns: every line break ends a line, and the break
// at the end of the last line makes no line of its own. Each line is the text's own characters, not a
// copy of them (a file of a million lines is not held twice): the text must outlive its lines, and a
// line, or a part of it, kept beyond the text is copied first (QString::first and sliced copy; left,
// mid and trimmed may give the line itself).
QStringList textLines(const QString& text);
QStringList textLines(QString&& text) = delete;

// Whether the text's last line has no line break after it. A file written whole ends its last line, so
// a last line without one, shorter than its record, is one the file was cut inside (copied while it was
// being written).
bool endsInsideLine(const QString& text);

// Columns of a line counted from 1; a range beyond the end of a short line reads as empty.
QString columns(const QString& line, int first, int width);

class InputFieldReader {
public:
    // `fileName` names the file in the message of a record cut short.
    explicit InputFieldReader(QString text, QString fileName = {});

    // True when no record is left: only line breaks and blank characters remain (isBlankCharacter).
    bool atEnd();
    // The next field. Past the end of the text it raises "Input past end of file" (62) with the file and
    // its last line, so a file that ends inside a record fails instead of giving a record cut short.
    // A quoted field ends where its quote closes, commas inside it or not; a doubled quote inside it is
    // one quote of its text. A field that opens a quote its line does not close, with a line after it:
    // - runs on over line ends to the next quote, as a name a spreadsheet wrote over lines, where the
    //   field's delimiter (a comma, a line end, the end of the text) follows that quote: one field, commas
    //   in it or not, each line end in it read as a blank;
    // - is a name cut short where that quote stands inside a later line's text, with more text after
    //   it before the delimiter: its lines up to that quote's hold no record (unclosedQuoteLine);
    // - else is never closed (the next quote opens a later field, as a line's first field or after a
    //   comma, or none follows): the rest of its line (unclosedQuoteLine), and no field takes in the next
    //   line.
    // The text of a field never closed or cut short is the rest of the lines it holds.
    QString nextField();
    // The next `count` fields, as one record; a record the text ends inside raises "Input past end of
    // file" (62) with the file, the line the record begins on and the fields it has. A record with a
    // field whose quote is never closed, or cut short (nextField), is no record: nothing, the reading
    // standing at the next line, its lines running from recordLine to unclosedQuoteLine.
    std::optional<QStringList> readRecord(int count);
    // The line (counted from 1) the last record read began on.
    qsizetype recordLine() const { return m_recordLine; }
    // The lines of the last field read when its quote is never closed or cut short (nextField): the line
    // of its opening quote, and the last line it holds; 0 otherwise.
    qsizetype unclosedQuoteFirstLine() const { return m_unclosedQuoteFirstLine; }
    qsizetype unclosedQuoteLine() const { return m_unclosedQuoteLine; }
    // Whether the last field read ran to the end of the text, with no comma or line break after it and no
    // closing quote of its own: a file cut while it was being written may have been cut inside it.
    bool fieldEndedText() const { return m_fieldEndedText; }
    // Raises "Input past end of file" (62) with the file and its last line, for a file that ends inside
    // a record.
    [[noreturn]] void endsInsideRecord();

private:
    // Skips blank characters (isBlankCharacter) up to a line break; false at the end of the text.
    bool fieldLeft();
    // The quoted field at the reading, which moves past its closing quote, or to the end of the last line
    // it holds (nextField); `closed` tells whether its closing quote stands in the text.
    QString quotedField(bool& closed);
    // Whether only blank characters stand from `at` to a comma, a line break or the end of the text.
    bool standsBeforeDelimiter(qsizetype at) const;
    // Whether only blank characters stand before `at` on its line, or after a comma: a quote there opens
    // a field.
    bool opensField(qsizetype at) const;
    // The first quote from `from` that is no doubled quote (a doubled quote is one quote of the text);
    // on one line (`overLines` false) or the line end when none stands before it, else over lines, where
    // a quote that opens a field of a later line is never a doubled one. The end of the text when none.
    qsizetype nextQuote(qsizetype from, bool overLines) const;
    // The line of a position, counted as the reading moves forward.
    qsizetype lineAt(qsizetype position);
    QString fileText() const;
    [[noreturn]] void pastEnd(const QString& what) const;

    QString m_text;
    QString m_fileName;
    qsizetype m_at = 0;
    qsizetype m_countedTo = 0;
    qsizetype m_line = 1;
    qsizetype m_recordLine = 0;
    qsizetype m_unclosedQuoteFirstLine = 0;
    qsizetype m_unclosedQuoteLine = 0;
    bool m_fieldEndedText = false;
};

} // namespace vesk::posimport
