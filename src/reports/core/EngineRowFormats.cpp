/*
 * Translates between the shown names of row formats and the engine's values through one table, and
 * words the refusals. Both directions scan the table from the top and take the first match, and
 * names must match exactly, case included.
 */
#include "reports/core/EngineRowFormats.h"

#include "reports/core/ColumnFormatCatalogue.h"

namespace vesk::reports {

namespace {

struct Name {
    const char16_t* text;
    EngineRowFormat format;
};

// The engine's own names must stay ahead of the one-record names: `engineRowFormatText` stops at
// the first entry, so `FirstInstances` gives "First Instances Only".
constexpr Name names[] = {
    {u"Summary Totals", EngineRowFormat::SummaryTotals},
    {u"Log Records", EngineRowFormat::LogRecords},
    {u"Summary Averages", EngineRowFormat::SummaryAverages},
    {u"First Instances Only", EngineRowFormat::FirstInstances},
    {u"Last Instances Only", EngineRowFormat::LastInstances},
    {u"Change", EngineRowFormat::Change},
    // The same rows under the names of the one-record lists.
    {u"First Instance Only", EngineRowFormat::FirstInstances},
    {u"Last Instance Only", EngineRowFormat::LastInstances},
};

} // namespace

std::optional<EngineRowFormat> engineRowFormat(const QString& shownText)
{
    for (const Name& name : names)
        if (shownText == QStringView(name.text))
            return name.format;
    return std::nullopt;
}

QString engineRowFormatText(EngineRowFormat format)
{
    for (const Name& name : names)
        if (name.format == format)
            return QString::fromUtf16(name.text);
    // Reached only by a format without an entry in `names`; a new format needs one there.
    return {};
}

bool isDatedRowFormat(const QString& shownText)
{
    const std::optional<EngineRowFormat> format = engineRowFormat(shownText);
    // An unknown text leaves the optional empty, which equals none of these formats, so the answer
    // is false.
    return format == EngineRowFormat::LogRecords || format == EngineRowFormat::FirstInstances ||
           format == EngineRowFormat::LastInstances;
}

bool columnFormatPrints(qint32 columnFormat, EngineRowFormat rowFormat)
{
    return !(isStockOnHandLogFormat(columnFormat) && rowFormat == EngineRowFormat::SummaryTotals);
}

QString rowFormatRefusalText(const QString& shownText)
{
    return QStringLiteral("Reports of activity as \"%1\" are not available.  Choose another row format or "
                          "column format and try again.")
        .arg(shownText);
}

QString rowFormatRefusalText(const QString& shownText, const QString& columnFormatText)
{
    // Both texts go into one `arg` call, so that a "%2" inside `shownText` is not itself replaced.
    return QStringLiteral("Reports of activity as \"%1\" are not available for \"%2\".  Choose another row "
                          "format or column format and try again.")
        .arg(shownText, columnFormatText);
}

} // namespace vesk::reports
