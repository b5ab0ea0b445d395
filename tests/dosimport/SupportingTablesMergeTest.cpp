/*
 * Checks the step that moves the staged rows of the _Old tables into the company's own tables.
 * Each test stages rows with plain SQL, runs the whole merge once and queries the result. Some
 * tables lean on others: a location is checked against the report classes and a use unit against
 * the unit names, so those tests stage the parent rows too. The queries name the rows they expect,
 * so other rows of the company don't disturb them.
 */
#include "dosimport/SupportingTablesMerge.h"

#include "dosimport/DosImportFixture.h"

using namespace vesk;
using namespace vesk::dosimport;

namespace {

class SupportingTablesMergeTest : public DosImportTest {
protected:
    // Stages rows: "INSERT INTO [table] (fields) VALUES (row)" for each row, a text of Jet literals.
    void stage(const QString& insertInto, std::initializer_list<const char*> rows)
    {
        // Each row is inserted by a statement of its own with OnRowError::Fail, so a mistake in a
        // literal isn't passed over and then mistaken for a row the merge dropped.
        for (const char* row : rows)
            company.execute(insertInto + QStringLiteral(" VALUES (%1)").arg(QString::fromLatin1(row)),
                            db::OnRowError::Fail);
    }
    // The merge has no choice of table: a test that stages one table still runs the step for all
    // of them, the others being empty.
    void merge() { MergeSupportingTables(company, progress); }
};

TEST_F(SupportingTablesMergeTest, ClassesAreTrimmedAndTheirCategoriesSpelledOut)
{
    // Five rows go in and three come out. 'FOOD  ' loses its blanks, F and B become Food and
    // Beverage, and X, which has no word, is kept as it is. Of the two BAR rows the first one
    // staged wins.
    stage(QStringLiteral("INSERT INTO [Report Classes_Old] ([Report Class], [Description], [Category])"),
          {"'FOOD  ', ' Food items ', 'F'", "'BAR', 'Bar', 'B'", "'OTHER', 'Other', 'X'",
           "'   ', 'blank name', 'F'", "'BAR', 'Bar again', 'B'"});
    merge();
    // The empty name is in the list on purpose: if the row of blanks were merged after trimming,
    // it would show up here as a fourth row.
    EXPECT_EQ(rows(QStringLiteral("SELECT [Name], [Description], [Category] FROM [Report Classes] "
                                  "WHERE [Name] In ('FOOD', 'BAR', 'OTHER', '') ORDER BY [Name]")),
              (std::vector<std::vector<Value>>{
                  {QStringLiteral("BAR"), QStringLiteral("Bar"), QStringLiteral("Beverage")},
                  {QStringLiteral("FOOD"), QStringLiteral("Food items"), QStringLiteral("Food")},
                  {QStringLiteral("OTHER"), QStringLiteral("Other"), QStringLiteral("X")}}))
        << "a blank name is dropped, a repeated one left out without failing the step";
}

TEST_F(SupportingTablesMergeTest, ALocationOfAnUnknownReportClassTakesNotSet)
{
    stage(QStringLiteral("INSERT INTO [Report Classes_Old] ([Report Class], [Description], [Category])"),
          {"'KITCHEN', 'Kitchen', 'F'"});
    // 'KITCHEN ' carries a trailing blank and must still match the class KITCHEN, so the class is
    // trimmed before it is looked up. NOSUCH matches nothing and becomes Not Set, and the location
    // of blanks is dropped.
    stage(QStringLiteral("INSERT INTO [Locations_Old] ([Location], [Description], [Report Class])"),
          {"'WALKIN ', 'Walk-in', 'KITCHEN '", "'CELLAR', 'Cellar', 'NOSUCH'", "'  ', 'none', 'KITCHEN'"});
    merge();
    EXPECT_EQ(rows(QStringLiteral("SELECT [Location], [Report Class] FROM [Locations] WHERE [Location] In "
                                  "('WALKIN', 'CELLAR', '') ORDER BY [Location]")),
              (std::vector<std::vector<Value>>{{QStringLiteral("CELLAR"), QStringLiteral("Not Set")},
                                               {QStringLiteral("WALKIN"), QStringLiteral("KITCHEN")}}));
}

TEST_F(SupportingTablesMergeTest, MeasuresOfKnownUnitNames)
{
    stage(QStringLiteral("INSERT INTO [Unit Names_Old] ([Unit Name], [Abbreviation])"),
          {"'Bag', 'Bg'", "'Tin', 'Tn'", "'Fluid Oz', 'FlOz'"});
    // Crate has no row in the unit names above, so it must not arrive. Fluid Oz is staged with the
    // type W although it is a volume.
    stage(QStringLiteral("INSERT INTO [Use Units_Old] ([Unit Name], [Measure Type], [LCD Conversion Desc], "
                         "[LCD Conversion], [LCD Unit Abbr])"),
          {"'Bag', 'W', '2 ounces', 2, 'G'", "'Tin', 'W', '3 ounces', 3, 'OZ'", "'Crate', 'W', '1', 1, 'G'",
           "'Fluid Oz', 'W', '1', 1, 'FLOZ'"});
    merge();
    const auto measures =
        rows(QStringLiteral("SELECT [Unit Name], [Unit Abbr], [LCD Conversion], [LCD Unit Abbr] "
                            "FROM [Use Units] WHERE [Unit Name] In ('Bag', 'Tin', 'Crate') "
                            "ORDER BY [Unit Name]"));
    ASSERT_EQ(measures.size(), 2u) << "a measure without its unit name is not appended";
    EXPECT_EQ(measures[0][0], Value(QStringLiteral("Bag")));
    // The abbreviation comes from the unit names; the staged use unit has none of its own.
    EXPECT_EQ(measures[0][1], Value(QStringLiteral("Bg")));
    EXPECT_DOUBLE_EQ(measures[0][2].toDouble(), 2 * GramsPerOunce) << "a gram measure's ounces become grams";
    // Tin is counted in OZ, so its factor of 3 is taken over as it stands, while Bag, counted in
    // G, is multiplied.
    EXPECT_DOUBLE_EQ(measures[1][2].toDouble(), 3.0);
    // The staged W has been corrected to V. Fluid Oz is left out of the query above, so the count
    // of two there concerns Bag, Tin and Crate.
    EXPECT_EQ(single(QStringLiteral("SELECT [Measure Type] FROM [Use Units] WHERE [Unit Name] = 'Fluid Oz'")),
              Value(QStringLiteral("V")));
}

TEST_F(SupportingTablesMergeTest, EveryStagingTableEndsEmpty)
{
    stage(QStringLiteral("INSERT INTO [Chart Of Accounts_Old] ([Account Number], [Description], [Type])"),
          {"' 4000 ', 'Sales', 'I'"});
    stage(QStringLiteral("INSERT INTO [Stock Classes_Old] ([Stock Class], [Description], [Category])"),
          {"'DRY', 'Dry', 'F'"});
    stage(QStringLiteral("INSERT INTO [Key Ratios_Old] ([Number], [Name], [Report Class])"),
          {"7, ' Food cost ', 'Not Set'"});
    // These two rows have blank keys and are never merged. They must leave the staging tables all
    // the same, so clearing can't be limited to the rows that were taken over.
    stage(QStringLiteral("INSERT INTO [Time Periods_Old] ([Name], [Type])"), {"'  ', 'Weekly'"});
    stage(QStringLiteral("INSERT INTO [Name & Addresses_Old] ([ID])"), {"'   '"});
    merge();
    for (const char* table :
         {"Chart Of Accounts_Old", "Report Classes_Old", "Name & Addresses_Old", "POS Register Types_Old",
          "Preference Ranks_Old", "Product Classes_Old", "Reference Sections_Old", "Stock Classes_Old",
          "Time Period Types_Old", "Unit Names_Old", "Locations_Old", "Key Ratios_Old", "Time Periods_Old",
          "Use Units_Old"})
        EXPECT_EQ(count(QString::fromLatin1(table)), 0) << table;
    // ' 4000 ' has lost its blanks on both sides.
    EXPECT_EQ(single(QStringLiteral(
                  "SELECT [Account Number] FROM [Chart Of Accounts] WHERE [Description] = 'Sales'")),
              Value(QStringLiteral("4000")));
    EXPECT_EQ(single(QStringLiteral("SELECT [Name] FROM [Key Ratios] WHERE [Number] = 7")),
              Value(QStringLiteral("Food cost")));
    // The staged field [Stock Class] arrives as [Name], and its category F is spelled out as for
    // report classes.
    EXPECT_EQ(single(QStringLiteral("SELECT [Category] FROM [Stock Classes] WHERE [Name] = 'DRY'")),
              Value(QStringLiteral("Food")));
}

} // namespace
