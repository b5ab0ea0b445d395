#pragma once

#include <vector>

#include <QStringList>

#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QLayout;
class QListWidget;
class QPushButton;

namespace vesk::ui {
class TextBox;
}

namespace vesk::ui::testing {

// What the windows' focus handlers and buttons saw, in order.
QStringList& events();

// A window with a box served by a pick list of its own (a search box and a list of rows), as the windows'
// code and name boxes are: the box left for the pick list defers its text to it, where the user is about
// to choose; left otherwise, it takes a text ("taken ...") or refuses "bad" in words and keeps the window.
// A choice in the pick list (a double click on a row) puts the row into the box and ends the deferral.
// Its buttons: a tool button that takes no focus and leaves the box twice (a store, then a switch that
// stores), "&Add" and "Select &All", which share their key and are only pressed, and "E&xit", which leaves
// the box and closes the window. The buttons come first in the keyboard order, as a list window's do.
class frmPicking : public Form, public DefaultInstance<frmPicking> {
public:
    frmPicking();

    TextBox* txtCode;
    TextBox* txtOther;
    QWidget* fraPickList;
    TextBox* txtFind;
    QListWidget* lstRows;
    QPushButton* cmdAdd;
    QPushButton* cmdExit;
    QPushButton* cmdAll;
    std::vector<bool> commandLeft;
};

// Another window, with a box to click into and a background below it, where a click reaches the window's
// frame.
class frmBeside : public Form, public DefaultInstance<frmBeside> {
public:
    frmBeside();
    TextBox* txtBeside;
};

// Adds to `window` a tool button that takes no focus and, clicked, leaves the window's box twice, as a store
// and then a switch that stores do; what each leave answered goes into `left`.
void addStoringCommand(Form& window, QLayout& layout, std::vector<bool>& left);

// The user's click on the empty part of the pick list's rows.
void clickRowsBackground(frmPicking& window);

} // namespace vesk::ui::testing
