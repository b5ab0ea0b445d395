#pragma once

#include <QString>

namespace vesk::lists {

// The combo number of the list current in the list processing window when that window is open ("Combo
// #" while it shows no list), else `carried`: the one an options window was handed when it opened.
QString currentListCombo(const QString& carried);

// A number box that names no list: empty, or the "Combo #" of a window showing none.
bool namesNoList(const QString& comboNumber);

} // namespace vesk::lists
