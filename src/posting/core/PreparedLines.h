#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include <QString>

#include "lists/core/WeighedCount.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

// What the preparation of a list works with: the list's item lines read once into memory, the
// temporary lines it makes from them, their numbers and the items' conversions. The lines are worked
// out in memory and written once, which gives the rows a walk over updatable cursors would give.
namespace vesk::posting {

struct ListKey;

// A `List Bodies` line as the preparation reads and writes it. The fields it only carries over keep
// their stored values, Null included.
struct PreparedLine {
    double lineNumber = 0;
    Value itemName;
    qint32 item = 0;
    double quantity = 0;
    Value unitType;
    double unitCost = 0;
    Currency extendedAmt;
    Value extendedDesc;
    Value logicalField;
    Value markStatus;
    Value repostStatus;
    Value unitName;

    // Whether the line counts in stock units ("I"); every other unit is taken for the purchase unit.
    bool inStockUnits() const;
    bool changedSincePosting() const; // `Repost Status` "Y"
};

// Reads the line a recordset over `List Bodies` rows stands on; the fields are found once, as a list
// is read line after line.
class PreparedLineReader {
public:
    explicit PreparedLineReader(const db::Recordset& rows);
    PreparedLine read() const;

private:
    const db::Recordset& m_rows;
    int m_lineNumber, m_itemName, m_item, m_quantity, m_unitType, m_unitCost, m_extendedAmt, m_extendedDesc,
        m_logicalField, m_markStatus, m_repostStatus, m_unitName;
};

// Whether a line pays a price: it brings stock in (a quantity above 0) at a cost. A line that sends
// stock back (a return, a credit) or brings it in at no cost (a case given free) pays none, so it sets
// no last cost and enters no purchase history.
inline bool PaysAPrice(double quantity, double unitCost)
{
    return quantity > 0 && unitCost != 0;
}

// One of the lines a temporary line takes together: its quantity and unit cost in the temporary line's
// unit, and the `Unit Type` the line was typed in, which says whether it holds a container weighed.
using TakenLine = lists::CountedLine;

// What the lines that paid a price came to, in the temporary line's unit.
struct Bought {
    double quantity = 0;
    double worth = 0;
};

// What the lines a temporary line takes together were, line by line, beyond their total: posting values
// each line by its own rules and then adds them up, which the total alone cannot tell it.
// - `worth`: the lines' quantities times their unit costs, which the lines that came to no quantity
//   (a case in at 24.00 and one back at 36.00: a credit of 12.00) move the stock by as well;
// - `quantityAtNoCost`: the part of the quantity on lines at no cost, in the temporary line's unit,
//   which takes its worth when it is posted (stock wasted or transferred at no cost by the company's cost
//   method, a batch made at no cost at its last cost), as it would on a line of its own;
// - `lines`: how many lines there were, and `linesAtNoCost` how many of them came at no cost;
// - `each`: the lines one by one (none on a bottle count): on a weighed count each line typed in a
//   weight unit is one container weighed, taken off at the line's cost when the line weighs at least a
//   container, and a line typed in bottles or cases holds none, whatever the unit of the line that
//   takes them together;
// - `memberLines`: of a group master's line, its members' lines (`PostedLineKey`), each posted before it;
// - `groupCount`: the line is a group's count, which is no sum of lines: it carries its members' lines
//   alone, whose containers weighed come off it.
struct TakenLines {
    double worth = 0;
    double quantityAtNoCost = 0;
    int lines = 1;
    int linesAtNoCost = 0;
    std::vector<TakenLine> each;
    std::vector<qint64> memberLines;
    bool groupCount = false;

    bool allAtNoCost() const { return linesAtNoCost == lines; }
    // The lines of `each` that paid a price (`PaysAPrice`) added up: what was bought, without the lines
    // that sent stock back or came at no cost.
    Bought bought() const;
};

// A line of a list by its number and item: the lines the group step makes for one line of a list share
// its number, one for each member.
inline qint64 PostedLineKey(qint32 lineNumber, qint32 item)
{
    return (qint64(lineNumber) << 32) | quint32(item);
}

// Lines taken into one line (an item's lines on one list, a group's members into their master's line):
// the quantities and amounts add up, and the line's unit cost is what one unit of them came to (their
// quantities times their unit costs, over the whole quantity), so that the line moves the stock by what
// the lines add up to: 1 case of flour at 24.00 and 1 at 36.00 make 2 cases at 30.00, worth 60.00
// (at the last line's cost they would come to 72.00). The unit cost of the last line that paid a price
// (`PaysAPrice`) is kept apart: it is the price last paid, which the item's last cost takes; a return
// and a line at no cost are no price paid (1 case at 24.00 and 1 free leave the last cost at 24.00,
// in either order), and lines none of which paid one have none.
// The quantity is brought to the 6 decimals of a record's quantity as it is added up, and the unit cost
// divides by that: 0.1 + 0.2 - 0.3 cases are no quantity, not a rounding remainder that would make a
// unit cost of trillions. Lines that come to no quantity take the price last paid as their unit cost
// (the last line's when none brought stock in), and their worth (`taken`) says what they move the
// stock by.
// Each line is added with its quantity and unit cost in the unit of the first (`QuantityInUnitOf`,
// `UnitCostInUnitOf`). On a bottle count `Unit Cost` holds the opened bottles, which add up as they
// stand, as their weights in `Extended Amt` do.
class LinesTakenTogether {
public:
    LinesTakenTogether(const PreparedLine& first, bool bottleCount);
    void add(const PreparedLine& line, double quantity, double unitCost);

    PreparedLine line;               // the first line, then the lines' total
    std::optional<double> lastPrice; // the price last paid: the last paying line's, in the line's unit
    TakenLines taken;

private:
    bool m_bottleCount;
    double m_quantity = 0; // the lines' quantities added up before rounding
};

// The last price of the lines each temporary line takes together, by the temporary line's number, for
// the run that posts them (`PostingContext::lastPrices`); none when no line paid a price.
using LastPrices = std::unordered_map<qint32, std::optional<double>>;
// What the lines of each consolidated line were, by the temporary line's number
// (`PostingContext::takenLines`).
using TakenLinesByLine = std::unordered_map<qint32, TakenLines>;

// The item lines of a list (`Item Record Number` above 0) in `Line Number` order.
std::vector<PreparedLine> ReadItemLines(db::Database& dbCompany, const ListKey& key);

// Starts a new `List Bodies` row of the list with the line's number, item, quantity, unit, cost, amount,
// description and unit name; the caller sets the rest and saves it.
void AddLineFrom(db::Recordset& bodies, const ListKey& key, const PreparedLine& line);

// Adds `line` to the list as a temporary line (the temporary line marker, `Duplicated` False). The
// consolidated line of an item leaves `Logical Field` and `Mark Status` to the table's defaults.
enum class CarriedMarks { Defaults, Line };
void AddTemporaryLine(db::Recordset& bodies, const ListKey& key, const PreparedLine& line,
                      CarriedMarks marks);

// The line numbers of a list's temporary lines, 10000 apart from 10000 after the list's highest line.
// They become the `Transaction Number` of the records posted from them, a 32-bit number: a number
// beyond its range raises Overflow.
class TemporaryLineNumbers {
public:
    explicit TemporaryLineNumbers(double first) : m_next(first) {}
    double take();

private:
    double m_next;
};

// The items' `Stk To Pur Conv` (stock units in a purchase unit) and types, looked up once per item. An
// empty or zero factor is 1, as posting converts the line's quantity with it; an item that is gone
// counts 1 as well, since posting passes over the lines of items that are gone.
class StockConversions {
public:
    explicit StockConversions(db::Database& dbCompany);
    double of(qint32 item);
    // The unit the line's quantity counts in when it is posted (a stock item's sales unit is its stock
    // unit); the item is looked up only for a line in sales units.
    QString countedUnitOf(const PreparedLine& line);

private:
    struct Item {
        double stockPerPurchase;
        qint16 itemType;
    };
    const Item& lookUp(qint32 item);

    db::Recordset m_items;
    std::unordered_map<qint32, Item> m_known;
};

// A line's quantity and unit cost brought into the unit of another line: into a line in stock units
// ("I") purchase quantities times C and purchase unit costs divided by C, into a line of any other
// unit stock quantities divided by C and stock unit costs times C; in the line's own unit as they are.
// The units are the lines' stored unit types, or the units they count in when given.
double QuantityInUnitOf(const PreparedLine& into, const PreparedLine& from, double stockPerPurchase);
double UnitCostInUnitOf(const PreparedLine& into, const PreparedLine& from, double stockPerPurchase);
double QuantityInUnitOf(const QString& intoUnit, const QString& fromUnit, const PreparedLine& from,
                        double stockPerPurchase);
double UnitCostInUnitOf(const QString& intoUnit, const QString& fromUnit, const PreparedLine& from,
                        double stockPerPurchase);

} // namespace vesk::posting
