// The group selection window over a file of 53,248 items: "Select All" as the user clicks it (the set
// written, the marks set, the grid drawn again), the same work without the window, and opening the
// window on a set that holds every item.
// Run: build/bench/group_select_bench  (offscreen unless QT_QPA_PLATFORM says otherwise).

#include <memory>

#include <benchmark/benchmark.h>

#include <QPushButton>
#include <QStringList>

#include "BenchCompany.h"
#include "BenchSize.h"
#include "WindowBenchMain.h"
#include "finders/GroupSelectCatalogue.h"
#include "finders/GroupSelection.h"
#include "finders/OpenGroupSelectWindow.h"
#include "finders/frmGroupSelect.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/Session.h"

namespace {

using namespace vesk;

const QString Source = QStringLiteral("Items by Item Name");
const QString Group = QStringLiteral("BenchItems");

// The sample company with its items copied over and over (every field, new record numbers) until the
// file holds more than 50,000, open as the session's company, and a main window.
struct Company : BenchCompany {
    qint64 items = 0;

    Company()
    {
        {
            db::Database company = shell::buildSampleCompany(databasePath());
            QStringList fields;
            for (const db::FieldDef& field : company.fields(QStringLiteral("Items")))
                if (field.name != u"Record Number")
                    fields << u'[' + field.name + u']';
            const QString copied = fields.join(QStringLiteral(", "));
            db::Transaction transaction(company);
            while (company.openRecordset(QStringLiteral("Items")).recordCount() < bench::sized(50000, 500))
                company.execute(
                    QStringLiteral("INSERT INTO Items ([Record Number], %1) SELECT [Record Number] + "
                                   "(SELECT Max([Record Number]) FROM Items), %1 FROM Items")
                        .arg(copied),
                    db::OnRowError::Fail);
            transaction.commit();
            items = company.openRecordset(QStringLiteral("Items")).recordCount();
        }
        openAndShow();
    }
};

Company& company()
{
    return benchCompany<Company>();
}

QPushButton& button(finders::frmGroupSelect& window, const char* name)
{
    return *window.findChild<QPushButton*>(QString::fromLatin1(name));
}

QWidget& gridView(finders::frmGroupSelect& window)
{
    return *window.findChild<ui::DataGrid*>(QStringLiteral("grdSelections"))->viewport();
}

// The click on "Select All" with nothing chosen: every item goes into the set and is marked, and the
// grid is drawn again with the new marks.
void BM_SelectAllClick(benchmark::State& state)
{
    Company& c = company();
    c.session.dbCompany.execute(QStringLiteral("DELETE FROM [Selections]"));
    finders::OpenGroupSelectWindow(Value(Group), Value(Source));
    finders::frmGroupSelect& window = finders::frmGroupSelect::instance();
    for (auto _ : state) {
        state.PauseTiming();
        button(window, "cmdUnselectAll").click();
        benchmark::DoNotOptimize(gridView(window).grab());
        state.ResumeTiming();
        button(window, "cmdSelectAll").click();
        benchmark::DoNotOptimize(gridView(window).grab());
    }
    state.counters["items"] = double(c.items);
    window.Unload();
}
BENCHMARK(BM_SelectAllClick)->Unit(benchmark::kMillisecond);

// The database's share of it: the set's rows written and the marks set, in one transaction.
void BM_SelectAllProcedure(benchmark::State& state)
{
    Company& c = company();
    c.session.dbCompany.execute(QStringLiteral("DELETE FROM [Selections]"));
    finders::GroupSelection selection(c.session.dbCompany, *finders::GetSourceDefinition(Source, {}), Group);
    selection.activate();
    for (auto _ : state) {
        state.PauseTiming();
        selection.unchooseAll();
        state.ResumeTiming();
        selection.chooseAll();
    }
    state.counters["chosen"] = double(selection.selectedCount());
}
BENCHMARK(BM_SelectAllProcedure)->Unit(benchmark::kMillisecond);

// Opening the window on a set that names every item: the rows numbered in the source's order, every
// choice matched to its item and marked, the first screen drawn.
void BM_OpenOnAFullSet(benchmark::State& state)
{
    Company& c = company();
    c.session.dbCompany.execute(QStringLiteral("DELETE FROM [Selections]"));
    {
        finders::GroupSelection everything(c.session.dbCompany, *finders::GetSourceDefinition(Source, {}),
                                           Group);
        everything.activate();
        everything.chooseAll();
    }
    for (auto _ : state) {
        finders::OpenGroupSelectWindow(Value(Group), Value(Source));
        benchmark::DoNotOptimize(gridView(finders::frmGroupSelect::instance()).grab());
    }
    finders::frmGroupSelect::instance().Unload();
}
BENCHMARK(BM_OpenOnAFullSet)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    return runWindowBenchmarks(argc, argv, [] { benchCompanyHolder<Company>().reset(); });
}
