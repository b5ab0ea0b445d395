#pragma once

#include <QString>
#include <QStringList>

namespace vesk::shell {

// The folder that holds the system database "vesksys.mdb", the sample company "vesk.mdb" and the help
// pages: the folder given with "--program-folder DIR", else `environmentHome` (VESK_HOME) when set,
// else `defaultFolder` (the user's application data folder). A relative folder is taken from the
// current one.
QString programFolderFrom(const QStringList& arguments, const QString& environmentHome,
                          const QString& defaultFolder);

// On the first run into a folder that does not exist or holds nothing, creates the folder with a new
// system database and the sample company, and answers true. A folder that holds anything is left as
// it is (a missing sample company is then the start-up's to report, not to rebuild in silence).
bool installProgramFolder(const QString& folder);

} // namespace vesk::shell
