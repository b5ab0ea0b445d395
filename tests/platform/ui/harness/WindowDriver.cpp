/*
 * Plays the user on a window's widgets inside the test's own process, mostly with events made by
 * QTest. Actions on a given control first pass requireUsable, which throws before anything is
 * sent, and those that type then move the focus there; the two WhereFocused functions go by the
 * current focus instead. Clicks on a grid's row find their place through rowShowing and finish
 * with letEventsRun. After the other actions the test calls letEventsRun itself when it depends on
 * posted events or deferred deletions.
 */
#include "platform/ui/harness/WindowDriver.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <QtTest/qtestspontaneevent.h>

#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"

namespace vesk::ui::testing {

namespace {

std::string nameOf(const QWidget& widget)
{
    return widget.objectName().isEmpty() ? std::string(widget.metaObject()->className())
                                         : widget.objectName().toStdString();
}

// A user reaches only what is shown and enabled.
void requireUsable(const QWidget& control, const char* action)
{
    // Both checks take in the parents: a control on a hidden page is not visible, and one in a
    // disabled frame is not enabled, whatever its own settings.
    if (!control.isVisible())
        throw std::runtime_error("cannot " + std::string(action) + " " + nameOf(control) +
                                 ": it is not visible");
    if (!control.isEnabled())
        throw std::runtime_error("cannot " + std::string(action) + " " + nameOf(control) +
                                 ": it is disabled");
}

} // namespace

QWidget& findControl(const QWidget& root, const QString& name)
{
    // Searches the whole tree below the root, but does not consider the root itself.
    if (QWidget* found = root.findChild<QWidget*>(name))
        return *found;
    throw std::runtime_error("no control named " + name.toStdString() + " in " + nameOf(root));
}

void throwWrongKind(const QWidget& control, const char* wanted)
{
    throw std::runtime_error(nameOf(control) + " is a " + control.metaObject()->className() + ", not a " +
                             wanted);
}

QString controlText(const QWidget& root, const QString& name)
{
    QWidget& control = findControl(root, name);
    // Tried before QLineEdit, whose text() would include the mask if the masked edit is a line
    // edit too.
    if (auto* masked = qobject_cast<MaskedEdit*>(&control))
        return masked->unformattedText();
    if (auto* line = qobject_cast<QLineEdit*>(&control))
        return line->text();
    if (auto* label = qobject_cast<QLabel*>(&control))
        return label->text();
    if (auto* lines = qobject_cast<MultiLineTextBox*>(&control))
        return lines->text();
    // Declared noreturn, which is why no return follows.
    throwWrongKind(control, "text box or label");
}

void typeText(QWidget& control, const QString& text)
{
    requireUsable(control, "type into");
    // With this reason a QLineEdit keeps its cursor and selection, where a Tab reason would select
    // everything and the typing would replace it.
    control.setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(&control, text);
}

void typeWhereFocused(const QString& text)
{
    for (const QChar character : text) {
        // Asked again for each character, as a key may move the focus. If the focus is lost
        // midway, the characters before that have already been typed.
        QWidget* focused = QApplication::focusWidget();
        if (!focused)
            throw std::runtime_error("no control has the focus to type into");
        QTest::keyClicks(focused, QString(character));
    }
}

void pressKeyWhereFocused(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        throw std::runtime_error("no control has the focus to press a key in");
    QTest::keyClick(focused, key, modifiers);
}

void replaceText(QWidget& control, const QString& text)
{
    requireUsable(control, "type into");
    control.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&control, Qt::Key_A, Qt::ControlModifier);
    // Typing no characters would send no key and leave the selected text standing, so an empty
    // text needs Delete.
    if (text.isEmpty())
        QTest::keyClick(&control, Qt::Key_Delete);
    else
        QTest::keyClicks(&control, text);
}

void pasteOver(QWidget& control, const QString& text)
{
    requireUsable(control, "paste into");
    // This is Qt's clipboard, which Ctrl+V in a Qt text box reads; the one ScriptedUi holds is
    // separate and stays unchanged.
    QGuiApplication::clipboard()->setText(text);
    control.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&control, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&control, Qt::Key_V, Qt::ControlModifier);
}

void pressKey(QWidget& control, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    requireUsable(control, "press a key in");
    control.setFocus(Qt::OtherFocusReason);
    QTest::keyClick(&control, key, modifiers);
}

void click(QAbstractButton& button)
{
    requireUsable(button, "click");
    // With no position given, QTest presses and releases at the middle of the button.
    QTest::mouseClick(&button, Qt::LeftButton);
}

void chooseEntry(QComboBox& combo, int index)
{
    requireUsable(combo, "choose from");
    // Checked here because setCurrentIndex does not complain: an index of 3 in a list of 3 entries
    // would just leave nothing chosen.
    if (index < 0 || index >= combo.count())
        throw std::runtime_error(nameOf(combo) + " has no entry " + std::to_string(index));
    // What the list does when the user picks an entry.
    combo.setCurrentIndex(index);
    // Qt emits activated and textActivated for a user's choice only, not for setCurrentIndex, so
    // they are sent by hand. They come after the index is set, so handlers read the new entry, and
    // also when the same entry is picked again.
    Q_EMIT combo.activated(index);
    Q_EMIT combo.textActivated(combo.itemText(index));
}

void chooseEntry(QComboBox& combo, const QString& text)
{
    // Where several entries have the same text, the first is taken.
    const int index = combo.findText(text, Qt::MatchExactly);
    if (index < 0)
        throw std::runtime_error(nameOf(combo) + " has no entry " + text.toStdString());
    chooseEntry(combo, index);
}

void chooseTab(QTabWidget& tabs, int index)
{
    requireUsable(tabs, "choose a tab of");
    if (index < 0 || index >= tabs.count())
        throw std::runtime_error(nameOf(tabs) + " has no tab " + std::to_string(index));
    // requireUsable looks at the tab widget as a whole; a single disabled tab would simply ignore
    // the click.
    if (!tabs.isTabEnabled(index))
        throw std::runtime_error("tab " + std::to_string(index) + " of " + nameOf(tabs) + " is disabled");
    QTabBar* bar = tabs.tabBar();
    // A tab strip lays its tabs out in rows of its own.
    const auto* strip = qobject_cast<const TabStrip*>(&tabs);
    // The click goes to the tab bar, so the place has to be in the bar's coordinates.
    const QRect place = strip ? strip->shownTabRect(index) : bar->tabRect(index);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, place.center());
}

void turnWheel(QWidget& over, int notches, std::optional<QPoint> at)
{
    requireUsable(over, "turn the wheel over");
    QWidget& top = *over.window();
    QWindow* window = top.windowHandle();
    if (!window)
        throw std::runtime_error("cannot turn the wheel over " + nameOf(over) + ": its window is not shown");
    // In the coordinates of `over`; the event needs the same point twice, within the top window
    // and on the screen. One notch up turns by 120, two down by -240.
    const QPointF local = at.value_or(over.rect().center());
    // A notch is 120 eighths of a degree. The window system's event is spontaneous: Qt then hands it to the
    // widget under the pointer and passes it up while that widget leaves it.
    QWheelEvent turn(over.mapTo(&top, local), over.mapToGlobal(local), QPoint(), QPoint(0, 120 * notches),
                     Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QSpontaneKeyEvent::setSpontaneous(&turn);
    // Delivered before notify returns, so the event can live on the stack.
    QCoreApplication::instance()->notify(window, &turn);
}

std::optional<QPoint> rowShowing(QAbstractItemView& grid, const QString& shown)
{
    const QAbstractItemModel& rows = *grid.model();
    for (int row = 0; row < rows.rowCount(); ++row) {
        const QModelIndex cell = rows.index(row, 0);
        // The text must match in full, including case; of several matching rows the first wins.
        if (rows.data(cell).toString() != shown)
            continue;
        // Must come before visualRect, which depends on the scroll position: the place of a row
        // still out of view would lie outside the viewport.
        grid.scrollTo(cell);
        return grid.visualRect(cell).center();
    }
    return std::nullopt;
}

namespace {

bool clickRowShowing(QAbstractItemView& grid, const QString& shown, bool twice)
{
    const std::optional<QPoint> row = rowShowing(grid, shown);
    if (!row)
        return false;
    // mouseDClick sends the first click of the pair as well. Both branches aim at the viewport,
    // because the point is in its coordinates.
    if (twice)
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, *row);
    else
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, *row);
    // What the click set off may delete the grid here, so it is not used afterwards.
    letEventsRun();
    return true;
}

} // namespace

bool clickRowShowing(QAbstractItemView& grid, const QString& shown)
{
    return clickRowShowing(grid, shown, false);
}

bool doubleClickRowShowing(QAbstractItemView& grid, const QString& shown)
{
    return clickRowShowing(grid, shown, true);
}

void letEventsRun()
{
    QCoreApplication::processEvents();
    // processEvents alone can leave objects given to deleteLater alive. Coming second, this also
    // deletes those released by the events just handled; references to such widgets are invalid
    // from here on.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace vesk::ui::testing
