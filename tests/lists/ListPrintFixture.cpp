/*
 * Fills the sample company with a few known rows and gives the tests their steps for printing a
 * list and looking at the outcome. The constructor seeds a vendor, classes and items; addCountList
 * and addLongList store lists of those items, addPrintSetup stores the choices for one run, and
 * run passes a setup number and a list to RunListPrintProcess. The printed lines are then read
 * back from the table Report Text by reportLines. A test therefore stores its list and setup
 * first, runs, and reads the lines last.
 */
#include "lists/ListPrintFixture.h"

#include "platform/db/Recordset.h"
#include "shell/core/Session.h"

using namespace vesk;

// The record numbers 9001, 9002 and 9003 written here must stay equal to the constants tomatoes,
// salad and fee, because the lists point at their items through those. Only 9001 gets a vendor,
// classes, bin and stock figures; the other two leave such columns unset, so they also show how a
// line prints without them.
ListPrintTest::ListPrintTest()
{
    // The page length the start-up gives a company with no lines per page of its own.
    session.formats.intLinesPerPage10Cpi = 57;
    // Neighbouring literals are joined by the compiler, so one statement runs on until its comma.
    // A comma lost between two statements would merge them into a single piece of SQL.
    for (
        const char* statement : {
            "INSERT INTO [Name & Addresses] ([ID], [Company Name], [Vendor]) VALUES ('FRESH', 'Fresh "
            "Farms', True)",
            "INSERT INTO [Stock Classes] ([Name], [Description]) VALUES ('PRD', 'Produce')",
            "INSERT INTO [Product Classes] ([Name], [Description]) VALUES ('VEG', 'Vegetables')",
            "INSERT INTO [Locations] ([Location], [Description]) VALUES ('WIC', 'Walk-in Cooler')",
            "INSERT INTO [Preference Ranks] ([Preference Rank], [Description]) VALUES ('A', 'First Choice')",
            "INSERT INTO [Items] ([Record Number], [Item Name], [New File Type], [Stock Unit], [Purchase "
            "Unit], "
            "[Sales Unit], [Stk To Pur Conv], [Pur Unit Cost], [Use Measure WVU Type], [Use Measure Qty 1], "
            "[Use Measure Type 1], [Use Measure Qty 2], [Use Measure Type 2], [Yield Percent], [Bin "
            "Number], "
            "[Vendor ID], [Vendor Item Part No], [Stock On Hand Qty], [Receipts Qty Curr], [Depletions Qty "
            "Curr], "
            "[Transfers Qty Curr], [Raw Waste Qty Curr], [Min Par Level], [Standard Order], [Usage Qty "
            "Curr], "
            "[Period Type], [Location], [Stock Class], [Product Class], [Preference Rank]) VALUES (9001, "
            "'Tomatoes, Roma', 0, 'Pound', 'Case', 'Pound', 25, 30, 'W', '16', 'Ounce', '0', 'Gram', 95, "
            "'B-12', "
            "'FRESH', 'TR-100', 2, 1, 0.5, 0, 0, 3, 4, 1.5, 'Weekly', 'WIC', 'PRD', 'VEG', 'A')",
            "INSERT INTO [Items] ([Record Number], [Item Name], [New File Type], [Stock Unit], [Purchase "
            "Unit], "
            "[Sales Unit], [Stk To Pur Conv], [Pur Unit Cost]) VALUES (9002, 'House Salad', 2, 'Plate', "
            "'Plate', "
            "'Plate', 1, 1.25)",
            "INSERT INTO [Items] ([Record Number], [Item Name], [New File Type], [Stock Unit], [Purchase "
            "Unit], "
            "[Sales Unit], [Stk To Pur Conv], [Pur Unit Cost]) VALUES (9003, 'Bank Fee', 5, 'Each', 'Each', "
            "'Each', 1, 0)",
            "INSERT INTO [Item Stats] ([Stat Record Number], [Item Record Number], [Usage Qty Last]) "
            "VALUES (99001, 9001, 2)",
            // A delivery of 1 and a depletion of 0.5 after the 2 on hand, each record with the running
            // balance posting keeps: the stock estimate is the balance on the last, 2.50.
            "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction Number], "
            "Type, Quantity, [Perpetual Qty On Hnd]) VALUES (9001, #3/1/2012 9:00#, 1, 'RE', 1, 3)",
            "INSERT INTO [Activity File] ([Item Record Number], [Posting Date & Time], [Transaction Number], "
            "Type, Quantity, [Perpetual Qty On Hnd]) VALUES (9001, #3/2/2012 9:00#, 2, 'DE', 0.5, 2.5)",
        })
        company().execute(QString::fromUtf8(statement), db::OnRowError::Fail);
}

// Inserts the bare row first and then sets each given field with its own UPDATE, so a test names
// just the fields it cares about. For example {{"N2", 2}, {"N6", 3}} makes two updates, and the
// other N fields keep what the insert left in them.
qint32 ListPrintTest::addPrintSetup(std::initializer_list<std::pair<const char*, double>> fields,
                                    const QString& name)
{
    company().execute(
        QStringLiteral("INSERT INTO [General Setups] ([Setup], [Type], [Process], [Options Set]) "
                       "VALUES (?, 'Process', 14, True)"),
        {Value(name)}, db::OnRowError::Fail);
    // The insert does not hand back the new row's number, so the highest one is taken. This holds
    // as long as new rows get ascending numbers and nothing else adds a setup in between.
    const qint32 number = value(QStringLiteral("SELECT Max([Number]) FROM [General Setups]")).toLong();
    // A column name cannot be a bound parameter, so it is put into the SQL text, while the value
    // and the row number are bound.
    for (const auto& [field, stored] : fields)
        company().execute(QStringLiteral("UPDATE [General Setups] SET [%1] = ? WHERE [Number] = ?")
                              .arg(QString::fromLatin1(field)),
                          {Value(stored), Value(number)}, db::OnRowError::Fail);
    return number;
}

// The heading line carries a name but no item, which sets it apart from the item lines. The item
// lines use a whole quantity, a fractional one and a zero cost.
QString ListPrintTest::addCountList()
{
    const QString combo = addList({.type = QStringLiteral("OH"),
                                   .serial = 901,
                                   .title = QStringLiteral("Week 1 Count"),
                                   .date = QStringLiteral("3/5/2012"),
                                   .reportClass = QStringLiteral("Not Set"),
                                   .lines = {{.item = tomatoes,
                                              .name = QStringLiteral("Tomatoes, Roma"),
                                              .quantity = 2,
                                              .unitCost = 30,
                                              .value = 60},
                                             {.name = QStringLiteral("-- Dry Goods --")},
                                             {.item = salad,
                                              .name = QStringLiteral("House Salad"),
                                              .quantity = 5.5,
                                              .unitType = QStringLiteral("S"),
                                              .unitCost = 1.25,
                                              .value = 6.875},
                                             {.item = fee,
                                              .name = QStringLiteral("Bank Fee"),
                                              .quantity = 1,
                                              .unitType = QStringLiteral("P"),
                                              .unitCost = 0,
                                              .value = 0}}});
    // The totals are written by hand after the list is stored and must follow its lines: 2 + 5.5 +
    // 1 = 8.5 in quantity and 60 + 6.875 + 0 = 66.875 in value. Change a line above and these two
    // change with it.
    company().execute(
        QStringLiteral("UPDATE [List Headers] SET [Total Quantity] = 8.5, [Total Value] = 66.875 "
                       "WHERE [Combo Number] = ?"),
        {Value(combo)}, db::OnRowError::Fail);
    return combo;
}

QString ListPrintTest::addLongList(qint32 serial, int items, const QStringList& textsAfterFirst)
{
    ListSpec list{.type = QStringLiteral("OH"), .serial = serial, .reportClass = QStringLiteral("Not Set")};
    for (int line = 0; line < items; ++line) {
        list.lines.push_back(
            {.item = tomatoes, .name = QStringLiteral("Line %1").arg(line + 1), .quantity = 1});
        if (line == 0)
            for (const QString& text : textsAfterFirst)
                list.lines.push_back({.name = text});
    }
    return addList(list);
}

// Adds to whatever the group already holds and clears nothing, so a second call for the same group
// extends the set.
void ListPrintTest::select(const QString& group, std::initializer_list<const char*> selections)
{
    for (const char* selection : selections)
        company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                          {Value(group), Value(QString::fromLatin1(selection))}, db::OnRowError::Fail);
}

// The page length comes from the argument and not from the 57 in the session, so a test can choose
// where pages break. The quantity and money formats do come from the session.
lists::ListPrintResult ListPrintTest::run(qint32 setup, const QString& current, int linesPerPage)
{
    SilentProgress progress;
    return lists::RunListPrintProcess(company(),
                                      {.setupNumber = setup,
                                       .currentCombo = current,
                                       .formats = {.quantity = session.formats.strQuantityFormat,
                                                   .money = session.formats.strMoneyFormat,
                                                   .linesPerPage = linesPerPage}},
                                      progress);
}

QStringList ListPrintTest::reportLines()
{
    db::Recordset rows = company().openRecordset(QStringLiteral("Report Text"), db::RecordsetType::Table);
    QStringList lines;
    // An empty table ends the loop at once and gives an empty list. A null Line is kept as an
    // empty string and not skipped, so that an index into the result stays the line's position in
    // the report.
    for (; !rows.bof() && !rows.eof(); rows.moveNext())
        lines << rows.value(u"Line").orIfNull(Value(QString())).toText();
    return lines;
}
