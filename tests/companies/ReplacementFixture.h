#pragma once

// A folder of a restore's replacement of a company file whose log holds a committed row, and a child
// process that restores into it and ends itself at a step of the replacement (by the replacement's own
// step hook).
#include <csignal>
#include <functional>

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

namespace vesk::replacementtest {

constexpr int KilledExit = 97;
const QString InTheLog = QStringLiteral("In The Log");
const QString Restored = QStringLiteral("Restored");

class ReplacementFixture : public testing::Test {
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

    // Starts a child process that restores the backup over the work file (as the unprivileged user
    // `nobody` where `asPlainUser`, whose the copy it keeps then is, as the run makes it), with `hook` run
    // before each step of its replacement; it exits 0 at its end, replaced or refused.
    pid_t startRestore(const std::function<void()>& hook, bool asPlainUser = false)
    {
        const pid_t child = fork();
        if (child == 0) {
            if (asPlainUser && geteuid() == 0) {
                const QString keeping = scratch::fileFor(kept(), scratch::Work::Keeping);
                if ((QFileInfo::exists(keeping) &&
                     ::chown(QFile::encodeName(keeping).constData(), 65534, 65534) != 0) ||
                    seteuid(65534) != 0)
                    _exit(1);
            }
            replacement::setStepHook(hook);
            try {
                companies::BackupReading reading(backup());
                db::Database source = reading.open({});
                companies::copyDatabaseFile(backup(), work(), &source, kept());
            } catch (const RuntimeError&) {
            }
            _exit(0);
        }
        return child;
    }

    // The exit status of the child process `child` once it has ended.
    static int exitOf(pid_t child)
    {
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status));
        return WEXITSTATUS(status);
    }

    // Runs `work` in a child process, which ends within a minute, once `become` (where given) made it
    // another user (false where it could not): the words `work` gives, or those it raised; "killed" where
    // the process was killed or ended itself at a step (KilledExit).
    static QString wordsOfChild(const std::function<QString()>& work,
                                const std::function<bool()>& become = {})
    {
        int words[2];
        EXPECT_EQ(::pipe(words), 0);
        const pid_t child = fork();
        if (child == 0) {
            ::close(words[0]);
            alarm(60);
            if (become && !become())
                _exit(3);
            QByteArray said;
            try {
                said = work().toUtf8();
            } catch (const RuntimeError& error) {
                said = error.description().toUtf8();
            }
            (void)::write(words[1], said.constData(), size_t(said.size()));
            _exit(0);
        }
        ::close(words[1]);
        QByteArray said;
        char buffer[4096];
        for (ssize_t read; (read = ::read(words[0], buffer, sizeof buffer)) > 0;)
            said.append(buffer, int(read));
        ::close(words[0]);
        int status = 0;
        EXPECT_EQ(::waitpid(child, &status, 0), child);
        if ((WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) ||
            (WIFEXITED(status) && WEXITSTATUS(status) == KilledExit))
            return QStringLiteral("killed");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        return QString::fromUtf8(said);
    }

    // Restores in a child process that ends itself before the replacement's step `step`; whether it was
    // ended there (else it ran to its end).
    bool restoreEndedBefore(int step, bool asPlainUser)
    {
        int steps = 0;
        return exitOf(startRestore(
                   [&] {
                       if (++steps == step)
                           _exit(KilledExit);
                   },
                   asPlainUser)) == KilledExit;
    }

    // Whether the replacement is at its switch: the new file is there, the log aside, the kept copy named.
    bool atTheSwitch() const
    {
        return QFileInfo::exists(scratch::fileFor(work(), scratch::Work::Copying)) &&
               QFileInfo::exists(replacement::asideFor(work() + QStringLiteral("-wal"))) &&
               !QFileInfo::exists(scratch::fileFor(kept(), scratch::Work::Keeping));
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

} // namespace vesk::replacementtest
