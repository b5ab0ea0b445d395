/*
 * Checks the conversion of texts such as "2 LB 8 OZ" into totals, and the recipe costs computed
 * from an item's totals. The first tests call the parser directly with a fixed list of measures
 * and need no database. The later ones use ConvertedItemTest: item() writes one row to Items_New
 * and returns a recordset standing on it, the function under test changes that row, and field()
 * reads it back by a query. Because field() has no criterion, the table must hold a single row at
 * that moment.
 */
#include "dosimport/UseToStockParser.h"

#include "dosimport/DosImportFixture.h"

using namespace vesk;
using namespace vesk::dosimport;

namespace {

// Each entry holds an abbreviation, a kind (W, V or U), the factor to the smallest unit of that
// kind, and a name. The order matters: LB appears twice and the first entry must win, so "1 LB"
// weighs 16 and not 99.
const std::vector<Measure> Measures = {
    {QStringLiteral("LB"), QStringLiteral("W"), 16, QStringLiteral("Pound")},
    {QStringLiteral("OZ"), QStringLiteral("W"), 1, QStringLiteral("Ounce")},
    {QStringLiteral("GAL"), QStringLiteral("V"), 128, QStringLiteral("Gallon")},
    {QStringLiteral("QT"), QStringLiteral("V"), 32, QStringLiteral("Quart")},
    {QStringLiteral("DZ"), QStringLiteral("U"), 12, QStringLiteral("Dozen")},
    {QStringLiteral("LB"), QStringLiteral("W"), 99, QStringLiteral("Second LB")},
};

// The text is read as pairs of a number and an abbreviation. Each pair adds number times factor to
// the total of its own kind, and the total of the item's kind is then split into a larger unit and
// a remainder: "2 LB 8 OZ" is 2 * 16 + 8 = 40, split into 2 Pound and 8 Ounce.
TEST(UseToStockParser, Descriptions)
{
    struct Case {
        const char* name;
        const char* description;
        const char* measure;
        double weight, volume, count, quantity1;
        const char* name1;
        double quantity2;
        const char* name2;
    };
    // "24/12 OZ" counts as 24 ounces, 16 + 8. "1 GAL 2 QT" is 128 + 64 = 192, one gallon and 64
    // left. With W, "1 GAL" fills the volume but leaves the split at zero. For -1 ounce the
    // division rounds down to -1 pound, which leaves -1 + 16 = 15 ounces. 0.333 is rounded to 0.33
    // in the remainder alone; the weight keeps all its digits.
    const Case cases[] = {
        {"pounds and ounces", "2 LB 8 OZ", "W", 40, 0, 0, 2, "Pound", 8, "Ounce"},
        {"reading stops at the slash", "24/12 OZ", "W", 24, 0, 0, 1, "Pound", 8, "Ounce"},
        {"a blank inside the number", "1 1/2 LB", "W", 0, 0, 0, 0, "Pound", 0, "Ounce"},
        {"the part in parentheses is dropped", "1 CASE (6 CANS)", "W", 0, 0, 0, 0, "Pound", 0, "Ounce"},
        {"only a number", "10", "W", 0, 0, 0, 0, "Pound", 0, "Ounce"},
        {"two blanks make an empty token", "2  LB", "W", 0, 0, 0, 0, "Pound", 0, "Ounce"},
        {"two blanks between pairs", "2 LB  8 OZ", "W", 32, 0, 0, 2, "Pound", 0, "Ounce"},
        {"another kind adds to its own total", "1 GAL", "W", 0, 128, 0, 0, "Pound", 0, "Ounce"},
        {"a volume item", "1 GAL 2 QT", "V", 0, 192, 0, 1, "Gallon", 64, "Fluid Oz"},
        {"a count item", "30 DZ", "U", 0, 0, 360, 30, "Dozen", 0, "Unit"},
        {"lower case abbreviations", "3 lb", "W", 48, 0, 0, 3, "Pound", 0, "Ounce"},
        {"the first of a repeated abbreviation", "1 LB", "W", 16, 0, 0, 1, "Pound", 0, "Ounce"},
        {"negative numbers round down", "-1 OZ", "W", -1, 0, 0, -1, "Pound", 15, "Ounce"},
        {"a remainder to two decimals", "0.333 OZ", "W", 0.333, 0, 0, 0, "Pound", 0.33, "Ounce"},
        {"wildcards are no pattern", "2 L*", "W", 0, 0, 0, 0, "Pound", 0, "Ounce"},
        {"an apostrophe is a character", "2 L'B", "W", 0, 0, 0, 0, "Pound", 0, "Ounce"},
        {"a last word longer than four characters", "2 POUND", "W", 0, 0, 0, 0, "Pound", 0, "Ounce"},
    };
    for (const Case& c : cases) {
        const auto parsed =
            parseUseToStock(QString::fromLatin1(c.description), QString::fromLatin1(c.measure), Measures);
        // A text that starts with a number gives a result even if no pair can be used: "10"
        // returns zero totals and the default names. The assertion also guards the dereferences
        // below.
        ASSERT_TRUE(parsed.has_value()) << c.name;
        EXPECT_DOUBLE_EQ(parsed->weight, c.weight) << c.name;
        EXPECT_DOUBLE_EQ(parsed->volume, c.volume) << c.name;
        EXPECT_DOUBLE_EQ(parsed->count, c.count) << c.name;
        EXPECT_DOUBLE_EQ(parsed->quantity1, c.quantity1) << c.name;
        EXPECT_EQ(parsed->name1, QString::fromLatin1(c.name1)) << c.name;
        EXPECT_DOUBLE_EQ(parsed->quantity2, c.quantity2) << c.name;
        EXPECT_EQ(parsed->name2, QString::fromLatin1(c.name2)) << c.name;
    }
    // No result at all, as opposed to zeros, means that the text doesn't start with a number; the
    // empty text falls under the same rule.
    EXPECT_FALSE(parseUseToStock(QStringLiteral("CASE OF 6"), QStringLiteral("W"), Measures))
        << "no leading number";
    EXPECT_FALSE(parseUseToStock(QString(), QStringLiteral("W"), Measures));
}

TEST(UseToStockParser, TheOunceFactorOfAGramCompanyKeepsItsFactorUnderThePoundsName)
{
    // Here the smallest unit is the gram, and an ounce is 28.35 of them. "2 OZ 3 G" is 2 * 28.35 +
    // 3 = 59.7, which holds 28.35 twice with 3 left over. The quantity therefore counts ounces,
    // while the name stays Pound.
    const std::vector<Measure> grams = {
        {QStringLiteral("OZ"), QStringLiteral("W"), 28.35, QStringLiteral("Ounce")},
        {QStringLiteral("G"), QStringLiteral("W"), 1, QStringLiteral("Gram")}};
    const auto parsed = parseUseToStock(QStringLiteral("2 OZ 3 G"), QStringLiteral("W"), grams);
    ASSERT_TRUE(parsed);
    EXPECT_DOUBLE_EQ(parsed->quantity1, 2);
    EXPECT_EQ(parsed->name1, QStringLiteral("Pound"));
    EXPECT_DOUBLE_EQ(parsed->quantity2, 3);
}

class ConvertedItemTest : public DosImportTest {
protected:
    // Takes the SET list of an UPDATE, so a test can fill any fields by name. The recordset is
    // opened after the update and moved to the first row, because the functions under test work on
    // the current row. Calling it again needs an emptied table.
    db::Recordset item(const QString& assignments)
    {
        company.execute(QStringLiteral("INSERT INTO [Items_New] ([Record Number]) VALUES (1)"),
                        db::OnRowError::Fail);
        company.execute(QStringLiteral("UPDATE [Items_New] SET %1").arg(assignments), db::OnRowError::Fail);
        db::Recordset rows = company.openRecordset(QStringLiteral("Items_New"), db::RecordsetType::Table);
        rows.moveFirst();
        return rows;
    }
    // Reads from the table and not from the recordset, so it shows what the tested function has
    // really stored.
    Value field(const char* name)
    {
        return single(QStringLiteral("SELECT [%1] FROM [Items_New]").arg(QString::fromLatin1(name)));
    }
};

TEST_F(ConvertedItemTest, TheParserStoresTheTotalsAndTheSplitOfTheItemsMeasure)
{
    // The measures come from the company's tables this time. The total of 2 * 16 + 8 = 40 is
    // expected twice, as the weight total and as the conversion of the item's own measure.
    db::Recordset rows =
        item(QStringLiteral("[Use To Stk Conv Desc] = '2 LB 8 OZ', [Use Measure WVU Type] = 'W'"));
    ParseUseToStockDescription(rows, readMeasures(company));
    EXPECT_EQ(field("Wgt LCD To Stk Conv").toDouble(), 40.0);
    EXPECT_EQ(field("Use LCD Conv").toDouble(), 40.0);
    EXPECT_EQ(field("Use Measure Qty 1").toDouble(), 2.0);
    EXPECT_EQ(field("Use Measure Type 1"), Value(QStringLiteral("Pound")));
    EXPECT_EQ(field("Use Measure Qty 2").toDouble(), 8.0);
    EXPECT_EQ(field("Use Measure Type 2"), Value(QStringLiteral("Ounce")));
}

TEST_F(ConvertedItemTest, TheParserSeesMeasuresAddedByTheImport)
{
    company.execute(
        QStringLiteral("INSERT INTO [Unit Names] ([Unit Name], [Abbreviation]) VALUES ('Sack', 'Sk')"));
    company.execute(
        QStringLiteral("INSERT INTO [Use Units] ([Unit Name], [Unit Abbr], [Measure Type], [LCD Conversion], "
                       "[LCD Unit Abbr]) VALUES ('Sack', 'SK', 'W', 800, 'OZ')"),
        db::OnRowError::Fail);
    db::Recordset rows =
        item(QStringLiteral("[Use To Stk Conv Desc] = '2 SK', [Use Measure WVU Type] = 'W'"));
    // The measures are read after the inserts; a list read earlier wouldn't know the sack. The
    // total is 2 * 800 = 1600.
    ParseUseToStockDescription(rows, readMeasures(company));
    EXPECT_EQ(field("Wgt LCD To Stk Conv").toDouble(), 1600.0);
    EXPECT_EQ(field("Use Measure Type 1"), Value(QStringLiteral("Sack")));
}

// The costs of one use unit of 7 LCD units, as the recipe costing works them out; the conversion stays.
TEST_F(ConvertedItemTest, RecipeTotals)
{
    struct Case {
        const char* name;
        const char* measure;
        double weightTotal, volumeTotal, servings, yield;
        double expectedLcdCost;
    };
    // The cost per LCD unit is the last cost of 24 divided by the batch size, and 7 of them make
    // the use unit: 7 * 24 / 320 = 0.525. A yield of 80 shrinks the batch to 320 * 0.8 = 256,
    // while a yield of 0 counts as none given and changes nothing. A batch of weight 0 must cost 0
    // instead of dividing by zero.
    const Case cases[] = {
        {"a weight batch", "W", 320, 0, 0, 0, 7 * 24.0 / 320},
        {"a weight batch after a yield of 80", "W", 320, 0, 0, 80, 7 * 24.0 / 256},
        {"a volume batch", "V", 0, 64, 0, 100, 7 * 24.0 / 64},
        {"a batch that weighs nothing", "W", 0, 0, 0, 0, 0},
        {"a count batch: per serving, the yield ignored", "U", 0, 0, 12, 50, 7 * 24.0 / 12},
    };
    for (const Case& c : cases) {
        // Removes the row of the previous case, as item() inserts a new one and field() expects to
        // find just one.
        company.execute(QStringLiteral("DELETE FROM [Items_New]"));
        db::Recordset rows = item(
            QStringLiteral(
                "[Use Measure WVU Type] = '%1', [Production Unit] = 'BATCH', [Recipe Ttl Last Cost] = 24, "
                "[Recipe Ttl PrdWACost] = 12, [Recipe Ttl PrpWACost] = 6, [Recipe Total Wgt LCD] = %2, "
                "[Recipe Total Vol LCD] = %3, [Recipe Servings] = %4, [Prod Yield Percent] = %5, "
                "[Ing LCD-2-Use Conv] = 7")
                .arg(QString::fromLatin1(c.measure))
                .arg(c.weightTotal)
                .arg(c.volumeTotal)
                .arg(c.servings)
                .arg(c.yield));
        ApplyDOSRecipeTotals(rows);
        EXPECT_EQ(field("Stock Unit"), Value(QStringLiteral("BATCH"))) << c.name;
        EXPECT_EQ(field("Pur Unit Cost").toDouble(), 24.0) << c.name;
        EXPECT_EQ(field("Pur Unit Cost Prd").toDouble(), 12.0) << c.name;
        EXPECT_EQ(field("Pur Unit Cost Ppt").toDouble(), 6.0) << c.name;
        EXPECT_DOUBLE_EQ(field("Ing LCD Cost").toDouble(), c.expectedLcdCost) << c.name;
        // The recipe's other two costs, 12 and 6, are a half and a quarter of 24. They are divided
        // by the same batch size, so the results keep these ratios.
        EXPECT_DOUBLE_EQ(field("Ing LCD Prd Cost").toDouble(), c.expectedLcdCost / 2) << c.name;
        EXPECT_DOUBLE_EQ(field("Ing LCD Ppt Cost").toDouble(), c.expectedLcdCost / 4) << c.name;
        EXPECT_EQ(field("Ing LCD-2-Use Conv").toDouble(), 7.0) << c.name;
    }
}

} // namespace
