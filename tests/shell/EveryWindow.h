#pragma once

#include <QList>
#include <QPointer>
#include <QStringList>

class QWidget;

namespace vesk::ui {
class Form;
}

// Every window of the program, for tests that walk them all.
namespace vesk::everywindow {

// Registers the windows of every subsystem, as the program does when it starts.
void registerEveryWindow();
// The captions of the registered windows, sorted.
QStringList everyWindowCaption();
// Opens the window as its menu entry does and lets the events of its opening run; the window that the
// caption loads, null when none stays loaded (a window that gives way at once).
ui::Form* openWindow(const QString& caption);
// The controls of `window` a user can put the focus into (boxes, lists, grids, tab strips), visible and
// enabled, buttons left out, in the window's keyboard order.
QList<QPointer<QWidget>> boxesOf(const ui::Form& window);

} // namespace vesk::everywindow
