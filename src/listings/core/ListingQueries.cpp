/*
 * Builds the SQL that picks and sorts items for a listing from a fixed table of 17 orders. A
 * statement is put together from a shared column list, a FROM list grown one lookup join at a
 * time, a condition where one is needed, and the chosen order's ORDER BY text. An order reads a
 * set either as item numbers or, when it has a class table, as codes of that table. Set names and
 * record numbers travel as parameters, while table and field names come from the constants here.
 * Callers test an order with isListingOrder first.
 */
#include "listings/core/ListingQueries.h"

#include <array>

namespace vesk::listings {

namespace {

// A class table joined to the items for an order's sequence, beyond the report class, location and
// product class that every query joins.
enum class ExtraJoin { None, StockClasses, Vendors };

// How a class order finds its items: the class table, its code field and the item field holding it.
struct ClassFrame {
    const char16_t* table;
    const char16_t* code;
    // Differs from the code field's name in places: product classes are matched by their Name
    // against the item's Product Class.
    const char16_t* itemField;
};

struct Order {
    // Null for a class order, so the frame has to be tested before this is used.
    const char16_t* selectedOrderBy; // an item order's sequence over a selection
    const char16_t* everyOrderBy;    // the sequence over the whole file, and a class order's
    // Has to name the table whenever a sequence sorts by a stock class or vendor column, or the
    // ORDER BY would refer to a table outside the FROM list.
    ExtraJoin join;
    // The recipes of the order over the whole file are types 2 and 3 only.
    bool menuAndBatchOnly;
    ClassFrame frame; // table null: an item order
};

constexpr ClassFrame noFrame{nullptr, nullptr, nullptr};

// The position is the setup's order number, so entries must not be moved or removed. Where a class
// is sorted on, the whole-file sequence often uses the description and an item selection the code:
// order 8 sorts the file by [Product Classes].Description but a selection by Items.[Product
// Class].
const std::array<Order, 17> orders{{
    {u"Items.[Item Name], Items.[Record Number]", u"Items.[Item Name], Items.[Record Number]",
     ExtraJoin::None, false, noFrame},
    {u"Items.[Record Number], Items.[Item Name]", u"Items.[Record Number], Items.[Item Name]",
     ExtraJoin::None, false, noFrame},
    {u"Items.[Location], Items.[Bin Number], Items.[Item Name], Items.[Record Number]",
     u"Locations.Description, Items.[Bin Number], Items.[Item Name], Items.[Record Number]", ExtraJoin::None,
     false, noFrame},
    {nullptr,
     u"Locations.Description, Items.[Bin Number], Items.[Item Name], Items.[Record Number]",
     ExtraJoin::None,
     false,
     {u"Locations", u"Location", u"Location"}},
    {u"Items.[Period Type], Items.[Item Name], Items.[Record Number]",
     u"Items.[Period Type], Items.[Item Name], Items.[Record Number]", ExtraJoin::None, false, noFrame},
    {nullptr,
     u"Items.[Period Type], Items.[Item Name], Items.[Record Number]",
     ExtraJoin::None,
     false,
     {u"Time Period Types", u"Name", u"Period Type"}},
    {u"Items.[POS Register Type], Items.[POS Register Number], Items.[POS Record Type], "
     u"Items.[POS Record Number], Items.[Item Name], Items.[Record Number]",
     u"Items.[POS Register Type], Items.[POS Register Number], Items.[POS Record Type], "
     u"Items.[POS Record Number], Items.[Item Name], Items.[Record Number]",
     ExtraJoin::None, false, noFrame},
    {nullptr,
     u"[Product Classes].Description, Items.[Item Name], Items.[Record Number]",
     ExtraJoin::None,
     true,
     {u"Product Classes", u"Name", u"Product Class"}},
    {u"Items.[Product Class], Items.[Item Name], Items.[Record Number]",
     u"[Product Classes].Description, Items.[Item Name], Items.[Record Number]", ExtraJoin::None, true,
     noFrame},
    {nullptr,
     u"[Report Classes].Description, Items.[Item Name], Items.[Record Number]",
     ExtraJoin::None,
     false,
     {u"Report Classes", u"Name", u"Report Class"}},
    {u"Items.[Report Class], Items.[Item Name], Items.[Record Number]",
     u"[Report Classes].Description, Items.[Item Name], Items.[Record Number]", ExtraJoin::None, false,
     noFrame},
    {nullptr,
     u"[Stock Classes].Description, Items.[Item Name], Items.[Record Number]",
     ExtraJoin::StockClasses,
     true,
     {u"Stock Classes", u"Name", u"Stock Class"}},
    {u"Items.[Stock Class], Items.[Item Name], Items.[Record Number]",
     u"[Stock Classes].Description, Items.[Item Name], Items.[Record Number]", ExtraJoin::StockClasses, true,
     noFrame},
    {u"Items.[UPC Bar Code], Items.[Item Name], Items.[Record Number]",
     u"Items.[UPC Bar Code], Items.[Item Name], Items.[Record Number]", ExtraJoin::None, false, noFrame},
    {u"Items.[Vendor ID], Items.[Vendor Item Part No], Items.[Item Name], Items.[Record Number]",
     u"[Name & Addresses].[Company Name], Items.[Vendor Item Part No], Items.[Item Name], "
     u"Items.[Record Number]",
     ExtraJoin::Vendors, true, noFrame},
    {u"Items.[Vendor Item Part No], Items.[Item Name], Items.[Record Number]",
     u"Items.[Vendor Item Part No], [Name & Addresses].[Company Name], Items.[Item Name], "
     u"Items.[Record Number]",
     ExtraJoin::Vendors, false, noFrame},
    {nullptr,
     u"[Name & Addresses].[Company Name], Items.[Vendor Item Part No], Items.[Item Name], "
     u"Items.[Record Number]",
     ExtraJoin::Vendors,
     true,
     {u"Name & Addresses", u"ID", u"Vendor ID"}},
}};

// A class order over a selection follows the sequence of the whole file, except for vendors: by the
// vendor's code.
const char16_t* classSelectionOrderBy(int order)
{
    // The ID column is available because order 16 joins the vendors.
    if (order == 16)
        return u"[Name & Addresses].ID, Items.[Item Name], Items.[Record Number]";
    return orders[std::size_t(order)].everyOrderBy;
}

// Ends with FROM and a blank, so a source can be appended directly.
const QString columns =
    QStringLiteral("SELECT Items.*, [Item Types].[Short Type] AS [Listing Short Type], [Item Types].[Type] "
                   "AS [Listing Type], "
                   "[Report Classes].Description AS [Listing RC], Locations.Description AS [Listing Loc], "
                   "[Product Classes].Description AS [Listing PC] FROM ");

// A join added to a FROM list; a list that already joins is put in parentheses first.
QString joined(const QString& from, QStringView join)
{
    // The first join to "Items" needs no parentheses. The second turns "Items LEFT JOIN A ON x"
    // into "(Items LEFT JOIN A ON x) LEFT JOIN B ON y", so each join has two clear operands. A
    // source that already joins, such as a selection, is wrapped from the first lookup on.
    const QString left = from.contains(u" JOIN ") ? QStringLiteral("(") + from + u')' : from;
    return left + u' ' + join.toString();
}

// The lookups joined to a source that holds the items, each keeping every row of the source.
QString withLookups(const QString& source, ExtraJoin join)
{
    // Left joins keep an item whose type or class is missing from its lookup table. The codes in a
    // lookup table have to be unique, since a code found twice would give the item two rows.
    QString from = joined(source, u"LEFT JOIN [Item Types] ON Items.[New File Type] = [Item Types].Number");
    from = joined(from, u"LEFT JOIN [Report Classes] ON [Report Classes].Name = Items.[Report Class]");
    from = joined(from, u"LEFT JOIN Locations ON Locations.Location = Items.Location");
    from = joined(from, u"LEFT JOIN [Product Classes] ON [Product Classes].Name = Items.[Product Class]");
    if (join == ExtraJoin::StockClasses)
        from = joined(from, u"LEFT JOIN [Stock Classes] ON [Stock Classes].Name = Items.[Stock Class]");
    else if (join == ExtraJoin::Vendors)
        from = joined(from, u"LEFT JOIN [Name & Addresses] ON [Name & Addresses].ID = Items.[Vendor ID]");
    return from;
}

} // namespace

bool isListingOrder(int order)
{
    return order >= 0 && order < int(orders.size());
}

OrderFrame orderFrame(int order)
{
    // Q_ASSERT does nothing in a release build, so the range check remains the caller's duty.
    Q_ASSERT(isListingOrder(order));
    return orders[std::size_t(order)].frame.table ? OrderFrame::Classes : OrderFrame::Items;
}

ListingQuery everyItemQuery(int order, ItemKinds kinds)
{
    Q_ASSERT(isListingOrder(order));
    const Order& chosen = orders[std::size_t(order)];
    QString sql = columns + withLookups(QStringLiteral("Items"), chosen.join);
    // For ItemKinds::Every no condition is added and the whole file is read. For recipes, order 7
    // takes types 2 and 3, while order 0 takes 2, 3 and 4.
    if (kinds == ItemKinds::Recipes)
        sql += chosen.menuAndBatchOnly ? QStringLiteral(" WHERE Items.[New File Type] IN (2, 3)")
                                       : QStringLiteral(" WHERE Items.[New File Type] IN (2, 3, 4)");
    sql += QStringLiteral(" ORDER BY ") + QString::fromUtf16(chosen.everyOrderBy);
    return {sql, {}};
}

// The type restriction of menuAndBatchOnly is not applied here: a selection can bring in items of
// any type, whichever order is chosen.
ListingQuery selectedItemsQuery(int order, const QString& set)
{
    Q_ASSERT(isListingOrder(order));
    const Order& chosen = orders[std::size_t(order)];
    // An item order starts from Selections, which stores its entries as text, so Val turns "12"
    // into 12 to match the record number. The left join keeps an entry without an item as a row of
    // Nulls, which the caller has to skip.
    if (!chosen.frame.table) {
        // Each row of the set is one record, found item or not.
        return {columns +
                    withLookups(QStringLiteral("Selections LEFT JOIN Items ON Items.[Record Number] = "
                                               "Val(Selections.Selection)"),
                                chosen.join) +
                    QStringLiteral(" WHERE Selections.[Group] = ? ORDER BY ") +
                    QString::fromUtf16(chosen.selectedOrderBy),
                {Value(set)}};
    }
    const QString table = QStringLiteral("[") + QString::fromUtf16(chosen.frame.table) + u']';
    const QString code = table + QStringLiteral(".[") + QString::fromUtf16(chosen.frame.code) + u']';
    // For order 9 the condition takes items whose Report Class is among the set's codes. The inner
    // join drops codes that are not in the class table. Using IN instead of joining the set to the
    // items keeps an item to one row even when the set holds its code twice.
    return {columns + withLookups(QStringLiteral("Items"), chosen.join) + QStringLiteral(" WHERE Items.[") +
                QString::fromUtf16(chosen.frame.itemField) + QStringLiteral("] IN (SELECT ") + code +
                QStringLiteral(" FROM Selections INNER JOIN ") + table +
                QStringLiteral(" ON Selections.Selection = ") + code +
                QStringLiteral(" WHERE Selections.[Group] = ?) ORDER BY ") +
                QString::fromUtf16(classSelectionOrderBy(order)),
            {Value(set)}};
}

ListingQuery oneItemQuery(qint32 recordNumber)
{
    // No order is involved, so the lookups behind the shared columns are enough and no extra join
    // is needed.
    return {columns + withLookups(QStringLiteral("Items"), ExtraJoin::None) +
                QStringLiteral(" WHERE Items.[Record Number] = ?"),
            {Value(recordNumber)}};
}

} // namespace vesk::listings
