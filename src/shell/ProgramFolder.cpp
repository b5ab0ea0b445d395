/*
 * Settles which folder the program runs from and, where that folder is missing or empty, fills it
 * with its two databases.
 */
#include "shell/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

#include "shell/DatabaseBuilder.h"

namespace vesk::shell {

QString programFolderFrom(const QStringList& arguments, const QString& environmentHome,
                          const QString& defaultFolder)
{
    QString folder;
    // The last occurrence wins; a trailing option without a value is ignored.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--program-folder" && i + 1 < arguments.size())
            folder = arguments[i + 1];
        else if (argument.startsWith(u"--program-folder="))
            folder = argument.mid(argument.indexOf(u'=') + 1);
    }
    // An empty value, as from "--program-folder=", falls through here too.
    if (folder.isEmpty())
        folder = environmentHome;
    if (folder.isEmpty())
        folder = defaultFolder;
    return QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
}

bool installProgramFolder(const QString& folder)
{
    QDir dir(folder);
    // Hidden and system entries count as content, so a folder holding just one hidden file is left
    // alone.
    if (dir.exists() && !dir.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
        return false;
    if (!dir.mkpath(QStringLiteral(".")))
        return false;
    buildSystemDatabase(dir.filePath(QStringLiteral("vesksys.mdb")));
    buildSampleCompany(dir.filePath(QStringLiteral("vesk.mdb")));
    return true;
}

} // namespace vesk::shell
