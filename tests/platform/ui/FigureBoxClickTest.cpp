// A figure box under the window system's own mouse: the middle button pastes the selection of the
// window system, and text dragged inside the box, roads into the box that only an X display has.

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

// Text dragged inside a box is copied where it is dropped, as a line edit drags its text, and the box
// is checked for the text it would then hold: ".5" of "12.5" dropped at the start would make ".512.5",
// and the minus of "-55" dropped at the end "-55-", both refused in words, the box keeping its text.
TEST(FigureBoxClicks, TextDraggedInsideABoxIsCheckedAsTheTextItWouldHold)
{
    if (const QString missing = realDisplayMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    struct Case {
        FigureKind kind;
        const char* held;
        int selectionStart;
        int selectionLength;
        int droppedAt; // the cursor position in the text as it is held
        const char* after;
        const char* refusal; // none: the text goes in
    };
    const Case cases[] = {
        {FigureKind::Number, "12.5", 2, 2, 0, "12.5",
         "The Cost '.512.5' is not a number: the '.5' was left out.  Type the cost with digits and a point, "
         "such as 0.5."},
        {FigureKind::SignedNumber, "-55", 0, 1, 3, "-55",
         "The Cost '-55-' is not a number: the '-' was left out.  Type the cost with digits, a point and a "
         "minus sign, such as -2.5."},
        {FigureKind::Number, "12.5", 0, 1, 4, "12.51", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.held);
        ScriptedUi ui;
        QWidget window;
        auto* box = new QLineEdit(&window);
        (new QVBoxLayout(&window))->addWidget(box);
        QFont large = box->font();
        large.setPointSize(28);
        box->setFont(large);
        box->setDragEnabled(true);
        onFigureKeys(box, {QStringLiteral("Cost"), c.kind});
        window.resize(400, 100);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        box->setText(QString::fromLatin1(c.held));
        box->setFocus();
        box->setSelection(c.selectionStart, c.selectionLength);
        // The points of the box whose nearest cursor position is the one asked.
        const int middle = box->height() / 2;
        const auto xOf = [&](int position) {
            int first = -1;
            int last = -1;
            for (int x = 0; x < box->width(); ++x)
                if (box->cursorPositionAt(QPoint(x, middle)) == position) {
                    first = first < 0 ? x : first;
                    last = x;
                }
            return (first + last) / 2;
        };
        // Pressed on the selected text, between its characters or on its first one.
        const int pressedAt = c.selectionLength > 1 ? c.selectionStart + 1 : c.selectionStart;
        const QPoint from =
            box->mapToGlobal(QPoint(c.selectionLength > 1 ? xOf(pressedAt) : xOf(pressedAt) + 6, middle));
        const QPoint to = box->mapToGlobal(QPoint(xOf(c.droppedAt), middle));
        if (c.refusal)
            ui.answerMessage(Answer::OK);
        const auto at = [](const QPoint& point) {
            return QStringList{QStringLiteral("mousemove"), QStringLiteral("--sync"),
                               QString::number(point.x()), QString::number(point.y())};
        };
        realKeys(at(from) +
                 QStringList{QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("sleep"),
                             QStringLiteral("0.2")} +
                 at(from + QPoint((to.x() - from.x()) / 2, 0)) +
                 QStringList{QStringLiteral("sleep"), QStringLiteral("0.2")} + at(to) +
                 QStringList{QStringLiteral("sleep"), QStringLiteral("0.2"), QStringLiteral("mouseup"),
                             QStringLiteral("1")});
        EXPECT_EQ(box->text(), QString::fromLatin1(c.after));
        if (c.refusal)
            EXPECT_EQ(ui.messages(), std::vector{entryRefusal(QString::fromLatin1(c.refusal))});
        else
            EXPECT_TRUE(ui.messages().empty());
    }
}

} // namespace
} // namespace vesk::ui::testing
