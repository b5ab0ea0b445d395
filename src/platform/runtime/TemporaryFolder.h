#pragma once

#include <QString>

namespace vesk {

// The folder for temporary files: the one the TMPDIR environment variable names, else the system's
// own. Where TMPDIR names a folder that does not exist, the system answers no path at all, and a file
// or folder made under "no path" lands in the root folder; the folder is then taken by its name as it
// is set, so what is made there is made there or fails there, and the user is told that name.
QString temporaryFolder();

// A template for QTemporaryFile or QTemporaryDir in that folder: `name` followed by six X's.
QString temporaryTemplate(const QString& name);

} // namespace vesk
