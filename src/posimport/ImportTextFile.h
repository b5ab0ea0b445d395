#pragma once

#include <QByteArray>
#include <QString>

// Reading the comma-delimited text files of the point-of-sale systems, field by field: fields end at a
// comma or a line break, a field may stand in double quotes (which are not part of it and may hold
// commas), blanks around an unquoted field are dropped, and a record is a fixed number of fields, so a
// line that is short takes its missing fields from the next line. The files are Windows-1252 text.
namespace vesk::posimport {

// A Windows-1252 text as the program's text.
QString decodeWindows1252(const QByteArray& bytes);

// The whole text of a file, decoded; a file that cannot be read raises "File not found" (53) or
// "Permission denied" (70).
QString readImportTextFile(const QString& path);

// The lines of a text, for the formats of fixed columns: every line break ends a line, and the break
// at the end of the last line makes no line of its own.
QStringList textLines(const QString& text);

// Columns of a line counted from 1; a range beyond the end of a short line reads as empty.
QString columns(const QString& line, int first, int width);

class InputFieldReader {
public:
    explicit InputFieldReader(QString text);

    // True when no record is left: only line breaks, blanks or an end-of-file mark remain.
    bool atEnd();
    // The next field. Past the end of the text it raises "Input past end of file" (62), so a file that
    // ends inside a record fails instead of giving a record cut short.
    QString nextField();
    // The next `count` fields, as one record.
    QStringList readRecord(int count);

private:
    QString m_text;
    qsizetype m_at = 0;
};

} // namespace vesk::posimport
