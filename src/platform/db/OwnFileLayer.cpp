#include "platform/db/OwnFileLayer.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/runtime/FileSystemCalls.h"
#include "platform/runtime/OwnFile.h"
#include "platform/runtime/ScratchFiles.h"
#include "platform/runtime/TemporaryFolder.h"

namespace vesk::db {

namespace {

// The sector the engine writes in, as the system's layer gives it.
constexpr int SectorSize = 4096;
const char* const Sides[] = {"-journal", "-wal"};

sqlite3_vfs* systemLayer = nullptr;
sqlite3_vfs ownLayer;

// A journal or log beside an own file: a file of no name on a disk, which nobody else can reach and
// which goes with its last descriptor, so that a log as large as the file takes no memory.
struct SideFile {
    int descriptor = -1;
    QString folder; // the temporary folder where it lies; empty where it lies beside the own file
    SideFile() = default;
    SideFile(const SideFile&) = delete;
    SideFile& operator=(const SideFile&) = delete;
    ~SideFile()
    {
        if (descriptor >= 0)
            ::close(descriptor);
    }
    sqlite3_int64 size() const
    {
        struct stat status = {};
        return ::fstat(descriptor, &status) == 0 ? sqlite3_int64(status.st_size) : 0;
    }
};

// What the engine keeps beside an own file: its journal and log by their endings, and the log's index
// (in memory; a few bytes a page of the log).
struct Beside {
    std::map<std::string, std::shared_ptr<SideFile>> sides;
    std::vector<std::unique_ptr<char[]>> index;
    QString fullFolder;  // the temporary folder where a write of a journal or log found no room
    QString unmadeIn;    // the temporary folder where a journal or log could not be made
    int unmadeError = 0; // and the system's reason
};

std::mutex besideGuard;
std::map<quint64, Beside> besides;

// What lies beside the own file `serial`, made when first asked; what lay beside files gone goes.
Beside& besideOf(quint64 serial)
{
    if (besides.find(serial) == besides.end())
        for (auto kept = besides.begin(); kept != besides.end();)
            kept = scratch::OwnFile::lives(kept->first) ? std::next(kept) : besides.erase(kept);
    return besides[serial];
}

// The own file an engine's name is, or the one it is a journal or log of (`side`: its ending).
std::optional<scratch::OwnFile::Found> ownFileOf(const char* name, std::string* side = nullptr)
{
    if (!name)
        return std::nullopt;
    const std::string whole(name);
    for (const char* ending : Sides) {
        const std::size_t length = std::strlen(ending);
        if (whole.size() > length && whole.compare(whole.size() - length, length, ending) == 0) {
            if (auto found =
                    scratch::OwnFile::find(QString::fromUtf8(whole.substr(0, whole.size() - length)))) {
                if (side)
                    *side = ending;
                return found;
            }
        }
    }
    if (side)
        side->clear();
    return scratch::OwnFile::find(QString::fromUtf8(name));
}

// The own file itself, through a descriptor of its own onto the file the run made.
struct OwnDatabase {
    sqlite3_file base;
    int descriptor;
    quint64 serial;
};

// A journal or log beside it.
struct Side {
    sqlite3_file base;
    std::shared_ptr<SideFile>* file; // owned: a shared pointer made in place
    quint64 serial;
    std::string* side; // owned
    bool deleteOnClose;
};

// A new side file of the own file `found`: beside it, on its disk; where that folder's file system makes
// no file of no name, in the temporary folder (temporaryFolder(): sticky, so that nobody else may remove
// or rename the name a moment there). None where neither can be made: the engine's opening then fails,
// and `beside` keeps the temporary folder and the system's reason, which the work's words name.
std::shared_ptr<SideFile> newSideFile(const scratch::OwnFile::Found& found, Beside& beside)
{
    auto file = std::make_shared<SideFile>();
    const QByteArray folder = QFile::encodeName(QFileInfo(found.key).absolutePath());
    file->descriptor =
        filesystemcalls::current().open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
    if (file->descriptor < 0) {
        file->folder = temporaryFolder();
        file->descriptor = scratch::makeFileOfNoName(file->folder, scratch::LogNamePrefix);
        if (file->descriptor < 0) {
            beside.unmadeIn = file->folder;
            beside.unmadeError = errno;
        }
    }
    return file->descriptor >= 0 ? file : nullptr;
}

int noLock(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int noneReserved(sqlite3_file*, int* reserved)
{
    *reserved = 0;
    return SQLITE_OK;
}

int noControl(sqlite3_file*, int, void*)
{
    return SQLITE_NOTFOUND;
}

int sectorSize(sqlite3_file*)
{
    return SectorSize;
}

int characteristics(sqlite3_file*)
{
    return SQLITE_IOCAP_POWERSAFE_OVERWRITE;
}

OwnDatabase& own(sqlite3_file* file)
{
    return *reinterpret_cast<OwnDatabase*>(file);
}

int closeOwn(sqlite3_file* file)
{
    ::close(own(file).descriptor);
    return SQLITE_OK;
}

// Reads `amount` bytes at `offset` of `descriptor`.
int readAll(int descriptor, void* into, int amount, sqlite3_int64 offset)
{
    char* bytes = static_cast<char*>(into);
    int done = 0;
    while (done < amount) {
        const ssize_t read = ::pread(descriptor, bytes + done, size_t(amount - done), offset + done);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return SQLITE_IOERR_READ;
        if (read == 0)
            break;
        done += int(read);
    }
    if (done == amount)
        return SQLITE_OK;
    // The engine reads what lies past the file's end as zeros.
    std::memset(bytes + done, 0, size_t(amount - done));
    return SQLITE_IOERR_SHORT_READ;
}

int readOwn(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset)
{
    return readAll(own(file).descriptor, into, amount, offset);
}

// Writes `amount` bytes at `offset` of `descriptor`: a disk with no room left (or none in the user's
// quota) is told as a full disk, which the program tells the user as such, any other failure as a
// write error.
int writeAll(int descriptor, const void* from, int amount, sqlite3_int64 offset)
{
    const char* bytes = static_cast<const char*>(from);
    int done = 0;
    while (done < amount) {
        const ssize_t wrote = ::pwrite(descriptor, bytes + done, size_t(amount - done), offset + done);
        if (wrote < 0 && errno == EINTR)
            continue;
        if (wrote <= 0)
            return wrote < 0 && (errno == ENOSPC || errno == EDQUOT) ? SQLITE_FULL : SQLITE_IOERR_WRITE;
        done += int(wrote);
    }
    return SQLITE_OK;
}

int writeOwn(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset)
{
    return writeAll(own(file).descriptor, from, amount, offset);
}

int truncateOwn(sqlite3_file* file, sqlite3_int64 size)
{
    return ::ftruncate(own(file).descriptor, off_t(size)) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
}

// As the system's layer syncs: the data alone where the engine asks no more.
int syncOwn(sqlite3_file* file, int flags)
{
    const int descriptor = own(file).descriptor;
    const int synced = (flags & SQLITE_SYNC_DATAONLY) != 0 ? ::fdatasync(descriptor) : ::fsync(descriptor);
    return synced == 0 ? SQLITE_OK : SQLITE_IOERR_FSYNC;
}

int sizeOfOwn(sqlite3_file* file, sqlite3_int64* size)
{
    struct stat status = {};
    if (::fstat(own(file).descriptor, &status) != 0)
        return SQLITE_IOERR_FSTAT;
    *size = status.st_size;
    return SQLITE_OK;
}

// The log's index, in memory, shared by the connections of the file (one at a time).
int mapIndex(sqlite3_file* file, int region, int regionSize, int extend, void volatile** at)
{
    const std::lock_guard lock(besideGuard);
    std::vector<std::unique_ptr<char[]>>& index = besideOf(own(file).serial).index;
    *at = nullptr;
    if (std::size_t(region) >= index.size()) {
        if (!extend)
            return SQLITE_OK;
        while (index.size() <= std::size_t(region)) {
            index.emplace_back(new char[std::size_t(regionSize)]);
            std::memset(index.back().get(), 0, std::size_t(regionSize));
        }
    }
    *at = index[std::size_t(region)].get();
    return SQLITE_OK;
}

int lockIndex(sqlite3_file*, int, int, int)
{
    return SQLITE_OK;
}

void indexBarrier(sqlite3_file*)
{
    std::atomic_thread_fence(std::memory_order_seq_cst);
}

int unmapIndex(sqlite3_file* file, int deleteIt)
{
    if (deleteIt) {
        const std::lock_guard lock(besideGuard);
        besideOf(own(file).serial).index.clear();
    }
    return SQLITE_OK;
}

const sqlite3_io_methods ownMethods = {
    2,         closeOwn,     readOwn,      writeOwn,  truncateOwn, syncOwn,         sizeOfOwn,
    noLock,    noLock,       noneReserved, noControl, sectorSize,  characteristics, mapIndex,
    lockIndex, indexBarrier, unmapIndex,   nullptr,   nullptr,
};

Side& sideOf(sqlite3_file* file)
{
    return *reinterpret_cast<Side*>(file);
}

int descriptorOf(sqlite3_file* file)
{
    return (*sideOf(file).file)->descriptor;
}

void forget(quint64 serial, const std::string& side)
{
    const std::lock_guard lock(besideGuard);
    besideOf(serial).sides.erase(side);
}

int closeSide(sqlite3_file* file)
{
    Side& side = sideOf(file);
    if (side.deleteOnClose)
        forget(side.serial, *side.side);
    delete side.file;
    delete side.side;
    return SQLITE_OK;
}

// The journal and the log are read and written as the own file is, through their descriptor; neither
// is synced: a scratch file is thrown away after a kill, and its journal and log with it.
int readSide(sqlite3_file* file, void* into, int amount, sqlite3_int64 offset)
{
    return readAll(descriptorOf(file), into, amount, offset);
}

int writeSide(sqlite3_file* file, const void* from, int amount, sqlite3_int64 offset)
{
    const int written = writeAll(descriptorOf(file), from, amount, offset);
    if (const QString& folder = (*sideOf(file).file)->folder; written == SQLITE_FULL && !folder.isEmpty()) {
        const std::lock_guard lock(besideGuard);
        besideOf(sideOf(file).serial).fullFolder = folder;
    }
    return written;
}

int truncateSide(sqlite3_file* file, sqlite3_int64 size)
{
    return ::ftruncate(descriptorOf(file), off_t(size)) == 0 ? SQLITE_OK : SQLITE_IOERR_TRUNCATE;
}

int syncSide(sqlite3_file*, int)
{
    return SQLITE_OK;
}

int sizeOfSide(sqlite3_file* file, sqlite3_int64* size)
{
    struct stat status = {};
    if (::fstat(descriptorOf(file), &status) != 0)
        return SQLITE_IOERR_FSTAT;
    *size = status.st_size;
    return SQLITE_OK;
}

const sqlite3_io_methods sideMethods = {
    1,       closeSide, readSide,     writeSide, truncateSide, syncSide,        sizeOfSide,
    noLock,  noLock,    noneReserved, noControl, sectorSize,   characteristics, nullptr,
    nullptr, nullptr,   nullptr,      nullptr,   nullptr,
};

int openFile(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    std::string side;
    const std::optional<scratch::OwnFile::Found> found = ownFileOf(name, &side);
    if (!found)
        return systemLayer->xOpen(systemLayer, name, file, flags, outFlags);
    file->pMethods = nullptr;
    if (side.empty()) {
        const int descriptor = ::fcntl(found->descriptor, F_DUPFD_CLOEXEC, 0);
        if (descriptor < 0)
            return SQLITE_CANTOPEN;
        auto* opened = reinterpret_cast<OwnDatabase*>(file);
        opened->descriptor = descriptor;
        opened->serial = found->serial;
        opened->base.pMethods = &ownMethods;
    } else {
        auto* opened = reinterpret_cast<Side*>(file);
        {
            const std::lock_guard lock(besideGuard);
            std::shared_ptr<SideFile>& there = besideOf(found->serial).sides[side];
            if (!there)
                there = newSideFile(*found, besideOf(found->serial));
            if (!there) {
                besideOf(found->serial).sides.erase(side);
                return SQLITE_CANTOPEN;
            }
            opened->file = new std::shared_ptr<SideFile>(there);
        }
        opened->serial = found->serial;
        opened->side = new std::string(side);
        opened->deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
        opened->base.pMethods = &sideMethods;
    }
    if (outFlags)
        *outFlags = flags;
    return SQLITE_OK;
}

int deleteFile(sqlite3_vfs*, const char* name, int syncFolder)
{
    std::string side;
    const std::optional<scratch::OwnFile::Found> found = ownFileOf(name, &side);
    if (!found || side.empty())
        return systemLayer->xDelete(systemLayer, name, syncFolder);
    forget(found->serial, side);
    return SQLITE_OK;
}

int access(sqlite3_vfs*, const char* name, int flags, int* result)
{
    std::string side;
    const std::optional<scratch::OwnFile::Found> found = ownFileOf(name, &side);
    if (!found || side.empty())
        return systemLayer->xAccess(systemLayer, name, flags, result);
    const std::lock_guard lock(besideGuard);
    const Beside& beside = besideOf(found->serial);
    const auto there = beside.sides.find(side);
    *result = there != beside.sides.end() && (flags != SQLITE_ACCESS_EXISTS || there->second->size() > 0);
    return SQLITE_OK;
}

// An own file's name is the one it is known by, taken as it is: the system's layer would follow a link
// that another user put under it meanwhile.
int fullPathname(sqlite3_vfs*, const char* name, int room, char* into)
{
    if (const std::optional<scratch::OwnFile::Found> found = ownFileOf(name)) {
        const QByteArray key = found->key.toUtf8();
        if (key.size() >= room)
            return SQLITE_CANTOPEN;
        std::memcpy(into, key.constData(), std::size_t(key.size()) + 1);
        return SQLITE_OK;
    }
    return systemLayer->xFullPathname(systemLayer, name, room, into);
}

void* dlOpen(sqlite3_vfs*, const char* name)
{
    return systemLayer->xDlOpen(systemLayer, name);
}

void dlError(sqlite3_vfs*, int room, char* into)
{
    systemLayer->xDlError(systemLayer, room, into);
}

void (*dlSym(sqlite3_vfs*, void* library, const char* symbol))(void)
{
    return systemLayer->xDlSym(systemLayer, library, symbol);
}

void dlClose(sqlite3_vfs*, void* library)
{
    systemLayer->xDlClose(systemLayer, library);
}

int randomness(sqlite3_vfs*, int room, char* into)
{
    return systemLayer->xRandomness(systemLayer, room, into);
}

int sleepFor(sqlite3_vfs*, int microseconds)
{
    return systemLayer->xSleep(systemLayer, microseconds);
}

int currentTime(sqlite3_vfs*, double* now)
{
    return systemLayer->xCurrentTime(systemLayer, now);
}

int lastError(sqlite3_vfs*, int room, char* into)
{
    return systemLayer->xGetLastError(systemLayer, room, into);
}

int currentTimeInt64(sqlite3_vfs*, sqlite3_int64* now)
{
    return systemLayer->xCurrentTimeInt64(systemLayer, now);
}

int setSystemCall(sqlite3_vfs*, const char* name, sqlite3_syscall_ptr call)
{
    return systemLayer->xSetSystemCall(systemLayer, name, call);
}

sqlite3_syscall_ptr systemCall(sqlite3_vfs*, const char* name)
{
    return systemLayer->xGetSystemCall(systemLayer, name);
}

const char* nextSystemCall(sqlite3_vfs*, const char* name)
{
    return systemLayer->xNextSystemCall(systemLayer, name);
}

} // namespace

void useOwnFileLayer()
{
    // Once, before any other layer a test lays over the engine's (which then passes its calls to this
    // one).
    static const bool used = [] {
        systemLayer = sqlite3_vfs_find(nullptr);
        if (!systemLayer || systemLayer->iVersion < 3)
            return false;
        ownLayer = *systemLayer;
        ownLayer.szOsFile = std::max({systemLayer->szOsFile, int(sizeof(OwnDatabase)), int(sizeof(Side))});
        ownLayer.pNext = nullptr;
        ownLayer.zName = "vesk";
        ownLayer.pAppData = nullptr;
        ownLayer.xOpen = openFile;
        ownLayer.xDelete = deleteFile;
        ownLayer.xAccess = access;
        ownLayer.xFullPathname = fullPathname;
        ownLayer.xDlOpen = dlOpen;
        ownLayer.xDlError = dlError;
        ownLayer.xDlSym = dlSym;
        ownLayer.xDlClose = dlClose;
        ownLayer.xRandomness = randomness;
        ownLayer.xSleep = sleepFor;
        ownLayer.xCurrentTime = currentTime;
        ownLayer.xGetLastError = lastError;
        ownLayer.xCurrentTimeInt64 = currentTimeInt64;
        ownLayer.xSetSystemCall = setSystemCall;
        ownLayer.xGetSystemCall = systemCall;
        ownLayer.xNextSystemCall = nextSystemCall;
        return sqlite3_vfs_register(&ownLayer, 1) == SQLITE_OK;
    }();
    (void)used;
}

namespace {

// Made the engine's layer as the program loads, before anything else registers one.
[[maybe_unused]] const bool usedFromTheStart = (useOwnFileLayer(), true);

} // namespace

bool logLeftBeside(const QString& path)
{
    const std::optional<scratch::OwnFile::Found> found = scratch::OwnFile::find(path);
    if (!found)
        return false;
    const std::lock_guard lock(besideGuard);
    const Beside& beside = besideOf(found->serial);
    return std::any_of(beside.sides.begin(), beside.sides.end(),
                       [](const auto& side) { return side.second->size() > 0; });
}

LogFolderRefusal logFolderRefusal(const QString& path)
{
    const std::optional<scratch::OwnFile::Found> found = scratch::OwnFile::find(path);
    if (!found)
        return {};
    const std::lock_guard lock(besideGuard);
    const Beside& beside = besideOf(found->serial);
    return {beside.unmadeIn, beside.unmadeError};
}

QString logFolderFull(const QString& path)
{
    const std::optional<scratch::OwnFile::Found> found = scratch::OwnFile::find(path);
    if (!found)
        return QString();
    const std::lock_guard lock(besideGuard);
    return besideOf(found->serial).fullFolder;
}

} // namespace vesk::db
