/*
 * Holds the navigator's steps as one table built at compile time, and gives it out whole or one
 * step at a time by number. Small builder functions fill in what steps of a kind have in common,
 * so that a row states just what differs. Nothing is opened or shown here: each row is data that
 * says which hint to show, how to go on from it and what to do then. The rows are grouped by tab,
 * in rising order of their numbers.
 */
#include "shell/NavigatorSteps.h"

namespace vesk::shell {

namespace {

using Flow = NavigatorStep::Flow;
using Action = NavigatorStep::Action;

// Hints used by more than one step are kept here, so that their wording stays the same; the others
// are written in their rows. This one serves steps 100, 110 and 120.
constexpr const char* DocumentationHint =
    "Vesk documentation of all types is available under the 'Help' main menu selection.";
constexpr const char* TutorialHint = "Access the tutorial by selecting 'Help > Tutorial' from the main menu.";
// Shared by the seven worksheet steps, 220 to 250. The two pieces are joined as they stand, so the
// space at the break has to be inside one of them.
constexpr const char* WorksheetHint =
    "Access the startup worksheets by selecting 'Help > Startup Worksheets' from "
    "the main menu and then print them on your printer.";
// Used on two tabs, by steps 360 and 400, so a change of wording shows in both places.
constexpr const char* ItemsHint =
    "Access items (inventory and recipes) by selecting 'Items > Main' from the main menu.";
// Used by steps 460 and 550, which lead to the same reports window from different tabs.
constexpr const char* ReportsHint =
    "Reports are printed by selecting 'Reports > Activity', then choosing the "
    "desired report setup and then clicking on the 'Run' icon.";

// Captions stand for the windows to open: a step carries the caption as text and no other
// reference to the window. "Item Main Window" and "Item Recipe Window" are written out in their
// rows, so a renamed caption has to be changed there too.
constexpr const char* ListWindow = "List Processing Window";
constexpr const char* ListSelection = "List Selection Window";
constexpr const char* Supporting = "Item Supporting Files";
constexpr const char* ProgramSetup = "Vesk Program Setup Window";
constexpr const char* ActivityReports = "Activity Reports Setup Window";

// A step that opens a help topic unless the user cancels.
constexpr NavigatorStep help(int number, int tab, const char* label, const char* hint, ui::HelpTopic topic)
{
    // The topic here is what the step itself opens. It is separate from shiftHelpTopic, which this
    // builder leaves at its default; step 470 needs both and gets the second through
    // withShiftHelp().
    return {number, tab, label, hint, Flow::UnlessCancel, Action::Help, topic};
}

// A step that opens a window.
constexpr NavigatorStep window(int number, int tab, const char* label, const char* hint, Flow flow,
                               const char* caption, ui::HelpTopic shiftHelp, int tabArgument = -1,
                               const char* text = "", const char* code = "")
{
    // The shared members are set in the braces and the window's own ones by name below. The action
    // is fixed to Window, so a step with another action cannot be made by this builder alone.
    NavigatorStep step{number, tab, label, hint, flow, Action::Window};
    step.caption = caption;
    // Stays -1 when a row names no number, since 0 is a real value here: steps 310 to 350 open the
    // same window and differ in this argument, with 0, 1, 2, 8 and 3. Rows such as step 410 write
    // the -1 out only to reach the parameters after it.
    step.tabArgument = tabArgument;
    // Tells apart steps 510 to 540, which share their window, their flow and their shift help:
    // "RE", "SS", "TS" and "OH".
    step.textArgument = text;
    // Where a row has a code, it is the step's own number as text, such as "410" for step 410. The
    // two are separate literals, so renumbering such a step means changing both to keep them
    // alike.
    step.code = code;
    step.shiftHelpTopic = shiftHelp;
    return step;
}

// A step that opens an item window at a given item. The tab is fixed to 0, so the builder suits
// the first tab only, and no shift help is set.
constexpr NavigatorStep itemWindow(int number, const char* label, const char* hint, const char* caption,
                                   const char* callerTag, int item)
{
    NavigatorStep step{number, 0, label, hint, Flow::Then, Action::ItemWindow};
    step.caption = caption;
    // The tag is not derived from the caption: step 130 pairs "Item Main Window" with
    // "frmItemRecipe", and step 140 pairs "Item Recipe Window" with "frmItemMain". Keep the
    // crossing when editing either row.
    step.callerTag = callerTag;
    step.item = item;
    return step;
}

// Adds shift help to a step whose builder has no parameter for it, or that is written as a plain
// list of members. It works on a copy and returns it, so it can wrap a row inside the constant
// table.
constexpr NavigatorStep withShiftHelp(NavigatorStep step, ui::HelpTopic topic)
{
    step.shiftHelpTopic = topic;
    return step;
}

// The order of the rows is the order callers get from navigatorSteps(). A number has to be unique,
// because the lookup stops at the first match. The hundreds of a number follow the tab: 100 to 180
// are on tab 0, and 500 to 560 on tab 4. The "1." to "9." in the labels of tab 3 are plain text,
// so moving or adding a row there means renumbering the labels by hand.
constexpr NavigatorStep steps[] = {
    // 1 Introduction
    help(100, 0, "Management Goals", DocumentationHint, 110),
    help(110, 0, "How Vesk Works", DocumentationHint, 120),
    help(120, 0, "Vesk's Features", DocumentationHint, 130),
    itemWindow(130, "See an inventory item",
               "Inventory and all item records are accessed by selecting 'Items > Main' from the main menu.",
               "Item Main Window", "frmItemRecipe", 133),
    itemWindow(140, "See a recipe item",
               "Item recipes are accessed by selecting 'Items > Recipes' from the main menu.",
               "Item Recipe Window", "frmItemMain", 151),
    window(
        150, 0, "See an inventory check list",
        "Stock on hand logs are accessed by selecting 'Worklists > Enter Any Activity' or 'Worklists > Enter "
        "Stock on Hand' from the main menu.",
        Flow::UnlessCancel, ListWindow, {}, 0),
    window(160, 0, "See a receiving log",
           "Receiving logs are accessed by selecting 'Worklists > Enter Any Activity' or 'Worklists > Enter "
           "Items "
           "Received' from the main menu.",
           Flow::UnlessCancel, ListWindow, {}, 160, "", "160"),
    window(
        170, 0, "See an inventory report",
        "Activity reports are run by selecting 'Reports > Activity' from the main menu, selecting a report "
        "setup and then clicking the 'Run' icon.",
        Flow::UnlessCancel, ActivityReports, {}, 0, "", "170"),
    help(180, 0, "See the instruction manuals",
         "For help about the current item anywhere in Vesk, press F1 or click the help icon.  Select 'Help > "
         "Help' from the main menu for help table of contents.",
         0),
    // 2 Preparation
    help(200, 1, "Make a practice database", TutorialHint, 1010),
    help(205, 1, "Enter inventory and recipes", TutorialHint, 1020),
    help(210, 1, "Make and use worklists", TutorialHint, 1030),
    help(215, 1, "Run reports", TutorialHint, 1040),
    help(220, 1, "Report Classes", WorksheetHint, 10010),
    help(225, 1, "Stock Classes", WorksheetHint, 10020),
    help(230, 1, "Product Classes", WorksheetHint, 10030),
    help(235, 1, "Locations", WorksheetHint, 10040),
    help(240, 1, "Vendors and Customers", WorksheetHint, 10050),
    help(245, 1, "Items", WorksheetHint, 10060),
    help(250, 1, "Recipes", WorksheetHint, 10070),
    // 3 Setup Order
    window(300, 2, "User's Company Database",
           "Add new user's companies or choose the current user's company by selecting 'Setup > User's "
           "Companies' from the main menu.",
           Flow::UnlessCancel, ProgramSetup, 20004, 0),
    window(310, 2, "Report Classes",
           "Access report classes by selecting 'Items > Supporting > Report Classes' from the main menu.",
           Flow::UnlessCancel, Supporting, 20006, 0),
    window(320, 2, "Stock Classes",
           "Access stock classes by selecting 'Items > Supporting > Stock Classes' from the main menu.",
           Flow::UnlessCancel, Supporting, 20006, 1),
    window(330, 2, "Product Classes",
           "Access product classes by selecting 'Items > Supporting > Product Classes' from the main menu.",
           Flow::UnlessCancel, Supporting, 20006, 2),
    window(340, 2, "Vendors",
           "Access vendors by selecting 'Items > Supporting > Vendors and Customers' from the main menu.",
           Flow::UnlessCancel, Supporting, 20006, 8),
    window(350, 2, "Locations",
           "Access locations by selecting 'Items > Supporting > Locations' from the main menu.",
           Flow::UnlessCancel, Supporting, 20006, 3),
    window(360, 2, "Items", ItemsHint, Flow::UnlessCancel, "Item Main Window", 40000),
    window(370, 2, "Recipes (optional)", "Access recipes by selecting 'Items > Recipes' from the main menu.",
           Flow::UnlessCancel, "Item Recipe Window", 40100),
    window(380, 2, "Worklists",
           "Access worklists to enter activity by selecting 'Worklists > Enter Any Activity' from the main "
           "menu.",
           Flow::Then, ListWindow, 50000, 0),
    // 4 Worklists
    window(400, 3, "1. Enter new items and item changes", ItemsHint, Flow::UnlessCancel, "Item Main Window",
           40000),
    window(
        410, 3, "2. Make new worklists or copy old ones",
        "New worklists are started by selecting 'Worklists > Enter Any Activity' from the main menu and then "
        "clicking the 'New' icon.",
        Flow::UnlessCancel, ListWindow, 50020, -1, "", "410"),
    window(420, 3, "3. Print worklists as needed",
           "Worklists are printed by selecting 'Worklists > Enter Any Activity' from the main menu and then "
           "clicking the 'Print' icon.",
           Flow::UnlessCancel, ListWindow, 50030, -1, "", "420"),
    withShiftHelp({430, 3, "4. Fill out the paper worklists",
                   "Printed worklists have blank spaces on each line for you to write down count quantities.",
                   Flow::PlainMessage, Action::None},
                  50000),
    window(440, 3, "5. Enter worklist numbers into the computer",
           "Worklists are edited by selecting 'Worklists > Enter Any Activity' from the main menu.",
           Flow::Then, ListWindow, 50090),
    [] {
        // Built in a lambda that is called on the spot, because this is the one step with the
        // action ListThenCode, which no builder gives. Members not set here keep the defaults of
        // NavigatorStep, not those of window(); tabArgument, for one, is not set to -1 here.
        NavigatorStep step{
            450,
            3,
            "6. Post the completed worklists",
            "Worklists must be posted when they are complete by selecting 'Worklists > Enter Any "
            "Activity', then clicking on the 'Process Now' tab and then clicking either of the "
            "'Post' buttons.",
            Flow::Then,
            Action::ListThenCode};
        step.caption = ListWindow;
        // Goes with the action: the list window is named by the caption, and this is the code that
        // the action's name refers to.
        step.code = "450";
        step.shiftHelpTopic = 50040;
        return step;
    }(),
    window(460, 3, "7. Print use, stock and other reports", ReportsHint, Flow::Then, ActivityReports, 1040),
    withShiftHelp(
        help(470, 3, "8. Check reports and worklists and correct errors",
             "Check your reports for errors and make corrections directly to the worklists.  Select "
             "'Help > Troubleshooting' from the main menu for more help.",
             60070),
        60070),
    window(480, 3, "9. Repost corrected worklists and reprint reports",
           "Posted worklists can be reposted after they are corrected by selecting 'Worklists > Enter Any "
           "Activity', then clicking the 'Process Now' tab and then clicking either of the 'Post' buttons.",
           Flow::UnlessCancel, ListWindow, 50040, -1, "", "480"),
    // 5 Use Cycle
    window(
        500, 4, "Enter new items and item changes",
        "All new items are started and most changes are made by selecting 'Items > Main' from the main menu.",
        Flow::UnlessCancel, "Item Main Window", 40000),
    window(
        510, 4, "Post stock received in receiving logs",
        "New receiving logs may be started by selecting 'Worklists > Enter Items Received' and then clicking "
        "the 'Make New Receiving Log' button.",
        Flow::UnlessCancel, ListSelection, 50100, -1, "RE"),
    window(
        520, 4, "Post sales in sales logs",
        "If you are entering sales, new sales logs may be started by selecting 'Worklists > Enter Sales' and "
        "then clicking the 'Make New Sales Log' button.",
        Flow::UnlessCancel, ListSelection, 50100, -1, "SS"),
    window(530, 4, "Post transfers, production, orders, etc.",
           "If you are entering transfers, new transfer logs may be started by selecting 'Worklists > Enter "
           "Transfers' and then clicking the 'Make New Transfer Log' button.",
           Flow::UnlessCancel, ListSelection, 50100, -1, "TS"),
    window(540, 4, "Post stock on hand  to end a period",
           "Counting stock on hand closes inventory periods.  New stock on hand logs can be started by "
           "selecting "
           "'Worklists > Enter Stock On Hand' and then clicking the 'Make New Stock On Hand Log' button.",
           Flow::UnlessCancel, ListSelection, 50100, -1, "OH"),
    [] {
        // Starts from window(), so that the action, the caption and the shift help are filled in
        // as for other window steps, and then adds the one member window() has no parameter for.
        // Unlike step 460, which has the same hint and window, its flow is UnlessCancel.
        NavigatorStep step = window(550, 4, "Print use, stock and other reports", ReportsHint,
                                    Flow::UnlessCancel, ActivityReports, 1040);
        // The only step with a menu command. The action stays Window and the caption stays set, so
        // code that reads this step finds both the command and the window.
        step.menuCommand = "mnuReports_Activity";
        return step;
    }(),
    window(
        560, 4, "Back up your work!",
        "Make backups of your work after every significant session.  Use any backup program to back up the "
        "'Vesk.mdb' file.  To see the location of this file, select 'Setup > User's Companies' from the main "
        "menu and see the Data Path shown there.",
        Flow::UnlessCancel, ProgramSetup, 70000, 0),
};

} // namespace

// A view of the table, not a copy. The table is static, so the view stays valid for the whole run.
std::span<const NavigatorStep> navigatorSteps()
{
    return steps;
}

// Finds a step by its number, not by its place in the table: 410 gives "2. Make new worklists or
// copy old ones", while 415 gives null. Callers have to test for null before they use the result.
const NavigatorStep* navigatorStep(int number)
{
    // The loop variable has to be a reference: the address returned is that of the row in the
    // static table, where a copy would be gone after the return.
    for (const NavigatorStep& step : steps)
        if (step.number == number)
            return &step;
    return nullptr;
}

} // namespace vesk::shell
