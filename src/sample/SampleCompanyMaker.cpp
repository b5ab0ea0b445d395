// Builds the sample company with its history, as a first run would, into the file the build keeps
// in the program: vesk_sample_company_maker OUTPUT

#include <cstdio>

#include <QDir>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "sample/SampleCompanySetups.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/ProgramFolder.h"
#include "shell/core/Session.h"

int main(int argc, char* argv[])
{
    using namespace vesk;
    if (argc != 2) {
        std::fputs("usage: vesk_sample_company_maker OUTPUT\n", stderr);
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[1]);
    try {
        // A program folder of its own: posting reads the active company's settings from its system
        // database, which a first run builds the same way.
        QTemporaryDir folder;
        shell::Session session;
        const shell::SessionScope scope(session);
        session.strSystemDbFile = shell::systemDatabaseFile(folder.path());
        shell::buildSystemDatabase(session.strSystemDbFile).close();
        const QString built = shell::sampleCompanyFile(folder.path());
        sample::buildSampleCompanyForFirstRun(built);
        // A compacted copy, whole in one file: no write-ahead log to carry along.
        QFile::remove(output);
        db::Database::open(built).compactInto(output);
    } catch (const RuntimeError& error) {
        std::fprintf(stderr, "vesk_sample_company_maker: %s\n",
                     error.description().toLocal8Bit().constData());
        return 1;
    }
    return 0;
}
