/*
 * Finds a control's entry-settings row by prefix: "txtDate" is sought as `[Source] Like
 * '31.txtDate*'`, which a longer name such as "31.txtDate2" matches too.
 */
#include "reports/core/EntrySettingLookup.h"

#include "platform/db/Recordset.h"

namespace vesk::reports {

bool LocateEntrySetting(db::Recordset& rsEntrySettings, const QString& controlName)
{
    rsEntrySettings.findFirst(QStringLiteral("[Source] Like '") + QString::fromUtf16(setupWindowNumber) +
                              controlName + QStringLiteral("*'"));
    return !rsEntrySettings.noMatch();
}

} // namespace vesk::reports
