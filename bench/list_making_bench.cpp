// List making in a company of 5,000 items: a count list of the whole item range in location order with
// section headings (one new list of 5,000 item lines), and its complete rebuild in the same order,
// keeping its quantities; beside raw SQLite doing the same reads and writes in one transaction, with a
// savepoint wherever the process opens a transaction inside its own.
// Run: build/bench/list_making_bench  (the ratio column compares each with its raw twin; each must stay
// under 3 times the raw reads and writes; same_result says whether the program's list and the raw one
// have the same header and lines, every column compared: lists that differ end the run with an error).

#include <chrono>
#include <functional>
#include <random>
#include <string>
#include <unordered_map>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "RawSqlite.h"
#include "SameRows.h"
#include "lists/core/ListMakingProcess.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

namespace {

using namespace vesk;
using bench::exec;
using bench::openRaw;
using bench::prepare;

const int Items = bench::sized<int>(5000, 50);
const char* const locations[] = {"WALKIN",   "DRY",      "FREEZER",  "LINE",  "BAR",
                                 "BEERCOOL", "WINERACK", "BEVSTORE", "SUPPLY"};

// The raw side's lists are numbered from this serial number on.
constexpr int RawSerials = 900000;

// A count taken on the list: every item line holds a quantity that a rebuild must keep.
void countTaken(sqlite3* handle, int serial)
{
    sqlite3_stmt* count = prepare(handle, "UPDATE [List Bodies] SET Quantity = 3 WHERE [Type] = 'OH' AND "
                                          "[Serial Number] = ? AND [Item Record Number] > 0");
    sqlite3_bind_int(count, 1, serial);
    bench::stepDone(count);
    sqlite3_finalize(count);
}

struct Company {
    QTemporaryDir dir;
    QString file;
    qint32 buildOptions = 0;
    qint32 rebuildOptions = 0;
    QString countList;

    Company()
    {
        file = QDir(dir.path()).filePath(QStringLiteral("vesk.mdb"));
        db::Database company =
            shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete);
        std::mt19937 random(31);
        db::Transaction transaction(company);
        for (const char* location : locations)
            company.execute(QStringLiteral("INSERT INTO Locations ([Location], [Description]) VALUES (?, ?)"),
                            {Value(QString::fromLatin1(location)),
                             Value(QStringLiteral("Place ") + QLatin1String(location))});
        company.execute(
            QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('Food', 'Food')"));
        const qint16 countedTypes[] = {0, 1, 3, 4};
        for (int i = 0; i < Items; ++i)
            company.execute(
                QStringLiteral("INSERT INTO Items ([Item Name], [Location], [New File Type], [Member Type], "
                               "[Activity Status], [Report Class], [Pur Unit Cost], [Stk To Pur Conv], "
                               "[Stock Unit]) VALUES (?, ?, ?, 'Unjoined', '1', 'Food', ?, ?, 'Each')"),
                {Value(QStringLiteral("Item %1").arg(i, 5, 10, QLatin1Char('0'))),
                 Value(QString::fromLatin1(locations[random() % 9])), Value(countedTypes[random() % 4]),
                 Value(double(random() % 9000) / 100), Value(double(1 + random() % 24))},
                db::OnRowError::Fail);
        company.execute(
            QStringLiteral("INSERT INTO [List Types] ([Code], [Description], [Importance], [Next Serial "
                           "Numbers], [Net Cost], [Added Item Type]) VALUES ('OH', 'Stock On Hand Log', 1, "
                           "1, False, 'I')"));
        company.execute(
            QStringLiteral("INSERT INTO [General Setups] ([Number], [Setup], [Type], [Process], [Options "
                           "Set], N1, N6, N7, N8, N9, N10, N11, N12) VALUES (1, 'Counts', 'Process', 1, "
                           "True, 0, True, True, True, True, True, 6, True)"));
        for (const char* set : {"ListLineAddLoc 1", "ListPurchRC 1"})
            company.execute(
                QStringLiteral("INSERT INTO Selections ([Group], [Selection]) VALUES (?, '~MARKALL')"),
                {Value(QString::fromLatin1(set))});
        buildOptions = addOptions(company, QStringLiteral("N10 = 200, N13 = 1"));
        rebuildOptions = addOptions(company, QStringLiteral("N10 = 201, N7 = True"));
        transaction.commit();
        SilentProgress progress;
        lists::RunListMakingProcess(company, buildOptions, countList, progress);
        company.close();
        sqlite3* handle = openRaw(file);
        countTaken(handle, countList.mid(2).toInt());
        sqlite3_close(handle);
    }

    static qint32 addOptions(db::Database& company, const QString& assignments)
    {
        company.execute(
            QStringLiteral("INSERT INTO [Activity Report Setups] ([Type], [Options Set], N1, N2, N3, N5, N6, "
                           "N9, N14, N15, N16, N18, N19, N20, N21, N22, N30, M2) VALUES ('ListMaking', True, "
                           "1, 100, 0, 103, 108, True, 0, True, False, 0, 0, 0, 0, 0, 203, 'Food')"));
        db::Recordset last =
            company.openRecordset(QStringLiteral("SELECT Max([Number]) FROM [Activity Report Setups]"),
                                  db::RecordsetType::Snapshot);
        const qint32 number = last.value(0).toLong();
        company.execute(QStringLiteral("UPDATE [Activity Report Setups] SET ") + assignments +
                            QStringLiteral(" WHERE [Number] = ?"),
                        {Value(number)});
        return number;
    }
};

Company& company()
{
    static Company instance;
    return instance;
}

// The lines of one list in the order of the items by location, with a blank and a heading line before
// each location, in a savepoint of their own: the list type's costs, the list's line count and items,
// the item query, one insert per line.
void writeCountLines(sqlite3* handle, const char* type, int serial, const char* itemQuery,
                     const std::function<void(sqlite3_stmt*)>& bindQuery = {})
{
    exec(handle, "SAVEPOINT merge");
    sqlite3_stmt* types =
        prepare(handle, "SELECT [Net Cost], [Added Item Type] FROM [List Types] WHERE [Code] = 'OH'");
    bench::readAll(types);
    sqlite3_finalize(types);
    for (const char* onList : {"SELECT Count(*), Max([Line Number]) FROM [List Bodies] WHERE [Type] = 'OH' "
                               "AND [Serial Number] = ?",
                               "SELECT [Item Record Number] FROM [List Bodies] WHERE [Type] = 'OH' AND "
                               "[Serial Number] = ?"}) {
        sqlite3_stmt* statement = prepare(handle, onList);
        sqlite3_bind_int(statement, 1, serial);
        bench::readAll(statement);
        sqlite3_finalize(statement);
    }
    sqlite3_stmt* items = prepare(handle, itemQuery);
    if (bindQuery)
        bindQuery(items);
    sqlite3_stmt* insert =
        prepare(handle, "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item "
                        "Name], [Item Record Number], Quantity, [Extended Amt], [Logical Field], "
                        "[Mark Status], [Unit Type], [Unit Cost], [Unit Name]) VALUES (?, ?, ?, ?, "
                        "?, 0, 0, 'Y', 'N', ?, ?, ?)");
    std::string previous;
    double number = 0;
    auto line = [&](const char* name, int item, const char* unitType, double cost, const char* unit) {
        sqlite3_bind_text(insert, 1, type, 2, SQLITE_STATIC);
        sqlite3_bind_int(insert, 2, serial);
        sqlite3_bind_double(insert, 3, number += 10000);
        sqlite3_bind_text(insert, 4, name, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 5, item);
        if (unitType) {
            sqlite3_bind_text(insert, 6, unitType, 1, SQLITE_STATIC);
            sqlite3_bind_double(insert, 7, cost);
            sqlite3_bind_text(insert, 8, unit, -1, SQLITE_TRANSIENT);
        } else {
            // A heading line has no unit, and no cost.
            sqlite3_bind_null(insert, 6);
            sqlite3_bind_double(insert, 7, 0);
            sqlite3_bind_null(insert, 8);
        }
        bench::stepDone(insert);
    };
    while (sqlite3_step(items) == SQLITE_ROW) {
        const auto* heading = reinterpret_cast<const char*>(sqlite3_column_text(items, 6));
        if (heading && previous != heading) {
            line(" ", 0, nullptr, 0, nullptr);
            line(heading, 0, nullptr, 0, nullptr);
            previous = heading;
        }
        const double conversion = sqlite3_column_double(items, 4);
        line(reinterpret_cast<const char*>(sqlite3_column_text(items, 1)), sqlite3_column_int(items, 0), "I",
             sqlite3_column_double(items, 3) / (conversion == 0 ? 1 : conversion),
             reinterpret_cast<const char*>(sqlite3_column_text(items, 5)));
    }
    sqlite3_finalize(items);
    sqlite3_finalize(insert);
    exec(handle, "RELEASE merge");
}

QString comboOf(int serial)
{
    return QStringLiteral("OH%1").arg(serial, 8, 10, QLatin1Char('0'));
}

// The list's header read again, its extensions recalculated in a savepoint of their own, and its line
// count and totals written into its header.
void recalculateExtensions(sqlite3* handle, int serial)
{
    sqlite3_stmt* header = prepare(handle, "SELECT [Type], [Serial Number], [Posted Status] FROM [List "
                                           "Headers] WHERE [Combo Number] = ?");
    bench::bindText(header, 1, comboOf(serial));
    bench::readAll(header);
    sqlite3_finalize(header);
    exec(handle, "SAVEPOINT columns");
    sqlite3_stmt* update =
        prepare(handle, "UPDATE [List Bodies] SET [Extended Amt] = Quantity * [Unit Cost] WHERE "
                        "Type = 'OH' AND [Serial Number] = ? AND [Item Record Number] > 0");
    sqlite3_bind_int(update, 1, serial);
    bench::stepDone(update);
    sqlite3_finalize(update);
    exec(handle, "RELEASE columns");
    bench::writeListTotals(handle, "OH", serial);
}

const char* const itemColumns =
    "SELECT DISTINCT i.[Record Number], i.[Item Name], i.[Report Class], i.[Pur Unit Cost], i.[Stk To Pur "
    "Conv], "
    "i.[Stock Unit], l.Description FROM Items i LEFT JOIN Locations l ON i.Location = l.Location ";

// The raw twin of a new count list: its serial number and its header in a savepoint, its lines, its
// extensions.
double rawBuild(sqlite3* handle, int serial)
{
    exec(handle, "BEGIN IMMEDIATE");
    exec(handle, "SAVEPOINT header");
    sqlite3_stmt* type = prepare(handle, "SELECT * FROM [List Types] WHERE [Code] = 'OH'");
    bench::readAll(type);
    sqlite3_finalize(type);
    exec(handle,
         "UPDATE [List Types] SET [Next Serial Numbers] = [Next Serial Numbers] + 1 WHERE Code = 'OH'");
    sqlite3_stmt* header =
        prepare(handle, "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [ID], "
                        "[Title], [Date], [Report Class], [Customer ID], [Transfer Source ID], [Transfer "
                        "Target ID]) VALUES ('OH', ?1, ?2, ?2, 'Stock On Hand Log', date('now', "
                        "'localtime') || ' 00:00:00', 'Food', '', '', '')");
    sqlite3_bind_int(header, 1, serial);
    bench::bindText(header, 2, comboOf(serial));
    bench::stepDone(header);
    sqlite3_finalize(header);
    exec(handle, "RELEASE header");
    writeCountLines(
        handle, "OH", serial,
        (std::string(itemColumns) + "WHERE i.[Member Type] <> 'Proxy' ORDER BY l.Description, i.[Item Name]")
            .c_str());
    recalculateExtensions(handle, serial);
    exec(handle, "COMMIT");
    return serial;
}

// The raw twin of a rebuild, in a savepoint: the lines set aside, written again from their items, and in
// a savepoint of its own each item's counted line (its unit, quantity, cost and value) brought back into
// the item's rebuilt line and the set-aside lines removed; then the extensions recalculated.
double rawRebuild(sqlite3* handle, int serial)
{
    exec(handle, "BEGIN IMMEDIATE");
    exec(handle, "SAVEPOINT rebuild");
    sqlite3_stmt* aside =
        prepare(handle, "UPDATE [List Bodies] SET Type = 'TM', [Serial Number] = -[Serial Number] "
                        "WHERE Type = 'OH' AND [Serial Number] = ?");
    sqlite3_bind_int(aside, 1, serial);
    bench::stepDone(aside);
    sqlite3_finalize(aside);
    writeCountLines(
        handle, "OH", serial,
        (std::string(itemColumns) +
         "LEFT JOIN [List Bodies] b ON i.[Record Number] = b.[Item Record Number] WHERE b.Type = 'TM' AND "
         "b.[Serial Number] = ? AND i.[Member Type] <> 'Proxy' ORDER BY l.Description, i.[Item Name]")
            .c_str(),
        [serial](sqlite3_stmt* query) { sqlite3_bind_int(query, 1, -serial); });
    exec(handle, "SAVEPOINT restore");
    std::unordered_map<int, double> lineOfItem;
    sqlite3_stmt* lines =
        prepare(handle, "SELECT [Item Record Number], [Line Number] FROM [List Bodies] WHERE Type = "
                        "'OH' AND [Serial Number] = ? ORDER BY [Line Number]");
    sqlite3_bind_int(lines, 1, serial);
    while (sqlite3_step(lines) == SQLITE_ROW)
        lineOfItem.emplace(sqlite3_column_int(lines, 0), sqlite3_column_double(lines, 1));
    sqlite3_finalize(lines);
    // Every item of the count stands on one line, which comes back as it was counted.
    sqlite3_stmt* setAside =
        prepare(handle, "SELECT [Item Record Number], [Unit Type], [Unit Name], Quantity, [Unit Cost], "
                        "[Extended Amt], [Extended Desc] FROM [List Bodies] WHERE Type = 'TM' AND [Serial "
                        "Number] = ? ORDER BY [Line Number]");
    sqlite3_bind_int(setAside, 1, -serial);
    sqlite3_stmt* add = prepare(
        handle, "UPDATE [List Bodies] SET [Unit Type] = ?, [Unit Name] = ?, Quantity = ?, [Unit Cost] "
                "= ?, [Extended Amt] = ?, [Extended Desc] = ? WHERE Type = 'OH' AND [Serial Number] = "
                "? AND [Line Number] = ?");
    while (sqlite3_step(setAside) == SQLITE_ROW) {
        const int item = sqlite3_column_int(setAside, 0);
        const auto line = lineOfItem.find(item);
        if (item <= 0 || line == lineOfItem.end())
            continue;
        for (int field = 1; field <= 6; ++field)
            sqlite3_bind_value(add, field, sqlite3_column_value(setAside, field));
        sqlite3_bind_int(add, 7, serial);
        sqlite3_bind_double(add, 8, line->second);
        bench::stepDone(add);
    }
    sqlite3_finalize(setAside);
    sqlite3_finalize(add);
    sqlite3_stmt* remove =
        prepare(handle, "DELETE FROM [List Bodies] WHERE Type = 'TM' AND [Serial Number] = ?");
    sqlite3_bind_int(remove, 1, -serial);
    bench::stepDone(remove);
    sqlite3_finalize(remove);
    exec(handle, "RELEASE restore");
    exec(handle, "RELEASE rebuild");
    recalculateExtensions(handle, serial);
    exec(handle, "COMMIT");
    return serial;
}

// The best of a few raw runs, in milliseconds, for the ratio column.
double rawMilliseconds(const std::function<double(sqlite3*, int)>& work, int firstSerial, int step)
{
    sqlite3* handle = openRaw(company().file);
    double best = 1e300;
    for (int run = 0; run < 5; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(work(handle, firstSerial + run * step));
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    sqlite3_close(handle);
    return best;
}

// The ratio, and whether the program's list and the raw side's hold the same header and lines.
void report(benchmark::State& state, double totalMilliseconds, double raw, const QString& programCombo)
{
    state.counters["raw_ms"] = raw;
    state.counters["ratio"] = totalMilliseconds / double(state.iterations()) / raw;
    // A made list's ID is its own combo number.
    const bool same =
        bench::sameList(company().file, "OH", programCombo.mid(2).toLongLong(), RawSerials, {"ID"});
    state.counters["same_result"] = same;
    if (!same)
        state.SkipWithError("the program and the raw side wrote different lists");
}

void BuildCountListOfEveryItem(benchmark::State& state)
{
    db::Database database = db::Database::open(company().file);
    double total = 0;
    QString combo;
    for (auto _ : state) {
        SilentProgress progress;
        combo.clear();
        const auto start = std::chrono::steady_clock::now();
        const ProcessOutcome outcome =
            lists::RunListMakingProcess(database, company().buildOptions, combo, progress);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (outcome != ProcessOutcome::Done) {
            state.SkipWithError("the list was not made");
            return;
        }
    }
    database.close();
    // The program's last list beside the raw side's first.
    report(state, total, rawMilliseconds(rawBuild, RawSerials, 1), combo);
}
BENCHMARK(BuildCountListOfEveryItem)->Unit(benchmark::kMillisecond)->Iterations(5);

void RebuildCountListCompletely(benchmark::State& state)
{
    db::Database database = db::Database::open(company().file);
    double total = 0;
    for (auto _ : state) {
        SilentProgress progress;
        QString combo = company().countList;
        const auto start = std::chrono::steady_clock::now();
        const ProcessOutcome outcome =
            lists::RunListMakingProcess(database, company().rebuildOptions, combo, progress);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (outcome != ProcessOutcome::Done) {
            state.SkipWithError("the list was not rebuilt");
            return;
        }
    }
    database.close();
    // The raw twin rebuilds the list the raw build made, counted as the program's list was.
    sqlite3* handle = openRaw(company().file);
    countTaken(handle, RawSerials);
    sqlite3_close(handle);
    report(state, total, rawMilliseconds(rawRebuild, RawSerials, 0), company().countList);
}
BENCHMARK(RebuildCountListCompletely)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

BENCHMARK_MAIN();
