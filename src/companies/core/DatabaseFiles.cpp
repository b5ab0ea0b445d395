#include "companies/core/DatabaseFiles.h"

#include <optional>

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/runtime/OwnFile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ScratchFiles.h"
#include "shell/core/DatabaseFiles.h"

namespace vesk::companies {

QString copyDatabaseFile(const QString& source, const QString& target, db::Database* open,
                         const QString& keptCopy)
{
    const bool inPlace = QFileInfo(target).suffix().compare(QStringLiteral("mdb"), Qt::CaseInsensitive) == 0;
    return shell::writeDatabaseFileWhole(target,
                                         [&](const QString& scratch) {
                                             copyDatabaseInto(source, scratch, open, target);
                                             if (inPlace)
                                                 takeWriteAheadLog(scratch);
                                         },
                                         scratch::Work::Copying, {keptCopy, source});
}

void takeWriteAheadLog(const QString& file)
{
    try {
        db::Database::open(file).close();
    } catch (const RuntimeError&) {
        // Its opening in its place says what is wrong with it.
    }
}

namespace {

// The compacted copy of `database` into the scratch file `into` ("vesk.mdb.copying"). A connection that
// only reads copies the file's pages first under the compaction's scratch name of the same target
// ("vesk.mdb.compacting", which the next start sweeps should a kill leave it), beside `into`: no room
// is taken in the temporary folder. `replaced` is the file the work replaces, as the words name it.
void compactInto(db::Database& database, const QString& into, const QString& replaced)
{
    const QFileInfo scratch(into);
    const QString target = scratch.absolutePath() + u'/' + scratch.completeBaseName();
    const QString pages = scratch::fileFor(target, scratch::Work::Compacting);
    // What a killed run left under that name goes first; the pages are written into a file of the run's
    // own, made there (a name another user took stays theirs), whose name goes afterwards only while it
    // leads to that file (shell::removeDatabaseFile).
    shell::removeDatabaseFile(pages);
    const scratch::OwnFile own(pages, target);
    try {
        database.compactInto(into, pages);
    } catch (const RuntimeError&) {
        // The pages of a file kept with a log are read in that mode, with a log of their own: one that
        // the temporary folder could not hold is told by that folder, as the work file's own is.
        const QString words = shell::logFolderRefusalWords(pages, replaced.isEmpty() ? target : replaced);
        shell::removeDatabaseFile(pages);
        if (!words.isEmpty())
            throw RuntimeError(shell::ReplaceRefused, words);
        throw;
    } catch (...) {
        shell::removeDatabaseFile(pages);
        throw;
    }
    shell::removeDatabaseFile(pages);
    // The engine wrote the pages through the run's descriptor, whatever the name led to meanwhile; but
    // another program or user at work in the folder moved something in under it, which stays as it is,
    // and the run stops before it replaces anything, as where its work file is swapped.
    if (scratch::nameTaken(pages) && !own.leadsHere())
        throw RuntimeError(scratch::OwnFileRefused, shell::takenScratchNameWords(pages, target));
}

} // namespace

void copyDatabaseInto(const QString& source, const QString& into, db::Database* open, const QString& replaced)
{
    if (open && open->isOpen()) {
        compactInto(*open, into, replaced);
        return;
    }
    // The source is only read: a backup restored from stays as it was, to the byte.
    db::OpenOptions readOnly;
    readOnly.readOnly = true;
    db::Database reading = db::Database::open(source, readOnly);
    compactInto(reading, into, replaced);
    reading.close();
}

void copyFileInto(const QString& source, const QString& into)
{
    const RuntimeError denied(70, QStringLiteral("Permission denied"));
    QFile in(source);
    // Unbuffered: a write the disk has no room for fails where it is made, not at the close. The run's own
    // scratch file is written through the descriptor it keeps, whatever its name leads to meanwhile.
    QFile out;
    if (!in.open(QIODevice::ReadOnly))
        throw denied;
    if (const std::optional<scratch::OwnFile::Found> own = scratch::OwnFile::find(into)) {
        const int descriptor = ::fcntl(own->descriptor, F_DUPFD_CLOEXEC, 0);
        if (descriptor < 0 || !out.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered,
                                        QFileDevice::AutoCloseHandle)) {
            if (descriptor >= 0)
                ::close(descriptor);
            throw denied;
        }
    } else {
        out.setFileName(into);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            throw denied;
    }
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    for (;;) {
        const qint64 read = in.read(buffer.data(), buffer.size());
        if (read < 0)
            throw denied;
        if (read == 0)
            return;
        if (out.write(buffer.constData(), read) != read)
            shell::raiseWriteFailure(into, in.size() - in.pos() + read, denied);
    }
}

QString firstFreeName(const QString& stem, int digits)
{
    for (int number = 1;; ++number) {
        const QString name = stem + QStringLiteral("%1").arg(number, digits, 10, QChar(u'0'));
        // A name a link has, one that leads nowhere too, is taken.
        if (!scratch::nameTaken(name))
            return name;
    }
}

QString firstFreeNumberedName(const QString& folder, const QString& baseName)
{
    return firstFreeName(folder + baseName, 3);
}

} // namespace vesk::companies
