// The point-of-sale import's options window, opened from the list window's Process Setups tab: what
// it shows and stores, its set of links and each link's settings, and Run with its listings.

#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posimport/window/frmImportFromPOS.h"
#include "posimport_window/ImportFromPOSOptionsFixture.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using pos_options_test::ImportFromPOSOptionsTest;
using posimport::frmImportFromPOS;
using ::testing::IsEmpty;
using ui::Answer;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

TEST_F(ImportFromPOSOptionsTest, AFirstOpeningShowsTheDefaultsAndLoadingStoresNothing)
{
    frmImportFromPOS& window = openOptions();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Import from POS Process Options"));
    EXPECT_TRUE(box(window, 1).isChecked());
    EXPECT_TRUE(box(window, 2).isChecked());
    EXPECT_FALSE(box(window, 3).isChecked());
    EXPECT_TRUE(box(window, 5).isChecked());
    const QString fields =
        QStringLiteral("N1 & '|' & N2 & '|' & N3 & '|' & N4 & '|' & N5 & '|' & N6 & '|' & N8 & '|' "
                       "& N9 & '|' & N10 & '|' & M1 & '|' & M2");
    const QString stored = setupFields(fields);
    reopen(window);
    EXPECT_EQ(setupFields(fields), stored);
}

TEST_F(ImportFromPOSOptionsTest, OptionsAreStoredAsTheUserChangesThem)
{
    frmImportFromPOS& window = openOptions();
    click(box(window, 3));
    click(box(window, 6));
    click(control<QAbstractButton>(window, QStringLiteral("opt"), 1));
    EXPECT_EQ(setupFields(QStringLiteral("N4 & '|' & N8 & '|' & N10")), QStringLiteral("-1|-1|1"));
    // The list-making options are grey while no list is made, and still take changes.
    EXPECT_EQ(control<QGroupBox>(window, QStringLiteral("fraModule")).title(),
              QStringLiteral("Posting Options"));
    ui::TextBox& date = control<ui::TextBox>(window, QStringLiteral("txtDate"));
    ui::TextBox& time = control<ui::TextBox>(window, QStringLiteral("txtTime"));
    ui::testing::replaceText(date, QStringLiteral("3/5/12"));
    ui::testing::replaceText(time, QStringLiteral("9:30"));
    leave(time);
    EXPECT_EQ(setupFields(QStringLiteral("M1 & '|' & M2")), QStringLiteral("3/5/2012|9:30"));
    // A date and time that make no date give way to today and now, told in words.
    ui::testing::replaceText(date, QStringLiteral("2/30/2012"));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    leave(date);
    EXPECT_EQ(setupFields(QStringLiteral("M1")), shortDateText(DateTime::today()));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Setting Replaced"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("The override date and time cannot be '2/30/2012 9:30', so it is set to '%1'.  "
                             "Type another if that is not the one meant.")
                  .arg(date.text() + u' ' + time.text()));
}

// A setting its rule cannot take (a polling file date that is no date, an ID the point of sale does not
// write) gives way to the value the rule puts there, and the user is told what was typed and what stands
// in its place; a setting the rule takes is stored without a word.
TEST_F(ImportFromPOSOptionsTest, ASettingTheRuleReplacesIsToldInWords)
{
    struct Case {
        const char* module;
        int setting;
        const char* typed;
        const char* stored; // nullptr: today's date
        const char* told;   // nullptr: nothing told
    };
    const Case cases[] = {
        {"Sable V. 3.0+", 1, "@5@", "@5@", nullptr},
        {"Sable V. 3.0+", 1, "AB", "OUT",
         "The Polling File ID/Extension cannot be 'AB', so it is set to 'OUT'.  Type another if that is not "
         "the one meant."},
        {"TECCOMM 3.321 for the TEC FDS-300", 2, "2/30/2012", nullptr,
         "The Polling File Date cannot be '2/30/2012', so it is set to '%1'.  Type another if that is not "
         "the "
         "one meant."},
        {"TECCOMM 3.321 for the TEC FDS-300", 2, "3/5/2012", "3/5/2012", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        setModule(QString::fromLatin1(c.module));
        frmImportFromPOS& window = openOptions();
        showUniv(window);
        ui::TextBox& box = setting(window, c.setting);
        ui::testing::replaceText(box, QString::fromLatin1(c.typed));
        ui.clearCalls();
        if (c.told)
            ui.answerMessage(Answer::OK);
        leave(box);
        const QString stored = c.stored ? QString::fromLatin1(c.stored) : shortDateText(DateTime::today());
        EXPECT_EQ(linkFields(QStringLiteral("[Setting %1]").arg(c.setting)), stored);
        EXPECT_EQ(box.text(), stored);
        if (c.told) {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Setting Replaced"));
            EXPECT_EQ(ui.messages()[0].text, QString::fromLatin1(c.told).arg(stored));
        } else {
            EXPECT_TRUE(ui.messages().empty());
        }
        window.Unload();
        letEventsRun();
    }
}

TEST_F(ImportFromPOSOptionsTest, SelectAllLinksMarksTheSetOnceAndListsEveryLink)
{
    company().execute(QStringLiteral("INSERT INTO [POS Register Types] ([Register Type], [Module]) VALUES "
                                     "('AAA', 'Aloha')"));
    frmImportFromPOS& window = openOptions();
    const QString group = QStringLiteral("POSImport ") + QString::number(m_setup);
    for (const char* code : {"UNIV", "GONE"})
        company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                          {Value(group), Value(QString::fromLatin1(code))});
    frmImportFromPOS& shown = reopen(window);
    // A code of a link deleted since is neither counted nor listed.
    EXPECT_EQ(ui::testing::controlText(shown, QStringLiteral("lblSelections")), QStringLiteral("1 Selected"));
    EXPECT_EQ(links(shown).count(), 1);
    click(box(shown, 8));
    EXPECT_EQ(ui::testing::controlText(shown, QStringLiteral("lblSelections")),
              QStringLiteral("All Selected"));
    EXPECT_EQ(column(QStringLiteral(
                         "SELECT Count(*) FROM [Selections] WHERE [Selection] = '~MARKALL' AND [Group] = '") +
                     group + u'\'')
                  .value(0),
              QStringLiteral("1"));
    ASSERT_GE(links(shown).count(), 2);
    EXPECT_EQ(links(shown).itemText(0), QStringLiteral("AAA"));
    click(box(shown, 8));
    EXPECT_EQ(ui::testing::controlText(shown, QStringLiteral("lblSelections")), QStringLiteral("1 Selected"));
    EXPECT_EQ(links(shown).count(), 1);
}

TEST_F(ImportFromPOSOptionsTest, EachLinkShowsAndStoresTheSettingsOfItsModule)
{
    setModule(QStringLiteral("TECCOMM 3.321 for the TEC FDS-300"));
    frmImportFromPOS& window = openOptions();
    showUniv(window);
    EXPECT_EQ(control<QGroupBox>(window, QStringLiteral("fraModule")).title(),
              QStringLiteral("TECCOMM 3.321 for the TEC FDS-300"));
    EXPECT_EQ(ui::testing::controlText(window, QStringLiteral("lblSetting(1)")),
              QStringLiteral("Location Number:"));
    // A date the link needs is stored when it is shown, and shown.
    EXPECT_EQ(setting(window, 2).text(), shortDateText(DateTime::today()));
    EXPECT_EQ(linkFields(QStringLiteral("[Setting 2]")), shortDateText(DateTime::today()));
    ui::testing::replaceText(setting(window, 1), QStringLiteral("5"));
    leave(setting(window, 1));
    EXPECT_EQ(linkFields(QStringLiteral("[Setting 1]")), QStringLiteral("05"));

    // The folder is stored without blanks around it, however often the box is left.
    ui::TextBox& path = control<ui::TextBox>(window, QStringLiteral("txtPath"));
    ui::testing::replaceText(path, QStringLiteral("/data/pos  "));
    leave(path);
    leave(path);
    EXPECT_EQ(linkFields(QStringLiteral("[Input Path 32]")), QStringLiteral("/data/pos"));
}

// A setting that is a figure (a location number with wildcards, a date) refuses a key that cannot be
// part of it at once, in words naming the setting: the box keeps what was typed before the key, and what
// is typed on is stored, never a figure with a character left out. A file name refuses its few
// characters with a beep.
TEST_F(ImportFromPOSOptionsTest, ASettingKeyThatCannotBePartOfItsFigureIsRefusedInWords)
{
    struct Case {
        const char* module;
        int setting;
        const char* typed;   // the keys up to the one refused
        const char* refusal; // nothing for a key refused with a beep alone
        const char* mend;    // the keys typed on after it
        const char* stored;
    };
    const Case cases[] = {
        {"TECCOMM 3.321 for the TEC FDS-300", 1, "1a",
         "The Location Number '1a' is not a pattern of digits: the 'a' was left out.  Type the location "
         "number with digits, * for any characters and ? for any one, such as 0?.",
         "", "01"},
        {"TECCOMM 3.321 for the TEC FDS-300", 2, "3-",
         "The Polling File Date '3-' is not a date: the '-' was left out.  Type the polling file date with "
         "digits and slashes, such as 3/4/2024.",
         "/5/2012", "3/5/2012"},
        {"Korvane Universal File", 1, "T,", nullptr, "XT", "TXT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        setModule(QString::fromLatin1(c.module));
        frmImportFromPOS& window = openOptions();
        showUniv(window);
        ui::TextBox& box = setting(window, c.setting);
        ui.clearCalls();
        if (c.refusal)
            ui.answerMessage(Answer::OK);
        ui::testing::replaceText(box, QString::fromLatin1(c.typed));
        EXPECT_EQ(ui.messages(), c.refusal
                                     ? std::vector{ui::testing::entryRefusal(QString::fromLatin1(c.refusal))}
                                     : std::vector<ui::Message>{});
        EXPECT_EQ(std::ranges::count(ui.calls(), ui::testing::CallKind::Beep, &ui::testing::UiCall::kind), 1);
        EXPECT_EQ(box.text(), QString::fromLatin1(c.typed).chopped(1));
        QTest::keyClicks(&box, QString::fromLatin1(c.mend));
        leave(box);
        EXPECT_EQ(linkFields(QStringLiteral("[Setting %1]").arg(c.setting)), QString::fromLatin1(c.stored));
        window.Unload();
        letEventsRun();
    }
}

TEST_F(ImportFromPOSOptionsTest, ADefaultStoredOnShowIsShownAndAnEmptyNameIsStoredAsNull)
{
    setModule(QStringLiteral("TecCONNECT V. 2.0+"));
    frmImportFromPOS& window = openOptions();
    showUniv(window);
    const QString name = linkFields(QStringLiteral("[Setting 1]"));
    EXPECT_EQ(name.size(), 8);
    EXPECT_EQ(setting(window, 1).text(), name);

    setModule(QStringLiteral("Korvane Universal File"), QStringLiteral("'TXT'"));
    frmImportFromPOS& universal = reopen(window);
    ui::testing::replaceText(setting(universal, 1), QString());
    leave(setting(universal, 1));
    EXPECT_EQ(linkFields(QStringLiteral("IIf([Setting 1] Is Null, 'Null', [Setting 1])")),
              QStringLiteral("Null"));
}

TEST_F(ImportFromPOSOptionsTest, NoLinkChosenHidesTheSettingsAndRefusesBrowse)
{
    frmImportFromPOS& window = openOptions();
    EXPECT_EQ(links(window).currentText(), QStringLiteral("No Selections"));
    EXPECT_EQ(control<QGroupBox>(window, QStringLiteral("fraModule")).title(),
              QStringLiteral("No POS Link Types Selected"));
    click(control<QPushButton>(window, QStringLiteral("cmdBrowse")));
    EXPECT_TRUE(ui.messages().empty());
}

// The override date typed over the one held, then Run by its key (Alt+R) without leaving the box first: the
// import runs with the date typed, as with Tab first or a click on Run. A date that makes no date is
// replaced by today's and told, and the import does not run: the window stays with the box showing the date
// put there, for the user to see; Alt+R again runs with it, as the user has then chosen.
TEST_F(ImportFromPOSOptionsTest, RunByItsKeyUsesTheDateTypedAndStopsAtADateReplaced)
{
    const QString folder = exportsFolder();
    frmImportFromPOS& window = openOverridingImport(folder);
    ui::TextBox& date = control<ui::TextBox>(window, QStringLiteral("txtDate"));
    const auto runByKey = [&date, &folder] {
        ASSERT_TRUE(writeUniversalFile(folder));
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &date, Qt::Key_R,
                        Qt::AltModifier);
        QTest::qWait(250);
        letEventsRun();
    };
    // Typed over and run at once: the date typed.
    ui::testing::replaceText(date, QStringLiteral("3/1/2022"));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runByKey();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("POS Import Process Complete"));
    EXPECT_EQ(salesListDates(), QStringList{QStringLiteral("3/1/2022")});

    // Mistyped and run at once: replaced, told, and nothing run.
    ui::testing::replaceText(date, QStringLiteral("3/32/2022"));
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    runByKey();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Setting Replaced"));
    EXPECT_EQ(salesListDates().size(), 1);
    EXPECT_TRUE(frmImportFromPOS::isLoaded());
    EXPECT_EQ(QApplication::focusWidget(), &date);
    const DateTime today = DateTime::today();
    EXPECT_EQ(date.text(), shortDateText(today));
    // Run again, the date shown before the user: it is the one used.
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runByKey();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("POS Import Process Complete"));
    EXPECT_EQ(salesListDates(), (QStringList{QStringLiteral("3/1/2022"), shortDateText(today)}));
}

// The date or the time mistyped, then a click on Run or Exit: the slip is told once, as the box is left,
// and the click presses nothing: no list is made under the date put back in the box, the window stays
// with the focus in the box the user left, and the keys typed next go there.
TEST_F(ImportFromPOSOptionsTest, AClickAfterASlipInTheDateOrTimePressesNothing)
{
    struct Slip {
        const char* box;
        const char* typed;
    };
    const Slip slips[] = {{"txtDate", "3/32/2022"}, {"txtTime", "25:99"}};
    const QString folder = exportsFolder();
    ASSERT_TRUE(writeUniversalFile(folder));
    frmImportFromPOS* window = &openOverridingImport(folder);
    for (const char* button : {"cmdExecute", "cmdExit"})
        for (const Slip& slip : slips) {
            SCOPED_TRACE(std::string(slip.typed) + " then " + button);
            auto& box = control<ui::TextBox>(*window, QString::fromLatin1(slip.box));
            box.setFocus(Qt::MouseFocusReason);
            letEventsRun();
            ui::testing::replaceText(box, QString::fromLatin1(slip.typed));
            ui.clearCalls();
            ui.answerMessage(Answer::OK);
            QTest::mouseClick(&control<QPushButton>(*window, QString::fromLatin1(button)), Qt::LeftButton);
            letEventsRun();
            ASSERT_EQ(ui.messages().size(), 1u) << ui.messages().back().title.toStdString();
            EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Setting Replaced"));
            EXPECT_THAT(salesListDates(), IsEmpty());
            ASSERT_TRUE(frmImportFromPOS::isLoaded());
            EXPECT_EQ(QApplication::focusWidget(), &box);
            // The value put back stands selected: the key typed next replaces it.
            const QString shown = box.text();
            EXPECT_EQ(box.selectedText(), shown);
            ui::testing::typeWhereFocused(QStringLiteral("7"));
            EXPECT_EQ(box.text(), QStringLiteral("7"));
            box.setText(shown);
            window = &reopen(*window);
        }
}

// A setup stored with an override date or time that makes no date, run without its box entered: the
// import refuses it in words and puts the user in the box at fault, so that what is typed next mends it.
TEST_F(ImportFromPOSOptionsTest, ARunRefusedForTheOverrideDatePutsTheUserInItsBox)
{
    struct Case {
        const char* name;
        const char* date;
        const char* time;
        const char* box;
    };
    const Case cases[] = {
        {"ADateThatIsNoDate", "3/32/2022", "9:30", "txtDate"},
        {"ATimeThatIsNoTime", "3/8/2022", "25:99", "txtTime"},
    };
    const QString folder = path(QStringLiteral("exports")) + u'/';
    QDir().mkpath(folder);
    setModule(QStringLiteral("Korvane Universal File"));
    frmImportFromPOS* window = &openOptions();
    importUniversalFile(*window, folder);
    click(control<QAbstractButton>(*window, QStringLiteral("opt"), 1)); // override the files' dates
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(writeUniversalFile(folder));
        // As an earlier version may have stored it: the window shows it as it opens.
        window->Unload();
        letEventsRun();
        company().execute(
            QStringLiteral("UPDATE [General Setups] SET M1 = ?, M2 = ? WHERE [Number] = ?"),
            {Value(QString::fromLatin1(c.date)), Value(QString::fromLatin1(c.time)), Value(m_setup)});
        window = &frmImportFromPOS::instance();
        window->setTag(QString::number(m_setup));
        window->Show();
        letEventsRun();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);

        click(control<QPushButton>(*window, QStringLiteral("cmdExecute")));
        letEventsRun();

        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("POS Import Error"));
        EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers] WHERE [Type] = 'SS'")).toLong(),
                  0);
        EXPECT_EQ(QApplication::focusWidget(), &control<ui::TextBox>(*window, QString::fromLatin1(c.box)));
        // The box left is mended as its own rule mends it.
        ui.answerMessage(Answer::OK);
        leave(control<ui::TextBox>(*window, QString::fromLatin1(c.box)));
    }
}

// A setting typed over and Run pressed by its key (Alt+R) at once: a setting the rule replaces (an ID the
// point of sale does not write, a polling file date that is no date) is told, and the import does not run:
// the window stays with the box showing what was put there, the focus in it.
TEST_F(ImportFromPOSOptionsTest, RunByItsKeyStopsAtASettingReplaced)
{
    struct Case {
        const char* module;
        int setting;
        const char* typed;
    };
    const Case cases[] = {
        {"Sable V. 3.0+", 1, "AB"},
        {"TECCOMM 3.321 for the TEC FDS-300", 2, "2/30/2012"},
    };
    const QString folder = path(QStringLiteral("exports")) + u'/';
    QDir().mkpath(folder);
    const auto runByKey = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_R, Qt::AltModifier);
        QTest::qWait(250);
        letEventsRun();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        setModule(QString::fromLatin1(c.module));
        frmImportFromPOS& window = openOptions();
        // An import Run would carry out: lists made from the files of the folder, no link listing.
        click(this->box(window, 0));
        click(this->box(window, 2));
        showUniv(window);
        ui::TextBox& pathBox = control<ui::TextBox>(window, QStringLiteral("txtPath"));
        ui::testing::replaceText(pathBox, folder);
        leave(pathBox);
        ui::TextBox& box = setting(window, c.setting);
        box.setFocus(Qt::TabFocusReason);
        letEventsRun();
        ui::testing::replaceText(box, QString::fromLatin1(c.typed));
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        runByKey();
        ASSERT_EQ(ui.messages().size(), 1u) << ui.messages().back().title.toStdString();
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Setting Replaced"));
        EXPECT_TRUE(frmImportFromPOS::isLoaded());
        EXPECT_EQ(QApplication::focusWidget(), &box);
        EXPECT_NE(box.text(), QString::fromLatin1(c.typed));
        // Run again, the setting shown before the user: the import runs, and finds no file in the folder.
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        ui.answerMessage(Answer::OK);
        runByKey();
        ASSERT_EQ(ui.messages().size(), 2u);
        EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Path and File Not Found"));
        EXPECT_EQ(ui.messages()[1].title, QStringLiteral("Importing Process Complete"));
        window.Unload();
        letEventsRun();
    }
}

TEST_F(ImportFromPOSOptionsTest, AUserSetsUpTheUniversalFileRunsItAndGetsTheRecordListing)
{
    const QString folder = path(QStringLiteral("exports")) + u'/';
    QDir().mkpath(folder);
    ASSERT_TRUE(writeUniversalFile(folder));
    setModule(QStringLiteral("Korvane Universal File"));

    frmImportFromPOS& window = openOptions();
    importUniversalFile(window, folder);

    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("POS Import Record Listing Printing Completed"));
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("POS Import Process Complete"));
    EXPECT_EQ(ui.messages()[1].text, QStringLiteral("1 list was created."));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers] WHERE [Type] = 'SS'")).toLong(), 1);
    const QStringList report = column(QStringLiteral("SELECT [Line] FROM [Report Text]"));
    ASSERT_GE(report.size(), 7);
    EXPECT_TRUE(report[1].startsWith(QStringLiteral("POS Import Record Listing Page 1")));
    EXPECT_TRUE(report[5].startsWith(QStringLiteral("UNIV"))) << report[5].toStdString();
}

} // namespace
