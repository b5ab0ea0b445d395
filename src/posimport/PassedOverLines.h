#pragma once

#include <vector>

#include <QString>

// The lines of a run's files that the closing message tells, so that no sale goes without a word: those
// their format passes over as no sales lines (headings, totals), and last lines without a line end that
// were read as they stand, where the format cannot tell a whole last sale from one the file was cut
// inside.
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

    // One line a file, with how many lines were passed over and the first of them: "3 lines of the
    // 'UNIV' POS file 'SABLEDET.OUT' hold no sale and were passed over: lines 1, 2 and 14."; empty for
    // none. Then one line a file whose last line had no line end: "The last line of the 'UNIV' POS file
    // 'vkpos1.txt', line 2, had no line end: its sale was read as it stands, and is cut short if the
    // file was copied while it was still being written."
    QString text() const;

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
    std::vector<File> m_files;
    std::vector<UnendedLine> m_unended;
};

} // namespace vesk::posimport
