#include "companies/core/DatabaseFiles.h"

#include <QFileInfo>

#include "platform/db/Database.h"
#include "shell/core/DatabaseFiles.h"

namespace vesk::companies {

void copyDatabaseFile(const QString& source, const QString& target, db::Database* open)
{
    shell::writeDatabaseFileWhole(target, [&](const QString& scratch) {
        if (open && open->isOpen()) {
            open->compactInto(scratch);
        } else {
            // The source is only read: a backup restored from stays as it was, to the byte.
            db::OpenOptions readOnly;
            readOnly.readOnly = true;
            db::Database reading = db::Database::open(source, readOnly);
            reading.compactInto(scratch);
            reading.close();
        }
    });
}

QString firstFreeName(const QString& stem, int digits)
{
    for (int number = 1;; ++number) {
        const QString name = stem + QStringLiteral("%1").arg(number, digits, 10, QChar(u'0'));
        if (!QFileInfo::exists(name))
            return name;
    }
}

QString firstFreeNumberedName(const QString& folder, const QString& baseName)
{
    return firstFreeName(folder + baseName, 3);
}

} // namespace vesk::companies
