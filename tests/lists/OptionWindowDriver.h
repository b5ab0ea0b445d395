#pragma once

#include <vector>

#include <QColor>
#include <QPalette>
#include <QString>
#include <QWidget>

#include "platform/ui/harness/ScriptedUi.h"
#include "platform/ui/harness/WindowDriver.h"

// What the tests of the list processes' options windows do to a window and read from it.
namespace option_window {

inline const QColor grey(128, 128, 128);
inline const QColor black(Qt::black);
inline const QColor blue(0, 0, 192);

inline QColor colourOf(const QWidget& control)
{
    return control.palette().color(QPalette::WindowText);
}

// Moves the focus from the control to the next, as Tab does.
inline void leave(QWidget& control)
{
    control.setFocus();
    vesk::ui::testing::letEventsRun();
    vesk::ui::testing::pressKey(control, Qt::Key_Tab);
    vesk::ui::testing::letEventsRun();
}

// The messages shown, each as "title / text" (a question without a title of its own: " / text").
inline std::vector<QString> shownTexts(const vesk::ui::testing::ScriptedUi& ui)
{
    std::vector<QString> texts;
    for (const vesk::ui::Message& message : ui.messages())
        texts.push_back(message.title + QStringLiteral(" / ") + message.text);
    return texts;
}

} // namespace option_window
