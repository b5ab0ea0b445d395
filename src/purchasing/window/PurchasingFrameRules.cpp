/*
 * Works out how the controls of a purchasing options section should look for the stored choices,
 * without touching a control itself. The section name picks a function, which compares the stored
 * codes and appends steps to one builder; the finished list goes back to the caller. The order of
 * the steps is part of the result, because a later step can restate a control that an earlier one
 * coloured.
 */
#include "purchasing/window/PurchasingFrameRules.h"

#include "finders/PickListSorts.h"
#include "lists/core/ItemRangeSelection.h"

namespace vesk::purchasing {

namespace {

// Builds a section's steps in order.
class Steps {
public:
    // Adds one step per control, in the order given. Like the other builder methods it returns the
    // builder, so that a section reads as one chain.
    Steps& colour(std::initializer_list<const char*> controls, CaptionShow show)
    {
        for (const char* control : controls)
            m_steps.push_back(
                {.kind = FrameStep::Kind::Colour, .control = QString::fromLatin1(control), .show = show});
        return *this;
    }
    Steps& visible(const char* control, bool visible)
    {
        m_steps.push_back(
            {.kind = FrameStep::Kind::Visible, .control = QString::fromLatin1(control), .visible = visible});
        return *this;
    }
    Steps& caption(const char* control, const QString& text)
    {
        m_steps.push_back(
            {.kind = FrameStep::Kind::Caption, .control = QString::fromLatin1(control), .text = text});
        return *this;
    }
    Steps& selections(int group)
    {
        // Carries the group number and no text, unlike `caption`; whoever applies the step has to
        // find the wording for that group.
        m_steps.push_back({.kind = FrameStep::Kind::SelectionCaption, .group = group});
        return *this;
    }
    Steps& rangeSorts(const QStringList& entries, int position)
    {
        m_steps.push_back({.kind = FrameStep::Kind::RangeSorts, .entries = entries, .position = position});
        return *this;
    }
    // Moves the steps out, so it belongs at the end, once the section is complete.
    std::vector<FrameStep> take() { return std::move(m_steps); }

private:
    std::vector<FrameStep> m_steps;
};

constexpr CaptionShow black = CaptionShow::Applies;
constexpr CaptionShow grey = CaptionShow::DoesNotApply;
constexpr CaptionShow blue = CaptionShow::Live;

// A stored code; Null or empty reads as none.
std::optional<int> code(const Value& value)
{
    // Empty is kept apart from 0 because the target rules tell them apart: a stored 0 differs from
    // 200 and colours chk(203) black, an empty target leaves it grey.
    if (value.isNull() || value.isEmpty())
        return std::nullopt;
    return int(value.toDouble());
}

int position(const Value& value)
{
    // With nothing stored the position is 0.
    return code(value).value_or(0);
}

void itemTypes(Steps& steps, CaptionShow show)
{
    steps.colour({"opt(103)", "opt(104)", "opt(105)", "opt(106)", "opt(107)", "opt(108)"}, show)
        .colour({"chk(105)", "chk(106)", "fra(16)"}, show);
}

void rangeDoesNotApply(Steps& steps)
{
    // Undoes what an item or list source set up: the captions return to the list wording, the
    // selection text is emptied, and the check box and sort box are hidden.
    steps.colour({"fra(15)"}, grey)
        .caption("fra(15)", QStringLiteral("List Selection Criteria"))
        .colour({"lbl(100)", "cmd(100)"}, grey)
        .visible("chk(100)", false)
        .caption("lblSelections(0)", QString())
        .visible("cbo(100)", false)
        .caption("cmd(100)", QStringLiteral("List Range . . ."));
}

void reportClasses(Steps& steps, bool apply)
{
    // The selection caption is emptied here when classes do not apply, but not filled when they
    // do; `itemSources` asks for that one itself, as group 101.
    if (apply) {
        steps.colour({"fra(17)", "cmd(101)"}, black).visible("chk(101)", true);
        return;
    }
    steps.colour({"fra(17)", "cmd(101)"}, grey)
        .visible("chk(101)", false)
        .caption("lblSelections(1)", QString());
}

QStringList itemSorts()
{
    const auto& captions = lists::itemSortCaptions();
    return QStringList(captions.begin(), captions.end());
}

void itemSources(Steps& steps, const FrameRuleInputs& inputs)
{
    // An empty code equals none of the numbers below, so it adds no steps and the controls stay as
    // they are; the same goes for a code not listed.
    const std::optional<int> source = code(inputs.itemSource);
    if (source == 100 || source == 101) {
        const bool items = source == 100;
        // Items (100) and lists (101) share one range frame. The code decides its captions, the
        // entries of the sort box and which stored position selects among them: `itemCriterion`
        // for items, `listOrder` for lists.
        steps.colour({"fra(15)"}, black)
            .caption("fra(15)", items ? QStringLiteral("Item Selection Criteria")
                                      : QStringLiteral("List Selection Criteria"))
            .colour({"lbl(100)", "cmd(100)", "chk(100)"}, black)
            .visible("cbo(100)", true)
            .rangeSorts(items ? itemSorts() : finders::listSortEntries(),
                        position(items ? inputs.itemCriterion : inputs.listOrder))
            .selections(100)
            .selections(101)
            .caption("cmd(100)",
                     items ? QStringLiteral("Item Range . . .") : QStringLiteral("List Range . . ."))
            .colour({"lblSelections(0)"}, blue)
            .visible("chk(100)", true);
        itemTypes(steps, black);
        reportClasses(steps, true);
    } else if (source == 102) {
        // 102 still lets the item types be chosen, though there is no range or report class to
        // pick; 109 below greys the types as well.
        itemTypes(steps, black);
        rangeDoesNotApply(steps);
        reportClasses(steps, false);
    } else if (source == 109) {
        itemTypes(steps, grey);
        rangeDoesNotApply(steps);
        reportClasses(steps, false);
    }
}

void targetLists(Steps& steps, const FrameRuleInputs& inputs)
{
    const std::optional<int> target = code(inputs.target);
    const std::initializer_list<const char*> newList{"fra(201)", "txt(200)", "fra(208)", "txt(201)"};
    // Neither code works from selected target lists, so that frame is greyed and its caption
    // emptied for both. They differ in the new list's boxes, black for 200, and in chk(204) and
    // chk(205), black for 201.
    if (target == 200 || target == 201) {
        steps.colour(newList, target == 200 ? black : grey)
            .colour({"fra(203)", "cmd(200)"}, grey)
            .visible("chk(200)", false)
            .caption("lblSelections(2)", QString())
            .colour({"chk(204)", "chk(205)"}, target == 200 ? grey : black);
    } else if (target == 202) {
        steps.colour(newList, grey)
            .selections(200)
            .colour({"fra(203)", "cmd(200)"}, black)
            .visible("chk(200)", true)
            .colour({"chk(204)", "chk(205)"}, black);
    }
    // An empty target does not differ from a new list here, as the stored code is compared.
    steps.colour({"chk(203)"}, target && *target != 200 ? black : grey);
    // Depends on two separate inputs, not on the target code read above: a new list or a copy is
    // enough to make these apply.
    steps.colour({"fra(20)", "opt(203)", "opt(204)", "opt(205)", "txt(202)"},
                 inputs.newListChosen || inputs.copyFirst ? black : grey);
    // Has to come after the step above, which has just coloured opt(204) black in this very case.
    if (inputs.newListChosen)
        steps.colour({"opt(204)"}, grey);
}

void forecastType(Steps& steps, const FrameRuleInputs& inputs)
{
    const std::optional<int> source = code(inputs.forecastSource);
    // Without this return an unknown or empty code would grey everything below, just as 402 does;
    // instead it adds no steps.
    if (source != 400 && source != 401 && source != 402)
        return;
    const bool activity = source == 400;
    const bool lists = source == 401;
    // At most one of the two groups is black: the activity choices for 400, the forecast lists for
    // 401, neither for 402.
    steps.colour({"fra(9)", "opt(403)", "opt(404)", "opt(405)"}, activity ? black : grey)
        .colour({"fra(18)", "cmd(400)"}, lists ? black : grey)
        .visible("chk(400)", lists);
    // The caption is filled for selected lists and emptied otherwise, so that no earlier selection
    // stays on show beside a greyed button.
    if (lists)
        steps.selections(400);
    else
        steps.caption("lblSelections(4)", QString());
    // The period follows the activity source alone; its two labels turn blue rather than black
    // when it applies.
    steps
        .colour({"fraDate(1)", "opt(406)", "opt(407)", "opt(408)", "opt(409)", "opt(410)", "opt(411)",
                 "txtDate(0)", "txtDate(1)", "txtDate(4)", "fraDate(3)"},
                activity ? black : grey)
        .colour({"lblSetup(11)", "lblSetup(12)"}, activity ? blue : grey);
}

} // namespace

std::vector<FrameStep> ApplyFrameRules(const QString& varSection, const FrameRuleInputs& inputs)
{
    // A section name that matches none of these gives an empty list. The item types section
    // colours the options and chk(106) only, leaving alone chk(105) and fra(16), which `itemTypes`
    // colours with them.
    Steps steps;
    if (varSection == u"Item Sources")
        itemSources(steps, inputs);
    else if (varSection == u"Item Types Included")
        steps.colour({"opt(103)", "opt(104)", "opt(105)", "opt(106)", "opt(107)", "opt(108)", "chk(106)"},
                     inputs.allItems ? grey : black);
    else if (varSection == u"Target Lists")
        targetLists(steps, inputs);
    else if (varSection == u"Forecast Type")
        forecastType(steps, inputs);
    return steps.take();
}

} // namespace vesk::purchasing
