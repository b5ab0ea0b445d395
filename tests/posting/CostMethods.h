#pragma once

#include <ostream>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include <QtGlobal>

// The company's cost methods, which a table of posting cases runs under each: last cost, periodic
// average, perpetual average, average purchase.
struct CostMethod {
    const char* name;
    qint16 method; // also its column in a case's figures
};
inline constexpr CostMethod costMethods[] = {
    {"LastCost", 0}, {"PeriodicAverage", 1}, {"PerpetualAverage", 2}, {"AveragePurchase", 3}};

inline void PrintTo(const CostMethod& method, std::ostream* out)
{
    *out << method.name;
}

// A case under a cost method, named by both.
template <typename Case>
std::string CaseByMethodName(const testing::TestParamInfo<std::tuple<Case, CostMethod>>& info)
{
    const auto& [c, method] = info.param;
    return std::string(c.name) + "_" + method.name;
}
