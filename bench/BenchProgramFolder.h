#pragma once

// A program folder of a benchmark's own: the system database and a new company, which the benchmark
// fills once and then copies for each side it measures.

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

namespace bench {

struct ProgramFolder {
    QTemporaryDir dir;
    QString company = QDir(dir.path()).filePath(QStringLiteral("base.mdb"));
    QString system = QDir(dir.path()).filePath(QStringLiteral("vesksys.mdb"));

    // Makes both databases; answers the company, open through the database layer to be filled.
    vesk::db::Database create() const
    {
        vesk::shell::buildSystemDatabase(system).close();
        return vesk::shell::buildDatabase(company, vesk::shell::SchemaCatalogue::company(),
                                          vesk::shell::Layout::Complete);
    }

    // A fresh copy of the company, named `name`, in the folder.
    QString copyAs(const QString& name) const
    {
        const QString file = QDir(dir.path()).filePath(name);
        QFile::remove(file);
        QFile::copy(company, file);
        return file;
    }
};

} // namespace bench
