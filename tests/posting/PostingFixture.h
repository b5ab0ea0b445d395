#pragma once

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"
#include "posting/core/PostingContext.h"
#include "posting/core/PostingRun.h"
#include "shell/core/Session.h"

// A date and time to the second.
vesk::DateTime at(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
vesk::Currency money(double amount);

// One `Activity File` row as a test compares it.
struct ActivityRow {
    qint32 item = 0;
    vesk::DateTime time;
    qint32 transaction = 0;
    QString type;
    double quantity = 0;
    vesk::Currency value;
    double costOrPrice1 = 0;
    double costOrPrice2 = 0;
    double periodicQty = 0;
    vesk::Currency periodicVal;
    double perpetualQty = 0;
    vesk::Currency perpetualVal;
};

// A line of a list as a test writes it.
struct ListLine {
    qint32 item = 0;
    double quantity = 0;
    QString unitType = QStringLiteral("P");
    double unitCost = 0;
    vesk::Currency extendedAmt;
    QString logical = QStringLiteral("Y");
    vesk::Value repostStatus = vesk::Value(QStringLiteral("N"));
    vesk::Value actualLineNumber = vesk::Value::null(); // 1..n when left Null
    double lineNumber = 0;                              // 10000, 20000 ... when left 0
};

// A line of an item: a quantity at a unit cost, in purchase units unless told otherwise, extended
// by the two multiplied.
ListLine lineOf(qint32 item, double quantity, double unitCost = 1, const char* unitType = "P");

// A row of an item's history with the balances after it.
ActivityRow historyRow(qint32 item, const vesk::DateTime& time, qint32 transaction, const char* type,
                       double quantity, double value, double periodicQty, double periodicVal,
                       double perpetualQty, double perpetualVal);

struct ListRef {
    qint32 counter = 0;
    QString combo;
    QString type;
    qint32 serial = 0;
};

// A company of its own for each test: the layout and fixed rows of a new company (its list types,
// units and measures among them) with no items, and a system database whose active company costs by
// last cost; both are installed in a session of the test's own.
class PostingTest : public testing::Test {
public:
    using Fields = std::vector<std::pair<QString, vesk::Value>>;

protected:
    PostingTest();

    // A stock item bought in cases of `stockPerCase` units (a Non-Sale Stock item unless the fields say
    // otherwise); answers its number.
    qint32 addItem(const Fields& fields = {}, double stockPerCase = 1);
    void setItemField(qint32 item, const QString& field, const vesk::Value& value);
    vesk::Value itemField(qint32 item, const QString& field);
    void setListTypeField(const QString& code, const QString& field, const vesk::Value& value);
    vesk::Value listTypeField(const QString& code, const QString& field);
    void setCompanyCostMethod(qint16 method);

    // A list of the type dated `date` with its lines, numbered 10000 apart.
    ListRef addList(const QString& type, const vesk::DateTime& date, const std::vector<ListLine>& lines,
                    qint32 serial = 0);
    void setLineField(const ListRef& list, double lineNumber, const QString& field, const vesk::Value& value);
    vesk::Value lineField(const ListRef& list, double lineNumber, const QString& field);
    vesk::Value headerField(const ListRef& list, const QString& field);
    void setHeaderField(const ListRef& list, const QString& field, const vesk::Value& value);
    int lineCount(const ListRef& list);

    // Posts the list (a first posting or a repost, as its header says) proposing `proposed`; the
    // result must be Done.
    vesk::posting::ListPostingResult post(const ListRef& list, const vesk::DateTime& proposed);
    vesk::posting::ListPostingResult postAllowingFailure(const ListRef& list, const vesk::DateTime& proposed,
                                                         vesk::Progress& progress);

    // Writes a row straight into `Activity File`, as a history a test starts from.
    void addActivity(const ActivityRow& row);
    // The item's rows in the order of the "Item" index (equal keys in the order written).
    std::vector<ActivityRow> activityOf(qint32 item);
    std::vector<ActivityRow> allActivity();
    ActivityRow onlyRow(qint32 item, const QString& type);

    QTemporaryDir m_dir;
    vesk::shell::Session m_session;
    vesk::shell::SessionScope m_scope{m_session};
    vesk::db::Database company;
    vesk::db::Database systemDb;

private:
    qint32 m_nextSerial = 0;
};

// A posting context over the test's company with its tables open, for the record-level procedures.
struct OpenContext {
    explicit OpenContext(vesk::db::Database database);
    ~OpenContext();
    vesk::SilentProgress progress;
    vesk::posting::PostingContext context;
};

void PrintTo(const ActivityRow& row, std::ostream* out);
