#include "supporting/frmItemSupportingFiles.h"

#include <algorithm>

#include <QAbstractEventDispatcher>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QStyle>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/FinderRoom.h"
#include "finders/FinderWindow.h"
#include "finders/PickListColumns.h"
#include "finders/PickListFind.h"
#include "finders/SelectionWindow.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextColour.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"
#include "supporting/LookupGrids.h"
#include "supporting/core/FieldHelp.h"
#include "supporting/core/LookupGridLayouts.h"

namespace vesk::supporting {

namespace {

using enum SupportingTab;

constexpr int MaxWidthGrowth = 4500;
// The finder's panel: its width at the standard size after a pick (narrow) and after the window's
// resize or the size button (normal), and the size button's wide finder.
constexpr int NarrowFinderTwips = 1815;
constexpr int NormalFinderTwips = 1935;
constexpr int WideFinderTwips = 6275;
constexpr ui::HelpTopic VendorPickListHelp = 20007;
constexpr ui::HelpTopic PosLinksHelp = 80040;
constexpr int ReportClassColumn = 2;
constexpr int PeriodTypeColumn = 1;
const QString ReportClassesSource = QStringLiteral("SELECT * FROM [Report Classes]");

// The message of a change that the move of a table refused to save.
void reportIncompleteChange()
{
    ui::msgBox(QStringLiteral("Your last change was invalid or incomplete so it was not saved."),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Incomplete Supporting Table Change"));
}

void reportUntrapped(const RuntimeError& error)
{
    ui::msgBox(QStringLiteral("'") + error.description() +
                   QStringLiteral("' error in frmItemSupportingFiles."),
               ui::Buttons::OK, ui::Icon::Critical, QStringLiteral("Untrapped Error"));
}

} // namespace

frmItemSupportingFiles::frmItemSupportingFiles(QWidget* parent)
    : Form(parent), fraToolBar(ui::named<ui::ToolBar>(this, u"fraToolBar")),
      cmdToolBarNew(fraToolBar->addButton(ui::ToolBar::Group::Left, u"cmdToolBarNew", QStringLiteral("&New"),
                                          QStringLiteral("Add a new record to this table."))),
      cmdToolBarDelete(fraToolBar->addButton(ui::ToolBar::Group::Left, u"cmdToolBarDelete",
                                             QStringLiteral("&Delete"),
                                             QStringLiteral("Delete the current record of this table."))),
      cmdToolBarPrint(fraToolBar->addButton(ui::ToolBar::Group::Left, u"cmdToolBarPrint",
                                            QStringLiteral("&Print"),
                                            QStringLiteral("Print listings of the supporting tables."))),
      cmdToolBarExit(fraToolBar->addButton(ui::ToolBar::Group::Middle, u"cmdToolBarExit",
                                           QStringLiteral("E&xit"), QStringLiteral("Close this window."))),
      cmdToolBarHelp(fraToolBar->addButton(ui::ToolBar::Group::Middle, u"cmdToolBarHelp",
                                           QStringLiteral("&Help"), QStringLiteral("Open the help manual."))),
      VSIndexMain(ui::named<ui::TabStrip>(this, u"VSIndexMain")),
      grdReportClasses(ui::named<ui::DataGrid>(this, u"grdReportClasses")),
      grdStockClasses(ui::named<ui::DataGrid>(this, u"grdStockClasses")),
      grdProductClasses(ui::named<ui::DataGrid>(this, u"grdProductClasses")),
      grdLocations(ui::named<ui::DataGrid>(this, u"grdLocations")),
      grdUnitNames(ui::named<ui::DataGrid>(this, u"grdUnitNames")),
      grdUseUnits(ui::named<ui::DataGrid>(this, u"grdUseUnits")),
      grdPeriodTypes(ui::named<ui::DataGrid>(this, u"grdPeriodTypes")),
      grdTimePeriods(ui::named<ui::DataGrid>(this, u"grdTimePeriods")),
      grdAccounts(ui::named<ui::DataGrid>(this, u"grdAccounts")),
      grdPOSTypes(ui::named<ui::DataGrid>(this, u"grdPOSTypes")),
      grdPrefRanks(ui::named<ui::DataGrid>(this, u"grdPrefRanks")),
      datReportClasses(ui::named<ui::DataControl>(this, u"datReportClasses")),
      datStockClasses(ui::named<ui::DataControl>(this, u"datStockClasses")),
      datProductClasses(ui::named<ui::DataControl>(this, u"datProductClasses")),
      datLocations(ui::named<ui::DataControl>(this, u"datLocations")),
      datUnitNames(ui::named<ui::DataControl>(this, u"datUnitNames")),
      datUseUnits(ui::named<ui::DataControl>(this, u"datUseUnits")),
      datPeriodTypes(ui::named<ui::DataControl>(this, u"datPeriodTypes")),
      datTimePeriods(ui::named<ui::DataControl>(this, u"datTimePeriods")),
      datToolBar(ui::named<ui::DataControl>(this, u"datToolBar")),
      datAccounts(ui::named<ui::DataControl>(this, u"datAccounts")),
      datPOSTypes(ui::named<ui::DataControl>(this, u"datPOSTypes")),
      datPrefRanks(ui::named<ui::DataControl>(this, u"datPrefRanks")),
      fraVendor(ui::named<QFrame>(this, u"fraVendor")),
      txtVendorID(ui::named<ui::TextBox>(fraVendor, u"txtVendorID")),
      fraPickList(ui::named<QFrame>(this, u"fraPickList")),
      fraPickListGrid(new finders::FinderPanel(fraPickList)),
      fraPickListControls(ui::named<QFrame>(fraPickListGrid, u"fraPickListControls")),
      cmdPickListInsert(ui::clickable<QPushButton>(this, fraPickListControls, u"cmdPickListInsert",
                                                   &frmItemSupportingFiles::TakePickListRecord,
                                                   QStringLiteral("Insert"))),
      cmdPickListSize(ui::clickable<QPushButton>(this, fraPickListControls, u"cmdPickListSize",
                                                 &frmItemSupportingFiles::cmdPickListSize_Click,
                                                 QStringLiteral("Size"))),
      fraQuestionMark(ui::named<QLabel>(this, u"fraQuestionMark")),
      fraAutoHelp(ui::named<QLabel>(this, u"fraAutoHelp"))
{
    setWindowTitle(QStringLiteral("Item Supporting Files Window"));
    m_grids = {grdReportClasses, grdStockClasses, grdProductClasses, grdLocations,
               grdUnitNames,     grdUseUnits,     grdPeriodTypes,    grdTimePeriods,
               nullptr,          grdAccounts,     grdPOSTypes,       grdPrefRanks};
    m_data = {datReportClasses, datStockClasses, datProductClasses, datLocations, datUnitNames, datUseUnits,
              datPeriodTypes,   datTimePeriods,  datToolBar,        datAccounts,  datPOSTypes,  datPrefRanks};

    // The finder: this window's own buttons in place of the kit's edit button. They carry no access
    // key: Alt with a letter belongs to the main menu.
    fraPickListGrid->setObjectName(QStringLiteral("fraPickListGrid"));
    fraPickListGrid->cmdPickListEdit().hide();
    cmdPickListInsert->setToolTip(QStringLiteral("Click to get the above selected record."));
    cmdPickListSize->setToolTip(QStringLiteral("Click to expand or contract the finder size."));
    finder().txtPickListFind().setToolTip(QStringLiteral("Type search words including wildcards * or ?."));
    auto* finderButtons = new QHBoxLayout(fraPickListControls);
    finderButtons->setContentsMargins(0, 0, 0, 0);
    finderButtons->addWidget(cmdPickListInsert);
    finderButtons->addWidget(cmdPickListSize);
    finder().buttonRow().addWidget(fraPickListControls);
    auto* finderFrame = new QVBoxLayout(fraPickList);
    finderFrame->setContentsMargins(4, 4, 4, 4);
    finderFrame->addWidget(new finders::FinderRoom(*fraPickListGrid, fraPickList));
    fraPickList->setFrameShape(QFrame::StyledPanel);

    // One page per table, in tab order; the vendor page holds the vendor form.
    const QStringList captions = joinedTabCaptions().split(u'|');
    for (const SupportingTable& table : supportingTables()) {
        const int index = tabIndex(table.tab);
        QFrame* page = fraGrid.add(index, new QFrame(VSIndexMain));
        auto* pageLayout = new QVBoxLayout(page);
        pageLayout->setContentsMargins(2, 2, 2, 2);
        if (ui::DataGrid* grid = gridOf(table.tab)) {
            grid->setParent(page);
            setUpLookupGrid(*grid, table.tab);
            dataOf(table.tab).bindGrid(grid);
            pageLayout->addWidget(grid);
        } else {
            fraVendor->setParent(page);
            pageLayout->addWidget(fraVendor);
        }
        VSIndexMain->addTab(page, captions[index]);
    }

    buildVendorForm();

    // The tables' data controls lie on one spot; the current table's is shown.
    auto* navigators = new QHBoxLayout;
    navigators->setContentsMargins(0, 0, 0, 0);
    for (ui::DataControl* data : m_data) {
        data->setMinimumWidth(ui::twipsToPixels(2400));
        data->hide();
        navigators->addWidget(data);
    }
    navigators->addStretch(1);

    fraQuestionMark->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxQuestion).pixmap(24, 24));
    fraAutoHelp->setText(QStringLiteral("Auto Help"));
    fraAutoHelp->setFrameShape(QFrame::StyledPanel);
    fraAutoHelp->setWordWrap(true);
    fraAutoHelp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    fraAutoHelp->setMinimumHeight(ui::twipsToPixels(600));
    fraAutoHelp->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* help = new QHBoxLayout;
    help->addWidget(fraQuestionMark, 0, Qt::AlignTop);
    help->addWidget(fraAutoHelp, 1);

    // The tool bar narrows with the window down to its standard width.
    for (QPushButton* button :
         {cmdToolBarNew, cmdToolBarDelete, cmdToolBarPrint, cmdToolBarExit, cmdToolBarHelp})
        button->setMinimumWidth(1);
    auto* tables = new QVBoxLayout;
    tables->addWidget(fraToolBar);
    tables->addWidget(VSIndexMain, 1);
    tables->addLayout(navigators);
    tables->addLayout(help);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(fraPickList);
    layout->addLayout(tables, 1);
    // The finder's room is the window's to size; the tables take what is left.
    VSIndexMain->setMinimumWidth(1);
    fraPickList->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFinderWidth(NormalFinderTwips, FinderWidth::Normal);

    ui::on(this, VSIndexMain, &ui::TabStrip::clicked, &frmItemSupportingFiles::VSIndexMain_Click);
    for (const SupportingTable& table : supportingTables()) {
        const SupportingTab tab = table.tab;
        if (tab == VendorCustomer)
            continue;
        ui::on(this, gridOf(tab), &ui::DataGrid::RowColChange,
               [this, tab](int lastRow, int) { grid_RowColChange(tab, lastRow); });
        ui::on(this, &dataOf(tab), &ui::DataControl::Reposition, [this, tab] { ShowTablePosition(tab); });
        connectGridRules(tab);
    }
    ui::on(this, datToolBar, &ui::DataControl::Reposition, &frmItemSupportingFiles::datToolBar_Reposition);
    ui::on(this, cmdToolBarNew, &QPushButton::clicked, &frmItemSupportingFiles::cmdToolBarNew_Click);
    ui::on(this, cmdToolBarDelete, &QPushButton::clicked, &frmItemSupportingFiles::cmdToolBarDelete_Click);
    ui::on(this, cmdToolBarPrint, &QPushButton::clicked, &frmItemSupportingFiles::cmdToolBarPrint_Click);
    ui::on(this, cmdToolBarExit, &QPushButton::clicked, &frmItemSupportingFiles::cmdToolBarExit_Click);
    ui::on(this, cmdToolBarHelp, &QPushButton::clicked, &frmItemSupportingFiles::cmdToolBarHelp_Click);

    ui::on(this, &finder().cboPickListSort(), &ui::ComboBox::clicked,
           &frmItemSupportingFiles::cboPickListSort_Click);
    ui::on(this, &finder().grdPickList(), &ui::DataGrid::DblClick,
           &frmItemSupportingFiles::TakePickListRecord);
    ui::on(this, &finder().grdPickList(), &ui::DataGrid::GotFocus,
           [this] { ShowFieldHelp(QStringLiteral("grdPickList")); });
    ui::on(this, &finder().datPickList(), &ui::DataControl::Reposition, [this] {
        finder().datPickList().setCaption(QString::number(finder().grdPickList().displayedRow()));
    });
    ui::onKeyDown(&finder().txtPickListFind(), [this](int& keyCode, int shift) {
        runHandler([&] { txtPickListFind_KeyDown(keyCode, shift); });
    });
    ui::onKeyUp(&finder().txtPickListFind(), [this](int& keyCode, int shift) {
        runHandler([&] { txtPickListFind_KeyUp(keyCode, shift); });
    });
    // Focus and double-clicks of the text boxes and the sort list come through the window's filter.
    for (QWidget* control :
         std::initializer_list<QWidget*>{&finder().txtPickListFind(), &finder().cboPickListSort()})
        control->installEventFilter(this);
}

frmItemSupportingFiles::~frmItemSupportingFiles() = default;

SupportingTab frmItemSupportingFiles::currentTab() const
{
    return tabAt(std::clamp(VSIndexMain->currentTab(), 0, SupportingTabCount - 1));
}

int frmItemSupportingFiles::gridColumnOf(SupportingTab tab) const
{
    const ui::DataGrid* grid = gridOf(tab);
    return grid ? grid->currentColumn() : -1;
}

bool frmItemSupportingFiles::hasCurrentRecord(SupportingTab tab) const
{
    const db::Recordset& rows = dataOf(tab).recordset();
    return rows.isOpen() && rows.recordCount() > 0 && !rows.bof() && !rows.eof();
}

void frmItemSupportingFiles::Form_Load()
{
    QScopedValueRollback loading(m_loading, true);
    m_widenedForColumns = false;
    shell::sizeOnLoad(*this, designSize());
    Form_Resize();

    blnWindowOpening = true;
    // The tables are read through the session's connection to the company database, so that what
    // other windows write shows here at once.
    for (const SupportingTable& table : supportingTables()) {
        ui::DataControl& data = dataOf(table.tab);
        data.setDatabase(shell::session().dbCompany);
        data.setRecordSource(QString::fromUtf8(table.recordSource));
        data.refresh();
    }
    finder().datPickList().setDatabase(shell::session().dbCompany);
    datReportClasses->show();
}

void frmItemSupportingFiles::Form_Activate()
{
    if (!m_placed) {
        m_placed = true;
        keepWithinWorkspace();
    }
    setKeyboardOrder();
    holdHandOver();
    ShowCurrentTable();
}

void frmItemSupportingFiles::Form_Deactivate()
{
    leaveWindow();
}

// A vendor the form cannot store keeps the window open, with what the user typed, for the user to mend.
void frmItemSupportingFiles::Form_Unload(bool& cancel)
{
    cancel = !leaveWindow();
}

// The vendor on the form is stored first, as any road out of it stores it; refused, nothing moves and
// nothing is taken away. Then the form is left, a new vendor nobody typed in with it, and the tables go
// back to their required rows, the vendors to their first.
bool frmItemSupportingFiles::leaveWindow()
{
    m_handOverHeld = false;
    if (!storeVendorForm())
        return false;
    dropUntypedNewVendor(true);
    if (!ReturnTablesToRequiredRows())
        return true;
    try {
        datToolBar->moveFirst();
    } catch (const RuntimeError&) {
        // An empty vendor table has no first row.
    }
    return true;
}

// The workspace places a new window beside the ones it holds, which can leave part of a window this
// large outside the main window; it opens where all of it shows, moved as little as that takes.
void frmItemSupportingFiles::keepWithinWorkspace()
{
    QMdiSubWindow* frame = subWindow();
    QWidget* area = frame ? frame->parentWidget() : nullptr;
    if (!area)
        return;
    const QRect room = area->rect();
    QPoint place = frame->pos();
    place.setX(std::max(0, std::min(place.x(), room.width() - frame->width())));
    place.setY(std::max(0, std::min(place.y(), room.height() - frame->height())));
    if (place != frame->pos())
        frame->move(place);
}

// The keyboard order of the window's controls, as the window sets it at each activation.
void frmItemSupportingFiles::setKeyboardOrder()
{
    QWidget* previous = &finder().cboPickListSort();
    for (QWidget* next : std::initializer_list<QWidget*>{&finder().txtPickListFind(),
                                                         txtVendorID,
                                                         txtVendorClass,
                                                         txtVendorAccount,
                                                         chkVendorType(0),
                                                         chkVendorType(1),
                                                         txtVendorReferenceDate,
                                                         cmdVendorNotes,
                                                         txtVendorFirstName,
                                                         txtVendorLastName,
                                                         txtVendorCompany,
                                                         txtVendorAddress1,
                                                         txtVendorAddress2,
                                                         txtVendorCity,
                                                         txtVendorState,
                                                         txtVendorZip,
                                                         txtVendorPhoneAC,
                                                         txtVendorPhone,
                                                         txtVendorFaxAC,
                                                         txtVendorFax,
                                                         cmdToolBarNew,
                                                         cmdToolBarDelete,
                                                         cmdToolBarPrint,
                                                         cmdToolBarExit,
                                                         cmdToolBarHelp,
                                                         cmdPickListInsert,
                                                         cmdPickListSize,
                                                         txtVendorNotepad}) {
        setTabOrder(previous, next);
        previous = next;
    }
}

void frmItemSupportingFiles::VSIndexMain_Click()
{
    // The change pending on the tab left is stored as leaving its row stores it; refused, the user is
    // taken back to it to put it right.
    if (!m_returningToTab && m_tabShown >= 0 && m_tabShown != VSIndexMain->currentTab() &&
        !leaveTable(tabAt(m_tabShown))) {
        const QScopedValueRollback returning(m_returningToTab, true);
        VSIndexMain->setCurrentTab(m_tabShown);
        return;
    }
    // The caller's choice of tab ends its opening: a held hand-over goes to this tab's table.
    m_handOverHeld = false;
    ShowCurrentTable();
}

bool frmItemSupportingFiles::leaveTable(SupportingTab tab)
{
    if (ui::DataGrid* grid = gridOf(tab))
        return grid->leaveRow(ui::RecordAction::Update);
    try {
        return datToolBar->storeRecord();
    } catch (const RuntimeError& error) {
        bool handled = false;
        datToolBar_Error(error, handled);
        if (!handled)
            showHandlerError(error);
        return false;
    }
}

void frmItemSupportingFiles::ShowCurrentTable()
{
    // No events are let through here: Qt paints when the step returns, and a yield would let queued
    // clicks run inside the half-done step.
    ShowRecordNavigators();
    for (ui::DataControl* data : m_data)
        data->hide();
    m_tabShown = VSIndexMain->currentTab();
    const SupportingTab tab = currentTab();
    ui::setHelpContextId(this, supportingTable(tab).helpNumber);

    if (tab == VendorCustomer) {
        ui::setHelpContextId(VSIndexMain->tabBar(), VendorPickListHelp);
        shell::session().strPickListContext = QStringLiteral("txtVendorVendor");
        datToolBar->show();
        ShowFieldHelp(QStringLiteral("txtVendorVendor"));
        fillSortChoices(FinderTable::VendorCustomer);
        datToolBar_Reposition();
        return;
    }

    ui::DataGrid* grid = gridOf(tab);
    if (tab == POSLinks)
        ui::setHelpContextId(VSIndexMain->tabBar(), PosLinksHelp);
    dataOf(tab).show();
    if (tab == POSLinks)
        fillPosModuleList();
    lockRequiredRow(tab);
    grid->setFocus();
    switch (tab) {
    case ReportClasses:
    case StockClasses:
    case ProductClasses:
        ShowCellHelp(tab);
        FillClassSortChoices();
        break;
    case Locations:
        FillLocationSortChoices();
        break;
    case UnitNames:
        FillUnitNameSortChoices();
        break;
    case Measures:
        ShowMeasureCellHelp();
        FillMeasureSortChoices();
        break;
    case PeriodTypes:
        ShowPeriodTypeCellHelp();
        FillPeriodTypeSortChoices();
        break;
    case TimePeriods:
        ShowTimePeriodCellHelp();
        fillSortChoices(FinderTable::TimePeriods);
        break;
    case LedgerAccount:
        fillSortChoices(FinderTable::LedgerAccount);
        break;
    case POSLinks:
        // The cell step also chooses the finder's table by the column.
        ShowPOSTypeCellHelp();
        break;
    case PreferenceRanks:
        ShowPrefRanksCellHelp();
        fillSortChoices(FinderTable::PreferenceRanks);
        break;
    case VendorCustomer:
        break;
    }
    ShowTablePosition(tab);
}

// The module list is filled anew at every visit of the tab, so it holds the modules the import reads.
void frmItemSupportingFiles::fillPosModuleList()
{
    const int moduleColumn = grdPOSTypes->columnOfField(u"Module");
    if (moduleColumn < 0)
        return;
    ui::GridColumn column = grdPOSTypes->column(moduleColumn);
    column.valueItems.clear();
    for (const ValueEntry& module : valueListEntries(ValueList::PosModules))
        column.valueItems.push_back({module.value, module.shown});
    grdPOSTypes->setColumn(moduleColumn, column);
}

// The data control's caption: the current row's place among the rows the grid shows, counted from 1,
// and the table's number of rows, as in 3 of 12.
void frmItemSupportingFiles::ShowTablePosition(SupportingTab tab)
{
    if (tab == VendorCustomer) {
        datToolBar_Reposition();
        return;
    }
    const db::Recordset& rows = dataOf(tab).recordset();
    if (!rows.isOpen())
        return;
    // The new row below the records is no record yet: it counts none of them. The records are those
    // the grid shows, a row just stored or deleted included.
    const ui::DataGrid* grid = gridOf(tab);
    const QString place =
        grid->isOnAddNewRow() ? QStringLiteral("New") : QString::number(grid->displayedRow() + 1);
    dataOf(tab).setCaption(place + QStringLiteral(" of ") +
                           QString::number(grid->recordsetModel().recordRowCount()));
}

void frmItemSupportingFiles::saveTable(SupportingTab tab)
{
    if (ui::DataGrid* grid = gridOf(tab)) {
        grid->saveRow();
        return;
    }
    if (!dataOf(tab).storeRecord())
        throw db::DbError::of(db::dberr::ActionCancelled);
}

void frmItemSupportingFiles::locateInTable(SupportingTab tab, const QString& criterion)
{
    saveTable(tab);
    ui::DataControl& data = dataOf(tab);
    if (!data.recordset().isOpen())
        return;
    data.recordset().findFirst(criterion);
    data.repositioned();
}

bool frmItemSupportingFiles::ReturnTablesToRequiredRows()
{
    for (const RequiredRow& required : requiredRowsInOrder()) {
        // A change the table refuses to save stops the return here; the tables after it keep their rows.
        try {
            saveTable(required.tab);
        } catch (const RuntimeError& error) {
            // Only a change the table's own checks kept is incomplete; a refusal of the database is
            // told with its own words.
            if (error.number() == db::dberr::ActionCancelled)
                reportIncompleteChange();
            else
                reportUntrapped(error);
            return false;
        }
        try {
            locateInTable(required.tab, QString::fromUtf8(required.criterion));
        } catch (const RuntimeError& error) {
            reportUntrapped(error);
            return false;
        }
    }
    return true;
}

void frmItemSupportingFiles::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmItemSupportingFiles::Form_Resize()
{
    const std::optional<QSize> gain = shell::keepDesignSize(*this, designSize());
    if (!gain)
        return;
    // Up to 4500 twips of extra width go to the finder; the tables take the rest.
    intWidthGrowth = std::min(gain->width(), MaxWidthGrowth);
    setFinderWidth(intWidthGrowth + NormalFinderTwips, FinderWidth::Normal);
}

void frmItemSupportingFiles::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    // Only a double-click on the background, not on a control.
    if (!childAt(event->position().toPoint()))
        shell::returnToDesignSize(*this, designSize());
}

bool frmItemSupportingFiles::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (watched == &finder().txtPickListFind())
            runHandler([this] { txtPickListFind_GotFocus(); });
        else if (watched == &finder().cboPickListSort())
            runHandler([this] { ShowFieldHelp(QStringLiteral("cboPickListSort")); });
    } else if (event->type() == QEvent::MouseButtonDblClick && watched == &finder().txtPickListFind()) {
        runHandler([this] { TakePickListRecord(); });
        return true;
    } else if (event->type() == QEvent::MouseButtonDblClick && txtVendorNotepad &&
               watched == txtVendorNotepad->viewport()) {
        runHandler([this] { txtVendorNotepad_DblClick(); });
        return true;
    }
    return Form::eventFilter(watched, event);
}

void frmItemSupportingFiles::ShowFieldHelp(const QString& strControlName)
{
    // No help row shows an empty panel, never the text of whatever row the shared cursor was on.
    fraAutoHelp->setText(FindFieldHelp(shell::session().rsEntrySettings, strControlName));
}

void frmItemSupportingFiles::grid_RowColChange(SupportingTab tab, int lastRow)
{
    if (m_loading)
        return;
    if (gridOf(tab)->currentRow() != lastRow)
        ShowTablePosition(tab);
    lockRequiredRow(tab);
    // The grids of the other tabs move only when the window moves their tables (returning them to
    // their required rows, a hand-over): their cells are no one's to help with, and a finder rebuilt
    // for them would store its sort in the row of the finder the current tab shows.
    if (tab == currentTab())
        ShowCellHelp(tab);
}

// The current cell's help; on the Locations, Time Periods and POS Links grids the finder then lists
// what the column takes: report classes for a location's or a link's report class, period types for
// a time period's type, the tab's own table elsewhere.
void frmItemSupportingFiles::ShowCellHelp(SupportingTab tab)
{
    if (currentTab() == tab && blnWindowOpening)
        blnWindowOpening = false;
    if (blnWindowOpening)
        return;
    const int column = gridColumnOf(tab);
    const QString help = cellHelpName(tab, column);
    switch (tab) {
    case Locations:
        if (!help.isEmpty())
            ShowFieldHelp(help);
        if (column == ReportClassColumn)
            FillClassSortChoices();
        else if (column >= 0 && column < ReportClassColumn)
            FillLocationSortChoices();
        break;
    case TimePeriods:
        if (column == 0)
            ShowFieldHelp(help);
        if (column == PeriodTypeColumn)
            FillPeriodTypeSortChoices();
        else
            fillSortChoices(FinderTable::TimePeriods);
        if (column != 0 && !help.isEmpty())
            ShowFieldHelp(help);
        break;
    case POSLinks:
        if (help.isEmpty())
            return;
        ShowFieldHelp(help);
        if (column != ReportClassColumn)
            FillPOSTypeSortChoices();
        else if (!finder().datPickList().recordSource().left(30).startsWith(ReportClassesSource,
                                                                            Qt::CaseInsensitive))
            FillClassSortChoices();
        break;
    default:
        if (!help.isEmpty())
            ShowFieldHelp(help);
        break;
    }
}

// The rows of the window's own controls in the entry settings remember each finder table's sort.
void frmItemSupportingFiles::fillSortChoices(FinderTable table, bool reduceToClassSorts)
{
    const FinderTableEntry& entry = finderTable(table);
    ui::ComboBox& sorts = finder().cboPickListSort();
    sorts.clear();
    sorts.addItems(entry.sortChoices);
    db::Recordset& settings = shell::session().rsEntrySettings;
    settings.findFirst(QStringLiteral("[Source] = '") + QString::fromUtf8(entry.entrySource) + u'\'');
    int sort = 0;
    if (!settings.noMatch()) {
        const Value stored = settings.value(u"Pick List Sort");
        if (!stored.isNull())
            sort = stored.toInteger();
    }
    if (reduceToClassSorts)
        sort %= 2;
    // A sort the list does not offer (a row edited by hand) chooses the first.
    if (sort < 0 || sort >= sorts.count())
        sort = 0;
    // Selecting runs the rebuild, also for the entry the list had.
    sorts.setListIndex(sort);
}

void frmItemSupportingFiles::FillClassSortChoices()
{
    if (const std::optional<FinderTable> table = finderTableFor(currentTab(), gridColumnOf(currentTab())))
        fillSortChoices(*table, true);
}

void frmItemSupportingFiles::FillLocationSortChoices()
{
    fillSortChoices(FinderTable::Locations);
}

void frmItemSupportingFiles::FillUnitNameSortChoices()
{
    fillSortChoices(FinderTable::UnitNames);
}

void frmItemSupportingFiles::FillMeasureSortChoices()
{
    fillSortChoices(FinderTable::Measures);
}

void frmItemSupportingFiles::FillPeriodTypeSortChoices()
{
    fillSortChoices(FinderTable::PeriodTypes);
}

void frmItemSupportingFiles::FillPOSTypeSortChoices()
{
    fillSortChoices(FinderTable::POSLinks);
}

void frmItemSupportingFiles::cboPickListSort_Click()
{
    const SupportingTab tab = currentTab();
    if (tab == VendorCustomer && blnWindowOpening)
        blnWindowOpening = false;
    if (blnWindowOpening)
        return;
    finder().txtPickListFind().clear();
    const std::optional<FinderTable> table = finderTableFor(tab, gridColumnOf(tab));
    if (!table)
        return;
    const FinderTableEntry& entry = finderTable(*table);
    db::Recordset& settings = shell::session().rsEntrySettings;
    const QString entrySource = QString::fromUtf8(entry.entrySource);
    settings.findFirst(QStringLiteral("[Source] = '") + entrySource + u'\'');
    finder().lblPickListSort().setText(QString::fromUtf8(entry.sortCaption));

    const std::optional<QString> criterion = positioningCriterion(*table);
    if (const FinderSort* sort = finderSort(*table, finder().cboPickListSort().listIndex()))
        buildPickList(*sort);
    ShowPickListPanel();

    // From here a step that fails is skipped and the next one runs.
    if (criterion) {
        try {
            finders::locate(finder().datPickList(), *criterion);
        } catch (const RuntimeError&) {
        }
    }
    try {
        // Found again by its key: the help panel moves the shared settings cursor in between.
        finders::EnsureEntrySetting(entrySource);
        settings.edit();
        settings.setValue(u"Pick List Sort", Value(qint16(finder().cboPickListSort().listIndex())));
        settings.update();
    } catch (const RuntimeError&) {
    }
}

// The criterion the finder table and its pick list are positioned with: the value an item window
// handed over, when the table takes it (the table moves to it and the hand-over is done), else the
// table's current value; nothing when there is none.
std::optional<QString> frmItemSupportingFiles::positioningCriterion(FinderTable table)
{
    const FinderTableEntry& entry = finderTable(table);
    const QString prefix = keyPrefixOf(table);
    const QString keyField = QString::fromUtf8(entry.keyField);
    std::optional<QString> criterion;
    if (!m_handOverHeld && acceptsHandOver(table, tag())) {
        criterion = prefix + finders::QuoteSQLLike(lblCallingItem->text());
        locateInTable(entry.home, *criterion);
        setTag(QString());
    } else if (table == FinderTable::VendorCustomer) {
        criterion = prefix + finders::QuoteSQLLike(txtVendorID->text());
    } else if (table == FinderTable::ReportClassesColumn) {
        ui::DataGrid* grid = gridOf(currentTab());
        if (grid && dataOf(ReportClasses).recordset().isOpen() &&
            dataOf(ReportClasses).recordset().recordCount() > 0 && grid->currentRow() >= 0) {
            Value reportClass = grid->columnValue(ReportClassColumn);
            criterion = prefix + finders::QuoteSQLLike(reportClass);
        }
    } else if (hasCurrentRecord(entry.home)) {
        Value current = dataOf(entry.home).recordset().value(keyField);
        criterion = prefix + finders::QuoteSQLLike(current);
    }
    // The Report Classes tab's pick list follows the class the table shows, also when a handed-over
    // text found none.
    if (table == FinderTable::ReportClassesTab && hasCurrentRecord(ReportClasses)) {
        Value name = datReportClasses->recordset().value(u"Name");
        criterion = prefix + finders::QuoteSQLLike(name);
    }
    return criterion;
}

void frmItemSupportingFiles::buildPickList(const FinderSort& sort)
{
    finders::bindToCompany(finder().datPickList(), sort.sql);
    qint16 position = 1;
    for (const FinderColumn& column : sort.columns) {
        const Value width = column.defaultWidth ? Value(QString()) : Value(qint32(column.width));
        finders::AddPickListColumn(finder(), position++, Value(QString::fromUtf8(column.heading)), width,
                                   Value(column.rightAligned ? "R" : "L"),
                                   Value(QString::fromUtf8(column.field)));
    }
    finder().lblPickListFind().setText(sort.finderCaption);
}

void frmItemSupportingFiles::setFinderWidth(int widthTwips, FinderWidth kind)
{
    // While the user makes the window narrower than its least size the growth is negative.
    m_finderWidthTwips = std::max(0, widthTwips);
    finders::FinderRoom& room = *finders::FinderRoom::of(*fraPickListGrid);
    const int pixels = ui::twipsToPixels(m_finderWidthTwips);
    if (kind == FinderWidth::Normal) {
        room.setRoomWidth(roomBesideTable(pixels));
        // The grids measure their rows once they are laid out at their new widths.
        QTimer::singleShot(0, this, [this, pixels, twips = m_finderWidthTwips] {
            if (m_finderWidthTwips == twips)
                finders::FinderRoom::of(*fraPickListGrid)->setRoomWidth(roomBesideTable(pixels));
        });
    } else if (kind == FinderWidth::Narrow)
        room.setFinderWidth(pixels);
    else
        fraPickListGrid->setFixedWidth(pixels);
}

// The widths were set for smaller fonts. The finder's room at the window's width: its set width, less
// what the current table lacks to show its columns whole, where the window's growth covers it (a table
// that would not show whole with all of it leaves the finder its set width). Measured when the window
// is resized only: between two resizes the room keeps its width whatever the tables and the finder
// show, and a table wider than its share scrolls.
int frmItemSupportingFiles::roomBesideTable(int set) const
{
    const ui::DataGrid* grid = gridOf(currentTab());
    const QWidget& room = *finders::FinderRoom::of(*fraPickListGrid);
    if (!isVisible() || !grid || !grid->isVisible())
        return set;
    const int least = std::max(0, set - ui::twipsToPixels(std::max(0, intWidthGrowth)));
    // The table's width with the room at `set`, and what its columns then lack.
    const int beside = grid->viewport()->width() + room.width() - set;
    const int lacking = std::max(0, grid->wholeColumnsWidth() - beside);
    return set - lacking >= least ? set - lacking : set;
}

// Opened on the vendor form, the window widens once, where the workspace has room, for the vendors
// finder to show its columns whole (the finder takes the window's growth beside the form); from then on
// it keeps its size until the user changes it.
void frmItemSupportingFiles::widenForColumnsOnce()
{
    if (m_widenedForColumns)
        return;
    m_widenedForColumns = true;
    if (gridOf(currentTab()))
        return;
    QTimer::singleShot(0, this, [this] {
        const ui::DataGrid& grid = finder().grdPickList();
        if (grid.isVisible())
            shell::widenBy(*this, grid.wholeColumnsWidth() - grid.viewport()->width());
    });
}

void frmItemSupportingFiles::ShowPickListPanel()
{
    setFinderWidth(intWidthGrowth + NarrowFinderTwips, FinderWidth::Narrow);
    widenForColumnsOnce();
    finder().grdPickList().show();
    fraPickListControls->show();
    finder().cboPickListSort().show();
    for (QWidget* control : std::initializer_list<QWidget*>{
             cmdPickListInsert, cmdPickListSize, &finder().lblPickListSort(), &finder().cboPickListSort(),
             &finder().lblPickListFind(), &finder().txtPickListFind()})
        ui::setTextColour(control, Qt::black);
}

void frmItemSupportingFiles::ShowRecordNavigators()
{
    datToolBar->hide();
    datStockClasses->hide();
    if (currentTab() == StockClasses)
        datStockClasses->show();
    else if (currentTab() == VendorCustomer)
        datToolBar->show();
}

// The hand-over of an item window arrives with the activation, before the caller chooses the tab of
// its table: had the table shown at activation taken it, the table asked for would never see it.
void frmItemSupportingFiles::holdHandOver()
{
    m_handOverHeld = !tag().isEmpty();
    if (!m_handOverHeld || m_handOverReleasePosted)
        return;
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    if (!dispatcher) {
        m_handOverHeld = false;
        return;
    }
    // The caller's opening ends when the event loop next waits; a caller that chose the tab already
    // shown changed no tab, and the table shown takes the hand-over then.
    m_handOverReleasePosted = true;
    connect(
        dispatcher, &QAbstractEventDispatcher::aboutToBlock, this,
        [this] {
            QMetaObject::invokeMethod(
                this, [this] { releaseHandOver(); }, Qt::QueuedConnection);
        },
        Qt::SingleShotConnection);
}

void frmItemSupportingFiles::releaseHandOver()
{
    m_handOverReleasePosted = false;
    if (!m_handOverHeld)
        return;
    m_handOverHeld = false;
    if (!tag().isEmpty())
        runHandler([this] { cboPickListSort_Click(); });
}

void frmItemSupportingFiles::TakePickListRecord()
{
    db::Recordset& pick = finder().datPickList().recordset();
    if (!pick.isOpen() || pick.bof() || pick.eof())
        return;
    const SupportingTab tab = currentTab();
    const int column = gridColumnOf(tab);
    // Fill the cell of a grid's report class or period type column, or move the tab's table to the
    // pick; a pick the finder record cannot serve, or a table without rows, does nothing.
    bool fillsCell = false;
    SupportingTab recordTest = tab;
    QString takenField = QString::fromUtf8(supportingTable(tab).keyField);
    if (tab == Locations && column > ReportClassColumn)
        return;
    if ((tab == Locations && column == ReportClassColumn) ||
        (tab == TimePeriods && column == PeriodTypeColumn) ||
        (tab == POSLinks && column == ReportClassColumn)) {
        // A required row ('Not Set', 'UNIV') takes no typing, and no pick either.
        if (isOnRequiredRow(tab))
            return;
        fillsCell = true;
        takenField = QStringLiteral("Name");
        if (tab == TimePeriods)
            recordTest = PeriodTypes;
    }
    const db::Recordset& tested = dataOf(recordTest).recordset();
    if (!tested.isOpen() || tested.recordCount() == 0 || !pick.hasField(takenField))
        return;
    Value taken = pick.value(takenField);

    if (fillsCell) {
        if (gridOf(tab)->currentRow() < 0)
            return;
        gridOf(tab)->setColumnValue(column, taken);
    } else if (tab == VendorCustomer) {
        try {
            // A refusal of the vendor's own checks has been told already.
            if (!datToolBar->storeRecord())
                return;
            locateInTable(tab, keyPrefixOf(FinderTable::VendorCustomer) + finders::QuoteSQLLike(taken));
        } catch (const RuntimeError& error) {
            reportVendorSaveFailure(error);
            return;
        }
    } else {
        locateInTable(tab, u'[' + takenField + QStringLiteral("] Like ") + finders::QuoteSQLLike(taken));
        // A link taken on the POS Links tab leaves the finder as wide as it was.
        if (tab == POSLinks)
            return;
    }
    setFinderWidth(intWidthGrowth + NarrowFinderTwips, FinderWidth::Narrow);
}

void frmItemSupportingFiles::txtPickListFind_GotFocus()
{
    finder().txtPickListFind().setSelection(0, 25);
    ShowFieldHelp(QStringLiteral("txtPickListFind"));
}

// Up and Down step through the finder from the find box, with a beep on landing at either end.
void frmItemSupportingFiles::txtPickListFind_KeyDown(int& keyCode, int)
{
    finders::stepWithArrowKey(finder().datPickList(), keyCode);
}

void frmItemSupportingFiles::txtPickListFind_KeyUp(int& keyCode, int)
{
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown)
        return;
    if (keyCode == ui::vbKeyReturn) {
        TakePickListRecord();
        return;
    }
    const SupportingTab tab = currentTab();
    const std::optional<FinderTable> table = finderTableFor(tab, gridColumnOf(tab));
    if (!table)
        return;
    const QString field = searchFieldOf(*table, finder().cboPickListSort().listIndex());
    if (!field.isEmpty())
        finders::FindInPickList(finder(), field);
}

void frmItemSupportingFiles::cmdPickListSize_Click()
{
    if (m_finderWidthTwips < WideFinderTwips)
        setFinderWidth(WideFinderTwips, FinderWidth::Wide);
    else
        setFinderWidth(intWidthGrowth + NormalFinderTwips, FinderWidth::Normal);
}

} // namespace vesk::supporting
