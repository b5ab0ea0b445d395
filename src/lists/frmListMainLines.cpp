// The list processing window's lines: the body grid (typing into the lines, the running totals, marks
// and blocks of marks, the Enter key, the position label) and the line commands beside it (adding,
// inserting, blank and page-feed lines, deleting, moving, finding, switching units, marking).

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include <QCoreApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "finders/PickListSortCombo.h"
#include "items/core/ReportClasses.h"
#include "lists/core/ListLineCommands.h"
#include "lists/core/ListLines.h"
#include "lists/core/ListTypes.h"
#include "lists/core/ListWindowSettings.h"
#include "lists/core/NewListLines.h"
#include "lists/core/WeighedCount.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

// The grid's columns (the body refresh lays them out): the quantity in both layouts, then the Y/N
// cell of the plain layout, or the unit cost, the value and the Y/N cell of the costed one.
constexpr int QuantityColumn = 2;
constexpr int PlainYesNoColumn = 4;
constexpr int UnitCostColumn = 4;
constexpr int ValueColumn = 5;
constexpr int CostedYesNoColumn = 6;
constexpr int CostedColumnCount = 7;

// A text's number: a figure typed into a cell as the cell's check read it, whatever blanks stand around
// it ("\u00A05" is 5, as the line stores it); a text no check saw (a total the window wrote) its leading
// number.
double textNumber(const QString& text)
{
    const std::optional<double> figure = ui::figureNumber(ui::FigureKind::SignedNumber, text);
    if (!figure)
        return vb::Val(text);
    if (!std::isfinite(*figure))
        errors::raise(errors::Overflow);
    return *figure;
}

// A cell's or field's number: empty counts 0.
double numberOf(const Value& value)
{
    if (value.isNull() || value.isEmpty())
        return 0;
    return value.isText() ? textNumber(value.toText()) : value.toDouble();
}

Currency moneyOf(const Value& value)
{
    if (value.isNull() || value.isEmpty() || (value.isText() && value.toText().trimmed().isEmpty()))
        return {};
    return value.isText() ? Currency::fromDouble(textNumber(value.toText())) : value.toCurrency();
}

// Whether the text typed into a figure cell (a quantity, a unit cost, a value) is a figure: a plain
// number (a sign, digits and one point, blanks around it), or where the cell takes mixed units "A&B"
// with A and B plain numbers or left out. A measure ("27 Oz"), a comma ("1,5"), a second point, letters
// or blanks alone make no figure, and are never read for the number in them: "27 Oz" would count 27 of
// whatever the line counts in, and a comma read as a thousands mark would make "1,5" 15.
bool isFigure(const QString& text, bool pairs)
{
    if (!pairs || !text.contains(u'&'))
        return ui::isFigure(ui::FigureKind::SignedNumber, text);
    const QStringList parts = text.split(u'&');
    return parts.size() == 2 && std::all_of(parts.begin(), parts.end(), [](const QString& part) {
               return part.trimmed().isEmpty() || ui::isFigure(ui::FigureKind::SignedNumber, part);
           });
}

bool onRow(const db::Recordset& rows)
{
    return rows.isOpen() && !rows.bof() && !rows.eof();
}

const QString notAllowedTitle = QStringLiteral("List Function Not Allowed");
const QString addRefusal =
    QStringLiteral("Lines cannot be added to posted lists.  Add lines to a copy of this list instead.");
const QString insertRefusal =
    QStringLiteral("Lines cannot be inserted in posted lists.  Insert lines in a copy of this list instead.");
const QString moveRefusal =
    QStringLiteral("Lines cannot be moved in posted lists.  Move lines in a copy of this list instead.");

} // namespace

QWidget* frmListMain::buildLineCommands(QWidget* parent)
{
    auto* commands = ui::named<QWidget>(parent, u"fraLineCommands");
    auto* layout = new QGridLayout(commands);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    struct Command {
        QPushButton*& button;
        const char16_t* name;
        const char* caption;
        void (frmListMain::*handler)();
    };
    const Command buttons[] = {
        {cmdLineAdd, u"cmdLineAdd", "&Add", &frmListMain::cmdLineAdd_Click},
        {cmdLineInsert, u"cmdLineInsert", "&Insert", &frmListMain::cmdLineInsert_Click},
        {cmdBlank, u"cmdBlank", "&Blank", &frmListMain::cmdBlank_Click},
        {cmdPage, u"cmdPage", "Pa&ge", &frmListMain::cmdPage_Click},
        {cmdDeleteLine, u"cmdDeleteLine", "&Delete", &frmListMain::cmdDeleteLine_Click},
        {cmdLineUp, u"cmdLineUp", "&<", &frmListMain::cmdLineUp_Click},
        {cmdLineDown, u"cmdLineDown", "&>", &frmListMain::cmdLineDown_Click},
        {cmdLineFind, u"cmdLineFind", "F&ind", &frmListMain::cmdLineFind_Click},
        {cmdChangeUnits, u"cmdChangeUnits", "&Units", &frmListMain::cmdChangeUnits_Click},
        {cmdMark, u"cmdMark", "&Mark", &frmListMain::cmdMark_Click},
        {cmdRange, u"cmdRange", "St&art", &frmListMain::cmdRange_Click},
    };
    int row = 0;
    for (const Command& command : buttons) {
        command.button = ui::clickable<QPushButton>(this, commands, command.name, command.handler,
                                                    QString::fromUtf8(command.caption));
        command.button->setMinimumWidth(1);
        layout->addWidget(command.button, row++, 0);
    }
    layout->setRowStretch(row, 1);
    commands->setFixedWidth(commands->fontMetrics().horizontalAdvance(QStringLiteral("Delete")) + 16);
    return commands;
}

void frmListMain::connectLineHandlers()
{
    ui::onKeyPress(grdLists, [this](int& keyAscii) { runHandler([&] { grdLists_KeyPress(keyAscii); }); });
    ui::onKeyDown(grdLists,
                  [this](int& keyCode, int shift) { runHandler([&] { grdLists_KeyDown(keyCode, shift); }); });
    ui::on(this, grdLists, &ui::DataGrid::MouseDown,
           [this](int button, int shift, int, int) { grdLists_MouseDown(button, shift); });
    ui::on(this, grdLists, &ui::DataGrid::BeforeColUpdate,
           [this](int column, const Value& oldValue, bool& cancel) {
               grdLists_BeforeColUpdate(column, oldValue, cancel);
           });
    ui::on(this, grdLists, &ui::DataGrid::AfterColUpdate, &frmListMain::grdLists_AfterColUpdate);
    ui::on(this, grdLists, &ui::DataGrid::BeforeUpdate, [this](bool&) { grdLists_BeforeUpdate(); });
    // A stored line keeps the list's changed mark it made.
    ui::on(this, grdLists, &ui::DataGrid::AfterUpdate, [this] { m_statusBeforeLine.reset(); });
    ui::on(this, grdLists, &ui::DataGrid::ButtonClick, &frmListMain::grdLists_ButtonClick);
    ui::on(this, grdLists, &ui::DataGrid::DblClick, &frmListMain::grdLists_DblClick);
    ui::on(this, grdLists, &ui::DataGrid::RowColChange,
           [this](int lastRow, int) { grdLists_RowColChange(lastRow); });
    ui::on(this, datLists, &ui::DataControl::Reposition, &frmListMain::datLists_Reposition);
    ui::on(this, cmdCancelAdd, &QPushButton::clicked, &frmListMain::cmdCancelAdd_Click);
    // Marked lines are drawn bold.
    grdLists->setFetchRowStyle([](const ui::GridRow& row) {
        const Value mark = row.value(u"Mark Status");
        return !mark.isNull() && mark.toText() == u"Y" ? QStringLiteral("SelectedRow")
                                                       : QStringLiteral("UnselectedRow");
    });
}

bool frmListMain::costedLayout() const
{
    return grdLists->columnCount() == CostedColumnCount;
}

bool frmListMain::numericColumn(int column) const
{
    return column == QuantityColumn ||
           (costedLayout() && (column == UnitCostColumn || column == ValueColumn));
}

ListKey frmListMain::currentList()
{
    return {.type = txtListType->text(), .serial = qint32(vb::Val(txtSerial->text()))};
}

qint32 frmListMain::currentLinePosition()
{
    const db::Recordset& lines = datLists->recordset();
    return onRow(lines) ? qint32(lines.absolutePosition()) : -1;
}

void frmListMain::storePendingLine()
{
    if (grdLists->hasPendingEdit())
        grdLists->saveRow();
}

bool frmListMain::listIsPosted()
{
    return vb::Val(txtPostedStatus->text()) > 0;
}

bool frmListMain::refusePostedList(const QString& strAction)
{
    if (!listIsPosted())
        return false;
    ui::beep();
    ui::msgBox(strAction, ui::Buttons::OK, ui::Icon::Information, notAllowedTitle);
    return true;
}

// Typing into a cell: a figure cell (quantity, unit cost, value) takes every character as typed, so that
// its text reaches the check made when the cell is stored whole: "0,5", "1,5" or "27 Oz" is refused there
// in words and stays in the cell to be mended, never read as 5, 15 or 27. The editing keys Ctrl+A,
// Ctrl+C, Ctrl+V, Ctrl+X and Ctrl+Z work there too. The Y/N cell takes "Y", "N" (typed in either case),
// the point and Backspace. What a cell takes marks a posted list changed, the Y/N cell's too (it is what
// activity settings lists post), once the cell is stored: a cell given back with Escape changes nothing,
// nor does selecting or copying.
void frmListMain::grdLists_KeyPress(int& keyAscii)
{
    // Ctrl+V (paste), Ctrl+X (cut) and Ctrl+Z (undo) change the cell; the other control characters
    // (Ctrl+A select all, Ctrl+C copy) leave it as it is.
    constexpr int CtrlV = 22;
    constexpr int CtrlX = 24;
    constexpr int CtrlZ = 26;
    // Escape is no character of the cell: it gives back what the cell or the line held.
    if (keyAscii == ui::vbKeyEscape)
        return;
    const int column = grdLists->currentColumn();
    const bool yesNo = column == (costedLayout() ? CostedYesNoColumn : PlainYesNoColumn);
    if (numericColumn(column)) {
        const bool changes = keyAscii >= ' ' || keyAscii == ui::vbKeyBack || keyAscii == CtrlV ||
                             keyAscii == CtrlX || keyAscii == CtrlZ;
        if (!changes)
            return;
    } else if (yesNo) {
        if (keyAscii == 'y')
            keyAscii = 'Y';
        else if (keyAscii == 'n')
            keyAscii = 'N';
        if (keyAscii != 'Y' && keyAscii != 'N' && keyAscii != '.' && keyAscii != ui::vbKeyBack) {
            keyAscii = 0;
            return;
        }
    } else {
        return;
    }
    m_cellKeyMarksChange = true;
}

void frmListMain::MarkPostedListChanged()
{
    const int status = int(vb::Val(txtPostedStatus->text()));
    if (status == 0)
        return;
    // The line's mark goes with the line's edit, stored when the line is.
    db::Recordset& line = datLists->recordset();
    if (onRow(line)) {
        if (!m_statusBeforeLine)
            m_statusBeforeLine = StatusBeforeLine{.postedStatus = txtPostedStatus->text(),
                                                  .changed = datListHeaders->dataChanged(txtPostedStatus)};
        if (line.editMode() == db::EditMode::None)
            line.edit();
        line.setValue(u"Repost Status", Value(QStringLiteral("Y")));
    }
    if (status != 2)
        txtPostedStatus->setText(QStringLiteral("2"));
}

void frmListMain::forgetLineChangeMark()
{
    m_cellKeyMarksChange = false;
    const std::optional<StatusBeforeLine> before = std::exchange(m_statusBeforeLine, std::nullopt);
    if (!before)
        return;
    txtPostedStatus->setText(before->postedStatus);
    datListHeaders->setDataChanged(txtPostedStatus, before->changed);
}

void frmListMain::grdLists_KeyDown(int& keyCode, int)
{
    if (keyCode == ui::vbKeyEscape) {
        // In a cell Escape gives back what the cell held, and the keys typed there change nothing.
        // Outside a cell it drops the line's changes: the totals under the grid lose them too, and
        // the list's changed mark that they made.
        if (grdLists->hasOpenCell()) {
            m_cellKeyMarksChange = false;
        } else if (grdLists->hasPendingEdit()) {
            takeLineOutOfTotals();
            grdLists->cancelRow();
            forgetLineChangeMark();
            keyCode = 0;
        }
        return;
    }
    if (keyCode != ui::vbKeyReturn)
        return;
    // An entry refused as too large keeps its line: the message asks for a smaller number, and what
    // the user types next goes into the same line, not the next one.
    m_entryRefused = false;
    grdLists->commitEditedCell();
    if (std::exchange(m_entryRefused, false)) {
        keyCode = 0;
        return;
    }
    const db::Recordset& lines = datLists->recordset();
    if (!onRow(lines) ||
        lines.value(u"Actual Line Number").orIfNull(Value(qint32(0))).toLong() == lngLineCount) {
        // No line follows: the line stays current, with what was typed into it stored (the totals
        // under the grid count it), and the beep says there is no next line. A line refused stays
        // open, and the grid has said why.
        keyCode = 0;
        if (grdLists->leaveEditedRow(ui::RecordAction::Update))
            ui::beep();
        return;
    }
    // The grid leaves the Enter key alone; the lines move on, saving what was typed.
    keyCode = 31;
    try {
        grdLists->setCurrentRow(grdLists->currentRow() + 1);
    } catch (const RuntimeError&) {
    }
}

// A double-click on the lines is the Insert command. On a cell that takes typing the keys stay with
// that cell: what the user types next goes into the line, not into the finder's search box, where Return
// would insert the item the finder shows.
void frmListMain::grdLists_DblClick()
{
    cmdLineInsert_Click();
    const QModelIndex cell = grdLists->currentIndex();
    if (cell.isValid() && (grdLists->model()->flags(cell) & Qt::ItemIsEditable))
        grdLists->setFocus();
}

void frmListMain::grdLists_MouseDown(int, int shift)
{
    blnRangeMarking = shift == 1;
}

void frmListMain::grdLists_BeforeColUpdate(int column, const Value& oldValue, bool& cancel)
{
    if (numericColumn(column)) {
        const Value typed = grdLists->columnValue(column);
        const QString text = typed.isText() ? typed.toText() : QString();
        // "A&B": A purchase units and B stock units, in the line's unit, in the quantity and the unit
        // cost of a line counted in purchase or stock units. On a count of a weighed item the stock
        // units of a quantity stay a weight: "1&40" on a line of bottles of 26 ounces in 14 ounces of
        // glass is a full bottle and one weighed at 40 ounces, 2 bottles.
        const db::Recordset& line = datLists->recordset();
        const QString unit = line.value(u"Unit Type").orIfNull(Value(QString())).toText();
        const bool pairs = column != ValueColumn && (unit == u"I" || unit == u"P");
        if (typed.isText() && !isFigure(text, pairs)) {
            refuseFigure(column, cancel);
            return;
        }
        if (column == ValueColumn && refusesValueOfNothing(typed, cancel))
            return;
        if (pairs && text.contains(u'&')) {
            const QStringList parts = text.split(u'&');
            const double purchaseUnits = textNumber(parts.value(0));
            const double stockUnits = textNumber(parts.value(1));
            const double perPurchaseUnit = stockUnitsPerPurchaseUnit(line.value(u"Stk To Pur Conv"));
            const std::optional<WeighedItem> weighed =
                column == QuantityColumn ? weighedLineItem() : std::nullopt;
            if (weighed)
                grdLists->setColumnValue(column,
                                         Value(weighed->pairQuantity(unit, purchaseUnits, stockUnits)));
            else if (unit == u"I")
                grdLists->setColumnValue(column, Value(purchaseUnits * perPurchaseUnit + stockUnits));
            else
                grdLists->setColumnValue(column, Value(purchaseUnits + stockUnits / perPurchaseUnit));
        }
    }
    // A line is stored whole or not at all: an entry whose value, or the list's total value with it,
    // passes what a value can hold is refused before it goes into the line.
    try {
        m_lineEdit = editedLine(column, oldValue);
    } catch (const RuntimeError& error) {
        if (error.number() != errors::Overflow)
            throw;
        cancel = true;
        m_lineEdit = {};
        m_entryRefused = true;
        ui::beep();
        ui::msgBox(QStringLiteral("The %1 '%2' makes a value too large to store.  Type a smaller number.")
                       .arg(grdLists->column(column).caption, grdLists->columnValue(column).toText()),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Entry Not Stored"));
    }
}

// A figure cell's text that is no figure is refused, in words that name the cell and what to type (a
// quantity as a number of the line's unit, where it has one), and stays in its cell to be put right (or
// dropped with Esc).
void frmListMain::refuseFigure(int column, bool& cancel)
{
    m_lineEdit = {};
    m_entryRefused = true;
    // "Not Set" stands for no unit.
    const QString unit =
        column == QuantityColumn
            ? datLists->recordset().value(u"List Unit").orIfNull(Value(QString())).toText().trimmed()
            : QString();
    ui::refuseCellFigure(*grdLists, column,
                         unit.isEmpty() || unit == u"Not Set" ? ui::figureName(ui::FigureKind::SignedNumber)
                                                              : QStringLiteral("a number of ") + unit,
                         cancel);
}

// A weighed line of its container's weight alone counts nothing and posts nothing, whatever its cost:
// a value typed over it would show on the sheet, in its footer, the list's Total Value and the List
// Summary a worth that no posting makes, and no unit cost can make it true. It is refused in words that
// say why and what to do, and stays in its cell to be put right (0 is taken) or given back with Esc.
bool frmListMain::refusesValueOfNothing(const Value& typed, bool& cancel)
{
    if (!costedLayout() || numberOf(typed) == 0)
        return false;
    const db::Recordset& line = datLists->recordset();
    const double quantity = numberOf(line.value(u"Quantity"));
    if (!LineCountsNothing(weighedLineItem(), line.value(u"Unit Type").orIfNull(Value(QString())).toText(),
                           quantity))
        return false;
    cancel = true;
    m_lineEdit = {};
    m_entryRefused = true;
    grdLists->keepTypedText();
    ui::beep();
    const QString unit = line.value(u"List Unit").orIfNull(Value(QString())).toText().trimmed();
    const QString weight = Value(quantity).toText() +
                           (unit.isEmpty() || unit == u"Not Set" ? QString() : QStringLiteral(" ") + unit);
    ui::msgBox(QStringLiteral("The %1 '%2' cannot be stored: the line's quantity, %3, is the weight of the "
                              "empty container alone, so the line counts nothing and posts no value.  Type "
                              "the %4 as 0, or press Esc to keep what the cell held and type the gross "
                              "weight of what is counted as the quantity.")
                   .arg(grdLists->column(ValueColumn).caption, ui::shownText(typed.toText()), weight,
                        grdLists->column(ValueColumn).caption.toLower()),
               ui::Buttons::OK, ui::Icon::Exclamation, ui::figureRefusalTitle());
    return true;
}

frmListMain::LineEdit frmListMain::editedLine(int column, const Value& oldValue)
{
    const db::Recordset& line = datLists->recordset();
    const bool costed = costedLayout();
    const bool quantityOrCost = column == QuantityColumn || (costed && column == UnitCostColumn);
    if (!quantityOrCost && !(costed && column > QuantityColumn))
        return {};
    // The cell being committed holds the proposed value; the line's other fields what the line holds.
    const auto cell = [&](int position, QStringView field) {
        return position == column ? grdLists->columnValue(column) : line.value(field);
    };
    const double quantityBefore = numberOf(column == QuantityColumn ? oldValue : line.value(u"Quantity"));
    const double unitCostBefore =
        numberOf(costed && column == UnitCostColumn ? oldValue : line.value(u"Unit Cost"));
    const Value valueBefore = costed && column == ValueColumn ? oldValue : line.value(u"Extended Amt");
    const double quantity = numberOf(cell(QuantityColumn, u"Quantity"));
    // A line's value is its quantity times its cost; on a count, a weighed line's is net of its
    // container, as posting counts it.
    const std::optional<WeighedItem> weighed = weighedLineItem();
    const QString unit = line.value(u"Unit Type").orIfNull(Value(QString())).toText();
    const auto valueOf = [&](double lineQuantity, double unitCost) {
        return LineValue(weighed, unit, lineQuantity, unitCost);
    };

    LineEdit edit{.movesTotals = true,
                  .movesQuantity = quantityOrCost,
                  .recomputedValue = std::nullopt,
                  .totalQuantity = vb::Val(txtTotalQuantity->text()),
                  .totalValue = moneyOf(Value(txtTotalValue->text()))};
    Currency value = moneyOf(costed ? cell(ValueColumn, u"Extended Amt") : Value());
    if (quantityOrCost) {
        edit.totalQuantity += quantity - quantityBefore;
        // A type with Value Reset extends every line as it is typed. Without it a line still follows its
        // quantity and cost while its value is their product (a line typed by hand, from its first
        // quantity on); a value of its own (an imported sale's discount, a value the user typed) stays.
        const bool extended = moneyOf(valueBefore) == valueOf(quantityBefore, unitCostBefore);
        if (costed && (extended || readListTypeSettings(rsHeaderListType).valueReset)) {
            value = valueOf(quantity, numberOf(cell(UnitCostColumn, u"Unit Cost")));
            edit.recomputedValue = value;
        }
    }
    if (costed)
        edit.totalValue = edit.totalValue + value - moneyOf(valueBefore);
    else
        edit.totalValue =
            edit.totalValue + valueOf(quantity, unitCostBefore) - valueOf(quantityBefore, unitCostBefore);
    return edit;
}

std::optional<WeighedItem> frmListMain::weighedLineItem()
{
    return WeighedItemOf(shell::session().dbCompany, currentList().type,
                         datLists->recordset().value(u"Item Record Number"));
}

void frmListMain::grdLists_AfterColUpdate(int column)
{
    if (std::exchange(m_cellKeyMarksChange, false))
        MarkPostedListChanged();
    const LineEdit edit = std::exchange(m_lineEdit, LineEdit{});
    if (!edit.movesTotals)
        return;
    if (edit.recomputedValue)
        grdLists->setColumnValue(ValueColumn, Value(*edit.recomputedValue));
    if (edit.movesQuantity)
        txtTotalQuantity->setText(Value(edit.totalQuantity).toText());
    txtTotalValue->setText(Value(edit.totalValue).toText());
    showTotals(edit.totalQuantity, Value(edit.totalValue));

    const db::Recordset& line = datLists->recordset();
    const double quantity = numberOf(line.value(u"Quantity"));
    if (costedLayout() && column == ValueColumn && quantity != 0) {
        // The cost that makes the line worth the value typed, as the line's value is reckoned: on a
        // weighed line, net of its container.
        // A line that counts nothing keeps its cost: every cost makes it worth nothing.
        if (ui::msgBox(QStringLiteral(
                           "You have changed the extended amount.  Do you want to adjust the unit cost too?"),
                       ui::Buttons::YesNo, ui::Icon::None, QStringLiteral("Adjust Unit Cost?"),
                       ui::DefaultButton::Second) == ui::Answer::Yes) {
            const std::optional<double> cost = UnitCostForValue(
                weighedLineItem(), line.value(u"Unit Type").orIfNull(Value(QString())).toText(), quantity,
                moneyOf(line.value(u"Extended Amt")));
            if (cost)
                grdLists->setColumnValue(UnitCostColumn, Value(*cost));
        }
        grdLists->setFocus();
    }
}

void frmListMain::takeLineOutOfTotals()
{
    const ui::RecordsetModel& rows = grdLists->recordsetModel();
    const int row = rows.pendingRow();
    const db::Recordset& line = datLists->recordset();
    const double quantityAdded =
        numberOf(line.value(u"Quantity")) - numberOf(rows.savedValue(row, u"Quantity"));
    const double savedCost = numberOf(rows.savedValue(row, u"Unit Cost"));
    const std::optional<WeighedItem> weighed = weighedLineItem();
    const QString unit = line.value(u"Unit Type").orIfNull(Value(QString())).toText();
    const Currency valueAdded =
        costedLayout() ? moneyOf(line.value(u"Extended Amt")) - moneyOf(rows.savedValue(row, u"Extended Amt"))
                       : LineValue(weighed, unit, numberOf(line.value(u"Quantity")), savedCost) -
                             LineValue(weighed, unit, numberOf(rows.savedValue(row, u"Quantity")), savedCost);
    const double totalQuantity = vb::Val(txtTotalQuantity->text()) - quantityAdded;
    const Currency totalValue = moneyOf(Value(txtTotalValue->text())) - valueAdded;
    txtTotalQuantity->setText(Value(totalQuantity).toText());
    txtTotalValue->setText(Value(totalValue).toText());
    showTotals(totalQuantity, Value(totalValue));
}

void frmListMain::showTotals(double totalQuantity, const Value& totalValue)
{
    const shell::NumberFormats& formats = shell::session().formats;
    lblList(9)->setText(vb::Format(Value(totalQuantity), formats.strQuantityFormat));
    lblList(10)->setText(vb::Format(totalValue, formats.strMoneyFormat));
}

// An emptied numeric cell is stored as 0.
void frmListMain::grdLists_BeforeUpdate()
{
    db::Recordset& line = datLists->recordset();
    if (line.editMode() == db::EditMode::None)
        return;
    if (line.value(u"Quantity").isNull())
        line.setValue(u"Quantity", Value(0.0));
    if (!costedLayout())
        return;
    if (line.value(u"Unit Cost").isNull())
        line.setValue(u"Unit Cost", Value(0.0));
    if (line.value(u"Extended Amt").isNull())
        line.setValue(u"Extended Amt", Value(Currency()));
}

void frmListMain::grdLists_ButtonClick(int)
{
    ToggleLineMark();
}

// A mark click toggles the current line's mark. In range marking (Shift held on the grid, or the range
// button) the first click opens a block on its line and a click on another line closes it, giving
// every line between the two the mark the closing line took; a plain click drops an open block.
void frmListMain::ToggleLineMark()
{
    const db::Recordset& lines = datLists->recordset();
    if (!onRow(lines))
        return;
    storePendingLine();
    const qint32 line = lines.value(u"Actual Line Number").orIfNull(Value(qint32(0))).toLong();
    bool closing = blnRangeMarking && lngRangeStartLine != 0;
    m_rangeCaptionChanged = true;
    // A plain click, or a range click on the block's first line, drops the block; that range click
    // then opens it anew on the same line.
    if (!blnRangeMarking || line == lngRangeStartLine) {
        lngRangeStartLine = 0;
        closing = false;
    }
    if (blnRangeMarking && lngRangeStartLine == 0)
        lngRangeStartLine = line;
    const ListKey list = currentList();
    db::Database& company = shell::session().dbCompany;
    blnLastMarkValue = FlipLineMark(company, list, currentLinePosition());
    if (closing) {
        MarkLinesBetween(company, list, lngRangeStartLine, line, blnLastMarkValue);
        lngRangeStartLine = 0;
    }
    ShowMarkedLineCount();
    grdLists->refreshRowStyles();
}

void frmListMain::grdLists_RowColChange(int lastRow)
{
    // The cell left was stored or given back by now.
    m_cellKeyMarksChange = false;
    if (grdLists->currentRow() != lastRow)
        datLists_Reposition();
}

void frmListMain::datLists_Reposition()
{
    const db::Recordset& lines = datLists->recordset();
    if (!lines.isOpen())
        return;
    QString line;
    QString count = QString::number(lngLineCount);
    if (lines.bof()) {
        line = QStringLiteral("0");
        count = QStringLiteral("0");
    } else if (lines.eof()) {
        line = count;
    } else {
        line = lines.value(u"Actual Line Number").orIfNull(Value(qint32(0))).toText();
    }
    lblList(6)->setText(QStringLiteral("Line ") + line + QStringLiteral(" of ") + count);
}

void frmListMain::AddListLine(const QString& strHow)
{
    const ListKey list = currentList();
    db::Database& company = shell::session().dbCompany;
    const bool forItem = strHow == u"Append" || strHow == u"Insert";
    NewListLine line = textLine(strHow == u"Page" ? LineKind::Page : LineKind::Blank);
    if (forItem) {
        if (strHow == u"Insert" && !onRow(datLists->recordset())) {
            ui::msgBox(
                QStringLiteral("No line is selected for an item insertion.  Select a line and try again."),
                ui::Buttons::OK, ui::Icon::Information, QStringLiteral("No Insert Location"));
            return;
        }
        const db::Recordset& picked = finder->datPickList().recordset();
        if (!onRow(picked))
            return;
        const qint32 item = picked.value(u"Record Number").toLong();
        const Value onList =
            company
                .openRecordset(QStringLiteral("SELECT Count(*) FROM [List Bodies] WHERE [Type] = ? AND "
                                              "[Serial Number] = ? AND [Item Record Number] = ?"),
                               db::RecordsetType::Snapshot,
                               {Value(list.type), Value(list.serial), Value(item)})
                .value(0);
        auto goOn = [](const QString& text, const QString& title) {
            ui::beep();
            return ui::msgBox(text, ui::Buttons::OKCancel, ui::Icon::Information, title) == ui::Answer::OK;
        };
        if (onList.toLong() > 0 &&
            !goOn(QStringLiteral("It's allowed, but your selection is already on this list"),
                  QStringLiteral("Duplicate Item Insertion Warning")))
            return;
        if (items::isOfOtherReportClass(txtReportClass->text(),
                                        picked.value(u"Report Class").orIfNull(Value(QString())).toText()) &&
            !goOn(QStringLiteral(
                      "Note:  It's allowed, but your selection is not in the same report class as the "
                      "list and it normally would be.  Make sure you are choosing the correct item, "
                      "especially if items with the same name are in different report classes."),
                  QStringLiteral("Mismatched Report Class Notice")))
            return;
        if (vb::Val(picked.value(u"Activity Status").orIfNull(Value(QString())).toText()) == 2 &&
            !goOn(QStringLiteral(
                      "Note:  The activity status of the item is 'Inactive' which means that it is an "
                      "old ingredient that is not normally used now.  If you are selecting the correct "
                      "item, be sure to change it to 'Active'."),
                  QStringLiteral("Inactive Ingredient Notice")))
            return;
        const ItemForLine source =
            readItemForLine(company, item)
                .value_or(
                    ItemForLine{.recordNumber = item,
                                .itemName = picked.value(u"Item Name").orIfNull(Value(QString())).toText()});
        line = itemLine(source, readNewLineSettings(company, list.type), LineWriter::PickList);
    }
    storePendingLine();
    const bool hadLines = lngLineCount != 0;
    std::optional<qint32> above;
    if (strHow != u"Append" && currentLinePosition() >= 0)
        above = currentLinePosition();
    const qint64 number = AddLineToList(company, list, above, line);
    RefreshListBody();
    if (hadLines)
        datLists->findFirst(QStringLiteral("[Line Number] = ") + QString::number(number));
}

void frmListMain::openItemMode(const QString& context, const QString& cancelCaption)
{
    EnsureListWindowSetting(context);
    shell::session().strPickListContext = context;
    finders::FillPickListSortCombo(*finder, finders::FinderWindow::ListProcessing,
                                   QStringLiteral("txtNameName"));
    cmdCancelAdd->setText(cancelCaption);
    cmdCancelAdd->show();
    finder->txtPickListFind().setFocus();
}

void frmListMain::cmdLineAdd_Click()
{
    if (!refusePostedList(addRefusal))
        openItemMode(QStringLiteral("cmdLineAdd"), QStringLiteral("&Cancel Add"));
}

void frmListMain::cmdLineInsert_Click()
{
    if (!refusePostedList(insertRefusal))
        openItemMode(QStringLiteral("cmdLineInsert"), QStringLiteral("&Cancel Insert"));
}

void frmListMain::cmdCancelAdd_Click()
{
    cmdCancelAdd->hide();
    // The next build of the list pick list comes back to this list.
    setTag(QStringLiteral("cmdCancelAdd"));
    lblSelectCombo->setText(txtCombo->text());
    shell::session().strPickListContext = QStringLiteral("txtListTitle");
    finders::FillPickListSortCombo(*finder, finders::FinderWindow::ListProcessing,
                                   QStringLiteral("txtListTitle"));
}

void frmListMain::cmdBlank_Click()
{
    if (refusePostedList(addRefusal))
        return;
    EnsureListWindowSetting(QStringLiteral("cmdBlank"));
    shell::session().strPickListContext = QStringLiteral("cmdBlank");
    AddListLine(QStringLiteral("Blank"));
}

void frmListMain::cmdPage_Click()
{
    if (refusePostedList(insertRefusal))
        return;
    EnsureListWindowSetting(QStringLiteral("cmdPage"));
    shell::session().strPickListContext = QStringLiteral("cmdPage");
    AddListLine(QStringLiteral("Page"));
}

void frmListMain::cmdDeleteLine_Click()
{
    if (!refusePostedList(QStringLiteral(
            "Lines cannot be deleted from posted lists.  Delete lines from a copy of this list instead.")))
        DeleteListLines();
}

void frmListMain::DeleteListLines()
{
    ui::beep();
    if (lngLineCount == 0 || !onRow(datLists->recordset()))
        return;
    storePendingLine();
    const ListKey list = currentList();
    db::Database& company = shell::session().dbCompany;
    const qint32 position = currentLinePosition();
    qint32 noted = position + 1;
    if (MarkedLineCount(company, list.type, list.serial) == 0) {
        if (ui::msgBox(QStringLiteral("Are you sure you want to remove the '") + grdLists->columnText(1) +
                           QStringLiteral("' list line?"),
                       ui::Buttons::YesNo, ui::Icon::Critical,
                       QStringLiteral("List Line Delete Confirmation"),
                       ui::DefaultButton::Second) != ui::Answer::Yes)
            return;
        DeleteListLine(company, list, position);
    } else {
        switch (ui::msgBox(
            QStringLiteral("Click 'Yes' to delete all marked lines, 'No' to delete only the current "
                           "line, or 'Cancel' to abort."),
            ui::Buttons::YesNoCancel, ui::Icon::Critical,
            QStringLiteral("Multiple List Line Delete Confirmation"), ui::DefaultButton::Third)) {
        case ui::Answer::Yes:
            noted = DeleteMarkedLines(company, list);
            break;
        case ui::Answer::No:
            DeleteListLine(company, list, position);
            break;
        default:
            return;
        }
    }
    RefreshListBody();
    ui::letPendingEventsRun();
    // The line that followed the deleted one now has its number; after the last line, the new last.
    try {
        datLists->findFirst(QStringLiteral("[Actual Line Number] = ") + QString::number(noted));
        if (datLists->recordset().noMatch())
            datLists->moveLast();
    } catch (const RuntimeError&) {
    }
}

void frmListMain::cmdLineUp_Click()
{
    moveLine(true);
}

void frmListMain::cmdLineDown_Click()
{
    moveLine(false);
}

void frmListMain::moveLine(bool up)
{
    if (refusePostedList(moveRefusal))
        return;
    EnsureListWindowSetting(up ? QStringLiteral("cmdLineUp") : QStringLiteral("cmdLineDown"));
    storePendingLine();
    const qint32 position = currentLinePosition();
    const bool atEnd = up ? position == 0 : position + 1 >= lngLineCount;
    std::optional<qint64> number;
    if (lngLineCount > 0 && position >= 0 && !atEnd)
        number = MoveListLine(shell::session().dbCompany, currentList(), position,
                              up ? LineMove::Up : LineMove::Down);
    if (!number) {
        ui::beep();
        return;
    }
    RefreshListBody();
    datLists->findFirst(QStringLiteral("[Line Number] = ") + QString::number(*number));
}

void frmListMain::cmdLineFind_Click()
{
    EnsureListWindowSetting(QStringLiteral("cmdLineFind"));
    if (lngLineCount == 0) {
        ui::beep();
        return;
    }
    shell::session().strPickListContext = QStringLiteral("cmdLineFind");
    ui::ComboBox& sorts = finder->cboPickListSort();
    sorts.clear();
    sorts.addItems({QStringLiteral("Name"), QStringLiteral("Item Number")});
    // The find mode starts in the sort its settings row keeps, the name sort until one is kept.
    EnsureListWindowSetting(QStringLiteral("cboLineFind"));
    const int sort = rememberedPickListSort();
    sorts.setListIndex(sort >= 0 && sort < sorts.count() ? sort : 0);
}

void frmListMain::cmdChangeUnits_Click()
{
    if (lngLineCount == 0 || !onRow(datLists->recordset())) {
        ui::beep();
        return;
    }
    storePendingLine();
    const qint32 line = currentLinePosition() + 1;
    if (ChangeLineUnits(shell::session().dbCompany, currentList(), line - 1) == UnitChange::NotStockItem) {
        ui::beep();
        return;
    }
    RefreshListBody();
    datLists->findFirst(QStringLiteral("[Actual Line Number] = ") + QString::number(line));
}

void frmListMain::cmdMark_Click()
{
    if (lngLineCount == 0) {
        ui::beep();
        return;
    }
    ToggleLineMark();
}

void frmListMain::cmdRange_Click()
{
    if (lngLineCount == 0) {
        ui::beep();
        return;
    }
    blnRangeMarking = true;
    ToggleLineMark();
}

} // namespace vesk::lists
