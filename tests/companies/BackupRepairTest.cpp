// Backup and restore copies and the repair and compaction of the databases: what they leave behind,
// and that the active company is open again afterwards.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "companies/core/BackupCopy.h"
#include "companies/core/DatabaseFiles.h"
#include "companies/core/RepairDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "support/CompanyFixture.h"
#include "support/SqliteFiles.h"

namespace {

using namespace vesk;

class BackupRepairTest : public ShellTest {
protected:
    BackupRepairTest()
    {
        openSampleCompany();
        session.strCompanyDbFile = path(QStringLiteral("vesk.mdb"));
    }
    QString backupFolder()
    {
        const QString folder = QDir(m_dir.path()).filePath(QStringLiteral("Backup")) + u'/';
        QDir().mkpath(folder);
        return folder;
    }
    static QString itemName(db::Database& company, qint32 item)
    {
        db::Recordset row =
            company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items WHERE [Record Number] = ?"),
                                  db::RecordsetType::Snapshot, {Value(item)});
        return row.eof() ? QString() : row.value(u"Item Name").toText();
    }
    void renameItem(qint32 item, const QString& name)
    {
        session.dbCompany.execute(
            QStringLiteral("UPDATE Items SET [Item Name] = ? WHERE [Record Number] = ?"),
            {Value(name), Value(item)}, db::OnRowError::Fail);
    }
};

TEST_F(BackupRepairTest, ABackupOfTheOpenCompanyRestoresItsItemsAndKeepsTheReplacedFileNumbered)
{
    const QString backup = backupFolder() + QStringLiteral("vesk.bak");
    // Work written since the last checkpoint sits in the log: the copy must hold it.
    renameItem(84, QStringLiteral("Onions Before Backup"));
    companies::copyDatabaseFile(session.strCompanyDbFile, backup, &session.dbCompany);
    renameItem(84, QStringLiteral("Onions After Backup"));

    const QString kept = companies::restoreCompanyDatabase(backup, programFolder() + u'/');
    EXPECT_EQ(kept, path(QStringLiteral("vesk.001")));
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(session.dbCompany, 84), QStringLiteral("Onions Before Backup"));
    db::Database previous = db::Database::open(kept);
    EXPECT_EQ(itemName(previous, 84), QStringLiteral("Onions After Backup"));
    previous.close();

    EXPECT_EQ(companies::keepUnderNumberedName(backup, QStringLiteral("vesk.")),
              backupFolder() + QStringLiteral("vesk.001"));
    EXPECT_EQ(companies::keepUnderNumberedName(backup, QStringLiteral("vesk.")),
              backupFolder() + QStringLiteral("vesk.002"));
    EXPECT_TRUE(QFileInfo::exists(backup));
}

TEST_F(BackupRepairTest, ARestoreThatFailsLeavesTheWorkFileInPlaceAndOpen)
{
    renameItem(84, QStringLiteral("Onions Kept"));
    QFile broken(backupFolder() + QStringLiteral("vesk.bak"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(8192, 'x'));
    broken.close();
    EXPECT_THROW(companies::restoreCompanyDatabase(broken.fileName(), programFolder() + u'/'), RuntimeError);
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(session.dbCompany.name(), path(QStringLiteral("vesk.mdb")));
    EXPECT_EQ(itemName(session.dbCompany, 84), QStringLiteral("Onions Kept"));
}

TEST_F(BackupRepairTest, ARestoreOfAnotherProgramsDatabaseIsRefusedBeforeAnythingIsWritten)
{
    renameItem(84, QStringLiteral("Onions Kept"));
    const QString other = backupFolder() + QStringLiteral("vesk.bak");
    sqlitefiles::writeOtherProgramsDatabase(other);
    EXPECT_THROW(companies::restoreCompanyDatabase(other, programFolder() + u'/'), RuntimeError);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("vesk.001"))));
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(session.dbCompany, 84), QStringLiteral("Onions Kept"));
}

TEST_F(BackupRepairTest, CompactionReplacesTheFileWholeAndReopensTheActiveCompany)
{
    // A stale scratch file from an earlier run is no obstacle.
    QFile stale(path(QStringLiteral("temp.mdb")));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left over");
    stale.close();
    session.dbCompany.execute(QStringLiteral("DELETE FROM [Activity File]"));
    renameItem(85, QStringLiteral("Garlic Compacted"));

    const companies::RepairOutcome outcome = companies::RunRepairProcesses(session.strCompanyDbFile, {});
    EXPECT_TRUE(outcome.succeeded) << outcome.problem.toStdString();
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("temp.mdb"))));
    ASSERT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(itemName(session.dbCompany, 85), QStringLiteral("Garlic Compacted"));
    EXPECT_EQ(session.dbCompany.integrityCheck(), QStringLiteral("ok"));
}

TEST_F(BackupRepairTest, RepairingAnotherCompanysFileLeavesTheActiveCompanyOpen)
{
    const QString other = backupFolder() + QStringLiteral("vesk.mdb");
    companies::copyDatabaseFile(session.strCompanyDbFile, other, &session.dbCompany);
    EXPECT_TRUE(companies::RunRepairProcesses(other, {}).succeeded);
    EXPECT_EQ(session.dbCompany.name(), path(QStringLiteral("vesk.mdb")));

    // A file another program holds is left alone, and the active company is open again.
    db::OpenOptions alone;
    alone.exclusive = true;
    db::Database held = db::Database::open(other, alone);
    const companies::RepairOutcome refused = companies::RunRepairProcesses(other, {});
    EXPECT_FALSE(refused.succeeded);
    EXPECT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(session.dbCompany.name(), path(QStringLiteral("vesk.mdb")));
}

} // namespace
