/*
 * Picks the grid columns for a layout name by comparing it with each known name in turn and
 * building the list for the first match. The names are those GroupSource gives: its `layoutName`,
 * or the source's own name when that is empty. Each column is bound by field name to a column of
 * the source's statement, so a field or alias renamed in the catalogue must be renamed here as
 * well. Columns that several layouts share are defined once, ahead of the layouts that use them.
 */
#include "finders/GroupSelectLayouts.h"

#include <initializer_list>

#include <QStringList>

namespace vesk::finders {

namespace {

// The literal form of a grid column, in the order the conversion below passes its members on.
// `alignment` is one letter: 'L', 'R' or 'C' in these layouts.
struct Column {
    const char16_t* caption;
    const char16_t* dataField;
    int width;
    char16_t alignment;
};

std::vector<SelectionGridColumn> columns(std::initializer_list<Column> list)
{
    std::vector<SelectionGridColumn> layout;
    for (const Column& column : list)
        layout.push_back({QString::fromUtf16(column.caption), QString::fromUtf16(column.dataField),
                          column.width, QChar(column.alignment)});
    return layout;
}

// The three class tables share their field names, so only the first caption differs. Name, their
// key field, is included at width 0.
std::vector<SelectionGridColumn> classLayout(const char16_t* caption)
{
    return columns({{caption, u"Description", 20, u'L'},
                    {u"Type", u"Category", 10, u'L'},
                    {u"Short Name", u"Name", 0, u'L'}});
}

} // namespace

std::vector<SelectionGridColumn> selectionGridLayout(const QString& layoutName)
{
    if (layoutName == u"Report Classes")
        return classLayout(u"Report Class");
    if (layoutName == u"Stock Classes")
        return classLayout(u"Stock Class");
    if (layoutName == u"Product Classes")
        return classLayout(u"Product Class");
    if (layoutName == u"Locations")
        return columns(
            {{u"Report Class", u"RC Description", 20, u'L'}, {u"Location", u"Description", 20, u'L'}});
    if (layoutName == u"Name & Addresses")
        return columns({{u"Company", u"Company Name", 20, u'L'},
                        {u"ID", u"ID", 10, u'L'},
                        {u"Last Name", u"Last Name", 15, u'L'},
                        {u"First Name", u"First Name", 15, u'L'}});
    if (layoutName == u"Time Period Types")
        return columns({{u"Period Type Name", u"Name", 20, u'L'}});
    if (layoutName == u"Ledger Accounts")
        return columns(
            {{u"Account Number", u"Account Number", 20, u'L'}, {u"Description", u"Description", 30, u'L'}});
    if (layoutName == u"POS Link Types")
        return columns({{u"Link Type", u"Register Type", 20, u'L'}, {u"POS Module", u"Module", 25, u'L'}});

    // The list layouts put their sort column first.
    const Column serial{u"Serial Number", u"Combo Number", 14, u'L'};
    const Column type{u"Type Description", u"Description", 22, u'L'};
    const Column title{u"List Title", u"Title", 15, u'L'};
    const Column id{u"List ID", u"ID", 13, u'L'};
    const Column date{u"Date", u"Date", 8, u'L'};
    const Column reportClass{u"Report Class", u"Report Class Description", 18, u'L'};
    const Column posting{u"Posting Status", u"Posting Message", 15, u'L'};
    // The deletion selections hold the same kind of rows as the full lists and share their layout.
    // All the list layouts use the same seven columns; only the order changes.
    if (layoutName == u"Lists" || layoutName == u"Lists Selected for Deletion")
        return columns({serial, type, title, id, date, reportClass, posting});
    if (layoutName == u"Lists by ID")
        return columns({id, serial, type, title, date, reportClass, posting});
    if (layoutName == u"Lists by Date" || layoutName == u"Lists Selected for Deletion by Date")
        return columns({date, serial, type, title, id, reportClass, posting});
    if (layoutName == u"Lists by Report Class")
        return columns({reportClass, serial, type, title, id, date, posting});
    if (layoutName == u"Lists by Title")
        return columns({title, serial, type, id, date, reportClass, posting});

    // RC and Loc are the aliases the item statement gives to the report class and location
    // descriptions. The plain item fields hold only the codes those tables are joined on, so
    // binding to them would show codes. `vendor` shows the ID, because most item sources do not
    // join the addresses.
    const Column name{u"Item Name", u"Item Name", 20, u'L'};
    const Column number{u"Number", u"Record Number", 8, u'R'};
    const Column itemType{u"Item Type", u"Type", 17, u'L'};
    const Column vendor{u"Vendor", u"Vendor ID", 10, u'L'};
    const Column rc{u"Report Class", u"RC", 15, u'L'};
    const Column location{u"Location", u"Loc", 15, u'L'};
    const Column member{u"Member Type", u"Member Type", 15, u'L'};
    if (layoutName == u"Items by Item Name")
        return columns({name, number, {u"Type", u"Type", 17, u'L'}, vendor, rc, location, member});
    if (layoutName == u"Items by Record Number")
        return columns({number, name, itemType, vendor, rc, location, member});
    if (layoutName == u"Items by Report Class")
        return columns({rc, name, number, itemType, vendor, location, member});
    // SC exists only in the statement that joins [Stock Classes], so this column cannot be used in
    // other item layouts; the same goes for PC and the product classes below.
    if (layoutName == u"Items by Stock Class")
        return columns(
            {{u"Stock Class", u"SC", 25, u'L'}, name, number, itemType, vendor, rc, location, member});
    if (layoutName == u"Items by Product Class")
        return columns(
            {{u"Product Class", u"PC", 25, u'L'}, name, number, itemType, vendor, rc, location, member});
    // Location and bin number lead because the source sorts by them in that order. The shared
    // `location` column is left out, as Loc is already shown here at a greater width.
    if (layoutName == u"Items by Location")
        return columns({{u"Location", u"Loc", 25, u'L'},
                        {u"Bin #", u"Bin Number", 10, u'L'},
                        name,
                        number,
                        itemType,
                        vendor,
                        rc,
                        member});
    if (layoutName == u"Items by Period")
        return columns(
            {{u"Period", u"Period Type", 12, u'L'}, name, number, itemType, vendor, rc, location, member});
    // The two vendor sources join the addresses, so their layouts show Company Name in place of
    // the ID in `vendor`.
    const Column itemCode{u"Item Code", u"Vendor Item Part No", 15, u'L'};
    if (layoutName == u"Items by Vendor")
        return columns(
            {{u"Vendor", u"Company Name", 15, u'L'}, itemCode, name, number, itemType, rc, location, member});
    if (layoutName == u"Items by Vendor Code")
        return columns(
            {itemCode, {u"Vendor", u"Company Name", 10, u'L'}, name, number, itemType, rc, location, member});
    if (layoutName == u"Items by UPC Bar Code")
        return columns({{u"UPC Bar Code", u"UPC Bar Code", 17, u'L'},
                        name,
                        number,
                        itemType,
                        vendor,
                        rc,
                        location,
                        member});
    // The four POS columns stand in the order the source sorts by: register type, register number,
    // record type, record number.
    if (layoutName == u"Items by POS Record Number")
        return columns({{u"POS Type", u"POS Register Type", 12, u'L'},
                        {u"POS #", u"POS Register Number", 12, u'L'},
                        {u"Rec Type", u"POS Record Type", 12, u'L'},
                        {u"Rec #", u"POS Record Number", 12, u'L'},
                        name,
                        number,
                        rc,
                        member});
    if (layoutName == u"Activity Types by Type")
        return columns({{u"Activity Type", u"Type", 30, u'L'},
                        {u"Type Code", u"Code", 6, u'C'},
                        {u"Notes", u"Notes", 60, u'L'}});
    // An unknown name gives no columns. The "Recipes by ..." names end here too, since recipe
    // sources carry the matching item name as their layout; so does an empty name, which the
    // caller must first replace with the source's name.
    return {};
}

} // namespace vesk::finders
