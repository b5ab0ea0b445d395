// Importing point-of-sale files into sales lists, beside raw SQLite doing the same reads and writes: the
// rows read from the file, each matched to its item and stored, sorted in memory into lists, and written
// as 30 list headers and their lines, with prepared statements. Three files of sales of 2,000 linked items
// over 30 days: a vkpos text export of 200,000 sales (ImportSalesIntoLists), a universal file of 1,000,000
// sales (ImportUniversalFile) and a Sable detail file of 200,000 sales (ImportSableFile); and the text
// export of 20,000 sales imported with the import record listing and without it (ImportWithRecordListing).
// Run: build/bench/pos_import_bench --benchmark_filter=NAME, one benchmark a process (the ratio column
// compares the import with its raw twin; the import must stay under 3 times the raw work; same_result
// says whether both stored the same rows and made the same lists, header and lines, every column
// compared: sides that differ end the run with an error; peak_kb is the process's peak memory after the
// import's runs, before the raw side runs: the import holds every row it read until its lists are made).

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "PeakMemory.h"
#include "RawSqlite.h"
#include "SameRows.h"
#include "SilentServices.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/core/Services.h"
#include "posimport/ImportPOSSales.h"
#include "posimport/TroubleshootingListings.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

namespace {

using namespace vesk;
using bench::openRaw;
using bench::prepare;

const int Items = bench::sized<int>(2000, 20);
const int Days = bench::sized<int>(30, 3);

// One stored sale, as the raw side reads it from its line and keeps it for its list.
struct RawSale {
    QByteArray date; // as the file gives it, as the rows store it
    QByteArray day;  // as a list's date is stored
    QByteArray posNumber;
    std::string code;
    double quantity = 0;
    sqlite3_int64 price = 0;
    sqlite3_int64 value = 0;
    int item = 0;
};

// The date of a list, "yyyy-MM-dd 00:00:00".
QByteArray listDay(int year, int month, int day)
{
    return QDate(year, month, day).toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toLatin1();
}

// A file format the bench imports: its link's module, its setting and its file, its sales lines, and
// the raw side's reading of a line.
struct Format {
    const char* module;
    const char* setting;
    const char* fileName;
    int sales;
    // The items' `POS Register Number` (the universal file matches on it); nullptr for none.
    const char* registerNumber;
    // Whether the rows keep the file's price; else they take the item's selling price.
    bool keepFilePrice;
    // The sale's line with its line end; the sale's day (from 0) and item (from 1).
    QByteArray (*line)(int sale, int day, int item);
    RawSale (*read)(const QByteArray& line);
};

// The program's own text export: "3/5/2012","","","12",2,5.00,10.
const Format vkpos{.module = "Vesk Text (.txt) Import Format",
                   .setting = "*",
                   .fileName = "vkpos001.txt",
                   .sales = bench::sized<int>(200000, 200),
                   .registerNumber = nullptr,
                   .keepFilePrice = true,
                   .line =
                       [](int sale, int day, int item) {
                           return QStringLiteral("\"3/%1/2012\",\"\",\"\",\"%2\",%3,5.00,%4\r\n")
                               .arg(day + 1)
                               .arg(item)
                               .arg(1 + sale % 4)
                               .arg(5 * (1 + sale % 4))
                               .toLatin1();
                       },
                   .read =
                       [](const QByteArray& line) {
                           const QList<QByteArray> fields = line.trimmed().split(',');
                           const QByteArray date = fields[0].mid(1, fields[0].size() - 2);
                           const QList<QByteArray> parts = date.split('/');
                           return RawSale{.date = date,
                                          .day =
                                              listDay(parts[2].toInt(), parts[0].toInt(), parts[1].toInt()),
                                          .posNumber = "",
                                          .code = fields[3].mid(1, fields[3].size() - 2).toStdString(),
                                          .quantity = fields[4].toDouble(),
                                          .price = bench::tenThousandthsOf(fields[5].toDouble()),
                                          .value = bench::tenThousandthsOf(fields[6].toDouble())};
                       }};

// The program's text export of 20,000 sales, imported with the import record listing asked for.
const Format listedVkpos = [] {
    Format format = vkpos;
    format.sales = bench::sized<int>(20000, 200);
    return format;
}();

// The universal file: 126 columns, the year in 12-15, the month and day in 17-21, the register in
// 33-36, the record number in 56-65, the quantity in 106-115 and the value in 117-126.
const Format universal{
    .module = "Korvane Universal File",
    .setting = "ONE",
    .fileName = "UnivFile.ONE",
    .sales = bench::sized<int>(1000000, 1000),
    .registerNumber = "7",
    .keepFilePrice = false,
    .line =
        [](int sale, int day, int item) {
            QByteArray line(126, ' ');
            line.replace(11, 4, "2012");
            line.replace(16, 5, QByteArray("03/") + QByteArray::number(day + 1).rightJustified(2, '0'));
            line.replace(32, 4, "   7");
            const QByteArray number = QByteArray::number(item);
            line.replace(55, number.size(), number);
            line.replace(105, 10, QByteArray::number(1 + sale % 4).rightJustified(10, ' '));
            line.replace(116, 10,
                         QByteArray::number(5 * (1 + sale % 4)).append(".00").rightJustified(10, ' '));
            return line + "\r\n";
        },
    .read =
        [](const QByteArray& line) {
            return RawSale{
                .date = line.mid(16, 5) + '/' + line.mid(11, 4),
                .day = listDay(line.mid(11, 4).toInt(), line.mid(16, 2).toInt(), line.mid(19, 2).toInt()),
                .posNumber = line.mid(32, 4).trimmed(),
                .code = line.mid(55, 10).trimmed().toStdString(),
                .quantity = line.mid(105, 10).trimmed().toDouble(),
                .price = 0,
                .value = bench::tenThousandthsOf(line.mid(116, 10).trimmed().toDouble())};
        }};

// Sable's detail file: 55 columns, the record prefix in 1-4, the date (mmddyy) in 15-20, the item number
// in 21-24, the price in cents in 42-51 and the quantity in 52-55.
const Format sable{
    .module = "Sable V. 3.0+",
    .setting = "OUT",
    .fileName = "sabledet.OUT",
    .sales = bench::sized<int>(200000, 200),
    .registerNumber = nullptr,
    .keepFilePrice = true,
    .line =
        [](int sale, int day, int item) {
            QByteArray line(55, ' ');
            line.replace(0, 4, QByteArray::number(1 + sale % 9999).rightJustified(4, '0'));
            line.replace(14, 6, QByteArray("03") + QByteArray::number(day + 1).rightJustified(2, '0') + "12");
            line.replace(20, 4, QByteArray::number(item).rightJustified(4, '0'));
            line.replace(41, 10, QByteArray::number(500 + 25 * (sale % 3)).rightJustified(10, ' '));
            line.replace(51, 4, QByteArray::number(1 + sale % 4).rightJustified(4, ' '));
            return line + "\r\n";
        },
    .read =
        [](const QByteArray& line) {
            const int month = line.mid(14, 2).toInt();
            const int day = line.mid(16, 2).toInt();
            const int year = 2000 + line.mid(18, 2).toInt();
            const double cents = line.mid(41, 10).trimmed().toDouble();
            const double quantity = line.mid(51, 4).trimmed().toDouble();
            return RawSale{.date = QByteArray::number(month) + '/' + QByteArray::number(day) + '/' +
                                   QByteArray::number(year),
                           .day = listDay(year, month, day),
                           .posNumber = "",
                           .code = std::to_string(line.mid(20, 4).toInt()),
                           .quantity = quantity,
                           .price = bench::tenThousandthsOf(cents / 100),
                           .value = bench::tenThousandthsOf(quantity * cents / 100)};
        }};

struct Company {
    const Format& format;
    QTemporaryDir dir;
    QString file;
    QString folder;
    qint32 setupNumber = 0;

    explicit Company(const Format& format) : format(format)
    {
        file = QDir(dir.path()).filePath(QStringLiteral("vesk.mdb"));
        folder = dir.path() + u'/';
        db::Database company =
            shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete);
        db::Transaction transaction(company);
        company.execute(
            QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description]) VALUES ('Food', 'Food')"));
        company.execute(QStringLiteral("INSERT INTO [POS Register Types] ([Register Type], [Module], [Input "
                                       "Path 32], [Setting 1], [Report Class]) VALUES ('BNCH', ?, ?, ?, "
                                       "'Food')"),
                        {Value(QString::fromLatin1(format.module)), Value(folder),
                         Value(QString::fromLatin1(format.setting))});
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
        const Value registerNumber =
            format.registerNumber ? Value(QString::fromLatin1(format.registerNumber)) : Value::null();
        for (int i = 1; i <= Items; ++i)
            company.execute(
                QStringLiteral("INSERT INTO Items ([Item Name], [New File Type], [Selling Price], "
                               "[Sales Unit], [POS Register Type], [POS Register Number], [POS Record "
                               "Number]) VALUES (?, 2, 5, 'Serving', 'BNCH', ?, ?)"),
                {Value(QStringLiteral("Menu item %1").arg(i)), registerNumber, Value(QString::number(i))});
        transaction.commit();

        // Written line by line, so that no copy of the file in memory counts in the import's peak.
        QFile sales(folder + QString::fromLatin1(format.fileName));
        if (!sales.open(QIODevice::WriteOnly))
            std::abort();
        for (int sale = 0; sale < format.sales; ++sale)
            sales.write(format.line(sale, sale % Days, 1 + (sale / Days) % Items));
    }
};

// The serial number of a raw run's list of a day (the first day 0), numbered after the program's.
int rawSerial(int run, int day)
{
    return run * 100 + 1 + day;
}

// The raw twin. In one transaction: the setup and the chosen links read, the rows emptied, the linked
// items read once into a map, and the file split into its fields, each row matched to its item and
// stored. Then the matched items' fields and the links' report classes read once and the rows sorted
// in memory into lists (by day, linked rows first). In one transaction: per list, in a savepoint of its
// own, its type read, its combo number looked for, its report class looked up, the next serial written
// back and its header written; a line per row; its line count and totals written into its header.
double rawImport(const Company& company, sqlite3* handle, int run)
{
    double total = 0;
    const auto readOnce = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& bind = {}) {
        sqlite3_stmt* statement = prepare(handle, sql);
        if (bind)
            bind(statement);
        total += bench::readAll(statement);
        sqlite3_finalize(statement);
    };
    bench::exec(handle, "BEGIN IMMEDIATE");
    readOnce("SELECT * FROM [General Setups] WHERE [Number] = ?",
             [&](sqlite3_stmt* statement) { sqlite3_bind_int(statement, 1, company.setupNumber); });
    bench::exec(handle, "DELETE FROM [POS Import Data]");
    readOnce("SELECT * FROM [Selections] WHERE [Group] = ?", [&](sqlite3_stmt* statement) {
        bench::bindText(statement, 1, QStringLiteral("POSImport %1").arg(company.setupNumber));
    });
    readOnce("SELECT * FROM [POS Register Types]");
    struct LinkedItem {
        int number = 0;
        sqlite3_int64 sellingPrice = 0;
    };
    std::unordered_map<std::string, LinkedItem> items;
    sqlite3_stmt* linked = prepare(handle, "SELECT [POS Register Number], [POS Record Type], [POS Record "
                                           "Number], [Record Number], [Selling Price] FROM Items WHERE [POS "
                                           "Register Type] = 'BNCH' AND [POS Record Number] IS NOT NULL");
    while (sqlite3_step(linked) == SQLITE_ROW)
        items[reinterpret_cast<const char*>(sqlite3_column_text(linked, 2))] = {
            sqlite3_column_int(linked, 3), bench::tenThousandthsOf(sqlite3_column_double(linked, 4))};
    sqlite3_finalize(linked);

    QFile file(company.folder + QString::fromLatin1(company.format.fileName));
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    sqlite3_stmt* insert = prepare(handle, "INSERT INTO [POS Import Data] ([Date], [POS Type], [POS Number], "
                                           "[Record Type], [Record Number], Quantity, Price, [Value], [Item "
                                           "Record Number]) VALUES (?, 'BNCH', ?, '', ?, ?, ?, ?, ?)");
    std::vector<RawSale> sales;
    while (!file.atEnd()) {
        RawSale sale = company.format.read(file.readLine());
        const auto item = items.find(sale.code);
        if (item != items.end()) {
            sale.item = item->second.number;
            if (!company.format.keepFilePrice)
                sale.price = item->second.sellingPrice;
        }
        sqlite3_bind_text(insert, 1, sale.date.constData(), int(sale.date.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 2, sale.posNumber.constData(), int(sale.posNumber.size()), SQLITE_STATIC);
        sqlite3_bind_text(insert, 3, sale.code.c_str(), int(sale.code.size()), SQLITE_STATIC);
        sqlite3_bind_double(insert, 4, sale.quantity);
        bench::bindCurrency(insert, 5, sale.price);
        bench::bindCurrency(insert, 6, sale.value);
        sqlite3_bind_int(insert, 7, sale.item);
        bench::stepDone(insert);
        sales.push_back(std::move(sale));
    }
    sqlite3_finalize(insert);
    bench::exec(handle, "COMMIT");

    struct ItemOfSale {
        std::string name, salesUnit;
    };
    std::unordered_map<int, ItemOfSale> itemsOfSales;
    sqlite3_stmt* matched = prepare(handle, "SELECT [Record Number], [Item Name], [New File Type], [Member "
                                            "Type], [Sales Unit] FROM Items WHERE [Record Number] IN (SELECT "
                                            "DISTINCT [Item Record Number] FROM [POS Import Data])");
    while (sqlite3_step(matched) == SQLITE_ROW) {
        total += bench::readRow(matched);
        const auto text = [matched](int column) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(matched, column));
            return std::string(value ? value : "");
        };
        itemsOfSales[sqlite3_column_int(matched, 0)] = {text(1), text(4)};
    }
    sqlite3_finalize(matched);
    readOnce(
        "SELECT [POS Register Types].[Register Type], [Report Classes].Description FROM [POS Register "
        "Types] LEFT JOIN [Report Classes] ON [POS Register Types].[Report Class] = [Report Classes].Name");
    std::stable_sort(sales.begin(), sales.end(), [](const RawSale& a, const RawSale& b) {
        if (a.day != b.day)
            return a.day < b.day;
        if ((a.item > 0) != (b.item > 0))
            return a.item > 0;
        return a.code < b.code;
    });

    bench::exec(handle, "BEGIN IMMEDIATE");
    sqlite3_stmt* type = prepare(handle, "SELECT * FROM [List Types] WHERE [Code] = 'SS'");
    sqlite3_stmt* inUse =
        prepare(handle, "SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = ?");
    sqlite3_stmt* reportClass =
        prepare(handle, "SELECT [Name] FROM [Report Classes] WHERE [Description] LIKE 'Food%' ORDER BY "
                        "[Description]");
    sqlite3_stmt* nextSerial =
        prepare(handle, "UPDATE [List Types] SET [Next Serial Numbers] = ? WHERE [Code] = 'SS'");
    sqlite3_stmt* header = prepare(
        handle, "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title], "
                "[Date], [ID], [Report Class], [Customer ID], [Transfer Source ID], [Transfer "
                "Target ID]) VALUES ('SS', ?1, ?2, 'Sales Log', ?3, 'BNCH' || ?1, 'Food', '', '', '')");
    sqlite3_stmt* line =
        prepare(handle, "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                        "[Item Name], [Item Record Number], [Unit Name], Quantity, [Unit "
                        "Type], [Unit Cost], [Extended Amt], [Logical Field], [Mark Status]) "
                        "VALUES ('SS', ?, ?, ?, ?, ?, ?, 'S', ?, ?, 'Y', 'N')");
    const QByteArray* day = nullptr;
    int serial = rawSerial(run, -1);
    int lineNumber = 0;
    for (const RawSale& sale : sales) {
        if (!day || *day != sale.day) {
            // Each list is whole or not at all, inside the link's transaction.
            if (day) {
                bench::writeListTotals(handle, "SS", serial);
                bench::exec(handle, "RELEASE list");
            }
            bench::exec(handle, "SAVEPOINT list");
            day = &sale.day;
            ++serial;
            lineNumber = 0;
            const std::string combo = "SS" + std::to_string(90000000 + serial);
            total += bench::readAll(type);
            sqlite3_bind_text(inUse, 1, combo.c_str(), -1, SQLITE_TRANSIENT);
            total += bench::readAll(inUse);
            total += bench::readAll(reportClass);
            sqlite3_bind_int(nextSerial, 1, serial + 1);
            bench::stepDone(nextSerial);
            sqlite3_bind_int(header, 1, serial);
            sqlite3_bind_text(header, 2, combo.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(header, 3, sale.day.constData(), int(sale.day.size()), SQLITE_STATIC);
            bench::stepDone(header);
        }
        const ItemOfSale& item = itemsOfSales[sale.item];
        sqlite3_bind_int(line, 1, serial);
        sqlite3_bind_double(line, 2, double(++lineNumber) * 10000);
        sqlite3_bind_text(line, 3, item.name.c_str(), int(item.name.size()), SQLITE_STATIC);
        sqlite3_bind_int(line, 4, sale.item);
        sqlite3_bind_text(line, 5, item.salesUnit.c_str(), int(item.salesUnit.size()), SQLITE_STATIC);
        sqlite3_bind_double(line, 6, sale.quantity);
        sqlite3_bind_double(line, 7, double(sale.price) / 10000);
        bench::bindCurrency(line, 8, sale.value);
        bench::stepDone(line);
        total += sale.quantity;
    }
    for (sqlite3_stmt* statement : {type, inUse, reportClass, nextSerial, header, line})
        sqlite3_finalize(statement);
    if (day) {
        bench::writeListTotals(handle, "SS", serial);
        bench::exec(handle, "RELEASE list");
    }
    bench::exec(handle, "COMMIT");
    return total;
}

double rawMilliseconds(const Company& company)
{
    sqlite3* handle = openRaw(company.file);
    double best = 1e300;
    for (int run = 1; run <= 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(rawImport(company, handle, run));
        best = std::min(
            best,
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    sqlite3_close(handle);
    return best;
}

void importSales(benchmark::State& state, const Format& format)
{
    const Company company(format);
    bench::SilentServices services;
    const ui::ServicesScope scope({.messageBoxes = &services, .sound = &services, .pointer = &services});
    db::Database database = db::Database::open(company.file);
    double total = 0;
    Value lastListBefore;
    for (auto _ : state) {
        SilentProgress progress;
        lastListBefore =
            database.openRecordset(QStringLiteral("SELECT Max([List Counter]) FROM [List Headers]")).value(0);
        const auto start = std::chrono::steady_clock::now();
        const posimport::ImportPosSalesResult result =
            posimport::ImportPOSSales(database, {.intSetupNumber = company.setupNumber}, progress);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (result.listsCreated != Days) {
            const std::string told = services.lastMessage.toStdString();
            state.SkipWithError(told.c_str());
            return;
        }
    }
    state.counters["peak_kb"] = double(peakKilobytes());
    // The lists of the program's last run, in the order it made them (by day).
    std::vector<qint32> programLists;
    for (db::Recordset made = database.openRecordset(
             QStringLiteral("SELECT [Serial Number] FROM [List Headers] WHERE [List Counter] > ? ORDER BY "
                            "[List Counter]"),
             db::RecordsetType::Snapshot, {Value(lastListBefore.orIfNull(Value(qint32(0))).toLong())});
         !made.eof(); made.moveNext())
        programLists.push_back(made.value(0).toLong());
    database.close();
    // The rows the program's last run stored, kept for comparing: the raw runs store theirs anew.
    const QString programRows = QDir(company.dir.path()).filePath(QStringLiteral("program.mdb"));
    QFile::remove(programRows);
    QFile::copy(company.file, programRows);
    const double raw = rawMilliseconds(company);
    state.counters["raw_ms"] = raw;
    state.counters["ratio"] = total / double(state.iterations()) / raw;
    // The rows stored, and each list beside the raw side's list of the same day from its first run (a
    // list's ID is the register type followed by its serial number).
    bool same = bench::sameRows("POS Import Data", programRows, {}, company.file, {}) &&
                programLists.size() == std::size_t(Days);
    for (std::size_t day = 0; day < programLists.size(); ++day)
        same = bench::sameList(company.file, "SS", programLists[day], rawSerial(1, int(day)), {"ID"}) && same;
    state.counters["same_result"] = same;
    if (!same)
        state.SkipWithError("the program and the raw import wrote different lists");
}

void ImportSalesIntoLists(benchmark::State& state)
{
    importSales(state, vkpos);
}
BENCHMARK(ImportSalesIntoLists)->Unit(benchmark::kMillisecond)->Iterations(3);

void ImportUniversalFile(benchmark::State& state)
{
    importSales(state, universal);
}
BENCHMARK(ImportUniversalFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void ImportSableFile(benchmark::State& state)
{
    importSales(state, sable);
}
BENCHMARK(ImportSableFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The import record listing written into `Report Text` when the import asks for it, as the program's run
// writes it before it shows it in the viewer.
class ReportTextListings final : public posimport::PosImportListings {
public:
    explicit ReportTextListings(db::Database& company) : m_company(company) {}
    void PrintItemLinkListing() override {}
    void PrintImportRecordListing(const posimport::SalesRows& rows) override
    {
        SilentProgress progress;
        posimport::PrintPOSImportRecordListing(
            m_company, rows, {.moneyFormat = QStringLiteral("$#,##0.00"), .linesPerPage = 80}, progress);
    }

private:
    db::Database& m_company;
};

// The import of 20,000 sales with the import record listing, beside the same import without it: each
// iteration runs both (no raw twin: it prints no raw ratio). listing_ms is what the listing adds to an
// import, listed_over_unlisted the import with it over the import without it; report_lines counts the
// listing's lines, two a sale and the pages' headers.
void ImportWithRecordListing(benchmark::State& state)
{
    const Company company(listedVkpos);
    bench::SilentServices services;
    const ui::ServicesScope scope({.messageBoxes = &services, .sound = &services, .pointer = &services});
    db::Database database = db::Database::open(company.file);
    database.execute(QStringLiteral("UPDATE [General Setups] SET N2 = -1 WHERE [Number] = ?"),
                     {Value(company.setupNumber)}, db::OnRowError::Fail);
    ReportTextListings listings(database);
    double listed = 0;
    double unlisted = 0;
    for (auto _ : state) {
        for (posimport::PosImportListings* asked : {static_cast<posimport::PosImportListings*>(&listings),
                                                    static_cast<posimport::PosImportListings*>(nullptr)}) {
            SilentProgress progress;
            const auto start = std::chrono::steady_clock::now();
            const posimport::ImportPosSalesResult result = posimport::ImportPOSSales(
                database, {.intSetupNumber = company.setupNumber, .listings = asked}, progress);
            (asked ? listed : unlisted) +=
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            if (result.listsCreated != Days) {
                const std::string told = services.lastMessage.toStdString();
                state.SkipWithError(told.c_str());
                return;
            }
        }
    }
    const double lines =
        database.openRecordset(QStringLiteral("SELECT Count(*) FROM [Report Text]")).value(0).toDouble();
    state.counters["report_lines"] = lines;
    state.counters["without_listing_ms"] = unlisted / double(state.iterations());
    state.counters["listing_ms"] = (listed - unlisted) / double(state.iterations());
    state.counters["listed_over_unlisted"] = listed / unlisted;
    if (lines < 2.0 * listedVkpos.sales)
        state.SkipWithError("the import record listing does not list every sale");
}
BENCHMARK(ImportWithRecordListing)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
