/*
 * Drives a window's pick list through its widgets, looked up by name, and lets pending events run
 * so that a test sees the result. A row becomes current by a click on it or by text typed into the
 * served box, and both routes end in chooseCurrentRow. A double click is complete in itself and
 * skips that step.
 */
#include "support/PickListChoice.h"

#include <QPushButton>
#include <QTest>

#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"

using vesk::ui::testing::control;

const char* pickListChooserName(PickListChooser chooser)
{
    switch (chooser) {
    case PickListChooser::DoubleClick:
        return "a double click";
    case PickListChooser::EnterInTheFinder:
        return "Enter in the finder";
    case PickListChooser::Select:
        return "Select";
    }
    return "";
}

bool chooseInPickList(QWidget& window, const QString& shown, PickListChooser chooser)
{
    auto& grid = control<vesk::ui::DataGrid>(window, QStringLiteral("grdPickList"));
    if (chooser == PickListChooser::DoubleClick)
        return vesk::ui::testing::doubleClickRowShowing(grid, shown);
    // With no row showing the text, nothing is chosen, so whatever row was current is not taken by
    // mistake.
    if (!vesk::ui::testing::clickRowShowing(grid, shown))
        return false;
    chooseCurrentRow(window, chooser);
    return true;
}

void chooseCurrentRow(QWidget& window, PickListChooser chooser)
{
    // Any chooser but Select takes the Enter path, so chooseInPickList deals with DoubleClick
    // before coming here.
    if (chooser == PickListChooser::Select) {
        vesk::ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    } else {
        auto& find = control<vesk::ui::TextBox>(window, QStringLiteral("txtPickListFind"));
        QTest::mouseClick(&find, Qt::LeftButton);
        vesk::ui::testing::pressKey(find, Qt::Key_Return);
    }
    vesk::ui::testing::letEventsRun();
}

void typeThenChooseCurrentRow(QWidget& window, QWidget& box, const QString& typed, PickListChooser chooser)
{
    QTest::mouseClick(&box, Qt::LeftButton);
    vesk::ui::testing::letEventsRun();
    vesk::ui::testing::replaceText(box, typed);
    // The list follows the typed text while events run; choosing earlier could take the row that
    // was current before.
    vesk::ui::testing::letEventsRun();
    chooseCurrentRow(window, chooser);
}
