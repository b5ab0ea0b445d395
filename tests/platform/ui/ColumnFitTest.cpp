// How a grid shares its room among columns that want more than their set width.

#include "platform/ui/ColumnFit.h"

#include <gmock/gmock.h>

namespace vesk::ui {
namespace {

using ::testing::ElementsAreArray;

struct FitCase {
    const char* name;
    std::vector<ColumnNeed> needs;
    int available;
    std::vector<int> widths;
};

class ColumnFit : public ::testing::TestWithParam<FitCase> {};

TEST_P(ColumnFit, SharesTheRoomLeft)
{
    EXPECT_THAT(fitColumnWidths(GetParam().needs, GetParam().available), ElementsAreArray(GetParam().widths));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnFit,
    ::testing::Values(
        FitCase{"RoomForAll", {{100, 150}, {80, 80}, {50, 120}}, 600, {150, 80, 120}},
        FitCase{"RoomSharedByWhatEachLacks", {{100, 200}, {100, 400}}, 300, {125, 175}},
        FitCase{"NoRoomKeepsTheLeastWidths", {{100, 200}, {100, 400}}, 200, {100, 100}},
        // The grid scrolls sideways anyway: cut names and headings are shown whole.
        FitCase{"ScrollingGridShowsWhatEachWants", {{200, 240}, {100, 100}, {60, 90}}, 250, {240, 100, 90}},
        // A name column set far wider than its names pushed the number beside it out of view: it gives
        // up what it does not show, and gets back the room left over.
        FitCase{"WideSetColumnMakesRoomForItsNeighbour", {{400, 400, 150}, {40, 60}}, 300, {240, 60}},
        // Too wide even so: the grid scrolls, each column showing its heading and rows, not its set width.
        FitCase{"TooWideEvenSoScrollsWithWholeColumns", {{400, 400, 150}, {40, 300}}, 300, {150, 300}},
        // A name longer than the grid is wide: its column takes the grid's width, its heading in view.
        FitCase{"NoColumnWiderThanTheGrid", {{200, 400, 400}, {40, 60}}, 150, {150, 60}},
        FitCase{"NothingLacking", {{100, 100}}, 900, {100}}, FitCase{"NoColumns", {}, 500, {}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

// A grid that never cuts a column (a finder its window keeps at one width) scrolls rather than share.
class ColumnFitScrolling : public ::testing::TestWithParam<FitCase> {};

TEST_P(ColumnFitScrolling, ShowsEveryColumnWhole)
{
    EXPECT_THAT(fitColumnWidthsScrolling(GetParam().needs, GetParam().available),
                ElementsAreArray(GetParam().widths));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColumnFitScrolling,
    ::testing::Values(
        FitCase{"RoomForAllSharesAsAnyGrid", {{100, 150}, {80, 80}, {50, 120}}, 600, {150, 80, 120}},
        // The set widths fit but what the columns show does not: every column whole, the grid scrolls.
        FitCase{"NamesLongerThanTheRoomScroll", {{100, 200}, {100, 400}}, 500, {200, 400}},
        // A column set wider than it shows gives up the rest, so that its neighbour comes into view.
        FitCase{"WideSetColumnShowsWhatItHolds", {{250, 250, 120}, {40, 60}}, 280, {220, 60}}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace vesk::ui
