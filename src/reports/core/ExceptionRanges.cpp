#include "reports/core/ExceptionRanges.h"

#include "platform/db/Recordset.h"
#include "reports/core/RowFields.h"

namespace vesk::reports {

namespace {

// An option field that holds nothing (Null or 0) stands for its "No" option, as a load of the setup
// would store it.
qint32 optionOf(const db::Recordset& setup, const char16_t* field, qint32 noLimit)
{
    const qint32 option = wholeNumberIn(setup, field);
    return option == 0 ? noLimit : option;
}

bool atMost(double value, const Value& ceiling)
{
    return !ceiling.isNull() && value <= ceiling.toDouble();
}

bool atLeast(double value, const Value& floor)
{
    return !floor.isNull() && value >= floor.toDouble();
}

// Whether a range is set at all, and whether it holds the value. `noCeiling` and `noFloor` are the
// "No" option indexes; each "At:" option is the next index.
struct Range {
    qint32 ceilingOption;
    qint32 floorOption;
    qint32 noCeiling;
    qint32 noFloor;
    const Value& ceiling;
    const Value& floor;

    bool isSet() const { return !(ceilingOption == noCeiling && floorOption == noFloor); }
    bool holds(double value) const
    {
        const bool hasCeiling = ceilingOption == noCeiling + 1;
        const bool hasFloor = floorOption == noFloor + 1;
        if (ceilingOption == noCeiling && hasFloor)
            return atLeast(value, floor);
        if (hasCeiling && floorOption == noFloor)
            return atMost(value, ceiling);
        if (hasCeiling && hasFloor)
            return atMost(value, ceiling) && atLeast(value, floor);
        return false;
    }
};

} // namespace

ExceptionLimits exceptionLimitsOf(const db::Recordset& setup)
{
    return {optionOf(setup, u"N24", 9),  optionOf(setup, u"N25", 11), optionOf(setup, u"N26", 13),
            optionOf(setup, u"N27", 15), setup.value(u"D1"),          setup.value(u"D2"),
            setup.value(u"D3"),          setup.value(u"D4")};
}

bool TestExceptionRange(const ExceptionLimits& limits, double value)
{
    const Range upper{limits.upperCeilingOption, limits.upperFloorOption, 9, 11,
                      limits.upperCeiling,       limits.upperFloor};
    const Range lower{limits.lowerCeilingOption, limits.lowerFloorOption, 13, 15,
                      limits.lowerCeiling,       limits.lowerFloor};
    if (!upper.isSet() && !lower.isSet())
        return false;
    if (upper.isSet() && upper.holds(value))
        return false;
    if (lower.isSet() && lower.holds(value))
        return false;
    return true;
}

} // namespace vesk::reports
