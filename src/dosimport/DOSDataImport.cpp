#include "dosimport/DOSDataImport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "dosimport/ItemMerge.h"
#include "dosimport/RecordFile.h"
#include "dosimport/RecordFileReading.h"
#include "dosimport/Relinking.h"
#include "dosimport/SupportingTablesMerge.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Value.h"
#include "platform/ui/core/Services.h"

namespace vesk::dosimport {

namespace {

const QString ByExample = QStringLiteral(
    "    Browse for an existing path or enter an existing path by this example:  C:\\vesk\\data\\");

// The files the exporter leaves, deleted once the import is done; the predecessor's own are left alone.
constexpr const char* ExportedFiles[] = {
    "activity.tmp", "item.tmp",     "listbody.tmp", "listhead.tmp", "slsassoc.tmp", "activity.txt",
    "advbuild.txt", "chart.txt",    "item.txt",     "itemnote.txt", "keyratio.txt", "listbody.txt",
    "listhead.txt", "location.txt", "locequiv.txt", "name&add.txt", "perdtype.txt", "period.txt",
    "prdclass.txt", "prefrank.txt", "prodnote.txt", "recipe.txt",   "referenc.txt", "regtype.txt",
    "reports.txt",  "rptclass.txt", "slsassoc.txt", "stkclass.txt", "subst.txt",    "unit.txt",
    "use.txt",      "itemnote.not", "keyratio.not", "prodnote.not"};

bool warnAndStop(const QString& title, const QString& text)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, title);
    return false;
}

bool confirmed(const QString& title, const QString& text)
{
    ui::beep();
    return ui::msgBox(text, ui::Buttons::OKCancel, ui::Icon::Exclamation, title, ui::DefaultButton::Second) ==
           ui::Answer::OK;
}

// The folder holds the predecessor's item.dat; otherwise the user is told which is missing.
bool holdsItemDat(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return warnAndStop(QStringLiteral("Path and File Not Found"),
                           QStringLiteral("Vesk can't find the '") + folder + QStringLiteral("' data path.") +
                               ByExample);
    if (!QFileInfo(fileInFolder(folder, QStringLiteral("item.dat"))).isFile())
        return warnAndStop(QStringLiteral("Vesk Data File Not Found"),
                           QStringLiteral("Vesk can't find an 'ITEM.DAT' main data file in path '") + folder +
                               QStringLiteral("'.") + ByExample);
    return true;
}

// "1 entry", "3 entries".
QString entriesWords(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(count);
}

// The log of what an import left out, beside the exported files it came from.
const QString SkippedLogName = QStringLiteral("DOSIMPORT.LOG");

// Writes the lines of what was left out to the log in `folder`; its path, or empty when it cannot be
// written.
QString writeSkippedLog(const QString& folder, const QString& companyName, const QStringList& lines)
{
    const QString path = QDir(folder).filePath(SkippedLogName);
    QFile log(path);
    if (!log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text))
        return {};
    QString text = QStringLiteral("Vesk for DOS data imported from '%1' into %2's data file on %3.\n"
                                  "%4 of the exported files %5 left out or changed:\n\n")
                       .arg(folder, companyName, vb::dateText(DateTime::now()), entriesWords(lines.size()),
                            lines.size() == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    text += lines.join(u'\n') + u'\n';
    const QByteArray bytes = text.toUtf8();
    if (log.write(bytes) != bytes.size())
        return {};
    return path;
}

// The closing message when anything was left out or changed: how many lines of the log (records
// refused, rows not relinked, files cut short, unreadable or shrunk while read, records converted at the
// date that stands for a posting date that does not exist), the first of them, and where all are. The import
// has been committed, so the exported files are kept for checking what was left out, not for importing again.
QString leftOutText(const QStringList& lines, const QString& logPath)
{
    constexpr qsizetype Shown = 10;
    QString text =
        QStringLiteral("\n\n%1 of the exported files %2 left out or changed, so the import "
                       "is not complete. The exported files were kept so that what was left out can "
                       "be checked; importing them again would duplicate everything that came in.")
            .arg(entriesWords(lines.size()),
                 lines.size() == 1 ? QStringLiteral("was") : QStringLiteral("were"));
    const QStringList shown = logPath.isEmpty() ? lines : lines.mid(0, Shown);
    text += QStringLiteral("\n\n") + shown.join(u'\n');
    if (shown.size() < lines.size())
        text += QStringLiteral("\n. . . and %1 more.").arg(lines.size() - shown.size());
    if (!logPath.isEmpty())
        text += QStringLiteral("\n\nEverything left out is listed in '%1'.").arg(logPath);
    return text;
}

QString logRecord(const QString& folder)
{
    return QStringLiteral("Vesk DOS Data Imported from ") + folder;
}

bool importedBefore(db::Database& company, const QString& folder)
{
    db::Recordset rs =
        company.openRecordset(QStringLiteral("SELECT [Record] FROM [File Log] WHERE [Record] = ?"),
                              db::RecordsetType::Snapshot, {Value(logRecord(folder))});
    return !rs.eof();
}

void deleteExportedFiles(const QString& folder, Progress& progress)
{
    progress.setLines(QStringLiteral("Deleting Temporary Files"), QString());
    for (const char* name : ExportedFiles) {
        const QString path = fileInFolder(folder, QString::fromLatin1(name));
        if (QFileInfo(path).isFile())
            QFile::remove(path);
    }
}

} // namespace

QString SettleDOSDataFolder(const QString& folder, const QString& currentFolder)
{
    const QString root = QDir(currentFolder).isRoot() ? QDir(currentFolder).absolutePath()
                                                      : QFileInfo(currentFolder).absoluteDir().rootPath();
    QString settled = folder.isEmpty() ? QStringLiteral("vesk/data/") : folder;
    if (QDir::isRelativePath(settled))
        settled = QDir(root).filePath(settled);
    if (!settled.endsWith(u'/'))
        settled += u'/';
    return settled;
}

bool ImportDOSData(const QString& folder, const QString& currentFolder, db::Database& system,
                   db::Database& company, const QString& companyName, Progress& progress)
{
    const QString dataFolder = SettleDOSDataFolder(folder, currentFolder);
    if (!holdsItemDat(dataFolder))
        return false;
    if (!confirmed(
            QStringLiteral("DOS Data Import"),
            QStringLiteral("Major changes will be made to your Vesk for Windows data-- are you sure you "
                           "want to import Vesk for DOS data into the active company?")))
        return false;
    if (importedBefore(company, dataFolder) &&
        !confirmed(QStringLiteral("DOS Data Already Imported"),
                   QStringLiteral("The source Vesk for DOS files are already imported to the active company "
                                  "file!  If you import again, all records will be duplicated!")))
        return false;

    QStringList report;
    {
        ui::Hourglass hourglass;
        progress.begin(QStringLiteral("Reading DOS data."), QStringLiteral("Please stand by . . ."), 0,
                       StopButton::Hidden);
        struct EndProgress {
            Progress& progress;
            ~EndProgress() { progress.end(); }
        } endProgress{progress};

        db::Transaction transaction(company);
        const ImportMarks marks = ImportMarks::take(company);
        report = ReadDOSRecordFiles(dataFolder, system, company, progress);
        MergeSupportingTables(company, progress);
        AppendDOSItems(company, progress);
        report += RelinkDOSRecords(company, marks, progress);
        company.execute(QStringLiteral("INSERT INTO [File Log] ([Date], [Record]) VALUES (?, ?)"),
                        {Value(DateTime::now()), Value(logRecord(dataFolder))}, db::OnRowError::Fail);
        transaction.commit();
        // The exported files stay when anything was left out, so that what was left out can be checked.
        if (report.isEmpty())
            deleteExportedFiles(dataFolder, progress);
    }

    ui::beep();
    QString text = QStringLiteral("The Vesk for DOS data in '") + dataFolder +
                   QStringLiteral("' is now imported into ") + companyName + QStringLiteral("'s data file.");
    if (report.isEmpty()) {
        ui::msgBox(text, ui::Buttons::OK, ui::Icon::Information,
                   QStringLiteral("Vesk DOS Database Imported Successfully"));
        return true;
    }
    text += leftOutText(report, writeSkippedLog(dataFolder, companyName, report));
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation,
               QStringLiteral("Vesk DOS Database Imported with Records Left Out"));
    return true;
}

} // namespace vesk::dosimport
