// A restore's replacement of a company file whose log holds a committed row, killed before each of its
// steps in turn (a child process ends itself at the step by the replacement's own step hook): the next
// opening, or the next start's sweep, finds every committed row, the file whole, and beside it nothing
// but what the user keeps. The target is one that may be replaced (its log is folded into it first),
// one the user may only read in a folder the user may write (its log cannot be folded in and is moved
// aside, and the rename replaces it), or one nobody may change (the immutable flag), whose rename fails
// and whose replacement is undone.
#include <optional>

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "companies/core/BackupReading.h"
#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Replacement.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ScratchFiles.h"
#include "shell/core/DatabaseFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;

constexpr int KilledExit = 97;
const QString InTheLog = QStringLiteral("In The Log");
const QString Restored = QStringLiteral("Restored");

class ReplacementKillTest : public testing::Test {
protected:
    QString path(const char* name) const { return QDir(m_dir.path()).filePath(QString::fromLatin1(name)); }
    QString work() const { return path("vesk.mdb"); }
    QString backup() const { return path("vesk.bak"); }
    QString kept() const { return path("Vesk.001"); }

    // A database of one table whose row is named `name`.
    static void makeDatabase(const QString& file, const QString& name)
    {
        db::Database made = db::Database::create(file);
        db::FieldDef itemName;
        itemName.name = QStringLiteral("Item Name");
        itemName.size = 50;
        made.createTable({QStringLiteral("Items"), {itemName}, {}, {}});
        made.execute(QStringLiteral("INSERT INTO Items ([Item Name]) VALUES (?)"), {Value(name)});
    }

    // The folder afresh: the backup, the work file whose row's new name is committed in its log alone, and
    // the copy a restore keeps of it under its keeping name.
    void prepare()
    {
        for (const QString& name : QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden))
            QFile::remove(path(name.toLatin1().constData()));
        makeDatabase(backup(), Restored);
        const QString made = path("made.mdb");
        makeDatabase(made, QStringLiteral("In The File"));
        db::Database open = db::Database::open(made);
        open.checkpoint();
        open.execute(QStringLiteral("UPDATE Items SET [Item Name] = ?"), {Value(InTheLog)});
        ASSERT_TRUE(QFile::copy(made, work()));
        ASSERT_TRUE(QFile::copy(made + QStringLiteral("-wal"), work() + QStringLiteral("-wal")));
        open.close();
        shell::removeDatabaseFile(made);
        ASSERT_GT(QFileInfo(work() + QStringLiteral("-wal")).size(), 0);
        ASSERT_TRUE(QFile::copy(backup(), scratch::fileFor(kept(), scratch::Work::Keeping)));
    }

    // Restores the backup over the work file in a child process that ends itself before the replacement's
    // step `step`; whether it was ended there (else it ran to its end, replaced or refused).
    bool restoreEndedBefore(int step, bool asPlainUser)
    {
        const pid_t child = fork();
        if (child == 0) {
            if (asPlainUser && geteuid() == 0 && seteuid(65534) != 0)
                _exit(1);
            int steps = 0;
            replacement::setStepHook([&] {
                if (++steps == step)
                    _exit(KilledExit);
            });
            try {
                companies::BackupReading reading(backup());
                db::Database source = reading.open({});
                companies::copyDatabaseFile(backup(), work(), &source, kept());
            } catch (const RuntimeError&) {
            }
            _exit(0);
        }
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        return WEXITSTATUS(status) == KilledExit;
    }

    // The row the work file shows now; its engine's check is passed.
    QString rowNow() const
    {
        db::Database company = db::Database::open(work());
        EXPECT_EQ(company.integrityCheck(), QStringLiteral("ok"));
        db::Recordset row = company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items"),
                                                  db::RecordsetType::Snapshot);
        return row.eof() ? QString() : row.value(u"Item Name").toText();
    }

    QStringList files() const
    {
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        names.removeAll(QStringLiteral("vesk.mdb-wal"));
        names.removeAll(QStringLiteral("vesk.mdb-shm"));
        return names;
    }

    QTemporaryDir m_dir;
};

TEST_F(ReplacementKillTest, ARestoreKilledBeforeAnyStepLosesNoCommittedRowAndLeavesNothingBehind)
{
    enum class Target { MayBeReplaced, OnlyReadByTheUser, NobodyMayChange };
    struct Case {
        const char* name;
        Target target;
        bool sweepFirst; // the next start sweeps the folder before it opens the company
        int steps;       // the steps of the replacement, each of them a place of a kill
    };
    // May be replaced: the mark, the kept copy named, the switch, the mark gone. Only read by the user:
    // the mark, two logs aside, the kept copy, the switch, the two logs aside and the mark gone. Nobody
    // may change: the mark, two logs aside, the kept copy, then undone: two logs back, the kept copy and
    // the mark gone.
    const Case cases[] = {
        {"a target that may be replaced, opened next", Target::MayBeReplaced, false, 4},
        {"a target that may be replaced, swept at the next start", Target::MayBeReplaced, true, 4},
        {"a target the user may only read, opened next", Target::OnlyReadByTheUser, false, 8},
        {"a target the user may only read, swept at the next start", Target::OnlyReadByTheUser, true, 8},
        {"a target nobody may change, opened next", Target::NobodyMayChange, false, 9},
        {"a target nobody may change, swept at the next start", Target::NobodyMayChange, true, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool ended = true;
        int step = 1;
        for (; ended; ++step) {
            SCOPED_TRACE(step);
            prepare();
            {
                std::optional<WriteProtection> protection;
                if (c.target == Target::NobodyMayChange) {
                    protection.emplace(work());
                    ASSERT_TRUE(protection->holds()) << "this user may write anything, and the file system "
                                                        "has no immutable flag";
                }
                if (c.target == Target::OnlyReadByTheUser) {
                    writeprotection::letEveryoneWriteIn(m_dir.path());
                    QFile::setPermissions(work(), writeprotection::readOnly);
                }
                ended = restoreEndedBefore(step, c.target == Target::OnlyReadByTheUser);
            }
            if (c.sweepFirst)
                scratch::removeLeftIn(m_dir.path());
            const QString row = rowNow();
            scratch::removeLeftIn(m_dir.path());
            const bool replaced = row == Restored;
            EXPECT_TRUE(replaced || row == InTheLog) << row.toStdString();
            EXPECT_FALSE(c.target == Target::NobodyMayChange && replaced);
            // A numbered copy only where the file was replaced; no log aside, no mark, no scratch file.
            const QStringList expected =
                replaced ? QStringList{QStringLiteral("Vesk.001"), QStringLiteral("vesk.bak"),
                                       QStringLiteral("vesk.mdb")}
                         : QStringList{QStringLiteral("vesk.bak"), QStringLiteral("vesk.mdb")};
            EXPECT_EQ(files().join(u' ').toStdString(), expected.join(u' ').toStdString());
        }
        EXPECT_EQ(step - 2, c.steps);
    }
}

} // namespace
