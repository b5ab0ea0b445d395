/*
 * Reads and writes rows of the entry settings, found by their Source text. findSource moves the
 * recordset passed in, and the value read or written afterwards belongs to the row it then stands
 * on, so each lookup must succeed before a field is touched.
 */
#include "items/core/FieldHelp.h"

#include "platform/db/Recordset.h"

namespace vesk::items {

namespace {

QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

// Control names are the program's own, without quotes or wildcards, so they go into the criterion as
// they are.
bool findSource(db::Recordset& settings, const QString& source)
{
    settings.findFirst(QStringLiteral("[Source] = '") + source + u'\'');
    return !settings.noMatch();
}

} // namespace

QString entrySettingSource(int windowNumber, const QString& controlName)
{
    return QString::number(windowNumber) + u'.' + controlName;
}

QString fieldHelpLine(db::Recordset& settings, int windowNumber, const QString& helpKey)
{
    if (!settings.isOpen())
        return {};
    const QString source = entrySettingSource(windowNumber, helpKey);
    if (!findSource(settings, source)) {
        // The exact search has to fail first, since this pattern also matches longer names:
        // "22.txtClass" would find "22.txtClassesStock".
        settings.findFirst(QStringLiteral("[Source] Like '") + source + QStringLiteral("*'"));
        if (settings.noMatch())
            return {};
    }
    const QString custom = textOf(settings.value(u"Custom Message"));
    const QString standard = textOf(settings.value(u"Standard Message"));
    return custom.isEmpty() ? standard : custom + QStringLiteral("  ") + standard;
}

int rememberedSort(db::Recordset& settings, const QString& source, int sortCount)
{
    if (!settings.isOpen() || !findSource(settings, source))
        return 0;
    const Value stored = settings.value(u"Pick List Sort");
    if (stored.isNull() || stored.isEmpty())
        return 0;
    const int sort = stored.toInteger();
    // With three sorts the stored values 0 to 2 are kept, while 3 or -1 gives 0, so the result can
    // index the caller's sorts.
    return sort >= 0 && sort < sortCount ? sort : 0;
}

void rememberSort(db::Recordset& settings, const QString& source, int sort)
{
    if (!settings.isOpen() || !findSource(settings, source))
        return;
    // The row found by findSource is opened for editing before the value is set, and update stores
    // it.
    settings.edit();
    settings.setValue(u"Pick List Sort", Value(qint16(sort)));
    settings.update();
}

} // namespace vesk::items
