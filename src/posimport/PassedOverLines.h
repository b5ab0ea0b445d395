#pragma once

#include <vector>

#include <QString>

// The lines of a run's files that their format passes over as no sales lines (headings, totals), so
// that the closing message tells them: no sale goes without a word.
namespace vesk::posimport {

class PassedOverLines {
public:
    // A line (counted from 1) of the file `file` of the link `posType`.
    void add(const QString& posType, const QString& file, qsizetype line);
    void append(const PassedOverLines& other);
    bool empty() const { return m_files.empty(); }

    // One line a file, with how many lines were passed over and the first of them: "3 lines of the
    // 'UNIV' POS file 'SABLEDET.OUT' hold no sale and were passed over: lines 1, 2 and 14."; empty for
    // none.
    QString text() const;

private:
    struct File {
        QString posType;
        QString file;
        qsizetype count = 0;
        std::vector<qsizetype> first;
    };
    std::vector<File> m_files;
};

} // namespace vesk::posimport
