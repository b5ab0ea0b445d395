// The statistics window's controls: created with their design captions, bound to the item's fields and
// arranged on the window and its pages.

#include <algorithm>

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>

#include "finders/FinderPanel.h"
#include "items/ItemWindowFrame.h"
#include "itemstats/ActivityGridModel.h"
#include "itemstats/frmItemStats.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"

namespace vesk::itemstats {

namespace {

// A 3-D panel whose caption is a figure the window shows.
QLabel* displayPanel(QWidget* parent, QStringView name, const QString& caption = {})
{
    QLabel* panel = ui::named<QLabel>(parent, name, caption);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

// The width a par box needs to show "9,999.99" in its own font. buildOrderPage uses it as a floor
// for both the smallest and the largest width of a box, so a larger font widens the boxes instead
// of cutting the figure.
int parFigureWidth(const QWidget& box)
{
    // The frame and the box's own margins at both sides.
    constexpr int margins = 8;
    return box.fontMetrics().horizontalAdvance(QStringLiteral("9,999.99")) + margins;
}

// Unlike displayPanel, this gives the label no object name: the Order page adds each one to a
// control array and finds it by its index there.
QLabel* figure(QWidget* parent, const QString& caption = {})
{
    auto* label = new QLabel(caption, parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

// Wraps a page so that it fills the tab while there is room and scrolls once the tab is smaller
// than the page's minimum size. The scroll area owns the content from setWidget on, and has no
// parent itself until it is added to the tab strip.
QWidget* scrollingPage(QWidget* content)
{
    auto* page = new QScrollArea;
    page->setWidget(content);
    // Without this the content would keep its own size and leave the rest of a larger tab empty.
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    return page;
}

} // namespace

// The control pointers have no initial value in the class, so the order of the steps matters: each
// builder must run before anything that uses its controls. The bindings need the name box from
// buildHeader, the data control and the hidden boxes; layOutWindow needs the finder, the tool bar,
// the tabs and the help panel; the handlers are connected when all of these exist.
frmItemStats::frmItemStats(QWidget* parent)
    : ItemWindowForm(parent, thisForm, finders::FinderWindow::ItemStatistics, designSize)
{
    setWindowTitle(QStringLiteral("Item Statistics Window"));
    ui::setHelpContextId(this, helpContextItemStats);
    // A starting text that is no record number; an opener replaces it with the number of the item
    // to show.
    lblCallingItem->setText(QStringLiteral("lblCallingItem"));

    buildPickList();
    buildHeader();
    VSIndexStats = ui::named<ui::TabStrip>(this, u"VSIndexStats");
    // The pages must be added in the order of the Tab enum, whose values also index
    // tabHelpContexts: Order is 0 and Costs is 5. A page inserted in between needs its place in
    // the enum and in the help table as well.
    VSIndexStats->addTab(scrollingPage(buildOrderPage()), QStringLiteral("&1 Order"));
    VSIndexStats->addTab(scrollingPage(buildActivityPage()), QStringLiteral("&2 Activity"));
    VSIndexStats->addTab(buildPurchasePage(), QStringLiteral("&3 Purchase"));
    VSIndexStats->addTab(buildSalesPage(), QStringLiteral("&4 Sales"));
    VSIndexStats->addTab(buildProductionPage(), QStringLiteral("&5 Production"));
    VSIndexStats->addTab(buildCostsPage(), QStringLiteral("&6 Costs"));
    // An explicit minimum overrides the one Qt derives from the pages, so a wide page can't keep
    // the window from being made smaller. It is 1 because Qt takes 0 as no minimum set.
    VSIndexStats->setMinimumSize(1, 1);
    // The strip starts with the Order tab's help, 40210, while the window around it has 40200.
    ui::setHelpContextId(VSIndexStats, tabHelpContexts[OrderTab]);

    fraAutoHelp = items::buildAutoHelp(this, QStringLiteral("Auto Help"), 585);

    datToolBarItem = ui::named<ui::DataControl>(this, u"datToolBarItem");
    datToolBarItem->hide();
    buildHiddenTextBoxes();
    // The par levels and the standard order are bound through the hidden boxes, which hold the
    // stored figures. The Order page's own boxes are left unbound because they work in the display
    // unit: with a factor of 12 a stored 2 shows as 24, and a binding would write the 24 into the
    // record.
    datToolBarItem->bind(txtNameName, QStringLiteral("Item Name"));
    datToolBarItem->bind(txtMinPar, QStringLiteral("Min Par Level"));
    datToolBarItem->bind(txtMaxPar, QStringLiteral("Max Par Level"));
    datToolBarItem->bind(txtStdOrd, QStringLiteral("Standard Order"));
    layOutWindow();
    connectHandlers();
}

frmItemStats::~frmItemStats() = default;

// buildItemFinder returns the panel and hands its two buttons back through finderButtons; they are
// copied to the members because the structure ends with this method.
void frmItemStats::buildPickList()
{
    items::ItemFinderButtons finderButtons;
    fraPickListGrid = items::buildItemFinder(this, QStringLiteral("Item S&ort"), finderButtons, 1);
    cmdPickListInsert = finderButtons.insert;
    cmdPickListSize = finderButtons.size;
    fraPickListGrid->grdPickList().setToolTip(QStringLiteral("Doubleclick to select a record."));
    // The finder serves the items alone: there is no table to edit.
    fraPickListGrid->cmdPickListEdit().hide();
}

void frmItemStats::buildHeader()
{
    fraToolBar = ui::named<ui::ToolBar>(this, u"fraToolBar");
    using Group = ui::ToolBar::Group;
    cmdToolBarNew = fraToolBar->addButton(Group::Left, u"cmdToolBarNew", QStringLiteral("&New"),
                                          QStringLiteral("Make new item records."));
    cmdToolBarPrint = fraToolBar->addButton(Group::Left, u"cmdToolBarPrint", QStringLiteral("&Print"),
                                            QStringLiteral("Disabled in this version."));
    cmdToolBarDelete = fraToolBar->addButton(Group::Left, u"cmdToolBarDelete", QStringLiteral("&Delete"),
                                             QStringLiteral("Delete this item record."));
    cmdToolBarTools = fraToolBar->addButton(Group::Left, u"cmdToolBarTools", QStringLiteral("&Tools"),
                                            QStringLiteral("Disabled in this version."));
    cmdToolBarRecipe = fraToolBar->addButton(Group::Middle, u"cmdToolBarRecipe", QStringLiteral("&Recipe"),
                                             QStringLiteral("Open the item recipe window."));
    cmdToolBarViewMain = fraToolBar->addButton(Group::Middle, u"cmdToolBarViewMain", QStringLiteral("&Main"),
                                               QStringLiteral("Open the item main window."));
    cmdToolBarMore = fraToolBar->addButton(Group::Middle, u"cmdToolBarMore", QStringLiteral("Extr&as"),
                                           QStringLiteral("Open the item extras window."));
    cmdToolBarHelp = fraToolBar->addButton(Group::Middle, u"cmdToolBarHelp", QStringLiteral("&Help"),
                                           QStringLiteral("Disabled in this version."));
    cmdToolBarExit = fraToolBar->addButton(Group::Middle, u"cmdToolBarExit", QStringLiteral("E&xit"),
                                           QStringLiteral("Close this window."));
    // Called after the last addButton, when all nine buttons are there to be narrowed.
    fraToolBar->narrowButtonsToCaptions();
    // A child of the window and not of the tool bar; layOutWindow places it beside the bar.
    fraItemNumber = displayPanel(this, u"fraItemNumber", QStringLiteral("Number"));
    fraItemNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // 1140 twips are 76 pixels at 96 dots per inch, since a twip is 1/1440 inch.
    fraItemNumber->setFixedWidth(ui::twipsToPixels(1140));

    fraNameGroup = ui::named<QFrame>(this, u"fraNameGroup");
    txtNameName = ui::named<ui::TextBox>(fraNameGroup, u"txtNameName");
    txtNameName->setMaxLength(25);
    cboDisplayUnits = ui::named<ui::ComboBox>(fraNameGroup, u"cboDisplayUnits");
    // Lets both boxes shrink below their preferred width, so the name group doesn't set a lower
    // limit to the window's width.
    for (QWidget* control : std::initializer_list<QWidget*>{txtNameName, cboDisplayUnits})
        control->setMinimumWidth(1);
    auto* nameName = ui::named<QLabel>(fraNameGroup, u"lblNameName", QStringLiteral("Name:"));
    nameName->setBuddy(txtNameName);
    auto* displayUnits =
        ui::named<QLabel>(fraNameGroup, u"lblOrderDisplayUnits", QStringLiteral("Display Units:"));
    displayUnits->setBuddy(cboDisplayUnits);
    // The captions keep their own width and the boxes share the rest 3 to 2: of 500 pixels the
    // name gets about 300 and the units 200.
    auto* layout = new QHBoxLayout(fraNameGroup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nameName);
    layout->addWidget(txtNameName, 3);
    layout->addWidget(displayUnits);
    layout->addWidget(cboDisplayUnits, 2);
}

// Both halves of the page share one grid. Columns 0 to 2 hold caption, quantity and dollars,
// column 3 is a gap, columns 4 and 5 hold the par captions and boxes, and column 6 takes the spare
// width. The variable line counts the grid rows down the left half and is then set back to 1 for
// the right half.
QWidget* frmItemStats::buildOrderPage()
{
    auto* page = new QWidget;
    fraOrder = ui::named<QGroupBox>(page, u"fraOrder", QStringLiteral("All Quantities in"));
    // At the left the summary and the last order under it, at the right the par levels.
    auto* grid = new QGridLayout(fraOrder);
    // Narrow side margins leave the par boxes the room for figures of thousands.
    const QMargins margins = grid->contentsMargins();
    grid->setContentsMargins(4, margins.top(), 4, margins.bottom());
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    lblOrderQtyHead = ui::named<QLabel>(fraOrder, u"lblOrderQtyHead", QStringLiteral("Quantity"));
    auto* dollarHead = ui::named<QLabel>(fraOrder, u"lblOrderDollarHead", QStringLiteral("Dollars"));
    for (QLabel* head : {lblOrderQtyHead, dollarHead})
        head->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    grid->addWidget(lblOrderQtyHead, 0, 1);
    grid->addWidget(dollarHead, 0, 2);
    // Each row: its caption, its quantity (the row's number times ten plus 1) and its dollars (plus 2).
    const std::initializer_list<std::tuple<int, int, const char*>> rows{{100, 10, "On Hand MM/DD/YYYY:"},
                                                                        {3, 11, "Transferred: -"},
                                                                        {6, 12, "Raw Waste: -"},
                                                                        {9, 13, "Sold: -"},
                                                                        {12, 14, "Used: -"},
                                                                        {15, 15, "Received: +"},
                                                                        {18, 16, "Estimated On Hand Now:"}};
    int line = 1;
    // The entry {3, 11, "Transferred: -"} puts its caption at index 3, its quantity at 111 and its
    // dollars at 112. On Hand has caption 100 beside figures 101 and 102. A new row needs numbers
    // that clash with none of these, as captions and figures share one array.
    for (const auto& [captionIndex, row, caption] : rows) {
        grid->addWidget(lblOrderSummary.add(captionIndex, new QLabel(QString::fromLatin1(caption), fraOrder)),
                        line, 0);
        grid->addWidget(lblOrderSummary.add(row * 10 + 1, figure(fraOrder)), line, 1);
        grid->addWidget(lblOrderSummary.add(row * 10 + 2, figure(fraOrder)), line, 2);
        ++line;
    }
    grid->setRowMinimumHeight(line++, ui::twipsToPixels(120));
    // The heading takes index 3 because 0, 1 and 2 of this array are the caption, quantity and
    // dollars of the received row.
    grid->addWidget(lblOrderLastOrderRecd.add(3, new QLabel(QStringLiteral("Last Order"), fraOrder)), line++,
                    0);
    const std::initializer_list<std::tuple<ui::ControlArray<QLabel>*, const char*>> lastRows{
        {&lblOrderLastOrderRecd, "Rec'd on MM/DD/YYYY:"},
        {&lblOrderLastOrderPlaced, "Placed on MM/DD/YYYY:"}};
    // Both arrays use the same indexes, 0 caption, 1 quantity and 2 dollars, so one loop can fill
    // either.
    for (const auto& [labels, caption] : lastRows) {
        grid->addWidget(labels->add(0, new QLabel(QString::fromLatin1(caption), fraOrder)), line, 0);
        grid->addWidget(labels->add(1, figure(fraOrder)), line, 1);
        grid->addWidget(labels->add(2, figure(fraOrder)), line, 2);
        ++line;
    }
    // Line is now 12, an empty row that takes the spare height and keeps the rows above it
    // together at the top.
    grid->setRowStretch(line, 1);

    txtOrderMinPar = ui::named<ui::TextBox>(fraOrder, u"txtOrderMinPar");
    txtOrderMaxPar = ui::named<ui::TextBox>(fraOrder, u"txtOrderMaxPar");
    txtOrderStdOrd = ui::named<ui::TextBox>(fraOrder, u"txtOrderStdOrd");
    fraOrderBuildToPar = displayPanel(fraOrder, u"fraOrderBuildToPar");
    fraOrderBuildToMaxPar = displayPanel(fraOrder, u"fraOrderBuildToMaxPar");
    const std::initializer_list<std::pair<const char*, QWidget*>> parRows{
        {"Minimum Par:", txtOrderMinPar},
        {"Build-to-Min-Par:", fraOrderBuildToPar},
        {"Maximum Par:", txtOrderMaxPar},
        {"Build-to-Max-Par:", fraOrderBuildToMaxPar},
        {"Standard Order:", txtOrderStdOrd}};
    grid->setColumnMinimumWidth(3, ui::twipsToPixels(60));
    line = 1;
    for (const auto& [caption, control] : parRows) {
        auto* label = new QLabel(QString::fromLatin1(caption), fraOrder);
        label->setBuddy(control);
        // Wide enough for a par in the thousands with its thousands separator, in the font the box
        // shows.
        control->setMinimumWidth(std::max(ui::twipsToPixels(750), parFigureWidth(*control)));
        // These two panels leave the loop early and so get no maximum width, which could cut their
        // longer texts.
        if (control == fraOrderBuildToPar || control == fraOrderBuildToMaxPar) {
            // A quantity to build stands under its caption, across the caption's column and the
            // boxes', as wide as what it shows: "Above Min. Par" is wider than a box, and the page
            // has no room beside the boxes at the window's design width.
            grid->addWidget(label, line++, 4, 1, 2);
            // The alignment keeps the panel at its own width at the right edge; without it the
            // panel would fill both columns.
            grid->addWidget(control, line++, 4, 1, 2, Qt::AlignRight);
            continue;
        }
        // The same floor as for the minimum keeps the maximum from falling below it. At 96 dots
        // per inch, a figure width of 70 pixels lets the box range from 70 to 93, and one of 110
        // fixes it at 110.
        control->setMaximumWidth(std::max(ui::twipsToPixels(1400), parFigureWidth(*control)));
        grid->addWidget(label, line, 4);
        grid->addWidget(control, line++, 5);
    }
    for (ui::TextBox* entry : {txtOrderMinPar, txtOrderMaxPar, txtOrderStdOrd}) {
        entry->setMaxLength(11);
        entry->setAlignment(Qt::AlignRight);
    }
    for (QLabel* panel : {fraOrderBuildToPar, fraOrderBuildToMaxPar})
        panel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // With a stretch on this empty column alone, spare width collects at the right edge instead of
    // pulling captions and figures apart.
    grid->setColumnStretch(6, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->addWidget(fraOrder, 1);
    return page;
}

// Puts the period captions and dates in a grid of their own above the table. They stay over their
// columns because both parts start with the same row head width and divide the remaining width
// evenly, so a change to one part's widths must be made in the other too.
QWidget* frmItemStats::buildActivityPage()
{
    auto* page = new QWidget;
    fraPricing = ui::named<QGroupBox>(page, u"fraPricing");
    lblActivityUnits = ui::named<QLabel>(fraPricing, u"lblActivityUnits", QStringLiteral("Units"));
    grdActivity = ui::named<QTableView>(fraPricing, u"grdActivity");
    // The view doesn't take ownership in setModel; the model is deleted with the grid because the
    // grid is its parent.
    m_activity = new ActivityGridModel(grdActivity);
    grdActivity->setModel(m_activity);
    grdActivity->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdActivity->setSelectionMode(QAbstractItemView::NoSelection);
    grdActivity->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A heading wider than its column ("Current Qty") takes two lines rather than being cut.
    grdActivity->horizontalHeader()->setDefaultAlignment(Qt::Alignment(Qt::AlignCenter | Qt::TextWordWrap));
    // Room for two lines of text and 6 pixels more: a font 16 pixels high gives 38.
    grdActivity->horizontalHeader()->setFixedHeight(
        2 * grdActivity->horizontalHeader()->fontMetrics().height() + 6);
    // The eleven rows fit the page at the window's design size.
    grdActivity->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // A font 16 pixels high gives rows of 20, so eleven rows take 220.
    grdActivity->verticalHeader()->setDefaultSectionSize(grdActivity->fontMetrics().height() + 4);
    // The row heads' column is as wide as the widest head ("Transferred:").
    const QFontMetrics rowHeadMetrics(grdActivity->verticalHeader()->font());
    const int headMargin = 2 * grdActivity->style()->pixelMetric(QStyle::PM_HeaderMargin) + 2;
    // The least width, 70 pixels at 96 dots per inch; the loop raises it to the longest row head
    // plus its margins.
    int rowHeadWidth = ui::twipsToPixels(1050);
    for (const auto& category : activityCategories())
        rowHeadWidth =
            std::max(rowHeadWidth,
                     rowHeadMetrics.horizontalAdvance(QString::fromLatin1(category.rowHead)) + headMargin);
    grdActivity->verticalHeader()->setFixedWidth(rowHeadWidth);
    // Lets the columns go on shrinking with a narrow window, where the style's own minimum would
    // stop them.
    grdActivity->horizontalHeader()->setMinimumSectionSize(1);

    // The periods above their two columns each, beside the units.
    auto* periods = new QGridLayout;
    periods->setContentsMargins(0, 0, 0, 0);
    periods->setColumnMinimumWidth(0, rowHeadWidth);
    periods->addWidget(lblActivityUnits, 0, 0, 2, 1);
    const char* const periodCaptions[] = {"Current Period", "Prior Period", "YTD Period"};
    // Period 1 has its caption at index 1 and its dates at 11, period 3 at 3 and 13. The captions'
    // array counts from 0, hence the minus 1.
    for (int period = 1; period <= 3; ++period) {
        QLabel* caption = lblActivityPeriods.add(
            period, new QLabel(QString::fromLatin1(periodCaptions[period - 1]), fraPricing));
        QLabel* dates =
            lblActivityDates.add(10 + period, new QLabel(QStringLiteral("MM/DD/YY - MM/DD/YY"), fraPricing));
        // A narrow window puts a period's dates on two lines.
        for (QLabel* label : {caption, dates}) {
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            label->setMinimumWidth(1);
        }
        periods->addWidget(caption, 0, period);
        periods->addWidget(dates, 1, period);
        // Equal stretch gives each period a third of the width, matching the evenly stretched
        // columns below.
        periods->setColumnStretch(period, 1);
    }
    auto* layout = new QVBoxLayout(fraPricing);
    layout->addLayout(periods);
    layout->addWidget(grdActivity, 1);

    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->setContentsMargins(4, 4, 4, 4);
    pageLayout->addWidget(fraPricing, 1);
    return page;
}

// These boxes exist only as ends for the data control's bindings. Their frame is hidden, so they
// stay invisible without being hidden one by one. They must be made before the constructor binds
// them.
void frmItemStats::buildHiddenTextBoxes()
{
    fraInvisibles = ui::named<QFrame>(this, u"fraInvisibles");
    fraInvisibles->hide();
    txtMinPar = ui::named<ui::TextBox>(fraInvisibles, u"txtMinPar");
    txtMaxPar = ui::named<ui::TextBox>(fraInvisibles, u"txtMaxPar");
    txtStdOrd = ui::named<ui::TextBox>(fraInvisibles, u"txtStdOrd");
    auto* layout = new QVBoxLayout(fraInvisibles);
    for (ui::TextBox* box : {txtMinPar, txtMaxPar, txtStdOrd})
        layout->addWidget(box);
}

// Reads the control members as they stand, so it must run after the builders and after
// datToolBarItem is created. The named initializers must keep the order in which the structure
// declares its members, or the code won't compile.
void frmItemStats::layOutWindow()
{
    items::layOutItemWindow(*this, {.finder = fraPickListGrid,
                                    .toolBar = fraToolBar,
                                    .besideToolBar = fraItemNumber,
                                    .header = fraNameGroup,
                                    .tabs = VSIndexStats,
                                    .autoHelp = fraAutoHelp,
                                    .unseen = {datToolBarItem, fraInvisibles}});
}

// Follows the window from the finder through the name and the units to the tabs, then the three
// Order entries from top to bottom. The build quantities are labels that take no typing and are
// left out.
void frmItemStats::setKeyboardOrder()
{
    const std::initializer_list<QWidget*> order{&fraPickListGrid->cboPickListSort(),
                                                &fraPickListGrid->txtPickListFind(),
                                                txtNameName,
                                                cboDisplayUnits,
                                                VSIndexStats,
                                                txtOrderMinPar,
                                                txtOrderMaxPar,
                                                txtOrderStdOrd};
    items::setKeyboardOrder(order);
}

} // namespace vesk::itemstats
