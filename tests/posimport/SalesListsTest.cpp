// The sales lists made from the imported rows: which rows get lines, the lines themselves, how rows
// are grouped into lists and dated, and the posting of each list.

#include "posimport/SalesLists.h"

#include <ostream>

#include <QFile>

#include "platform/db/Recordset.h"
#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

struct LineRuleCase {
    const char* name;
    qint32 item;
    const char* memberType;
    int newFileType;
    Value quantity;
    Value value;
    bool appendUnlinked;
    bool skipZeroSales;
    bool getsLine;
};

// Named by its case, for the test names.
void PrintTo(const LineRuleCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class LineRules : public testing::TestWithParam<LineRuleCase> {};

TEST_P(LineRules, DecideWhichRowsGetLines)
{
    const LineRuleCase& c = GetParam();
    const posimport::SalesRow row{.quantity = c.quantity,
                                  .value = c.value,
                                  .itemRecordNumber = c.item,
                                  .newFileType = c.newFileType,
                                  .memberType = QString::fromUtf8(c.memberType)};
    const posimport::PosImportOptions options{.appendUnlinked = c.appendUnlinked,
                                              .skipZeroSales = c.skipZeroSales};
    EXPECT_EQ(posimport::rowGetsLine(row, options, QStringLiteral("SS")), c.getsLine);
}

const Value one(1.0);
const Value zero(0.0);
const Value money(Currency::fromDouble(5));
const Value noMoney(Currency::fromDouble(0));

INSTANTIATE_TEST_SUITE_P(
    Cases, LineRules,
    testing::Values(LineRuleCase{"MenuItem", 151, "", 2, one, money, false, false, true},
                    LineRuleCase{"ForSaleStock", 146, "", 1, one, money, false, false, true},
                    LineRuleCase{"Financial", 9, "", 5, one, money, false, false, true},
                    LineRuleCase{"NonSaleStock", 9, "", 0, one, money, false, false, false},
                    LineRuleCase{"NonStockBatch", 9, "", 3, one, money, false, false, false},
                    LineRuleCase{"ForStockBatch", 9, "", 4, one, money, false, false, false},
                    LineRuleCase{"ProxyEvenWithUnlinkedLines", 9, "Proxy", 2, one, money, true, false, false},
                    LineRuleCase{"ReceivingOnly", 9, "Receiving-Only", 2, one, money, false, false, false},
                    LineRuleCase{"GroupMaster", 9, "Master", 2, one, money, false, false, true},
                    LineRuleCase{"UnlinkedLeftOut", 0, "", 0, one, money, false, false, false},
                    LineRuleCase{"UnlinkedAppended", 0, "", 0, one, money, true, false, true},
                    LineRuleCase{"ZeroSaleKeptUnlessSkipped", 151, "", 2, zero, noMoney, false, false, true},
                    LineRuleCase{"ZeroSaleSkipped", 151, "", 2, zero, noMoney, false, true, false},
                    LineRuleCase{"QuantityAndValueCancellingAreNoZeroSale", 151, "", 2, Value(2.0),
                                 Value(Currency::fromDouble(-2)), false, true, true},
                    LineRuleCase{"ZeroQuantityWithAValueIsASale", 151, "", 2, zero, money, false, true, true},
                    LineRuleCase{"EmptyQuantitySkipped", 151, "", 2, Value::null(), money, false, true,
                                 false},
                    LineRuleCase{"EmptyValueSkipped", 151, "", 2, one, Value::null(), false, true, false}),
    [](const testing::TestParamInfo<LineRuleCase>& info) { return std::string(info.param.name); });

class SalesListsTest : public PosImportTest {
protected:
    void writeSales(const QByteArray& records) { writeExportFile(QStringLiteral("vkpos1.txt"), records); }
    // The sales written as the only ones, imported into lists made afresh; the closing message answered.
    void importAfresh(const QByteArray& records)
    {
        company().execute(QStringLiteral("DELETE FROM [List Bodies]"));
        company().execute(QStringLiteral("DELETE FROM [List Headers]"));
        writeSales(records);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        runImport();
    }
    QString itemName(qint32 item)
    {
        return company()
            .openRecordset(QStringLiteral("SELECT Trim([Item Name]) FROM Items WHERE [Record Number] = ?"),
                           db::RecordsetType::Snapshot, {Value(item)})
            .value(0)
            .toText();
    }
};

TEST_F(SalesListsTest, UnlinkedRowsAreNamedByTheirCodes)
{
    setOptions(QStringLiteral("N4 = -1"));
    // 146 is For-Sale Stock; the others are unknown codes, one of ten characters in both code fields.
    setItem(146, QStringLiteral("[POS Record Type] = 'PLU'"));
    writeSales("3/5/2012,,PLU,1046,3,5,15\n"
               "3/5/2012,,PLU,1234,1,2,2\n"
               "3/5/2012,,,77,2,1,2\n"
               "3/5/2012,,ABCDEFGHIJ,0123456789,1,1,1\n");
    ui.answerMessage(Answer::OK);
    runImport();
    ASSERT_EQ(salesLists().size(), 1u);
    EXPECT_EQ(
        salesLists()[0].lines,
        (std::vector<SalesLine>{
            {10000, QStringLiteral("Lager, 12 oz Bottle"), 146, QStringLiteral("Bottle"), Value(3.0), 5, 15},
            {20000, QStringLiteral("Unlinked:  77"), 0, QStringLiteral("Serving"), Value(2.0), 1, 2},
            {30000, QStringLiteral("Unlinked: ABCDEFGHIJ 0123"), 0, QStringLiteral("Serving"), Value(1.0), 1,
             1},
            {40000, QStringLiteral("Unlinked: PLU 1234"), 0, QStringLiteral("Serving"), Value(1.0), 2, 2}}));
}

TEST_F(SalesListsTest, EachListIsNumberedFromItsFirstLine)
{
    // The first row of the second list gets no line; its next row is still line 10000.
    writeSales(
        "3/5/2012,,,101,4,11,44\n3/5/2012,,,102,1,13,13\n3/6/2012,,,999,1,1,1\n3/6/2012,,,102,2,13,26\n");
    ui.answerMessage(Answer::OK);
    runImport();
    ASSERT_EQ(salesLists().size(), 2u);
    EXPECT_EQ(salesLists()[0].lines.size(), 2u);
    ASSERT_EQ(salesLists()[1].lines.size(), 1u);
    EXPECT_EQ(salesLists()[1].lines[0].lineNumber, 10000);
}

TEST_F(SalesListsTest, AListWhoseRowsGetNoLineIsStillMade)
{
    writeSales("3/5/2012,,,999,4,11,44\n");
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(runImport().listsCreated, 1);
    ASSERT_EQ(salesLists().size(), 1u);
    EXPECT_TRUE(salesLists()[0].lines.empty());
}

// Matched rows whose items sales lists do not take get no line, and the closing message says so.
TEST_F(SalesListsTest, MatchedRowsWithoutALineAreCountedInTheClosingMessage)
{
    struct Case {
        const char* name;
        const char* item152; // the SET list of item 152, matched by "102"
        const char* reason;  // the listing's words, "" when the row gets a line
    };
    const Case cases[] = {
        {"Batch", "[New File Type] = 3", "a batch"},
        {"Proxy", "[Member Type] = 'Proxy'", "a proxy item"},
        {"ReceivingOnly", "[Member Type] = 'Receiving-Only'", "a receiving-only item"},
        {"MenuItem", "[New File Type] = 2, [Member Type] = ''", ""},
    };
    for (const Case& c : cases) {
        setItem(152,
                QStringLiteral("[New File Type] = 2, [Member Type] = '', ") + QString::fromUtf8(c.item152));
        const QString name = itemName(152);
        importAfresh("3/5/2012,,,101,4,11,44\n3/5/2012,,,102,2,13,26\n3/5/2012,,,102,20,3,64\n");
        ASSERT_EQ(salesLists().size(), 1u) << c.name;
        if (*c.reason) {
            EXPECT_EQ(salesLists()[0].lines.size(), 1u) << c.name;
            EXPECT_EQ(
                messageTexts(),
                QStringList{QStringLiteral("POS Import Process Complete | 1 list was created.\n\n2 matched "
                                           "records (quantity 22, value $90.00) got no sales list line, as "
                                           "sales lists take no batches, proxy, receiving-only or "
                                           "not-for-sale items: ") +
                            name + QStringLiteral(".  The POS import record listing names them.")})
                << c.name;
        } else {
            EXPECT_EQ(salesLists()[0].lines.size(), 3u) << c.name;
            EXPECT_EQ(messageTexts(), QStringList{QStringLiteral("POS Import Process Complete | 1 list was "
                                                                 "created.")});
        }
    }
}

// Rows linked to no item get no line while "Append unlinked lines" is off (its default): the closing
// message counts and values them in a paragraph of their own, after the matched rows left out, naming them
// by their codes. Rows appended, and rows skipped as zero sales, are not told.
TEST_F(SalesListsTest, UnlinkedRowsLeftOutAreCountedInTheClosingMessage)
{
    struct Case {
        const char* name;
        const char* options;
        const char* item152; // the SET list of item 152, matched by "102"
        QByteArray sales;
        const char* told;
    };
    const char* const menuItem = "[New File Type] = 2, [Member Type] = ''";
    const Case cases[] = {
        {"OneLeftOut", "N4 = 0", menuItem, "3/5/2012,,,101,4,11,44\n3/5/2012,,,999,1,12.50,12.50\n",
         "1 list was created.\n\n1 record linked to no item (quantity 1, value $12.50) got no sales list "
         "line, "
         "as 'Append unlinked lines' is off: record 999.  The POS import record listing shows it as '(no "
         "linked item)'."},
        {"SeveralNamedOnceEach", "N4 = 0", menuItem,
         "3/5/2012,,PLU,999,1,2,2\n3/5/2012,,PLU,999,2,2,4\n3/5/2012,,,77,1,1,1\n",
         "1 list was created.\n\n3 records linked to no item (quantity 4, value $7.00) got no sales list "
         "line, as 'Append unlinked lines' is off: records 77, PLU 999.  The POS import record listing shows "
         "them as '(no linked item)'."},
        {"AfterTheMatchedRowsLeftOut", "N4 = 0", "[New File Type] = 3",
         "3/5/2012,,,102,2,13,26\n3/5/2012,,,999,1,12.50,12.50\n",
         "1 list was created.\n\n1 matched records (quantity 2, value $26.00) got no sales list line, as "
         "sales lists take no batches, proxy, receiving-only or not-for-sale items: %1.  The POS import "
         "record listing names them.\n\n1 record linked to no item (quantity 1, value $12.50) got no sales "
         "list "
         "line, as 'Append unlinked lines' is off: record 999.  The POS import record listing shows it as "
         "'(no linked item)'."},
        {"Appended", "N4 = -1", menuItem, "3/5/2012,,,999,1,12.50,12.50\n", "1 list was created."},
        {"SkippedAsZeroSales", "N4 = 0, N5 = -1", menuItem, "3/5/2012,,,101,4,11,44\n3/5/2012,,,999,0,1,0\n",
         "1 list was created."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setOptions(QString::fromUtf8(c.options));
        setItem(152, QString::fromUtf8(c.item152));
        importAfresh(c.sales);
        EXPECT_EQ(messageTexts(),
                  QStringList{QStringLiteral("POS Import Process Complete | ") +
                              QString::fromUtf8(c.told).replace(QStringLiteral("%1"), itemName(152))});
    }
}

// A link whose lists fail is skipped whole: the closing message counts no row of a list it took back.
TEST_F(SalesListsTest, ASkippedLinkLeavesItsRowsOutOfTheClosingMessage)
{
    setItem(152, QStringLiteral("[New File Type] = 2, [Member Type] = 'Proxy'"));
    // The list's totals are worked out from a field no longer there, after its rows are gone through.
    company().deleteField(QStringLiteral("List Bodies"), QStringLiteral("Extended Amt"));
    writeSales("3/5/2012,,,102,2,13,26\n");
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(runImport().listsCreated, 0);
    EXPECT_TRUE(salesLists().empty());
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("POS Import Error"));
    // No link's lists were made: no success is told.
    EXPECT_EQ(messageTexts().back(),
              QStringLiteral("Importing Process Complete | No POS types were processed succesfully."));
}

// Two sales of 900,000,000,000,000.00 each fit the currency range, their list's total does not: the
// link is refused naming the list and the file, keeps no list and no row, and the other link's lists
// are made.
TEST_F(SalesListsTest, AListWhoseTotalGoesBeyondTheCurrencyRangeFailsItsLink)
{
    addNextLink("3/5/2012,,,102,2,13,26\n");
    setItem(151, QStringLiteral("[POS Register Number] = '2'"));
    setItem(152, QStringLiteral("[POS Register Type] = 'NEXT'"));
    writeSales("3/5/2012,2,,101,1,11,900000000000000\n3/5/2012,2,,101,1,11,900000000000000\n");
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(
        messageTexts(),
        (QStringList{QStringLiteral("POS Import Error | 'The sales list of 3/5/2012 for register 2 is "
                                    "refused: with the sale of record number 101 on line 2 of the "
                                    "file 'vkpos1.txt' its total value is 1.8E+15, beyond what a sales list "
                                    "can hold' error reported for the 'UNIV' POS.  Click 'OK' to skip "
                                    "this POS and continue."),
                     QStringLiteral("POS Import Process Complete | 1 list was created.")}));
    EXPECT_EQ(importedRows(), QStringList{QStringLiteral("3/5/2012|||102|2|13|26|152")});
    ASSERT_EQ(salesLists().size(), 1u);
    EXPECT_EQ(salesLists()[0].lines.at(0).item, 152);
}

// A posted sale whose amounts go beyond the currency range fails its link naming the list, the sale
// and its line, and what overflowed: the sold item, or an ingredient its recipe uses up. Nothing of the
// link is kept, and the company is as it was.
TEST_F(SalesListsTest, APostingBeyondTheCurrencyRangeNamesTheListTheSaleAndItsLine)
{
    struct Case {
        const char* name;
        QByteArray sales;
        const char* refusal;
        // The sales of a second file, read after the first.
        QByteArray secondFile = {};
    };
    const Case cases[] = {
        {"AnIngredientUsedUp", "3/5/2012,2,,101,900000000000000,11,44\n",
         "The sales list of 3/5/2012 for register 2 is refused: the sale of record number 101 on line 1 of "
         "the file 'vkpos1.txt' (line 10000 of the list) cannot be posted: it uses up 332307692307692 use "
         "units of the ingredient 'Ground Beef 80/20' (item 133), 332307692307692 with the other lines of "
         "the list, which come to an amount beyond what Vesk can hold"},
        {"AnIngredientUsedUpByTwoLines", "3/5/2012,2,,101,1,11,44\n3/5/2012,2,,102,900000000000000,13,44\n",
         "The sales list of 3/5/2012 for register 2 is refused: the sale of record number 102 on line 2 of "
         "the file 'vkpos1.txt' (line 20000 of the list) cannot be posted: it uses up 332307692307692 use "
         "units of the ingredient 'Ground Beef 80/20' (item 133), 332307692307693 with the other lines of "
         "the list, which come to an amount beyond what Vesk can hold"},
        {"TheSoldItem", "3/5/2012,2,,103,900000000000000,13,44\n",
         "The sales list of 3/5/2012 for register 2 is refused: the sale of record number 103 on line 1 of "
         "the file 'vkpos1.txt' (line 10000 of the list) cannot be posted: its quantity, 900000000000000 of "
         "'Pulled Pork Sandwich' (item 153), comes to an amount beyond what Vesk can hold"},
        // Two sales of one item are posted as one line, which the list does not show: the sales are named.
        {"TheSoldItemOnTwoLines",
         "3/5/2012,2,,103,500000000000000,13,44\n3/5/2012,2,,103,500000000000000,13,44\n",
         "The sales list of 3/5/2012 for register 2 is refused: the line posting makes of the sales of "
         "record number 103 on lines 1 and 2 of the file 'vkpos1.txt' (lines 10000 and 20000 of the list) "
         "cannot be posted: its quantity, 1E+15 of 'Pulled Pork Sandwich' (item 153), comes to an amount "
         "beyond what "
         "Vesk can hold"},
        // The sale's place names its own file among the files of the run.
        {"TheSoldItemOfTheSecondFile", "3/5/2012,2,,101,1,11,44\n",
         "The sales list of 3/5/2012 for register 2 is refused: the sale of record number 103 on line 2 of "
         "the file 'vkpos2.txt' (line 30000 of the list) cannot be posted: its quantity, 900000000000000 of "
         "'Pulled Pork Sandwich' (item 153), comes to an amount beyond what Vesk can hold",
         "3/5/2012,2,,102,1,13,44\n3/5/2012,2,,103,900000000000000,13,44\n"},
    };
    setOptions(QStringLiteral("N8 = -1"));
    setItem(151, QStringLiteral("[POS Register Number] = '2'"));
    setItem(152, QStringLiteral("[POS Register Number] = '2'"));
    // Item 153 sold at a cost of its own, with no recipe.
    setItem(153, QStringLiteral("[POS Register Number] = '2', [New File Type] = 1, [Pur Unit Cost] = 5"));
    company().execute(QStringLiteral("DELETE FROM Recipes WHERE [List Number] = 153"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeSales(c.sales);
        QFile::remove(exportFolder() + QStringLiteral("vkpos2.txt"));
        if (!c.secondFile.isEmpty())
            writeExportFile(QStringLiteral("vkpos2.txt"), c.secondFile);
        const QString before = companyContent();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        ui.answerMessage(Answer::OK);
        runImport();
        EXPECT_EQ(messageTexts(),
                  (QStringList{QStringLiteral("POS Import Error | '") + QString::fromUtf8(c.refusal) +
                                   QStringLiteral("' error reported for the 'UNIV' POS.  Click 'OK' to skip "
                                                  "this POS and continue."),
                               QStringLiteral("Importing Process Complete | No POS types were processed "
                                              "succesfully.")}));
        EXPECT_EQ(companyContent(), before);
    }
}

// A line's unit price is the one its value was made of: the row's price when the quantity at it comes to
// the value to the cent, else the value over the quantity.
TEST(SalesLinePrice, IsThePriceTheValueWasMadeOf)
{
    const auto money = [](double amount) { return Value(Currency::fromDouble(amount)); };
    const struct {
        const char* name;
        Value quantity;
        Value price;
        Value value;
        double shown;
    } cases[] = {
        {"menu price beside a value of another", Value(2.0), money(11), money(19.9), 9.95},
        {"the price makes the value", Value(4.0), money(11), money(44), 11},
        {"a price of fractions of a cent, rounded in the value", Value(3.0), money(1.234), money(3.7), 1.234},
        {"a value that does not divide evenly", Value(3.0), money(4), money(10), 10.0 / 3},
        {"a return", Value(-1.0), money(11), money(-9.5), 9.5},
        {"no quantity", Value(0.0), money(11), money(5), 11},
        {"an empty quantity", Value::null(), money(11), money(5), 11},
        {"an empty value", Value(2.0), money(11), Value::null(), 11},
        {"an empty price", Value(2.0), Value::null(), money(7), 3.5},
        {"an empty price and value", Value(2.0), Value::null(), Value::null(), 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const posimport::SalesRow row{.quantity = c.quantity, .price = c.price, .value = c.value};
        EXPECT_DOUBLE_EQ(posimport::salesLinePrice(row), c.shown);
    }
}

// A reader that gives no price takes the menu price of the item it matched; the line shows the price the
// file's value was made of beside that value.
TEST_F(SalesListsTest, AnImportedLineShowsThePriceItsValueWasMadeOf)
{
    setLink(QStringLiteral("Korvane Universal File"), QStringLiteral("TXT"));
    writeExportFile(
        QStringLiteral("univfile.txt"),
        fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "101"}, {106, "2"}, {117, "19.90"}}) + "\r\n" +
            fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "102"}, {106, "3"}, {117, "39.00"}}) + "\r\n");
    ui.answerMessage(Answer::OK);
    runImport();
    ASSERT_EQ(salesLists().size(), 1u);
    const std::vector<SalesLine> lines = salesLists()[0].lines;
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].item, 151);
    EXPECT_DOUBLE_EQ(lines[0].unitCost, 9.95);
    EXPECT_EQ(lines[0].extendedAmt, 19.9);
    // 102 is priced 13 on the menu, and 3 at 13 are 39.
    EXPECT_DOUBLE_EQ(lines[1].unitCost, 13);
    EXPECT_EQ(lines[1].extendedAmt, 39);
}

TEST_F(SalesListsTest, ListsFollowRegistersAndDays)
{
    // One day written two ways is one list; October comes after September whatever the text says.
    writeSales("10/1/2012,,,101,1,11,11\n"
               "9/30/2012,,,101,2,11,22\n"
               "09/30/2012,,,102,3,13,39\n"
               "9/30/2012,2,,101,4,11,44\n");
    ui.answerMessage(Answer::OK);
    runImport();
    std::vector<std::pair<QString, int>> lists;
    for (const SalesList& list : salesLists())
        lists.emplace_back(list.date, int(list.lines.size()));
    // Register 2's row finds no item: the items have no register number, and the text format matches
    // on it; its list is made all the same, after the lists of the empty register.
    EXPECT_EQ(lists, (std::vector<std::pair<QString, int>>{{QStringLiteral("9/30/2012"), 2},
                                                           {QStringLiteral("10/1/2012"), 1},
                                                           {QStringLiteral("9/30/2012"), 0}}));
}

TEST_F(SalesListsTest, OneListPerRegisterIsDatedByItsEarliestDay)
{
    setOptions(QStringLiteral("N6 = -1"));
    writeSales("10/1/2012,,,101,1,11,11\n9/30/2012,,,102,2,13,26\n");
    ui.answerMessage(Answer::OK);
    runImport();
    ASSERT_EQ(salesLists().size(), 1u);
    EXPECT_EQ(salesLists()[0].date, QStringLiteral("9/30/2012"));
    EXPECT_EQ(salesLists()[0].lines.size(), 2u);
}

TEST_F(SalesListsTest, PostedListsDepleteTheRecipesOfTheirMenuItems)
{
    setOptions(QStringLiteral("N8 = -1"));
    writeSales("3/5/2012,,,101,4,11,44\n3/6/2012,,,101,1,11,11\n");
    ui.answerMessage(Answer::OK);
    runImport();
    const std::vector<SalesList> lists = salesLists();
    ASSERT_EQ(lists.size(), 2u);
    for (const SalesList& list : lists)
        EXPECT_EQ(list.postedStatus.toLong(), 1) << list.combo.toStdString();
    // The burger's sale is recorded, and its ingredients are used up by its recipe.
    db::Recordset sales = company().openRecordset(
        QStringLiteral("SELECT Sum(Quantity) FROM [Activity File] WHERE [Item Record Number] = 151 AND "
                       "[Type] = 'SP'"),
        db::RecordsetType::Snapshot);
    EXPECT_DOUBLE_EQ(sales.value(0).toDouble(), 5);
    db::Recordset depleted = company().openRecordset(
        QStringLiteral(
            "SELECT Count(*) FROM [Activity File] INNER JOIN Recipes ON [Activity File].[Item Record "
            "Number] = Recipes.[Item Record Number] WHERE Recipes.[List Number] = 151 AND "
            "[Activity File].[Type] = 'DE'"),
        db::RecordsetType::Snapshot);
    EXPECT_GT(depleted.value(0).toLong(), 0);
}

} // namespace
