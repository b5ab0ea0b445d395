// The backup window from the Files menu: the company backed up and restored through its controls, the
// folders it keeps, and the runs it refuses.
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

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
