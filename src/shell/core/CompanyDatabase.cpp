#include "shell/core/CompanyDatabase.h"

#include <QDir>
#include <QFileInfo>
#include <QOperatingSystemVersion>

#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Replacement.h"
#include "platform/runtime/ScratchFiles.h"
#include "platform/runtime/Text.h"
#include "platform/ui/core/Services.h"
#include "shell/core/DatabaseAdmission.h"
#include "shell/core/SchemaUpgrade.h"
#include "shell/core/Session.h"
#include "shell/core/Version.h"

namespace vesk::shell {

namespace {

// A Windows drive path ("C:\data") names a drive this system does not have.
bool hasDriveLetter(const QString& path)
{
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter();
}

// Where nothing has the name `file` and no mark is left to settle, yet the file it had lies under the
// name a switch keeps it under while it puts a new file in its place ("vesk.mdb.keeping"), the words
// that say so and what to do; empty where no such file is there.
QString keptAsideWords(const QString& file)
{
    const QString held = scratch::fileFor(file, scratch::Work::Keeping);
    if (!QFileInfo::exists(held) || !replacement::whatIsNotAFile(held).isEmpty())
        return QString();
    return QStringLiteral(
               "Nothing has the name '%1', and a file it had is kept beside it as '%2', where Vesk "
               "keeps a file while it puts a new one in its place.  Rename '%2' to '%3' (move "
               "anything under that name out of the folder first), then open it again.")
        .arg(QDir::toNativeSeparators(file), QDir::toNativeSeparators(held), QFileInfo(file).fileName());
}

QString withSeparator(QString path)
{
    if (!path.endsWith(u'/'))
        path += u'/';
    return path;
}

} // namespace

void OpenCompanyDatabase(const QString& strDataPath, qint16& intErrNumber, QString* errorText,
                         Progress* progress, bool* newerVersion)
{
    intErrNumber = 0;
    if (newerVersion)
        *newerVersion = false;
    Session& s = session();
    db::Database opened;
    try {
        const QString file = strDataPath + QStringLiteral("vesk.mdb");
        // The database engine would take an empty file for a new database and write into it; an
        // empty company file is no database, and it stays as it is.
        if (const QFileInfo info(file); info.isFile() && info.size() == 0)
            throw db::DbError(db::dberr::UnrecognizedFormat,
                              QStringLiteral("Unrecognized database format '%1'.").arg(file));
        // Nothing is written into a file before it is known to be a Vesk company database; while the
        // program runs no other program, a second Vesk included, can open it (it is told 3000).
        db::OpenOptions options;
        options.admit = admitCompanyDatabase;
        options.exclusive = true;
        SilentProgress quiet;
        options.progress = progress ? progress : &quiet;
        opened = db::Database::open(file, options);
        // The program writes into the company it works on from its first step: one that can only be
        // read is not taken, and the user is told why.
        if (const QString why = opened.whyReadOnly(); !why.isEmpty())
            throw db::DbError(db::dberr::ReadOnly, why);
        s.dbCompany = opened;
        UpgradeCompanyDatabase(s.dbCompany, versionText(), *options.progress);
        s.rsEntrySettings = s.dbCompany.openRecordset(QStringLiteral("SELECT * FROM [Entry Settings Query]"));
        s.rsItemList = s.rsEntrySettings.clone();
        s.rsListHeaders = s.rsEntrySettings.clone();
    } catch (const RuntimeError& error) {
        if (error.number() == db::dberr::UnrecognizedFormat || error.number() == db::dberr::DatabaseDamaged) {
            ui::beep();
            ui::msgBox(QStringLiteral("An '") + error.description() + QStringLiteral("' has occured."),
                       ui::Buttons::OK, ui::Icon::Exclamation,
                       QStringLiteral("User's Company Database 3049 Error"));
        }
        intErrNumber = qint16(error.number());
        if (errorText)
            *errorText = error.description();
        if (newerVersion)
            *newerVersion = dynamic_cast<const db::NewerLayoutError*>(&error) != nullptr;
    }
}

QString companyOnlyReadText(const QString& companyName, const QString& dataPath, const QString& why,
                            const QString& instead)
{
    return QStringLiteral(
               "The Vesk.mdb file for '%1' in data path '%2' can only be read, so %3; the file and "
               "the data path stay as they are.  %4  Once Vesk may write the file, make '%1' the "
               "active company by selecting 'Setup > User's Companies' and 'Make Active'.")
        .arg(companyName, dataPath, instead, why);
}

QString dataFolder(const QString& programFolder, const Value& storedDataPath)
{
    const QString text = storedDataPath.orIfNull(Value(QString())).toText().trimmed();
    if (hasDriveLetter(text))
        return text;
    const QString stored = QDir::fromNativeSeparators(text);
    const QString program = QDir::cleanPath(programFolder);
    if (stored.isEmpty())
        return withSeparator(program);
    if (QDir::isAbsolutePath(stored))
        return withSeparator(stored);
    return withSeparator(QDir::cleanPath(program + u'/' + stored));
}

QString dataPathToStore(const QString& programFolder, const QString& folder)
{
    if (hasDriveLetter(folder))
        return folder;
    const QString program = QDir::cleanPath(programFolder);
    const QString cleaned = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    if (cleaned == program)
        return QString();
    if (cleaned.startsWith(program + u'/'))
        return withSeparator(cleaned.mid(program.size() + 1));
    return folder;
}

void CloseCompanyDatabase()
{
    Session& s = session();
    s.dbCompany.close();
    s.dbCompany = db::Database();
    s.rsItemList = db::Recordset();
    s.rsListHeaders = db::Recordset();
    s.rsEntrySettings = db::Recordset();
}

void CheckPath(QString& strPath, QString& strFileName, QString& strResult)
{
    strResult = QStringLiteral("No Error");
    strPath = vb::Trim(strPath);
    strFileName = vb::Trim(strFileName);

    QString name;
    if (strPath.isEmpty()) {
        name = session().strAppPath + u'/' + strFileName;
    } else {
        if (hasDriveLetter(strPath)) {
            strResult = QStringLiteral("Device unavailable");
            return;
        }
        strPath = QDir::fromNativeSeparators(strPath);
        strPath = withSeparator(strPath);
        // A bare folder name is taken from the root of the file system.
        if (!strPath.startsWith(u'/'))
            strPath.prepend(u'/');
        name = strPath + strFileName;
    }
    if (strFileName.contains(u'/') || strFileName.contains(QChar(0))) {
        strResult = QStringLiteral("Bad file name");
        return;
    }

    const QFileInfo folder(strFileName.isEmpty() ? name : QFileInfo(name).absolutePath());
    if (!folder.exists() || !folder.isDir()) {
        strResult = QStringLiteral("Path not found");
        return;
    }
    if (!folder.isReadable()) {
        strResult = QStringLiteral("Permission denied");
        return;
    }
    if (strFileName.isEmpty() || QFileInfo::exists(name))
        return;
    // A switch a kill stopped after it renamed the file aside is settled first: the file takes its name
    // back (platform/runtime/Replacement.h). A file the program keeps under another name is never told as
    // not found: the settling's words, or the name it lies under, say where it is and what to do.
    const replacement::Settling settling = replacement::settle(name);
    if (QFileInfo::exists(name))
        return;
    if (!settling.settled())
        strResult = settling.words;
    else if (const QString kept = keptAsideWords(name); !kept.isEmpty())
        strResult = kept;
    else
        strResult = QStringLiteral("File not found");
}

bool isFileKeptElsewhere(const QString& strResult)
{
    static const QStringList shortAnswers{
        QStringLiteral("No Error"),           QStringLiteral("Path not found"),
        QStringLiteral("File not found"),     QStringLiteral("Bad file name"),
        QStringLiteral("Device unavailable"), QStringLiteral("Permission denied")};
    return !shortAnswers.contains(strResult);
}

void CreateFolderPath(QString& varPath, QString& varResult)
{
    // A ':' anywhere but after a drive letter is bad syntax, and a drive letter names a drive this
    // system does not have: either way nothing is made and the path stays as it was given.
    if (varPath.contains(u':')) {
        varResult = QStringLiteral("Invalid Path Syntax");
        return;
    }
    QString path = QDir::fromNativeSeparators(varPath.trimmed());
    if (!path.startsWith(u'/'))
        path.prepend(u'/');
    path = withSeparator(path);
    varPath = path;
    if (path == u"/")
        return;
    // Each level in turn, so that a level that exists is passed over and one that cannot be made stops.
    for (qsizetype at = path.indexOf(u'/', 1); at > 0; at = path.indexOf(u'/', at + 1)) {
        const QString level = path.left(at);
        const QFileInfo info(level);
        if (info.isDir())
            continue;
        if (info.exists() || !QDir().mkdir(level)) {
            varResult = QStringLiteral("Invalid Path Syntax");
            return;
        }
    }
}

void GetWindowsVersion(qint16& intMajor, qint16& intMinor)
{
    const QOperatingSystemVersion version = QOperatingSystemVersion::current();
    intMajor = qint16(qMax(0, version.majorVersion()));
    intMinor = qint16(qMax(0, version.minorVersion()));
}

} // namespace vesk::shell
