/*
 * Keeps the pick list sort in the session's shared entry settings recordset.
 * EnsureListWindowSetting must come first: it leaves the recordset on the control's row, which the
 * other two functions then read or change.
 */
#include "lists/core/ListWindowSettings.h"

#include "platform/db/Recordset.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

db::Recordset& settings()
{
    return shell::session().rsEntrySettings;
}

} // namespace

void EnsureListWindowSetting(const QString& varControlName)
{
    const QString source = QStringLiteral("36.") + varControlName;
    settings().findFirst(QStringLiteral("[Source] Like '") + source + QStringLiteral("*'"));
    if (!settings().noMatch())
        return;
    settings().addNew();
    settings().setValue(u"Source", Value(source));
    settings().setValue(u"Pick List Sort", Value(qint16(0)));
    settings().update();
    // Adding a row does not make it the current one, so the recordset is moved to it.
    settings().setBookmark(settings().lastModified());
}

int rememberedPickListSort()
{
    return settings().value(u"Pick List Sort").orIfNull(Value(qint16(0))).toInteger();
}

void storePickListSort(int sort)
{
    settings().edit();
    settings().setValue(u"Pick List Sort", Value(qint16(sort)));
    settings().update();
}

} // namespace vesk::lists
