// A window the user comes back to: the keys are in the box the user left, holding what was typed. A figure
// box whose LostFocus reads "0." as 0 is left by a command that opens another window over it (the window
// holds the focus while the LostFocus runs): back by any road, the box holds "0." again and "5" makes 0.5.
// A text the program showed in the box meanwhile stays; a click into another box is where the user goes on.
// A window whose Activate puts the keys in its name box does so on its first showing, not on a return.

#include <functional>
#include <string>

#include <QLineEdit>
#include <QMdiSubWindow>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/ControlEvents.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

// A name box, a figure box whose LostFocus shows the figure as it reads it ("0." as "0", "18." as "18") and a
// third box. Its Activate puts the keys in the name box, as the program's record windows do, on its first
// showing only; `activations` notes isReturning at each.
class frmFigures : public Form, public DefaultInstance<frmFigures> {
public:
    frmFigures()
    {
        setWindowTitle(QStringLiteral("Figures"));
        auto* layout = new QVBoxLayout(this);
        for (const char* name : {"txtName", "txtFigure", "txtOther"}) {
            auto* box = new TextBox(this);
            box->setObjectName(QString::fromLatin1(name));
            layout->addWidget(box);
        }
        name().setText(QStringLiteral("Beef Meatballs"));
        onLostFocus(&figure(), [this] {
            if (figure().text().endsWith(u'.'))
                figure().setText(figure().text().chopped(1));
        });
    }
    TextBox& name() { return control<TextBox>(*this, QStringLiteral("txtName")); }
    // Shows the figure again as its record stores it as the window comes back ("9." as "9.00").
    bool readsAgainOnReturn = false;
    TextBox& figure() { return control<TextBox>(*this, QStringLiteral("txtFigure")); }
    TextBox& other() { return control<TextBox>(*this, QStringLiteral("txtOther")); }
    QList<bool> activations;

protected:
    void Form_Activate() override
    {
        activations << isReturning();
        if (!isReturning())
            name().setFocus();
        else if (readsAgainOnReturn)
            figure().setText(QString::number(figure().text().toDouble(), 'f', 2));
    }
};

class frmOther : public Form, public DefaultInstance<frmOther> {
public:
    frmOther()
    {
        setWindowTitle(QStringLiteral("Other"));
        (new QVBoxLayout(this))->addWidget(new TextBox(this));
    }
};

class ReturnTest : public WindowTest {
protected:
    // The figure window open, "0." typed into its figure box.
    frmFigures& typedFigure(const QString& typed = QStringLiteral("0."))
    {
        frmFigures& window = frmFigures::instance();
        window.Show();
        letEventsRun();
        QTest::mouseClick(&window.figure(), Qt::LeftButton);
        letEventsRun();
        window.figure().clear();
        typeWhereFocused(typed);
        return window;
    }
    // A command (a menu entry, a tool bar button) opens the other window over the one the user types in.
    static void otherWindowByCommand()
    {
        frmOther::instance().Show();
        letEventsRun();
    }
};

// The roads back: a command that brings the window forward, the other window closed, a click into the box.
TEST_F(ReturnTest, AFigureTypedUpToItsPointIsBackAsTypedWhateverTheRoadBack)
{
    struct Road {
        const char* name;
        std::function<void(frmFigures&)> back;
    };
    const Road roads[] = {
        {"brought forward by a command", [](frmFigures& window) { window.Show(); }},
        {"the other window closed",
         [](frmFigures&) { frmOther::instance().Unload(UnloadMode::ControlMenu); }},
        {"a click into the box",
         [](frmFigures& window) { QTest::mouseClick(&window.figure(), Qt::LeftButton); }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.name);
        frmFigures& window = typedFigure();
        otherWindowByCommand();
        ASSERT_EQ(window.figure().text(), QStringLiteral("0")) << "the leave read the figure";
        road.back(window);
        letEventsRun();
        EXPECT_EQ(workspace().activeForm(), &window);
        EXPECT_TRUE(window.figure().hasFocus()) << "the keys are not in the box the user left";
        EXPECT_EQ(window.figure().text(), QStringLiteral("0."));
        typeWhereFocused(QStringLiteral("5"));
        EXPECT_EQ(window.figure().text(), QStringLiteral("0.5"));
        EXPECT_EQ(window.name().text(), QStringLiteral("Beef Meatballs"));
        workspace().unloadAll(UnloadMode::Code);
        letEventsRun();
    }
}

// The window reads its record again as it comes back and shows the figure as stored: "9." comes back as
// typed, and "5" makes 9.5.
TEST_F(ReturnTest, AFigureShownAgainAsStoredIsBackAsTyped)
{
    frmFigures& window = typedFigure(QStringLiteral("9."));
    window.readsAgainOnReturn = true;
    otherWindowByCommand();
    window.Show();
    letEventsRun();
    EXPECT_TRUE(window.figure().hasFocus());
    EXPECT_EQ(window.figure().text(), QStringLiteral("9."));
    typeWhereFocused(QStringLiteral("5"));
    EXPECT_EQ(window.figure().text(), QStringLiteral("9.5"));
}

// The program showed another value in the box while the user was away (another record): it stays.
TEST_F(ReturnTest, AValueShownWhileAwayStays)
{
    frmFigures& window = typedFigure();
    otherWindowByCommand();
    window.figure().setText(QStringLiteral("7"));
    window.Show();
    letEventsRun();
    EXPECT_TRUE(window.figure().hasFocus());
    EXPECT_EQ(window.figure().text(), QStringLiteral("7"));
}

// A click into another box of the window on the way back is where the user goes on; the box left is left as
// Tab leaves it.
TEST_F(ReturnTest, AClickIntoAnotherBoxOnTheWayBackIsWhereTheUserGoesOn)
{
    frmFigures& window = typedFigure(QStringLiteral("18."));
    otherWindowByCommand();
    QTest::mouseClick(&window.other(), Qt::LeftButton);
    letEventsRun();
    EXPECT_TRUE(window.other().hasFocus());
    EXPECT_EQ(window.figure().text(), QStringLiteral("18"));
}

// The window's Activate moves the keys on its first showing only: a return leaves them where the user was,
// the caret and the selection as left.
TEST_F(ReturnTest, AnActivateMovesTheKeysOnTheFirstShowingOnly)
{
    frmFigures& window = frmFigures::instance();
    window.Show();
    letEventsRun();
    EXPECT_TRUE(window.name().hasFocus());
    QTest::mouseClick(&window.other(), Qt::LeftButton);
    letEventsRun();
    typeWhereFocused(QStringLiteral("Pro"));
    letEventsRun();
    window.other().setCursorPosition(1);
    otherWindowByCommand();
    window.Show();
    letEventsRun();
    EXPECT_EQ(window.activations, (QList<bool>{false, true}));
    EXPECT_TRUE(window.other().hasFocus());
    EXPECT_EQ(window.other().cursorPosition(), 1);
}

} // namespace
} // namespace vesk::ui::testing
