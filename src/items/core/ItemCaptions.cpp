/*
 * Composes captions, refusal messages and formatted figures from values passed in, without reading
 * the database. Unit names are trimmed and replaced by general words when blank, so a half-filled
 * item still gets a readable caption. The two refusal texts share choicesText for their closing
 * part, and the weight figures start in ounces and are converted only when grams are asked for.
 */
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
    // Equality is tested on the exact number, so 99.9 goes on to the calculation below.
    if (yieldPercent == 100)
        return QStringLiteral("100% yield makes no cost or raw use change");
    // For 87.5 the quotient is 114.28, taken down to 114, which leaves 14. A yield above 100 gives
    // a negative change: 120 gives 83 - 100 = -17. A yield of 0 would divide by zero, so callers
    // must keep it above 0.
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
    // The comparison ignores letter case and follows the trimming, so " not set " also counts as
    // no period type.
    return name.compare(u"Not Set", Qt::CaseInsensitive) == 0 ? QString() : name;
}

QString lastUseCaption(const QString& periodType)
{
    const QString name = periodTypeName(periodType);
    return name.isEmpty() ? QStringLiteral("Last Use (No Period Type):")
                          : QStringLiteral("Last ") + name + QStringLiteral(" Use:");
}

namespace {

// What a box that refuses a name offers instead: "The weight measures are Gram and Pound.  Type or choose
// one of them, or add 'Lbs' to the measures", `held` ending it with "before leaving this item", else
// with the sentence `kept`.
QString choicesText(const QString& kind, const QString& table, const QStringList& names, const QString& typed,
                    const QString& kept)
{
    // Both texts go in through a single arg call, so a typed "%2" is not taken for a placeholder.
    // The finished piece is then appended to the sentences below rather than passed through their
    // arg calls, for the same reason.
    const QString add = QStringLiteral("add '%1' to the %2").arg(typed, table);
    const QString end =
        kept.isEmpty() ? QStringLiteral(" before leaving this item.") : QStringLiteral(".  ") + kept;
    if (names.isEmpty())
        return QStringLiteral("There are no %1s yet: ").arg(kind) + add + end;
    // The comma belongs to the ending "before leaving this item"; with `kept` a full stop follows
    // directly. The sentence for an empty list takes no comma in either case.
    const QString comma = kept.isEmpty() ? QStringLiteral(",") : QString();
    if (names.size() == 1)
        return QStringLiteral("The only %1 is %2.  Type or choose it, or ").arg(kind, names.front()) + add +
               comma + end;
    // The last name is split off to follow "and": Gram, Kilo, Pound reads "Gram, Kilo and Pound".
    return QStringLiteral("The %1s are %2 and %3.  Type or choose one of them, or ")
               .arg(kind, names.mid(0, names.size() - 1).join(QStringLiteral(", ")), names.back()) +
           add + comma + end;
}

} // namespace

QString unknownMeasureText(std::optional<UseMeasure> measure, const QString& typed,
                           const QStringList& measures, const QString& kept)
{
    const QString kind =
        measure ? measureName(*measure) + QStringLiteral(" measure") : QStringLiteral("measure");
    const QString name = vb::Trim(typed);
    // The closing part gets the same trimmed name, so both quotations of the typed text agree.
    // `kept` becomes a whole sentence only when it is given, because choicesText tells the two
    // endings apart by whether that text is empty.
    return QStringLiteral("No %1 is named or abbreviated '%2', and none has a name beginning with it.  ")
               .arg(kind, name) +
           choicesText(kind, QStringLiteral("measures"), measures, name,
                       kept.isEmpty() ? QString()
                                      : QStringLiteral("The item's %1 stays as it was.").arg(kept));
}

QString unknownPeriodTypeText(const QString& typed, const QStringList& periodTypes)
{
    const QString name = vb::Trim(typed);
    return QStringLiteral("No period type is named '%1' or has a name beginning with it.  ").arg(name) +
           choicesText(QStringLiteral("period type"), QStringLiteral("period types"), periodTypes, name,
                       QString());
}

std::optional<QString> unitsPerStockCaption(const QString& measureLetter, const QString& stockUnit)
{
    // Letters are compared exactly, so a lower case "w" gives no caption.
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
    // The unit count has no metric form, so it is shown alike in both modes.
    captions.units = formatted(unitLcd, quantityFormat);
    if (grams) {
        // Dividing ounces by the ounces in one gram gives grams; multiplying would be wrong by the
        // square of that ratio. The volume is converted the same way.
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
    // A missing conversion counts as 0, which makes the full and empty weights cancel out.
    const double conversion = input.measureConversion.value_or(0);
    const double full = lcdUnits(input.fullWeight, conversion);
    const double empty = lcdUnits(input.emptyWeight, conversion);
    // The subtraction comes after both weights are in LCD units; an empty weight above the full
    // one gives a negative net.
    double net = full - empty;
    ContainerWeights shown;
    shown.unit = QStringLiteral("Oz");
    if (input.grams) {
        // The net is converted in place, so the density below starts from grams and must divide by
        // millilitres, not fluid ounces.
        net /= ouncesPerGram;
        shown.unit = QStringLiteral("Gm");
    }
    shown.netWeight = vb::numberText(net);
    const double volume = input.volumeLcdPerStock;
    // Tested before either division, as the volume is the divisor in both. A net of 15 ounces over
    // a volume of 30 fluid ounces gives 0.5 before formatting.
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
