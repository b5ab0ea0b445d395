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

class RecipeUseUnitTest : public RecipeWindowTest {};

// A measure is named by its name, its abbreviation or the start of its name, in any letter case, among the
// measures of every kind; a text that names none is refused in words, the box keeping the typing and the
// item its use unit, which the box shows again as the item is left; an emptied box shows the item's own
// again.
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
        {"Pound", Leave::Tab, "Pound", "Lb", 16},  {"lb", Leave::Click, "Pound", "Lb", 16},
        {"po", Leave::Tab, "Pound", "Lb", 16},     {"LTR", Leave::Click, "Liter", "Ltr", 33.8140226},
        {"gal", Leave::Tab, "Gallon", "Gal", 128}, {"", Leave::Click, "Ounce", "Oz", 1},
        {"Lbs", Leave::Tab, nullptr, "Oz", 1},     {"Lbs", Leave::Click, nullptr, "Oz", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "'" << c.typed << (c.leave == Leave::Tab ? "' Tab" : "' click"));
        store(pattyMix, QStringLiteral("[New File Type] = 4, [Use Unit] = 'Ounce', [Ing Use Abbr] = 'Oz', "
                                       "[Ing LCD-2-Use Conv] = 1"));
        frmItemRecipe& opened = openOn(pattyMix);
        const ui::testing::KeyAnsweredBoxes boxes(ui);
        focusField(QStringLiteral("txtRecipeUseUnit"));
        replaceText(find(QStringLiteral("txtRecipeUseUnit")), QString::fromLatin1(c.typed));
        if (c.leave == Leave::Tab)
            pressKeyWhereFocused(Qt::Key_Tab);
        else
            QTest::mouseClick(&find(QStringLiteral("txtRecipeYield")), Qt::LeftButton);
        letEventsRun();
        if (c.useUnit) {
            EXPECT_TRUE(boxes.answered().empty());
            EXPECT_EQ(text(QStringLiteral("txtRecipeUseUnit")), QString::fromLatin1(c.useUnit));
            EXPECT_EQ(text(QStringLiteral("lblRecipeBatch(6)")),
                      QString::fromLatin1(c.useUnit) + QStringLiteral(" Cost"));
        } else {
            ASSERT_TRUE(boxes.focusBack());
            ASSERT_EQ(boxes.answered().size(), 1u);
            EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Unknown Use Unit"));
            EXPECT_EQ(
                boxes.answered()[0].text,
                QStringLiteral(
                    "No measure is named or abbreviated 'Lbs', and none has a name beginning with it.  The "
                    "measures are Cup, Fluid Oz (FlOz), Gallon (Gal), Gram (G), Kilo (Kg), Liter (Ltr), Mil, "
                    "Ounce (Oz), Pound (Lb), Quart (Qt) and Unit.  Type or choose one of them, or add 'Lbs' "
                    "to "
                    "the measures.  The item's use unit stays as it was."));
            EXPECT_EQ(text(QStringLiteral("txtRecipeUseUnit")), QStringLiteral("Lbs"));
            EXPECT_EQ(text(QStringLiteral("lblRecipeBatch(6)")), QStringLiteral("Ounce Cost"));
        }
        // The window closed by its close box: a refused text is put back and nothing more is said.
        opened.subWindow()->close();
        letEventsRun();
        EXPECT_FALSE(frmItemRecipe::isLoaded());
        EXPECT_EQ(boxes.answered().size(), c.useUnit ? 0u : 1u);
        EXPECT_EQ(stored(pattyMix, QStringLiteral("Use Unit")),
                  Value(QString::fromLatin1(c.useUnit ? c.useUnit : "Ounce")));
        EXPECT_EQ(stored(pattyMix, QStringLiteral("Ing Use Abbr")),
                  Value(QString::fromLatin1(c.abbreviation)));
        EXPECT_NEAR(stored(pattyMix, QStringLiteral("Ing LCD-2-Use Conv")).toDouble(), c.conversion, 1e-9);
    }
}

} // namespace
