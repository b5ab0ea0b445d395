/*
 * Holds the fixed table of measure systems and splits a weight quantity by the two factors of a
 * system's row. Callers pick a row by an item's stored number and pass it to splitWeightLcd, while
 * measureSystemTexts walks the same table, so list and numbers stay aligned.
 */
#include "items/core/MeasureSystems.h"

#include <cmath>

#include <QStringList>

#include "items/core/UseMeasures.h"

namespace vesk::items {

// The litre system counts the LCD ounces as fluid ounces, as the gallon and quart systems do.

const std::array<MeasureSystem, MeasureSystemCount>& measureSystems()
{
    // Built once, on the first call, and handed out by reference. Items store the row's position,
    // so reordering rows would change the system of existing items.
    static const std::array<MeasureSystem, MeasureSystemCount> systems{{
        {QStringLiteral("Custom Weight"), QStringLiteral("Pound"), QStringLiteral("Ounce"),
         QStringLiteral("W"), QStringLiteral("Oz"), 16, 1},
        {QStringLiteral("Custom Volume"), QStringLiteral("Cup"), QString(), QStringLiteral("V"),
         QStringLiteral("Cup"), 1, 1},
        {QStringLiteral("Custom Unit"), QStringLiteral("Unit"), QString(), QStringLiteral("U"),
         QStringLiteral("Unit"), 1, 1},
        {QStringLiteral("Pounds & Ounces"), QStringLiteral("Pound"), QStringLiteral("Ounce"),
         QStringLiteral("W"), QStringLiteral("Oz"), 16, 1},
        {QStringLiteral("Gallons & Ounces"), QStringLiteral("Gallon"), QStringLiteral("Ounce"),
         QStringLiteral("W"), QStringLiteral("Oz"), 128, 1},
        {QStringLiteral("Quarts & Ounces"), QStringLiteral("Quart"), QStringLiteral("Ounce"),
         QStringLiteral("W"), QStringLiteral("Oz"), 32, 1},
        {QStringLiteral("Kilos & Grams"), QStringLiteral("Kilo"), QStringLiteral("Gram"), QStringLiteral("W"),
         QStringLiteral("G"), 1000, ouncesPerGram},
        {QStringLiteral("Liters & Mils"), QStringLiteral("Liter"), QStringLiteral("Mil"), QStringLiteral("W"),
         QStringLiteral("Mil"), 1000, fluidOuncesPerMillilitre},
    }};
    return systems;
}

MeasureSplit splitWeightLcd(const MeasureSystem& system, double lcdQuantity)
{
    // For pounds, 40 ounces give 40 / 1 = 40 smaller units, floor(40 / 16) = 2 larger ones and a
    // rest of 40 - 32 = 8.
    const double smaller = lcdQuantity / system.lcdPerSmaller;
    const double larger = std::floor(smaller / system.smallerPerLarger);
    // Rounding to four decimals comes after the whole larger units are taken off, so it touches
    // only the rest.
    const double rest = std::round((smaller - system.smallerPerLarger * larger) * 10000) / 10000;
    return {larger, rest};
}

QStringList measureSystemTexts()
{
    QStringList texts;
    for (const MeasureSystem& system : measureSystems())
        texts << system.listText;
    return texts;
}

} // namespace vesk::items
