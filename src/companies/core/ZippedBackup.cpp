#include "companies/core/ZippedBackup.h"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <optional>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/runtime/FileOwner.h"
#include "platform/runtime/OwnFile.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/ScratchFiles.h"
#include "shell/core/DatabaseFiles.h"

namespace vesk::companies {

namespace {

constexpr int ZipError = 75;

[[noreturn]] void fail(const QString& text)
{
    throw RuntimeError(ZipError, text);
}

QByteArray nativeName(const QString& path)
{
    return QFile::encodeName(path);
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

Archive openArchive(const QString& file, int flags)
{
    int error = 0;
    zip_t* archive = zip_open(nativeName(file).constData(), flags, &error);
    if (!archive) {
        zip_error_t reason;
        zip_error_init_with_code(&reason, error);
        const QString text = QString::fromUtf8(zip_error_strerror(&reason));
        zip_error_fini(&reason);
        fail(QStringLiteral("The archive '%1' cannot be opened: %2").arg(file, text));
    }
    return Archive(archive);
}

// A stream of its own onto the file the run keeps open by `descriptor`, read from its start; null when
// none can be had.
FILE* openStream(int descriptor)
{
    const int own = ::fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (own < 0)
        return nullptr;
    FILE* stream = ::fdopen(own, "rb");
    if (!stream)
        ::close(own);
    return stream;
}

// The archive the run keeps open by `descriptor` (named `file` in the words), opened for reading.
Archive openArchiveOn(int descriptor, const QString& file, int flags)
{
    zip_error_t error;
    zip_error_init(&error);
    FILE* stream = openStream(descriptor);
    zip_source_t* source = stream ? zip_source_filep_create(stream, 0, -1, &error) : nullptr;
    if (stream && !source)
        std::fclose(stream);
    zip_t* archive = source ? zip_open_from_source(source, flags, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        const QString text = stream ? QString::fromUtf8(zip_error_strerror(&error))
                                    : QString::fromStdString(std::generic_category().message(errno));
        zip_error_fini(&error);
        fail(QStringLiteral("The archive '%1' cannot be opened: %2").arg(file, text));
    }
    zip_error_fini(&error);
    return Archive(archive);
}

// The archive written by the zip library into the file the run keeps open by `descriptor` (its own
// scratch file, made before): the library makes no file of its own, so the archive is the run's by its
// descriptor from its first byte, on any drive (also one that shows every file as one owner's), and no
// file the library would make and rename is ever left beside it.
class ArchiveInto {
public:
    explicit ArchiveInto(int descriptor) : m_descriptor(descriptor) { zip_error_init(&m_error); }
    ~ArchiveInto() { zip_error_fini(&m_error); }
    ArchiveInto(const ArchiveInto&) = delete;
    ArchiveInto& operator=(const ArchiveInto&) = delete;

    static zip_int64_t call(void* self, void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        return static_cast<ArchiveInto*>(self)->answer(data, length, command);
    }

private:
    zip_int64_t failed(int zipError)
    {
        zip_error_set(&m_error, zipError, errno);
        return -1;
    }

    zip_int64_t answer(void* data, zip_uint64_t length, zip_source_cmd_t command)
    {
        struct stat status = {};
        switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&m_error, data, length);
        case ZIP_SOURCE_STAT: {
            zip_stat_t* stat = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, length, &m_error);
            if (!stat)
                return -1;
            if (::fstat(m_descriptor, &status) != 0)
                return failed(ZIP_ER_READ);
            zip_stat_init(stat);
            stat->size = zip_uint64_t(status.st_size);
            stat->mtime = status.st_mtime;
            stat->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_OPEN:
            m_read = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            const ssize_t read = ::pread(m_descriptor, data, length, off_t(m_read));
            if (read < 0)
                return failed(ZIP_ER_READ);
            m_read += zip_uint64_t(read);
            return read;
        }
        case ZIP_SOURCE_SEEK:
        case ZIP_SOURCE_SEEK_WRITE: {
            const bool writing = command == ZIP_SOURCE_SEEK_WRITE;
            if (::fstat(m_descriptor, &status) != 0)
                return failed(writing ? ZIP_ER_SEEK : ZIP_ER_READ);
            const zip_int64_t offset = zip_source_seek_compute_offset(
                writing ? m_written : m_read, zip_uint64_t(status.st_size), data, length, &m_error);
            if (offset < 0)
                return -1;
            (writing ? m_written : m_read) = zip_uint64_t(offset);
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return zip_int64_t(m_read);
        case ZIP_SOURCE_TELL_WRITE:
            return zip_int64_t(m_written);
        case ZIP_SOURCE_BEGIN_WRITE:
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
            // Written from its start; what a rollback or a removal leaves is an empty file of the run's,
            // whose name the run's clean-up removes.
            m_written = 0;
            return ::ftruncate(m_descriptor, 0) == 0 ? 0 : failed(ZIP_ER_WRITE);
        case ZIP_SOURCE_WRITE: {
            const char* bytes = static_cast<const char*>(data);
            zip_uint64_t done = 0;
            while (done < length) {
                const ssize_t written = ::pwrite(m_descriptor, bytes + done, length - done, off_t(m_written));
                if (written < 0 && errno == EINTR)
                    continue;
                if (written <= 0)
                    return failed(ZIP_ER_WRITE);
                done += zip_uint64_t(written);
                m_written += zip_uint64_t(written);
            }
            return zip_int64_t(done);
        }
        case ZIP_SOURCE_COMMIT_WRITE: // written to the disk before it takes its place
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        default:
            zip_error_set(&m_error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
        }
    }

    int m_descriptor;
    zip_error_t m_error;
    zip_uint64_t m_read = 0;
    zip_uint64_t m_written = 0;
};

// A new archive, written as ArchiveInto says into `into`'s file (named `file` in the words).
Archive newArchiveInto(ArchiveInto& into, const QString& file)
{
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(&ArchiveInto::call, &into, &error);
    zip_t* archive = source ? zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error) : nullptr;
    if (!archive) {
        if (source)
            zip_source_free(source);
        const QString text = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        fail(QStringLiteral("The archive '%1' cannot be written: %2").arg(file, text));
    }
    zip_error_fini(&error);
    return Archive(archive);
}

// Reads the entry back whole (its checksum is tested as it is read) and answers its size.
zip_uint64_t readEntryWhole(zip_t* archive, const QString& zipFile, const QString& entryName, QFile* into,
                            const QString& intoName = {})
{
    zip_stat_t stat;
    if (zip_stat(archive, entryName.toUtf8().constData(), ZIP_FL_NOCASE, &stat) != 0)
        fail(QStringLiteral("The archive '%1' holds no '%2'.").arg(zipFile, entryName));
    zip_file_t* entry = zip_fopen_index(archive, stat.index, 0);
    if (!entry)
        fail(QStringLiteral("The archive '%1' cannot be read: %2")
                 .arg(zipFile, QString::fromUtf8(zip_strerror(archive))));
    QByteArray buffer(1 << 16, Qt::Uninitialized);
    zip_uint64_t total = 0;
    for (;;) {
        const zip_int64_t read = zip_fread(entry, buffer.data(), zip_uint64_t(buffer.size()));
        if (read < 0) {
            const QString text = QString::fromUtf8(zip_file_strerror(entry));
            zip_fclose(entry);
            fail(QStringLiteral("The archive '%1' is damaged: %2").arg(zipFile, text));
        }
        if (read == 0)
            break;
        total += zip_uint64_t(read);
        if (into && into->write(buffer.constData(), read) != read) {
            zip_fclose(entry);
            shell::raiseWriteFailure(intoName, qint64(stat.size) - qint64(total) + read,
                                     RuntimeError(ZipError, QStringLiteral("'%1' cannot be written: %2")
                                                                .arg(intoName, into->errorString())));
        }
    }
    zip_fclose(entry);
    if (total != stat.size)
        fail(QStringLiteral("The archive '%1' is damaged: '%2' is incomplete.").arg(zipFile, entryName));
    return total;
}

// The refusal of an unpacked database (one a newer version of Vesk wrote, another program's, a damaged
// one) in its own words, naming the archive it came from: the unpacked copy is gone by the time the user
// reads them.
[[noreturn]] void refuseNamingArchive(const db::DbError& refusal, const QString& unpacked,
                                      const QString& zipFile)
{
    QString text = refusal.description();
    text.replace(QDir::toNativeSeparators(unpacked), QDir::toNativeSeparators(zipFile));
    throw db::DbError(refusal.number(), text);
}

} // namespace

QString zipDatabaseFile(const QString& source, const QString& zipFile, const QString& entryName,
                        db::Database* open, const QString& keptCopy)
{
    // The engine's copy of the database that is packed, and the archive as it is written.
    const QString copy = scratch::fileFor(zipFile, scratch::Work::Copying);
    const QString writing = scratch::fileFor(zipFile, scratch::Work::Zipping);
    // The owner the folder's drive shows this user's files as is looked for once, for the whole work.
    const scratch::OwnerLook owners;
    // Held from before either is first written to the end of their clean-up.
    const replacement::Hold hold = shell::holdReplacementOf(zipFile);
    // What a killed run left under their names goes first.
    shell::removeDatabaseFile(copy);
    scratch::removeLeftOver(writing);
    // Both are made as the run's own files before anything is written (a name another user took stays
    // theirs, and is named): the engine's copy, packed from it through the descriptor the run keeps, and
    // the archive, which the zip library writes through the run's descriptor too.
    const scratch::OwnFile packed(copy, zipFile);
    const scratch::OwnFile written(writing, zipFile);
    // The clean-up runs while the run still keeps both files (it ends before they do), so that a name goes
    // only while it leads to the run's file: another user's file moved in under it meanwhile (a folder
    // without the sticky bit) stays theirs.
    const struct CleanUp {
        const QString& copy;
        const QString& writing;
        ~CleanUp()
        {
            shell::removeDatabaseFile(copy);
            scratch::removeOwnName(writing);
        }
    } cleanUp{copy, writing};

    copyDatabaseInto(source, copy, open, zipFile);
    {
        ArchiveInto into(written.descriptor());
        Archive archive = newArchiveInto(into, zipFile);
        FILE* stream = openStream(packed.descriptor());
        zip_source_t* data = stream ? zip_source_filep(archive.get(), stream, 0, -1) : nullptr;
        if (stream && !data)
            std::fclose(stream);
        if (!data ||
            zip_file_add(archive.get(), entryName.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8) < 0) {
            if (data)
                zip_source_free(data);
            fail(QStringLiteral("'%1' cannot be packed: %2")
                     .arg(source, QString::fromUtf8(zip_strerror(archive.get()))));
        }
        if (zip_close(archive.get()) != 0)
            fail(QStringLiteral("The archive '%1' cannot be written: %2")
                     .arg(zipFile, QString::fromUtf8(zip_strerror(archive.get()))));
        archive.release();
    }
    // The archive is read back before it counts as a backup.
    {
        Archive check = openArchiveOn(written.descriptor(), zipFile, ZIP_CHECKCONS | ZIP_RDONLY);
        struct stat copied = {};
        if (::fstat(packed.descriptor(), &copied) != 0 ||
            readEntryWhole(check.get(), zipFile, entryName, nullptr) != zip_uint64_t(copied.st_size))
            fail(QStringLiteral("The archive '%1' does not hold the whole of '%2'.").arg(zipFile, source));
    }
    // The copy is packed: its name goes now. Another program or user who moved something in under it
    // while the run worked is at work in the folder; what stands there stays as it is, and the run stops
    // before it replaces anything, as where the copy's pages are taken (copyDatabaseInto).
    shell::removeDatabaseFile(copy);
    if (scratch::nameTaken(copy) && !packed.leadsHere())
        throw RuntimeError(scratch::OwnFileRefused, shell::takenScratchNameWords(copy, zipFile));
    return shell::replaceDatabaseFile(written, zipFile, {keptCopy, source});
}

QString unzipDatabaseFile(const QString& zipFile, const QString& entryName, const QString& target,
                          const std::function<void(db::Database& reading)>& admit, const QString& keptCopy)
{
    return shell::writeDatabaseFileWhole(
        target,
        [&](const QString& unpacked) {
            {
                Archive archive = openArchive(zipFile, ZIP_CHECKCONS | ZIP_RDONLY);
                // Unbuffered: a write the disk has no room for fails where it is made, not at the close.
                // Written through the descriptor the run keeps its own scratch file open by.
                const std::optional<scratch::OwnFile::Found> own = scratch::OwnFile::find(unpacked);
                const int descriptor = own ? ::fcntl(own->descriptor, F_DUPFD_CLOEXEC, 0) : -1;
                QFile out;
                if (descriptor < 0 || !out.open(descriptor, QIODevice::WriteOnly | QIODevice::Unbuffered,
                                                QFileDevice::AutoCloseHandle)) {
                    if (descriptor >= 0)
                        ::close(descriptor);
                    fail(QStringLiteral("'%1' cannot be written: %2").arg(unpacked, out.errorString()));
                }
                readEntryWhole(archive.get(), zipFile, entryName, &out, unpacked);
                out.close();
            }
            db::OpenOptions reading;
            reading.readOnly = true;
            try {
                db::Database database = db::Database::open(unpacked, reading);
                const QString finding = database.integrityCheck();
                if (finding != u"ok")
                    fail(QStringLiteral("'%1' in the archive '%2' is damaged: %3")
                             .arg(entryName, zipFile, finding));
                if (admit)
                    admit(database);
                database.close();
                takeWriteAheadLog(unpacked);
            } catch (const db::DbError& refusal) {
                if (refusal.number() != db::dberr::UnrecognizedFormat &&
                    refusal.number() != db::dberr::DatabaseDamaged)
                    throw;
                refuseNamingArchive(refusal, unpacked, zipFile);
            }
        },
        scratch::Work::Unzipping, {keptCopy, zipFile});
}

QString firstFreeZipName(const QString& folder, const QString& baseName)
{
    return firstFreeName(folder + baseName + u'z', 2);
}

} // namespace vesk::companies
