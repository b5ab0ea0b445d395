// What the item main window's finder searches and edits for each field it serves.

#include "items/core/ItemFinderLayouts.h"

#include <gtest/gtest.h>

#include "support/ValuePrint.h"

namespace {

using namespace vesk::items;

// The context is a control's name, and for an indexed control the index in brackets is part of it:
// "txtLink(1)" is looked up as it stands. The same sort number means a different column from one
// context to another, so sort 1 gives the category for txtClassesProduct but the description for
// txtPurchPreferenceRank.
TEST(ItemFinderLayouts, TheFindBoxSearchesTheColumnTheSortOrdersBy)
{
    struct Case {
        const char* context;
        int sort;
        // Empty where the pair has no column to search: txtNameName has one at sort 10 and none at
        // 11, while txtLocBinNumber has none even at sort 0.
        std::optional<QString> column;
    };
    const Case cases[] = {
        {"txtNameName", 0, QStringLiteral("[Item Name]")},
        {"txtNameName", 6, QStringLiteral("[Vendor ID]")},
        {"txtNameName", 8, QStringLiteral("[Vendor Item Part No]")},
        {"txtNameName", 9, QStringLiteral("[UPC Bar Code]")},
        // Ordered by register first, the point-of-sale sort searches the record number.
        {"txtNameName", 10, QStringLiteral("[POS Record Number]")},
        {"txtNameName", 11, std::nullopt},
        {"txtClassesProduct", 1, QStringLiteral("[Category]")},
        {"txtClassesPeriod", 3, QStringLiteral("[Name]")},
        // Ordered by the report class's description, the second location sort searches its code.
        {"txtLocLocation", 1, QStringLiteral("[Report Class]")},
        {"txtLink(1)", 2, QStringLiteral("[Last Name]")},
        {"txtLink(1)", 3, std::nullopt},
        {"txtPurchPreferenceRank", 1, QStringLiteral("[Description]")},
        {"txtConverPurchase", 0, QStringLiteral("[Unit Name]")},
        {"txtConverVolUseUnit2", 0, QStringLiteral("[Unit Name]")},
        {"txtLocBinNumber", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.context << " sort " << c.sort);
        // The optionals are compared whole, so a row expecting none fails if a column comes back,
        // and no empty result is dereferenced.
        EXPECT_EQ(finderSearchColumn(QString::fromLatin1(c.context), c.sort), c.column);
    }
}

TEST(ItemFinderLayouts, EditOpensTheTableBehindTheField)
{
    struct Case {
        const char* context;
        int tab;
        // The tab alone does not tell fields apart: txtLocLocation and txtLink(0) both open tab 3,
        // but with Location and LinkLocation.
        LookupPosition code;
    };
    const Case cases[] = {
        {"txtLocReport", 0, LookupPosition::ReportClass},
        {"txtClassesStock", 1, LookupPosition::StockClass},
        {"txtClassesProduct", 2, LookupPosition::ProductClass},
        {"txtLocLocation", 3, LookupPosition::Location},
        {"txtLink(0)", 3, LookupPosition::LinkLocation},
        {"txtConverStock", 4, LookupPosition::FieldItself},
        {"txtConverFullUnits", 5, LookupPosition::FieldItself},
        {"txtClassesPeriod", 6, LookupPosition::FieldItself},
        {"txtVendorVendor", 8, LookupPosition::Vendor},
        {"txtLink(1)", 8, LookupPosition::LinkVendor},
        {"txtPurchPreferenceRank", 11, LookupPosition::Preference},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.context);
        const std::optional<SupportingTable> table = supportingTableOf(QString::fromLatin1(c.context));
        // This has to stop the test, as the next two checks dereference the table.
        ASSERT_TRUE(table);
        EXPECT_EQ(table->tab, c.tab);
        EXPECT_EQ(table->lookup, c.code);
    }
    EXPECT_FALSE(supportingTableOf(QStringLiteral("txtNameName")));
}

TEST(ItemFinderLayouts, TheThreeUnitFieldsShareOneRememberedSort)
{
    for (const char* field : {"txtPurchPurchaseUnit", "txtConverPurchase", "txtConverStock"}) {
        SCOPED_TRACE(field);
        const std::optional<LookupFinderLayout> layout =
            itemMainLookupLayout(QString::fromLatin1(field), 0, {});
        ASSERT_TRUE(layout);
        // The key carries the purchase unit field's name whichever of the three was asked, which
        // is what makes them share the sort.
        EXPECT_EQ(layout->settingsSource, QStringLiteral("22.txtPurchPurchaseUnit"));
    }
    // A sort the field does not have keeps the finder's rows.
    EXPECT_TRUE(itemMainLookupLayout(QStringLiteral("txtVendorVendor"), 3, {})->recordSource.isEmpty());
    // Unlike the vendor field with an unknown sort, which still gets a layout with an empty record
    // source, the item name gets no layout at all.
    EXPECT_FALSE(itemMainLookupLayout(QStringLiteral("txtNameName"), 0, {}));
}

} // namespace
