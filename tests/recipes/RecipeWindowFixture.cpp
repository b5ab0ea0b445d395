/*
 * Drives the recipe window for its tests as a user would, and reads or writes the company's tables
 * directly to set up and check what the window does. The constructor opens the sample company and
 * registers the windows, so it must run before anything is opened by caption. Helpers that open or
 * operate the window let pending events run before they return, so a test sees the settled state.
 * Window and grid state is shared through the form's single default instance, while stored values
 * are queried afresh from the session's company database.
 */
#include "RecipeWindowFixture.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

#include "items/ItemWindows.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "recipes/RecipeWindows.h"
#include "shell/WindowOpener.h"

using namespace vesk;
using namespace vesk::ui::testing;

namespace {

// An empty form whose only use is to be shown in front, so that the recipe window is left without
// another item window taking part.
class frmElsewhere : public ui::Form, public ui::DefaultInstance<frmElsewhere> {
public:
    frmElsewhere() { setWindowTitle(QStringLiteral("Elsewhere")); }
};

} // namespace

RecipeWindowTest::RecipeWindowTest()
{
    openSampleCompany();
    shell::SetNumberFormats(session.formats, 1, 1, 1, 0, 0, Value(qint16(0)));
    items::registerItemWindows();
    recipes::registerRecipeWindows();
}

recipes::frmItemRecipe& RecipeWindowTest::openFromMenu()
{
    shell::OpenWindowByCaption(QStringLiteral("Item Recipe Window"), Value(),
                               QStringLiteral("Items > Recipes"));
    letEventsRun();
    return window();
}

recipes::frmItemRecipe& RecipeWindowTest::openOn(qint32 item, const QString& caller)
{
    shell::OpenItemWindow(QStringLiteral("Item Recipe Window"), caller, item);
    letEventsRun();
    return window();
}

QString RecipeWindowTest::text(const QString& name)
{
    return controlText(window(), name);
}

bool RecipeWindowTest::shown(const QString& name)
{
    // Asked relative to the window, this stays true while the window itself is hidden, but is
    // false for a control inside a hidden panel or tab page.
    return findControl(window(), name).isVisibleTo(&window());
}

// The pick list must be listing items at this point, so a test that focused a unit or measure box
// goes back to the name field first. A failed find ends only this helper, not the test. The window
// may refuse to leave its item, so callers check the shown item themselves.
void RecipeWindowTest::chooseItem(qint32 item)
{
    auto& pickList = find<ui::DataControl>(QStringLiteral("datPickList"));
    pickList.recordset().findFirst(QStringLiteral("[Record Number] = ") + QString::number(item));
    ASSERT_FALSE(pickList.recordset().noMatch()) << item;
    find<ui::DataGrid>(QStringLiteral("grdPickList")).followRecordset();
    click(find<QPushButton>(QStringLiteral("cmdPickListInsert")));
    letEventsRun();
}

// The criterion names a field of whatever rows the pick list serves at the moment, not necessarily
// items.
void RecipeWindowTest::choosePicked(const QString& criterion)
{
    auto& pickList = find<ui::DataControl>(QStringLiteral("datPickList"));
    pickList.recordset().moveFirst();
    pickList.recordset().findFirst(criterion);
    ASSERT_FALSE(pickList.recordset().noMatch()) << criterion.toStdString();
    find<ui::DataGrid>(QStringLiteral("grdPickList")).followRecordset();
    click(find<QPushButton>(QStringLiteral("cmdPickListInsert")));
    letEventsRun();
}

void RecipeWindowTest::clickCell(int row, int column)
{
    auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
    const QModelIndex index = grid.model()->index(row, column);
    // A cell scrolled out of view has its rectangle outside the viewport, where the click would
    // miss it.
    grid.scrollTo(index);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(index).center());
    letEventsRun();
}

void RecipeWindowTest::typeIntoCell(int row, int column, const QString& text)
{
    clickCell(row, column);
    auto& grid = find<ui::DataGrid>(QStringLiteral("grdRecipe"));
    pressKey(grid, Qt::Key_F2);
    // The editor is reached through the focus, so the cast gives null when F2 left the focus on
    // the grid or nowhere.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr) << "F2 opened no cell editor";
    replaceText(*editor, text);
    pressKey(*editor, Qt::Key_Return);
    letEventsRun();
}

void RecipeWindowTest::focusField(const QString& name)
{
    // Qt line edits select their text on Tab focus but not for this reason, so text typed next
    // does not replace what the box holds unless it is cleared.
    findControl(window(), name).setFocus(Qt::OtherFocusReason);
    letEventsRun();
}

void RecipeWindowTest::showTab(int tab)
{
    chooseTab(find<ui::TabStrip>(QStringLiteral("VSIndexRecipe")), tab);
    letEventsRun();
}

void RecipeWindowTest::switchAway()
{
    frmElsewhere::instance().Show();
    letEventsRun();
}

void RecipeWindowTest::comeBack()
{
    window().Show();
    letEventsRun();
}

// Sees only what has been written to the table; an entry still in a box shows up here once the
// window has stored it.
Value RecipeWindowTest::stored(qint32 item, const QString& field)
{
    db::Recordset items =
        session.dbCompany.openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                                        db::RecordsetType::Snapshot, {Value(item)});
    return items.value(field);
}

// The assignments go into the SQL as they are, so text values bring their own quotes: item 173
// with "[Use Unit] = 'Pound'" updates that one row.
void RecipeWindowTest::store(qint32 item, const QString& assignments)
{
    session.dbCompany.execute(QStringLiteral("UPDATE Items SET ") + assignments +
                                  QStringLiteral(" WHERE [Record Number] = ") + QString::number(item),
                              db::OnRowError::Fail);
}

QStringList RecipeWindowTest::storedLines(qint32 recipe)
{
    db::Recordset lines = session.dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM Recipes WHERE [List Number] = ? ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {Value(recipe)});
    QStringList result;
    // A line reads like "173:10000:1:2.5000"; a null extension leaves nothing after the last
    // colon, and a recipe without lines gives an empty list.
    for (; !lines.eof(); lines.moveNext())
        result << lines.value(u"Item Record Number").toText() + u':' + lines.value(u"Line Number").toText() +
                      u':' + lines.value(u"Actual Line Number").toText() + u':' +
                      lines.value(u"Extension").orIfNull(Value(QString())).toText();
    return result;
}

std::string RecipeWindowTest::groundBeefLine()
{
    db::Recordset line = session.dbCompany.openRecordset(
        QStringLiteral("SELECT * FROM Recipes WHERE [List Number] = ? AND [Item Record Number] = ?"),
        db::RecordsetType::Snapshot, {Value(beefMeatballs), Value(groundBeef)});
    return QStringList{line.value(u"Temp Cost").toText(), line.value(u"Quantity Description").toText(),
                       line.value(u"Weight LCD Quantity").toText(), line.value(u"Extension").toText()}
        .join(u'|')
        .toStdString();
}

// The figures agree with each other: 8 Lb is 128 ounces, and 8 times 4.4500 is 35.6000. The item's
// row is reset too, since leaving the window stores recalculated totals there.
void RecipeWindowTest::putGroundBeefLineBack()
{
    session.dbCompany.execute(
        QStringLiteral(
            "UPDATE Recipes SET [Temp Cost] = '4.4500', [Quantity Description] = '8 Lb', [Weight LCD "
            "Quantity] = 128, [Extension] = '35.6000' WHERE [List Number] = ? AND [Item Record "
            "Number] = ?"),
        {Value(beefMeatballs), Value(groundBeef)}, db::OnRowError::Fail);
    store(beefMeatballs, QStringLiteral("[Recipe Servings] = 0, [Pur Unit Cost] = 41.6752447169059"));
}
