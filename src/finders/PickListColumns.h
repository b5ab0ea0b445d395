#pragma once

#include <QtGlobal>

#include "platform/runtime/Value.h"

namespace vesk::ui {
struct GridColumn;
}

// Laying out a finder's grid (grdPickList) one column at a time, for any window that carries one.
namespace vesk::finders {

class FinderPanel;

// One column of a finder's layout, as the builders' tables give it.
struct PickListColumn {
    const char* caption;
    const char* dataField;
    int width; // hundreds of twips; 0 keeps the grid's default width
};

// Adds column `varColumnNumber` (from 1; column 1 starts a new layout) to the finder's grdPickList.
// Each of the texts may be empty to keep the grid's default: `varWidth` is in hundreds of twips (a
// number or a numeric text; 0 hides the column), `varAlignment` "L", "R" or "C" (anything else raises
// 380). `varColumnOption` makes the column wrap its text into tall rows (the list-type finder's long
// explanations). A column number the layout cannot take raises 6148.
void AddPickListColumnEx(FinderPanel& finder, qint16 varColumnNumber, const Value& varCaption,
                         const Value& varWidth, const Value& varAlignment, const Value& varDataField,
                         bool varColumnOption);
// The same with the column option off.
void AddPickListColumn(FinderPanel& finder, qint16 varColumnNumber, const Value& varCaption,
                       const Value& varWidth, const Value& varAlignment, const Value& varDataField);
// Adds a column of a builder's table as AddPickListColumnEx does, aligned "L" or "R".
void addLayoutColumn(FinderPanel& finder, qint16 columnNumber, const PickListColumn& column,
                     const char* alignment = "L", bool columnOption = false);

// A grid column's width from hundreds of twips; 0 hides the column.
void setHundredsWidth(ui::GridColumn& column, double hundreds);

} // namespace vesk::finders
