#pragma once

#include <QString>
#include <QStringList>

// Finding a link's export files and dated folders. The names a point-of-sale system writes are Windows
// names: a pattern is matched the Windows way, without regard to letter case, whatever the system.
namespace vesk::posimport {

// Whether a bare name matches a Windows wildcard pattern: "*" stands for any run of characters, "?" for
// one character, or for none at the end of the name or before its extension ("vkpos???.txt" takes
// "vkpos1.txt"), and a pattern ending in ".*" also takes a name without an extension. Letter case does
// not count.
bool wildcardMatches(const QString& pattern, const QString& name);

// The plain files of `folder` (hidden files and folders left out) whose names match `pattern`, bare
// names in name order (letter case ignored, then exact), so that every run reads them in one order.
// A folder that does not exist gives none.
QStringList ListMatchingFiles(const QString& folder, const QString& pattern);

// The subfolders of `folder` whose names match `pattern`, in the same order.
QStringList ListSubfolders(const QString& folder, const QString& pattern);

} // namespace vesk::posimport
