#pragma once

#include <array>

#include <QString>

#include "platform/runtime/Value.h"
#include "posimport/ImportTextFile.h"
#include "posimport/SaleFigures.h"

// The shapes the point-of-sale import passes between its readers and the procedure that stores what
// they read: a sold record as a reader gives it, the link it reads for, and how its rows find their items.
namespace vesk::posimport {

// One sold record, before it is matched to an item. The codes are stored without blanks around them;
// quantity, price and value are numbers (price and value Currency) or Null where the format has none.
// `place` is where the record stands in the file it was read from, for the messages; it is not stored.
template <class Place> struct SaleRecord {
    QString date{};
    QString posNumber{};
    QString recordType{};
    QString recordNumber{};
    Value quantity{Value::null()};
    Value price{Value::null()};
    Value value{Value::null()};
    Place place{};
};

// A sold record as a reader gives it, with its place in words ("Line 12 of the file 'x.txt'"); a row
// that sums several records (Aloha's, FreePOS's) has the file alone (number 0).
using PosImportRow = SaleRecord<SalePlace>;

// How a link's rows are matched to its items: on the record type and the register number as well as
// the record number, and whether a matched row keeps the price the file gives or takes the item's
// selling price. Each reader states its own.
struct MatchingFlags {
    bool useRecordType = false;
    bool useRegisterNumber = false;
    bool keepFilePrice = false;

    bool operator==(const MatchingFlags&) const = default;
};

// A point-of-sale link (a `POS Register Types` row) as the readers read it.
struct PosLink {
    QString registerType{};
    QString module{};
    QString reportClass{};
    // `Setting 1` to `Setting 8`, empty for Null.
    std::array<QString, 8> settings{};

    const QString& setting(int number) const { return settings[std::size_t(number - 1)]; }
};

// Where a reader's rows go: each one is matched and stored as it comes, by the matching flags the
// reader stated before its first row. A line its format passes over as no sales line (a heading, a
// total; not a blank line) is noted, as is one that holds a sale the reader could not read, a quoted name
// read over lines, and a last
// line without a line end read as it stands, so that the run tells them, as is what a text file holds where
// lines were (TextFileNotes).
class RowSink {
public:
    virtual ~RowSink() = default;
    virtual void setMatchingFlags(const MatchingFlags& flags) = 0;
    virtual void append(const PosImportRow& row) = 0;
    // Line `line` (counted from 1) of the file `file`, which holds no sale.
    virtual void passOver(const QString& file, qsizetype line) = 0;
    // The lines of the file `file` that hold a sale (or a part of one) that was not read: the quote of
    // `quote` is never closed (InputFieldReader::nextField).
    virtual void passOverUnreadSale(const QString& file, const QuotedLines& quote) = 0;
    // A quoted field of the file `file` that runs over line ends, read whole as a name a spreadsheet
    // wrote over lines (InputFieldReader::nextField).
    virtual void readOverLines(const QString& file, const QuotedLines& field) = 0;
    // The last line `line` of the file `file` has no line end and was read as it stands: a format that
    // cannot tell a whole last sale from one the file was cut inside has the run tell it.
    virtual void readWithoutLineEnd(const QString& file, qsizetype line) = 0;
    // What the text file `file` holds where lines were: lines of NUL bytes, NUL bytes or blanks after
    // its last line.
    virtual void tellTextNotes(const QString& file, const TextFileNotes& notes) = 0;
};

} // namespace vesk::posimport
