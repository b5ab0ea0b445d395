#pragma once

#include <QString>

namespace vesk::supporting {

// The folder of a file chosen for a point-of-sale link's input path: the file's folder in the
// platform's own form, ending in its separator (a file in the root folder gives the root itself).
QString inputFolderOf(const QString& chosenFile);

} // namespace vesk::supporting
