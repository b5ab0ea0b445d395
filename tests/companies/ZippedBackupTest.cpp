// Zipped backups: an archive that restores the database it was made from, the names of older
// archives, and archives that are damaged or hold no database.
#include "companies/core/ZippedBackup.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "shell/core/DatabaseBuilder.h"
#include "support/SmallFolder.h"

namespace {

using namespace vesk;

// Each test gets its own temporary folder holding a freshly built sample company as vesk.mdb. Item
// 84's name serves as the marker: a test changes it and reads it back to tell which state of the
// database is on disk.
class ZippedBackupTest : public testing::Test {
protected:
    ZippedBackupTest() : m_folder(m_dir.path() + u'/') { shell::buildSampleCompany(work()).close(); }
    QString work() const { return m_folder + QStringLiteral("vesk.mdb"); }
    QString zip() const { return m_folder + QStringLiteral("vesk.zip"); }
    // Opens the file anew on each call, so the name comes from the database as it stands on disk
    // after an unzip.
    QString itemName()
    {
        db::Database company = db::Database::open(work());
        db::Recordset row =
            company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items WHERE [Record Number] = 84"),
                                  db::RecordsetType::Snapshot);
        return row.value(u"Item Name").toText();
    }
    void renameItem(const QString& name)
    {
        db::Database company = db::Database::open(work());
        company.execute(QStringLiteral("UPDATE Items SET [Item Name] = ? WHERE [Record Number] = 84"),
                        {Value(name)});
    }

    // Must stay declared before m_folder, because members are initialised in declaration order and
    // m_folder is built from this directory's path.
    QTemporaryDir m_dir;
    QString m_folder;
};

TEST_F(ZippedBackupTest, AZippedBackupRestoresTheDatabaseAsItWas)
{
    renameItem(QStringLiteral("Zipped Onions"));
    companies::zipDatabaseFile(work(), zip(), QStringLiteral("vesk.mdb"));
    // Changing the name after zipping makes the two states differ; without it, an unzip that did
    // nothing would pass too.
    renameItem(QStringLiteral("Changed Onions"));
    companies::unzipDatabaseFile(zip(), QStringLiteral("vesk.mdb"), work());
    EXPECT_EQ(itemName(), QStringLiteral("Zipped Onions"));
    // The two files are vesk.mdb and vesk.zip, so a working file left behind by either step shows
    // up here, and the message lists the names.
    EXPECT_EQ(QDir(m_folder).entryList(QDir::Files).size(), 2)
        << QDir(m_folder).entryList(QDir::Files).join(u' ').toStdString();
}

TEST_F(ZippedBackupTest, OlderArchivesAreKeptUnderTheNextFreeNumber)
{
    EXPECT_EQ(companies::firstFreeZipName(m_folder, QStringLiteral("vesk.")),
              m_folder + QStringLiteral("vesk.z01"));
    // An empty file is enough to take the number: only the name counts, so the next answer moves
    // from z01 to z02.
    QFile(m_folder + QStringLiteral("vesk.z01")).open(QIODevice::WriteOnly);
    EXPECT_EQ(companies::firstFreeZipName(m_folder, QStringLiteral("vesk.")),
              m_folder + QStringLiteral("vesk.z02"));
}

TEST_F(ZippedBackupTest, AnArchiveThatIsDamagedOrHoldsNoDatabaseLeavesTheWorkFileAsItWas)
{
    renameItem(QStringLiteral("Onions Kept"));
    struct Case {
        const char* name;
        QByteArray bytes;
        const char* entry;
    };
    companies::zipDatabaseFile(work(), zip(), QStringLiteral("vesk.mdb"));
    QFile whole(zip());
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray archive = whole.readAll();
    whole.close();
    QByteArray flipped = archive;
    // XOR with a nonzero mask is certain to change the byte, whatever the archive holds there,
    // while the length stays the same.
    flipped[flipped.size() / 2] = char(flipped[flipped.size() / 2] ^ 0x5a);
    // The last case passes the intact archive but asks for veskarc.mdb, while the entry was stored
    // as vesk.mdb.
    for (const Case& c :
         {Case{"no zip archive", QByteArray(4096, 'x'), "vesk.mdb"},
          Case{"cut short", archive.left(archive.size() / 2), "vesk.mdb"},
          Case{"a byte changed", flipped, "vesk.mdb"}, Case{"another entry", archive, "veskarc.mdb"}}) {
        SCOPED_TRACE(c.name);
        const QString bad = m_folder + QStringLiteral("bad.zip");
        QFile write(bad);
        // Truncate matters because the cases reuse bad.zip and differ in length; a shorter one
        // must not keep the tail of the one before.
        ASSERT_TRUE(write.open(QIODevice::WriteOnly | QIODevice::Truncate));
        write.write(c.bytes);
        write.close();
        EXPECT_THROW(companies::unzipDatabaseFile(bad, QString::fromLatin1(c.entry), work()), RuntimeError);
        EXPECT_EQ(itemName(), QStringLiteral("Onions Kept"));
        // A failed unzip must also remove its partial output, which would lie beside the work file
        // under this suffix.
        EXPECT_FALSE(QFileInfo::exists(work() + QStringLiteral(".unzipping")));
    }
}

// An unzip into a folder whose disk has no room for the database is a full disk (3026), which the backup
// window tells as such, not a write error of unknown cause; the folder is left empty.
TEST_F(ZippedBackupTest, AnUnzipOnAFullDiskIsAFullDiskAndLeavesNothing)
{
    companies::zipDatabaseFile(work(), zip(), QStringLiteral("vesk.mdb"));
    const QString small = m_folder + QStringLiteral("Small/");
    ASSERT_TRUE(QDir().mkpath(small));
    // The callback reports by return code, 0 for a pass. The test relies on the unpacked database
    // needing more than these 65536 bytes; if it fitted, nothing would be raised and the answer
    // would be 4.
    const int answer = smallfolder::runOnSmallFolder(small, 64 * 1024, [&] {
        try {
            companies::unzipDatabaseFile(zip(), QStringLiteral("vesk.mdb"),
                                         small + QStringLiteral("vesk.mdb"));
        } catch (const RuntimeError& error) {
            if (error.number() != db::dberr::DiskFull) {
                std::fprintf(stderr, "raised %d: %s\n", error.number(), qPrintable(error.description()));
                return 1;
            }
            // Hidden files are listed as well, so a leftover cannot escape the check by its name.
            return QDir(small).entryList(QDir::Files | QDir::Hidden).isEmpty() ? 0 : 3;
        }
        return 4;
    });
    if (answer == smallfolder::NoSmallFolder)
        GTEST_SKIP() << "this system lets no small disk be made";
    EXPECT_EQ(answer, 0) << "1: another error, 3: a file was left, 4: no error";
}

} // namespace
