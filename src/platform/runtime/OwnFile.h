#pragma once

#include <optional>
#include <system_error>

#include <sys/types.h>

#include <QString>

// A scratch file (platform/runtime/ScratchFiles.h) that this run made as its own, and the only file that
// is ever written, read back and renamed under that scratch name while the run works. Other users may
// make names in a shared folder at any moment, so a scratch name is never taken on trust:
// - it is made new, as a regular file that only this run's user may read or write (created exclusive,
//   never through a symbolic link); anything else under the name (a link, even one that leads nowhere,
//   a named pipe, a folder, a device, a file this run may not remove) stays as it is and is named in the
//   refusal;
// - the run keeps it open and knows it by its device and file number, so that what it writes reaches
//   that file whatever the name leads to meanwhile: the database engine writes it and reads it back
//   through that descriptor, its journal and log in files of no name (platform/db), and the bytes
//   the program copies itself go through it too;
// - it is renamed into its place only while its name still leads to that file, by its device and file
//   number, and the rename is checked to have moved it (replacement::Replacement::switchFiles); a count
//   of its names is not asked there, for a drive whose rename takes no flags may report a stale one (a
//   second name another user gives it leaves it the run's file).
// An own file is known in this run under its folder's canonical path and its name, once made until it
// goes.
namespace vesk::scratch {

// The number of the error raised when a scratch name is taken or no longer leads to the file made there:
// the number of a replacement that did not take place.
inline constexpr int OwnFileRefused = 75;

class OwnFile {
public:
    // Makes `path`, the scratch file of a work on `replaced` (the file the work is to replace, or to keep
    // a copy of), as this run's own file: empty, readable and writable by this user alone. Raises
    // OwnFileRefused when anything is under that name, in words that name it and what it is ("Vesk cannot
    // replace the file '...': '...' beside it, where Vesk writes its work file, is a symbolic link, which
    // Vesk never writes through nor removes, so Vesk leaves it as it is; the file stays as it was.  Move
    // '...' out of the folder, then try again."), or when the folder refuses it (the system's reason).
    OwnFile(const QString& path, const QString& replaced);
    ~OwnFile();
    OwnFile(OwnFile&& other) noexcept;
    OwnFile(const OwnFile&) = delete;
    OwnFile& operator=(const OwnFile&) = delete;
    OwnFile& operator=(OwnFile&&) = delete;

    const QString& path() const { return m_path; }
    // The descriptor the run keeps the file open by, for reading and writing.
    int descriptor() const { return m_descriptor; }
    // Whether the name still leads to the file made there, and to it alone.
    bool stillNamed() const;
    // Whether the name leads to the file made there, by its device and file number, whatever other names
    // it has (a second name another user gave it leaves it the run's file).
    bool leadsHere() const;
    // Raises OwnFileRefused when the name no longer leads to the file made there, in lostWords.
    void requireNamed() const;
    // The words of an own file `path`, made for a work on `replaced`, whose name no longer leads to it.
    static QString lostWords(const QString& path, const QString& replaced);
    // Gives the file the permissions it is to have in its place: the group and mode of the file it
    // replaces (its owner may always read and write it; a group the user may not give it leaves it the
    // user's, with no more than others may do), or, where there is none, those of `copied` (the file it
    // is a copy of: a backup of a company only its owner may read is no more open than the company), or
    // where that is not given either, those the engine gives a new database (readable by all, writable by
    // its owner, less what the user's file mask withholds).
    void takeModeOf(const QString& replaced, const QString& copied = {}) const;

    // What a work finds of an own file by its path, a spelling of it in any form.
    struct Found {
        int descriptor = -1;
        quint64 serial = 0; // one number for each file made in this run
        dev_t device = 0;
        ino_t number = 0;
        QString key; // its folder's canonical path and its name
    };
    static std::optional<Found> find(const QString& path);
    // Whether the serial is an own file's that has not gone.
    static bool lives(quint64 serial);

private:
    void enter();

    QString m_path;
    QString m_replaced;
    QString m_key;
    int m_descriptor = -1;
    quint64 m_serial = 0;
    dev_t m_device = 0;
    ino_t m_number = 0;
};

// The error of a name that no longer leads to the own file made there (its message says so).
std::error_code notOwnError();

// Whether anything stands under the name `path` (not following a link: a link that leads nowhere counts).
bool nameTaken(const QString& path);

// What stands under the name `path` that is no file this run may take as its own, in the words of its
// refusals: "it is a symbolic link, which Vesk never writes through nor removes", "it is a file with more
// than one name, which Vesk never writes nor removes", "it is a file of the user 'alice', which Vesk may
// not remove" (only where the file is not this user's own: platform/runtime/FileOwner.h), ...; empty where
// nothing stands there.
QString whatIsNoOwnFile(const QString& path);

// Removes the name `path` where it is a regular file of this user's own (isOwnRegularFile,
// platform/runtime/FileOwner.h), the only file a killed or failed run of this user's can have left under
// a scratch name. Another user's file stays as it is, also in a folder that lets this user remove it (one
// without the sticky bit), and so does a link, a pipe, a folder or a device.
void removeLeftOver(const QString& path);

// Removes a database file with the files the engine keeps beside it while it is open (its journal, log and
// log index), each only where it is a regular file of this user's own (removeLeftOver). Where `file` is an
// own file of this run, its name goes only while it leads to the file the run made there (what another
// user moved in under it stays theirs), and no name beside it is touched: the engine keeps its journal and
// log in files of no name (removeOwnName).
void removeWithItsLogs(const QString& file);

// What the user does about `path`, a name in the way of the program's work that it leaves as it is:
// "Have the user 'alice', whose file it is, or an administrator move '...' out of the folder, then try
// again." for another user's regular file (one not this user's own: platform/runtime/FileOwner.h), else
// "Move '...' out of the folder, then try again."
QString moveOutAdvice(const QString& path);

// What removeOwnName did.
enum class OwnNameRemoval {
    NoOwnFile, // `path` is no own file of this run: nothing was looked at
    Removed,   // the name led to the run's own file, and went
    Left,      // the name leads to something else (another user's file moved in, a link) or to nothing:
               // it stays as it is
};

// Removes the name `path` of an own file of this run only while it leads to the file the run made there,
// by its device and file number: what another user moved in under it stays theirs, whatever it is. The
// journal and log the engine keeps beside an own file are files of no name (platform/db/OwnFileLayer),
// so no name beside it is the run's and none is touched.
OwnNameRemoval removeOwnName(const QString& path);

} // namespace vesk::scratch
