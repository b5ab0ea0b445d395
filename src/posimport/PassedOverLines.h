#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// The lines of a run's files that the closing message tells, so that no sale goes without a word: those
// their format passes over as no sales lines (headings, totals), and last lines without a line end that
// were read as they stand, where the format cannot tell a whole last sale from one the file was cut
// inside.
//
// A run may read a year of daily files: the closing box tells each kind of notice once, and lists every
// file and line in its details, which the user scrolls through and copies, so that the box never grows
// taller than the screen.
namespace vesk::posimport {

class PassedOverLines {
public:
    // A line (counted from 1) of the file `file` of the link `posType`.
    void add(const QString& posType, const QString& file, qsizetype line);
    // The last line (counted from 1) of the file `file` of the link `posType`, which has no line end and
    // was read as it stands.
    void addUnendedLastLine(const QString& posType, const QString& file, qsizetype line);
    void append(const PassedOverLines& other);
    bool empty() const { return m_files.empty() && m_unended.empty(); }

    // The closing message's words, a line or more a kind of notice; empty for none. A kind that
    // concerns up to three files has a line a file. Lines passed over: "3 lines of the 'UNIV' POS file
    // 'SABLEDET.OUT' hold no sale and were passed over: lines 1, 2 and 14." A last line without a line
    // end: "The last line of the 'UNIV' POS file 'vkpos1.txt', line 2, had no line end: its sale was read
    // as it stands, and is cut short if the file was copied while it was still being written." A kind
    // that concerns more files is told in one line with the number of its lines and files, the first
    // three files named: "12 lines of 4 POS files hold no sale and were passed over: those of the 'UNIV'
    // POS files 'A.OUT', 'B.OUT', 'C.OUT' and 1 more file. The details list every file and line.", "The
    // last lines of 31 POS files had no line end: those of the 'UNIV' POS files 'vkpos1.txt',
    // 'vkpos2.txt', 'vkpos3.txt' and 28 more files. Their sales were read as they stand, and are cut
    // short where a file was copied while it was still being written. The details list every file and
    // line."
    QString text() const;
    // Every file's line of every kind, as `text` gives them for up to three files; empty when `text`
    // names every file itself.
    QString details() const;

private:
    struct File {
        QString posType;
        QString file;
        qsizetype count = 0;
        std::vector<qsizetype> first;
    };
    struct UnendedLine {
        QString posType;
        QString file;
        qsizetype line = 0;
    };
    QStringList passedOverLines() const;
    QStringList unendedLines() const;
    bool summed() const;

    std::vector<File> m_files;
    std::vector<UnendedLine> m_unended;
};

} // namespace vesk::posimport
