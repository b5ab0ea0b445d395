#pragma once

#include <QString>

// The list an options window runs its process on: the one the list processing window shows when the
// user presses Run, not the one it showed when the options window opened.
namespace vesk::lists {

// The number box of the list processing window as it reads when that window is open ("Combo #" when it
// shows no list); otherwise `handedOver`, the combo number the window was given when it opened.
QString currentListNumber(const QString& handedOver);

// A number box that names no list: empty, or the "Combo #" of a window showing none.
bool namesNoList(const QString& comboNumber);

} // namespace vesk::lists
