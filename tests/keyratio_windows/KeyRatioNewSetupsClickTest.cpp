// New Key Ratio Setup Options with the window system's own keys (xdotool, under xvfb-run): a refusal's
// message is a real box that takes the keyboard and gives it back as it closes.

#include <vector>

#include <QApplication>

#include "KeyRatioNewSetupsFixture.h"
#include "platform/ui/harness/HeldReturnBoxes.h"
#include "platform/ui/harness/RealDisplay.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using reports::frmKeyRatioNewSetups;

class KeyRatioNewSetupsClickTest : public KeyRatioNewSetupsTest {
protected:
    void SetUp() override
    {
        if (const QString missing = realDisplayMissing(); !missing.isEmpty())
            GTEST_SKIP() << missing.toStdString();
    }
    QString storedClass()
    {
        return value(
                   QStringLiteral("SELECT [M1] FROM [General Setups] WHERE [Setup] = 'New Key Ratio Setups'"))
            .toText();
    }
};

// The user types into the report class box and presses Return: "Wines", which names no class, is refused
// once, in a real message box. The Return that answers it goes down in the message box and comes up back in
// the report class box: it takes nothing more, no second refusal, the options keeping Food and the typing
// and the focus staying in the box. Mended to "Liq" there, Return takes Liquor: the box shows it, the
// options store it, and Run makes a setup of that class.
TEST_F(KeyRatioNewSetupsClickTest, TheReturnThatAnswersARefusalTakesNothingMore)
{
    addKeyRatio(4, QStringLiteral("Bar Cost"), QStringLiteral("Beer"));
    storeOptions(QStringLiteral("[N1] = 2, [N2] = 5, [M1] = 'Food'"));
    frmKeyRatioNewSetups& window = open(4);
    auto& box = control<ui::TextBox>(window, QStringLiteral("txt"), 0);
    realClick(box);
    realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    realType(QStringLiteral("Wines"));
    const std::vector<ui::Message> told = answeredAfterReturnIn(ui, box);
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].title, QStringLiteral("Unknown Report Class"));
    EXPECT_EQ(box.text(), QStringLiteral("Wines"));
    ASSERT_EQ(QApplication::focusWidget(), &box);
    EXPECT_EQ(storedClass(), QStringLiteral("Food"));

    ui.clearCalls();
    realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    realType(QStringLiteral("Liq"));
    realKeys({QStringLiteral("key"), QStringLiteral("Return")});
    letEventsRun();
    EXPECT_TRUE(ui.messages().empty()) << ui.messages().front().title.toStdString();
    EXPECT_EQ(box.text(), QStringLiteral("Liquor"));
    EXPECT_EQ(QApplication::focusWidget(), &box);
    EXPECT_EQ(storedClass(), QStringLiteral("Liquor"));
    EXPECT_EQ(classRunMakes(window), QStringLiteral("Liquor"));
}

} // namespace
