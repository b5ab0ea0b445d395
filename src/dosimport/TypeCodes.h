#pragma once

#include <QString>

namespace vesk::dosimport {

// The predecessor's codes of a prepared item's lists and activity take this program's codes: "SP" is
// "SS", "TP" is "TS", "WP" is "WS"; other codes stay. Lists, their lines and activity all rename alike,
// so that a line still finds its list.
QString renamedTypeCode(const QString& code);

} // namespace vesk::dosimport
