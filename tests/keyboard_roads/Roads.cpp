/*
 * Carries the keyboard out of the window being typed in and back again, by the one way that the
 * Road value names. whyNotTaken rules out the rows that cannot apply, prepareRoad runs before the
 * typing starts, and takeRoad runs once the first part is typed. takeRoad turns the road into
 * calls on the display harness and hands back a RoadTaken whose trouble names the step that
 * failed. The other program is shared through the fixture, so the one prepareRoad starts is the
 * one takeRoad switches to.
 */
#include "keyboard_roads/Roads.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPushButton>

#include "keyboard_roads/Places.h"
#include "keyboard_roads/RoadsFixture.h"
#include "platform/ui/Form.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/KeyAnsweredBoxes.h"
#include "platform/ui/harness/MenuBarRoads.h"
#include "platform/ui/harness/RealDisplay.h"
#include "platform/ui/harness/WindowDriver.h"

using namespace vesk;
using namespace vesk::ui::testing;

namespace keyboard_roads {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a Road is added. The empty name answers only a value outside the enumeration.
const char* roadName(Road road)
{
    switch (road) {
    case Road::MenuTitleClickedAndEscape:
        return "MenuTitleClickedAndEscape";
    case Road::F10AndEscape:
        return "F10AndEscape";
    case Road::AltAloneTwice:
        return "AltAloneTwice";
    case Road::AltLetterAndEscape:
        return "AltLetterAndEscape";
    case Road::MenuTitleClickedThenAltTab:
        return "MenuTitleClickedThenAltTab";
    case Road::F10ThenAltTab:
        return "F10ThenAltTab";
    case Road::AltAloneThenAltTab:
        return "AltAloneThenAltTab";
    case Road::AltLetterThenAltTab:
        return "AltLetterThenAltTab";
    case Road::AltTabAwayAndBack:
        return "AltTabAwayAndBack";
    case Road::ClickOnAnotherProgramBackByTheTitleBar:
        return "ClickOnAnotherProgramBackByTheTitleBar";
    case Road::WindowAlreadyOpenBackByTheTitleBars:
        return "WindowAlreadyOpenBackByTheTitleBars";
    case Road::MenuWindowBackByTheTitleBar:
        return "MenuWindowBackByTheTitleBar";
    case Road::MenuWindowBackByAClickIntoThePlace:
        return "MenuWindowBackByAClickIntoThePlace";
    case Road::MenuWindowBackByItsCloseBox:
        return "MenuWindowBackByItsCloseBox";
    case Road::MenuWindowBackByItsButton:
        return "MenuWindowBackByItsButton";
    case Road::MessageBoxAnswered:
        return "MessageBoxAnswered";
    case Road::MainWindowMinimizedAndShown:
        return "MainWindowMinimizedAndShown";
    }
    return "";
}

std::string whyNotTaken(Road road, const Place& place, const Typing& typing)
{
    // A place with no givingWay must give a whyNoButton: the text is made into a std::string,
    // which may not be built from a null pointer.
    if (road == Road::MenuWindowBackByItsButton && !place.other.givingWay)
        return place.other.whyNoButton;
    // An empty `first` means that nothing is typed before the road, so `second` has to replace the
    // selection made by Ctrl+A. With "12" as `first` the selection is already gone, and a click at
    // the end of the text lets `second` follow it.
    if (road == Road::MenuWindowBackByAClickIntoThePlace && !*typing.first)
        return "a click into the place puts the caret where the user clicked: no selection stays to be "
               "replaced";
    return {};
}

namespace {

// Holds the same six roads whose cases in takeRoad ask for the other program. A road missing here
// would start the program only in the middle of the road, after the typing had begun.
bool needsAnotherProgram(Road road)
{
    switch (road) {
    case Road::MenuTitleClickedThenAltTab:
    case Road::F10ThenAltTab:
    case Road::AltAloneThenAltTab:
    case Road::AltLetterThenAltTab:
    case Road::AltTabAwayAndBack:
    case Road::ClickOnAnotherProgramBackByTheTitleBar:
        return true;
    default:
        return false;
    }
}

// Each way into the menu bar serves two roads, one ending in the bar and one ending in Alt+Tab.
// Click is also the answer for roads that use no menu bar, so the result means something only for
// the eight menu bar roads takeRoad passes in.
MenuRoad menuRoadOf(Road road)
{
    switch (road) {
    case Road::F10AndEscape:
    case Road::F10ThenAltTab:
        return MenuRoad::F10;
    case Road::AltAloneTwice:
    case Road::AltAloneThenAltTab:
        return MenuRoad::AltAlone;
    case Road::AltLetterAndEscape:
    case Road::AltLetterThenAltTab:
        return MenuRoad::AltLetter;
    default:
        return MenuRoad::Click;
    }
}

// Any road but AltTabAwayAndBack answers the click, so only the two roads of that case in takeRoad
// may be passed.
AwayRoad awayRoadOf(Road road)
{
    return road == Road::AltTabAwayAndBack ? AwayRoad::AltTabToAnotherProgram
                                           : AwayRoad::ClickOnAnotherProgram;
}

// Another window opened from the main menu, put below the place so that the place and the window's title bar
// stay in sight, and the way back.
std::string byMenuWindow(Road road, KeyboardRoadsTest& test, OpenPlace& place, const Place& spec)
{
    ui::Workspace& workspace = ui::Workspace::requireCurrent();
    realMenuCommand(test.mainWindow(), QString::fromLatin1(spec.other.menu),
                    QString::fromLatin1(spec.other.entry));
    letEventsRun();
    ui::Form* other = workspace.FindOpenWindow(QString::fromLatin1(spec.other.caption));
    // Being open is not enough: the new window must also be the active one, or the keyboard never
    // left the place and the way back would show nothing.
    if (!other || workspace.activeForm() != other)
        return std::string("the menu entry did not open the ") + spec.other.caption;
    // With the place's lower edge at 200, the other window goes to x 0, y 208. Without the move it
    // could cover the title bar or the place, and the click meant for them would land on the wrong
    // window.
    other->subWindow()->move(0, place.bottomInWorkspace() + 8);
    letEventsRun();
    switch (road) {
    case Road::MenuWindowBackByTheTitleBar:
        realClickTitleBar(*place.window().subWindow(), QStyle::SC_TitleBarLabel);
        break;
    case Road::MenuWindowBackByAClickIntoThePlace:
        place.clickInto();
        break;
    case Road::MenuWindowBackByItsCloseBox:
        realClickTitleBar(*other->subWindow(), QStyle::SC_TitleBarCloseButton);
        break;
    // This is MenuWindowBackByItsButton. It needs a givingWay, which whyNotTaken makes sure of
    // when the caller asks it first.
    default:
        realClick(control<QPushButton>(*other, QString::fromLatin1(spec.other.givingWay)));
        break;
    }
    letEventsRun();
    // The same test ends all four ways back. It compares the active window only, not which control
    // in it has the keys.
    if (workspace.activeForm() != &place.window())
        return "the window did not come back";
    return {};
}

} // namespace

void prepareRoad(Road road, KeyboardRoadsTest& test)
{
    // Called for its effect: the first call starts the program, and takeRoad later gets the same
    // one.
    if (needsAnotherProgram(road))
        test.anotherProgram();
    if (road == Road::WindowAlreadyOpenBackByTheTitleBars)
        showAnotherWindow();
}

// Where a road has several steps tested by else-if, the first failure is the one told and the
// later keys are not pressed. `spec` matters only to the roads through a menu window.
RoadTaken takeRoad(Road road, KeyboardRoadsTest& test, OpenPlace& place, const Place& spec)
{
    QMainWindow& main = test.mainWindow();
    RoadTaken taken;
    switch (road) {
    case Road::MenuTitleClickedAndEscape:
    case Road::F10AndEscape:
    case Road::AltAloneTwice:
    case Road::AltLetterAndEscape: {
        const MenuRoadTaken menu = realMenuAndBack(menuRoadOf(road), main);
        // Noted for F10 alone, since a clicked title or an Alt letter is meant to drop its menu.
        // It is kept apart from trouble, so a road can come back well and still have dropped a
        // menu.
        taken.f10DroppedAMenu = road == Road::F10AndEscape && menu.menuDroppedDown;
        if (!menu.barHeldTheKeys)
            taken.trouble = "the menu bar did not hold the keys";
        else if (!menu.keysBack)
            taken.trouble = "the menu bar did not give the keys back to the window";
        break;
    }
    case Road::MenuTitleClickedThenAltTab:
    case Road::F10ThenAltTab:
    case Road::AltAloneThenAltTab:
    case Road::AltLetterThenAltTab: {
        const MenuRoadTaken menu = realMenuHold(menuRoadOf(road), main);
        taken.f10DroppedAMenu = road == Road::F10ThenAltTab && menu.menuDroppedDown;
        // Fetched while the bar holds the keys. As prepareRoad has already started the program,
        // this only looks it up; a start at this point could itself end the hold that the road is
        // about.
        AnotherProgram& program = test.anotherProgram();
        if (!menu.barHeldTheKeys)
            taken.trouble = "the menu bar did not hold the keys";
        else if (!program.altTabTo())
            taken.trouble = "Alt+Tab did not go to the other program";
        else if (!program.altTabBack())
            taken.trouble = "Alt+Tab did not come back to the program";
        break;
    }
    case Road::AltTabAwayAndBack:
    case Road::ClickOnAnotherProgramBackByTheTitleBar:
        if (!realAwayAndBack(awayRoadOf(road), place.window(), test.anotherProgram()))
            taken.trouble =
                std::string("the road did not come back to the window: ") + awayRoadName(awayRoadOf(road));
        break;
    case Road::WindowAlreadyOpenBackByTheTitleBars:
        if (!realToAnotherWindowAndBack(place.window()))
            taken.trouble = "the title bars did not bring the window back";
        break;
    case Road::MenuWindowBackByTheTitleBar:
    case Road::MenuWindowBackByAClickIntoThePlace:
    case Road::MenuWindowBackByItsCloseBox:
    case Road::MenuWindowBackByItsButton:
        taken.trouble = byMenuWindow(road, test, place, spec);
        break;
    case Road::MessageBoxAnswered: {
        // Stands before the Exit is chosen, so that it is in place when the question comes up, and
        // lives to the end of the case for the checks below.
        const KeyAnsweredBoxes boxes(test.scriptedUi());
        realMenuBarEntry(main, QStringLiteral("&Exit"));
        if (!boxes.focusBack())
            taken.trouble = "the keyboard did not come back from the message box";
        letEventsRun();
        // Exactly one question is expected: none means the Exit never asked, two that it asked
        // again. If both checks fail, this message is the one kept.
        if (boxes.answered().size() != 1)
            taken.trouble = "the Exit did not ask once";
        break;
    }
    case Road::MainWindowMinimizedAndShown:
        if (!realMinimizeAndShow(main))
            taken.trouble = "the main window did not come back";
        break;
    }
    return taken;
}

} // namespace keyboard_roads
