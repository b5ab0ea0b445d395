// Activity reports over ten years of history: a company of 5,000 items and 5,000,000 activity records.
// A usage-and-cost report by report class over one month, one year and all years, and a Log Records
// report over one month, each timed beside raw SQLite doing the same reads and writes: the report's core
// selection (the same records, grouped or not) read to the last column, and the report's lines written
// into `Report Text` in one transaction, with the process's peak memory after each.
//
// Run by hand: build/bench/report_bench. Making the company takes a minute or two.

#include <chrono>
#include <cstdio>
#include <vector>

#include <sys/resource.h>

#include <QCoreApplication>

#include "BenchProgramFolder.h"
#include "RawReportText.h"
#include "RawSqlite.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"
#include "platform/ui/core/Services.h"
#include "reports/core/ActivityReportRun.h"

namespace {

using namespace vesk;
using bench::exec;
using bench::openRaw;
using bench::prepare;

constexpr int Items = 5000;
constexpr int RecordsPerItem = 1000;
constexpr int ReportClasses = 5;
// Ten years: a record of every item every 3.65 days.
const DateTime HistoryStart = *DateTime::fromParts(2004, 1, 1, 9);
constexpr qint64 SecondsBetweenRecords = qint64(3.65 * DateTime::SecondsPerDay);

struct QuietPointer final : ui::PointerService {
    void pushHourglass() override {}
    void popHourglass() override {}
};

struct History : bench::ProgramFolder {
    qint32 setup = 0;
    DateTime last;

    History()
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

    void writeActivity(qint32 firstItem)
    {
        sqlite3* handle = openRaw(company);
        exec(handle, "PRAGMA synchronous = OFF");
        exec(handle, "BEGIN");
        sqlite3_stmt* insert = bench::prepareActivityInsert(handle);
        std::vector<double> onHand(Items, 0);
        for (int step = 0; step < RecordsPerItem; ++step) {
            const DateTime time = *DateTime::fromSecondsSinceZero(HistoryStart.secondsSinceZero() +
                                                                  step * SecondsBetweenRecords);
            const QString at = time.toIso();
            const bool receipt = step % 4 == 0;
            for (int item = 0; item < Items; ++item) {
                const double quantity = receipt ? 12 : 3 + item % 2;
                onHand[item] += receipt ? quantity : -quantity;
                bench::insertActivity(insert, {firstItem + item, at, step, receipt ? "RE" : "US", quantity,
                                               quantity * 2, 2, 5, onHand[item], onHand[item] * 2,
                                               onHand[item], onHand[item] * 2});
            }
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

// The report in raw SQLite: its core selection (the setup's usage records in the range, one row per item
// summed, or every record) read to the last column, then the lines the report wrote written again into
// `Report Text`, all in one transaction.
double rawReport(const QString& file, qint32 setup, const DateTime& from, const DateTime& to, bool summed,
                 const std::vector<QByteArray>& lines, qint64& rows)
{
    sqlite3* handle = openRaw(file);
    const auto start = std::chrono::steady_clock::now();
    exec(handle, "BEGIN");
    exec(handle, "DELETE FROM [Report Text]");
    sqlite3_stmt* select = prepare(
        handle,
        summed ? "SELECT af.[Item Record Number], Sum(af.Quantity), Sum(af.[Value]), "
                 "Max(af.[Posting Date & Time]) FROM Selections s JOIN [Activity File] af ON s.Selection = "
                 "af.Type WHERE s.[Group] = ? AND af.[Posting Date & Time] >= ? AND af.[Posting Date & "
                 "Time] <= ? GROUP BY af.[Item Record Number]"
               : "SELECT af.* FROM Selections s JOIN [Activity File] af ON s.Selection = af.Type WHERE "
                 "s.[Group] = ? AND af.[Posting Date & Time] >= ? AND af.[Posting Date & Time] <= ?");
    bench::bindText(select, 1, QStringLiteral("ActTypeNorm %1").arg(setup));
    bench::bindText(select, 2, from.toIso());
    bench::bindText(select, 3, to.toIso());
    rows = 0;
    while (sqlite3_step(select) == SQLITE_ROW) {
        for (int column = 0; column < sqlite3_column_count(select); ++column)
            (void)sqlite3_column_value(select, column);
        ++rows;
    }
    sqlite3_finalize(select);
    bench::writeReportLines(handle, lines);
    exec(handle, "COMMIT");
    const double elapsed = seconds(std::chrono::steady_clock::now() - start);
    sqlite3_close(handle);
    return elapsed;
}

void measure(const History& history, const char* name, const char* rowFormat, const DateTime& from,
             const DateTime& to, bool allYears)
{
    const QString file = history.copyAs(QStringLiteral("vesk.mdb"));
    db::Database company = db::Database::open(file);
    reports::ActivityReportRequest request;
    request.setupNumber = history.setup;
    if (!allYears)
        request.dateClause =
            QStringLiteral("AND [Posting Date & Time] >= #%1# AND [Posting Date & Time] <= #%2 "
                           "23:59:59#")
                .arg(day(from), day(to));
    request.rowFormat = QString::fromLatin1(rowFormat);
    request.costMethod = QStringLiteral("Historic Cost");
    request.exceptionType = QStringLiteral("None");
    request.pricingMethod = QStringLiteral("N/A");
    const reports::ReportFormats formats{QStringLiteral("#,##0.00"), QStringLiteral("$#,##0.00"),
                                         QStringLiteral("#,##0.0"), 66};
    SilentProgress progress;
    const auto start = std::chrono::steady_clock::now();
    const reports::ActivityReportResult result =
        reports::RunActivityReport(company, request, formats, progress);
    const double layer = seconds(std::chrono::steady_clock::now() - start);
    const std::vector<QByteArray> written = bench::reportLines(company);
    const auto lines = static_cast<qint64>(written.size());
    company.close();

    qint64 rawRows = 0;
    const double raw = rawReport(history.copyAs(QStringLiteral("raw.mdb")), history.setup, from, to,
                                 QByteArray(rowFormat) == "Summary Totals", written, rawRows);
    std::printf(
        "%-44s %9lld rows %8lld lines  report %8.3f s  raw %8.3f s  ratio %6.2f  peak %5ld MB%s\n",
        name, static_cast<long long>(rawRows), static_cast<long long>(lines), layer, raw, layer / raw,
        peakMemoryMegabytes(), result.end == reports::ActivityReportEnd::Complete ? "" : "  (not complete)");
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QuietPointer pointer;
    ui::Services services;
    services.pointer = &pointer;
    ui::ServicesScope scope(services);

    const auto made = std::chrono::steady_clock::now();
    const History history;
    std::printf("company of %d items and %d activity records made in %.1f s\n", Items, Items * RecordsPerItem,
                seconds(std::chrono::steady_clock::now() - made));

    const DateTime last = history.last;
    const DateTime monthStart = *DateTime::fromParts(last.year(), last.month(), 1);
    const DateTime yearStart = *DateTime::fromParts(last.year(), 1, 1);
    const DateTime end = *DateTime::fromParts(last.year(), last.month(), last.day(), 23, 59, 59);
    measure(history, "usage and cost by report class, one month", "Summary Totals", monthStart, end, false);
    measure(history, "usage and cost by report class, one year", "Summary Totals", yearStart, end, false);
    measure(history, "usage and cost by report class, all years", "Summary Totals", HistoryStart, end, true);
    measure(history, "log records by report class, one month", "Log Records", monthStart, end, false);
    return 0;
}
