/*
 * Makes layouts keep the space of hidden controls.
 */
#include "platform/ui/HiddenRoom.h"

#include <QSizePolicy>
#include <QWidget>

namespace vesk::ui {

void keepRoomWhenHidden(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls) {
        // This is a copy, so the change must be set back.
        QSizePolicy policy = control->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        control->setSizePolicy(policy);
    }
}

} // namespace vesk::ui
