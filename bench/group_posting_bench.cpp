// Preparing a stock count of group members for posting, and rolling a receipt's costs down to the
// groups, in a company of 1,200 items and 240,000 activity records: 1,000 members in 200 groups of
// five (two normal members, a non-receiving and a receiving-only one, another normal one) under 200
// master items, with a list of every item about every other day and a count every twentieth list.
//
// The count has 550 lines: 500 members, 50 of them twice, each line with its item's name and a unit
// name, some with a description and marks, which the lines made from it carry. Preparing it
// consolidates those 50, then makes 100 master lines from each master's balance before the count and
// each member's usage since its last count, four lists before. The receipt has 500 lines of members
// whose costs go to all six items of their group (each group's last line sets them).
// Each run is rolled back, so every run meets the same company.
//
// Run: build/bench/group_posting_bench [--records=N]  (--records sets the history's size, 240,000
// unless given; a larger history runs on for more lists after the count's date. Each beside raw SQLite
// making the same reads and writes with prepared statements on its own copy: the raw_ms and ratio
// columns). In every run, before both sides roll back, the rows each made or changed are compared,
// every column, with their counts, each side's read on its own connection inside its transaction: the
// count's lines (the temporary ones with their line numbers, and the Duplicated flags), and after the
// roll-down the items, list headers and lines. same_result is 1 when every run's rows matched; a
// difference ends the benchmark with an error naming the run, the table, the row and the columns.

#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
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
#include "RawSqlite.h"
#include "SameRows.h"
#include "platform/db/Connection.h"
#include "platform/db/Database.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"
#include "posting/core/GroupCostsAndTransfers.h"
#include "posting/core/ListLinePreparation.h"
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

const int Groups = bench::sized<int>(200, 10);
constexpr int GroupSize = 5;
const int Members = Groups * GroupSize;
const int Items = Members + Groups;      // the masters follow the members
int Rounds = bench::sized<int>(200, 20); // --records=N sets it to N / Items
constexpr int CountEvery = 20;
const int CountLines = bench::sized<int>(500, 20);
const int TwiceLines = bench::sized<int>(50, 4);
const DateTime HistoryStart = *DateTime::fromParts(2010, 1, 4, 10);
constexpr qint64 SecondsBetweenLists = 2 * DateTime::SecondsPerDay + 7 * 3600;
const char* const MemberTypes[GroupSize] = {"Normal Member", "Normal Member", "Non-Receiving",
                                            "Receiving-Only", "Normal Member"};

// A text column's value; a null QString for Null.
QString textOf(sqlite3_stmt* statement, int column)
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? QString::fromUtf8(text) : QString();
}

DateTime roundTime(int round)
{
    return *DateTime::fromSecondsSinceZero(HistoryStart.secondsSinceZero() + round * SecondsBetweenLists);
}

// Counted in the middle of the history, a week after a count.
const DateTime CountTime = [] {
    const DateTime day = roundTime(CountEvery * 7 + 3);
    return *DateTime::fromParts(day.year(), day.month(), day.day(), 23, 59);
}();

// The company, made once: items, groups, history and the two lists.
struct Company : bench::ProgramFolder {
    Company()
    {
        {
            // Items and groups through the layer, whose rules their tables' triggers call.
            db::Database layer = create();
            db::Transaction transaction(layer);
            for (int i = 0; i < Items; ++i)
                layer.execute(
                    QStringLiteral("INSERT INTO Items ([Item Name], [New File Type], [Stk To Pur Conv], "
                                   "[Discount Percent], [Yield Percent], [Use LCD Conv], [Ing LCD-2-Use "
                                   "Conv]) VALUES (?, 0, ?, ?, 90, 16, 1)"),
                    {Value(QStringLiteral("Stock %1").arg(i)), Value(i % 3 == 0 ? 12.0 : 1.0),
                     Value(float(i % 4))});
            auto addGroupRow = [&](int g, int line, int itemNumber, const char* status, const char* type) {
                layer.execute(
                    QStringLiteral("INSERT INTO [Item Groups] ([List Number], [Line Number], [Item "
                                   "Record Number], [Status], [Member Type]) VALUES (?, ?, ?, ?, ?)"),
                    {Value(qint32(g)), Value(qint32(line)), Value(qint32(itemNumber)),
                     Value(QString::fromLatin1(status)), Value(QString::fromLatin1(type))});
            };
            for (int g = 1; g <= Groups; ++g) {
                addGroupRow(g, 1, Members + g, "M", "Proxy");
                for (int m = 0; m < GroupSize; ++m)
                    addGroupRow(g, m + 2, (g - 1) * GroupSize + m + 1, "S", MemberTypes[m]);
            }
            transaction.commit();
            layer.close();
        }
        sqlite3* handle = openRaw(company);
        exec(handle, "PRAGMA synchronous = OFF");
        exec(handle, "BEGIN");
        writeHistory(handle);
        writeList(handle, "OH", 1, CountTime.datePart());
        writeList(handle, "RE", 1, CountTime.datePart());
        exec(handle,
             "UPDATE [List Headers] SET [Group Costs] = -1 WHERE [Type] = 'RE'; UPDATE [List Bodies] SET "
             "[Unit Cost] = 2.5 + [Line Number] / 1000000 WHERE [Type] = 'RE'");
        exec(handle, "COMMIT");
        sqlite3_close(handle);
    }

    // Each round one record of every item (a count, a receipt or a sale), balances running on.
    static void writeHistory(sqlite3* handle)
    {
        sqlite3_stmt* insert = bench::prepareActivityInsert(handle);
        std::vector<double> balance(Items, 0);
        for (int round = 0; round < Rounds; ++round) {
            DateTime time = roundTime(round);
            const bool count = round % CountEvery == CountEvery - 1;
            if (count)
                time = *DateTime::fromParts(time.year(), time.month(), time.day(), 23, 59);
            const bool receipt = round % 3 == 0;
            for (int i = 0; i < Items; ++i) {
                double& b = balance[i];
                const char* type = count ? "OH" : receipt ? "RE" : "SS";
                const double quantity = count ? 20 + i % 5 : receipt ? 12 : 5;
                b = count ? quantity : receipt ? b + quantity : b - quantity;
                bench::insertActivity(insert, {i + 1, time.toIso(), (i + 1) * 10, type, quantity,
                                               quantity * 2, 2, 5, b, b * 2, b, b * 2});
            }
        }
        sqlite3_finalize(insert);
    }

    // 500 member lines, every other group's members first so that groups alternate, then the first 50
    // members again.
    static void writeList(sqlite3* handle, const char* type, int serial, const DateTime& date)
    {
        sqlite3_stmt* header = prepare(handle, "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo "
                                               "Number], [Date], [Posted Status]) VALUES (?, ?, ?, ?, 0)");
        sqlite3_bind_text(header, 1, type, -1, SQLITE_STATIC);
        sqlite3_bind_int(header, 2, serial);
        bindText(header, 3,
                 QString::fromLatin1(type) + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0')));
        bindText(header, 4, date.toIso());
        stepDone(header);
        sqlite3_finalize(header);
        sqlite3_stmt* line =
            prepare(handle, "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], "
                            "[Item Record Number], [Quantity], [Unit Type], [Unit Cost], "
                            "[Extended Amt], [Repost Status], [Actual Line Number], [Duplicated], "
                            "[Item Name], [Unit Name], [Extended Desc], [Logical Field], [Mark Status]) "
                            "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 'N', ?, 0, ?, ?, ?, ?, ?)");
        const int lines = QString::fromLatin1(type) == u"OH" ? CountLines + TwiceLines : CountLines;
        for (int n = 0; n < lines; ++n) {
            const int member = n < CountLines ? (n % 2 ? CountLines / 2 : 0) + n / 2 + 1 : n - CountLines + 1;
            sqlite3_bind_text(line, 1, type, -1, SQLITE_STATIC);
            sqlite3_bind_int(line, 2, serial);
            sqlite3_bind_double(line, 3, (n + 1) * 10000.0);
            sqlite3_bind_int(line, 4, member);
            sqlite3_bind_double(line, 5, 15 + n % 7);
            sqlite3_bind_text(line, 6, n % 5 == 0 ? "I" : "P", 1, SQLITE_STATIC);
            // Three costs, so that lines taken together are worth what they add up to.
            const double unitCost = 2 + (n % 3) * 0.25;
            sqlite3_bind_double(line, 7, unitCost);
            sqlite3_bind_double(line, 8, (15 + n % 7) * unitCost);
            sqlite3_bind_int(line, 9, n + 1);
            // The texts a line carries into the lines made from it: every line its item's name and a
            // unit name, some a description and marks.
            bindText(line, 10, QStringLiteral("Stock %1").arg(member - 1));
            sqlite3_bind_text(line, 11, n % 5 == 0 ? "each" : "case", 4, SQLITE_STATIC);
            if (n % 3 == 0)
                bindText(line, 12, QStringLiteral("shelf %1").arg(n % 9));
            if (n % 4 != 3)
                sqlite3_bind_text(line, 13, n % 2 ? "Y" : "N", 1, SQLITE_STATIC);
            if (n % 6 == 1)
                sqlite3_bind_text(line, 14, "*", 1, SQLITE_STATIC);
            stepDone(line);
            sqlite3_clear_bindings(line);
        }
        sqlite3_finalize(line);
    }
};

Company& groupCompany()
{
    static Company made;
    return made;
}

// The layer's side: the procedure on a copy, each run in a transaction rolled back once its rows are
// compared.
struct LayerSide {
    QString file;
    shell::Session session;
    db::Database database;

    explicit LayerSide(const QString& name) : file(groupCompany().copyAs(name))
    {
        session.strSystemDbFile = groupCompany().system;
        session.strAppPath = groupCompany().dir.path();
        database = db::Database::open(file);
        session.dbCompany = database;
    }

    // Begins the run's transaction and runs the procedure in it: the procedure's time.
    double run(const std::function<void()>& procedure)
    {
        shell::SessionScope scope(session);
        database.beginTrans();
        const auto start = std::chrono::steady_clock::now();
        procedure();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    sqlite3* handle() const { return database.connection()->handle(); }
    void rollback() { database.rollback(); }
};

// The raw side: the same reads and writes with prepared statements, in a transaction rolled back.
class RawSide {
public:
    explicit RawSide(const QString& name) : m_db(openRaw(groupCompany().copyAs(name)))
    {
        m_deleteTemporary =
            prepare(m_db, "DELETE FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND "
                          "[Actual Line Number] = -1");
        m_clearDuplicated =
            prepare(m_db, "UPDATE [List Bodies] SET [Duplicated] = 0 WHERE [Type] = ? AND [Serial "
                          "Number] = ?");
        m_lines =
            prepare(m_db, "SELECT [Line Number], [Item Record Number], [Quantity], [Unit Type], [Unit Cost], "
                          "[Extended Amt], [Item Name], [Unit Name], [Extended Desc], [Logical Field], "
                          "[Mark Status] FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND "
                          "[Item Record Number] > 0 ORDER BY [Line Number]");
        m_lastLine =
            prepare(m_db, "SELECT max([Line Number]) FROM [List Bodies] WHERE [Type] = ? AND [Serial "
                          "Number] = ?");
        m_conversion = prepare(m_db, "SELECT [Stk To Pur Conv] FROM Items WHERE [Record Number] = ?");
        m_flag = prepare(
            m_db, "UPDATE [List Bodies] SET [Duplicated] = -1 WHERE [Type] = ?1 AND [Serial Number] = ?2 AND "
                  "[Item Record Number] IN (SELECT [Item Record Number] FROM [List Bodies] WHERE [Type] = ?1 "
                  "AND [Serial Number] = ?2 AND [Item Record Number] > 0 GROUP BY [Item Record Number] "
                  "HAVING count(*) > 1)");
        m_addLine =
            prepare(m_db, "INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Record "
                          "Number], [Quantity], [Unit Type], [Unit Cost], [Extended Amt], [Repost Status], "
                          "[Item Name], [Unit Name], [Extended Desc], [Logical Field], [Mark Status], "
                          "[Actual Line Number], [Duplicated]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                          "?, -1, 0)");
        m_groupLines = prepare(
            m_db,
            "SELECT b.[Line Number], b.[Item Record Number], b.[Quantity], b.[Unit Type], b.[Unit Cost], "
            "b.[Extended Amt], b.[Item Name], b.[Unit Name], b.[Extended Desc], b.[Logical Field], "
            "b.[Mark Status], g.[List Number], m.[Item Record Number], g.[Member Type] FROM [List Bodies] b "
            "LEFT JOIN [Item Groups] g ON b.[Item Record Number] = g.[Item Record Number] LEFT JOIN [Item "
            "Groups] m ON m.[List Number] = g.[List Number] AND m.[Status] = 'M' WHERE b.[Type] = ? AND "
            "b.[Serial Number] = ? AND b.[Duplicated] = 0 ORDER BY b.[Line Number], g.[List Number]");
        m_before =
            prepare(m_db, "SELECT [Item Record Number], [Transaction Number], [Periodic Qty On Hand], "
                          "[Periodic Val On Hand] FROM [Activity File] WHERE ([Item Record Number], "
                          "[Posting Date & Time], [Transaction Number]) < (?, ?, ?) ORDER BY [Item Record "
                          "Number] DESC, [Posting Date & Time] DESC, [Transaction Number] DESC, rowid DESC "
                          "LIMIT 1");
        m_walkBack =
            prepare(m_db, "SELECT [Type], [Quantity], [Posting Date & Time], [Transaction Number] FROM "
                          "[Activity File] WHERE [Item Record Number] = ? AND ([Posting Date & Time], "
                          "[Transaction Number]) < (?, ?) ORDER BY [Posting Date & Time] DESC, "
                          "[Transaction Number] DESC, rowid DESC");
        m_receipts =
            prepare(m_db, "SELECT total(a.[Quantity]) FROM [Item Groups] g JOIN [Activity File] a ON "
                          "g.[Item Record Number] = a.[Item Record Number] WHERE g.[List Number] = ? AND "
                          "g.[Member Type] = 'Receiving-Only' AND a.[Posting Date & Time] >= ? AND "
                          "a.[Posting Date & Time] < ? AND a.[Type] = 'RE'");
        m_groupOf =
            prepare(m_db, "SELECT [List Number] FROM [Item Groups] WHERE [Item Record Number] = ? LIMIT 1");
        m_groupItems =
            prepare(m_db, "SELECT [Item Record Number] FROM [Item Groups] WHERE [List Number] = ? ORDER BY "
                          "[Line Number]");
        m_item = prepare(
            m_db, "SELECT [Discount Percent], [Surcharge Percent], [Stk To Pur Conv], [Yield Percent], "
                  "[Use LCD Conv], [Ing LCD-2-Use Conv] FROM Items WHERE [Record Number] = ?");
        m_setCosts = prepare(
            m_db, "UPDATE Items SET [Pur Unit Cost] = ?, [Ing LCD Cost] = ? WHERE [Record Number] = ?");
    }

    ~RawSide()
    {
        for (sqlite3_stmt* s :
             {m_deleteTemporary, m_clearDuplicated, m_lines, m_lastLine, m_conversion, m_flag, m_addLine,
              m_groupLines, m_before, m_walkBack, m_receipts, m_groupOf, m_groupItems, m_item, m_setCosts})
            sqlite3_finalize(s);
        sqlite3_close(m_db);
    }

    // Begins the run's transaction and runs the procedure in it: the procedure's time.
    double run(const std::function<void()>& procedure)
    {
        exec(m_db, "BEGIN");
        const auto start = std::chrono::steady_clock::now();
        procedure();
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }

    sqlite3* handle() const { return m_db; }
    void rollback() { exec(m_db, "ROLLBACK"); }

    struct Line {
        double lineNumber = 0;
        int item = 0;
        double quantity = 0;
        QString unit;
        double unitCost = 0;
        sqlite3_int64 amount = 0; // money, in ten-thousandths
        // Carried into the lines made from this one (Null when a null QString); the marks only into
        // a group's line.
        QString itemName, unitName, extendedDesc, logicalField, markStatus;
    };

    // A line's quantity and unit cost in the unit of the line it is taken into.
    static double inUnitOf(const Line& into, const Line& from, double c, double quantity)
    {
        return from.unit == into.unit ? quantity : into.unit == u"I" ? quantity * c : quantity / c;
    }
    static double costInUnitOf(const Line& into, const Line& from, double c)
    {
        return from.unit == into.unit ? from.unitCost
               : into.unit == u"I"    ? from.unitCost / c
                                      : from.unitCost * c;
    }

    void prepareCount()
    {
        const QString type = QStringLiteral("OH");
        for (sqlite3_stmt* s : {m_deleteTemporary, m_clearDuplicated}) {
            bindText(s, 1, type);
            sqlite3_bind_int(s, 2, 1);
            stepDone(s);
        }
        std::vector<Line> lines;
        bindText(m_lines, 1, type);
        sqlite3_bind_int(m_lines, 2, 1);
        while (sqlite3_step(m_lines) == SQLITE_ROW)
            lines.push_back(lineOf(m_lines));
        sqlite3_reset(m_lines);
        bindText(m_lastLine, 1, type);
        sqlite3_bind_int(m_lastLine, 2, 1);
        sqlite3_step(m_lastLine);
        double next = sqlite3_column_double(m_lastLine, 0) + 10000;
        sqlite3_reset(m_lastLine);

        std::stable_sort(lines.begin(), lines.end(),
                         [](const Line& a, const Line& b) { return a.item < b.item; });
        // The lines of an item that stands on the list more than once, taken together; every line of
        // such an item is flagged in one statement before the totals are added.
        std::vector<Line> totals;
        for (auto run = lines.begin(); run != lines.end();) {
            const auto end =
                std::find_if(run, lines.end(), [&](const Line& l) { return l.item != run->item; });
            if (end - run > 1) {
                Line total = *run;
                total.logicalField = total.markStatus = QString();
                total.lineNumber = next;
                next += 10000;
                double worth = total.quantity * total.unitCost;
                for (auto later = run + 1; later != end; ++later) {
                    const double c = later->unit == total.unit ? 1 : conversionOf(later->item);
                    const double quantity = inUnitOf(total, *later, c, later->quantity);
                    const double unitCost = costInUnitOf(total, *later, c);
                    total.quantity += quantity;
                    worth += quantity * unitCost;
                    total.unitCost = total.quantity != 0 ? worth / total.quantity : unitCost;
                    total.amount += later->amount;
                }
                totals.push_back(total);
            }
            run = end;
        }
        if (!totals.empty()) {
            bindText(m_flag, 1, type);
            sqlite3_bind_int(m_flag, 2, 1);
            stepDone(m_flag);
        }
        for (const Line& total : totals)
            addLine(type, total);

        // A master's line, and its member lines taken together in its unit: what a unit of it is worth.
        struct Master {
            Line line;
            bool hasBalance = false;
            double quantity = 0;
            double worth = 0;
        };
        std::vector<Master> masters;
        std::map<int, std::size_t> byMaster;
        bindText(m_groupLines, 1, type);
        sqlite3_bind_int(m_groupLines, 2, 1);
        while (sqlite3_step(m_groupLines) == SQLITE_ROW) {
            const int master = sqlite3_column_int(m_groupLines, 12);
            if (master <= 0)
                continue;
            const Line member = lineOf(m_groupLines);
            const int group = sqlite3_column_int(m_groupLines, 11);
            const QString memberType = textOf(m_groupLines, 13);
            const auto found = byMaster.find(master);
            if (found == byMaster.end()) {
                Master made{member, false, member.quantity, member.quantity * member.unitCost};
                made.line.item = master;
                made.line.lineNumber = next;
                next += 10000;
                double priorQty = 0, priorValue = 0;
                made.hasBalance = priorOf(master, made.line.lineNumber, priorQty, priorValue);
                if (made.hasBalance) {
                    const double c = conversionOf(master);
                    const double usage = usageOf(member, memberType, group, c);
                    const double unit = member.unit == u"I" ? c : 1;
                    made.line.quantity = (priorQty - usage) * unit;
                    made.line.amount = bench::tenThousandthsOf(priorValue) -
                                       bench::tenThousandthsOf(member.unitCost * usage * unit);
                }
                byMaster.emplace(master, masters.size());
                masters.push_back(made);
            } else {
                Master& m = masters[found->second];
                const double c = conversionOf(master);
                const double quantity = inUnitOf(m.line, member, c, member.quantity);
                const double unitCost = costInUnitOf(m.line, member, c);
                if (m.hasBalance) {
                    const double usage = usageOf(member, memberType, group, c);
                    m.line.quantity -= usage * (m.line.unit == u"I" ? c : 1);
                    m.line.amount -=
                        bench::tenThousandthsOf(member.unitCost * usage * (member.unit == u"I" ? c : 1));
                } else {
                    m.line.quantity += quantity;
                    m.line.amount += member.amount;
                }
                m.quantity += quantity;
                m.worth += quantity * unitCost;
                m.line.unitCost = m.quantity != 0 ? m.worth / m.quantity : unitCost;
            }
        }
        sqlite3_reset(m_groupLines);
        for (const Master& m : masters)
            addLine(type, m.line);
    }

    void rollDownCosts()
    {
        std::vector<Line> lines;
        bindText(m_lines, 1, QStringLiteral("RE"));
        sqlite3_bind_int(m_lines, 2, 1);
        while (sqlite3_step(m_lines) == SQLITE_ROW)
            lines.push_back(lineOf(m_lines));
        sqlite3_reset(m_lines);
        // Each group's last line, in the lines' order: the one that sets its items.
        std::map<int, std::size_t> lastLineOf;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            sqlite3_bind_int(m_groupOf, 1, lines[i].item);
            if (sqlite3_step(m_groupOf) == SQLITE_ROW)
                lastLineOf[sqlite3_column_int(m_groupOf, 0)] = i;
            sqlite3_reset(m_groupOf);
        }
        std::vector<std::pair<std::size_t, int>> lastLines;
        for (const auto& [group, i] : lastLineOf)
            lastLines.emplace_back(i, group);
        std::sort(lastLines.begin(), lastLines.end());
        for (const auto& [i, group] : lastLines) {
            const Line& line = lines[i];
            std::vector<int> items;
            sqlite3_bind_int(m_groupItems, 1, group);
            while (sqlite3_step(m_groupItems) == SQLITE_ROW)
                items.push_back(sqlite3_column_int(m_groupItems, 0));
            sqlite3_reset(m_groupItems);
            for (const int item : items) {
                sqlite3_bind_int(m_item, 1, item);
                sqlite3_step(m_item);
                const double u = line.unitCost;
                const double d = u * sqlite3_column_double(m_item, 0) / 100;
                const double s = u * sqlite3_column_double(m_item, 1) / 100;
                double c = sqlite3_column_double(m_item, 2);
                c = c == 0 ? 1 : c;
                double yield = sqlite3_column_double(m_item, 3);
                yield = yield == 0 ? 100 : yield;
                const double lcd = sqlite3_column_double(m_item, 4);
                const double lcdToUse = sqlite3_column_double(m_item, 5);
                sqlite3_reset(m_item);
                const double net = (100 / yield) * ((u - d) + s);
                const bool stock = line.unit == u"I";
                sqlite3_bind_double(m_setCosts, 1, stock ? u * c : u);
                sqlite3_bind_double(m_setCosts, 2, (stock ? net : net / c) * lcdToUse / lcd);
                sqlite3_bind_int(m_setCosts, 3, item);
                stepDone(m_setCosts);
            }
        }
    }

private:
    static Line lineOf(sqlite3_stmt* row)
    {
        return {sqlite3_column_double(row, 0),
                sqlite3_column_int(row, 1),
                sqlite3_column_double(row, 2),
                textOf(row, 3),
                sqlite3_column_double(row, 4),
                bench::tenThousandthsOf(sqlite3_column_double(row, 5)),
                textOf(row, 6),
                textOf(row, 7),
                textOf(row, 8),
                textOf(row, 9),
                textOf(row, 10)};
    }

    static void bindTextOrNull(sqlite3_stmt* statement, int place, const QString& text)
    {
        if (text.isNull())
            sqlite3_bind_null(statement, place);
        else
            bindText(statement, place, text);
    }

    double conversionOf(int item)
    {
        sqlite3_bind_int(m_conversion, 1, item);
        sqlite3_step(m_conversion);
        const double c = sqlite3_column_double(m_conversion, 0);
        sqlite3_reset(m_conversion);
        return c == 0 ? 1 : c;
    }

    void addLine(const QString& type, const Line& line)
    {
        bindText(m_addLine, 1, type);
        sqlite3_bind_int(m_addLine, 2, 1);
        sqlite3_bind_double(m_addLine, 3, line.lineNumber);
        sqlite3_bind_int(m_addLine, 4, line.item);
        sqlite3_bind_double(m_addLine, 5, line.quantity);
        bindText(m_addLine, 6, line.unit);
        sqlite3_bind_double(m_addLine, 7, line.unitCost);
        bench::bindCurrency(m_addLine, 8, line.amount);
        sqlite3_bind_text(m_addLine, 9, "N", 1, SQLITE_STATIC);
        bindTextOrNull(m_addLine, 10, line.itemName);
        bindTextOrNull(m_addLine, 11, line.unitName);
        bindTextOrNull(m_addLine, 12, line.extendedDesc);
        bindTextOrNull(m_addLine, 13, line.logicalField);
        bindTextOrNull(m_addLine, 14, line.markStatus);
        stepDone(m_addLine);
    }

    // The item's last record before the key that is not a key-ratio total.
    bool priorOf(int item, double lineNumber, double& quantity, double& value)
    {
        sqlite3_bind_int(m_before, 1, item);
        bindText(m_before, 2, CountTime.toIso());
        sqlite3_bind_int(m_before, 3, int(lineNumber));
        const bool found = sqlite3_step(m_before) == SQLITE_ROW && sqlite3_column_int(m_before, 0) == item &&
                           sqlite3_column_int(m_before, 1) != 0;
        if (found) {
            quantity = sqlite3_column_double(m_before, 2);
            value = sqlite3_column_double(m_before, 3);
        }
        sqlite3_reset(m_before);
        return found;
    }

    double usageOf(const Line& member, const QString& memberType, int group, double c)
    {
        if (memberType == u"Receiving-Only")
            return 0;
        double usage = -(member.unit == u"I" ? member.quantity / c : member.quantity);
        QString lastCount = QStringLiteral("1900-01-01 00:00:00");
        bool any = false;
        sqlite3_bind_int(m_walkBack, 1, member.item);
        bindText(m_walkBack, 2, CountTime.toIso());
        sqlite3_bind_int(m_walkBack, 3, int(member.lineNumber));
        while (sqlite3_step(m_walkBack) == SQLITE_ROW) {
            if (sqlite3_column_int(m_walkBack, 3) == 0)
                continue;
            any = true;
            const QString type = textOf(m_walkBack, 0);
            const int sign = type == u"OH" || type == u"OF" || type == u"RE" || type == u"PR" || type == u"RB"
                                 ? 1
                             : type == u"TS" || type == u"TB" ? -1
                                                              : 0;
            usage += sign * sqlite3_column_double(m_walkBack, 1);
            lastCount = textOf(m_walkBack, 2);
            if (type == u"OH" || type == u"OF")
                break;
        }
        sqlite3_reset(m_walkBack);
        if (!any)
            usage = 0;
        if (memberType == u"Non-Receiving") {
            sqlite3_bind_int(m_receipts, 1, group);
            bindText(m_receipts, 2, lastCount);
            bindText(m_receipts, 3, CountTime.toIso());
            sqlite3_step(m_receipts);
            usage += sqlite3_column_double(m_receipts, 0);
            sqlite3_reset(m_receipts);
        }
        return usage;
    }

    sqlite3* m_db;
    sqlite3_stmt *m_deleteTemporary, *m_clearDuplicated, *m_lines, *m_lastLine, *m_conversion, *m_flag,
        *m_addLine, *m_groupLines, *m_before, *m_walkBack, *m_receipts, *m_groupOf, *m_groupItems, *m_item,
        *m_setCosts;
};

// The rows a run made or changed: a table, the rows taken (all when empty) and the columns that name a row.
struct Compared {
    std::string table;
    std::string where;
    std::vector<std::string> key;
};

// Each run on both sides, its rows compared, every column, before both roll back: a difference ends the
// benchmark naming the run, the table, the row and the columns.
void compare(benchmark::State& state, const QString& name, const std::function<void(LayerSide&)>& layerRun,
             const std::function<void(RawSide&)>& rawRun, const std::vector<Compared>& compared)
{
    LayerSide layer(name + QStringLiteral("-layer.mdb"));
    RawSide raw(name + QStringLiteral("-raw.mdb"));
    double layerMs = 0, rawMs = 0;
    bool same = true;
    int run = 0;
    for (auto _ : state) {
        const double ms = layer.run([&] { layerRun(layer); });
        layerMs += ms;
        state.SetIterationTime(ms / 1000);
        rawMs += raw.run([&] { rawRun(raw); });
        ++run;
        std::string difference;
        for (const Compared& c : compared)
            if (difference.empty())
                difference = bench::differentRows(layer.handle(), raw.handle(), c.table, c.where, c.key);
        layer.rollback();
        raw.rollback();
        if (!difference.empty()) {
            same = false;
            const std::string error = "the program and the raw side made different rows in run " +
                                      std::to_string(run) + ": " + difference;
            state.SkipWithError(error.c_str());
            break;
        }
    }
    const double n = double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["raw_ms"] = rawMs / n;
    state.counters["ratio"] = layerMs / rawMs;
    state.counters["same_result"] = same;
}

void PrepareGroupCount(benchmark::State& state)
{
    compare(
        state, QStringLiteral("count"),
        [](LayerSide& layer) {
            posting::PrepareListLinesForPosting(layer.database, QStringLiteral("OH00000001"),
                                                Value(CountTime));
        },
        [](RawSide& raw) { raw.prepareCount(); },
        {{"List Bodies", "[Type] = 'OH' AND [Serial Number] = 1", {"Type", "Serial Number", "Line Number"}}});
}
BENCHMARK(PrepareGroupCount)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

void RollDownGroupCosts(benchmark::State& state)
{
    compare(
        state, QStringLiteral("costs"),
        [](LayerSide& layer) {
            SilentProgress progress;
            qint32 listsMade = 0;
            posting::ApplyGroupCostsAndTransfers(layer.database, QStringLiteral("RE00000001"), listsMade,
                                                 progress);
        },
        [](RawSide& raw) { raw.rollDownCosts(); },
        {{"Items", "", {"Record Number"}},
         {"List Headers", "", {"Type", "Serial Number"}},
         {"List Bodies", "", {"Type", "Serial Number", "Line Number"}}});
}
BENCHMARK(RollDownGroupCosts)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument.rfind("--records=", 0) == 0)
            Rounds = std::max(CountEvery * 8, int(std::stoll(argument.substr(10)) / Items));
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    benchmark::Initialize(&argc, argv);
    groupCompany();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
