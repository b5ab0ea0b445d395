#include <QPointer>
#include <QPushButton>

#include "RecipeWindowFixture.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/RealDisplay.h"

using namespace vesk;
using namespace vesk::ui::testing;

namespace {

class RecipeWindowClickTest : public RecipeWindowTest {
protected:
    void SetUp() override
    {
        if (const QString missing = realDisplayMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
};

// A click into the name box, then Exit: the window closes at the first click of Exit, also when the
// name box's focus arrives while the window is closing, with or without an item shown.
TEST_F(RecipeWindowClickTest, ExitAfterAClickIntoTheNameBoxClosesTheWindow)
{
    for (const bool onItem : {false, true}) {
        SCOPED_TRACE(onItem ? "on an item" : "from the menu");
        recipes::frmItemRecipe& opened = onItem ? openOn(151) : openFromMenu();
        realClick(find<ui::TextBox>(QStringLiteral("txtNameName")));
        const QPointer<QPushButton> exit = &find<QPushButton>(QStringLiteral("cmdToolBarExit"));
        realClick(*exit);
        EXPECT_FALSE(recipes::frmItemRecipe::isLoaded()) << "the first Exit closes";
        // The user clicks Exit again where the window stays.
        if (recipes::frmItemRecipe::isLoaded() && exit)
            realClick(*exit);
        EXPECT_FALSE(recipes::frmItemRecipe::isLoaded());
        (void)opened;
        letEventsRun();
    }
    EXPECT_TRUE(ui.messages().empty());
}

} // namespace
