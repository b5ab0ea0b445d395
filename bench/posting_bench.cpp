// Posting lists into a large activity history: a company of 2,000 items and 1,000,000 activity
// records over three years (a list of every item about every other day, a count of every item each
// quarter), into which a 500-line receipt list and a 500-line stock count are posted, both dated in the
// past, so that every line carries its change forward through the item's later records; the receipts
// once more on items of the period type "Weekly", each list rolling the week over all items; a
// 300-line sale of menu items whose recipes run three levels deep (menu item, batch, base batch), each
// line costing its recipe tree and depleting its ingredients; and a 500-line waste log and transfer
// log at no cost, each line leaving at its worth by the company's cost method (the last cost). The year
// 2011 is the flagged year to date, so the records also reach the items' statistics.
//
// Run: build/bench/posting_bench [--records=N]  (--records sets the history's size, 1,000,000 unless
// given; a larger history runs on for more years after the lists' dates, each item's records more and
// the index deeper. Each posting beside raw SQLite doing the same reads and writes with prepared
// statements on its own copy of the company, the posting in a savepoint inside its transaction as the
// program nests them: the raw_ms and ratio columns; raw_journal_ms is the raw posting once more with a
// rollback journal in place of the write-ahead log; same_result says whether the two copies hold the
// same rows afterwards, every column of every table compared: records, balances, item costs and
// totals, statistics, periods, lists. Copies that differ end the run with an error that names the
// columns).

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "BenchProgramFolder.h"
#include "BenchSize.h"
#include "RawPostingComputations.h"
#include "RawSqlite.h"
#include "SameRows.h"
#include "platform/db/Database.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"
#include "posting/core/PostingRun.h"
#include "posting/core/TimePeriodRollover.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"
#include "shell/core/Session.h"

namespace {

using namespace vesk;
using bench::bindText;
using bench::exec;
using bench::openRaw;
using bench::prepare;
using bench::stepDone;

// The stock items, which get record numbers 1 to Items, because they are the first rows inserted.
// ListLines has to divide this count: listFor hands out blocks of ListLines items, and a block
// that ran past the last stock item would reach into the base batches.
const int Items = bench::sized<int>(2000, 20);
// Read when history() first builds the company, so main has to set it before that call; a later
// change would have no effect on the rows. At 500 the activity runs to the end of 2012; at 5 it
// would stop in January 2010, and the lists of 2011 would have no later records to carry a change
// through.
int RecordsPerItem = bench::sized<int>(500, 5); // --records=N sets it to N / Items
const int ListLines = bench::sized<int>(500, 10);
// The recipes: base batches of four ingredients; batches of a base batch and three ingredients; menu
// items of a batch and two ingredients. Their items follow the stock items.
constexpr int BaseBatches = 20;
// Three batches share each base batch (60 over 20), and five menu items share each batch (300 over
// 60), so a sale of the whole menu meets the same sub-recipes again and again.
constexpr int Batches = 60;
constexpr int MenuItems = 300;
// Record numbers follow the order of insertion: with 2,000 stock items the base batches begin at
// 2001, the batches at 2021 and the menu items at 2081, ending at 2380. writeRecipes has to add
// them in that order, right after the stock, or the recipe lines would point at the wrong items.
const int FirstBaseBatch = Items + 1;
const int FirstBatch = FirstBaseBatch + BaseBatches;
const int FirstMenuItem = FirstBatch + Batches;
// 38 lists of 55 hours each make 2,090 hours, about 87 days.
constexpr int ListsBetweenCounts = 38; // about a quarter: a list every 2.3 days
// The first list is a receipt at 10:00 on this day. Every later list's time is this one plus a
// whole number of intervals.
const DateTime HistoryStart = *DateTime::fromParts(2010, 1, 4, 10);
// 55 hours, so the time of day moves on by 7 hours from one list to the next. More than two days
// lie between lists, which leaves room to move a count to 23:59 of its day without passing the
// list after it.
constexpr qint64 SecondsBetweenLists = 2 * DateTime::SecondsPerDay + 7 * 3600;

// The raw side binds and compares its times as this text, and the index walks order by it, so the
// text has to sort in the order of time.
QString iso(const DateTime& time)
{
    return time.toIso();
}

// The generated company: a program folder with the system database and the company, made once.
struct History : bench::ProgramFolder {
    // The order matters: the items and recipes first, since the activity refers to their record
    // numbers and writePeriods makes a statistics row for each row it finds in Items. The inner
    // block ends the layer's use of the file before the raw connections open it.
    History()
    {
        {
            db::Database layer = create();
            db::Transaction transaction(layer);
            // Item i becomes record i + 1 and costs 2 to 8 by its place in a cycle of seven. These
            // differing costs show in the waste, transfer and depletion records, which take their
            // worth from the item; the history itself is written at 2 a unit.
            for (int i = 0; i < Items; ++i)
                layer.execute(
                    QStringLiteral("INSERT INTO Items ([Item Name], [New File Type], [Stk To Pur Conv], "
                                   "[Pur Unit Cost], [Selling Price]) VALUES (?, 0, 1, ?, ?)"),
                    {Value(QStringLiteral("Stock %1").arg(i)), Value(2.0 + i % 7), Value(5.0)});
            // In the same transaction as the stock and after it, so that the recipe items take the
            // record numbers FirstBaseBatch expects.
            writeRecipes(layer);
            transaction.commit();
            layer.close();
        }
        writeActivity();
        writePeriods();
    }

    // A company that has posted before: every item has its statistics row, and the periods of its
    // items (which have no period type) and the year to date span the lists' dates, so that the
    // receipts and counts roll nothing.
    void writePeriods()
    {
        // Run last, as the statistics rows are selected from Items and so cover the recipe items
        // as well as the stock.
        sqlite3* handle = openRaw(company);
        exec(handle, "BEGIN");
        // The statistics row takes its item's record number as its own, so the two numbers agree
        // in every row.
        exec(handle, "INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number]) "
                     "SELECT [Record Number], [Record Number] FROM Items");
        // The current and the prior period carry the empty type, the year to date its own. The
        // current one lasts to the end of 2011, and the lists run from May to October of that
        // year, so no list is dated after its end and the rollover only reads.
        exec(handle,
             "INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending Date], [Comment], "
             "[Current Period Flag], [Prior Period Flag], [YTD Period Flag], [Listing], [Class]) VALUES "
             "('C2011', '', '2011-01-01 00:00:00', '2011-12-31 00:00:00', ' ', 'Y', 'N', 'N', 'C2011', "
             "'U'), ('P2010', '', '2010-01-01 00:00:00', '2010-12-31 00:00:00', ' ', 'N', 'Y', 'N', "
             "'P2010', 'U'), ('Y2011', 'ANNUAL    ', '2011-01-01 00:00:00', '2011-12-31 00:00:00', ' ', "
             "'N', 'N', 'Y', 'Y2011', 'U')");
        exec(handle, "COMMIT");
        sqlite3_close(handle);
    }

    // The recipe items and their lines, all by weight: a base batch weighs 64 ounces, a batch 96.
    static void writeRecipes(db::Database& layer)
    {
        // Type 3 is given to base batches and batches, type 2 to menu items. A menu item passes a
        // total weight of 0, as no other recipe uses it as an ingredient.
        const auto addItem = [&](int type, double totalWeight, const QString& name) {
            layer.execute(QStringLiteral("INSERT INTO Items ([Item Name], [New File Type], [File Type], "
                                         "[Stk To Pur Conv], [Recipe Total Wgt LCD], [Selling Price]) "
                                         "VALUES (?, ?, '3', 1, ?, 5)"),
                          {Value(name), Value(qint16(type)), Value(totalWeight)});
        };
        // Line numbers go up in steps of 10,000, as those of the lists do. Only the weight is
        // filled; volume and unit quantities are 0, so a line has one measure to be costed and
        // depleted by.
        const auto addLine = [&](int recipe, int line, int ingredient, double weight) {
            layer.execute(
                QStringLiteral("INSERT INTO Recipes ([List Number], [Line Number], [Item Record Number], "
                               "[Weight LCD Quantity], [Volume LCD Quantity], [Unit LCD Quantity]) "
                               "VALUES (?, ?, ?, ?, 0, 0)"),
                {Value(qint32(recipe)), Value(qint32(line * 10000)), Value(qint32(ingredient)),
                 Value(weight)});
        };
        // Any number maps to a stock item, 1 to Items, by wrapping round. With 2,000 items nothing
        // wraps, and the three levels draw on separate stock: items 2 to 81 for the base batches,
        // 503 to 682 for the batches and 1003 to 1602 for the menu items, 860 in all. A smaller
        // company reuses items between recipes.
        const auto stock = [](int n) { return 1 + n % Items; };
        // Four lines of 16 make up the total weight of 64 given to the item.
        for (int k = 0; k < BaseBatches; ++k) {
            addItem(3, 64, QStringLiteral("Base %1").arg(k));
            for (int line = 1; line <= 4; ++line)
                addLine(FirstBaseBatch + k, line, stock(k * 4 + line), 16);
        }
        for (int k = 0; k < Batches; ++k) {
            addItem(3, 96, QStringLiteral("Batch %1").arg(k));
            addLine(FirstBatch + k, 1, FirstBaseBatch + k % BaseBatches, 32);
            for (int line = 2; line <= 4; ++line)
                addLine(FirstBatch + k, line, stock(500 + k * 3 + line), 8 * line);
        }
        // Menu items 0, 60, 120, 180 and 240 share batch 0. Beside 12 of the batch, each takes 4
        // and 6 of two stock items of its own.
        for (int k = 0; k < MenuItems; ++k) {
            addItem(2, 0, QStringLiteral("Menu %1").arg(k));
            addLine(FirstMenuItem + k, 1, FirstBatch + k % Batches, 12);
            for (int line = 2; line <= 3; ++line)
                addLine(FirstMenuItem + k, line, stock(1000 + k * 2 + line), 2 * line);
        }
    }

    // Each list time holds one record of every item (a count three: SA, US, OH); balances run on.
    void writeActivity()
    {
        // Written on a raw connection in one transaction with one prepared insert, since this is
        // by far the largest part of building the company.
        sqlite3* handle = openRaw(company);
        // No waiting for the disk while the history is made: a crash would lose only a file that
        // the next run makes again. It comes before BEGIN because SQLite does not change this
        // setting inside a transaction, and it holds for this connection alone, so the timed
        // postings are not affected.
        exec(handle, "PRAGMA synchronous = OFF");
        exec(handle, "BEGIN");
        sqlite3_stmt* insert = bench::prepareActivityInsert(handle);
        struct Balance {
            double periodicQty = 0, periodicVal = 0, perpetualQty = 0, perpetualVal = 0;
        };
        // Running balances by zero-based item, kept from list to list, so each record can store
        // its balances without reading the one before it.
        std::vector<Balance> balances(Items);
        // The transaction number is the item's record number times 10,000, so the three records of
        // a count share both time and number. Only their rowids tell them apart, which is why the
        // walks over the activity end their ordering with rowid. The balances passed are those
        // after the record.
        auto add = [&](int item, const QString& time, const char* type, double qty, double value,
                       const Balance& b) {
            bench::insertActivity(insert, {item + 1, time, (item + 1) * 10000, type, qty, value, 2, 5,
                                           b.periodicQty, b.periodicVal, b.perpetualQty, b.perpetualVal});
        };
        int written = 0;
        // `written` counts records per item, not lists. 38 lists give 40 records, as a count
        // writes three, so 500 records take 476 lists: twelve full rounds of 38 (480 records) and
        // 20 more. A count as the last list can pass the wanted number by up to two.
        for (int list = 0; written < RecordsPerItem; ++list) {
            const DateTime time =
                *DateTime::fromSecondsSinceZero(HistoryStart.secondsSinceZero() + list * SecondsBetweenLists);
            // Lists 37, 75, 113 and so on are counts. A count takes precedence over a receipt:
            // list 75 is divisible by three as well. Around the first posted lists the counts fall
            // on March 13 and June 8, 2011.
            const bool count = list % ListsBetweenCounts == ListsBetweenCounts - 1;
            // One receipt of 12 to two sales of 5 keeps the stock above zero: 12, 7, 2, then 14
            // after the next receipt.
            const bool receipt = list % 3 == 0;
            for (int item = 0; item < Items; ++item) {
                Balance& b = balances[item];
                if (count) {
                    // 20 to 24 units, so the items do not all share one balance after a count.
                    const double counted = 20 + item % 5;
                    // A count closes its day at 23:59, the same time RawSide::post gives to a
                    // count it posts.
                    const QString at =
                        iso(*DateTime::fromParts(time.year(), time.month(), time.day(), 23, 59));
                    // Both pairs of balances restart from the counted quantity, valued at 2 a
                    // unit, and all three records of the count store them.
                    const Balance after{counted, counted * 2, counted, counted * 2};
                    // The adjustment is measured against the running balance before `b` is
                    // replaced: counting 22 with 14 on hand writes 8 units worth 16. Written
                    // first, then usage, then the count, so that a walk forward in rowid order
                    // meets SA and US before the OH that stops it.
                    add(item, at, "SA", counted - b.perpetualQty, (counted - b.perpetualQty) * 2, after);
                    add(item, at, "US", 10, 20, after);
                    add(item, at, "OH", counted, counted * 2, after);
                    b = after;
                } else if (receipt) {
                    // A receipt raises the periodic and the perpetual pair alike, by 12 units at 2
                    // each.
                    b.periodicQty += 12;
                    b.periodicVal += 24;
                    b.perpetualQty += 12;
                    b.perpetualVal += 24;
                    add(item, iso(time), "RE", 12, 24, b);
                } else {
                    // A sale lowers the perpetual pair only; the periodic pair stays as it is
                    // until the next receipt or count. The balance falls by the cost, 5 at 2,
                    // while the record's value is the 25 taken at the selling price of 5.
                    b.perpetualQty -= 5;
                    b.perpetualVal -= 10;
                    add(item, iso(time), "SS", 5, 25, b);
                }
            }
            written += count ? 3 : 1;
        }
        sqlite3_finalize(insert);
        exec(handle, "COMMIT");
        sqlite3_close(handle);
    }
};

// Built on the first call and shared by every benchmark, which work on copies of it. The first
// call has to come after main has read --records.
History& history()
{
    static History made;
    return made;
}

// The same company with every item of the period type "Weekly", whose current week ends before the
// lists' dates: each list rolls the week over the 2,000 items.
const QString& weeklyHistory()
{
    // Made once, when the rolling benchmark first asks for it, from the finished history; no
    // connection to that file is open by then, so copying the one file takes all its rows.
    static const QString file = [] {
        const QString made = QDir(history().dir.path()).filePath(QStringLiteral("weekly.mdb"));
        QFile::copy(history().company, made);
        db::Database layer = db::Database::open(made);
        db::Transaction transaction(layer);
        // Every item, recipe items too, gets current totals other than zero. With zeros, a
        // rollover that failed to carry or clear them would leave the same rows as a correct one,
        // and the comparison at the end could not tell.
        layer.execute(QStringLiteral("UPDATE Items SET [Period Type] = 'Weekly', [Receipts Qty Curr] = 12, "
                                     "[Receipts Val Curr] = 24"),
                      db::OnRowError::Fail);
        // The same for a pair kept in `Item Stats`, which the shift moves by another route than
        // the pairs in `Items`.
        layer.execute(QStringLiteral("UPDATE [Item Stats] SET [Sales Qty Curr] = 5, [Sales Val Curr] = 25"),
                      db::OnRowError::Fail);
        // The current week of May 2 to 8 ends before the first list of May 20, and every later
        // list comes a month after the one before, so each round finds its current week ended. The
        // year to date stays the one the history already has.
        for (const char* row : {"'W110502-08', 'Weekly', #5/2/2011#, #5/8/2011#, 'Y', 'N'",
                                "'W110425-01', 'Weekly', #4/25/2011#, #5/1/2011#, 'N', 'Y'"})
            layer.execute(
                QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending Date], "
                               "[Current Period Flag], [Prior Period Flag]) VALUES (%1)")
                    .arg(QString::fromLatin1(row)),
                db::OnRowError::Fail);
        transaction.commit();
        layer.close();
        return made;
    }();
    return file;
}

// The lists of a run: of the type, on the items from `firstItem`, dated in the past.
struct ListSpec {
    // The same specification goes to all three copies, so that they receive identical lists.
    QString type;
    qint32 serial;
    // Zero-based: line n is for item record firstItem + n + 1.
    int firstItem;
    DateTime date;
    int lines = ListLines;
    double unitCost = 2.5; // each line's, for 6 units
};

// Round r is dated in month 5 + r, so the six rounds run from May to October, and round 7 is the
// last with a real month: more iterations would dereference an empty date. The stock lists take
// blocks of items in turn; with 500 lines the starts are 0, 500, 1000, 1500, 0 and 500, so the
// last two rounds return to items already posted to, at later dates.
ListSpec listFor(const QString& type, int round)
{
    // Receipts in the middle of a quarter, counts early in one: long walks both ways. A sale is of every
    // menu item, in the middle of a quarter: its ingredients' depletions walk to the next counts.
    if (type == u"SS")
        return {type, 100 + round, FirstMenuItem - 1, *DateTime::fromParts(2011, 5 + round, 20, 9),
                MenuItems};
    // With a receipt on May 20 the next count is that of June 8, so each line passes eight later
    // records before it comes to that count's adjustment and usage.
    const int day = type == u"OH" ? 12 : 20;
    // Waste and transfers at no cost: the stock leaves at its worth by the company's cost method.
    const double unitCost = type == u"WS" || type == u"TS" ? 0 : 2.5;
    // A unit cost of 0 is what makes postLine value the stock by the item's own cost. The serial
    // number grows with the round, so no two lists of a type in one copy share a combo number.
    return {
        type,      100 + round, (round * ListLines) % Items, *DateTime::fromParts(2011, 5 + round, day, 9),
        ListLines, unitCost};
}

// A company copy posted through the database layer.
struct LayerSide {
    QString file;
    shell::Session session;
    db::Database company;

    // An old copy is removed first because QFile::copy does not overwrite a file that exists;
    // without that, the posting would go on from the rows of an earlier run.
    explicit LayerSide(const QString& name, const QString& source = history().company)
    {
        file = QDir(history().dir.path()).filePath(name);
        QFile::remove(file);
        QFile::copy(source, file);
        session.strSystemDbFile = history().system;
        session.strAppPath = history().dir.path();
        company = db::Database::open(file);
        session.dbCompany = company;
    }

    // Writes the unposted list and returns what postList needs to find it. It is called outside
    // the timed part. Header and lines have to hold the same values as those of RawSide::addList,
    // as the two copies are compared column by column afterwards.
    posting::ListPostingRequest addList(const ListSpec& spec)
    {
        shell::SessionScope scope(session);
        // The type and the serial number in eight digits: "RE" and 100 give RE00000100. It also
        // serves to read the header back below.
        const QString combo = spec.type + QStringLiteral("%1").arg(spec.serial, 8, 10, QLatin1Char('0'));
        db::Transaction transaction(company);
        company.execute(
            QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Date], "
                           "[Posted Status], [Posting Message], [Posting Date & Time]) "
                           "VALUES (?, ?, ?, ?, 0, 'Unposted', ?)"),
            {Value(spec.type), Value(spec.serial), Value(combo), Value(spec.date),
             Value(DateTime::emptyDate())});
        // Six units a line: at 2.5 the extended amount is 15, at no cost 0. The amount depends on
        // the unit cost alone, so a menu sale carries 15 a line too, not the selling price.
        for (int line = 0; line < spec.lines; ++line)
            company.execute(
                QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                               "[Item Record Number], [Quantity], [Unit Type], [Unit Cost], [Extended Amt], "
                               "[Repost Status], [Actual Line Number]) VALUES (?, ?, ?, ?, 6, 'P', ?, ?, "
                               "'N', ?)"),
                {Value(spec.type), Value(spec.serial), Value((line + 1) * 10000.0),
                 Value(qint32(spec.firstItem + line + 1)), Value(spec.unitCost),
                 Value(Currency::fromDouble(6 * spec.unitCost)), Value(qint32(line + 1))});
        transaction.commit();
        // The database assigns the list counter, so it is read back by the combo number after the
        // header is in.
        db::Recordset header = company.openRecordset(
            QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE [Combo Number] = ?"),
            db::RecordsetType::Snapshot, {Value(combo)});
        posting::ListPostingRequest request;
        request.varPostingDate = Value(spec.date);
        request.lngListCounter = header.value(u"List Counter").toLong();
        request.strComboNumber = combo;
        return request;
    }

    // Only postList lies between the two clock readings; the session scope and the progress object
    // are set up before. A posting that did not finish or left its header unmarked ends the whole
    // run, so that it cannot count as a quick one.
    double post(const posting::ListPostingRequest& request)
    {
        shell::SessionScope scope(session);
        SilentProgress progress;
        const auto start = std::chrono::steady_clock::now();
        const posting::ListPostingResult result = posting::postList(company, request, progress);
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (result.outcome != ProcessOutcome::Done || !result.headerMarked)
            qFatal("the list was not posted: %s", qPrintable(result.failure));
        return ms;
    }
};

// The period rollover's reads and writes, by hand, for lists whose items have one period type with its
// periods on file: the list's period types, the type's calendar and flagged periods, the year to date;
// when the current week has ended, the flags moved, the new week written and every item of the type
// shifted (the current totals carried into the prior ones, then cleared), as the engine does: row by
// row in `Item Stats`, one statement for the current totals that `Items` keeps.
class RawRollover {
public:
    // Prepares every statement once, so that the timed part only binds and steps. The object has
    // to be destroyed before its connection is closed.
    explicit RawRollover(sqlite3* db) : m_db(db)
    {
        m_lines =
            prepare(db, "SELECT [Item Record Number], [Repost Status] FROM [List Bodies] WHERE [Type] = ? "
                        "AND [Serial Number] = ? ORDER BY [Line Number]");
        m_periodType = prepare(db, "SELECT [Period Type] FROM Items WHERE [Record Number] = ?");
        m_calendar = prepare(db, "SELECT [Period], [Length] FROM [Time Period Types] WHERE [Name] = ?");
        // Element 0 finds the current period of a type, element 1 the prior one, element 2 the
        // year to date. Where several rows carry the flag, the order by rowid makes the first one
        // written win.
        m_flagged[0] = prepare(db, "SELECT rowid, [Beginning Date], [Ending Date] FROM [Time Periods] WHERE "
                                   "[Current Period Flag] = 'Y' AND [Type] = ? ORDER BY rowid LIMIT 1");
        m_flagged[1] = prepare(db, "SELECT rowid, [Beginning Date], [Ending Date] FROM [Time Periods] WHERE "
                                   "[Prior Period Flag] = 'Y' AND [Type] = ? ORDER BY rowid LIMIT 1");
        // This one has no parameter for the type, which is why flagged() binds one for the first
        // two kinds only.
        m_flagged[2] =
            prepare(db, "SELECT rowid, [Beginning Date], [Ending Date] FROM [Time Periods] WHERE "
                        "[YTD Period Flag] >= 'Y' ORDER BY [YTD Period Flag], [Type], rowid LIMIT 1");
        m_priorOff = prepare(db, "UPDATE [Time Periods] SET [Prior Period Flag] = 'N' WHERE rowid = ?");
        m_currentToPrior = prepare(db, "UPDATE [Time Periods] SET [Current Period Flag] = 'N', [Prior Period "
                                       "Flag] = 'Y' WHERE rowid = ?");
        m_nameTaken = prepare(db, "SELECT rowid FROM [Time Periods] WHERE [Name] = ?");
        // Four values are bound: ?1, the name, fills both the name and the listing. The new period
        // is written as the current one at once.
        m_addPeriod =
            prepare(db, "INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending Date], "
                        "[Comment], [Current Period Flag], [Prior Period Flag], [YTD Period Flag], "
                        "[Listing], [Class]) VALUES (?1, ?2, ?3, ?4, ' ', 'Y', 'N', 'N', ?1, 'U')");

        // The five categories whose current pair `Items` keeps, then the six of `Item Stats`.
        const char* inItems[] = {"Receipts ", "Transfers ", "Raw Waste ", "Usage ", "Depletions "};
        // The words end in a space because they are joined directly with the measure and "Curr" or
        // "Last" into column names, as in [Stock Adj Qty Curr].
        const char* inStats[] = {"Orders ", "Purchases ",  "Stock Adj ",
                                 "Sales ",  "Production ", "Fin Waste "};
        QString itemCurrents, clearItem, shiftStats;
        // Numbers the values carried from `Items` into `Item Stats`; after five categories of two
        // measures it stands at 10.
        int parameter = 0;
        for (const char* c : inItems) {
            const QString word = QString::fromLatin1(c);
            for (const char* measure : {"Qty ", "Val "}) {
                const QString m = QString::fromLatin1(measure);
                // The columns follow [Record Number] in the select, so the pair for parameter ?n
                // is read from column n. shift() relies on this to copy them in a plain loop.
                itemCurrents += QStringLiteral(", [%1%2Curr]").arg(word, m);
                clearItem += QStringLiteral("%1[%2%3Curr] = 0").arg(clearItem.isEmpty() ? "" : ", ", word, m);
                shiftStats += QStringLiteral("[%1%2Last] = ?%3, ").arg(word, m).arg(++parameter);
            }
        }
        for (const char* c : inStats) {
            const QString word = QString::fromLatin1(c);
            for (const char* measure : {"Qty ", "Val "}) {
                const QString m = QString::fromLatin1(measure);
                // Both assignments can stand in one statement because SQLite works out all
                // right-hand sides from the old row: the prior total gets the old current one, not
                // the 0 written beside it.
                shiftStats += QStringLiteral("[%1%2Last] = [%1%2Curr], [%1%2Curr] = 0, ").arg(word, m);
            }
        }
        // An empty or null field becomes '0' and a filled one keeps its value. Though it is no
        // part of moving the totals, it changes the rows, and the comparison with the other copy
        // covers these columns.
        for (const char* field :
             {"Last Order PO No", "Lead Time To Order", "Ave Time to Receive", "Last Recpt RR No"})
            shiftStats += QStringLiteral("[%1] = CASE WHEN Coalesce([%1], '') = '' THEN '0' ELSE [%1] END, ")
                              .arg(QString::fromLatin1(field));
        // The last part of the SET list, so it ends without the comma that every part before it
        // leaves behind.
        shiftStats += QStringLiteral("[First Prodctn Cost] = Coalesce([First Prodctn Cost], 0), "
                                     "[Last Prodctn Cost] = Coalesce([Last Prodctn Cost], 0)");
        m_items =
            prepare(db, QStringLiteral("SELECT [Record Number]%1 FROM Items WHERE [Period Type] = ? ORDER BY "
                                       "[Period Type], [Record Number]")
                            .arg(itemCurrents)
                            .toUtf8()
                            .constData());
        m_clearItems = prepare(db, QStringLiteral("UPDATE Items SET %1 WHERE [Period Type] = ?")
                                       .arg(clearItem)
                                       .toUtf8()
                                       .constData());
        // The item's number comes after the ten carried values, as parameter 11. shift() uses 10
        // and 11 as plain numbers, so a category added to or taken from `inItems` has to change
        // them as well.
        m_shiftStats =
            prepare(db, QStringLiteral("UPDATE [Item Stats] SET %1 WHERE [Item Record Number] = ?%2")
                            .arg(shiftStats)
                            .arg(parameter + 1)
                            .toUtf8()
                            .constData());
    }

    // Every statement of the class has to be in this list: SQLite refuses to close a connection
    // that still has a statement open.
    ~RawRollover()
    {
        for (sqlite3_stmt* s :
             {m_lines, m_periodType, m_calendar, m_flagged[0], m_flagged[1], m_flagged[2], m_priorOff,
              m_currentToPrior, m_nameTaken, m_addPeriod, m_items, m_clearItems, m_shiftStats})
            sqlite3_finalize(s);
    }

    // Collects the period types of the list's items, then for each type either rolls its period or
    // only makes the reads, and last reads the year to date. RawSide::post calls it before the
    // lines are posted, so that their figures are added to totals already cleared for the new
    // period.
    void roll(const QString& listType, int serial, const DateTime& at)
    {
        std::vector<QString> types;
        bindText(m_lines, 1, listType);
        sqlite3_bind_int(m_lines, 2, serial);
        // Each type is kept once, in the order of its first line, so a list of 500 weekly items
        // rolls one week, not 500. A line whose item is not found adds no type.
        while (sqlite3_step(m_lines) == SQLITE_ROW) {
            sqlite3_bind_int(m_periodType, 1, sqlite3_column_int(m_lines, 0));
            if (sqlite3_step(m_periodType) == SQLITE_ROW) {
                const QString type = textOf(m_periodType, 0);
                if (std::find(types.begin(), types.end(), type) == types.end())
                    types.push_back(type);
            }
            sqlite3_reset(m_periodType);
        }
        sqlite3_reset(m_lines);

        // The ending dates are stored at midnight, so the time has to be dropped: a list at 9:00
        // on the last day of a week would otherwise count as after its end.
        const DateTime day = at.datePart();
        for (const QString& type : types) {
            bindText(m_calendar, 1, type);
            // Stepped for the read alone; the length of the new period comes from the current
            // period's own dates.
            sqlite3_step(m_calendar);
            sqlite3_reset(m_calendar);
            const Flagged current = flagged(0, type);
            // A list dated within the current period or before it rolls nothing, and neither does
            // a type without a current period.
            if (current.found && day > current.end) {
                // Looked up before the current period takes the prior flag. Afterwards two rows
                // would carry it, and the lookup would return the one with the lower rowid: in the
                // weekly company, the week just ended.
                const Flagged prior = flagged(1, type);
                if (prior.found)
                    stepRow(m_priorOff, prior.rowid);
                stepRow(m_currentToPrior, current.rowid);
                // Both end days count: May 2 to 8 is 7 days.
                const qint64 length = current.end.dayNumber() - current.begin.dayNumber() + 1;
                const qint64 past = day.dayNumber() - current.end.dayNumber();
                // Skips the whole periods between the current one and the list. For May 20 after a
                // week ending May 8, `past` is 12, (12 - 1) / 7 is 1, and the new week begins on
                // May 9 + 7, May 16. Taking 1 off first keeps a list on a period's last day inside
                // it: 7 days past gives 0, the week straight after.
                const DateTime begin =
                    *DateTime::fromDayNumber(current.end.dayNumber() + 1 + length * ((past - 1) / length));
                const DateTime end = *DateTime::fromDayNumber(begin.dayNumber() + length - 1);
                // The posting code's own function makes the name, so both copies name the period
                // alike.
                const QString name =
                    posting::MakePeriodName(QStringLiteral("W"), 1, begin, end, posting::PeriodKind::Current);
                // A read without a consequence: the period is inserted whether or not the name was
                // found.
                bindText(m_nameTaken, 1, name);
                sqlite3_step(m_nameTaken);
                sqlite3_reset(m_nameTaken);
                bindText(m_addPeriod, 1, name);
                bindText(m_addPeriod, 2, type);
                bindText(m_addPeriod, 3, iso(begin));
                bindText(m_addPeriod, 4, iso(end));
                stepDone(m_addPeriod);
                shift(type);
            } else {
                // Nothing to roll, but the prior period is read all the same, so that this branch
                // costs the same lookups.
                flagged(1, type);
            }
        }
        // Read once for the list, not once for each type, and not at all for a list that has no
        // items.
        if (!types.empty())
            flagged(2, QString());
    }

private:
    // With `found` false the other members mean nothing; roll() tests it before it uses them.
    struct Flagged {
        bool found = false;
        qint64 rowid = 0;
        DateTime begin;
        DateTime end;
    };

    static QString textOf(sqlite3_stmt* statement, int column)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    }

    // The row is copied out before the reset, because the text SQLite hands back is no longer
    // valid after it. Both dates have to be readable, as they are dereferenced unchecked.
    Flagged flagged(int kind, const QString& type)
    {
        Flagged row;
        sqlite3_stmt* s = m_flagged[kind];
        if (kind < 2)
            bindText(s, 1, type);
        if (sqlite3_step(s) == SQLITE_ROW)
            row = {true, sqlite3_column_int64(s, 0), *DateTime::fromIso(textOf(s, 1)),
                   *DateTime::fromIso(textOf(s, 2))};
        sqlite3_reset(s);
        return row;
    }

    static void stepRow(sqlite3_stmt* statement, qint64 rowid)
    {
        sqlite3_bind_int64(statement, 1, rowid);
        stepDone(statement);
    }

    // Carries the old current totals into `Item Stats` item by item, then clears them in `Items`
    // with one statement. The other way round, zeros would be carried.
    void shift(const QString& type)
    {
        bindText(m_items, 1, type);
        while (sqlite3_step(m_items) == SQLITE_ROW) {
            const int item = sqlite3_column_int(m_items, 0);
            // Copies the ten values as SQLite holds them, nulls included, with no conversion to
            // double and back.
            for (int i = 1; i <= 10; ++i)
                sqlite3_bind_value(m_shiftStats, i, sqlite3_column_value(m_items, i));
            sqlite3_bind_int(m_shiftStats, 11, item);
            stepDone(m_shiftStats);
        }
        // The select over `Items` is closed before the same table is updated below.
        sqlite3_reset(m_items);
        bindText(m_clearItems, 1, type);
        stepDone(m_clearItems);
    }

    sqlite3* m_db;
    sqlite3_stmt *m_lines, *m_periodType, *m_calendar, *m_flagged[3], *m_priorOff, *m_currentToPrior,
        *m_nameTaken, *m_addPeriod, *m_items, *m_clearItems, *m_shiftStats;
};

// A company copy posted by hand with prepared statements: the reads and writes the engine makes for a
// receipt or a count of stock items, or a sale of menu items with its depletions, nothing else.
class RawSide {
public:
    // Makes its own copy of the source, so that the raw postings start from the same rows as the
    // layer's. All statements are prepared here, outside the timed part.
    RawSide(const QString& name, bool rollbackJournal, const QString& source = history().company)
    {
        m_file = QDir(history().dir.path()).filePath(name);
        QFile::remove(m_file);
        QFile::copy(source, m_file);
        m_db = openRaw(m_file);
        m_rollover = std::make_unique<RawRollover>(m_db);
        // Done while no transaction is open, since SQLite does not leave the write-ahead log
        // inside one.
        if (rollbackJournal)
            exec(m_db, "PRAGMA journal_mode = DELETE");
        m_computations = std::make_unique<bench::RawPostingComputations>(m_db);
        m_groupOf = prepare(m_db, "SELECT [List Number] FROM [Item Groups] WHERE [Item Record Number] = ?");
        m_header =
            prepare(m_db, "SELECT [Type], [Serial Number], [Posted Status], [Posting Date & Time], [Date] "
                          "FROM [List Headers] WHERE [List Counter] = ?");
        m_listType = prepare(m_db, "SELECT * FROM [List Types] WHERE [Code] = ?");
        m_timeInHeaders = prepare(m_db, "SELECT 1 FROM [List Headers] WHERE [Posting Date & Time] = ?");
        // Comparing the pair of columns as one value lets SQLite seek straight to the first record
        // at or after the time. The caller still has to check whether that record has exactly this
        // time.
        m_timeInActivity = prepare(m_db, "SELECT [Posting Date & Time] FROM [Activity File] WHERE "
                                         "([Posting Date & Time], [Transaction Number]) >= (?, 0) ORDER BY "
                                         "[Posting Date & Time], [Transaction Number] LIMIT 1");
        m_deleteTemporary =
            prepare(m_db, "DELETE FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND "
                          "[Actual Line Number] = -1");
        m_clearDuplicated = prepare(
            m_db, "UPDATE [List Bodies] SET [Duplicated] = 0 WHERE [Type] = ? AND [Serial Number] = ?");
        m_lines =
            prepare(m_db, "SELECT [Line Number], [Item Record Number], [Quantity], [Unit Type], [Unit Cost], "
                          "[Extended Amt], [Duplicated], [Repost Status], [Actual Line Number] FROM "
                          "[List Bodies] WHERE [Type] = ? AND [Serial Number] = ? ORDER BY [Line Number]");
        m_item = prepare(m_db,
                         "SELECT [New File Type], [Pur Unit Cost], [Discount Percent], [Surcharge Percent], "
                         "[Selling Price], [Stk To Pur Conv], [File Type], [Use Measure WVU Type] FROM Items "
                         "WHERE [Record Number] = ?");
        m_atOrAfter =
            prepare(m_db, "SELECT [Item Record Number] FROM [Activity File] WHERE ([Item Record Number], "
                          "[Posting Date & Time], [Transaction Number]) >= (?, ?, ?) ORDER BY "
                          "[Item Record Number], [Posting Date & Time], [Transaction Number] LIMIT 1");
        // The nearest record before the key, which can belong to a lower-numbered item when this
        // one has none; priorOf therefore checks the item. With equal time and number the highest
        // rowid comes first, the last one written.
        m_before =
            prepare(m_db, "SELECT [Item Record Number], [Transaction Number], [Periodic Qty On Hand], "
                          "[Periodic Val On Hand], [Perpetual Qty On Hnd], [Perpetual Val On Hnd] FROM "
                          "[Activity File] WHERE ([Item Record Number], [Posting Date & Time], "
                          "[Transaction Number]) < (?, ?, ?) ORDER BY [Item Record Number] DESC, [Posting "
                          "Date & Time] DESC, [Transaction Number] DESC, rowid DESC LIMIT 1");
        m_walkBack = prepare(
            m_db, "SELECT [Type], [Quantity], [Value] FROM [Activity File] WHERE [Item Record Number] "
                  "= ? AND ([Posting Date & Time], [Transaction Number]) < (?, ?) ORDER BY [Posting "
                  "Date & Time] DESC, [Transaction Number] DESC, rowid DESC");
        m_insert = bench::prepareActivityInsert(m_db);
        // Strictly after the key, so the records just inserted for the line are not met and
        // changed by their own posting. rowid keeps the records of one count in the order SA, US,
        // OH.
        m_later = prepare(
            m_db, "SELECT rowid, [Transaction Number], [Type], [Quantity], [Value], [Periodic Qty On "
                  "Hand], [Periodic Val On Hand], [Perpetual Qty On Hnd], [Perpetual Val On Hnd], [Posting "
                  "Date & Time] FROM "
                  "[Activity File] WHERE [Item Record Number] = ? AND ([Posting Date & Time], "
                  "[Transaction Number]) > (?, ?) ORDER BY [Posting Date & Time], [Transaction "
                  "Number], rowid");
        m_moveBalances =
            prepare(m_db, "UPDATE [Activity File] SET [Periodic Qty On Hand] = ?, [Periodic Val On "
                          "Hand] = ?, [Perpetual Qty On Hnd] = ?, [Perpetual Val On Hnd] = ? WHERE rowid "
                          "= ?");
        m_moveFigures =
            prepare(m_db, "UPDATE [Activity File] SET [Quantity] = ?, [Value] = ? WHERE rowid = ?");
        // The item's latest record, leaving out those with transaction number 0, which
        // carryForward and priorOf leave out as well.
        m_last = prepare(
            m_db, "SELECT [Periodic Qty On Hand], [Periodic Val On Hand], [Perpetual Qty On Hnd], "
                  "[Perpetual Val On Hnd] FROM [Activity File] WHERE [Item Record Number] = ? AND "
                  "[Transaction Number] <> 0 ORDER BY [Posting Date & Time] DESC, [Transaction Number] "
                  "DESC, rowid DESC LIMIT 1");
        m_averages = prepare(m_db, "UPDATE Items SET [Pur Unit Cost Prd] = ?, [Pur Unit Cost Ppt] = ? WHERE "
                                   "[Record Number] = ?");
        m_mark =
            prepare(m_db, "UPDATE [List Headers] SET [Posted Status] = 1, [Posting Message] = ?, [Date] = ?, "
                          "[Posting Date & Time] = ? WHERE [List Counter] = ?");
        m_addHeader =
            prepare(m_db, "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Date], "
                          "[Posted Status], [Posting Message], [Posting Date & Time]) VALUES (?, ?, ?, ?, 0, "
                          "'Unposted', '0100-01-01 00:00:00')");
        // The numbered parameters are out of order in the text: ?5 is the actual line number, ?6
        // the unit cost and ?7 the extended amount, while the first four follow their places.
        m_addLine = prepare(
            m_db, "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Record "
                  "Number], [Quantity], [Unit Type], [Unit Cost], [Repost Status], [Actual Line "
                  "Number], [Duplicated], [Extended Amt]) VALUES (?, ?, ?, ?, 6, 'P', ?6, 'N', ?5, 0, ?7)");
    }

    // Own statements first, then the two helpers with theirs, and the connection last: with any of
    // them left, sqlite3_close would fail and the file would stay open while the copies are
    // compared.
    ~RawSide()
    {
        for (sqlite3_stmt* s : {m_header,          m_listType,
                                m_timeInHeaders,   m_timeInActivity,
                                m_deleteTemporary, m_clearDuplicated,
                                m_lines,           m_item,
                                m_atOrAfter,       m_before,
                                m_walkBack,        m_insert,
                                m_later,           m_moveBalances,
                                m_moveFigures,     m_last,
                                m_averages,        m_mark,
                                m_addHeader,       m_addLine,
                                m_groupOf})
            sqlite3_finalize(s);
        m_rollover.reset();
        m_computations.reset();
        sqlite3_close(m_db);
    }

    // The counterpart of LayerSide::addList, also outside the timed part: a column written
    // differently here would show as a difference between the copies. The date 0100-01-01 in the
    // header statement stands for the empty posting date that the other side writes.
    qint64 addList(const ListSpec& spec)
    {
        exec(m_db, "BEGIN");
        bindText(m_addHeader, 1, spec.type);
        sqlite3_bind_int(m_addHeader, 2, spec.serial);
        bindText(m_addHeader, 3, spec.type + QStringLiteral("%1").arg(spec.serial, 8, 10, QLatin1Char('0')));
        bindText(m_addHeader, 4, iso(spec.date));
        stepDone(m_addHeader);
        // Taken before the lines go in, since each insert replaces the connection's last rowid.
        const qint64 counter = sqlite3_last_insert_rowid(m_db);
        for (int line = 0; line < spec.lines; ++line) {
            bindText(m_addLine, 1, spec.type);
            sqlite3_bind_int(m_addLine, 2, spec.serial);
            sqlite3_bind_double(m_addLine, 3, (line + 1) * 10000.0);
            sqlite3_bind_int(m_addLine, 4, spec.firstItem + line + 1);
            sqlite3_bind_int(m_addLine, 5, line + 1);
            sqlite3_bind_double(m_addLine, 6, spec.unitCost);
            sqlite3_bind_double(m_addLine, 7, 6 * spec.unitCost);
            stepDone(m_addLine);
        }
        exec(m_db, "COMMIT");
        return counter;
    }

    // Posts one list and returns the milliseconds, the commit included. The order is: fix the
    // posting time, roll the periods, post the lines, post the depletions the lines gathered, mark
    // the header. The type, serial number and date are copied out of the header row before its
    // statement is reset.
    double post(qint64 counter)
    {
        const auto start = std::chrono::steady_clock::now();
        // The posting's own transaction inside the run's, as the program nests them.
        exec(m_db, "BEGIN");
        exec(m_db, "SAVEPOINT post");
        sqlite3_bind_int64(m_header, 1, counter);
        sqlite3_step(m_header);
        const QString type = text(m_header, 0);
        const int serial = sqlite3_column_int(m_header, 1);
        DateTime at = *DateTime::fromIso(text(m_header, 4));
        sqlite3_reset(m_header);
        bindText(m_listType, 1, type);
        sqlite3_step(m_listType);
        sqlite3_reset(m_listType);

        // The list's date, a count's at 23:59:00, made unique.
        if (type == u"OH")
            at = *DateTime::fromParts(at.year(), at.month(), at.day(), 23, 59);
        // Moves the time on by a second until neither a header nor an activity record has it. A
        // count on a day that already has one at 23:59:00 is posted at 23:59:01. The activity
        // check is needed beside the one of the headers, because the generated history has records
        // without list headers.
        for (;;) {
            bindText(m_timeInHeaders, 1, iso(at));
            const bool inHeaders = sqlite3_step(m_timeInHeaders) == SQLITE_ROW;
            sqlite3_reset(m_timeInHeaders);
            bindText(m_timeInActivity, 1, iso(at));
            // The seek may land on a later record, so the times are compared too, and before the
            // reset that invalidates the text.
            const bool inActivity =
                sqlite3_step(m_timeInActivity) == SQLITE_ROW && text(m_timeInActivity, 0) == iso(at);
            sqlite3_reset(m_timeInActivity);
            if (!inHeaders && !inActivity)
                break;
            at = *DateTime::fromSecondsSinceZero(at.secondsSinceZero() + 1);
        }
        const QString time = iso(at);
        m_computations->setDocument(type + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0')));
        // Before any line is posted: a shift run later would move this list's own figures into the
        // prior period.
        m_rollover->roll(type, serial, at);

        // Lines with actual line number -1 go before the lines are read, or they would be posted
        // too.
        for (sqlite3_stmt* s : {m_deleteTemporary, m_clearDuplicated}) {
            bindText(s, 1, type);
            sqlite3_bind_int(s, 2, serial);
            stepDone(s);
        }
        bindText(m_lines, 1, type);
        sqlite3_bind_int(m_lines, 2, serial);
        // Item to transaction number and quantity. One entry per ingredient, however many menu
        // items use it, and the ordered map makes the depletion records go out by item number.
        std::map<int, std::pair<int, double>> depletions;
        // Costs hold still within one list only, so the memory of costed recipes starts afresh
        // with the next.
        m_recipesCosted.clear();
        // The cursor stays open while the lines are posted, which works because posting a line
        // writes to other tables than `List Bodies`. A sale takes the extended amount from column
        // 5, the other lists the unit cost from column 4.
        while (sqlite3_step(m_lines) == SQLITE_ROW) {
            if (type == u"SS")
                postSale(time, sqlite3_column_double(m_lines, 0), sqlite3_column_int(m_lines, 1),
                         sqlite3_column_double(m_lines, 2), sqlite3_column_double(m_lines, 5), depletions);
            else
                postLine(type, time, sqlite3_column_double(m_lines, 0), sqlite3_column_int(m_lines, 1),
                         sqlite3_column_double(m_lines, 2), sqlite3_column_double(m_lines, 4));
        }
        sqlite3_reset(m_lines);
        // After the last line, when each ingredient's quantity is complete. For any other list the
        // map is empty and nothing is written.
        postDepletions(time, depletions);

        // Day and month without leading zeros: "Pstd 5/20/2011". The header's date and its posting
        // time both take the time found above, so a count's date moves to 23:59.
        bindText(m_mark, 1,
                 QStringLiteral("Pstd ") + QString::number(at.month()) + u'/' + QString::number(at.day()) +
                     u'/' + QString::number(at.year()));
        bindText(m_mark, 2, time);
        bindText(m_mark, 3, time);
        sqlite3_bind_int64(m_mark, 4, counter);
        stepDone(m_mark);
        for (sqlite3_stmt* s : {m_deleteTemporary}) {
            bindText(s, 1, type);
            sqlite3_bind_int(s, 2, serial);
            stepDone(s);
        }
        exec(m_db, "RELEASE post");
        exec(m_db, "COMMIT");
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

private:
    // The figures after a record. A receipt or transfer moves both pairs, waste and depletions the
    // perpetual one alone, and a count sets both.
    struct Balances {
        double periodicQty = 0, periodicVal = 0, perpetualQty = 0, perpetualVal = 0;
    };

    static QString text(sqlite3_stmt* statement, int column)
    {
        return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, column)));
    }

    void insert(int item, const QString& time, int transaction, const char* type, double qty, double value,
                double costOrPrice1, double costOrPrice2, const Balances& b)
    {
        bench::insertActivity(m_insert,
                              {item, time, transaction, type, qty, value, costOrPrice1, costOrPrice2,
                               b.periodicQty, b.periodicVal, b.perpetualQty, b.perpetualVal});
    }

    // The two seeks of the last-cost lookup before the key.
    void lookUpLastCost(int item, const QString& time, int transaction)
    {
        // The rows found are not used: the step is there for its cost in time. The cost itself is
        // read from the item.
        for (sqlite3_stmt* s : {m_atOrAfter, m_before}) {
            sqlite3_bind_int(s, 1, item);
            bindText(s, 2, time);
            sqlite3_bind_int(s, 3, transaction);
            sqlite3_step(s);
            sqlite3_reset(s);
        }
    }

    // Balances just before the key, or zeros when the item has no earlier record or the nearest
    // one has transaction number 0.
    Balances priorOf(int item, const QString& time, int transaction)
    {
        Balances prior;
        sqlite3_bind_int(m_before, 1, item);
        bindText(m_before, 2, time);
        sqlite3_bind_int(m_before, 3, transaction);
        if (sqlite3_step(m_before) == SQLITE_ROW && sqlite3_column_int(m_before, 0) == item &&
            sqlite3_column_int(m_before, 1) != 0)
            prior = {sqlite3_column_double(m_before, 2), sqlite3_column_double(m_before, 3),
                     sqlite3_column_double(m_before, 4), sqlite3_column_double(m_before, 5)};
        sqlite3_reset(m_before);
        return prior;
    }

    // Posts one line of a receipt, count, waste or transfer list: its value, the balances before
    // and after, its records and statistics, then the change carried through the item's later
    // records. The records have to go in before carryForward, which can take the item's averages
    // from the newest of them.
    void postLine(const QString& listType, const QString& time, double lineNumber, int item, double quantity,
                  double unitCost)
    {
        const int transaction = int(lineNumber);
        sqlite3_bind_int(m_item, 1, item);
        sqlite3_step(m_item);
        const double price = sqlite3_column_double(m_item, 4);
        const double itemCost = sqlite3_column_double(m_item, 1);
        sqlite3_reset(m_item);

        lookUpLastCost(item, time, transaction);
        double value = quantity * unitCost;
        // Stock wasted or transferred at no cost leaves at its worth by the company's cost method, the
        // last cost: looked up once more, and the record's cost column holds it.
        const bool transfer = listType == u"TS";
        const bool leaving = transfer || listType == u"WS";
        double costColumn = unitCost;
        // Applies only where stock leaves and the line names no cost. Six units of an item costing
        // 3 leave at 18, and the record shows 3 as its cost. The value is rounded to four
        // decimals, as in postDepletions.
        if (leaving && unitCost == 0) {
            lookUpLastCost(item, time, transaction);
            costColumn = itemCost;
            value = std::round(quantity * itemCost * 10000) / 10000;
        }
        const Balances prior = priorOf(item, time, transaction);
        const bool count = listType == u"OH";
        Balances after = prior;
        double usage = 0;
        double usageValue = 0;
        if (count) {
            // A count replaces the balances whatever came before. Counting 6 at 2.5 with 21 on
            // hand worth 42 gives 6 and 15, and an adjustment of -15 units and -27 in value.
            after = {quantity, value, quantity, value};
            const double adjustment = quantity - prior.perpetualQty;
            // Every count keeps its SA and US, at zero too.
            insert(item, time, transaction, "SA", adjustment, value - prior.perpetualVal, unitCost, price,
                   after);
            m_computations->book(item, "SA", time, adjustment, value - prior.perpetualVal);
            // Usage is the last count plus receipts and production less transfers since, less what
            // is counted now. Starting from the negative count lets the walk back just add: after
            // a count of 22 and three receipts of 12, counting 6 gives -6 + 36 + 22 = 52.
            usage = -quantity;
            usageValue = -value;
            sqlite3_bind_int(m_walkBack, 1, item);
            bindText(m_walkBack, 2, time);
            sqlite3_bind_int(m_walkBack, 3, transaction);
            // Goes from the newest record back to the previous count, adds that count as the
            // opening stock and stops. Sales, waste, SA and US count 0. An item never counted
            // before is walked to its first record.
            while (sqlite3_step(m_walkBack) == SQLITE_ROW) {
                const QString type = text(m_walkBack, 0);
                const int factor = type == u"OH" || type == u"RE" || type == u"PR" ? 1
                                   : type == u"TS"                                 ? -1
                                                                                   : 0;
                usage += factor * sqlite3_column_double(m_walkBack, 1);
                usageValue += factor * sqlite3_column_double(m_walkBack, 2);
                if (type == u"OH")
                    break;
            }
            sqlite3_reset(m_walkBack);
            // Written after SA and before OH: the three share time and transaction number, so the
            // order of insertion is the order in which later walks meet them.
            insert(item, time, transaction, "US", usage, usageValue, unitCost, price, after);
            m_computations->book(item, "US", time, usage, usageValue);
        } else if (leaving) {
            // A transfer leaves both balances, waste the perpetual one.
            after = {prior.periodicQty - (transfer ? quantity : 0),
                     prior.periodicVal - (transfer ? value : 0), prior.perpetualQty - quantity,
                     prior.perpetualVal - value};
        } else {
            // A receipt adds to both pairs.
            after = {prior.periodicQty + quantity, prior.periodicVal + value, prior.perpetualQty + quantity,
                     prior.perpetualVal + value};
        }
        // Kept in a variable because constData() points into it, and the pointer is used twice
        // below.
        const QByteArray type = count ? QByteArray("OH") : listType.toLatin1();
        insert(item, time, transaction, type.constData(), quantity, value, costColumn, price, after);
        m_computations->book(item, type.constData(), time, quantity, value);
        if (listType == u"RE")
            m_computations->updateItemCost(item, unitCost);
        // A receipt raises the usage of the next count, a transfer lowers it, waste leaves it; a count
        // takes the usage up to it from the next.
        const int usageFactor = transfer ? -1 : leaving ? 0 : 1;
        // For a count, the minus sign turns the usage up to it into a reduction of the next
        // count's: if 52 units were used by now, the next count's usage falls by 52. The last
        // argument is the change of each balance, after less prior, which for a count is the
        // adjustment.
        carryForward(item, time, transaction, usageFactor, count ? -usage : quantity,
                     count ? -usageValue : value,
                     {after.periodicQty - prior.periodicQty, after.periodicVal - prior.periodicVal,
                      after.perpetualQty - prior.perpetualQty, after.perpetualVal - prior.perpetualVal});
    }

    // A line of a menu item sold: its recipe tree costed, its SP record (no stock of its own moves) at
    // the line's extended amount, its statistics, and its recipe exploded into the list's depletions.
    void postSale(const QString& time, double lineNumber, int item, double quantity, double value,
                  std::map<int, std::pair<int, double>>& depletions)
    {
        const int transaction = int(lineNumber);
        sqlite3_bind_int(m_item, 1, item);
        sqlite3_step(m_item);
        const double price = sqlite3_column_double(m_item, 4);
        sqlite3_reset(m_item);
        // Passes the list's memory of costed recipes, since the menu items share batches and base
        // batches.
        m_computations->costRecipe(item, m_recipesCosted);
        // The balances before the sale are stored unchanged, so there is nothing to carry forward
        // here; the stock moves in postDepletions.
        const Balances prior = priorOf(item, time, transaction);
        insert(item, time, transaction, "SP", quantity, value, 0, price, prior);
        m_computations->book(item, "SP", time, quantity, value);
        if (m_computations->hasRecipeLines(item)) {
            // Starts empty for each line, while `depletions` gathers over the whole list.
            std::vector<int> path;
            m_computations->explode(item, quantity, transaction, depletions, path);
        }
    }

    // The list's depletions as DE records of their ingredients at last cost, carried through their
    // later records (groups looked up: the benchmark's company has none).
    void postDepletions(const QString& time, const std::map<int, std::pair<int, double>>& depletions)
    {
        // One record for each ingredient, under the transaction number the map holds for it. Only
        // the perpetual pair falls.
        for (const auto& [item, depletion] : depletions) {
            const auto& [transaction, quantity] = depletion;
            sqlite3_bind_int(m_groupOf, 1, item);
            sqlite3_step(m_groupOf);
            sqlite3_reset(m_groupOf);
            sqlite3_bind_int(m_item, 1, item);
            sqlite3_step(m_item);
            const double cost = sqlite3_column_double(m_item, 1);
            sqlite3_reset(m_item);
            lookUpLastCost(item, time, transaction);
            const double value = std::round(quantity * cost * 10000) / 10000;
            Balances balances = priorOf(item, time, transaction);
            // One more seek made for its time alone; its row is not used.
            sqlite3_bind_int(m_atOrAfter, 1, item);
            bindText(m_atOrAfter, 2, time);
            sqlite3_bind_int(m_atOrAfter, 3, transaction);
            sqlite3_step(m_atOrAfter);
            sqlite3_reset(m_atOrAfter);
            balances.perpetualQty -= quantity;
            balances.perpetualVal -= value;
            insert(item, time, transaction, "DE", quantity, value, cost, 0, balances);
            m_computations->book(item, "DE", time, quantity, value);
            // Usage factor 0: the next count's usage stays, and only its adjustment rises by the
            // quantity depleted, because less stock was expected there.
            carryForward(item, time, transaction, 0, quantity, value, {0, 0, -quantity, -value});
        }
    }

    // Walks the item's records after the key up to the next count and adds `delta` to the balances
    // of each. At that count the balances were set by counting, so the change ends there and goes
    // into its adjustment and usage instead. Without a later count the change reaches the newest
    // record, and the item's average costs follow.
    void carryForward(int item, const QString& time, int transaction, int usageFactor, double quantity,
                      double value, const Balances& delta)
    {
        bool counted = false;
        sqlite3_bind_int(m_later, 1, item);
        bindText(m_later, 2, time);
        sqlite3_bind_int(m_later, 3, transaction);
        // The loop updates rows of the table it is reading. That does not disturb the walk,
        // because the columns it changes are not those the walk selects and orders by.
        while (sqlite3_step(m_later) == SQLITE_ROW) {
            if (sqlite3_column_int(m_later, 1) == 0)
                continue;
            const QString type = text(m_later, 2);
            // SA and US have lower rowids than their OH, so both are already adjusted when the
            // walk stops here.
            if (type == u"OH" || type == u"OF") {
                counted = true;
                break;
            }
            const sqlite3_int64 rowid = sqlite3_column_int64(m_later, 0);
            if (type == u"US" || type == u"SA") {
                const bool usage = type == u"US";
                // A receipt of 6 worth 15 raises the next count's usage by 6 and 15 and lowers its
                // adjustment by as much: more was received, and more was expected on hand. A
                // transfer of 6 does the opposite; waste leaves the usage and raises the
                // adjustment by 6.
                const double quantityChange = usage ? usageFactor * quantity : -delta.perpetualQty;
                const double valueChange = usage ? usageFactor * value : -delta.perpetualVal;
                // Nothing to move, as with the usage after waste, so neither the record nor the
                // statistics are written.
                if (quantityChange == 0 && valueChange == 0)
                    continue;
                // The old figures are kept in variables because the statistics below need them as
                // well as the new ones.
                const double was = sqlite3_column_double(m_later, 3);
                const double wasValue = sqlite3_column_double(m_later, 4);
                sqlite3_bind_double(m_moveFigures, 1, was + quantityChange);
                sqlite3_bind_double(m_moveFigures, 2, wasValue + valueChange);
                sqlite3_bind_int64(m_moveFigures, 3, rowid);
                stepDone(m_moveFigures);
                // Its statistics follow.
                const QString at = text(m_later, 9);
                // Booked at the time of the count's own record, not of the list, so that the
                // change belongs to the date on which that count was made.
                const QByteArray code = type.toLatin1();
                m_computations->book(item, code.constData(), at, was, wasValue, true);
                m_computations->book(item, code.constData(), at, was + quantityChange,
                                     wasValue + valueChange);
            } else {
                // Any other record keeps its quantity and value; only the four balances after it
                // shift. A zero in `delta`, as for the periodic pair of a depletion, leaves that
                // balance as it was.
                sqlite3_bind_double(m_moveBalances, 1, sqlite3_column_double(m_later, 5) + delta.periodicQty);
                sqlite3_bind_double(m_moveBalances, 2, sqlite3_column_double(m_later, 6) + delta.periodicVal);
                sqlite3_bind_double(m_moveBalances, 3,
                                    sqlite3_column_double(m_later, 7) + delta.perpetualQty);
                sqlite3_bind_double(m_moveBalances, 4,
                                    sqlite3_column_double(m_later, 8) + delta.perpetualVal);
                sqlite3_bind_int64(m_moveBalances, 5, rowid);
                stepDone(m_moveBalances);
            }
        }
        sqlite3_reset(m_later);
        // A count further on fixes the newest balances, so the averages taken from them cannot
        // have changed.
        if (counted)
            return;
        // The callers have just inserted a record of this item with a transaction number other
        // than 0, so a row is found and all three parameters are bound before the update runs.
        sqlite3_bind_int(m_last, 1, item);
        if (sqlite3_step(m_last) == SQLITE_ROW) {
            const double pq = sqlite3_column_double(m_last, 0);
            const double ppq = sqlite3_column_double(m_last, 2);
            // Value over quantity of the newest balances: 18 units worth 39 average 2.1667. With
            // nothing on hand the average is set to 0, which avoids dividing by zero.
            sqlite3_bind_double(m_averages, 1, pq != 0 ? sqlite3_column_double(m_last, 1) / pq : 0);
            sqlite3_bind_double(m_averages, 2, ppq != 0 ? sqlite3_column_double(m_last, 3) / ppq : 0);
            sqlite3_bind_int(m_averages, 3, item);
        }
        sqlite3_reset(m_last);
        stepDone(m_averages);
    }

    QString m_file;
    sqlite3* m_db = nullptr;
    std::unique_ptr<RawRollover> m_rollover;
    std::unique_ptr<bench::RawPostingComputations> m_computations;
    std::vector<int> m_recipesCosted; // a list's recipes are costed once, as nothing changes their costs
    sqlite3_stmt* m_groupOf = nullptr;
    sqlite3_stmt *m_header, *m_listType, *m_timeInHeaders, *m_timeInActivity, *m_deleteTemporary,
        *m_clearDuplicated, *m_lines, *m_item, *m_atOrAfter, *m_before, *m_walkBack, *m_insert, *m_later,
        *m_moveBalances, *m_moveFigures, *m_last, *m_averages, *m_mark, *m_addHeader, *m_addLine;
};

// Posts the same lists to three copies of one company: through the program, raw with the
// write-ahead log, and raw with a rollback journal. `copies` is a prefix for the file names;
// without it, the weekly receipts and the plain ones would use the same files.
void PostList(benchmark::State& state, const QString& type, const QString& source = history().company,
              const QString& copies = QString())
{
    const QString name = copies + type;
    LayerSide layer(name + QStringLiteral("-layer.mdb"), source);
    auto raw = std::make_unique<RawSide>(name + QStringLiteral("-raw.mdb"), false, source);
    auto journal = std::make_unique<RawSide>(name + QStringLiteral("-journal.mdb"), true, source);
    double layerMs = 0, rawMs = 0, journalMs = 0;
    int round = 0;
    // Each round adds its list to a copy and then posts it, and the copies keep their rows from
    // round to round. Only the time of the program's posting is reported as the iteration's; the
    // raw times are summed apart.
    for (auto _ : state) {
        const ListSpec spec = listFor(type, round++);
        const posting::ListPostingRequest request = layer.addList(spec);
        const double ms = layer.post(request);
        layerMs += ms;
        // The library expects seconds, the measured time is in milliseconds.
        state.SetIterationTime(ms / 1000);
        for (auto* side : {raw.get(), journal.get()}) {
            const qint64 counter = side->addList(spec);
            (side == raw.get() ? rawMs : journalMs) += side->post(counter);
        }
    }
    // The counters are means for one list. The ratio divides the sums, so it weighs long postings
    // more than a mean of each round's ratios would; above 1 the program is the slower.
    const double n = double(state.iterations());
    state.counters["raw_ms"] = rawMs / n;
    state.counters["ratio"] = layerMs / rawMs;
    state.counters["raw_journal_ms"] = journalMs / n;
    // All three connections are closed before the files are compared, so that what was committed
    // is in the files and nothing holds them.
    raw.reset();
    journal.reset();
    layer.company.close();
    const QString rawFile = QDir(history().dir.path()).filePath(name + QStringLiteral("-raw.mdb"));
    // Every table of both copies, every column: the records, the balances carried forward, the items'
    // costs and current totals, their statistics, the periods, the list posted.
    const bool same = bench::sameTables(layer.file, rawFile);
    // Shown as 1 or 0. The copy with the rollback journal takes no part in the comparison.
    state.counters["same_result"] = same;
    if (!same)
        state.SkipWithError("the program and the raw posting wrote different rows");
}

void PostReceiptList(benchmark::State& state)
{
    PostList(state, QStringLiteral("RE"));
}
// Manual time, because adding the lists and posting the raw copies happen in the same loop and
// must not count. The number of iterations is fixed, since every round needs a month of its own in
// listFor; left to itself the library would choose a number that could run past December.
BENCHMARK(PostReceiptList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

void PostStockCount(benchmark::State& state)
{
    PostList(state, QStringLiteral("OH"));
}
// Six rounds on the 12th of May to October.
BENCHMARK(PostStockCount)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// The receipts again on items of the period type "Weekly": each list rolls the week, so the statistics
// of all 2,000 items are shifted before its lines are posted.
void PostReceiptListRollingTheWeek(benchmark::State& state)
{
    // The weekly company is made while the arguments are evaluated, before any timing begins.
    PostList(state, QStringLiteral("RE"), weeklyHistory(), QStringLiteral("weekly-"));
}
BENCHMARK(PostReceiptListRollingTheWeek)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

void PostMenuItemSale(benchmark::State& state)
{
    PostList(state, QStringLiteral("SS"));
}
// Every round sells the same 300 menu items, so the later rounds deplete ingredients that already
// have depletion records of earlier months.
BENCHMARK(PostMenuItemSale)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

// Stock wasted and stock transferred at no cost: each line leaves at its worth by the company's cost
// method, a transfer lowering the next count's usage as well.
void PostWasteAtNoCost(benchmark::State& state)
{
    PostList(state, QStringLiteral("WS"));
}
// The unit cost of 0 comes from listFor, which gives it to this type and to transfers.
BENCHMARK(PostWasteAtNoCost)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

void PostTransferAtNoCost(benchmark::State& state)
{
    PostList(state, QStringLiteral("TS"));
}
// Unlike waste, a transfer changes the periodic balances too, so the later records get all four
// balances moved.
BENCHMARK(PostTransferAtNoCost)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The arguments not used here are moved down over the removed ones; slot 0, the program's
    // name, stays.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // 10 is the length of "--records=". The number is for the whole company: 3,000,000 over
        // 2,000 items gives 1,500 each. A number smaller than the count of items would divide to
        // 0, so at least one record each is kept.
        if (argument.rfind("--records=", 0) == 0)
            RecordsPerItem = std::max(1, int(std::stoll(argument.substr(10)) / Items));
        else
            argv[kept++] = argv[i];
    }
    // From here on the library sees only the arguments that were left for it.
    argc = kept;
    benchmark::Initialize(&argc, argv);
    // Builds the company now, after --records is known, so that the wait does not fall into the
    // first benchmark.
    history();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
