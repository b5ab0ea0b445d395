#pragma once

#include <optional>

#include <QString>

// The standard sort methods and range selection criteria of the three general sorts. A setup keeps
// the chosen position (`N2`, `N11` or `N12`); the range type names the source the setup's items are
// chosen from in the group selection window.
namespace vesk::reports {

struct SortMethod {
    QString method;
    QString rangeType;
};

// 19 methods for the alphabetical sort (`N1` 0), 14 by numeric rank (1), 21 by activity date (8);
// 0 for any other general sort.
int sortMethodCount(qint32 generalSort);
// Nothing outside the list of the general sort.
std::optional<SortMethod> GetSortMethodEntry(qint32 generalSort, int position);

} // namespace vesk::reports
