#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/runtime/Value.h"

// Which frames and controls of the purchasing options window apply to the options stored: a pure
// function of the options, giving the window the steps to take in order.
namespace vesk::purchasing {

// How a caption shows: it applies (black), it does not (grey), or it is a live count or date (dark blue).
enum class CaptionShow { Applies, DoesNotApply, Live };

struct FrameStep {
    enum class Kind {
        // The control's caption shows `show`.
        Colour,
        // The control is shown or hidden.
        Visible,
        // The control's caption becomes `text`.
        Caption,
        // The count caption and "all" box of a selection group (100, 101, 200, 400) are shown afresh.
        SelectionCaption,
        // The range sort box `cbo(100)` is refilled with `entries` and set to `position`.
        RangeSorts
    };
    Kind kind = Kind::Colour;
    // A control by its name in the window ("fra(15)", "lblSelections(0)").
    QString control{};
    CaptionShow show = CaptionShow::Applies;
    bool visible = true;
    QString text{};
    int group = 0;
    QStringList entries{};
    int position = -1;

    bool operator==(const FrameStep&) const = default;
};

// What the rules read: the stored item source (N2), range criterion (N3), list order (N4), target
// (N10) and forecast source (N21), and three controls as they stand.
struct FrameRuleInputs {
    Value itemSource{};
    Value itemCriterion{};
    Value listOrder{};
    Value target{};
    Value forecastSource{};
    bool newListChosen = false; // opt(200)
    bool allItems = false;      // chk(105)
    bool copyFirst = false;     // chk(204)
};

// The steps of one section: "Item Sources", "Item Types Included", "Target Lists" or "Forecast Type";
// none for any other name, and none for a stored code that names no option (but for the three steps
// of "Target Lists" that follow whatever the target is).
std::vector<FrameStep> ApplyFrameRules(const QString& varSection, const FrameRuleInputs& inputs);

} // namespace vesk::purchasing
