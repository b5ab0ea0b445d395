#pragma once

#include <QString>
#include <QTemporaryDir>

#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

// A new company's database (the layout and fixed rows, no items, lists or activity) and a system
// database, built once per program in a folder of their own: copy the files, never change them.
struct NewCompanyFiles {
    QTemporaryDir folder;
    QString company;
    QString system;
};

inline const NewCompanyFiles& newCompanyFiles()
{
    static NewCompanyFiles made = [] {
        NewCompanyFiles files;
        files.company = files.folder.filePath(QStringLiteral("vesk.mdb"));
        files.system = files.folder.filePath(QStringLiteral("vesksys.mdb"));
        vesk::shell::buildDatabase(files.company, vesk::shell::SchemaCatalogue::company(),
                                   vesk::shell::Layout::Complete)
            .close();
        vesk::shell::buildSystemDatabase(files.system).close();
        return files;
    }();
    return made;
}
