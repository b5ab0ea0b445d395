/*
 * Holds the fixed captions and field names of a report setup window's controls and looks them up
 * by control index. An option button's index gives its caption directly, but its field and its
 * group through a search of the group table. The caption, line, limit and date lookups use at(),
 * so an index outside the table throws std::out_of_range, while an option index in no group gets
 * the first group.
 */
#include "reports/ActivitySetupWindowTables.h"

#include <array>

namespace vesk::reports {

namespace {

// Only the first size entries of indexes count. The 0 that fills a pair's third place is not a
// button of that group; button 0 belongs to N1.
struct OptionGroup {
    const char16_t* field;
    std::array<int, 3> indexes;
    int size;
};

constexpr std::array<OptionGroup, 15> optionGroups{{
    {u"N1", {0, 1, 8}, 3},
    {u"N3", {2, 3, 4}, 3},
    {u"N9", {5, 6, 7}, 3},
    {u"N24", {9, 10, 0}, 2},
    {u"N25", {11, 12, 0}, 2},
    {u"N26", {13, 14, 0}, 2},
    {u"N27", {15, 16, 0}, 2},
    {u"N18", {17, 18, 0}, 2},
    {u"N19", {19, 20, 0}, 2},
    {u"N28", {21, 22, 23}, 3},
    {u"N33", {24, 25, 0}, 2},
    {u"N29", {26, 27, 0}, 2},
    {u"N30", {28, 29, 0}, 2},
    {u"N31", {30, 31, 0}, 2},
    {u"N32", {32, 33, 0}, 2},
}};

// For 8 the search stops in the first row, which holds 0, 1 and 8, so its field is N1; a group
// need not be a run of neighbouring indexes.
const OptionGroup& groupOf(int index)
{
    for (const OptionGroup& group : optionGroups)
        for (int position = 0; position < group.size; ++position)
            if (group.indexes[std::size_t(position)] == index)
                return group;
    return optionGroups[0];
}

// The position is the button index used in optionGroups, so the two tables have to change
// together.
constexpr std::array<const char*, optionButtonCount> optionCaptions{
    "Alphabetical",
    "By Numeric Rank",
    "Active",
    "Inactive",
    "Both",
    "Detail",
    "Summary",
    "Both",
    "By Activity Date",
    "No Ceiling",
    "Ceiling At:",
    "No Floor",
    "Floor At:",
    "No Ceiling",
    "Ceiling At:",
    "No Floor",
    "Floor At:",
    "No Minimum Upper Rank",
    "Set MU Rank To:",
    "No Maximum Lower Rank",
    "Set ML Rank To:",
    "Normal Report",
    "Left Side of a Comparative Report",
    "Right Side of a Comparative Report",
    "Today's date (MM/DD/YY)",
    "This date:",
    "Start at the start or ",
    "Start at:",
    "End at the end or ",
    "End at: ",
    "Start at the start or ",
    "Start at:",
    "End at the end or ",
    "End at: ",
};

constexpr std::array<std::pair<const char*, const char16_t*>, 9> lines{{
    {"Column Format:", u"N13"},
    {"*Report Activity As:", u"N14"},
    {"*Unit:", u"N16"},
    {"Spacing:", u"N10"},
    {"*Type:", u"N15"},
    {"*Cost Method:", u"N22"},
    {"*Pricing Method:", u"N23"},
    {"Direction:", u"N17"},
    {"*Rank By:", u"N35"},
}};

constexpr std::array<const char16_t*, 4> limitFields{u"D1", u"D2", u"D3", u"D4"};
constexpr std::array<const char16_t*, 5> dateFields{u"S1", u"S2", u"S3", u"S4", u"S5"};

} // namespace

QString optionCaption(int index)
{
    return QString::fromLatin1(optionCaptions.at(std::size_t(index)));
}

const char16_t* optionField(int index)
{
    return groupOf(index).field;
}

// The span points into the constant table, so it stays valid after the return, and it covers just
// the used places: two for button 9, three for button 21.
std::span<const int> optionGroupOf(int index)
{
    const OptionGroup& group = groupOf(index);
    return {group.indexes.data(), std::size_t(group.size)};
}

QString lineCaption(int index)
{
    return QString::fromLatin1(lines.at(std::size_t(index)).first);
}

const char16_t* lineField(int index)
{
    return lines.at(std::size_t(index)).second;
}

const char16_t* limitField(int index)
{
    return limitFields.at(std::size_t(index));
}

const char16_t* dateField(int index)
{
    return dateFields.at(std::size_t(index));
}

ui::HelpTopic helpContextOfTab(int tab)
{
    switch (tab) {
    case 0:
        return 60010;
    case 1:
        return 60020;
    case 2:
        return 60030;
    case 3:
        return 60040;
    case 4:
        return 60050;
    default:
        return {};
    }
}

} // namespace vesk::reports
