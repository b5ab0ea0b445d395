/*
 * Drives the statistics window through its controls and reads back the text it shows, so that
 * tests can compare it with the company's data. The constructor opens the company and registers
 * the windows; a test then opens the window, and the other helpers act on the one instance
 * window() returns. Changing the tab, unit or focus lets events run before returning, so a
 * following read sees their effect.
 */
#include "ItemStatsFixture.h"

#include <stdexcept>

#include <QTableView>

#include "items/ItemWindows.h"
#include "itemstats/ItemStatsWindows.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/TabStrip.h"
#include "recipes/RecipeWindows.h"
#include "support/ItemWindowDriver.h"

using namespace vesk;
using namespace vesk::ui::testing;

namespace {

const QString windowCaption = QStringLiteral("Item Statistics Window");

} // namespace

ItemStatsTest::ItemStatsTest(SampleCompany sample) : ShellWindowTest(sample)
{
    openSampleCompany();
    shell::SetNumberFormats(session.formats, 1, 1, 1, 0, 0, Value(qint16(0)));
    items::registerItemWindows();
    recipes::registerRecipeWindows();
    itemstats::registerItemStatsWindows();
}

itemstats::frmItemStats& ItemStatsTest::openFromMenu()
{
    vesk::testing::openItemWindowFromMenu(windowCaption, QStringLiteral("Items > Statistics"));
    return window();
}

itemstats::frmItemStats& ItemStatsTest::openOn(qint32 item, const QString& caller)
{
    vesk::testing::openItemWindowOn(windowCaption, item, caller);
    return window();
}

QString ItemStatsTest::text(const QString& name)
{
    return controlText(window(), name);
}

QString ItemStatsTest::text(const QString& name, int index)
{
    // Tests number label grids as row * 10 + column, so index 34 is row 3, column 4.
    return controlText(window(), ui::controlArrayName(name, index));
}

QString ItemStatsTest::activityCell(int row, int column)
{
    // Reads the grid's model, so the cell needn't be scrolled into view.
    const QAbstractItemModel* model = find<QTableView>(QStringLiteral("grdActivity")).model();
    return model->data(model->index(row, column)).toString();
}

void ItemStatsTest::chooseItem(qint32 item)
{
    vesk::testing::chooseItemInFinder(window(), item);
}

void ItemStatsTest::showTab(int tab)
{
    chooseTab(find<ui::TabStrip>(QStringLiteral("VSIndexStats")), tab);
    letEventsRun();
}

void ItemStatsTest::chooseDisplayUnit(int position)
{
    chooseEntry(find<ui::ComboBox>(QStringLiteral("cboDisplayUnits")), position);
    letEventsRun();
}

void ItemStatsTest::enter(const QString& name)
{
    QWidget& field = findControl(window(), name);
    // Qt ignores setFocus on a disabled widget and defers it on a hidden one, so without this
    // check a test would carry on with the field never entered.
    if (!field.isVisibleTo(&window()) || !field.isEnabled())
        throw std::runtime_error("cannot enter " + name.toStdString() + ": it is hidden or disabled");
    field.setFocus(Qt::OtherFocusReason);
    letEventsRun();
}

void ItemStatsTest::switchAway()
{
    vesk::testing::activateAnotherWindow();
}

void ItemStatsTest::comeBack()
{
    window().Show();
    letEventsRun();
}

int ItemStatsTest::beeps() const
{
    return vesk::testing::beepCount(ui);
}

Value ItemStatsTest::stored(qint32 item, const QString& field)
{
    return vesk::testing::storedItemField(session.dbCompany, item, field);
}

void ItemStatsTest::run(const QString& jetSql)
{
    // Nothing here refreshes an open window, so change data before opening it.
    session.dbCompany.execute(jetSql, db::OnRowError::Fail);
}
