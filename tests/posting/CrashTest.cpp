#include <chrono>
#include <random>
#include <thread>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "PostingFixture.h"
#include "platform/db/TextCollation.h"

// A posting killed at any moment (as by a power cut or the system ending the program) leaves the
// company either as it was before the list or as the whole posting leaves it: the file is whole, and
// every table holds the rows of one state or the other, never a mix.
namespace {

using namespace vesk;

#ifdef Q_OS_LINUX

constexpr int Items = 800;
constexpr int HistoryPerItem = 12;
constexpr int Trials = 10;

class Crash : public PostingTest {
protected:
    // Every item with a receipt each week from January on, so a list dated in February carries its
    // change through the later ones. Names with accents: the indexes on them are ordered by the
    // program's own collation.
    void addHistory()
    {
        db::Transaction transaction(company);
        db::Recordset table =
            company.openRecordset(QStringLiteral("Activity File"), db::RecordsetType::Table);
        for (int i = 0; i < Items; ++i) {
            const qint32 item =
                addItem({{QStringLiteral("Item Name"),
                          Value(QStringLiteral("%1 %2").arg(i % 2 ? u"Éclair" : u"Crème").arg(i))}});
            for (int week = 0; week < HistoryPerItem; ++week) {
                table.addNew();
                table.setValue(u"Item Record Number", Value(item));
                table.setValue(u"Posting Date & Time",
                               Value(*DateTime::fromSecondsSinceZero(at(2012, 1, 2, 10).secondsSinceZero() +
                                                                     week * 7 * DateTime::SecondsPerDay)));
                table.setValue(u"Transaction Number", Value(qint32(10000)));
                table.setValue(u"Type", Value(QStringLiteral("RE")));
                table.setValue(u"Quantity", Value(1.0));
                table.setValue(u"Value", Value(money(2)));
                table.setValue(u"Cost Or Price 1", Value(2.0));
                table.setValue(u"Cost Or Price 2", Value(0.0));
                table.setValue(u"Periodic Qty On Hand", Value(week + 1.0));
                table.setValue(u"Periodic Val On Hand", Value(money(2 * (week + 1))));
                table.setValue(u"Perpetual Qty On Hnd", Value(week + 1.0));
                table.setValue(u"Perpetual Val On Hnd", Value(money(2 * (week + 1))));
                table.update();
            }
            m_items.push_back(item);
        }
        transaction.commit();
    }

    // SQLite's check of the whole file, with text compared as the program compares it.
    static QString integrityOf(const QString& file)
    {
        sqlite3* handle = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        db::registerTextCollation(handle);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &statement, nullptr);
        QString answer;
        while (sqlite3_step(statement) == SQLITE_ROW)
            answer += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(handle);
        return answer;
    }

    // Every row of every table, by table, each row as text; rows in the order of their values.
    using State = std::map<QString, QStringList>;
    static State stateOf(const QString& file)
    {
        State state;
        db::Database database = db::Database::open(file);
        for (const QString& table : database.tableNames()) {
            db::Recordset rows = database.openRecordset(QStringLiteral("SELECT * FROM [%1]").arg(table),
                                                        db::RecordsetType::Snapshot);
            QStringList texts;
            for (; !rows.eof(); rows.moveNext()) {
                QStringList values;
                for (int field = 0; field < rows.fieldCount(); ++field)
                    values << rows.value(field).orIfNull(Value(QStringLiteral("<null>"))).toText();
                texts << values.join(u'|');
            }
            texts.sort();
            state[table] = texts;
        }
        return state;
    }

    // The tables in which `state` differs from `expected`.
    static QStringList differences(const State& state, const State& expected)
    {
        QStringList tables;
        for (const auto& [table, rows] : expected)
            if (!state.count(table) || state.at(table) != rows)
                tables << table;
        return tables;
    }

    // Starts the child that posts the list; killed after `killAfter` when given, else run to its end.
    // Answers how long it ran.
    qint64 runChild(const ListRef& list, std::optional<std::chrono::milliseconds> killAfter)
    {
        QProcess child;
        QElapsedTimer timer;
        timer.start();
        child.start(QStringLiteral(VESK_POSTING_CRASH_CHILD),
                    {m_dir.path(), QString::number(list.counter), list.combo, at(2012, 2, 1, 9).toIso(),
                     QStringLiteral("0")});
        EXPECT_TRUE(child.waitForStarted());
        if (killAfter) {
            child.waitForFinished(int(killAfter->count()));
            child.kill();
        }
        if (child.state() != QProcess::NotRunning) {
            EXPECT_TRUE(child.waitForFinished(300000));
        }
        if (!killAfter) {
            EXPECT_EQ(child.readAllStandardOutput().trimmed(), QByteArray("finished 0"))
                << child.readAllStandardError().constData();
        }
        return timer.elapsed();
    }

    void restore(const QString& file, const QString& saved)
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(file + QString::fromLatin1(suffix));
        ASSERT_TRUE(QFile::copy(saved, file));
    }

    std::vector<qint32> m_items;
};

TEST_F(Crash, APostingKilledAtAnyMomentLeavesTheStateBeforeOrAfterIt)
{
    addHistory();
    std::vector<ListLine> lines;
    for (qint32 item : m_items)
        lines.push_back(lineOf(item, 3, 2));
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 2, 1), lines);
    const QString file = m_session.strCompanyDbFile;
    // The company before the posting, compacted into a file of its own (no live log is ever copied).
    const QString saved = m_dir.filePath(QStringLiteral("before.mdb"));
    company.compactInto(saved);
    company.close();
    m_session.dbCompany.close();
    const State before = stateOf(saved);

    // The whole posting, run once to its end: the state after it, and how long it takes.
    restore(file, saved);
    const qint64 whole = runChild(list, std::nullopt);
    ASSERT_EQ(integrityOf(file), QStringLiteral("ok"));
    const State after = stateOf(file);
    ASSERT_FALSE(differences(after, before).isEmpty()) << "the posting changed nothing";

    // Kills at moments spread over the run, each trial at a random point of its own stretch, the last
    // stretches around the commit at the end.
    std::mt19937 random{std::random_device{}()};
    std::uniform_real_distribution<double> within(0, 1);
    int unchanged = 0;
    int posted = 0;
    for (int trial = 0; trial < Trials; ++trial) {
        const double share = (trial + within(random)) / Trials * 1.1;
        const auto killAfter = std::chrono::milliseconds(qint64(share * double(whole)));
        SCOPED_TRACE(
            QStringLiteral("killed after %1 ms of %2").arg(killAfter.count()).arg(whole).toStdString());
        restore(file, saved);
        runChild(list, killAfter);
        ASSERT_EQ(integrityOf(file), QStringLiteral("ok"));
        const State state = stateOf(file);
        const QStringList fromBefore = differences(state, before);
        const QStringList fromAfter = differences(state, after);
        EXPECT_TRUE(fromBefore.isEmpty() || fromAfter.isEmpty())
            << "differs from the state before in " << fromBefore.join(QStringLiteral(", ")).toStdString()
            << " and from the state after in " << fromAfter.join(QStringLiteral(", ")).toStdString();
        unchanged += fromBefore.isEmpty();
        posted += fromAfter.isEmpty();
    }
    std::printf("kills: %d before the commit, %d after it\n", unchanged, posted);

    // The company goes on from the last kill: the list is posted, or posts whole now.
    company = db::Database::open(file);
    m_session.dbCompany = company;
    if (headerField(list, QStringLiteral("Posted Status")).toInteger() == 0) {
        EXPECT_TRUE(post(list, at(2012, 2, 1, 9)).headerMarked);
    }
    EXPECT_EQ(allActivity().size(), std::size_t(Items * (HistoryPerItem + 1)));
    company.close();
    m_session.dbCompany.close();
    EXPECT_EQ(integrityOf(file), QStringLiteral("ok"));
}

#endif

} // namespace
