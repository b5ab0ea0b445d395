// The Classes tab's code boxes as the user types into them and leaves them: a stock, product or report
// class, a location or a vendor is taken by its code or the beginning of what the box shows; a text that
// names nothing stays in the box, is told, and the item keeps its code; the vendor panel shows the vendor
// the item will store. On the sample company's Avocados (stock class Produce, product class Not Set,
// report class Food, location WALKIN, vendor GREENVAL).

#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>

#include "ItemMainFixture.h"
#include "items/frmNewItemOptions.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/QtPrinters.h"
#include "support/TypedConfirm.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::items::frmItemMain;

constexpr qint32 avocados = 90;

class ItemMainCodeBoxesTest : public ItemMainTest {
protected:
    // The user types over the box's text and leaves it for the bin number.
    void typeInto(const QString& box, const QString& typed)
    {
        enter(box);
        replaceText(find<ui::TextBox>(box), typed);
        enter(QStringLiteral("txtLocBinNumber"));
    }
    // The preference ranks A ("First Choice") and B ("Backup Vendor").
    void addPreferenceRanks()
    {
        for (const char* rank : {"'A', 'First Choice'", "'B', 'Backup Vendor'"})
            run(QStringLiteral(
                    "INSERT INTO [Preference Ranks] ([Preference Rank], [Description]) VALUES (%1)")
                    .arg(QString::fromLatin1(rank)));
    }
};

TEST_F(ItemMainCodeBoxesTest, ABoxTakesACodeOrTheBeginningOfWhatItShowsAndRefusesTheRest)
{
    struct Case {
        const char* box;
        const char* typed;
        const char* codeBox;
        const char* field;   // the item's field the code box is bound to
        const char* stored;  // the item's code once it is stored
        const char* shown;   // the box's text once left
        const char* refusal; // the message's title; nullptr when the text is taken
        int itemType = 0;    // a for-sale item (1) has a product class
    };
    const Case cases[] = {
        // The name alone: "Kitchen Line" does not begin with "line".
        {"txtLocLocation", "line", "txtLocation", "Location", "LINE", "Kitchen Line", nullptr},
        {"txtLocLocation", "Dry", "txtLocation", "Location", "DRY", "Dry Storage", nullptr},
        {"txtLocLocation", "kitch", "txtLocation", "Location", "LINE", "Kitchen Line", nullptr},
        // BAR is a location of Liquor, not of the item's report class.
        {"txtLocLocation", "Bar", "txtLocation", "Location", "WALKIN", "Bar",
         "Location of Another Report Class"},
        // The item keeps WALKIN, not DRY that "Dry" names.
        {"txtLocLocation", "Dryx", "txtLocation", "Location", "WALKIN", "Dryx", "Unknown Location"},
        // Passed through, or emptied: the item's own location, shown again.
        {"txtLocLocation", "", "txtLocation", "Location", "WALKIN", "Walk-in Cooler", nullptr},
        {"txtClassesStock", "drygoods", "txtStockClass", "Stock Class", "DryGoods", "Dry Goods", nullptr},
        {"txtClassesStock", "bar m", "txtStockClass", "Stock Class", "Mixers", "Bar Mixers", nullptr},
        {"txtClassesStock", "Meatx", "txtStockClass", "Stock Class", "Produce", "Meatx",
         "Unknown Stock Class"},
        {"txtClassesProduct", "Prep", "txtProductClass", "Product Class", "Prep", "Kitchen Prep", nullptr, 1},
        {"txtClassesProduct", "Sal", "txtProductClass", "Product Class", "Salads", "Salads", nullptr, 1},
        {"txtClassesProduct", "Pizzx", "txtProductClass", "Product Class", "Not Set", "Pizzx",
         "Unknown Product Class", 1},
        {"txtLocReport", "Food", "txtReportClass", "Report Class", "Food", "Food", nullptr},
        {"txtLocReport", "Beverages", "txtReportClass", "Report Class", "Food", "Beverages",
         "Unknown Report Class"},
        {"txtVendorVendor", "Harbor", "txtVendor", "Vendor ID", "HARBOR", "Harbor Foods Distributing",
         nullptr},
        {"txtVendorVendor", "lakeshore", "txtVendor", "Vendor ID", "LAKESHORE", "Lakeshore Spirits & Wine",
         nullptr},
        {"txtVendorVendor", "Prime C", "txtVendor", "Vendor ID", "PRIMECUT", "Prime Cut Meat Purveyors",
         nullptr},
        // The item keeps GREENVAL, not HARBOR that "H" names.
        {"txtVendorVendor", "HF", "txtVendor", "Vendor ID", "GREENVAL", "HF", "Unknown Vendor"},
        // A wildcard is a character like any other: it names no vendor and no stock class.
        {"txtVendorVendor", "*", "txtVendor", "Vendor ID", "GREENVAL", "*", "Unknown Vendor"},
        {"txtClassesStock", "?ry", "txtStockClass", "Stock Class", "Produce", "?ry", "Unknown Stock Class"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.typed);
        store(avocados, QStringLiteral("[New File Type] = %1, [Stock Class] = 'Produce', [Product Class] = "
                                       "'Not Set', [Report Class] = 'Food', [Location] = 'WALKIN', "
                                       "[Vendor ID] = 'GREENVAL'")
                            .arg(c.itemType));
        frmItemMain& opened = openOn(avocados);
        showTab(frmItemMain::ClassesTab);
        ui.clearCalls();
        if (c.refusal)
            ui.answerMessage(ui::Answer::OK);
        typeInto(QString::fromLatin1(c.box), QString::fromLatin1(c.typed));
        EXPECT_EQ(text(QString::fromLatin1(c.box)), QString::fromLatin1(c.shown));
        EXPECT_EQ(text(QString::fromLatin1(c.codeBox)), QString::fromLatin1(c.stored));
        QStringList titles;
        for (const ui::Message& message : ui.messages())
            titles << message.title;
        EXPECT_EQ(titles, c.refusal ? QStringList{QString::fromLatin1(c.refusal)} : QStringList{});
        // Stored with the item as it is left.
        chooseItem(85);
        EXPECT_EQ(stored(avocados, QString::fromLatin1(c.field)), Value(QString::fromLatin1(c.stored)));
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
    }
}

// Each code box's text typed by its code or the beginning of what the box shows, then Enter: the box shows
// the row as Tab shows it, its code box holds the row's code, the focus staying in the box, and the item
// stores the code. A text that names nothing is refused once in Tab's words, kept in the box with the focus,
// and the item keeps its code.
TEST_F(ItemMainCodeBoxesTest, ACodeOrANameConfirmedByEnterIsTakenAsTabTakesIt)
{
    struct Case {
        const char* box;
        int tab;
        const char* typed;
        const char* codeBox;
        const char* field;  // the item's field the code box is bound to
        const char* stored; // the item's code once it is stored
        const char* shown;  // the box's text once taken
        const char* refusal;
    };
    constexpr int classes = frmItemMain::ClassesTab;
    const Case cases[] = {
        {"txtLocLocation", classes, "LINE", "txtLocation", "Location", "LINE", "Kitchen Line", nullptr},
        {"txtLocLocation", classes, "kitch", "txtLocation", "Location", "LINE", "Kitchen Line", nullptr},
        {"txtLocLocation", classes, "Dryx", "txtLocation", "Location", "Not Set", "Dryx", "Unknown Location"},
        {"txtClassesStock", classes, "drygoods", "txtStockClass", "Stock Class", "DryGoods", "Dry Goods",
         nullptr},
        {"txtClassesStock", classes, "bar m", "txtStockClass", "Stock Class", "Mixers", "Bar Mixers",
         nullptr},
        {"txtClassesStock", classes, "Meatx", "txtStockClass", "Stock Class", "Produce", "Meatx",
         "Unknown Stock Class"},
        {"txtClassesProduct", classes, "Prep", "txtProductClass", "Product Class", "Prep", "Kitchen Prep",
         nullptr},
        {"txtClassesProduct", classes, "Sal", "txtProductClass", "Product Class", "Salads", "Salads",
         nullptr},
        {"txtClassesProduct", classes, "Pizzx", "txtProductClass", "Product Class", "Not Set", "Pizzx",
         "Unknown Product Class"},
        {"txtLocReport", classes, "Supplies", "txtReportClass", "Report Class", "Supplies",
         "Paper & Supplies", nullptr},
        {"txtLocReport", classes, "non", "txtReportClass", "Report Class", "Beverage",
         "Non-Alcoholic Beverages", nullptr},
        {"txtLocReport", classes, "Beverages", "txtReportClass", "Report Class", "Food", "Beverages",
         "Unknown Report Class"},
        {"txtVendorVendor", classes, "HARBOR", "txtVendor", "Vendor ID", "HARBOR",
         "Harbor Foods Distributing", nullptr},
        {"txtVendorVendor", classes, "lakeshore", "txtVendor", "Vendor ID", "LAKESHORE",
         "Lakeshore Spirits & Wine", nullptr},
        {"txtVendorVendor", classes, "HF", "txtVendor", "Vendor ID", "GREENVAL", "HF", "Unknown Vendor"},
        {"txtPurchPreferenceRank", frmItemMain::PurchaseTab, "A", "txtPreference", "Preference Rank", "A",
         "First Choice", nullptr},
        {"txtPurchPreferenceRank", frmItemMain::PurchaseTab, "first", "txtPreference", "Preference Rank", "A",
         "First Choice", nullptr},
        {"txtPurchPreferenceRank", frmItemMain::PurchaseTab, "Z", "txtPreference", "Preference Rank", "B",
         "Z", "Unknown Preference Rank"},
    };
    addPreferenceRanks();
    for (const Case& c : cases) {
        RefusedAsByTab refusals;
        for (const ConfirmKey key : {ConfirmKey::Tab, ConfirmKey::Enter}) {
            SCOPED_TRACE(std::string(c.box) + " " + c.typed + ", " + confirmKeyName(key));
            store(avocados,
                  QStringLiteral("[New File Type] = 1, [Stock Class] = 'Produce', [Product Class] = "
                                 "'Not Set', [Report Class] = 'Food', [Location] = 'Not Set', "
                                 "[Vendor ID] = 'GREENVAL', [Preference Rank] = 'B'"));
            frmItemMain& opened = openOn(avocados);
            showTab(c.tab);
            const QString box = QString::fromLatin1(c.box);
            enter(box);
            const QString before = text(box);
            const Confirmed left = typeAndConfirm(ui, find<ui::TextBox>(box), QString::fromLatin1(c.typed),
                                                  key, c.refusal != nullptr);
            EXPECT_EQ(left.shown, QString::fromLatin1(c.shown));
            EXPECT_EQ(text(QString::fromLatin1(c.codeBox)), QString::fromLatin1(c.stored));
            refusals.check(left, key, c.refusal);
            // Mended back, the window closes without a word.
            if (c.refusal)
                find<ui::TextBox>(box).setText(before);
            ui.clearCalls();
            ASSERT_TRUE(opened.Unload());
            letEventsRun();
            EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
            EXPECT_EQ(stored(avocados, QString::fromLatin1(c.field)), Value(QString::fromLatin1(c.stored)));
        }
    }
}

TEST_F(ItemMainCodeBoxesTest, TheRefusalsSayWhatToType)
{
    struct Case {
        const char* box;
        const char* typed;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {"txtClassesStock", "Meatx", "Unknown Stock Class",
         "No stock class is named 'Meatx' or has a description beginning with it.  Type a stock class's name "
         "or the beginning of its description (Items > Supporting > Stock Classes lists them), or choose one "
         "in the pick list.  The item's stock class stays as it was."},
        {"txtClassesProduct", "Pizzx", "Unknown Product Class",
         "No product class is named 'Pizzx' or has a description beginning with it.  Type a product class's "
         "name or the beginning of its description (Items > Supporting > Product Classes lists them), or "
         "choose one in the pick list.  The item's product class stays as it was."},
        {"txtLocReport", "Beverages", "Unknown Report Class",
         "No report class is named 'Beverages' or has a description beginning with it.  Type a report "
         "class's name or the beginning of its description (Items > Supporting > Report Classes lists them), "
         "or choose one in the pick list.  The item's report class stays as it was."},
        {"txtLocLocation", "Bar", "Location of Another Report Class",
         "The location 'Bar' (BAR) belongs to the report class Liquor, and the item's report class is Food.  "
         "Give the location the report class Food, or Not Set to have it for every item, in Items > "
         "Supporting > Locations, or choose a location in the pick list, which shows those of the item's "
         "report class.  The item's location stays as it was."},
        {"txtLocLocation", "Kichen", "Unknown Location",
         "No location is named 'Kichen' or has a description beginning with it.  Type a location's name or "
         "the beginning of its description (Items > Supporting > Locations lists them), or choose one in the "
         "pick list.  The item's location stays as it was."},
        {"txtVendorVendor", "HF", "Unknown Vendor",
         "No vendor has the ID 'HF' or a company name beginning with it.  Type a vendor's ID or the "
         "beginning of its company name (Items > Supporting > Vendors And Customers lists them), or choose "
         "one in the pick list.  The item's vendor stays as it was."},
    };
    // A for-sale item shows every one of these boxes.
    store(avocados, QStringLiteral("[New File Type] = 1"));
    openOn(avocados);
    showTab(frmItemMain::ClassesTab);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        typeInto(QString::fromLatin1(c.box), QString::fromLatin1(c.typed));
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, QString::fromLatin1(c.title));
        EXPECT_EQ(ui.messages()[0].text, QString::fromLatin1(c.text));
        EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::OK);
        EXPECT_EQ(ui.calls().front().kind, CallKind::Beep);
    }
}

// A location added without a report class (Null, as the Locations grid stores an empty cell) or of the
// report class Not Set is one for every item: the pick list shows it, it is taken typed or picked, and
// the item is stored with it and left without a word.
TEST_F(ItemMainCodeBoxesTest, ALocationOfNoReportClassIsOneForEveryItem)
{
    run(QStringLiteral("INSERT INTO [Locations] ([Location], [Description]) VALUES ('KITCHEN', 'Kitchen')"));
    run(QStringLiteral("INSERT INTO [Locations] ([Location], [Description], [Report Class]) VALUES "
                       "('CELLAR', 'Wine Cellar', 'Not Set')"));
    struct Case {
        const char* itemClass;
        const char* typed; // nullptr: the location is chosen in the pick list
        const char* location;
        const char* shown;
    };
    const Case cases[] = {
        {"Food", "Kitchen", "KITCHEN", "Kitchen"},   {"Liquor", "kit", "KITCHEN", "Kitchen"},
        {"Food", nullptr, "KITCHEN", "Kitchen"},     {"Liquor", nullptr, "KITCHEN", "Kitchen"},
        {"Food", "Wine C", "CELLAR", "Wine Cellar"}, {"Beer", nullptr, "CELLAR", "Wine Cellar"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.itemClass) + " " + c.location + (c.typed ? " typed" : " picked"));
        store(avocados, QStringLiteral("[Report Class] = '%1', [Location] = 'Not Set'")
                            .arg(QString::fromLatin1(c.itemClass)));
        frmItemMain& opened = openOn(avocados);
        showTab(frmItemMain::ClassesTab);
        ui.clearCalls();
        if (c.typed) {
            typeInto(QStringLiteral("txtLocLocation"), QString::fromLatin1(c.typed));
        } else {
            enter(QStringLiteral("txtLocLocation"));
            choosePickListRow(QStringLiteral("[Location] = '%1'").arg(QString::fromLatin1(c.location)));
        }
        EXPECT_EQ(text(QStringLiteral("txtLocLocation")), QString::fromLatin1(c.shown));
        chooseItem(85);
        EXPECT_EQ(shownItem(), QStringLiteral("85"));
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(stored(avocados, QStringLiteral("Location")), Value(QString::fromLatin1(c.location)));
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
    }
}

// A text that names nothing, left for the box's own pick list (its grid, find box or sort), is not told
// there: the user is about to choose. A choice replaces it; leaving the pick list for another field
// without one tells it, once.
TEST_F(ItemMainCodeBoxesTest, ATypoIsToldOnlyWhenThePickListIsLeftWithoutAChoice)
{
    struct Step {
        const char* control;
        size_t messages; // the messages shown once the focus is there
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        const char* chosen; // the location chosen in the pick list at the end of the steps, if any
        const char* code;   // the item's location afterwards
        const char* shown;
    };
    const Case cases[] = {
        {"the grid, then a choice", {{"grdPickList", 0}}, "FREEZER", "FREEZER", "Freezer"},
        {"the sort, the grid, then another field",
         {{"cboPickListSort", 0}, {"grdPickList", 0}, {"txtLocBinNumber", 1}},
         nullptr,
         "WALKIN",
         "Dryx"},
        {"the find box, back to the box, then another field",
         {{"txtPickListFind", 0}, {"txtLocLocation", 0}, {"txtLocBinNumber", 1}},
         nullptr,
         "WALKIN",
         "Dryx"},
        {"another field at once", {{"txtLocBinNumber", 1}}, nullptr, "WALKIN", "Dryx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        store(avocados, QStringLiteral("[Location] = 'WALKIN'"));
        frmItemMain& opened = openOn(avocados);
        showTab(frmItemMain::ClassesTab);
        ui.clearCalls();
        if (!c.chosen)
            ui.answerMessage(ui::Answer::OK);
        enter(QStringLiteral("txtLocLocation"));
        replaceText(find<ui::TextBox>(QStringLiteral("txtLocLocation")), QStringLiteral("Dryx"));
        for (const Step& step : c.steps) {
            enter(QString::fromLatin1(step.control));
            EXPECT_EQ(ui.messages().size(), step.messages) << step.control;
        }
        if (c.chosen) {
            choosePickListRow(QStringLiteral("[Location] = '%1'").arg(QString::fromLatin1(c.chosen)));
            enter(QStringLiteral("txtLocBinNumber"));
            EXPECT_TRUE(ui.messages().empty());
        } else {
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Unknown Location"));
            EXPECT_TRUE(ui.messages()[0].text.contains(QStringLiteral("'Dryx'")));
        }
        EXPECT_EQ(text(QStringLiteral("txtLocLocation")), QString::fromLatin1(c.shown));
        EXPECT_EQ(text(QStringLiteral("txtLocation")), QString::fromLatin1(c.code));
        chooseItem(85);
        EXPECT_EQ(stored(avocados, QStringLiteral("Location")), Value(QString::fromLatin1(c.code)));
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
    }
}

// The user types into a code box, where the pick list follows the typing to the row the text names, and
// clicks another row of the pick list once: the row clicked is the choice, shown in the box and stored with
// the item. Leaving the pick list for another box afterwards tells nothing and takes nothing else.
TEST_F(ItemMainCodeBoxesTest, ARowClickedIsTheChoiceOverTheRowTheTextNames)
{
    struct Case {
        const char* box;
        int tab;
        const char* typed;   // names another row than the one clicked
        const char* clicked; // the row clicked, as the box shows it
        const char* field;
        const char* stored;
        const char* next; // a box of the same tab the user clicks into afterwards
    };
    const Case cases[] = {
        {"txtLocLocation", frmItemMain::ClassesTab, "Kitch", "Freezer", "Location", "FREEZER", "txtLocBinNumber"},
        {"txtClassesStock", frmItemMain::ClassesTab, "bar m", "Dry Goods", "Stock Class", "DryGoods",
         "txtLocBinNumber"},
        {"txtClassesProduct", frmItemMain::ClassesTab, "Sal", "Kitchen Prep", "Product Class", "Prep",
         "txtLocBinNumber"},
        {"txtLocReport", frmItemMain::ClassesTab, "Liq", "Wine", "Report Class", "Wine", "txtLocBinNumber"},
        {"txtVendorVendor", frmItemMain::ClassesTab, "harb", "Lakeshore Spirits & Wine", "Vendor ID", "LAKESHORE",
         "txtLocBinNumber"},
        {"txtPurchPreferenceRank", frmItemMain::PurchaseTab, "back", "First Choice", "Preference Rank", "A",
         "txtPurchCost"},
    };
    addPreferenceRanks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        store(avocados, QStringLiteral("[New File Type] = 1, [Stock Class] = 'Produce', [Product Class] = "
                                       "'Not Set', [Report Class] = 'Food', [Location] = 'Not Set', "
                                       "[Vendor ID] = 'GREENVAL'"));
        frmItemMain& opened = openOn(avocados);
        showTab(c.tab);
        ui.clearCalls();
        QTest::mouseClick(&find(QString::fromLatin1(c.box)), Qt::LeftButton);
        letEventsRun();
        pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
        typeWhereFocused(QString::fromLatin1(c.typed));
        clickPickListRow(QString::fromLatin1(c.clicked));
        EXPECT_EQ(text(QString::fromLatin1(c.box)), QString::fromLatin1(c.clicked));
        QTest::mouseClick(&find(QString::fromLatin1(c.next)), Qt::LeftButton);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(text(QString::fromLatin1(c.box)), QString::fromLatin1(c.clicked));
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
        EXPECT_EQ(stored(avocados, QString::fromLatin1(c.field)), Value(QString::fromLatin1(c.stored)));
    }
}

// The user clicks into a code box and, typing nothing, clicks one row of the pick list to look at it: the
// row is only selected, as the grid's tip says ("Doubleclick to select a record."), the box shows the
// item's code and the item keeps it; leaving the pick list for another box tells nothing. Back in the
// box, a double click on the row chooses it, shown and stored at once.
TEST_F(ItemMainCodeBoxesTest, ARowClickedWithNothingTypedIsOnlySelectedADoubleClickChoosesIt)
{
    struct Case {
        const char* box;
        int tab;
        const char* clicked; // the row clicked, as the box shows it
        const char* field;
        const char* kept;   // the item's code, kept after one click
        const char* chosen; // the code stored after the double click
        const char* next;   // a box of the same tab the user clicks into after the one click
    };
    const Case cases[] = {
        {"txtLocLocation", frmItemMain::ClassesTab, "Freezer", "Location", "WALKIN", "FREEZER",
         "txtLocBinNumber"},
        {"txtClassesStock", frmItemMain::ClassesTab, "Dry Goods", "Stock Class", "Produce", "DryGoods",
         "txtLocBinNumber"},
        {"txtClassesProduct", frmItemMain::ClassesTab, "Kitchen Prep", "Product Class", "Not Set", "Prep",
         "txtLocBinNumber"},
        {"txtLocReport", frmItemMain::ClassesTab, "Wine", "Report Class", "Food", "Wine", "txtLocBinNumber"},
        {"txtVendorVendor", frmItemMain::ClassesTab, "Lakeshore Spirits & Wine", "Vendor ID", "GREENVAL",
         "LAKESHORE", "txtLocBinNumber"},
        {"txtPurchPreferenceRank", frmItemMain::PurchaseTab, "First Choice", "Preference Rank", "B", "A",
         "txtPurchCost"},
    };
    addPreferenceRanks();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        const QString box = QString::fromLatin1(c.box);
        const QString field = QString::fromLatin1(c.field);
        // A report class chosen keeps a location that serves every class.
        store(avocados,
              QStringLiteral("[New File Type] = 1, [Stock Class] = 'Produce', [Product Class] = "
                             "'Not Set', [Report Class] = 'Food', [Location] = '%1', [Vendor ID] = "
                             "'GREENVAL', [Preference Rank] = 'B'")
                  .arg(box == u"txtLocReport" ? QStringLiteral("Not Set") : QStringLiteral("WALKIN")));
        frmItemMain& opened = openOn(avocados);
        showTab(c.tab);
        ui.clearCalls();
        QTest::mouseClick(&find(box), Qt::LeftButton);
        letEventsRun();
        const QString shown = text(box);

        clickPickListRow(QString::fromLatin1(c.clicked));
        EXPECT_EQ(text(box), shown);
        EXPECT_EQ(stored(avocados, field), Value(QString::fromLatin1(c.kept)));
        QTest::mouseClick(&find(QString::fromLatin1(c.next)), Qt::LeftButton);
        letEventsRun();
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        EXPECT_EQ(text(box), shown);

        // Back in the box, the row double-clicked is the choice.
        QTest::mouseClick(&find(box), Qt::LeftButton);
        letEventsRun();
        QTest::mouseDClick(find<ui::DataGrid>(QStringLiteral("grdPickList")).viewport(), Qt::LeftButton, {},
                           pickListRowAt(QString::fromLatin1(c.clicked)));
        letEventsRun();
        EXPECT_EQ(text(box), QString::fromLatin1(c.clicked));
        EXPECT_EQ(stored(avocados, field), Value(QString::fromLatin1(c.chosen)));
        EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
        EXPECT_EQ(stored(avocados, field), Value(QString::fromLatin1(c.chosen)));
    }
}

// Typed into, a box takes one row clicked as its choice; the box then holds its choice, nothing typed, and
// another row clicked is only selected.
TEST_F(ItemMainCodeBoxesTest, AfterARowClickedForATypedTextAnotherClickOnlySelects)
{
    store(avocados, QStringLiteral("[Report Class] = 'Food', [Location] = 'WALKIN'"));
    frmItemMain& opened = openOn(avocados);
    showTab(frmItemMain::ClassesTab);
    ui.clearCalls();
    QTest::mouseClick(&find(QStringLiteral("txtLocLocation")), Qt::LeftButton);
    letEventsRun();
    pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
    typeWhereFocused(QStringLiteral("Kitch"));

    clickPickListRow(QStringLiteral("Freezer"));
    EXPECT_EQ(text(QStringLiteral("txtLocLocation")), QStringLiteral("Freezer"));
    EXPECT_EQ(stored(avocados, QStringLiteral("Location")), Value(QStringLiteral("FREEZER")));
    clickPickListRow(QStringLiteral("Dry Storage"));
    EXPECT_EQ(text(QStringLiteral("txtLocLocation")), QStringLiteral("Freezer"));
    EXPECT_EQ(stored(avocados, QStringLiteral("Location")), Value(QStringLiteral("FREEZER")));
    QTest::mouseClick(&find(QStringLiteral("txtLocBinNumber")), Qt::LeftButton);
    letEventsRun();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
    ASSERT_TRUE(opened.Unload());
    letEventsRun();
    EXPECT_EQ(stored(avocados, QStringLiteral("Location")), Value(QStringLiteral("FREEZER")));
}

// The user types a text that names nothing into a box and tabs on; the refusal shows in the program's own
// box and is answered with Return; the focus is back in the next box, where the user types a name it
// serves and tabs on again. The next box takes that name, and the item stores it.
TEST_F(ItemMainCodeBoxesTest, ABoxTheFocusComesBackToAfterARefusalTakesWhatIsTypedThere)
{
    run(QStringLiteral("INSERT INTO [Locations] ([Location], [Description]) VALUES ('KITCHEN', 'Kitchen')"));
    struct Case {
        const char* refusing; // the box the refused text is typed into
        const char* typo;
        const char* refusal; // the refusal's title
        const char* next;    // the box the focus is in once the refusal is answered
        const char* typed;
        const char* field; // the item's field of the next box
        const char* stored;
        const char* shown;
    };
    const Case cases[] = {
        {"txtLocReport", "Foox", "Unknown Report Class", "txtLocLocation", "Kitchen", "Location", "KITCHEN",
         "Kitchen"},
        {"txtClassesStock", "Meatx", "Unknown Stock Class", "txtClassesProduct", "Sal", "Product Class",
         "Salads", "Salads"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.refusing);
        store(avocados, QStringLiteral("[New File Type] = 1, [Stock Class] = 'Produce', [Product Class] = "
                                       "'Not Set', [Report Class] = 'Food', [Location] = 'Not Set'"));
        frmItemMain& opened = openOn(avocados);
        showTab(frmItemMain::ClassesTab);
        {
            const ui::testing::KeyAnsweredBoxes boxes(ui);
            enter(QString::fromLatin1(c.refusing));
            pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
            typeWhereFocused(QString::fromLatin1(c.typo));
            pressKeyWhereFocused(Qt::Key_Tab);
            ASSERT_TRUE(boxes.focusBack());
            ASSERT_EQ(boxes.answered().size(), 1u);
            EXPECT_EQ(boxes.answered()[0].title, QString::fromLatin1(c.refusal));
            ASSERT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.next));
            pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
            typeWhereFocused(QString::fromLatin1(c.typed));
            pressKeyWhereFocused(Qt::Key_Tab);
            letEventsRun();
            EXPECT_EQ(boxes.answered().size(), 1u) << boxes.answered().back().title.toStdString();
        }
        EXPECT_EQ(text(QString::fromLatin1(c.next)), QString::fromLatin1(c.shown));
        chooseItem(85);
        EXPECT_EQ(stored(avocados, QString::fromLatin1(c.field)), Value(QString::fromLatin1(c.stored)));
        ASSERT_TRUE(opened.Unload());
        letEventsRun();
    }
}

// The user types into the location box and leaves it with its window, as well as by Tab or a click into
// another box: the window left for another, closed (its close box, Exit) or storing the item for New
// leaves the box first, as Tab does. A location's description, or the beginning of one, is taken and stored
// with the item; a text that names none is refused in words, and the window stays with the text in the
// box and the focus there, the item stored with nothing the user typed (the bin number typed before waits
// with it).
TEST_F(ItemMainCodeBoxesTest, ABoxLeftWithItsWindowIsTakenOrRefusedFirst)
{
    struct Way {
        const char* name;
        std::function<void()> leave;
        bool staysAnyway; // Tab and a click leave the box, not the window
    };
    const Way ways[] = {
        {"Tab", [] { pressKeyWhereFocused(Qt::Key_Tab); }, true},
        {"a click into another box",
         [this] { QTest::mouseClick(&find(QStringLiteral("txtVendorItemCode")), Qt::LeftButton); }, true},
        {"another window", [this] { switchAway(); }, false},
        {"the close box", [this] { window().subWindow()->close(); }, false},
        {"Exit", [this] { click(find<QPushButton>(QStringLiteral("cmdToolBarExit"))); }, false},
        {"New", [this] { click(find<QPushButton>(QStringLiteral("cmdToolBarNew"))); }, false},
    };
    struct Typed {
        const char* typed;
        const char* stored; // nullptr: refused
    };
    const Typed texts[] = {{"Dry Storage", "DRY"}, {"dry", "DRY"}, {"Drx", nullptr}};
    for (const Way& way : ways) {
        for (const Typed& entry : texts) {
            SCOPED_TRACE(std::string(way.name) + " " + entry.typed);
            store(avocados, QStringLiteral("[Location] = 'WALKIN', [Bin Number] = 'A1'"));
            frmItemMain& opened = openOn(avocados);
            showTab(frmItemMain::ClassesTab);
            replaceText(find<ui::TextBox>(QStringLiteral("txtLocBinNumber")), QStringLiteral("B9"));
            enter(QStringLiteral("txtLocLocation"));
            pressKeyWhereFocused(Qt::Key_A, Qt::ControlModifier);
            typeWhereFocused(QString::fromLatin1(entry.typed));
            ui.clearCalls();
            if (!entry.stored)
                ui.answerMessage(ui::Answer::OK);
            way.leave();
            letEventsRun();
            QStringList titles;
            for (const ui::Message& message : ui.messages())
                titles << message.title;
            EXPECT_EQ(titles, entry.stored ? QStringList{} : QStringList{QStringLiteral("Unknown Location")});
            if (!entry.stored && !way.staysAnyway) {
                ASSERT_TRUE(frmItemMain::isLoaded());
                EXPECT_EQ(ui::Workspace::current()->activeForm(), &opened);
                EXPECT_EQ(QApplication::focusWidget(), &find(QStringLiteral("txtLocLocation")));
                EXPECT_EQ(text(QStringLiteral("txtLocLocation")), QStringLiteral("Drx"));
                EXPECT_FALSE(items::frmNewItemOptions::isLoaded());
                EXPECT_EQ(stored(avocados, QStringLiteral("Location")), Value(QStringLiteral("WALKIN")));
                EXPECT_EQ(stored(avocados, QStringLiteral("Bin Number")), Value(QStringLiteral("A1")));
                // Emptied, the box gives the item its location back and lets the window go.
                replaceText(find<ui::TextBox>(QStringLiteral("txtLocLocation")), QString());
            }
            if (frmItemMain::isLoaded()) {
                ASSERT_TRUE(window().Unload());
            }
            letEventsRun();
            EXPECT_EQ(stored(avocados, QStringLiteral("Location")),
                      Value(QString::fromLatin1(entry.stored ? entry.stored : "WALKIN")));
            EXPECT_EQ(stored(avocados, QStringLiteral("Bin Number")), Value(QStringLiteral("B9")));
            ui::Workspace::current()->unloadAll(ui::UnloadMode::Code);
            letEventsRun();
        }
    }
}

// The vendor panel shows the vendor the item will store as the box is left, stored or not yet; a
// refused name leaves the panel on the vendor the item keeps.
TEST_F(ItemMainCodeBoxesTest, TheVendorPanelShowsTheVendorTheItemWillStore)
{
    openOn(avocados);
    showTab(frmItemMain::ClassesTab);
    typeInto(QStringLiteral("txtVendorVendor"), QStringLiteral("Harbor"));
    EXPECT_EQ(text(QStringLiteral("txtVendorVendor")), QStringLiteral("Harbor Foods Distributing"));
    EXPECT_EQ(text(QStringLiteral("fraVendorInfo")),
              QStringLiteral("Kevin Marsh\nHarbor Foods Distributing\n5 Commerce Park Drive\nBuilding C\n"
                             "Lakeport OH, 44107\n216 555-0190"));
    EXPECT_TRUE(text(QStringLiteral("txtVendorNotes")).startsWith(QStringLiteral("Dry goods, frozen")));
    EXPECT_EQ(stored(avocados, QStringLiteral("Vendor ID")), Value(QStringLiteral("GREENVAL")))
        << "stored with the item when it is left";

    // Refused: the panel stays on Harbor, the vendor the item will store.
    ui.answerMessage(ui::Answer::OK);
    typeInto(QStringLiteral("txtVendorVendor"), QStringLiteral("Green Vx"));
    EXPECT_EQ(text(QStringLiteral("txtVendorVendor")), QStringLiteral("Green Vx"));
    EXPECT_TRUE(text(QStringLiteral("fraVendorInfo")).contains(QStringLiteral("Harbor Foods Distributing")));
    EXPECT_EQ(text(QStringLiteral("txtVendor")), QStringLiteral("HARBOR"));
    EXPECT_EQ(pickListValue(QStringLiteral("ID")), QStringLiteral("HARBOR")) << "the finder back on it";

    chooseItem(85);
    EXPECT_EQ(stored(avocados, QStringLiteral("Vendor ID")), Value(QStringLiteral("HARBOR")));
    chooseItem(avocados);
    EXPECT_EQ(text(QStringLiteral("txtVendorVendor")), QStringLiteral("Harbor Foods Distributing"));
}

} // namespace
