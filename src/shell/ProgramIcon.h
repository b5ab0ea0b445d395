#pragma once

#include <QIcon>

namespace vesk::shell {

// The program's own icon (a plate with a V on a green tile), for its windows and the desktop.
QIcon programIcon();

} // namespace vesk::shell
