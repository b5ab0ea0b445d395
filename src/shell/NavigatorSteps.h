#pragma once

#include <span>

#include "platform/ui/core/HelpTopic.h"

namespace vesk::shell {

// One step of the startup navigator: its "Go" button (the index in the navigator's button array), the
// text beside it, the hint its click shows and what it then opens.
struct NavigatorStep {
    // What the step does after its hint.
    enum class Flow {
        UnlessCancel, // only when the user chose OK
        Then,         // whatever the user chose
        PlainMessage  // the hint with an OK button alone; nothing opens
    };
    enum class Action {
        None,
        Help,       // the help topic `helpTopic`
        Window,     // OpenWindowByCaption(`caption`, the argument), with the step code `code` while it opens
        ItemWindow, // OpenItemWindow(`caption`, `callerTag`, `item`)
        // "List Processing Window" whatever the user chose, then (unless Cancel) again with the code
        ListThenCode
    };

    int number;
    int tab; // 0 to 4
    const char* label;
    const char* hint;
    Flow flow;
    Action action;
    ui::HelpTopic helpTopic = {};
    const char* caption = nullptr;
    int tabArgument = -1;              // the argument of OpenWindowByCaption: a tab index, when not -1
    const char* textArgument = "";     // else this text ("RE", a list type code)
    const char* code = "";             // the navigator step code the opened window acts on
    const char* callerTag = nullptr;   // ItemWindow
    int item = 0;                      // ItemWindow
    ui::HelpTopic shiftHelpTopic = {}; // the help topic of a Shift click (tabs 3 to 5)
    // After OK, the main menu command to run (the object name of its action); nullptr for none.
    const char* menuCommand = nullptr;
};

// The 45 steps, tab by tab, in their order on the tabs.
std::span<const NavigatorStep> navigatorSteps();
const NavigatorStep* navigatorStep(int number);

} // namespace vesk::shell
