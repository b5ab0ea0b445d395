/*
 * Turns a range request into a WHERE clause, its bound values and a title describing it. The range
 * type decides which ends count; texts are trimmed and dates parsed before use. Values are bound
 * to question marks, but the field name becomes part of the SQL text, so it must be a field
 * expression and not user input.
 */
#include "listings/core/ListingRange.h"

#include <optional>
#include <tuple>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"

namespace vesk::listings {

namespace {

// A value as the range uses it: a text in double quotes (a double quote inside it shows as "?"), a
// date as month/day/year followed by a blank.
struct RangeValue {
    Value value;
    QString title;
};

RangeValue textValue(const QString& text)
{
    QString trimmed = text.trimmed();
    // The value is made before the replacement, because braced initializers run left to right: 5"
    // pipe is searched for unchanged but titled "5? pipe".
    return {Value(trimmed), u'"' + trimmed.replace(u'"', u'?') + u'"'};
}

std::optional<RangeValue> dateValue(const QString& text)
{
    const std::optional<DateTime> date = vb::parseDate(text.trimmed());
    if (!date)
        return std::nullopt;
    return RangeValue{Value(*date),
                      QStringLiteral("%1/%2/%3 ").arg(date->month()).arg(date->day()).arg(date->year())};
}

bool needsStart(RangeType type)
{
    return type == RangeType::StartAndEnd || type == RangeType::StartToFileEnd ||
           type == RangeType::SingleRecord;
}

bool needsEnd(RangeType type)
{
    return type == RangeType::FileStartToEnd || type == RangeType::StartAndEnd;
}

} // namespace

RangeCondition listingRangeCondition(const QString& rangeField, bool dates, const ListingRange& range)
{
    RangeCondition condition;
    // An unknown type returns the condition as it was made, without a clause or title.
    if (range.rangeType < 0 || range.rangeType > 4)
        return condition;
    const auto type = RangeType(range.rangeType);
    RangeValue start{Value(), QString()};
    RangeValue end{Value(), QString()};
    if (dates) {
        // An end that the type does not use is skipped, so unreadable text there is no error. The
        // first needed date that fails ends the work before a clause is built.
        for (auto [needed, text, value] : {std::tuple{needsStart(type), &range.start, &start},
                                           std::tuple{needsEnd(type), &range.end, &end}}) {
            if (!needed)
                continue;
            const std::optional<RangeValue> date = dateValue(*text);
            if (!date) {
                condition.dateError = true;
                return condition;
            }
            *value = *date;
        }
    } else {
        start = textValue(range.start);
        end = textValue(range.end);
    }
    switch (type) {
    case RangeType::AllRecords:
        condition.title = QStringLiteral("All records");
        break;
    case RangeType::FileStartToEnd:
        condition.where = QStringLiteral(" WHERE %1 <= ?").arg(rangeField);
        condition.parameters = {end.value};
        condition.title = QStringLiteral("From start to ") + end.title;
        break;
    case RangeType::StartAndEnd:
        // Both bounds are inclusive and are not swapped, so a start after the end finds nothing.
        condition.where = QStringLiteral(" WHERE %1 >= ? AND %1 <= ?").arg(rangeField);
        condition.parameters = {start.value, end.value};
        // Passing both titles in one call keeps a "%2" inside the start text from being taken as a
        // placeholder.
        condition.title = QStringLiteral("From %1 to %2").arg(start.title, end.title);
        break;
    case RangeType::StartToFileEnd:
        condition.where = QStringLiteral(" WHERE %1 >= ?").arg(rangeField);
        condition.parameters = {start.value};
        condition.title = QStringLiteral("From %1 to end.").arg(start.title);
        break;
    case RangeType::SingleRecord:
        condition.where = QStringLiteral(" WHERE %1 = ?").arg(rangeField);
        condition.parameters = {start.value};
        condition.title = QStringLiteral("Selected item only");
        break;
    }
    return condition;
}

} // namespace vesk::listings
