/*
 * Turns a control name and a sort number into the data a finder needs: the SQL for its rows, the
 * grid columns, the captions, the search column and the supporting table. No database is opened
 * here; the results are plain values built from constant tables and string tests. The sort number
 * links the lookups: the position of an entry in lookupSortEntries is the sort that
 * itemMainLookupLayout orders by and finderSearchColumn searches on, so those three must change
 * together. Control names are compared whole, and small predicates group the fields that share a
 * table.
 */
#include "items/core/ItemFinderLayouts.h"

#include <algorithm>
#include <map>

#include "items/core/FieldHelp.h"

namespace vesk::items {

namespace {

// The item name field has a search column here but no layout, no sort entries and no supporting
// table, so finderSearchColumn is the one lookup that tests for it.
const QString itemNameContext = QStringLiteral("txtNameName");

// The class and location layouts pass width 0 for their short name, the code that positionField
// compares, so that the grid carries the code without showing it. std::nullopt is a different
// request and must not be replaced by 0.
FinderColumn column(const char* caption, const char* field, std::optional<int> width,
                    const char* alignment = "L")
{
    return {QString::fromLatin1(caption), QString::fromLatin1(field), width, QString::fromLatin1(alignment)};
}

// The remembered sort is keyed by the context passed in, so a caller that passes another field's
// name shares that field's row, as the unit fields do.
QString source(const QString& context)
{
    return entrySettingSource(itemMainWindowNumber, context);
}

// The three class tables share their layouts: by description, or by category and description.
void classLayout(LookupFinderLayout& layout, int sort, const char* table, const char* caption)
{
    const QString from = QStringLiteral("SELECT * FROM [") + QString::fromLatin1(table) + u']';
    const char* shortName = "Short Name";
    // There is no final else: with sort 2, for example, the record source, columns and finder
    // caption stay empty, while the sort and edit captions the caller has already set remain.
    if (sort == 0) {
        layout.recordSource = from + QStringLiteral(" ORDER BY [Description]");
        layout.columns = {column(caption, "Description", std::nullopt), column("Type", "Category", 10),
                          column(shortName, "Name", 0)};
        layout.finderCaption = QString::fromLatin1(caption) + QStringLiteral(" &Finder");
    } else if (sort == 1) {
        layout.recordSource = from + QStringLiteral(" ORDER BY [Category], [Description]");
        layout.columns = {column("Type", "Category", 6), column(caption, "Description", std::nullopt),
                          column(shortName, "Name", 0)};
        // Unlike the caption of sort 0, this one does not name the table, so the three class
        // fields show the same text here.
        layout.finderCaption = QStringLiteral("Class Category &Finder");
    }
}

// Takes the start of the statement from the caller because the item's own field adds a WHERE
// clause to it. That clause must be complete by now, since ORDER BY is appended here and nothing
// may follow it.
void locationLayout(LookupFinderLayout& layout, int sort, const QString& from)
{
    if (sort == 0) {
        layout.recordSource = from + QStringLiteral(" ORDER BY [Description], [RC Description]");
        layout.columns = {column("Location", "Description", 20), column("Report Class", "RC Description", 20),
                          column("Short Name", "Location", 0)};
        layout.finderCaption = QStringLiteral("Location &Finder");
    } else if (sort == 1) {
        layout.recordSource = from + QStringLiteral(" ORDER BY [RC Description], [Description]");
        layout.columns = {column("Report Class", "RC Description", 20), column("Location", "Description", 20),
                          column("Short Name", "Location", 0)};
        layout.finderCaption = QStringLiteral("Report Class &Finder");
    }
}

void vendorLayout(LookupFinderLayout& layout, int sort)
{
    const QString from = QStringLiteral("SELECT * FROM [Name & Addresses]");
    // The four columns are built once and merely rearranged below, so a column keeps its width in
    // whichever sort it appears. The column sorted on comes first.
    const FinderColumn company = column("Company", "Company Name", 20);
    const FinderColumn id = column("ID", "ID", 10);
    const FinderColumn last = column("Last Name", "Last Name", 15);
    const FinderColumn first = column("First Name", "First Name", 15);
    if (sort == 0) {
        layout.recordSource = from + QStringLiteral(" ORDER BY [Company Name]");
        layout.columns = {company, id, last, first};
        layout.finderCaption = QStringLiteral("Company &Finder");
    } else if (sort == 1) {
        layout.recordSource = from + QStringLiteral(" ORDER BY [ID]");
        layout.columns = {id, company, last, first};
        layout.finderCaption = QStringLiteral("Company ID &Finder");
    } else if (sort == 2) {
        // Vendors with the same last name are ordered by first name and then by company, which is
        // what the sort entry "Name, Company" promises.
        layout.recordSource = from + QStringLiteral(" ORDER BY [Last Name], [First Name], [Company Name]");
        layout.columns = {last, first, company, id};
        layout.finderCaption = QStringLiteral("Last Name &Finder");
    }
}

// Both sorts list the same rows; they differ in the order and in which of the two columns leads
// the grid.
void preferenceLayout(LookupFinderLayout& layout, int sort)
{
    const FinderColumn code = column("Rank Code", "Preference Rank", 7);
    const FinderColumn description = column("Description", "Description", 30);
    if (sort == 0) {
        layout.recordSource = QStringLiteral("SELECT * FROM [Preference Ranks] ORDER BY [Preference Rank]");
        layout.columns = {code, description};
        layout.finderCaption = QStringLiteral("Rank Code &Finder");
    } else if (sort == 1) {
        layout.recordSource = QStringLiteral("SELECT * FROM [Preference Ranks] ORDER BY [Description]");
        layout.columns = {description, code};
        layout.finderCaption = QStringLiteral("Rank Description &Finder");
    }
}

const std::map<QString, QString>& measureFields()
{
    // The letter cannot be derived from the start of a name: txtConverUseUnit is a U field, while
    // txtConverUseUnit1 and txtConverUseUnit2 are W fields. A new measure field therefore needs
    // its own entry. The map is built on the first call and lives until the program ends, so the
    // returned reference stays valid.
    static const std::map<QString, QString> fields{
        {QStringLiteral("txtConverUseUnit1"), QStringLiteral("W")},
        {QStringLiteral("txtConverUseUnit2"), QStringLiteral("W")},
        {QStringLiteral("txtConverUse"), QStringLiteral("W")},
        {QStringLiteral("txtConverFullUnits"), QStringLiteral("W")},
        {QStringLiteral("txtConverVolUseUnit1"), QStringLiteral("V")},
        {QStringLiteral("txtConverVolUseUnit2"), QStringLiteral("V")},
        {QStringLiteral("txtConverUseVol"), QStringLiteral("V")},
        {QStringLiteral("txtConverUnitUseUnit1"), QStringLiteral("U")},
        {QStringLiteral("txtConverUnitUseUnit2"), QStringLiteral("U")},
        {QStringLiteral("txtConverUseUnit"), QStringLiteral("U")},
    };
    return fields;
}

// The report class field counts as a class field despite its txtLoc prefix, because its table has
// the same Description and Category columns as the other two.
bool isClassField(const QString& context)
{
    return context == u"txtClassesStock" || context == u"txtClassesProduct" || context == u"txtLocReport";
}

// The two fields read the same query, but the item's own field is filtered by report class and the
// group settings' field is not; itemMainLookupLayout tells them apart by position.
bool isLocationField(const QString& context)
{
    return context == u"txtLocLocation" || context == u"txtLink(0)";
}

bool isVendorField(const QString& context)
{
    return context == u"txtVendorVendor" || context == u"txtLink(1)";
}

} // namespace

bool isUnitNameField(const QString& context)
{
    return context == u"txtPurchPurchaseUnit" || context == u"txtConverPurchase" ||
           context == u"txtConverStock";
}

// Also serves as the test for a measure field: callers use the empty result as "no" and need no
// separate predicate.
std::optional<QString> measureTypeOfField(const QString& context)
{
    const auto found = measureFields().find(context);
    if (found == measureFields().end())
        return std::nullopt;
    return found->second;
}

// Works in two steps. The table supplies captions and position for the fields listed in it; the
// chain of tests below then fills in rows and columns for the chosen sort. A new field that is
// added to the table but not to the chain ends in the last else and gets no layout at all.
std::optional<LookupFinderLayout> itemMainLookupLayout(const QString& context, int sort,
                                                       const QString& reportClassLiteral)
{
    // The lookup fields over the classes, periods, locations, vendors and preference ranks: their
    // captions, the code their finder stands on, and whether it notes the item it was laid out for.
    struct LookupField {
        const char* context;
        const char* sortCaption;
        const char* editCaption;
        const char* positionField;
        LookupPosition position;
        bool notesLookupItem;
    };
    // The contexts are unique, so the order of the rows does not matter. Unit and measure fields
    // are left out because each group shares one set of captions, which its branch below sets
    // directly.
    static const LookupField fields[] = {
        {"txtClassesStock", "Stock Class S&ort", "&Edit Stock Classes", "[Name]", LookupPosition::StockClass,
         true},
        {"txtClassesProduct", "Product Class S&ort", "&Edit Product Classes", "[Name]",
         LookupPosition::ProductClass, true},
        {"txtLocReport", "Report Class S&ort", "&Edit Report Classes", "[Name]", LookupPosition::ReportClass,
         true},
        {"txtClassesPeriod", "Period S&ort", "&Edit Update Periods", "[Name]", LookupPosition::FieldItself,
         false},
        {"txtLocLocation", "Location S&ort", "&Edit Locations", "[Location]", LookupPosition::Location, true},
        {"txtLink(0)", "Location S&ort", "&Edit Locations", "[Location]", LookupPosition::LinkLocation, true},
        {"txtVendorVendor", "Vendor Company S&ort", "&Edit Vendors", "[ID]", LookupPosition::Vendor, false},
        {"txtLink(1)", "Vendor Company S&ort", "&Edit Vendors", "[ID]", LookupPosition::LinkVendor, false},
        {"txtPurchPreferenceRank", "Preference Code S&ort", "&Edit Preference Codes", "[Preference Rank]",
         LookupPosition::Preference, true},
    };
    LookupFinderLayout layout;
    // A first value that holds for all fields except the unit fields, whose branch replaces it.
    layout.settingsSource = source(context);
    const auto field =
        std::find_if(std::begin(fields), std::end(fields), [&context](const LookupField& field) {
            return context == QLatin1String(field.context);
        });
    // Finding no row is normal for unit and measure fields. They keep the defaults of the layout:
    // position FieldItself and no noting of the item.
    if (field != std::end(fields)) {
        layout.sortCaption = QString::fromLatin1(field->sortCaption);
        layout.editCaption = QString::fromLatin1(field->editCaption);
        layout.positionField = QString::fromLatin1(field->positionField);
        layout.position = field->position;
        layout.notesLookupItem = field->notesLookupItem;
    }
    if (context == u"txtClassesStock") {
        classLayout(layout, sort, "Stock Classes", "Stock Class");
    } else if (context == u"txtClassesProduct") {
        classLayout(layout, sort, "Product Classes", "Product Class");
    } else if (context == u"txtLocReport") {
        classLayout(layout, sort, "Report Classes", "Report Class");
    } else if (context == u"txtClassesPeriod") {
        // The sort is not looked at, here or in the unit and measure branches, because these
        // fields offer a single sort. Whatever number was remembered, the rows still come.
        layout.recordSource = QStringLiteral("SELECT * FROM [Time Period Types] ORDER BY [Name]");
        layout.columns = {column("Period Type Name", "Name", std::nullopt),
                          column("Length", "Length", 10, "R"),
                          column("Lenght Period", "Period", std::nullopt)};
        layout.finderCaption = QStringLiteral("Period Name &Finder");
    } else if (isLocationField(context)) {
        // The item's own location is one of its report class or of none: "Not Set", or no report class
        // at all, as a location added without one is stored. The group settings may name any location.
        QString from = QStringLiteral("SELECT * FROM [LocationsQuery] ");
        // The position was set from the table above, so this test depends on that step having run.
        // The literal is joined into the SQL as it stands and must arrive with its quotes: 'Bar'
        // gives [Report Class] = 'Bar', followed by the ORDER BY of locationLayout. It is ignored
        // for every other context.
        if (layout.position == LookupPosition::Location)
            from += QStringLiteral(" WHERE [Report Class] = 'Not Set' or [Report Class] Is Null or "
                                   "[Report Class] = ") +
                    reportClassLiteral + u' ';
        locationLayout(layout, sort, from);
    } else if (isVendorField(context)) {
        vendorLayout(layout, sort);
    } else if (context == u"txtPurchPreferenceRank") {
        preferenceLayout(layout, sort);
    } else if (isUnitNameField(context)) {
        // One row remembers the sort of the three unit fields.
        layout.settingsSource = source(QStringLiteral("txtPurchPurchaseUnit"));
        layout.sortCaption = QStringLiteral("Unit Names");
        layout.editCaption = QStringLiteral("&Edit Unit Names");
        layout.positionField = QStringLiteral("[Unit Name]");
        layout.recordSource = QStringLiteral("SELECT * FROM [Unit Names] ORDER BY [Unit Name]");
        layout.columns = {column("Unit Name", "Unit Name", 10)};
        layout.finderCaption = QStringLiteral("Unit Name &Finder");
    } else if (const std::optional<QString> type = measureTypeOfField(context)) {
        // One lookup both recognises the field and yields its letter. For txtConverVolUseUnit1 the
        // letter is V, and the statement below selects the rows where [Measure Type] = 'V'. The
        // letter comes from the constant map, so it needs no escaping between the quotes.
        layout.sortCaption = QStringLiteral("Measure Names");
        layout.editCaption = QStringLiteral("&Edit Measures");
        layout.positionField = QStringLiteral("[Unit Name]");
        layout.recordSource = QStringLiteral("SELECT * FROM [Use Units] WHERE [Measure Type] = '") + *type +
                              QStringLiteral("' ORDER BY [Unit Name]");
        layout.columns = {column("Measure Name", "Unit Name", 10), column("Type", "Measure Type", 5, "C"),
                          column("Conversion Description", "LCD Conversion Desc", std::nullopt),
                          column("LCD Conversion", "LCD Conversion", 15, "R"),
                          column("LCD Abbr.", "LCD Unit Abbr", std::nullopt)};
        layout.finderCaption = QStringLiteral("Measure Name &Finder");
    } else {
        // Reached by the item name field too; the settings source already filled in is dropped
        // with the layout.
        return std::nullopt;
    }
    return layout;
}

// The order of the texts is part of the contract, as the position chosen becomes the sort number.
// For a vendor field "Name, Company" stands at position 2, and vendorLayout orders by last name
// for sort 2. Inserting an entry in the middle would shift the meaning of sorts already
// remembered.
QStringList lookupSortEntries(const QString& context)
{
    if (isClassField(context))
        return {QStringLiteral("Description"), QStringLiteral("Category, Description")};
    if (context == u"txtClassesPeriod")
        return {QStringLiteral("Period Name")};
    if (isLocationField(context))
        return {QStringLiteral("Location"), QStringLiteral("Report Class, Location")};
    if (isVendorField(context))
        return {QStringLiteral("Company"), QStringLiteral("Vendor ID"), QStringLiteral("Name, Company")};
    if (context == u"txtPurchPreferenceRank")
        return {QStringLiteral("Rank Code"), QStringLiteral("Rank Description")};
    if (isUnitNameField(context))
        return {QStringLiteral("Unit Name")};
    if (measureTypeOfField(context))
        return {QStringLiteral("Measure Name")};
    return {};
}

std::optional<QString> finderSearchColumn(const QString& context, int sort)
{
    // Picks the column by position and adds the brackets that names with spaces need. For a vendor
    // field, sort 1 gives [ID]; sort 3 or a negative sort is outside the list and gives nothing,
    // so the iterator is never moved past the end.
    auto bySort = [sort](std::initializer_list<const char*> columns) -> std::optional<QString> {
        if (sort < 0 || sort >= int(columns.size()))
            return std::nullopt;
        return QStringLiteral("[") + QString::fromLatin1(*(columns.begin() + sort)) + u']';
    };
    // Eleven sorts, 0 to 10: sort 9, for example, searches [UPC Bar Code].
    if (context == itemNameContext)
        return bySort({"Item Name", "Record Number", "Report Class", "Stock Class", "Product Class",
                       "Location", "Vendor ID", "Period Type", "Vendor Item Part No", "UPC Bar Code",
                       "POS Record Number"});
    if (isClassField(context))
        return bySort({"Description", "Category"});
    // With a single sort there is nothing to check, so the column is returned for any sort number,
    // just as the layout ignores it.
    if (context == u"txtClassesPeriod")
        return QStringLiteral("[Name]");
    if (isLocationField(context))
        return bySort({"Description", "Report Class"});
    if (isVendorField(context))
        return bySort({"Company Name", "ID", "Last Name"});
    if (context == u"txtPurchPreferenceRank")
        return bySort({"Preference Rank", "Description"});
    if (isUnitNameField(context) || measureTypeOfField(context))
        return QStringLiteral("[Unit Name]");
    return std::nullopt;
}

// The class fields are tested one by one instead of through isClassField, because each opens its
// own tab. The numbers are tab positions in the supporting-files window, not a running count: 7, 9
// and 10 are not reached from here. They must follow that window's tab order.
std::optional<SupportingTable> supportingTableOf(const QString& context)
{
    if (context == u"txtLocReport")
        return SupportingTable{0, LookupPosition::ReportClass};
    if (context == u"txtClassesStock")
        return SupportingTable{1, LookupPosition::StockClass};
    if (context == u"txtClassesProduct")
        return SupportingTable{2, LookupPosition::ProductClass};
    if (context == u"txtLocLocation")
        return SupportingTable{3, LookupPosition::Location};
    // The group settings' fields offer the same tables, on the settings' own codes.
    if (context == u"txtLink(0)")
        return SupportingTable{3, LookupPosition::LinkLocation};
    if (isUnitNameField(context))
        return SupportingTable{4, LookupPosition::FieldItself};
    if (measureTypeOfField(context))
        return SupportingTable{5, LookupPosition::FieldItself};
    if (context == u"txtClassesPeriod")
        return SupportingTable{6, LookupPosition::FieldItself};
    // Both vendor fields open tab 8; the lookup value decides whether it is opened on the item's
    // vendor or on the group settings' vendor.
    if (context == u"txtVendorVendor")
        return SupportingTable{8, LookupPosition::Vendor};
    if (context == u"txtLink(1)")
        return SupportingTable{8, LookupPosition::LinkVendor};
    if (context == u"txtPurchPreferenceRank")
        return SupportingTable{11, LookupPosition::Preference};
    return std::nullopt;
}

} // namespace vesk::items
