#pragma once

#include "platform/runtime/Value.h"

namespace vesk::db {
class Recordset;
}

// The exception ranges of a setup: an upper and a lower range, each with a ceiling ("Ceiling At:" or
// "No Ceiling") and a floor ("Floor At:" or "No Floor"). A value outside every range that is set is left
// out of the report; with no limit set nothing is.
namespace vesk::reports {

// The option indexes as the setup stores them (`N24` to `N27`) and the four limits (`D1` to `D4`),
// which may be blank (Null).
struct ExceptionLimits {
    qint32 upperCeilingOption = 9;  // 9 "No Ceiling", 10 "Ceiling At:" D1
    qint32 upperFloorOption = 11;   // 11 "No Floor", 12 "Floor At:" D2
    qint32 lowerCeilingOption = 13; // 13 "No Ceiling", 14 "Ceiling At:" D3
    qint32 lowerFloorOption = 15;   // 15 "No Floor", 16 "Floor At:" D4
    Value upperCeiling;
    Value upperFloor;
    Value lowerCeiling;
    Value lowerFloor;
};
ExceptionLimits exceptionLimitsOf(const db::Recordset& setup);

// True when the value is left out. Both bounds are inclusive; the upper range is tested first; a
// blank limit contains nothing, so a range whose chosen limit is blank holds no value.
bool TestExceptionRange(const ExceptionLimits& limits, double value);

} // namespace vesk::reports
