// The keys of a figure box typed as the user types them, and the other roads into it (paste, drop, an
// input method): a character that cannot be part of the figure, or that would break its shape, is
// refused at once in words and the box keeps its text; the figure's own characters and the keys that
// type nothing pass.

#include "platform/ui/FigureKeys.h"

#include <limits>
#include <optional>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QVBoxLayout>

#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

class FigureKeys : public WindowTest {
protected:
    FigureKeys() : m_box(new QLineEdit)
    {
        (new QVBoxLayout(&m_window))->addWidget(m_box);
        m_window.show();
        m_window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
    }

    QLineEdit& box() { return *m_box; }
    int beeps() const
    {
        return int(std::count_if(ui.calls().begin(), ui.calls().end(),
                                 [](const UiCall& call) { return call.kind == CallKind::Beep; }));
    }

private:
    QWidget m_window;
    QLineEdit* m_box;
};

// Each text is typed key by key into the box, which held "1" selected whole; the first key the figure
// cannot hold is told, and the box keeps what it held before that key (the "1" still, when it is the
// first).
TEST_F(FigureKeys, AKeyThatCannotBePartOfTheFigureIsRefusedInWordsAndTheBoxKeepsItsText)
{
    struct Case {
        FigureKind kind;
        const char* typed;
        const char* kept;
        const char* message; // nothing when every key goes in
    };
    const Case cases[] = {
        {FigureKind::Number, "0,5", "0",
         "The Cost '0,' is not a number: the ',' was left out.  Type the cost with digits and a point, such "
         "as 0.5."},
        {FigureKind::Number, "27 Oz", "27",
         "The Cost '27 ' is not a number: the ' ' was left out.  Type the cost with digits and a point, "
         "such as 0.5."},
        {FigureKind::Number, "$1", "1",
         "The Cost '$' is not a number: the '$' was left out.  Type the cost with digits and a point, such "
         "as 0.5."},
        {FigureKind::Number, "-2", "1",
         "The Cost '-' is not a number: the '-' was left out.  Type the cost with digits and a point, such "
         "as 0.5."},
        {FigureKind::Number, "12.5", "12.5", nullptr},
        {FigureKind::Number, "1.2.3", "1.2",
         "The Cost '1.2.' is not a number: the '.' was left out.  Type the cost with digits and a point, "
         "such as 0.5."},
        {FigureKind::SignedNumber, "5-3", "5",
         "The Cost '5-' is not a number: the '-' was left out.  Type the cost with digits, a point and a "
         "minus sign, such as -2.5."},
        {FigureKind::SignedNumber, "--", "-",
         "The Cost '--' is not a number: the '-' was left out.  Type the cost with digits, a point and a "
         "minus sign, such as -2.5."},
        {FigureKind::SignedNumber, "-2.5", "-2.5", nullptr},
        {FigureKind::SignedNumber, "1e3", "1",
         "The Cost '1e' is not a number: the 'e' was left out.  Type the cost with digits, a point and a "
         "minus sign, such as -2.5."},
        {FigureKind::WholeNumber, "1.5", "1",
         "The Cost '1.' is not a whole number: the '.' was left out.  Type the cost with digits, such as "
         "10."},
        {FigureKind::Date, "12/31/2025", "12/31/2025", nullptr},
        {FigureKind::Date, "12-31", "12",
         "The Cost '12-' is not a date: the '-' was left out.  Type the cost with digits and slashes, such "
         "as 3/4/2024."},
        {FigureKind::DigitPattern, "0?*", "0?*", nullptr},
        {FigureKind::DigitPattern, "0a", "0",
         "The Cost '0a' is not a pattern of digits: the 'a' was left out.  Type the cost with digits, * for "
         "any characters and ? for any one, such as 0?."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        onFigureKeys(&box(), {QStringLiteral("Cost"), c.kind});
        box().setText(QStringLiteral("1"));
        box().selectAll();
        box().setFocus();
        ui.clearCalls();
        if (c.message)
            ui.answerMessage(Answer::OK);
        // The keys up to the first one refused: a message box takes the keyboard from there.
        for (const QChar key : QString::fromLatin1(c.typed)) {
            QTest::keyClicks(&box(), QString(key));
            if (!ui.messages().empty())
                break;
        }
        EXPECT_EQ(box().text(), QString::fromLatin1(c.kept));
        if (!c.message) {
            EXPECT_TRUE(ui.messages().empty());
            continue;
        }
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0], entryRefusal(QString::fromLatin1(c.message)));
        EXPECT_EQ(beeps(), 1);
    }
}

// The key goes where it would have gone: in place of the selection, or at the cursor.
TEST_F(FigureKeys, TheRefusalShowsTheKeyWhereItWouldHaveGone)
{
    onFigureKeys(&box(), {QStringLiteral("Yield %"), FigureKind::Number});
    box().setText(QStringLiteral("12345"));
    box().setFocus();
    box().setSelection(1, 2);
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    QTest::keyClicks(&box(), QStringLiteral(","));
    box().setCursorPosition(4);
    QTest::keyClicks(&box(), QStringLiteral("x"));
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_TRUE(
        ui.messages()[0].text.startsWith(QStringLiteral("The Yield % '1,45' is not a number: the ','")))
        << ui.messages()[0].text.toStdString();
    EXPECT_TRUE(
        ui.messages()[1].text.startsWith(QStringLiteral("The Yield % '1234x5' is not a number: the 'x'")))
        << ui.messages()[1].text.toStdString();
    EXPECT_EQ(box().text(), QStringLiteral("12345"));
}

// A digit typed before a minus would leave the minus inside the number: the digit is refused.
TEST_F(FigureKeys, AMinusStaysAtTheStartOfTheNumber)
{
    onFigureKeys(&box(), {QStringLiteral("Figure"), FigureKind::SignedNumber});
    box().setFocus();
    QTest::keyClicks(&box(), QStringLiteral("-5"));
    QTest::keyClick(&box(), Qt::Key_Home);
    ui.answerMessage(Answer::OK);
    QTest::keyClicks(&box(), QStringLiteral("3"));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0],
              entryRefusal(QStringLiteral("The Figure '3-5' is not a number: the '3' was left out.  Type the "
                                          "figure with digits, a point and a minus sign, such as -2.5.")));
    EXPECT_EQ(box().text(), QStringLiteral("-5"));
}

// The roads besides a typed key by which the user puts a text into a box.
enum class Road { CtrlV, ShiftInsert, MenuPaste, Drop, InputMethod };

const char* nameOf(Road road)
{
    switch (road) {
    case Road::CtrlV:
        return "Ctrl+V";
    case Road::ShiftInsert:
        return "Shift+Insert";
    case Road::MenuPaste:
        return "the menu's Paste";
    case Road::Drop:
        return "a drop";
    case Road::InputMethod:
        return "an input method";
    }
    return "";
}

// Puts the text into the focused box at its end, by the road.
void putIn(QLineEdit& box, Road road, const QString& text)
{
    QTest::keyClick(&box, Qt::Key_End);
    QApplication::clipboard()->setText(text);
    switch (road) {
    case Road::CtrlV:
        QTest::keyClick(&box, Qt::Key_V, Qt::ControlModifier);
        break;
    case Road::ShiftInsert:
        QTest::keyClick(&box, Qt::Key_Insert, Qt::ShiftModifier);
        break;
    case Road::MenuPaste: {
        const QPoint middle = box.rect().center();
        QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, middle, box.mapToGlobal(middle));
        QCoreApplication::sendEvent(&box, &menuRequest);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        const QList<QAction*> actions = menu->actions();
        const auto paste = std::find_if(actions.begin(), actions.end(), [](const QAction* action) {
            return action->text().contains(QStringLiteral("Paste"));
        });
        ASSERT_NE(paste, actions.end());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(*paste).center());
        break;
    }
    case Road::Drop: {
        // A drag enters the box before it drops there: the drop goes to the widget that took the entry.
        QMimeData dragged;
        dragged.setText(text);
        const QPoint end(box.width() - 2, box.height() / 2);
        QDragEnterEvent enter(end, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &enter);
        QDropEvent drop(QPointF(end), Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&box, &drop);
        break;
    }
    case Road::InputMethod: {
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QCoreApplication::sendEvent(&box, &typed);
        break;
    }
    }
}

// Whatever the road, what the box would hold is checked as a typed key's text is: a text that cannot be
// part of the figure, or that makes a second point or a minus inside the number, is refused at once in
// words and the box keeps what it had; "0,5" is never 5. Text that code set in the box is its own and
// stays: the user's edits after it are checked for what they put in.
TEST_F(FigureKeys, EveryRoadIntoABoxMeetsTheRuleOfATypedKey)
{
    struct Case {
        FigureKind kind;
        const char* held;    // set by code
        const char* put;     // by the road, at the end
        const char* leftOut; // the message's text shown, where the box refuses it
    };
    const Case cases[] = {
        {FigureKind::Number, "", "0,5", "The Cost '0,5' is not a number: the '0,5' was left out."},
        {FigureKind::Number, "", "27 Oz", "The Cost '27 Oz' is not a number: the '27 Oz' was left out."},
        {FigureKind::Number, "", "0.5", nullptr},
        {FigureKind::Number, "1.", "2.5", "The Cost '1.2.5' is not a number: the '2.5' was left out."},
        {FigureKind::Number, "1,234.5", "6", nullptr},
        {FigureKind::SignedNumber, "", "-2.5", nullptr},
        {FigureKind::SignedNumber, "5", "-3", "The Cost '5-3' is not a number: the '-3' was left out."},
        {FigureKind::WholeNumber, "1", "0.5",
         "The Cost '10.5' is not a whole number: the '0.5' was left out."},
        {FigureKind::Date, "3/4/", "2024", nullptr},
        {FigureKind::Date, "", "3-4-2024", "The Cost '3-4-2024' is not a date: the '3-4-2024' was left out."},
        // A control character between digits shows nothing in the box and is no part of a number.
        {FigureKind::Number, "",
         "1\x7f"
         "5",
         "The Cost '1<control character>5' is not a number: the '1<control character>5' was left out."},
        {FigureKind::WholeNumber, "2",
         "\x1b"
         "5",
         "The Cost '2<control character>5' is not a whole number: the '<control character>5' was left out."},
        // A text code put in the box without the figure's shape takes digits, but no second point more.
        {FigureKind::Number, "1.2.3", "4", nullptr},
        {FigureKind::Number, "1.2.3", ".5", "The Cost '1.2.3.5' is not a number: the '.5' was left out."},
        {FigureKind::SignedNumber, "5-", "-", "The Cost '5--' is not a number: the '-' was left out."},
    };
    for (const Road road : {Road::CtrlV, Road::ShiftInsert, Road::MenuPaste, Road::Drop, Road::InputMethod}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(nameOf(road)) + ": " + c.put + " after " + c.held);
            onFigureKeys(&box(), {QStringLiteral("Cost"), c.kind});
            box().setText(QString::fromLatin1(c.held));
            box().setFocus();
            ui.clearCalls();
            if (c.leftOut)
                ui.answerMessage(Answer::OK);
            putIn(box(), road, QString::fromLatin1(c.put));
            if (!c.leftOut) {
                EXPECT_EQ(box().text(), QString::fromLatin1(c.held) + QString::fromLatin1(c.put));
                EXPECT_TRUE(ui.messages().empty());
                continue;
            }
            EXPECT_EQ(box().text(), QString::fromLatin1(c.held));
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_TRUE(ui.messages()[0].text.startsWith(QString::fromLatin1(c.leftOut)))
                << ui.messages()[0].text.toStdString();
            EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Entry Not Stored"));
            EXPECT_EQ(beeps(), 1);
        }
    }
}

// An input method's finished text takes the place of the selection, or of the characters it names
// around the cursor: the box is checked for the text it would then hold.
TEST_F(FigureKeys, AnInputMethodsTextIsCheckedInPlaceOfWhatItReplaces)
{
    struct Case {
        const char* name;
        int selectionStart; // -1: no selection, the cursor at the end
        int selectionLength;
        int replacementStart; // from the cursor
        int replacementLength;
        const char* committed;
        const char* held;    // after it
        const char* refusal; // the message's start; none when it goes in
    };
    const Case cases[] = {
        {"a point over the selected point and decimals", 2, 2, 0, 0, ".", "12.", nullptr},
        {"a point over selected digits, the text keeping its point", 0, 2, 0, 0, ".", "12.5",
         "The Cost '..5' is not a number: the '.' was left out."},
        {"a point in place of the last character", -1, 0, -1, 1, ".", "12..",
         "The Cost '12..' is not a number: the '.' was left out."},
        {"a digit in place of the point", -1, 0, -2, 1, "0", "1205", nullptr},
    };
    onFigureKeys(&box(), {QStringLiteral("Cost"), FigureKind::Number});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        box().setText(QStringLiteral("12.5"));
        box().setFocus();
        if (c.selectionStart >= 0)
            box().setSelection(c.selectionStart, c.selectionLength);
        ui.clearCalls();
        if (c.refusal)
            ui.answerMessage(Answer::OK);
        QInputMethodEvent typed;
        typed.setCommitString(QString::fromLatin1(c.committed), c.replacementStart, c.replacementLength);
        QCoreApplication::sendEvent(&box(), &typed);
        if (c.refusal) {
            EXPECT_EQ(box().text(), QStringLiteral("12.5"));
            ASSERT_EQ(ui.messages().size(), 1u);
            EXPECT_TRUE(ui.messages()[0].text.startsWith(QString::fromLatin1(c.refusal)))
                << ui.messages()[0].text.toStdString();
        } else {
            EXPECT_EQ(box().text(), QString::fromLatin1(c.held));
            EXPECT_TRUE(ui.messages().empty());
        }
    }
}

// Undo and redo go back only to texts the box held: a paste refused is nothing to undo or redo.
// A key that types more than one character (a compose sequence) is checked whole, not by its first
// character alone: "5" and a comma in one key never leave 5 for 5,.
TEST_F(FigureKeys, AKeyTypingSeveralCharactersIsCheckedWhole)
{
    struct Case {
        const char* typed;
        const char* held;    // after the key
        const char* refusal; // none: the key goes in
    };
    const Case cases[] = {
        {"5,", "1",
         "The Cost '15,' is not a number: the '5,' was left out.  Type the cost with digits and a point, "
         "such "
         "as 0.5."},
        {".5", "1.5", nullptr},
    };
    onFigureKeys(&box(), {QStringLiteral("Cost"), FigureKind::Number});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        box().setText(QStringLiteral("1"));
        box().setFocus();
        ui.clearCalls();
        if (c.refusal)
            ui.answerMessage(Answer::OK);
        QTest::keyClick(&box(), Qt::Key_End);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromLatin1(c.typed));
        QCoreApplication::sendEvent(&box(), &key);
        EXPECT_EQ(box().text(), QString::fromLatin1(c.held));
        EXPECT_EQ(ui.messages(), c.refusal ? std::vector{entryRefusal(QString::fromLatin1(c.refusal))}
                                           : std::vector<Message>{});
    }
}

TEST_F(FigureKeys, UndoAndRedoBringBackNoPasteRefused)
{
    onFigureKeys(&box(), {QStringLiteral("Cost"), FigureKind::Number});
    box().setFocus();
    QTest::keyClicks(&box(), QStringLiteral("2"));
    ui.answerMessage(Answer::OK);
    putIn(box(), Road::CtrlV, QStringLiteral(",5"));
    EXPECT_EQ(box().text(), QStringLiteral("2"));
    QTest::keyClick(&box(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box().text(), QString());
    QTest::keyClick(&box(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box().text(), QStringLiteral("2"));
    QTest::keyClick(&box(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(box().text(), QStringLiteral("2"));
    EXPECT_EQ(ui.messages().size(), 1u);
}

// Backspace, Delete and the editing keys work in a figure box, and say nothing.
TEST_F(FigureKeys, TheKeysThatTypeNothingKeepWorking)
{
    onFigureKeys(&box(), {QStringLiteral("Cost"), FigureKind::Number});
    box().setFocus();
    QTest::keyClicks(&box(), QStringLiteral("12.5"));
    QTest::keyClick(&box(), Qt::Key_Backspace);
    EXPECT_EQ(box().text(), QStringLiteral("12."));
    QTest::keyClick(&box(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&box(), Qt::Key_C, Qt::ControlModifier);
    QTest::keyClick(&box(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(box().text(), QString());
    QTest::keyClick(&box(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(box().text(), QStringLiteral("12."));
    QApplication::clipboard()->setText(QStringLiteral("7"));
    QTest::keyClick(&box(), Qt::Key_End);
    QTest::keyClick(&box(), Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(box().text(), QStringLiteral("12.7"));
    QTest::keyClick(&box(), Qt::Key_Home);
    QTest::keyClick(&box(), Qt::Key_Delete);
    EXPECT_EQ(box().text(), QStringLiteral("2.7"));
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(beeps(), 0);
}

TEST(FigureEntry, ATextIsAFigureWhenEveryCharacterCanBePartOfOne)
{
    struct Case {
        FigureKind kind;
        const char* text;
        bool figure;
    };
    const Case cases[] = {
        {FigureKind::Number, "", true},
        {FigureKind::Number, "1.5", true},
        {FigureKind::Number, "1,5", false},
        {FigureKind::Number, "27 Oz", false},
        {FigureKind::Number, "-1", false},
        {FigureKind::Number, "1\t", false},
        {FigureKind::Number,
         "1\x7f"
         "5",
         false},
        {FigureKind::WholeNumber, "1\x85", false},
        {FigureKind::SignedNumber, "-1", true},
        {FigureKind::WholeNumber, "100", true},
        {FigureKind::WholeNumber, "1.", false},
        {FigureKind::Date, "3/4/2024", true},
        {FigureKind::Date, "3.4.2024", false},
        {FigureKind::DigitPattern, "0?", true},
        {FigureKind::DigitPattern, "a", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(takesText(c.kind, QString::fromLatin1(c.text)), c.figure);
    }
    // A cell's text stored whole.
    const Case cells[] = {
        {FigureKind::Number, " 1.5 ", true},      {FigureKind::Number, ".5", true},
        {FigureKind::Number, "5.", true},         {FigureKind::Number, "1.2.3", false},
        {FigureKind::Number, ".", false},         {FigureKind::Number, "", false},
        {FigureKind::Number, "-1", false},        {FigureKind::Number, "1,5", false},
        {FigureKind::Number, "1e3", false},       {FigureKind::Number, "1 5", false},
        {FigureKind::SignedNumber, "-1.5", true}, {FigureKind::SignedNumber, "+2", true},
        {FigureKind::SignedNumber, "-", false},   {FigureKind::SignedNumber, "1-", false},
        {FigureKind::SignedNumber, "--1", false}, {FigureKind::WholeNumber, "100", true},
        {FigureKind::WholeNumber, "1.0", false},  {FigureKind::Date, "3/4/2024", true},
    };
    for (const Case& c : cells) {
        SCOPED_TRACE(std::string("cell ") + c.text);
        EXPECT_EQ(isFigure(c.kind, QString::fromLatin1(c.text)), c.figure);
    }
    // A caption's abbreviations keep their capitals inside the sentence; its words read in small letters.
    struct Caption {
        const char* caption;
        const char* inSentence;
    };
    for (const Caption& c : {Caption{"MU %", "MU %"}, Caption{"POS Number", "POS number"},
                             Caption{"Purchase Cost", "purchase cost"}, Caption{"Min PAR", "min PAR"}}) {
        SCOPED_TRACE(c.caption);
        const QString caption = QString::fromLatin1(c.caption);
        EXPECT_EQ(
            boxRefusal({caption, FigureKind::WholeNumber}, QStringLiteral("x"), QStringLiteral("x")).text,
            QStringLiteral("The %1 'x' is not a whole number: the 'x' was left out.  Type the %2 with "
                           "digits, such as 10.")
                .arg(caption, QString::fromLatin1(c.inSentence)));
        EXPECT_EQ(cellRefusal(caption, QStringLiteral("x"), QStringLiteral("a number")).text,
                  QStringLiteral("The %1 'x' is not a number.  Type the %2 as a number, or press Esc to keep "
                                 "what the cell held.")
                      .arg(caption, QString::fromLatin1(c.inSentence)));
    }
    EXPECT_EQ(
        cellRefusal(QStringLiteral("Quantity"), QStringLiteral("27 Oz"),
                    QStringLiteral("a number of Bottle")),
        entryRefusal(QStringLiteral("The Quantity '27 Oz' is not a number of Bottle.  Type the quantity as "
                                    "a number of Bottle, or press Esc to keep what the cell held.")));
}

// A cell's text is a figure when figureNumber reads a number in it, and that number is the one the
// arithmetic after the check counts: blanks of any kind around the digits change nothing, any other
// character (a blank inside, a zero-width space, a DEL) makes no figure.
TEST(FigureEntry, TheCheckAndTheArithmeticReadOneNumber)
{
    struct Case {
        FigureKind kind;
        const char16_t* text;
        std::optional<double> number;
    };
    const Case cases[] = {
        {FigureKind::SignedNumber, u"\u00A05", 5},
        {FigureKind::SignedNumber, u"\u2007 5", 5},
        {FigureKind::Number, u"5\u00A0", 5},
        {FigureKind::Number, u"\u3000.5\t", 0.5},
        {FigureKind::SignedNumber, u" +2 ", 2},
        {FigureKind::SignedNumber, u"\u00A0-.5", -0.5},
        {FigureKind::Number, u"5.", 5},
        {FigureKind::WholeNumber, u"\u00A012", 12},
        {FigureKind::SignedNumber, u"5\u00A05", std::nullopt},
        {FigureKind::SignedNumber, u"\u200B5", std::nullopt},
        {FigureKind::SignedNumber, u"1\u007F5", std::nullopt},
        {FigureKind::SignedNumber, u"\u00A0", std::nullopt},
        {FigureKind::Number, u"-1", std::nullopt},
        {FigureKind::WholeNumber, u"1.5", std::nullopt},
        {FigureKind::Date, u"3/4/2024", std::nullopt},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(figureNumber(c.kind, text), c.number);
        if (c.kind != FigureKind::Date) {
            EXPECT_EQ(isFigure(c.kind, text), c.number.has_value());
        }
    }
    EXPECT_EQ(figureNumber(FigureKind::Number, QString(400, u'9')), std::numeric_limits<double>::infinity());
}

} // namespace
} // namespace vesk::ui::testing
