#pragma once

#include <QString>

#include "platform/runtime/Value.h"

namespace vesk::db {
class Database;
}

namespace vesk::reports {

// A key ratio as the new-setup options show it: its name and report class, and that class's
// description (Null when the class is not in Report Classes).
struct KeyRatioSource {
    bool found = false;
    QString name;
    QString reportClass;
    Value description;
};

// Read afresh at every call, so that key ratios made since a window opened are found; nothing found for
// a number of 0 or below or one no key ratio has.
KeyRatioSource findKeyRatio(db::Database& company, qint32 number);

} // namespace vesk::reports
