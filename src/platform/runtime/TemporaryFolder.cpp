/*
 * Picks the folder for temporary files and builds name templates in it. filePath returns an
 * absolute path unchanged, so `name` should be relative.
 */
#include "platform/runtime/TemporaryFolder.h"

#include <QDir>

namespace vesk {

QString temporaryFolder()
{
    const QString folder = QDir::tempPath();
    if (!folder.isEmpty())
        return folder;
    const QString named = qEnvironmentVariable("TMPDIR");
    return named.isEmpty() ? QStringLiteral("/tmp") : named;
}

QString temporaryTemplate(const QString& name)
{
    return QDir(temporaryFolder()).filePath(name + QStringLiteral("-XXXXXX"));
}

} // namespace vesk
