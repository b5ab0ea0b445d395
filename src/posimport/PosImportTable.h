#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <QString>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Value.h"
#include "posimport/ImportedRows.h"
#include "posimport/LinkedItems.h"
#include "posimport/PassedOverLines.h"
#include "posimport/PosImportRow.h"
#include "posimport/SaleFiles.h"

namespace vesk::db {
class Database;
class DbError;
} // namespace vesk::db

// The import's work table, `POS Import Data`: the rows the readers give, each linked to its item as it
// is stored, and the same rows read back in the order the sales lists are made from them.
namespace vesk::posimport {

void EmptyPosImportData(db::Database& company);

// Stores a link's rows: each row matched to the link's items by the run's flags, which its reader
// states, and written once, its codes without the blank characters around them (isBlankCharacter). A
// code longer than its column (4 characters for the POS type, 10 for the others and the date) is refused
// with the database's "field is too small", the file and the code named ("... A sale of the file 'x.txt'
// has the Record Number '12345678901', longer than the 10 characters of its column."). The rows stored
// are kept in `rows`, so that the lists are made from them without reading the table again.
class ImportRowWriter final : public RowSink {
public:
    // `files` names the files of the rows' places.
    ImportRowWriter(db::Database& company, const QString& posType, const LinkedItems& items,
                    MatchingFlags& flags, SaleFiles& files, ImportedRows& rows);

    void setMatchingFlags(const MatchingFlags& flags) override;
    void append(const PosImportRow& row) override;
    void passOver(const QString& file, qsizetype line) override;
    void passOverUnreadSale(const QString& file, const QuotedLines& quote) override;
    void readOverLines(const QString& file, const QuotedLines& field) override;
    void readWithoutLineEnd(const QString& file, qsizetype line) override;
    void tellTextNotes(const QString& file, const TextFileNotes& notes) override;
    const PassedOverLines& linesPassedOver() const { return m_passedOver; }

private:
    // Raises the database's "field is too small" with the file and the code that does not fit.
    [[noreturn]] void refuseLongCode(const PosImportRow& row, const db::DbError& error) const;

    db::Database& m_company;
    QString m_posType;
    const LinkedItems& m_items;
    MatchingFlags& m_flags;
    SaleFiles& m_files;
    ImportedRows& m_rows;
    PassedOverLines m_passedOver;
};

// Gives every stored row whose date is no date the substitute date, in the table and in `rows`.
void SubstituteBadDates(db::Database& company, ImportedRows& rows, const QString& substitute);

// An import row as the sales lists read it, with its link's report class and its item's fields (empty
// for a row no item matched).
struct SalesRow {
    QString posType{};
    QString posNumber{};
    QString date{};
    // The date the text stands for; none when it is no date.
    std::optional<DateTime> dateValue{};
    QString recordType{};
    QString recordNumber{};
    Value quantity{};
    Value price{};
    Value value{};
    qint32 itemRecordNumber = 0;
    QString reportClassDescription{};
    QString itemName{};
    int newFileType = 0;
    QString memberType{};
    QString salesUnit{};
    // Where the row was read from, its file named in the run's SaleFiles.
    RowPlace place{};
};

// The rows the lists are made from, in the order they are made, each given whole when it is asked for.
class SalesRows {
public:
    virtual ~SalesRows() = default;
    virtual std::size_t size() const = 0;
    virtual SalesRow operator[](std::size_t at) const = 0;
    bool empty() const { return size() == 0; }
};

// Rows a caller made whole and keeps, in their order.
class SalesRowList final : public SalesRows {
public:
    explicit SalesRowList(const std::vector<SalesRow>& rows) : m_rows(rows) {}
    std::size_t size() const override { return m_rows.size(); }
    SalesRow operator[](std::size_t at) const override { return m_rows[at]; }

private:
    const std::vector<SalesRow>& m_rows;
};

// The stored rows with their link's report class and their items' fields, ordered by POS type, POS
// number and sale date (the date itself, whatever text stands for it: "03/05/2012" and "3/5/2012" are
// one day, and 9/30 comes before 10/1), then the linked rows before the unlinked ones, then by record
// type and record number. Texts compare without regard to case; rows that are otherwise equal keep the
// order they were stored in. The rows stay held as stored (ImportedRows), where they are, and each is
// made whole when it is asked for: a run holds hundreds of thousands of them.
std::unique_ptr<SalesRows> SortedSalesRows(db::Database& company, ImportedRows stored);

// Whether two rows belong to one list: the same POS type and number, and, unless one list is made per
// register whatever the dates, the same date.
bool sameSalesList(const SalesRow& a, const SalesRow& b, bool ignoreDates);

} // namespace vesk::posimport
