// The bound grid over a 100,000-row dynaset: binding it, drawing a screen of rows after a jump to
// anywhere in the rows, and paging through all of them.
// Run: build/bench/grid_bench  (offscreen unless QT_QPA_PLATFORM says otherwise).

#include <algorithm>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "WindowBenchMain.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"

namespace {

using namespace vesk;
using namespace vesk::db;
using vesk::ui::DataGrid;
using vesk::ui::GridColumn;

const int Rows = bench::sized<int>(100000, 1000);
// The sort column is the one Sample indexes and fills with the loop counter, so the dynaset's rows
// come in the order they were added, with transaction numbers counting from 0.
const QString Source = QStringLiteral("SELECT * FROM [Activity File] ORDER BY [Transaction Number]");

// The table every benchmark here reads. dir is declared before db, so db is destroyed first and
// lets go of the file before the temporary folder is removed.
struct Sample {
    QTemporaryDir dir;
    Database db;

    Sample()
    {
        db = Database::create(dir.filePath(QStringLiteral("grid.mdb")));
        TableDef table;
        table.name = QStringLiteral("Activity File");
        auto field = [](const char* name, FieldType type, int size = 0) {
            FieldDef def;
            def.name = QString::fromUtf8(name);
            def.type = type;
            def.size = size;
            return def;
        };
        // The order matters: the fill loop below sets values by position, 0 to 5, not by name.
        table.fields = {
            field("Item Record Number", FieldType::Long), field("Posting Date & Time", FieldType::Date),
            field("Transaction Number", FieldType::Long), field("Type", FieldType::Text, 2),
            field("Quantity", FieldType::Double),         field("Value", FieldType::Currency)};
        table.indexes = {
            {QStringLiteral("Transaction"), {QStringLiteral("Transaction Number")}, true, false}};
        db.createTable(table);

        // One transaction around all the inserts, so that the rows are committed together instead
        // of one at a time.
        Transaction transaction(db);
        Recordset activity = db.openRecordset(table.name, RecordsetType::Table);
        const DateTime start = *DateTime::fromParts(2013, 1, 1, 23, 59);
        // Rows stand a minute apart: row 0 is posted at 23:59 on January 1, row 1 at 00:00 on
        // January 2. Item numbers repeat every 1,000 rows, so row 1234 belongs to item 234.
        for (int i = 0; i < Rows; ++i) {
            activity.addNew();
            activity.setValue(0, Value(qint32(i % 1000)));
            activity.setValue(1, Value(*DateTime::fromSecondsSinceZero(start.secondsSinceZero() + i * 60)));
            activity.setValue(2, Value(qint32(i)));
            activity.setValue(3, Value("RE"));
            // Thirds give the grid's format something to round.
            activity.setValue(4, Value(double(i) / 3));
            // Widened before multiplying, because an int product would overflow from row 214,749
            // on.
            activity.setValue(5, Value(Currency::fromRaw(qint64(i) * 10000)));
            activity.update();
        }
        transaction.commit();
    }
};

// Made on the first call and shared by all later ones. The benchmarks call it ahead of their timed
// loops, so filling the table is not measured.
Sample& sample()
{
    static Sample instance;
    return instance;
}

// The layout a window gives an activity grid: formats on every number and date.
void layOut(DataGrid& grid)
{
    grid.clearFields();
    grid.addColumn(0, {.caption = QStringLiteral("Item"),
                       .dataField = QStringLiteral("Item Record Number"),
                       .numberFormat = QStringLiteral("00000000")});
    grid.addColumn(1, {.caption = QStringLiteral("Posted"),
                       .dataField = QStringLiteral("Posting Date & Time"),
                       .numberFormat = QStringLiteral("m/d/yyyy")});
    grid.addColumn(
        2, {.caption = QStringLiteral("Transaction"), .dataField = QStringLiteral("Transaction Number")});
    grid.addColumn(
        3, {.caption = QStringLiteral("Type"), .dataField = QStringLiteral("Type"), .widthTwips = 600});
    grid.addColumn(4, {.caption = QStringLiteral("Quantity"),
                       .dataField = QStringLiteral("Quantity"),
                       .alignment = ui::ColumnAlignment::Right,
                       .numberFormat = QStringLiteral("##,##0.0")});
    grid.addColumn(5, {.caption = QStringLiteral("Value"),
                       .dataField = QStringLiteral("Value"),
                       .alignment = ui::ColumnAlignment::Right,
                       .numberFormat = QStringLiteral("$#,##0.00")});
}

// The grid as a window shows it: sized, laid out, bound and on screen.
void showBound(DataGrid& grid, const Recordset& activity)
{
    // A fixed size keeps the number of rows drawn comparable between the benchmarks that call
    // this.
    grid.resize(1000, 700);
    layOut(grid);
    grid.setRecordset(activity);
    grid.show();
}

// Each pass drops the recordset it opened, so the time covers releasing it as well as opening it.
void BM_OpenDynaset(benchmark::State& state)
{
    Database& db = sample().db;
    for (auto _ : state)
        benchmark::DoNotOptimize(db.openRecordset(Source, RecordsetType::Dynaset));
}
BENCHMARK(BM_OpenDynaset)->Unit(benchmark::kMillisecond);

// Layout, binding and the first screen drawn, on a dynaset already open.
void BM_BindGrid(benchmark::State& state)
{
    const Recordset activity = sample().db.openRecordset(Source, RecordsetType::Dynaset);
    for (auto _ : state) {
        // A new grid each pass, so no layout or binding carries over; making and destroying it is
        // part of the time.
        DataGrid grid;
        showBound(grid, activity);
        // grab() paints the viewport into a pixmap at once, without waiting for the event loop to
        // deliver a paint event.
        benchmark::DoNotOptimize(grid.viewport()->grab());
    }
}
BENCHMARK(BM_BindGrid)->Unit(benchmark::kMillisecond);

// A screen of rows drawn after a jump to a far place: the rows are read from the database each time.
void BM_PaintScreenAfterJump(benchmark::State& state)
{
    const Recordset activity = sample().db.openRecordset(Source, RecordsetType::Dynaset);
    DataGrid grid;
    showBound(grid, activity);
    QScrollBar* scroll = grid.verticalScrollBar();
    quint32 seed = 12345;
    for (auto _ : state) {
        // A fixed seed makes each run visit the same places, and the unsigned arithmetic wraps by
        // definition. The first step gives 3554416254; with a scroll maximum of 99,970 that is a
        // jump to 82,874. The rows must outnumber a screen, as the maximum is the divisor.
        seed = seed * 1103515245u + 12345u;
        scroll->setValue(int(seed % quint32(scroll->maximum())));
        benchmark::DoNotOptimize(grid.viewport()->grab());
    }
    state.counters["rows on screen"] = grid.displayedRowCount();
}
BENCHMARK(BM_PaintScreenAfterJump)->Unit(benchmark::kMillisecond);

// Page Down through every row, drawing each screen.
void BM_ScrollThrough(benchmark::State& state)
{
    const Recordset activity = sample().db.openRecordset(Source, RecordsetType::Dynaset);
    DataGrid grid;
    showBound(grid, activity);
    QScrollBar* scroll = grid.verticalScrollBar();
    qint64 screens = 0;
    QElapsedTimer clock;
    clock.start();
    for (auto _ : state) {
        // The maximum is read again at each step. With a maximum of 95 and a page step of 30 the
        // stops are 0, 30, 60 and 90; a maximum of 0 still draws one screen. The page step must be
        // above zero for the loop to end.
        for (int top = 0; top <= scroll->maximum(); top += scroll->pageStep()) {
            scroll->setValue(top);
            benchmark::DoNotOptimize(grid.viewport()->grab());
            ++screens;
        }
    }
    state.counters["screens"] = double(screens);
    // The clock runs across the whole loop, so this is an average over the screens drawn; the
    // max() avoids dividing by zero when none was.
    state.counters["ms per screen"] = double(clock.elapsed()) / double(std::max<qint64>(1, screens));
}
// One pass already draws many screens, so the count is fixed rather than left to the library.
BENCHMARK(BM_ScrollThrough)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char* argv[])
{
    // No cleanup is passed: the grids are locals of their benchmarks and are gone when those
    // return.
    return runWindowBenchmarks(argc, argv);
}
