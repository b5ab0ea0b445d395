#pragma once

#include <QString>

#include "finders/FinderWindow.h"

// The finders over the small catalogues: report classes, key ratios and list types.
namespace vesk::finders {

class FinderPanel;

// Builds the finder of `strTableName` ("Report Classes", "Key Ratios", "List Types") of `window` in
// the sort its cboPickListSort shows, remembered in the entry-settings
// row `strSettingSource` (created on first use). `strFindCriteria` comes in as the find text (quoted
// with QuoteSQLLike, or a key ratio's number as plain text) and goes out as the whole criterion the
// finder is moved to ("[Description] Like ...", "[Number] = ..."). Report classes and key ratios have
// sorts 0 and 1; with another sort the finder keeps what it showed. A finder that cannot be moved to
// the criterion stays where it is, and the sort is stored all the same. Another table name only sets
// the row height and positions the entry settings.
void SetTablePickList(FinderPanel& finder, FinderWindow window, const QString& strTableName,
                      const QString& strSettingSource, QString& strFindCriteria);

} // namespace vesk::finders
