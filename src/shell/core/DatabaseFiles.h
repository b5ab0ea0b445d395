#pragma once

#include <functional>

#include <QLatin1String>
#include <QString>

// Database files written whole or not at all: a copy is made beside its target under a scratch name,
// written to the disk, then renamed over the target, so that a cut at any moment (a crash, a killed
// program, a power cut) leaves either the old file or the new one, never a mix.
namespace vesk::shell {

// The scratch names, the target's name followed by one of these: a plain or engine copy, a file taken
// out of a zip archive, a database built at the first start (the system database, the sample company).
// One still there is what a killed run left.
inline constexpr QLatin1String CopyingSuffix(".copying");
inline constexpr QLatin1String UnzippingSuffix(".unzipping");
inline constexpr QLatin1String BuildingSuffix(".building");

// Removes a database file with the files SQLite keeps beside it while it is open.
void removeDatabaseFile(const QString& file);

// Removes the scratch files of the database file `file` (each suffix above): what a killed run left.
void removeScratchCopiesOf(const QString& file);

// Puts the whole file `scratch` in the place of `target` (replacing it): the scratch file is written to
// the disk first, the target's log files are removed (beside the new file they would be read as its
// own), and the rename is the one step that switches; the folder is written to the disk after it.
// Raises a RuntimeError when the rename fails; the target is then as it was.
void replaceDatabaseFile(const QString& scratch, const QString& target);

// Writes the database file `target` whole or not at all: `write` makes it under the scratch name
// `target` + `suffix` beside it (a stale scratch file is removed first), which then replaces the target;
// a failure removes the scratch file and is raised, the target as it was.
void writeDatabaseFileWhole(const QString& target, const std::function<void(const QString& scratch)>& write,
                            QLatin1String suffix = CopyingSuffix);

} // namespace vesk::shell
