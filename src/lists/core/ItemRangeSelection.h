#pragma once

#include <array>
#include <optional>

#include <QString>

// The vocabulary in which list making, purchasing and the list processing window's block functions say
// which items go onto a list and in which order: eleven item sort orders, and eleven item selection
// criteria whose chosen keys are kept as a set of `Selections` rows. Criterion k selects by the field
// that sort order k sorts by first.
namespace vesk::lists {

inline constexpr int ItemSortCount = 11;

// The captions of the sort orders and criteria, in their order ("Location + Item Name" ...), as the
// options windows and the block functions list them.
const std::array<QString, ItemSortCount>& itemSortCaptions();

// The clauses of an item query in one sort order: the ORDER BY list, the FROM clause (written to follow
// the caller's own column list: it begins with a comma and the column that heads each section where
// the sort has one) and the name of that section column, empty where the sort makes no sections.
struct ItemSortSql {
    QString orderBy{};
    QString from{};
    QString descriptionField{};
};
// Nothing for a sort order outside 0 to 10.
std::optional<ItemSortSql> GetItemSortSQL(int sortOrder);

// What a criterion's set of chosen keys is: the set's name (a prefix and the caller's suffix), the
// caption of what the keys are chosen from in the group selection window, the extra column an item
// query adds to match the keys against (empty where the keys are record numbers), the item field the
// keys are values of, whether they are texts (codes; false: item record numbers held as text), and a
// query listing the set's rows in the order of what they name.
struct ItemRangeSelection {
    QString setName{};
    QString sourceCaption{};
    QString itemFieldList{};
    QString fieldName{};
    bool keysAreText = false;
    QString setQuery{};
};
// Nothing for a criterion outside 0 to 10.
std::optional<ItemRangeSelection> GetItemRangeSelection(int criterion, const QString& suffix);

// The row of a set that stands for the whole range of its source.
inline const QString MarkAllSelection = QStringLiteral("~MARKALL");

} // namespace vesk::lists
