// The database layer against raw SQLite statements on the same file, in the same run.
// Run: build/bench/db_bench  (the ratios to compare are layer / raw of each pair).

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace {

using namespace vesk;
using namespace vesk::db;

constexpr int Rows = 100000;

struct Sample {
    QTemporaryDir dir;
    QString file;
    Database db;

    Sample()
    {
        file = dir.filePath(QStringLiteral("bench.mdb"));
        db = Database::create(file);
        TableDef table;
        table.name = QStringLiteral("Activity File");
        auto field = [](const char* name, FieldType type, int size = 0) {
            FieldDef def;
            def.name = QString::fromUtf8(name);
            def.type = type;
            def.size = size;
            return def;
        };
        table.fields = {
            field("Item Record Number", FieldType::Long), field("Posting Date & Time", FieldType::Date),
            field("Transaction Number", FieldType::Long), field("Type", FieldType::Text, 2),
            field("Quantity", FieldType::Double),         field("Value", FieldType::Currency)};
        table.indexes = {{QStringLiteral("Item"),
                          {QStringLiteral("Item Record Number"), QStringLiteral("Posting Date & Time"),
                           QStringLiteral("Transaction Number")},
                          false,
                          false}};
        db.createTable(table);
        fill(db, Rows);
    }

    static void fill(Database& db, int rows)
    {
        Transaction transaction(db);
        Recordset activity = db.openRecordset(QStringLiteral("Activity File"), RecordsetType::Table);
        const DateTime start = *DateTime::fromParts(2013, 1, 1, 23, 59);
        for (int i = 0; i < rows; ++i) {
            activity.addNew();
            activity.setValue(0, Value(qint32(i % 1000)));
            activity.setValue(1, Value(*DateTime::fromSecondsSinceZero(start.secondsSinceZero() + i * 60)));
            activity.setValue(2, Value(qint32(i)));
            activity.setValue(3, Value("RE"));
            activity.setValue(4, Value(double(i) / 3));
            activity.setValue(5, Value(Currency::fromRaw(i * 10000)));
            activity.update();
        }
        transaction.commit();
    }
};

// What a program reads of a row to use its fields: every column, by its kind.
double readRow(sqlite3_stmt* statement, int first)
{
    benchmark::DoNotOptimize(sqlite3_column_int(statement, first));
    benchmark::DoNotOptimize(sqlite3_column_text(statement, first + 1));
    benchmark::DoNotOptimize(sqlite3_column_int(statement, first + 2));
    benchmark::DoNotOptimize(sqlite3_column_text(statement, first + 3));
    benchmark::DoNotOptimize(sqlite3_column_double(statement, first + 5));
    return sqlite3_column_double(statement, first + 4);
}

Sample& sample()
{
    static Sample instance;
    return instance;
}

void LayerDynasetWalk(benchmark::State& state)
{
    Database& db = sample().db;
    for (auto _ : state) {
        Recordset rs =
            db.openRecordset(QStringLiteral("SELECT * FROM [Activity File] ORDER BY [Transaction Number]"));
        double total = 0;
        while (!rs.eof()) {
            total += rs.value(4).toDouble();
            benchmark::DoNotOptimize(rs.value(3));
            rs.moveNext();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(LayerDynasetWalk)->Unit(benchmark::kMillisecond);

void RawSelectWalk(benchmark::State& state)
{
    sqlite3* handle = nullptr;
    sqlite3_open(sample().file.toUtf8().constData(), &handle);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "SELECT * FROM [Activity File] ORDER BY [Transaction Number]", -1,
                           &statement, nullptr);
        double total = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            total += readRow(statement, 0);
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(handle);
}
BENCHMARK(RawSelectWalk)->Unit(benchmark::kMillisecond);

void LayerTableWalk(benchmark::State& state)
{
    Database& db = sample().db;
    for (auto _ : state) {
        Recordset rs = db.openRecordset(QStringLiteral("Activity File"), RecordsetType::Table);
        rs.setIndex(QStringLiteral("Item"));
        double total = 0;
        while (!rs.eof()) {
            total += rs.value(4).toDouble();
            rs.moveNext();
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(LayerTableWalk)->Unit(benchmark::kMillisecond);

void RawIndexWalk(benchmark::State& state)
{
    sqlite3* handle = nullptr;
    sqlite3_open(sample().file.toUtf8().constData(), &handle);
    for (auto _ : state) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(
            handle,
            "SELECT rowid, * FROM [Activity File] ORDER BY [Item Record Number], [Posting Date & Time], "
            "[Transaction Number], rowid",
            -1, &statement, nullptr);
        double total = 0;
        while (sqlite3_step(statement) == SQLITE_ROW)
            total += readRow(statement, 1);
        sqlite3_finalize(statement);
        benchmark::DoNotOptimize(total);
    }
    sqlite3_close(handle);
}
BENCHMARK(RawIndexWalk)->Unit(benchmark::kMillisecond);

void LayerSeek(benchmark::State& state)
{
    Database& db = sample().db;
    Recordset rs = db.openRecordset(QStringLiteral("Activity File"), RecordsetType::Table);
    rs.setIndex(QStringLiteral("Item"));
    int item = 0;
    for (auto _ : state) {
        rs.seek(u">=", {Value(qint32(item++ % 1000)), Value(*DateTime::fromParts(2013, 2, 1))});
        benchmark::DoNotOptimize(rs.value(2));
    }
}
BENCHMARK(LayerSeek)->Unit(benchmark::kMicrosecond);

void RawSeek(benchmark::State& state)
{
    sqlite3* handle = nullptr;
    sqlite3_open(sample().file.toUtf8().constData(), &handle);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(
        handle,
        "SELECT rowid, * FROM [Activity File] WHERE [Item Record Number] = ? AND [Posting Date & Time] "
        ">= ? ORDER BY [Item Record Number], [Posting Date & Time], [Transaction Number], rowid LIMIT 1",
        -1, &statement, nullptr);
    int item = 0;
    for (auto _ : state) {
        sqlite3_bind_int(statement, 1, item++ % 1000);
        sqlite3_bind_text(statement, 2, "2013-02-01 00:00:00", -1, SQLITE_STATIC);
        sqlite3_step(statement);
        benchmark::DoNotOptimize(sqlite3_column_int(statement, 3));
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(handle);
}
BENCHMARK(RawSeek)->Unit(benchmark::kMicrosecond);

void LayerAddNew(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        Database db = Database::create(dir.filePath(QStringLiteral("add.mdb")));
        TableDef table = sample().db.tableDef(QStringLiteral("Activity File"));
        db.createTable(table);
        state.ResumeTiming();
        Sample::fill(db, Rows);
    }
}
BENCHMARK(LayerAddNew)->Unit(benchmark::kMillisecond)->Iterations(3);

void RawInsert(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        {
            Database db = Database::create(dir.filePath(QStringLiteral("add.mdb")));
            db.createTable(sample().db.tableDef(QStringLiteral("Activity File")));
        }
        sqlite3* handle = nullptr;
        sqlite3_open(dir.filePath(QStringLiteral("add.mdb")).toUtf8().constData(), &handle);
        state.ResumeTiming();
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "INSERT INTO [Activity File] VALUES (?, ?, ?, ?, ?, ?)", -1, &statement,
                           nullptr);
        const DateTime start = *DateTime::fromParts(2013, 1, 1, 23, 59);
        for (int i = 0; i < Rows; ++i) {
            sqlite3_bind_int(statement, 1, i % 1000);
            const QByteArray date =
                DateTime::fromSecondsSinceZero(start.secondsSinceZero() + i * 60)->toIso().toUtf8();
            sqlite3_bind_text(statement, 2, date.constData(), int(date.size()), SQLITE_TRANSIENT);
            sqlite3_bind_int(statement, 3, i);
            sqlite3_bind_text(statement, 4, "RE", 2, SQLITE_STATIC);
            sqlite3_bind_double(statement, 5, double(i) / 3);
            sqlite3_bind_double(statement, 6, i);
            sqlite3_step(statement);
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(handle);
    }
}
BENCHMARK(RawInsert)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
