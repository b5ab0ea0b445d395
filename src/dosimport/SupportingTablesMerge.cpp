/*
 * Moves staged rows from the "_Old" tables into the live tables by running SQL in a fixed order,
 * and empties each staging table after its append. Plain steps are data: two arrays of captions
 * and statements that run() works through. Locations and measures have functions of their own, as
 * they need a check against live rows or arithmetic on the staged ones. The functions share no
 * state but the company database, so what one step leaves in a live table is what a later one
 * finds there.
 */
#include "dosimport/SupportingTablesMerge.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::dosimport {

namespace {

// The statements run in list order, and the one that empties the staging table stands last because
// the append before it reads those rows. An initializer_list does not own its strings' array: it
// stays valid here because the steps are braced constants at namespace scope, while a Step copied
// out of a temporary one would point at a dead array.
struct Step {
    const char* caption;
    std::initializer_list<const char*> statements;
    const char* classTable = nullptr; // a class table whose category codes "F" and "B" are spelled out
};

// Executes the step's statements first and spells out the categories afterwards, in the live
// table, so the appended rows must already be there.
void run(db::Database& company, Progress& progress, const Step& step)
{
    progress.setLines(QString::fromLatin1(step.caption), QString());
    for (const char* statement : step.statements) {
        const QString text = QString::fromLatin1(statement);
        // A name in brackets alone is a stored action query of the company database.
        const bool storedQuery = text.startsWith(u'[') && text.endsWith(u']') && !text.contains(u' ');
        // For "[Name&AddressAppend]" mid(1, 18) drops the brackets and the SQL stored under that
        // name is executed. A query name containing a blank would fail the test above and be
        // executed as its bare bracketed name.
        company.execute(storedQuery ? company.querySql(text.mid(1, text.size() - 2)) : text);
    }
    if (!step.classTable)
        return;
    const QString table = QString::fromLatin1(step.classTable);
    // Both updates cover the whole live table, not just the rows this step appended; repeating
    // them changes nothing more. The values go in as parameters, but the table name has to be part
    // of the SQL text.
    for (const auto& [code, category] : {std::pair{"F", "Food"}, std::pair{"B", "Beverage"}})
        company.execute(
            QStringLiteral("UPDATE DISTINCTROW [%1] SET [%1].Category = ? WHERE [%1].Category = ?")
                .arg(table),
            {Value(QString::fromLatin1(category)), Value(QString::fromLatin1(code))});
}

// Holds the steps whose results are looked up later: [Report Classes] by MergeLocations() and
// [Unit Names] by MergeMeasures(). Where a step begins with a DELETE on a trimmed name, it drops
// blank names before the append. A Null name passes that filter, because Trim of Null is Null and
// comparing Null with '' is not true.
const Step BeforeLocations[] = {
    {"Appending Chart of Accounts",
     {"INSERT INTO [Chart Of Accounts] ( [Account Number], Description, Type ) SELECT DISTINCTROW "
      "Trim([Account Number]) As Expr1, Trim([Description]) As Expr2, Type FROM [Chart Of Accounts_Old];",
      "DELETE * FROM [Chart Of Accounts_Old]"}},
    {"Appending Report Classes",
     {"DELETE * FROM [Report Classes_Old] WHERE (Trim([Report Class])='');",
      "INSERT INTO [Report Classes] ( Name, Description, Category ) SELECT DISTINCTROW Trim([Report Class]) "
      "AS "
      "Expr1, Trim([Description]) AS Expr2, [Category] FROM [Report Classes_Old];",
      "DELETE * FROM [Report Classes_Old]"},
     "Report Classes"},
    {"Appending Vendors and Customers",
     {"DELETE * FROM [Name & Addresses_Old] WHERE ((Trim([ID])=''));", "[Name&AddressAppend]",
      "DELETE * FROM [Name & Addresses_Old]"}},
    {"Appending POS Types",
     {"INSERT INTO [POS Register Types] ( [Register Type], Module, [Input Path] ) SELECT DISTINCTROW "
      "Trim([Register Type]) AS Expr1, Trim([Module]) AS Expr2, Trim([Input Path]) AS Expr3 FROM "
      "[POS Register Types_Old];",
      "DELETE * FROM [POS Register Types_Old]"}},
    {"Appending Preference Ranks",
     {"DELETE * FROM [Preference Ranks_Old] WHERE ((Trim([Preference Rank])=''));",
      "INSERT INTO [Preference Ranks] ( [Preference Rank], Description ) SELECT DISTINCTROW "
      "Trim([Preference Rank]) AS Expr1, Trim([Description]) AS Expr2 FROM [Preference Ranks_Old];",
      "DELETE * FROM [Preference Ranks_Old]"}},
    {"Appending Product Classes",
     {"DELETE * FROM [Product Classes_Old] WHERE ((Trim([Product Class])=''));",
      "INSERT INTO [Product Classes] ( [Name], Description, Category ) SELECT DISTINCTROW Trim([Product "
      "Class]) "
      "As Expr1, Trim([Description]) As Expr2, [Category] FROM [Product Classes_Old];",
      "DELETE * FROM [Product Classes_Old]"},
     "Product Classes"},
    {"Appending Reference Sections",
     {"INSERT INTO [Reference Sections] SELECT DISTINCTROW [Reference Sections_Old].* FROM "
      "[Reference Sections_Old];",
      "DELETE * FROM [Reference Sections_Old]"}},
    {"Appending Stock Classes",
     {"DELETE * FROM [Stock Classes_Old] WHERE ((Trim([Stock Class])=''));",
      "INSERT INTO [Stock Classes] ( Name, Description, Category ) SELECT DISTINCTROW Trim([Stock Class]) As "
      "Expr1, Trim([Description]) As Expr2, [Category] FROM [Stock Classes_Old];",
      "DELETE * FROM [Stock Classes_Old]"},
     "Stock Classes"},
    {"Appending Time Period Types",
     {"DELETE * FROM [Time Period Types_Old] WHERE ((Trim([Name])=''));",
      "INSERT INTO [Time Period Types] ( Name, Length, Period ) SELECT DISTINCTROW Trim([Name]) AS Expr1, "
      "[Time Period Types_Old].Length, Trim([Period]) AS Expr2 FROM [Time Period Types_Old];",
      "DELETE * FROM [Time Period Types_Old]"}},
    {"Appending Unit Names",
     {"DELETE * FROM [Unit Names_Old] WHERE ((Trim([Unit Name])=''));",
      "INSERT INTO [Unit Names] ( [Unit Name], Abbreviation ) SELECT DISTINCTROW Trim([Unit Name]) AS Expr1, "
      "Trim([Abbreviation]) AS Expr2 FROM [Unit Names_Old];",
      "DELETE * FROM [Unit Names_Old]"}},
};

// The key ratios' [Report Class] is trimmed just as the class names were on their own append, so
// the texts still match. For time periods a name of blanks only is found by its trimmed length of
// 0; a Null name is not caught by that test either.
const Step AfterLocations[] = {
    {"Appending Key Ratios",
     {"INSERT INTO [Key Ratios] ( [Number], Name, [Report Class], [Num Stk Class Select], [Num Stk Class "
      "Posx60], [Den Stk Class Select], [Den Stk Class Posx60], [Num Prd Class Select], [Num Prd Class "
      "Posx60], "
      "[Den Prd Class Select], [Den Prd Class Posx60], [Num Activity Array], [Den Activity Array], Notes ) "
      "SELECT DISTINCTROW Number, Trim([Name]) As Expr1, Trim([Report Class]) As Expr2, [Num Stk Class "
      "Select], [Key Ratios_Old].[Num Stk Class Posx60], [Key Ratios_Old].[Den Stk Class Select], [Key "
      "Ratios_Old].[Den Stk Class Posx60], [Key Ratios_Old].[Num Prd Class Select], [Key Ratios_Old].[Num "
      "Prd "
      "Class Posx60], [Key Ratios_Old].[Den Prd Class Select], [Key Ratios_Old].[Den Prd Class Posx60], [Key "
      "Ratios_Old].[Num Activity Array], [Key Ratios_Old].[Den Activity Array], [Key Ratios_Old].Notes FROM "
      "[Key Ratios_Old];",
      "DELETE * FROM [Key Ratios_Old]"}},
    {"Appending Time Periods",
     {"DELETE DISTINCTROW [Time Periods_Old].Name FROM [Time Periods_Old] WHERE Len(Trim([Name])) = 0;",
      "INSERT INTO [Time Periods] ( Name, Type, [Beginning Date], [Ending Date], Comment, [Current Period "
      "Flag], [Prior Period Flag], [YTD Period Flag] ) SELECT DISTINCTROW Trim([Name]) AS Expr1, "
      "Trim([Type]) "
      "AS Expr2, [Time Periods_Old].[Beginning Date], [Time Periods_Old].[Ending Date], [Time "
      "Periods_Old].Comment, [Time Periods_Old].[Current Period Flag], [Time Periods_Old].[Prior Period "
      "Flag], [Time Periods_Old].[YTD Period Flag] FROM [Time Periods_Old];",
      "DELETE * FROM [Time Periods_Old]"}},
};

} // namespace

// The order matters. If locations went first, report classes arriving with this import would not
// be found and their locations would become 'Not Set'. If measures went before the unit names, the
// inner join would miss units new to this import, and the staged measures would be deleted all the
// same.
void MergeSupportingTables(db::Database& company, Progress& progress)
{
    for (const Step& step : BeforeLocations)
        run(company, progress, step);
    MergeLocations(company, progress);
    for (const Step& step : AfterLocations)
        run(company, progress, step);
    MergeMeasures(company, progress);
}

// Corrects the report classes in the staging table, before the append, so that the INSERT can copy
// them without a further check.
void MergeLocations(db::Database& company, Progress& progress)
{
    progress.setLines(QStringLiteral("Appending Locations"), QString());
    company.execute(QStringLiteral("DELETE * FROM [Locations_Old] WHERE ((Trim([Location])=''));"));
    // Trimming lets a staged " BAR " match the live "BAR", which was trimmed when it was appended.
    // Null needs its own test, because Null Not In (...) gives Null and would leave the row
    // unchanged.
    company.execute(QStringLiteral(
        "UPDATE [Locations_Old] SET [Report Class] = 'Not Set' WHERE Trim([Report Class]) Not In "
        "(SELECT [Name] FROM [Report Classes]) OR [Report Class] Is Null"));
    company.execute(QStringLiteral(
        "INSERT INTO Locations ( Location, Description, [Report Class] ) SELECT DISTINCTROW Trim([Location]) "
        "AS "
        "Expr1, Trim([Description]) AS Expr2, Trim([Report Class]) AS Expr3 FROM Locations_Old;"));
    // Removes rows the append did not take as well, so none of them turns up again in a later
    // import.
    company.execute(QStringLiteral("DELETE * FROM [Locations_Old]"));
}

// Converts gram weights in the staging table, appends the result, then corrects one unit in the
// live table. The conversion has to come before the append, which copies [LCD Conversion] as it
// finds it.
void MergeMeasures(db::Database& company, Progress& progress)
{
    progress.setLines(QStringLiteral("Appending Measures"), QString());
    db::Recordset staged = company.openRecordset(QStringLiteral("Use Units_Old"), db::RecordsetType::Table);
    for (; !staged.eof(); staged.moveNext()) {
        // Compared exactly as stored: "g" or "G " is no gram measure of the predecessor's.
        if (staged.value(u"Measure Type").orIfNull(QString()).toText() != u"W" ||
            staged.value(u"LCD Unit Abbr").orIfNull(QString()).toText() != u"G")
            continue;
        staged.edit();
        // A stored 2 becomes 2 * 28.349523125 = 56.69904625; Null counts as 0 and is written back
        // as 0. A second pass over the same rows would multiply them again, so they must not
        // outlast this import.
        staged.setValue(u"LCD Conversion",
                        staged.value(u"LCD Conversion").orIfNull(0.0).toDouble() * GramsPerOunce);
        staged.update();
    }
    staged.close();
    // The join lets through only measures whose unit name is in [Unit Names], and the abbreviation
    // is taken from there too.
    company.execute(QStringLiteral(
        "INSERT INTO [Use Units] ( [Unit Name], [Unit Abbr], [Measure Type], [LCD Conversion Desc], [LCD "
        "Conversion], [LCD Unit Abbr] ) SELECT DISTINCTROW Trim([Use Units_Old].[Unit Name]) As Expr1, "
        "Trim([Abbreviation]) As Expr2, [Use Units_Old].[Measure Type], Trim([LCD Conversion Desc]) As "
        "Expr3, "
        "[Use Units_Old].[LCD Conversion], Trim([LCD Unit Abbr]) As Expr4 FROM [Unit Names] INNER JOIN [Use "
        "Units_Old] ON [Unit Names].[Unit Name] = [Use Units_Old].[Unit Name];"));
    company.execute(QStringLiteral("DELETE * FROM [Use Units_Old]"));
    // Runs after the append because it works on the live row, whatever type was staged.
    // parseUseToStock() adds up by this type, so it decides that fluid ounces count as volume and
    // not as weight.
    company.execute(QStringLiteral(
        "UPDATE DISTINCTROW [Use Units] SET [Use Units].[Measure Type] = 'V' WHERE (([Use Units].[Unit "
        "Name]='Fluid Oz'))"));
}

} // namespace vesk::dosimport
