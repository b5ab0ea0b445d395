#include "platform/ui/TextColour.h"

#include <algorithm>
#include <iterator>

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace vesk::ui {

void setTextColour(QWidget* control, const QColor& colour)
{
    // A control that already shows the colour keeps its palette. Each palette set is a new one to the
    // style, which keeps the pixmaps it draws the control with under it in Qt's pixmap cache: a window
    // that set its colours at each opening (or at each event) left its pixmaps behind every time.
    constexpr QPalette::ColorRole roles[] = {QPalette::WindowText, QPalette::ButtonText, QPalette::Text};
    const QPalette& shown = control->palette();
    if (std::all_of(std::begin(roles), std::end(roles),
                    [&](QPalette::ColorRole role) { return shown.color(role) == colour; }))
        return;
    QPalette palette = shown;
    for (QPalette::ColorRole role : roles)
        palette.setColor(role, colour);
    control->setPalette(palette);
}

} // namespace vesk::ui
