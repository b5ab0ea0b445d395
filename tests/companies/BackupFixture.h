#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "companies/core/CopyBackupFiles.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyDatabase.h"
#include "support/SmallDisk.h"

// What the backup tests look at: the name of one item of the sample company, which a restore must bring
// back as it was backed up.
inline QString itemNameIn(vesk::db::Database& company)
{
    vesk::db::Recordset row =
        company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items WHERE [Record Number] = 84"),
                              vesk::db::RecordsetType::Snapshot);
    return row.value(u"Item Name").toText();
}

inline void renameItemIn(vesk::db::Database& company, const QString& name)
{
    company.execute(QStringLiteral("UPDATE Items SET [Item Name] = ? WHERE [Record Number] = 84"),
                    {vesk::Value(name)}, vesk::db::OnRowError::Fail);
}

// A run of the work file alone: backed up from the program folder into `backupFolder`, or restored from
// there.
inline vesk::companies::BackupRun workFileRun(vesk::companies::BackupFunction function,
                                              const QString& programFolder, const QString& backupFolder)
{
    const bool backup = function == vesk::companies::BackupFunction::Backup;
    return {.function = function,
            .companyName = QStringLiteral("Vesk Demo Company"),
            .files = {{vesk::companies::BackupFileType::Work, backup ? programFolder : backupFolder,
                       backup ? backupFolder : programFolder}}};
}

// Every message answered OK, as a user who goes on wherever asked.
class AnswersOK final : public vesk::ui::MessageBoxService {
public:
    vesk::ui::Answer showMessage(const vesk::ui::Message& message) override
    {
        shown.push_back(message);
        return vesk::ui::Answer::OK;
    }
    std::vector<vesk::ui::Message> shown;
};

// "Harbor Grill", whose data folder is `folder`, made the only active company of the system database by
// `onSystem` (a statement run on it), in place of any row of that name.
inline void makeHarborGrillActive(const std::function<void(const QString&)>& onSystem, const QString& folder)
{
    onSystem(QStringLiteral("DELETE FROM [User's Companies] WHERE [Company Name] = 'Harbor Grill'"));
    onSystem(QStringLiteral("UPDATE [User's Companies] SET Active = 0"));
    onSystem(QStringLiteral("INSERT INTO [User's Companies] ([Company Name], [Data Path], Active, [Quantity "
                            "Decimal Places], [Percentage Decimal Places], [Normal $ Decimal Places], [Lines "
                            "Per Page - 10 CPI], [Lines Per Page - 12 CPI], [Lowest Common Units]) VALUES "
                            "('Harbor Grill', '%1', -1, 3, 2, 1, 4, 4, 0)")
                 .arg(folder));
}

// A disk that is full while a run works, made in `disk` when `full`: the company database is opened again
// on it first, so that the program's own connection finds no room either.
inline void fillTheDiskWhen(bool full, const QString& companyFolder, std::optional<sqlitefiles::SmallDisk>& disk)
{
    if (!full)
        return;
    disk.emplace(sqlite3_int64(1) << 40);
    vesk::shell::CloseCompanyDatabase();
    qint16 error = 0;
    vesk::shell::OpenCompanyDatabase(companyFolder, error);
    EXPECT_EQ(error, 0);
    disk->setFreeBytes(0);
}

// What killed backups and restores leave in a folder, and files of the user's beside them with names
// that only look like them.
inline const QStringList LeftScratchFiles = {
    QStringLiteral("vesk.mdb.copying"),    QStringLiteral("vesk.mdb.copying-journal"),
    QStringLiteral("Vesk.001.copying"),    QStringLiteral("vesk.bak.copying"),
    QStringLiteral("vesk.zip.copying"),    QStringLiteral("vesk.zip.zipping"),
    QStringLiteral("vesk.z01.copying"),    QStringLiteral("vesk.mdb.unzipping"),
    QStringLiteral("vesksys.mdb.copying"), QStringLiteral("vesk.z01.keeping"),
    QStringLiteral("Vesk.001.keeping")};
inline const QStringList UsersLookAlikes = {QStringLiteral("notes.copying"),
                                            QStringLiteral("vesk.mdb.copying.txt"),
                                            QStringLiteral("vesk.zip.mdb.txt")};

inline void leaveScratchAndUsersFilesIn(const QString& folder)
{
    QDir().mkpath(folder);
    for (const QString& name : LeftScratchFiles + UsersLookAlikes) {
        QFile file(QDir(folder).filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(name.toLatin1());
    }
}

// The scratch files are gone from `folder`; the user's are there as they were.
inline void expectUsersFilesAloneIn(const QString& folder)
{
    for (const QString& name : LeftScratchFiles)
        EXPECT_FALSE(QFileInfo::exists(QDir(folder).filePath(name))) << name.toStdString();
    for (const QString& name : UsersLookAlikes) {
        QFile file(QDir(folder).filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(file.readAll(), name.toLatin1());
    }
}

// The message boxes of the scripted ui, each first shown to `seen`.
class WatchedMessages final : public vesk::ui::MessageBoxService {
public:
    WatchedMessages(vesk::ui::MessageBoxService& answers, std::function<void(const vesk::ui::Message&)> seen)
        : m_answers(answers), m_seen(std::move(seen))
    {
    }
    vesk::ui::Answer showMessage(const vesk::ui::Message& message) override
    {
        m_seen(message);
        return m_answers.showMessage(message);
    }

private:
    vesk::ui::MessageBoxService& m_answers;
    std::function<void(const vesk::ui::Message&)> m_seen;
};
