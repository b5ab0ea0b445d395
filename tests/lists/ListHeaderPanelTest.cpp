// The list processing window's header panel: the retrieval of a list with its type's questions, the
// date, the descriptions, the save rule, the group transfer check and the fields that take their codes
// through the pick list.

#include <functional>
#include <string>
#include <vector>

#include <QAbstractItemModel>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTest>

#include "lists/ListFixture.h"
#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/WindowDriver.h"
#include "support/PickListChoice.h"
#include "support/TypedConfirm.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::CallKind;
using ui::testing::control;
using ui::testing::UiCall;

// Any other window of the program.
class frmElsewhere : public ui::Form, public ui::DefaultInstance<frmElsewhere> {
public:
    frmElsewhere() { setWindowTitle(QStringLiteral("Elsewhere")); }
};

class ListHeaderPanelTest : public ListWindowTest {
protected:
    static ui::TextBox& box(frmListMain& window, const char* name, int index = -1)
    {
        return index < 0 ? control<ui::TextBox>(window, QString::fromLatin1(name))
                         : control<ui::TextBox>(window, QString::fromLatin1(name), index);
    }
    // Moves the focus to the title field, as the user's click into it leaves a field for another.
    static void leaveField(frmListMain& window)
    {
        box(window, "txtListTitle").setFocus(Qt::MouseFocusReason);
        ui::testing::letEventsRun();
    }
    QString header(const QString& comboNumber, const char* field)
    {
        const Value cell =
            value(QStringLiteral("SELECT [") + QString::fromLatin1(field) +
                  QStringLiteral("] FROM [List Headers] WHERE [Combo Number] = '") + comboNumber + u'\'');
        return cell.isNull() ? QStringLiteral("Null") : cell.toText();
    }
    QString quantities(const QString& type, qint32 serial)
    {
        return column(QStringLiteral("SELECT Quantity FROM [List Bodies] WHERE [Type] = '") + type +
                      QStringLiteral("' AND [Serial Number] = ") + QString::number(serial) +
                      QStringLiteral(" ORDER BY [Line Number]"))
            .join(u' ');
    }
    QString costs(const QString& type, qint32 serial)
    {
        return column(QStringLiteral("SELECT [Unit Cost] FROM [List Bodies] WHERE [Type] = '") + type +
                      QStringLiteral("' AND [Serial Number] = ") + QString::number(serial) +
                      QStringLiteral(" ORDER BY [Line Number]"))
            .join(u' ');
    }
    // A posted list (RE00000001) whose time takes two digits in its hour, minute and second, and an
    // unposted one (RE00000002).
    void addDatedLists()
    {
        addList({.type = QStringLiteral("RE"),
                 .serial = 1,
                 .date = QStringLiteral("12/13/2026 11:59:00 PM"),
                 .postedStatus = 1});
        addList({.type = QStringLiteral("RE"), .serial = 2, .date = QStringLiteral("12/28/2026")});
    }
    // The window shows the posted list RE00000001's date and time whole in the date panel's caption, and
    // the longest date and time typed into the box of the unposted RE00000002 whole in the box, each in
    // the part of the panel and the box its parents leave in view.
    static void expectDatesWhole(frmListMain& window)
    {
        const QString posted = QStringLiteral("12/13/2026 23:59:0");
        const QString typed = QStringLiteral("12/28/2026 23:58:58");
        auto& panel = control<QGroupBox>(window, QStringLiteral("fraList(4)"));
        auto& date = control<ui::MaskedEdit>(window, QStringLiteral("txtListDate"));
        EXPECT_EQ(panel.title(), posted);
        QStyleOptionGroupBox caption;
        caption.initFrom(&panel);
        caption.text = panel.title();
        caption.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
        const int captionLeft =
            panel.style()
                ->subControlRect(QStyle::CC_GroupBox, &caption, QStyle::SC_GroupBoxLabel, &panel)
                .left();
        // The width of the panel the window shows, less what its parents cut off.
        EXPECT_GE(panel.visibleRegion().boundingRect().width(),
                  captionLeft + panel.fontMetrics().horizontalAdvance(posted));

        chooseList(window, QStringLiteral("RE00000002"));
        date.setText(typed);
        ui::testing::letEventsRun();
        EXPECT_EQ(date.visibleRegion().boundingRect().width(), date.width());
        QStyleOptionFrame frame;
        frame.initFrom(&date);
        frame.lineWidth = date.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, &date);
        const QRect contents = date.style()->subElementRect(QStyle::SE_LineEditContents, &frame, &date);
        // The box keeps two pixels free at each side of its text, and its text margins.
        const int room = contents.width() - 4 - date.textMargins().left() - date.textMargins().right();
        EXPECT_GE(room, date.fontMetrics().horizontalAdvance(typed));
        date.setText(QStringLiteral("12/28/2026"));
    }
    std::vector<QString> titles() const
    {
        std::vector<QString> shown;
        for (const ui::Message& message : ui.messages())
            shown.push_back(message.title);
        return shown;
    }
};

TEST_F(ListHeaderPanelTest, ChoosingAListAsksWhatItsTypeAsksWhenTheListHasLines)
{
    company().execute(QStringLiteral(
        "UPDATE Items SET [Pur Unit Cost] = 10, [Discount Percent] = 0, [Surcharge Percent] = 0 "
        "WHERE [Record Number] IN (84, 85)"));
    const QString update = QStringLiteral("List Update Option");
    const QString reset = QStringLiteral("List Reset Option");
    struct Case {
        const char* name;
        const char* settings;
        qint16 postedStatus;
        std::optional<qint32> totalLines;
        std::vector<Answer> answers;
        std::vector<QString> asked;
        const char* quantities;
        const char* costs;
    };
    const Case cases[] = {
        {"update, yes", "[Update] = True", 0, std::nullopt, {Answer::Yes}, {update}, "2 3 0", "10 10 0"},
        {"reset offered, yes",
         "[Offer to Reset] = True",
         0,
         std::nullopt,
         {Answer::Yes},
         {reset},
         "0 0 0",
         "30 18 0"},
        {"both, no update, yes reset",
         "[Update] = True, [Offer to Reset] = True",
         0,
         std::nullopt,
         {Answer::No, Answer::Yes},
         {update, reset},
         "0 0 0",
         "30 18 0"},
        {"both, no and no",
         "[Update] = True, [Offer to Reset] = True",
         0,
         std::nullopt,
         {Answer::No, Answer::No},
         {update, reset},
         "2 3 0",
         "30 18 0"},
        {"no lines on record",
         "[Update] = True, [Offer to Reset] = True, [Qty Reset] = True",
         0,
         0,
         {},
         {},
         "0 0 0",
         "30 18 0"},
        {"reset always", "[Qty Reset] = True", 0, std::nullopt, {}, {}, "0 0 0", "30 18 0"},
        // A posted list stays as it was posted.
        {"posted",
         "[Update] = True, [Offer to Reset] = True, [Qty Reset] = True",
         1,
         std::nullopt,
         {},
         {},
         "2 3 0",
         "30 18 0"},
        {"posted and changed",
         "[Qty Reset] = True, [Value Reset] = True",
         2,
         std::nullopt,
         {},
         {},
         "2 3 0",
         "30 18 0"},
    };
    addStockList(QStringLiteral("SS"), 99);
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++serial;
        setListType(QStringLiteral("OH"),
                    QStringLiteral("[Update] = False, [Offer to Reset] = False, [Qty Reset] = False, "
                                   "[Value Reset] = False"));
        setListType(QStringLiteral("OH"), QString::fromLatin1(c.settings));
        ListSpec list{.type = QStringLiteral("OH"),
                      .serial = serial,
                      .postedStatus = c.postedStatus,
                      .lines = {{.item = 84, .quantity = 2, .unitCost = 30, .value = 60},
                                {.item = 85, .quantity = 3, .unitCost = 18, .value = 54},
                                {.name = QStringLiteral("[New Page]")}},
                      .totalLines = c.totalLines};
        const QString combo = addList(list);
        frmListMain& window = openListWindow(QStringLiteral("SS00000099"));
        ui.clearCalls();
        for (Answer answer : c.answers)
            ui.answerMessage(answer);
        chooseList(window, combo);
        EXPECT_EQ(titles(), c.asked);
        EXPECT_EQ(box(window, "txtCombo").text(), combo);
        EXPECT_EQ(quantities(QStringLiteral("OH"), serial), QString::fromLatin1(c.quantities));
        EXPECT_EQ(costs(QStringLiteral("OH"), serial), QString::fromLatin1(c.costs));
        window.Unload();
        ui::testing::letEventsRun();
    }
}

TEST_F(ListHeaderPanelTest, APostedListShowsItsPostingTimeAndKeepsIt)
{
    addList({.type = QStringLiteral("RE"),
             .serial = 1,
             .date = QStringLiteral("3/11/2024 9:05:07 AM"),
             .postedStatus = 1});
    addList({.type = QStringLiteral("RE"), .serial = 2, .date = QStringLiteral("3/4/2024")});
    frmListMain& window = openListWindow(QStringLiteral("RE00000001"));
    QGroupBox& datePanel = control<QGroupBox>(window, QStringLiteral("fraList(4)"));
    ui::MaskedEdit& date = control<ui::MaskedEdit>(window, QStringLiteral("txtListDate"));
    EXPECT_EQ(datePanel.title(), QStringLiteral("3/11/2024 9:5:7"));
    EXPECT_FALSE(date.isVisible());
    EXPECT_EQ(control<QGroupBox>(window, QStringLiteral("fraSerialNo")).title(),
              QStringLiteral("RE00000001"));

    // Whatever reaches the hidden box, the list keeps its posting time.
    date.setText(QStringLiteral("3/12/2024"));
    chooseList(window, QStringLiteral("RE00000002"));
    EXPECT_EQ(datePanel.title(), QStringLiteral("3/4/2024"));
    EXPECT_TRUE(date.isVisible());
    // The box lies over the whole panel: the panel's caption does not show beside the date typed.
    EXPECT_EQ(date.geometry(), datePanel.rect());
    EXPECT_EQ(header(QStringLiteral("RE00000001"), "Date"), QStringLiteral("3/11/2024 9:05:07 AM"));
}

// A list's date and time are shown whole in a main window of the size it first takes on a 1024x768 and
// on a 1440x900 screen: a posted list's in the date panel's caption, its hour, minute and second without
// leading zeros, and a date and time typed into the date box in the box, every part of two digits, the
// longest such a text gets.
TEST_F(ListHeaderPanelTest, TheDateAndTimeAreShownWholeOnSmallAndWideScreens)
{
    addDatedLists();
    for (const QSize main : {QSize(1024 - 16, 768 - 40), QSize(1280, 820)}) {
        SCOPED_TRACE(std::to_string(main.width()) + "x" + std::to_string(main.height()));
        mainWindow().resize(main);
        ui::testing::letEventsRun();
        frmListMain& window = openListWindow(QStringLiteral("RE00000001"));
        expectDatesWhole(window);
        window.Unload();
        ui::testing::letEventsRun();
    }
}

// At the window's least size, its design size, the header's columns share less room than a date and time
// take once the program's font is a little larger than the usual one: the date panel keeps the width of
// the longest date and time, so that a posted list's and one typed into the box still show whole.
TEST_F(ListHeaderPanelTest, TheDatePanelKeepsTheLongestDateAndTimeWholeAtTheWindowsLeastSize)
{
    addDatedLists();
    mainWindow().resize(1024 - 16, 768 - 40);
    ui::testing::letEventsRun();
    const QFont usual = QApplication::font();
    for (const double scale : {1.0, 1.2}) {
        SCOPED_TRACE("font x" + std::to_string(scale));
        QFont font = usual;
        font.setPointSizeF(usual.pointSizeF() * scale);
        QApplication::setFont(font);
        frmListMain& window = openListWindow(QStringLiteral("RE00000001"));
        window.resizeTwips(frmListMain::intDesignWidth, frmListMain::intDesignHeight);
        ui::testing::letEventsRun();
        expectDatesWhole(window);
        window.Unload();
        ui::testing::letEventsRun();
    }
    QApplication::setFont(usual);
}

TEST_F(ListHeaderPanelTest, ADateIsWrittenOutAndATypoRefusedWithTheListsDateKept)
{
    addList({.type = QStringLiteral("OH"), .serial = 1, .date = QStringLiteral("3/4/2024")});
    frmListMain& window = openListWindow(QStringLiteral("OH00000001"));
    ui::MaskedEdit& date = control<ui::MaskedEdit>(window, QStringLiteral("txtListDate"));
    ui::testing::replaceText(date, QStringLiteral("03/05/24"));
    leaveField(window);
    EXPECT_EQ(date.text(), QStringLiteral("3/5/2024"));
    EXPECT_TRUE(ui.messages().empty());

    ui.answerMessage(Answer::OK);
    ui::testing::replaceText(date, QStringLiteral("13/45/2012"));
    leaveField(window);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Invalid Date Warning"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("The list date is invalid.  Use this format:  MM/DD/YYYY"));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
    EXPECT_EQ(date.text(), QStringLiteral("3/4/2024"));

    // A typo the box still holds when the list is stored is refused the same way.
    ui.answerMessage(Answer::OK);
    date.setText(QStringLiteral("3/32/2024"));
    exitWindow(window);
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("Invalid Date Warning"));
    EXPECT_EQ(header(QStringLiteral("OH00000001"), "Date"), QStringLiteral("3/4/2024"));

    frmListMain& again = openListWindow(QStringLiteral("OH00000001"));
    ui::testing::replaceText(control<ui::MaskedEdit>(again, QStringLiteral("txtListDate")),
                             QStringLiteral("3/5/24"));
    exitWindow(again);
    EXPECT_EQ(header(QStringLiteral("OH00000001"), "Date"), QStringLiteral("3/5/2024"));
}

TEST_F(ListHeaderPanelTest, TheDescriptionsOfTheCodesAreShown)
{
    addList({.type = QStringLiteral("TS"),
             .serial = 1,
             .reportClass = QStringLiteral("Supplies"),
             .source = QStringLiteral("WALKIN"),
             .target = QStringLiteral("LINE"),
             .customer = QStringLiteral("GREENVAL")});
    frmListMain& window = openListWindow(QStringLiteral("TS00000001"));
    EXPECT_EQ(box(window, "txtListReportClass").text(), QStringLiteral("Paper & Supplies"));
    EXPECT_EQ(box(window, "txtList", 0).text(), QStringLiteral("Walk-in Cooler"));
    EXPECT_EQ(box(window, "txtList", 1).text(), QStringLiteral("Kitchen Line"));
    EXPECT_EQ(box(window, "txtList", 2).text(), QStringLiteral("Green Valley Produce Co."));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lblListTypeDescription")).text(),
              QStringLiteral("Transfer Log"));
}

TEST_F(ListHeaderPanelTest, SavingAListWithANewNumberAsksForAnEmptyOneAndRaisesTheTypesSerial)
{
    setListType(QStringLiteral("OH"), QStringLiteral("[Next Serial Numbers] = 3"));
    addStockList(QStringLiteral("OH"), 7);
    addList({.type = QStringLiteral("OH"), .serial = 5});
    addList({.type = QStringLiteral("OH"), .serial = -1});
    const auto renumber = [this](const QString& from, const QString& to) {
        frmListMain& window = openListWindow(from);
        box(window, "txtCombo").setText(to);
        exitWindow(window);
    };
    // With lines: stored, and the type's next serial number follows the list's.
    renumber(QStringLiteral("OH00000007"), QStringLiteral("OH00000017"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(header(QStringLiteral("OH00000017"), "Serial Number"), QStringLiteral("7"));
    EXPECT_EQ(
        value(QStringLiteral("SELECT [Next Serial Numbers] FROM [List Types] WHERE [Code] = 'OH'")).toLong(),
        8);

    // Without lines: No keeps the list as it was and removes the headers never saved.
    ui.answerMessage(Answer::No);
    renumber(QStringLiteral("OH00000005"), QStringLiteral("OH00000015"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Empty New List Warning"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("This list is empty.  Are you sure you want to save it?"));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Question);
    EXPECT_EQ(header(QStringLiteral("OH00000005"), "Serial Number"), QStringLiteral("5"));
    EXPECT_TRUE(column(QStringLiteral("SELECT [Combo Number] FROM [List Headers] WHERE [Serial Number] = -1"))
                    .isEmpty());

    // Yes saves it empty.
    ui.answerMessage(Answer::Yes);
    renumber(QStringLiteral("OH00000005"), QStringLiteral("OH00000015"));
    EXPECT_EQ(header(QStringLiteral("OH00000015"), "Serial Number"), QStringLiteral("5"));
}

TEST_F(ListHeaderPanelTest, GroupTransfersAreRefusedWithoutTheLocationsTheTypeNeeds)
{
    struct Case {
        const char* type;
        const char* source;
        const char* target;
        int box;
        const char* refusedBy; // the message's first words; nullptr when the box stays ticked
    };
    const Case cases[] = {
        {"TS", "WALKIN", "", 0, "You cannot do group transfers for transfer logs"},
        {"TS", "", "BAR", 0, nullptr},
        {"RE", "", "BAR", 0, "You cannot do group transfers for receiving logs"},
        {"RQ", "WALKIN", "", 0, "You cannot do group transfers for requisitions"},
        {"SS", "", "", 0, nullptr},
        {"TS", "WALKIN", "", 1, nullptr},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.box));
        const QString combo = addList({.type = QString::fromLatin1(c.type),
                                       .serial = ++serial,
                                       .source = QString::fromLatin1(c.source),
                                       .target = QString::fromLatin1(c.target)});
        frmListMain& window = openListWindow(combo);
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdListView")));
        ui.clearCalls();
        if (c.refusedBy)
            ui.answerMessage(Answer::OK);
        QCheckBox& option = control<QCheckBox>(window, QStringLiteral("chk"), c.box);
        ui::testing::click(option);
        if (c.refusedBy) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_TRUE(ui.messages()[0].text.startsWith(QString::fromLatin1(c.refusedBy)));
            EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Group Transfer Error"));
            EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
            EXPECT_EQ(ui.calls().front().kind, CallKind::Beep);
            EXPECT_FALSE(option.isChecked());
        } else {
            EXPECT_TRUE(ui.messages().empty());
            EXPECT_TRUE(option.isChecked());
        }
        exitWindow(window);
        EXPECT_EQ(header(combo, c.box == 0 ? "Group Transfers" : "Group Costs"),
                  c.refusedBy ? QStringLiteral("False") : QStringLiteral("True"));
    }
}

TEST_F(ListHeaderPanelTest, CodeFieldsAreChosenByTheirDescriptions)
{
    addList({.type = QStringLiteral("TS"),
             .serial = 1,
             .reportClass = QStringLiteral("Food"),
             .source = QStringLiteral("WALKIN"),
             .target = QStringLiteral("LINE"),
             .customer = QStringLiteral("GREENVAL")});
    frmListMain& window = openListWindow(QStringLiteral("TS00000001"));
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdListView")));
    ui::ComboBox& sorts = control<ui::ComboBox>(window, QStringLiteral("cboPickListSort"));

    // The report class: the pick list follows the typing, and leaving the field takes the code and shows
    // the whole description.
    ui::testing::typeText(box(window, "txtListReportClass"), QString());
    EXPECT_EQ(session.strPickListContext, QStringLiteral("txtListReportClass"));
    EXPECT_EQ(sorts.itemText(1), QStringLiteral("Category, Description"));
    EXPECT_EQ(pickRows(window).value(u"Name").toText(), QStringLiteral("Food"));
    ui::testing::replaceText(box(window, "txtListReportClass"), QStringLiteral("pap"));
    EXPECT_EQ(pickRows(window).value(u"Name").toText(), QStringLiteral("Supplies"));
    EXPECT_EQ(box(window, "txtReportClass").text(), QStringLiteral("Food"));
    leaveField(window);
    EXPECT_EQ(box(window, "txtReportClass").text(), QStringLiteral("Supplies"));
    EXPECT_EQ(box(window, "txtListReportClass").text(), QStringLiteral("Paper & Supplies"));
    // A text nothing begins with beeps as it is typed and keeps the code; left, it stays and is told.
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    ui::testing::replaceText(box(window, "txtListReportClass"), QStringLiteral("pap"));
    ui::testing::typeText(box(window, "txtListReportClass"), QStringLiteral("z"));
    EXPECT_EQ(ui.calls().back().kind, CallKind::Beep);
    EXPECT_EQ(box(window, "txtReportClass").text(), QStringLiteral("Supplies"));
    leaveField(window);
    EXPECT_EQ(box(window, "txtListReportClass").text(), QStringLiteral("papz"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown Report Class"));
    EXPECT_EQ(
        ui.messages()[0].text,
        QStringLiteral("No report class is named 'papz' or has a description beginning with it.  Type a "
                       "report class's name or the beginning of its description (Items > Supporting > "
                       "Report Classes lists them), or choose one in the pick list.  The list's report "
                       "class stays as it was."));

    // The source location: the code and the description when the field is left; an emptied box keeps the
    // code.
    ui::testing::replaceText(box(window, "txtList", 0), QStringLiteral("fre"));
    EXPECT_EQ(session.strPickListContext, QStringLiteral("txtTransferSource"));
    EXPECT_EQ(box(window, "txtList", 3).text(), QStringLiteral("WALKIN"));
    leaveField(window);
    EXPECT_EQ(box(window, "txtList", 3).text(), QStringLiteral("FREEZER"));
    EXPECT_EQ(box(window, "txtList", 0).text(), QStringLiteral("Freezer"));
    ui::testing::replaceText(box(window, "txtList", 1), QString());
    leaveField(window);
    EXPECT_EQ(box(window, "txtList", 1).text(), QString());
    EXPECT_EQ(box(window, "txtList", 4).text(), QStringLiteral("LINE"));

    // The vendor: its ID is stored, its name only shown.
    ui::testing::replaceText(box(window, "txtList", 2), QStringLiteral("mead"));
    EXPECT_EQ(box(window, "txtList", 5).text(), QStringLiteral("GREENVAL"));
    leaveField(window);
    EXPECT_EQ(box(window, "txtList", 5).text(), QStringLiteral("MEADOWBRK"));
    EXPECT_EQ(box(window, "txtList", 2).text(), QStringLiteral("Meadowbrook Dairy Supply"));

    // Focusing the ID or the date leaves the pick list serving the title.
    ui::testing::typeText(box(window, "txtListID"), QString());
    ui::testing::typeText(control<ui::MaskedEdit>(window, QStringLiteral("txtListDate")), QString());
    EXPECT_EQ(session.strPickListContext, QStringLiteral("txtListTitle"));

    exitWindow(window);
    EXPECT_EQ(header(QStringLiteral("TS00000001"), "Report Class"), QStringLiteral("Supplies"));
    EXPECT_EQ(header(QStringLiteral("TS00000001"), "Transfer Source ID"), QStringLiteral("FREEZER"));
    EXPECT_EQ(header(QStringLiteral("TS00000001"), "Transfer Target ID"), QStringLiteral("LINE"));
    EXPECT_EQ(header(QStringLiteral("TS00000001"), "Customer ID"), QStringLiteral("MEADOWBRK"));
    // Neither vendor was renamed by what was typed or shown.
    EXPECT_EQ(column(QStringLiteral("SELECT [Company Name] FROM [Name & Addresses] WHERE ID IN ('GREENVAL', "
                                    "'MEADOWBRK') ORDER BY ID")),
              (QStringList{QStringLiteral("Green Valley Produce Co."),
                           QStringLiteral("Meadowbrook Dairy Supply")}));
}

// A report class that names nothing is typed and the user tabs on; the refusal shows in the program's own
// box and is answered with Return. Back in the source location's box, the user types a location and tabs
// on: the box serves it (no refusal of a real location), and the list stores it.
TEST_F(ListHeaderPanelTest, TheBoxTheFocusComesBackToAfterARefusalTakesWhatIsTypedThere)
{
    const QString combo =
        addList({.type = QStringLiteral("TS"), .serial = 1, .reportClass = QStringLiteral("Food")});
    frmListMain& window = openListWindow(combo);
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdListView")));
    {
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        box(window, "txtListReportClass").setFocus(Qt::TabFocusReason);
        ui::testing::letEventsRun();
        ui::testing::pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
        ui::testing::typeWhereFocused(QStringLiteral("Foox"));
        ui::testing::pressKeyWhereFocused(Qt::Key_Tab);
        ASSERT_TRUE(boxes.focusBack());
        ASSERT_EQ(boxes.answered().size(), 1u);
        EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Unknown Report Class"));
        ASSERT_EQ(QApplication::focusWidget(), &box(window, "txtList", 0));
        ui::testing::pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
        ui::testing::typeWhereFocused(QStringLiteral("Bar"));
        ui::testing::pressKeyWhereFocused(Qt::Key_Tab);
        ui::testing::letEventsRun();
        EXPECT_EQ(boxes.answered().size(), 1u) << boxes.answered().back().text.toStdString();
    }
    EXPECT_EQ(box(window, "txtList", 0).text(), QStringLiteral("Bar"));
    exitWindow(window);
    EXPECT_EQ(header(combo, "Transfer Source ID"), QStringLiteral("BAR"));
    EXPECT_EQ(header(combo, "Report Class"), QStringLiteral("Food"));
}

// A text that names no class beeps as it is typed and leaves the pick list on the list's own class, not on
// one a beginning of the text named, nor another whose name begins with the list's. Left, the text is
// refused and the list keeps its class.
TEST_F(ListHeaderPanelTest, ATextThatNamesNoClassLeavesThePickListOnTheClassTheBoxHolds)
{
    // Wineries and Beerhall are named what Wine and Beer begin with, and are listed before them.
    for (const char* row : {"'Wineries', 'Aged wines', 'Beverage'", "'Beerhall', 'Ale taps', 'Beverage'"})
        company().execute(QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description], [Category]) "
                                         "VALUES (") +
                          QString::fromLatin1(row) + u')');
    struct Case {
        const char* typed;
        const char* pickedOn; // the class the pick list stands on once the text names nothing
    };
    const Case cases[] = {{"z", "Wine"}, {"Beez", "Wine"}};
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString combo = addList(
            {.type = QStringLiteral("TS"), .serial = ++serial, .reportClass = QStringLiteral("Wine")});
        frmListMain& window = openListWindow(combo);
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdListView")));
        ui.clearCalls();
        ui::testing::replaceText(box(window, "txtListReportClass"), QString::fromLatin1(c.typed));
        EXPECT_EQ(ui.calls().back().kind, CallKind::Beep);
        EXPECT_EQ(pickRows(window).value(u"Name").toText(), QString::fromLatin1(c.pickedOn));
        ui.answerMessage(Answer::OK);
        leaveField(window);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown Report Class"));
        exitWindow(window);
        EXPECT_EQ(header(combo, "Report Class"), QStringLiteral("Wine"));
    }
}

// A search the pick list cannot make (its rows no longer open) names nothing: the text stays in the box
// and is refused in words, and the list keeps what it had, not what a beginning of the text named.
TEST_F(ListHeaderPanelTest, ASearchThatCannotBeMadeStoresNothing)
{
    constexpr int reportClass = 3;
    struct Case {
        int box;
        const char* before;
        const char* prefix; // a beginning of a row, typed while the pick list could be searched
        const char* field;
        const char* refusal;
    };
    const Case cases[] = {
        {reportClass, "Food", "pa", "Report Class", "Unknown Report Class"},
        {0, "WALKIN", "fre", "Transfer Source ID", "Unknown Location"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusal);
        const QString before = QString::fromLatin1(c.before);
        const QString combo = addList({.type = QStringLiteral("TS"),
                                       .serial = ++serial,
                                       .reportClass = c.box == reportClass ? before : QString(),
                                       .source = c.box == 0 ? before : QString()});
        frmListMain& window = openListWindow(combo);
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdListView")));
        ui::TextBox& shown =
            c.box == reportClass ? box(window, "txtListReportClass") : box(window, "txtList", 0);
        ui::testing::replaceText(shown, QString::fromLatin1(c.prefix));
        ASSERT_EQ((c.box == reportClass ? box(window, "txtReportClass") : box(window, "txtList", 3)).text(),
                  before)
            << "typing took a code";
        pickRows(window).close();
        ui::testing::typeText(shown, QStringLiteral("z"));
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        leaveField(window);
        EXPECT_EQ(shown.text(), QString::fromLatin1(c.prefix) + u'z');
        exitWindow(window);
        EXPECT_EQ(header(combo, c.field), before);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QString::fromLatin1(c.refusal));
    }
}

// The user types into the source location's box and leaves it with the window, as well as by Tab or a
// click into another box: another window shown, the close box, Exit, or New (the window that makes a list,
// which stays behind unless the box lets the window go) leave the box first, as Tab does. A location's
// description, or the beginning of one, is taken and stored with the list; a text that names none is refused
// in words, the window stays with the text in the box and the focus there, and nothing the user typed is
// stored (the title typed before waits with it).
TEST_F(ListHeaderPanelTest, ABoxLeftWithItsWindowIsTakenOrRefusedFirst)
{
    standInFor(Related::NewListOptions);
    struct Way {
        const char* name;
        std::function<void(frmListMain& window)> leave;
        bool staysAnyway; // Tab and a click leave the box, not the window
    };
    const Way ways[] = {
        {"Tab", [](frmListMain&) { ui::testing::pressKeyWhereFocused(Qt::Key_Tab); }, true},
        {"a click into another box",
         [](frmListMain& window) { QTest::mouseClick(&box(window, "txtListTitle"), Qt::LeftButton); }, true},
        {"another window", [](frmListMain&) { frmElsewhere::instance().Show(); }, false},
        {"the close box", [](frmListMain& window) { window.subWindow()->close(); }, false},
        {"Exit", [](frmListMain& window) { exitWindow(window); }, false},
        {"New", [](frmListMain& window) { clickButton(window, "cmdToolBarNew"); }, false},
    };
    struct Typed {
        const char* typed;
        const char* stored; // nullptr: refused
    };
    const Typed texts[] = {{"Dry Storage", "DRY"}, {"dry", "DRY"}, {"Drx", nullptr}};
    qint32 serial = 0;
    for (const Way& way : ways) {
        for (const Typed& entry : texts) {
            SCOPED_TRACE(std::string(way.name) + " " + entry.typed);
            const QString combo = addList(
                {.type = QStringLiteral("TS"), .serial = ++serial, .source = QStringLiteral("WALKIN")});
            frmListMain& window = openListWindow(combo);
            ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdListView")));
            ui::testing::replaceText(box(window, "txtListTitle"), QStringLiteral("Week 9"));
            box(window, "txtList", 0).setFocus(Qt::TabFocusReason);
            ui::testing::letEventsRun();
            ui::testing::pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
            ui::testing::typeWhereFocused(QString::fromLatin1(entry.typed));
            ui.clearCalls();
            if (!entry.stored)
                ui.answerMessage(Answer::OK);
            way.leave(window);
            ui::testing::letEventsRun();
            QStringList titles;
            for (const ui::Message& message : ui.messages())
                titles << message.title;
            EXPECT_EQ(titles, entry.stored ? QStringList{} : QStringList{QStringLiteral("Unknown Location")});
            if (!entry.stored && !way.staysAnyway) {
                ASSERT_TRUE(frmListMain::isLoaded());
                EXPECT_EQ(ui::Workspace::current()->activeForm(), &window);
                EXPECT_EQ(QApplication::focusWidget(), &box(window, "txtList", 0));
                EXPECT_EQ(box(window, "txtList", 0).text(), QStringLiteral("Drx"));
                EXPECT_EQ(header(combo, "Transfer Source ID"), QStringLiteral("WALKIN"));
                EXPECT_EQ(header(combo, "Title"), QStringLiteral("Week 1"));
                // Emptied, the box keeps the list's location and lets the window go.
                ui::testing::replaceText(box(window, "txtList", 0), QString());
            }
            if (frmListMain::isLoaded()) {
                frmListMain::instance().Show();
                ui::testing::letEventsRun();
                exitWindow(frmListMain::instance());
            }
            EXPECT_EQ(header(combo, "Transfer Source ID"),
                      QString::fromLatin1(entry.stored ? entry.stored : "WALKIN"));
            EXPECT_EQ(header(combo, "Title"), QStringLiteral("Week 9"));
            ui::Workspace::current()->unloadAll(ui::UnloadMode::Code);
            ui::testing::letEventsRun();
        }
    }
}

// A report class or a location is typed by its name or its description, a vendor by its ID or its company
// name; a text that names none stays in the box, is refused in words, and the list keeps what it held.
TEST_F(ListHeaderPanelTest, ClassesLocationsAndVendorsAreTakenByNameOrDescription)
{
    // KITCHEN is named what "Kitchen Line" begins with; LINE2 shares LINE's description. "Patio" is
    // TERRACE's whole description and PATIO's name, and SHELF's description begins with "Pati";
    // "Walkin freezer" begins with WALKIN's name.
    for (const char* row : {"'KITCHEN', 'Main kitchen', 'Food'", "'LINE2', 'Kitchen Line', 'Supplies'",
                            "'TERRACE', 'Patio', 'Food'", "'PATIO', 'Back yard', 'Food'",
                            "'SHELF', 'Patience shelf', 'Food'", "'COOLER', 'Walkin freezer', 'Food'"})
        company().execute(
            QStringLiteral("INSERT INTO [Locations] ([Location], [Description], [Report Class]) VALUES (") +
            QString::fromLatin1(row) + u')');
    // The source, target and vendor boxes (txtList 0 to 2, their codes in txtList 3 to 5), and the report
    // class box.
    constexpr int reportClass = 3;
    struct Case {
        int box;
        const char* before; // the code the list holds
        const char* typed;
        const char* stored;               // the code the header holds afterwards ("Null": none)
        const char* shown;                // the box's text once left
        const char* refusal;              // the message's title; nullptr when the text is taken
        const char* takenFirst = nullptr; // a text taken in the box before, the box left and entered again
    };
    const Case cases[] = {
        // A whole name before a description that begins with it.
        {0, "", "walkin", "WALKIN", "Walk-in Cooler", nullptr},
        // One location's whole description before another's name ("Pati" took SHELF on the way).
        {0, "", "Patio", "TERRACE", "Patio", nullptr},
        {0, "", "Kitchen", "KITCHEN", "Main kitchen", nullptr},
        {0, "", "main k", "KITCHEN", "Main kitchen", nullptr},
        {1, "", "line", "LINE", "Kitchen Line", nullptr},
        {1, "", "Dry", "DRY", "Dry Storage", nullptr},
        // The name alone begins with the text ("Wine Rack", "Green Valley Produce Co." do not).
        {0, "", "winer", "WINERACK", "Wine Rack", nullptr},
        {2, "", "greenv", "GREENVAL", "Green Valley Produce Co.", nullptr},
        // "Kic" begins "Kitchen Line": the code the search took on the way is given back.
        {1, "", "Kichen", "Null", "Kichen", "Unknown Location"},
        {0, "WALKIN", "Kichen", "WALKIN", "Kichen", "Unknown Location"},
        // The location taken on the first visit is kept, not the one "Kic" passed on the second.
        {0, "WALKIN", "Kichen", "FREEZER", "Kichen", "Unknown Location", "fre"},
        {2, "", "primecut", "PRIMECUT", "Prime Cut Meat Purveyors", nullptr},
        {2, "", "meadow", "MEADOWBRK", "Meadowbrook Dairy Supply", nullptr},
        {2, "GREENVAL", "Acme", "GREENVAL", "Acme", "Unknown Vendor or Customer"},
        // A whole name before the description "Beer" begins with "Be".
        {reportClass, "Food", "Beverage", "Beverage", "Non-Alcoholic Beverages", nullptr},
        {reportClass, "Food", "non", "Beverage", "Non-Alcoholic Beverages", nullptr},
        {reportClass, "Food", "supplies", "Supplies", "Paper & Supplies", nullptr},
        {reportClass, "Food", "li", "Liquor", "Liquor", nullptr},
        // "Bev" took Beverage on the way: the list keeps Food.
        {reportClass, "Food", "Bevx", "Food", "Bevx", "Unknown Report Class"},
        {reportClass, "Wine", "", "Wine", "Wine", nullptr},
    };
    const char* fields[] = {"Transfer Source ID", "Transfer Target ID", "Customer ID", "Report Class"};
    const auto shownBox = [](frmListMain& window, int index) -> ui::TextBox& {
        return index == reportClass ? box(window, "txtListReportClass") : box(window, "txtList", index);
    };
    const auto codeBox = [](frmListMain& window, int index) -> ui::TextBox& {
        return index == reportClass ? box(window, "txtReportClass") : box(window, "txtList", index + 3);
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const QString before = QString::fromLatin1(c.before);
        const QString combo = addList({.type = QStringLiteral("TS"),
                                       .serial = ++serial,
                                       .reportClass = c.box == reportClass ? before : QString(),
                                       .source = c.box == 0 ? before : QString(),
                                       .target = c.box == 1 ? before : QString(),
                                       .customer = c.box == 2 ? before : QString()});
        frmListMain& window = openListWindow(combo);
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdListView")));
        if (c.takenFirst) {
            ui::testing::replaceText(shownBox(window, c.box), QString::fromLatin1(c.takenFirst));
            leaveField(window);
        }
        ui.clearCalls();
        if (c.refusal)
            ui.answerMessage(Answer::OK);
        ui::testing::replaceText(shownBox(window, c.box), QString::fromLatin1(c.typed));
        leaveField(window);
        EXPECT_EQ(shownBox(window, c.box).text(), QString::fromLatin1(c.shown));
        // The hidden code box holds what the list keeps, whatever the typing passed on the way.
        const QString stored = QString::fromLatin1(c.stored);
        EXPECT_EQ(codeBox(window, c.box).text(), stored == u"Null" ? QString() : stored);
        if (c.refusal) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].title, QString::fromLatin1(c.refusal));
            EXPECT_TRUE(ui.messages()[0].text.contains(u'\'' + QString::fromLatin1(c.typed) + u'\''));
            EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
        exitWindow(window);
        EXPECT_EQ(header(combo, fields[c.box]), QString::fromLatin1(c.stored));
    }
    // Nobody's company name became the refused text.
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [Name & Addresses] WHERE [Company Name] = 'Acme'"))
                  .toLong(),
              0);

    // Passing through a box keeps the location the list holds, also where another has its description.
    const QString combo =
        addList({.type = QStringLiteral("TS"), .serial = ++serial, .target = QStringLiteral("LINE2")});
    frmListMain& window = openListWindow(combo);
    ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdListView")));
    ui::testing::typeText(box(window, "txtList", 1), QString());
    leaveField(window);
    EXPECT_EQ(box(window, "txtList", 4).text(), QStringLiteral("LINE2"));
    exitWindow(window);
    EXPECT_EQ(header(combo, "Transfer Target ID"), QStringLiteral("LINE2"));
}

// A header box the pick list serves, on a list of one type: the box (txtList 0 to 2, or the report class
// box), the list's field it fills and the code the list holds before.
struct HeaderBox {
    const char* type;
    const char* name;
    int index; // -1: a box without an index
    const char* field;
    const char* before;
};

// The boxes of every type's header that a pick list serves: the source and target locations, the vendor or
// customer and the report class.
const HeaderBox receivingVendor{"RE", "txtList", 2, "Customer ID", "MEADOWBRK"};
const HeaderBox orderVendor{"PO", "txtList", 2, "Customer ID", ""};
const HeaderBox salesCustomer{"SS", "txtList", 2, "Customer ID", ""};
const HeaderBox transferSource{"TS", "txtList", 0, "Transfer Source ID", "WALKIN"};
const HeaderBox transferTarget{"TS", "txtList", 1, "Transfer Target ID", "LINE"};
const HeaderBox requisitionSource{"RQ", "txtList", 0, "Transfer Source ID", "DRY"};
const HeaderBox requisitionTarget{"RQ", "txtList", 1, "Transfer Target ID", ""};
const HeaderBox wasteSource{"WS", "txtList", 0, "Transfer Source ID", ""};
const HeaderBox salesClass{"SS", "txtListReportClass", -1, "Report Class", "Food"};
const HeaderBox countClass{"OH", "txtListReportClass", -1, "Report Class", "Beverage"};
const HeaderBox wasteClass{"WS", "txtListReportClass", -1, "Report Class", "Food"};

class HeaderPickListTest : public ListHeaderPanelTest {
protected:
    // The list of the box's type, holding the box's code, opened with the header's boxes in view; the
    // user clicks into the box and types over its text key by key.
    frmListMain& openAndType(const HeaderBox& field, qint32 serial, const QString& typed)
    {
        const QString code = QString::fromLatin1(field.before);
        const QString field0 = QString::fromLatin1(field.field);
        m_combo = addList({.type = QString::fromLatin1(field.type),
                           .serial = serial,
                           .reportClass = field0 == u"Report Class" ? code : QStringLiteral("Food"),
                           .source = field0 == u"Transfer Source ID" ? code : QString(),
                           .target = field0 == u"Transfer Target ID" ? code : QString(),
                           .customer = field0 == u"Customer ID" ? code : QString()});
        frmListMain& window = openListWindow(m_combo);
        clickInto(window, field);
        ui::testing::pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
        ui::testing::typeWhereFocused(typed);
        return window;
    }
    // The header's boxes in view, the user clicks into the box.
    static ui::TextBox& clickInto(frmListMain& window, const HeaderBox& field)
    {
        if (!control<QWidget>(window, QStringLiteral("fraGroupFields")).isVisible())
            ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdListView")));
        ui::TextBox& clicked = shown(window, field);
        QTest::mouseClick(&clicked, Qt::LeftButton);
        ui::testing::letEventsRun();
        EXPECT_EQ(QApplication::focusWidget(), &clicked);
        return clicked;
    }
    static ui::TextBox& shown(frmListMain& window, const HeaderBox& field)
    {
        return box(window, field.name, field.index);
    }
    // The row of the pick list that shows `text` in any of its columns, clicked once.
    static void clickRow(frmListMain& window, const QString& text)
    {
        auto& grid = control<ui::DataGrid>(window, QStringLiteral("grdPickList"));
        const QAbstractItemModel& rows = *grid.model();
        QModelIndex found;
        for (int row = 0; row < rows.rowCount() && !found.isValid(); ++row)
            for (int column = 0; column < rows.columnCount(); ++column)
                if (rows.data(rows.index(row, column)).toString() == text) {
                    found = rows.index(row, column);
                    break;
                }
        ASSERT_TRUE(found.isValid()) << text.toStdString();
        grid.scrollTo(found);
        ui::testing::letEventsRun();
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(found).center());
        ui::testing::letEventsRun();
    }
    QString m_combo;
};

// The user types into a header box, where the pick list follows the typing to the row the text begins, and
// clicks another row of the pick list once: the row clicked is the choice, shown in the box, and the list
// stores it. Leaving the pick list afterwards tells nothing and takes nothing else.
TEST_F(HeaderPickListTest, ARowClickedIsTheChoiceOverTheRowTheTextNames)
{
    struct Case {
        const HeaderBox* field;
        const char* typed;   // names a row other than the one clicked
        const char* clicked; // the row clicked, as the box shows it
        const char* stored;
    };
    const Case cases[] = {
        {&receivingVendor, "harb", "Green Valley Produce Co.", "GREENVAL"},
        {&orderVendor, "prime", "Harbor Foods Distributing", "HARBOR"},
        {&salesCustomer, "Acme", "Lakeshore Spirits & Wine", "LAKESHORE"},
        {&transferSource, "fre", "Dry Storage", "DRY"},
        {&transferTarget, "bar", "Wine Rack", "WINERACK"},
        {&requisitionSource, "Drx", "Freezer", "FREEZER"},
        {&requisitionTarget, "kit", "Bar", "BAR"},
        {&wasteSource, "sup", "Beer Cooler", "BEERCOOL"},
        {&salesClass, "liq", "Paper & Supplies", "Supplies"},
        {&countClass, "Zz", "Wine", "Wine"},
        {&wasteClass, "be", "Liquor", "Liquor"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field->type) + " " + c.field->field + " " + c.typed);
        frmListMain& window = openAndType(*c.field, ++serial, QString::fromLatin1(c.typed));
        ui.clearCalls();
        clickRow(window, QString::fromLatin1(c.clicked));
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(shown(window, *c.field).text(), QString::fromLatin1(c.clicked));
        // The pick list left for another box: the choice stands, without a word.
        QTest::mouseClick(&box(window, "txtListTitle"), Qt::LeftButton);
        ui::testing::letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(shown(window, *c.field).text(), QString::fromLatin1(c.clicked));
        exitWindow(window);
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(header(m_combo, c.field->field), QString::fromLatin1(c.stored));
    }
}

// The user clicks into a header box and, typing nothing, clicks a row of the pick list to look at it: the row
// is only selected, the box shows the list's choice, going on to another box tells nothing, and the list
// keeps its code as the window closes. Opened again, a double click or Select chooses a row: the box shows
// it and the list stores it.
TEST_F(HeaderPickListTest, ARowClickedWithNothingTypedIsOnlySelectedADoubleClickOrSelectChoosesIt)
{
    struct Case {
        const HeaderBox* field;
        const char* looked; // the row clicked once, with nothing typed
        PickListChooser chooser;
        const char* chosen; // the row chosen, as the box shows it
        const char* stored;
    };
    const Case cases[] = {
        {&transferSource, "Dry Storage", PickListChooser::DoubleClick, "Dry Storage", "DRY"},
        {&transferTarget, "Wine Rack", PickListChooser::Select, "Wine Rack", "WINERACK"},
        {&countClass, "Wine", PickListChooser::DoubleClick, "Liquor", "Liquor"},
        {&salesClass, "Paper & Supplies", PickListChooser::Select, "Paper & Supplies", "Supplies"},
        {&receivingVendor, "Green Valley Produce Co.", PickListChooser::DoubleClick,
         "Harbor Foods Distributing", "HARBOR"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field->type) + " " + c.field->field + ", " + c.chosen + " by " +
                     pickListChooserName(c.chooser));
        const QString kept = QString::fromLatin1(*c.field->before ? c.field->before : "Null");
        frmListMain& window = openAndType(*c.field, ++serial, QString());
        const QString shownBefore = shown(window, *c.field).text();
        ui.clearCalls();
        clickRow(window, QString::fromLatin1(c.looked));
        EXPECT_EQ(shown(window, *c.field).text(), shownBefore);
        QTest::mouseClick(&box(window, "txtListTitle"), Qt::LeftButton);
        ui::testing::letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(shown(window, *c.field).text(), shownBefore);
        exitWindow(window);
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(header(m_combo, c.field->field), kept);

        frmListMain& again = openListWindow(m_combo);
        clickInto(again, *c.field);
        ASSERT_TRUE(chooseInPickList(again, QString::fromLatin1(c.chosen), c.chooser));
        EXPECT_EQ(shown(again, *c.field).text(), QString::fromLatin1(c.chosen));
        exitWindow(again);
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(header(m_combo, c.field->field), QString::fromLatin1(c.stored));
    }
}

// The user types into a header box, which takes the pick list to the row the text names, and presses Select:
// the box shows the row. The box then holds its choice, nothing typed: back in it, a row clicked once is only
// selected, and the list stores the row chosen.
TEST_F(HeaderPickListTest, ARowChosenBySelectForATextTypedLeavesNothingTypedInTheBox)
{
    struct Case {
        const HeaderBox* field;
        const char* typed;
        const char* chosen; // the row the text names, as the box shows it
        const char* stored;
        const char* looked; // another row clicked afterwards
    };
    const Case cases[] = {
        {&transferSource, "fre", "Freezer", "FREEZER", "Dry Storage"},
        {&countClass, "Liq", "Liquor", "Liquor", "Wine"},
        {&receivingVendor, "harb", "Harbor Foods Distributing", "HARBOR", "Green Valley Produce Co."},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field->type) + " " + c.field->field + " " + c.typed);
        frmListMain& window = openAndType(*c.field, ++serial, QString::fromLatin1(c.typed));
        ui.clearCalls();
        chooseCurrentRow(window, PickListChooser::Select);
        EXPECT_EQ(shown(window, *c.field).text(), QString::fromLatin1(c.chosen));
        clickInto(window, *c.field);
        clickRow(window, QString::fromLatin1(c.looked));
        EXPECT_EQ(shown(window, *c.field).text(), QString::fromLatin1(c.chosen));
        QTest::mouseClick(&box(window, "txtListTitle"), Qt::LeftButton);
        ui::testing::letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        exitWindow(window);
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(header(m_combo, c.field->field), QString::fromLatin1(c.stored));
    }
}

// The user types into a header box and goes into its pick list (its grid, find box or sort) without
// choosing: the text waits there, untold, and is taken or refused in words as the focus leaves the pick
// list for another box; back in the box first, it is the box's again.
TEST_F(HeaderPickListTest, ATextLeftForThePickListWaitsUntilThePickListIsLeft)
{
    struct Case {
        const HeaderBox* field;
        const char* typed;
        std::vector<const char*> steps; // the controls the focus goes to, in the pick list or the box
        const char* stored;             // nullptr: refused, the list keeping its code
        const char* refusal;
    };
    const Case cases[] = {
        {&receivingVendor, "harb", {"grdPickList"}, "HARBOR", nullptr},
        {&receivingVendor, "Acme", {"grdPickList"}, nullptr, "Unknown Vendor or Customer"},
        {&transferSource, "fre", {"txtPickListFind", "cboPickListSort"}, "FREEZER", nullptr},
        {&transferSource, "Drx", {"cboPickListSort", "grdPickList"}, nullptr, "Unknown Location"},
        {&requisitionTarget, "Drx", {"grdPickList", "txtList"}, nullptr, "Unknown Location"},
        {&salesClass, "non", {"grdPickList"}, "Beverage", nullptr},
        {&salesClass, "Bevx", {"txtPickListFind", "txtListReportClass"}, nullptr, "Unknown Report Class"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field->type) + " " + c.field->field + " " + c.typed);
        frmListMain& window = openAndType(*c.field, ++serial, QString::fromLatin1(c.typed));
        ui.clearCalls();
        for (const char* step : c.steps) {
            QWidget& target = QString::fromLatin1(step) == QLatin1String(c.field->name)
                                  ? static_cast<QWidget&>(shown(window, *c.field))
                                  : control<QWidget>(window, QString::fromLatin1(step));
            target.setFocus(Qt::MouseFocusReason);
            ui::testing::letEventsRun();
            EXPECT_TRUE(ui.messages().empty()) << step;
        }
        EXPECT_EQ(shown(window, *c.field).text(), QString::fromLatin1(c.typed));
        if (!c.stored)
            ui.answerMessage(Answer::OK);
        QTest::mouseClick(&box(window, "txtListTitle"), Qt::LeftButton);
        ui::testing::letEventsRun();
        if (c.stored) {
            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        } else {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].title, QString::fromLatin1(c.refusal));
            EXPECT_TRUE(ui.messages()[0].text.contains(u'\'' + QString::fromLatin1(c.typed) + u'\''));
            EXPECT_EQ(shown(window, *c.field).text(), QString::fromLatin1(c.typed));
            // Emptied, the box keeps the list's code and lets the window go.
            ui::testing::replaceText(shown(window, *c.field), QString());
        }
        exitWindow(window);
        EXPECT_EQ(header(m_combo, c.field->field),
                  QString::fromLatin1(c.stored ? c.stored : (*c.field->before ? c.field->before : "Null")));
    }
}

// A header box's text typed by its code or the beginning of what the box shows, then Enter: the box shows the
// row as Tab shows it and its code box holds the row's code, the focus staying in the box, and the list
// stores it. A text that names nothing is refused once in Tab's words, kept in the box with the focus, and
// the list keeps its code.
TEST_F(HeaderPickListTest, ACodeOrANameConfirmedByEnterIsTakenAsTabTakesIt)
{
    struct Case {
        const HeaderBox* field;
        const char* typed;
        const char* shown;
        const char* stored; // the list's code afterwards
        const char* refusal;
    };
    const Case cases[] = {
        {&transferSource, "DRY", "Dry Storage", "DRY", nullptr},
        {&transferSource, "fre", "Freezer", "FREEZER", nullptr},
        {&transferSource, "Kichen", "Kichen", "WALKIN", "Unknown Location"},
        {&transferTarget, "WINERACK", "Wine Rack", "WINERACK", nullptr},
        {&receivingVendor, "HARBOR", "Harbor Foods Distributing", "HARBOR", nullptr},
        {&receivingVendor, "prime", "Prime Cut Meat Purveyors", "PRIMECUT", nullptr},
        {&receivingVendor, "Acme", "Acme", "MEADOWBRK", "Unknown Vendor or Customer"},
        {&salesClass, "Supplies", "Paper & Supplies", "Supplies", nullptr},
        {&salesClass, "non", "Non-Alcoholic Beverages", "Beverage", nullptr},
        {&salesClass, "Bevx", "Bevx", "Food", "Unknown Report Class"},
    };
    qint32 serial = 0;
    for (const Case& c : cases) {
        RefusedAsByTab refusals;
        for (const ConfirmKey key : {ConfirmKey::Tab, ConfirmKey::Enter}) {
            SCOPED_TRACE(std::string(c.field->type) + " " + c.field->field + " " + c.typed + ", " +
                         confirmKeyName(key));
            frmListMain& window = openAndType(*c.field, ++serial, QString());
            ui::TextBox& typedInto = shown(window, *c.field);
            const Confirmed left =
                typeAndConfirm(ui, typedInto, QString::fromLatin1(c.typed), key, c.refusal != nullptr);
            EXPECT_EQ(left.shown, QString::fromLatin1(c.shown));
            EXPECT_EQ(c.field->index < 0 ? box(window, "txtReportClass").text()
                                         : box(window, "txtList", c.field->index + 3).text(),
                      QString::fromLatin1(c.stored));
            refusals.check(left, key, c.refusal);
            // Emptied, the box keeps the list's code and lets the window go.
            if (c.refusal)
                ui::testing::replaceText(typedInto, QString());
            ui.clearCalls();
            exitWindow(window);
            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
            EXPECT_EQ(header(m_combo, c.field->field), QString::fromLatin1(c.stored));
        }
    }
}

} // namespace
