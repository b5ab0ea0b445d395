/*
 * Filters the key events of the whole application, so that an Alt chord both the menu bar and the
 * active child window use goes to the child window's control. One stroke passes through twice:
 * accepting its ShortcutOverride keeps it from the shortcuts, and the KeyPress that follows clicks
 * the button or moves the focus. The controls are looked up afresh on each pass, so nothing is
 * held between the two.
 */
#include "platform/ui/WindowAccessKeys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include "platform/ui/ControlEvents.h"

namespace vesk::ui {

namespace {

// The Alt key chord of a plain letter or digit, or 0.
int accessKeyOf(const QKeyEvent& event)
{
    // Compared as a whole: Alt+Shift+R gives 0, and so does Alt with a keypad digit, which carries
    // the keypad modifier too.
    if (event.modifiers() != Qt::AltModifier)
        return 0;
    const int key = event.key();
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9) ? key : 0;
}

bool hasAccessKey(const QString& text, int key)
{
    // "&Run" yields Alt+R; a text without a mnemonic yields an empty sequence, which equals no
    // chord.
    return QKeySequence::mnemonic(text) == QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(key)));
}

} // namespace

WindowAccessKeys::WindowAccessKeys(QMdiArea& area) : QObject(&area), m_area(area)
{
    qApp->installEventFilter(this);
}

WindowAccessKeys::~WindowAccessKeys()
{
    qApp->removeEventFilter(this);
}

bool WindowAccessKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
        return false;
    // Qt delivers a key to the QWindow as well, which is no widget, and a dialog is a top level
    // window of its own: both keep their keys.
    auto* receiver = qobject_cast<QWidget*>(watched);
    if (!receiver || receiver->window() != m_area.window())
        return false;
    const int key = accessKeyOf(*static_cast<QKeyEvent*>(event));
    if (key == 0 || !menuBarUses(key))
        return false;
    const QList<QWidget*> reached = targets(key);
    if (reached.isEmpty())
        return false;
    if (event->type() == QEvent::ShortcutOverride) {
        // Taken from the shortcuts: the key comes back as a key press, handled below.
        event->accept();
        return true;
    }
    if (reached.size() > 1) {
        // With the focus on none of them indexOf gives -1, so the first is taken; from the last of
        // three, (2 + 1) % 3 goes round to 0.
        const qsizetype focused = reached.indexOf(QApplication::focusWidget());
        reached[(focused + 1) % reached.size()]->setFocus(Qt::ShortcutFocusReason);
    } else if (auto* button = qobject_cast<QAbstractButton*>(reached.front())) {
        // Pressed as a click presses it: the box the user is in is left first, and a box that refuses its
        // text keeps the window with the box, the button not pressed.
        if (leaveForButton(*button))
            button->click();
    } else {
        reached.front()->setFocus(Qt::ShortcutFocusReason);
    }
    return true;
}

QList<QWidget*> WindowAccessKeys::targets(int key) const
{
    QList<QWidget*> reached;
    const QMdiSubWindow* active = m_area.activeSubWindow();
    if (!active || !active->widget())
        return reached;
    for (QWidget* control : active->widget()->findChildren<QWidget*>()) {
        if (!control->isVisible() || !control->isEnabled())
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(control);
            button && hasAccessKey(button->text(), key))
            reached.append(button);
        else if (auto* label = qobject_cast<QLabel*>(control);
                 label && label->buddy() && label->buddy()->isEnabled() && hasAccessKey(label->text(), key))
            reached.append(label->buddy());
    }
    return reached;
}

bool WindowAccessKeys::menuBarUses(int key) const
{
    // Direct children only, so that a menu bar inside a child window is not taken for the main
    // window's.
    const QMenuBar* bar = m_area.window()->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar || !bar->isVisible())
        return false;
    for (const QAction* action : bar->actions())
        if (action->isVisible() && hasAccessKey(action->text(), key))
            return true;
    return false;
}

} // namespace vesk::ui
