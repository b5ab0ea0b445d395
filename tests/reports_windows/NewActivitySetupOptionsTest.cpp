// New Activity Report Setup Options opened from the setup window's New: a setup imported from another
// company through the pick list of the import boxes, and the window closing as Exit does when the user
// goes to another window.

#include <algorithm>
#include <string>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include "ActivitySetupWindowFixture.h"
#include "finders/FinderPanel.h"
#include "platform/db/Database.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "reports/frmNewActReportOpts.h"
#include "shell/core/Session.h"
#include "support/GridInspection.h"
#include "support/PickListChoice.h"
#include "support/TypedConfirm.h"

namespace {

using namespace activity_windows;
using reports::frmNewActReportOpts;
using ui::Answer;
using ui::testing::CallKind;
using ui::testing::click;
using ui::testing::pressKey;
using ui::testing::typeText;

// A window of the program that the user may go to while the options are open.
class frmOtherWindow : public ui::Form, public ui::DefaultInstance<frmOtherWindow> {
public:
    frmOtherWindow() { setWindowTitle(QStringLiteral("Other Window")); }
};

class NewActivitySetupOptionsTest : public ActivitySetupWindowTest {
protected:
    frmNewActReportOpts& openFromNew()
    {
        frmActivityReportSetup& window = openFromMenu();
        starting = window.setupNumber();
        click(control<QPushButton>(window, QStringLiteral("cmdNewProcess")));
        letEventsRun();
        return frmNewActReportOpts::instance();
    }
    finders::FinderPanel& pickList(frmNewActReportOpts& window)
    {
        return control<finders::FinderPanel>(window, QStringLiteral("fraPickListGrid"));
    }
    ui::TextBox& box(frmNewActReportOpts& window, int index)
    {
        return control<ui::TextBox>(window, QStringLiteral("txt"), index);
    }
    QString currentRow(frmNewActReportOpts& window, const char16_t* field)
    {
        db::Recordset& rows = pickList(window).datPickList().recordset();
        return rows.bof() || rows.eof() ? QStringLiteral("(none)") : rows.value(field).toText();
    }
    Value option(const char* name)
    {
        return company()
            .openRecordset(
                QStringLiteral("SELECT [%1] FROM [General Setups] WHERE [Setup] = 'New ActRptSetup "
                               "Immediate'")
                    .arg(QString::fromLatin1(name)),
                db::RecordsetType::Snapshot)
            .value(0);
    }
    void focus(QWidget& control)
    {
        control.setFocus();
        letEventsRun();
    }
    // Another company in the system database, its folder holding a copy of this company's file with the
    // setups named; answers the folder.
    QString addOtherCompany(const QString& companyName, const QStringList& setups)
    {
        const QString folder = programFolder() + QStringLiteral("/other/");
        QDir().mkpath(folder);
        company().checkpoint();
        EXPECT_TRUE(
            QFile::copy(programFolder() + QStringLiteral("/vesk.mdb"), folder + QStringLiteral("vesk.mdb")));
        db::Database other = db::Database::open(folder + QStringLiteral("vesk.mdb"));
        for (const QString& setup : setups)
            other.execute(
                QStringLiteral("INSERT INTO [Activity Report Setups] ([Setup], [Type], [N13]) VALUES "
                               "('%1', 'Activity', 57)")
                    .arg(setup));
        other.close();
        addCompany(companyName, folder);
        return folder;
    }
    void addCompany(const QString& companyName, const QString& folder)
    {
        db::Database system = db::Database::open(session.strSystemDbFile);
        system.execute(QStringLiteral("INSERT INTO [User's Companies] ([Company Name], [Data Path]) VALUES "
                                      "('%1', '%2')")
                           .arg(companyName, folder));
    }
    std::size_t beeps() const
    {
        return std::size_t(
            std::count_if(ui.calls().begin(), ui.calls().end(),
                          [](const ui::testing::UiCall& call) { return call.kind == CallKind::Beep; }));
    }

    qint32 starting = 0;
};

TEST_F(NewActivitySetupOptionsTest, ASetupOfAnotherCompanyIsChosenFromThePickListAndImported)
{
    const QString folder = addOtherCompany(QStringLiteral("Other Company"),
                                           {QStringLiteral("Beer Sales"), QStringLiteral("Wine Sales")});
    frmNewActReportOpts& window = openFromNew();
    finders::FinderPanel& list = pickList(window);
    EXPECT_FALSE(list.isVisible());
    click(control<ui::OptionButton>(window, QStringLiteral("optNewItem"), 10));

    // The company box lists the user's companies; typing finds one, and Select takes it.
    focus(box(window, 0));
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.cboPickListSort().currentText(), QStringLiteral("Company Name"));
    EXPECT_EQ(list.lblPickListSort().text(), QStringLiteral("Company Name S&ort"));
    EXPECT_EQ(list.grdPickList().column(0).caption, QStringLiteral("Company Name"));
    EXPECT_EQ(list.grdPickList().column(1).caption, QStringLiteral("Record #"));
    const std::size_t before = beeps();
    typeText(box(window, 0), QStringLiteral("zz"));
    EXPECT_EQ(beeps(), before + 2);
    ui::testing::replaceText(box(window, 0), QStringLiteral("oth"));
    EXPECT_EQ(currentRow(window, u"Company Name"), QStringLiteral("Other Company"));
    // View lays the list over the option panels; the box it serves stays in view, and keeps it shown.
    const int normal = list.width();
    click(control<QPushButton>(window, QStringLiteral("cmdPickListSize")));
    letEventsRun();
    letEventsRun(); // the list widened to its names lays out anew in a second pass
    EXPECT_GT(list.width(), normal);
    EXPECT_TRUE(box(window, 0).isVisible());
    EXPECT_TRUE(list.isVisible());
    click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    letEventsRun();
    EXPECT_EQ(box(window, 0).text(), QStringLiteral("Other Company"));
    EXPECT_EQ(option("M1").toText(), QStringLiteral("Other Company"));
    EXPECT_EQ(option("M2").toText(), folder);
    EXPECT_TRUE(box(window, 1).isVisible());

    // The setup box lists that company's setups.
    focus(box(window, 1));
    EXPECT_EQ(list.cboPickListSort().currentText(), QStringLiteral("Name/Number"));
    EXPECT_EQ(list.grdPickList().column(0).caption, QStringLiteral("Setup Name"));
    typeText(box(window, 1), QStringLiteral("wi"));
    EXPECT_EQ(currentRow(window, u"Setup"), QStringLiteral("Wine Sales"));
    const qint32 wine = qint32(pickList(window).datPickList().recordset().value(u"Number").toLong());
    pressKey(box(window, 1), Qt::Key_Tab); // leaving the box takes the setup it names
    letEventsRun();
    EXPECT_EQ(option("M3").toText(), QStringLiteral("Wine Sales"));
    EXPECT_EQ(option("N13").toDouble(), wine);

    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();
    ASSERT_TRUE(frmActivityReportSetup::isLoaded());
    frmActivityReportSetup& setups = frmActivityReportSetup::instance();
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("'Wine Sales', #%1 is now copied to #%2.").arg(wine).arg(setups.setupNumber()));
    EXPECT_EQ(control<ui::TextBox>(setups, QStringLiteral("txtSetupName")).text(),
              QStringLiteral("Wine Sales"));
}

// With nothing typed into the company or the setup box, a row of the pick list clicked to look at it is
// only selected: the company and the setup chosen stay, shown and stored (a company looked at clears no
// setup), and going on to the other box tells nothing. Back in the box, a double click or Select (the pick
// list has no finder box here) chooses the row, kept as the window closes.
TEST_F(NewActivitySetupOptionsTest, ARowClickedWithNothingTypedIsOnlySelectedADoubleClickOrSelectChoosesIt)
{
    addOtherCompany(QStringLiteral("Other Company"),
                    {QStringLiteral("Beer Sales"), QStringLiteral("Wine Sales")});
    addCompany(QStringLiteral("Second Company"), programFolder() + QStringLiteral("/other/"));
    struct Case {
        int box;
        const char* field;
        const char* row; // looked at, then chosen
        PickListChooser chooser;
    };
    const Case cases[] = {
        {1, "M3", "Wine Sales", PickListChooser::DoubleClick},
        {1, "M3", "Wine Sales", PickListChooser::Select},
        {0, "M1", "Second Company", PickListChooser::DoubleClick},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " by " + pickListChooserName(c.chooser));
        frmNewActReportOpts& window = openFromNew();
        click(control<ui::OptionButton>(window, QStringLiteral("optNewItem"), 10));
        auto& select = control<QPushButton>(window, QStringLiteral("cmdPickListInsert"));
        focus(box(window, 0));
        ui::testing::replaceText(box(window, 0), QStringLiteral("Other"));
        click(select);
        focus(box(window, 1));
        ui::testing::replaceText(box(window, 1), QStringLiteral("Beer"));
        click(select);
        letEventsRun();
        ASSERT_EQ(option("M3").toText(), QStringLiteral("Beer Sales"));

        QTest::mouseClick(&box(window, c.box), Qt::LeftButton);
        letEventsRun();
        ui.clearCalls();
        ASSERT_TRUE(ui::testing::clickRowShowing(pickList(window).grdPickList(), QString::fromLatin1(c.row)));
        QTest::mouseClick(&box(window, 1 - c.box), Qt::LeftButton);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(box(window, 0).text(), QStringLiteral("Other Company"));
        EXPECT_EQ(option("M1").toText(), QStringLiteral("Other Company"));
        EXPECT_EQ(box(window, 1).text(), QStringLiteral("Beer Sales"));
        EXPECT_EQ(option("M3").toText(), QStringLiteral("Beer Sales"));

        QTest::mouseClick(&box(window, c.box), Qt::LeftButton);
        letEventsRun();
        ASSERT_TRUE(chooseInPickList(window, QString::fromLatin1(c.row), c.chooser));
        EXPECT_EQ(box(window, c.box).text(), QString::fromLatin1(c.row));
        EXPECT_EQ(option(c.field).toText(), QString::fromLatin1(c.row));
        click(control<QPushButton>(window, QStringLiteral("cmdExit")));
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(option(c.field).toText(), QString::fromLatin1(c.row));
    }
}

TEST_F(NewActivitySetupOptionsTest, ThePickListShowsCompanyAndSetupNamesWhole)
{
    addOtherCompany(QStringLiteral("Green Valley Produce Company Restaurants"),
                    {QStringLiteral("Cost of Sales and Profit by Report Class")});
    mainWindow().resize(1440, 900);
    frmNewActReportOpts& window = openFromNew();
    finders::FinderPanel& list = pickList(window);
    click(control<ui::OptionButton>(window, QStringLiteral("optNewItem"), 10));
    focus(box(window, 0));
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(cutColumnsOnceLaidOut(list.grdPickList()), QStringList());
    ui::testing::replaceText(box(window, 0), QStringLiteral("Green"));
    click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    letEventsRun();
    focus(box(window, 1));
    ASSERT_TRUE(list.isVisible());
    EXPECT_EQ(list.grdPickList().column(0).caption, QStringLiteral("Setup Name"));
    EXPECT_EQ(cutColumnsOnceLaidOut(list.grdPickList()), QStringList());
}

TEST_F(NewActivitySetupOptionsTest, AnotherCompanyChosenClearsTheSetupChosenBefore)
{
    addOtherCompany(QStringLiteral("Other Company"), {QStringLiteral("Beer Sales")});
    addCompany(QStringLiteral("Empty Company"), programFolder() + QStringLiteral("/nothing-here/"));
    frmNewActReportOpts& window = openFromNew();
    click(control<ui::OptionButton>(window, QStringLiteral("optNewItem"), 10));
    focus(box(window, 0));
    typeText(box(window, 0), QStringLiteral("Other"));
    click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    focus(box(window, 1));
    click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    EXPECT_EQ(option("M3").toText(), QStringLiteral("Beer Sales"));

    // A company whose folder holds no company file lists no setups; its choice leaves none chosen.
    focus(box(window, 0));
    ui::testing::replaceText(box(window, 0), QStringLiteral("Empty"));
    click(control<QPushButton>(window, QStringLiteral("cmdPickListInsert")));
    EXPECT_EQ(option("M1").toText(), QStringLiteral("Empty Company"));
    EXPECT_EQ(option("M3").toText(), QString());
    EXPECT_EQ(option("N13").toDouble(), 0);
    EXPECT_TRUE(box(window, 1).text().isEmpty());
    focus(box(window, 1));
    EXPECT_FALSE(pickList(window).isVisible());
    typeText(box(window, 1), QStringLiteral("Beer"));
    EXPECT_EQ(beeps(), 0u);

    // Run leaves the box, whose text names no setup it can read: refused in words, Run makes nothing.
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    QStringList titles;
    for (const ui::Message& message : ui.messages())
        titles << message.title;
    EXPECT_EQ(titles, QStringList{QStringLiteral("Setups Not Read")});
    ASSERT_TRUE(frmNewActReportOpts::isLoaded());
    EXPECT_EQ(QApplication::focusWidget(), &box(window, 1));
    // The user empties the box: the window then closes without a word.
    box(window, 1).selectAll();
    ui::testing::pressKey(box(window, 1), Qt::Key_Backspace);
}

// The import's company and setup boxes take the company or setup whose name begins with the text typed, as
// they are left; a text that names none is refused in words, stays in its box, and the choice before stays,
// the window not left with it.
TEST_F(NewActivitySetupOptionsTest, ACompanyOrSetupTextThatNamesNoneIsRefusedAndTheChoiceStays)
{
    addOtherCompany(QStringLiteral("Other Company"),
                    {QStringLiteral("Beer Sales"), QStringLiteral("Wine Sales")});
    addCompany(QStringLiteral("Empty Company"), programFolder() + QStringLiteral("/nothing-here/"));
    frmNewActReportOpts& window = openFromNew();
    click(control<ui::OptionButton>(window, QStringLiteral("optNewItem"), 10));
    struct Step {
        int box;
        const char* typed;
        const char* title; // nullptr: taken
        const char* words;
        const char* company; // M1 afterwards
        const char* setup;   // M3 afterwards
    };
    const Step steps[] = {
        {0, "oth", nullptr, nullptr, "Other Company", ""},
        {1, "wine", nullptr, nullptr, "Other Company", "Wine Sales"},
        {1, "Port", "Unknown Setup",
         "The company 'Other Company' has no activity report setup whose name begins with 'Port'.  Type the "
         "beginning of a setup's name, or choose one in the pick list.  The setup chosen stays as it was.",
         "Other Company", "Wine Sales"},
        {1, "*", "Unknown Setup",
         "The company 'Other Company' has no activity report setup whose name begins with '*'.  Type the "
         "beginning of a setup's name, or choose one in the pick list.  The setup chosen stays as it was.",
         "Other Company", "Wine Sales"},
        {1, "beer", nullptr, nullptr, "Other Company", "Beer Sales"},
        {0, "Xyz", "Unknown Company",
         "No company has a name beginning with 'Xyz'.  Type the beginning of a company's name, or choose one "
         "in the pick list.  The company chosen stays as it was.",
         "Other Company", "Beer Sales"},
        {0, "empty", nullptr, nullptr, "Empty Company", ""},
        {1, "Beer", "Setups Not Read",
         "Vesk cannot read the file of the company 'Empty Company', so it cannot look for the setup 'Beer' "
         "there.  Choose another company.  The setup chosen stays as it was.",
         "Empty Company", ""},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.typed);
        ui.clearCalls();
        if (step.title)
            ui.answerMessage(Answer::OK);
        focus(box(window, step.box));
        ui::testing::replaceText(box(window, step.box), QString::fromLatin1(step.typed));
        ui::testing::pressKeyWhereFocused(Qt::Key_Tab);
        letEventsRun();
        if (step.title) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].title, QString::fromLatin1(step.title));
            EXPECT_EQ(ui.messages()[0].text, QString::fromLatin1(step.words));
            EXPECT_EQ(box(window, step.box).text(), QString::fromLatin1(step.typed));
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
        EXPECT_EQ(option("M1").toText(), QString::fromLatin1(step.company));
        EXPECT_EQ(option("M3").toText(), QString::fromLatin1(step.setup));
    }

    // Another window with a refused text in a box: the window stays with the text, told once.
    focus(box(window, 0));
    ui::testing::replaceText(box(window, 0), QStringLiteral("Xyz"));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    frmOtherWindow::instance().Show();
    letEventsRun();
    EXPECT_EQ(ui.messages().size(), 1u);
    EXPECT_TRUE(frmNewActReportOpts::isLoaded());
    EXPECT_EQ(box(window, 0).text(), QStringLiteral("Xyz"));
    EXPECT_EQ(option("M1").toText(), QStringLiteral("Empty Company"));
    frmOtherWindow::instance().Unload();
    letEventsRun();
}

// A company or a setup typed by the beginning of its name and confirmed by Enter is taken as Tab takes it:
// the box shows the whole name, the focus staying in the box, and the options store it at once. A text that
// names none is refused once in Tab's words, the text kept in the box with the focus, the choice staying.
TEST_F(NewActivitySetupOptionsTest, ACompanyOrSetupConfirmedByEnterIsTakenAsTabTakesIt)
{
    addOtherCompany(QStringLiteral("Other Company"),
                    {QStringLiteral("Beer Sales"), QStringLiteral("Wine Sales")});
    struct Step {
        int box;
        const char* typed;
        const char* shown;
        const char* refusal; // the message's title; nullptr: taken
        const char* company; // M1 afterwards
        const char* setup;   // M3 afterwards
    };
    const Step steps[] = {
        {0, "oth", "Other Company", nullptr, "Other Company", ""},
        {1, "wine", "Wine Sales", nullptr, "Other Company", "Wine Sales"},
        {1, "Port", "Port", "Unknown Setup", "Other Company", "Wine Sales"},
        {1, "beer", "Beer Sales", nullptr, "Other Company", "Beer Sales"},
        {0, "Xyz", "Xyz", "Unknown Company", "Other Company", "Beer Sales"},
        {0, "oth", "Other Company", nullptr, "Other Company", ""},
    };
    RefusedAsByTab refusals;
    for (const ConfirmKey key : {ConfirmKey::Tab, ConfirmKey::Enter}) {
        frmNewActReportOpts& window = openFromNew();
        click(control<ui::OptionButton>(window, QStringLiteral("optNewItem"), 10));
        for (const Step& step : steps) {
            SCOPED_TRACE(std::string(step.typed) + ", " + confirmKeyName(key));
            const Confirmed left = typeAndConfirm(ui, box(window, step.box), QString::fromLatin1(step.typed),
                                                  key, step.refusal != nullptr);
            EXPECT_EQ(left.shown, QString::fromLatin1(step.shown));
            EXPECT_EQ(option("M1").toText(), QString::fromLatin1(step.company));
            EXPECT_EQ(option("M3").toText(), QString::fromLatin1(step.setup));
            refusals.check(left, key, step.refusal);
        }
        ui.clearCalls();
        click(control<QPushButton>(window, QStringLiteral("cmdExit")));
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
    }
}

TEST_F(NewActivitySetupOptionsTest, GoingToAnotherWindowClosesItAsExitDoes)
{
    frmNewActReportOpts& window = openFromNew();
    click(control<ui::OptionButton>(window, QStringLiteral("optNewItem"), 4)); // show the original
    frmOtherWindow::instance().Show();
    letEventsRun();
    EXPECT_FALSE(frmNewActReportOpts::isLoaded());
    ASSERT_TRUE(frmActivityReportSetup::isLoaded());
    EXPECT_EQ(frmActivityReportSetup::instance().setupNumber(), starting);
    frmOtherWindow::instance().Unload();
}

} // namespace
