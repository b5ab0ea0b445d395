/*
 * Finds help texts in two steps: cellHelpName turns a tab and column into a name, and
 * FindFieldHelp looks that name up in the settings rows. The lookup moves the caller's cursor and
 * can add a row, so it is not a pure read.
 */
#include "supporting/core/FieldHelp.h"

#include <array>
#include <vector>

#include "platform/db/Recordset.h"

namespace vesk::supporting {

namespace {

constexpr char16_t WindowPrefix[] = u"35.";

// The help rows come with the company's settings; only this one is made by the window when missing.
constexpr char16_t CreatedHelpRow[] = u"cellPOSReportClass";

QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

} // namespace

QString FindFieldHelp(db::Recordset& settings, const QString& strControlName)
{
    const QString source = QString::fromUtf16(WindowPrefix) + strControlName;
    // The trailing * makes this a starts-with match: cellPOSType searches for '35.cellPOSType*',
    // and the first row that fits wins.
    settings.findFirst(QStringLiteral("[Source] Like '") + source + QStringLiteral("*'"));
    if (settings.noMatch()) {
        // Leaving here keeps the reads below from taking the texts of an unrelated row.
        if (strControlName != QStringView(CreatedHelpRow))
            return {};
        settings.addNew();
        settings.setValue(u"Source", Value(source));
        settings.update();
        // Puts the cursor on the row just saved, so that the two messages are read from it.
        settings.setBookmark(settings.lastModified());
    }
    const Value custom = settings.value(u"Custom Message");
    const QString separator = custom.isNull() ? QString() : QStringLiteral("  ");
    return textOf(custom) + separator + textOf(settings.value(u"Standard Message"));
}

QString cellHelpName(SupportingTab tab, int column)
{
    using enum SupportingTab;
    // Indexed by tabIndex, so the rows must stay in tab order; the empty row holds the vendor
    // tab's place and keeps the later tabs aligned.
    static const std::array<std::vector<const char*>, SupportingTabCount> names = {{
        {"cellReportClassName", "cellReportClassDescription", "cellReportClassCategory"},
        {"cellStockClassName", "cellStockClassDescription", "cellStockClassCategory"},
        {"cellProductClassName", "cellProductClassDescription", "cellProductClassCategory"},
        {"cellLocationsName", "cellLocationsDescription", "cellLocationsCategory"},
        {"cellUnitNamesName", "cellUnitNamesAbbreviation"},
        {"cellUseUnitsName", "cellUseUnitsAbbr", "cellUseUnitsType", "cellUseUnitsConversion"},
        {"cellPeriodTypesName", "cellPeriodTypesLenQty", "cellPeriodTypesLenType"},
        {"cellTimePeriodName", "cellTimePeriodType", "cellTimePeriodStart", "cellTimePeriodEnd",
         "cellTimePeriodComment", "cellTimePeriodCurrent", "cellTimePeriodPrior", "cellTimePeriodYTD"},
        {},
        {"cellAccountNumber", "cellAccountDescription", "cellAccountType"},
        {"cellPOSType", "cellPOSModule", "cellPOSReportClass", "cellPOSInputPath"},
        {"cellPrefRanksRank", "cellPrefRanksDescription"},
    }};
    const std::vector<const char*>& ofTab = names[std::size_t(tabIndex(tab))];
    // With an empty row any column fails this test, and so does -1.
    if (column < 0 || column >= int(ofTab.size()))
        return {};
    return QString::fromUtf8(ofTab[std::size_t(column)]);
}

} // namespace vesk::supporting
