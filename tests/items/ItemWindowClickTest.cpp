// The item main window with the window system's own keys and clicks (xdotool, under xvfb-run): a refusal's
// message is a real box that takes the keyboard and gives it back as it closes. On the sample company's
// Avocados.

#include <string>
#include <vector>

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>

#include "ItemMainFixture.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/HeldReturnBoxes.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/MenuBarRoads.h"
#include "platform/ui/harness/QtPrinters.h"
#include "platform/ui/harness/RealDisplay.h"
#include "support/ValuePrint.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

constexpr qint32 avocados = 90;

class ItemWindowClickTest : public ItemMainTest {
protected:
    void SetUp() override
    {
        if (const QString missing = realDisplayMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
    static void pressKeys(const QStringList& keys)
    {
        realKeys(QStringList{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("40")} + keys);
    }
    // The item with its codes (stock class Produce, report class Food, location WALKIN, vendor GREENVAL),
    // opened on the Classes tab: the code box named.
    ui::TextBox& openOnCodeBox(const char* box)
    {
        store(avocados, QStringLiteral("[Stock Class] = 'Produce', [Report Class] = 'Food', [Location] = "
                                       "'WALKIN', [Vendor ID] = 'GREENVAL'"));
        openOn(avocados);
        showTab(frmItemMain::ClassesTab);
        return find<ui::TextBox>(QString::fromLatin1(box));
    }
    // Exit clicked: the window stores the item and closes.
    void exitWindow()
    {
        realClick(find<QPushButton>(QStringLiteral("cmdToolBarExit")));
        letEventsRun();
        ASSERT_FALSE(frmItemMain::isLoaded());
    }
};

// A money box's amount selected (Ctrl+A) or the caret inside it (Home, then Right twice), "$" typed: the
// "$" is refused in words; once the message is answered, what is typed goes over the amount selected, or
// at the caret, and the item stores that.
TEST_F(ItemWindowClickTest, AFigureTypedAfterARefusedKeyGoesWhereTheSelectionOrCaretWas)
{
    struct Case {
        const char* box;
        int tab;
        const char* field;
        QStringList place; // the keys that select the amount or place the caret
        const char* typed;
        double stored;
    };
    const Case cases[] = {
        {"txtPurchCost", frmItemMain::PurchaseTab, "Pur Unit Cost", {QStringLiteral("ctrl+a")}, "12", 12},
        {"txtPurchCost",
         frmItemMain::PurchaseTab,
         "Pur Unit Cost",
         {QStringLiteral("Home"), QStringLiteral("Right"), QStringLiteral("Right")},
         "1",
         591.6},
        {"txtSellPrice", frmItemMain::PricingTab, "Selling Price", {QStringLiteral("ctrl+a")}, "12", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        store(avocados, QStringLiteral("[New File Type] = 1, [") + QString::fromLatin1(c.field) +
                            QStringLiteral("] = 59.6"));
        openOn(avocados);
        showTab(c.tab);
        auto& box = find<ui::MaskedEdit>(QString::fromLatin1(c.box));
        ASSERT_EQ(box.text(), QStringLiteral("$59.60"));
        realClick(box);
        pressKeys(c.place);
        {
            const KeyAnsweredBoxes boxes(ui);
            realType(QStringLiteral("$"));
            ASSERT_TRUE(boxes.focusBack());
            letEventsRun();
            ASSERT_EQ(boxes.answered().size(), 1u);
            EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Entry Not Stored"));
        }
        ASSERT_EQ(QApplication::focusWidget(), &box);
        realType(QString::fromLatin1(c.typed));
        exitWindow();
        EXPECT_DOUBLE_EQ(stored(avocados, QString::fromLatin1(c.field)).toDouble(), c.stored);
    }
}

// Typed into a code box, a text names a row; one row of the pick list clicked then is the choice, stored as
// the window closes. Left by Tab, the text takes the row it names; left for the pick list without a choice,
// a text that names nothing is refused in words as the pick list is left, and the item keeps its code.
TEST_F(ItemWindowClickTest, ARowClickedInThePickListIsTheCodeBoxsChoice)
{
    enum class Then { ClickRow, Tab, FindBoxThenBin };
    struct Case {
        const char* box;
        const char* typed;
        Then then;
        const char* clicked;
        const char* field;
        const char* stored;
        const char* refusal;
    };
    const Case cases[] = {
        {"txtLocLocation", "Kitch", Then::ClickRow, "Freezer", "Location", "FREEZER", nullptr},
        {"txtVendorVendor", "harb", Then::ClickRow, "Lakeshore Spirits & Wine", "Vendor ID", "LAKESHORE",
         nullptr},
        {"txtClassesStock", "bar m", Then::ClickRow, "Dry Goods", "Stock Class", "DryGoods", nullptr},
        {"txtLocLocation", "Kitch", Then::Tab, nullptr, "Location", "LINE", nullptr},
        {"txtLocLocation", "Drx", Then::FindBoxThenBin, nullptr, "Location", "WALKIN", "Unknown Location"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        auto& box = openOnCodeBox(c.box);
        realClick(box);
        pressKeys({QStringLiteral("ctrl+a")});
        realType(QString::fromLatin1(c.typed));
        {
            const KeyAnsweredBoxes boxes(ui);
            switch (c.then) {
            case Then::ClickRow:
                realClickAt(*find<ui::DataGrid>(QStringLiteral("grdPickList")).viewport(),
                            pickListRowAt(QString::fromLatin1(c.clicked)));
                EXPECT_EQ(box.text(), QString::fromLatin1(c.clicked));
                realClick(find(QStringLiteral("txtLocBinNumber")));
                break;
            case Then::Tab:
                pressKeys({QStringLiteral("Tab")});
                break;
            case Then::FindBoxThenBin:
                realClick(find(QStringLiteral("txtPickListFind")));
                EXPECT_TRUE(boxes.answered().empty());
                realClick(find(QStringLiteral("txtLocBinNumber")));
                ASSERT_TRUE(boxes.focusBack());
                break;
            }
            letEventsRun();
            if (c.refusal) {
                ASSERT_EQ(boxes.answered().size(), 1u);
                EXPECT_EQ(boxes.answered()[0].title, QString::fromLatin1(c.refusal));
                EXPECT_EQ(box.text(), QString::fromLatin1(c.typed));
                // Emptied, the box gives the item its code back and lets the window go.
                realClick(box);
                pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
            } else {
                EXPECT_TRUE(boxes.answered().empty()) << boxes.answered().front().title.toStdString();
            }
        }
        exitWindow();
        EXPECT_EQ(stored(avocados, QString::fromLatin1(c.field)), Value(QString::fromLatin1(c.stored)));
    }
}

// The user types into a code box and presses Return, with the window system's own keys: a text that names
// nothing is refused once, in a real message box. The Return that answers it goes down in the message box
// and comes up back in the code box: it takes nothing more, no second refusal, the item keeping its code
// and the typing and the focus staying in the box. Mended there, Return takes the text: the box shows the
// row it names, and the item stores its code.
TEST_F(ItemWindowClickTest, TheReturnThatAnswersARefusalTakesNothingMore)
{
    struct Case {
        const char* box;
        const char* typo;
        const char* refusal;
        const char* codeBox;
        const char* field;
        const char* kept;
        const char* mended;
        const char* shown;
        const char* stored;
    };
    const Case cases[] = {
        {"txtClassesStock", "Meatx", "Unknown Stock Class", "txtStockClass", "Stock Class", "Produce",
         "drygoods", "Dry Goods", "DryGoods"},
        {"txtLocLocation", "Dryx", "Unknown Location", "txtLocation", "Location", "WALKIN", "kitch",
         "Kitchen Line", "LINE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const QString field = QString::fromLatin1(c.field);
        auto& box = openOnCodeBox(c.box);
        realClick(box);
        pressKeys({QStringLiteral("ctrl+a")});
        realType(QString::fromLatin1(c.typo));
        const std::vector<ui::Message> told = answeredAfterReturnIn(ui, box);
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].title, QString::fromLatin1(c.refusal));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.typo));
        ASSERT_EQ(QApplication::focusWidget(), &box);
        EXPECT_EQ(text(QString::fromLatin1(c.codeBox)), QString::fromLatin1(c.kept));
        EXPECT_EQ(stored(avocados, field), Value(QString::fromLatin1(c.kept)));

        ui.clearCalls();
        pressKeys({QStringLiteral("ctrl+a")});
        realType(QString::fromLatin1(c.mended));
        pressKeys({QStringLiteral("Return")});
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(box.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(QApplication::focusWidget(), &box);
        EXPECT_EQ(text(QString::fromLatin1(c.codeBox)), QString::fromLatin1(c.stored));
        exitWindow();
        EXPECT_EQ(stored(avocados, field), Value(QString::fromLatin1(c.stored)));
    }
}

// A code box clicked into, nothing typed, and one row of the pick list clicked to look at it: the row is
// only selected, the item keeps its code, and leaving for the bin number tells nothing. Back in the box,
// a double click on the row chooses it, stored as the window closes.
TEST_F(ItemWindowClickTest, ARowClickedWithNothingTypedIsOnlySelectedADoubleClickChoosesIt)
{
    struct Case {
        const char* box;
        const char* clicked;
        const char* field;
        const char* kept;
        const char* chosen;
    };
    const Case cases[] = {
        {"txtLocLocation", "Freezer", "Location", "WALKIN", "FREEZER"},
        {"txtVendorVendor", "Lakeshore Spirits & Wine", "Vendor ID", "GREENVAL", "LAKESHORE"},
        {"txtClassesStock", "Dry Goods", "Stock Class", "Produce", "DryGoods"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const QString field = QString::fromLatin1(c.field);
        auto& box = openOnCodeBox(c.box);
        auto& rows = *find<ui::DataGrid>(QStringLiteral("grdPickList")).viewport();
        realClick(box);
        const QString shown = box.text();
        {
            const KeyAnsweredBoxes boxes(ui);
            realClickAt(rows, pickListRowAt(QString::fromLatin1(c.clicked)));
            EXPECT_EQ(box.text(), shown);
            EXPECT_EQ(stored(avocados, field), Value(QString::fromLatin1(c.kept)));
            realClick(find(QStringLiteral("txtLocBinNumber")));
            letEventsRun();
            EXPECT_TRUE(boxes.answered().empty()) << boxes.answered().front().title.toStdString();
        }
        EXPECT_EQ(box.text(), shown);
        // Back in the box, the row double-clicked is the choice.
        realClick(box);
        realClickAt(rows, pickListRowAt(QString::fromLatin1(c.clicked)), 1, 2);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.clicked));
        exitWindow();
        EXPECT_EQ(stored(avocados, field), Value(QString::fromLatin1(c.chosen)));
    }
}

// The window's frame clicked while the user types, with nothing refused: a box's amount or text selected, or
// the caret after what was typed, then the maximize button, the restore button (on the main window's menu
// bar, as the program's main window has one), the minimize button and the restore button of the window
// minimized, or a double click on the title bar. What is typed next goes where the selection or caret was, in
// the box the user was in, and the item stores that and nothing in another box.
TEST_F(ItemWindowClickTest, TheKeysTypedAfterAClickOnTheWindowsFrameGoIntoTheBoxTheUserWasIn)
{
    using Road = FrameRoad;
    struct Case {
        const char* box;
        int tab;
        const char* typedFirst; // after Ctrl+A
        Road road;
        QStringList keysAfter; // typed, then keys pressed
        const char* field;
        const char* stored;
        const char* otherField; // a field the keys must not reach, and what it keeps
        const char* otherKeeps;
    };
    const QStringList twelve{QStringLiteral("1"), QStringLiteral("2")};
    const QStringList lq{QStringLiteral("L")};
    const QStringList qThenBack{QStringLiteral("q"), QStringLiteral("BackSpace")};
    const Case cases[] = {
        {"txtPurchCost", frmItemMain::PurchaseTab, "", Road::Maximize, twelve, "Pur Unit Cost", "12",
         "Discount Percent", "0"},
        {"txtPurchCost", frmItemMain::PurchaseTab, "", Road::Restore, twelve, "Pur Unit Cost", "12",
         "Discount Percent", "0"},
        {"txtPurchCost", frmItemMain::PurchaseTab, "", Road::MinimizeAndShow, twelve, "Pur Unit Cost", "12",
         "Discount Percent", "0"},
        {"txtPurchCost", frmItemMain::PurchaseTab, "", Road::TitleBarDoubleClick, twelve, "Pur Unit Cost",
         "12", "Discount Percent", "0"},
        {"txtLocBinNumber", frmItemMain::ClassesTab, "B7", Road::Maximize, lq, "Bin Number", "B7L",
         "Vendor ID", "GREENVAL"},
        {"txtLocBinNumber", frmItemMain::ClassesTab, "B7", Road::Restore, lq, "Bin Number", "B7L",
         "Vendor ID", "GREENVAL"},
        {"txtLocBinNumber", frmItemMain::ClassesTab, "B7", Road::MinimizeAndShow, lq, "Bin Number", "B7L",
         "Vendor ID", "GREENVAL"},
        {"txtLocBinNumber", frmItemMain::ClassesTab, "B7", Road::TitleBarDoubleClick, lq, "Bin Number", "B7L",
         "Vendor ID", "GREENVAL"},
        {"txtLocLocation", frmItemMain::ClassesTab, "Dry", Road::Restore, qThenBack, "Location", "DRY",
         "Bin Number", "A-12"},
        {"txtLocLocation", frmItemMain::ClassesTab, "Dry", Road::MinimizeAndShow, qThenBack, "Location",
         "DRY", "Bin Number", "A-12"},
        {"txtPurchStandardOrder",
         frmItemMain::PurchaseTab,
         "",
         Road::Maximize,
         {QStringLiteral("5")},
         "Standard Order",
         "5",
         "Sugg Order Percent",
         "0"},
        {"txtPurchMinParLevel",
         frmItemMain::PurchaseTab,
         "2",
         Road::Restore,
         {QStringLiteral("5")},
         "Min Par Level",
         "25",
         "Sugg Order Percent",
         "0"},
    };
    // The program's main window has menus: a window maximized shows its buttons on the menu bar.
    mainWindow().menuBar()->addMenu(QStringLiteral("&File"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + ", " + frameRoadName(c.road));
        store(avocados,
              QStringLiteral("[Location] = 'WALKIN', [Bin Number] = 'A-12', [Pur Unit Cost] = 59.6, "
                             "[Discount Percent] = 0, [Vendor ID] = 'GREENVAL', [Standard Order] = 1, "
                             "[Min Par Level] = 0, [Sugg Order Percent] = 0"));
        frmItemMain& window = openOn(avocados);
        QMdiSubWindow& frame = *window.subWindow();
        sizeBeforeFrameRoad(frame, c.road);
        showTab(c.tab);
        auto& box = find<QLineEdit>(QString::fromLatin1(c.box));
        realClick(box);
        pressKeys({QStringLiteral("ctrl+a")});
        if (*c.typedFirst)
            realType(QString::fromLatin1(c.typedFirst));
        const QString before = box.text();
        const QString selected = box.selectedText();
        ASSERT_TRUE(realFrameRoad(frame, c.road));
        EXPECT_EQ(QApplication::focusWidget(), &box);
        EXPECT_EQ(box.text(), before);
        EXPECT_EQ(box.selectedText(), selected);
        for (const QString& key : c.keysAfter)
            pressKeys({key});
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().text.toStdString();
        exitWindow();
        EXPECT_EQ(stored(avocados, QString::fromLatin1(c.field)).toText(), QString::fromLatin1(c.stored));
        EXPECT_EQ(stored(avocados, QString::fromLatin1(c.otherField)).toText(),
                  QString::fromLatin1(c.otherKeeps));
    }
}

// A location that names none typed, the window minimized, then another window's title bar clicked: the
// refusal is told once, and the user is in the window clicked, where the keys typed next go. The window shown
// again has the focus in the box refused, with its text, for the user to mend; the item keeps its location.
TEST_F(ItemWindowClickTest, ABoxRefusedInAWindowMinimizedKeepsItsClaimUntilTheWindowShowsAgain)
{
    store(avocados, QStringLiteral("[Location] = 'WALKIN'"));
    frmItemMain& window = openOn(avocados);
    ui::Form& other = showAnotherWindow();
    showTab(frmItemMain::ClassesTab);
    auto& box = find<ui::TextBox>(QStringLiteral("txtLocLocation"));
    realClick(box);
    pressKeys({QStringLiteral("ctrl+a")});
    realType(QStringLiteral("Drx"));
    QMdiSubWindow& frame = *window.subWindow();
    realClickTitleBar(frame, QStyle::SC_TitleBarMinButton);
    ASSERT_TRUE(frame.isMinimized());
    {
        const KeyAnsweredBoxes boxes(ui);
        realClickTitleBar(*other.subWindow(), QStyle::SC_TitleBarLabel);
        ASSERT_TRUE(boxes.focusBack());
        letEventsRun();
        ASSERT_EQ(boxes.answered().size(), 1u);
        EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Unknown Location"));
    }
    EXPECT_EQ(ui::Workspace::requireCurrent().activeForm(), &other);
    auto& otherBox = control<ui::TextBox>(other, QStringLiteral("txtAnother"));
    EXPECT_EQ(QApplication::focusWidget(), &otherBox);
    realType(QStringLiteral("Z"));
    EXPECT_EQ(otherBox.text(), QStringLiteral("Z"));
    EXPECT_EQ(box.text(), QStringLiteral("Drx"));

    realClickTitleBar(frame, QStyle::SC_TitleBarNormalButton);
    EXPECT_FALSE(frame.isMinimized());
    EXPECT_EQ(ui::Workspace::requireCurrent().activeForm(), &window);
    EXPECT_EQ(QApplication::focusWidget(), &box);
    EXPECT_EQ(box.text(), QStringLiteral("Drx"));
    // Emptied, the box gives the item its code back and lets the window go.
    pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    exitWindow();
    EXPECT_EQ(stored(avocados, QStringLiteral("Location")), Value(QStringLiteral("WALKIN")));
    EXPECT_EQ(ui.messages().size(), 0u);
}

// Alt+Tab to another program and back takes nothing from a box: "Drx" typed goes on as "Drxa" and tells
// nothing; refused as Exit's key leaves it, the box keeps the focus, and Alt+Tab away and back again tells
// nothing more, the keys going on in the box. Emptied, the item keeps its location.
TEST_F(ItemWindowClickTest, AltTabToAnotherProgramAndBackLeavesNoBoxAndTellsNoRefusalAgain)
{
    store(avocados, QStringLiteral("[Location] = 'WALKIN'"));
    openOn(avocados);
    showTab(frmItemMain::ClassesTab);
    auto& box = find<ui::TextBox>(QStringLiteral("txtLocLocation"));
    AnotherProgram program;
    realClick(box);
    pressKeys({QStringLiteral("ctrl+a")});
    realType(QStringLiteral("Drx"));
    ASSERT_TRUE(program.altTabTo());
    ASSERT_TRUE(program.altTabBack());
    realType(QStringLiteral("a"));
    EXPECT_EQ(box.text(), QStringLiteral("Drxa"));
    EXPECT_TRUE(ui.messages().empty());
    {
        const KeyAnsweredBoxes boxes(ui);
        pressKeys({QStringLiteral("alt+x")});
        ASSERT_TRUE(boxes.focusBack());
        letEventsRun();
        ASSERT_EQ(boxes.answered().size(), 1u);
        EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Unknown Location"));
        ASSERT_EQ(QApplication::focusWidget(), &box);
        ASSERT_TRUE(program.altTabTo());
        ASSERT_TRUE(program.altTabBack());
        letEventsRun();
        EXPECT_EQ(boxes.answered().size(), 1u);
    }
    EXPECT_EQ(QApplication::focusWidget(), &box);
    realType(QStringLiteral("b"));
    EXPECT_EQ(box.text(), QStringLiteral("Drxab"));
    pressKeys({QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")});
    exitWindow();
    EXPECT_EQ(stored(avocados, QStringLiteral("Location")), Value(QStringLiteral("WALKIN")));
}

// The Purchase Cost box typed in, then the main window's menu bar takes the keyboard and gives it back
// (MenuBarRoads.h): what the user types next goes on where the typing stood. "1" then "2" stores 12; the
// amount selected (Ctrl+A on $59.60) stays selected, and "1" typed over it stores 1.
TEST_F(ItemWindowClickTest, TheKeysTypedAfterTheMenuBarHeldThemGoWhereTheTypingStood)
{
    giveMenus(mainWindow());
    struct Case {
        QStringList place; // the keys that select the amount, or type over it
        const char* before;
        const char* after;
        double stored;
    };
    const Case cases[] = {
        {{QStringLiteral("ctrl+a")}, "1", "2", 12},
        {{QStringLiteral("ctrl+a")}, "", "1", 1},
    };
    for (const Case& c : cases)
        for (const MenuRoad road : menuRoads) {
            SCOPED_TRACE(std::string("\"") + c.before + "\" " + menuRoadName(road) + " \"" + c.after + "\"");
            store(avocados, QStringLiteral("[New File Type] = 1, [Pur Unit Cost] = 59.6"));
            openOn(avocados);
            showTab(frmItemMain::PurchaseTab);
            auto& box = find<ui::MaskedEdit>(QStringLiteral("txtPurchCost"));
            realClick(box);
            pressKeys(c.place);
            if (*c.before)
                realType(QString::fromLatin1(c.before));
            const MenuRoadTaken taken = realMenuAndBack(road, mainWindow());
            EXPECT_TRUE(taken.barHeldTheKeys);
            ASSERT_TRUE(taken.keysBack);
            ASSERT_EQ(QApplication::focusWidget(), &box);
            realType(QString::fromLatin1(c.after));
            exitWindow();
            EXPECT_DOUBLE_EQ(stored(avocados, QStringLiteral("Pur Unit Cost")).toDouble(), c.stored);
            EXPECT_TRUE(ui.messages().empty());
        }
}

// "0." typed in the Purchase Cost box, a click on another window of the program and one back on the item
// window's title bar: the box holds "0." as typed, the caret after it, and "5" typed next stores 0.5.
TEST_F(ItemWindowClickTest, AFigureTypedUpToItsDecimalPointGoesOnAfterAnotherWindow)
{
    AnotherProgram program;
    store(avocados, QStringLiteral("[New File Type] = 1, [Pur Unit Cost] = 59.6"));
    openOn(avocados);
    showAnotherWindow();
    showTab(frmItemMain::PurchaseTab);
    auto& box = find<ui::MaskedEdit>(QStringLiteral("txtPurchCost"));
    realClick(box);
    pressKeys({QStringLiteral("ctrl+a")});
    realType(QStringLiteral("0."));
    ASSERT_TRUE(realAwayAndBack(AwayRoad::AnotherWindowOfTheProgram, window(), program));
    ASSERT_EQ(QApplication::focusWidget(), &box);
    EXPECT_EQ(box.text(), QStringLiteral("0."));
    realType(QStringLiteral("5"));
    exitWindow();
    EXPECT_DOUBLE_EQ(stored(avocados, QStringLiteral("Pur Unit Cost")).toDouble(), 0.5);
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
