#pragma once

#include <optional>

#include <QString>

// The row formats the activity report engine selects and prints by. The setup window offers them under
// more names than the engine knows: a format's one-record lists say "First Instance Only" and "Last
// Instance Only" where the engine says "First Instances Only" and "Last Instances Only" (one row per
// item either way). "Comparison to Average" has no selection: it is refused before anything runs.
namespace vesk::reports {

enum class EngineRowFormat {
    SummaryTotals,
    LogRecords,
    SummaryAverages,
    FirstInstances,
    LastInstances,
    Change,
};

// Nothing for a text the engine cannot report.
std::optional<EngineRowFormat> engineRowFormat(const QString& shownText);
QString engineRowFormatText(EngineRowFormat format);
// Record lines of these row formats begin with the record's date and activity type.
bool isDatedRowFormat(const QString& shownText);

// Whether a column format's lines can be printed from the rows of a row format. A stock on hand log
// prints each record's value on hand, which an item's summed row ("Summary Totals") does not carry: it
// holds the item's last quantities on hand only. The setup window offers the logs "Log Records" alone.
bool columnFormatPrints(qint32 columnFormat, EngineRowFormat rowFormat);

// The messages that refuse a row format the engine cannot report, or cannot report in a column format.
inline constexpr const char16_t* rowFormatRefusalTitle = u"Report Not Available";
QString rowFormatRefusalText(const QString& shownText);
QString rowFormatRefusalText(const QString& shownText, const QString& columnFormatText);

} // namespace vesk::reports
