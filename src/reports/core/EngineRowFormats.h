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

// The message that refuses a row format the engine cannot report.
inline constexpr const char16_t* rowFormatRefusalTitle = u"Report Not Available";
QString rowFormatRefusalText(const QString& shownText);

} // namespace vesk::reports
