/*
 * Builds the rows that posting reads beyond the lists themselves, runs unposting, and captures a
 * company's activity and totals so that two histories can be compared. A test adds items, recipes,
 * groups, periods and ratios, posts lists, takes a state() and checks it against another with
 * expectSameState(). Between runs it can go back to the same company file, so the record numbers
 * it holds stay valid. Restoring needs an earlier keepCompany(), and both swap the open database,
 * which company and m_session.dbCompany must share.
 */
#include "PostingHistoryFixture.h"

#include <algorithm>
#include <cmath>

#include <QFile>

#include "platform/runtime/Conversions.h"

using namespace vesk;

namespace {

// The names of the period totals: a category word, "Qty " or "Val ", a period word.
QStringList totalFields()
{
    // Eleven categories by two measures by three periods give 66 names, such as "Raw Waste Val
    // YTD". The trailing spaces in the words are the separators, and state() looks columns up by
    // the finished text.
    QStringList names;
    for (const char* category : {"Orders ", "Receipts ", "Purchases ", "Transfers ", "Raw Waste ", "Usage ",
                                 "Depletions ", "Stock Adj ", "Sales ", "Production ", "Fin Waste "})
        for (const char* measure : {"Qty ", "Val "})
            for (const char* period : {"Curr", "Last", "YTD"})
                names << QString::fromLatin1(category) + QString::fromLatin1(measure) +
                             QString::fromLatin1(period);
    return names;
}

// The tolerance is relative above 1 and absolute below it: with a = 1000 a gap of about 1e-6
// passes, with a = 0.001 one of about 1e-9. The scale comes from a alone, and a NaN on either side
// compares as different.
bool near(double a, double b)
{
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(a));
}

} // namespace

PostingHistoryTest::FlourAndDough PostingHistoryTest::addFlourAndDough(const Fields& common)
{
    Fields weighed = common;
    weighed.push_back({QStringLiteral("Use Measure WVU Type"), Value(QStringLiteral("W"))});
    weighed.push_back({QStringLiteral("Use Unit"), Value(QStringLiteral("Ounce"))});
    weighed.push_back({QStringLiteral("Wgt LCD To Stk Conv"), Value(16.0)});
    weighed.push_back({QStringLiteral("Ing LCD-2-Use Conv"), Value(1.0)});
    Fields flourFields = weighed;
    // The case holds 2 x 16 = 32 ounces, so 16.00 / 32 gives the 0.5 an ounce below. A change to
    // the price, the conversion or the 2 passed to addItem() needs a new ounce cost.
    flourFields.push_back({QStringLiteral("Pur Unit Cost"), Value(16.0)});
    flourFields.push_back({QStringLiteral("Ing LCD Cost"), Value(0.5)});
    const qint32 flour = addItem(flourFields, 2);
    Fields doughFields = weighed;
    doughFields.push_back({QStringLiteral("New File Type"), Value(qint16(4))});
    doughFields.push_back({QStringLiteral("File Type"), Value(QStringLiteral("1"))});
    // Equals the weight of the one recipe line added below, so the two have to change together.
    doughFields.push_back({QStringLiteral("Recipe Total Wgt LCD"), Value(16.0)});
    const qint32 dough = addItem(doughFields, 1);
    addRecipe(dough, {{flour, 16}});
    return {.flour = flour, .dough = dough};
}

void PostingHistoryTest::addRecipe(qint32 recipe, const std::vector<RecipeLineRow>& lines)
{
    db::Recordset table = company.openRecordset(QStringLiteral("Recipes"), db::RecordsetType::Table);
    // Lines are numbered 10000, 20000 and so on. The count starts again with each call, so a
    // second call for the same recipe would repeat the numbers.
    qint32 lineNumber = 0;
    for (const RecipeLineRow& line : lines) {
        table.addNew();
        table.setValue(u"List Number", Value(recipe));
        table.setValue(u"Line Number", Value(lineNumber += 10000));
        table.setValue(u"Item Record Number", Value(line.ingredient));
        table.setValue(u"Weight LCD Quantity", Value(line.weight));
        table.setValue(u"Volume LCD Quantity", Value(line.volume));
        table.setValue(u"Unit LCD Quantity", Value(line.unit));
        // Passed on as a Value rather than as text, so a line that gives no status stores null,
        // not an empty string.
        table.setValue(u"Local Active Status", line.status);
        table.update();
    }
}

void PostingHistoryTest::addGroup(qint32 group, qint32 proxy, const std::vector<qint32>& members)
{
    db::Recordset table = company.openRecordset(QStringLiteral("Item Groups"), db::RecordsetType::Table);
    qint32 lineNumber = 0;
    const auto add = [&](qint32 item, const char* status, const char* memberType) {
        table.addNew();
        table.setValue(u"List Number", Value(group));
        table.setValue(u"Line Number", Value(++lineNumber));
        table.setValue(u"Item Record Number", Value(item));
        table.setValue(u"Status", Value(QString::fromLatin1(status)));
        table.setValue(u"Member Type", Value(QString::fromLatin1(memberType)));
        table.update();
    };
    add(proxy, "M", "Proxy");
    for (qint32 member : members)
        add(member, "S", "Normal Member");
}

void PostingHistoryTest::addPeriod(const QString& name, const QString& type, const DateTime& beginning,
                                   const DateTime& ending, const char* flags)
{
    const QString set = QString::fromLatin1(flags);
    // The match is case-sensitive and a letter not found stores "N", so "CY" gives Y, N, Y and an
    // empty string leaves the period unflagged.
    const auto flag = [&](char letter) {
        return Value(set.contains(QLatin1Char(letter)) ? QStringLiteral("Y") : QStringLiteral("N"));
    };
    company.execute(
        QStringLiteral("INSERT INTO [Time Periods] ([Name], [Type], [Beginning Date], [Ending Date], "
                       "[Current Period Flag], [Prior Period Flag], [YTD Period Flag], [Class]) "
                       "VALUES (?, ?, ?, ?, ?, ?, ?, 'U')"),
        {Value(name), Value(type), Value(beginning), Value(ending), flag('C'), flag('P'), flag('Y')},
        db::OnRowError::Fail);
}

void PostingHistoryTest::addMarchPeriods()
{
    addPeriod(QStringLiteral("M1203"), QStringLiteral("Monthly"), at(2012, 3, 1), at(2012, 3, 31), "C");
    // 2012 is a leap year, so February ends on the 29th and no day is left between the two monthly
    // periods.
    addPeriod(QStringLiteral("M1202"), QStringLiteral("Monthly"), at(2012, 2, 1), at(2012, 2, 29), "P");
    addPeriod(QStringLiteral("Y2012"), QStringLiteral("ANNUAL    "), at(2012, 1, 1), at(2012, 12, 31), "Y");
}

void PostingHistoryTest::addKeyRatio(qint32 number, const QString& reportClass,
                                     const std::map<QString, QStringList>& sets)
{
    company.execute(
        QStringLiteral("INSERT INTO [Key Ratios] ([Number], [Name], [Report Class]) VALUES (?, ?, ?)"),
        {Value(number), Value(QStringLiteral("Ratio %1").arg(number)), Value(reportClass)},
        db::OnRowError::Fail);
    // One row per selection, grouped under "KeyRatios", the code and the number as vb::Str writes
    // it. That formatting is part of the key, so another number conversion could produce a
    // different group. A code with an empty list adds no row.
    for (const auto& [code, selections] : sets)
        for (const QString& selection : selections)
            company.execute(
                QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                {Value(QStringLiteral("KeyRatios") + code + vb::Str(double(number))), Value(selection)},
                db::OnRowError::Fail);
}

// Takes the date from the list's header, so the request carries whatever date is on file at the
// time of the call. A failed outcome is recorded with its message but does not stop the test, and
// the result is returned either way.
posting::ListPostingResult PostingHistoryTest::unpost(const ListRef& list)
{
    posting::ListPostingRequest request;
    request.mode = posting::PostingMode::Unpost;
    request.varPostingDate = headerField(list, QStringLiteral("Date"));
    request.lngListCounter = list.counter;
    request.strComboNumber = list.combo;
    SilentProgress progress;
    const posting::ListPostingResult result = posting::postList(company, request, progress);
    EXPECT_EQ(result.outcome, ProcessOutcome::Done) << result.failure.toStdString();
    return result;
}

void PostingHistoryTest::markChanged(const ListRef& list, const std::vector<double>& lineNumbers)
{
    // Status 2 on the header goes with "Y" on the named lines; an empty vector marks the header
    // alone. Lines are found by number (10000, 20000), not by position.
    setHeaderField(list, QStringLiteral("Posted Status"), Value(qint16(2)));
    for (double lineNumber : lineNumbers)
        setLineField(list, lineNumber, QStringLiteral("Repost Status"), Value(QStringLiteral("Y")));
}

Value PostingHistoryTest::statsField(qint32 item, const QString& field)
{
    db::Recordset rows =
        company.openRecordset(QStringLiteral("SELECT * FROM [Item Stats] WHERE [Item Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(item)});
    // An item without a stats row gives a default Value instead of failing on an empty recordset.
    return rows.eof() ? Value() : rows.value(field);
}

std::vector<posting::ActivityRecord> PostingHistoryTest::keyRatioRecords()
{
    std::vector<posting::ActivityRecord> records;
    for (const ActivityRow& row : allActivity()) {
        if (row.type != u"KR")
            continue;
        // Only the item, the time and the four on-hand figures are copied; the other fields of the
        // record keep their defaults, so a test should not compare them.
        posting::ActivityRecord record;
        record.itemRecordNumber = row.item;
        record.postingDateTime = Value(row.time);
        record.periodicQtyOnHand = row.periodicQty;
        record.periodicValOnHand = row.periodicVal;
        record.perpetualQtyOnHnd = row.perpetualQty;
        record.perpetualValOnHnd = row.perpetualVal;
        records.push_back(record);
    }
    return records;
}

PostingHistoryTest::State PostingHistoryTest::state()
{
    State s;
    s.activity = allActivity();
    // expectSameState() pairs rows by position, so rows written in another posting order must be
    // brought into one order first. Rows equal in all four keys keep the order in which
    // allActivity() gave them.
    std::stable_sort(s.activity.begin(), s.activity.end(), [](const ActivityRow& a, const ActivityRow& b) {
        return std::tie(a.item, a.time, a.transaction, a.type) <
               std::tie(b.item, b.time, b.transaction, b.type);
    });
    const QStringList names = totalFields();
    // The left join keeps items that have no stats row. Their missing totals come back null and
    // are read as 0 below, so a row of zeros and no row at all compare as equal.
    db::Recordset items = company.openRecordset(
        QStringLiteral("SELECT * FROM Items LEFT JOIN [Item Stats] ON Items.[Record Number] = "
                       "[Item Stats].[Item Record Number] ORDER BY Items.[Record Number]"),
        db::RecordsetType::Snapshot);
    for (; !items.eof(); items.moveNext()) {
        std::map<QString, double>& totals = s.totals[items.value(u"Record Number").toLong()];
        for (const QString& name : names) {
            const Value total = items.value(name);
            totals[name] = total.isNull() ? 0 : total.toDouble();
        }
    }
    return s;
}

void PostingHistoryTest::expectSameState(const State& expected, const State& actual, double moneyTolerance)
{
    // The 1e-9 absorbs the error of converting to double. With a tolerance of 0 a difference of
    // 0.0001 fails; with 0.0001 exactly that much passes and 0.0002 does not.
    const auto sameMoney = [&](Currency a, Currency b) {
        return std::abs(a.toDouble() - b.toDouble()) <= moneyTolerance + 1e-9;
    };
    // Must be fatal, since the loop indexes both vectors by the same i. It leaves this function
    // only; the calling test goes on unless it checks for failures itself.
    ASSERT_EQ(actual.activity.size(), expected.activity.size());
    for (std::size_t i = 0; i < expected.activity.size(); ++i) {
        const ActivityRow& e = expected.activity[i];
        const ActivityRow& a = actual.activity[i];
        SCOPED_TRACE(testing::PrintToString(e));
        EXPECT_EQ(a.item, e.item);
        EXPECT_EQ(a.time, e.time);
        EXPECT_EQ(a.transaction, e.transaction);
        EXPECT_EQ(a.type, e.type);
        EXPECT_TRUE(near(a.quantity, e.quantity)) << a.quantity;
        EXPECT_TRUE(sameMoney(a.value, e.value))
            << a.value.toDouble() << " instead of " << e.value.toDouble();
        EXPECT_TRUE(near(a.costOrPrice1, e.costOrPrice1)) << a.costOrPrice1;
        EXPECT_TRUE(near(a.costOrPrice2, e.costOrPrice2)) << a.costOrPrice2;
        EXPECT_TRUE(near(a.periodicQty, e.periodicQty)) << a.periodicQty;
        EXPECT_TRUE(sameMoney(a.periodicVal, e.periodicVal))
            << a.periodicVal.toDouble() << " instead of " << e.periodicVal.toDouble();
        EXPECT_TRUE(near(a.perpetualQty, e.perpetualQty)) << a.perpetualQty;
        EXPECT_TRUE(sameMoney(a.perpetualVal, e.perpetualVal))
            << a.perpetualVal.toDouble() << " instead of " << e.perpetualVal.toDouble();
    }
    ASSERT_EQ(actual.totals.size(), expected.totals.size());
    // Names with " Val " are money and get the money tolerance; quantities go through near(). The
    // sizes already agree, so an item missing from the actual totals means another took its place,
    // and at() then throws, which fails the test.
    for (const auto& [item, totals] : expected.totals)
        for (const auto& [name, total] : totals)
            EXPECT_TRUE(name.contains(QStringLiteral(" Val "))
                            ? std::abs(actual.totals.at(item).at(name) - total) <= moneyTolerance + 1e-9
                            : near(actual.totals.at(item).at(name), total))
                << "item " << item << " " << name.toStdString() << ": " << actual.totals.at(item).at(name)
                << " instead of " << total;
}

void PostingHistoryTest::keepCompany()
{
    const QString file = m_session.strCompanyDbFile;
    // Only the main file is copied, while SQLite may still hold committed pages in the -wal file.
    // Closing the last connection writes them back, so the close has to come before the copy.
    company.close();
    // QFile::copy() does not overwrite, so an earlier copy has to go before a later call can
    // replace it.
    QFile::remove(file + QStringLiteral(".kept"));
    ASSERT_TRUE(QFile::copy(file, file + QStringLiteral(".kept")));
    company = db::Database::open(file);
    m_session.dbCompany = company;
}

void PostingHistoryTest::restoreCompany()
{
    const QString file = m_session.strCompanyDbFile;
    company.close();
    // The empty suffix removes the database itself, as the copy needs a free name. The -wal and
    // -shm files go too: left behind, they would belong to the discarded database and could be
    // applied to the restored one.
    for (const char* suffix : {"", "-wal", "-shm"})
        QFile::remove(file + QString::fromLatin1(suffix));
    ASSERT_TRUE(QFile::copy(file + QStringLiteral(".kept"), file));
    // The kept copy stays in place, so the company can be restored any number of times. The
    // session needs the new handle as well, because the old one was closed.
    company = db::Database::open(file);
    m_session.dbCompany = company;
}
