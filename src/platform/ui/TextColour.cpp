#include "platform/ui/TextColour.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace vesk::ui {

void setTextColour(QWidget* control, const QColor& colour)
{
    QPalette palette = control->palette();
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, colour);
    control->setPalette(palette);
}

} // namespace vesk::ui
