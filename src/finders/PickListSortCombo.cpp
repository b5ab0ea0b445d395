#include "finders/PickListSortCombo.h"

#include "finders/FinderPanel.h"
#include "finders/PickListSorts.h"
#include "platform/ui/ComboBox.h"
#include "shell/core/Session.h"

namespace vesk::finders {

namespace {

// Where each window remembers the sort of its item finder.
QString itemSortSource(FinderWindow window)
{
    switch (window) {
    case FinderWindow::ItemMain:
        return QStringLiteral("22.cboPickListSortName");
    case FinderWindow::ItemExtras:
        return QStringLiteral("24.cboPickListSortName");
    case FinderWindow::ItemRecipe:
        return QStringLiteral("25.cboPickListSortName");
    case FinderWindow::ItemStatistics:
        return QStringLiteral("26.cboPickListSortName");
    case FinderWindow::ListProcessing:
        return QStringLiteral("36.cmdLineAdd");
    default:
        return {};
    }
}

// The remembered sort of a settings row, or the first entry when there is no row or its value is
// not one of the `entries` (empty, negative or too large).
int rememberedSort(const QString& source, int entries)
{
    if (source.isEmpty())
        return 0;
    db::Recordset& settings = shell::session().rsEntrySettings;
    settings.findFirst(QStringLiteral("[Source] = '") + source + u'\'');
    if (settings.noMatch())
        return 0;
    const Value stored = settings.value(u"Pick List Sort");
    if (stored.isNull() || stored.isEmpty())
        return 0;
    const int sort = stored.toInteger();
    return sort >= 0 && sort < entries ? sort : 0;
}

void fillAndSelect(ui::ComboBox& combo, const QStringList& entries, const QString& source)
{
    // Emptying first makes the selection always a change, so the window's Click builds the finder
    // even when the remembered sort is the one already shown.
    combo.clear();
    combo.addItems(entries);
    combo.setListIndex(rememberedSort(source, int(entries.size())));
}

} // namespace

void FillPickListSortCombo(FinderPanel& finder, FinderWindow window, const QString& varContext)
{
    static const QStringList listContexts{QStringLiteral("Form_Activate"), QStringLiteral("txtListTitle"),
                                          QStringLiteral("txtListID"), QStringLiteral("txtListDate"),
                                          QStringLiteral("VSIndex")};
    QString source;
    QStringList entries;
    if (varContext == u"txtNameName") {
        entries = itemSortEntries();
        source = itemSortSource(window);
    } else if (listContexts.contains(varContext)) {
        entries = listSortEntries();
        source = QStringLiteral("36.cboPickListSortTitle");
    } else if (varContext == u"List Models") {
        entries = listSortEntries();
        source = QStringLiteral("71.cboPickListSortTitle");
    } else {
        return;
    }
    fillAndSelect(finder.cboPickListSort(), entries, source);
}

} // namespace vesk::finders
