#pragma once

#include <optional>
#include <stdexcept>

#include <QPoint>
#include <QString>
#include <QWidget>
#include <QtCore/qnamespace.h>

#include "platform/ui/ControlArray.h"

class QAbstractButton;
class QAbstractItemView;
class QComboBox;
class QTabWidget;

// Driving a window as its user would, through controls found by their names. A control that is missing
// or of another kind, and an action a user could not take (a hidden or disabled control, an entry the
// list does not have), throw std::runtime_error, which fails the test with the reason.
namespace vesk::ui::testing {

QWidget& findControl(const QWidget& root, const QString& name);
[[noreturn]] void throwWrongKind(const QWidget& control, const char* wanted);

// The control named `name` (a control array's element: `index`) anywhere under `root`.
template <class Control = QWidget> Control& control(const QWidget& root, const QString& name)
{
    QWidget& found = findControl(root, name);
    if (auto* typed = qobject_cast<Control*>(&found))
        return *typed;
    throwWrongKind(found, Control::staticMetaObject.className());
}

template <class Control = QWidget> Control& control(const QWidget& root, const QString& name, int index)
{
    return control<Control>(root, controlArrayName(name, index));
}

// What the user reads in the text box, masked edit (without its mask), multi-line box or label named
// `name`.
QString controlText(const QWidget& root, const QString& name);

// Keys typed where the cursor stands.
void typeText(QWidget& control, const QString& text);
// Selects the control's text and types over it.
void replaceText(QWidget& control, const QString& text);
// Puts the text on the clipboard, selects the control's text and pastes over it with Ctrl+V.
void pasteOver(QWidget& control, const QString& text);
void pressKey(QWidget& control, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Keys typed one by one into whatever has the focus as each arrives: a grid's first key opens its cell,
// and the rest go into the cell.
void typeWhereFocused(const QString& text);
void pressKeyWhereFocused(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
void click(QAbstractButton& button);
// Picks the entry from the list as the user does.
void chooseEntry(QComboBox& combo, const QString& text);
void chooseEntry(QComboBox& combo, int index);
// Clicks the tab.
void chooseTab(QTabWidget& tabs, int index);
// Turns the mouse wheel by `notches` (up when more than 0) with the pointer at `at` in `over` (its middle
// when not given), delivered as the window system delivers it: to the window, which hands it to the
// widget under the pointer and, while that widget leaves it, on to the widgets below.
void turnWheel(QWidget& over, int notches, std::optional<QPoint> at = std::nullopt);
// Scrolls the grid to the first row whose first column shows `shown` and answers the point at the middle of
// that cell in the grid's viewport, where a user clicks it; nothing when no row shows it.
std::optional<QPoint> rowShowing(QAbstractItemView& grid, const QString& shown);
// One click on the row of a grid whose first column reads `shown`, the row scrolled into view; false where
// the grid shows no such row.
bool clickRowShowing(QAbstractItemView& grid, const QString& shown);
// A double click on that row, as the user chooses a row of a pick list; false where the grid shows no such
// row.
bool doubleClickRowShowing(QAbstractItemView& grid, const QString& shown);
// Lets pending events run, deferred deletions included (unloaded windows are deleted then).
void letEventsRun();

} // namespace vesk::ui::testing
