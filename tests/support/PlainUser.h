#pragma once

// Folders the program may read but not write in. Folder permissions do not bind the superuser: a test
// run as root takes a plain user's identity while the program looks at such a folder.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QString>

namespace plainuser {

class AsPlainUser {
public:
    explicit AsPlainUser(bool wanted = true) : m_switched(wanted && geteuid() == 0)
    {
        if (m_switched) {
            EXPECT_EQ(seteuid(65534), 0);
        }
    }
    ~AsPlainUser()
    {
        if (m_switched) {
            EXPECT_EQ(seteuid(0), 0);
        }
    }
    AsPlainUser(const AsPlainUser&) = delete;
    AsPlainUser& operator=(const AsPlainUser&) = delete;

private:
    bool m_switched;
};

// Makes `folder` readable to everyone and writable by nobody while it lives, with its `parent` open to
// everyone (writable by its owner alone); the folder is writable again afterwards.
class ReadOnlyFolder {
public:
    ReadOnlyFolder(const QString& parent, const QString& folder) : m_folder(folder)
    {
        EXPECT_TRUE(QFile::setPermissions(parent, everyoneReads() | QFile::WriteOwner));
        EXPECT_TRUE(QFile::setPermissions(folder, everyoneReads()));
    }
    ~ReadOnlyFolder() { QFile::setPermissions(m_folder, everyoneReads() | QFile::WriteOwner); }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    static QFile::Permissions everyoneReads()
    {
        return QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
               QFile::ExeOther;
    }
    QString m_folder;
};

} // namespace plainuser
