#pragma once

#include <span>

#include <QString>

#include "platform/ui/core/HelpTopic.h"

// The fixed tables of the Activity Reports Setup Window: its option buttons with their groups and
// fields, its line combos and boxes with their fields, and the help topic of each tab.
namespace vesk::reports {

inline constexpr int optionButtonCount = 34;

// The caption of option button `index` (0 to 33).
QString optionCaption(int index);
// The setup field the button's group stores its index in ("N1", "N9", ...).
const char16_t* optionField(int index);
// The indexes of the group the button belongs to, in their order on screen.
std::span<const int> optionGroupOf(int index);

// The line combos 0 to 8: caption and the field that stores the position chosen.
QString lineCaption(int index);
const char16_t* lineField(int index);
// The four exception limit boxes (D1 to D4) and the five date boxes (S1 to S5).
const char16_t* limitField(int index);
const char16_t* dateField(int index);
// Tab 0 to 4; no topic for any other.
ui::HelpTopic helpContextOfTab(int tab);

} // namespace vesk::reports
