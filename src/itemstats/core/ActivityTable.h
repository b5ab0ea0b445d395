#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QString>

#include "platform/runtime/Value.h"

// The Activity page of the statistics window: eleven categories of posted activity, each as a
// quantity and a value of the current, the prior and the year-to-date period, and the row numbers
// (bookmarks) by which its grid asks for them.
namespace vesk::itemstats {

inline constexpr int ActivityRowCount = 11;
inline constexpr int ActivityColumnCount = 6;

// A row of the page: the category's field prefix ("Usage") and the caption of its row head.
struct ActivityCategory {
    const char* prefix;
    const char* rowHead;
};
const std::array<ActivityCategory, ActivityRowCount>& activityCategories();

// The grid's column captions: "Current Qty", "Current Val", "Prior Qty", ... "YTD Val".
const std::array<const char*, ActivityColumnCount>& activityColumnCaptions();

// The field of a cell: the row's category, a blank and the column's suffix ("Usage Qty Curr",
// "Fin Waste Val YTD").
QString activityField(int row, int column);

using ActivityTexts = std::array<std::array<QString, ActivityColumnCount>, ActivityRowCount>;

// The page's texts from the item's record (`field` reads a field; Null counts as 0): quantities times
// the display unit's factor in the quantity format ("Not Set" without a factor), values in whole
// dollars ("$#,##0") whatever the company's money format.
ActivityTexts activityTexts(const std::function<Value(const QString&)>& field, std::optional<double> factor,
                            const QString& quantityFormat);

// The grid's bookmarks are row numbers from 0, as text. The row `offset` rows from `bookmark`; a Null
// bookmark (before the first or after the last row) counts a negative offset from the end and any other
// from the start (1 is the first row). -9999 when there is no such row among `rowCount`.
qint32 GetActivityRowIndex(const Value& bookmark, qint32 offset, qint32 rowCount);
Value FormatActivityBookmark(qint32 row);

} // namespace vesk::itemstats
