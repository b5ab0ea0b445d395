#include "shell/core/DatabaseAdmission.h"

#include <QDir>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "shell/core/SchemaCatalogue.h"

namespace vesk::shell {

namespace {

[[noreturn]] void refuse(int number, const db::Database& reading, const QString& kind, const QString& reason)
{
    throw db::DbError(number, QStringLiteral("The file '%1' cannot be used as a Vesk %2 database: %3")
                                  .arg(QDir::toNativeSeparators(reading.name()), kind, reason));
}

void admit(db::Database& reading, const SchemaCatalogue& catalogue, const QString& mark, const QString& kind)
{
    if (!reading.tableExists(mark))
        refuse(db::dberr::UnrecognizedFormat, reading, kind,
               QStringLiteral("it is a database of another program"));
    for (const db::TableDef& table : catalogue.baselineTables()) {
        if (!reading.tableExists(table.name))
            refuse(db::dberr::DatabaseDamaged, reading, kind,
                   QStringLiteral("it is damaged, its table '%1' is missing").arg(table.name));
    }
}

} // namespace

void admitCompanyDatabase(db::Database& reading)
{
    admit(reading, SchemaCatalogue::company(), QStringLiteral("File Log"), QStringLiteral("company"));
}

void admitSystemDatabase(db::Database& reading)
{
    admit(reading, SchemaCatalogue::system(), QStringLiteral("User's Companies"), QStringLiteral("system"));
}

} // namespace vesk::shell
