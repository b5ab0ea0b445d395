#pragma once

#include <initializer_list>

class QWidget;

namespace vesk::ui {

// Controls a window shows or hides by what its record holds keep their room in the layout while hidden,
// so that the controls beside and below them stay where they are from one record to the next.
void keepRoomWhenHidden(std::initializer_list<QWidget*> controls);

} // namespace vesk::ui
