#pragma once

#include <cstddef>
#include <vector>

#include <QString>

#include "platform/ui/core/Services.h"

namespace vesk::ui {
class TextBox;
namespace testing {
class ScriptedUi;
}
} // namespace vesk::ui

// A text typed into a box a pick list serves and confirmed as the user does: by Tab, which leaves the box,
// or by Enter (pressed and released in the box), which takes the text there and then as Tab takes it, the
// focus staying in the box.
enum class ConfirmKey { Tab, Enter };

const char* confirmKeyName(ConfirmKey key);

// What the key left: the box's text, the messages told meanwhile, and whether the box still has the focus.
struct Confirmed {
    QString shown;
    std::vector<vesk::ui::Message> told;
    bool focusStayed = false;
};

// The user, in `box`, types `typed` over its text key by key and presses the key; a refusal told is
// answered OK where `refused` says one is to come.
Confirmed typeAndConfirm(vesk::ui::testing::ScriptedUi& ui, vesk::ui::TextBox& box, const QString& typed,
                         ConfirmKey key, bool refused);

// Holds what each key left as the rule has it: the refusal titled `refusal` (none: nothing) told once, and
// after Enter the focus still in the box and each refusal in the words Tab's used. Tab's refusals are kept
// in their order, and Enter's first is held against Tab's first, and so on.
class RefusedAsByTab {
public:
    void check(const Confirmed& left, ConfirmKey key, const char* refusal);

private:
    std::vector<vesk::ui::Message> m_byTab;
    std::size_t m_byEnter = 0;
};
