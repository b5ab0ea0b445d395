/*
 * Fills the Activity page's grid by putting together each cell's field name from a row prefix and
 * a column suffix, reading that field through the caller's function and formatting the result by
 * the column's kind. Rows and columns are tied together by position alone, so the tables and the
 * even-odd column test must keep one order. Bookmarks take a separate path: one function writes a
 * row number as text, the other reads it back and steps from it.
 */
#include "itemstats/core/ActivityTable.h"

#include "items/core/StatFormatting.h"
#include "platform/runtime/Conversions.h"

namespace vesk::itemstats {

namespace {

constexpr qint32 noRow = -9999;

// Runs parallel to activityColumnCaptions: index 3 is "Val Last" here and "Prior Val" there.
const std::array<const char*, ActivityColumnCount> columnSuffixes{"Qty Curr", "Val Curr", "Qty Last",
                                                                  "Val Last", "Qty YTD",  "Val YTD"};

bool isQuantityColumn(int column)
{
    return column % 2 == 0;
}

} // namespace

const std::array<ActivityCategory, ActivityRowCount>& activityCategories()
{
    static const std::array<ActivityCategory, ActivityRowCount> categories{{
        {"Usage", "Used:"},
        {"Receipts", "Received:"},
        {"Purchases", "Purchased:"},
        {"Transfers", "Transferred:"},
        {"Raw Waste", "Raw Waste:"},
        {"Orders", "Ordered:"},
        {"Depletions", "Depleted:"},
        {"Stock Adj", "Adjusted:"},
        {"Sales", "Sold:"},
        {"Production", "Produced:"},
        {"Fin Waste", "Fin. Waste:"},
    }};
    return categories;
}

const std::array<const char*, ActivityColumnCount>& activityColumnCaptions()
{
    static const std::array<const char*, ActivityColumnCount> captions{
        "Current Qty", "Current Val", "Prior Qty", "Prior Val", "YTD Qty", "YTD Val"};
    return captions;
}

QString activityField(int row, int column)
{
    return QString::fromLatin1(activityCategories()[std::size_t(row)].prefix) + u' ' +
           QString::fromLatin1(columnSuffixes[std::size_t(column)]);
}

ActivityTexts activityTexts(const std::function<Value(const QString&)>& field, std::optional<double> factor,
                            const QString& quantityFormat)
{
    ActivityTexts texts;
    for (int row = 0; row < ActivityRowCount; ++row)
        for (int column = 0; column < ActivityColumnCount; ++column) {
            const Value value = field(activityField(row, column));
            QString& text = texts[std::size_t(row)][std::size_t(column)];
            // Values are settled before the factor is looked at, so an item without one still
            // shows its dollars.
            if (!isQuantityColumn(column))
                text = items::FormatStatValue(value, 1, QStringLiteral("$#,##0"));
            else
                text = factor ? items::FormatStatValue(value, *factor, quantityFormat)
                              : QStringLiteral("Not Set");
        }
    return texts;
}

qint32 GetActivityRowIndex(const Value& bookmark, qint32 offset, qint32 rowCount)
{
    qint32 index = 0;
    // Of 11 rows, a Null bookmark with offset -1 gives 10, the last row; offset 1 gives 0, and
    // offset 0 gives -1, which the range check refuses.
    if (bookmark.isNull())
        index = offset < 0 ? rowCount + offset : offset - 1;
    else
        index = qint32(vb::Val(bookmark.toText())) + offset;
    return index < 0 || index >= rowCount ? noRow : index;
}

Value FormatActivityBookmark(qint32 row)
{
    return Value(QString::number(row));
}

} // namespace vesk::itemstats
