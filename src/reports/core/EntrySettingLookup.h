#pragma once

#include <QString>

namespace vesk::db {
class Recordset;
}

namespace vesk::reports {

// The activity report setup window's number in the names of its entry-settings rows ("31.txtDate").
inline constexpr const char16_t* setupWindowNumber = u"31.";

// Moves the entry-settings cursor to the first row whose `Source` begins with the setup window's
// number and `controlName`; adds none. Answers whether one was found: without one the cursor stays
// where it was.
bool LocateEntrySetting(db::Recordset& rsEntrySettings, const QString& controlName);

} // namespace vesk::reports
