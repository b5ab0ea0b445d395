#include "posting/core/ItemStatisticsShift.h"

#include <array>
#include <optional>
#include <unordered_set>
#include <vector>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/ItemStatistics.h"

namespace vesk::posting {

namespace {

struct Category {
    const char16_t* prefix;
    bool currentInItems; // its "Curr" pair is kept in `Items`, not in `Item Stats`
};

constexpr std::array<Category, 11> Categories{{
    {u"Orders ", false},
    {u"Receipts ", true},
    {u"Purchases ", false},
    {u"Transfers ", true},
    {u"Raw Waste ", true},
    {u"Usage ", true},
    {u"Depletions ", true},
    {u"Stock Adj ", false},
    {u"Sales ", false},
    {u"Production ", false},
    {u"Fin Waste ", false},
}};

// The fields that read "0" rather than nothing once a shift has stored a row.
constexpr std::array<const char16_t*, 6> ZeroFilledFields{
    u"Last Order PO No",   u"Lead Time To Order", u"Ave Time to Receive",
    u"First Prodctn Cost", u"Last Prodctn Cost",  u"Last Recpt RR No",
};

// A quantity and a value total: their field positions.
struct Pair {
    int quantity = 0;
    int value = 0;
};

struct CategoryFields {
    bool currentInItems = false;
    Pair current; // in `Items` or `Item Stats`, as the category keeps it
    Pair last;
    Pair yearToDate;
};

Pair pairOf(const db::Recordset& table, const QString& prefix, const char16_t* period)
{
    const QString periodWord = QString::fromUtf16(period);
    return {table.fieldPosition(prefix + QStringLiteral("Qty ") + periodWord),
            table.fieldPosition(prefix + QStringLiteral("Val ") + periodWord)};
}

bool isNumeric(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Byte:
    case db::FieldType::Integer:
    case db::FieldType::Long:
    case db::FieldType::Currency:
    case db::FieldType::Single:
    case db::FieldType::Double:
        return true;
    default:
        return false;
    }
}

// The names of the current totals that `Items` keeps, quoted for SQL.
QStringList currentTotalsInItems()
{
    QStringList fields;
    for (const Category& category : Categories)
        if (category.currentInItems)
            for (const char16_t* measure : {u"Qty Curr", u"Val Curr"})
                fields << db::quoteIdentifier(QString::fromUtf16(category.prefix) +
                                              QString::fromUtf16(measure));
    return fields;
}

// The shift of one call: the field positions, found once, and the next statistics row number.
class Shift {
public:
    Shift(qint16 mask, db::Database& database, const db::Recordset& items)
        : m_mask(mask), m_database(database), m_items(items),
          m_stats(database.openRecordset(QStringLiteral("Item Stats"), db::RecordsetType::Table))
    {
        m_stats.setIndex(QStringLiteral("Record Number"));
        for (std::size_t i = 0; i < Categories.size(); ++i) {
            const QString prefix = QString::fromUtf16(Categories[i].prefix);
            CategoryFields& fields = m_fields[i];
            fields.currentInItems = Categories[i].currentInItems;
            fields.current = pairOf(fields.currentInItems ? m_items : m_stats, prefix, u"Curr");
            fields.last = pairOf(m_stats, prefix, u"Last");
            fields.yearToDate = pairOf(m_stats, prefix, u"YTD");
        }
        for (std::size_t i = 0; i < ZeroFilledFields.size(); ++i)
            m_zeroFilled[i] = m_stats.fieldPosition(ZeroFilledFields[i]);
        m_itemNumber = m_items.fieldPosition(u"Record Number");
        planUpdate();
        findItemsWithSeveralRows();
    }

    // The item the `items` snapshot stands on; its current totals kept in `Items` are those it read.
    // Its row is shifted in place by one statement, as the edit below shifts it; an item without a
    // row, or with more than one, takes the edit.
    void item()
    {
        const Value item = m_items.value(m_itemNumber);
        const qint32 number = LongOf(item);
        if (!m_severalRows.contains(number)) {
            std::vector<Value> parameters;
            parameters.reserve(m_parameters.size() + 1);
            for (const Parameter& parameter : m_parameters)
                parameters.push_back(parameter.itemsField >= 0 ? m_items.value(parameter.itemsField)
                                                               : parameter.constant);
            parameters.push_back(item);
            if (m_database.execute(m_update, parameters, db::OnRowError::Fail) > 0)
                return;
        }
        m_stats.seek(u"=", {item});
        if (m_stats.noMatch())
            addStatsRow(item);
        else
            m_stats.edit();

        for (const CategoryFields& fields : m_fields) {
            if (m_mask & shift::CurrentRolled) {
                const db::Recordset& current = fields.currentInItems ? m_items : m_stats;
                m_stats.setValue(fields.last.quantity, current.value(fields.current.quantity));
                m_stats.setValue(fields.last.value, current.value(fields.current.value));
            }
            if ((m_mask & shift::NewCurrent) && !fields.currentInItems)
                clear(m_stats, fields.current);
            if (m_mask & shift::NewPrior)
                clear(m_stats, fields.last);
            if (m_mask & shift::NewYearToDate)
                clear(m_stats, fields.yearToDate);
        }
        fillZeros();
        m_stats.update();
    }

private:
    // A value the statement of an item's shift is given: a field of the `items` snapshot, else a
    // constant.
    struct Parameter {
        int itemsField = -1;
        Value constant;
    };

    // The statement that shifts an item's row in place: each field set as the edit sets it, its last
    // value (a prior total cleared after it took the current one is cleared), the current and prior
    // values on its right read as they were before the statement.
    void planUpdate()
    {
        QStringList assignments;
        auto name = [&](int position) { return db::quoteIdentifier(m_stats.fieldInfo(position).name); };
        auto setTo = [&](int position, Parameter parameter) {
            assignments << name(position) + QStringLiteral(" = ?");
            m_parameters.push_back(std::move(parameter));
        };
        const Value zeroQuantity(0.0);
        const Value zeroValue{Currency()};
        for (const CategoryFields& fields : m_fields) {
            for (const bool quantity : {true, false}) {
                const int last = quantity ? fields.last.quantity : fields.last.value;
                const int current = quantity ? fields.current.quantity : fields.current.value;
                const int yearToDate = quantity ? fields.yearToDate.quantity : fields.yearToDate.value;
                const Value& zero = quantity ? zeroQuantity : zeroValue;
                if (m_mask & shift::NewPrior)
                    setTo(last, {-1, zero});
                else if ((m_mask & shift::CurrentRolled) && fields.currentInItems)
                    setTo(last, {current, Value()});
                else if (m_mask & shift::CurrentRolled)
                    assignments << name(last) + QStringLiteral(" = ") + name(current);
                if ((m_mask & shift::NewCurrent) && !fields.currentInItems)
                    setTo(current, {-1, zero});
                if (m_mask & shift::NewYearToDate)
                    setTo(yearToDate, {-1, zero});
            }
        }
        for (const int position : m_zeroFilled) {
            const bool numeric = isNumeric(m_stats.fieldInfo(position).type);
            assignments << name(position) +
                               (numeric ? QStringLiteral(" = IIf(%1 Is Null, ?, %1)")
                                        : QStringLiteral(" = IIf(%1 Is Null Or %1 = '', ?, %1)"))
                                   .arg(name(position));
            m_parameters.push_back({-1, numeric ? Value(0.0) : Value(QStringLiteral("0"))});
        }
        m_update = QStringLiteral("UPDATE [Item Stats] SET %1 WHERE [Item Record Number] = ?")
                       .arg(assignments.join(QStringLiteral(", ")));
    }

    // The items with more than one statistics row (a file the program did not write): the edit shifts
    // the first of them, as the index orders them.
    void findItemsWithSeveralRows()
    {
        db::Recordset several = m_database.openRecordset(
            QStringLiteral("SELECT [Item Record Number] FROM [Item Stats] GROUP BY [Item Record Number] "
                           "HAVING Count(*) > 1"),
            db::RecordsetType::Snapshot);
        for (; !several.eof(); several.moveNext())
            m_severalRows.insert(LongOf(several.value(0)));
    }

    static void clear(db::Recordset& table, const Pair& pair)
    {
        table.setValue(pair.quantity, Value(0.0));
        table.setValue(pair.value, Value(Currency()));
    }

    // A new row is made as posting makes one, numbered on from the highest row.
    void addStatsRow(const Value& item)
    {
        if (!m_highestStatNumber) {
            m_highestStatNumber = HighestStatRecordNumber(m_stats);
            m_stats.setIndex(QStringLiteral("Record Number"));
        }
        BeginItemStatsRow(m_stats, ++*m_highestStatNumber, LongOf(item));
    }

    void fillZeros()
    {
        for (const int position : m_zeroFilled) {
            const Value field = m_stats.value(position);
            if (!field.isNull() && !(field.isText() && field.toText().isEmpty()))
                continue;
            m_stats.setValue(position, isNumeric(m_stats.fieldInfo(position).type)
                                           ? Value(0.0)
                                           : Value(QStringLiteral("0")));
        }
    }

    qint16 m_mask;
    db::Database& m_database;
    const db::Recordset& m_items; // a snapshot of the items chosen, with their current totals
    db::Recordset m_stats;
    QString m_update;
    std::vector<Parameter> m_parameters; // of m_update, but the item's number last
    std::unordered_set<qint32> m_severalRows;
    std::array<CategoryFields, Categories.size()> m_fields;
    std::array<int, ZeroFilledFields.size()> m_zeroFilled{};
    int m_itemNumber = 0;
    std::optional<qint32> m_highestStatNumber;
};

} // namespace

void ShiftItemStats(qint16 intShiftMask, const QString& strPeriodType, db::Database& dbCompany)
{
    // The items are read first, in the order of the "Period Type" index, with their current totals
    // kept in `Items`. A walk along that index with a write into `Item Stats` between two steps read
    // the index again from the start of the period type at every step.
    const QStringList itemCurrents = currentTotalsInItems();
    const bool everyItem = (intShiftMask & shift::NewYearToDate) != 0;
    // Items without a period type have the empty one: the rollover rolls its periods for them.
    QString criterion;
    std::vector<Value> parameters;
    if (!everyItem && strPeriodType.isEmpty()) {
        criterion = QStringLiteral(" WHERE [Period Type] Is Null OR [Period Type] = ''");
    } else if (!everyItem) {
        criterion = QStringLiteral(" WHERE [Period Type] = ?");
        parameters.push_back(Value(strPeriodType));
    }
    db::Recordset items = dbCompany.openRecordset(
        QStringLiteral("SELECT [Record Number], %1 FROM Items%2 ORDER BY [Period Type], [Record Number]")
            .arg(itemCurrents.join(QStringLiteral(", ")), criterion),
        db::RecordsetType::Snapshot, parameters);

    Shift shifting(intShiftMask, dbCompany, items);
    for (; !items.eof(); items.moveNext())
        shifting.item();
    // Those current totals are cleared for all the items at once, after they were carried.
    if (intShiftMask & shift::NewCurrent)
        dbCompany.execute(
            QStringLiteral("UPDATE Items SET %1%2")
                .arg(itemCurrents.join(QStringLiteral(" = 0, ")) + QStringLiteral(" = 0"), criterion),
            parameters, db::OnRowError::Fail);
}

} // namespace vesk::posting
