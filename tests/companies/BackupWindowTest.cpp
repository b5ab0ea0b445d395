// The backup window from the Files menu: the company backed up and restored through its controls, the
// folders it keeps, and the runs it refuses.
#include <algorithm>
#include <string_view>
#include <vector>

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QThread>

#include "BackupFixture.h"
#include "HoldingWindow.h"
#include "companies/CompaniesFinder.h"
#include "companies/CompanyWindows.h"
#include "companies/frmBackup.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using companies::frmBackup;
using vesk::ui::Answer;

// Each test drives the real window through its controls and answers the message boxes from a
// script. The answers are queued in the order the questions will come, before the click that
// raises them. Checks then look at what is left in three places: the controls, the list of
// messages shown, and the files and databases in the test's own folder.
class BackupWindowTest : public ShellWindowTest {
protected:
    // The windows are registered here because open() finds the backup window by its caption. The
    // backup folder is only named, not made, so the first run into it has to ask whether to create
    // it, and a refused run can be shown to have made nothing.
    BackupWindowTest()
    {
        companies::registerCompanyWindows();
        openSampleCompany();
        session.strCompanyDbFile = path(QStringLiteral("vesk.mdb"));
        m_backup = QDir(programFolder()).filePath(QStringLiteral("Backup")) + u'/';
    }
    frmBackup& open(int tab = 0)
    {
        shell::OpenWindowByCaption(QStringLiteral("Backup, Copy and Archive Window"), Value(qint16(tab)));
        letEventsRun();
        return frmBackup::instance();
    }
    // The answers to all questions the button raises must be queued before this is called. The
    // events are run after the click so that the checks that follow see the finished state.
    void press(QPushButton* button)
    {
        click(*button);
        letEventsRun();
    }
    // Entry 0 is Backup and entry 1 is Restore. This sets the entry directly; the tests that care
    // about the user's own choice use chooseEntry on the box instead.
    void chooseFunction(frmBackup& window, int function)
    {
        window.cbo(0)->setListIndex(function);
        letEventsRun();
    }
    QString itemName() { return itemNameIn(session.dbCompany); }
    void renameItem(const QString& name) { renameItemIn(session.dbCompany, name); }
    // Reads the company row marked active (-1) through a connection of its own, so it sees only
    // what has been committed to the system database, not what the window still holds. A Null path
    // comes back as an empty string. The row must exist, as the end of the recordset is not
    // checked.
    QString storedMainCopyPath()
    {
        db::Database system = db::Database::open(path(QStringLiteral("vesksys.mdb")));
        db::Recordset row = system.openRecordset(
            QStringLiteral("SELECT [Main Copy Path] FROM [User's Companies] WHERE [Active] = -1"),
            db::RecordsetType::Snapshot);
        const Value value = row.value(u"Main Copy Path");
        return value.isNull() ? QString() : value.toText();
    }
    // Ends in a slash, so a file name can be appended to it directly and the text compares equal
    // to what the folder boxes show.
    QString m_backup;
};

TEST_F(BackupWindowTest, TheCompanyBackedUpIsRestoredAsItWasThroughTheWindow)
{
    // Taken before anything is changed, so the restored name is compared with the company's own
    // data and not with a fixed text.
    const QString before = itemName();
    frmBackup& window = open();
    EXPECT_FALSE(window.SSPanel2->isVisible());

    // Backup: the work file into a new folder, saved with the company.
    window.chk(0)->setChecked(true);
    replaceText(*window.txt(0), m_backup);
    // Saves the typed folder with the company. The restore below relies on it: its source box is
    // expected to show this folder without anything being typed again.
    press(window.cmdReset(5));
    ui.answerMessage(Answer::Yes); // create the backup folder
    ui.answerMessage(Answer::OK);  // the summary
    ui.answerMessage(Answer::OK);  // copied
    press(window.cmdExecute);
    // One file, because only the work file is ticked. The count would rise with each further type
    // copied.
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 file(s) copied successfully."));
    EXPECT_TRUE(QFileInfo::exists(m_backup + QStringLiteral("vesk.bak")));

    // Changed after the copy was made, so a restore that did nothing would leave this name behind
    // and fail the comparison below.
    renameItem(QStringLiteral("Onions Changed"));

    // Restore: the saved folder is the source, the company's data folder the target.
    chooseFunction(window, 1);
    // isVisibleTo asks whether the panel would show if the window did, so the answer does not
    // depend on the window being on the screen.
    EXPECT_TRUE(window.SSPanel2->isVisibleTo(&window));
    EXPECT_EQ(window.txt(4)->text(), m_backup);
    // The tick made for the backup does not carry over to Restore, so the work file is ticked
    // again.
    window.chk(0)->setChecked(true);
    ui.answerMessage(Answer::OK); // the work file kept under its number
    ui.answerMessage(Answer::OK); // the summary
    ui.answerMessage(Answer::OK); // copied
    press(window.cmdExecute);
    // The restore replaces the file of the open company. The test stops here if it was not opened
    // again, since the next line reads through that connection.
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(), before);
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("Vesk.001"))));

    press(window.cmdToolBarExit);
    EXPECT_EQ(storedMainCopyPath(), m_backup);
}

TEST_F(BackupWindowTest, TheCompanyZippedBesideItsPlainBackupIsUnzippedAsItWas)
{
    const QString before = itemName();
    const QString zipped = QDir(programFolder()).filePath(QStringLiteral("Zipped")) + u'/';
    // No Save is pressed for this first, plain backup: the run takes the folder as typed. Only the
    // folder of the archives is saved later, and so that one becomes the source of the restore.
    frmBackup& window = open();
    window.chk(0)->setChecked(true);
    replaceText(*window.txt(0), m_backup);
    ui.answerMessage(Answer::Yes); // create the backup folder
    ui.answerMessage(Answer::OK);  // the summary
    ui.answerMessage(Answer::OK);  // copied
    press(window.cmdExecute);

    chooseEntry(*window.cboMethod, QStringLiteral("Zip"));
    // Ticked again without regard to what the first run left: setting a tick that is already on
    // changes nothing.
    window.chk(0)->setChecked(true);
    replaceText(*window.txt(0), zipped);
    press(window.cmdReset(5));
    // Two answers and not three, as a zip run shows no summary before it starts. The same holds
    // for the unzip below.
    ui.answerMessage(Answer::Yes); // create the folder of the archives
    ui.answerMessage(Answer::OK);  // zipped
    press(window.cmdExecute);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 file(s) zipped successfully."));
    // The zip went to another folder, so the plain copy made before must still be there beside it.
    EXPECT_TRUE(QFileInfo::exists(m_backup + QStringLiteral("vesk.bak")));
    EXPECT_TRUE(QFileInfo::exists(zipped + QStringLiteral("vesk.zip")));

    renameItem(QStringLiteral("Onions Changed"));

    // The saved folder of the archives is the source; the work file is kept under its number.
    chooseFunction(window, 1);
    EXPECT_EQ(window.txt(4)->text(), zipped);
    window.chk(0)->setChecked(true);
    ui.answerMessage(Answer::OK); // the work file kept
    ui.answerMessage(Answer::OK); // unzipped
    press(window.cmdExecute);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 file(s) unzipped successfully."));
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(), before);
    // The unzip keeps the replaced file as vesk.001, while the plain restore writes Vesk.001. The
    // spelling matters on a file system that tells upper from lower case.
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("vesk.001"))));
}

// A window that cannot be closed (it holds what its user must finish) stops a restore, plain or zipped, in
// words, before anything is replaced: the company keeps what it holds, no kept copy is left, and the
// window stays open. A backup, which replaces nothing of the company, goes on past it.
TEST_F(BackupWindowTest, AWindowThatStaysOpenStopsARestoreBeforeAnythingIsReplaced)
{
    // Shown before the backup window, so it is already open when the first restore tries to close
    // the other windows.
    frmHolding::instance().Show();
    frmBackup& window = open();
    for (const char* method : {"Copy", "Zip"}) {
        SCOPED_TRACE(method);
        // Each method gets a folder of its own name, so the question whether to create it comes in
        // both rounds and the queued answers stay in step.
        const QString folder = QDir(programFolder()).filePath(QString::fromLatin1(method)) + u'/';
        // The first round ends on Restore, so the second has to go back to Backup before it can
        // make its copy.
        chooseFunction(window, 0);
        chooseEntry(*window.cboMethod, QString::fromLatin1(method));
        window.chk(0)->setChecked(true);
        replaceText(*window.txt(0), folder);
        press(window.cmdReset(5));
        ui.answerMessage(Answer::Yes); // create the folder
        // The method is a plain C string. Comparing it through a string_view compares the letters;
        // two bare pointers would compare addresses.
        if (method == std::string_view("Copy"))
            ui.answerMessage(Answer::OK); // the summary
        ui.answerMessage(Answer::OK);     // copied or zipped
        press(window.cmdExecute);
        ASSERT_TRUE(ui.messages().back().text.endsWith(QStringLiteral("successfully.")));

        // The name differs by round, "Onions Copy" and then "Onions Zip", so the second round
        // cannot pass on what the first one left.
        const QString changed = QStringLiteral("Onions %1").arg(method);
        renameItem(changed);
        chooseFunction(window, 1);
        ASSERT_EQ(window.txt(4)->text(), folder);
        window.chk(0)->setChecked(true);
        // Drops the messages of the backup, so the restore's own start at index 0: first the kept
        // work file, then the window that stayed open. A count of exactly two also shows that no
        // message of success followed.
        ui.clearCalls();
        ui.answerMessage(Answer::OK); // the work file kept under its number
        ui.answerMessage(Answer::OK); // the window that stayed open
        press(window.cmdExecute);

        ASSERT_EQ(ui.messages().size(), 2u);
        EXPECT_EQ(ui.messages()[1].title, QStringLiteral("Close the Other Windows"));
        EXPECT_EQ(ui.messages()[1].text,
                  QStringLiteral("Another Vesk window could not be closed.  Finish or cancel what it holds, "
                                 "close it, and try again."));
        EXPECT_EQ(ui.messages()[1].icon, ui::Icon::Exclamation);
        ASSERT_TRUE(session.dbCompany.isOpen());
        EXPECT_EQ(itemName(), changed);
        // The pattern looks only at the endings, so it finds a kept copy under either spelling,
        // Vesk.001 or vesk.001, as well as a file left half way under .keeping.
        EXPECT_EQ(QDir(programFolder()).entryList({QStringLiteral("*.001"), QStringLiteral("*.keeping")}),
                  QStringList());
        EXPECT_TRUE(frmHolding::isLoaded());
    }
    // Lets the holding window be closed again now that the test is done with it.
    frmHolding::instance().refuses = false;
}

// The wheel over the Function box while the user types a folder leaves Backup as it is.
TEST_F(BackupWindowTest, TheWheelOverTheFunctionBoxChangesNothingWhileTheUserTypesAFolder)
{
    frmBackup& window = open();
    replaceText(*window.txt(0), m_backup);

    // Backup is the first entry, so only a turn towards the later entries could change the box.
    // The typing before it left the focus in the folder box, which must keep it.
    turnWheel(*window.cbo(0), -1);
    letEventsRun();

    EXPECT_EQ(window.cbo(0)->currentText(), QStringLiteral("Backup"));
    EXPECT_FALSE(window.SSPanel2->isVisibleTo(&window));
    EXPECT_TRUE(window.txt(0)->hasFocus());
    EXPECT_EQ(window.txt(0)->text(), m_backup);
}

TEST_F(BackupWindowTest, RunRefusesWithoutAFileTypeAndOnTheArchiveAndRepairTabs)
{
    const struct {
        const char* name;
        int tab;
        const char* title;
    } cases[] = {
        {"no file type ticked", 0, "No File Types Selected"},
        {"archive tab", 1, "Disabled Feature"},
        {"repair tab", 2, "Disabled Feature"},
    };
    frmBackup& window = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The ticks are cleared in every round. The archive and repair tabs therefore answer
        // "Disabled Feature" although no file type is ticked either, which shows that the tab is
        // judged before the ticks.
        window.chk(0)->setChecked(false);
        window.chk(1)->setChecked(false);
        window.chk(2)->setChecked(false);
        window.VSIndex->setCurrentTab(c.tab);
        letEventsRun();
        ui.answerMessage(Answer::OK);
        press(window.cmdExecute);
        EXPECT_EQ(ui.messages().back().title, QString::fromLatin1(c.title));
    }
    EXPECT_FALSE(QFileInfo::exists(m_backup));
}

// Each function keeps its own work and archive file ticks: a file ticked to be backed up is not ticked to
// be restored over the company's own (nor the other way), and each tick is back when its function is.
TEST_F(BackupWindowTest, EachFunctionKeepsItsOwnFileTicks)
{
    frmBackup& window = open();
    // Reads the work file's tick and the archive file's tick at the moment it is called. The
    // archive tick sits on the second page and is read even while that page is hidden.
    const auto ticks = [&window] {
        return std::vector<bool>{window.chk(0)->isChecked(), window.chk(2)->isChecked()};
    };
    ASSERT_EQ(ticks(), (std::vector<bool>{false, false}));
    click(*window.chk(0));
    letEventsRun();
    chooseEntry(*window.cbo(0), QStringLiteral("Restore"));
    EXPECT_EQ(window.chk(0)->text(),
              QStringLiteral("Allow the backup work file (Vesk.bak) to be restored to the work folder."));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
    auto& fileTypes = *window.findChild<vesk::ui::TabStrip*>(QStringLiteral("C1Tab1"));
    // A click needs its control on show, so the page of the archive file is chosen first and the
    // first page is brought back afterwards.
    chooseTab(fileTypes, 1);
    click(*window.chk(2));
    letEventsRun();
    chooseTab(fileTypes, 0);
    chooseEntry(*window.cbo(0), QStringLiteral("Backup"));
    // Backup holds only the work file and Restore only the archive file. With opposite pairs,
    // ticks that were shared or swapped between the functions would show at once.
    EXPECT_EQ(ticks(), (std::vector<bool>{true, false}));
    chooseEntry(*window.cbo(0), QStringLiteral("Restore"));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, true}));
}

// Another company chosen in the finder starts with no file ticked, for either function: a file ticked to
// be restored over one company is not ticked to be restored over the next.
TEST_F(BackupWindowTest, AnotherCompanyChosenStartsWithNoFileTickedForEitherFunction)
{
    // Added before the window opens so that the finder lists it, and not active, so the sample
    // company stays the active one.
    onSystem(QStringLiteral(
        "INSERT INTO [User's Companies] ([Company Name], [Active]) VALUES ('Another Cafe', 0)"));
    frmBackup& window = open();
    const auto ticks = [&window] {
        return std::vector<bool>{window.chk(0)->isChecked(), window.chk(2)->isChecked()};
    };
    auto& fileTypes = *window.findChild<vesk::ui::TabStrip*>(QStringLiteral("C1Tab1"));
    // Ends on Restore with all four ticks set, so the check further down that the box reads Backup
    // also shows that choosing a company resets the function.
    for (const char* function : {"Backup", "Restore"}) {
        chooseEntry(*window.cbo(0), QString::fromLatin1(function));
        click(*window.chk(0));
        chooseTab(fileTypes, 1);
        click(*window.chk(2));
        chooseTab(fileTypes, 0);
        letEventsRun();
        ASSERT_EQ(ticks(), (std::vector<bool>{true, true})) << function;
    }

    ui::DataGrid& companies = *window.finder->grdPickList;
    const QAbstractItemModel& rows = *companies.model();
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.index(row, 0).data().toString() == u"Another Cafe")
            companies.setCurrentIndex(rows.index(row, 0));
    // Moving the current row alone is not the choice; this button takes it over, and the caption
    // is checked next to be sure that the other company is really the one shown.
    click(*window.finder->cmdPickListInsert);
    letEventsRun();
    ASSERT_EQ(window.lblUsersActive->text(), QStringLiteral("Another Cafe"));
    EXPECT_EQ(window.cbo(0)->currentText(), QStringLiteral("Backup"));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
    // The restore ticks are out of sight while Backup is chosen, so the function has to be changed
    // to see that they were cleared as well.
    chooseEntry(*window.cbo(0), QStringLiteral("Restore"));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false})) << "the restore ticks of the company before";
    chooseEntry(*window.cbo(0), QStringLiteral("Backup"));
    EXPECT_EQ(ticks(), (std::vector<bool>{false, false}));
}

// A program on the search path that leaves a mark beside itself when it runs.
QString installProgram(const QString& folder, const QString& name)
{
    QFile script(QDir(folder).filePath(name));
    script.open(QIODevice::WriteOnly);
    // In the shell $0 is the path the script was started by, so the mark lands beside the script
    // under its name with .ran added. That path, and not the program's, is what the caller gets
    // back.
    script.write("#!/bin/sh\ntouch \"$0.ran\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return script.fileName() + QStringLiteral(".ran");
}

// The program runs as a process of its own and may still be starting when the click returns. The
// file is looked for every 20 ms for up to 20 seconds, and once more at the end, so a mark that
// arrives just at the deadline still counts.
bool appears(const QString& file)
{
    QDeadlineTimer deadline(20000);
    while (!QFileInfo::exists(file) && !deadline.hasExpired())
        QThread::msleep(20);
    return QFileInfo::exists(file);
}

TEST_F(BackupWindowTest, TheOutsideProgramStartsOnlyWhenFoundAndTheUserAgrees)
{
    frmBackup& window = open();
    chooseEntry(*window.cboMethod, QStringLiteral("Outside Backup Program"));
    window.chk(0)->setChecked(true);

    ui.answerMessage(Answer::Cancel);
    press(window.cmdExecute);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Backup Information"));
    EXPECT_EQ(ui.messages().back().defaultButton, ui::DefaultButton::Second);
    EXPECT_TRUE(frmBackup::isLoaded());

    // The first answer agrees to the start, the second closes the message that the program was not
    // found. The window must survive this.
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    press(window.cmdExecute);
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Backup Program Not Available"));
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("MWBackup is not available.  Try another backup program."));
    EXPECT_TRUE(frmBackup::isLoaded());
    EXPECT_TRUE(mainWindow().isVisible());

    const QString mark = installProgram(m_dir.path(), QStringLiteral("Backup"));
    const QByteArray searchPath = qgetenv("PATH");
    // The test's folder goes in front so its script is found first. The old path stays behind it
    // because the script itself needs touch from there.
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + searchPath);
    chooseEntry(*window.cbo(1), QStringLiteral("Backup"));
    ui.answerMessage(Answer::OK);
    press(window.cmdExecute);
    // The environment belongs to the whole process, so the old path is put back before the checks
    // and does not reach later tests.
    qputenv("PATH", searchPath);
    EXPECT_FALSE(mainWindow().isVisible());
    EXPECT_FALSE(frmBackup::isLoaded());
    EXPECT_TRUE(appears(mark));
}

TEST_F(BackupWindowTest, RevertAndBrowseFillTheFolderBoxesAndACancelKeepsWhatWasTyped)
{
    frmBackup& window = open();
    replaceText(*window.txt(0), QStringLiteral("/saved/"));
    press(window.cmdReset(5));
    replaceText(*window.txt(0), QStringLiteral("/typed/"));
    // No folder stands for a cancelled dialog, which must leave the typed text alone. The next
    // answer comes without a closing slash and is shown with one: "/srv/backups" becomes
    // "/srv/backups/".
    ui.answerFolder(std::nullopt);
    press(window.cmdBrowse(0));
    EXPECT_EQ(window.txt(0)->text(), QStringLiteral("/typed/"));
    ui.answerFolder(QStringLiteral("/srv/backups"));
    press(window.cmdBrowse(0));
    EXPECT_EQ(window.txt(0)->text(), QStringLiteral("/srv/backups/"));
    press(window.cmdReset(0));
    EXPECT_EQ(window.txt(0)->text(), QStringLiteral("/saved/")); // Backup: the saved backup folder

    chooseFunction(window, 1);
    replaceText(*window.txt(0), QStringLiteral("/elsewhere/"));
    press(window.cmdReset(0));
    EXPECT_EQ(window.txt(0)->text(), window.fra(0)->title()); // Restore: the company's data folder
}

// The caption over the lower folder box names the folder that box keeps, and a Save shows the new one.
TEST_F(BackupWindowTest, TheCaptionOverTheBackupFolderShowsTheFolderSaved)
{
    frmBackup& window = open();
    // Under Backup this other caption names the data folder. It is kept here to compare with the
    // lower caption once Restore is chosen.
    const QString dataFolder = window.fra(10)->title();
    replaceText(*window.txt(0), QStringLiteral("/first/"));
    press(window.cmdReset(5));
    EXPECT_EQ(window.fra(0)->title(), QStringLiteral("/first/"));
    replaceText(*window.txt(0), QStringLiteral("/second/"));
    EXPECT_EQ(window.fra(0)->title(), QStringLiteral("/first/")); // typed, not yet saved
    press(window.cmdReset(5));
    EXPECT_EQ(window.fra(0)->title(), QStringLiteral("/second/"));

    chooseFunction(window, 1);
    EXPECT_EQ(window.fra(0)->title(), dataFolder); // Restore: into the company's data folder
    chooseFunction(window, 0);
    EXPECT_EQ(window.fra(0)->title(), QStringLiteral("/second/"));
}

TEST_F(BackupWindowTest, TheArchiveTabKeepsItsModeAndFolderWithTheActiveCompany)
{
    frmBackup& window = open(1);
    const struct {
        const char* name;
        int mode;
        const char* date;
        const char* folder;
        bool folderShown;
    } modes[] = {
        {"archive and purge", 0, "Purge and archive all activity on or before:", "Target Path:", true},
        {"purge only", 1, "Purge all activity on or before:", "Target Path:", false},
        {"retrieve", 2, "Retrieve all activity on or after:", "Source Path:", true},
    };
    // A pure purge writes no archive, so its folder box is hidden although the label keeps its
    // text. Retrieve comes last on purpose of the checks below: mode 2 is what closing the window
    // must store.
    for (const auto& m : modes) {
        SCOPED_TRACE(m.name);
        chooseEntry(*window.cbo(2), m.mode);
        letEventsRun();
        EXPECT_EQ(window.lblPurgeDate->text(), QString::fromLatin1(m.date));
        EXPECT_EQ(window.lblPurgeArchiveTargePath->text(), QString::fromLatin1(m.folder));
        EXPECT_EQ(window.txt(3)->isVisibleTo(&window), m.folderShown);
    }

    const QString archive = QDir(programFolder()).filePath(QStringLiteral("Archive")) + u'/';
    ui.answerFolder(archive);
    press(window.cmdBrowse(3));
    EXPECT_EQ(window.txt(3)->text(), archive);
    press(window.cmdToolBarExit);
    EXPECT_EQ(activeCompanyField(QStringLiteral("Purge Mode")).toLong(), 2);
    EXPECT_EQ(activeCompanyField(QStringLiteral("Archive Path")).toText(), archive);

    // Opened again, the tab shows the stored mode.
    frmBackup& again = open(1);
    EXPECT_EQ(again.cbo(2)->listIndex(), 2);
    EXPECT_EQ(again.lblPurgeDate->text(), QStringLiteral("Retrieve all activity on or after:"));
}

// The date that bounds the activity archived is typed with digits and slashes. Any other key, or a
// pasted text with any other character, is refused at once in words, so that "12-31-2025" never becomes
// "12312025" (and with it today's date) without a word; the keys typed after the message go on into the
// date, and a refused paste leaves the date as it was.
TEST_F(BackupWindowTest, ThePurgeDateTakesDigitsAndSlashesAndBecomesADate)
{
    frmBackup& window = open(1);
    // The cases share one window and run in order: the first leaves 3/5/2012, which the refused
    // paste must not touch. In "3/x5/2012" the x is refused at "3/x" and the remaining keys
    // complete 3/5/2012. "12-" leaves "12", which is no date, so today's appears. "2/30/2012" has
    // only allowed keys, so no message comes, yet it also ends as today's date.
    const struct {
        const char* name;
        const char* typed;
        const char* refusal; // the message of the key refused, if one is
        QString shown;
        bool beeps;
        bool pasted = false;
    } cases[] = {
        {"a date", "3/5/2012", nullptr, QStringLiteral("3/5/2012"), false},
        {"a pasted date with dashes is refused in words", "12-31-2025",
         "The Activity Date '12-31-2025' is not a date: the '12-31-2025' was left out.  Type the activity "
         "date with digits and slashes, such as 3/4/2024.",
         QStringLiteral("3/5/2012"), true, true},
        {"a letter is refused in words", "3/x5/2012",
         "The Activity Date '3/x' is not a date: the 'x' was left out.  Type the activity date with digits "
         "and slashes, such as 3/4/2024.",
         QStringLiteral("3/5/2012"), true},
        {"a dash is refused in words", "12-",
         "The Activity Date '12-' is not a date: the '-' was left out.  Type the activity date with digits "
         "and slashes, such as 3/4/2024.",
         shortDateText(DateTime::today()), true},
        {"a day the month lacks", "2/30/2012", nullptr, shortDateText(DateTime::today()), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window.txtPurgeDate->setFocus();
        letEventsRun();
        ui.clearCalls();
        if (c.refusal)
            ui.answerMessage(ui::Answer::OK);
        if (c.pasted)
            ui::testing::pasteOver(*window.txtPurgeDate, QString::fromLatin1(c.typed));
        else
            replaceText(*window.txtPurgeDate, QString::fromLatin1(c.typed));
        // Compared before the focus moves on, so a refusal must have come while typing and not on
        // leaving the box. The whole list is compared, so a second message would fail too.
        EXPECT_EQ(ui.messages(), c.refusal
                                     ? std::vector{ui::testing::entryRefusal(QString::fromLatin1(c.refusal))}
                                     : std::vector<ui::Message>{});
        // Leaving the box is what turns the typed text into a date, or into today's when it is
        // none.
        window.txt(3)->setFocus();
        letEventsRun();
        EXPECT_EQ(window.txtPurgeDate->text(), c.shown);
        // Only whether there was a beep counts, not how many.
        EXPECT_EQ(std::ranges::count(ui.calls(), ui::testing::CallKind::Beep, &ui::testing::UiCall::kind) > 0,
                  c.beeps);
    }
}

TEST_F(BackupWindowTest, TheItemSelectionSummaryCountsTheItemsChosenForTheArchive)
{
    const struct {
        const char* name;
        std::vector<const char*> selections;
        const char* summary;
        bool allTicked;
    } cases[] = {
        {"none", {}, "None Selected", false},
        {"two items and one that is gone", {"000000084", "000000085", "000999999"}, "2 Selected", false},
        {"all", {"~MARKALL"}, "All Selected", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the rows of the case before, which would otherwise be counted with this one's. Of
        // the three rows in the second case one names an item that does not exist, so the summary
        // says 2. The single row ~MARKALL stands for all items.
        session.dbCompany.execute(QStringLiteral("DELETE FROM Selections WHERE [Group] = 'ItemPurge'"));
        for (const char* selection : c.selections)
            session.dbCompany.execute(
                QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES ('ItemPurge', ?)"),
                {Value(QString::fromLatin1(selection))}, db::OnRowError::Fail);
        frmBackup& window = open(0);
        window.VSIndex->setCurrentTab(1);
        letEventsRun();
        EXPECT_EQ(window.lblSelections(0)->text(), QString::fromLatin1(c.summary));
        EXPECT_EQ(window.chk(3)->isChecked(), c.allTicked);
    }
}

TEST_F(BackupWindowTest, TheOtherFilesAreBrowsedForAndTheRepairTargetsNameTheCompanysFiles)
{
    frmBackup& window = open();
    // The archive file's controls are on the file types' second page.
    auto* fileTypes = window.findChild<vesk::ui::TabStrip*>(QStringLiteral("C1Tab1"));
    // The pointer is used on the next lines, so the test has to stop here if the tab strip is not
    // found.
    ASSERT_NE(fileTypes, nullptr);
    EXPECT_EQ(fileTypes->tabText(1), QStringLiteral("&Archive File"));
    fileTypes->setCurrentTab(1);
    letEventsRun();
    // The numbers of the buttons and boxes cross: browse button 1 fills box 2 and button 2 fills
    // box 1. One folder is answered without a closing slash and one with it, and both must end in
    // exactly one.
    ui.answerFolder(QStringLiteral("/srv/archive"));
    press(window.cmdBrowse(1));
    ui.answerFolder(QStringLiteral("/srv/settings/"));
    press(window.cmdBrowse(2));
    EXPECT_EQ(window.txt(2)->text(), QStringLiteral("/srv/archive/"));
    EXPECT_EQ(window.txt(1)->text(), QStringLiteral("/srv/settings/"));

    const QString data = QDir(programFolder()).absolutePath() + u'/';
    EXPECT_EQ(window.chk(34)->text(), QStringLiteral("Main File (%1vesk.mdb)").arg(data));
    EXPECT_EQ(window.chk(35)->text(), QStringLiteral("Archive File (%1veskarc.mdb)").arg(data));
    EXPECT_EQ(window.chk(36)->text(), QStringLiteral("System File (%1vesksys.mdb)").arg(data));
}

// Every caption of the tab's controls shows whole.
void expectCaptionsWhole(QWidget& page, const char* tab)
{
    SCOPED_TRACE(tab);
    for (QWidget* control : page.findChildren<QWidget*>()) {
        // Controls hidden by the chosen function or mode are passed over, as are those that are
        // neither labels nor buttons. Check boxes count as buttons.
        if (!control->isVisibleTo(&page) ||
            !(qobject_cast<QLabel*>(control) || qobject_cast<QAbstractButton*>(control)))
            continue;
        EXPECT_GE(control->width(), control->sizeHint().width()) << control->objectName().toStdString();
    }
}

TEST_F(BackupWindowTest, EveryCaptionShowsWholeWhenTheWindowIsMadeSmall)
{
    frmBackup& window = open();
    // Far smaller than the contents need, so captions would be cut if the controls shrank with the
    // window.
    window.subWindow()->resize(200, 150);
    letEventsRun();
    // The function changes the captions of the same controls, so the page is measured once for
    // each. The archive modes are gone through below for the same reason.
    for (int function : {0, 1}) {
        chooseFunction(window, function);
        expectCaptionsWhole(*window.VSIndex->widget(0), function == 0 ? "backup" : "restore");
    }
    window.findChild<vesk::ui::TabStrip*>(QStringLiteral("C1Tab1"))->setCurrentTab(1);
    letEventsRun();
    expectCaptionsWhole(*window.VSIndex->widget(0), "archive file");
    for (int tab : {1, 2}) {
        window.VSIndex->setCurrentTab(tab);
        letEventsRun();
        expectCaptionsWhole(*window.VSIndex->widget(tab), tab == 1 ? "archive" : "repair");
    }
    window.VSIndex->setCurrentTab(1);
    for (int mode : {0, 1, 2}) {
        chooseEntry(*window.cbo(2), mode);
        letEventsRun();
        expectCaptionsWhole(*window.VSIndex->widget(1), "archive mode");
    }
}

TEST_F(BackupWindowTest, ShowActiveCompanyReturnsToTheActiveCompany)
{
    onSystem(QStringLiteral(
        "INSERT INTO [User's Companies] ([Company Name], [Active]) VALUES ('Another Cafe', 0)"));
    frmBackup& window = open();
    // Moves the window to the other company without making it the active one, so there is
    // something to return from.
    window.datUsersCompanies->findFirst(QStringLiteral("[Company Name] = 'Another Cafe'"));
    EXPECT_EQ(window.lblUsersActive->text(), QStringLiteral("Another Cafe"));
    window.ShowActiveCompany();
    EXPECT_EQ(window.lblUsersActive->text(), activeCompanyField(QStringLiteral("Company Name")).toText());
}

} // namespace
