// The recipe window's controls: created with their design captions, bound to the item's fields and
// arranged on the window and its four tabs.

#include <QFont>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "finders/FinderPanel.h"
#include "items/ItemWindowFrame.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"
#include "recipes/frmItemRecipe.h"

namespace vesk::recipes {

namespace {

// A 3-D panel whose caption is a figure or a name the window shows.
QLabel* displayPanel(QWidget* parent, QStringView name, const QString& caption = {})
{
    QLabel* panel = ui::named<QLabel>(parent, name, caption);
    // The frame is also what tells a panel from a plain caption later: buildRecipeTab narrows only
    // those labels whose frame shape is not NoFrame, so a panel made without one would keep its
    // full text width.
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

// Makes a heading or field label and ties it to its control as a Qt buddy, which is where the
// focus goes if the text has an ampersand shortcut. Without a buddy the label stands alone.
QLabel* caption(QWidget* parent, const QString& text, QWidget* buddy = nullptr)
{
    auto* label = new QLabel(text, parent);
    if (buddy)
        label->setBuddy(buddy);
    return label;
}

// A tab's page scrolls where the window is too small for it.
QWidget* scrollingPage(QWidget* content)
{
    auto* page = new QScrollArea;
    // setWidget hands the content over to the scroll area, which deletes it along with itself;
    // that is why the build functions can return pages created without a parent.
    page->setWidget(content);
    // The content is stretched to the tab's size and scrolls only once the tab is smaller than the
    // content's minimum size. Without this it would stay at its own size, and the stretch factors
    // in the tab layouts would have no spare room to share out.
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    return page;
}

} // namespace

// The order of the steps matters. The build functions create the controls and store them in
// members, bindFields and layOutWindow read those members, and the handlers are connected once
// everything is in place. A new control has to be created before the step that first uses its
// pointer.
frmItemRecipe::frmItemRecipe(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Item Recipe Window"));
    ui::setHelpContextId(this, helpContextRecipe);
    lblCallingItem->setText(QStringLiteral("CallingItem"));

    buildPickList();
    buildHeader();
    VSIndexRecipe = ui::named<ui::TabStrip>(this, u"VSIndexRecipe");
    ui::setHelpContextId(VSIndexRecipe, helpContextRecipe);
    VSIndexRecipe->addTab(scrollingPage(buildRecipeTab()), QStringLiteral("&1 Recipe"));
    VSIndexRecipe->addTab(scrollingPage(buildPricingTab()), QStringLiteral("&2 Pricing"));
    VSIndexRecipe->addTab(scrollingPage(buildPreparationTab()), QStringLiteral("&3 Preparation"));
    VSIndexRecipe->addTab(scrollingPage(buildPosLinksTab()), QStringLiteral("&4 POS Links"));
    // The explicit minimum replaces the one Qt works out from the pages, so the tabs don't hold
    // the window open at a large size; the scroll areas make up for the lost room.
    VSIndexRecipe->setMinimumSize(1, 1);

    fraQuestionMark = items::buildQuestionMark(this);
    fraAutoHelp = items::buildAutoHelp(this, QString(), 585);

    // The window's link to the item record: bindFields ties the entries and panels to it by field
    // name. It shows nothing the user needs, so it stays hidden.
    datToolBarItem = ui::named<ui::DataControl>(this, u"datToolBarItem");
    datToolBarItem->hide();
    // The hidden boxes have to exist before bindFields, which binds them along with the visible
    // entries.
    buildHiddenTextBoxes();
    bindFields();
    layOutWindow();
    connectHandlers();
}

frmItemRecipe::~frmItemRecipe() = default;

// buildItemFinder returns the finder's frame and fills finderButtons with buttons it made. The
// insert and size buttons are copied to members because the struct is gone when this function
// returns.
void frmItemRecipe::buildPickList()
{
    items::ItemFinderButtons finderButtons;
    fraPickListGrid = items::buildItemFinder(this, QStringLiteral("Pick List Sort"), finderButtons, 1);
    cmdPickListInsert = finderButtons.insert;
    cmdPickListSize = finderButtons.size;
    fraPickListGrid->grdPickList().setToolTip(QStringLiteral("Doubleclick to select a record."));
}

// The toolbar, item number and name strip are only created here, with the window as parent;
// layOutWindow passes them on to be put in their places.
void frmItemRecipe::buildHeader()
{
    fraToolBar = ui::named<ui::ToolBar>(this, u"fraToolBar");
    using Group = ui::ToolBar::Group;
    cmdToolBarNew = fraToolBar->addButton(Group::Left, u"cmdToolBarNew", QStringLiteral("&New"),
                                          QStringLiteral("Make new item records."));
    cmdToolBarPrint = fraToolBar->addButton(Group::Left, u"cmdToolBarPrint", QStringLiteral("&Print"),
                                            QStringLiteral("Print recipes."));
    cmdToolBarDelete = fraToolBar->addButton(Group::Left, u"cmdToolBarDelete", QStringLiteral("&Delete"),
                                             QStringLiteral("Delete this item record."));
    cmdToolBarTools = fraToolBar->addButton(Group::Left, u"cmdToolBarTools", QStringLiteral("&Tools"),
                                            QStringLiteral("Disabled in this version."));
    cmdToolBarViewMain = fraToolBar->addButton(Group::Middle, u"cmdToolBarViewMain", QStringLiteral("&Main"),
                                               QStringLiteral("Open the item main window."));
    cmdToolBarMore = fraToolBar->addButton(Group::Middle, u"cmdToolBarMore", QStringLiteral("Ext&ras"),
                                           QStringLiteral("Open the item extras window."));
    cmdToolBarViewStats =
        fraToolBar->addButton(Group::Middle, u"cmdToolBarViewStats", QStringLiteral("St&ats"),
                              QStringLiteral("Open the item statistics window."));
    cmdToolBarHelp = fraToolBar->addButton(Group::Middle, u"cmdToolBarHelp", QStringLiteral("&Help"),
                                           QStringLiteral("Open the help manual."));
    cmdToolBarExit = fraToolBar->addButton(Group::Middle, u"cmdToolBarExit", QStringLiteral("E&xit"),
                                           QStringLiteral("Close this window."));
    fraItemNumber = displayPanel(this, u"fraItemNumber", QStringLiteral("Number"));
    fraItemNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The width is fixed, so the header doesn't shift as numbers of different lengths are shown.
    // At 96 dots per inch a pixel is 15 twips, which makes 1140 twips 76 pixels.
    fraItemNumber->setFixedWidth(ui::twipsToPixels(1140));

    fraNameGroup = ui::named<QFrame>(this, u"fraNameGroup");
    txtNameName = ui::named<ui::TextBox>(fraNameGroup, u"txtNameName");
    fraNameType = displayPanel(fraNameGroup, u"fraNameType", QStringLiteral("Stock and Product"));
    fraNameReportClass = displayPanel(fraNameGroup, u"fraNameReportClass");
    // A label's text otherwise sets the least width the layout will give it, so a long type or
    // class name would stop the window from narrowing.
    for (QWidget* control : std::initializer_list<QWidget*>{txtNameName, fraNameType, fraNameReportClass})
        control->setMinimumWidth(1);
    auto* layout = new QHBoxLayout(fraNameGroup);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(caption(fraNameGroup, QStringLiteral("Name:"), txtNameName));
    // The stretch factors divide the room left beside the caption 3 : 2 : 1. With 600 pixels for
    // the three, the name gets 300, the type 200 and the report class 100.
    layout->addWidget(txtNameName, 3);
    layout->addWidget(fraNameType, 2);
    layout->addWidget(fraNameReportClass, 1);
}

// Builds the page group by group, then goes over the finished controls to set widths and spacing.
// The control array fraRecipeBatch spans two groups: panels 3 to 6 belong to the menu item and 0
// to 2 to the batch, so all seven exist only once both groups are built.
QWidget* frmItemRecipe::buildRecipeTab()
{
    auto* page = new QWidget;
    cboItemType = ui::named<ui::ComboBox>(page, u"cboItemType");
    cboRecipeCostMethod = ui::named<ui::ComboBox>(page, u"cboRecipeCostMethod");
    cmdRecost = ui::named<QPushButton>(page, u"cmdRecost", QStringLiteral("R&ecost"));
    auto* typeRow = new QHBoxLayout;
    typeRow->addWidget(caption(page, QStringLiteral("Item Type:"), cboItemType));
    typeRow->addWidget(cboItemType, 1);
    typeRow->addWidget(caption(page, QStringLiteral("Cost Method:"), cboRecipeCostMethod));
    typeRow->addWidget(cboRecipeCostMethod, 1);
    typeRow->addWidget(cmdRecost);

    // The menu item's sale price, sale unit, cost, cost percent, profit and warning.
    fraRecipeMenuGroup = ui::named<QGroupBox>(page, u"fraRecipeMenuGroup");
    txtRecipePrice = ui::named<ui::MaskedEdit>(fraRecipeMenuGroup, u"txtRecipePrice");
    txtRecipeProductBatch = ui::named<ui::TextBox>(fraRecipeMenuGroup, u"txtRecipeProductBatch");
    // The index is a panel's identity, not its place: the position on the page comes from
    // menuColumns below, where panel 6 stands before the warning panel 5.
    for (int index : {3, 4, 6, 5})
        fraRecipeBatch.add(index, displayPanel(fraRecipeMenuGroup, u"fraRecipeBatch"));
    fraRecipeBatch(5)->setAlignment(Qt::AlignCenter);
    // A Qt label lets its parent show through unless it fills its own background, so a background
    // colour set in the warning panel's palette would not be seen without this.
    fraRecipeBatch(5)->setAutoFillBackground(true);
    auto* menu = new QGridLayout(fraRecipeMenuGroup);
    const std::initializer_list<std::pair<const char*, QWidget*>> menuColumns{
        {"Sale Price", txtRecipePrice},
        {"Sale Unit", txtRecipeProductBatch},
        {"Cost", fraRecipeBatch(3)},
        {"Cost %", fraRecipeBatch(4)},
        {"Profit", fraRecipeBatch(6)}};
    int column = 0;
    // Each pair fills one column, the heading in row 0 and its control in row 1, so another figure
    // needs only another pair.
    for (const auto& [heading, control] : menuColumns) {
        menu->addWidget(caption(fraRecipeMenuGroup, QString::fromLatin1(heading), control), 0, column);
        menu->addWidget(control, 1, column);
        ++column;
    }
    // The loop leaves column at 5, one past the last pair, so the warning panel stands to the
    // right of the profit and has no heading.
    menu->addWidget(fraRecipeBatch(5), 1, column);

    // The batch's units, yield or servings, and costs.
    fraRecipeBatchGroup = ui::named<QGroupBox>(page, u"fraRecipeBatchGroup");
    txtRecipeYield = ui::named<ui::TextBox>(fraRecipeBatchGroup, u"txtRecipeYield");
    txtRecipeBatch = ui::named<ui::TextBox>(fraRecipeBatchGroup, u"txtRecipeBatch");
    txtRecipeUseUnit = ui::named<ui::TextBox>(fraRecipeBatchGroup, u"txtRecipeUseUnit");
    // This panel has no text of its own: it is the sunken frame around the entry, which the layout
    // below stretches to fill it.
    fraRecipeUseConvert = displayPanel(fraRecipeBatchGroup, u"fraRecipeUseConvert");
    txtRecipeUseConvert = ui::named<ui::TextBox>(fraRecipeUseConvert, u"txtRecipeUseConvert");
    auto* useConvert = new QHBoxLayout(fraRecipeUseConvert);
    useConvert->setContentsMargins(1, 1, 1, 1);
    useConvert->addWidget(txtRecipeUseConvert);
    // The headings are looked up by the label's index. Number 5 gets no label, and its empty text
    // keeps "Use Cost" at index 6.
    const char* headings[] = {"Yield %", "Batch Unit", "Use Unit", "(Use) per (Batch)",
                              "Cost",    "",           "Use Cost"};
    for (int index : {0, 1, 2, 3, 4, 6})
        lblRecipeBatch.add(index, new QLabel(QString::fromLatin1(headings[index]), fraRecipeBatchGroup));
    for (int index : {0, 1, 2})
        fraRecipeBatch.add(index, displayPanel(fraRecipeBatchGroup, u"fraRecipeBatch"));
    auto* batch = new QGridLayout(fraRecipeBatchGroup);
    // The first column shares one cell between the yield entry and panel 0, which bindFields ties
    // to the item's measure type. The entry takes the spare width, the panel only what its text
    // asks for.
    auto* yieldOrMeasure = new QHBoxLayout;
    yieldOrMeasure->addWidget(txtRecipeYield, 1);
    yieldOrMeasure->addWidget(fraRecipeBatch(0));
    // Labels and panels are numbered separately, so the pairs are written out: label 4 heads panel
    // 1 and label 6 heads panel 2.
    const std::initializer_list<std::pair<QLabel*, QWidget*>> batchColumns{
        {lblRecipeBatch(1), txtRecipeBatch},
        {lblRecipeBatch(2), txtRecipeUseUnit},
        {lblRecipeBatch(3), fraRecipeUseConvert},
        {lblRecipeBatch(4), fraRecipeBatch(1)},
        {lblRecipeBatch(6), fraRecipeBatch(2)}};
    batch->addWidget(lblRecipeBatch(0), 0, 0);
    batch->addLayout(yieldOrMeasure, 1, 0);
    // The counter starts again at 1 because the shared cell fills column 0; the five pairs take
    // columns 1 to 5.
    column = 1;
    for (const auto& [heading, control] : batchColumns) {
        batch->addWidget(heading, 0, column);
        batch->addWidget(control, 1, column);
        ++column;
    }

    lblRecipeCostNote = ui::named<QLabel>(page, u"lblRecipeCostNote");
    // A long note breaks into more lines instead of widening the page. While it is hidden it takes
    // no room in the page's layout.
    lblRecipeCostNote->setWordWrap(true);
    lblRecipeCostNote->hide();

    fraRecipeIngredients = ui::named<QFrame>(page, u"fraRecipeIngredients");
    grdRecipe = ui::named<ui::DataGrid>(fraRecipeIngredients, u"grdRecipe");
    datRecipe = ui::named<ui::DataControl>(fraRecipeIngredients, u"datRecipe");
    datRecipe->hide();
    datRecipe->bindGrid(grdRecipe);
    auto* ingredients = new QVBoxLayout(fraRecipeIngredients);
    ingredients->setContentsMargins(0, 0, 0, 0);
    ingredients->addWidget(grdRecipe);
    // A hidden widget takes no room in a Qt layout, so the grid gets the whole frame although the
    // data control is in it too.
    ingredients->addWidget(datRecipe);

    fraRecipeControls = ui::named<QFrame>(page, u"fraRecipeControls");
    fraRecipeLines = displayPanel(fraRecipeControls, u"fraRecipeLines", QStringLiteral("X of Y"));
    txtRecipeScaler = ui::named<ui::TextBox>(fraRecipeControls, u"txtRecipeScaler");
    // 600 twips are 40 pixels at 96 dots per inch, room for a short factor.
    txtRecipeScaler->setMaximumWidth(ui::twipsToPixels(600));
    cmdRecipeScaleSmaller =
        ui::named<QPushButton>(fraRecipeControls, u"cmdRecipeScaleSmaller", QStringLiteral("Sma&ller"));
    cmdRecipeScaleBigger =
        ui::named<QPushButton>(fraRecipeControls, u"cmdRecipeScaleBigger", QStringLiteral("&Bigger"));
    cmdRecipeFind = ui::named<QPushButton>(fraRecipeControls, u"cmdRecipeFind", QStringLiteral("F&ind"));
    cmdRecipeAdd = ui::named<QPushButton>(fraRecipeControls, u"cmdRecipeAdd", QStringLiteral("&Add"));
    cmdRecipeDelete =
        ui::named<QPushButton>(fraRecipeControls, u"cmdRecipeDelete", QStringLiteral("&Delete"));
    cmdRecipeInsert =
        ui::named<QPushButton>(fraRecipeControls, u"cmdRecipeInsert", QStringLiteral("&Insert"));
    cmdRecipeUp = ui::named<QPushButton>(fraRecipeControls, u"cmdRecipeUp", QStringLiteral("&Up"));
    cmdRecipeUp->setToolTip(QStringLiteral("Move the selected ingredient line up."));
    cmdRecipeDown = ui::named<QPushButton>(fraRecipeControls, u"cmdRecipeDown", QStringLiteral("Dow&n"));
    cmdRecipeDown->setToolTip(QStringLiteral("Move the selected ingredient line down."));
    cmdRecipeCancelAdd =
        ui::named<QPushButton>(fraRecipeControls, u"cmdRecipeCancelAdd", QStringLiteral("Cancel &Add Mode"));
    // cmdRecipeAdd_Click and cmdRecipeInsert_Click show this button and set its text to the mode
    // it will cancel; cmdRecipeCancelAdd_Click hides it again.
    cmdRecipeCancelAdd->hide();
    // Two rows of six cells: the line count, scaling and find above, the commands for single lines
    // below. The cancel button shares the last column with Find, so showing it adds no column.
    auto* controls = new QGridLayout(fraRecipeControls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addWidget(fraRecipeLines, 0, 0);
    controls->addWidget(caption(fraRecipeControls, QStringLiteral("Scale By:"), txtRecipeScaler), 0, 1);
    controls->addWidget(txtRecipeScaler, 0, 2);
    controls->addWidget(cmdRecipeScaleSmaller, 0, 3);
    controls->addWidget(cmdRecipeScaleBigger, 0, 4);
    controls->addWidget(cmdRecipeFind, 0, 5);
    controls->addWidget(cmdRecipeAdd, 1, 0);
    controls->addWidget(cmdRecipeDelete, 1, 1);
    controls->addWidget(cmdRecipeInsert, 1, 2);
    controls->addWidget(cmdRecipeUp, 1, 3);
    controls->addWidget(cmdRecipeDown, 1, 4);
    controls->addWidget(cmdRecipeCancelAdd, 1, 5);

    // The entries and the panels that show values may narrow with the window; captions, buttons and
    // choice lists keep their texts whole. The grid takes the height.
    for (QWidget* control : page->findChildren<QWidget*>()) {
        auto* panel = qobject_cast<QLabel*>(control);
        if (qobject_cast<QLineEdit*>(control) || (panel && panel->frameShape() != QFrame::NoFrame))
            control->setMinimumWidth(1);
    }
    // The choices may be filled after this point: with this policy the box is sized to its longest
    // text again whenever its contents change.
    cboItemType->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Together with the minimum of 1 set above, this lets these short entries range from 1 to
    // about 93 pixels at 96 dots per inch (1400 / 15), so a wide window doesn't stretch them.
    for (QWidget* field : std::initializer_list<QWidget*>{txtRecipePrice, txtRecipeProductBatch,
                                                          txtRecipeYield, txtRecipeBatch, txtRecipeUseUnit})
        field->setMaximumWidth(ui::twipsToPixels(1400));
    for (QGridLayout* grid : {menu, batch, controls}) {
        // These margins also replace the zeros given to the controls grid when it was made.
        grid->setContentsMargins(4, 2, 4, 2);
        grid->setHorizontalSpacing(4);
        grid->setVerticalSpacing(1);
    }
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addLayout(typeRow);
    layout->addWidget(fraRecipeMenuGroup);
    layout->addWidget(fraRecipeBatchGroup);
    layout->addWidget(lblRecipeCostNote);
    layout->addWidget(fraRecipeIngredients, 1);
    layout->addWidget(fraRecipeControls);
    return page;
}

// The lblPricing array carries the layout in its numbers: 0 and 1 are the captions at the top, 2
// to 7 the column headings, and a table cell is row times 10 plus column. Min is row 3, so its
// panel in column 5 is number 35. Moving a row or column therefore changes the indexes by which
// its labels are fetched.
QWidget* frmItemRecipe::buildPricingTab()
{
    auto* page = new QWidget;
    txtPricingSaleUnit = ui::named<ui::TextBox>(page, u"txtPricingSaleUnit");
    fraPricingSalePrice = ui::named<QGroupBox>(page, u"fraPricingSalePrice", QStringLiteral("N/A to Type"));
    txtPricingSalePrice = ui::named<ui::MaskedEdit>(fraPricingSalePrice, u"txtPricingSalePrice");
    auto* priceBox = new QHBoxLayout(fraPricingSalePrice);
    priceBox->addWidget(txtPricingSalePrice);
    lblPricing.add(0, new QLabel(QStringLiteral("Sale / Serving Unit:"), page));
    lblPricing.add(1, new QLabel(QStringLiteral("Price per (Sale):"), page));
    const char* headings[] = {"Cost %",          "Dif'rnce from Actual Cost% ",
                              "SERVING Cost",    "Dif'rnce from Actual Cost ",
                              "SALE UNIT Price", "Dif'rnce from Actual Price "};
    auto* grid = new QGridLayout;
    for (int column = 2; column <= 7; ++column) {
        // A heading's index and its grid column are the same number; the text array starts at 0,
        // hence the 2 taken off. Column 4 reads headings[2], "SERVING Cost".
        QLabel* heading = lblPricing.add(column, new QLabel(QString::fromLatin1(headings[column - 2]), page));
        heading->setWordWrap(true);
        grid->addWidget(heading, 0, column);
    }
    lblPricingActual = ui::named<QLabel>(page, u"lblPricingActual", QStringLiteral("Actual:"));
    txtPricingTarget = ui::named<ui::TextBox>(page, u"txtPricingTarget");
    txtPricingMin = ui::named<ui::TextBox>(page, u"txtPricingMin");
    txtPricingMax = ui::named<ui::TextBox>(page, u"txtPricingMax");
    // The Actual caption is a member of its own and stands in the cell that would be number 11 in
    // the array.
    grid->addWidget(lblPricingActual, 1, 1);
    // The Actual row has figures only for cost percent, serving cost and price, numbers 12, 14 and
    // 16. The columns between them show differences from the actual values, so they stay empty
    // here.
    for (int column : {2, 4, 6})
        grid->addWidget(
            lblPricing.add(10 + column, displayPanel(page, u"lblPricing", QStringLiteral("###.##%"))), 1,
            column);
    const std::initializer_list<std::tuple<int, const char*, ui::TextBox*>> rows{
        {2, "Target:", txtPricingTarget}, {3, "Min:", txtPricingMin}, {4, "Max:", txtPricingMax}};
    // For the Target row this makes caption 21, the entry in column 2 and panels 23 to 27. Numbers
    // 22, 32 and 42 don't exist, because an entry box stands in those cells.
    for (const auto& [row, heading, box] : rows) {
        grid->addWidget(lblPricing.add(row * 10 + 1, new QLabel(QString::fromLatin1(heading), page)), row, 1);
        grid->addWidget(box, row, 2);
        for (int column = 3; column <= 7; ++column)
            grid->addWidget(lblPricing.add(row * 10 + column,
                                           displayPanel(page, u"lblPricing", QStringLiteral("$###.###"))),
                            row, column);
    }
    // This has to follow the last add, since it reaches only labels already in the array. Each one
    // gets an object name built from its index.
    lblPricing.forEach([](int index, QLabel* label) {
        label->setObjectName(ui::controlArrayName(QStringLiteral("lblPricing"), index));
        // Numbers above 10 are the table's cells, the row captions 21, 31 and 41 included. The top
        // captions and the headings, 0 to 7, keep the default alignment.
        if (index > 10)
            label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    });
    fraPricingWarning = ui::named<QGroupBox>(page, u"fraPricingWarning");
    lblPricingWarning =
        ui::named<QLabel>(fraPricingWarning, u"lblPricingWarning", QStringLiteral("COST WARNING"));
    lblPricingWarning->setAlignment(Qt::AlignCenter);
    // font() gives a copy, so the bold version has to be set back on the label. Starting from the
    // label's own font keeps its family and size.
    QFont bold = lblPricingWarning->font();
    bold.setBold(true);
    lblPricingWarning->setFont(bold);
    auto* warning = new QVBoxLayout(fraPricingWarning);
    warning->addWidget(lblPricingWarning);

    auto* top = new QGridLayout;
    top->addWidget(lblPricing(0), 0, 0);
    top->addWidget(txtPricingSaleUnit, 0, 1);
    top->addWidget(lblPricing(1), 1, 0);
    top->addWidget(fraPricingSalePrice, 1, 1);
    // The empty third column takes the spare width, which keeps the captions and entries together
    // at the left.
    top->setColumnStretch(2, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addLayout(grid);
    layout->addWidget(fraPricingWarning);
    // The stretch at the end takes the spare height, so the rows above stay close together at the
    // top.
    layout->addStretch(1);
    return page;
}

QWidget* frmItemRecipe::buildPreparationTab()
{
    auto* page = new QWidget;
    fraPrepTextEdit = ui::named<QFrame>(page, u"fraPrepTextEdit");
    txtRecipePrep = ui::named<ui::MultiLineTextBox>(fraPrepTextEdit, u"txtRecipePrep");
    // The font is fixed-width, so text lined up with spaces keeps its columns.
    txtRecipePrep->setFont(QFont(QStringLiteral("Courier New")));
    auto* edit = new QVBoxLayout(fraPrepTextEdit);
    edit->setContentsMargins(0, 0, 0, 0);
    edit->addWidget(txtRecipePrep);
    cmdPrepInsert =
        ui::named<QPushButton>(page, u"cmdPrepInsert", QStringLiteral("&Insert Recipe at Cursor"));
    auto* layout = new QVBoxLayout(page);
    // The editor takes the spare height; the button below keeps its own width at the left instead
    // of stretching across the page.
    layout->addWidget(fraPrepTextEdit, 1);
    layout->addWidget(cmdPrepInsert, 0, Qt::AlignLeft);
    return page;
}

QWidget* frmItemRecipe::buildPosLinksTab()
{
    auto* page = new QWidget;
    auto* links = new QGroupBox(QStringLiteral("POS Links"), page);
    txtPOSRegType = ui::named<ui::TextBox>(links, u"txtPOSRegType");
    txtPOSRegNumber = ui::named<ui::TextBox>(links, u"txtPOSRegNumber");
    txtPOSRecordType = ui::named<ui::TextBox>(links, u"txtPOSRecordType");
    txtPOSRecordNumber = ui::named<ui::TextBox>(links, u"txtPOSRecordNumber");
    auto* linkFields = new QVBoxLayout(links);
    // A heading need not match the field behind its box: "Link:" stands over the entry bound to
    // "POS Register Type". The field names are in bindFields.
    for (const auto& [heading, box] : std::initializer_list<std::pair<const char*, ui::TextBox*>>{
             {"Link:", txtPOSRegType},
             {"Register Number:", txtPOSRegNumber},
             {"Record Type:", txtPOSRecordType},
             {"Record Number:", txtPOSRecordNumber}}) {
        linkFields->addWidget(caption(links, QString::fromLatin1(heading), box));
        linkFields->addWidget(box);
    }
    linkFields->addStretch(1);

    // Filled for every recipe, never shown.
    fraRecipeClasses = ui::named<QGroupBox>(page, u"fraRecipeClasses", QStringLiteral("Recipe Classes"));
    // The one panel this window puts in the fraPOSLink array has number 7; it stands beside the
    // "Main Recipe Class:" label below.
    fraPOSLink.add(7, displayPanel(fraRecipeClasses, u"fraPOSLink"));
    grdRecipeClasses = ui::named<ui::DataGrid>(fraRecipeClasses, u"grdRecipeClasses");
    datRecipeClasses = ui::named<ui::DataControl>(fraRecipeClasses, u"datRecipeClasses");
    datRecipeClasses->hide();
    datRecipeClasses->bindGrid(grdRecipeClasses);
    // The class's description, of the product classes: classes are added and removed, never typed.
    grdRecipeClasses->addColumn(0, {.caption = QStringLiteral("Additional Recipe Classes"),
                                    .dataField = QStringLiteral("Description"),
                                    .widthTwips = 3600,
                                    .locked = true});
    cmdRecipeClassesAdd =
        ui::named<QPushButton>(fraRecipeClasses, u"cmdRecipeClassesAdd", QStringLiteral("&Add"));
    cmdRecipeClassesRemove =
        ui::named<QPushButton>(fraRecipeClasses, u"cmdRecipeClassesRemove", QStringLiteral("&Remove"));
    auto* classes = new QGridLayout(fraRecipeClasses);
    classes->addWidget(new QLabel(QStringLiteral("Main Recipe Class:"), fraRecipeClasses), 0, 0);
    classes->addWidget(fraPOSLink(7), 0, 1);
    classes->addWidget(grdRecipeClasses, 1, 0, 1, 2);
    classes->addWidget(datRecipeClasses, 2, 0);
    classes->addWidget(cmdRecipeClassesAdd, 3, 0);
    classes->addWidget(cmdRecipeClassesRemove, 3, 1);
    // Hiding the group hides everything inside it, so the grid and the buttons need no hide of
    // their own. They still exist and can be filled and read.
    fraRecipeClasses->hide();

    auto* layout = new QHBoxLayout(page);
    layout->addWidget(links);
    layout->addWidget(fraRecipeClasses, 1);
    // With the classes group hidden, this stretch takes the rest of the width and keeps the links
    // group at the left.
    layout->addStretch(1);
    return page;
}

void frmItemRecipe::buildHiddenTextBoxes()
{
    fraInvisibleTextBoxes = ui::named<QFrame>(this, u"fraInvisibleTextBoxes");
    fraInvisibleTextBoxes->hide();
    auto* layout = new QVBoxLayout(fraInvisibleTextBoxes);
    // Each entry pairs the address of a member with the object name for its box, and the loop
    // stores the new box through that address. Another hidden field takes a member, an entry here
    // and a pair in bindFields.
    for (auto [box, name] : std::initializer_list<std::pair<ui::TextBox**, const char*>>{
             {&txtPurUnitCost, "txtPurUnitCost"},
             {&txtPurUnitCostPrd, "txtPurUnitCostPrd"},
             {&txtPurUnitCostPpt, "txtPurUnitCostPpt"},
             {&txtIngLCDCost, "txtIngLCDCost"},
             {&txtIngLCDPrdCost, "txtIngLCDPrdCost"},
             {&txtLCDPptCost, "txtLCDPptCost"},
             {&txtUseMeasureType, "txtUseMeasureType"},
             {&txtTtlWgt, "txtTtlWgt"},
             {&txtTtlVol, "txtTtlVol"},
             {&txtRTtlWgt, "txtRTtlWgt"},
             {&txtRTtlVol, "txtRTtlVol"},
             {&txtRTtlUnit, "txtRTtlUnit"}}) {
        *box = ui::named<ui::TextBox>(fraInvisibleTextBoxes, QString::fromLatin1(name));
        layout->addWidget(*box);
    }
}

// Ties controls to the item's fields by name, so a renamed field has to be changed here. Three
// fields are bound twice: "Sales Unit" and "Selling Price" on both the Recipe and Pricing tabs,
// and "Use Measure WVU Type" to a panel and a hidden box. Control names are no guide to the field:
// txtRecipeUseConvert holds "Recipe Servings".
void frmItemRecipe::bindFields()
{
    const std::initializer_list<std::pair<QWidget*, const char*>> bindings{
        {txtNameName, "Item Name"},
        {fraNameReportClass, "Report Class"},
        {txtRecipeProductBatch, "Sales Unit"},
        {txtRecipePrice, "Selling Price"},
        {txtRecipeBatch, "Stock Unit"},
        {txtRecipeYield, "Prod Yield Percent"},
        {txtRecipeUseUnit, "Use Unit"},
        {txtRecipeUseConvert, "Recipe Servings"},
        {fraRecipeBatch(0), "Use Measure WVU Type"},
        {txtPricingSaleUnit, "Sales Unit"},
        {txtPricingSalePrice, "Selling Price"},
        {txtPricingMax, "Max Cost Percent"},
        {txtPricingTarget, "Target Cost Percent"},
        {txtPricingMin, "Min Cost Percent"},
        {txtRecipePrep, "Product Notes"},
        {txtPOSRegType, "POS Register Type"},
        {txtPOSRegNumber, "POS Register Number"},
        {txtPOSRecordType, "POS Record Type"},
        {txtPOSRecordNumber, "POS Record Number"},
        {txtPurUnitCost, "Pur Unit Cost"},
        {txtPurUnitCostPrd, "Pur Unit Cost Prd"},
        {txtPurUnitCostPpt, "Pur Unit Cost Ppt"},
        {txtIngLCDCost, "Ing LCD Cost"},
        {txtIngLCDPrdCost, "Ing LCD Prd Cost"},
        {txtLCDPptCost, "Ing LCD Ppt Cost"},
        {txtUseMeasureType, "Use Measure WVU Type"},
        {txtTtlWgt, "Recipe Total Wgt LCD"},
        {txtTtlVol, "Recipe Total Vol LCD"},
        {txtRTtlWgt, "Wgt LCD To Stk Conv"},
        {txtRTtlVol, "Vol LCD To Stk Conv"},
        {txtRTtlUnit, "Unit LCD To Stk Conv"},
    };
    for (const auto& [control, field] : bindings)
        datToolBarItem->bind(control, QString::fromLatin1(field));
}

void frmItemRecipe::layOutWindow()
{
    // The data control and the frame of hidden boxes are children of the window like the rest, but
    // are passed as unseen because they have no place in the arrangement.
    items::layOutItemWindow(*this, {.finder = fraPickListGrid,
                                    .toolBar = fraToolBar,
                                    .besideToolBar = fraItemNumber,
                                    .header = fraNameGroup,
                                    .tabs = VSIndexRecipe,
                                    .questionMark = fraQuestionMark,
                                    .autoHelp = fraAutoHelp,
                                    .unseen = {datToolBarItem, fraInvisibleTextBoxes}});
}

void frmItemRecipe::setKeyboardOrder()
{
    // One order runs through the finder, the name and the four tabs. It differs from the order on
    // the page in places: the sale unit comes before the price to its left, the batch unit before
    // the yield, and Max before Target and Min. Buttons are not in the list.
    const std::initializer_list<QWidget*> order{&fraPickListGrid->cboPickListSort(),
                                                &fraPickListGrid->txtPickListFind(),
                                                txtNameName,
                                                VSIndexRecipe,
                                                cboItemType,
                                                cboRecipeCostMethod,
                                                txtRecipeProductBatch,
                                                txtRecipePrice,
                                                txtRecipeBatch,
                                                txtRecipeYield,
                                                txtRecipeUseUnit,
                                                txtRecipeUseConvert,
                                                grdRecipe,
                                                txtRecipeScaler,
                                                txtPricingSaleUnit,
                                                txtPricingSalePrice,
                                                txtPricingMax,
                                                txtPricingTarget,
                                                txtPricingMin,
                                                txtRecipePrep,
                                                txtPOSRegType,
                                                txtPOSRegNumber,
                                                txtPOSRecordType,
                                                txtPOSRecordNumber};
    items::setKeyboardOrder(order);
}

} // namespace vesk::recipes
