#pragma once

#include "platform/ui/core/HelpTopic.h"

class QWidget;

// Help context numbers of windows and controls: F1 in a window opens the topic of the
// control with the focus, else of the nearest container, else of the window (see Form).
namespace vesk::ui {

// A widget's topic is never the contents (0), which reads as none.
void setHelpContextId(QWidget* widget, HelpTopic topic);
// The number of `widget` or of its nearest parent that has one; 0 when none has.
int helpContextId(const QWidget* widget);
// The same, looking no further out than `outermost` (a window: never the main window around it).
int helpContextId(const QWidget* widget, const QWidget* outermost);

} // namespace vesk::ui
