#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "items/core/UseMeasures.h"

// The texts the item main window builds from an item's units and figures.
namespace vesk::items {

// "100% yield makes no cost or raw use change", or "87.5% yield changes cost and raw use by 14%": the
// change is 10000 / yield - 100 taken down to a whole number. The yield is above 0.
QString yieldChangeCaption(double yieldPercent);
// "Net Costs @ 90% Yield Per:", with the yield as the field holds it.
QString yieldCostHeading(const QString& yieldText);
// "Bottles per Case": the plural of one unit per another (blanks around each dropped), where a unit has
// no name yet the words for what it stands for ("Stock Units per Bag", "Bottles per Purchase Unit").
QString unitsPerUnit(const QString& many, const QString& manyMissing, const QString& one,
                     const QString& oneMissing);
// "Bottles per Case:" from the stock and purchase units.
QString stockPerPurchaseCaption(const QString& stockUnit, const QString& purchaseUnit);
// "Weight per Case:", "Volume per ", "Units per " by the measure letter ("Weight per Stock Unit:" while
// the item has no stock unit); nothing for another letter.
std::optional<QString> unitsPerStockCaption(const QString& measureLetter, const QString& stockUnit);

// The item's period type as a caption names it, blanks around it dropped; empty for an item without one:
// none stored, or "Not Set", which stands for none (a company's one period of it is never current or
// prior).
QString periodTypeName(const QString& stored);
// "Last Weekly Use:" for the item's period type; "Last Use (No Period Type):" for an item without one.
QString lastUseCaption(const QString& periodType);

// The words refusing a text that names no measure of a box's `measure` (of any kind for none), with the
// measures there are, as measureNames lists them: "No weight measure is named or abbreviated 'Lbs', and
// none has a name beginning with it.  The weight measures are Gram (G), Kilo (Kg), Ounce (Oz) and Pound
// (Lb).  Type or choose one of them, or add 'Lbs' to the measures, before leaving this item." Where the
// item is stored without the text, `kept` names what stays ("use unit": "...  Type or choose one of them,
// or add 'Lbs' to the measures.  The item's use unit stays as it was."); empty where the item is not left
// until the box is mended.
QString unknownMeasureText(std::optional<UseMeasure> measure, const QString& typed,
                           const QStringList& measures, const QString& kept);
// The words refusing a text that names no period type, which the item is not left with: "No period type
// is named 'Fortnight' or has a name beginning with it.  The period types are ANNUAL, Daily and Weekly.
// Type or choose one of them, or add 'Fortnight' to the period types, before leaving this item."
QString unknownPeriodTypeText(const QString& typed, const QStringList& periodTypes);

// The LCD units per stock unit of the three measures as the Conversions tab shows them: in ounces and
// fluid ounces, or in grams and millilitres when the company works in grams (the record keeps ounces).
struct LcdUnitCaptions {
    QString weight{};
    QString volume{};
    QString units{};
};
LcdUnitCaptions lcdUnitCaptions(double weightLcd, double volumeLcd, double unitLcd, bool grams,
                                const QString& quantityFormat);

// The vendor's contact block: six lines joined by a carriage return; an empty value adds nothing and
// the separators stay.
struct VendorContact {
    QString firstName{};
    QString lastName{};
    QString companyName{};
    QString addressLine1{};
    QString addressLine2{};
    QString city{};
    QString state{};
    QString zipCode{};
    QString phoneAreaCode{};
    QString phoneNumber{};
};
QString vendorContactBlock(const VendorContact& vendor);

// The net content of a container (full less empty weight, each in LCD units of the container's
// measure) and its density per LCD unit of the item's volume.
struct ContainerWeightsInput {
    double fullWeight = 0;
    double emptyWeight = 0;
    // LCD units in one container measure; nothing when the measure is none: both weights then count
    // alike and the net is 0.
    std::optional<double> measureConversion{};
    double volumeLcdPerStock = 0; // the record's Vol LCD To Stk Conv
    bool grams = false;
};
struct ContainerWeights {
    QString netWeight{}; // plain number text
    QString unit{};      // "Oz" or "Gm"
    QString density{};   // "0.63 Oz/FlOz", "0.60 Gm/Ml" or "Volume Not Set"
};
ContainerWeights containerWeights(const ContainerWeightsInput& input, const QString& quantityFormat);

} // namespace vesk::items
