// Activity reports over ten years of history: a company of 5,000 items and 5,000,000 activity records
// (and 20 key ratios with a KR record every posting day). A usage-and-cost report by report class over
// one month, one year and all years, a Log Records report over one month, and the key ratio report over
// the whole history, each timed beside raw SQLite running the very statements the report ran (the
// layer's SQL as SQLite received it, read to the last column) and writing the report's lines into
// `Report Text` in one transaction, with the process's peak memory after each.
//
// Run by hand: build/bench/report_bench [--records N] [--growth] [--plans] [--memory]. --records sets
// the history's size (5,000,000 by default; rounded to whole records per item); --growth runs the
// reports at 1,000,000 and at 5,000,000 records and prints how much each one's time grew; --plans prints
// SQLite's plan of each statement a report read the history with. Making the 5,000,000 records takes a
// minute or two.
//
// --memory runs instead a Log Records report of every usage record over all years in the cost format
// "1.1" and in the profit formats "9.1" and "9.2", each on a fresh copy of the company, and prints its
// time, its lines with a digest of them (two builds that write the same report print the same digest),
// and the peak of the process's resident memory during the run above what the process held before it
// (Linux: the peak is reset through /proc/self/clear_refs and read as VmHWM).

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

#include "BenchProgramFolder.h"
#include "PeakMemory.h"
#include "ProgramStatements.h"
#include "RawReportText.h"
#include "RawSqlite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"
#include "platform/ui/core/Services.h"
#include "reports/core/ActivityReportRun.h"
#include "reports/core/KeyRatioReport.h"

namespace {

using namespace vesk;
using bench::exec;
using bench::openRaw;

constexpr int Items = 5000;
constexpr int ReportClasses = 5;
constexpr int KeyRatios = 20;
constexpr qint64 DefaultRecords = 5000000;
// Ten years from the first record to the last.
const DateTime HistoryStart = *DateTime::fromParts(2004, 1, 1, 9);
constexpr double HistoryDays = 3650;

struct QuietPointer final : ui::PointerService {
    void pushHourglass() override {}
    void popHourglass() override {}
    void pushNormalPointer() override {}
    void popNormalPointer() override {}
};

struct History : bench::ProgramFolder {
    int recordsPerItem;
    qint32 setup = 0;
    qint32 firstKeyRatio = 0;
    DateTime last;

    explicit History(int perItem) : recordsPerItem(perItem)
    {
        db::Database layer = create();
        {
            db::Transaction transaction(layer);
            const auto run = [&](const QString& sql, const std::vector<Value>& values) {
                layer.execute(sql, values, db::OnRowError::Fail);
            };
            for (int rc = 0; rc < ReportClasses; ++rc)
                run(QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description]) VALUES (?, ?)"),
                    {Value(QStringLiteral("RC%1").arg(rc)), Value(QStringLiteral("Class %1").arg(rc))});
            run(QStringLiteral("INSERT INTO Locations ([Location], [Description]) VALUES ('BENCH', 'Bench')"),
                {});
            run(QStringLiteral(
                    "INSERT INTO [Name & Addresses] ([ID], [Company Name]) VALUES ('BENCHV', 'Vendor')"),
                {});
            run(QStringLiteral(
                    "INSERT INTO [Stock Classes] ([Name], [Description]) VALUES ('BENCHS', 'Stock')"),
                {});
            run(QStringLiteral(
                    "INSERT INTO [Product Classes] ([Name], [Description]) VALUES ('BENCHP', 'Product')"),
                {});
            for (int item = 0; item < Items; ++item)
                run(QStringLiteral(
                        "INSERT INTO Items ([Item Name], [New File Type], [Stk To Pur Conv], [Pur Unit "
                        "Cost], [Report Class], [Location], [Vendor ID], [Stock Class], [Product Class], "
                        "[Activity Status], [Purchase Unit]) VALUES (?, 0, 1, 2, ?, 'BENCH', 'BENCHV', "
                        "'BENCHS', 'BENCHP', '1', 'Case')"),
                    {Value(QStringLiteral("Item %1").arg(item, 5, 10, QChar(u'0'))),
                     Value(QStringLiteral("RC%1").arg(item % ReportClasses))});
            // The key ratios are numbered above the items, as their KR records share the item numbers.
            firstKeyRatio = layer.openRecordset(QStringLiteral("SELECT Max([Record Number]) FROM Items"))
                                .value(0)
                                .toLong() +
                            1;
            for (int ratio = 0; ratio < KeyRatios; ++ratio)
                run(QStringLiteral("INSERT INTO [Key Ratios] ([Number], [Name], [Report Class], [Num Stk "
                                   "Class Select], [Den Stk Class Select]) VALUES (?, ?, ?, False, False)"),
                    {Value(firstKeyRatio + ratio),
                     Value(QStringLiteral("Ratio %1").arg(ratio, 2, 10, QChar(u'0'))),
                     Value(QStringLiteral("RC%1").arg(ratio % ReportClasses))});
            run(QStringLiteral(
                    "INSERT INTO [Activity Report Setups] ([Setup], [Type], [N2], [N3], [N4]) VALUES "
                    "('Usage by class', 'Activity', 10, 4, -1)"),
                {});
            setup = layer.openRecordset(QStringLiteral("SELECT Max([Number]) FROM [Activity Report Setups]"))
                        .value(0)
                        .toLong();
            run(QStringLiteral("INSERT INTO Selections ([Group], [Selection]) VALUES (?, 'US')"),
                {Value(QStringLiteral("ActTypeNorm %1").arg(setup))});
            transaction.commit();
        }
        const qint32 firstItem =
            layer.openRecordset(QStringLiteral("SELECT Min([Record Number]) FROM Items")).value(0).toLong();
        layer.close();
        writeActivity(firstItem);
    }

    qint64 records() const { return qint64(Items) * recordsPerItem; }

    // A record of every item on each posting day, and one KR record of each key ratio.
    void writeActivity(qint32 firstItem)
    {
        sqlite3* handle = openRaw(company);
        exec(handle, "PRAGMA synchronous = OFF");
        exec(handle, "BEGIN");
        sqlite3_stmt* insert = bench::prepareActivityInsert(handle);
        std::vector<double> onHand(Items, 0);
        const auto secondsBetween = qint64(HistoryDays * DateTime::SecondsPerDay / recordsPerItem);
        for (int step = 0; step < recordsPerItem; ++step) {
            const DateTime time =
                *DateTime::fromSecondsSinceZero(HistoryStart.secondsSinceZero() + step * secondsBetween);
            const QString at = time.toIso();
            const bool receipt = step % 4 == 0;
            for (int item = 0; item < Items; ++item) {
                const double quantity = receipt ? 12 : 3 + item % 2;
                onHand[item] += receipt ? quantity : -quantity;
                bench::insertActivity(insert, {firstItem + item, at, step, receipt ? "RE" : "US", quantity,
                                               quantity * 2, 2, 5, onHand[item], onHand[item] * 2,
                                               onHand[item], onHand[item] * 2});
            }
            for (int ratio = 0; ratio < KeyRatios; ++ratio)
                bench::insertActivity(insert, {firstKeyRatio + ratio, at, step, "KR", 0, 0, 0, 0,
                                               100.0 + ratio + step % 7, 400.0 + step % 11, 0, 0});
            last = time;
        }
        sqlite3_finalize(insert);
        exec(handle, "COMMIT");
        sqlite3_close(handle);
    }
};

QString day(const DateTime& date)
{
    return QStringLiteral("%1/%2/%3").arg(date.month()).arg(date.day()).arg(date.year());
}

long peakMemoryMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

double seconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double>(duration).count();
}

// The statements a report reads the history with: its views and its selections, not the layer's looks
// into the catalogue.
bool readsTheHistory(const QByteArray& sql)
{
    if (sql.startsWith("CREATE VIEW"))
        return true;
    return sql.startsWith("SELECT") && (sql.contains("Activity File") || sql.contains("Activity Core")) &&
           !sql.contains("sqlite_master") && !sql.contains("pragma_") && !sql.contains("MSysVesk");
}

// The report in raw SQLite: the statements it read the history with, run again on a copy of the company
// as the program ran them and read to the last column, then the lines the report wrote written again
// into `Report Text`, all in one transaction.
bool showPlans = false;
// A report that did not run to its end: the run ends with status 1, so that `ctest -L bench` fails.
bool incompleteReport = false;

// SQLite's plan of each statement that reads the history, as EXPLAIN QUERY PLAN tells it.
void printPlans(sqlite3* handle, const std::vector<QByteArray>& statements)
{
    for (const QByteArray& sql : statements) {
        if (!sql.startsWith("SELECT")) {
            exec(handle, sql.constData());
            continue;
        }
        std::printf("  %s\n", sql.left(400).constData());
        sqlite3_stmt* plan = bench::prepare(handle, ("EXPLAIN QUERY PLAN " + sql).constData());
        while (sqlite3_step(plan) == SQLITE_ROW)
            std::printf("    %s\n", reinterpret_cast<const char*>(sqlite3_column_text(plan, 3)));
        sqlite3_finalize(plan);
    }
}

double rawReport(const QString& file, const std::vector<QByteArray>& statements,
                 const std::vector<QByteArray>& lines, qint64& rows)
{
    sqlite3* handle = bench::openRawForProgramSql(file);
    if (showPlans) {
        exec(handle, "SAVEPOINT plans");
        printPlans(handle, statements);
        exec(handle, "ROLLBACK TO plans");
        exec(handle, "RELEASE plans");
    }
    exec(handle, "PRAGMA synchronous = FULL");
    const auto start = std::chrono::steady_clock::now();
    exec(handle, "BEGIN");
    exec(handle, "DELETE FROM [Report Text]");
    rows = 0;
    for (const QByteArray& sql : statements) {
        sqlite3_stmt* statement = bench::prepare(handle, sql.constData());
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (int column = 0; column < sqlite3_column_count(statement); ++column)
                (void)sqlite3_column_value(statement, column);
            ++rows;
        }
        sqlite3_finalize(statement);
    }
    bench::writeReportLines(handle, lines);
    exec(handle, "COMMIT");
    const double elapsed = seconds(std::chrono::steady_clock::now() - start);
    sqlite3_close(handle);
    return elapsed;
}

struct Timing {
    double report = 0;
    double raw = 0;
};

// Runs one report through the program on a copy of the company, then its raw twin on another copy.
template <class Report> Timing measure(const History& history, const char* name, const Report& report)
{
    const QString file = history.copyAs(QStringLiteral("vesk.mdb"));
    db::Database company = db::Database::open(file);
    const reports::ReportFormats formats{QStringLiteral("#,##0.00"), QStringLiteral("$#,##0.00"),
                                         QStringLiteral("#,##0.0"), 66};
    SilentProgress progress;
    std::vector<QByteArray> statements;
    reports::ActivityReportResult result;
    const auto start = std::chrono::steady_clock::now();
    {
        const bench::ProgramStatements traced(company, readsTheHistory);
        result = report(company, formats, progress);
        statements = traced.statements();
    }
    const double layer = seconds(std::chrono::steady_clock::now() - start);
    const std::vector<QByteArray> written = bench::reportLines(company);
    const auto lines = static_cast<qint64>(written.size());
    company.close();

    qint64 rawRows = 0;
    const double raw = rawReport(history.copyAs(QStringLiteral("raw.mdb")), statements, written, rawRows);
    std::printf("%-46s %9lld rows %8lld lines  report %8.3f s  raw %8.3f s  ratio %6.2f  peak %5ld MB%s\n",
                name, static_cast<long long>(rawRows), static_cast<long long>(lines), layer, raw, layer / raw,
                peakMemoryMegabytes(),
                result.end == reports::ActivityReportEnd::Complete ? "" : "  (not complete)");
    if (result.end != reports::ActivityReportEnd::Complete)
        incompleteReport = true;
    std::fflush(stdout);
    return {layer, raw};
}

// An activity report by report class of the bench setup; no range reads every year.
auto activityReport(const History& history, const char* rowFormat, std::optional<DateTime> from,
                    const DateTime& to)
{
    return [&history, rowFormat, from, to](db::Database& company, const reports::ReportFormats& formats,
                                           Progress& progress) {
        reports::ActivityReportRequest request;
        request.setupNumber = history.setup;
        if (from)
            request.dateClause =
                QStringLiteral("AND [Posting Date & Time] >= #%1# AND [Posting Date & Time] <= #%2 "
                               "23:59:59#")
                    .arg(day(*from), day(to));
        request.rowFormat = QString::fromLatin1(rowFormat);
        request.costMethod = QStringLiteral("Historic Cost");
        request.exceptionType = QStringLiteral("None");
        request.pricingMethod = QStringLiteral("N/A");
        return reports::RunActivityReport(company, request, formats, progress);
    };
}

// The key ratio report over the whole history, both ends open as the user leaves them.
auto keyRatioReport(const History& history, const char* rowFormat)
{
    return [&history, rowFormat](db::Database& company, const reports::ReportFormats& formats,
                                 Progress& progress) {
        reports::KeyRatioReportRequest request;
        request.setupNumber = history.setup;
        request.rowFormat = QString::fromLatin1(rowFormat);
        request.exceptionType = QStringLiteral("None");
        return reports::RunKeyRatioReport(company, request, formats, progress);
    };
}

using Timings = std::map<std::string, Timing>;

Timings runReports(int recordsPerItem)
{
    const auto made = std::chrono::steady_clock::now();
    const History history(recordsPerItem);
    std::printf("company of %d items and %lld activity records made in %.1f s\n", Items,
                static_cast<long long>(history.records()), seconds(std::chrono::steady_clock::now() - made));

    const DateTime last = history.last;
    const DateTime monthStart = *DateTime::fromParts(last.year(), last.month(), 1);
    const DateTime yearStart = *DateTime::fromParts(last.year(), 1, 1);
    const DateTime end = *DateTime::fromParts(last.year(), last.month(), last.day(), 23, 59, 59);
    Timings timings;
    const auto run = [&](const char* name, const auto& report) {
        timings[name] = measure(history, name, report);
    };
    run("usage and cost by report class, one month",
        activityReport(history, "Summary Totals", monthStart, end));
    run("usage and cost by report class, one year",
        activityReport(history, "Summary Totals", yearStart, end));
    run("usage and cost by report class, all years", activityReport(history, "Summary Totals", {}, end));
    run("log records by report class, one month", activityReport(history, "Log Records", monthStart, end));
    run("key ratios, range summary, no range", keyRatioReport(history, "Range Summary"));
    run("key ratios, log records, no range", keyRatioReport(history, "Log Records"));
    return timings;
}

// The lines of `Report Text` in the order written, read by raw SQLite one at a time: how many, and a
// digest of them (a Null line counts apart from an empty one).
std::pair<qint64, QByteArray> reportDigest(const QString& file)
{
    sqlite3* handle = openRaw(file);
    sqlite3_stmt* read = bench::prepare(handle, "SELECT [Line] FROM [Report Text] ORDER BY rowid");
    QCryptographicHash digest(QCryptographicHash::Sha1);
    qint64 lines = 0;
    while (sqlite3_step(read) == SQLITE_ROW) {
        if (sqlite3_column_type(read, 0) == SQLITE_NULL)
            digest.addData(QByteArrayView("\1", 1));
        else
            digest.addData(QByteArrayView(reinterpret_cast<const char*>(sqlite3_column_text(read, 0)),
                                          sqlite3_column_bytes(read, 0)));
        digest.addData(QByteArrayView("\n", 1));
        ++lines;
    }
    sqlite3_finalize(read);
    sqlite3_close(handle);
    return {lines, digest.result().toHex().left(16)};
}

// One Log Records report of the whole history in `columnFormat` on a fresh copy of the company.
void measureMemory(const History& history, const char* name, qint32 columnFormat)
{
    const QString file = history.copyAs(QStringLiteral("memory.mdb"));
    reports::ActivityReportResult result;
    double elapsed = 0;
    long before = 0;
    long peak = 0;
    {
        db::Database company = db::Database::open(file);
        company.execute(QStringLiteral("UPDATE [Activity Report Setups] SET [N13] = ? WHERE [Number] = ?"),
                        {Value(columnFormat), Value(history.setup)});
        reports::ActivityReportRequest request;
        request.setupNumber = history.setup;
        request.rowFormat = QStringLiteral("Log Records");
        request.costMethod = QStringLiteral("Historic Cost");
        request.exceptionType = QStringLiteral("None");
        request.pricingMethod =
            QString::fromLatin1(columnFormat == 16 || columnFormat == 17 ? "Historic Price" : "N/A");
        const reports::ReportFormats formats{QStringLiteral("#,##0.00"), QStringLiteral("$#,##0.00"),
                                             QStringLiteral("#,##0.0"), 66};
        SilentProgress progress;
        before = resetPeakMemory();
        const auto start = std::chrono::steady_clock::now();
        result = reports::RunActivityReport(company, request, formats, progress);
        elapsed = seconds(std::chrono::steady_clock::now() - start);
        peak = statusKilobytes("VmHWM:");
        company.close();
    }
    const auto [lines, digest] = reportDigest(file);
    const bool complete = result.end == reports::ActivityReportEnd::Complete;
    if (before < 0 || peak < 0)
        std::printf("%-34s %9lld lines  digest %s  report %8.3f s  peak unknown%s\n", name,
                    static_cast<long long>(lines), digest.constData(), elapsed,
                    complete ? "" : "  (not complete)");
    else
        std::printf("%-34s %9lld lines  digest %s  report %8.3f s  peak +%6.1f MB%s\n", name,
                    static_cast<long long>(lines), digest.constData(), elapsed, double(peak - before) / 1024,
                    complete ? "" : "  (not complete)");
    if (!complete)
        incompleteReport = true;
    std::fflush(stdout);
    QFile::remove(file);
}

void runMemoryReports(int recordsPerItem)
{
    const auto made = std::chrono::steady_clock::now();
    const History history(recordsPerItem);
    std::printf("company of %d items and %lld activity records made in %.1f s\n", Items,
                static_cast<long long>(history.records()), seconds(std::chrono::steady_clock::now() - made));
    measureMemory(history, "log records, all years, 1.1", 0);
    measureMemory(history, "log records, all years, 9.1", 16);
    measureMemory(history, "log records, all years, 9.2", 17);
}

int recordsPerItem(qint64 records)
{
    return int(std::max<qint64>(1, records / Items));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QuietPointer pointer;
    ui::Services services;
    services.pointer = &pointer;
    ui::ServicesScope scope(services);

    qint64 records = DefaultRecords;
    bool growth = false;
    bool memory = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--records") == 0 && i + 1 < argc) {
            records = std::atoll(argv[++i]);
        } else if (std::strcmp(argv[i], "--growth") == 0) {
            growth = true;
        } else if (std::strcmp(argv[i], "--plans") == 0) {
            showPlans = true;
        } else if (std::strcmp(argv[i], "--memory") == 0) {
            memory = true;
        } else {
            std::fprintf(stderr, "usage: report_bench [--records N] [--growth] [--plans] [--memory]\n");
            return 2;
        }
    }
    if (memory) {
        runMemoryReports(recordsPerItem(records));
        return incompleteReport ? 1 : 0;
    }
    if (!growth) {
        runReports(recordsPerItem(records));
        return incompleteReport ? 1 : 0;
    }
    const Timings small = runReports(recordsPerItem(1000000));
    const Timings large = runReports(recordsPerItem(5000000));
    std::printf("\ngrowth from 1,000,000 to 5,000,000 records (5 times the history)\n");
    for (const auto& [name, timing] : large)
        std::printf("%-46s report %6.2f times  raw %6.2f times\n", name.c_str(),
                    timing.report / small.at(name).report, timing.raw / small.at(name).raw);
    return incompleteReport ? 1 : 0;
}
