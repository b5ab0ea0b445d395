#include "companies/core/ZippedBackup.h"

#include <memory>

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "companies/core/DatabaseFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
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

// Reads the entry back whole (its checksum is tested as it is read) and answers its size.
zip_uint64_t readEntryWhole(zip_t* archive, const QString& zipFile, const QString& entryName, QFile* into)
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
            shell::raiseWriteFailure(into->fileName(), qint64(stat.size) - qint64(total) + read,
                                     RuntimeError(ZipError, QStringLiteral("'%1' cannot be written: %2")
                                                                .arg(into->fileName(), into->errorString())));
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
    // Held from before either is first written to the end of their clean-up.
    const replacement::Hold hold = shell::holdReplacementOf(zipFile);
    shell::removeDatabaseFile(copy);
    QFile::remove(writing);
    const struct CleanUp {
        QString copy, writing;
        ~CleanUp()
        {
            shell::removeDatabaseFile(copy);
            QFile::remove(writing);
        }
    } cleanUp{copy, writing};

    copyDatabaseInto(source, copy, open);
    {
        Archive archive = openArchive(writing, ZIP_CREATE | ZIP_EXCL);
        zip_source_t* data = zip_source_file(archive.get(), nativeName(copy).constData(), 0, -1);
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
        Archive check = openArchive(writing, ZIP_CHECKCONS | ZIP_RDONLY);
        if (readEntryWhole(check.get(), zipFile, entryName, nullptr) != zip_uint64_t(QFileInfo(copy).size()))
            fail(QStringLiteral("The archive '%1' does not hold the whole of '%2'.").arg(zipFile, source));
    }
    return shell::replaceDatabaseFile(writing, zipFile, keptCopy);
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
                QFile out(unpacked);
                if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
                    fail(QStringLiteral("'%1' cannot be written: %2").arg(unpacked, out.errorString()));
                readEntryWhole(archive.get(), zipFile, entryName, &out);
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
        scratch::Work::Unzipping, keptCopy);
}

QString firstFreeZipName(const QString& folder, const QString& baseName)
{
    return firstFreeName(folder + baseName + u'z', 2);
}

} // namespace vesk::companies
