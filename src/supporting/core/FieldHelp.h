#pragma once

#include <QString>

#include "supporting/core/SupportingTables.h"

namespace vesk::db {
class Recordset;
}

// The help panel of the Item Supporting Files Window: the help text of a field, grid cell or finder
// control, kept in the company's entry settings under "35." and its name.
namespace vesk::supporting {

// Moves `settings` (the session's entry-settings cursor) to the first row whose Source begins with
// "35." and `strControlName`, and answers the help text it holds: the custom message, two blanks when
// there is one (an empty one too), then the standard message. A missing row of the POS grid's report
// class cell is added first; any other missing row leaves the cursor where it was and answers nothing.
QString FindFieldHelp(db::Recordset& settings, const QString& strControlName);

// The help name of a grid cell by its tab and column ("cellReportClassName"); empty for a column that
// has none, and for the vendor tab, which has no grid.
QString cellHelpName(SupportingTab tab, int column);

} // namespace vesk::supporting
