#include "items/core/MeasureSystems.h"

#include <QStringList>

namespace vesk::items {

namespace {

// The item record keeps weights in ounces whatever the system shows, so a kilo and a litre (of water,
// the metric systems being weight systems too) are split off at the ounces they weigh; the rest is then
// shown in grams or millilitres.
constexpr double ouncesPerKilo = 35.27396195;

} // namespace

const std::array<MeasureSystem, MeasureSystemCount>& measureSystems()
{
    static const std::array<MeasureSystem, MeasureSystemCount> systems{{
        {QStringLiteral("Custom Weight"), QStringLiteral("Pound"), QStringLiteral("Ounce"),
         QStringLiteral("W"), QStringLiteral("Oz"), 16},
        {QStringLiteral("Custom Volume"), QStringLiteral("Cup"), QString(), QStringLiteral("V"),
         QStringLiteral("Cup"), 1},
        {QStringLiteral("Custom Unit"), QStringLiteral("Unit"), QString(), QStringLiteral("U"),
         QStringLiteral("Unit"), 1},
        {QStringLiteral("Pounds & Ounces"), QStringLiteral("Pound"), QStringLiteral("Ounce"),
         QStringLiteral("W"), QStringLiteral("Oz"), 16},
        {QStringLiteral("Gallons & Ounces"), QStringLiteral("Gallon"), QStringLiteral("Ounce"),
         QStringLiteral("W"), QStringLiteral("Oz"), 128},
        {QStringLiteral("Quarts & Ounces"), QStringLiteral("Quart"), QStringLiteral("Ounce"),
         QStringLiteral("W"), QStringLiteral("Oz"), 32},
        {QStringLiteral("Kilos & Grams"), QStringLiteral("Kilo"), QStringLiteral("Gram"), QStringLiteral("W"),
         QStringLiteral("G"), ouncesPerKilo},
        {QStringLiteral("Liters & Mils"), QStringLiteral("Liter"), QStringLiteral("Mil"), QStringLiteral("W"),
         QStringLiteral("Mil"), ouncesPerKilo},
    }};
    return systems;
}

QStringList measureSystemTexts()
{
    QStringList texts;
    for (const MeasureSystem& system : measureSystems())
        texts << system.listText;
    return texts;
}

} // namespace vesk::items
