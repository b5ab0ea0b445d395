#pragma once

#include <QString>

#include "platform/ui/Form.h"

namespace vesk::ui {
class DataControl;
}

// How the shared finder builders reach the window they serve: by its caption among the open windows,
// and its finder controls by name, so that one builder serves every window that carries them.
namespace vesk::finders {

// The window at a position of FindOpenWindow (the main window is 0 and carries no finder);
// "Subscript out of range" (9) when no window stands there.
ui::Form& finderWindowAt(qint16 position);
// The first open window with this caption; 9 when none is open.
ui::Form& finderWindow(const QString& caption);

[[noreturn]] void raiseMissingControl(const QString& name);

// A finder control of the window by name; "Object doesn't support this property or method" (438)
// when the window has none of that name and kind, as a late-bound control the window lacks did.
template <class Control> Control& finderControl(const ui::Form& window, const QString& name)
{
    if (auto* control = window.findChild<Control*>(name))
        return *control;
    raiseMissingControl(name);
}

// Lets pending user-interface events run where a builder hands over to the window's own handlers
// (after a rebinding, before a locate); they may see a half-built finder.
void letFinderEventsRun();

// Points a data control at a record source of the session's company database and opens it.
void bindToCompany(ui::DataControl& data, const QString& recordSource);
// Moves a data control to the first row that meets the criteria, and raises its Reposition.
void locate(ui::DataControl& data, const QString& criteria);

} // namespace vesk::finders
