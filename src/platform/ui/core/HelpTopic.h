#pragma once

#include <algorithm>
#include <array>

// Every help topic the program opens, by the context number that windows, menus and steps name it by.
// The help pages ship one page (or a part of one) for each number here, and a test opens them all.
// A window can name a topic only through `HelpTopic`, whose constructor runs at compile time and
// refuses a number missing from this list: a window cannot ask for a page that was never written.
namespace vesk::ui {

inline constexpr std::array helpTopicNumbers{
    0,     // the contents of the help
    1,     // F1 on Help > Startup Worksheets
    10,    // the main window, and Help > Help
    20,    // Help > Readme
    100,   // Help > Introduction
    110,   // management goals
    120,   // how Vesk works
    130,   // Vesk's features
    1000,  // Help > Tutorial
    1010,  // tutorial: the practice company
    1020,  // tutorial: items and recipes
    1030,  // tutorial: worklists
    1040,  // tutorial: printing and checking
    10001, // Help > Startup Worksheets
    10010, // worksheet: report classes
    10020, // worksheet: stock classes
    10030, // worksheet: product classes
    10040, // worksheet: locations
    10050, // worksheet: vendors and customers
    10060, // worksheet: items
    10070, // worksheet: recipes
    11000, // the Startup Navigator
    11010, // the Window menu
    20002, // Help > Setup Instructions
    20004, // the company database
    20005, // the program-wide options
    20006, // classes, locations and period types
    20007, // vendors and customers
    20008, // unit names
    20009, // measures
    20010, // preference ranks
    20011, // time periods
    20012, // ledger accounts
    20013, // POS links (supporting files menu entry)
    40000, // new item options
    40002, // the file listings window
    40003, // the item main window
    40004, // the item window's group tab
    40100, // the recipe window
    40200, // the item statistics window
    40210, // item statistics: the order tab
    40220, // item statistics: the activity tab
    40230, // item statistics: the purchase tab
    40240, // item statistics: the sales tab
    40250, // item statistics: the production tab
    40260, // item statistics: the costs tab
    40300, // the item extras window
    40310, // item extras: the ledger accounts tab
    40320, // item extras: the yield calculator tab
    40110, // the file listings window's recipes tab
    40120, // the recipe window's preparation tab
    40130, // the recipe window's pricing tab
    50000, // worklists
    50010, // the list window's header tab
    50020, // new list options
    50030, // printing lists
    50040, // posting lists
    50050, // copying lists
    50060, // list type settings
    50070, // the list window's lines tab
    50090, // the list processing window
    50100, // the list selection window
    50110, // deleting lists
    50200, // making lists and setting column values
    50210, // list-making options: item selection
    50220, // list-making options: target lists
    50230, // list-making options: column settings
    51000, // buy lists and purchase orders
    51010, // purchasing options: item selection
    51020, // purchasing options: target lists
    51030, // purchasing options: ordering
    51040, // purchasing options: forecasting
    51050, // purchasing options: lowest cost
    60010, // activity reports: the notes tab
    60020, // activity reports: the main tab
    60030, // activity reports: the lines tab
    60040, // activity reports: item and activity select
    60050, // activity reports: the date range tab
    60060, // the group selection window
    60070, // Help > Troubleshooting
    60080, // new activity report setup options
    70000, // backing up
    70010, // the backup window's Repair tab
    70020, // the backup window's Archive tab
    80030, // importing point-of-sale sales
    80040, // POS links (recipe tab, supporting files tab)
    80520, // the Key Ratios Setup Window
    80500, // the key ratio setup listing
    80510, // new key ratio setup options
};

constexpr bool isHelpTopicNumber(int number)
{
    return std::find(helpTopicNumbers.begin(), helpTopicNumbers.end(), number) != helpTopicNumbers.end();
}

// A help topic of the program, or none (default constructed).
class HelpTopic {
public:
    constexpr HelpTopic() = default;
    // Not explicit: windows name topics by their numbers, as `setHelpContextId(tab, 40004)`.
    consteval HelpTopic(int number) : m_number(number)
    {
        if (!isHelpTopicNumber(number))
            throw "not a help topic: add the number to helpTopicNumbers and write its page";
    }

    constexpr bool isNone() const { return m_number < 0; }
    // The context number; -1 for none.
    constexpr int number() const { return m_number; }
    constexpr bool operator==(const HelpTopic&) const = default;

private:
    int m_number = -1;
};

} // namespace vesk::ui
