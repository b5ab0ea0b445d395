#pragma once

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
