// A figure put into a line's Quantity, Unit Cost or Value cell with blanks around it: a no-break space
// or a figure space comes along when a figure is copied from a web page or a spreadsheet. The cell's
// check lets " 5" through as 5, and the line is worth what it then holds: the sheet, its footer, the
// list's stored total and posting all count the same figure.

#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include "lists/ListMakingFixture.h"
#include "lists/frmListMain.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/harness/WindowDriver.h"

namespace {

using namespace vesk;
using lists::frmListMain;
using ui::Answer;

constexpr int Quantity = 2;
constexpr int UnitCost = 4;
constexpr int Value_ = 5;
constexpr qint32 apples = 9001; // a Case of 4 Each at 10.00

// How the text reaches the cell.
enum class Road {
    Typed,       // key by key, the first key opening the cell
    Pasted,      // F2, then Ctrl+A and Ctrl+V from the clipboard
    InputMethod, // F2, Ctrl+A, then an input method's finished text
};

class TypedFigureTest : public ListMakingTest {
protected:
    // A count of one line: 2 cases of Apples at 10.00, worth 20.00.
    QString countOfApples()
    {
        return addList({.type = QStringLiteral("OH"),
                        .serial = ++m_serial,
                        .lines = {{.item = apples,
                                   .name = QStringLiteral("Apples"),
                                   .quantity = 2,
                                   .unitCost = 10,
                                   .value = 20}}});
    }

    static void enter(frmListMain& window, int column, const QString& text, Road road)
    {
        if (road == Road::Typed) {
            typeIntoLine(window, 0, column, text, Qt::Key_unknown);
        } else {
            ui::DataGrid& grid = linesGrid(window);
            grid.setFocus();
            grid.setCurrentCell(0, column);
            ui::testing::pressKey(grid, Qt::Key_F2);
            QWidget* editor = QApplication::focusWidget();
            if (road == Road::Pasted) {
                ui::testing::pasteOver(*editor, text);
            } else {
                QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
                QInputMethodEvent committed;
                committed.setCommitString(text);
                QCoreApplication::sendEvent(editor, &committed);
            }
        }
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell did not open";
        EXPECT_EQ(editor->text(), text);
        QTest::keyClick(editor, Qt::Key_Return);
        ui::testing::letEventsRun();
    }

    // The line as stored: "quantity|unit cost|value".
    QString storedLine(const QString& combo)
    {
        return lineColumn(combo, QStringLiteral("Quantity & '|' & [Unit Cost] & '|' & [Extended Amt]"))
            .value(0);
    }
    QString storedTotal(const QString& combo)
    {
        return value(QStringLiteral("SELECT [Total Value] FROM [List Headers] WHERE [Combo Number] = '%1'")
                         .arg(combo))
            .toText();
    }
    // Posts the list; answers the count posted as "quantity|value".
    QString posted(const QString& combo)
    {
        postListAt(combo, *DateTime::fromParts(2024, 3, ++m_day, 22, 0, 0));
        return value(
                   QStringLiteral("SELECT Quantity & '|' & Value FROM [Activity File] WHERE "
                                  "[Item Record Number] = %1 AND Type = 'OH' ORDER BY [Posting Date & Time] "
                                  "DESC")
                       .arg(apples))
            .toText();
    }

    qint32 m_serial = 700;
    int m_day = 0;
};

TEST_F(TypedFigureTest, AFigureWithBlanksAroundItIsStoredValuedTotalledAndPostedAsTheCheckReadIt)
{
    struct Case {
        int column;
        const char16_t* text;
        Road road;
        const char* line;   // "quantity|unit cost|value" stored
        const char* footer; // the value under the grid
        const char* posted; // "quantity|value"
    };
    const Case cases[] = {
        {Quantity, u"\u00A05", Road::Typed, "5|10|50", "$50.00", "5|50"},
        {Quantity, u"\u00A05", Road::Pasted, "5|10|50", "$50.00", "5|50"},
        {Quantity, u"\u00A05", Road::InputMethod, "5|10|50", "$50.00", "5|50"},
        {Quantity, u"\u2007 5", Road::Pasted, "5|10|50", "$50.00", "5|50"},
        {Quantity, u" 5 ", Road::Typed, "5|10|50", "$50.00", "5|50"},
        {Quantity, u"5\u00A0", Road::Pasted, "5|10|50", "$50.00", "5|50"},
        {Quantity, u"\u00A01.5", Road::Typed, "1.5|10|15", "$15.00", "1.5|15"},
        {UnitCost, u"\u00A05", Road::Pasted, "2|5|10", "$10.00", "2|10"},
        {UnitCost, u"\u00A05", Road::Typed, "2|5|10", "$10.00", "2|10"},
        {UnitCost, u"\u2007 5", Road::InputMethod, "2|5|10", "$10.00", "2|10"},
        {UnitCost, u" 5 ", Road::Pasted, "2|5|10", "$10.00", "2|10"},
        {UnitCost, u"5\u00A0", Road::Typed, "2|5|10", "$10.00", "2|10"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(testing::Message() << "column " << c.column << " road " << int(c.road) << " '"
                                        << text.toStdString() << "'");
        const QString combo = countOfApples();
        frmListMain& window = openListWindow(combo);
        ui.clearCalls();
        enter(window, c.column, text, c.road);
        EXPECT_TRUE(ui.messages().empty());
        linesGrid(window).saveRow();
        EXPECT_EQ(storedLine(combo), QString::fromLatin1(c.line));
        EXPECT_EQ(labelText(window, "lblList(10)"), QString::fromLatin1(c.footer));
        exitWindow(window);
        EXPECT_EQ(storedTotal(combo), QString::fromLatin1(c.line).section(u'|', 2));
        EXPECT_EQ(posted(combo), QString::fromLatin1(c.posted));
    }
}

// The Value cell reads its figure alike; the question of the unit cost that follows it is answered No.
TEST_F(TypedFigureTest, AValueWithABlankBeforeItIsTheValueStoredAndPosted)
{
    const QString combo = countOfApples();
    frmListMain& window = openListWindow(combo);
    ui.answerMessage(Answer::No);
    enter(window, Value_, QStringLiteral("\u00A025"), Road::Pasted);
    linesGrid(window).saveRow();
    EXPECT_EQ(storedLine(combo), QStringLiteral("2|10|25"));
    EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$25.00"));
    exitWindow(window);
    EXPECT_EQ(storedTotal(combo), QStringLiteral("25"));
}

// A blank inside a figure, or a character that shows nothing (a DEL pasted between two digits), makes no
// figure: it is refused in words that show what the cell holds, and the line keeps its figures.
TEST_F(TypedFigureTest, ATextThatIsNoFigureIsRefusedShowingWhatItHolds)
{
    struct Case {
        int column;
        const char16_t* text;
        Road road;
        const char16_t* shown;
        const char* asWhat;
    };
    const Case cases[] = {
        {Quantity, u"1\u007F5", Road::Pasted, u"1<control character>5", "a number of Case"},
        {Quantity, u"1\u007F5", Road::InputMethod, u"1<control character>5", "a number of Case"},
        {Quantity, u"5\u00A05", Road::Typed, u"5\u00A05", "a number of Case"},
        {UnitCost, u"1\u007F5", Road::Pasted, u"1<control character>5", "a number"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(testing::Message() << "column " << c.column << " road " << int(c.road));
        const QString combo = countOfApples();
        frmListMain& window = openListWindow(combo);
        const QString caption = linesGrid(window).column(c.column).caption;
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        enter(window, c.column, text, c.road);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(
            ui.messages().back(),
            ui::testing::entryRefusal(QStringLiteral("The %1 '%2' is not %3.  Type the %4 as %3, or press "
                                                     "Esc to keep what the cell held.")
                                          .arg(caption, QString::fromUtf16(c.shown),
                                               QString::fromLatin1(c.asWhat), caption.toLower())));
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << "the cell was closed";
        EXPECT_EQ(editor->text(), text);
        QTest::keyClick(editor, Qt::Key_Escape);
        ui::testing::letEventsRun();
        linesGrid(window).saveRow();
        EXPECT_EQ(storedLine(combo), QStringLiteral("2|10|20"));
        EXPECT_EQ(labelText(window, "lblList(10)"), QStringLiteral("$20.00"));
        window.Unload(ui::UnloadMode::Code);
        ui::testing::letEventsRun();
    }
}

} // namespace
