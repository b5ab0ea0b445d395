/*
 * Opens item windows through the shell's own openers, works their controls by name, and reads back
 * what the window did and what the database holds. Each step that acts on a window ends by letting
 * events run, so a test can check the result as soon as the call returns.
 */
#include "support/ItemWindowDriver.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <QPushButton>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"

namespace vesk::testing {

namespace {

// Any other window of the program.
class frmElsewhere : public ui::Form, public ui::DefaultInstance<frmElsewhere> {
public:
    frmElsewhere() { setWindowTitle(QStringLiteral("Elsewhere")); }
};

} // namespace

void openItemWindowFromMenu(const QString& caption, const QString& chosen)
{
    shell::OpenWindowByCaption(caption, Value(), chosen);
    ui::testing::letEventsRun();
}

void openItemWindowOn(const QString& caption, qint32 item, const QString& caller)
{
    shell::OpenItemWindow(caption, caller, item);
    ui::testing::letEventsRun();
}

void chooseItemInFinder(QWidget& window, qint32 item)
{
    using ui::testing::control;
    control<QWidget>(window, QStringLiteral("txtNameName")).setFocus(Qt::OtherFocusReason);
    ui::testing::letEventsRun();
    auto& pickList = control<ui::DataControl>(window, QStringLiteral("datPickList"));
    // The search moves the pick list's recordset itself; for item 7 the condition is "[Record
    // Number] = 7".
    pickList.recordset().findFirst(QStringLiteral("[Record Number] = ") + QString::number(item));
    // A failed ASSERT returns from this function only. The calling test goes on unless it checks
    // for a fatal failure itself.
    ASSERT_FALSE(pickList.recordset().noMatch()) << item;
    // The grid is brought to the found record before the button is clicked, so that its current
    // row and the recordset agree.
    control<ui::DataGrid>(window, QStringLiteral("grdPickList")).followRecordset();
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    ui::testing::letEventsRun();
}

void activateAnotherWindow()
{
    frmElsewhere::instance().Show();
    ui::testing::letEventsRun();
}

int beepCount(const ui::testing::ScriptedUi& ui)
{
    return int(std::count_if(ui.calls().begin(), ui.calls().end(), [](const ui::testing::UiCall& call) {
        return call.kind == ui::testing::CallKind::Beep;
    }));
}

Value storedItemField(db::Database& company, qint32 item, const QString& field)
{
    // The field is read from the first row straight away, so the item must exist.
    db::Recordset items =
        company.openRecordset(QStringLiteral("SELECT * FROM Items WHERE [Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(item)});
    return items.value(field);
}

} // namespace vesk::testing
