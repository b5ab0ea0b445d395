// The backup window from the Files menu: the company backed up and restored through its controls, the
// folders it keeps, and the runs it refuses.
#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QThread>

#include "companies/CompanyWindows.h"
#include "companies/frmBackup.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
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

class BackupWindowTest : public ShellWindowTest {
protected:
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
    void press(QPushButton* button)
    {
        click(*button);
        letEventsRun();
    }
    void chooseFunction(frmBackup& window, int function)
    {
        window.cbo(0)->setListIndex(function);
        letEventsRun();
    }
    QString itemName()
    {
        db::Recordset row = session.dbCompany.openRecordset(
            QStringLiteral("SELECT [Item Name] FROM Items WHERE [Record Number] = 84"),
            db::RecordsetType::Snapshot);
        return row.value(u"Item Name").toText();
    }
    void renameItem(const QString& name)
    {
        session.dbCompany.execute(
            QStringLiteral("UPDATE Items SET [Item Name] = ? WHERE [Record Number] = 84"), {Value(name)},
            db::OnRowError::Fail);
    }
    QString storedMainCopyPath()
    {
        db::Database system = db::Database::open(path(QStringLiteral("vesksys.mdb")));
        db::Recordset row = system.openRecordset(
            QStringLiteral("SELECT [Main Copy Path] FROM [User's Companies] WHERE [Active] = -1"),
            db::RecordsetType::Snapshot);
        const Value value = row.value(u"Main Copy Path");
        return value.isNull() ? QString() : value.toText();
    }
    QString m_backup;
};

TEST_F(BackupWindowTest, TheCompanyBackedUpIsRestoredAsItWasThroughTheWindow)
{
    const QString before = itemName();
    frmBackup& window = open();
    EXPECT_FALSE(window.SSPanel2->isVisible());

    // Backup: the work file into a new folder, saved with the company.
    window.chk(0)->setChecked(true);
    replaceText(*window.txt(0), m_backup);
    press(window.cmdReset(5));
    ui.answerMessage(Answer::Yes); // create the backup folder
    ui.answerMessage(Answer::OK);  // the summary
    ui.answerMessage(Answer::OK);  // copied
    press(window.cmdExecute);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 file(s) copied successfully."));
    EXPECT_TRUE(QFileInfo::exists(m_backup + QStringLiteral("vesk.bak")));

    renameItem(QStringLiteral("Onions Changed"));

    // Restore: the saved folder is the source, the company's data folder the target.
    chooseFunction(window, 1);
    EXPECT_TRUE(window.SSPanel2->isVisibleTo(&window));
    EXPECT_EQ(window.txt(4)->text(), m_backup);
    window.chk(0)->setChecked(true);
    ui.answerMessage(Answer::OK); // the work file kept under its number
    ui.answerMessage(Answer::OK); // the summary
    ui.answerMessage(Answer::OK); // copied
    press(window.cmdExecute);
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
    frmBackup& window = open();
    window.chk(0)->setChecked(true);
    replaceText(*window.txt(0), m_backup);
    ui.answerMessage(Answer::Yes); // create the backup folder
    ui.answerMessage(Answer::OK);  // the summary
    ui.answerMessage(Answer::OK);  // copied
    press(window.cmdExecute);

    chooseEntry(*window.cboMethod, QStringLiteral("Zip"));
    window.chk(0)->setChecked(true);
    replaceText(*window.txt(0), zipped);
    press(window.cmdReset(5));
    ui.answerMessage(Answer::Yes); // create the folder of the archives
    ui.answerMessage(Answer::OK);  // zipped
    press(window.cmdExecute);
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 file(s) zipped successfully."));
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
    EXPECT_TRUE(QFileInfo::exists(path(QStringLiteral("vesk.001"))));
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

// A program on the search path that leaves a mark beside itself when it runs.
QString installProgram(const QString& folder, const QString& name)
{
    QFile script(QDir(folder).filePath(name));
    script.open(QIODevice::WriteOnly);
    script.write("#!/bin/sh\ntouch \"$0.ran\"\n");
    script.close();
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    return script.fileName() + QStringLiteral(".ran");
}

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
    qputenv("PATH", QFile::encodeName(m_dir.path()) + ':' + searchPath);
    chooseEntry(*window.cbo(1), QStringLiteral("Backup"));
    ui.answerMessage(Answer::OK);
    press(window.cmdExecute);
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

} // namespace
