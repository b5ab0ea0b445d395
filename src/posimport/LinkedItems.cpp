#include "posimport/LinkedItems.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "posimport/FieldText.h"

namespace vesk::posimport {

namespace {

QString folded(const QString& code)
{
    return code.toCaseFolded();
}

bool sameCode(const QString& a, const QString& b)
{
    return folded(a) == folded(b);
}

} // namespace

LinkedItems LinkedItems::load(db::Database& company, const QString& registerType)
{
    LinkedItems linked;
    db::Recordset items = company.openRecordset(
        QStringLiteral(
            "SELECT [POS Register Number], [POS Record Type], [POS Record Number], [Record Number], "
            "[Selling Price] FROM Items WHERE [POS Register Type] = ? AND [POS Record Number] IS "
            "NOT NULL"),
        db::RecordsetType::Snapshot, {Value(registerType)});
    for (; !items.eof(); items.moveNext()) {
        LinkedItem item{.registerNumber = fieldText(items.value(0)),
                        .recordType = fieldText(items.value(1)),
                        .recordNumber = fieldText(items.value(2)),
                        .itemNumber = items.value(3).orIfNull(Value(qint32(0))).toLong(),
                        .sellingPrice = items.value(4)};
        linked.m_byRecordNumber[folded(item.recordNumber)].push_back(linked.m_items.size());
        linked.m_items.push_back(std::move(item));
    }
    return linked;
}

const LinkedItem* LinkedItems::find(const PosImportRow& row, const MatchingFlags& flags) const
{
    const auto candidates = m_byRecordNumber.constFind(folded(row.recordNumber));
    if (candidates == m_byRecordNumber.constEnd())
        return nullptr;
    for (const std::size_t at : *candidates) {
        const LinkedItem& item = m_items[at];
        if (flags.useRecordType && !sameCode(item.recordType, row.recordType))
            continue;
        if (flags.useRegisterNumber && !sameCode(item.registerNumber, row.posNumber))
            continue;
        return &item;
    }
    return nullptr;
}

MatchedRow MatchImportRow(const LinkedItems& items, const PosImportRow& row, const MatchingFlags& flags)
{
    const LinkedItem* item = items.find(row, flags);
    if (!item)
        return {.itemRecordNumber = 0, .price = row.price};
    return {.itemRecordNumber = item->itemNumber,
            .price = flags.keepFilePrice ? row.price : item->sellingPrice};
}

} // namespace vesk::posimport
