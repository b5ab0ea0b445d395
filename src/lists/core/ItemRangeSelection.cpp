/*
 * Holds two fixed tables, one of item sort orders and one of item selection criteria, and hands
 * out their entries as query fragments. Both are indexed by the same number, so entry k of one
 * table belongs with entry k of the other. A caller takes the FROM and ORDER BY texts from
 * GetItemSortSQL and the set name and key field from GetItemRangeSelection, and joins them into
 * its own item query. Numbers outside the tables give an empty optional.
 */
#include "lists/core/ItemRangeSelection.h"

namespace vesk::lists {

namespace {

// One row of the sort table, as plain literals; GetItemSortSQL copies all but the caption into an
// ItemSortSql.
struct SortOrder {
    const char* caption;
    const char* orderBy;
    // Starts with a comma and the section column, or directly with FROM where the sort has no
    // sections, so a caller's column list must not end in a comma.
    const char* from;
    // Written with brackets in some rows and without in others; a caller that reads the column by
    // name has to strip them. Empty means no sections.
    const char* descriptionField;
};

// The LEFT JOIN keeps items whose location has no row in Locations; their description is null. The
// text ends without a blank, so what follows must begin with one.
const char* const locationFrom =
    ", [Locations].Description FROM (Items LEFT JOIN Locations ON Items.[Location] = Locations.Location)";
// Shared by both vendor sorts, which differ only in their ORDER BY. The table name needs its
// brackets because of the blanks and the ampersand.
const char* const vendorFrom =
    ", [Name & Addresses].[Company Name] FROM (Items LEFT JOIN [Name & Addresses] ON "
    "Items.[Vendor ID] = [Name & Addresses].[ID])";

// The texts are used exactly as written, trailing blanks included.
const SortOrder sortOrders[ItemSortCount] = {
    {"Location + Item Name", "[Locations].[Description], [Items].[Item Name]", locationFrom, "Description"},
    {"Stock Class + Item Name", "[Stock Classes].Description, [Items].[Item Name]",
     ", [Stock Classes].Description FROM (Items LEFT JOIN [Stock Classes] ON Items.[Stock Class] = [Stock "
     "Classes].[Name])",
     "Description"},
    {"Product Class + Item Name", "[Product Classes].Description, [Items].[Item Name]",
     ", [Product Classes].Description FROM (Items LEFT JOIN [Product Classes] ON Items.[Product Class] = "
     "[Product Classes].[Name])",
     "Description"},
    {"Item Record Number", "[Items].[Record Number]", "FROM Items ", ""},
    {"Item Name", "[Items].[Item Name]", "FROM Items ", ""},
    {"Location + Bin Number", "[Locations].[Description], [Bin Number], [Items].[Item Name]",
     ", [Locations].Description FROM (Items LEFT JOIN Locations ON Items.[Location] = Locations.Location) ",
     "Description"},
    {"Vendor + Item Name", "[Name & Addresses].[Company Name], [Items].[Item Name]", vendorFrom,
     "[Company Name]"},
    {"Vendor + Vendor Part No",
     "[Name & Addresses].[Company Name], [Items].[Vendor Item Part No], [Items].[Item Name]", vendorFrom,
     "[Company Name]"},
    {"Period Type + Item Name", "[Items].[Period Type], [Items].[Item Name]", ", [Period Type] FROM Items",
     "Period Type"},
    {"POS Type + Reg No + Rec Type + Rec No",
     "[Items].[POS Register Type], [Items].[POS Register Number], [Items].[POS Record Type], [POS Record "
     "Number], [Items].[Item Name]",
     ", [POS Register Type] FROM Items", "[POS Register Type]"},
    {"UPC Bar Code", "[Items].[UPC Bar Code], [Items].[Item Name]", "FROM Items ", ""},
};

// One row of the criteria table: where the chosen keys are kept, how to list them, and which item
// field they are compared with.
struct Criterion {
    // Different in each row, so two criteria over the same source, such as the two for locations,
    // keep separate sets.
    const char* setPrefix;
    const char* sourceCaption;
    // The set name is pasted between this text and queryAfter, so this one must end with an
    // opening quote and the other begin with the closing one.
    const char* queryBefore;
    const char* queryAfter;
    // Begins with a comma, so it can be appended to a column list; empty where the keys are record
    // numbers.
    const char* itemFieldList;
    // Held without brackets, so a caller has to quote it: Stock Class contains a blank.
    const char* fieldName;
    // False for criteria 3, 4 and 10, whose keys are record numbers kept as text and must be
    // turned into numbers before they are compared.
    bool keysAreText;
};

// The LEFT JOIN also lists set rows that match no location, such as the whole-range marker, with a
// null description.
const char* const locationSetBefore =
    "SELECT DISTINCTROW Selections.*, Locations.Description FROM Selections LEFT "
    "JOIN Locations ON Selections.Selection = Locations.Location WHERE [Group] = '";
const char* const locationSetAfter = "' ORDER BY Locations.Description";
const char* const vendorSetBefore =
    "SELECT DISTINCTROW Selections.*, [Name & Addresses].[Company Name] FROM Selections LEFT JOIN [Name & "
    "Addresses] ON Selections.Selection = [Name & Addresses].ID WHERE [Group] = '";
const char* const vendorSetAfter = "' ORDER BY [Name & Addresses].[Company Name]";
// For sets listed by the key itself. Keys are ordered as text, so record number "10" comes before
// "9".
const char* const plainSetBefore = "SELECT * FROM Selections WHERE [Group] = '";
const char* const plainSetAfter = "' ORDER BY Selection";

// Keep the order in step with sortOrders. A surplus row fails to compile, but a missing one
// compiles and leaves null pointers. The item name and bar code rows join through Val because
// their keys are text while record numbers are numeric, and their INNER JOIN drops set rows that
// match no item.
const Criterion criteria[ItemSortCount] = {
    {"ListLineAddLoc", "Locations", locationSetBefore, locationSetAfter, ", [Items].[Location]", "Location",
     true},
    {"ListLineAddSC", "Stock Classes",
     "SELECT DISTINCTROW Selections.*, [Stock Classes].Description FROM Selections LEFT JOIN [Stock Classes] "
     "ON "
     "Selections.Selection = [Stock Classes].Name WHERE [Group] = '",
     "' ORDER BY [Stock Classes].Description", ", [Items].[Stock Class]", "Stock Class", true},
    {"ListLineAddPC", "Product Classes",
     "SELECT DISTINCTROW Selections.*, [Product Classes].Description FROM Selections LEFT JOIN [Product "
     "Classes] "
     "ON Selections.Selection = [Product Classes].Name WHERE [Group] = '",
     "' ORDER BY [Product Classes].Description", ", [Items].[Product Class]", "Product Class", true},
    {"ListLineAddIRN", "Items by Record Number", plainSetBefore, plainSetAfter, "", "Record Number", false},
    {"ListLineAddName", "Items by Item Name",
     "SELECT Items.[Item Name], * FROM Selections INNER JOIN Items ON Val(Selections.Selection) = "
     "Items.[Record "
     "Number] WHERE ((Selections.Group='",
     "')) ORDER BY Items.[Item Name];", "", "Record Number", false},
    {"ListLineAddLBN", "Locations", locationSetBefore, locationSetAfter, ", [Items].[Location]", "Location",
     true},
    {"ListLineAddVEN", "Name & Addresses", vendorSetBefore, vendorSetAfter, ", [Items].[Vendor ID]",
     "Vendor ID", true},
    {"ListLineAddVVP", "Name & Addresses", vendorSetBefore, vendorSetAfter, ", [Items].[Vendor ID]",
     "Vendor ID", true},
    {"ListLineAddPER", "Time Period Types", plainSetBefore, plainSetAfter, ", [Items].[Period Type]",
     "Period Type", true},
    {"ListLineAddPOS", "POS Link Types", plainSetBefore, plainSetAfter, ", [Items].[POS Register Type]",
     "POS Register Type", true},
    {"ListLineAddUPC", "Items by UPC Bar Code",
     "SELECT Items.[UPC Bar Code], * FROM Selections INNER JOIN Items ON Val(Selections.Selection) = "
     "Items.[Record Number] WHERE ((Selections.Group='",
     "')) ORDER BY Items.[UPC Bar Code];", "", "Record Number", false},
};

} // namespace

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::array<QString, ItemSortCount>& itemSortCaptions()
{
    static const std::array<QString, ItemSortCount> captions = [] {
        std::array<QString, ItemSortCount> all;
        for (int order = 0; order < ItemSortCount; ++order)
            all[std::size_t(order)] = QString::fromUtf8(sortOrders[order].caption);
        return all;
    }();
    return captions;
}

std::optional<ItemSortSql> GetItemSortSQL(int sortOrder)
{
    // Needed because the number can come straight from a stored setup field, and an index outside
    // the table would read past it.
    if (sortOrder < 0 || sortOrder >= ItemSortCount)
        return std::nullopt;
    const SortOrder& order = sortOrders[sortOrder];
    // Sort 4, for example, gives "FROM Items " and an empty section column, while sort 0 gives a
    // text starting with ", [Locations].Description" and the column Description.
    return ItemSortSql{.orderBy = QString::fromUtf8(order.orderBy),
                       .from = QString::fromUtf8(order.from),
                       .descriptionField = QString::fromUtf8(order.descriptionField)};
}

std::optional<ItemRangeSelection> GetItemRangeSelection(int criterion, const QString& suffix)
{
    if (criterion < 0 || criterion >= ItemSortCount)
        return std::nullopt;
    const Criterion& chosen = criteria[criterion];
    // Criterion 3 with an empty suffix gives the set ListLineAddIRN and the query SELECT * FROM
    // Selections WHERE [Group] = 'ListLineAddIRN' ORDER BY Selection. A suffix gives a caller a
    // set of its own under the same criterion.
    const QString setName = QString::fromUtf8(chosen.setPrefix) + suffix;
    return ItemRangeSelection{.setName = setName,
                              .sourceCaption = QString::fromUtf8(chosen.sourceCaption),
                              .itemFieldList = QString::fromUtf8(chosen.itemFieldList),
                              .fieldName = QString::fromUtf8(chosen.fieldName),
                              .keysAreText = chosen.keysAreText,
                              .setQuery = QString::fromUtf8(chosen.queryBefore) + setName +
                                          QString::fromUtf8(chosen.queryAfter)};
}

} // namespace vesk::lists
