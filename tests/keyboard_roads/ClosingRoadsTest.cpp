// The roads that close the window (or give it way) while the user is still typing in a grid's cell: the cell
// is stored as Tab would store it, before the window goes. "12" typed in the cell, the road taken, 12 stored.
//
// The program's main window with its menus and every window registered, on the sample company, with the
// window system's own keys and clicks.

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>

#include "keyboard_roads/Places.h"
#include "keyboard_roads/RoadsFixture.h"
#include "platform/ui/Form.h"
#include "platform/ui/harness/MenuBarRoads.h"
#include "platform/ui/harness/RealDisplay.h"
#include "platform/ui/harness/WindowDriver.h"

namespace keyboard_roads {
namespace {

using namespace vesk;
using namespace vesk::ui::testing;

// A value added here also needs its name in closingName, its place in the list in rows() and its
// step in the test's switch.
enum class Closing { Exit, AltX, CloseBox, ToolBarButtonGivingWay, CloseAll, ProgramExit };

// The names become part of the test names, so no two values may share one: GoogleTest refuses
// duplicate parameter names.
const char* closingName(Closing closing)
{
    switch (closing) {
    case Closing::Exit:
        return "Exit";
    case Closing::AltX:
        return "AltX";
    case Closing::CloseBox:
        return "CloseBox";
    case Closing::ToolBarButtonGivingWay:
        return "ToolBarButtonGivingWay";
    case Closing::CloseAll:
        return "WindowCloseAll";
    case Closing::ProgramExit:
        return "ProgramExit";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so a compiler
    // that checks enum switches can point out a value left without a name.
    return "";
}

// The pointer leads into the static table of places(), which lasts for the whole run, so rows can
// be copied freely.
struct Row {
    const Place* place;
    Closing closing;
};

// GoogleTest finds this by the type of its argument, so it has to stay in the namespace of Row.
void PrintTo(const Row& row, std::ostream* out)
{
    *out << row.place->name << ", " << closingName(row.closing);
}

// Takes just the places that are a grid's cell, each with all six closings: five such places give
// 30 rows.
std::vector<Row> rows()
{
    std::vector<Row> all;
    for (const Place& place : places())
        if (place.cell)
            for (const Closing closing :
                 {Closing::Exit, Closing::AltX, Closing::CloseBox, Closing::ToolBarButtonGivingWay,
                  Closing::CloseAll, Closing::ProgramExit})
                all.push_back({&place, closing});
    return all;
}

class ClosingRoads : public KeyboardRoadsTest, public ::testing::WithParamInterface<Row> {};

TEST_P(ClosingRoads, TheCellBeingTypedIsStoredAsTheWindowGoes)
{
    const Row& row = GetParam();
    const Place& spec = *row.place;
    const std::unique_ptr<OpenPlace> place = openPlace(spec, *this);
    // Read before any key is sent, to be compared with the same reading after the window has gone.
    const QString untouched = place->untouched();
    const QString typed = QString::fromLatin1(spec.closingTyping);
    // No Tab or Return follows the typing, so the cell is still open and the closing itself has to
    // store it.
    place->typeFirst(typed);

    ui::Form& window = place->window();
    switch (row.closing) {
    case Closing::Exit:
        realClick(place->exitButton());
        break;
    case Closing::AltX:
        realKeys({QStringLiteral("key"), QStringLiteral("alt+x")});
        break;
    case Closing::CloseBox:
        realClickTitleBar(*window.subWindow(), QStyle::SC_TitleBarCloseButton);
        break;
    case Closing::ToolBarButtonGivingWay:
        // The button differs by place: for a list it is cmdListSetup, for a recipe
        // cmdToolBarViewMain.
        realClick(control<QPushButton>(window, QString::fromLatin1(spec.toolBarGivingWay)));
        break;
    case Closing::CloseAll:
        realMenuCommand(mainWindow(), QStringLiteral("Wi&ndow"), QStringLiteral("&Close All"));
        break;
    case Closing::ProgramExit:
        // The answer is laid down before the menu entry is used, so that it is ready when the
        // program asks.
        scriptedUi().answerMessage(ui::Answer::OK);
        realMenuBarEntry(mainWindow(), QStringLiteral("&Exit"));
        break;
    }
    // The closing has to be worked through before the record is read; stored() goes to the
    // database, not to the window.
    letEventsRun();
    EXPECT_EQ(place->stored(), storedForm(spec.kind, typed))
        << "stored: what the record holds once the window went";
    EXPECT_EQ(place->untouched(), untouched) << "name: what the keys must not reach";
}

INSTANTIATE_TEST_SUITE_P(GridPlaces, ClosingRoads, ::testing::ValuesIn(rows()),
                         [](const ::testing::TestParamInfo<Row>& info) {
                             // GoogleTest takes only letters, digits and underscores in a
                             // parameter's name, so every other character is turned into an
                             // underscore.
                             std::string name =
                                 std::string(info.param.place->name) + "_" + closingName(info.param.closing);
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

} // namespace
} // namespace keyboard_roads
