// A new company made from a sample company of `--records` activity records (default 200,000) without
// its example data, as File > New Company makes it (buildCompanyDatabase: the sample copied, upgraded
// and emptied of the example data under the making name, then renamed into place). The counters say how
// much the process's resident memory grew at most while the company was made, beside the sample's
// size: it is to stay the same whatever the sample's size.
// Run: build/bench/new_company_bench [--records N]

#include <algorithm>

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PeakMemory.h"
#include "RawSqlite.h"
#include "RecordsMain.h"
#include "companies/core/NewCompanyDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/DatabaseFiles.h"
#include "shell/core/SchemaCatalogue.h"

namespace {

using namespace vesk;

qint64 records = 200000;

struct Folders {
    QTemporaryDir dir;
    QString sample = QDir(dir.path()).filePath(QStringLiteral("vesk.mdb"));
    QString company = QDir(dir.path()).filePath(QStringLiteral("Company")) + u'/';

    Folders()
    {
        QDir().mkpath(company);
        shell::buildDatabase(sample, shell::SchemaCatalogue::company(), shell::Layout::Complete).close();
        bench::addSales(sample, records);
    }
};

Folders& folders()
{
    static Folders instance;
    return instance;
}

void MakeANewCompanyWithoutTheExampleData(benchmark::State& state)
{
    const Folders& made = folders();
    long grown = 0;
    for (auto _ : state) {
        state.PauseTiming();
        shell::removeDatabaseFile(made.company + QStringLiteral("vesk.mdb"));
        const long before = resetPeakMemory();
        state.ResumeTiming();
        const companies::CreationOutcome outcome =
            companies::buildCompanyDatabase(made.sample, made.company, companies::ExampleData::Remove);
        state.PauseTiming();
        if (!outcome.succeeded())
            state.SkipWithError(qPrintable(outcome.text));
        if (before >= 0)
            grown = std::max(grown, statusKilobytes("VmHWM:") - before);
        state.ResumeTiming();
    }
    db::Database company = db::Database::open(made.company + QStringLiteral("vesk.mdb"));
    if (company.openRecordset(QStringLiteral("SELECT Count(*) FROM [Activity File]")).value(0).toLong() != 0)
        state.SkipWithError("the new company keeps the sample's records");
    state.counters["records"] = double(records);
    state.counters["sample_MB"] = double(QFileInfo(made.sample).size()) / 1e6;
    state.counters["memory_grown_MB"] = double(grown) / 1e3;
}
BENCHMARK(MakeANewCompanyWithoutTheExampleData)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    return bench::runWithRecords(argc, argv, records, 200000, 2000);
}
