/*
 * Cuts a chosen file's path to its native folder path, adding a separator only where a root has
 * none already.
 */
#include "supporting/core/InputFolder.h"

#include <QDir>
#include <QFileInfo>

namespace vesk::supporting {

QString inputFolderOf(const QString& chosenFile)
{
    QString folder = QDir::toNativeSeparators(QFileInfo(chosenFile).absolutePath());
    if (!folder.endsWith(QDir::separator()))
        folder += QDir::separator();
    return folder;
}

} // namespace vesk::supporting
