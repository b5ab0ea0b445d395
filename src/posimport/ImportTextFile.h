#pragma once

#include <optional>
#include <vector>

#include <QByteArray>
#include <QString>
#include <QStringView>

#include "posimport/LineRanges.h"
#include "posimport/QuotedLines.h"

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

// What a line that holds a whole record of a format looks like: `fields` fields or more (a record is one
// line in every comma-delimited format); in a stream of fields of several kinds of records (RIS), a field
// `mark` followed by `fields` - 1 more. The fields of `figures` (counted from 1, from the mark where there
// is one) are those the format reads as a quantity, a price or a value: a line holds a record only where
// each of them reads as a figure (readFigure: blanks around it, or its quotes, aside), as a sale's own do,
// so that a name's half whose commas make as many fields as a record has is no record. A quote read over
// line ends never takes in such a line.
struct RecordShape {
    int fields = 0;
    QString mark{};
    std::vector<int> figures{};
};

class InputFieldReader {
public:
    // `fileName` names the file in the message of a record cut short; `shape` tells a line that holds a
    // whole record, which no quote takes in (none without it).
    explicit InputFieldReader(QString text, QString fileName = {}, RecordShape shape = {});

    // True when no record is left: only line breaks and blank characters remain (isBlankCharacter).
    bool atEnd();
    // The next field. Past the end of the text it raises "Input past end of file" (62) with the file and
    // its last line, so a file that ends inside a record fails instead of giving a record cut short.
    //
    // A field that begins with a quote (blank characters before it aside) is quoted, and the quotes are
    // no part of it. Inside it a doubled quote is one quote of its text, always. On the quote's own line
    // the field ends at its next quote that is no doubled one, whatever commas stand before it, and what
    // stands after that quote up to the delimiter is dropped (`"a"x,` is a). A field whose line ends
    // inside its quote is a name a spreadsheet wrote over lines, or a quote never closed (a typo, a name
    // cut at a field's width); the field runs on over line ends to a quote followed by a comma, a line
    // end or the end of the text (blanks between), each line end in it read as a blank, and closes there
    // whatever its length; a quote followed by other text on those lines is one of the name's (an inch
    // mark). The quote is never closed, and the field is no name, when reading on would take in what
    // reads as whole records of the file:
    // - a later line's text up to that quote, or the whole line where it holds none, holds a record
    //   (RecordShape);
    // - the quote's own line holds a whole record with its quote taken as a character, and the line the
    //   quote would close on holds one too (`102,"Big Burger,4,44.00` above `106,Pizza 12",3,30.00`);
    // - the lines it takes in before the one that would close it make it longer than any name the
    //   formats hold (longestQuotedName): the search for a closing quote stops there, a line that holds
    //   one may hold a whole name of any length after it; or the text ends before a quote closes it.
    // A quote never closed holds a sale that was not read: its record's lines, and the lines after it up
    // to the next that holds a record, are passed over (unclosedQuote), and the reading goes on at that
    // line; where the search stopped at the bound, the line its quote closes on, if one comes first, is
    // passed over with them, whatever it holds, so that the reading never goes on inside the field. A name
    // read over lines is noted (takeFieldsOverLines). A last line without a line end takes in no other
    // line: a quote it does not close runs to the end of the text, as a file cut inside the field.
    QString nextField();
    // The next `count` fields, as one record; a record the text ends inside raises "Input past end of
    // file" (62) with the file, the line the record begins on and the fields it has. A record with a
    // field whose quote is never closed is no record: nothing, the reading standing at the next line
    // that holds a record, the lines passed over running from recordLine to unclosedQuoteLine.
    std::optional<QStringList> readRecord(int count);
    // The line (counted from 1) the last record read began on.
    qsizetype recordLine() const { return m_recordLine; }
    // The lines of the last field read when its quote is never closed (nextField): the line of its
    // opening quote, and the last line passed over with it; 0 otherwise.
    qsizetype unclosedQuoteFirstLine() const { return m_unclosedQuoteFirstLine; }
    qsizetype unclosedQuoteLine() const { return m_unclosedQuoteLine; }
    // The quote never closed of the last record read, with the record's lines passed over.
    QuotedLines unclosedQuote() const;
    // The fields read over line ends since this was last called, each with its lines.
    std::vector<QuotedLines> takeFieldsOverLines();
    // Whether the last field read ran to the end of the text, with no comma or line break after it and no
    // closing quote of its own: a file cut while it was being written may have been cut inside it.
    bool fieldEndedText() const { return m_fieldEndedText; }
    // Raises "Input past end of file" (62) with the file and its last line, for a file that ends inside
    // a record.
    [[noreturn]] void endsInsideRecord();

    // How long a field read over line ends may grow, line by line, before the line its quote closes on.
    // No format read here states how long its names may be; they are the names of a register's keys and
    // reports, and the program's own item names hold 25 characters. A field whose lines grow longer
    // without a closing quote takes in the text of other records; a closing quote and delimiter on the
    // next line end a name however long it is.
    static constexpr qsizetype longestQuotedName = 64;

private:
    // Skips blank characters (isBlankCharacter) up to a line break; false at the end of the text.
    bool fieldLeft();
    // The quoted field at the reading, which moves past its closing quote, or to the end of the lines
    // passed over with a quote never closed (nextField); `closed` tells whether its closing quote stands
    // in the text.
    QString quotedField(bool& closed);
    // Where the field opened at `open`, on a line its quote does not close which ends at `lineEnd`, ends:
    // at the quote that closes it on a later line; or, its quote never closed (nextField), at the end of
    // the lines passed over with it.
    struct QuoteEnd {
        std::optional<qsizetype> close;
        qsizetype passedTo = 0;
    };
    QuoteEnd quoteOverLines(qsizetype open, qsizetype lineEnd) const;
    // Whether only blank characters stand from `at` to a comma, a line break or the end of the text.
    bool standsBeforeDelimiter(qsizetype at) const;
    // The first quote from `from` to `end` that is no doubled quote; `end` when none.
    qsizetype firstQuote(qsizetype from, qsizetype end) const;
    // On a line of its own from `begin` to `end`, the quote that is followed by a delimiter, doubled
    // quotes one quote each; `end` when none.
    qsizetype closingQuote(qsizetype begin, qsizetype end) const;
    // The fields of the text from `begin` to `end` on one line, read as a record's: a quoted field ends at
    // its line's next quote that is no doubled one, and where none follows, its quote is a character of
    // its text, which runs to the next comma.
    std::vector<QStringView> lineFields(qsizetype begin, qsizetype end) const;
    // Whether the text from `begin` to `end` on one line holds a whole record (RecordShape).
    bool holdsRecord(qsizetype begin, qsizetype end) const;
    qsizetype lineBegin(qsizetype at) const;
    qsizetype lineEnd(qsizetype at) const;
    // The position after the line break at `at`.
    qsizetype afterLineBreak(qsizetype at) const;
    // The line of a position, counted as the reading moves forward.
    qsizetype lineAt(qsizetype position);
    QString fileText() const;
    [[noreturn]] void pastEnd(const QString& what) const;

    QString m_text;
    QString m_fileName;
    RecordShape m_shape;
    qsizetype m_at = 0;
    qsizetype m_countedTo = 0;
    qsizetype m_line = 1;
    qsizetype m_recordLine = 0;
    qsizetype m_unclosedQuoteFirstLine = 0;
    qsizetype m_unclosedQuoteLine = 0;
    qsizetype m_unclosedQuoteField = 0;
    std::vector<QuotedLines> m_fieldsOverLines;
    bool m_fieldEndedText = false;
};

} // namespace vesk::posimport
