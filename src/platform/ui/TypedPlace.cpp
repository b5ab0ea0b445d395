#include "platform/ui/TypedPlace.h"

#include <utility>

#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QRegularExpression>

#include "platform/ui/ControlEvents.h"
#include "platform/ui/Form.h"

namespace vesk::ui {

bool keyboardInWindows(const QWidget* now, const QWidget& top)
{
    // Another program has it (no widget of the program has the keyboard), or a popup, a message box or a
    // dialog of the program's own (a top level window of its own).
    if (!now || now->window() != &top)
        return false;
    // The menu bar holds the keys until it lets them go.
    for (const QWidget* widget = now; widget && widget != &top; widget = widget->parentWidget())
        if (qobject_cast<const QMenuBar*>(widget))
            return false;
    return true;
}

bool userLeaves(const QWidget& place)
{
    // A popup takes the keyboard and leaves the focus where it was.
    const QWidget* now = QApplication::focusWidget();
    return now && now != &place && !place.isAncestorOf(now) && keyboardInWindows(now, *place.window());
}

TypedPlace::TypedPlace(QLineEdit& box, std::function<QString()> typed)
    : QObject(&box), m_box(box), m_typed(std::move(typed))
{
    connect(qApp, &QApplication::focusChanged, this,
            [this](QWidget*, QWidget* now) { forgetOnUsersMoveElsewhere(now); });
}

TypedPlace::Left TypedPlace::leftNow() const
{
    return Left{m_typed(),
                m_box.cursorPosition(),
                m_box.selectionStart(),
                int(m_box.selectedText().size()),
                std::nullopt,
                false};
}

void TypedPlace::keyboardLeaves()
{
    // The window holds the focus while the box's LostFocus runs as the window is left: no move of the user's.
    if (beingLeftWithItsWindow(m_box))
        return;
    m_putBack.reset();
    const bool outAlready = std::exchange(m_out, true);
    // Left with its window already (a command took the user to another window), showing what that leave made
    // of the text: the box is as the user left it then.
    if (m_left && m_left->forAnotherWindow && m_left->shownAfterLeave &&
        m_typed() == *m_left->shownAfterLeave)
        return;
    const bool left = userLeaves(m_box);
    const QWidget* now = QApplication::focusWidget();
    const bool forAnotherWindow = left && formOf(const_cast<QWidget*>(now)) != formOf(&m_box);
    // Out already, with no return between (a menu dropped down, then the menu bar holding the keys): the box
    // is as the user left it first.
    const std::optional<Left> earlier = std::exchange(m_left, std::nullopt);
    if (left && !forAnotherWindow)
        return;
    m_left = outAlready && earlier ? *earlier : leftNow();
    m_left->forAnotherWindow = forAnotherWindow;
    // A box with no LostFocus is left as it is: what the leave shows is the text as typed.
    if (forAnotherWindow && !m_left->shownAfterLeave)
        m_left->shownAfterLeave = m_left->typed;
}

void TypedPlace::keyboardComesBack()
{
    if (beingLeftWithItsWindow(m_box))
        return;
    m_out = false;
    const std::optional<Left> left = std::exchange(m_left, std::nullopt);
    if (!left)
        return;
    if (left->forAnotherWindow) {
        // The text its window's leave made of the user's comes back as typed, caret and selection as left,
        // also where the window shows its record again as it comes back, and where the user clicks back into
        // the box itself (the click then places the caret); a text the program showed since (another record)
        // stays.
        if (left->shownAfterLeave) {
            m_putBack = left;
            putBackUnchanged();
        }
        return;
    }
    if (focusMovedByUser(&m_box))
        return;
    m_putBack = left;
    m_putBack->shownAfterLeave = left->typed;
    putBackUnchanged();
    m_putBack.reset();
}

namespace {

// Whether `shown` is the figure `typed` stores, as a window reading its record again shows it ("9" for "9.").
bool showsTypedFigure(const QString& shown, const QString& typed)
{
    static const QRegularExpression figure(QStringLiteral("^-?[0-9]*\\.?[0-9]*$"));
    bool shownIsFigure = false;
    bool typedIsFigure = false;
    const double shownFigure = shown.toDouble(&shownIsFigure);
    const double typedFigure = typed.toDouble(&typedIsFigure);
    return shownIsFigure && typedIsFigure && figure.match(shown).hasMatch() &&
           figure.match(typed).hasMatch() && shownFigure == typedFigure;
}

} // namespace

void TypedPlace::putBackUnchanged()
{
    if (m_putBack &&
        (m_typed() == m_putBack->shownAfterLeave || showsTypedFigure(m_typed(), m_putBack->typed)))
        putBack();
}

void TypedPlace::putBack()
{
    const Left& left = *m_putBack;
    // The text is the user's typing again: the box is edited, as typing leaves it.
    if (m_typed() != left.typed) {
        m_box.setText(left.typed);
        m_box.setModified(true);
    }
    if (left.selectionLength > 0) {
        // The selection with the caret at the end it stood at.
        const bool caretAtStart = left.cursor == left.selectionStart;
        m_box.setSelection(caretAtStart ? left.selectionStart + left.selectionLength : left.selectionStart,
                           caretAtStart ? -left.selectionLength : left.selectionLength);
    } else {
        m_box.setCursorPosition(left.cursor);
    }
}

TypedPlace* TypedPlace::of(QWidget& control)
{
    for (QObject* child : control.children())
        if (auto* place = dynamic_cast<TypedPlace*>(child))
            return place;
    return nullptr;
}

void TypedPlace::windowIsBack(QWidget& focus)
{
    if (TypedPlace* place = of(focus))
        place->putBackUnchanged();
}

void TypedPlace::entered(QWidget& control)
{
    // The GotFocus may show the value stored in its own way: the text typed goes back over it.
    TypedPlace* place = of(control);
    if (!place || !place->m_putBack)
        return;
    place->putBack();
    place->m_putBack.reset();
}

void TypedPlace::leavingWithWindow(QWidget& control)
{
    TypedPlace* place = of(control);
    if (!place)
        return;
    // Out for a while already (the menu bar holding the keys, a menu dropped down): as the user left it then.
    if (!place->m_out || !place->m_left)
        place->m_left = place->leftNow();
    place->m_left->forAnotherWindow = true;
    place->m_left->shownAfterLeave.reset();
    place->m_putBack.reset();
}

void TypedPlace::leftWithWindow(QWidget& control)
{
    if (TypedPlace* place = of(control); place && place->m_left && place->m_left->forAnotherWindow)
        place->m_left->shownAfterLeave = place->m_typed();
}

void TypedPlace::windowLeft(QWidget& window)
{
    for (QLineEdit* box : window.findChildren<QLineEdit*>())
        if (TypedPlace* place = of(*box); place && place->m_left && place->m_left->forAnotherWindow)
            place->m_left->shownAfterLeave = place->m_typed();
}

void TypedPlace::forgetOnUsersMoveElsewhere(QWidget* now)
{
    // The user goes on in another control of the box's window: what was typed there is left as it stands.
    if ((m_left || m_putBack) && now && now != &m_box && formOf(now) && formOf(now) == formOf(&m_box) &&
        focusMovedByUser(now)) {
        m_left.reset();
        m_putBack.reset();
    }
}

} // namespace vesk::ui
