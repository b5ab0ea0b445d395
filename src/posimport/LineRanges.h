#pragma once

#include <vector>

#include <QString>

// The numbers of a file's lines that a message names, held as runs: a file may pass over hundreds of
// thousands of lines, most of them in runs ("lines 1 to 320000"), and the closing message and its details
// name them all in few words.
namespace vesk::posimport {

class LineRanges {
public:
    // A line (counted from 1), after those added before; a line that follows the last one extends its run.
    void add(qsizetype line);
    // Drops the lines after `line`.
    void dropAfter(qsizetype line);
    bool empty() const { return m_runs.empty(); }
    // How many lines are held.
    qsizetype count() const { return m_count; }
    // The lines as a sentence names them: a run of three or more as "first to last", the others one by
    // one, "1 to 3, 6, 8 and 10 to 12". With `most` above 0, the first `most` of those items and how many
    // lines are left: "1 to 3, 6, 8, 10, 11 and 995 more".
    QString text(qsizetype most = 0) const;
    // Whether `text(most)` leaves lines out.
    bool longerThan(qsizetype most) const;

private:
    struct Run {
        qsizetype first;
        qsizetype last;
    };
    std::vector<Run> m_runs;
    qsizetype m_count = 0;
};

} // namespace vesk::posimport
