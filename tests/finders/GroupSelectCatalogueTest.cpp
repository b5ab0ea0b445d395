/*
 * Checks how a source name and a filter letter become a GroupSource, whose SQL, key field, title
 * and layout name describe what a selection grid shows, and which columns each grid layout has.
 * The first tests compare texts only and need no database. The company tests at the end open the
 * sample company, run the SQL of each name in allSources and put GroupSelection through choosing,
 * reopening and clearing. They get their sources through sourceNamed, which throws for an unknown
 * name. Most expected texts are written out in full or joined from pieces, so a changed blank,
 * bracket or title in the catalogue fails a test here.
 */
#include "finders/GroupSelectCatalogue.h"

#include <gmock/gmock.h>

#include "finders/GroupSelectLayouts.h"
#include "finders/GroupSelection.h"
#include "platform/db/Recordset.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using namespace vesk::finders;
using ::testing::ElementsAre;

// The company tests loop over this list, so a source that is not named here is never run against a
// database. It holds 16 table, list and activity sources and 11 pairs of item and recipe sources,
// 38 names in all. The spelling must match the catalogue to the letter, because the lookup
// forgives neither case nor a trailing blank.
const QStringList allSources{
    QStringLiteral("Report Classes"),
    QStringLiteral("Locations"),
    QStringLiteral("Stock Classes"),
    QStringLiteral("Product Classes"),
    QStringLiteral("Name & Addresses"),
    QStringLiteral("Time Period Types"),
    QStringLiteral("Ledger Accounts"),
    QStringLiteral("POS Link Types"),
    QStringLiteral("Lists"),
    QStringLiteral("Lists Selected for Deletion"),
    QStringLiteral("Lists by ID"),
    QStringLiteral("Lists by Date"),
    QStringLiteral("Lists Selected for Deletion by Date"),
    QStringLiteral("Lists by Report Class"),
    QStringLiteral("Lists by Title"),
    QStringLiteral("Activity Types by Type"),
    QStringLiteral("Items by Item Name"),
    QStringLiteral("Recipes by Item Name"),
    QStringLiteral("Items by Record Number"),
    QStringLiteral("Recipes by Record Number"),
    QStringLiteral("Items by Report Class"),
    QStringLiteral("Recipes by Report Class"),
    QStringLiteral("Items by Stock Class"),
    QStringLiteral("Recipes by Stock Class"),
    QStringLiteral("Items by Product Class"),
    QStringLiteral("Recipes by Product Class"),
    QStringLiteral("Items by Location"),
    QStringLiteral("Recipes by Location"),
    QStringLiteral("Items by Period"),
    QStringLiteral("Recipes by Period"),
    QStringLiteral("Items by Vendor"),
    QStringLiteral("Recipes by Vendor"),
    QStringLiteral("Items by Vendor Code"),
    QStringLiteral("Recipes by Vendor Code"),
    QStringLiteral("Items by UPC Bar Code"),
    QStringLiteral("Recipes by UPC Bar Code"),
    QStringLiteral("Items by POS Record Number"),
    QStringLiteral("Recipes by POS Record Number"),
};

// The default filter matters for "Activity Types by Type", which is refused for some letters: "A"
// is one it accepts, so loops over allSources can leave the filter out. The other sources are
// looked up in these tests both with "A" and with an empty filter.
GroupSource sourceNamed(const QString& name, const QString& filter = QStringLiteral("A"))
{
    const std::optional<GroupSource> source = GetSourceDefinition(name, filter);
    // Dereferencing an empty optional is undefined behaviour, whereas an exception fails just the
    // running test and puts the name into its message.
    if (!source)
        throw std::runtime_error("no source " + name.toStdString());
    return *source;
}

// Samples four statements in full or in part, one for each way the pieces are put together; the
// tables further down go through the rest.
TEST(GroupSelectCatalogue, ItemSqlIsBuiltFromItsPieces)
{
    // The plain form has no WHERE clause, so it takes in items of every [New File Type], recipes
    // among them. The outer joins keep an item even when its type, location or report class has no
    // matching row.
    EXPECT_EQ(
        sourceNamed(QStringLiteral("Items by Item Name")).sql(),
        QStringLiteral("SELECT DISTINCTROW Items.*, [Item Types].Type, [Report Classes].Description AS RC, "
                       "Locations.Description AS Loc FROM [Report Classes] RIGHT JOIN (Locations RIGHT JOIN "
                       "(Items LEFT JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number) ON "
                       "Locations.Location = Items.Location) ON [Report Classes].Name = Items.[Report Class] "
                       "ORDER BY [Item Name], [Record Number];"));
    // A vendor source wraps the plain joins in one more pair of parentheses and adds the company
    // name as a column. The recipe form then puts its filter between the joins and the order;
    // BETWEEN includes both ends, so types 2, 3 and 4 pass.
    EXPECT_EQ(sourceNamed(QStringLiteral("Recipes by Vendor Code")).sql(),
              QStringLiteral(
                  "SELECT DISTINCTROW Items.*, [Item Types].Type, [Report Classes].Description AS RC, "
                  "Locations.Description AS Loc, [Name & Addresses].[Company Name] FROM [Name & "
                  "Addresses] RIGHT JOIN ([Report Classes] RIGHT JOIN (Locations RIGHT JOIN (Items LEFT "
                  "JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number) ON "
                  "Locations.Location = Items.Location) ON [Report Classes].Name = Items.[Report Class]) "
                  "ON [Name & Addresses].ID = Items.[Vendor ID] WHERE [New File Type] BETWEEN 2 AND 4 "
                  "ORDER BY Items.[Vendor Item Part No], [Name & Addresses].[Company Name], [Item Name], "
                  "[Record Number];"));
    // The POS recipes have a filter of their own that lets types 2 and 3 through but not 4. The
    // blanks around the clause are part of the check, since the neighbouring pieces are simply
    // joined to it.
    EXPECT_THAT(
        sourceNamed(QStringLiteral("Recipes by POS Record Number")).sql().toStdString(),
        ::testing::HasSubstr(" WHERE [New File Type]=2 OR [New File Type]=3 ORDER BY Items.[POS Register "
                             "Type], "));
    // List sources read a stored query and end without a semicolon, unlike the item sources.
    EXPECT_EQ(sourceNamed(QStringLiteral("Lists by Title")).sql(),
              QStringLiteral("SELECT * FROM [ListHeadersQuery] ORDER BY [Title], [Combo Number]"));
}

// Picks sources whose key, title or layout cannot be worked out from the name alone. For example,
// "Name & Addresses" is titled after vendors, and "Recipes by Vendor" uses the layout of "Items by
// Vendor".
TEST(GroupSelectCatalogue, SourcesCarryTheirKeysTitlesAndLayouts)
{
    struct Case {
        const char* source;
        const char* key;
        // True for the item and recipe sources, whose record numbers are stored as nine digits
        // with leading zeros; the other keys are stored as they are.
        bool numeric;
        const char* title;
        // Empty where the source names no layout. A recipe source names the layout of its item
        // twin, because both show the same columns.
        const char* layout;
    };
    const Case cases[] = {
        {"Report Classes", "Name", false, "Report Class Selection", ""},
        {"Name & Addresses", "ID", false, "Vendors by Company Name", ""},
        {"Ledger Accounts", "Account Number", false, "Ledger Accounts", ""},
        {"Lists Selected for Deletion", "Combo Number", false, "Lists Selected for Deletion by Serial Number",
         ""},
        {"Lists by Report Class", "Combo Number", false, "Lists by Report Class", ""},
        {"Activity Types by Type", "Code", false, "Activity Types by Type", "Activity Types by Type"},
        {"Items by Location", "Record Number", true, "Items by Location / Bin # /Name / Number",
         "Items by Location"},
        {"Recipes by Vendor", "Record Number", true, "Recipes by Vendor / Bin # / Name / Number",
         "Items by Vendor"},
        {"Recipes by POS Record Number", "Record Number", true, "Recipes by POS Reference",
         "Items by POS Record Number"},
    };
    for (const Case& c : cases) {
        // The rows share the same EXPECT statements, so only this trace tells which source a
        // failure belongs to.
        SCOPED_TRACE(c.source);
        const GroupSource source = sourceNamed(QString::fromUtf8(c.source));
        EXPECT_EQ(source.keyField, QString::fromUtf8(c.key));
        EXPECT_EQ(source.numericKey, c.numeric);
        EXPECT_EQ(source.title, QString::fromUtf8(c.title));
        EXPECT_EQ(source.layoutName, QString::fromUtf8(c.layout));
    }
}

// Covers the 16 sources that do not read Items. "Activity Types by Type" has three rows, because
// its filter letter changes the WHERE clause: "A" asks only for available types, while "S" and "P"
// each add a flag and leave out the balance forward types.
TEST(GroupSelectCatalogue, EveryTableSourceHasItsKeyTitleAndSql)
{
    struct Case {
        const char* source;
        const char* filter;
        const char* key;
        const char* title;
        // Either a whole statement or, when it starts with a bracket, only the ORDER BY columns of
        // a list source. The check at the end of the test tells the two apart by that first
        // character.
        const char* sql;
    };
    // The start shared by all the list sources; it ends in a blank so that the columns can follow
    // directly.
    const char* const lists = "SELECT * FROM [ListHeadersQuery] ORDER BY ";
    // The table read is not always the one the source is named after: "Ledger Accounts" reads
    // [Chart of Accounts], and "Locations" goes through [LocationsQuery]. A new row therefore
    // needs its statement spelled out.
    const Case cases[] = {
        {"Report Classes", "", "Name", "Report Class Selection",
         "SELECT * FROM [Report Classes] ORDER BY [DESCRIPTION]"},
        {"Locations", "", "Location", "Location Selection",
         "SELECT * FROM [LocationsQuery] ORDER BY [Report Class], [DESCRIPTION]"},
        {"Stock Classes", "", "Name", "Stock Class Selection",
         "SELECT * FROM [Stock Classes] ORDER BY [DESCRIPTION]"},
        {"Product Classes", "", "Name", "Product Class Selection",
         "SELECT * FROM [Product Classes] ORDER BY [DESCRIPTION]"},
        {"Name & Addresses", "", "ID", "Vendors by Company Name",
         "SELECT * FROM [Name & Addresses] ORDER BY [Company Name]"},
        {"Time Period Types", "", "Name", "Time Period Types",
         "SELECT * FROM [Time Period Types] ORDER BY [Name]"},
        {"Ledger Accounts", "", "Account Number", "Ledger Accounts",
         "SELECT * FROM [Chart of Accounts] ORDER BY [Account Number]"},
        {"POS Link Types", "", "Register Type", "POS Link Types",
         "SELECT * FROM [POS Register Types] ORDER BY [Register Type]"},
        {"Lists", "", "Combo Number", "Lists by Serial Number", "[Combo Number]"},
        {"Lists Selected for Deletion", "", "Combo Number", "Lists Selected for Deletion by Serial Number",
         "[Combo Number]"},
        {"Lists by ID", "", "Combo Number", "Lists by List ID", "[ID]"},
        {"Lists by Date", "", "Combo Number", "Lists by List Date", "[Date], [Combo Number]"},
        {"Lists Selected for Deletion by Date", "", "Combo Number",
         "Lists Selected for Deletion by List Date", "[Date], [Combo Number]"},
        {"Lists by Report Class", "", "Combo Number", "Lists by Report Class",
         "[Report Class Description], [Combo Number]"},
        {"Lists by Title", "", "Combo Number", "Lists by Title", "[Title], [Combo Number]"},
        {"Activity Types by Type", "S", "Code", "Activity Types by Type",
         "SELECT * FROM [Activity Types] WHERE [Available] = TRUE AND [Standard] = TRUE AND [Balance "
         "Forward] = False ORDER BY [Type]"},
        {"Activity Types by Type", "A", "Code", "Activity Types by Type",
         "SELECT * FROM [Activity Types] WHERE [Available] = TRUE ORDER BY [Type]"},
        {"Activity Types by Type", "P", "Code", "Activity Types by Type",
         "SELECT * FROM [Activity Types] WHERE [Available] = TRUE AND [Pricing] = TRUE AND [Balance "
         "Forward] = False ORDER BY [Type]"},
    };
    for (const Case& c : cases) {
        const QString name = QString::fromUtf8(c.source);
        // The filter is part of the trace because the activity source occurs three times under the
        // same name.
        SCOPED_TRACE(name.toStdString() + " " + c.filter);
        const GroupSource source = sourceNamed(name, QString::fromUtf8(c.filter));
        EXPECT_EQ(source.keyField, QString::fromUtf8(c.key));
        // Keys that are called numbers are text here too: a [Combo Number] such as RE00000007
        // starts with letters, so it must not be treated as a number and padded.
        EXPECT_FALSE(source.numericKey);
        EXPECT_EQ(source.title, QString::fromUtf8(c.title));
        // Only the activity source names a layout, and it is its own name. For the others a null
        // QString will do, since Qt treats null and empty strings as equal in a comparison.
        EXPECT_EQ(source.layoutName, name == u"Activity Types by Type" ? name : QString());
        const QString sql = QString::fromUtf8(c.sql);
        // "[ID]" is expanded to "SELECT * FROM [ListHeadersQuery] ORDER BY [ID]", while a text
        // that starts with SELECT is compared as it stands.
        EXPECT_EQ(source.sql(), sql.startsWith(u'[') ? QString::fromUtf8(lists) + sql : sql);
    }
}

// Puts the expected statement together from a head with its joins, an optional recipe filter and
// an order. Each of the 11 rows checks an item source and its recipe twin, so 22 sources are
// covered.
TEST(GroupSelectCatalogue, EveryItemSourceIsItsHeadJoinsFilterAndOrder)
{
    // The innermost joins, common to the four heads. The text closes one parenthesis more than it
    // opens: the one that each head opens before Locations. A head that leaves it out would give
    // unbalanced SQL.
    const QString core = QStringLiteral("(Items LEFT JOIN [Item Types] ON Items.[New File Type] = [Item "
                                        "Types].Number) ON Locations.Location = "
                                        "Items.Location) ON [Report Classes].Name = Items.[Report Class]");
    // The aliases are a contract with the grid layouts, which name RC and Loc as data fields.
    // Renaming one here and in the catalogue alone would leave those columns without their field.
    const QString columns =
        QStringLiteral("SELECT DISTINCTROW Items.*, [Item Types].Type, [Report Classes].Description AS RC, "
                       "Locations.Description AS Loc");
    // Ends without a trailing blank, so whatever is added to it has to begin with one.
    const QString plain =
        columns + QStringLiteral(" FROM [Report Classes] RIGHT JOIN (Locations RIGHT JOIN ") + core;
    // The extra table goes outermost: its parenthesis opens before [Report Classes] and closes
    // after the core, followed by its own ON condition. The alias SC feeds the first column of the
    // stock class layout.
    const QString stockClass =
        columns +
        QStringLiteral(", [Stock Classes].Description AS SC FROM [Stock Classes] RIGHT JOIN ([Report "
                       "Classes] RIGHT JOIN (Locations RIGHT JOIN ") +
        core + QStringLiteral(") ON [Stock Classes].Name = Items.[Stock Class]");
    // Same nesting as the stock class head, with PC as the alias that the product class layout
    // shows.
    const QString productClass =
        columns +
        QStringLiteral(", [Product Classes].Description AS PC FROM [Product Classes] RIGHT JOIN "
                       "([Report Classes] RIGHT JOIN (Locations RIGHT JOIN ") +
        core + QStringLiteral(") ON [Product Classes].Name = Items.[Product Class]");
    // Joins on the ID of the address, not on a name as the class tables do. Two rows below use it,
    // the vendor order and the vendor code order, since both sort by the company name.
    const QString vendor =
        columns +
        QStringLiteral(", [Name & Addresses].[Company Name] FROM [Name & Addresses] RIGHT JOIN "
                       "([Report Classes] RIGHT JOIN (Locations RIGHT JOIN ") +
        core + QStringLiteral(") ON [Name & Addresses].ID = Items.[Vendor ID]");

    struct Case {
        const char* items;
        const char* recipes;
        // Refers to one of the four local heads above, which live until the end of the test, so
        // the rows hold no copies of the long texts.
        const QString& head;
        const char* orderBy;
        const char* itemTitle;
        const char* recipeTitle;
    };
    // Each order contains both the item name and the record number, so rows that are alike in the
    // leading column, such as items of one location, still come in a settled order.
    const Case cases[] = {
        {"Items by Item Name", "Recipes by Item Name", plain, "[Item Name], [Record Number]",
         "Items by Item Name", "Recipes by Item Name"},
        {"Items by Record Number", "Recipes by Record Number", plain, "[Record Number], [Item Name]",
         "Items by Record Number", "Recipes by Record Number"},
        {"Items by Report Class", "Recipes by Report Class", plain,
         "[Report Classes].Description, [Item Name], [Record Number]",
         "Items by Report Class / Name / Number", "Recipes by Report Class / Name / Number"},
        {"Items by Stock Class", "Recipes by Stock Class", stockClass,
         "[Stock Classes].Description, [Item Name], [Record Number]", "Items by Stock Class / Name / Number",
         "Recipes by Stock Class / Name / Number"},
        {"Items by Product Class", "Recipes by Product Class", productClass,
         "[Product Classes].Description, [Item Name], [Record Number]",
         "Items by Product Class / Name / Number", "Recipes by Product Class / Name / Number"},
        {"Items by Location", "Recipes by Location", plain,
         "Locations.Description, Items.[Bin Number], [Item Name], [Record Number]",
         "Items by Location / Bin # /Name / Number", "Recipes by Location / Bin # /Name / Number"},
        {"Items by Period", "Recipes by Period", plain, "Items.[Period Type], [Item Name], [Record Number]",
         "Items by Period / Name / Number", "Recipes by Period / Name / Number"},
        {"Items by Vendor", "Recipes by Vendor", vendor,
         "[Name & Addresses].[Company Name], [Item Name], [Record Number]",
         "Items by Vendor / Bin # / Name / Number", "Recipes by Vendor / Bin # / Name / Number"},
        {"Items by Vendor Code", "Recipes by Vendor Code", vendor,
         "Items.[Vendor Item Part No], [Name & Addresses].[Company Name], [Item Name], [Record Number]",
         "Items by Vendor Item Code / Vendor / Name / Number",
         "Recipes by Vendor Item Code / Vendor / Name / Number"},
        {"Items by UPC Bar Code", "Recipes by UPC Bar Code", plain,
         "[UPC Bar Code], [Item Name], [Record Number]", "Items by UPC Bar Code / Name / Number",
         "Recipes by UPC Bar Code / Name / Number"},
        {"Items by POS Record Number", "Recipes by POS Record Number", plain,
         "Items.[POS Register Type], Items.[POS Register Number], Items.[POS Record Type], Items.[POS Record "
         "Number], [Item Name], [Record Number]",
         "Items by POS Reference", "Recipes by POS Reference"},
    };
    for (const Case& c : cases) {
        // Brings its own leading blank and the closing semicolon, so it has to be the last piece.
        const QString orderBy = QStringLiteral(" ORDER BY ") + QString::fromUtf8(c.orderBy) + u';';
        // Worked out for every row but used only for the recipe twin. The row is recognised by its
        // item name, because the POS pair is the one whose filter stops at type 3.
        const QString recipeFilter = QStringView(QString::fromUtf8(c.items)) == u"Items by POS Record Number"
                                         ? QStringLiteral(" WHERE [New File Type]=2 OR [New File Type]=3")
                                         : QStringLiteral(" WHERE [New File Type] BETWEEN 2 AND 4");
        // For the first row this gives "Items by Item Name" with the plain head and the order, and
        // "Recipes by Item Name" with the recipe filter in between.
        const std::tuple<const char*, const char*, QString> both[] = {
            {c.items, c.itemTitle, c.head + orderBy},
            {c.recipes, c.recipeTitle, c.head + recipeFilter + orderBy},
        };
        for (const auto& [name, title, sql] : both) {
            SCOPED_TRACE(name);
            const GroupSource source = sourceNamed(QString::fromUtf8(name));
            EXPECT_EQ(source.keyField, QStringLiteral("Record Number"));
            EXPECT_TRUE(source.numericKey);
            EXPECT_EQ(source.title, QString::fromUtf8(title));
            // Compared with the item name for both twins: a recipe source points to the item
            // layout, as there is no layout under a recipe name.
            EXPECT_EQ(source.layoutName, QString::fromUtf8(c.items));
            EXPECT_EQ(source.sql(), sql);
        }
    }
}

// A lookup that fails gives an empty optional rather than a default source, so callers have to
// test the result before using it.
TEST(GroupSelectCatalogue, NamesOutsideTheCatalogueDefineNothing)
{
    // Only the case differs from a known name, and that is enough to be refused.
    EXPECT_FALSE(GetSourceDefinition(QStringLiteral("items by item name"), {}));
    // The trailing blank counts as well; the name is not trimmed before it is compared.
    EXPECT_FALSE(GetSourceDefinition(QStringLiteral("Lists "), {}));
    // Here the name is known but the letter is not. The next check repeats the lookup with "P",
    // which shows that it is the filter that was turned down.
    EXPECT_FALSE(GetSourceDefinition(QStringLiteral("Activity Types by Type"), QStringLiteral("H")));
    EXPECT_TRUE(GetSourceDefinition(QStringLiteral("Activity Types by Type"), QStringLiteral("P")));
}

// The stored text is what links a choice to its row when a group is opened again, so its form must
// not change while stored groups exist.
TEST(GroupSelectCatalogue, ChoicesAreStoredByKey)
{
    // Three digits are filled up with six zeros to make nine. With a fixed length, numeric keys
    // sort as text in the same order as they do as numbers.
    EXPECT_EQ(selectionText(Value(qint32(123)), true), QStringLiteral("000000123"));
    EXPECT_EQ(selectionText(Value(QStringLiteral("Food")), false), QStringLiteral("Food"));
    // Blanks and quotes stay in place, because a trimmed or escaped text would no longer equal the
    // key it was taken from.
    EXPECT_EQ(selectionText(Value(QStringLiteral(" a\"b ")), false), QStringLiteral(" a\"b "));
}

// Spot checks of the captions and of a few column properties; the test after this one compares all
// columns of each layout.
TEST(GroupSelectLayouts, ColumnsFollowTheSource)
{
    // Reduces a layout to its captions in display order, so that ElementsAre checks the order as
    // well as the names.
    auto captions = [](const QString& layout) {
        QStringList found;
        for (const SelectionGridColumn& column : selectionGridLayout(layout))
            found << column.caption;
        return found;
    };
    EXPECT_THAT(captions(QStringLiteral("Stock Classes")), ElementsAre("Stock Class", "Type", "Short Name"));
    // Short Name carries the key field of the source but has no width, so the key is at hand in
    // the grid without being shown.
    EXPECT_EQ(selectionGridLayout(QStringLiteral("Stock Classes")).back().width, 0);
    EXPECT_THAT(
        captions(QStringLiteral("Items by Item Name")),
        ElementsAre("Item Name", "Number", "Type", "Vendor", "Report Class", "Location", "Member Type"));
    // The sort column moves to the front. The type column is also captioned "Item Type" here,
    // where the layout by item name says "Type", so one list cannot be made by just reordering the
    // other.
    EXPECT_THAT(
        captions(QStringLiteral("Items by Record Number")),
        ElementsAre("Number", "Item Name", "Item Type", "Vendor", "Report Class", "Location", "Member Type"));
    EXPECT_THAT(captions(QStringLiteral("Items by POS Record Number")),
                ElementsAre("POS Type", "POS #", "Rec Type", "Rec #", "Item Name", "Number", "Report Class",
                            "Member Type"));
    EXPECT_THAT(captions(QStringLiteral("Lists Selected for Deletion by Date")),
                ElementsAre("Date", "Serial Number", "Type Description", "List Title", "List ID",
                            "Report Class", "Posting Status"));
    // An unknown layout name gives an empty list instead of an error. The grid for a recipe source
    // therefore has to be looked up by the layoutName of the source, not by the source name.
    EXPECT_TRUE(selectionGridLayout(QStringLiteral("Recipes by Item Name")).empty());
    // Taken by value, so the column stays valid even if the returned list is a temporary. Index 1
    // is the second column, the record number, which is aligned to the right.
    const SelectionGridColumn number = selectionGridLayout(QStringLiteral("Items by Item Name"))[1];
    EXPECT_EQ(number.dataField, QStringLiteral("Record Number"));
    EXPECT_EQ(number.alignment, QLatin1Char('R'));
}

// Each column as caption|data field|width|alignment; a width of 0 is a hidden column.
TEST(GroupSelectLayouts, EveryLayoutHasItsColumns)
{
    // In this notation "Number|Record Number|8|R" is a column captioned Number that shows [Record
    // Number], 8 wide and aligned right. The seven list layouts hold the same seven columns and
    // differ only in their order, with the sort column in front. Recipe names have no row, since
    // they borrow the item layouts.
    const std::pair<const char*, const char*> cases[] = {
        {"Report Classes", "Report Class|Description|20|L; Type|Category|10|L; Short Name|Name|0|L"},
        {"Locations", "Report Class|RC Description|20|L; Location|Description|20|L"},
        {"Stock Classes", "Stock Class|Description|20|L; Type|Category|10|L; Short Name|Name|0|L"},
        {"Product Classes", "Product Class|Description|20|L; Type|Category|10|L; Short Name|Name|0|L"},
        {"Name & Addresses",
         "Company|Company Name|20|L; ID|ID|10|L; Last Name|Last Name|15|L; First Name|First Name|15|L"},
        {"Time Period Types", "Period Type Name|Name|20|L"},
        {"Ledger Accounts", "Account Number|Account Number|20|L; Description|Description|30|L"},
        {"POS Link Types", "Link Type|Register Type|20|L; POS Module|Module|25|L"},
        {"Lists",
         "Serial Number|Combo Number|14|L; Type Description|Description|22|L; List Title|Title|15|L; "
         "List ID|ID|13|L; Date|Date|8|L; Report Class|Report Class Description|18|L; Posting "
         "Status|Posting Message|15|L"},
        {"Lists Selected for Deletion",
         "Serial Number|Combo Number|14|L; Type Description|Description|22|L; List Title|Title|15|L; List "
         "ID|ID|13|L; Date|Date|8|L; Report Class|Report Class Description|18|L; Posting Status|Posting "
         "Message|15|L"},
        {"Lists by ID",
         "List ID|ID|13|L; Serial Number|Combo Number|14|L; Type Description|Description|22|L; "
         "List Title|Title|15|L; Date|Date|8|L; Report Class|Report Class Description|18|L; "
         "Posting Status|Posting Message|15|L"},
        {"Lists by Date",
         "Date|Date|8|L; Serial Number|Combo Number|14|L; Type Description|Description|22|L; "
         "List Title|Title|15|L; List ID|ID|13|L; Report Class|Report Class Description|18|L; "
         "Posting Status|Posting Message|15|L"},
        {"Lists Selected for Deletion by Date",
         "Date|Date|8|L; Serial Number|Combo Number|14|L; Type Description|Description|22|L; List "
         "Title|Title|15|L; List ID|ID|13|L; Report Class|Report Class Description|18|L; Posting "
         "Status|Posting Message|15|L"},
        {"Lists by Report Class",
         "Report Class|Report Class Description|18|L; Serial Number|Combo Number|14|L; Type "
         "Description|Description|22|L; List Title|Title|15|L; List ID|ID|13|L; Date|Date|8|L; Posting "
         "Status|Posting Message|15|L"},
        {"Lists by Title", "List Title|Title|15|L; Serial Number|Combo Number|14|L; Type "
                           "Description|Description|22|L; List ID|ID|13|L; Date|Date|8|L; Report "
                           "Class|Report Class Description|18|L; Posting Status|Posting Message|15|L"},
        {"Items by Item Name", "Item Name|Item Name|20|L; Number|Record Number|8|R; Type|Type|17|L; "
                               "Vendor|Vendor ID|10|L; Report Class|RC|15|L; Location|Loc|15|L; Member "
                               "Type|Member Type|15|L"},
        {"Items by Record Number", "Number|Record Number|8|R; Item Name|Item Name|20|L; Item Type|Type|17|L; "
                                   "Vendor|Vendor ID|10|L; Report Class|RC|15|L; Location|Loc|15|L; Member "
                                   "Type|Member Type|15|L"},
        {"Items by Report Class", "Report Class|RC|15|L; Item Name|Item Name|20|L; Number|Record Number|8|R; "
                                  "Item Type|Type|17|L; Vendor|Vendor ID|10|L; Location|Loc|15|L; Member "
                                  "Type|Member Type|15|L"},
        {"Items by Stock Class", "Stock Class|SC|25|L; Item Name|Item Name|20|L; Number|Record Number|8|R; "
                                 "Item Type|Type|17|L; Vendor|Vendor ID|10|L; Report Class|RC|15|L; "
                                 "Location|Loc|15|L; Member Type|Member Type|15|L"},
        {"Items by Product Class", "Product Class|PC|25|L; Item Name|Item Name|20|L; Number|Record "
                                   "Number|8|R; Item Type|Type|17|L; Vendor|Vendor ID|10|L; Report "
                                   "Class|RC|15|L; Location|Loc|15|L; Member Type|Member Type|15|L"},
        {"Items by Location", "Location|Loc|25|L; Bin #|Bin Number|10|L; Item Name|Item Name|20|L; "
                              "Number|Record Number|8|R; Item Type|Type|17|L; Vendor|Vendor ID|10|L; Report "
                              "Class|RC|15|L; Member Type|Member Type|15|L"},
        {"Items by Period", "Period|Period Type|12|L; Item Name|Item Name|20|L; Number|Record Number|8|R; "
                            "Item Type|Type|17|L; Vendor|Vendor ID|10|L; Report Class|RC|15|L; "
                            "Location|Loc|15|L; Member Type|Member Type|15|L"},
        {"Items by Vendor", "Vendor|Company Name|15|L; Item Code|Vendor Item Part No|15|L; Item Name|Item "
                            "Name|20|L; Number|Record Number|8|R; Item Type|Type|17|L; Report Class|RC|15|L; "
                            "Location|Loc|15|L; Member Type|Member Type|15|L"},
        {"Items by Vendor Code", "Item Code|Vendor Item Part No|15|L; Vendor|Company Name|10|L; Item "
                                 "Name|Item Name|20|L; Number|Record Number|8|R; Item Type|Type|17|L; Report "
                                 "Class|RC|15|L; Location|Loc|15|L; Member Type|Member Type|15|L"},
        {"Items by UPC Bar Code", "UPC Bar Code|UPC Bar Code|17|L; Item Name|Item Name|20|L; Number|Record "
                                  "Number|8|R; Item Type|Type|17|L; Vendor|Vendor ID|10|L; Report "
                                  "Class|RC|15|L; Location|Loc|15|L; Member Type|Member Type|15|L"},
        {"Items by POS Record Number",
         "POS Type|POS Register Type|12|L; POS #|POS Register Number|12|L; Rec Type|POS Record Type|12|L; "
         "Rec "
         "#|POS Record Number|12|L; Item Name|Item Name|20|L; Number|Record Number|8|R; Report "
         "Class|RC|15|L; Member Type|Member Type|15|L"},
        {"Activity Types by Type", "Activity Type|Type|30|L; Type Code|Code|6|C; Notes|Notes|60|L"},
    };
    for (const auto& [layout, expected] : cases) {
        QStringList found;
        // Writes the real columns in the notation of the table, so a single comparison catches a
        // column that is lost, added, moved or changed.
        for (const SelectionGridColumn& column : selectionGridLayout(QString::fromUtf8(layout)))
            found << QStringList{column.caption, column.dataField, QString::number(column.width),
                                 QString(column.alignment)}
                         .join(u'|');
        EXPECT_EQ(found.join(QStringLiteral("; ")), QString::fromUtf8(expected)) << layout;
    }
}

// GoogleTest builds a new fixture object for each test, so the constructor has the company open
// before the test body runs.
class GroupSelectCompanyTest : public ShellTest {
protected:
    GroupSelectCompanyTest() { openSampleCompany(); }
};

// Walks each source together with its key query. GroupSelection can only number rows correctly if
// both return the same rows in the same order.
TEST_F(GroupSelectCompanyTest, EverySourceOpensUpdatableWithItsKeysInOrder)
{
    db::Database& company = session.dbCompany;
    // Makes sure the list sources have a row whatever the sample company holds; otherwise the
    // count check below could stop the test. The combo number is the type followed by the serial
    // number in eight digits.
    company.execute(
        QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title]) "
                       "VALUES ('RE', 7, 'RE00000007', 'Monday')"));
    // Rows that sort alike must still be numbered in the order the grid shows them.
    for (const char* name : {"Zeta", "Alpha", "Mid"})
        company.execute(
            QStringLiteral("INSERT INTO [Report Classes] ([Name], [Description], [Category]) VALUES "
                           "(?, 'Same', 'Food')"),
            {Value(QString::fromLatin1(name))});
    for (const QString& name : allSources) {
        SCOPED_TRACE(name.toStdString());
        const GroupSource source = sourceNamed(name);
        db::Recordset rows = company.openRecordset(source.sql());
        // With no rows the loop below would pass without comparing a single key.
        ASSERT_GT(rows.recordCount(), 0);
        // Choosing a row sets its mark and its line number, so both fields must stay updatable
        // even where the statement joins several tables.
        EXPECT_TRUE(rows.fieldInfo(rows.fieldPosition(u"Mark Status")).updatable);
        EXPECT_TRUE(rows.fieldInfo(rows.fieldPosition(u"Line")).updatable);
        // The key is expected in the first column, whatever its field is called, which is why it
        // is read by position below.
        db::Recordset keys = company.openRecordset(source.keySql(), db::RecordsetType::Snapshot);
        for (; !rows.eof(); rows.moveNext(), keys.moveNext()) {
            // Ends the test when the key query runs out first, before a value is read past its
            // end. The check after the loop covers the opposite case, a key query with rows left
            // over.
            ASSERT_FALSE(keys.eof());
            EXPECT_EQ(keys.value(0), rows.value(source.keyField));
        }
        EXPECT_TRUE(keys.eof());
    }
}

// Takes each source through choosing all, opening the group again and clearing it. The source name
// also serves as the group name, so each source works on a stored set of its own.
TEST_F(GroupSelectCompanyTest, EverySourceTakesTheBulkCommands)
{
    db::Database& company = session.dbCompany;
    company.execute(
        QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title]) "
                       "VALUES ('RE', 7, 'RE00000007', 'Monday')"));
    for (const QString& name : allSources) {
        SCOPED_TRACE(name.toStdString());
        const GroupSource source = sourceNamed(name);
        // The expected count comes from the rows themselves, so the test does not depend on how
        // much data the sample company holds.
        const qint32 rows =
            qint32(company.openRecordset(source.sql(), db::RecordsetType::Snapshot).recordCount());
        GroupSelection selection(company, source, name);
        // Activation comes before the first command; for this group, in which nothing has been
        // chosen yet, it returns false.
        EXPECT_FALSE(selection.activate());
        selection.chooseAll();
        EXPECT_EQ(selection.selectedCount(), rows);
        // A second object on the same group knows nothing of the first one's memory, so its count
        // can only be right if chooseAll has written the choices to the database.
        GroupSelection reopened(company, source, name);
        reopened.activate();
        EXPECT_EQ(reopened.selectedCount(), rows);
        // Read with the statement of the source, so that the line numbers are checked in the order
        // the grid shows: 1 for the first row, then rising by one without a gap.
        db::Recordset marked = company.openRecordset(source.sql(), db::RecordsetType::Snapshot);
        qint32 line = 0;
        for (; !marked.eof(); marked.moveNext()) {
            EXPECT_EQ(marked.value(u"Line"), Value(++line));
            EXPECT_EQ(marked.value(u"Mark Status"), Value(QStringLiteral("Y")));
        }
        // Cleared through the second object, which has only loaded the choices and not made them.
        // Afterwards the group must have no row left in [Selections].
        reopened.unchooseAll();
        EXPECT_EQ(company
                      .openRecordset(QStringLiteral("SELECT * FROM [Selections] WHERE [Group] = ?"),
                                     db::RecordsetType::Snapshot, {Value(name)})
                      .recordCount(),
                  0);
    }
}

// 32767 is the largest signed 16-bit number, so a count kept in such a type would overflow here.
TEST_F(GroupSelectCompanyTest, TheCountGoesPast32767)
{
    db::Database& company = session.dbCompany;
    // Each pass adds a copy of every item with its number raised by the highest one so far: 1, 2,
    // 3 gain 4, 5, 6, so no number occurs twice. Nine passes multiply the items by 512, which
    // passes 32767 if the sample starts with at least 64 items.
    for (int doubling = 0; doubling < 9; ++doubling)
        company.execute(
            QStringLiteral("INSERT INTO Items ([Record Number], [Item Name], [New File Type]) SELECT "
                           "[Record Number] + (SELECT Max([Record Number]) FROM Items), [Item Name], "
                           "[New File Type] FROM Items"),
            db::OnRowError::Fail);
    GroupSelection selection(company, sourceNamed(QStringLiteral("Items by Record Number")),
                             QStringLiteral("Big"));
    selection.activate();
    selection.chooseAll();
    const qint32 items = qint32(company.openRecordset(QStringLiteral("Items")).recordCount());
    // Stops the test if the sample company has become too small, as it would otherwise pass
    // without reaching the limit.
    ASSERT_GT(items, 32767);
    EXPECT_EQ(selection.selectedCount(), items);
    // The first count was made while choosing; this one is made from the stored group and has to
    // get past the limit as well.
    GroupSelection reopened(company, sourceNamed(QStringLiteral("Items by Record Number")),
                            QStringLiteral("Big"));
    reopened.activate();
    EXPECT_EQ(reopened.selectedCount(), items);
}

} // namespace
