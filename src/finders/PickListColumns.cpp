/*
 * Builds a finder's grid layout by adding one column per call. The shorter entry points turn their
 * arguments into a call of AddPickListColumnEx, which starts from a default column and overwrites
 * just the properties that were given. The layout under construction lives in the grid itself, so
 * callers add column 1 first and the others after it.
 */
#include "finders/PickListColumns.h"

#include "finders/FinderPanel.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DataGrid.h"

namespace vesk::finders {

namespace {

constexpr int InvalidPropertyValue = 380;
constexpr int TwipsPerWidthUnit = 100;

// An argument left empty (the empty text, or no value at all) keeps the grid's default.
bool isGiven(const Value& argument)
{
    return !argument.isEmpty() && !(argument.isText() && argument.toText().isEmpty());
}

ui::ColumnAlignment alignmentOf(const Value& varAlignment)
{
    // The match is exact and case-sensitive, so "l" raises the error too. Empty arguments are held
    // back by isGiven before they get here.
    const QString letter = varAlignment.toText();
    if (letter == u"L")
        return ui::ColumnAlignment::Left;
    if (letter == u"R")
        return ui::ColumnAlignment::Right;
    if (letter == u"C")
        return ui::ColumnAlignment::Centre;
    throw RuntimeError(InvalidPropertyValue, QStringLiteral("Invalid property value"));
}

} // namespace

void AddPickListColumnEx(FinderPanel& finder, qint16 varColumnNumber, const Value& varCaption,
                         const Value& varWidth, const Value& varAlignment, const Value& varDataField,
                         bool varColumnOption)
{
    ui::DataGrid& grid = finder.grdPickList();
    // Our grid starts a layout with no columns at all, so there are no default columns to remove
    // behind the first two: the layout holds exactly the columns added.
    if (varColumnNumber == 1)
        grid.clearFields();
    ui::GridColumn column;
    column.wrapText = varColumnOption;
    if (isGiven(varCaption))
        column.caption = varCaption.toText();
    if (isGiven(varDataField))
        column.dataField = varDataField.toText();
    if (isGiven(varAlignment))
        column.alignment = alignmentOf(varAlignment);
    // An empty width skips this step and keeps the default, whereas a given 0 goes through and
    // hides the column.
    if (isGiven(varWidth))
        setHundredsWidth(column, varWidth.toDouble());
    // Callers count columns from 1 and the grid from 0.
    grid.addColumn(varColumnNumber - 1, column);
}

void AddPickListColumn(FinderPanel& finder, qint16 varColumnNumber, const Value& varCaption,
                       const Value& varWidth, const Value& varAlignment, const Value& varDataField)
{
    AddPickListColumnEx(finder, varColumnNumber, varCaption, varWidth, varAlignment, varDataField, false);
}

// A table width of 0 is passed on as an empty text, since the number 0 would hide the column
// instead of keeping its default width. A width of 12 becomes 1200 twips.
void addLayoutColumn(FinderPanel& finder, qint16 columnNumber, const PickListColumn& column,
                     const char* alignment, bool columnOption)
{
    AddPickListColumnEx(finder, columnNumber, Value(QString::fromUtf8(column.caption)),
                        column.width == 0 ? Value(QString()) : Value(qint32(column.width)), Value(alignment),
                        Value(QString::fromUtf8(column.dataField)), columnOption);
}

void setHundredsWidth(ui::GridColumn& column, double hundreds)
{
    if (hundreds != 0) {
        column.widthTwips = qRound(hundreds * TwipsPerWidthUnit);
    } else {
        // Visibility is only ever switched off here: a column already hidden stays hidden when it
        // is given a width later.
        column.widthTwips = 1;
        column.visible = false;
    }
}

} // namespace vesk::finders
