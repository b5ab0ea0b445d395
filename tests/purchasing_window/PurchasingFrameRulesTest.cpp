/*
 * Checks which controls of the purchasing window a section's rules colour, show, hide or caption
 * for given stored options, without opening a window. The rules answer a list of steps; a helper
 * folds them into a picture of the final screen, and the tests compare that picture with a table
 * of expected controls. Separate tests cover the sort box and codes or section names that mean
 * nothing to the rules.
 */
#include "purchasing/window/PurchasingFrameRules.h"

#include <map>
#include <optional>

#include <gtest/gtest.h>

using namespace vesk;
using namespace vesk::purchasing;

namespace {

// What a section leaves on screen: each control's last colour, visibility and caption, the selection
// groups shown afresh and the range sorts, by folding its steps in order.
struct Screen {
    // A control missing from one of these maps was not touched by the section, which is different
    // from being hidden or having an empty caption.
    std::map<QString, CaptionShow> colours;
    std::map<QString, bool> visible;
    std::map<QString, QString> captions;
    std::vector<int> selectionGroups;
    QStringList rangeSorts;
    // Stays at -1 until a step fills the range sorts.
    int rangePosition = -1;
    // True only when the rules gave no step at all, whatever its kind.
    bool empty = true;
};

// Steps are applied in the order given, so a later colour, visibility, caption or set of sorts
// replaces an earlier one. Selection groups are appended instead, so their order and any repeats
// remain visible to the comparison.
Screen after(const QString& section, const FrameRuleInputs& inputs)
{
    Screen screen;
    for (const FrameStep& step : ApplyFrameRules(section, inputs)) {
        screen.empty = false;
        switch (step.kind) {
        case FrameStep::Kind::Colour:
            screen.colours[step.control] = step.show;
            break;
        case FrameStep::Kind::Visible:
            screen.visible[step.control] = step.visible;
            break;
        case FrameStep::Kind::Caption:
            screen.captions[step.control] = step.text;
            break;
        case FrameStep::Kind::SelectionCaption:
            screen.selectionGroups.push_back(step.group);
            break;
        case FrameStep::Kind::RangeSorts:
            screen.rangeSorts = step.entries;
            screen.rangePosition = step.position;
            break;
        }
    }
    return screen;
}

// Short names for the three states a caption can have, used in the table below. Blue is a state of
// its own and not a stronger black: a test that expects one fails on the other.
constexpr CaptionShow black = CaptionShow::Applies;
constexpr CaptionShow grey = CaptionShow::DoesNotApply;
constexpr CaptionShow blue = CaptionShow::Live;

// One control as a section leaves it; what is not given is not looked at.
struct Expect {
    // An optional left empty skips that check, while a caption of "" demands that the rules
    // blanked the control. The selection labels rely on this when their choice does not apply.
    const char* control;
    std::optional<CaptionShow> colour{};
    std::optional<bool> visible{};
    std::optional<const char*> caption{};
};

struct RuleCase {
    const char* name;
    const char* section;
    FrameRuleInputs inputs;
    std::vector<Expect> expected;
    // Unlike the controls, the groups are compared in every case. A case that leaves them out
    // therefore states that none may be shown afresh.
    std::vector<int> selectionGroups{};
};

// Inputs that a case does not name keep their defaults. Several cases are pairs that differ in one
// option: with target 201, `copyFirst` alone turns `fra(20)` and `opt(204)` from grey to black.
// Item source 109 greys its controls explicitly, whereas a code the rules do not know gives no
// steps.
const RuleCase ruleCases[] = {
    {"SelectedItems",
     "Item Sources",
     {.itemSource = 100, .itemCriterion = 6},
     {{"fra(15)", black, {}, "Item Selection Criteria"},
      {"cmd(100)", black, {}, "Item Range . . ."},
      {"cbo(100)", {}, true},
      {"chk(100)", black, true},
      {"lblSelections(0)", blue},
      {"opt(103)", black},
      {"opt(108)", black},
      {"fra(17)", black},
      {"chk(101)", {}, true}},
     {100, 101}},
    {"SelectedLists",
     "Item Sources",
     {.itemSource = 101, .listOrder = 2},
     {{"fra(15)", black, {}, "List Selection Criteria"}, {"cmd(100)", black, {}, "List Range . . ."}},
     {100, 101}},
    {"CurrentList",
     "Item Sources",
     {.itemSource = 102},
     {{"opt(105)", black},
      {"fra(16)", black},
      {"fra(15)", grey, {}, "List Selection Criteria"},
      {"cmd(100)", grey, {}, "List Range . . ."},
      {"chk(100)", {}, false},
      {"cbo(100)", {}, false},
      {"lblSelections(0)", {}, {}, ""},
      {"fra(17)", grey},
      {"chk(101)", {}, false},
      {"lblSelections(1)", {}, {}, ""}}},
    {"NoItemSource",
     "Item Sources",
     {.itemSource = 109},
     {{"opt(103)", grey}, {"chk(106)", grey}, {"fra(16)", grey}, {"fra(15)", grey}, {"fra(17)", grey}}},
    {"AllItemsGreysTheChoicesBelow",
     "Item Types Included",
     {.allItems = true},
     {{"opt(103)", grey}, {"opt(107)", grey}, {"chk(106)", grey}}},
    {"EachItemTypeChoiceApplies", "Item Types Included", {}, {{"opt(106)", black}, {"chk(106)", black}}},
    {"NewList",
     "Target Lists",
     {.target = 200, .newListChosen = true},
     {{"fra(201)", black},
      {"txt(201)", black},
      {"fra(203)", grey},
      {"chk(200)", {}, false},
      {"lblSelections(2)", {}, {}, ""},
      {"chk(204)", grey},
      {"chk(203)", grey},
      {"fra(20)", black},
      {"opt(203)", black},
      {"opt(204)", grey}}},
    {"CurrentListNotCopied",
     "Target Lists",
     {.target = 201},
     {{"fra(201)", grey},
      {"chk(204)", black},
      {"chk(205)", black},
      {"chk(203)", black},
      {"fra(20)", grey},
      {"opt(204)", grey}}},
    {"CurrentListCopied",
     "Target Lists",
     {.target = 201, .copyFirst = true},
     {{"fra(20)", black}, {"opt(204)", black}}},
    {"SelectedTargetLists",
     "Target Lists",
     {.target = 202},
     {{"fra(208)", grey},
      {"fra(203)", black},
      {"cmd(200)", black},
      {"chk(200)", {}, true},
      {"chk(204)", black}},
     {200}},
    {"EmptyTargetGreysReorganizing", "Target Lists", {.target = Value::null()}, {{"chk(203)", grey}}},
    {"ActivityForecast",
     "Forecast Type",
     {.forecastSource = 400},
     {{"fra(9)", black},
      {"opt(405)", black},
      {"fra(18)", grey},
      {"chk(400)", {}, false},
      {"lblSelections(4)", {}, {}, ""},
      {"fraDate(1)", black},
      {"txtDate(4)", black},
      {"lblSetup(11)", blue}}},
    {"ListsForecast",
     "Forecast Type",
     {.forecastSource = 401},
     {{"fra(9)", grey},
      {"fra(18)", black},
      {"cmd(400)", black},
      {"chk(400)", {}, true},
      {"fraDate(1)", grey},
      {"lblSetup(12)", grey}},
     {400}},
    {"CurrentListForecast",
     "Forecast Type",
     {.forecastSource = 402},
     {{"fra(9)", grey}, {"fra(18)", grey}, {"chk(400)", {}, false}, {"opt(407)", grey}}},
};

// Each row of the table runs as a test of its own, so one failing row does not stop the others.
class FrameRules : public testing::TestWithParam<RuleCase> {};

// Folds the section's steps once, then looks only at the controls the row lists. A control that
// the rules change but the row does not mention goes unnoticed.
TEST_P(FrameRules, ShowWhatAppliesToTheStoredOptions)
{
    const RuleCase& c = GetParam();
    const Screen screen = after(QString::fromLatin1(c.section), c.inputs);
    for (const Expect& expect : c.expected) {
        SCOPED_TRACE(expect.control);
        const QString control = QString::fromLatin1(expect.control);
        if (expect.colour) {
            // The presence check must come first, since `at` throws for a missing key. As an
            // assertion it ends the case with a clear failure when the rules never touched the
            // control.
            ASSERT_TRUE(screen.colours.contains(control));
            EXPECT_EQ(screen.colours.at(control), *expect.colour);
        }
        if (expect.visible) {
            ASSERT_TRUE(screen.visible.contains(control));
            EXPECT_EQ(screen.visible.at(control), *expect.visible);
        }
        if (expect.caption) {
            ASSERT_TRUE(screen.captions.contains(control));
            EXPECT_EQ(screen.captions.at(control), QString::fromLatin1(*expect.caption));
        }
    }
    // Compares order as well as content, so {100, 101} does not match {101, 100}.
    EXPECT_EQ(screen.selectionGroups, c.selectionGroups);
}

// The row's name becomes part of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FrameRules, testing::ValuesIn(ruleCases),
                         [](const testing::TestParamInfo<RuleCase>& info) { return info.param.name; });

// Both calls store the same two positions, 6 and 3, and differ only in the source. Items must take
// theirs from `itemCriterion` and lists from `listOrder`; mixing them up would swap the two
// results.
TEST(FrameRulesSortBox, OffersTheSortsOfTheSourceAtItsStoredPosition)
{
    Screen items =
        after(QStringLiteral("Item Sources"), {.itemSource = 100, .itemCriterion = 6, .listOrder = 3});
    ASSERT_EQ(items.rangeSorts.size(), 11);
    EXPECT_EQ(items.rangeSorts.first(), QStringLiteral("Location + Item Name"));
    EXPECT_EQ(items.rangePosition, 6);
    Screen lists =
        after(QStringLiteral("Item Sources"), {.itemSource = 101, .itemCriterion = 6, .listOrder = 3});
    EXPECT_EQ(lists.rangeSorts, (QStringList{"Serial #", "List ID", "Date/ Serial #", "Report Class/ Ser. #",
                                             "Title/ Serial #"}));
    EXPECT_EQ(lists.rangePosition, 3);
}

// An unknown item source, a forecast source of 0 and a section without rules each give no steps,
// even when the other options are valid.
TEST(FrameRulesUnknown, CodesAndSectionsThatNameNothingChangeNothing)
{
    EXPECT_TRUE(after(QStringLiteral("Item Sources"), {.itemSource = 110}).empty);
    EXPECT_TRUE(after(QStringLiteral("Forecast Type"), {.forecastSource = 0}).empty);
    EXPECT_TRUE(after(QStringLiteral("Lowest Cost"), {.itemSource = 100}).empty);
    // Whatever the target, reorganizing and the dates still follow.
    const Screen target = after(QStringLiteral("Target Lists"), {.target = 999});
    // An unknown target still leaves `chk(203)` black, while an empty one greys it in the table
    // above. The frame `fra(201)` is not touched, because no known target was chosen.
    EXPECT_EQ(target.colours.at(QStringLiteral("chk(203)")), black);
    EXPECT_FALSE(target.colours.contains(QStringLiteral("fra(201)")));
}

} // namespace
