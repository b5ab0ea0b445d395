#pragma once

#include <array>
#include <vector>

#include <QString>
#include <QStringList>

#include "posimport/ImportTextFile.h"
#include "posimport/LineRanges.h"
#include "posimport/QuotedLines.h"

// The lines of a run's files that the closing message tells, so that no sale goes without a word: those
// that hold a sale that was not read, as they open a quote that is never closed; quoted names read whole
// over line ends, so that the user can check the sales read with them; those their format
// passes over as no sales lines (headings, totals); last lines without a line end that were
// read as they stand, where the format cannot tell a whole last sale from one the file was cut inside;
// what a file holds where lines were (TextFileNotes): lines of NUL bytes, NUL bytes after its last line,
// blanks without a line end after its last line; and the lines read after a file's last end-of-file
// mark.
//
// A run may read a year of daily files: the closing box tells each kind of notice once, and lists every
// file and line in its details, which the user scrolls through and copies, so that the box never grows
// taller than the screen.
namespace vesk::posimport {

class PassedOverLines {
public:
    // A line (counted from 1) of the file `file` of the link `posType`, which holds no sale.
    void add(const QString& posType, const QString& file, qsizetype line);
    // Lines of the file `file` of the link `posType` that hold a sale that was not read, as they open a
    // quote that is never closed.
    void addUnread(const QString& posType, const QString& file, const QuotedLines& quote);
    // A quoted field of the file `file` of the link `posType` that runs over line ends, read whole.
    void addReadOverLines(const QString& posType, const QString& file, const QuotedLines& field);
    // The last line (counted from 1) of the file `file` of the link `posType`, which has no line end and
    // was read as it stands.
    void addUnendedLastLine(const QString& posType, const QString& file, qsizetype line);
    // What the file `file` of the link `posType` holds where lines were.
    void addTextNotes(const QString& posType, const QString& file, const TextFileNotes& notes);
    void append(const PassedOverLines& other);
    bool empty() const;

    // The closing message's words, a line or more a kind of notice; empty for none. A kind that
    // concerns up to three files has a line a file, which names the lines as runs ("lines 1 to 3, 6 and
    // 8") and at most five of those, saying how many more there are and that the details list them.
    // Lines of sales not read, with the line and field of each quote: "3 lines of the 'UNIV' POS file
    // 'vkpos1.txt' hold sales that were not read, as they open quotes that are never closed: line 2 (field
    // 3) and lines 5 to 6 (field 3 of line 5)." Names read over lines: "In the 'UNIV' POS file
    // 'vkpos1.txt', 1 quoted field runs over line ends and was read whole, as a spreadsheet writes a name
    // over lines: lines 2 to 3 (field 3 of line 2)." Lines passed over: "3 lines of the
    // 'UNIV' POS file 'SABLEDET.OUT' hold no sale and were passed over: lines 1, 2 and 14." A last line
    // without a line end: "The last line of the 'UNIV' POS file 'vkpos1.txt', line 2, had no line end: its
    // sale was read as it stands, and is cut short if the file was copied while it was still being written."
    // Lines of NUL bytes: "In the 'UNIV' POS file 'univfile.txt', line 33 is NUL bytes (character 0), which
    // hold no sale: its text was lost if the computer stopped while the file was being written." NUL bytes at
    // the end: "The 'UNIV' POS file 'univfile.txt' ends in 4096 NUL bytes after line 64: ...". Blanks at the
    // end: "The 'UNIV' POS file 'univfile.txt' ends in 5 blanks without a line end after line 2: ...". Lines
    // after the last end-of-file mark: "In the 'UNIV' POS file 'vkpos1.txt', lines 3 and 4 follow its last
    // end-of-file mark (Ctrl+Z), where a file's text ends: ...". A kind that concerns more files is told in
    // one line with the number of its lines and files, the first three files named: "12 lines of 4 POS files
    // hold no sale and were passed over: those of the 'UNIV' POS files 'A.OUT', 'B.OUT', 'C.OUT' and 1 more
    // file. The details list every file and line."
    QString text() const;
    // Every file's line of every kind, each naming all its lines; empty when `text` names every file and
    // line itself.
    QString details() const;

private:
    enum Kind {
        Unread,
        OverLines,
        PassedOver,
        Unended,
        NulLines,
        NulTail,
        BlankTail,
        AfterLastMark,
        KindCount
    };
    struct Entry {
        QString posType;
        QString file;
        // The lines of a kind of many lines.
        LineRanges lines{};
        // The quotes of lines not read, or of fields read over lines.
        QuotedLinesList quotes{};
        // The unended last line; the last line that holds text, after which a tail stands.
        qsizetype line = 0;
        // The NUL bytes or blanks of a tail.
        qsizetype count = 0;
    };
    Entry& entry(Kind kind, const QString& posType, const QString& file);
    // The line of an entry, naming at most `most` runs of its lines (0: all of them).
    static QString entryText(Kind kind, const Entry& entry, qsizetype most);
    // The one line of a kind that concerns more than three files.
    static QString summaryText(Kind kind, const std::vector<Entry>& entries);
    bool shortened() const;

    std::array<std::vector<Entry>, KindCount> m_kinds;
};

} // namespace vesk::posimport
