/*
 * Drives the item main window as a user would and reads back what it shows and what it stored. The
 * helpers reach the window through its default instance, so a test has to open it with
 * openFromMenu or openOn before looking up controls. Steps that move the focus, click or switch
 * windows let pending events run before they return, so the next line of a test sees the settled
 * window. stored, store and run go straight to the company database and bypass the window.
 */
#include "ItemMainFixture.h"

#include <algorithm>
#include <stdexcept>

#include <QPushButton>
#include <QTest>

#include "items/ItemWindows.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "shell/WindowOpener.h"

using namespace vesk;
using namespace vesk::ui::testing;

namespace {

// Any other window of the program.
class frmElsewhere : public ui::Form, public ui::DefaultInstance<frmElsewhere> {
public:
    frmElsewhere() { setWindowTitle(QStringLiteral("Elsewhere")); }
};

} // namespace

// The windows are registered before a test body runs, because openFromMenu and openOn ask for the
// item window by its caption.
ItemMainTest::ItemMainTest()
{
    openSampleCompany();
    shell::SetNumberFormats(session.formats, 1, 1, 1, 0, 0, Value(qint16(0)));
    items::registerItemWindows();
}

items::frmItemMain& ItemMainTest::openFromMenu()
{
    shell::OpenWindowByCaption(QStringLiteral("Item Main Window"), Value(), QStringLiteral("Items > Main"));
    letEventsRun();
    return window();
}

items::frmItemMain& ItemMainTest::openOn(qint32 item, const QString& caller)
{
    shell::OpenItemWindow(QStringLiteral("Item Main Window"), caller, item);
    letEventsRun();
    return window();
}

QString ItemMainTest::text(const QString& name)
{
    return controlText(window(), name);
}

bool ItemMainTest::shown(const QString& name)
{
    // isVisibleTo asks whether the control would show if the window did, so the answer doesn't
    // depend on the window itself being on screen.
    return findControl(window(), name).isVisibleTo(&window());
}

void ItemMainTest::chooseItem(qint32 item)
{
    // The pick list serves the item name once the user is in that field.
    find<ui::TextBox>(QStringLiteral("txtNameName")).setFocus(Qt::OtherFocusReason);
    letEventsRun();
    auto& pickList = find<ui::DataControl>(QStringLiteral("datPickList"));
    pickList.recordset().findFirst(QStringLiteral("[Record Number] = ") + QString::number(item));
    // A failed ASSERT in a helper returns from the helper alone: nothing is chosen, but the
    // calling test carries on with the failure recorded.
    ASSERT_FALSE(pickList.recordset().noMatch()) << item;
    // The search moved the recordset; the grid has to be brought to the same row before Select is
    // clicked.
    find<ui::DataGrid>(QStringLiteral("grdPickList")).followRecordset();
    click(find<QPushButton>(QStringLiteral("cmdPickListInsert")));
    letEventsRun();
}

void ItemMainTest::typeAndLeave(const QString& field, const QString& typed)
{
    replaceText(find(field), typed);
    // Moving the focus is what sets off the field's leave handling; replacing the text alone would
    // not.
    enter(QStringLiteral("txtNameName"));
}

void ItemMainTest::putText(const QString& name, const QString& text)
{
    QWidget& field = findControl(window(), name);
    // The masked box is tried first so that its own setText is used; a control of neither kind
    // ends in an exception.
    if (auto* masked = qobject_cast<ui::MaskedEdit*>(&field))
        masked->setText(text);
    else if (auto* line = qobject_cast<QLineEdit*>(&field))
        line->setText(text);
    else
        throwWrongKind(field, "text box");
}

void ItemMainTest::enter(const QString& name)
{
    QWidget& field = findControl(window(), name);
    // Focus can't settle in a hidden or disabled widget. Without this check the test would go on
    // typing and leaving with the focus still somewhere else.
    if (!field.isVisibleTo(&window()) || !field.isEnabled())
        throw std::runtime_error("cannot enter " + name.toStdString() + ": it is hidden or disabled");
    field.setFocus(Qt::OtherFocusReason);
    letEventsRun();
}

void ItemMainTest::enter(const QString& name, int index)
{
    enter(ui::controlArrayName(name, index));
}

db::Recordset& ItemMainTest::pickListRows()
{
    return find<ui::DataControl>(QStringLiteral("datPickList")).recordset();
}

// Tells a missing row from an empty value: off either end of the rows it answers "(no row)", while
// a null field gives an empty string, just as empty text does.
QString ItemMainTest::pickListValue(const QString& field)
{
    const db::Recordset& rows = pickListRows();
    if (rows.bof() || rows.eof())
        return QStringLiteral("(no row)");
    const Value value = rows.value(field);
    return value.isNull() ? QString() : value.toText();
}

void ItemMainTest::choosePickListRow(const QString& criteria)
{
    auto& pickList = find<ui::DataControl>(QStringLiteral("datPickList"));
    pickList.recordset().findFirst(criteria);
    ASSERT_FALSE(pickList.recordset().noMatch()) << criteria.toStdString();
    find<ui::DataGrid>(QStringLiteral("grdPickList")).followRecordset();
    click(find<QPushButton>(QStringLiteral("cmdPickListInsert")));
    letEventsRun();
}

// Compares the whole text of each cell, row by row, and takes the first match, so `shown` should
// be unique in the list.
QPoint ItemMainTest::pickListRowAt(const QString& shown)
{
    auto& grid = find<ui::DataGrid>(QStringLiteral("grdPickList"));
    const QAbstractItemModel& rows = *grid.model();
    for (int row = 0; row < rows.rowCount(); ++row)
        for (int column = 0; column < rows.columnCount(); ++column) {
            const QModelIndex cell = rows.index(row, column);
            if (rows.data(cell).toString() != shown)
                continue;
            // Scrolling changes where the cell lies, so its rectangle is read after the scroll has
            // settled. It is relative to the viewport, which is why clickPickListRow clicks the
            // viewport and not the grid.
            grid.scrollTo(cell);
            letEventsRun();
            return grid.visualRect(cell).center();
        }
    throw std::runtime_error("the pick list shows no row " + shown.toStdString());
}

void ItemMainTest::clickPickListRow(const QString& shown)
{
    const QPoint at = pickListRowAt(shown);
    QTest::mouseClick(find<ui::DataGrid>(QStringLiteral("grdPickList")).viewport(), Qt::LeftButton, {}, at);
    letEventsRun();
}

// Counts from the last ui.clearCalls(), so a test that cares about one step clears the calls
// before it.
int ItemMainTest::beeps() const
{
    return int(std::count_if(ui.calls().begin(), ui.calls().end(), [](const ui::testing::UiCall& call) {
        return call.kind == ui::testing::CallKind::Beep;
    }));
}

void ItemMainTest::showTab(int tab)
{
    chooseTab(find<ui::TabStrip>(QStringLiteral("VSIndexMain")), tab);
    letEventsRun();
}

void ItemMainTest::switchAway()
{
    frmElsewhere::instance().Show();
    letEventsRun();
}

void ItemMainTest::comeBack()
{
    window().Show();
    letEventsRun();
}

Value ItemMainTest::stored(qint32 item, const QString& field)
{
    // A new snapshot for each call, so the answer is what the table holds now and not what the
    // window has loaded. The item must exist, as the row is read without a check.
    db::Recordset items =
        session.dbCompany.openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                                        db::RecordsetType::Snapshot, {Value(item)});
    return items.value(field);
}

void ItemMainTest::store(qint32 item, const QString& assignments)
{
    // The assignments go into the statement as they are, so the caller quotes text values:
    // store(119, "[Yield Percent] = 80") sets that column in the row whose Record Number is 119.
    session.dbCompany.execute(QStringLiteral("UPDATE Items SET ") + assignments +
                                  QStringLiteral(" WHERE [Record Number] = ") + QString::number(item),
                              db::OnRowError::Fail);
}

void ItemMainTest::run(const QString& jetSql)
{
    session.dbCompany.execute(jetSql, db::OnRowError::Fail);
}
