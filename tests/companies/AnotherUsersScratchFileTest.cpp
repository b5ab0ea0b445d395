// Another user's file under a scratch name in the folder a backup, a restore or a repair works in, in a
// folder that lets the run remove it (no sticky bit) and in one with the sticky bit (which stops a plain
// user; the test runs as the administrator, whom neither stops), on a drive that exchanges names and on
// one whose rename takes no flags and that gives no second names: the file stays, with its bytes and its
// owner. A run that needs the name stops before it replaces anything, naming the file, its owner and who
// may move it; one that does not need it goes on. This user's own files under the same names are what a
// killed run left, and go.
#include <optional>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "BackupFixture.h"
#include "DriveSeam.h"
#include "companies/core/BackupFiles.h"
#include "companies/core/DatabaseFiles.h"
#include "companies/core/RepairDatabase.h"
#include "platform/runtime/RunLock.h"
#include "platform/ui/core/Services.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using companies::BackupFunction;
using vesk::replacementtest::DriveSeam;

constexpr uid_t OtherUserId = 1234;

const QString BackedUp = QStringLiteral("Onions Backed Up");
const QString SinceTheBackup = QStringLiteral("Onions Since The Backup");

enum class Road { Backup, Restore, Repair };

// Whether the run needs the name: it writes there, or (where rename takes no flags) keeps the file it
// replaces there for the instant of the switch.
enum class Needed { Always, WithoutFlags, Never };

class AnotherUsersScratchFileTest : public ShellTest {
protected:
    AnotherUsersScratchFileTest()
    {
        openSampleCompany();
        session.strCompanyDbFile = path(QStringLiteral("vesk.mdb"));
        m_backup = QDir(m_dir.path()).filePath(QStringLiteral("Backup")) + u'/';
    }

    QString folderOf(Road road) const { return road == Road::Backup ? m_backup : programFolder() + u'/'; }

    // The backup folder afresh with a backup of the company, which changed since; no copy kept anywhere.
    void prepare()
    {
        QDir(m_backup).removeRecursively();
        QDir().mkpath(m_backup);
        for (const QString& name : QDir(programFolder()).entryList(QDir::Files | QDir::Hidden))
            if (name.startsWith(QStringLiteral("Vesk.0"), Qt::CaseInsensitive) ||
                name.contains(u".keeping") || name.contains(u".copying") || name.contains(u".compacting") ||
                name.contains(u".unzipping"))
                QFile::remove(path(name));
        renameItemIn(session.dbCompany, BackedUp);
        companies::copyDatabaseFile(path(QStringLiteral("vesk.mdb")), m_backup + QStringLiteral("vesk.bak"),
                                    &session.dbCompany);
        renameItemIn(session.dbCompany, SinceTheBackup);
    }

    // A file under `name` in `folder`, of the user `owner`, holding its name.
    static void leave(const QString& folder, const QString& name, uid_t owner)
    {
        const QString file = folder + name;
        QFile made(file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
        made.write(name.toLatin1());
        made.close();
        ASSERT_EQ(::chown(QFile::encodeName(file).constData(), owner, owner), 0);
    }

    // Runs the road; the words it ends with where it stopped, else empty.
    QString run(Road road)
    {
        if (road == Road::Repair) {
            const companies::RepairOutcome outcome =
                companies::RunRepairProcesses(path(QStringLiteral("vesk.mdb")), {false, true});
            EXPECT_TRUE(session.dbCompany.isOpen());
            return outcome.succeeded ? QString() : outcome.problem;
        }
        AnswersOK answers;
        ui::Services services = ui.services();
        services.messageBoxes = &answers;
        const ui::ServicesScope answering(services);
        companies::BackupRun backupRun =
            workFileRun(road == Road::Backup ? BackupFunction::Backup : BackupFunction::Restore,
                        programFolder(), m_backup);
        const int copied = companies::CopyBackupFiles(backupRun);
        EXPECT_TRUE(session.dbCompany.isOpen());
        if (answers.shown.empty())
            return QStringLiteral("no message");
        const ui::Message& last = answers.shown.back();
        if (copied == 1 && last.text == u"1 file(s) copied successfully.")
            return QString();
        return last.title + QStringLiteral(" | ") + last.text;
    }

    // The row the target of the road holds now: the backup's for a backup, the company's otherwise.
    QString rowOfTarget(Road road)
    {
        if (road != Road::Backup)
            return itemNameIn(session.dbCompany);
        db::OpenOptions reading;
        reading.readOnly = true;
        db::Database backup = db::Database::open(m_backup + QStringLiteral("vesk.bak"), reading);
        return itemNameIn(backup);
    }

    QString m_backup;
};

TEST_F(AnotherUsersScratchFileTest, AnotherUsersFileUnderAScratchNameStaysAndThisUsersGoes)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "another user's file needs the administrator to make it";
    struct Case {
        Road road;
        const char* name;
        Needed needed;
    };
    const Case cases[] = {
        {Road::Backup, "vesk.bak.copying", Needed::Always},
        {Road::Backup, "vesk.bak.compacting", Needed::Always},
        {Road::Backup, "Vesk.001.keeping", Needed::Always}, // the copy kept of the older backup
        {Road::Backup, "vesk.bak.keeping", Needed::WithoutFlags},
        {Road::Backup, "vesk.zip.zipping", Needed::Never},
        {Road::Restore, "vesk.mdb.copying", Needed::Always},
        {Road::Restore, "vesk.mdb.compacting", Needed::Always},
        {Road::Restore, "Vesk.001.keeping", Needed::Always}, // the copy kept of the company
        {Road::Restore, "vesk.mdb.keeping", Needed::WithoutFlags},
        {Road::Restore, "vesk.mdb.unzipping", Needed::Never},
        {Road::Repair, "vesk.mdb.compacting", Needed::Always},
        {Road::Repair, "vesk.mdb.keeping", Needed::WithoutFlags},
        // The journal of a work file has no name: a file under that name is no journal of the run's.
        {Road::Repair, "vesk.mdb.compacting-journal", Needed::Never},
        {Road::Restore, "vesk.mdb.copying-journal", Needed::Never},
        {Road::Backup, "vesk.bak.copying-journal", Needed::Never},
    };
    struct Owner {
        const char* name;
        uid_t user;
        mode_t folderMode;
    };
    const Owner owners[] = {
        {"another user's, no sticky bit", OtherUserId, 0777},
        {"another user's, the sticky bit", OtherUserId, 01777},
        {"this user's", ::geteuid(), 0777},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromLatin1(c.name);
        SCOPED_TRACE(c.name);
        SCOPED_TRACE(c.road == Road::Backup    ? "a backup over an older backup"
                     : c.road == Road::Restore ? "a restore over the company"
                                               : "a repair");
        for (const bool noFlags : {false, true}) {
            SCOPED_TRACE(noFlags ? "rename takes no flags" : "names exchanged");
            for (const Owner& owner : owners) {
                SCOPED_TRACE(owner.name);
                prepare();
                const QString folder = folderOf(c.road);
                ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), owner.folderMode), 0);
                leave(folder, name, owner.user);
                const QString file = folder + name;
                QString words;
                {
                    std::optional<DriveSeam> drive;
                    if (noFlags) {
                        drive.emplace(true);
                        drive->noSecondNames = true;
                    }
                    words = run(c.road);
                }
                ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
                const bool another = owner.user != ::geteuid();
                const bool needed =
                    c.needed == Needed::Always || (c.needed == Needed::WithoutFlags && noFlags);
                const bool stops = another && needed;
                if (c.road != Road::Repair) {
                    EXPECT_EQ(rowOfTarget(c.road),
                              stops ? (c.road == Road::Backup ? BackedUp : SinceTheBackup)
                                    : (c.road == Road::Backup ? SinceTheBackup : BackedUp));
                }
                if (!another) {
                    // A backup and a restore sweep the folder first; a repair removes what it needs, and
                    // what stands under the names of its work file's journal and logs.
                    EXPECT_EQ(words.toStdString(), "");
                    EXPECT_EQ(QFileInfo::exists(file),
                              c.road == Road::Repair && !needed && !name.endsWith(u"-journal"));
                    continue;
                }
                QFile theirs(file);
                if (!theirs.open(QIODevice::ReadOnly)) {
                    ADD_FAILURE() << "another user's file is gone";
                    continue;
                }
                EXPECT_EQ(theirs.readAll(), name.toLatin1());
                struct stat status = {};
                ASSERT_EQ(::lstat(QFile::encodeName(file).constData(), &status), 0);
                EXPECT_EQ(status.st_uid, OtherUserId);
                if (!stops) {
                    EXPECT_EQ(words.toStdString(), "");
                    continue;
                }
                if (c.road != Road::Repair) {
                    EXPECT_TRUE(words.startsWith(QStringLiteral("File Not Replaced | ")))
                        << words.toStdString();
                }
                EXPECT_TRUE(words.contains(QStringLiteral("'%1' beside it, where Vesk").arg(file)))
                    << words.toStdString();
                EXPECT_TRUE(
                    words.contains(QStringLiteral("is no file of Vesk's (it is a file of the user '%1', "
                                                  "which Vesk may not remove), so Vesk leaves it as it "
                                                  "is; the file stays as it was.  Have the user '%1', "
                                                  "whose file it is, or an administrator move '%2' out "
                                                  "of the folder, then try again.")
                                       .arg(runlock::userName(OtherUserId), file)))
                    << words.toStdString();
            }
        }
    }
}

} // namespace
