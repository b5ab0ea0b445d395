// The sample company's history, as the first run installs it: entered as lists and posted by the
// posting engine, the same every time, and coherent (the lists' quantities follow what the posting
// books, so that the weekly counts find only a little shrinkage).

#include "posting/core/SampleCompanyHistory.h"

#include <iomanip>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "SampleCompanyFiles.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/runtime/RuntimeError.h"
#include "posting/core/PostingRun.h"
#include "recipes/core/CostArithmetic.h"
#include "sample/SampleCompanyImage.h"
#include "sample/SampleCompanySetups.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/Session.h"
#include "support/ErrorNumber.h"
#include "support/SqliteFiles.h"

using namespace vesk;

namespace {

using namespace sampletest;

// The rows only one side holds, a few of each, for a readable failure.
std::string differences(const QStringList& after, const QStringList& before)
{
    QStringList text;
    for (const QString& row : after)
        if (!before.contains(row) && text.size() < 6)
            text << QStringLiteral("+ ") + row;
    for (const QString& row : before)
        if (!after.contains(row) && text.size() < 12)
            text << QStringLiteral("- ") + row;
    return text.join(u'\n').toStdString();
}

class SampleCompanyHistory : public testing::Test {
protected:
    static RawFile company() { return RawFile(sampleCompanyFile()); }
};

const char* const historyTables[] = {"List Headers", "List Bodies",  "Activity File", "Item Stats",
                                     "Items",        "Time Periods", "Key Ratios"};

void expectTheSameHistory(const RawFile& first, const RawFile& second)
{
    for (const char* table : historyTables) {
        SCOPED_TRACE(table);
        const QString all =
            QStringLiteral("SELECT * FROM [%1] ORDER BY rowid").arg(QString::fromLatin1(table));
        EXPECT_EQ(first.rows(all), second.rows(all));
    }
}

TEST_F(SampleCompanyHistory, IsTheSameEveryTimeItIsBuilt)
{
    expectTheSameHistory(company(), RawFile(sampleFolder().buildSample("again.mdb")));
}

// The first run installs the image the build made with the same posting: the same rows, in a file of
// its own that opens as any company does.
TEST_F(SampleCompanyHistory, TheInstalledImageIsTheCompanyThePostingBuilds)
{
    const QString installed = sampleFolder().file("installed.mdb");
    sample::installSampleCompany(installed);
    EXPECT_EQ(errorNumberOf([&] { sample::installSampleCompany(installed); }), db::dberr::DatabaseExists);
    {
        const RawFile second(installed);
        expectTheSameHistory(company(), second);
        EXPECT_EQ(second.rows(QStringLiteral("PRAGMA journal_mode")), QStringList{QStringLiteral("wal")});
    }
    db::Database opened = db::Database::open(installed);
    EXPECT_EQ(
        opened.openRecordset(QStringLiteral("SELECT count(*) FROM [List Headers]")).value(0).toInteger(),
        qint64(company().number(QStringLiteral("SELECT count(*) FROM [List Headers]"))));
}

// The company a first run installs names the program's text order as its own: any other SQLite tool
// finds it whole, or refuses what needs that order, and never reads its indexes in another order.
TEST_F(SampleCompanyHistory, TheInstalledImageIsWholeToEverySqliteTool)
{
    const QString installed = sampleFolder().file("checked.mdb");
    sample::installSampleCompany(installed);
    EXPECT_TRUE(sqlitefiles::wholeOrRefusedByPlainSqlite(installed));
    EXPECT_EQ(db::Database::open(installed).integrityCheck(), QStringLiteral("ok"));
}

// The activity file's indexes take less room than its records: the "Item" and "Date" keys of every
// record and the counts' own index stay well under the table itself (pages as SQLite's dbstat counts
// them, in the image the first run installs).
TEST_F(SampleCompanyHistory, TheActivityFilesIndexesAreSmallerThanItsTable)
{
    const QString installed = sampleFolder().file("sized.mdb");
    sample::installSampleCompany(installed);
    const RawFile file(installed);
    const double table =
        file.number(QStringLiteral("SELECT sum(pgsize) FROM dbstat WHERE name = 'Activity File'"));
    const double indexes = file.number(
        QStringLiteral("SELECT sum(pgsize) FROM dbstat WHERE name IN (SELECT name FROM sqlite_master WHERE "
                       "type = 'index' AND tbl_name = 'Activity File')"));
    ASSERT_GT(table, 0);
    EXPECT_LE(indexes / table, 0.85) << indexes << " bytes of indexes, " << table << " of records";
}

// Every quantity of the history and every quantity balance is a figure of 6 places, as the lines'
// quantities are: a depletion leaves no binary remainder in a balance (a tenth of a pound three times
// out of 0.3 pound is 0, not -2.8e-17), and a count that equals the book adjusts it by 0.
TEST_F(SampleCompanyHistory, EveryQuantityAndBalanceIsAFigureOfSixPlaces)
{
    const RawFile file = company();
    for (const char* field : {"Quantity", "Periodic Qty On Hand", "Perpetual Qty On Hnd"}) {
        SCOPED_TRACE(field);
        const std::vector<double> figures =
            file.doubles(QStringLiteral("SELECT [%1] FROM [Activity File]").arg(QString::fromLatin1(field)));
        ASSERT_GT(figures.size(), 1000u);
        std::vector<double> unrounded;
        for (const double figure : figures)
            if (figure != recipes::RoundToDecimals(figure, 6) && unrounded.size() < 5)
                unrounded.push_back(figure);
        EXPECT_EQ(unrounded, std::vector<double>()) << std::setprecision(17) << unrounded.front();
    }
}

TEST_F(SampleCompanyHistory, EveryListIsPostedOnADayOfItsKind)
{
    const RawFile file = company();
    const QString first = posting::sampleHistoryFirstDay().toIso().left(10);
    const QString last = posting::sampleHistoryLastDay().toIso().left(10);
    const QString inHistory =
        QStringLiteral(" FROM [List Headers] WHERE date([Date]) BETWEEN '%1' AND '%2'").arg(first, last);
    EXPECT_EQ(file.rows(QStringLiteral("SELECT DISTINCT [Posted Status]") + inHistory),
              QStringList{QStringLiteral("1")});
    // A count every Sunday from the opening count to the last, thirteen weeks later.
    EXPECT_EQ(
        file.rows(QStringLiteral("SELECT DISTINCT strftime('%w', [Date])") + inHistory + " AND Type = 'OH'"),
        QStringList{QStringLiteral("0")});
    EXPECT_EQ(file.number(QStringLiteral("SELECT count(*)") + inHistory + " AND Type = 'OH'"), 14);
    // Sales every day after the opening count but on the two days the restaurant is closed.
    EXPECT_EQ(
        file.number(QStringLiteral("SELECT count(DISTINCT date([Date]))") + inHistory + " AND Type = 'SS'"),
        91 - 2);
    for (const char* closed : {"2023-11-23", "2023-12-25"}) {
        SCOPED_TRACE(closed);
        EXPECT_EQ(
            file.number(QStringLiteral("SELECT count(*) FROM [List Headers] WHERE date([Date]) = '%1' AND "
                                       "Type <> 'OH'")
                            .arg(QString::fromLatin1(closed))),
            0);
    }
    // Every delivery is from one vendor of the company, titled with its name, and only of that vendor's
    // items.
    EXPECT_GT(file.number(QStringLiteral("SELECT count(*)") + inHistory + " AND Type = 'RE'"), 0);
    EXPECT_EQ(file.number(QStringLiteral("SELECT count(*)") + inHistory +
                          " AND Type = 'RE' AND [Customer ID] NOT IN (SELECT ID FROM [Name & Addresses] "
                          "WHERE Vendor <> 0)"),
              0);
    EXPECT_EQ(
        file.rows(QStringLiteral("SELECT DISTINCT Title") + inHistory + " AND [Customer ID] = 'GREENVAL'"),
        QStringList{QStringLiteral("Green Valley Produce Co.")});
    EXPECT_EQ(file.number("SELECT count(*) FROM [List Bodies] b JOIN [List Headers] h ON h.Type = b.Type AND "
                          "h.[Serial Number] = b.[Serial Number] JOIN Items i ON i.[Record Number] = "
                          "b.[Item Record Number] WHERE h.Type = 'RE' AND h.[Customer ID] <> i.[Vendor ID]"),
              0);
}

TEST_F(SampleCompanyHistory, HoldsThePostingsRecordsAndStatistics)
{
    const RawFile file = company();
    // Every line posted left its record.
    EXPECT_EQ(file.number(
                  "SELECT count(*) FROM [List Bodies] b JOIN [List Headers] h ON h.Type = b.Type AND "
                  "h.[Serial Number] = b.[Serial Number] WHERE h.[Posted Status] = 1 AND NOT EXISTS "
                  "(SELECT 1 FROM [Activity File] a WHERE a.[Posting Date & Time] = h.[Posting Date & Time] "
                  "AND a.[Item Record Number] = b.[Item Record Number])"),
              0);
    // The sales deplete their recipes' ingredients on every day of trade.
    EXPECT_EQ(
        file.number(
            "SELECT count(DISTINCT date([Posting Date & Time])) FROM [Activity File] WHERE Type = 'DE'"),
        89);
    // The year's statistics hold every sale and receipt.
    EXPECT_NEAR(file.number("SELECT sum([Sales Qty YTD]) FROM [Item Stats]"),
                file.number("SELECT sum(Quantity) FROM [Activity File] WHERE Type IN ('SS', 'SP')"), 1e-6);
    EXPECT_NEAR(file.number("SELECT sum([Receipts Qty YTD]) FROM [Item Stats]"),
                file.number("SELECT sum(Quantity) FROM [Activity File] WHERE Type = 'RE'"), 1e-6);
    EXPECT_GT(file.number("SELECT sum([Depletions Val YTD]) FROM [Item Stats]"), 0);
}

// Every sale holds what it cost beside what it sold for: a restaurant's items sell for more than they
// cost, and the sales at cost are what the recipes and the bottles cost.
TEST_F(SampleCompanyHistory, EverySaleCostsLessThanItSoldFor)
{
    const RawFile file = company();
    EXPECT_EQ(file.rows("SELECT Type, count(*) FROM [Activity File] WHERE Type IN ('SS', 'SP') GROUP BY Type")
                  .size(),
              2);
    EXPECT_EQ(
        file.rows("SELECT i.[Item Name], a.Type, a.[Cost Or Price 1], a.[Cost Or Price 2] FROM [Activity "
                  "File] a JOIN Items i ON i.[Record Number] = a.[Item Record Number] WHERE a.Type IN "
                  "('SS', 'SP') AND NOT (a.[Cost Or Price 1] > 0 AND a.[Cost Or Price 1] < a.[Cost Or "
                  "Price 2]) LIMIT 5"),
        QStringList());
    // Sold at its price: quantity times price is the value.
    EXPECT_EQ(
        file.rows("SELECT [Item Record Number], Quantity, Value, [Cost Or Price 2] FROM [Activity File] "
                  "WHERE Type IN ('SS', 'SP') AND abs(Quantity * [Cost Or Price 2] - Value) > 0.005 LIMIT 5"),
        QStringList());
}

// A batch is made at what its recipe costs on the day: the production lists show what the posting
// booked, to the cent.
TEST_F(SampleCompanyHistory, BatchesAreMadeAtWhatTheirRecipesCostThatDay)
{
    const RawFile file = company();
    EXPECT_GT(file.number("SELECT count(*) FROM [List Headers] WHERE Type = 'PR'"), 0);
    EXPECT_EQ(
        file.rows("SELECT h.[Combo Number], b.[Item Name], b.[Extended Amt], a.Value FROM [List Bodies] b "
                  "JOIN [List Headers] h ON h.Type = b.Type AND h.[Serial Number] = b.[Serial Number] "
                  "JOIN [Activity File] a ON a.[Posting Date & Time] = h.[Posting Date & Time] AND "
                  "a.[Item Record Number] = b.[Item Record Number] AND a.Type = h.Type WHERE h.Type = "
                  "'PR' AND abs(b.[Extended Amt] - a.Value) > 0.01 LIMIT 5"),
        QStringList());
}

// The lists are made from the stock the history has booked: after the opening count a count finds at
// most a little less than the book (the shrinkage of up to 3%, with its rounding to half a stock unit),
// never more, and the deliveries keep the stock from running out.
TEST_F(SampleCompanyHistory, CountsFindOnlyALittleShrinkage)
{
    const RawFile file = company();
    const QString opening = posting::sampleHistoryFirstDay().toIso().left(10);
    const QString laterCounts =
        QStringLiteral(" FROM [Activity File] a JOIN Items i ON i.[Record Number] = a.[Item Record Number] "
                       "WHERE a.Type = 'SA' AND date(a.[Posting Date & Time]) > '%1'")
            .arg(opening);
    EXPECT_GT(file.number(QStringLiteral("SELECT count(*)") + laterCounts), 0);
    EXPECT_EQ(file.rows(QStringLiteral("SELECT i.[Item Name], a.[Posting Date & Time], a.Quantity") +
                        laterCounts + " AND a.Quantity * max(i.[Stk To Pur Conv], 1) > 0.5 + 1e-6"),
              QStringList());
    EXPECT_EQ(
        file.rows("SELECT i.[Item Name], a.[Posting Date & Time], a.[Perpetual Qty On Hnd] FROM [Activity "
                  "File] a JOIN Items i ON i.[Record Number] = a.[Item Record Number] WHERE "
                  "a.[Perpetual Qty On Hnd] < -0.5"),
        QStringList());
}

// The history's lists are a user's lists: the opening count and a day's sales are taken out and posted
// again, and the file holds what it held. A sale posted takes its items' costs as they stand, so the day
// is the last Saturday, after the last delivery of the history (the last day's sales and count follow it).
TEST_F(SampleCompanyHistory, ItsListsUnpostAndPostAgain)
{
    const QString copy = sampleFolder().file("unposted.mdb");
    ASSERT_TRUE(QFile::copy(sampleCompanyFile(), copy));
    const shell::SessionScope scope(sampleFolder().session);
    // Quantities to the billionth: a count's adjustment is its count less a balance summed anew.
    const QString history = QStringLiteral(
        "SELECT [Item Record Number], [Posting Date & Time], [Transaction Number], Type, round(Quantity, 9), "
        "Value, "
        "[Cost Or Price 1], [Cost Or Price 2], round([Periodic Qty On Hand], 9), [Periodic Val On Hand], "
        "round([Perpetual Qty On Hnd], 9), [Perpetual Val On Hnd] FROM [Activity File] ORDER BY "
        "[Item Record Number], [Posting Date & Time], [Transaction Number], Type");
    const QStringList before = RawFile(copy).rows(history);
    for (const char* combo : {"OH00000001", "SS00000088"}) {
        SCOPED_TRACE(combo);
        const QStringList header =
            RawFile(copy).rows(QStringLiteral("SELECT [List Counter], [Posting Date & Time] FROM [List "
                                              "Headers] WHERE [Combo Number] = '%1'")
                                   .arg(QString::fromLatin1(combo)));
        ASSERT_EQ(header.size(), 1);
        const qint32 counter = header[0].section(u'|', 0, 0).toInt();
        const DateTime postedAt = *DateTime::fromIso(header[0].section(u'|', 1, 1));
        db::Database company = db::Database::open(copy);
        SilentProgress progress;
        posting::ListPostingResult taken = posting::postList(
            company, {posting::PostingMode::Unpost, Value(), counter, QString::fromLatin1(combo)}, progress);
        EXPECT_EQ(taken.outcome, ProcessOutcome::Done) << taken.failure.toStdString();
        EXPECT_TRUE(taken.headerMarked);
        company.close();
        const RawFile unposted(copy);
        EXPECT_EQ(unposted.number(
                      QStringLiteral("SELECT [Posted Status] FROM [List Headers] WHERE [List Counter] = %1")
                          .arg(counter)),
                  0);
        EXPECT_EQ(unposted.number(
                      QStringLiteral("SELECT count(*) FROM [Activity File] WHERE [Posting Date & Time] = "
                                     "'%1' AND Type <> 'KR'")
                          .arg(header[0].section(u'|', 1, 1))),
                  0);

        company = db::Database::open(copy);
        const posting::ListPostingResult again = posting::postList(
            company, {posting::PostingMode::Post, Value(postedAt), counter, QString::fromLatin1(combo)},
            progress);
        EXPECT_EQ(again.outcome, ProcessOutcome::Done) << again.failure.toStdString();
        company.close();
    }
    EXPECT_EQ(differences(RawFile(copy).rows(history), before), std::string());
}

// A history that cannot be posted leaves no half-made company behind.
TEST(SampleCompanyHistoryBuild, AFailureLeavesNoFile)
{
    QTemporaryDir dir;
    shell::Session session;
    session.strSystemDbFile = QDir(dir.path()).filePath(QStringLiteral("missing/vesksys.mdb"));
    const shell::SessionScope scope(session);
    const QString path = QDir(dir.path()).filePath(QStringLiteral("vesk.mdb"));
    EXPECT_ANY_THROW(posting::buildSampleCompanyWithHistory(path));
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
