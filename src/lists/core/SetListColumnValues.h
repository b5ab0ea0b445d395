#pragma once

#include <QString>

#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

// Column setting: the last step of list making for every list it made or changed. Five columns of a
// list's item lines (quantity, unit cost or price, extension, the Y/N column and the mark) are set by
// arithmetic with an operand or from the items' costs, each column in one statement over the list.
namespace vesk::lists {

// The operations as the options row stores them: the position of the chosen entry in the options
// window's list of that column, and the operand of the three columns that take one (empty: none).
enum QuantityOperation {
    QuantityUnchanged = 0,
    QuantitySetTo = 1,
    QuantityTimes = 2,
    QuantityPercentTimes = 3,
    QuantityDividedBy = 4,
    QuantityPercentDividedBy = 5,
    QuantityPlus = 6,
    QuantityMinus = 7
};
// The unit cost takes the quantity's eight operations and five more, from the items.
enum UnitCostOperation {
    UnitCostLastGrossCost = 8,
    UnitCostLastNetCost = 9,
    UnitCostPeriodicAverage = 10,
    UnitCostPerpetualAverage = 11,
    UnitCostSellingPrice = 12
};
// The extension's first entry recalculates it; the others are the quantity's, one place further on.
enum ExtensionOperation { ExtensionRecalculated = 0, ExtensionUnchanged = 1 };
// The Y/N column and the mark.
enum FlagOperation { FlagUnchanged = 0, FlagSetYes = 1, FlagSetNo = 2, FlagSwapped = 3 };

struct ColumnOperations {
    int quantity = QuantityUnchanged;   // N18, operand D1
    int unitCost = QuantityUnchanged;   // N19, operand D2
    int extension = ExtensionUnchanged; // N20, operand D3
    int logical = FlagUnchanged;        // N21
    int mark = FlagUnchanged;           // N22
    Value quantityOperand{};
    Value unitCostOperand{};
    Value extensionOperand{};
};

// What column setting did to a list: how many lines each step changed, the lines it passed over (an
// operation without its operand, a division by zero) and whether the list was posted and is now
// marked as changed since its posting.
struct ColumnSettingResult {
    qint64 linesChanged = 0;
    bool skippedForMissingOperand = false;
    bool skippedForZeroDivisor = false;
    bool postedListMarkedChanged = false;
};

// Sets the columns of the list with the combo number, in the order quantity, unit cost, extension,
// Y/N, mark (a later step sees what an earlier one wrote), telling each step in the progress display.
// Only item lines change: text, heading and page-feed lines keep their empty columns. A step whose
// operation needs an operand the row does not hold, or would divide by zero, changes nothing; a line
// kept in stock units whose item has no conversion counts one stock unit per purchase unit. On a
// posted list every changed line is marked for reposting and the list as changed since its posting.
// A combo number that names no list changes nothing.
ColumnSettingResult SetListColumnValues(db::Database& company, const QString& comboNumber,
                                        const ColumnOperations& operations, Progress& progress);

} // namespace vesk::lists
