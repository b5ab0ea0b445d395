#include "finders/frmGroupSelect.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QVBoxLayout>

#include "finders/DeleteSelectedLists.h"
#include "finders/GroupSelectLayouts.h"
#include "finders/PickListColumns.h"
#include "finders/PickListFind.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "shell/Session.h"
#include "shell/WindowOpener.h"

namespace vesk::finders {

namespace {

// The grid's panel at the window's normal size; it grows and shrinks with the window.
constexpr int panelNormalWidth = 7815;
constexpr int panelNormalHeight = 4335;
constexpr int helpContextGroupSelection = 60060;

const QString selectedRowStyle = QStringLiteral("SelectedRow");
const QString unselectedRowStyle = QStringLiteral("UnselectedRow");
const QString chosenCriterion = QStringLiteral("[Mark Status] = 'Y'");

QPushButton* button(const char* objectName, const char* caption, QWidget* parent)
{
    auto* created = new QPushButton(QString::fromUtf8(caption), parent);
    created->setObjectName(QString::fromLatin1(objectName));
    return created;
}

bool isDeletionSource(const QString& source)
{
    return source == u"Lists Selected for Deletion" || source == u"Lists Selected for Deletion by Date";
}

} // namespace

frmGroupSelect::frmGroupSelect(QWidget* parent)
    : Form(parent), lblSource(new QLabel(QStringLiteral("Source Name"), this)),
      fraClassesAvailable(new QFrame(this)), grdSelections(new ui::DataGrid(fraClassesAvailable)),
      datSelections(new ui::DataControl(fraClassesAvailable)),
      cmdSelect(button("cmdSelect", "Select / Unselect &Line", this)),
      cmdSelectRange(button("cmdSelectRange", "Start / End &Range", this)),
      cmdSelectAll(button("cmdSelectAll", "&Select All", this)),
      cmdUnselectAll(button("cmdUnselectAll", "&Unselect All", this)),
      chkAlwaysAll(new QCheckBox(QStringLiteral("S&elect All Regardless"), this)),
      cboSelect(new ui::ComboBox(this)), txtSearch(new ui::TextBox(this)),
      cmdFindSelected(button("cmdFindSelected", "&Find", this)),
      cmdToolBarHelp(button("cmdToolBarHelp", "&Help", this)), cmdExit(button("cmdExit", "E&xit", this))
{
    setWindowTitle(QStringLiteral("Group Selection Window"));
    lblGroup->setText(QStringLiteral("Group"));
    lblSourceObject->setText(QStringLiteral("Source Object"));
    lblSource->setObjectName(QStringLiteral("lblSource"));
    QFont bold = lblSource->font();
    bold.setBold(true);
    lblSource->setFont(bold);
    fraClassesAvailable->setObjectName(QStringLiteral("fraClassesAvailable"));
    fraClassesAvailable->setFrameShape(QFrame::StyledPanel);
    grdSelections->setObjectName(QStringLiteral("grdSelections"));
    datSelections->setObjectName(QStringLiteral("datSelections"));
    datSelections->hide();
    chkAlwaysAll->setObjectName(QStringLiteral("chkAlwaysAll"));
    cboSelect->setObjectName(QStringLiteral("cboSelect"));
    txtSearch->setObjectName(QStringLiteral("txtSearch"));
    lblSelected.add(1, new QLabel(QStringLiteral("Selected:"), this));
    lblSelected.add(0, new QLabel(QStringLiteral("0"), this));
    cmdPosition.add(0, new QPushButton(this))->setIcon(style()->standardIcon(QStyle::SP_MediaSkipBackward));
    cmdPosition.add(1, new QPushButton(this))->setIcon(style()->standardIcon(QStyle::SP_MediaSkipForward));
    cmdPosition(0)->setToolTip(QStringLiteral("First row"));
    cmdPosition(1)->setToolTip(QStringLiteral("Last row"));

    // The panel takes the size the window gives it (Form_Resize) where the window has the room; it never
    // pushes the window larger, which would grow the panel again.
    fraClassesAvailable->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    fraClassesAvailable->setMinimumSize(ui::twipsToPixels(1500, 900));
    auto* panel = new QVBoxLayout(fraClassesAvailable);
    panel->setContentsMargins(2, 2, 2, 2);
    panel->setSpacing(2);
    panel->addWidget(
        new QLabel(QStringLiteral("Click row button to select or unselect a record."), fraClassesAvailable));
    panel->addWidget(grdSelections, 1);
    panel->addWidget(datSelections);
    datSelections->bindGrid(grdSelections);
    grdSelections->setAllowUpdate(false);
    grdSelections->setRowHeightTwips(270);

    // Help and Exit stand at the top, as on the program's tool bars.
    auto* heading = new QHBoxLayout;
    heading->addWidget(lblSource, 1);
    heading->addWidget(lblSelected(1));
    heading->addWidget(lblSelected(0));
    heading->addSpacing(12);
    heading->addWidget(cmdToolBarHelp);
    heading->addWidget(cmdExit);

    auto* commands = new QHBoxLayout;
    for (QWidget* control : std::initializer_list<QWidget*>{cmdSelect, cmdSelectRange, cmdSelectAll,
                                                            cmdUnselectAll, chkAlwaysAll})
        commands->addWidget(control);
    commands->addStretch(1);

    auto* searchColumn = new QLabel(QStringLiteral("Search &Column:"), this);
    searchColumn->setBuddy(cboSelect);
    auto* searchText = new QLabel(QStringLiteral("Search &Text:"), this);
    searchText->setBuddy(txtSearch);
    auto* search = new QHBoxLayout;
    search->addWidget(searchColumn);
    search->addWidget(cboSelect, 1);
    search->addWidget(searchText);
    search->addWidget(txtSearch, 1);
    search->addWidget(cmdFindSelected);
    cmdPosition.forEach([search](int, QPushButton* position) {
        position->setFixedWidth(position->sizeHint().height() + 4);
        search->addWidget(position);
    });

    // Buttons and lists may narrow below their natural width: the window's least size is fixed.
    for (QWidget* control : std::initializer_list<QWidget*>{
             cmdSelect, cmdSelectRange, cmdSelectAll, cmdUnselectAll, chkAlwaysAll, cboSelect, txtSearch,
             cmdFindSelected, cmdToolBarHelp, cmdExit, searchColumn, searchText}) {
        control->setMinimumWidth(1);
        control->setSizePolicy(QSizePolicy::Preferred, control->sizePolicy().verticalPolicy());
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 2, 6, 2);
    layout->setSpacing(2);
    layout->addLayout(heading);
    layout->addWidget(fraClassesAvailable, 1);
    layout->addLayout(commands);
    layout->addLayout(search);

    connect(cmdSelect, &QPushButton::clicked, this, &frmGroupSelect::cmdSelect_Click);
    connect(cmdSelectRange, &QPushButton::clicked, this, &frmGroupSelect::cmdSelectRange_Click);
    connect(cmdSelectAll, &QPushButton::clicked, this, &frmGroupSelect::cmdSelectAll_Click);
    connect(cmdUnselectAll, &QPushButton::clicked, this, &frmGroupSelect::cmdUnselectAll_Click);
    connect(chkAlwaysAll, &QCheckBox::clicked, this, &frmGroupSelect::chkAlwaysAll_Click);
    connect(cmdFindSelected, &QPushButton::clicked, this, &frmGroupSelect::cmdFindSelected_Click);
    cmdPosition.forEach([this](int index, QPushButton* position) {
        connect(position, &QPushButton::clicked, this, [this, index] { cmdPosition_Click(index); });
    });
    connect(cmdToolBarHelp, &QPushButton::clicked, this, &frmGroupSelect::cmdToolBarHelp_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmGroupSelect::cmdExit_Click);
    connect(grdSelections, &ui::DataGrid::ButtonClick, this, &frmGroupSelect::grdSelections_ButtonClick);
    connect(grdSelections, &ui::DataGrid::RowColChange, this, &frmGroupSelect::grdSelections_RowColChange);
    ui::onKeyDown(txtSearch, [this](int& keyCode, int shift) { txtSearch_KeyDown(keyCode, shift); });
    ui::onKeyUp(txtSearch, [this](int& keyCode, int shift) { txtSearch_KeyUp(keyCode, shift); });
    // The row button needs to know whether Shift was held when the mouse went down on the grid.
    grdSelections->viewport()->installEventFilter(this);
}

frmGroupSelect::~frmGroupSelect() = default;

void frmGroupSelect::holdHourglassUntilActivated()
{
    if (!m_openerHourglass)
        m_openerHourglass.emplace();
}

void frmGroupSelect::Form_Load()
{
    datSelections->setDatabase(shell::session().dbCompany);

    int width = intNormalWidth;
    int height = intNormalHeight;
    if (QWidget* main = shell::mainWindow()) {
        const int mainWidth = ui::pixelsToTwips(main->frameGeometry().width());
        const int mainHeight = ui::pixelsToTwips(main->frameGeometry().height());
        if (mainWidth > intNormalWidth)
            width = mainWidth * 3 / 4;
        if (mainHeight > intNormalHeight)
            height = mainHeight * 3 / 4;
    }
    resizeTwips(width, height);
    Form_Resize();

    grdSelections->setRowStyle(selectedRowStyle, {.bold = true});
    grdSelections->setRowStyle(unselectedRowStyle, {.bold = false});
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

    QWidget* previous = cmdSelect;
    for (QWidget* next : std::initializer_list<QWidget*>{
             cmdSelectRange, cmdSelectAll, cmdUnselectAll, chkAlwaysAll, cboSelect, txtSearch,
             cmdFindSelected, cmdToolBarHelp, cmdExit, cmdPosition(0), cmdPosition(1)}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void frmGroupSelect::Form_Activate()
{
    lngRangeStartLine = 0;
    try {
        if (std::optional<GroupSource> source =
                GetSourceDefinition(lblSourceObject->text(), lblSQLFilter->text())) {
            lblSource->setText(source->title);
            strSourceSQL = source->sql();
            const QString layoutName = source->layoutName;
            m_selection.emplace(shell::session().dbCompany, std::move(*source), lblGroup->text());
            chkAlwaysAll->setChecked(m_selection->activate());
            SetSelectionGridLayout(layoutName);
        }
        showCount();
    } catch (const RuntimeError& error) {
        // A source that cannot be shown leaves the commands nothing to work on.
        m_selection.reset();
        m_openerHourglass.reset();
        failed(error);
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
    grdSelections->setFetchRowStyle({});
    grdSelections->removeRowStyle(selectedRowStyle);
    grdSelections->removeRowStyle(unselectedRowStyle);
    m_selection.reset();
    m_openerHourglass.reset();
}

void frmGroupSelect::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmGroupSelect::Form_Resize()
{
    QMdiSubWindow* frame = subWindow();
    if (!frame || frame->isMinimized() || m_resizing)
        return;
    QScopedValueRollback resizing(m_resizing, true);
    int width = ui::pixelsToTwips(frame->width());
    int height = ui::pixelsToTwips(frame->height());
    if (width < intNormalWidth || height < intNormalHeight) {
        resizeTwips(intNormalWidth, intNormalHeight);
        width = ui::pixelsToTwips(frame->width());
        height = ui::pixelsToTwips(frame->height());
    }
    fraClassesAvailable->setMaximumSize(ui::twipsToPixels(panelNormalWidth + width - intNormalWidth,
                                                          panelNormalHeight + height - intNormalHeight));
}

void frmGroupSelect::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    QWidget* main = shell::mainWindow();
    QMdiSubWindow* frame = subWindow();
    if (!main || !frame || childAt(event->position().toPoint()))
        return;
    const int room = ui::twipsToPixels(1000);
    if (main->frameGeometry().height() >= frame->height() + room &&
        main->frameGeometry().width() >= frame->width() + room)
        resizeTwips(intNormalWidth, intNormalHeight);
}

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
    const QString layoutName = strLayoutName.isEmpty() ? lblSourceObject->text() : strLayoutName;
    cboSelect->clear();
    const std::vector<SelectionGridColumn> columns = selectionGridLayout(layoutName);
    for (std::size_t i = 0; i < columns.size(); ++i)
        AddSelectionGridColumn(int(i) + 1, columns[i].caption, columns[i].width, columns[i].alignment,
                               columns[i].dataField, true);
    // Bound once the columns are laid out: a grid bound without columns would first get one per field.
    datSelections->setRecordSource(strSourceSQL);
    datSelections->refresh();
}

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

bool frmGroupSelect::onRealRow() const
{
    const db::Recordset& rows = datSelections->recordset();
    return m_selection && rows.isOpen() && !rows.bof() && !rows.eof();
}

void frmGroupSelect::showCount()
{
    lblSelected(0)->setText(QString::number(m_selection ? m_selection->selectedCount() : 0));
}

void frmGroupSelect::redrawGrid()
{
    // The rows stay where they are; their marks and styles are read again.
    grdSelections->refreshRowStyles();
    grdSelections->viewport()->update();
}

void frmGroupSelect::showCurrentCaptions()
{
    const bool chosen = m_selection->isChosen(datSelections->recordset());
    cmdSelect->setText(chosen ? QStringLiteral("Unselect &Line") : QStringLiteral("Select &Line"));
    if (lngRangeStartLine == 0)
        cmdSelectRange->setText(chosen ? QStringLiteral("Start &Range Unselect")
                                       : QStringLiteral("Start &Range Select"));
}

void frmGroupSelect::failed(const RuntimeError& error)
{
    ui::msgBox(error.description(), ui::Buttons::OK, ui::Icon::Exclamation, windowTitle());
}

void frmGroupSelect::toggleLine(bool dropRange)
{
    db::Recordset& rows = datSelections->recordset();
    try {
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
    } catch (const RuntimeError& error) {
        failed(error);
    }
    showCount();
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
    try {
        const bool chosen = m_selection->isChosen(rows);
        if (lngRangeStartLine == 0) {
            lngRangeStartLine = m_selection->line(rows);
            blnRangeSelects = !chosen;
            cmdSelectRange->setText(blnRangeSelects ? QStringLiteral("End &Range Select")
                                                    : QStringLiteral("End &Range Unselect"));
            if (blnRangeSelects)
                m_selection->choose(rows);
            else
                m_selection->unchoose(rows);
        } else {
            cmdSelectRange->setText(chosen ? QStringLiteral("Start &Range Select")
                                           : QStringLiteral("Start &Range Unselect"));
            const qint32 startLine = lngRangeStartLine;
            lngRangeStartLine = 0;
            if (m_selection->line(rows) != startLine) {
                m_selection->applyRange(rows, startLine, blnRangeSelects);
                datSelections->repositioned();
            }
        }
    } catch (const RuntimeError& error) {
        failed(error);
    }
    showCount();
    redrawGrid();
}

void frmGroupSelect::cmdSelectRange_Click()
{
    if (onRealRow())
        rangeCommand();
}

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
    QApplication::processEvents();
    if (isUnloading())
        return;
    blnRangeSelects = selects;
    lngRangeStartLine = 0;
    cmdSelectRange->setText(selects ? QStringLiteral("Start &Range Unselect")
                                    : QStringLiteral("Start &Range Select"));
    try {
        if (selects)
            m_selection->chooseAll();
        else
            m_selection->unchooseAll();
    } catch (const RuntimeError& error) {
        failed(error);
    }
    cmdSelect->setText(selects ? QStringLiteral("Unselect &Line") : QStringLiteral("Select &Line"));
    showCount();
    redrawGrid();
}

void frmGroupSelect::cmdSelectAll_Click()
{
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

void frmGroupSelect::chkAlwaysAll_Click()
{
    if (!m_selection)
        return;
    try {
        m_selection->setAlwaysAll(chkAlwaysAll->isChecked());
    } catch (const RuntimeError& error) {
        failed(error);
    }
}

void frmGroupSelect::cmdFindSelected_Click()
{
    db::Recordset& rows = datSelections->recordset();
    if (!rows.isOpen())
        return;
    try {
        if (rows.recordCount() > 0) {
            if (blnFindBackward)
                rows.findPrevious(chosenCriterion);
            else
                rows.findNext(chosenCriterion);
        }
        if (rows.recordCount() == 0 || rows.noMatch())
            blnFindBackward = !blnFindBackward;
        else
            datSelections->repositioned();
    } catch (const RuntimeError& error) {
        failed(error);
    }
}

void frmGroupSelect::cmdPosition_Click(int index)
{
    if (!datSelections->recordset().isOpen() || datSelections->recordset().recordCount() == 0)
        return;
    if (index == 0)
        datSelections->moveFirst();
    else
        datSelections->moveLast();
}

void frmGroupSelect::cmdToolBarHelp_Click()
{
    shell::ShowHelpContext(helpContextGroupSelection);
}

void frmGroupSelect::cmdExit_Click()
{
    if (isDeletionSource(lblSourceObject->text())) {
        ui::beep();
        const ui::Answer answer = ui::msgBox(
            lblSelected(0)->text() +
                QStringLiteral(" lists will be deleted.  Select 'Yes' to proceed, 'No' to edit the "
                               "selections or 'Cancel' to exit without deleting any lists."),
            ui::Buttons::YesNoCancel, ui::Icon::Critical, QString(), ui::DefaultButton::Third);
        if (answer == ui::Answer::No)
            return;
        if (answer == ui::Answer::Yes) {
            try {
                DeleteSelectedLists();
            } catch (const RuntimeError& error) {
                failed(error);
            }
        } else {
            ui::beep();
            ui::msgBox(QStringLiteral("Function canceled- no lists were deleted."), ui::Buttons::OK,
                       ui::Icon::Information, QStringLiteral("Process Completed"));
        }
    }
    Unload(ui::UnloadMode::Code);
}

void frmGroupSelect::grdSelections_RowColChange()
{
    if (!onRealRow())
        return;
    try {
        showCurrentCaptions();
    } catch (const RuntimeError&) {
        // A row another window deleted keeps the captions it had.
    }
}

void frmGroupSelect::txtSearch_KeyDown(int& keyCode, int)
{
    if (keyCode != ui::vbKeyUp && keyCode != ui::vbKeyDown)
        return;
    db::Recordset& rows = datSelections->recordset();
    if (!rows.isOpen() || rows.recordCount() == 0)
        return;
    try {
        if (keyCode == ui::vbKeyUp) {
            rows.movePrevious();
            if (rows.bof())
                rows.moveFirst();
            if (rows.absolutePosition() == 0)
                ui::beep();
        } else {
            rows.moveNext();
            if (rows.eof())
                rows.moveLast();
            if (rows.absolutePosition() == rows.recordCount() - 1)
                ui::beep();
        }
        datSelections->repositioned();
    } catch (const RuntimeError&) {
        // A move that fails leaves the row where it was.
    }
}

void frmGroupSelect::txtSearch_KeyUp(int& keyCode, int)
{
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown)
        return;
    if (keyCode == ui::vbKeyReturn) {
        cmdSelect_Click();
        return;
    }
    searchFor(txtSearch->text());
}

void frmGroupSelect::searchFor(const QString& text)
{
    db::Recordset& rows = datSelections->recordset();
    if (!rows.isOpen() || rows.recordCount() == 0 || grdSelections->columnCount() == 0)
        return;
    // No column chosen searches the marks of the "Selected" column.
    const int column = cboSelect->listIndex() + 1;
    if (column >= grdSelections->columnCount())
        return;
    const QString field = u'[' + grdSelections->column(column).dataField + u']';
    try {
        if (findStartingWith(rows, field, text, strLastMatchText))
            datSelections->repositioned();
    } catch (const RuntimeError& error) {
        failed(error);
    }
}

} // namespace vesk::finders
