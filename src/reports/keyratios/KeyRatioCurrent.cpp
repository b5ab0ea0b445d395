#include "reports/keyratios/KeyRatioCurrent.h"

namespace vesk::reports {

namespace {

// One user works in one setup window at a time: the number is the program's, not a window's.
qint32& currentNumber()
{
    static qint32 number = 0;
    return number;
}

} // namespace

void setCurrentKeyRatioNumber(qint32 number)
{
    currentNumber() = number;
}

qint32 currentKeyRatioNumber()
{
    return currentNumber();
}

} // namespace vesk::reports
