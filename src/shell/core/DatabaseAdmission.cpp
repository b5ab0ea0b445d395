/*
 * Decides whether an opened database is of the wanted kind, by looking only at which tables exist.
 * Both entry points run the same check with the two kinds swapped. Passing means returning
 * normally; a refusal is thrown as a DbError whose number separates a foreign file from a damaged
 * one.
 */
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

// The catalogue is held by reference and must outlive the Kind.
struct Kind {
    const SchemaCatalogue& catalogue;
    QString mark; // the table every database of the kind holds
    QString name;
};

Kind companyKind()
{
    return {SchemaCatalogue::company(), QStringLiteral("File Log"), QStringLiteral("company")};
}

Kind systemKind()
{
    return {SchemaCatalogue::system(), QStringLiteral("User's Companies"), QStringLiteral("system")};
}

void admit(db::Database& reading, const Kind& kind, const Kind& other)
{
    const SchemaCatalogue& catalogue = kind.catalogue;
    if (!reading.tableExists(kind.mark)) {
        // Asked before the baseline tables, so that a table name common to both kinds cannot make
        // a sound database of the other kind look damaged.
        if (reading.tableExists(other.mark))
            refuse(db::dberr::UnrecognizedFormat, reading, kind.name,
                   QStringLiteral("it is a Vesk %1 database").arg(other.name));
        // A database with other tables of its kind lost the one that marks it.
        for (const db::TableDef& table : catalogue.baselineTables()) {
            // One baseline table is enough: a file without "File Log" but with another company
            // table is reported as damaged, one with none of them as another program's.
            if (reading.tableExists(table.name))
                refuse(db::dberr::DatabaseDamaged, reading, kind.name,
                       QStringLiteral("it is damaged, its table '%1' is missing").arg(kind.mark));
        }
        refuse(db::dberr::UnrecognizedFormat, reading, kind.name,
               QStringLiteral("it is a database of another program"));
    }
    // The mark alone does not admit a file: the first baseline table found missing refuses it and
    // is the one named.
    for (const db::TableDef& table : catalogue.baselineTables()) {
        if (!reading.tableExists(table.name))
            refuse(db::dberr::DatabaseDamaged, reading, kind.name,
                   QStringLiteral("it is damaged, its table '%1' is missing").arg(table.name));
    }
}

} // namespace

void admitCompanyDatabase(db::Database& reading)
{
    admit(reading, companyKind(), systemKind());
}

void admitSystemDatabase(db::Database& reading)
{
    admit(reading, systemKind(), companyKind());
}

} // namespace vesk::shell
