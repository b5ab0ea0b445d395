#pragma once

#include <QByteArray>
#include <QString>

// Reading the comma-delimited text files of the point-of-sale systems, field by field: fields end at a
// comma or a line break, a field may stand in double quotes (which are not part of it and may hold
// commas), blanks around an unquoted field are dropped, and a record is a fixed number of fields, so a
// line that is short takes its missing fields from the next line. The files are Windows-1252 text, or
// UTF-8 when they begin with its byte-order mark.
namespace vesk::posimport {

// A Windows-1252 text as the program's text.
QString decodeWindows1252(const QByteArray& bytes);

// The whole text of a file, decoded: UTF-8 after a UTF-8 byte-order mark (the mark dropped), else
// Windows-1252. A file that cannot be read raises "File not found" (53) or "Permission denied" (70).
// A NUL byte (character 0) is no text: NUL bytes after the file's last text (padding up to a block's
// end) end it, as the end-of-file mark does; a line of nothing but blanks, tabs and NUL bytes is a blank
// line wherever it stands; a NUL byte in a line that holds text raises "Type mismatch" naming the file
// and the line, rather than becoming part of a code.
QString readImportTextFile(const QString& path);

// The lines of a text, for the formats of fixed columns: every line break ends a line, and the break
// at the end of the last line makes no line of its own.
QStringList textLines(const QString& text);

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

    // True when no record is left: only line breaks, blanks or an end-of-file mark remain.
    bool atEnd();
    // The next field. Past the end of the text it raises "Input past end of file" (62) with the file and
    // its last line, so a file that ends inside a record fails instead of giving a record cut short.
    QString nextField();
    // The next `count` fields, as one record; a record the text ends inside raises "Input past end of
    // file" (62) with the file, the line the record begins on and the fields it has.
    QStringList readRecord(int count);
    // The line (counted from 1) the last record read began on.
    qsizetype recordLine() const { return m_recordLine; }
    // Whether the last field read ran to the end of the text, with no comma or line break after it and no
    // closing quote of its own: a file cut while it was being written may have been cut inside it.
    bool fieldEndedText() const { return m_fieldEndedText; }
    // Raises "Input past end of file" (62) with the file and its last line, for a file that ends inside
    // a record.
    [[noreturn]] void endsInsideRecord();

private:
    // Skips blanks; false at the end of the text.
    bool fieldLeft();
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
    bool m_fieldEndedText = false;
};

} // namespace vesk::posimport
