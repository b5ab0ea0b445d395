// Importing a point-of-sale text export of 200,000 sales of 2,000 linked items over 30 days into sales
// lists, beside raw SQLite doing the same: the rows read from the file, each matched to its item and
// stored, read back in list order, and written as 30 list headers and their lines, with prepared
// statements.
// Run: build/bench/pos_import_bench  (the ratio column compares the import with its raw twin; the
// import must stay under 3 times the raw work).

#include <chrono>
#include <functional>
#include <unordered_map>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "RawSqlite.h"
#include "SilentServices.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/core/Services.h"
#include "posimport/ImportPOSSales.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

namespace {

using namespace vesk;
using bench::openRaw;
using bench::prepare;

constexpr int Items = 2000;
constexpr int Sales = 200000;
constexpr int Days = 30;

struct Company {
    QTemporaryDir dir;
    QString file;
    QString folder;
    qint32 setupNumber = 0;

    Company()
    {
        file = QDir(dir.path()).filePath(QStringLiteral("vesk.mdb"));
        folder = dir.path() + u'/';
        db::Database company =
            shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete);
        db::Transaction transaction(company);
        company.execute(
            QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('Food', 'Food')"));
        company.execute(QStringLiteral("INSERT INTO [POS Register Types] ([Register Type], [Module], [Input "
                                       "Path 32], [Setting 1], [Report Class]) VALUES ('BNCH', 'Vesk Text "
                                       "(.txt) Import Format', ?, '*', 'Food')"),
                        {Value(folder)});
        company.execute(QStringLiteral("DELETE FROM [POS Register Types] WHERE [Register Type] <> 'BNCH'"));
        company.execute(QStringLiteral("INSERT INTO [General Setups] ([Type], [Process], N1, N10) VALUES "
                                       "('Process', 28, -1, 0)"),
                        db::OnRowError::Fail);
        setupNumber = company.openRecordset(QStringLiteral("SELECT Max([Number]) FROM [General Setups]"))
                          .value(0)
                          .toLong();
        company.execute(
            QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, '~MARKALL')"),
            {Value(QStringLiteral("POSImport %1").arg(setupNumber))}, db::OnRowError::Fail);
        for (int i = 1; i <= Items; ++i)
            company.execute(
                QStringLiteral("INSERT INTO Items ([Item Name], [New File Type], [Selling Price], "
                               "[Sales Unit], [POS Register Type], [POS Record Number]) VALUES (?, "
                               "2, 5, 'Serving', 'BNCH', ?)"),
                {Value(QStringLiteral("Menu item %1").arg(i)), Value(QString::number(i))});
        transaction.commit();

        QFile sales(folder + QStringLiteral("vkpos001.txt"));
        if (!sales.open(QIODevice::WriteOnly))
            std::abort();
        QByteArray text;
        for (int sale = 0; sale < Sales; ++sale) {
            const int day = 1 + sale % Days;
            const int item = 1 + (sale / Days) % Items;
            text += QStringLiteral("\"3/%1/2012\",\"\",\"\",\"%2\",%3,5.00,%4\r\n")
                        .arg(day)
                        .arg(item)
                        .arg(1 + sale % 4)
                        .arg(5 * (1 + sale % 4))
                        .toLatin1();
        }
        sales.write(text);
    }
};

Company& company()
{
    static Company instance;
    return instance;
}

// The raw twin: the file split into its fields, each row matched to its item through a map read once
// and stored; the rows read back sorted by the database; a header per register and day and a line per
// linked row, in one transaction for the rows and one for the lists.
double rawImport(sqlite3* handle, int run)
{
    std::unordered_map<std::string, std::pair<int, double>> items;
    sqlite3_stmt* linked =
        prepare(handle, "SELECT [POS Record Number], [Record Number], [Selling Price] FROM "
                        "Items WHERE [POS Register Type] = 'BNCH'");
    while (sqlite3_step(linked) == SQLITE_ROW)
        items[reinterpret_cast<const char*>(sqlite3_column_text(linked, 0))] = {
            sqlite3_column_int(linked, 1), sqlite3_column_double(linked, 2)};
    sqlite3_finalize(linked);

    QFile file(company().folder + QStringLiteral("vkpos001.txt"));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    bench::exec(handle, "BEGIN IMMEDIATE");
    bench::exec(handle, "DELETE FROM [POS Import Data]");
    sqlite3_stmt* insert = prepare(handle, "INSERT INTO [POS Import Data] ([Date], [POS Type], [POS Number], "
                                           "[Record Type], [Record Number], Quantity, Price, [Value], [Item "
                                           "Record Number]) VALUES (?, 'BNCH', '', '', ?, ?, ?, ?, ?)");
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split(',');
        const QByteArray date = fields[0].mid(1, fields[0].size() - 2);
        const std::string code = fields[3].mid(1, fields[3].size() - 2).toStdString();
        const auto item = items.find(code);
        sqlite3_bind_text(insert, 1, date.constData(), int(date.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 2, code.c_str(), int(code.size()), SQLITE_TRANSIENT);
        sqlite3_bind_double(insert, 3, fields[4].toDouble());
        sqlite3_bind_int64(insert, 4, sqlite3_int64(fields[5].toDouble() * 10000));
        sqlite3_bind_int64(insert, 5, sqlite3_int64(fields[6].toDouble() * 10000));
        sqlite3_bind_int(insert, 6, item == items.end() ? 0 : item->second.first);
        bench::stepDone(insert);
    }
    sqlite3_finalize(insert);
    bench::exec(handle, "COMMIT");

    bench::exec(handle, "BEGIN IMMEDIATE");
    sqlite3_stmt* rows = prepare(
        handle,
        "SELECT d.[POS Type], d.[POS Number], d.Date, d.[Record Number], d.Quantity, d.Price, d.Value, "
        "d.[Item Record Number], i.[Item Name], i.[Sales Unit] FROM [POS Import Data] d LEFT JOIN Items i "
        "ON d.[Item Record Number] = i.[Record Number] ORDER BY d.[POS Type], d.[POS Number], d.Date, "
        "d.[Item Record Number] > 0 DESC, d.[Record Type], d.[Record Number]");
    sqlite3_stmt* header =
        prepare(handle, "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], "
                        "[Title], [Date], [ID], [Report Class]) VALUES ('SS', ?, ?, 'Sales "
                        "Log', ?, ?, 'Food')");
    sqlite3_stmt* line =
        prepare(handle, "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                        "[Item Name], [Item Record Number], [Unit Name], Quantity, [Unit "
                        "Type], [Unit Cost], [Extended Amt], [Logical Field], [Mark Status]) "
                        "VALUES ('SS', ?, ?, ?, ?, ?, ?, 'S', ?, ?, 'Y', 'N')");
    std::string key;
    int serial = run * 100;
    int lineNumber = 0;
    double total = 0;
    while (sqlite3_step(rows) == SQLITE_ROW) {
        const std::string rowKey = std::string(reinterpret_cast<const char*>(sqlite3_column_text(rows, 0))) +
                                   reinterpret_cast<const char*>(sqlite3_column_text(rows, 2));
        if (rowKey != key) {
            key = rowKey;
            ++serial;
            lineNumber = 0;
            const std::string combo = "SS" + std::to_string(90000000 + serial);
            sqlite3_bind_int(header, 1, serial);
            sqlite3_bind_text(header, 2, combo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_value(header, 3, sqlite3_column_value(rows, 2));
            sqlite3_bind_text(header, 4, combo.c_str(), -1, SQLITE_TRANSIENT);
            bench::stepDone(header);
        }
        sqlite3_bind_int(line, 1, serial);
        sqlite3_bind_double(line, 2, double(++lineNumber) * 10000);
        sqlite3_bind_value(line, 3, sqlite3_column_value(rows, 8));
        sqlite3_bind_value(line, 4, sqlite3_column_value(rows, 7));
        sqlite3_bind_value(line, 5, sqlite3_column_value(rows, 9));
        sqlite3_bind_value(line, 6, sqlite3_column_value(rows, 4));
        sqlite3_bind_double(line, 7, double(sqlite3_column_int64(rows, 5)) / 10000);
        sqlite3_bind_value(line, 8, sqlite3_column_value(rows, 6));
        bench::stepDone(line);
        total += sqlite3_column_double(rows, 4);
    }
    sqlite3_finalize(rows);
    sqlite3_finalize(header);
    sqlite3_finalize(line);
    bench::exec(handle, "COMMIT");
    return total;
}

double rawMilliseconds()
{
    sqlite3* handle = openRaw(company().file);
    double best = 1e300;
    for (int run = 1; run <= 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rawImport(handle, run));
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    sqlite3_close(handle);
    return best;
}

void ImportSalesIntoLists(benchmark::State& state)
{
    bench::SilentServices services;
    const ui::ServicesScope scope({.messageBoxes = &services, .sound = &services, .pointer = &services});
    db::Database database = db::Database::open(company().file);
    double total = 0;
    for (auto _ : state) {
        SilentProgress progress;
        const auto start = std::chrono::steady_clock::now();
        const posimport::ImportPosSalesResult result =
            posimport::ImportPOSSales(database, {.intSetupNumber = company().setupNumber}, progress);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (result.listsCreated != Days) {
            const std::string told = services.lastMessage.toStdString();
            state.SkipWithError(told.c_str());
        }
    }
    database.close();
    const double raw = rawMilliseconds();
    state.counters["raw_ms"] = raw;
    state.counters["ratio"] = total / double(state.iterations()) / raw;
}
BENCHMARK(ImportSalesIntoLists)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
