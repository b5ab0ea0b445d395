// The list processing window on a stock count of 5,000 lines: opening it on the list (the body read,
// renumbered and totalled, the grid drawn), and on a count of 5,000 lines of weighed items whose values
// the opening nets of their containers; typing a quantity into a line (its running totals and its save)
// beside the same on a count of 50 lines, and a line command that rebuilds the body. And Insert New
// Lines putting 2,000 items into the middle of a list of 200 lines. Each is timed as a user waits for it:
// from the first event to the event queue at rest, the deferred column fit and the repaint included.
// Goals (goal_ms): a typed quantity costs the same on 5,000 lines as on 50 (within 2x) and at most 5 ms;
// the window opens on the 5,000 lines in 139 ms, and a Units command rebuilds them in 74 ms.
// Two raw SQLite lines stand beside them as floors, not as the same work, so no ratio is printed:
// RawReadTheLines reads the 5,000 lines in order with their totals (no grid, no binding, no
// renumbering written), and InsertNewLines' raw_ms reads the items and writes as many lines (without
// reading each item again or renumbering the list).
// Run: build/bench/list_bench  (offscreen unless QT_QPA_PLATFORM says otherwise).

#include <chrono>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "BenchCompany.h"
#include "BenchSize.h"
#include "EventQueueIdle.h"
#include "RawSqlite.h"
#include "WindowBenchMain.h"
#include "lists/ListWindows.h"
#include "lists/core/InsertNewLines.h"
#include "lists/core/LineControls.h"
#include "lists/core/ListLines.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/core/Services.h"
#include "shell/core/DatabaseBuilder.h"

namespace {

using namespace vesk;
using bench::openRaw;
using bench::prepare;

const int ListLines = bench::sized<int>(5000, 100);
const int InsertedItems = bench::sized<int>(2000, 50);
constexpr int ShortListLines = 200;
constexpr int SmallListLines = 50;
const QString Combo = QStringLiteral("OH00000001");
const QString ShortCombo = QStringLiteral("OH00000002");
const QString SmallCombo = QStringLiteral("OH00000003");
const QString WeighedCombo = QStringLiteral("OH00000004");
constexpr int WeighedItems = 50;

// A count of 5,000 lines over 50 weighed items (bottles of 26 ounces counted by the ounce, each line a
// gross weight from an empty shelf past a full bottle's 40 ounces), whose values the window's opening
// nets of the containers.
void addWeighedCount(db::Database& company)
{
    const qint32 first = company
                             .openRecordset(QStringLiteral("SELECT Max([Record Number]) + 1 FROM Items"),
                                            db::RecordsetType::Snapshot)
                             .value(0)
                             .toLong();
    for (int item = 0; item < WeighedItems; ++item)
        company.execute(
            QStringLiteral(
                "INSERT INTO Items ([Record Number], [Item Name], [New File Type], [File Type], [Member "
                "Type], [Pur Unit Cost], [Stk To Pur Conv], [Purchase Unit], [Stock Unit], [Use "
                "Measure WVU Type], [Wgt LCD To Stk Conv], [Use LCD Conv], [Container Wts Unit], "
                "[Full Container Wt Qty], [Empty Container Wt Qty]) VALUES (?, ?, 1, '2', "
                "'Proxy', 20, 26, 'Bottle', 'Ounce', 'W', 1, 1, 'Ounce', 40, 14)"),
            {Value(qint32(first + item)), Value(QStringLiteral("Vodka %1").arg(item))}, db::OnRowError::Fail);
    company.execute(QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], "
                                   "[Title], [Date], [Report Class], [Posted Status], [Total Lines]) VALUES "
                                   "('OH', 4, ?, 'Weighed Count', #3/4/2024#, 'Food', 0, ?)"),
                    {Value(WeighedCombo), Value(qint32(ListLines))}, db::OnRowError::Fail);
    for (int line = 1; line <= ListLines; ++line)
        company.execute(
            QStringLiteral(
                "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Name], "
                "[Item Record Number], Quantity, [Unit Type], [Unit Cost], [Extended Amt], [Logical "
                "Field], [Mark Status], [Repost Status]) VALUES ('OH', 4, ?, 'Vodka', ?, ?, 'I', ?, "
                "0, 'Y', 'N', 'N')"),
            {Value(double(line) * 10000), Value(qint32(first + line % WeighedItems)),
             Value(double((line % 7) * 8)), Value(20.0 / 26)},
            db::OnRowError::Fail);
}

// The sample company with a stock count of 5,000 lines over its items and one of 50, its items copied
// until 2,000 of them go onto a stock count (the others made proxies, which no insert takes), a count
// of 200 lines for them to go into, and a count of 5,000 lines of weighed items.
struct Company : BenchCompany {
    QString rawPath() const { return QDir(dir.path()).filePath(QStringLiteral("raw.mdb")); }

    Company()
    {
        {
            db::Database company = shell::buildSampleCompany(databasePath());
            db::Transaction transaction(company);
            QStringList fields;
            for (const db::FieldDef& field : company.fields(QStringLiteral("Items")))
                if (field.name != u"Record Number")
                    fields << u'[' + field.name + u']';
            const QString taken = QStringLiteral("SELECT Count(*) FROM Items WHERE [New File Type] IN (0, 1, "
                                                 "3, 4) AND [Member Type] <> 'Proxy'");
            while (company.openRecordset(taken, db::RecordsetType::Snapshot).value(0).toLong() <
                   InsertedItems)
                company.execute(
                    QStringLiteral("INSERT INTO Items ([Record Number], %1) SELECT [Record Number] + "
                                   "(SELECT Max([Record Number]) FROM Items), %1 FROM Items")
                        .arg(fields.join(QStringLiteral(", "))),
                    db::OnRowError::Fail);
            db::Recordset kept = company.openRecordset(
                QStringLiteral(
                    "SELECT [Record Number] FROM Items WHERE [New File Type] IN (0, 1, 3, 4) AND [Member "
                    "Type] <> 'Proxy' ORDER BY [Record Number]"),
                db::RecordsetType::Snapshot);
            kept.move(InsertedItems - 1);
            company.execute(
                QStringLiteral("UPDATE Items SET [Member Type] = 'Proxy' WHERE [Record Number] > ?"),
                {kept.value(0)}, db::OnRowError::Fail);
            company.execute(
                QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], "
                               "[Title], [Date], [Report Class], [Posted Status], [Total Lines]) VALUES "
                               "('OH', 2, 'OH00000002', 'Short Count', #3/4/2024#, 'Food', 0, 200)"),
                db::OnRowError::Fail);
            for (const char* set : {"ListLineAddIRN", "List Line Add RC"})
                company.execute(
                    QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, '~MARKALL')"),
                    {Value(set)}, db::OnRowError::Fail);
            const auto addCount = [&company](int serial, const QString& title, int lines) {
                company.execute(
                    QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], "
                                   "[Title], [Date], [Report Class], [Posted Status], [Total Lines]) VALUES "
                                   "('OH', ?, ?, ?, #3/4/2024#, 'Food', 0, ?)"),
                    {Value(qint32(serial)),
                     Value(QStringLiteral("OH%1").arg(serial, 8, 10, QLatin1Char('0'))), Value(title),
                     Value(qint32(lines))},
                    db::OnRowError::Fail);
                db::Recordset items = company.openRecordset(
                    QStringLiteral(
                        "SELECT [Record Number], [Item Name] FROM Items WHERE [New File Type] < 2"),
                    db::RecordsetType::Snapshot);
                for (int line = 1; line <= lines; ++line) {
                    if (items.eof())
                        items.moveFirst();
                    company.execute(
                        QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                                       "[Item Name], [Item Record Number], Quantity, [Unit Type], [Unit "
                                       "Cost], [Extended Amt], [Logical Field], [Mark Status], [Repost "
                                       "Status]) VALUES ('OH', ?, ?, ?, ?, ?, 'I', 1.25, ?, 'Y', 'N', 'N')"),
                        {Value(qint32(serial)), Value(double(line) * 10000), items.value(1), items.value(0),
                         Value(double(line % 7)), Value(Currency::fromDouble((line % 7) * 1.25))},
                        db::OnRowError::Fail);
                    items.moveNext();
                }
            };
            addCount(1, QStringLiteral("Big Count"), ListLines);
            addCount(3, QStringLiteral("Small Count"), SmallListLines);
            addWeighedCount(company);
            transaction.commit();
        }
        // The raw sides work on a copy: the program holds its company exclusively while it runs.
        QFile::remove(rawPath());
        QFile::copy(databasePath(), rawPath());
        openAndShow();
        lists::registerListWindows();
    }
};

Company& company()
{
    return benchCompany<Company>();
}

lists::frmListMain& openOnTheList(const QString& combo = Combo)
{
    lists::frmListMain& window = lists::frmListMain::instance();
    window.setTag(QStringLiteral("frmListSelect"));
    window.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(combo);
    window.Show();
    bench::processUntilIdle();
    return window;
}

ui::DataGrid& grid(lists::frmListMain& window)
{
    return *window.findChild<ui::DataGrid*>(QStringLiteral("grdLists"));
}

void press(QWidget* widget, int key, const QString& text = {})
{
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(widget, &up);
}

// Each line in list order with its totals, as the body refresh reads them.
double rawReadLines(sqlite3* handle)
{
    sqlite3_stmt* lines = prepare(
        handle, "SELECT [Actual Line Number], Quantity, [Extended Amt] FROM [List Bodies] WHERE [Type] = "
                "'OH' AND [Serial Number] = 1 ORDER BY [Line Number]");
    double sum = 0;
    while (sqlite3_step(lines) == SQLITE_ROW)
        sum += sqlite3_column_double(lines, 0) + sqlite3_column_double(lines, 1) +
               sqlite3_column_double(lines, 2);
    sqlite3_finalize(lines);
    sqlite3_stmt* marks =
        prepare(handle, "SELECT Count([Mark Status]) FROM [List Bodies] WHERE [Type] = 'OH' AND "
                        "[Serial Number] = 1 AND [Mark Status] = 'Y'");
    sqlite3_step(marks);
    sum += sqlite3_column_double(marks, 0);
    sqlite3_finalize(marks);
    return sum;
}

// The window opened on the list: the header's retrieval (the type resets the values: on the weighed
// count, netted of the containers), the body renumbered and totalled, the grid bound and its first
// screen drawn.
void openTheList(benchmark::State& state, const QString& combo)
{
    company();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        lists::frmListMain& window = openOnTheList(combo);
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        const bool shown = window.findChild<QLabel*>(QStringLiteral("lblList(6)"))->text() ==
                           QStringLiteral("Line 1 of %1").arg(ListLines);
        window.Unload();
        bench::processUntilIdle();
        if (!shown) {
            state.SkipWithError("the window did not show the list");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["ms_per_run"] = total / double(state.iterations());
    state.counters["goal_ms"] = 139;
}
BENCHMARK_CAPTURE(openTheList, OrdinaryCount, Combo)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(openTheList, WeighedCount, WeighedCombo)->Unit(benchmark::kMillisecond);

// A quantity typed into a line in the middle of the list and Enter: the cell's keys, the running
// totals, the line saved, the next line made current, the columns fitted and the grid repainted. The
// same on the 50-line list: a keystroke costs the same on both.
void typeAQuantity(benchmark::State& state, const QString& combo, int lineCount)
{
    company();
    lists::frmListMain& window = openOnTheList(combo);
    ui::DataGrid& lines = grid(window);
    const bool shown = window.findChild<QLabel*>(QStringLiteral("lblList(6)"))->text() ==
                       QStringLiteral("Line 1 of %1").arg(lineCount);
    int typed = 0;
    double total = 0;
    for (auto _ : state) {
        if (!shown) {
            state.SkipWithError("the window did not show the list");
            break;
        }
        state.PauseTiming();
        lines.setFocus();
        lines.setCurrentCell(lineCount / 2, 2);
        bench::processUntilIdle();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const QString text = QString::number(++typed % 9 + 1);
        press(&lines, Qt::Key_0 + text.toInt(), text);
        press(QApplication::focusWidget(), Qt::Key_Return);
        const bool idle = bench::processUntilIdle();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!idle) {
            state.SkipWithError("the window never came to rest");
            break;
        }
    }
    state.counters["ms_per_run"] = total / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    state.counters["goal_ms"] = 5;
    window.Unload();
    bench::processUntilIdle();
}
BENCHMARK_CAPTURE(typeAQuantity, InTheBigCount, Combo, ListLines)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(typeAQuantity, InTheSmallCount, SmallCombo, SmallListLines)->Unit(benchmark::kMillisecond);

// A line command that rebuilds the body: the lines read in order, renumbered and totalled, the grid
// bound again and the current line found.
void BM_CommandRebuildsTheBody(benchmark::State& state)
{
    company();
    lists::frmListMain& window = openOnTheList();
    grid(window).setCurrentCell(ListLines / 2, 2);
    QPushButton* units = window.findChild<QPushButton*>(QStringLiteral("cmdChangeUnits"));
    double total = 0;
    bench::processUntilIdle();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        units->click();
        const bool idle = bench::processUntilIdle();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (!idle) {
            state.SkipWithError("the window never came to rest");
            break;
        }
    }
    state.counters["ms_per_run"] = total / double(state.iterations());
    state.counters["goal_ms"] = 74;
    window.Unload();
    bench::processUntilIdle();
}
BENCHMARK(BM_CommandRebuildsTheBody)->Unit(benchmark::kMillisecond);

// The body's renumbering and totals alone.
void BM_RenumberAndTotal(benchmark::State& state)
{
    Company& c = company();
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(lists::RenumberListLines(c.session.dbCompany, QStringLiteral("OH"), 1));
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["ms_per_run"] = total / double(state.iterations());
}
BENCHMARK(BM_RenumberAndTotal)->Unit(benchmark::kMillisecond);

// The short list as it was: 200 lines 10000 apart.
void restoreTheShortList(db::Database& company)
{
    db::Transaction transaction(company);
    company.execute(QStringLiteral("DELETE FROM [List Bodies] WHERE [Type] = 'OH' AND [Serial Number] = 2"));
    for (int line = 1; line <= ShortListLines; ++line)
        company.execute(
            QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Name], "
                           "[Item Record Number], [Logical Field], [Mark Status]) VALUES ('OH', 2, ?, "
                           "'Yellow Onions', 84, 'Y', 'N')"),
            {Value(double(line) * 10000)}, db::OnRowError::Fail);
    transaction.commit();
}

// The same on the raw side's copy.
void rawRestoreTheShortList(sqlite3* handle)
{
    sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_exec(handle, "DELETE FROM [List Bodies] WHERE [Type] = 'OH' AND [Serial Number] = 2", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* line =
        prepare(handle, "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Name], "
                        "[Item Record Number], [Logical Field], [Mark Status]) VALUES ('OH', 2, ?, 'Yellow "
                        "Onions', 84, 'Y', 'N')");
    for (int number = 1; number <= ShortListLines; ++number) {
        sqlite3_bind_double(line, 1, double(number) * 10000);
        sqlite3_step(line);
        sqlite3_reset(line);
    }
    sqlite3_finalize(line);
    sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
}

class AnswerOk : public ui::MessageBoxService {
public:
    ui::Answer showMessage(const ui::Message&) override { return ui::Answer::OK; }
};

// The whole range of items, every report class, above line 100 of 200: 2,000 lines numbered into a gap
// of 10000 (the list renumbered whenever no number is left), written, summed up and shown.
void BM_InsertNewLinesInTheWindow(benchmark::State& state)
{
    Company& c = company();
    AnswerOk answers;
    const ui::ServicesScope scope({.messageBoxes = &answers});
    // Every item by record number, above the current line.
    db::Recordset options = lists::OpenLineControls(c.session.dbCompany);
    lists::storeLineControl(options, lists::linecontrols::InsertCriterion, Value(qint16(3)));
    lists::storeLineControl(options, lists::linecontrols::Position, Value(qint16(2)));
    lists::storeLineControl(options, lists::linecontrols::Activity, Value(qint16(2)));
    options.close();
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restoreTheShortList(c.session.dbCompany);
        lists::frmListMain& window = openOnTheList(ShortCombo);
        window.findChild<ui::TabStrip*>(QStringLiteral("VSIndexMain"))->setCurrentTab(1);
        bench::processUntilIdle();
        grid(window).setCurrentRow(99);
        QPushButton* insert = window.findChild<QPushButton*>(QStringLiteral("cmdInsertNewLines"));
        bench::processUntilIdle();
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        insert->click();
        const bool idle = bench::processUntilIdle();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        const bool inserted = idle && window.findChild<QLabel*>(QStringLiteral("lblList(6)"))->text() ==
                                          QStringLiteral("Line 1 of %1").arg(InsertedItems + ShortListLines);
        window.Unload();
        bench::processUntilIdle();
        if (!inserted) {
            // Timing stays paused: a benchmark that has failed may not resume it.
            state.SkipWithError("the lines were not inserted");
            break;
        }
        state.ResumeTiming();
    }
    state.counters["ms_per_run"] = total / double(state.iterations());
}
BENCHMARK(BM_InsertNewLinesInTheWindow)->Unit(benchmark::kMillisecond)->Iterations(3);

// The procedure alone; and raw SQLite reading the same items in order and writing as many lines, without
// the procedure's reading of each item again and its renumbering: a floor (raw_ms), with no ratio.
void BM_InsertNewLinesProcedure(benchmark::State& state)
{
    Company& c = company();
    double total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        restoreTheShortList(c.session.dbCompany);
        state.ResumeTiming();
        const auto start = std::chrono::steady_clock::now();
        const lists::InsertResult result = lists::InsertNewLines(
            c.session.dbCompany, {.type = QStringLiteral("OH"), .serial = 2}, QStringLiteral("Food"),
            {.criterion = 3, .activity = 2}, {.abovePosition = 100});
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (result.counts.linesAdded != InsertedItems)
            state.SkipWithError("not every item was inserted");
    }
    sqlite3* handle = openRaw(c.rawPath());
    double raw = 1e300;
    for (int run = 0; run < 3; ++run) {
        rawRestoreTheShortList(handle);
        const auto start = std::chrono::steady_clock::now();
        sqlite3_exec(handle, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* items =
            prepare(handle, "SELECT [Record Number], [Item Name], [Pur Unit Cost], [Stk To Pur Conv], "
                            "[Stock Unit] FROM Items WHERE [Member Type] <> 'Proxy' ORDER BY [Record "
                            "Number]");
        sqlite3_stmt* line =
            prepare(handle, "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item "
                            "Name], [Item Record Number], [Unit Type], [Unit Cost], [Unit Name]) "
                            "VALUES ('OH', 2, ?, ?, ?, 'I', ?, ?)");
        int written = 0;
        while (sqlite3_step(items) == SQLITE_ROW) {
            sqlite3_bind_double(line, 1, 1000000 + ++written);
            sqlite3_bind_value(line, 2, sqlite3_column_value(items, 1));
            sqlite3_bind_value(line, 3, sqlite3_column_value(items, 0));
            sqlite3_bind_double(line, 4, sqlite3_column_double(items, 2) / sqlite3_column_double(items, 3));
            sqlite3_bind_value(line, 5, sqlite3_column_value(items, 4));
            sqlite3_step(line);
            sqlite3_reset(line);
        }
        sqlite3_finalize(items);
        sqlite3_finalize(line);
        sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        raw = std::min(
            raw, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    sqlite3_close(handle);
    state.counters["ms_per_run"] = total / double(state.iterations());
    state.counters["raw_ms"] = raw;
}
BENCHMARK(BM_InsertNewLinesProcedure)->Unit(benchmark::kMillisecond)->Iterations(3);

void RawReadTheLines(benchmark::State& state)
{
    sqlite3* handle = openRaw(company().rawPath());
    for (auto _ : state)
        benchmark::DoNotOptimize(rawReadLines(handle));
    sqlite3_close(handle);
}
BENCHMARK(RawReadTheLines)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    return runWindowBenchmarks(argc, argv, [] { benchCompanyHolder<Company>().reset(); });
}
