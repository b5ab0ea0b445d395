#include "items/core/ItemCaptions.h"

#include "items/core/UseMeasures.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Text.h"
#include "platform/runtime/WordLists.h"

namespace vesk::items {

namespace {

QString formatted(double number, const QString& format)
{
    return vb::Format(Value(number), format);
}

} // namespace

QString yieldChangeCaption(double yieldPercent)
{
    if (yieldPercent == 100)
        return QStringLiteral("100% yield makes no cost or raw use change");
    const double change = vb::Int(10000 / yieldPercent) - 100;
    return vb::numberText(yieldPercent) + QStringLiteral("% yield changes cost and raw use by ") +
           vb::numberText(change) + u'%';
}

QString yieldCostHeading(const QString& yieldText)
{
    return QStringLiteral("Net Costs @ ") + yieldText + QStringLiteral("% Yield Per:");
}

QString unitsPerUnit(const QString& many, const QString& manyMissing, const QString& one,
                     const QString& oneMissing)
{
    const QString plural = pluralOf(many);
    const QString single = vb::Trim(one);
    return (plural.isEmpty() ? pluralOf(manyMissing) : plural) + QStringLiteral(" per ") +
           (single.isEmpty() ? oneMissing : single);
}

QString stockPerPurchaseCaption(const QString& stockUnit, const QString& purchaseUnit)
{
    return unitsPerUnit(stockUnit, QStringLiteral("Stock Unit"), purchaseUnit,
                        QStringLiteral("Purchase Unit")) +
           u':';
}

QString periodTypeName(const QString& stored)
{
    const QString name = stored.trimmed();
    return name.compare(u"Not Set", Qt::CaseInsensitive) == 0 ? QString() : name;
}

QString lastUseCaption(const QString& periodType)
{
    const QString name = periodTypeName(periodType);
    return name.isEmpty() ? QStringLiteral("Last Use (No Period Type):")
                          : QStringLiteral("Last ") + name + QStringLiteral(" Use:");
}

QString unknownUseUnitText(UseMeasure measure, const QString& typed, const QStringList& names)
{
    const QString kind = measureName(measure);
    const QString name = vb::Trim(typed);
    const QString refused = QStringLiteral("No %1 measure begins with '%2'.  ").arg(kind, name);
    if (names.isEmpty())
        return refused + QStringLiteral("There are no %1 measures yet: add '%2' to the measures before "
                                        "leaving this item.")
                             .arg(kind, name);
    if (names.size() == 1)
        return refused + QStringLiteral("The only %1 measure is %2.  Type or choose it, or add '%3' to the "
                                        "measures, before leaving this item.")
                             .arg(kind, names.front(), name);
    return refused +
           QStringLiteral("The %1 measures are %2 and %3.  Type or choose one of them, or add '%4' to the "
                          "measures, before leaving this item.")
               .arg(kind, names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.back(), name);
}

std::optional<QString> unitsPerStockCaption(const QString& measureLetter, const QString& stockUnit)
{
    QString lead;
    if (measureLetter == u"W")
        lead = QStringLiteral("Weight per ");
    else if (measureLetter == u"V")
        lead = QStringLiteral("Volume per ");
    else if (measureLetter == u"U")
        lead = QStringLiteral("Units per ");
    else
        return std::nullopt;
    const QString stock = vb::Trim(stockUnit);
    return lead + (stock.isEmpty() ? QStringLiteral("Stock Unit") : stock) + u':';
}

LcdUnitCaptions lcdUnitCaptions(double weightLcd, double volumeLcd, double unitLcd, bool grams,
                                const QString& quantityFormat)
{
    LcdUnitCaptions captions;
    captions.units = formatted(unitLcd, quantityFormat);
    if (grams) {
        captions.weight = formatted(weightLcd / ouncesPerGram, quantityFormat) + QStringLiteral(" Gm");
        captions.volume =
            formatted(volumeLcd / fluidOuncesPerMillilitre, quantityFormat) + QStringLiteral(" Ml");
    } else {
        captions.weight = formatted(weightLcd, quantityFormat) + QStringLiteral(" Oz");
        captions.volume = formatted(volumeLcd, quantityFormat) + QStringLiteral(" FlOz");
    }
    return captions;
}

QString vendorContactBlock(const VendorContact& vendor)
{
    const QChar lineBreak(13);
    return vendor.firstName + u' ' + vendor.lastName + lineBreak + vendor.companyName + lineBreak +
           vendor.addressLine1 + lineBreak + vendor.addressLine2 + lineBreak + vendor.city + u' ' +
           vendor.state + QStringLiteral(", ") + vendor.zipCode + lineBreak + vendor.phoneAreaCode + u' ' +
           vendor.phoneNumber;
}

ContainerWeights containerWeights(const ContainerWeightsInput& input, const QString& quantityFormat)
{
    const double conversion = input.measureConversion.value_or(0);
    const double full = lcdUnits(input.fullWeight, conversion);
    const double empty = lcdUnits(input.emptyWeight, conversion);
    double net = full - empty;
    ContainerWeights shown;
    shown.unit = QStringLiteral("Oz");
    if (input.grams) {
        net /= ouncesPerGram;
        shown.unit = QStringLiteral("Gm");
    }
    shown.netWeight = vb::numberText(net);
    const double volume = input.volumeLcdPerStock;
    if (volume == 0)
        shown.density = QStringLiteral("Volume Not Set");
    else if (input.grams)
        shown.density =
            formatted(net / (volume / fluidOuncesPerMillilitre), quantityFormat) + QStringLiteral(" Gm/Ml");
    else
        shown.density = formatted(net / volume, quantityFormat) + QStringLiteral(" Oz/FlOz");
    return shown;
}

} // namespace vesk::items
