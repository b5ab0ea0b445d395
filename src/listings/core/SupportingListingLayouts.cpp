/*
 * Describes the printable listings of the supporting tables as constant data and turns their cell
 * patterns into text for a record. The layouts are built once, on first use, and then shared:
 * supportingListingLayout looks one up by its file type and points into that shared table. A
 * caller takes a sort of the layout, and passes each entry of its rows with a record to
 * listingBodyRow, which fills the cells one at a time through listingCellText.
 */
#include "listings/core/SupportingListingLayouts.h"

#include "listings/core/ListingSetup.h"
#include "platform/db/Recordset.h"

namespace vesk::listings {

namespace {

using Sort = SupportingListingSort;
using Layout = SupportingListingLayout;

// Keeps the tables below short. The text is read as Latin-1, so a character outside that set
// cannot be written in them.
QString s(const char* text)
{
    return QString::fromLatin1(text);
}

// Shared by the product, report and stock class listings, so a change here changes all three, and
// each of their tables must have the fields Description, Name and Category. The category is
// printed under the heading "Key Ratio". The second sort puts it first and moves its 1.5 inch
// column along with it.
std::vector<Sort> classSorts()
{
    return {{s("Order By Description"),
             s("Description"),
             s("<3in|<1.5in|<2in"),
             s("Description|Name|Key Ratio"),
             {{s("{Description}"), s("{Name}"), s("{Category}")}}},
            {s("Order By [Category], Description"),
             s("Category"),
             s("<1.5in|<3in|<2in"),
             s("Key Ratio|Description|Name"),
             {{s("{Category}"), s("{Description}"), s("{Name}")}}}};
}

// The three time period sorts differ only in their order and range field. Format, heading and
// cells each have eight entries, matching the column count of the layout. The flags are plain
// "{Field}" cells, so they print the field's own text rather than an "X".
Sort timePeriodSort(const char* orderBy, const char* rangeField)
{
    return {s(orderBy),
            s(rangeField),
            s("<1in|<1in|<1in|<1in|<1in|^.7in|^.4in|^.4in"),
            s("Period Name|Type|Beginning|Ending|Comment|Current|Prior|YTD"),
            {{s("{Name}"), s("{Type}"), s("{Beginning Date}"), s("{Ending Date}"), s("{Comment}"),
              s("{Current Period Flag}"), s("{Prior Period Flag}"), s("{YTD Period Flag}")}}};
}

// Builds a sort whose records take six body rows of four cells. The heading mirrors this: its
// first column stacks six captions and its last column three, one for each body row that has text
// there.
Sort vendorSort(const char* orderBy, const char* rangeField)
{
    // Carriage returns separate the captions stacked within one heading column, while "|" goes on
    // to the next column.
    const QChar cr(13);
    const QString heading = QStringList{s("ID          Class"), s("Name"),           s("Company"),
                                        s("Address Line 1"),    s("Address Line 2"), s("City, State, Zip")}
                                .join(cr) +
                            s("|Vendor|Customer|") +
                            QStringList{s("Phone 1"), s("Phone 2"), s("Reference Date")}.join(cr);
    // The rows follow the stacked captions: the third, for instance, has the company name under
    // "Company" and the reference date under "Reference Date". Blank cells are written out so that
    // every row keeps four cells.
    return {s(orderBy),
            s(rangeField),
            s("<3in|^.75in|^.75in|<2.5in"),
            heading,
            {{s("{ID}     {Class}"), s("{?Vendor}"), s("{?Customer}"), s("{Phone AC}-{Phone Number 1}")},
             {s("{First Name} {Last Name}"), {}, {}, s("{Fax AC}-{Phone Number 2}")},
             {s("{Company Name}"), {}, {}, s("{Reference Date}")},
             {s("{Address Line 1}"), {}, {}, {}},
             {s("{Address Line 2}"), {}, {}, {}},
             {s("{City}, {State} {Zip Code}"), {}, {}, {}}}};
}

// The entries are filled by position, so their values must follow the member order of
// SupportingListingLayout and SupportingListingSort. The column count of a layout must agree with
// the number of parts in each sort's format and heading and with the cells of each row. A name
// with blanks or signs stands in brackets, as SQL needs it.
std::vector<Layout> makeLayouts()
{
    return {
        {s("Ledger Accounts"),
         s("Chart of Accounts"),
         s("[Chart of Accounts]"),
         3,
         -1,
         {{s("Order By [Account Number]"),
           s("[Account Number]"),
           s("<2.5in|<3in|^1in"),
           s("Account Number|Account Description|Type"),
           {{s("{Account Number}"), s("{Description}"), s("{Type}")}}},
          {s("Order By [Description]"),
           s("[Description]"),
           s("<3in|<2.5in|^1in"),
           s("Account Description|Account Number|Type"),
           {{s("{Description}"), s("{Account Number}"), s("{Type}")}}}}},
        {s("Locations"),
         s("Locations Table"),
         s("Locations"),
         3,
         -1,
         {{s("Order By Description"),
           s("Description"),
           s("<3in|<1.5in|<2in"),
           s("Description|Name|Report Class"),
           {{s("{Description}"), s("{Location}"), s("{Report Class}")}}},
          {s("Order By [Report Class], Description"),
           s("[Report Class]"),
           s("<1.5in|<3in|<2in"),
           s("Report Class|Description|Name"),
           {{s("{Report Class}"), s("{Description}"), s("{Location}")}}}}},
        {s("Measures"),
         s("Measures Table"),
         s("[Use Units]"),
         4,
         -1,
         {{s("Order By [Unit Name]"),
           s("[Unit Name]"),
           s("<1.5in|<1.5in|^.5in|>3in"),
           s("Measure Name|Abbreviation|Type|LCD Conversion"),
           {{s("{Unit Name}"), s("{Unit Abbr}"), s("{Measure Type}"), s("{LCD Conversion}")}}}}},
        {s("Period Types"),
         s("Time Period Types Table"),
         s("[Time Period Types]"),
         3,
         -1,
         {{s("Order By [Name]"),
           s("[Name]"),
           s("<1in|>1in|<4.5in"),
           s("Name|Length|Period"),
           {{s("{Name}"), s("{Length}"), s("{Period}")}}}}},
        {s("POS Types"),
         s("POS Register Types Table"),
         s("[POS Register Types]"),
         3,
         -1,
         {{s("Order By [Register Type]"),
           s("[Register Type]"),
           s("<1in|<2in|<3.5in"),
           s("POS Type|Link Module|Data Path"),
           {{s("{Register Type}"), s("{Module}"), s("{Input Path}")}}},
          {s("Order By Module"),
           s("Module"),
           s("<2in|<1in|<3.5in"),
           s("Link Module|POS Type|Data Path"),
           {{s("{Module}"), s("{Register Type}"), s("{Input Path}")}}}}},
        {s("Preference Ranks"),
         s("Preference Ranks Table"),
         s("[Preference Ranks]"),
         2,
         -1,
         {{s("Order By [Preference Rank]"),
           s("[Preference Rank]"),
           s("<1.5in|<5in"),
           s("Rank|Description"),
           {{s("{Preference Rank}"), s("{Description}")}}},
          {s("Order By Description"),
           s("Description"),
           s("<3in|<3.5in"),
           s("Description|Rank"),
           {{s("{Description}"), s("{Preference Rank}")}}}}},
        {s("Product Classes"), s("Product Classes Table"), s("[Product Classes]"), 3, -1, classSorts()},
        {s("Report Classes"), s("Report Classes Table"), s("[Report Classes]"), 3, -1, classSorts()},
        {s("Stock Classes"), s("Stock Classes Table"), s("[Stock Classes]"), 3, -1, classSorts()},
        // By name the range is a text; by the beginning or ending date it is a date.
        {s("Time Periods"),
         s("Time Periods Table"),
         s("[Time Periods]"),
         8,
         1,
         {timePeriodSort("Order By Name", "Name"),
          timePeriodSort("Order By [Beginning Date], Name", "[Beginning Date]"),
          timePeriodSort("Order By [Ending Date], Name", "[Ending Date]")}},
        {s("Unit Names"),
         s("Unit Names Table"),
         s("[Unit Names]"),
         2,
         -1,
         {{s("Order By [Unit Name]"),
           s("[Unit Name]"),
           s("<1in|<5.5in"),
           s("Unit Name|Abbreviation"),
           {{s("{Unit Name}"), s("{Abbreviation}")}}}}},
        {s("Vendor/Customer"),
         s("Vendors & Customers Table"),
         s("[Name & Addresses]"),
         4,
         -1,
         {vendorSort("Order By [Company Name]", "[Company Name]"), vendorSort("Order By ID", "[ID]"),
          vendorSort("Order By [Last Name], [First Name]", "[Last Name]")}},
    };
}

} // namespace

const std::vector<SupportingListingLayout>& supportingListingLayouts()
{
    // A local static is built by the first call only, and being constant it keeps its entries in
    // place, so pointers and references into it stay valid for the rest of the run.
    static const std::vector<SupportingListingLayout> layouts = makeLayouts();
    return layouts;
}

// The name must match exactly, upper and lower case included. The pointer leads into the shared
// table, so the caller must not delete it.
const SupportingListingLayout* supportingListingLayout(const QString& fileType)
{
    for (const SupportingListingLayout& layout : supportingListingLayouts())
        if (layout.fileType == fileType)
            return &layout;
    return nullptr;
}

// Copies the pattern from left to right, replacing each field in braces. Inserted text is not
// scanned again, so a brace inside a field's value is printed as it stands. Fixed characters stay
// even when the fields around them are empty: "{City}, {State}" for a record with neither gives ",
// ".
QString listingCellText(const QString& pattern, const db::Recordset& record)
{
    QString text;
    qsizetype at = 0;
    while (at < pattern.size()) {
        const qsizetype open = pattern.indexOf(u'{', at);
        const qsizetype close = open < 0 ? -1 : pattern.indexOf(u'}', open);
        // No complete field is left, either because there is no "{" or because the last one is not
        // closed. The rest of the pattern is then plain text, an unclosed brace included.
        if (close < 0) {
            text += pattern.mid(at);
            break;
        }
        // In "{ID}     {Class}" the first pass finds the braces at 0 and 3 and takes the two
        // characters "ID" between them. The second starts at 4, finds the next brace at 9 and
        // copies the five blanks before it.
        text += pattern.mid(at, open - at);
        QStringView field = QStringView(pattern).mid(open + 1, close - open - 1);
        // Any value other than 0 counts as Yes, so a Yes stored as -1 gives its "X" too.
        if (field.startsWith(u'?'))
            text += fieldNumber(record, field.mid(1)) != 0 ? QStringLiteral("X") : QString();
        else
            text += fieldText(record, field);
        at = close + 1;
    }
    return text;
}

// Gives one text per cell, with an empty pattern giving an empty text, so the texts stay under
// their columns. A vendor or customer needs six calls, one for each entry of the sort's rows.
QStringList listingBodyRow(const QStringList& cells, const db::Recordset& record)
{
    QStringList texts;
    for (const QString& cell : cells)
        texts << listingCellText(cell, record);
    return texts;
}

} // namespace vesk::listings
