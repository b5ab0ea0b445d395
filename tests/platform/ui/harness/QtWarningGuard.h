#pragma once

// The Qt warnings that tell of a fault of the program's windows, not of noise, fail the test that prints
// them.
namespace vesk::ui::testing {

// Installs a Qt message handler in front of the one installed before. A warning that an item view was
// handed an editor it does not hold ("commitData called with an editor that does not belong to this
// view", "closeEditor called ..."), which means a grid lost the cell the user was typing in, or any other
// misuse of an item view ("QAbstractItemView::..."), records a failure of the running test with the
// warning's text; every message goes on to the handler before.
void failOnWindowFaultWarnings();

} // namespace vesk::ui::testing
