#pragma once

#include "supporting/core/SupportingTables.h"

namespace vesk::ui {
class DataGrid;
struct GridColumn;
} // namespace vesk::ui

namespace vesk::supporting {

struct LookupColumn;

// Lays out the grid of a supporting table with its columns and value lists, and gives it the settings
// the eleven grids share: rows added on the new row at the bottom, shaded every other row, record
// selectors, Enter moving to the next cell, and typing that overwrites (the report classes' grid
// inserts).
void setUpLookupGrid(ui::DataGrid& grid, SupportingTab tab);

// A column of the design data as the grid's layout holds it.
ui::GridColumn gridColumnOf(const LookupColumn& column);

} // namespace vesk::supporting
