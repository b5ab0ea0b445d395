/*
 * Turns the chosen column operations into UPDATE statements against one list, run inside one
 * transaction. SetListColumnValues finds the list by its combo number and hands a ColumnSetting
 * the type and serial number that key its lines; that object gathers row counts and skip flags in
 * one result. Arithmetic on a column shares one expression builder, while unit costs from items
 * need joins and the two averages also a work table. A posted list's lines are read before the
 * first statement and after the last, and the differences decide what is marked.
 */
#include "lists/core/SetListColumnValues.h"

#include <optional>
#include <vector>

#include "lists/core/WeighedCount.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"

namespace vesk::lists {

namespace {

// Item lines of one list: text, heading and page-feed lines carry no item and keep their columns.
const QString listItemLines =
    QStringLiteral(" WHERE [List Bodies].[Type] = ? AND [List Bodies].[Serial Number] = ? AND [List "
                   "Bodies].[Item Record Number] > 0");
// Stops right after the equals sign: the caller appends the cost expression and run() the WHERE.
// The inner join leaves a line alone when its item has no row in Items.
const QString itemsJoin = QStringLiteral(
    "UPDATE [List Bodies] INNER JOIN Items ON [List Bodies].[Item Record Number] = Items.[Record Number] SET "
    "[List Bodies].[Unit Cost] = ");
// Stock units per purchase unit of a line kept in stock units; one for every other line, and for an
// item without a conversion.
const QString conversion =
    QStringLiteral("IIf([List Bodies].[Unit Type] = 'I' AND Items.[Stk To Pur Conv] <> 0, Items.[Stk To Pur "
                   "Conv], 1)");

struct ListOfCombo {
    QString type;
    qint32 serial = 0;
    int postedStatus = 0;
};

// Gives the key the line statements need, or nothing when no header has the combo number. A null
// posted status reads as 0, so such a list is handled as not posted.
std::optional<ListOfCombo> listOf(db::Database& company, const QString& comboNumber)
{
    db::Recordset header = company.openRecordset(
        QStringLiteral("SELECT [Type], [Serial Number], [Posted Status] FROM [List Headers] WHERE [Combo "
                       "Number] = ?"),
        db::RecordsetType::Snapshot, {Value(comboNumber)});
    if (header.eof())
        return std::nullopt;
    const Value posted = header.value(u"Posted Status");
    return ListOfCombo{.type = header.value(u"Type").toText(),
                       .serial = header.value(u"Serial Number").toLong(),
                       .postedStatus = posted.isNull() ? 0 : posted.toInteger()};
}

// Keeps a missing operand apart from 0: null and empty give nothing, while 0 is a number that can
// be set, added or multiplied by.
std::optional<double> operandOf(const Value& operand)
{
    if (operand.isNull() || operand.isEmpty())
        return std::nullopt;
    if (operand.type() == ValueType::Text)
        return vb::parseNumber(operand.toText());
    return operand.toDouble();
}

// The arithmetic shared by the three columns that take an operand, by its position in their lists.
enum class Arithmetic { SetTo, Times, PercentTimes, DividedBy, PercentDividedBy, Plus, Minus };

// Relies on Arithmetic listing its entries in the order of the codes 1 to 7: code 4, divided by,
// becomes 4 - 1 = 3, which is DividedBy. Other codes give nothing, which lets the caller try the
// item-based costs, 8 to 12, next.
std::optional<Arithmetic> arithmeticOf(int code)
{
    if (code < QuantitySetTo || code > QuantityMinus)
        return std::nullopt;
    return Arithmetic(code - QuantitySetTo);
}

QString expression(Arithmetic arithmetic, const QString& column)
{
    switch (arithmetic) {
    case Arithmetic::SetTo:
        return QStringLiteral("?");
    case Arithmetic::Times:
        return column + QStringLiteral(" * ?");
    case Arithmetic::PercentTimes:
        return column + QStringLiteral(" * ? / 100");
    case Arithmetic::DividedBy:
        return column + QStringLiteral(" / ?");
    case Arithmetic::PercentDividedBy:
        // An operand of 80 is 80 percent: a cost of 4 becomes 4 / (80 / 100) = 5, where
        // PercentTimes would make it 4 * 80 / 100 = 3.2.
        return column + QStringLiteral(" / (? / 100)");
    case Arithmetic::Plus:
        return column + QStringLiteral(" + ?");
    case Arithmetic::Minus:
        return column + QStringLiteral(" - ?");
    }
    return column;
}

// The five columns of a list's lines, to tell the lines a posted list's column setting changed.
using LineColumns = std::vector<std::vector<Value>>;

class ColumnSetting {
public:
    ColumnSetting(db::Database& company, const ListOfCombo& list) : m_company(company), m_list(list) {}

    ColumnSettingResult& result() { return m_result; }

    // How a statement meets the list's filter: it has no WHERE of its own, or its WHERE continues with it.
    enum class Filter { Starts, Continues };

    // One statement over the list's item lines, with the operand bound first.
    void run(const QString& statement, std::vector<Value> parameters = {}, Filter filter = Filter::Starts)
    {
        // Placeholders are bound by position and the list's filter ends the statement, so type and
        // serial number go after whatever operand the SET part uses.
        parameters.push_back(Value(m_list.type));
        parameters.push_back(Value(m_list.serial));
        // mid(7) cuts the word WHERE with its two spaces, so that the filter can follow a
        // condition ending in AND. The counts add up over the statements: a line updated in three
        // columns counts three times.
        m_result.linesChanged += m_company.execute(
            statement + (filter == Filter::Starts ? listItemLines : listItemLines.mid(7)), parameters);
    }

    // The arithmetic of a column with its operand; nothing without an operand or for a division by 0.
    void arithmetic(const QString& column, Arithmetic operation, const Value& operand)
    {
        const std::optional<double> number = operandOf(operand);
        if (!number) {
            m_result.skippedForMissingOperand = true;
            return;
        }
        if (*number == 0 &&
            (operation == Arithmetic::DividedBy || operation == Arithmetic::PercentDividedBy)) {
            m_result.skippedForZeroDivisor = true;
            return;
        }
        run(QStringLiteral("UPDATE [List Bodies] SET [List Bodies].") + column + QStringLiteral(" = ") +
                expression(operation, QStringLiteral("[List Bodies].") + column),
            {Value(*number)});
    }

    // The operand is a factor on the item's cost or price, so 1 takes it unchanged. At factor 1, a
    // purchase cost of 24 with a conversion of 12 sets 24 on a line in purchase units and 24 / 12
    // = 2 on one in stock units.
    void unitCostFromItems(int operation, const Value& operand)
    {
        const std::optional<double> factor = operandOf(operand);
        if (!factor) {
            m_result.skippedForMissingOperand = true;
            return;
        }
        switch (operation) {
        case UnitCostLastGrossCost:
            run(itemsJoin + QStringLiteral("Items.[Pur Unit Cost] * ? / ") + conversion, {Value(*factor)});
            break;
        case UnitCostLastNetCost:
            // The percentages are combined before they are applied: 10 discount and 5 surcharge
            // make (100 - 10 + 5) / 100 = 0.95, so 20 becomes 19. Nz comes before Val because Val
            // fails on null.
            run(itemsJoin +
                    QStringLiteral("Items.[Pur Unit Cost] * ((100 - Val(Nz(Items.[Discount Percent], '0')) + "
                                   "Val(Nz(Items.[Surcharge Percent], '0'))) / 100) * ? / ") +
                    conversion,
                {Value(*factor)});
            break;
        case UnitCostSellingPrice:
            run(itemsJoin + QStringLiteral("? * Items.[Selling Price] / ") + conversion, {Value(*factor)});
            break;
        default:
            averageCost(operation == UnitCostPeriodicAverage, *factor);
            break;
        }
    }

    // The line number comes first as the key for marking, not for comparing. Ordering by it lets
    // markChanges() pair two readings by position.
    LineColumns columns()
    {
        db::Recordset lines = m_company.openRecordset(
            QStringLiteral(
                "SELECT [Line Number], Quantity, [Unit Cost], [Extended Amt], [Logical Field], [Mark "
                "Status] FROM [List Bodies]") +
                listItemLines + QStringLiteral(" ORDER BY [Line Number]"),
            db::RecordsetType::Snapshot, {Value(m_list.type), Value(m_list.serial)});
        LineColumns all;
        for (; !lines.eof(); lines.moveNext()) {
            std::vector<Value> line;
            for (int field = 0; field < 6; ++field)
                line.push_back(lines.value(field));
            all.push_back(std::move(line));
        }
        return all;
    }

    // A posted list whose lines changed: the changed lines are to be reposted, the list is changed
    // since its posting.
    void markChanges(const LineColumns& before)
    {
        const LineColumns after = columns();
        bool changed = false;
        // Pairing by index holds because the steps only update columns: none adds or removes a
        // line or changes a line number.
        for (std::size_t line = 0; line < after.size() && line < before.size(); ++line) {
            if (sameColumns(before[line], after[line]))
                continue;
            changed = true;
            m_company.execute(
                QStringLiteral("UPDATE [List Bodies] SET [Repost Status] = 'Y' WHERE [Type] = ? "
                               "AND [Serial Number] = ? AND [Line Number] = ?"),
                {Value(m_list.type), Value(m_list.serial), after[line][0]});
        }
        // An operation that writes back the values already there, such as times 1, leaves the
        // header's posted status alone.
        if (!changed)
            return;
        m_company.execute(
            QStringLiteral(
                "UPDATE [List Headers] SET [Posted Status] = 2 WHERE [Type] = ? AND [Serial Number] = ?"),
            {Value(m_list.type), Value(m_list.serial)});
        m_result.postedListMarkedChanged = true;
    }

private:
    // Field 0, the line number, is skipped. Null matches only null, so a column going from null to
    // 0 counts as changed; two values are compared by their text.
    static bool sameColumns(const std::vector<Value>& before, const std::vector<Value>& after)
    {
        for (std::size_t field = 1; field < before.size(); ++field) {
            const Value& a = before[field];
            const Value& b = after[field];
            if (a.isNull() != b.isNull())
                return false;
            if (!a.isNull() && a.toText() != b.toText())
                return false;
        }
        return true;
    }

    // The items' last balances on hand, in the order of the activity key, into the work table; then
    // each line of an item with a quantity on hand gets the value per unit.
    void averageCost(bool periodic, double factor)
    {
        const QString qty =
            periodic ? QStringLiteral("[Periodic Qty On Hand]") : QStringLiteral("[Perpetual Qty On Hnd]");
        const QString val =
            periodic ? QStringLiteral("[Periodic Val On Hand]") : QStringLiteral("[Perpetual Val On Hnd]");
        // The final join matches on the item alone, not on the type stored with it, so rows left
        // in the table would otherwise set costs too.
        m_company.execute(QStringLiteral("DELETE FROM [Activity FirstLast]"));
        db::Recordset items = m_company.openRecordset(
            QStringLiteral("SELECT DISTINCT [List Bodies].[Item Record Number] FROM [List Bodies]") +
                listItemLines,
            db::RecordsetType::Snapshot, {Value(m_list.type), Value(m_list.serial)});
        for (; !items.eof(); items.moveNext()) {
            const Value item = items.value(0);
            db::Recordset last = m_company.openRecordset(
                QStringLiteral("SELECT TOP 1 ") + qty + QStringLiteral(", ") + val +
                    QStringLiteral(" FROM [Activity File] WHERE [Item Record Number] = ? ORDER BY [Posting "
                                   "Date & Time] DESC, [Transaction Number] DESC"),
                db::RecordsetType::Snapshot, {item});
            // Without activity the item gets no row in the work table, and the inner join then
            // leaves its lines' unit cost as it is.
            if (last.eof())
                continue;
            m_company.execute(
                QStringLiteral("INSERT INTO [Activity FirstLast] ([Type], [Item Record Number], ") + qty +
                    QStringLiteral(", ") + val + QStringLiteral(") VALUES (?, ?, ?, ?)"),
                {Value(m_list.type), item, last.value(0), last.value(1)});
        }
        // A last balance of quantity 5 and value 60 gives, at factor 1, 60 / 5 = 12, and 12 / 12 =
        // 1 for a line in stock units with a conversion of 12. Balances of 0 are filtered out
        // because the quantity is a divisor.
        run(QStringLiteral(
                "UPDATE ([List Bodies] INNER JOIN [Activity FirstLast] ON [List Bodies].[Item Record "
                "Number] = [Activity FirstLast].[Item Record Number]) INNER JOIN Items ON [List "
                "Bodies].[Item Record Number] = Items.[Record Number] SET [List Bodies].[Unit Cost] = "
                "? * [Activity FirstLast].") +
                val + QStringLiteral(" / [Activity FirstLast].") + qty + QStringLiteral(" / ") + conversion +
                QStringLiteral(" WHERE [Activity FirstLast].") + qty + QStringLiteral(" <> 0 AND "),
            {Value(factor)}, Filter::Continues);
    }

    db::Database& m_company;
    ListOfCombo m_list;
    ColumnSettingResult m_result;
};

void flag(ColumnSetting& setting, const QString& column, int operation)
{
    switch (operation) {
    case FlagSetYes:
        setting.run(QStringLiteral("UPDATE [List Bodies] SET [List Bodies].") + column +
                    QStringLiteral(" = 'Y'"));
        break;
    case FlagSetNo:
        setting.run(QStringLiteral("UPDATE [List Bodies] SET [List Bodies].") + column +
                    QStringLiteral(" = 'N'"));
        break;
    case FlagSwapped:
        // Anything other than Y becomes Y, null included: IIf takes its last argument when the
        // comparison is null.
        setting.run(QStringLiteral("UPDATE [List Bodies] SET [List Bodies].") + column +
                    QStringLiteral(" = IIf(") + column + QStringLiteral(" = 'Y', 'N', 'Y')"));
        break;
    default:
        break;
    }
}

} // namespace

ColumnSettingResult SetListColumnValues(db::Database& company, const QString& comboNumber,
                                        const ColumnOperations& operations, Progress& progress)
{
    const QString listCaption = QStringLiteral("List #: ") + comboNumber;
    progress.setLines(QStringLiteral("Setting Quantity Column Values . . ."), listCaption);
    const std::optional<ListOfCombo> list = listOf(company, comboNumber);
    if (!list)
        return {};
    db::Transaction transaction(company);
    ColumnSetting setting(company, *list);
    // Has to be read before the first update, or markChanges() would find no difference. For a
    // list that is not posted the reading is spared.
    const LineColumns before = list->postedStatus > 0 ? setting.columns() : LineColumns{};

    if (const std::optional<Arithmetic> quantity = arithmeticOf(operations.quantity))
        setting.arithmetic(QStringLiteral("Quantity"), *quantity, operations.quantityOperand);

    progress.setLines(QStringLiteral("Setting Unit Cost/Price Column Values . . ."), listCaption);
    if (const std::optional<Arithmetic> unitCost = arithmeticOf(operations.unitCost))
        setting.arithmetic(QStringLiteral("[Unit Cost]"), *unitCost, operations.unitCostOperand);
    else if (operations.unitCost >= UnitCostLastGrossCost && operations.unitCost <= UnitCostSellingPrice)
        setting.unitCostFromItems(operations.unitCost, operations.unitCostOperand);

    progress.setLines(QStringLiteral("Setting Extension Column Values . . ."), listCaption);
    // The extension's codes sit one above the quantity's: 1, unchanged, becomes 0, which
    // arithmeticOf() rejects, while 2 becomes 1, SetTo, and 8 becomes 7, Minus. Coming after
    // quantity and unit cost, the recalculation multiplies their new values.
    if (operations.extension == ExtensionRecalculated) {
        setting.run(QStringLiteral("UPDATE [List Bodies] SET [List Bodies].[Extended Amt] = [List "
                                   "Bodies].Quantity * [List Bodies].[Unit Cost]"));
        // Must follow the plain multiplication: it replaces a weighed item's value only where that
        // is null or equals quantity times unit cost, and would keep an older, different value as
        // the line's own. It acts on lists of type OH only.
        ValueWeighedLines(company, list->type, list->serial);
    } else if (const std::optional<Arithmetic> extension = arithmeticOf(operations.extension - 1))
        setting.arithmetic(QStringLiteral("[Extended Amt]"), *extension, operations.extensionOperand);

    progress.setLines(QStringLiteral("Setting Logical Column Values . . ."), listCaption);
    flag(setting, QStringLiteral("[Logical Field]"), operations.logical);
    progress.setLines(QStringLiteral("Setting Logical Column Values . . ."), listCaption);
    flag(setting, QStringLiteral("[Mark Status]"), operations.mark);

    // Runs ahead of the commit so that the marks are saved together with the column changes they
    // report.
    if (list->postedStatus > 0)
        setting.markChanges(before);
    transaction.commit();
    return setting.result();
}

} // namespace vesk::lists
