// The editing rules of the window's grids: what the window adds to the database's own rules while the
// user types, adds and deletes rows in place.

#include <optional>

#include "finders/FinderPanel.h"
#include "finders/TypedCode.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"
#include "supporting/core/GridRules.h"
#include "supporting/core/InputFolder.h"
#include "supporting/frmItemSupportingFiles.h"

namespace vesk::supporting {

namespace {

using enum SupportingTab;

constexpr int BeginningDateColumn = 2;
constexpr int EndingDateColumn = 3;
constexpr int InputPathColumn = 3;
constexpr int LocationReportClassColumn = 2;

// A date cell's date: a stored date, or a typed text that reads as one.
std::optional<DateTime> dateIn(const Value& cell)
{
    if (cell.isDate())
        return cell.toDate();
    if (cell.isText())
        return vb::parseDate(cell.toText());
    return std::nullopt;
}

} // namespace

void frmItemSupportingFiles::connectGridRules(SupportingTab tab)
{
    ui::DataGrid* grid = gridOf(tab);
    grid->setAllowDelete(true);
    ui::on(this, grid, &ui::DataGrid::BeforeDelete,
           [this, tab](bool& cancel) { grid_BeforeDelete(tab, cancel); });
    ui::on(this, grid, &ui::DataGrid::AfterDelete, [this, tab] {
        refreshPickList();
        ShowTablePosition(tab);
    });
    ui::on(this, grid, &ui::DataGrid::AfterInsert, [this, tab] { grid_AfterInsert(tab); });
    ui::on(this, grid, &ui::DataGrid::Click, [this, tab] { grid_Click(tab); });
    ui::on(this, grid, &ui::DataGrid::Error, [this, tab](ui::GridError& error) { grid_Error(tab, error); });
    ui::onKeyDown(grid, [this, tab](int& keyCode, int) { runHandler([&] { grid_KeyDown(tab, keyCode); }); });
    ui::on(this, grid, &ui::DataGrid::BeforeColUpdate, [this, tab](int column, const Value&, bool& cancel) {
        grid_BeforeColUpdate(tab, column, cancel);
    });
    if (tab == PeriodTypes)
        ui::on(this, grid, &ui::DataGrid::GotFocus, [this] { lockRequiredRow(PeriodTypes); });
    if (tab == TimePeriods)
        grid->setRecordValidator([this](ui::RecordAction action) { return datTimePeriods_Validate(action); });
    if (tab == POSLinks)
        ui::on(this, grid, &ui::DataGrid::ButtonClick, &frmItemSupportingFiles::grdPOSTypes_ButtonClick);
    if (tab == Locations)
        ui::on(this, grid, &ui::DataGrid::BeforeColUpdate,
               &frmItemSupportingFiles::grdLocations_BeforeColUpdate);
}

// A location's report class is typed as the pick list shows it, by its description ("Non-Alcoholic
// Beverages"), or by its name; the cell stores the name. The text is read as every box that takes a
// class reads it: the class the cell held while the text still names it, then a whole description or
// name, then the beginning of a description or a name. A text that names no class stays as typed, and
// storing the row refuses it in the grid's words.
void frmItemSupportingFiles::grdLocations_BeforeColUpdate(int column, const Value& oldValue, bool& cancel)
{
    if (cancel || column != LocationReportClassColumn)
        return;
    const Value typed = grdLocations->columnValue(column);
    if (!typed.isText() || vb::Trim(typed.toText()).isEmpty())
        return;
    db::Recordset classes = shell::session().dbCompany.openRecordset(
        QStringLiteral("SELECT [Name], [Description] FROM [Report Classes]"), db::RecordsetType::Snapshot);
    if (finders::findTypedRow(classes, {QStringLiteral("Description"), QStringLiteral("Name")},
                              typed.toText(), oldValue.isText() ? oldValue.toText() : QString()))
        grdLocations->setColumnValue(column, classes.value(u"Name"));
}

bool frmItemSupportingFiles::isOnRequiredRow(SupportingTab tab) const
{
    const ui::DataGrid* grid = gridOf(tab);
    const QString idField = rowIdField(tab);
    if ((grid && grid->isOnAddNewRow()) || idField.isEmpty() || !hasCurrentRecord(tab))
        return false;
    return isRequiredRow(tab, dataOf(tab).recordset().value(idField));
}

// The key as stored: a key being changed still names the row by its old one.
QString frmItemSupportingFiles::currentKey(SupportingTab tab) const
{
    if (!hasCurrentRecord(tab))
        return {};
    const QString keyField = QString::fromUtf8(supportingTable(tab).keyField);
    const ui::DataGrid* grid = gridOf(tab);
    const Value key = grid && grid->currentRow() >= 0 && !grid->isOnAddNewRow()
                          ? grid->recordsetModel().savedValue(grid->currentRow(), keyField)
                          : dataOf(tab).recordset().value(keyField);
    return key.isNull() ? QString() : key.toText();
}

// The lock follows the current record wherever it moves, so the required row can be read and
// selected but never typed into; the new row below it stays open.
void frmItemSupportingFiles::lockRequiredRow(SupportingTab tab)
{
    if (ui::DataGrid* grid = gridOf(tab))
        grid->setAllowUpdate(!isOnRequiredRow(tab));
}

void frmItemSupportingFiles::refreshPickList()
{
    ui::DataControl& pick = finder().datPickList();
    if (!pick.recordSource().isEmpty())
        pick.refresh();
}

void frmItemSupportingFiles::grid_BeforeDelete(SupportingTab tab, bool& cancel)
{
    const bool required = isOnRequiredRow(tab);
    const ui::Answer answer = ui::msgBox(gridDeleteMessage(tab, currentKey(tab), required));
    cancel = required || answer != ui::Answer::OK;
    gridOf(tab)->setFocus();
}

// A row added through the new row: the cursor goes on to the new row below it, in the first column,
// ready for the next one (the time periods only go back to the first column); the finder lists the
// new row.
void frmItemSupportingFiles::grid_AfterInsert(SupportingTab tab)
{
    ui::DataGrid* grid = gridOf(tab);
    if (tab != TimePeriods && !grid->isOnAddNewRow())
        moveGridByCode(tab, [grid] { grid->setCurrentCell(grid->recordsetModel().recordRowCount(), 0); });
    grid->setCurrentColumn(0);
    refreshPickList();
    // The stored row is counted now, whether or not the cursor moved.
    ShowTablePosition(tab);
}

// A row chosen by its record selector takes the keys (Delete) at once.
void frmItemSupportingFiles::grid_Click(SupportingTab tab)
{
    if (gridOf(tab)->selectedRowCount() == 1)
        gridOf(tab)->setFocus();
}

// A figure cell takes every character typed or pasted into it, and its entry is checked whole as the
// cell is stored: an entry that is no figure ("1,5", "2 cups") is refused in words and stays in the cell
// to be mended or given back with Esc, never stored with a character left out.
void frmItemSupportingFiles::grid_BeforeColUpdate(SupportingTab tab, int column, bool& cancel)
{
    ui::DataGrid* grid = gridOf(tab);
    const Value entry = grid->columnValue(column);
    const std::optional<ui::FigureKind> figure = cellFigure(tab, column);
    if (!entry.isText() || !figure || ui::takesText(*figure, entry.toText()))
        return;
    ui::refuseCellFigure(*grid, column, ui::figureName(*figure), cancel);
}

// Enter in the last column goes on to the first column of the next record, saving the row it leaves;
// on the second-last row shown only when the row is filled, and further down the grid's own Enter
// applies. On the new row it adds the row.
void frmItemSupportingFiles::grid_KeyDown(SupportingTab tab, int& keyCode)
{
    ui::DataGrid* grid = gridOf(tab);
    const EnterWrap wrap = enterWrapOf(tab);
    if (keyCode != ui::vbKeyReturn || grid->currentColumn() != wrap.lastColumn)
        return;
    // An entry the cell refused keeps the cell open, and the row where it is, to be mended.
    grid->commitEditedCell();
    if (grid->hasOpenCell()) {
        keyCode = 0;
        return;
    }
    // The new row is added by Enter in its last column, as the grid adds it.
    if (grid->isOnAddNewRow()) {
        keyCode = 0;
        grid->commitEditedCell();
        if (grid->hasPendingEdit())
            moveGridByCode(tab, [grid] { grid->saveRow(); });
        return;
    }
    const int place = grid->displayedRow();
    const int shown = grid->displayedRowCount();
    if (place < 0)
        return;
    const int next = grid->currentRow() + 1;
    if (place < shown - 2) {
        keyCode = 0;
        grid->setCurrentColumn(0);
        moveGridByCode(tab, [grid, next] { grid->setCurrentCell(next, 0); });
        return;
    }
    if (!wrap.onSecondLastRow || place != shown - 2)
        return;
    keyCode = 0;
    grid->commitEditedCell();
    for (int column : wrap.filledOnSecondLastRow) {
        const Value value = grid->columnValue(column);
        if (value.isNull() || value.isEmpty() || value.toText().isEmpty())
            return;
    }
    grid->setCurrentColumn(0);
    moveGridByCode(tab, [grid, next] { grid->setCurrentCell(next, 0); });
}

bool frmItemSupportingFiles::moveGridByCode(SupportingTab tab, const std::function<void()>& move)
{
    ui::DataGrid* grid = gridOf(tab);
    try {
        move();
        return true;
    } catch (const RuntimeError& error) {
        const GridMessage answer = moveErrorMessage(tab, error.number(), error.description());
        ui::msgBox(answer.message);
        if (answer.column >= 0)
            grid->setCurrentColumn(answer.column);
        grid->setFocus();
        return false;
    }
}

// A refusal of the database while the user saves or deletes a row, told in the table's words with the
// cursor on the column to correct; the database's own message follows only where the grid shows it.
void frmItemSupportingFiles::grid_Error(SupportingTab tab, ui::GridError& error)
{
    ui::DataGrid* grid = gridOf(tab);
    if (!showsDatabaseMessage(tab))
        error.response = ui::ErrorResponse::Continue;
    const std::optional<GridMessage> answer = dataErrorMessage(tab, error.errorText, currentKey(tab));
    grid->setFocus();
    if (!answer)
        return;
    ui::msgBox(answer->message);
    if (answer->column < 0)
        return;
    // The refusal may come while a click or a key moves the cursor within the row: the column to
    // correct is chosen once that move is done.
    QMetaObject::invokeMethod(
        this,
        [this, grid, column = answer->column] {
            runHandler([&] {
                if (grid->currentRow() >= 0)
                    grid->setCurrentColumn(column);
            });
        },
        Qt::QueuedConnection);
}

// Before a time period is left or saved its dates lose any time of day, and an ending before the
// beginning keeps the row. A cell that holds no date is left to the database, whose refusal the grid
// reports; failures of the step itself are passed over.
bool frmItemSupportingFiles::datTimePeriods_Validate(ui::RecordAction action)
{
    if (action == ui::RecordAction::Delete)
        return true;
    ui::DataGrid* grid = grdTimePeriods;
    std::optional<DateTime> beginning;
    std::optional<DateTime> ending;
    try {
        beginning = dateIn(grid->columnValue(BeginningDateColumn));
        ending = dateIn(grid->columnValue(EndingDateColumn));
    } catch (const RuntimeError&) {
        return true;
    }
    if (!beginning || !ending)
        return true;
    for (const auto& [column, date] :
         {std::pair{BeginningDateColumn, *beginning}, std::pair{EndingDateColumn, *ending}}) {
        try {
            if (grid->columnValue(column) != Value(date.datePart()))
                grid->setColumnValue(column, Value(date.datePart()));
        } catch (const RuntimeError&) {
        }
    }
    if (ending->dayNumber() >= beginning->dayNumber())
        return true;
    grid->setCurrentColumn(BeginningDateColumn);
    ui::beep();
    ui::msgBox(QStringLiteral("Start date is after the end date- enter new dates in MM/DD/YYYY format."),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Bad Date or Date Format"));
    grid->setFocus();
    return false;
}

// The input path's button: the folder of a file the user picks in the export folder, ending in the
// separator. A cancelled choice leaves the path as it was. The built-in link takes its folder this way
// too: its cells take no typing, but its files lie wherever the company's registers put them.
void frmItemSupportingFiles::grdPOSTypes_ButtonClick(int column)
{
    if (column != InputPathColumn)
        return;
    ui::FileRequest request;
    request.folder = grdPOSTypes->columnText(InputPathColumn);
    const std::optional<QString> chosen = ui::chooseFileToOpen(request);
    if (!chosen)
        return;
    grdPOSTypes->setColumnValue(InputPathColumn, Value(inputFolderOf(*chosen)));
    grdPOSTypes->setFocus();
}

} // namespace vesk::supporting
