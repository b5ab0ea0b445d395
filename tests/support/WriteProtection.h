#pragma once

#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

// Takes the right to write a file or a folder away for the life of the object: by its permissions, or,
// where they do not stop this user (the administrator), by the file system's immutable flag.
class WriteProtection {
public:
    explicit WriteProtection(QString path)
        : m_path(std::move(path)), m_permissions(QFile::permissions(m_path))
    {
        QFile::setPermissions(m_path, m_permissions & ~(QFileDevice::WriteOwner | QFileDevice::WriteUser |
                                                        QFileDevice::WriteGroup | QFileDevice::WriteOther));
        if (!holds())
            m_immutable = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), m_path}) == 0;
    }
    ~WriteProtection()
    {
        if (m_immutable)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), m_path});
        QFile::setPermissions(m_path, m_permissions);
    }
    WriteProtection(const WriteProtection&) = delete;
    WriteProtection& operator=(const WriteProtection&) = delete;

    // Whether writing is refused now.
    bool holds() const
    {
        if (QFileInfo(m_path).isDir()) {
            QFile probe(QDir(m_path).filePath(QStringLiteral("probe")));
            const bool made = probe.open(QIODevice::WriteOnly);
            if (made)
                probe.remove();
            return !made;
        }
        return !QFile(m_path).open(QIODevice::ReadWrite);
    }

private:
    QString m_path;
    QFileDevice::Permissions m_permissions;
    bool m_immutable = false;
};

// The places where a company file may lie that the program may not write: a protected folder or a
// protected file, by the user's rights (EACCES) or by the immutable flag that nobody may pass (EPERM);
// SQLite answers each in its own way.
struct ProtectedPlace {
    const char* name;
    bool folderProtected;
    bool byRights; // the user's rights; else the file system's immutable flag
};
inline constexpr ProtectedPlace protectedPlaces[] = {{"a folder the user may only read", true, true},
                                                     {"a folder nobody may change", true, false},
                                                     {"a file the user may only read", false, true},
                                                     {"a file nobody may change", false, false}};

namespace writeprotection {

inline const QFile::Permissions readOnly =
    QFile::ReadOwner | QFile::ReadUser | QFile::ReadGroup | QFile::ReadOther;
inline const QFile::Permissions readWrite =
    readOnly | QFile::WriteOwner | QFile::WriteUser | QFile::WriteGroup | QFile::WriteOther;
inline const QFile::Permissions folderReadOnly =
    readOnly | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup | QFile::ExeOther;
inline const QFile::Permissions folderReadWrite = readWrite | folderReadOnly;

// Lets every user write in `folder` and to the files in it, so that a test acting as a plain user
// finds only the place it protects unwritable.
inline void letEveryoneWriteIn(const QString& folder)
{
    QFile::setPermissions(folder, folderReadWrite);
    for (const QString& name : QDir(folder).entryList(QDir::Files))
        QFile::setPermissions(QDir(folder).filePath(name), readWrite);
}

// A company file in its folder made unwritable as `place` says, for the life of the object: by the
// user's rights (the caller acts as a plain user meanwhile, plainuser::AsPlainUser), or by the immutable
// flag. Afterwards the folder and the file may be written by everyone.
class ProtectedCompanyFile {
public:
    ProtectedCompanyFile(const ProtectedPlace& place, const QString& folder, const QString& file)
        : m_folder(folder), m_file(file)
    {
        if (place.byRights) {
            QFile::setPermissions(file, place.folderProtected ? readWrite : readOnly);
            QFile::setPermissions(folder, place.folderProtected ? folderReadOnly : folderReadWrite);
        } else {
            m_immutable.emplace(place.folderProtected ? folder : file);
        }
    }
    ~ProtectedCompanyFile()
    {
        m_immutable.reset();
        QFile::setPermissions(m_folder, folderReadWrite);
        QFile::setPermissions(m_file, readWrite);
    }
    ProtectedCompanyFile(const ProtectedCompanyFile&) = delete;
    ProtectedCompanyFile& operator=(const ProtectedCompanyFile&) = delete;

    // False where the immutable flag was wanted and this user may write anything, the file system
    // having no such flag.
    bool holds() const { return !m_immutable || m_immutable->holds(); }

private:
    QString m_folder;
    QString m_file;
    std::optional<WriteProtection> m_immutable;
};

} // namespace writeprotection
