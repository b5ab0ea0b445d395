// The Classes tab's code boxes as the user types into them and leaves them: a stock, product or report
// class, a location or a vendor is taken by its code or the beginning of what the box shows; a text that
// names nothing stays in the box, is told, and the item keeps its code; the vendor panel shows the vendor
// the item will store. On the sample company's Avocados (stock class Produce, product class Not Set,
// report class Food, location WALKIN, vendor GREENVAL).

#include <QLabel>

#include "ItemMainFixture.h"
#include "platform/ui/TextBox.h"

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
        {"txtLocLocation", "Bar", "txtLocation", "Location", "WALKIN", "Bar", "Unknown Location"},
        // "Dry" took DRY on the way: the item keeps WALKIN.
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
        // "H" took HARBOR on the way: the item keeps GREENVAL.
        {"txtVendorVendor", "HF", "txtVendor", "Vendor ID", "GREENVAL", "HF", "Unknown Vendor"},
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
        {"txtLocLocation", "Bar", "Unknown Location",
         "No location of the item's report class is named 'Bar' or has a description beginning with it.  "
         "Type a location's name or the beginning of its description, or choose one in the pick list, which "
         "shows the locations of the item's report class.  The item's location stays as it was."},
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
