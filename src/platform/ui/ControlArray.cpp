/*
 * Builds the object name ControlArray::add gives each control.
 */
#include "platform/ui/ControlArray.h"

namespace vesk::ui {

QString controlArrayName(const QString& name, int index)
{
    return name + QLatin1Char('(') + QString::number(index) + QLatin1Char(')');
}

} // namespace vesk::ui
