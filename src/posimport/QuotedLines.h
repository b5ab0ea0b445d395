#pragma once

#include <vector>

#include <QString>

// The places of quoted fields that run over line ends in a comma-delimited file, for the closing message:
// a name a spreadsheet wrote over lines, read whole, and a quote never closed, whose lines hold a sale
// that was not read.
namespace vesk::posimport {

// A quote and the lines it concerns, counted from 1: the line it stands on, the field of that line it
// opens (counted from 1 on the line, as the user finds it in the file), and the lines from `first` to
// `last` (a name's lines, or those of a record passed over).
struct QuotedLines {
    qsizetype first = 0;
    qsizetype last = 0;
    qsizetype quoteLine = 0;
    qsizetype field = 0;

    // "line 2 (field 2)"; "lines 2 to 4 (field 2 of line 2)".
    QString text() const;
    bool operator==(const QuotedLines&) const = default;
};

// The quotes of a file, in the order they were met.
class QuotedLinesList {
public:
    void add(const QuotedLines& quote);
    bool empty() const { return m_quotes.empty(); }
    // How many quotes are held, and how many lines they concern.
    qsizetype quotes() const { return qsizetype(m_quotes.size()); }
    qsizetype lines() const { return m_lines; }
    // The quotes as a sentence names them: "line 2 (field 2) and lines 5 to 6 (field 3 of line 5)". With
    // `most` above 0, the first `most` of them and how many are left: "... and 995 more".
    QString text(qsizetype most = 0) const;
    // Whether `text(most)` leaves quotes out.
    bool longerThan(qsizetype most) const { return most > 0 && quotes() > most; }

private:
    std::vector<QuotedLines> m_quotes;
    qsizetype m_lines = 0;
};

} // namespace vesk::posimport
