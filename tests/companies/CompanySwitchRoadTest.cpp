// A restaurant group's second company, made and used from the main menu: created without example data,
// made current, given an item, and left for the sample company again, with nothing lost in either file.
#include <memory>

#include <fcntl.h>

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QPushButton>

#include "DriveSeam.h"
#include "SetupFixture.h"
#include "companies/CompaniesFinder.h"
#include "companies/CompanyWindows.h"
#include "companies/frmSetup.h"
#include "items/ItemWindows.h"
#include "items/frmItemMain.h"
#include "items/frmNewItemOptions.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/ShellWindows.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/frmMainMenuMDI.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::ui::Answer;

// Drives the real main menu through making, activating, using and leaving a second company, with
// message boxes answered from a script. The fixture starts the menu on the sample company. Each
// test queues its answers before the press that raises the boxes, then compares the recorded
// messages with the status bar, the session's database path and the files on disk. Where two
// sources are checked, they must agree: a success message alone does not prove that the right file
// is open.
class CompanySwitchRoadTest : public ShellTest {
protected:
    CompanySwitchRoadTest()
    {
        // The windows are registered before the main menu is built and started, so that each menu
        // entry used here has a window to open. A failed start is reported with EXPECT because a
        // fatal assertion cannot return from a constructor. Messages from the start are cleared
        // last, so a test counts just its own.
        shell::registerShellWindows();
        items::registerItemWindows();
        companies::registerCompanyWindows();
        main = std::make_unique<shell::frmMainMenuMDI>(programFolder());
        main->show();
        EXPECT_TRUE(main->startUp());
        letEventsRun();
        ui.clearCalls();
    }
    ~CompanySwitchRoadTest() override
    {
        // Child windows go first, while the main menu that holds their workspace still exists;
        // events they queued run before it is deleted. The base fixture is torn down after this
        // body.
        main->workspace().unloadAll(ui::UnloadMode::MdiForm);
        letEventsRun();
        main.reset();
    }

    void choose(const char* entry)
    {
        main->menuEntry(QString::fromLatin1(entry))->trigger();
        letEventsRun();
    }
    // Asked for anew at each use, so no test holds a reference to a setup window that has since
    // been closed.
    companies::frmSetup& setup() { return companies::frmSetup::instance(); }
    void press(QWidget& window, const char* button)
    {
        click(control<QPushButton>(window, QString::fromLatin1(button)));
        letEventsRun();
    }
    // Reads the label a user sees, which makes it a check separate from the session's database
    // path.
    QString statusBar() const { return main->lblUsersActive(1)->text(); }
    // A second company, Cafe Nord, made in `folder` without example data and made active.
    void makeCafeNordActive(const QString& folder)
    {
        choose("mnuSetup_Companies");
        // Answers are used up in the order they are queued, so this Yes must be in place before
        // the button is pressed.
        ui.answerMessage(Answer::Yes);
        press(setup(), "cmdNewUserCompany");
        replaceText(control<QWidget>(setup(), QStringLiteral("txtUsersName")), QStringLiteral("Cafe Nord"));
        replaceText(control<QWidget>(setup(), QStringLiteral("txtUsersDataPath")), folder);
        // Making the company and activating it takes four answers in this order: Yes, No, OK, OK.
        // One too few or a swapped pair would answer a different box.
        ui.answerMessage(Answer::Yes);
        ui.answerMessage(Answer::No);
        ui.answerMessage(Answer::OK);
        ui.answerMessage(Answer::OK);
        press(setup(), "cmdUsersMakeCurrent");
    }
    // Opens the file by its path rather than through the session, so it can read a company that is
    // not the active one. The handle is local and ends with the call.
    static QStringList itemNames(const QString& file)
    {
        db::Database company = db::Database::open(file);
        db::Recordset rows =
            company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items ORDER BY [Item Name]"),
                                  db::RecordsetType::Snapshot);
        QStringList names;
        // A null name becomes the text "(null)", so a blank item still counts in the list's size.
        for (; !rows.eof(); rows.moveNext())
            names << rows.value(u"Item Name").orIfNull(Value(QStringLiteral("(null)"))).toText();
        return names;
    }

    std::unique_ptr<shell::frmMainMenuMDI> main;
};

TEST_F(CompanySwitchRoadTest, ASecondCompanyIsMadeUsedAndLeftWithNothingLost)
{
    const QString sampleFile = path(QStringLiteral("vesk.mdb"));
    const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("Cafe Nord")) + u'/';

    makeCafeNordActive(folder);
    ASSERT_EQ(ui.messages().back().title, QStringLiteral("Vesk Database Selected Successfully"));
    EXPECT_EQ(statusBar(), QStringLiteral("Cafe Nord"));
    ASSERT_EQ(session.dbCompany.name(), folder + QStringLiteral("vesk.mdb"));
    // Drops the messages of the making, so that the count of exactly one further down covers the
    // item entry alone.
    ui.clearCalls();

    // An item entered in the new company.
    choose("mnuItems_Items");
    ui::Form& itemWindow = items::frmItemMain::instance();
    ui.answerMessage(Answer::OK);
    press(itemWindow, "cmdToolBarNew");
    click(control<ui::OptionButton>(items::frmNewItemOptions::instance(), QStringLiteral("optNewItem"), 2));
    letEventsRun();
    press(items::frmNewItemOptions::instance(), "cmdExecute");
    replaceText(control<QWidget>(itemWindow, QStringLiteral("txtNameName")), QStringLiteral("Rye Bread"));
    // No save button is pressed: the name is typed after the new item is begun, and leaving the
    // window is the last step before the record must exist.
    press(itemWindow, "cmdToolBarExit");
    letEventsRun();
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Record Created Successfully"));

    // The sample company made current again.
    choose("mnuSetup_Companies");
    takeCompanyIn(setup(), QStringLiteral("Vesk Demo Company"));
    // A company that already has its file needs one OK here, against the four answers for a new
    // one.
    ui.answerMessage(Answer::OK);
    press(setup(), "cmdUsersMakeCurrent");
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Vesk Database Selected Successfully"));
    EXPECT_EQ(statusBar(), QStringLiteral("Vesk Demo Company"));
    EXPECT_EQ(session.dbCompany.name(), sampleFile);
    press(setup(), "cmdToolBarExit");

    // The windows are unloaded and the company closed before the files are read, so the checks
    // below see what reached the disk and not what an open window or session still shows.
    main->workspace().unloadAll(ui::UnloadMode::MdiForm);
    letEventsRun();
    shell::CloseCompanyDatabase();
    // The item window gives an empty item file a blank item to start from; the entered item is beside it.
    EXPECT_TRUE(itemNames(folder + QStringLiteral("vesk.mdb")).contains(QStringLiteral("Rye Bread")));
    const QStringList sampleItems = itemNames(sampleFile);
    // More than 50 items shows that the sample file kept its data; without this, an emptied file
    // would also pass the check that the new item is absent.
    EXPECT_GT(sampleItems.size(), 50);
    EXPECT_FALSE(sampleItems.contains(QStringLiteral("Rye Bread")));
}

// A new company whose folder's file system makes no file of no name keeps the log of its making in the
// temporary folder; where that folder is not there, Make Active names it and what to do, not the
// company's folder, and the active company stays as it was.
TEST_F(CompanySwitchRoadTest, ANewCompanyWhoseLogTheTemporaryFolderCannotHoldNamesThatFolder)
{
    const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("Cafe Nord")) + u'/';
    const QString temporary = QDir(m_dir.path()).filePath(QStringLiteral("no such temporary folder"));
    const QByteArray before = qgetenv("TMPDIR");
    // The variable belongs to the whole process, and the folder it names is never created by this
    // test.
    qputenv("TMPDIR", QFile::encodeName(temporary));
    {
        replacementtest::DriveSeam drive(false);
        drive.refuseOpening = [&](const QString& path, int flags) {
            // O_TMPFILE includes the O_DIRECTORY bit on Linux, so the whole mask is compared: a
            // plain directory opening gives a nonzero AND but must still be let through with 0.
            // Canonical paths make the folder match despite its trailing slash.
            return (flags & O_TMPFILE) == O_TMPFILE &&
                           QDir(path).canonicalPath() == QDir(folder).canonicalPath()
                       ? EOPNOTSUPP
                       : 0;
        };
        choose("mnuSetup_Companies");
        ui.answerMessage(Answer::Yes);
        press(setup(), "cmdNewUserCompany");
        replaceText(control<QWidget>(setup(), QStringLiteral("txtUsersName")), QStringLiteral("Cafe Nord"));
        replaceText(control<QWidget>(setup(), QStringLiteral("txtUsersDataPath")), folder);
        // The steps of makeCafeNordActive are repeated with three answers instead of four, because
        // the third box is already the failure message and a fourth answer would be left over.
        ui.answerMessage(Answer::Yes);
        ui.answerMessage(Answer::No);
        ui.answerMessage(Answer::OK);
        press(setup(), "cmdUsersMakeCurrent");
    }
    // Put back before the first ASSERT, which would leave the test on failure and let later tests
    // run with the missing folder.
    qputenv("TMPDIR", before);
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("New Data File Not Created"));
    EXPECT_EQ(
        ui.messages().back().text,
        QStringLiteral("The new 'vesk.mdb' main data file could not be made for '%1': the temporary "
                       "folder '%2', where Vesk keeps its log while it makes the file, is not there (No "
                       "such file or directory).  Nothing was changed in '%1'.  Make the folder '%2' and "
                       "allow your user to write in it, or start Vesk with TMPDIR set to a folder your "
                       "user may write in, then try again.")
            .arg(folder, temporary));
    EXPECT_EQ(statusBar(), QStringLiteral("Vesk Demo Company"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("vesk.mdb")));
    press(setup(), "cmdToolBarExit");
}

// A company whose file a killed switch left under the name the program keeps a file aside under: Make
// Active says where the file is and what to do, in those words alone, and the active company stays.
TEST_F(CompanySwitchRoadTest, MakeActiveOnACompanyKeptUnderAnotherNameSaysWhereItIs)
{
    const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("Cafe Nord")) + u'/';
    makeCafeNordActive(folder);
    ASSERT_EQ(ui.messages().back().title, QStringLiteral("Vesk Database Selected Successfully"));
    // The setup window is still open from the making, so the sample company is picked in it
    // directly.
    takeCompanyIn(setup(), QStringLiteral("Vesk Demo Company"));
    ui.answerMessage(Answer::OK);
    press(setup(), "cmdUsersMakeCurrent");
    // Fatal, because the rename below must not move the file of the company in use.
    ASSERT_EQ(statusBar(), QStringLiteral("Vesk Demo Company"));

    const QString file = folder + QStringLiteral("vesk.mdb");
    const QString kept = file + QStringLiteral(".keeping");
    // Imitates the stopped switch: the data is intact, but under the ".keeping" name, and nothing
    // has the usual name.
    ASSERT_TRUE(QFile::rename(file, kept));
    ui.clearCalls();
    takeCompanyIn(setup(), QStringLiteral("Cafe Nord"));
    ui.answerMessage(Answer::OK);
    press(setup(), "cmdUsersMakeCurrent");
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("Company Database Kept Under Another Name"));
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("Nothing has the name '%1', and a file it had is kept beside it as '%2', where "
                             "Vesk keeps a file while it puts a new one in its place.  Rename '%2' to "
                             "'vesk.mdb' (move anything under that name out of the folder first), then open "
                             "it again.")
                  .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(kept)));
    EXPECT_EQ(statusBar(), QStringLiteral("Vesk Demo Company"));
    // The refusal must neither rename the kept file back nor make a new, empty one under the usual
    // name, which would hide the kept data.
    EXPECT_TRUE(QFileInfo::exists(kept));
    EXPECT_FALSE(QFileInfo::exists(file));
    press(setup(), "cmdToolBarExit");
}

} // namespace
