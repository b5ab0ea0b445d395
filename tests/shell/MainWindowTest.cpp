/*
 * Drives the main window through its menu entries and checks the windows, help calls and messages
 * that follow. The fixture starts up a main window for each test, choose() triggers an entry by
 * its control name, and the scripted ui records what the user would have been shown. An answer has
 * to be queued before the entry that asks for it is chosen, and clearCalls() keeps one step's
 * records out of the next. Child windows are reached through the default instance of their class.
 */
#include <memory>

#include <QAction>
#include <QFile>
#include <QMdiSubWindow>
#include <QTest>

#include "platform/ui/Twips.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/MainWindowPlace.h"
#include "shell/ProgramIcon.h"
#include "shell/ShellWindows.h"
#include "shell/WindowOpener.h"
#include "shell/frmAboutVesk.h"
#include "shell/frmMDIArtPanel.h"
#include "shell/frmMainMenuMDI.h"
#include "shell/frmSplash.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using namespace vesk::shell;
using vesk::ui::Answer;
using vesk::ui::testing::CallKind;

// A window whose closing steps may refuse or fail, as a window holding a record it cannot save does.
class frmStubborn : public ui::Form, public ui::DefaultInstance<frmStubborn> {
public:
    enum class Closing { Closes, Refuses, Fails };
    frmStubborn() { setWindowTitle(QStringLiteral("Stubborn Window")); }
    Closing closing = Closing::Closes;

protected:
    // Refuses sets cancel and returns normally, while Fails leaves cancel false and throws
    // instead, so a caller meets two different ways of not closing. The choice is read at each
    // attempt, which lets a test change it on a window that is already open.
    void Form_QueryUnload(bool& cancel, ui::UnloadMode) override
    {
        cancel = closing == Closing::Refuses;
        if (closing == Closing::Fails)
            throw RuntimeError(3021, QStringLiteral("No current record."));
    }
};

// Has no closing steps of its own, so it shows how far a close command got: it goes when the
// command reaches it and stays when the command ended earlier.
class frmPlain : public ui::Form, public ui::DefaultInstance<frmPlain> {
public:
    frmPlain() { setWindowTitle(QStringLiteral("Plain Window")); }
};

class MainWindowTest : public ShellTest {
protected:
    MainWindowTest()
    {
        // The windows are registered before the main window exists and starts up, so the menu
        // entries can find them.
        registerShellWindows();
        main = std::make_unique<frmMainMenuMDI>(programFolder());
        // Lifts the window's own minimum, which would otherwise limit the small sizes some tests
        // give it.
        main->setMinimumSize(0, 0);
        main->show();
        EXPECT_TRUE(main->startUp());
        // Start-up may leave records of its own; clearing them lets a test count from zero.
        ui.clearCalls();
    }

    // Runs before the members are destroyed, so the child windows are unloaded while their
    // workspace still exists. A test that replaces main must therefore leave a window in it, and a
    // window that refuses to close must be made willing again before the test ends.
    ~MainWindowTest() override { main->workspace().unloadAll(ui::UnloadMode::Code); }

    void choose(const char* control)
    {
        QAction* entry = main->menuEntry(QString::fromLatin1(control));
        // A failed ASSERT leaves only this helper, not the test that called it; the control name
        // in the output tells which entry was not found.
        ASSERT_NE(entry, nullptr) << control;
        entry->trigger();
    }

    // Measures the frame around the form inside the workspace, not the form itself, and converts
    // pixels to twips so that results compare directly with moveTwips. The form must be loaded
    // into a subwindow.
    QPoint placeTwips(ui::Form& form) const
    {
        return {ui::pixelsToTwips(form.subWindow()->x()), ui::pixelsToTwips(form.subWindow()->y())};
    }

    std::unique_ptr<frmMainMenuMDI> main;
};

TEST_F(MainWindowTest, TheMenusCarryTheirCaptions)
{
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Vesk Main Menu"));
    EXPECT_EQ(main->lblUsersActive(1)->text(), QStringLiteral("Vesk Demo Company"));
    const std::pair<const char*, const char*> entries[] = {
        {"mnuStart", "&Start"},
        {"mnuStartup", "&Startup Navigator"},
        {"mnuQuit", "&Quit"},
        {"mnuLists", "&Worklists"},
        {"mnuLists_ListProcessing", "&Enter Any Activity..."},
        {"mnuLists_Enter(0)", "Enter Stock On &Hand..."},
        {"mnuLists_Enter(1)", "Enter &Items Received..."},
        {"mnuLists_Enter(2)", "Enter &Sales..."},
        {"mnuLists_Enter(4)", "Enter &Production..."},
        {"mnuLists_Enter(5)", "Enter Purchase &Orders..."},
        {"mnuLists_Enter(6)", "Enter &Quotes..."},
        {"mnuLists_Enter(7)", "Enter &Requisitions..."},
        {"mnuLists_Enter(8)", "Enter &Transfers..."},
        {"mnuLists_Enter(9)", "Enter &Waste..."},
        {"mnuLists_MultiListFunctions", "&List Process Setups..."},
        {"mnuReports", "&Reports"},
        {"mnuReports_Activity", "&Activity..."},
        {"mnuReports_Listings", "&File Listings..."},
        {"mnuReports_Key_Ratios", "Key &Ratio Setups..."},
        {"mnuItems", "&Items"},
        {"mnuItems_Items", "&Main..."},
        {"mnuItems_Recipes", "&Recipes..."},
        {"mnuItems_Statistics", "&Statistics..."},
        {"mnuItems_Extras", "&Extras..."},
        {"mnuSupport", "S&upporting..."},
        {"mnuItems_ReportClasses", "Report &Classes..."},
        {"mnuItems_StockClasses", "&Stock Classes..."},
        {"mnuItems_ProductClasses", "&Product Classes..."},
        {"mnuItems_Locations", "&Locations..."},
        {"mnuItems_UnitNames", "Unit &Names..."},
        {"mnuItems_UseUnits", "&Measures..."},
        {"mnuItems_PrefRanks", "Preference &Ranks..."},
        {"mnuItems_PeriodTypes", "P&eriod Types..."},
        {"mnuItems_TimePeriods", "&Time Periods..."},
        {"mnuItems_NameAddr", "&Vendors And Customers..."},
        {"mnuItems_ChartOfAccts", "Chart &Of Accounts..."},
        {"mnuItems_POSRegTypes", "POS Links..."},
        {"mnuFiles", "&Files"},
        {"mnuFiles_Backup", "&Backup..."},
        {"mnuFiles_Purge", "&Archive..."},
        {"mnuFiles_ReinstateArchive", "&Repair..."},
        {"mnuSetup", "Se&tup"},
        {"mnuSetup_Companies", "&User's Companies..."},
        {"mnuSetup_Numbers", "&Program-Wide Options..."},
        {"mnuFiles_ConvertULAX", "&Import Vesk for DOS Data..."},
        {"mnuFiles_ImportQEM", "Import QEM &Data..."},
        {"mnu_Window", "Wi&ndow"},
        {"mnuArrange_All", "&Arrange All"},
        {"mnu_Minimize_All", "&Minimize All"},
        {"mnu_Close_All", "&Close All"},
        {"mnuHelp", "&Help"},
        {"mnuHelp_Help", "&Help..."},
        {"mnuHelp_About", "&About..."},
        {"mnuHelp_Introduction", "&Introduction..."},
        {"mnuHelp_Startup", "&Startup Worksheets..."},
        {"mnuHelp_Tutorial", "&Tutorial..."},
        {"mnuHelp_Reference", "&Setup Instructions..."},
        {"mnuHelp_TroubleShootInstructions", "&Troubleshooting..."},
        {"mnu_Readme", "R&eadme..."},
        {"mnuExit", "&Exit"},
    };
    for (const auto& [control, caption] : entries) {
        SCOPED_TRACE(control);
        QAction* entry = main->menuEntry(QString::fromLatin1(control));
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->text(), QString::fromUtf8(caption));
        // Only the two import entries are greyed out; the other entries in the table, menu
        // headings included, must be enabled.
        const bool unavailable = QByteArray(control).startsWith("mnuFiles_ConvertULAX") ||
                                 QByteArray(control).startsWith("mnuFiles_ImportQEM");
        EXPECT_EQ(entry->isEnabled(), !unavailable);
    }
    // Index 3 is missing from the table above because it is the line between Sales and Production,
    // not an entry with a caption.
    EXPECT_TRUE(main->menuEntry(QStringLiteral("mnuLists_Enter(3)"))->isSeparator());
}

TEST_F(MainWindowTest, EachMenuOfTheBarHasAnAccessKeyOfItsOwn)
{
    QStringList keys;
    for (const char* control : {"mnuStart", "mnuLists", "mnuReports", "mnuItems", "mnuFiles", "mnuSetup",
                                "mnu_Window", "mnuHelp", "mnuExit"}) {
        const QString caption = main->menuEntry(QString::fromLatin1(control))->text();
        // The letter after the ampersand is the access key: "Wi&ndow" has its marker at 2, so the
        // key is N, since W already belongs to Worklists. Upper case makes the comparison ignore
        // case, as Alt keys do.
        const qsizetype marker = caption.indexOf(u'&');
        ASSERT_GE(marker, 0) << control;
        const QString key = caption.mid(marker + 1, 1).toUpper();
        EXPECT_FALSE(keys.contains(key)) << control << " shares Alt+" << key.toStdString();
        keys << key;
    }
}

TEST_F(MainWindowTest, EntriesOpenTheirWindowsTopicsOrSayTheWindowIsNotHereYet)
{
    choose("mnuHelp_About");
    EXPECT_TRUE(frmAboutVesk::isLoaded());
    // A loaded child window has an index above 0; 0 is the main window and -1 means not found.
    EXPECT_GT(FindOpenWindow(Value(QStringLiteral("About Vesk for Windows"))), 0);
    EXPECT_TRUE(frmAboutVesk::instance().lblAbout(0)->text().startsWith(u"Version 40.0.25 12/10/2012"));

    const std::pair<const char*, int> topics[] = {{"mnuHelp_Help", 10},
                                                  {"mnuHelp_Introduction", 100},
                                                  {"mnuHelp_Startup", 10001},
                                                  {"mnuHelp_Tutorial", 1000},
                                                  {"mnuHelp_Reference", 20002},
                                                  {"mnuHelp_TroubleShootInstructions", 60070},
                                                  {"mnu_Readme", 20}};
    for (const auto& [control, topic] : topics) {
        ui.clearCalls();
        choose(control);
        // Exactly one call is required before calls()[0] is read, which also shows that the entry
        // did nothing besides asking for its topic.
        ASSERT_EQ(ui.calls().size(), 1u) << control;
        EXPECT_EQ(ui.calls()[0].kind, CallKind::Help);
        EXPECT_EQ(ui.calls()[0].text, QString::number(topic));
    }
}

TEST_F(MainWindowTest, AWindowNotHereYetIsNamedAsTheUserChoseIt)
{
    // The expected names are the captions along the menu path, without ampersands and dots, joined
    // by " > ". So "&Items", "S&upporting..." and "&Vendors And Customers..." give "Items >
    // Supporting > Vendors And Customers".
    const std::pair<const char*, const char*> entries[] = {
        {"mnuItems_Items", "Items > Main"},
        {"mnuLists_Enter(2)", "Worklists > Enter Sales"},
        {"mnuLists_MultiListFunctions", "Worklists > List Process Setups"},
        {"mnuItems_NameAddr", "Items > Supporting > Vendors And Customers"},
        {"mnuItems_TimePeriods", "Items > Supporting > Time Periods"},
        {"mnuReports_Activity", "Reports > Activity"},
        {"mnuFiles_Purge", "Files > Archive"},
        {"mnuSetup_Numbers", "Setup > Program-Wide Options"},
    };
    for (const auto& [control, name] : entries) {
        SCOPED_TRACE(control);
        ui.clearCalls();
        // Each pass needs its own answer, because the message comes up while choose() is still
        // running.
        ui.answerMessage(Answer::OK);
        choose(control);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Not Available"));
        EXPECT_EQ(ui.messages()[0].text.toStdString(),
                  QStringLiteral("\"%1\" is not available in this version of Vesk.")
                      .arg(QString::fromUtf8(name))
                      .toStdString());
    }
}

TEST_F(MainWindowTest, F1OpensTheMainWindowsHelpWhereNoWindowHasItsOwn)
{
    QTest::keyClick(main.get(), Qt::Key_F1);
    choose("mnuHelp_About");
    QTest::keyClick(&frmAboutVesk::instance(), Qt::Key_F1);
    QTest::keyClick(&frmSplash::instance(), Qt::Key_F1);
    std::vector<QString> topics;
    // Other kinds of call are passed over, so opening the about window between the key presses
    // cannot disturb the count. Three presses in three windows must give topic 10 three times.
    for (const auto& call : ui.calls())
        if (call.kind == CallKind::Help)
            topics.push_back(call.text);
    EXPECT_EQ(topics, std::vector<QString>(3, QStringLiteral("10")));
}

TEST(ProgramIcon, ComesInEverySizeTheDesktopAsksFor)
{
    const QIcon icon = programIcon();
    ASSERT_FALSE(icon.isNull());
    // QIcon does not enlarge an image to the size asked for, so an equal width at 256 proves that
    // the icon really holds an image that large.
    for (int size : {16, 32, 64, 256})
        EXPECT_EQ(icon.pixmap(size).width(), size) << size;
}

TEST_F(MainWindowTest, TheAboutWindowShowsItsWholeText)
{
    choose("mnuHelp_About");
    // The layout must settle before the label's width and height are compared with its size hint
    // below; a smaller label would cut off text.
    ui::testing::letEventsRun();
    QLabel* text = frmAboutVesk::instance().lblAbout(0);
    const QStringList lines = text->text().split(u'\n');
    EXPECT_EQ(lines, (QStringList{
                         QStringLiteral("Version 40.0.25 12/10/2012"), QString(),
                         QStringLiteral("Food and beverage cost control for restaurants, bars and kitchens."),
                         QString(), QStringLiteral("Written in C++ with the Qt 6 libraries."),
                         QStringLiteral("Its databases are SQLite files; text is ordered by ICU."), QString(),
                         QStringLiteral("For help, press F1 or choose Help > Help."), QString(), QString()}));
    EXPECT_GE(text->width(), text->sizeHint().width());
    EXPECT_GE(text->height(), text->sizeHint().height());
}

TEST_F(MainWindowTest, TheHomeLinksOpenTheProgramsOwnHelpPages)
{
    choose("mnuHelp_About");
    ui::testing::letEventsRun();
    for (ui::Form* window :
         std::initializer_list<ui::Form*>{&frmSplash::instance(), &frmAboutVesk::instance()}) {
        SCOPED_TRACE(window->windowTitle().toStdString());
        ui.clearCalls();
        for (int link : {8, 9}) {
            // Both windows name their links alike, so the search starts from the window under
            // test. Link 8 leads to topic 10 and link 9 to topic 20, the same topics as Help and
            // Readme in the menu.
            QLabel* label = window->findChild<QLabel*>(QStringLiteral("Label1(%1)").arg(link));
            ASSERT_NE(label, nullptr);
            QTest::mouseClick(label, Qt::LeftButton);
        }
        ASSERT_EQ(ui.calls().size(), 2u);
        EXPECT_EQ(ui.calls()[0], (ui::testing::UiCall{CallKind::Help, QString(), QStringLiteral("10")}));
        EXPECT_EQ(ui.calls()[1], (ui::testing::UiCall{CallKind::Help, QString(), QStringLiteral("20")}));
    }
}

TEST_F(MainWindowTest, ExitAsksFirst)
{
    ui.answerMessage(Answer::Cancel);
    choose("mnuExit");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Main Menu Exit"));
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("You are about to exit Vesk.  Continue?"));
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::OKCancel);
    // The second of the OK and Cancel buttons is the default, so pressing Enter by reflex keeps
    // the program open.
    EXPECT_EQ(ui.messages()[0].defaultButton, ui::DefaultButton::Second);
    EXPECT_TRUE(main->isVisible());

    // Quit in the Start menu goes through the same question as Exit, so it needs an answer too.
    // Agreeing hides the main window and unloads the welcome panel, which the window commands
    // otherwise spare.
    ui.answerMessage(Answer::OK);
    choose("mnuQuit");
    EXPECT_FALSE(main->isVisible());
    EXPECT_FALSE(frmSplash::isLoaded());
}

TEST_F(MainWindowTest, WindowCommandsPassOverTheMainWindowAndTheWelcomePanel)
{
    choose("mnuHelp_About");
    frmAboutVesk& about = frmAboutVesk::instance();
    // Moved well away first, so that finding it at 300, 300 can only come from the arranging. Each
    // arranged window is offset by 300 twips from the one before, and the welcome panel takes up
    // no step.
    about.moveTwips(3000, 3000);
    choose("mnuArrange_All");
    // In load order: the art panel first, then the about window; the welcome panel stays.
    EXPECT_EQ(placeTwips(frmMDIArtPanel::instance()), QPoint(0, 0));
    EXPECT_EQ(placeTwips(about), QPoint(300, 300));

    choose("mnu_Minimize_All");
    EXPECT_TRUE(about.subWindow()->isMinimized());
    EXPECT_FALSE(frmSplash::instance().subWindow()->isMinimized());

    choose("mnu_Close_All");
    EXPECT_FALSE(frmAboutVesk::isLoaded());
    EXPECT_FALSE(frmMDIArtPanel::isLoaded());
    EXPECT_TRUE(frmSplash::isLoaded());
    // The art panel returns when the main window is resized; the extra 10 pixels make sure the
    // size really changes.
    main->resize(main->width() + 10, main->height());
    EXPECT_TRUE(frmMDIArtPanel::isLoaded());
}

TEST_F(MainWindowTest, CloseAllGoesPastAWindowThatStaysAndEndsAtOneThatFails)
{
    // Load order decides the outcome here. Close All works from the last window loaded to the
    // first: about, stubborn, plain. A refusal is skipped and plain still closes, while a failure
    // at stubborn ends the run before plain is reached.
    frmPlain::instance().Show();
    frmStubborn::instance().Show();
    frmStubborn::instance().closing = frmStubborn::Closing::Refuses;
    choose("mnuHelp_About");
    choose("mnu_Close_All");
    ui::testing::letEventsRun();
    EXPECT_FALSE(frmAboutVesk::isLoaded());
    EXPECT_TRUE(frmStubborn::isLoaded());
    EXPECT_FALSE(frmPlain::isLoaded());
    EXPECT_TRUE(frmSplash::isLoaded());

    // Closing steps that fail end the command there, without a word: the windows before it stay.
    frmStubborn::instance().closing = frmStubborn::Closing::Closes;
    // Both test windows have to be loaded afresh, plain before stubborn, so that the failing one
    // is again met first.
    ASSERT_TRUE(frmStubborn::instance().Unload());
    ui::testing::letEventsRun();
    frmPlain::instance().Show();
    frmStubborn::instance().Show();
    frmStubborn::instance().closing = frmStubborn::Closing::Fails;
    choose("mnuHelp_About");
    EXPECT_NO_THROW(choose("mnu_Close_All"));
    ui::testing::letEventsRun();
    EXPECT_FALSE(frmAboutVesk::isLoaded());
    EXPECT_TRUE(frmStubborn::isLoaded());
    EXPECT_TRUE(frmPlain::isLoaded());
    EXPECT_TRUE(ui.messages().empty());

    // Lets the fixture's unloadAll close this window at the end; left on Fails, it would throw
    // inside the destructor.
    frmStubborn::instance().closing = frmStubborn::Closing::Closes;
}

TEST_F(MainWindowTest, WindowHelpers)
{
    EXPECT_EQ(FindOpenWindow(Value(QStringLiteral("Vesk Main Menu"))), 0);
    const qint16 logo = FindOpenWindow(Value(QStringLiteral("Vesk Logo")));
    ASSERT_GT(logo, 0);
    EXPECT_EQ(windowAt(logo), &frmSplash::instance());
    // Titles are matched with regard to case, so the lower-case spelling finds nothing and gives
    // -1.
    EXPECT_EQ(FindOpenWindow(Value(QStringLiteral("vesk logo"))), -1);

    choose("mnuHelp_About");
    UnloadOtherWindows();
    EXPECT_FALSE(frmAboutVesk::isLoaded());
    EXPECT_FALSE(frmMDIArtPanel::isLoaded());
    EXPECT_TRUE(frmSplash::isLoaded());

    // Cornered only under a main window lower than 7500 twips.
    choose("mnuHelp_About");
    frmAboutVesk& about = frmAboutVesk::instance();
    // One height lies on each side of the limit: 6500 sends the window to 0, 0, and 9000 leaves it
    // at 1500, 1500. It is moved back on each pass, so the second result does not depend on the
    // first.
    for (const auto& [height, corner] : {std::pair{6500, true}, std::pair{9000, false}}) {
        main->resize(main->width(), ui::twipsToPixels(height));
        about.moveTwips(1500, 1500);
        MoveToCornerOnSmallMain(about);
        EXPECT_EQ(placeTwips(about), corner ? QPoint(0, 0) : QPoint(1500, 1500)) << height;
    }

    ui.answerMessage(Answer::OK);
    ShowFutureFeatureMessage();
    EXPECT_EQ(
        ui.messages().back().text,
        QStringLiteral("This feature is not yet available- please stay tuned for future Vesk versions!"));
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Future Version Feature"));
}

// The first start: a size that holds the largest window, centred in the screen's room, cut to the room
// on a smaller screen.
TEST(MainWindowPlace, TheFirstStartFitsTheLargestWindowIntoTheScreen)
{
    const QSize wanted(1056, 800);
    // Centring halves the spare room: (1440 - 1056) / 2 = 192 and (870 - 800) / 2 = 35. The next
    // room, 800 by 570, is smaller both ways, so the frame becomes the room itself, including its
    // top at 30. The last one starts at 1440, which shows that the room's origin counts as well as
    // its size.
    EXPECT_EQ(startingFrame(QRect(0, 0, 1440, 870), wanted), QRect(192, 35, 1056, 800));
    EXPECT_EQ(startingFrame(QRect(0, 30, 800, 570), wanted), QRect(0, 30, 800, 570));
    EXPECT_EQ(startingFrame(QRect(1440, 0, 1920, 1050), wanted).center(),
              QRect(1440, 0, 1920, 1050).center());
}

// The main window opens again at the size and place the user left it at.
TEST_F(MainWindowTest, TheMainWindowOpensWhereTheUserLeftIt)
{
    main->setGeometry(40, 30, 700, 480);
    ui::testing::letEventsRun();
    // Read back after the events have run instead of assuming 700 by 480, so the comparison uses
    // the size the window really had on exit.
    const QSize left = main->size();
    ui.answerMessage(Answer::OK);
    choose("mnuExit");
    ASSERT_FALSE(main->isVisible());
    EXPECT_TRUE(QFile::exists(settingsFile(programFolder())));

    // The old window is destroyed before the new one is built, so the two never exist together and
    // the size can only come from what was saved. The new window is never shown; its constructor
    // alone must restore the size.
    main.reset();
    main = std::make_unique<frmMainMenuMDI>(programFolder());
    EXPECT_EQ(main->size(), left);
}

} // namespace
