// The extras window's controls: created with their design captions, bound to the item's fields and
// arranged on the window and its two pages.

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/FinderPanel.h"
#include "items/ItemWindowFrame.h"
#include "itemstats/core/LedgerAccounts.h"
#include "itemstats/frmItemExtras.h"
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

// Makes a label that looks like a field but cannot be typed into, for values the window only
// shows.
QLabel* sunkenPanel(QWidget* parent, QStringView name, const QString& caption = {})
{
    QLabel* panel = ui::named<QLabel>(parent, name, caption);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

} // namespace

// The order of the steps matters. The page builders create the boxes that bindFields ties to the
// data control, so pages and data control come first. The layout then takes the finished parts,
// and the handlers are connected last, when no control they touch is missing.
frmItemExtras::frmItemExtras(QWidget* parent)
    : ItemWindowForm(parent, thisForm, finders::FinderWindow::ItemExtras, designSize)
{
    setWindowTitle(QStringLiteral("Item Extras Window"));
    ui::setHelpContextId(this, helpContextItemExtras);
    lblCallingItem->setText(QStringLiteral("lblCallingItem"));

    buildPickList();
    buildHeader();
    VSIndexMain = ui::named<ui::TabStrip>(this, u"VSIndexMain");
    // The pages go in by the order of the Tab enum, accounts 0 and calculator 1, because handlers
    // compare currentTab with those values.
    VSIndexMain->addTab(buildAccountsPage(), QStringLiteral("&1 Ledger Accounts"));
    VSIndexMain->addTab(buildYieldPage(), QStringLiteral("&2 Yield Calculator"));
    VSIndexMain->setMinimumSize(1, 1);
    // The first tab's help topic is set by hand; VSIndexMain_Click replaces it when the user
    // changes tabs.
    ui::setHelpContextId(VSIndexMain, tabHelpContexts[AccountsTab]);
    fraAutoHelp = items::buildAutoHelp(this, QStringLiteral("Auto Help"), 585);
    datToolBarItem = ui::named<ui::DataControl>(this, u"datToolBarItem");
    // The control serves as the link to the record and is not shown; moving between items is done
    // from the finder.
    datToolBarItem->hide();
    bindFields();
    layOutWindow();
    connectHandlers();
}

frmItemExtras::~frmItemExtras() = default;

void frmItemExtras::buildPickList()
{
    items::ItemFinderButtons finderButtons;
    // buildItemFinder fills finderButtons as it builds. The two buttons are copied to members
    // below because connectHandlers needs them after this local is gone.
    fraPickListGrid = items::buildItemFinder(this, QStringLiteral("Item S&ort"), finderButtons, 1);
    cmdPickListInsert = finderButtons.insert;
    cmdPickListSize = finderButtons.size;
    fraPickListGrid->grdPickList().setToolTip(QStringLiteral("Doubleclick to select a record."));
    // An empty caption goes with the item list, which has nothing to edit; the account and measure
    // layouts bring captions of their own.
    fraPickListGrid->setEditCaption(QString());
}

void frmItemExtras::buildHeader()
{
    Panel3D6 = ui::named<ui::ToolBar>(this, u"Panel3D6");
    using Group = ui::ToolBar::Group;
    // Shortens the button table below to one entry each. An ampersand in a caption marks the Alt
    // key, as the x in "E&xit".
    auto add = [this](Group group, QStringView name, const char* caption, const char* tip) {
        return Panel3D6->addButton(group, name, QString::fromLatin1(caption), QString::fromLatin1(tip));
    };
    cmdToolBarNew = add(Group::Left, u"cmdToolBarNew", "&New", "Make new item records.");
    cmdToolBarPrint = add(Group::Left, u"cmdToolBarPrint", "&Print", "Disabled in this version.");
    cmdToolBarDelete = add(Group::Left, u"cmdToolBarDelete", "&Delete", "Delete this item record.");
    cmdToolBarTools = add(Group::Left, u"cmdToolBarTools", "&Tools", "Disabled in this version.");
    cmdToolBarViewMain = add(Group::Middle, u"cmdToolBarViewMain", "&Main", "Open the item main window.");
    cmdToolBarViewStats =
        add(Group::Middle, u"cmdToolBarViewStats", "&Stats", "Open the item statistics window.");
    cmdToolBarRecipe = add(Group::Middle, u"cmdToolBarRecipe", "&Recipe", "Open the item recipe window.");
    cmdToolBarHelp = add(Group::Middle, u"cmdToolBarHelp", "&Help", "Disabled in this version.");
    cmdToolBarExit = add(Group::Middle, u"cmdToolBarExit", "E&xit", "Close this window.");
    // Comes after the last button, since the widths are taken from the captions of the buttons
    // already there.
    Panel3D6->narrowButtonsToCaptions();
    fraItemNumber = sunkenPanel(this, u"fraItemNumber", QStringLiteral("Number"));
    fraItemNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fraItemNumber->setFixedWidth(ui::twipsToPixels(1140));

    fraNameGroup = ui::named<QFrame>(this, u"fraNameGroup");
    txtNameName = ui::named<ui::TextBox>(fraNameGroup, u"txtNameName");
    txtNameName->setMaxLength(25);
    txtNameName->setMinimumWidth(1);
    fraNameType = sunkenPanel(fraNameGroup, u"fraNameType");
    fraNameReportClass = sunkenPanel(fraNameGroup, u"fraNameReportClass");
    auto* nameName = ui::named<QLabel>(fraNameGroup, u"lblNameName", QStringLiteral("Name:"));
    nameName->setBuddy(txtNameName);
    auto* layout = new QHBoxLayout(fraNameGroup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(nameName);
    // The name and the two panels share spare width 3 to 2 to 2, so the name gains most when the
    // window grows.
    layout->addWidget(txtNameName, 3);
    layout->addWidget(fraNameType, 2);
    layout->addWidget(fraNameReportClass, 2);
}

QWidget* frmItemExtras::buildAccountsPage()
{
    // Built without a parent and returned; the constructor hands the page to the tab strip.
    auto* page = ui::named<QWidget>(nullptr, u"fraAccounts");
    auto* left = ui::named<QGroupBox>(page, u"Panel3D4");
    auto* right = ui::named<QGroupBox>(page, u"Panel3D3");
    auto* leftGrid = new QGridLayout(left);
    auto* rightGrid = new QGridLayout(right);
    // Both grids get the same spacing, so account rows in the two panels line up.
    for (QGridLayout* grid : {leftGrid, rightGrid}) {
        grid->setVerticalSpacing(1);
        grid->setHorizontalSpacing(2);
    }
    for (const LedgerAccount& account : ledgerAccounts()) {
        // The index is read as two digits, the row from 1 and the column from 1 to 3. Index 42
        // becomes row 3 in the left panel at grid column 2; index 53 becomes row 4 in the right
        // panel at grid column 0.
        const int row = account.index / 10 - 1;
        const int column = account.index % 10;
        QWidget* panel = column == 3 ? static_cast<QWidget*>(right) : left;
        QGridLayout* grid = column == 3 ? rightGrid : leftGrid;
        const int gridColumn = column == 2 ? 2 : 0;
        // Adding the box under the account's index is what lets txtAccount(index) find it later,
        // in the binding, the handlers and the keyboard order.
        ui::TextBox* box = txtAccount.add(account.index, new ui::TextBox(panel));
        box->setMaxLength(14);
        box->setMinimumWidth(1);
        QPushButton* side = cmdAccount.add(account.index, new QPushButton(panel));
        // The button stays down or up after a click, and that state is the side the account is
        // booked on.
        side->setCheckable(true);
        side->setFixedWidth(ui::twipsToPixels(420));
        auto* label = new QLabel(QString::fromLatin1(account.label), panel);
        label->setWordWrap(true);
        label->setBuddy(box);
        // An account takes two grid rows: the label across both columns, then the box with its
        // side button beside it. For index 42 these are rows 6 and 7, columns 2 and 3.
        grid->addWidget(label, row * 2, gridColumn, 1, 2);
        grid->addWidget(box, row * 2 + 1, gridColumn);
        grid->addWidget(side, row * 2 + 1, gridColumn + 1);
    }
    // Five account rows fill grid rows 0 to 9. The empty row 10 takes the spare height, so the
    // boxes stay together at the top.
    leftGrid->setRowStretch(10, 1);
    rightGrid->setRowStretch(10, 1);
    auto* layout = new QHBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    // The left panel holds two columns of accounts and the right one holds one, hence widths of 2
    // to 1.
    layout->addWidget(left, 2);
    layout->addWidget(right, 1);
    return page;
}

QWidget* frmItemExtras::buildYieldPage()
{
    auto* page = ui::named<QWidget>(nullptr, u"fraYield");
    cboDisplayUnits = ui::named<ui::ComboBox>(page, u"cboDisplayUnits");
    auto* units = new QLabel(QStringLiteral("Display Units:"), page);
    units->setBuddy(cboDisplayUnits);

    auto* entries = new QGridLayout;
    entries->setVerticalSpacing(1);
    lblYieldBeg = ui::named<QLabel>(page, u"lblYieldBeg", QStringLiteral("Beginning (Raw)"));
    lblYieldEnd = ui::named<QLabel>(page, u"lblYieldEnd", QStringLiteral("Final (Prepared)"));
    // The name given here matters beyond the layout: the finder's context uses a measure box's
    // name to know which box it serves.
    auto entry = [page](QStringView name, int length) {
        ui::TextBox* box = ui::named<ui::TextBox>(page, name);
        box->setMaxLength(length);
        box->setMinimumWidth(1);
        return box;
    };
    txtYieldBegQty1 = entry(u"txtYieldBegQty1", 11);
    txtYieldBegMeas1 = entry(u"txtYieldBegMeas1", 8);
    txtYieldBegQty2 = entry(u"txtYieldBegQty2", 11);
    txtYieldBegMeas2 = entry(u"txtYieldBegMeas2", 8);
    txtYieldEndQty1 = entry(u"txtYieldEndQty1", 11);
    txtYieldEndMeas1 = entry(u"txtYieldEndMeas1", 8);
    txtYieldEndQty2 = entry(u"txtYieldEndQty2", 11);
    txtYieldEndMeas2 = entry(u"txtYieldEndMeas2", 8);
    // Right alignment puts the last digits of the quantities under each other.
    for (ui::TextBox* quantity : {txtYieldBegQty1, txtYieldBegQty2, txtYieldEndQty1, txtYieldEndQty2})
        quantity->setAlignment(Qt::AlignRight);
    // The counter runs on through both groups. Each takes four rows: caption, headings, first line
    // and second line. The last widget of a row moves it on, so the prepared group starts at row 4
    // and the loop ends with 8, the row that takes the spare height.
    int row = 0;
    for (const auto& [caption, lines] :
         {std::pair{lblYieldBeg,
                    std::array{txtYieldBegQty1, txtYieldBegMeas1, txtYieldBegQty2, txtYieldBegMeas2}},
          std::pair{lblYieldEnd,
                    std::array{txtYieldEndQty1, txtYieldEndMeas1, txtYieldEndQty2, txtYieldEndMeas2}}}) {
        entries->addWidget(caption, row++, 0, 1, 3);
        entries->addWidget(new QLabel(QStringLiteral("Quantity"), page), row, 0);
        entries->addWidget(new QLabel(QStringLiteral("Measure"), page), row++, 2);
        entries->addWidget(lines[0], row, 0);
        entries->addWidget(lines[1], row++, 2);
        // The word "and" sits in the narrow middle column, between quantity and measure of the
        // second line, to show that the two lines are added together.
        entries->addWidget(new QLabel(QStringLiteral("and"), page), row, 1);
        entries->addWidget(lines[2], row, 0);
        entries->addWidget(lines[3], row++, 2);
    }
    entries->setRowStretch(row, 1);

    // The results: row x 10 + column, column 1 the caption, 2 the weight, 3 the cost.
    auto* results = ui::named<QGroupBox>(page, u"fraYieldResults");
    auto* grid = new QGridLayout(results);
    // Row 0 has no caption because its cells are the column heads. The other rows read as a
    // subtraction, raw less prepared giving the loss, with the change below.
    const char* const captions[] = {"", "Raw:", "- Prepared:", "= Preparation Loss:", "Change %: "};
    // Row and column make the label's index: row 3 with column 2 is 32, the weight lost in
    // preparation, and 33 its cost.
    for (int resultRow = 0; resultRow <= 4; ++resultRow) {
        grid->addWidget(lblYieldResult.add(resultRow * 10 + 1,
                                           new QLabel(QString::fromLatin1(captions[resultRow]), results)),
                        resultRow, 0);
        for (int column = 2; column <= 3; ++column) {
            auto* cell = new QLabel(results);
            cell->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // Row 0 holds the heads, so its cells stay flat while the figures below them look like
            // fields.
            if (resultRow > 0)
                cell->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // The result columns count from 1 and the grid columns from 0, hence the shift by one.
            grid->addWidget(lblYieldResult.add(resultRow * 10 + column, cell), resultRow, column - 1);
        }
    }
    auto* settings = ui::named<QGroupBox>(page, u"fraYieldSettings", QStringLiteral("Yield Settings"));
    lblYieldCurrent = sunkenPanel(settings, u"lblYieldCurrent");
    lblYieldNew = sunkenPanel(settings, u"lblYieldNew");
    cmdYieldApplyNew = ui::named<QPushButton>(settings, u"cmdYieldApplyNew", QStringLiteral("&Apply New"));
    auto* settingsGrid = new QGridLayout(settings);
    settingsGrid->addWidget(new QLabel(QStringLiteral("Current:"), settings), 0, 0);
    settingsGrid->addWidget(lblYieldCurrent, 0, 1);
    settingsGrid->addWidget(new QLabel(QStringLiteral("New:"), settings), 1, 0);
    settingsGrid->addWidget(lblYieldNew, 1, 1);
    // The button spans both columns, under the current and the new yield it works with.
    settingsGrid->addWidget(cmdYieldApplyNew, 2, 0, 1, 2);

    auto* top = new QHBoxLayout;
    top->addWidget(units);
    top->addWidget(cboDisplayUnits, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(results);
    right->addWidget(settings);
    right->addStretch(1);
    auto* body = new QHBoxLayout;
    // Entries and results get equal shares of the width. The stretch added on the right keeps the
    // results and settings at the top when the page is taller than they are.
    body->addLayout(entries, 1);
    body->addLayout(right, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addLayout(body, 1);

    // The panel belongs to the window rather than to the calculator page and stays hidden. Its two
    // boxes exist so that the weights in LCD units are bound to the record like any other field
    // and are stored along with it.
    Panel3D1 = ui::named<QFrame>(this, u"Panel3D1");
    Panel3D1->hide();
    txtYieldBegWtLcd = ui::named<ui::TextBox>(Panel3D1, u"txtYieldBegWtLcd");
    txtYieldEndWtLcd = ui::named<ui::TextBox>(Panel3D1, u"txtYieldEndWtLcd");
    auto* hidden = new QVBoxLayout(Panel3D1);
    hidden->addWidget(txtYieldBegWtLcd);
    hidden->addWidget(txtYieldEndWtLcd);
    return page;
}

// Ties boxes and panels to fields of the item record, so that moving to another item fills them
// and storing writes them back. The controls and datToolBarItem must exist before this runs.
void frmItemExtras::bindFields()
{
    datToolBarItem->bind(txtNameName, QStringLiteral("Item Name"));
    datToolBarItem->bind(fraNameType, QStringLiteral("Type"));
    datToolBarItem->bind(fraNameReportClass, QStringLiteral("Report Class"));
    // Only the account itself is bound. The side has no bound control: showAccounts reads it from
    // the record and cmdAccount_Click writes it there.
    for (const LedgerAccount& account : ledgerAccounts())
        datToolBarItem->bind(txtAccount(account.index), QString::fromLatin1(account.accountField));
    // Each of the two weights has two lines of quantity and measure, and beside them its total in
    // LCD units in a hidden box. A wrong pair here would store one box's text in another's field
    // without any error.
    const std::initializer_list<std::pair<ui::TextBox*, const char*>> yieldFields{
        {txtYieldBegQty1, "SYC Raw Qty 1"},   {txtYieldBegMeas1, "SYC Raw Wt 1"},
        {txtYieldBegQty2, "SYC Raw Qty 2"},   {txtYieldBegMeas2, "SYC Raw Wt 2"},
        {txtYieldEndQty1, "SYC Prep Qty 1"},  {txtYieldEndMeas1, "SYC Prep Wt 1"},
        {txtYieldEndQty2, "SYC Prep Qty 2"},  {txtYieldEndMeas2, "SYC Prep Wt 2"},
        {txtYieldBegWtLcd, "SYC Beg Wt LCD"}, {txtYieldEndWtLcd, "SYC End Wt LCD"}};
    for (const auto& [box, field] : yieldFields)
        datToolBarItem->bind(box, QString::fromLatin1(field));
}

void frmItemExtras::layOutWindow()
{
    items::layOutItemWindow(*this, {.finder = fraPickListGrid,
                                    .toolBar = Panel3D6,
                                    .besideToolBar = fraItemNumber,
                                    .header = fraNameGroup,
                                    .tabs = VSIndexMain,
                                    .autoHelp = fraAutoHelp,
                                    .unseen = {datToolBarItem, Panel3D1}});
}

// Puts the controls into one list in the order Tab should visit them: finder, name, tab strip,
// accounts, then calculator. The side buttons and Apply New are not in the list, so this chain
// does not place them.
void frmItemExtras::setKeyboardOrder()
{
    std::vector<QWidget*> order{&fraPickListGrid->cboPickListSort(), &fraPickListGrid->txtPickListFind(),
                                txtNameName, VSIndexMain};
    // The left panel row by row, then the right panel top to bottom.
    for (int index : {11, 12, 21, 22, 31, 32, 41, 42, 51, 52, 13, 23, 33, 43, 53})
        order.push_back(txtAccount(index));
    for (QWidget* control : std::initializer_list<QWidget*>{
             cboDisplayUnits, txtYieldBegQty1, txtYieldBegMeas1, txtYieldBegQty2, txtYieldBegMeas2,
             txtYieldEndQty1, txtYieldEndMeas1, txtYieldEndQty2, txtYieldEndMeas2})
        order.push_back(control);
    // setTabOrder links one pair at a time, so the loop starts at the second control and joins
    // each to the one before it: 28 controls need 27 links. The pairs must be set from first to
    // last for the chain to hold.
    for (std::size_t i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace vesk::itemstats
