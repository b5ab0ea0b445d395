#pragma once

#include <QtGlobal>

// The key ratio the Key Ratios Setup Window shows. That window sets it whenever another key ratio
// becomes its current one; the listing window and the New Key Ratio Setup Options read it when they
// load, as the key ratio "current" means to them (an opener may still write their lblCurrentID itself
// before showing them). 0 while no key ratio has been shown.
namespace vesk::reports {

void setCurrentKeyRatioNumber(qint32 number);
qint32 currentKeyRatioNumber();

} // namespace vesk::reports
