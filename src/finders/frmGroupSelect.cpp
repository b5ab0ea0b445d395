/*
 * Lets the user mark records of a source as selected for a group, line by line, by range or as a
 * whole. The group, source and filter arrive in labels; Form_Activate turns them into a source
 * definition, creates m_selection and lays out and fills the grid. Commands change marks through
 * m_selection and then redraw, and updateControls brings the count and captions into line. Without
 * a selection object the commands do nothing, so every use of it has to be guarded. The window
 * unloads itself when it loses activation, which can also happen while a command lets events run.
 */
#include "finders/frmGroupSelect.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>

#include "finders/DeleteSelectedLists.h"
#include "finders/GroupSelectLayouts.h"
#include "finders/PickListColumns.h"
#include "finders/PickListFind.h"
#include "finders/SelectionWindow.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"

namespace vesk::finders {

namespace {

// The grid's panel at the window's normal size; it grows and shrinks with the window.
constexpr int panelNormalWidth = 7815;
constexpr int panelNormalHeight = 4335;
// Serves both the window's own help context and the Help button, so the two open the same topic.
constexpr int helpContextGroupSelection = 60060;

constexpr shell::DesignSize normalSize{frmGroupSelect::intNormalWidth, frmGroupSelect::intNormalHeight};

const QString selectedRowStyle = QStringLiteral("SelectedRow");
const QString unselectedRowStyle = QStringLiteral("UnselectedRow");
// Finds the rows by the same mark that the row style in Form_Load draws in bold.
const QString chosenCriterion = QStringLiteral("[Mark Status] = 'Y'");

// For these two sources, leaving by Exit asks whether to delete the selected lists.
bool isDeletionSource(const QString& source)
{
    return source == u"Lists Selected for Deletion" || source == u"Lists Selected for Deletion by Date";
}

} // namespace

// Builds and wires the controls without touching the database, which Form_Load supplies. The grid
// and data control are created inside fraClassesAvailable, so that member has to be declared ahead
// of them: members are initialised in declaration order, not in the order written here.
frmGroupSelect::frmGroupSelect(QWidget* parent)
    : Form(parent), lblSource(ui::named<QLabel>(this, u"lblSource", QStringLiteral("Source Name"))),
      fraClassesAvailable(ui::named<QFrame>(this, u"fraClassesAvailable")),
      grdSelections(ui::named<ui::DataGrid>(fraClassesAvailable, u"grdSelections")),
      datSelections(ui::named<ui::DataControl>(fraClassesAvailable, u"datSelections")),
      cmdSelect(ui::clickable<QPushButton>(this, u"cmdSelect", &frmGroupSelect::cmdSelect_Click,
                                           QStringLiteral("Select / Unselect &Line"))),
      cmdSelectRange(ui::clickable<QPushButton>(this, u"cmdSelectRange",
                                                &frmGroupSelect::cmdSelectRange_Click,
                                                QStringLiteral("Start / End &Range"))),
      cmdSelectAll(ui::clickable<QPushButton>(this, u"cmdSelectAll", &frmGroupSelect::cmdSelectAll_Click,
                                              QStringLiteral("&Select All"))),
      cmdUnselectAll(ui::clickable<QPushButton>(
          this, u"cmdUnselectAll", &frmGroupSelect::cmdUnselectAll_Click, QStringLiteral("&Unselect All"))),
      chkAlwaysAll(ui::clickable<QCheckBox>(this, u"chkAlwaysAll", &frmGroupSelect::chkAlwaysAll_Click,
                                            QStringLiteral("S&elect All Regardless"))),
      cboSelect(ui::named<ui::ComboBox>(this, u"cboSelect")),
      txtSearch(ui::named<ui::TextBox>(this, u"txtSearch")),
      cmdFindSelected(ui::clickable<QPushButton>(
          this, u"cmdFindSelected", &frmGroupSelect::cmdFindSelected_Click, QStringLiteral("&Find"))),
      cmdToolBarHelp(ui::clickable<QPushButton>(
          this, u"cmdToolBarHelp", &frmGroupSelect::cmdToolBarHelp_Click, QStringLiteral("&Help"))),
      cmdExit(ui::clickable<QPushButton>(this, u"cmdExit", &frmGroupSelect::cmdExit_Click,
                                         QStringLiteral("E&xit")))
{
    setWindowTitle(QStringLiteral("Group Selection Window"));
    ui::setHelpContextId(this, helpContextGroupSelection);
    // These texts are placeholders. Form_Activate reads the group and source from the two labels,
    // so the real names must be in them before the window is activated.
    lblGroup->setText(QStringLiteral("Group"));
    lblSourceObject->setText(QStringLiteral("Source Object"));
    datSelections->hide();
    // Index 1 is the fixed caption and index 0 the number, which updateControls rewrites.
    lblSelected.add(1, new QLabel(QStringLiteral("Selected:"), this));
    lblSelected.add(0, new QLabel(QStringLiteral("0"), this));
    cmdPosition.add(0, new QPushButton(this))->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    cmdPosition.add(1, new QPushButton(this))->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    cmdPosition(0)->setToolTip(QStringLiteral("First row"));
    cmdPosition(1)->setToolTip(QStringLiteral("Last row"));
    // Must come before the layout call: a fixed width is how layOutSelectionWindow recognises
    // buttons it may not narrow.
    cmdPosition.forEach(
        [](int, QPushButton* position) { position->setFixedWidth(position->sizeHint().height() + 4); });

    datSelections->bindGrid(grdSelections);
    // The grid itself edits nothing; marks change through m_selection alone.
    grdSelections->setAllowUpdate(false);
    grdSelections->setRowHeightTwips(270);
    // Help and Exit stand at the top, as on the program's tool bars.
    layOutSelectionWindow(
        *this,
        {.heading = lblSource,
         .headingEnd = {lblSelected(1), lblSelected(0), cmdToolBarHelp, cmdExit},
         .panel = fraClassesAvailable,
         .panelContents = {new QLabel(QStringLiteral("Click row button to select or unselect a record."),
                                      fraClassesAvailable),
                           grdSelections, datSelections},
         .grid = grdSelections,
         .commands = {cmdSelect, cmdSelectRange, cmdSelectAll, cmdUnselectAll, chkAlwaysAll},
         .searchColumn = cboSelect,
         .searchText = txtSearch,
         .searchEnd = {cmdFindSelected, cmdPosition(0), cmdPosition(1)}});

    // The index is captured by value because the connection outlives this loop.
    cmdPosition.forEach([this](int index, QPushButton* position) {
        ui::on(this, position, &QPushButton::clicked, [this, index] { cmdPosition_Click(index); });
    });
    ui::on(this, grdSelections, &ui::DataGrid::ButtonClick, &frmGroupSelect::grdSelections_ButtonClick);
    // A change of row only shows the row's state (updateControls, after every handler).
    ui::on(this, grdSelections, &ui::DataGrid::RowColChange, [] {});
    ui::onKeyDown(txtSearch, [this](int& keyCode, int shift) {
        runHandler([&] { txtSearch_KeyDown(keyCode, shift); });
    });
    ui::onKeyUp(txtSearch,
                [this](int& keyCode, int shift) { runHandler([&] { txtSearch_KeyUp(keyCode, shift); }); });
    // The row button needs to know whether Shift was held when the mouse went down on the grid.
    grdSelections->viewport()->installEventFilter(this);
}

frmGroupSelect::~frmGroupSelect() = default;

// Calling it again while an hourglass is held changes nothing. Form_Activate releases it on
// success and on failure, and Form_Unload does so if activation never came.
void frmGroupSelect::holdHourglassUntilActivated()
{
    if (!m_openerHourglass)
        m_openerHourglass.emplace();
}

void frmGroupSelect::Form_Load()
{
    // Has to be set before SetSelectionGridLayout gives the data control a query to run.
    datSelections->setDatabase(shell::session().dbCompany);

    shell::sizeOnLoad(*this, normalSize);
    Form_Resize();

    grdSelections->setRowStyle(selectedRowStyle, {.bold = true});
    grdSelections->setRowStyle(unselectedRowStyle, {.bold = false});
    // Called with a row to name its style. A Null mark counts as unselected, and "y" is taken like
    // "Y".
    grdSelections->setFetchRowStyle([](const ui::GridRow& row) {
        try {
            const Value mark = row.value(u"Mark Status");
            if (!mark.isNull() && mark.toText().compare(u"Y", Qt::CaseInsensitive) == 0)
                return selectedRowStyle;
        } catch (const RuntimeError&) {
            // A row that cannot be read is drawn plainly.
        }
        return unselectedRowStyle;
    });

    // setTabOrder links two controls at a time, so each one is carried over as the start of the
    // next link. The order starts at the line button and ends at the last-row button.
    QWidget* previous = cmdSelect;
    for (QWidget* next : std::initializer_list<QWidget*>{
             cmdSelectRange, cmdSelectAll, cmdUnselectAll, chkAlwaysAll, cboSelect, txtSearch,
             cmdFindSelected, cmdToolBarHelp, cmdExit, cmdPosition(0), cmdPosition(1)}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

// Prepares the window for the source its labels name. When no definition is found, m_selection
// stays as it was, nothing is bound, and just the controls are updated.
void frmGroupSelect::Form_Activate()
{
    lngRangeStartLine = 0;
    try {
        if (std::optional<GroupSource> source =
                GetSourceDefinition(lblSourceObject->text(), lblSQLFilter->text())) {
            lblSource->setText(source->title);
            strSourceSQL = source->sql();
            // Copied out now because the next statement moves the source into the selection, after
            // which its members can no longer be relied on. Title and SQL are taken first for the
            // same reason.
            const QString layoutName = source->layoutName;
            m_selection.emplace(shell::session().dbCompany, std::move(*source), lblGroup->text());
            chkAlwaysAll->setChecked(m_selection->activate());
            SetSelectionGridLayout(layoutName);
        }
        updateControls();
    } catch (const RuntimeError& error) {
        // A source that cannot be shown leaves the commands nothing to work on.
        m_selection.reset();
        // Released here as well because this path returns before the release at the end, and the
        // pointer should be normal while the error is shown.
        m_openerHourglass.reset();
        showHandlerError(error);
        return;
    }
    m_openerHourglass.reset();
}

void frmGroupSelect::Form_Deactivate()
{
    // The window lives only while it is the active one.
    Unload(ui::UnloadMode::Code);
}

void frmGroupSelect::Form_Unload(bool&)
{
    // The callback goes before the styles, since it answers with their names and a repaint in
    // between would ask for a style already removed.
    grdSelections->setFetchRowStyle({});
    grdSelections->removeRowStyle(selectedRowStyle);
    grdSelections->removeRowStyle(unselectedRowStyle);
    // From here on the commands find no selection; wholeSourceCommand checks isUnloading for this
    // reason.
    m_selection.reset();
    m_openerHourglass.reset();
}

void frmGroupSelect::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

// The panel's largest size is its normal size plus what the window has gained: a gain of 1000 by
// 500 twips allows 8815 by 4835. When keepDesignSize answers nothing, the previous limit stays.
void frmGroupSelect::Form_Resize()
{
    if (const std::optional<QSize> gain = shell::keepDesignSize(*this, normalSize))
        fraClassesAvailable->setMaximumSize(
            ui::twipsToPixels(panelNormalWidth + gain->width(), panelNormalHeight + gain->height()));
}

void frmGroupSelect::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    // childAt is null over bare window background, so a double click on a control does not resize
    // the window.
    if (!childAt(event->position().toPoint()))
        shell::returnToDesignSize(*this, normalSize);
}

// Notes the modifier keys at the mouse press, because ButtonClick arrives later and carries just a
// column. Shift must be held alone: Ctrl+Shift counts as a plain click. The event is passed on, so
// the grid still handles it.
bool frmGroupSelect::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == grdSelections->viewport() && event->type() == QEvent::MouseButtonPress) {
        const Qt::KeyboardModifiers held = static_cast<QMouseEvent*>(event)->modifiers() &
                                           (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        blnShiftClick = held == Qt::ShiftModifier;
    }
    return Form::eventFilter(watched, event);
}

void frmGroupSelect::SetSelectionGridLayout(const QString& strLayoutName)
{
    // A source without a layout name of its own uses the one registered under the source object's
    // name.
    const QString layoutName = strLayoutName.isEmpty() ? lblSourceObject->text() : strLayoutName;
    // AddSelectionGridColumn refills the combo one entry per column, so entries of an earlier
    // layout must go first.
    cboSelect->clear();
    const std::vector<SelectionGridColumn> columns = selectionGridLayout(layoutName);
    for (std::size_t i = 0; i < columns.size(); ++i)
        AddSelectionGridColumn(int(i) + 1, columns[i].caption, columns[i].width, columns[i].alignment,
                               columns[i].dataField, true);
    // Bound once the columns are laid out: a grid bound without columns would first get one per field.
    datSelections->setRecordSource(strSourceSQL);
    datSelections->refresh();
}

// Positions must be added in order from 1, as position 1 also clears the grid and puts the
// "Selected" button column at 0. Combo entry n therefore belongs to grid column n + 1, which
// searchFor depends on.
void frmGroupSelect::AddSelectionGridColumn(int intPosition, const QString& strCaption, int intWidth,
                                            QChar chrAlignment, const QString& strDataField,
                                            bool blnDataColumn)
{
    if (intPosition == 1) {
        grdSelections->clearFields();
        grdSelections->addColumn(0, {.caption = QStringLiteral("Selected"),
                                     .dataField = QStringLiteral("Mark Status"),
                                     .alignment = ui::ColumnAlignment::Centre,
                                     .widthTwips = 750,
                                     .button = true});
    }
    // The data columns only show; the row button is the way to choose. A long note wraps.
    ui::GridColumn column{.caption = strCaption,
                          .dataField = strDataField,
                          .alignment = ui::columnAlignment(QStringView(&chrAlignment, 1)),
                          .locked = blnDataColumn,
                          .wrapText = strCaption == u"Notes"};
    setHundredsWidth(column, intWidth);
    grdSelections->addColumn(intPosition, column);
    cboSelect->addItem(strCaption);
}

// Guards the commands that work on the current line: before the first row or after the last there
// is no record to read a mark from, and without m_selection there is nothing to ask.
bool frmGroupSelect::onRealRow() const
{
    const db::Recordset& rows = datSelections->recordset();
    return m_selection && rows.isOpen() && !rows.bof() && !rows.eof();
}

qint32 frmGroupSelect::selectedCount() const
{
    return m_selection ? m_selection->selectedCount() : 0;
}

void frmGroupSelect::redrawGrid()
{
    // The rows stay where they are; their marks and styles are read again.
    grdSelections->refreshRowStyles();
    grdSelections->viewport()->update();
}

// The count, and the captions of the line and range buttons, from the window's state: the current
// row's mark and the pending range.
void frmGroupSelect::updateControls()
{
    // Written before the row test, so the count is right even when the grid is empty or has no
    // current row.
    lblSelected(0)->setText(QString::number(selectedCount()));
    if (!onRealRow())
        return;
    bool chosen = false;
    try {
        chosen = m_selection->isChosen(datSelections->recordset());
    } catch (const RuntimeError&) {
        // A row another window deleted keeps the captions it had.
        return;
    }
    cmdSelect->setText(chosen ? QStringLiteral("Unselect &Line") : QStringLiteral("Select &Line"));
    // While a range is pending, its direction comes from the line it began on and not from the
    // current one. Begun on an unselected line, it reads "End Range Select" on whichever row the
    // user moves to.
    if (lngRangeStartLine != 0)
        cmdSelectRange->setText(blnRangeSelects ? QStringLiteral("End &Range Select")
                                                : QStringLiteral("End &Range Unselect"));
    else
        cmdSelectRange->setText(chosen ? QStringLiteral("Start &Range Unselect")
                                       : QStringLiteral("Start &Range Select"));
}

// Flips the current line. The Select button and Enter pass true and give up a pending range; a row
// button passes false, so single lines can be changed between the start and end of a range.
void frmGroupSelect::toggleLine(bool dropRange)
{
    db::Recordset& rows = datSelections->recordset();
    // Read once before anything changes, since both the range direction and the choice below
    // depend on the old mark.
    const bool chosen = m_selection->isChosen(rows);
    // A row button leaves a pending range as it stands.
    if (dropRange || lngRangeStartLine == 0)
        blnRangeSelects = !chosen;
    if (dropRange)
        lngRangeStartLine = 0;
    if (chosen)
        m_selection->unchoose(rows);
    else
        m_selection->choose(rows);
    redrawGrid();
}

void frmGroupSelect::cmdSelect_Click()
{
    if (onRealRow())
        toggleLine(true);
}

void frmGroupSelect::rangeCommand()
{
    db::Recordset& rows = datSelections->recordset();
    if (lngRangeStartLine == 0) {
        lngRangeStartLine = m_selection->line(rows);
        blnRangeSelects = !m_selection->isChosen(rows);
        if (blnRangeSelects)
            m_selection->choose(rows);
        else
            m_selection->unchoose(rows);
    } else {
        const qint32 startLine = lngRangeStartLine;
        // Cleared before the range is applied, so an error in applyRange does not leave a
        // half-finished range pending.
        lngRangeStartLine = 0;
        if (m_selection->line(rows) != startLine) {
            m_selection->applyRange(rows, startLine, blnRangeSelects);
            // The range works directly on the recordset, so the data control is told to take up
            // its position afterwards.
            datSelections->repositioned();
        }
    }
    redrawGrid();
}

void frmGroupSelect::cmdSelectRange_Click()
{
    if (onRealRow())
        rangeCommand();
}

// Column 0 is the "Selected" button. With Shift held at the mouse press it starts or ends a range,
// otherwise it flips the one line.
void frmGroupSelect::grdSelections_ButtonClick(int column)
{
    if (column != 0 || !onRealRow())
        return;
    if (blnShiftClick)
        rangeCommand();
    else
        toggleLine(false);
}

void frmGroupSelect::wholeSourceCommand(bool selects)
{
    ui::letPendingEventsRun();
    // Running the pending events may have deactivated and so unloaded the window, which resets
    // m_selection; going on would use a selection that is gone.
    if (isUnloading())
        return;
    // Acting on the whole source replaces a pending range, and the direction is set to match what
    // was just done.
    blnRangeSelects = selects;
    lngRangeStartLine = 0;
    if (selects)
        m_selection->chooseAll();
    else
        m_selection->unchooseAll();
    redrawGrid();
}

void frmGroupSelect::cmdSelectAll_Click()
{
    // With every row already selected there is nothing to do, and the equality also covers an
    // empty source, where both counts are 0.
    if (!m_selection || !datSelections->recordset().isOpen() ||
        m_selection->selectedCount() == datSelections->recordset().recordCount())
        return;
    wholeSourceCommand(true);
}

void frmGroupSelect::cmdUnselectAll_Click()
{
    if (!m_selection || m_selection->selectedCount() == 0)
        return;
    wholeSourceCommand(false);
}

// The setting belongs to the selection object, so without one the tick changes nothing but the
// box.
void frmGroupSelect::chkAlwaysAll_Click()
{
    if (m_selection)
        m_selection->setAlwaysAll(chkAlwaysAll->isChecked());
}

// Goes to the next selected row in the current direction; a miss turns the direction round without
// moving the control. With rows 2 and 5 selected and the grid on 5, a forward search misses, and
// the next click searches backward and lands on 2.
void frmGroupSelect::cmdFindSelected_Click()
{
    db::Recordset& rows = datSelections->recordset();
    if (!rows.isOpen())
        return;
    if (rows.recordCount() > 0) {
        if (blnFindBackward)
            rows.findPrevious(chosenCriterion);
        else
            rows.findNext(chosenCriterion);
    }
    // The empty case is tested first because no search has run then, and noMatch would not
    // describe this click.
    if (rows.recordCount() == 0 || rows.noMatch())
        blnFindBackward = !blnFindBackward;
    else
        datSelections->repositioned();
}

void frmGroupSelect::cmdPosition_Click(int index)
{
    // Index 1 is the last-row button and 0 the first-row button, as built in the constructor.
    moveToEnd(*datSelections, index == 1);
}

void frmGroupSelect::cmdToolBarHelp_Click()
{
    shell::ShowHelpContext(helpContextGroupSelection);
}

// For a deletion source the answer decides: No returns to the window with its selections, Yes
// deletes and closes, and Cancel reports that nothing was deleted and closes. For other sources
// the window simply closes.
void frmGroupSelect::cmdExit_Click()
{
    if (isDeletionSource(lblSourceObject->text())) {
        ui::beep();
        // The third button, Cancel, is the default, so pressing Enter by habit deletes nothing.
        const ui::Answer answer =
            ui::msgBox(countOf(selectedCount(), QStringLiteral("list"), QStringLiteral("lists")) +
                           QStringLiteral(" will be deleted.  Select 'Yes' to proceed, 'No' to edit the "
                                          "selections or 'Cancel' to exit without deleting any lists."),
                       ui::Buttons::YesNoCancel, ui::Icon::Critical, QString(), ui::DefaultButton::Third);
        if (answer == ui::Answer::No)
            return;
        if (answer == ui::Answer::Yes) {
            // The window closes whatever the deletion met: the lists deleted so far stay deleted.
            try {
                DeleteSelectedLists();
            } catch (const RuntimeError& error) {
                showHandlerError(error);
            }
        } else {
            ui::beep();
            ui::msgBox(QStringLiteral("Function canceled- no lists were deleted."), ui::Buttons::OK,
                       ui::Icon::Information, QStringLiteral("Process Completed"));
        }
    }
    Unload(ui::UnloadMode::Code);
}

void frmGroupSelect::txtSearch_KeyDown(int& keyCode, int)
{
    // The answer is not used: keys other than the arrows need nothing here and are dealt with on
    // key up.
    stepWithArrowKey(*datSelections, keyCode);
}

void frmGroupSelect::txtSearch_KeyUp(int& keyCode, int)
{
    // The step was made on key down. Searching now would take the rows away from it and back to a
    // match for the text.
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown)
        return;
    // Enter does what the Select button does, so a found row can be marked without leaving the
    // search box.
    if (keyCode == ui::vbKeyReturn) {
        cmdSelect_Click();
        return;
    }
    // Searching on key up means the box already contains the character just typed.
    searchFor(txtSearch->text());
}

// The offset of 1 skips the "Selected" column: combo entry 0 searches grid column 1.
// strLastMatchText is kept in the window so that the next keystroke can build on it.
void frmGroupSelect::searchFor(const QString& text)
{
    // No column chosen searches the marks of the "Selected" column.
    searchGridColumn(*datSelections, *grdSelections, cboSelect->listIndex() + 1, text, strLastMatchText);
}

} // namespace vesk::finders
