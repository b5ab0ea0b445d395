#pragma once

#include <functional>

#include <QPushButton>
#include <QString>

#include "finders/FinderPanel.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/TextBox.h"

// The events of a finder with its Select and View buttons, routed to the handlers of the window that
// carries it, and what its find box does with a released key.
namespace vesk::finders {

// The window's handlers of its finder, by the program's names: the sort chosen, a pick (a double-click
// on the grid, and Select), View, and the find box's keys and focus.
template <class Window> struct FinderHandlers {
    void (Window::*cboPickListSort_Click)();
    void (Window::*grdPickList_DblClick)();
    void (Window::*cmdPickListSize_Click)();
    void (Window::*txtPickListFind_KeyDown)(int&, int);
    void (Window::*txtPickListFind_KeyUp)(int&, int);
    void (Window::*txtPickListFind_GotFocus)();
};

// Connects the finder's controls to the window's handlers, each under the window's guard.
template <class Window>
void connectFinder(Window* window, FinderPanel& finder, QPushButton* cmdPickListInsert,
                   QPushButton* cmdPickListSize, const FinderHandlers<Window>& handlers)
{
    ui::on(window, &finder.cboPickListSort(), &ui::ComboBox::clicked, handlers.cboPickListSort_Click);
    ui::on(window, &finder.grdPickList(), &ui::DataGrid::DblClick, handlers.grdPickList_DblClick);
    ui::on(window, cmdPickListInsert, &QPushButton::clicked, handlers.grdPickList_DblClick);
    ui::on(window, cmdPickListSize, &QPushButton::clicked, handlers.cmdPickListSize_Click);
    ui::TextBox* find = &finder.txtPickListFind();
    ui::onKeyDown(find, [window, handler = handlers.txtPickListFind_KeyDown](int& keyCode, int shift) {
        window->runHandler([&] { (window->*handler)(keyCode, shift); });
    });
    ui::onKeyUp(find, [window, handler = handlers.txtPickListFind_KeyUp](int& keyCode, int shift) {
        window->runHandler([&] { (window->*handler)(keyCode, shift); });
    });
    ui::onGotFocus(find, [window, handler = handlers.txtPickListFind_GotFocus] {
        window->runHandler([window, handler] { (window->*handler)(); });
    });
}

// A key released in the find box: the arrows moved the list when pressed, Enter picks the row as a
// double-click does, any other key finds in `searchField` (a bracketed field name; empty when the
// finder serves no list of the window).
void findBoxKeyUp(FinderPanel& finder, int keyCode, const QString& searchField,
                  const std::function<void()>& pick);

} // namespace vesk::finders
