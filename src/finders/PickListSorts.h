#pragma once

#include <QStringList>

// The sorts a finder's sort combo (cboPickListSort) offers; its list index is the sort, and the
// entry settings remember it by that index.
namespace vesk::finders {

enum class ItemSort {
    NameRecordNumber,
    RecordNumberName,
    ReportClassName,
    StockClassName,
    ProductClassName,
    LocationBinName,
    VendorPartName,
    PeriodName,
    PartNumberName,
    UpcBarCodeName,
    PosRecordNumber
};
inline constexpr int ItemSortCount = 11;

enum class ListSort { SerialNumber, ListId, DateSerialNumber, ReportClassSerialNumber, TitleSerialNumber };
inline constexpr int ListSortCount = 5;

// The combo's entries, in list-index order.
QStringList itemSortEntries();
QStringList listSortEntries();

} // namespace vesk::finders
