#pragma once

#include <utility>
#include <vector>

#include "reports/ReportsFixture.h"

// Four items of the sample company with a known history of January and February 2013: 84 Yellow
// Onions (Food, a group's proxy), 85 Garlic, Peeled (Food, a member), 86 Romaine Hearts (Wine, in no
// group), 87 Tomatoes, Roma (Beer, in no group, inactive). The normal activity types of a setup made
// here are RE, US and SS.
inline constexpr qint32 onions = 84;
inline constexpr qint32 garlic = 85;
inline constexpr qint32 romaine = 86;
inline constexpr qint32 tomatoes = 87;

extern const QString january;

using Fields = std::vector<std::pair<QString, vesk::Value>>;

class ActivityCompanyTest : public ReportsTest {
protected:
    ActivityCompanyTest();

    void setItem(qint32 item, const char* reportClass, const char* status);
    // A record of 2013 at noon with its periodic balances after it (the perpetual ones the same); its
    // historic price is twice its cost.
    void record(qint32 item, int month, int day, qint32 transaction, const char* type, double quantity,
                double value, double cost, double onHand, double valueOnHand);
    // A setup that takes every kind of item and both statuses, with its normal activity types.
    qint32 addReportSetup(const Fields& fields = {});
};
