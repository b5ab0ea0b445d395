// The recipe window's Use Unit box of a batch, typed into as the user types, left with Tab or a click into
// another box: the measure the item stores with its abbreviation and conversion, or the refusal's words.

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>
#include <QTest>

#include "RecipeWindowFixture.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::recipes::frmItemRecipe;

constexpr qint32 pattyMix = 173; // a batch, made for stock

class RecipeUseUnitTest : public RecipeWindowTest {
protected:
    RecipeUseUnitTest()
    {
        // A can measured by the unit, and the #10 can abbreviated as "Can"; a 6" pan.
        for (const char* measure :
             {"'Can', 'Cn', 'U', 1", "'#10 Can', 'Can', 'U', 1", "'6\" Pan', 'Pan', 'U', 1"})
            session.dbCompany.execute(
                QStringLiteral("INSERT INTO [Use Units] ([Unit Name], [Unit Abbr], [Measure Type], "
                               "[LCD Conversion]) VALUES (%1)")
                    .arg(QString::fromLatin1(measure)),
                db::OnRowError::Fail);
    }

    // The user enters the box, types over what it holds and leaves it with Tab or a click into the yield.
    void typeAndLeave(const QString& typed, bool tab)
    {
        focusField(QStringLiteral("txtRecipeUseUnit"));
        replaceText(find(QStringLiteral("txtRecipeUseUnit")), typed);
        if (tab)
            pressKeyWhereFocused(Qt::Key_Tab);
        else
            QTest::mouseClick(&find(QStringLiteral("txtRecipeYield")), Qt::LeftButton);
        letEventsRun();
    }
};

const QString lbsRefused = QStringLiteral(
    "No measure is named or abbreviated 'Lbs', and none has a name beginning with it.  The measures are "
    "#10 Can (Can), 6\" Pan (Pan), Can (Cn), Cup, Fluid Oz (FlOz), Gallon (Gal), Gram (G), Kilo (Kg), Liter "
    "(Ltr), Mil, Ounce (Oz), Pound (Lb), Quart (Qt) and Unit.  Type or choose one of them, or add 'Lbs' to "
    "the measures.  The item's use unit stays as it was.");

// A measure is named by its whole name (before another measure abbreviated so), its abbreviation or the
// start of its name, in any letter case and whatever blanks around it, among the measures of every kind,
// and the item takes its abbreviation and conversion with it. A text that names none is refused in words,
// the box keeping the typing and the item its use unit, as the box is left and again as the window is
// closed, which it keeps until the user mends the text; an emptied box shows the item's own again.
TEST_F(RecipeUseUnitTest, ABatchsUseUnitIsTheMeasureTyped)
{
    enum class Leave { Tab, Click };
    struct Case {
        const char* typed;
        Leave leave;
        const char* useUnit; // nullptr: refused
        const char* abbreviation;
        double conversion; // LCD units of the item in one use unit
    };
    const Case cases[] = {
        {"Pound", Leave::Tab, "Pound", "Lb", 16},
        {"lb", Leave::Click, "Pound", "Lb", 16},
        {"po", Leave::Tab, "Pound", "Lb", 16},
        {" poun ", Leave::Click, "Pound", "Lb", 16},
        {"LTR", Leave::Click, "Liter", "Ltr", 33.8140226},
        {"gal", Leave::Tab, "Gallon", "Gal", 128},
        {"Can", Leave::Tab, "Can", "Cn", 1},
        {"can", Leave::Click, "Can", "Cn", 1},
        {"6\" p", Leave::Tab, "6\" Pan", "Pan", 1},
        {"", Leave::Click, "Ounce", "Oz", 1},
        {"Lbs", Leave::Tab, nullptr, "Oz", 1},
        {"Lbs", Leave::Click, nullptr, "Oz", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.typed << (c.leave == Leave::Tab ? "' Tab" : "' click"));
        store(pattyMix, QStringLiteral("[New File Type] = 4, [Use Unit] = 'Ounce', [Ing Use Abbr] = 'Oz', "
                                       "[Ing LCD-2-Use Conv] = 1, [Use Measure WVU Type] = 'W'"));
        frmItemRecipe& opened = openOn(pattyMix);
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        typeAndLeave(QString::fromLatin1(c.typed), c.leave == Leave::Tab);
        if (c.useUnit) {
            EXPECT_TRUE(boxes.answered().empty());
            EXPECT_EQ(text(QStringLiteral("txtRecipeUseUnit")), QString::fromLatin1(c.useUnit));
            EXPECT_EQ(text(QStringLiteral("lblRecipeBatch(6)")),
                      QString::fromLatin1(c.useUnit) + QStringLiteral(" Cost"));
            // Taken as the box is left: the item has the measure's abbreviation and conversion at once.
            EXPECT_EQ(stored(pattyMix, QStringLiteral("Ing Use Abbr")),
                      Value(QString::fromLatin1(c.abbreviation)));
        } else {
            ASSERT_TRUE(boxes.focusBack());
            ASSERT_EQ(boxes.answered().size(), 1u);
            EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Unknown Use Unit"));
            EXPECT_EQ(boxes.answered()[0].text, lbsRefused);
            EXPECT_EQ(text(QStringLiteral("txtRecipeUseUnit")), QStringLiteral("Lbs"));
            EXPECT_EQ(text(QStringLiteral("lblRecipeBatch(6)")), QStringLiteral("Ounce Cost"));
            // The close box: refused in the same words, the window kept with the typing.
            opened.subWindow()->close();
            letEventsRun();
            ASSERT_TRUE(boxes.focusBack());
            EXPECT_TRUE(frmItemRecipe::isLoaded());
            ASSERT_EQ(boxes.answered().size(), 2u);
            EXPECT_EQ(boxes.answered()[1].title, QStringLiteral("Unknown Use Unit"));
            EXPECT_EQ(boxes.answered()[1].text, lbsRefused);
            EXPECT_EQ(text(QStringLiteral("txtRecipeUseUnit")), QStringLiteral("Lbs"));
            EXPECT_EQ(stored(pattyMix, QStringLiteral("Use Unit")), Value(QStringLiteral("Ounce")));
            // The user empties the box: it shows the item's own again.
            typeAndLeave(QString(), c.leave == Leave::Tab);
            EXPECT_EQ(text(QStringLiteral("txtRecipeUseUnit")), QStringLiteral("Ounce"));
        }
        opened.subWindow()->close();
        letEventsRun();
        EXPECT_FALSE(frmItemRecipe::isLoaded());
        EXPECT_EQ(boxes.answered().size(), c.useUnit ? 0u : 2u);
        EXPECT_EQ(stored(pattyMix, QStringLiteral("Use Unit")),
                  Value(QString::fromLatin1(c.useUnit ? c.useUnit : "Ounce")));
        EXPECT_EQ(stored(pattyMix, QStringLiteral("Ing Use Abbr")),
                  Value(QString::fromLatin1(c.abbreviation)));
        EXPECT_NEAR(stored(pattyMix, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), c.conversion, 1e-9);
    }
}

// The POS link typed and left with Tab names no link: another item chosen, or the close box, is refused
// in words, the box keeping the typing and the item its link, until the user mends the text.
TEST_F(RecipeUseUnitTest, APosLinkThatNamesNoneKeepsTheItem)
{
    constexpr qint32 cabernetGlass = 167; // a menu item linked to UNIV
    session.dbCompany.execute(
        QStringLiteral(
            "INSERT INTO [POS Register Types] ([Register Type], [Module]) VALUES ('ALOH', 'Aloha')"),
        db::OnRowError::Fail);
    frmItemRecipe& opened = openOn(cabernetGlass);
    showTab(3);
    const ui::testing::KeyAnsweredBoxes boxes(ui);
    focusField(QStringLiteral("txtPOSRegType"));
    replaceText(find(QStringLiteral("txtPOSRegType")), QStringLiteral("Zz"));
    pressKeyWhereFocused(Qt::Key_Tab);
    letEventsRun();
    ASSERT_TRUE(boxes.focusBack());
    ASSERT_EQ(boxes.answered().size(), 1u);
    EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Unknown POS Link"));
    opened.subWindow()->close();
    letEventsRun();
    ASSERT_TRUE(boxes.focusBack());
    EXPECT_TRUE(frmItemRecipe::isLoaded());
    ASSERT_EQ(boxes.answered().size(), 2u);
    EXPECT_EQ(boxes.answered()[1], boxes.answered()[0]);
    EXPECT_EQ(text(QStringLiteral("txtPOSRegType")), QStringLiteral("Zz"));
    EXPECT_EQ(stored(cabernetGlass, QStringLiteral("POS Register Type")), Value(QStringLiteral("UNIV")));
    // Mended to the start of a link's name, the item takes the link.
    focusField(QStringLiteral("txtPOSRegType"));
    replaceText(find(QStringLiteral("txtPOSRegType")), QStringLiteral("al"));
    pressKeyWhereFocused(Qt::Key_Tab);
    letEventsRun();
    opened.subWindow()->close();
    letEventsRun();
    EXPECT_FALSE(frmItemRecipe::isLoaded());
    EXPECT_EQ(boxes.answered().size(), 2u);
    EXPECT_EQ(stored(cabernetGlass, QStringLiteral("POS Register Type")), Value(QStringLiteral("ALOH")));
}

} // namespace
