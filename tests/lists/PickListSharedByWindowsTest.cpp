// The pick list's context is one for the whole program: the list window and the item window each lay out
// their own finder for the box their focus is in, and take the context from each other as the user goes
// from one to the other. Back in a window whose focus stayed in a code box, what the user types there is
// taken by that box. On the sample company's Avocados (report class Food) and a transfer list of Food.

#include <QApplication>
#include <QPushButton>

#include "items/ItemWindows.h"
#include "items/frmItemMain.h"
#include "lists/ListFixture.h"
#include "lists/frmListMain.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"

namespace {

using namespace vesk;
using ui::testing::control;

constexpr qint32 avocados = 90;

class PickListSharedByWindowsTest : public ListWindowTest {
protected:
    PickListSharedByWindowsTest()
    {
        items::registerItemWindows();
        company().execute(QStringLiteral(
            "INSERT INTO [Locations] ([Location], [Description]) VALUES ('KITCHEN', 'Kitchen')"));
        company().execute(QStringLiteral("UPDATE Items SET [Report Class] = 'Food', [Location] = 'Not Set' "
                                         "WHERE [Record Number] = ") +
                          QString::number(avocados));
        combo = addList({.type = QStringLiteral("TS"), .serial = 1, .reportClass = QStringLiteral("Food")});
        list = &openListWindow(combo);
        ui::testing::click(control<QPushButton>(*list, QStringLiteral("cmdListView")));
        shell::OpenItemWindow(QStringLiteral("Item Main Window"), QStringLiteral("frmItemRecipe"), avocados);
        ui::testing::letEventsRun();
        item = &items::frmItemMain::instance();
        ui::testing::chooseTab(control<ui::TabStrip>(*item, QStringLiteral("VSIndexMain")),
                               items::frmItemMain::ClassesTab);
        ui::testing::letEventsRun();
    }

    // The user puts the focus in the box, goes to the other window and into its box, which takes the pick
    // list, comes back to the first window and types over the box's text and tabs on. Every message shown
    // is answered as the user does; none is expected.
    void typeAfterTheOtherWindow(ui::Form& window, QWidget& box, ui::Form& other, QWidget& otherBox,
                                 const QString& typed)
    {
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        enter(window, box);
        enter(other, otherBox);
        window.Show();
        ui::testing::letEventsRun();
        ASSERT_EQ(QApplication::focusWidget(), &box);
        ui::testing::pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
        ui::testing::typeWhereFocused(typed);
        ui::testing::pressKeyWhereFocused(Qt::Key_Tab);
        ui::testing::letEventsRun();
        EXPECT_TRUE(boxes.answered().empty()) << boxes.answered().front().text.toStdString();
    }
    // The user brings the window to the front and puts the focus in the box.
    static void enter(ui::Form& window, QWidget& box)
    {
        window.Show();
        ui::testing::letEventsRun();
        box.setFocus(Qt::TabFocusReason);
        ui::testing::letEventsRun();
    }
    QString itemLocation()
    {
        return value(QStringLiteral("SELECT [Location] FROM Items WHERE [Record Number] = ") +
                     QString::number(avocados))
            .toText();
    }
    QString listSource()
    {
        return value(QStringLiteral(
                         "SELECT [Transfer Source ID] FROM [List Headers] WHERE [Combo Number] = '") +
                     combo + u'\'')
            .toText();
    }

    QString combo;
    lists::frmListMain* list = nullptr;
    items::frmItemMain* item = nullptr;
};

TEST_F(PickListSharedByWindowsTest, TheItemWindowsLocationTakesWhatIsTypedAfterTheListWindowTookThePickList)
{
    auto& location = control<ui::TextBox>(*item, QStringLiteral("txtLocLocation"));
    typeAfterTheOtherWindow(*item, location, *list,
                            control<ui::TextBox>(*list, QStringLiteral("txtListReportClass")),
                            QStringLiteral("Kitchen"));
    EXPECT_EQ(location.text(), QStringLiteral("Kitchen"));
    ASSERT_TRUE(item->Unload());
    ui::testing::letEventsRun();
    EXPECT_EQ(itemLocation(), QStringLiteral("KITCHEN"));
}

TEST_F(PickListSharedByWindowsTest, TheListWindowsSourceTakesWhatIsTypedAfterTheItemWindowTookThePickList)
{
    auto& source = control<ui::TextBox>(*list, QStringLiteral("txtList"), 0);
    typeAfterTheOtherWindow(*list, source, *item, control<ui::TextBox>(*item, QStringLiteral("txtLocReport")),
                            QStringLiteral("Bar"));
    EXPECT_EQ(source.text(), QStringLiteral("Bar"));
    exitWindow(*list);
    EXPECT_EQ(listSource(), QStringLiteral("BAR"));
}

} // namespace
