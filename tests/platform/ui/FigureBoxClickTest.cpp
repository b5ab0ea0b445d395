// A figure box under the window system's own mouse: the middle button pastes the selection of the
// window system, a road into the box that only an X display has.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/FigureKeys.h"
#include "platform/ui/harness/RealDisplay.h"
#include "platform/ui/harness/ScriptedUi.h"

namespace vesk::ui::testing {
namespace {

// The selection pasted by the middle button meets the rule of a typed key: "0,5" is refused at once in
// words and the box keeps its text; "5" goes in where the button was pressed.
TEST(FigureBoxClicks, APasteByTheMiddleButtonMeetsTheRuleOfATypedKey)
{
    if (const QString missing = realDisplayMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    ScriptedUi ui;
    QWidget window;
    auto* box = new QLineEdit(&window);
    (new QVBoxLayout(&window))->addWidget(box);
    onFigureKeys(box, {QStringLiteral("Cost"), FigureKind::Number});
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    ASSERT_TRUE(QGuiApplication::clipboard()->supportsSelection());

    box->setText(QStringLiteral("1"));
    QGuiApplication::clipboard()->setText(QStringLiteral("0,5"), QClipboard::Selection);
    ui.answerMessage(Answer::OK);
    realClick(*box, 2);
    EXPECT_EQ(box->text(), QStringLiteral("1"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0], entryRefusal(QStringLiteral(
                                    "The Cost '10,5' is not a number: the '0,5' was left out.  Type the cost "
                                    "with digits and a point, such as 0.5.")));

    QGuiApplication::clipboard()->setText(QStringLiteral("5"), QClipboard::Selection);
    realClick(*box, 2);
    EXPECT_EQ(box->text(), QStringLiteral("15"));
    EXPECT_EQ(ui.messages().size(), 1u);
}

} // namespace
} // namespace vesk::ui::testing
