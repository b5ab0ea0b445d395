// Focus and mouse events of controls: focus moves inside a window raise LostFocus then GotFocus;
// windows taking turns raise neither; a control entered while the LostFocus of the one left shows a
// message gets its GotFocus as the focus comes back from the message.

#include "platform/ui/ControlEvents.h"

#include <gmock/gmock.h>

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/WindowDriver.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// What the windows' focus handlers saw, in order.
QStringList& events()
{
    static QStringList seen;
    return seen;
}

// Two windows with two text boxes each whose focus events are written down.
// Window R's first box refuses to be left with a message.
template <char Name> class frmEvents : public Form, public DefaultInstance<frmEvents<Name>> {
public:
    frmEvents()
    {
        setWindowTitle(QString(QLatin1Char(Name)));
        auto* layout = new QVBoxLayout(this);
        for (const char* box : {"txtFirst", "txtSecond"}) {
            auto* field = new TextBox(this);
            field->setObjectName(QString::fromLatin1(box));
            layout->addWidget(field);
            const QString label = QLatin1Char(Name) + QStringLiteral(".") + QString::fromLatin1(box);
            onGotFocus(field, [label] { events() << label + QStringLiteral(" got"); });
            onLostFocus(field, [label] {
                events() << label + QStringLiteral(" lost");
                if (label == u"R.txtFirst")
                    msgBox(QStringLiteral("Refused."), Buttons::OK, Icon::Exclamation,
                           QStringLiteral("Refused"));
            });
        }
    }
};
using frmEventsA = frmEvents<'A'>;
using frmEventsB = frmEvents<'B'>;
using frmEventsR = frmEvents<'R'>;

class ControlEventsTest : public WindowTest {
protected:
    ControlEventsTest() { events().clear(); }
    template <class Window> Window& open()
    {
        Window& window = Window::instance();
        window.Show();
        letEventsRun();
        return window;
    }
    void focus(QWidget& control)
    {
        control.setFocus(Qt::OtherFocusReason);
        letEventsRun();
    }
};

TEST_F(ControlEventsTest, FocusMovesInsideAWindowRaiseLostFocusThenGotFocus)
{
    auto& window = open<frmEventsA>();
    focus(control(window, QStringLiteral("txtFirst")));
    events().clear();
    focus(control(window, QStringLiteral("txtSecond")));
    EXPECT_THAT(events(), ElementsAre(QStringLiteral("A.txtFirst lost"), QStringLiteral("A.txtSecond got")));
}

TEST_F(ControlEventsTest, WindowsTakingTurnsRaiseNoFocusEvents)
{
    auto& first = open<frmEventsA>();
    focus(control(first, QStringLiteral("txtFirst")));
    auto& second = open<frmEventsB>();
    focus(control(second, QStringLiteral("txtSecond")));
    events().clear();
    first.Show();
    letEventsRun();
    second.Show();
    letEventsRun();
    EXPECT_THAT(events(), IsEmpty());
    // Coming back to another control than the one it left is a move inside the window.
    focus(control(first, QStringLiteral("txtSecond")));
    EXPECT_THAT(events(), ElementsAre(QStringLiteral("A.txtFirst lost"), QStringLiteral("A.txtSecond got")));
}

TEST_F(ControlEventsTest, AControlEnteredWhileAMessageShowsGetsItsGotFocusAsTheFocusComesBack)
{
    auto& window = open<frmEventsR>();
    focus(control(window, QStringLiteral("txtFirst")));
    events().clear();
    {
        const KeyAnsweredBoxes boxes(ui);
        pressKeyWhereFocused(Qt::Key_Tab);
        ASSERT_TRUE(boxes.focusBack());
        ASSERT_EQ(boxes.answered().size(), 1u);
    }
    EXPECT_EQ(QApplication::focusWidget(), &control(window, QStringLiteral("txtSecond")));
    EXPECT_THAT(events(), ElementsAre(QStringLiteral("R.txtFirst lost"), QStringLiteral("R.txtSecond got")));
    // Entered once: the window taking turns with another afterwards raises nothing more.
    auto& other = open<frmEventsB>();
    focus(control(other, QStringLiteral("txtFirst")));
    window.Show();
    letEventsRun();
    EXPECT_THAT(events(), ElementsAre(QStringLiteral("R.txtFirst lost"), QStringLiteral("R.txtSecond got"),
                                      QStringLiteral("B.txtFirst got")));
}

TEST_F(ControlEventsTest, MouseEventsReachTheirHandlersWithButtonAndShiftState)
{
    QStringList mouse;
    Form& window = open<frmEventsA>();
    auto* notes = new MultiLineTextBox(&window);
    window.layout()->addWidget(notes);
    auto* button = new QPushButton(QStringLiteral("Make Member"), &window);
    window.layout()->addWidget(button);
    letEventsRun();
    onDblClick(notes, [&mouse] { mouse << QStringLiteral("notes double-click"); });
    onMouseUp(button, [&mouse](int pressed, int shift, double, double) {
        mouse << QStringLiteral("up %1 %2").arg(pressed).arg(shift);
    });
    QTest::mouseDClick(notes->viewport(), Qt::LeftButton);
    QTest::mouseClick(button, Qt::LeftButton, Qt::ControlModifier);
    QTest::mouseClick(button, Qt::RightButton);
    EXPECT_THAT(mouse, ElementsAre(QStringLiteral("notes double-click"), QStringLiteral("up 1 2"),
                                   QStringLiteral("up 2 0")));
}

} // namespace
} // namespace vesk::ui::testing
