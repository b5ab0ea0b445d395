#pragma once

#include <vector>

#include <QList>
#include <QPointer>
#include <QStringList>

#include "platform/ui/core/Services.h"

class QWidget;

namespace vesk::ui {
class Form;
}

// Every window of the program, for tests that walk them all.
namespace vesk::everywindow {

// The user answers every question the cautious way (Cancel, No, or the one OK): the walks are about
// focus, typing and closing, not about what the windows ask. What the windows said is kept.
class CautiousAnswers : public ui::MessageBoxService {
public:
    ui::Answer showMessage(const ui::Message& message) override;
    std::vector<ui::Message> shown;
};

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
