#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFileInfo>
#include <QProcess>

#include "PostingFixture.h"

// A posting killed in the middle of a list (as by a power cut or the system ending the program) leaves
// the company as it was before the list: the file is whole, the list unposted, no record of it kept.
namespace {

using namespace vesk;

#ifdef Q_OS_LINUX

constexpr int Items = 1500;
constexpr int HistoryPerItem = 12;

class Crash : public PostingTest {
protected:
    // Every item with a receipt each week from January on, so a list dated in February carries its
    // change through the later ones.
    void addHistory()
    {
        db::Transaction transaction(company);
        db::Recordset table =
            company.openRecordset(QStringLiteral("Activity File"), db::RecordsetType::Table);
        for (int i = 0; i < Items; ++i) {
            const qint32 item = addItem({{QStringLiteral("Pur Unit Cost"), 2.0}});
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

    static QString integrityOf(const QString& file)
    {
        sqlite3* handle = nullptr;
        sqlite3_open_v2(file.toUtf8().constData(), &handle, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &statement, nullptr);
        QString answer;
        while (sqlite3_step(statement) == SQLITE_ROW)
            answer += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        sqlite3_close(handle);
        return answer;
    }

    std::vector<qint32> m_items;
};

TEST_F(Crash, AListKilledInTheMiddleOfItsPostingIsNotPostedAtAll)
{
    addHistory();
    std::vector<ListLine> lines;
    for (qint32 item : m_items)
        lines.push_back(lineOf(item, 3, 2));
    const ListRef list = addList(QStringLiteral("RE"), at(2012, 2, 1), lines);
    const std::vector<ActivityRow> before = allActivity();
    const QString file = m_session.strCompanyDbFile;
    company.close();
    m_session.dbCompany.close();
    const qint64 logBefore = QFileInfo(file + QStringLiteral("-wal")).size();

    QProcess child;
    child.start(QStringLiteral(VESK_POSTING_CRASH_CHILD),
                {m_dir.path(), QString::number(list.counter), list.combo, at(2012, 2, 1, 9).toIso(),
                 QString::number(Items - 100)});
    ASSERT_TRUE(child.waitForStarted());
    QByteArray said;
    while (!said.contains('\n') && child.waitForReadyRead(120000))
        said += child.readAllStandardOutput();
    ASSERT_TRUE(said.startsWith("posting ")) << said.constData() << child.readAllStandardError().constData();
    // The posting has written into the log, uncommitted, when it is killed.
    EXPECT_GT(said.mid(8).trimmed().toLongLong(), logBefore);
    child.kill();
    ASSERT_TRUE(child.waitForFinished());
    EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);

    EXPECT_EQ(integrityOf(file), QStringLiteral("ok"));
    company = db::Database::open(file);
    m_session.dbCompany = company;
    EXPECT_EQ(headerField(list, QStringLiteral("Posted Status")).toInteger(), 0);
    EXPECT_EQ(headerField(list, QStringLiteral("Posting Date & Time")).toDate(), DateTime::emptyDate());
    const std::vector<ActivityRow> after = allActivity();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        ASSERT_EQ(after[i].time, before[i].time);
        ASSERT_EQ(after[i].perpetualQty, before[i].perpetualQty);
        ASSERT_EQ(after[i].periodicVal, before[i].periodicVal);
    }

    // The company goes on as before: the same list posts whole.
    EXPECT_TRUE(post(list, at(2012, 2, 1, 9)).headerMarked);
    EXPECT_EQ(allActivity().size(), before.size() + m_items.size());
    EXPECT_EQ(integrityOf(file), QStringLiteral("ok"));
}

#endif

} // namespace
