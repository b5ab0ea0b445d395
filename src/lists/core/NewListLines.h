#pragma once

#include <optional>

#include <QString>

#include "lists/core/ListLines.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// The lines the list processing window writes into a list: item lines for an item, with the unit and
// cost the list's type gives them, and the text lines (blank, page-feed and section heading lines).
namespace vesk::lists {

enum class LineKind { Item, Blank, Page, HeadLine };

// What a list's type gives its new item lines: costs net of the item's discount and surcharge, and the
// unit of a new line ("I" stock, "S" sales, "B" batch, "P" or "V" by the item's type).
struct NewLineSettings {
    bool netCost = false;
    QString addedItemType{};
};
// The settings of a type; a type without a row gives none.
NewLineSettings readNewLineSettings(db::Database& company, const QString& listType);

// An item as a new line reads it.
struct ItemForLine {
    qint32 recordNumber = 0;
    QString itemName{};
    double purUnitCost = 0;
    // As the item keeps them: read as numbers, a missing value counts as 0.
    Value discountPercent{};
    Value surchargePercent{};
    Value stkToPurConv{};
    double sellingPrice = 0;
    int newFileType = 0;
    QString stockUnit{};
    QString purchaseUnit{};
    QString salesUnit{};
};
// Nothing when the company has no such item.
std::optional<ItemForLine> readItemForLine(db::Database& company, qint32 recordNumber);

// The two writers of item lines differ for a sales-unit type: lines added one by one from the pick
// list are in the sales unit for menu items only, in the stock unit for other items; the lines the
// block functions insert are all in the sales unit.
enum class LineWriter { PickList, LineBuilder };

// The fields of a new line; an unset unit leaves Unit Type, Unit Cost and Unit Name as the table
// makes them.
struct NewListLine {
    QString itemName{};
    qint32 itemRecordNumber = 0;
    std::optional<QString> unitType{};
    double unitCost = 0;
    QString unitName{};
    // Set only on item lines added from the pick list.
    std::optional<QString> repostStatus{};
    // A new line counts nothing unless it is made from sales or counts read elsewhere (the
    // point-of-sale import); an empty quantity read so is written empty.
    Value quantity{0.0};
    Currency extendedAmt{};
};

NewListLine itemLine(const ItemForLine& item, const NewLineSettings& settings, LineWriter writer);
// A blank line (" "), a page-feed line ("[New Page]") or a heading line (the heading's text).
NewListLine textLine(LineKind kind, const QString& heading = {});

// The unit name a line shows for its unit type, as the lines' query computes it: the first 8
// characters of the stock unit (a stock-unit line, or any line of a recipe item), of the purchase unit
// (a purchase-unit line of a stock item) and of the sales unit (a sales-unit line), joined, and cut to
// the 8 characters of the line's unit field: a sales-unit line of a batch joins its stock and sales
// units, which together may not fit, and the line is written with what fits.
QString listUnitName(const QString& unitType, int newFileType, const QString& stockUnit,
                     const QString& purchaseUnit, const QString& salesUnit);

// Stock units per purchase unit as a divisor: a conversion of 0 or none counts as 1, as the item
// window stores it, so that no cost or quantity is divided by zero.
double stockUnitsPerPurchaseUnit(const Value& stkToPurConv);

// Whether a list of this type takes an item of this group role and type (the items the block
// functions insert; proxies never come this far).
bool itemFitsList(const QString& listType, const QString& memberType, int newFileType);

// Writes the line into the list with its number, its quantity and amount; Logical Field "Y", Mark
// Status "N".
void writeListLine(db::Database& company, const ListKey& list, qint64 lineNumber, const NewListLine& line);

// Numbers and writes one line: after the last line, or directly above the line at a position (0 the
// first), the list renumbered first where no number is left between that line and the one before it.
// Answers the line's number.
qint64 AddLineToList(db::Database& company, const ListKey& list, std::optional<qint32> abovePosition,
                     const NewListLine& line);

} // namespace vesk::lists
