#pragma once

#include <QStringView>

// The record types of an item's counts, named once for every query and walk of the activity file.
namespace vesk::items {

// A count ("OH") and an opening count ("OF", written by files of older releases).
inline constexpr QStringView CountType = u"OH";
inline constexpr QStringView OpeningCountType = u"OF";

inline bool isCountType(QStringView type)
{
    return type == CountType || type == OpeningCountType;
}

} // namespace vesk::items

// The condition a record of a count meets, as a statement over the activity file states it: the
// condition of the file's "Counts" index (data/schema/company.json), which SQLite reads only for a
// statement that states that very text. A literal, so that it joins the literals of a statement's text
// (`"c." VESK_COUNT_TYPES_CONDITION` for a table named c).
#define VESK_COUNT_TYPES_CONDITION "Type IN ('OH', 'OF')"
