/*
 * Builds the small, known activity history that the report tests run on. The constructor empties
 * the activity and group tables, gives four existing items their class and status, and writes
 * their records with balances worked out by hand. A test then makes a setup over this history and
 * can add records of its own.
 */
#include "reports/ActivityFixture.h"

#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

using namespace vesk;

// The clause opens with AND because it extends a condition already begun. It ends at the last
// second of the 31st, so a record at noon on that day is included.
const QString january = QStringLiteral(
    "AND [Posting Date & Time] >= #1/1/2013# AND [Posting Date & Time] <= #1/31/2013 23:59:59#");

ActivityCompanyTest::ActivityCompanyTest()
{
    company().execute(QStringLiteral("DELETE FROM [Activity File]"));
    company().execute(QStringLiteral("DELETE FROM [Item Groups]"));
    setItem(onions, "Food", "1");
    setItem(garlic, "Food", "1");
    setItem(romaine, "Wine", "1");
    setItem(tomatoes, "Beer", "2");
    company().execute(QStringLiteral("INSERT INTO [Item Groups] ([List Number], [Line Number], [Item Record "
                                     "Number], [Status]) VALUES (1, 1, 84, 'M')"));
    company().execute(QStringLiteral("INSERT INTO [Item Groups] ([List Number], [Line Number], [Item Record "
                                     "Number], [Status]) VALUES (1, 2, 85, 'S')"));
    // The last two figures are running balances: the onions go 10, 6, 3, and in February 6 more at
    // 3 make 9 worth 6 + 18 = 24. January's RE, US and SS records net to 16 units worth 29, which
    // the golden reports print as grand totals.
    record(onions, 1, 3, 1, "RE", 10, 20, 2, 10, 20);
    record(onions, 1, 10, 1, "US", -4, -8, 2, 6, 12);
    record(onions, 1, 20, 1, "US", -3, -6, 2, 3, 6);
    record(onions, 2, 5, 1, "RE", 6, 18, 3, 9, 24);
    record(garlic, 1, 4, 1, "RE", 5, 10, 2, 5, 10);
    record(garlic, 1, 15, 1, "SS", -2, -4, 2, 3, 6);
    record(romaine, 1, 5, 1, "RE", 8, 16, 2, 8, 16);
    record(romaine, 1, 25, 1, "US", -1, -2, 2, 7, 14);
    // This record restates the balance of 7 without changing it, and its type is outside a setup's
    // normal ones.
    record(romaine, 1, 31, 1, "OH", 7, 14, 2, 7, 14);
    record(tomatoes, 1, 6, 1, "RE", 3, 3, 1, 3, 3);
    record(tomatoes, 2, 10, 1, "US", -1, -1, 1, 2, 2);
}

void ActivityCompanyTest::setItem(qint32 item, const char* reportClass, const char* status)
{
    company().execute(
        QStringLiteral("UPDATE Items SET [Report Class] = ?, [Activity Status] = ? WHERE [Record "
                       "Number] = ?"),
        {Value(QString::fromLatin1(reportClass)), Value(QString::fromLatin1(status)), Value(item)});
}

void ActivityCompanyTest::record(qint32 item, int month, int day, qint32 transaction, const char* type,
                                 double quantity, double value, double cost, double onHand,
                                 double valueOnHand)
{
    // The twelve values are bound by position, so their order must follow the column list. Nothing
    // is computed from earlier records: the caller gives the balances.
    company().execute(
        QStringLiteral(
            "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction "
            "Number], [Type], [Quantity], [Value], [Cost Or Price 1], [Cost Or Price 2], [Periodic Qty "
            "On Hand], [Periodic Val On Hand], [Perpetual Qty On Hnd], [Perpetual Val On Hnd]) VALUES "
            "(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {Value(item), Value(*DateTime::fromParts(2013, month, day, 12)), Value(transaction),
         Value(QString::fromLatin1(type)), Value(quantity), Value(Currency::fromDouble(value)), Value(cost),
         Value(cost * 2), Value(onHand), Value(Currency::fromDouble(valueOnHand)), Value(onHand),
         Value(Currency::fromDouble(valueOnHand))});
}

qint32 ActivityCompanyTest::addReportSetup(const Fields& fields)
{
    Fields all{{QStringLiteral("Setup"), Value(QStringLiteral("Usage"))},
               {QStringLiteral("N3"), Value(4)},
               {QStringLiteral("N4"), Value(-1)}};
    all.insert(all.end(), fields.begin(), fields.end());
    const qint32 number = addSetup(all);
    // The set is found by the setup's number in its name, so the setup has to be added first.
    addSet(QStringLiteral("ActTypeNorm %1").arg(number),
           {QStringLiteral("RE"), QStringLiteral("US"), QStringLiteral("SS")});
    return number;
}
