#pragma once

#include <QString>

namespace vesk::lists {

// The combo number of the list current in the list processing window when that window is open ("Combo
// #" while it shows no list), else `carried`: the one an options window was handed when it opened.
QString currentListCombo(const QString& carried);

} // namespace vesk::lists
