/*
 * Drives the print options window as a user would and checks the outcome in three places: the
 * controls, the stored rows in General Setups and Selections, and the report in its table, viewer
 * or file. Most tests get a setup row, change it or its selection sets by SQL, and open the window
 * through openOptions. The window is a single shared instance, so its state has to be loaded again
 * before a change made behind its back can show. Answers to message, file and print dialogs are
 * queued before the click that raises them, and pending events are run after steps whose effect
 * may come later.
 */
#include <algorithm>
#include <functional>

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QRegularExpression>

#include "finders/frmGroupSelect.h"
#include "lists/ListPrintFixture.h"
#include "lists/core/ProcessSetups.h"
#include "lists/frmListMain.h"
#include "lists/frmListPrintOptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/frmReportViewer.h"

// The Print Lists options window on its setup row: what it shows and stores, its selection sets, and
// Run to the preview, a file and the printer.
namespace {

using namespace vesk;
using lists::frmListPrintOptions;
using ui::Answer;
using ui::testing::CallKind;
using ui::testing::chooseEntry;
using ui::testing::click;
using ui::testing::control;
using ui::testing::letEventsRun;

class ListPrintOptionsWindow : public ListPrintTest {
protected:
    // Looks the row up by the setup name, which the window also shows in its label lbl. Tests that
    // need other starting values change this row with an UPDATE.
    qint32 immediateSetup()
    {
        return lists::FindOrCreateImmediateSetup(company(), QStringLiteral("List Print Immediate"))
            .value(u"Number")
            .toLong();
    }
    // Joins the thirteen option fields into one string, so a single comparison shows whether
    // anything in the row was touched. The bars keep neighbours apart: 1 and 12 give 1|12, while
    // 11 and 2 give 11|2.
    QString row(qint32 setup)
    {
        return column(QStringLiteral(
                          "SELECT N1 & '|' & N2 & '|' & N3 & '|' & N4 & '|' & N5 & '|' & N6 & '|' & N7 "
                          "& '|' & N8 & '|' & N9 & '|' & N10 & '|' & N11 & '|' & N12 & '|' & N13 FROM "
                          "[General Setups] WHERE [Number] = %1")
                          .arg(setup))
            .value(0);
    }
    double field(qint32 setup, const char* name)
    {
        return value(QStringLiteral("SELECT [%1] FROM [General Setups] WHERE [Number] = %2")
                         .arg(QString::fromLatin1(name))
                         .arg(setup))
            .toDouble();
    }
    QStringList selections(const QString& group)
    {
        QStringList rows =
            column(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = '%1'").arg(group));
        // The query asks for no order, so the rows are sorted here to make comparisons steady. The
        // tilde comes after the letters, which puts ~MARKALL last.
        rows.sort();
        return rows;
    }

    // The setup number travels as text in the window's tag and the current list in a hidden
    // carrier label. Both are set before Show, so the window finds them when it loads its row.
    frmListPrintOptions& openOptions(qint32 setup, const QString& current = QStringLiteral("OH00000901"))
    {
        frmListPrintOptions& window = frmListPrintOptions::instance();
        window.setTag(QString::number(setup));
        window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(current);
        window.Show();
        letEventsRun();
        return window;
    }

    static ui::OptionButton& option(frmListPrintOptions& window, int index)
    {
        return control<ui::OptionButton>(window, QStringLiteral("optListProcess"), index);
    }
    // Boxes 0 and 1 are the All boxes of the two selection sets and have no N field. Box 2 is
    // stored in N5, and boxes 3 to 9 in the field numbered four higher, so box 5 is N9 and box 9
    // is N13.
    static QCheckBox& box(frmListPrintOptions& window, int index)
    {
        return control<QCheckBox>(window, QStringLiteral("chkListProcess"), index);
    }
    static QString summary(frmListPrintOptions& window, int index)
    {
        return control<QLabel>(window, QStringLiteral("lblSelections"), index).text();
    }
    static ui::ComboBox& combo(frmListPrintOptions& window, const char* name)
    {
        return control<ui::ComboBox>(window, QString::fromLatin1(name));
    }
    static ui::TextBox& copies(frmListPrintOptions& window)
    {
        return control<ui::TextBox>(window, QStringLiteral("txtListPrintQty"));
    }
    // Reads the text colour from the widget's palette and not from drawn pixels, so it does not
    // depend on the platform's look.
    static QColor colourOf(QWidget& widget) { return widget.palette().color(QPalette::WindowText); }
    // Tab has to be pressed while the widget has the focus, so events run once between taking the
    // focus and the key, and once more for whatever the window does when the focus moves on.
    static void leave(QWidget& widget)
    {
        widget.setFocus();
        letEventsRun();
        ui::testing::pressKey(widget, Qt::Key_Tab);
        letEventsRun();
    }
    static ui::ReportControl& viewer() { return shell::frmReportViewer::instance().reportControl(); }
};

TEST_F(ListPrintOptionsWindow, AFreshRowShowsItsZerosAndLoadingStoresNothing)
{
    const qint32 setup = immediateSetup();
    // Taken before the window opens, so that a write made while loading would show up as a
    // difference at the end.
    const QString before = row(setup);
    frmListPrintOptions& window = openOptions(setup);

    EXPECT_EQ(window.windowTitle(), QStringLiteral("'Print Lists' Process Options"));
    EXPECT_EQ(control<QLabel>(window, QStringLiteral("lbl")).text(), QStringLiteral("List Print Immediate"));
    EXPECT_TRUE(option(window, 0).value());
    EXPECT_FALSE(option(window, 1).value());
    EXPECT_EQ(combo(window, "cboFormatType").currentText(),
              QStringLiteral("Entry (with blanks for writing in new data)"));
    EXPECT_EQ(combo(window, "cboOutputType").currentText(), QStringLiteral("Screen"));
    EXPECT_EQ(combo(window, "cboSpaces").currentText(), QStringLiteral("0"));
    EXPECT_EQ(copies(window).text(), QStringLiteral("0"));
    // The first two of these boxes reflect the selection sets and not the row, so they are clear
    // because nothing has been selected yet.
    for (int index = 0; index <= 9; ++index)
        EXPECT_FALSE(box(window, index).isChecked()) << index;
    EXPECT_EQ(summary(window, 0), QStringLiteral("None Selected"));
    EXPECT_EQ(summary(window, 1), QStringLiteral("None Selected"));
    EXPECT_TRUE(control<QGroupBox>(window, QStringLiteral("fraLineControls")).isVisible());

    // Coming back to the window loads it again, and stores nothing either.
    switchAwayAndBack(window);
    EXPECT_EQ(row(setup), before);
    EXPECT_TRUE(ui.messages().empty());
}

// Each case makes one choice and reads its field straight from the table, with no closing or
// saving step in between. That is what proves the store happens at once.
TEST_F(ListPrintOptionsWindow, EveryChoiceIsStoredTheMomentItIsMade)
{
    const qint32 setup = immediateSetup();
    frmListPrintOptions& window = openOptions(setup);
    struct Case {
        const char* name;
        std::function<void()> act;
        const char* field;
        double stored;
    };
    // The order counts. A fresh row already has the current list chosen, so the selected lists
    // come first to make both clicks real changes, and the bins are cleared by a second click on
    // the box ticked just before. A ticked box is stored as -1, not 1.
    const Case cases[] = {
        {"selected lists", [&] { click(option(window, 1)); }, "N1", 1},
        {"current list", [&] { click(option(window, 0)); }, "N1", 0},
        {"posting format", [&] { chooseEntry(combo(window, "cboFormatType"), 1); }, "N2", 1},
        {"file output", [&] { chooseEntry(combo(window, "cboOutputType"), 2); }, "N3", 2},
        {"three spaces", [&] { chooseEntry(combo(window, "cboSpaces"), 3); }, "N6", 3},
        {"bar codes", [&] { click(box(window, 2)); }, "N5", -1},
        {"vendor", [&] { click(box(window, 3)); }, "N7", -1},
        {"package", [&] { click(box(window, 4)); }, "N8", -1},
        {"stock", [&] { click(box(window, 5)); }, "N9", -1},
        {"cost", [&] { click(box(window, 6)); }, "N10", -1},
        {"classes", [&] { click(box(window, 7)); }, "N11", -1},
        {"unit and extended costs", [&] { click(box(window, 8)); }, "N12", -1},
        {"bins", [&] { click(box(window, 9)); }, "N13", -1},
        {"bins cleared", [&] { click(box(window, 9)); }, "N13", 0},
        {"copies typed", [&] { ui::testing::replaceText(copies(window), QStringLiteral("12")); }, "N4", 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.act();
        EXPECT_EQ(field(setup, c.field), c.stored);
    }
    EXPECT_EQ(copies(window).text(), QStringLiteral("12"));
    // A letter is no part of a number of copies: refused in words, it never makes 1x2 into 12.
    ui.answerMessage(ui::Answer::OK);
    // The 1 is accepted and stored before the x is refused, so both the box and N4 end at 1. The
    // answer is queued beforehand because the message comes up during the typing.
    ui::testing::replaceText(copies(window), QStringLiteral("1x"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], ui::testing::entryRefusal(QStringLiteral(
                                    "The Copies '1x' is not a number: the 'x' was left out.  Type "
                                    "the copies with digits and a point, such as 0.5.")));
    EXPECT_EQ(copies(window).text(), QStringLiteral("1"));
    EXPECT_EQ(field(setup, "N4"), 1);
    // A lone point could still become a number, so it raises no message while typed; the message
    // count is still 1 at the end of the test. On leaving the box it turns into 0, and 0 is
    // stored.
    ui::testing::replaceText(copies(window), QStringLiteral("."));
    leave(copies(window));
    EXPECT_EQ(copies(window).text(), QStringLiteral("0"));
    EXPECT_EQ(field(setup, "N4"), 0);

    // What was stored shows at the next opening.
    window.Unload();
    letEventsRun();
    frmListPrintOptions& again = openOptions(setup);
    // These follow from the last case for each field in the table above: N2 is 1, N6 is 3, N12 was
    // ticked, and N13 was ticked and then cleared.
    EXPECT_EQ(combo(again, "cboFormatType").listIndex(), 1);
    EXPECT_EQ(combo(again, "cboSpaces").listIndex(), 3);
    EXPECT_TRUE(box(again, 8).isChecked());
    EXPECT_FALSE(box(again, 9).isChecked());
    EXPECT_EQ(ui.messages().size(), 1u);
}

TEST_F(ListPrintOptionsWindow, TheSummaryHidesTheLineOptionsAndTheCurrentListGreysTheSets)
{
    const qint32 setup = immediateSetup();
    frmListPrintOptions& window = openOptions(setup);
    auto& lines = control<QGroupBox>(window, QStringLiteral("fraLineControls"));
    // Ticked before the frame is hidden, so that the last check on it shows that hiding and
    // showing the frame keeps the choice.
    click(box(window, 5));
    chooseEntry(combo(window, "cboFormatType"), 2);
    EXPECT_FALSE(lines.isVisible());
    chooseEntry(combo(window, "cboFormatType"), 0);
    EXPECT_TRUE(lines.isVisible());
    EXPECT_TRUE(box(window, 5).isChecked());

    const QColor grey(128, 128, 128);
    QWidget& listSources = control<QWidget>(window, QStringLiteral("cmdListSources"));
    QWidget& summaryLabel = control<QWidget>(window, QStringLiteral("lblSelections"), 0);
    EXPECT_EQ(colourOf(listSources), grey);
    EXPECT_EQ(colourOf(summaryLabel), grey);
    // Grey is just a colour here: the button stays enabled, so a set can be prepared while the
    // current list is still the one chosen.
    EXPECT_TRUE(listSources.isEnabled());
    click(option(window, 1));
    EXPECT_EQ(colourOf(listSources), QColor(Qt::black));
    EXPECT_EQ(colourOf(box(window, 1)), QColor(Qt::black));
    EXPECT_EQ(colourOf(summaryLabel), QColor(0, 0, 192));
}

// The marker ~MARKALL is an ordinary row in the set. A set reads as All Selected when it holds the
// marker, as Some Selected when it holds other rows without it, and as None Selected when it is
// empty.
TEST_F(ListPrintOptionsWindow, TheAllBoxesAddAndRemoveOneMarkerBesideTheChosenRows)
{
    const qint32 setup = immediateSetup();
    const QString lists = lists::listPrintSourceSet(setup);
    const QString classes = lists::listPrintReportClassSet(setup);
    select(lists, {"OH00000901", "RE00000005"});
    select(classes, {"~MARKALL"});
    frmListPrintOptions& window = openOptions(setup);
    EXPECT_EQ(summary(window, 0), QStringLiteral("Some Selected"));
    EXPECT_EQ(summary(window, 1), QStringLiteral("All Selected"));
    EXPECT_TRUE(box(window, 1).isChecked());

    // The two chosen lists stay in the set beside the marker, so taking the marker out again
    // brings back Some Selected with the same two rows.
    click(box(window, 0));
    EXPECT_EQ(summary(window, 0), QStringLiteral("All Selected"));
    EXPECT_EQ(selections(lists), (QStringList{QStringLiteral("OH00000901"), QStringLiteral("RE00000005"),
                                              QStringLiteral("~MARKALL")}));
    click(box(window, 0));
    EXPECT_EQ(summary(window, 0), QStringLiteral("Some Selected"));
    EXPECT_EQ(selections(lists), (QStringList{QStringLiteral("OH00000901"), QStringLiteral("RE00000005")}));

    // This set held nothing but the marker, so removing it leaves no rows and the summary goes
    // straight from All to None.
    click(box(window, 1));
    EXPECT_EQ(summary(window, 1), QStringLiteral("None Selected"));
    EXPECT_TRUE(selections(classes).isEmpty());
}

TEST_F(ListPrintOptionsWindow, TheSelectionButtonsOpenTheGroupSelectionWindowOnTheirSets)
{
    const qint32 setup = immediateSetup();
    frmListPrintOptions& window = openOptions(setup);
    const struct {
        const char* button;
        QString group;
        const char* source;
    } cases[] = {
        {"cmdListSources", lists::listPrintSourceSet(setup), "Lists"},
        {"cmdReportClassRange", lists::listPrintReportClassSet(setup), "Report Classes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        window.Show();
        letEventsRun();
        click(control<QPushButton>(window, QString::fromLatin1(c.button)));
        letEventsRun();
        // Checked before the instance is fetched, so the labels read below belong to a window that
        // the button really opened.
        ASSERT_TRUE(finders::frmGroupSelect::isLoaded());
        finders::frmGroupSelect& selection = finders::frmGroupSelect::instance();
        EXPECT_EQ(selection.carrierLabel(QStringLiteral("lblGroup"))->text(), c.group);
        EXPECT_EQ(selection.carrierLabel(QStringLiteral("lblSourceObject"))->text(),
                  QString::fromLatin1(c.source));
        // Without this the window left from the first button would satisfy the loaded check for
        // the second one, even if that button did nothing.
        selection.Unload();
        letEventsRun();
    }
    // What the group selection window chose shows when the window is active again.
    select(lists::listPrintSourceSet(setup), {"OH00000901"});
    switchAwayAndBack(window);
    EXPECT_EQ(summary(window, 0), QStringLiteral("Some Selected"));
}

TEST_F(ListPrintOptionsWindow, HelpOptionsAndExit)
{
    frmListPrintOptions& window = openOptions(immediateSetup());
    click(control<QPushButton>(window, QStringLiteral("cmdHelp")));
    // This has to stop the test when it fails, since back() on an empty list of calls is
    // undefined.
    ASSERT_FALSE(ui.calls().empty());
    EXPECT_EQ(ui.calls().back(), (ui::testing::UiCall{CallKind::Help, QString(), QStringLiteral("50030")}));

    ui.answerMessage(Answer::OK);
    click(control<QPushButton>(window, QStringLiteral("cmdOutputOptions")));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Future Version Feature"));

    click(control<QPushButton>(window, QStringLiteral("cmdExit")));
    letEventsRun();
    EXPECT_FALSE(frmListPrintOptions::isLoaded());
}

// Two lists are stored so that the serial number in the report tells which one was printed. First
// no list window is open and the list from the carrier label is used; then a list window shows the
// other list, and that one wins although the label still names the first.
TEST_F(ListPrintOptionsWindow, RunPrintsTheListTheListWindowShowsElseTheOneHandedOver)
{
    addCountList();
    addList({.type = QStringLiteral("RE"), .serial = 5, .reportClass = QStringLiteral("Food")});
    const qint32 setup = immediateSetup();
    company().execute(QStringLiteral("UPDATE [General Setups] SET N2 = 2 WHERE [Number] = %1").arg(setup));

    frmListPrintOptions& window = openOptions(setup, QStringLiteral("RE00000005"));
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    // The text "S/N: " is five characters long and a list number ten, two letters and eight
    // digits, hence mid(5, 10). If no such line exists, value(0) gives an empty string and the
    // comparison fails without a crash.
    EXPECT_EQ(reportLines().filter(QStringLiteral("S/N: ")).value(0).mid(5, 10),
              QStringLiteral("RE00000005"));
    EXPECT_TRUE(shell::frmReportViewer::isLoaded());

    openListWindow(QStringLiteral("OH00000901"));
    frmListPrintOptions::instance().Show();
    letEventsRun();
    click(control<QPushButton>(frmListPrintOptions::instance(), QStringLiteral("cmdExecute")));
    EXPECT_EQ(reportLines().filter(QStringLiteral("S/N: ")).value(0).mid(5, 10),
              QStringLiteral("OH00000901"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ListPrintOptionsWindow, ThePreviewBreaksItsPagesWhereTheReportDoes)
{
    // The page length is the 57 set in the fixture's constructor. The 120 items split into 49 + 49
    // + 22, and the stored report comes to 114 + 7 + 22 = 143 lines.
    const QString combo = addLongList(500, 120);
    frmListPrintOptions& window = openOptions(immediateSetup(), combo);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    const QStringList lines = reportLines();
    // Two full pages of 49 items each, and a third with the header and the last 22.
    EXPECT_EQ(lines.size(), 57 * 2 + 7 + 22);
    // The page headers in the stored text and the pages of the viewer's document are counted
    // separately, so the test fails if the preview breaks its pages at another length than the
    // report.
    EXPECT_EQ(lines.filter(QRegularExpression(QStringLiteral("^Page: \\d+ Ser"))).size(), 3);
    EXPECT_EQ(viewer().document().pageCount(), 3);
}

TEST_F(ListPrintOptionsWindow, FileOutputWritesTheChosenFileAndACancelledDialogPrintsNothing)
{
    addCountList();
    const qint32 setup = immediateSetup();
    company().execute(QStringLiteral("UPDATE [General Setups] SET N3 = 2 WHERE [Number] = %1").arg(setup));
    frmListPrintOptions& window = openOptions(setup);
    auto& run = control<QPushButton>(window, QStringLiteral("cmdExecute"));

    const QString rtf = path(QStringLiteral("Count.RTF"));
    ui.answerFile(rtf);
    click(run);
    QFile written(rtf);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().startsWith("{\\rtf"));
    // The viewer must have let go of the file name once the file is written, or the next report
    // shown would be tied to it as well.
    EXPECT_EQ(viewer().exportFile(), QString());

    // A cancelled dialog stops Run: the report is not made again and no earlier file is written.
    company().execute(QStringLiteral("DELETE FROM [Report Text]"));
    // With the report table emptied and the first file gone, a line or file found after the
    // cancelled run can only have been made by that run.
    QFile::remove(rtf);
    ui.clearCalls();
    ui.answerFile(std::nullopt);
    click(run);
    EXPECT_FALSE(QFile::exists(rtf));
    EXPECT_TRUE(reportLines().isEmpty());
    EXPECT_TRUE(ui.messages().empty());

    // The name is refused for its extension before the report is made, which is why the table
    // emptied earlier is still empty after the message.
    ui.answerFile(path(QStringLiteral("Count.txt")));
    ui.answerMessage(Answer::OK);
    click(run);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], (ui::Message{.title = QStringLiteral("Invalide Output File"),
                                             .text = QStringLiteral(
                                                 "No HTML or RTF file was selected for output.  Name a valid "
                                                 "output file or choose another output type."),
                                             .icon = ui::Icon::Critical}));
    EXPECT_TRUE(reportLines().isEmpty());

    // A run refused by the process keeps no file for a later report.
    company().execute(QStringLiteral("UPDATE [General Setups] SET N1 = 1 WHERE [Number] = %1").arg(setup));
    // The UPDATE goes past the window, so it has to be activated again to load N1 = 1. No lists
    // are selected for this setup, so the process has nothing to print and refuses after the file
    // name has already been given.
    switchAwayAndBack(window);
    ui.answerFile(path(QStringLiteral("Refused.htm")));
    ui.answerMessage(Answer::OK);
    click(run);
    EXPECT_EQ(viewer().exportFile(), QString());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Refused.htm"))));
}

TEST_F(ListPrintOptionsWindow, PrinterOutputShowsTheReportAndOffersToPrintIt)
{
    addCountList();
    const qint32 setup = immediateSetup();
    company().execute(QStringLiteral("UPDATE [General Setups] SET N3 = 1 WHERE [Number] = %1").arg(setup));
    frmListPrintOptions& window = openOptions(setup);
    // Declines the print dialog, so nothing is sent to a printer. The test asks that the report is
    // shown all the same and that printing is offered exactly once.
    ui.answerPrint(false);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    EXPECT_TRUE(shell::frmReportViewer::isLoaded());
    EXPECT_EQ(std::count_if(ui.calls().begin(), ui.calls().end(),
                            [](const ui::testing::UiCall& call) { return call.kind == CallKind::Print; }),
              1);
}

// Goes the whole way from the list window, without openOptions: the button there has to pass on
// the setup and the current list by itself. The row is untouched, so the first run uses the entry
// format and the screen.
TEST_F(ListPrintOptionsWindow, FromWorklistsTheCurrentCountIsPrintedToThePreviewAndToAnHtmlFile)
{
    addCountList();
    lists::frmListMain& listWindow = openListWindow(QStringLiteral("OH00000901"));
    // The print button sits on this tab, so the tab is brought to the front before the click.
    ui::testing::chooseTab(control<QTabWidget>(listWindow, QStringLiteral("VSIndexMain")), 2);
    click(control<QPushButton>(listWindow, QStringLiteral("cmdNowPrintCurrent")));
    letEventsRun();
    frmListPrintOptions& window = frmListPrintOptions::instance();
    ASSERT_TRUE(window.isVisible());
    EXPECT_TRUE(option(window, 0).value());
    EXPECT_EQ(combo(window, "cboFormatType").listIndex(), 0);

    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    EXPECT_TRUE(shell::frmReportViewer::isLoaded());
    const ui::ReportDocument& document = viewer().document();
    EXPECT_GE(document.pageCount(), 1);
    const QStringList lines = reportLines();
    // Stops the test if the report is too short, because the next checks index into the lines
    // directly.
    ASSERT_GT(lines.size(), 8);
    EXPECT_EQ(lines[1], QStringLiteral("Title: Week 1 Count Type: Stock On Hand Log"));
    EXPECT_EQ(lines[7], QStringLiteral("Tomatoes, Roma               9001 ________ Case     "));

    // The choice is stored as soon as it is made, so the next click on the same button writes a
    // file with no other step.
    chooseEntry(combo(window, "cboOutputType"), 2);
    const QString html = path(QStringLiteral("count.htm"));
    ui.answerFile(html);
    click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
    QFile written(html);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString page = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(page.contains(QStringLiteral("Title: Week 1 Count Type: Stock On Hand Log")));
    EXPECT_TRUE(page.contains(QStringLiteral("Tomatoes, Roma")));
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
