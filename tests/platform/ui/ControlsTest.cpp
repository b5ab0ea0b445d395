// The controls' events: what code raises and what it does not.

#include <set>

#include <gmock/gmock.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QVBoxLayout>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/WindowDriver.h"
#include "platform/ui/harness/WindowTest.h"
#include "support/ErrorNumber.h"

namespace vesk::ui::testing {
namespace {

using ::testing::ElementsAre;

// A top-level window for loose controls: shown, so that a user could reach them.
class Controls : public WindowTest {
protected:
    // The layout takes the window as its parent at once, so m_window must be declared, and so
    // built, before m_layout.
    Controls() : m_layout(new QVBoxLayout(&m_window)) {}

    // Names the control, hands it to the window through the layout and returns it visible. The
    // layout makes the control a child of the window, which deletes it with the fixture unless a
    // test deletes it first.
    template <class Control> Control& place(Control* control, const QString& name)
    {
        control->setObjectName(name);
        m_layout->addWidget(control);
        if (m_window.isVisible()) {
            // Showing the window showed only the children it had then. A control added later is
            // shown here at once, so that it can take a click or the focus without waiting for the
            // event loop.
            control->show();
        } else {
            // The first control brings the window up. Focus and key events need an active window,
            // so the wait comes before any test goes on.
            m_window.show();
            m_window.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&m_window));
        }
        return *control;
    }

    QWidget& window() { return m_window; }

private:
    QWidget m_window;
    QVBoxLayout* m_layout;
};

TEST_F(Controls, ComboBoxClickRunsForEveryListIndexSetByCodeOrChoice)
{
    auto& combo = place(new ComboBox, QStringLiteral("cboSort"));
    QSignalSpy clicks(&combo, &ComboBox::clicked);

    // A plain QComboBox makes its first entry current when it is filled; this one must stay at -1
    // with an empty text and raise nothing.
    combo.addItems({QStringLiteral("Name"), QStringLiteral("Number"), QStringLiteral("Class")});
    EXPECT_EQ(combo.listIndex(), -1);
    EXPECT_EQ(combo.currentText(), QString());
    EXPECT_EQ(clicks.size(), 0);

    // Each step counts, also where the index stays the same: 2, 2 again, the user's choice of the
    // entry already current, then -1 make four clicks.
    combo.setListIndex(2);
    combo.setListIndex(2);
    chooseEntry(combo, QStringLiteral("Class"));
    combo.setListIndex(-1);
    EXPECT_EQ(clicks.size(), 4);
    EXPECT_EQ(combo.listIndex(), -1);

    combo.setCurrentIndex(1); // Qt's own setter raises no Click
    // Entry 1 was current before the list was emptied. Neither emptying nor refilling raises
    // Click, and the new first entry does not become current.
    combo.clear();
    combo.addItem(QStringLiteral("Name"));
    EXPECT_EQ(clicks.size(), 4);
    EXPECT_EQ(combo.listIndex(), -1);

    // One entry is left, so -1 and 0 are the valid indexes; 1 and -2 are the nearest values
    // outside on either side.
    EXPECT_EQ(errorNumberOf([&] { combo.setListIndex(1); }), 380);
    EXPECT_EQ(errorNumberOf([&] { combo.setListIndex(-2); }), 380);
}

TEST_F(Controls, EditableComboBoxChangeOnlyWhenItsTextChanges)
{
    auto& combo = place(new ComboBox, QStringLiteral("cboUnit"));
    combo.setEditable(true);
    QSignalSpy changes(&combo, &ComboBox::changed);

    // The first "oz" is a change, the second is not, and the typed "s" is: two in all. The user's
    // key goes to the inner line edit, yet the combo reports it.
    combo.setEditText(QStringLiteral("oz"));
    combo.setEditText(QStringLiteral("oz"));
    typeText(*combo.lineEdit(), QStringLiteral("s"));

    EXPECT_EQ(changes.size(), 2);
    EXPECT_EQ(combo.currentText(), QStringLiteral("ozs"));
}

TEST_F(Controls, OptionButtonValueTrueClicksAndFalseClearsSilently)
{
    // The three buttons get a parent of their own, and the group as a whole then goes into the
    // window.
    auto* group = new QWidget;
    auto* groupLayout = new QVBoxLayout(group);
    ControlArray<OptionButton> optPeriod{QStringLiteral("optPeriod")};
    std::vector<int> clicks;
    for (int index = 0; index < 3; ++index) {
        groupLayout->addWidget(optPeriod.add(index, new OptionButton(QString::number(index))));
        // The index is captured by value because each lambda runs long after its turn of the loop
        // has ended.
        QObject::connect(optPeriod(index), &OptionButton::clicked,
                         [&clicks, index] { clicks.push_back(index); });
    }
    place(group, QStringLiteral("fraPeriod"));

    // Setting True on a button that is already chosen clicks again, which gives the two 1s at the
    // head of the expected list.
    optPeriod(1)->setValue(true);
    optPeriod(1)->setValue(true);
    EXPECT_TRUE(optPeriod(1)->value());

    // The user's click chooses button 2, and that clears button 1 without a click of its own.
    click(control<OptionButton>(window(), QStringLiteral("optPeriod"), 2));
    EXPECT_FALSE(optPeriod(1)->value());

    // Clearing the chosen button leaves the group with none chosen, a state that a user's clicks
    // cannot reach in an exclusive group. It adds nothing to the list of clicks.
    optPeriod(2)->setValue(false);
    EXPECT_FALSE(optPeriod(0)->value() || optPeriod(1)->value() || optPeriod(2)->value());
    EXPECT_THAT(clicks, ElementsAre(1, 1, 2));

    // The group stays exclusive.
    optPeriod(0)->setValue(true);
    optPeriod(1)->setValue(true);
    EXPECT_FALSE(optPeriod(0)->value());
}

TEST_F(Controls, CheckBoxClicksForTheUserOnly)
{
    auto& check = place(new QCheckBox(QStringLiteral("&All")), QStringLiteral("chkAll"));
    QSignalSpy clicks(&check, &QCheckBox::clicked);

    // Qt emits clicked for a user's click but not for setChecked. The box ends unchecked here, so
    // the click below must check it.
    check.setChecked(true);
    check.setChecked(false);
    EXPECT_EQ(clicks.size(), 0);

    click(check);
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_TRUE(check.isChecked());
}

TEST_F(Controls, TextBoxesRaiseChangeOnlyWhenTheTextChanges)
{
    auto& line = place(new TextBox, QStringLiteral("txtName"));
    auto& lines = place(new MultiLineTextBox, QStringLiteral("txtNotes"));
    QSignalSpy lineChanges(&line, &TextBox::changed);
    QSignalSpy linesChanges(&lines, &MultiLineTextBox::changed);

    // Each text is set twice, and the second time it equals what the box holds, so each box counts
    // one change.
    line.setText(QStringLiteral("Flour"));
    line.setText(QStringLiteral("Flour"));
    lines.setText(QStringLiteral("Sift.\nWeigh."));
    lines.setText(QStringLiteral("Sift.\nWeigh."));
    EXPECT_EQ(lineChanges.size(), 1);
    EXPECT_EQ(linesChanges.size(), 1);

    // One key typed is one more change, and it lands after the text that code has set.
    typeText(line, QStringLiteral("s"));
    EXPECT_EQ(lineChanges.size(), 2);
    EXPECT_EQ(line.text(), QStringLiteral("Flours"));
}

TEST_F(Controls, TabStripClickRunsWhenTheTabChanges)
{
    auto& tabs = place(new TabStrip, QStringLiteral("VSIndexMain"));
    QSignalSpy clicks(&tabs, &TabStrip::clicked);

    tabs.addTab(new QWidget, QStringLiteral("&1 Current List"));
    tabs.addTab(new QWidget, QStringLiteral("&2 Block Functions"));
    tabs.addTab(new QWidget, QStringLiteral("&3 Process Now"));
    EXPECT_EQ(clicks.size(), 0);

    // Unlike the combo box above, setting the tab that is already current raises no second click.
    tabs.setCurrentTab(2);
    tabs.setCurrentTab(2);
    EXPECT_EQ(clicks.size(), 1);

    // The user goes from tab 2 to tab 1, a real change, so the count rises to two.
    chooseTab(tabs, 1);
    EXPECT_EQ(clicks.size(), 2);
    EXPECT_EQ(tabs.currentTab(), 1);
}

// Tabs too many for the strip's width wrap into rows: every caption stays whole and inside the strip,
// no scroll arrow hides one, the current tab's row lies next to the page, and a click on a tab chooses
// it and gives the strip the focus (F1 then opens that tab's help).
TEST_F(Controls, TabStripTooNarrowForItsTabsShowsThemWholeInRows)
{
    auto& tabs = place(new TabStrip, QStringLiteral("VSIndexMain"));
    const QStringList captions{QStringLiteral("&Report Classes"),  QStringLiteral("&Stock Classes"),
                               QStringLiteral("&Product Classes"), QStringLiteral("&Locations"),
                               QStringLiteral("&Unit Names"),      QStringLiteral("&Measures"),
                               QStringLiteral("P&eriod Types"),    QStringLiteral("&Time Periods")};
    for (const QString& caption : captions)
        tabs.addTab(new QWidget, caption);
    // Eight captions cannot stand side by side in 300 pixels. The events must run first, so that
    // the rectangles read below are those of the new size.
    window().resize(300, 300);
    letEventsRun();

    QTabBar& bar = *tabs.tabBar();
    const QFontMetrics metrics(bar.font());
    // Tabs in one row share their top edge, so the number of different tops is the number of rows.
    // The set is sorted, so its last value is the lowest row.
    std::set<int> rows;
    for (int index = 0; index < tabs.count(); ++index) {
        SCOPED_TRACE(index);
        const QRect place = tabs.shownTabRect(index);
        EXPECT_TRUE(bar.rect().contains(place)) << "the tab lies outside the strip";
        // The ampersand only marks the access key and is not drawn, so it is taken out before
        // measuring. The bar's own font gives the width that the caption needs.
        EXPECT_GE(place.width(), metrics.horizontalAdvance(QString(captions[index]).remove(u'&')));
        rows.insert(place.top());
    }
    EXPECT_GT(rows.size(), 2u);
    // QRect's bottom is the last pixel inside, so one is added: a tab with top 0 and height 20 has
    // bottom 19 and ends at 20. The page's top is mapped into the strip's coordinates for the
    // comparison.
    EXPECT_LE(tabs.shownTabRect(tabs.currentTab()).bottom() + 1,
              tabs.currentWidget()->mapTo(&tabs, QPoint()).y())
        << "the current row lies next to the page";

    chooseTab(tabs, 6);
    letEventsRun();
    EXPECT_EQ(tabs.currentTab(), 6);
    EXPECT_TRUE(bar.hasFocus());
    // The row tops were collected before the click, so this also holds the strip to the same
    // lowest row after the tabs have moved.
    EXPECT_EQ(tabs.shownTabRect(6).top(), *rows.rbegin()) << "the chosen tab's row moves next to the page";
}

// The translation is a plain function from text to text, so this test needs no window.
TEST(MaskedEditMask, TranslatesEditMaskPlaceholders)
{
    struct Case {
        const char* mask;
        const char* qtMask;
    };
    // Both # and 9 become 0, ? becomes a, a becomes n, and & and C become x. A literal that Qt
    // would read as a mask character is escaped: in "Box N0.##" that is B, x, N and 0, while o,
    // the space and the dot pass as they are. An escape that Qt does not need is dropped, as on M.
    // The ending ";_" makes the underscore the blank; an empty mask stays empty and gets no
    // ending.
    const Case cases[] = {
        {"", ""},
        {"###-####", "000-0000;_"},
        {"(999) 999-9999", "(000) 000-0000;_"},
        {">??\\-aa", ">aa-nn;_"},
        {"&&CC", "xxxx;_"},
        {"##:## \\A\\M", "00:00 \\AM;_"},
        {"Box N0.##", "\\Bo\\x \\N\\0.00;_"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mask);
        EXPECT_EQ(qtInputMask(QString::fromLatin1(test.mask)), QString::fromLatin1(test.qtMask));
    }
}

TEST_F(Controls, MaskedEditShowsItsFormatOnlyWithoutTheFocus)
{
    auto& money = place(new MaskedEdit, QStringLiteral("txtPurchCost"));
    auto& other = place(new TextBox, QStringLiteral("txtOther"));
    money.setDisplayFormat(QStringLiteral("$#,##0.00"));
    QSignalSpy changes(&money, &MaskedEdit::changed);
    // The focus must be elsewhere before the text is set, or the box would show it without the
    // format.
    other.setFocus();

    money.setText(QStringLiteral("1234.5"));
    EXPECT_EQ(money.text(), QStringLiteral("$1,234.50"));
    EXPECT_EQ(money.unformattedText(), QStringLiteral("1234.5"));
    // The text is compared with the unformatted value, not with the "$1,234.50" on show, so this
    // raises no change.
    money.setText(QStringLiteral("1234.5"));
    EXPECT_EQ(changes.size(), 1);

    // Typing gives the box the focus, so "12" stands bare until the focus leaves and the format
    // returns.
    replaceText(money, QStringLiteral("12"));
    EXPECT_EQ(money.text(), QStringLiteral("12"));
    other.setFocus();
    EXPECT_EQ(money.text(), QStringLiteral("$12.00"));
    EXPECT_EQ(money.unformattedText(), QStringLiteral("12"));

    // A text that is no number is shown as it is. The sum of changes is then one for 1234.5, two
    // for the keys 1 and 2, and one for this text.
    money.setText(QStringLiteral("n/a"));
    EXPECT_EQ(money.text(), QStringLiteral("n/a"));
    // Formatting and unformatting raised nothing; the user's two keys and code's texts did.
    EXPECT_EQ(changes.size(), 4);
}

// A key the box refuses shows a real message box, which takes the focus; once it is answered, what is typed
// next goes where the box's selection or caret stood: over the amount selected, at the caret. A money box
// shows its format while the message stands and takes it off again; a box without a format, a date box and
// a box with an edit mask keep their text meanwhile.
TEST_F(Controls, MaskedEditKeepsItsSelectionAndCaretOverARefusedKey)
{
    struct Case {
        const char* name;
        const char* format;
        const char* mask;
        FigureKind kind;
        const char* held;
        int selectionStart; // -1: no selection, the caret at `caret`
        // A negative length selects backwards from the start: 4 and -4 select all of "59.6" and
        // leave the caret at 0.
        int selectionLength;
        int caret;
        const char* refused; // the key refused
        const char* typed;   // typed once the refusal is answered
        const char* after;
    };
    // Selecting from 1 for 3 in "59.6" takes "9.6", so typing 12 gives "512". A caret at 2 stands
    // before the dot, so typing 1 gives "591.6". With an edit mask a key overwrites instead of
    // inserting: at 3 in "12/01/2024" the 1 replaces the 0.
    const Case cases[] = {
        {"money, all selected", "$#,##0.00", "", FigureKind::Number, "59.6", 0, 4, 4, "$", "12", "12"},
        {"money, selected backwards", "$#,##0.00", "", FigureKind::Number, "59.6", 4, -4, 0, "$", "12", "12"},
        {"money, part selected", "$#,##0.00", "", FigureKind::Number, "59.6", 1, 3, 4, "$", "12", "512"},
        {"money, the caret inside", "$#,##0.00", "", FigureKind::Number, "59.6", -1, 0, 2, "$", "1", "591.6"},
        {"no format, all selected", "", "", FigureKind::Number, "59.6", 0, 4, 4, "$", "12", "12"},
        {"a date, all selected", "Short Date", "", FigureKind::Date, "12/1/2024", 0, 9, 9, "x", "3/4/2025",
         "3/4/2025"},
        {"an edit mask, the caret inside", "", "##/##/####", FigureKind::Date, "12/01/2024", -1, 0, 3, "x",
         "1", "12/11/2024"},
    };
    auto& other = place(new TextBox, QStringLiteral("txtOther"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto& box = place(new MaskedEdit, QStringLiteral("txtAmount"));
        box.setEditMask(QString::fromLatin1(c.mask));
        box.setDisplayFormat(QString::fromLatin1(c.format));
        onFigureKeys(&box, {QStringLiteral("Amount"), c.kind});
        // The held text is set while the focus is elsewhere, so a money box starts from its
        // formatted look, as it would in use.
        other.setFocus();
        box.setText(QString::fromLatin1(c.held));
        // The focus comes as from a mouse, not from Tab, which would select the whole text; the
        // case then sets its own selection or caret.
        box.setFocus(Qt::MouseFocusReason);
        if (c.selectionStart >= 0)
            box.setSelection(c.selectionStart, c.selectionLength);
        else
            box.setCursorPosition(c.caret);
        {
            // The helper lives only in this block, around the refused key and its message, and is
            // gone before the next text is typed.
            const KeyAnsweredBoxes boxes(ui);
            typeWhereFocused(QString::fromLatin1(c.refused));
            ASSERT_TRUE(boxes.focusBack());
            letEventsRun();
            ASSERT_EQ(boxes.answered().size(), 1u);
            EXPECT_EQ(boxes.answered()[0].title, QStringLiteral("Entry Not Stored"));
        }
        // The next keys go to whichever widget has the focus, so the test stops here if that is
        // not the box.
        ASSERT_EQ(QApplication::focusWidget(), &box);
        typeWhereFocused(QString::fromLatin1(c.typed));
        EXPECT_EQ(box.text(), QString::fromLatin1(c.after));
        delete &box;
    }
}

// A box entered by Tab, Shift+Tab or its access key shows its whole text selected, so that what is typed
// replaces it, also where the program sets its text as the focus comes (the box left checks it and writes the
// value again, or another): a new text or the one it has. A box entered by a click keeps the caret where the
// click put it, and once the user has pressed a key in the box, a text the program sets is not selected.
TEST_F(Controls, ABoxEnteredByTabShowsItsWholeTextSelectedAlsoWhenTheProgramSetsItOnTheWay)
{
    enum class Box { Text, Money };
    enum class Entry { Tab, ShiftTab, AccessKey, Click, TabThenEnd };
    struct Case {
        const char* name;
        Box box;
        Entry entry;
        const char* set; // by the program as the focus comes; the box holds "9:30"
        bool selected;
    };
    const Case cases[] = {
        {"Tab, a new text", Box::Text, Entry::Tab, "10:45", true},
        {"Tab, the text it has", Box::Text, Entry::Tab, "9:30", true},
        {"Shift+Tab, a new text", Box::Text, Entry::ShiftTab, "10:45", true},
        {"its access key, a new text", Box::Text, Entry::AccessKey, "10:45", true},
        {"a money box, Tab, a new text", Box::Money, Entry::Tab, "10.45", true},
        {"a money box, Tab, the text it has", Box::Money, Entry::Tab, "9.30", true},
        {"a click, a new text", Box::Text, Entry::Click, "10:45", false},
        {"Tab, then End pressed, a new text", Box::Text, Entry::TabThenEnd, "10:45", false},
    };
    auto& before = place(new TextBox, QStringLiteral("txtBefore"));
    // The ampersand makes Alt+T the label's access key, which moves the focus to the label's
    // buddy.
    auto& label = place(new QLabel(QStringLiteral("&Time")), QStringLiteral("lblTime"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QLineEdit* box = nullptr;
        // The money box holds 9.30, so the row that sets "9.30" is its case of the same text
        // again.
        const QString held = c.box == Box::Money ? QStringLiteral("9.30") : QStringLiteral("9:30");
        if (c.box == Box::Money) {
            auto* money = new MaskedEdit;
            money->setDisplayFormat(QStringLiteral("$#,##0.00"));
            // QLineEdit::setText is not virtual, so the text is set through the MaskedEdit
            // pointer; the lambda below casts back for the same reason.
            money->setText(held);
            box = money;
        } else {
            box = new TextBox;
            box->setText(held);
        }
        // The box and the one after it are made anew for each case, in this order, so that Tab
        // from txtBefore and Shift+Tab from txtAfter both arrive at the box.
        place(box, QStringLiteral("txtTime"));
        auto& after = place(new TextBox, QStringLiteral("txtAfter"));
        label.setBuddy(box);
        // Stands for a program that writes the box's text from within the focus change. Other
        // moves of the focus, such as the one to the starting box, are ignored.
        const auto setOnTheWay = [&](QWidget*, QWidget* now) {
            if (now != box)
                return;
            if (auto* money = qobject_cast<MaskedEdit*>(box))
                money->setText(QString::fromLatin1(c.set));
            else
                box->setText(QString::fromLatin1(c.set));
        };
        const QMetaObject::Connection setting =
            QObject::connect(qApp, &QApplication::focusChanged, setOnTheWay);
        switch (c.entry) {
        case Entry::Tab:
        case Entry::TabThenEnd:
            before.setFocus(Qt::MouseFocusReason);
            pressKeyWhereFocused(Qt::Key_Tab);
            break;
        case Entry::ShiftTab:
            after.setFocus(Qt::MouseFocusReason);
            // Qt reports Shift+Tab as the key Backtab with the Shift modifier.
            pressKeyWhereFocused(Qt::Key_Backtab, Qt::ShiftModifier);
            break;
        case Entry::AccessKey:
            before.setFocus(Qt::MouseFocusReason);
            pressKeyWhereFocused(Qt::Key_T, Qt::AltModifier);
            break;
        case Entry::Click:
            QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(2, box->height() / 2));
            break;
        }
        // The Tab has already set the text once through the connection. That is cut, End is
        // pressed, and the lambda is then called by hand, so the text is set after a key of the
        // user's.
        if (c.entry == Entry::TabThenEnd) {
            QObject::disconnect(setting);
            pressKeyWhereFocused(Qt::Key_End);
            setOnTheWay(nullptr, box);
        }
        letEventsRun();
        // The lambda refers to variables of this turn of the loop, so the connection must end with
        // it. It is cut before the assertion, which can leave the test. Cutting it a second time
        // after TabThenEnd does nothing.
        QObject::disconnect(setting);
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->text(), QString::fromLatin1(c.set));
        EXPECT_EQ(box->selectedText(), c.selected ? box->text() : QString());
        typeWhereFocused(QStringLiteral("7"));
        // Checks the selection by its effect: one key leaves exactly "7" only if the whole text
        // was selected.
        EXPECT_EQ(box->text() == u"7", c.selected) << box->text().toStdString();
        // Both boxes go before the next case, so that its Tab order is again txtBefore, the box,
        // txtAfter.
        delete &after;
        delete box;
    }
}

TEST_F(Controls, ControlArrayElementsCarryIndexedNames)
{
    ControlArray<QPushButton> cmdPost{QStringLiteral("cmdPost")};
    // Index 2 is left out on purpose, so that the array has a gap to ask for.
    for (int index : {0, 1, 3}) {
        QPushButton* button = cmdPost.add(index, new QPushButton(QString::number(index)));
        place(button, button->objectName());
    }

    EXPECT_EQ(&control<QPushButton>(window(), QStringLiteral("cmdPost"), 3), cmdPost(3));
    EXPECT_EQ(cmdPost(1)->objectName(), QStringLiteral("cmdPost(1)"));
    EXPECT_EQ(cmdPost.indexes(), (std::vector<int>{0, 1, 3}));
    // The gap fails in both lookups, each in its own way: the array raises an error with a number,
    // the search through the window throws a runtime_error.
    EXPECT_EQ(errorNumberOf([&] { cmdPost(2); }), 340);
    EXPECT_THROW(control<QPushButton>(window(), QStringLiteral("cmdPost"), 2), std::runtime_error);
}

} // namespace
} // namespace vesk::ui::testing
