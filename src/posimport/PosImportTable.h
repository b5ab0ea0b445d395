#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Value.h"
#include "posimport/LinkedItems.h"
#include "posimport/PosImportRow.h"

namespace vesk::db {
class Database;
}

// The import's work table, `POS Import Data`: the rows the readers give, each linked to its item as it
// is stored, and the same rows read back in the order the sales lists are made from them.
namespace vesk::posimport {

void EmptyPosImportData(db::Database& company);
qint64 CountPosImportRows(db::Database& company);

// Stores a link's rows: each row matched to the link's items by the run's flags, which its reader
// states, and written once, with its codes trimmed. A code longer than its column (4 characters for the
// POS type, 10 for the others and the date) is refused with the database's "field is too small".
class ImportRowWriter final : public RowSink {
public:
    ImportRowWriter(db::Database& company, const QString& posType, const LinkedItems& items,
                    MatchingFlags& flags);

    void setMatchingFlags(const MatchingFlags& flags) override;
    void append(const PosImportRow& row) override;
    qint64 rowsWritten() const { return m_rowsWritten; }

private:
    db::Database& m_company;
    QString m_posType;
    const LinkedItems& m_items;
    MatchingFlags& m_flags;
    qint64 m_rowsWritten = 0;
};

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
};

// Every import row, ordered by POS type, POS number and sale date (the date itself, whatever text
// stands for it: "03/05/2012" and "3/5/2012" are one day, and 9/30 comes before 10/1), then the linked
// rows before the unlinked ones, then by record type and record number. Texts compare without regard
// to case; rows that are otherwise equal keep the order they were stored in.
std::vector<SalesRow> ReadSortedImportRows(db::Database& company);

// Whether two rows belong to one list: the same POS type and number, and, unless one list is made per
// register whatever the dates, the same date.
bool sameSalesList(const SalesRow& a, const SalesRow& b, bool ignoreDates);

} // namespace vesk::posimport
