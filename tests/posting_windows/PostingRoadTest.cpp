// The road of a stock count as the user takes it, through the program's own menus and windows: a new
// list made from the Worklists menu, filled, posted from the list window, seen marked posted with its
// records in the activity history, unposted, and seen unposted with the records gone.

#include <memory>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>

#include "lists/ListWindows.h"
#include "lists/frmListCopyOptions.h"
#include "lists/frmListMain.h"
#include "lists/frmListSelect.h"
#include "lists/frmNewListOptions.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posting/PostingWindows.h"
#include "shell/frmMainMenuMDI.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using lists::frmListMain;
using ui::Answer;
using ui::Message;
using ui::testing::control;

enum ListTab { CurrentList, BlockFunctions, ProcessNow };
constexpr int QuantityColumn = 2;

// The program's own main window with its menus, started as the program starts, and every window of
// the road known to it.
class PostingRoadTest : public ShellTest {
protected:
    PostingRoadTest()
    {
        main = std::make_unique<shell::frmMainMenuMDI>(programFolder());
        main->show();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        EXPECT_TRUE(main->startUp());
        lists::registerListWindows();
        posting::registerPostingWindows();
        ui.clearCalls();
    }
    ~PostingRoadTest() override
    {
        main->workspace().unloadAll(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
        EXPECT_EQ(ui.hourglassDepth(), 0) << "the hourglass was left up";
    }

    void chooseMenu(const char* entry)
    {
        QAction* action = main->menuEntry(QString::fromLatin1(entry));
        ASSERT_NE(action, nullptr) << entry;
        action->trigger();
        ui::testing::letEventsRun();
    }
    static void press(QWidget& window, const char* button, int index = -1)
    {
        const QString name = QString::fromLatin1(button);
        ui::testing::click(index < 0 ? control<QPushButton>(window, name)
                                     : control<QPushButton>(window, name, index));
        ui::testing::letEventsRun();
    }
    static void tick(QWidget& window, const char* box)
    {
        QCheckBox& check = control<QCheckBox>(window, QString::fromLatin1(box));
        if (!check.isChecked())
            ui::testing::click(check);
        ui::testing::letEventsRun();
    }
    static void showTab(frmListMain& window, ListTab tab)
    {
        ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), tab);
        ui::testing::letEventsRun();
    }
    static void typeQuantity(frmListMain& window, int row, const QString& text)
    {
        ui::DataGrid& grid = control<ui::DataGrid>(window, QStringLiteral("grdLists"));
        grid.setFocus();
        grid.setCurrentCell(row, QuantityColumn);
        // Key by key, as the first key opens the cell and the others go to it.
        for (const QChar character : text)
            QTest::keyClicks(QApplication::focusWidget(), QString(character));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ui::testing::letEventsRun();
    }
    static QString boxText(frmListMain& window, const char* name)
    {
        return control<ui::TextBox>(window, QString::fromLatin1(name)).text();
    }
    // The list as the window's pick list shows it: its row's posting status.
    static QString postingStatusShown(frmListMain& window, const QString& combo)
    {
        db::Recordset& rows = control<ui::DataControl>(window, QStringLiteral("datPickList")).recordset();
        rows.findFirst(QStringLiteral("[Combo Number] = '") + combo + u'\'');
        return rows.noMatch() ? QStringLiteral("(not listed)") : rows.value(u"Posting Message").toText();
    }
    Value companyValue(const QString& jetSql)
    {
        db::Recordset rows = session.dbCompany.openRecordset(jetSql, db::RecordsetType::Snapshot);
        return rows.eof() ? Value::null() : rows.value(0);
    }
    // The records of the activity history of one type (the sample company has none before the road).
    qint32 activityRecords(const char* type)
    {
        return companyValue(QStringLiteral("SELECT Count(*) FROM [Activity File] WHERE [Type] = '") +
                            QString::fromLatin1(type) + u'\'')
            .toLong();
    }
    // The messages shown while `act` runs, answered in turn with `answers`.
    std::vector<Message> shownWhile(std::initializer_list<Answer> answers, const std::function<void()>& act)
    {
        const std::size_t before = ui.messages().size();
        for (Answer answer : answers)
            ui.answerMessage(answer);
        act();
        return {ui.messages().begin() + qsizetype(before), ui.messages().end()};
    }

    std::unique_ptr<shell::frmMainMenuMDI> main;
};

TEST_F(PostingRoadTest, AStockCountIsMadeFilledPostedAndUnpostedThroughTheWindows)
{
    // Worklists > Enter Stock On Hand: no count on file yet, so the program offers to start one.
    const auto offer = shownWhile({Answer::Yes}, [&] { chooseMenu("mnuLists_Enter(0)"); });
    ASSERT_EQ(offer.size(), 1u);
    EXPECT_EQ(offer[0].text,
              QStringLiteral("There are no Stock On Hand Logs on file.  Do you want to start a new one?"));
    ASSERT_TRUE(lists::frmNewListOptions::isLoaded());

    // New List Options makes the empty count and hands it to the list window.
    const auto made =
        shownWhile({Answer::OK}, [&] { press(lists::frmNewListOptions::instance(), "cmdExecute"); });
    ASSERT_TRUE(frmListMain::isLoaded());
    frmListMain& window = frmListMain::instance();
    const QString combo = boxText(window, "txtCombo");
    EXPECT_EQ(combo.left(2), QStringLiteral("OH"));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0], (Message{.title = QStringLiteral("New List Created Successfully"),
                                .text = QStringLiteral("New empty list # ") + combo +
                                        QStringLiteral(" has been created."),
                                .icon = ui::Icon::Information}));

    // Block Functions: the items of every location and report class come in as lines.
    showTab(window, BlockFunctions);
    tick(window, "chkSelectFullRange");
    tick(window, "chkAllReportClasses");
    const auto added = shownWhile({Answer::OK}, [&] { press(window, "cmdInsertNewLines"); });
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].title, QStringLiteral("New List Lines Added"));
    const qint32 lines = companyValue(QStringLiteral("SELECT Count(*) FROM [List Bodies] WHERE [Type] = 'OH' "
                                                     "AND [Item Record Number] > 0"))
                             .toLong();
    ASSERT_GT(lines, 1);

    // Two counts typed into the lines.
    showTab(window, CurrentList);
    typeQuantity(window, 0, QStringLiteral("4"));
    typeQuantity(window, 1, QStringLiteral("2.5"));
    EXPECT_EQ(companyValue(QStringLiteral("SELECT Sum([Quantity]) FROM [List Bodies] WHERE [Type] = 'OH'"))
                  .toDouble(),
              6.5);

    // Post, confirmed: one count record per item line, the list marked posted.
    showTab(window, ProcessNow);
    const auto posted = shownWhile({Answer::OK, Answer::OK}, [&] { press(window, "cmdPost", 0); });
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].title, QStringLiteral("Post Current List"));
    EXPECT_TRUE(posted[0].text.startsWith(QStringLiteral("Are you sure you want to post '") + combo +
                                          QStringLiteral("' with ")))
        << posted[0].text.toStdString();
    EXPECT_EQ(posted[1], (Message{.title = QStringLiteral("List Posting Complete"),
                                  .text = QStringLiteral("1 list posted."),
                                  .icon = ui::Icon::Information}));
    EXPECT_EQ(activityRecords("OH"), lines);
    // The two counts typed, in the items' purchase units; the other items counted none.
    EXPECT_EQ(companyValue(QStringLiteral("SELECT Count(*) FROM [Activity File] WHERE [Type] = 'OH' AND "
                                          "[Quantity] > 0"))
                  .toLong(),
              2);
    ASSERT_TRUE(frmListMain::isLoaded());
    // The progress window has closed: the list window is in front again, on the same list.
    EXPECT_EQ(main->workspace().activeForm(), &window);
    EXPECT_EQ(boxText(window, "txtCombo"), combo);
    EXPECT_EQ(boxText(window, "txtPostedStatus"), QStringLiteral("1"));
    EXPECT_TRUE(postingStatusShown(window, combo).startsWith(QStringLiteral("Pstd ")))
        << postingStatusShown(window, combo).toStdString();

    // A posted list takes no new lines; a changed count marks it changed, and Post then corrects it.
    showTab(window, CurrentList);
    const auto refused = shownWhile({Answer::OK}, [&] { press(window, "cmdLineAdd"); });
    ASSERT_EQ(refused.size(), 1u);
    EXPECT_EQ(refused[0],
              (Message{.title = QStringLiteral("List Function Not Allowed"),
                       .text = QStringLiteral("Lines cannot be added to posted lists.  Add lines to "
                                              "a copy of this list instead."),
                       .icon = ui::Icon::Information}));
    typeQuantity(window, 2, QStringLiteral("3"));
    EXPECT_EQ(boxText(window, "txtPostedStatus"), QStringLiteral("2"));
    showTab(window, ProcessNow);
    const auto reposted = shownWhile({Answer::OK, Answer::OK}, [&] { press(window, "cmdPost", 0); });
    ASSERT_EQ(reposted.size(), 2u);
    EXPECT_EQ(reposted[0].text, QStringLiteral("Are you sure you want to repost '") + combo +
                                    QStringLiteral("' to make corrections?"));
    EXPECT_EQ(reposted[1].text, QStringLiteral("1 list posted."));
    EXPECT_EQ(activityRecords("OH"), lines);
    EXPECT_EQ(companyValue(QStringLiteral("SELECT Count(*) FROM [Activity File] WHERE [Type] = 'OH' AND "
                                          "[Quantity] > 0"))
                  .toLong(),
              3);
    EXPECT_EQ(boxText(window, "txtPostedStatus"), QStringLiteral("1"));

    // Unpost, confirmed: the records are gone and the list is unposted again.
    const auto unposted = shownWhile({Answer::OK, Answer::OK}, [&] { press(window, "cmdPost", 2); });
    ASSERT_EQ(unposted.size(), 2u);
    EXPECT_EQ(unposted[0], (Message{.title = QStringLiteral("Unpost Current List"),
                                    .text = QStringLiteral("Are you sure you want to unpost '") + combo +
                                            QStringLiteral("'?"),
                                    .icon = ui::Icon::Question,
                                    .buttons = ui::Buttons::OKCancel,
                                    .defaultButton = ui::DefaultButton::Second}));
    EXPECT_EQ(unposted[1], (Message{.title = QStringLiteral("List Unposting Complete"),
                                    .text = QStringLiteral("1 list unposted."),
                                    .icon = ui::Icon::Information}));
    EXPECT_EQ(companyValue(QStringLiteral("SELECT Count(*) FROM [Activity File]")).toLong(), 0);
    EXPECT_EQ(boxText(window, "txtCombo"), combo);
    EXPECT_EQ(boxText(window, "txtPostedStatus"), QStringLiteral("0"));
    EXPECT_EQ(postingStatusShown(window, combo), QStringLiteral("Unposted"));
}

TEST_F(PostingRoadTest, ACopySetupIsMadeAndRunThroughTheWindowsAndTheCopyIsFound)
{
    // A count to copy, started from the Worklists menu with two items counted.
    shownWhile({Answer::Yes}, [&] { chooseMenu("mnuLists_Enter(0)"); });
    ASSERT_TRUE(lists::frmNewListOptions::isLoaded());
    shownWhile({Answer::OK}, [&] { press(lists::frmNewListOptions::instance(), "cmdExecute"); });
    ASSERT_TRUE(frmListMain::isLoaded());
    frmListMain& window = frmListMain::instance();
    const QString combo = boxText(window, "txtCombo");
    showTab(window, BlockFunctions);
    tick(window, "chkSelectFullRange");
    tick(window, "chkAllReportClasses");
    shownWhile({Answer::OK}, [&] { press(window, "cmdInsertNewLines"); });
    showTab(window, CurrentList);
    typeQuantity(window, 0, QStringLiteral("4"));
    typeQuantity(window, 1, QStringLiteral("2.5"));

    // Worklists > List Process Setups: the window on its setups; a new setup, named by the user.
    chooseMenu("mnuLists_MultiListFunctions");
    ASSERT_EQ(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")).currentTab(), 3);
    shownWhile({Answer::Yes}, [&] { press(window, "cmdNewProcess"); });
    ui::TextBox& name = control<ui::TextBox>(window, QStringLiteral("txtProcessName"));
    name.setFocus();
    name.selectAll();
    QTest::keyClicks(&name, QStringLiteral("Copy the count"));
    EXPECT_EQ(control<ui::ComboBox>(window, QStringLiteral("cboProcessType")).currentText(),
              QStringLiteral("Copy Lists"));

    // Its options: the copy's defaults, shown in the copy options window, left as they are.
    EXPECT_TRUE(shownWhile({}, [&] { press(window, "cmdSetProcessOptions"); }).empty());
    ASSERT_TRUE(lists::frmListCopyOptions::isLoaded());
    press(lists::frmListCopyOptions::instance(), "cmdExit");
    EXPECT_FALSE(lists::frmListCopyOptions::isLoaded());
    EXPECT_EQ(
        companyValue(QStringLiteral("SELECT [Options Set] & '|' & N1 & '|' & N6 & '|' & N11 & '|' & N12 FROM "
                                    "[General Setups] WHERE [Setup] = 'Copy the count'"))
            .toText(),
        QStringLiteral("-1|0|-1|5|-1"));

    // Run: the current count is copied.
    const auto run = shownWhile({Answer::OK}, [&] { press(window, "cmdStartProcess"); });
    ASSERT_EQ(run.size(), 1u);
    EXPECT_EQ(run[0], (Message{.title = QStringLiteral("Process Completed"),
                               .text = QStringLiteral("The copy process is completed."),
                               .icon = ui::Icon::Information}));
    const QString copy =
        companyValue(QStringLiteral("SELECT [Combo Number] FROM [List Headers] WHERE [ID] = '") + combo +
                     QStringLiteral("' AND [Combo Number] <> '") + combo + u'\'')
            .toText();
    ASSERT_EQ(copy.left(2), QStringLiteral("OH"));
    EXPECT_NE(copy, combo);

    // The copy is among the lists of the Current List tab, with the counts typed.
    showTab(window, CurrentList);
    EXPECT_TRUE(postingStatusShown(window, copy).startsWith(QStringLiteral("Unposted")))
        << postingStatusShown(window, copy).toStdString();
    EXPECT_EQ(companyValue(QStringLiteral("SELECT Sum([Quantity]) FROM [List Bodies] WHERE [Type] = 'OH' AND "
                                          "[Serial Number] = ") +
                           QString::number(copy.mid(2).toInt()))
                  .toDouble(),
              6.5);
    EXPECT_EQ(boxText(window, "txtCombo"), combo);
}

// The Post and Unpost buttons of the list window on lists they may not post or unpost, and on a
// question the user cancels: each says what it says, and nothing is posted or marked.
class PostingButtonsTest : public ShellWindowTest {
protected:
    PostingButtonsTest()
    {
        openSampleCompany();
        lists::registerListWindows();
        posting::registerPostingWindows();
    }
    // A stock count of the sample's onions and garlic (or of no lines), in the given posting state.
    void addCount(qint16 postedStatus, bool withLines)
    {
        db::Database& company = session.dbCompany;
        company.execute(QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], "
                                       "[Title], [ID], [Date], [Posted Status], [Posting Message]) VALUES "
                                       "('OH', 1, 'OH00000001', 'Week 1', 'OH00000001', #3/4/2024#, ?, ?)"),
                        {Value(postedStatus), Value(postedStatus > 0 ? QStringLiteral("Pstd 3/4/2024")
                                                                     : QStringLiteral("Unposted"))},
                        db::OnRowError::Fail);
        if (!withLines)
            return;
        const std::pair<qint32, const char*> lines[] = {{84, "Yellow Onions"}, {85, "Garlic, Peeled"}};
        double lineNumber = 0;
        for (const auto& [item, name] : lines)
            company.execute(
                QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                               "[Item Name], [Item Record Number], [Quantity], [Unit Type], "
                               "[Unit Cost], [Extended Amt], [Logical Field], [Mark Status], "
                               "[Repost Status]) VALUES ('OH', 1, ?, ?, ?, 2, 'P', 30, 60, 'Y', "
                               "'N', 'N')"),
                {Value(lineNumber += 10000), Value(QString::fromLatin1(name)), Value(item)},
                db::OnRowError::Fail);
    }
    frmListMain& openCount()
    {
        frmListMain& window = frmListMain::instance();
        window.setTag(QStringLiteral("frmListSelect"));
        window.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(QStringLiteral("OH00000001"));
        window.Show();
        ui::testing::letEventsRun();
        ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), ProcessNow);
        ui::testing::letEventsRun();
        return window;
    }
    Value companyValue(const QString& jetSql)
    {
        db::Recordset rows = session.dbCompany.openRecordset(jetSql, db::RecordsetType::Snapshot);
        return rows.eof() ? Value::null() : rows.value(0);
    }
};

TEST_F(PostingButtonsTest, ListsThatMayNotBePostedOrUnpostedAreLeftAsTheyAre)
{
    struct Case {
        const char* name;
        qint16 postedStatus;
        bool withLines;
        int button; // 0 Post, 2 Unpost
        std::optional<Answer> answer;
        const char* title; // nullptr: a beep alone
        const char* text;
    };
    const Case cases[] = {
        {"post, no lines", 0, false, 0, {}, nullptr, nullptr},
        {"post, no corrections", 1, true, 0, Answer::OK, "Posting Function Not Allowed",
         "'OH00000001' has had no corrections since posting, so it will not be reposted."},
        {"post, a status posting does not know", 5, true, 0, Answer::OK, "Posting Function Not Allowed",
         "'OH00000001' has a posting status Vesk does not know, so it will not be posted."},
        {"post, cancelled", 0, true, 0, Answer::Cancel, "Post Current List",
         "Are you sure you want to post 'OH00000001' with 3/4/24 as the activity posting date?"},
        {"repost, cancelled", 2, true, 0, Answer::Cancel, "Post Current List",
         "Are you sure you want to repost 'OH00000001' to make corrections?"},
        {"unpost, already unposted, no lines", 0, false, 2, Answer::OK, "Unposting Not Started",
         "The current list is already unposted."},
        {"unpost, no lines", 1, false, 2, {}, nullptr, nullptr},
        {"unpost, cancelled", 1, true, 2, Answer::Cancel, "Unpost Current List",
         "Are you sure you want to unpost 'OH00000001'?"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        session.dbCompany.execute(QStringLiteral("DELETE FROM [List Headers]"));
        session.dbCompany.execute(QStringLiteral("DELETE FROM [List Bodies]"));
        addCount(c.postedStatus, c.withLines);
        frmListMain& window = openCount();
        ui.clearCalls();
        if (c.answer)
            ui.answerMessage(*c.answer);
        ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdPost"), c.button));
        ui::testing::letEventsRun();

        ASSERT_FALSE(ui.calls().empty());
        EXPECT_EQ(ui.calls().front().kind, ui::testing::CallKind::Beep);
        if (c.title) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].title, QString::fromLatin1(c.title));
            EXPECT_EQ(ui.messages()[0].text, QString::fromLatin1(c.text));
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
        EXPECT_EQ(companyValue(QStringLiteral("SELECT Count(*) FROM [Activity File]")).toLong(), 0);
        EXPECT_EQ(companyValue(QStringLiteral("SELECT [Posted Status] FROM [List Headers]")).toInteger(),
                  c.postedStatus);
        EXPECT_EQ(ui.hourglassDepth(), 0);
        window.Unload();
        ui::testing::letEventsRun();
    }
}

} // namespace
