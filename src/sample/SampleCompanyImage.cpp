/*
 * Unpacks the sample database, embedded in the program as a Qt resource, into a company file on
 * disk.
 */
#include "sample/SampleCompanyImage.h"

#include <QFile>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"

namespace vesk::sample {

void installSampleCompany(const QString& path)
{
    QFile image(QStringLiteral(":/sample/sample-company.mdb"));
    if (!image.open(QIODevice::ReadOnly))
        throw db::DbError(db::dberr::FileNotFound,
                          QStringLiteral("The program holds no sample company to install."));
    // The whole image is held in memory while it is written; the caller gets a closed file, not an
    // open database.
    db::Database::createFromImage(path, image.readAll()).close();
}

} // namespace vesk::sample
