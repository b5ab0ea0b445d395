// The window opener on windows of subsystems still to come: stand-ins carry the captions, carrier
// labels, tab strips and boxes the opener hands its values to, registered as their subsystems will
// register the real windows.

#include "shell/WindowOpener.h"

#include <utility>

#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using namespace vesk::shell;
using ui::Answer;

struct StandInSpec {
    const char* form;
    const char* caption;
    const char* tabStrip; // nullptr: the window has none
};

// A row's position is the template argument of its StandIn class. A new row is registered as a
// form without further work, but opening it by caption also takes a registerWindow call and an
// entry in registeredCaptions.
constexpr StandInSpec standIns[] = {
    {"frmItemMain", "Item Main Window", nullptr},
    {"frmItemRecipe", "Item Recipe Window", nullptr},
    {"frmItemExtras", "Item Extras Window", nullptr},
    {"frmItemStats", "Item Statistics Window", nullptr},
    {"frmNewItemOptions", "New Item Options", nullptr},
    {"frmListMain", "List Processing Window", "VSIndexMain"},
    {"frmNewListOptions", "New List Options", nullptr},
    {"frmListSelect", "List Selection Window", nullptr},
    {"frmItemSupportingFiles", "Item Supporting Files Window", "VSIndexMain"},
    {"frmSetup", "Vesk Program Setup Window", "VSIndex"},
    {"frmBackup", "Backup, Copy and Archive Window", "VSIndex"},
};

// The form whose load fails, for the opener's error reports; empty for none.
QString failingLoad;

class StandInWindow : public ui::Form {
public:
    explicit StandInWindow(const StandInSpec& spec)
    {
        // The object name has to be the form name: Form_Load and the fixture's loaded() both
        // recognise the window by it.
        setObjectName(QString::fromLatin1(spec.form));
        setWindowTitle(QString::fromLatin1(spec.caption));
        for (const char* label : {"lblCallingItem", "lblCurrentID", "lblListCode"})
            addCarrierLabel(QString::fromLatin1(label));
        auto* layout = new QVBoxLayout(this);
        if (spec.tabStrip) {
            auto* tabs = new ui::TabStrip(this);
            tabs->setObjectName(QString::fromLatin1(spec.tabStrip));
            // Tabs 0 to 11, because the highest tab a test asks for is 11.
            for (int tab = 0; tab < 12; ++tab)
                tabs->addTab(new QWidget(tabs), QString::number(tab));
            layout->addWidget(tabs);
        }
        auto* processName = new QLineEdit(this);
        processName->setObjectName(QStringLiteral("txtProcessName"));
        layout->addWidget(processName);
        // Gives the focus somewhere to be before the opener moves it to txtProcessName.
        auto* other = new QLineEdit(this);
        other->setObjectName(QStringLiteral("txtOther"));
        layout->addWidget(other);
    }

protected:
    void Form_Load() override
    {
        // Object names here are not empty, so an empty failingLoad matches no window and the load
        // succeeds.
        if (objectName() == failingLoad)
            throw RuntimeError(3021, QStringLiteral("No current record."));
    }
};

// One class for each row: instance() takes no argument, so the type alone has to say which form is
// meant.
template <std::size_t N> class StandIn : public StandInWindow, public ui::DefaultInstance<StandIn<N>> {
public:
    StandIn() : StandInWindow(standIns[N]) {}
};

class WindowOpenerTest : public ShellWindowTest {
protected:
    WindowOpenerTest()
    {
        openSampleCompany();
        // Expands to the indexes 0 to 10, one for each row, so the registered forms cannot fall
        // out of step with the table.
        registerStandIns(std::make_index_sequence<std::size(standIns)>());
    }
    ~WindowOpenerTest() override
    {
        // The variable outlives the fixture; a name left in it would make that form fail to load
        // in later tests.
        failingLoad.clear();
        // The windows may still be loaded at this point: the base class destructor, which unloads
        // them, runs after this one.
        for (const StandInSpec& spec : standIns)
            unregisterForm(QString::fromLatin1(spec.form));
        for (const char* caption : registeredCaptions)
            unregisterWindow(QString::fromLatin1(caption));
    }

    // Registers the forms under their names, then the captions, whose loaders look a form up by
    // that name. The fold makes one registerForm call for each N, and the creating lambda needs no
    // capture because N is part of its type.
    template <std::size_t... N> static void registerStandIns(std::index_sequence<N...>)
    {
        (registerForm(QString::fromLatin1(standIns[N].form),
                      []() -> ui::Form& { return StandIn<N>::instance(); }),
         ...);
        // Returns a function that keeps its own copy of the name. Nothing is loaded until that
        // function is called, so registering a caption opens no window.
        auto loader = [](const char* form) {
            return [name = QString::fromLatin1(form)]() -> ui::Form& { return loadForm(name); };
        };
        const QString calling = QStringLiteral("lblCallingItem");
        // These four differ in form and caption alone: the item number goes to lblCallingItem and,
        // through takesCaller, the caller's form name becomes the Tag.
        for (const auto& [form, caption] :
             {std::pair{"frmItemMain", "Item Main Window"}, std::pair{"frmItemRecipe", "Item Recipe Window"},
              std::pair{"frmItemExtras", "Item Extras Window"},
              std::pair{"frmItemStats", "Item Statistics Window"}})
            registerWindow({.caption = QString::fromLatin1(caption),
                            .load = loader(form),
                            .itemCarrier = calling,
                            .takesCaller = true});
        // Without takesCaller the Tag stays empty and the window stays where it is; the number
        // goes to a different label.
        registerWindow({.caption = QStringLiteral("New Item Options"),
                        .load = loader("frmNewItemOptions"),
                        .itemCarrier = QStringLiteral("lblCurrentID")});
        // Two loaders: the list form when there are lists, and the new list options when there are
        // none and the user answers Yes.
        registerWindow({.caption = QStringLiteral("List Processing Window"),
                        .load = loader("frmListMain"),
                        .open = showListsOrOfferNewList(loader("frmNewListOptions"))});
        // A second caption for the form of the list window. The tab is fixed at index 3 instead of
        // coming from the argument, and the named box gets the focus.
        registerWindow(
            {.caption = QStringLiteral("Multi List Processes"),
             .load = loader("frmListMain"),
             .open = showOnFixedTab(QStringLiteral("VSIndexMain"), 3, QStringLiteral("txtProcessName"))});
        // Here the argument itself, such as the code "SS", is written to the label.
        registerWindow({.caption = QStringLiteral("List Selection Window"),
                        .load = loader("frmListSelect"),
                        .open = showWithCarrier(QStringLiteral("lblListCode"))});
        registerWindow({.caption = QStringLiteral("Item Supporting Files"),
                        .load = loader("frmItemSupportingFiles"),
                        .open = showOnTab(QStringLiteral("VSIndexMain"), true)});
        registerWindow({.caption = QStringLiteral("Vesk Program Setup Window"),
                        .load = loader("frmSetup"),
                        .open = showOnTab(QStringLiteral("VSIndex"))});
        registerWindow({.caption = QStringLiteral("Backup, Copy and Archive Window"),
                        .load = loader("frmBackup"),
                        .open = showOnTab(QStringLiteral("VSIndex"))});
    }
    // Has to name each caption that registerStandIns registers, since the destructor works from
    // this list; one left out would stay registered after the test.
    static constexpr const char* registeredCaptions[] = {"Item Main Window",
                                                         "Item Recipe Window",
                                                         "Item Extras Window",
                                                         "Item Statistics Window",
                                                         "New Item Options",
                                                         "List Processing Window",
                                                         "Multi List Processes",
                                                         "List Selection Window",
                                                         "Item Supporting Files",
                                                         "Vesk Program Setup Window",
                                                         "Backup, Copy and Archive Window"};

    // The loaded window of a form, or nullptr.
    static ui::Form* loaded(const char* form)
    {
        // Searches the workspace and loads nothing, unlike load(), so a test can show that a
        // window was not opened. A window that is already unloading counts as gone.
        for (ui::Form* window : ui::Workspace::current()->forms())
            if (window->objectName() == QLatin1String(form) && !window->isUnloading())
                return window;
        return nullptr;
    }
    // Gives the form's default instance, which is also what the opener's loader returns, so a
    // reference taken before a call is the window the call acts on.
    static ui::Form& load(const char* form) { return loadForm(QString::fromLatin1(form)); }
    static QString carrier(ui::Form& window, const char* label)
    {
        return window.carrierLabel(QString::fromLatin1(label))->text();
    }
    static int tab(ui::Form& window, const char* tabStrip)
    {
        return ui::testing::control<ui::TabStrip>(window, QString::fromLatin1(tabStrip)).currentTab();
    }
    static QPoint placeTwips(ui::Form& window)
    {
        // The place is kept in pixels. 1500 twips survive the way there and back because at 15
        // twips to the pixel they are exactly 100 pixels.
        return {ui::pixelsToTwips(window.subWindow()->x()), ui::pixelsToTwips(window.subWindow()->y())};
    }
    // A main window lower than 7500 twips, where opened windows go to the top left corner.
    void makeMainWindowLow() { mainWindow().resize(mainWindow().width(), ui::twipsToPixels(6000)); }
    // Loads and shows the window away from the corner, as a window the user moved.
    static ui::Form& openAwayFromTheCorner(const char* form)
    {
        ui::Form& window = load(form);
        window.Show();
        // Starting at 1500, 1500 makes both outcomes visible: 0, 0 means the opener moved the
        // window, and an unchanged place means it did not.
        window.moveTwips(1500, 1500);
        return window;
    }
    // Works on this test's own copy of the company database, so other tests keep their lists.
    void emptyListHeaders() { session.dbCompany.execute(QStringLiteral("DELETE * FROM [List Headers]")); }
};

TEST_F(WindowOpenerTest, ItemWindowsOpenOnTheItemForTheirCaller)
{
    struct Case {
        const char* caption;
        const char* form;
        const char* label;
        bool tagged; // the caller's Tag is handed over, and the window goes to the corner
    };
    const Case cases[] = {
        {"Item Main Window", "frmItemMain", "lblCallingItem", true},
        {"Item Extras Window", "frmItemExtras", "lblCallingItem", true},
        {"Item Recipe Window", "frmItemRecipe", "lblCallingItem", true},
        {"Item Statistics Window", "frmItemStats", "lblCallingItem", true},
        {"New Item Options", "frmNewItemOptions", "lblCurrentID", false},
    };
    makeMainWindowLow();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ui::Form& window = openAwayFromTheCorner(c.form);
        // Showing another window takes the activation away, so the activeSubWindow check below
        // proves that the opener brought the item window to the front again.
        load("frmItemSupportingFiles").Show();
        OpenItemWindow(QString::fromLatin1(c.caption), QStringLiteral("frmListMain"), 151);
        EXPECT_EQ(carrier(window, c.label), QStringLiteral("151"));
        EXPECT_EQ(window.tag(), c.tagged ? QStringLiteral("frmListMain") : QString());
        EXPECT_EQ(placeTwips(window), c.tagged ? QPoint(0, 0) : QPoint(1500, 1500));
        EXPECT_EQ(ui::Workspace::current()->activeSubWindow(), window.subWindow());
        // The check after the loop relies on frmItemMain being gone; the events are run so that
        // the unloading can finish.
        window.Unload();
        ui::testing::letEventsRun();
    }
    // A caption that names no item window, in another letter case too, opens nothing.
    for (const char* caption : {"Item Supporting Files", "item main window"})
        OpenItemWindow(QString::fromLatin1(caption), QStringLiteral("frmListMain"), 151);
    // The loop unloaded this form, so it could be loaded here only if the lower-case caption had
    // been accepted.
    EXPECT_EQ(loaded("frmItemMain"), nullptr);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(WindowOpenerTest, AnItemWindowThatCannotLoadIsReported)
{
    failingLoad = QStringLiteral("frmItemStats");
    // The reply is set before the call because the message comes up inside it.
    ui.answerMessage(Answer::OK);
    OpenItemWindow(QStringLiteral("Item Statistics Window"), QStringLiteral("frmItemMain"), 12);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Error Warning"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("'No current record.' error while loading form.  Click 'OK' to continue."));
    // A load that failed must not leave its window in the workspace.
    EXPECT_EQ(loaded("frmItemStats"), nullptr);

    // The opener by caption reports the same failure as its own.
    ui.answerMessage(Answer::OK);
    // failingLoad is still set, so this second way in meets the same error and differs in the
    // title and wording of its message.
    OpenWindowByCaption(QStringLiteral("Item Statistics Window"), Value(QString()));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("MDIForm Error"));
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("Error in MDI Form: No current record."));
}

TEST_F(WindowOpenerTest, WithNoListsTheListWindowOffersToStartOne)
{
    emptyListHeaders();
    makeMainWindowLow();

    ui.answerMessage(Answer::No);
    OpenWindowByCaption(QStringLiteral("List Processing Window"), Value(QString()));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("There are no lists on file.  Do you want to start a new one?"));
    EXPECT_EQ(ui.messages()[0].title, QString());
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::YesNo);
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Question);
    EXPECT_EQ(loaded("frmNewListOptions"), nullptr);
    EXPECT_EQ(loaded("frmListMain"), nullptr);
    // After No the session's recordset is on the query over all lists, with no filter.
    EXPECT_EQ(session.rsListHeaders.name(), QStringLiteral("SELECT * FROM [List Headers]"));

    // Yes: the new list options, with no list to come back to, left where they are.
    ui::Form& options = openAwayFromTheCorner("frmNewListOptions");
    ui.answerMessage(Answer::Yes);
    OpenWindowByCaption(QStringLiteral("List Processing Window"), Value(QString()));
    EXPECT_EQ(options.tag(), QStringLiteral("0"));
    // Even with the low main window, which sends the list window to the corner, this one is not
    // moved.
    EXPECT_EQ(placeTwips(options), QPoint(1500, 1500));
    EXPECT_EQ(loaded("frmListMain"), nullptr);
}

TEST_F(WindowOpenerTest, TheListWindowAsksByTheListsItsRecordsetHolds)
{
    makeMainWindowLow();
    // One list of type SS is enough for the window to open without a question, and the WS query
    // further down does not select it.
    session.dbCompany.execute(
        QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], "
                       "[Combo Number], [Title]) VALUES ('SS', 7, 'SS00000007', 'Fri')"));
    ui::Form& list = openAwayFromTheCorner("frmListMain");
    OpenWindowByCaption(QStringLiteral("List Processing Window"), Value(QString()));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(placeTwips(list), QPoint(0, 0));

    // A narrower list query the list windows left behind is kept, and asked, though other lists exist.
    const QString narrower = QStringLiteral("SELECT * FROM [List Headers] WHERE [Type] = 'WS'");
    // Puts a recordset without rows in the session, although the table itself holds the SS list.
    session.rsListHeaders = session.dbCompany.openRecordset(narrower);
    ui.answerMessage(Answer::No);
    OpenWindowByCaption(QStringLiteral("List Processing Window"), Value(QString()));
    // The question comes up, so the opener goes by the rows of the recordset and not by those of
    // the table.
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(session.rsListHeaders.name(), narrower);
}

TEST_F(WindowOpenerTest, ListProcessSetupsOpenTheListWindowOnItsFourthTab)
{
    makeMainWindowLow();
    ui::Form& list = openAwayFromTheCorner("frmListMain");
    // The focus starts in the other box, so finding it in txtProcessName shows that the opener
    // moved it.
    ui::testing::control<QLineEdit>(list, QStringLiteral("txtOther")).setFocus();
    OpenWindowByCaption(QStringLiteral("Multi List Processes"), Value(QString()));
    EXPECT_EQ(tab(list, "VSIndexMain"), 3);
    EXPECT_EQ(placeTwips(list), QPoint(0, 0));
    // focusWidget() gives the child that has the focus within this window, even if the window
    // itself is not the active one.
    EXPECT_EQ(list.focusWidget(), &ui::testing::control<QLineEdit>(list, QStringLiteral("txtProcessName")));
}

TEST_F(WindowOpenerTest, TabbedWindowsOpenOnTheTabTheArgumentNames)
{
    struct Case {
        const char* caption;
        Value argument;
        const char* form;
        const char* tabStrip;
        int tab;
    };
    // The argument may be a number or text: "1" selects tab 1 as a qint16 would. Windows stay
    // loaded between cases, so the second case finds its strip on tab 8 and has to move it to 11.
    const Case cases[] = {
        {"Item Supporting Files", Value(qint16(8)), "frmItemSupportingFiles", "VSIndexMain", 8},
        {"Item Supporting Files", Value(qint16(11)), "frmItemSupportingFiles", "VSIndexMain", 11},
        {"Vesk Program Setup Window", Value(qint16(1)), "frmSetup", "VSIndex", 1},
        {"Backup, Copy and Archive Window", Value(qint16(2)), "frmBackup", "VSIndex", 2},
        {"Backup, Copy and Archive Window", Value(QStringLiteral("1")), "frmBackup", "VSIndex", 1},
    };
    makeMainWindowLow();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.caption) + " " + c.argument.toText().toStdString());
        ui::Form& window = openAwayFromTheCorner(c.form);
        OpenWindowByCaption(QString::fromLatin1(c.caption), c.argument);
        EXPECT_EQ(tab(window, c.tabStrip), c.tab);
        EXPECT_EQ(placeTwips(window), QPoint(0, 0));
    }

    ui::Form& setup = openAwayFromTheCorner("frmSetup");
    // The loop left this strip on tab 1; without the reset the check below would pass even if the
    // call did nothing.
    ui::testing::control<ui::TabStrip>(setup, QStringLiteral("VSIndex")).setCurrentTab(0);
    OpenProgramOptionsWindow();
    EXPECT_EQ(tab(setup, "VSIndex"), 1);

    // The list type code goes to the list selection window's carrier label.
    OpenWindowByCaption(QStringLiteral("List Selection Window"), Value(QStringLiteral("SS")));
    // No earlier step loaded this form, so the opener has to load it itself.
    ui::Form* selection = loaded("frmListSelect");
    ASSERT_NE(selection, nullptr);
    EXPECT_EQ(carrier(*selection, "lblListCode"), QStringLiteral("SS"));
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
