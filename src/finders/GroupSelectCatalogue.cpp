/*
 * Turns a source name into the pieces of a SQL statement and puts those pieces together. Two
 * constant tables hold the fixed wording: one for sources that read a single table or query, one
 * for the item sources and their recipe twins; the activity types are built apart because their
 * filter depends on a second argument. GetSourceDefinition searches them and returns a GroupSource
 * by value, from which sql, keySql and rowCondition derive their texts on demand. The helpers at
 * the end turn a row's key into its stored text and recognise the marker values.
 */
#include "finders/GroupSelectCatalogue.h"

#include <array>

#include "platform/db/Database.h"
#include "platform/runtime/Format.h"

namespace vesk::finders {

namespace {

// A source that selects "*" without a filter. `keyField` and `table` are bare names, since keySql
// quotes the names it uses, while `from` and `orderBy` go into the statement as they stand and so
// carry their own brackets. `table` and `from` can differ: the list sources name List Headers as
// their table but read [ListHeadersQuery].
struct TableSource {
    const char16_t* name;
    const char16_t* keyField;
    const char16_t* title;
    const char16_t* table;
    const char16_t* from;
    const char16_t* orderBy;
};

// "Lists by Title" sorts by [Title], the column its layout shows and every other list view sorts by.
constexpr std::array tableSources{
    TableSource{u"Report Classes", u"Name", u"Report Class Selection", u"Report Classes", u"[Report Classes]",
                u"[DESCRIPTION]"},
    TableSource{u"Locations", u"Location", u"Location Selection", u"Locations", u"[LocationsQuery]",
                u"[Report Class], [DESCRIPTION]"},
    TableSource{u"Stock Classes", u"Name", u"Stock Class Selection", u"Stock Classes", u"[Stock Classes]",
                u"[DESCRIPTION]"},
    TableSource{u"Product Classes", u"Name", u"Product Class Selection", u"Product Classes",
                u"[Product Classes]", u"[DESCRIPTION]"},
    TableSource{u"Name & Addresses", u"ID", u"Vendors by Company Name", u"Name & Addresses",
                u"[Name & Addresses]", u"[Company Name]"},
    TableSource{u"Time Period Types", u"Name", u"Time Period Types", u"Time Period Types",
                u"[Time Period Types]", u"[Name]"},
    TableSource{u"Ledger Accounts", u"Account Number", u"Ledger Accounts", u"Chart of Accounts",
                u"[Chart of Accounts]", u"[Account Number]"},
    TableSource{u"POS Link Types", u"Register Type", u"POS Link Types", u"POS Register Types",
                u"[POS Register Types]", u"[Register Type]"},
    TableSource{u"Lists", u"Combo Number", u"Lists by Serial Number", u"List Headers", u"[ListHeadersQuery]",
                u"[Combo Number]"},
    TableSource{u"Lists Selected for Deletion", u"Combo Number",
                u"Lists Selected for Deletion by Serial Number", u"List Headers", u"[ListHeadersQuery]",
                u"[Combo Number]"},
    TableSource{u"Lists by ID", u"Combo Number", u"Lists by List ID", u"List Headers", u"[ListHeadersQuery]",
                u"[ID]"},
    TableSource{u"Lists by Date", u"Combo Number", u"Lists by List Date", u"List Headers",
                u"[ListHeadersQuery]", u"[Date], [Combo Number]"},
    TableSource{u"Lists Selected for Deletion by Date", u"Combo Number",
                u"Lists Selected for Deletion by List Date", u"List Headers", u"[ListHeadersQuery]",
                u"[Date], [Combo Number]"},
    TableSource{u"Lists by Report Class", u"Combo Number", u"Lists by Report Class", u"List Headers",
                u"[ListHeadersQuery]", u"[Report Class Description], [Combo Number]"},
    TableSource{u"Lists by Title", u"Combo Number", u"Lists by Title", u"List Headers", u"[ListHeadersQuery]",
                u"[Title], [Combo Number]"},
};

// Which extra table an item source joins around the common ones. Plain already brings item types,
// report classes and locations; the others each add one table and one column from it.
enum class ItemHead { Plain, StockClass, ProductClass, Vendor };

// One ordering of the items, offered under two source names. Both names share the joins and the
// sort; the recipe name adds a filter and has its own title.
struct ItemSource {
    const char16_t* itemName;
    const char16_t* recipeName;
    ItemHead head;
    const char16_t* orderBy;
    const char16_t* itemTitle;
    const char16_t* recipeTitle;
};

// The head must join whatever table the sort names: an entry ordered by [Stock
// Classes].Description works only with ItemHead::StockClass. Each sort includes both the item name
// and the record number, so two items of the same name in one report class still come out in
// record number order.
constexpr std::array itemSources{
    ItemSource{u"Items by Item Name", u"Recipes by Item Name", ItemHead::Plain,
               u"[Item Name], [Record Number]", u"Items by Item Name", u"Recipes by Item Name"},
    ItemSource{u"Items by Record Number", u"Recipes by Record Number", ItemHead::Plain,
               u"[Record Number], [Item Name]", u"Items by Record Number", u"Recipes by Record Number"},
    ItemSource{u"Items by Report Class", u"Recipes by Report Class", ItemHead::Plain,
               u"[Report Classes].Description, [Item Name], [Record Number]",
               u"Items by Report Class / Name / Number", u"Recipes by Report Class / Name / Number"},
    ItemSource{u"Items by Stock Class", u"Recipes by Stock Class", ItemHead::StockClass,
               u"[Stock Classes].Description, [Item Name], [Record Number]",
               u"Items by Stock Class / Name / Number", u"Recipes by Stock Class / Name / Number"},
    ItemSource{u"Items by Product Class", u"Recipes by Product Class", ItemHead::ProductClass,
               u"[Product Classes].Description, [Item Name], [Record Number]",
               u"Items by Product Class / Name / Number", u"Recipes by Product Class / Name / Number"},
    ItemSource{u"Items by Location", u"Recipes by Location", ItemHead::Plain,
               u"Locations.Description, Items.[Bin Number], [Item Name], [Record Number]",
               u"Items by Location / Bin # /Name / Number", u"Recipes by Location / Bin # /Name / Number"},
    ItemSource{u"Items by Period", u"Recipes by Period", ItemHead::Plain,
               u"Items.[Period Type], [Item Name], [Record Number]", u"Items by Period / Name / Number",
               u"Recipes by Period / Name / Number"},
    ItemSource{u"Items by Vendor", u"Recipes by Vendor", ItemHead::Vendor,
               u"[Name & Addresses].[Company Name], [Item Name], [Record Number]",
               u"Items by Vendor / Bin # / Name / Number", u"Recipes by Vendor / Bin # / Name / Number"},
    ItemSource{
        u"Items by Vendor Code", u"Recipes by Vendor Code", ItemHead::Vendor,
        u"Items.[Vendor Item Part No], [Name & Addresses].[Company Name], [Item Name], [Record Number]",
        u"Items by Vendor Item Code / Vendor / Name / Number",
        u"Recipes by Vendor Item Code / Vendor / Name / Number"},
    ItemSource{u"Items by UPC Bar Code", u"Recipes by UPC Bar Code", ItemHead::Plain,
               u"[UPC Bar Code], [Item Name], [Record Number]", u"Items by UPC Bar Code / Name / Number",
               u"Recipes by UPC Bar Code / Name / Number"},
    ItemSource{u"Items by POS Record Number", u"Recipes by POS Record Number", ItemHead::Plain,
               u"Items.[POS Register Type], Items.[POS Register Number], Items.[POS Record Type], "
               u"Items.[POS Record Number], [Item Name], [Record Number]",
               u"Items by POS Reference", u"Recipes by POS Reference"},
};

QString text(const char16_t* literal)
{
    return QString::fromUtf16(literal);
}

// Leaves `filter`, `terminator` and `layoutName` empty and the key as text, so rowCondition gives
// "True" and the grid is laid out by the source's own name.
GroupSource tableSource(const TableSource& entry)
{
    GroupSource source;
    source.keyField = text(entry.keyField);
    source.title = text(entry.title);
    source.table = text(entry.table);
    source.selectList = QStringLiteral("*");
    source.from = text(entry.from);
    source.orderBy = text(entry.orderBy);
    return source;
}

// The class letter is compared exactly, so "s" gives nothing, just as an unknown source name does.
// "S" and "P" leave out the balance-forward types; "A" keeps them.
std::optional<GroupSource> activityTypes(const QString& strSQLFilter)
{
    QString filter;
    if (strSQLFilter == u"S")
        filter = QStringLiteral("[Available] = TRUE AND [Standard] = TRUE AND [Balance Forward] = False");
    else if (strSQLFilter == u"A")
        filter = QStringLiteral("[Available] = TRUE");
    else if (strSQLFilter == u"P")
        filter = QStringLiteral("[Available] = TRUE AND [Pricing] = TRUE AND [Balance Forward] = False");
    else
        return std::nullopt;
    GroupSource source;
    source.keyField = QStringLiteral("Code");
    source.title = QStringLiteral("Activity Types by Type");
    source.layoutName = source.title;
    source.table = QStringLiteral("Activity Types");
    source.selectList = QStringLiteral("*");
    source.from = QStringLiteral("[Activity Types]");
    source.filter = filter;
    source.orderBy = QStringLiteral("[Type]");
    return source;
}

// Builds the joins from the inside out, around the fragment `items`. With `recipes` false no
// filter is set, so the item sources list the recipes among the other items.
GroupSource itemSource(const ItemSource& entry, bool recipes)
{
    static const QString columns =
        QStringLiteral("DISTINCTROW Items.*, [Item Types].Type, [Report Classes].Description AS RC, "
                       "Locations.Description AS Loc");
    // This fragment ends with the join condition for [Report Classes], so it must directly follow
    // "[Report Classes] RIGHT JOIN ". The joins all keep the Items side: an item whose location,
    // type or report class has no match still gets its row, with Null in the joined columns.
    static const QString items = QStringLiteral(
        "(Locations RIGHT JOIN (Items LEFT JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number) "
        "ON Locations.Location = Items.Location) ON [Report Classes].Name = Items.[Report Class]");

    GroupSource source;
    source.keyField = QStringLiteral("Record Number");
    source.numericKey = true;
    source.title = text(recipes ? entry.recipeTitle : entry.itemTitle);
    // The item name is used for recipes too, so "Recipes by Location" is shown with the columns of
    // "Items by Location".
    source.layoutName = text(entry.itemName);
    source.table = QStringLiteral("Items");
    switch (entry.head) {
    case ItemHead::Plain:
        source.selectList = columns;
        source.from = QStringLiteral("[Report Classes] RIGHT JOIN ") + items;
        break;
    case ItemHead::StockClass:
        source.selectList = columns + QStringLiteral(", [Stock Classes].Description AS SC");
        // The bracket opened before [Report Classes] is closed after `items`, which makes the
        // common joins the right-hand side; an item without a stock class is therefore kept. The
        // product class and vendor cases nest in the same way.
        source.from = QStringLiteral("[Stock Classes] RIGHT JOIN ([Report Classes] RIGHT JOIN ") + items +
                      QStringLiteral(") ON [Stock Classes].Name = Items.[Stock Class]");
        break;
    case ItemHead::ProductClass:
        source.selectList = columns + QStringLiteral(", [Product Classes].Description AS PC");
        source.from = QStringLiteral("[Product Classes] RIGHT JOIN ([Report Classes] RIGHT JOIN ") + items +
                      QStringLiteral(") ON [Product Classes].Name = Items.[Product Class]");
        break;
    case ItemHead::Vendor:
        source.selectList = columns + QStringLiteral(", [Name & Addresses].[Company Name]");
        source.from = QStringLiteral("[Name & Addresses] RIGHT JOIN ([Report Classes] RIGHT JOIN ") + items +
                      QStringLiteral(") ON [Name & Addresses].ID = Items.[Vendor ID]");
        break;
    }
    // An item of type 4 thus appears in "Recipes by Item Name" but not in "Recipes by POS Record
    // Number", and one of type 1 in neither. The test can use `itemName` because both names of a
    // pair sit in one entry.
    if (recipes) {
        // Recipes are the item types 2 to 4; a recipe by its point-of-sale record is a sold one (2 or 3).
        source.filter = QStringView(entry.itemName) == u"Items by POS Record Number"
                            ? QStringLiteral("[New File Type]=2 OR [New File Type]=3")
                            : QStringLiteral("[New File Type] BETWEEN 2 AND 4");
    }
    source.orderBy = text(entry.orderBy);
    source.terminator = QStringLiteral(";");
    return source;
}

} // namespace

// ORDER BY is added unconditionally, so a source must have an `orderBy`. "Report Classes" gives
// SELECT * FROM [Report Classes] ORDER BY [DESCRIPTION].
QString GroupSource::sql() const
{
    QString sql = QStringLiteral("SELECT ") + selectList + QStringLiteral(" FROM ") + from;
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    return sql + QStringLiteral(" ORDER BY ") + orderBy + terminator;
}

// Repeats the FROM, WHERE and ORDER BY of sql so that the keys line up with the rows shown, but
// leaves out the terminator. A select list of exactly "*" is taken as the sign of a source without
// joins of its own.
QString GroupSource::keySql() const
{
    // Qualified where the joins bring more than one table.
    const QString key = selectList == u"*"
                            ? db::quoteIdentifier(keyField)
                            : db::quoteIdentifier(table) + u'.' + db::quoteIdentifier(keyField);
    QString sql = QStringLiteral("SELECT ") + key + QStringLiteral(" FROM ") + from;
    if (!filter.isEmpty())
        sql += QStringLiteral(" WHERE ") + filter;
    return sql + QStringLiteral(" ORDER BY ") + orderBy;
}

// The brackets keep an OR together when a caller adds a further condition: without them, "[New
// File Type]=2 OR [New File Type]=3" followed by AND would bind the addition to the second half
// only.
QString GroupSource::rowCondition() const
{
    return filter.isEmpty() ? QStringLiteral("True") : u'(' + filter + u')';
}

// The filter argument matters to the activity types alone; the other sources ignore it.
std::optional<GroupSource> GetSourceDefinition(const QString& strSourceObject, const QString& strSQLFilter)
{
    for (const TableSource& entry : tableSources)
        if (strSourceObject == QStringView(entry.name))
            return tableSource(entry);
    if (strSourceObject == u"Activity Types by Type")
        return activityTypes(strSQLFilter);
    for (const ItemSource& entry : itemSources) {
        if (strSourceObject == QStringView(entry.itemName))
            return itemSource(entry, false);
        if (strSourceObject == QStringView(entry.recipeName))
            return itemSource(entry, true);
    }
    return std::nullopt;
}

// The fixed width makes stored numbers sort as text in number order: 45 becomes "000000045" and
// stands before "000000123".
QString selectionText(const Value& key, bool numericKey)
{
    if (key.isNull())
        return {};
    return numericKey ? vb::Format(key, u"000000000") : key.toText();
}

// Letter case is ignored here, unlike in source names, so "~markall" counts as a marker. An empty
// selection does not.
bool isMarkerSelection(QStringView selection)
{
    return selection.compare(markAllSelection, Qt::CaseInsensitive) == 0 ||
           selection.compare(useCostSelection, Qt::CaseInsensitive) == 0;
}

} // namespace vesk::finders
