// The item main window's controls: created with their design values, bound to the item's fields and
// arranged on the window and its five tabs.

#include <QAbstractItemView>
#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include "finders/FinderPanel.h"
#include "items/ItemWindowFrame.h"
#include "items/frmItemMain.h"
#include "platform/ui/CaptionWidth.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/HiddenRoom.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"

namespace vesk::items {

namespace {

// The captions that show a unit's name keep the width of one with a unit of eight letters (the most a
// unit holds) of average width.
QString longestUnit()
{
    // The result is a measuring sample, not text for the user. Joined to a caption it gives the
    // widest text expected: with " Price" it becomes eight letters plus six characters, 14 in all.
    // If units are ever allowed to be longer, this number has to grow with them.
    return QString(8, u'n');
}

// A 3-D panel whose caption is a figure or a name the window shows.
QLabel* displayPanel(QWidget* parent, QStringView name, const QString& caption = {})
{
    // A label cannot be typed into, so figures shown this way are display only. With the default
    // caption the panel starts out blank.
    QLabel* panel = ui::named<QLabel>(parent, name, caption);
    panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    return panel;
}

// A frame that holds one entry, named after it ("fraConverUseNum1" for "txtConverUseNum1"); the use-measure
// sets show and hide these, not the entries.
QFrame* entryFrame(QWidget* parent, QWidget* entry)
{
    // The first three characters of the entry's object name are replaced, so
    // "txtConverVolUseUnit2" gives "fraConverVolUseUnit2". The entry must therefore already be
    // named, with a prefix of exactly three letters.
    QFrame* frame = ui::named<QFrame>(parent, QStringLiteral("fra") + entry->objectName().mid(3));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    // The entry was created as a child of the group around it. It moves into the frame so that
    // hiding the frame hides the entry too, while the entry's own visibility stays as it was.
    entry->setParent(frame);
    layout->addWidget(entry);
    return frame;
}

// A tab's page scrolls where the window is too small for it, so the window keeps its design size and
// the page its natural widths.
QWidget* scrollingPage(QWidget* content)
{
    // The scroll area starts without a parent and is handed to the tab strip by the caller. The
    // content belongs to the scroll area once setWidget has been called, so the caller must not
    // delete it.
    auto* page = new QScrollArea;
    page->setWidget(content);
    // With this set the content grows along with the window. Scroll bars come in once the view is
    // smaller than the content's minimum size; without it the content would stay at one size in a
    // larger window.
    page->setWidgetResizable(true);
    page->setFrameShape(QFrame::NoFrame);
    return page;
}

// Creates a control of the given type under its object name and sets its tool tip. Where no tip is
// passed the text is empty, and Qt shows no tip for the control.
template <class Entry> Entry* entry(QWidget* parent, QStringView name, const QString& toolTip = {})
{
    Entry* control = ui::named<Entry>(parent, name);
    control->setToolTip(toolTip);
    return control;
}

} // namespace

// The order of the steps matters. Header, tabs and help panels are created first, then the hidden
// text boxes, because bindFields and layOutWindow read the member pointers those steps fill in.
// Signals are connected at the end, when the controls their handlers work on exist. A new control
// has to be created before bindFields if it shows a field of the record.
frmItemMain::frmItemMain(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Item Main Window"));
    ui::setHelpContextId(this, helpContextItemMain);
    // The steps below do not create this label, so it has to exist before the constructor's body
    // starts.
    lblCallingItem->setText(QStringLiteral("lblCallingItem"));

    buildHeader();
    VSIndexMain = ui::named<ui::TabStrip>(this, u"VSIndexMain");
    ui::setHelpContextId(VSIndexMain, helpContextItemMain);
    // The order of these calls sets the tabs' order, and the digit in each caption is its Alt key:
    // Alt+1 opens Classes, Alt+5 opens Group. Each builder returns a page without a parent, which
    // scrollingPage wraps before the strip receives it.
    VSIndexMain->addTab(scrollingPage(buildClassesTab()), QStringLiteral("&1 Classes"));
    VSIndexMain->addTab(scrollingPage(buildPurchaseTab()), QStringLiteral("&2 Purchase"));
    VSIndexMain->addTab(scrollingPage(buildConversionsTab()), QStringLiteral("&3 Conversions"));
    VSIndexMain->addTab(scrollingPage(buildPricingTab()), QStringLiteral("&4 Pricing, Weight"));
    VSIndexMain->addTab(scrollingPage(buildGroupTab()), QStringLiteral("&5 Group"));
    // An explicit minimum replaces the one Qt would work out from the pages, so the strip can
    // shrink below their natural size and leave the rest to the scroll bars. The value is 1
    // because Qt reads 0 as "no minimum set".
    VSIndexMain->setMinimumSize(1, 1);

    fraQuestionMark = buildQuestionMark(this);
    fraAutoHelp = buildAutoHelp(this, QStringLiteral("Auto Help"), 600);
    // From here on the events of both help panels pass through this window's eventFilter before
    // the panels get them.
    fraQuestionMark->installEventFilter(this);
    fraAutoHelp->installEventFilter(this);

    datToolBarItem = ui::named<ui::DataControl>(this, u"datToolBarItem");
    // The data control is the link between the record and the bound controls. It does that work
    // without being seen, so it stays hidden while bindFields and the handlers below use it.
    datToolBarItem->hide();
    // This has to come before bindFields, whose table copies the pointers of these boxes as they
    // stand at that moment.
    buildHiddenTextBoxes();
    bindFields();
    layOutWindow();

    // The signal handlers are connected after creating, binding and arranging, so values set
    // during those steps cannot set them off on a window that is half built.
    ui::on(this, datToolBarItem, &ui::DataControl::Reposition, &frmItemMain::datToolBarItem_Reposition);
    // The data control and the form get the same check, so an action on the record meets one set
    // of rules whichever of the two asks. Both lambdas hold this window's pointer and pass the
    // method's answer back unchanged. A change to the rules belongs in datToolBarItem_Validate.
    datToolBarItem->setValidator([this](ui::RecordAction action) { return datToolBarItem_Validate(action); });
    setRecordValidator([this](ui::RecordAction action) { return datToolBarItem_Validate(action); });
    ui::on(this, VSIndexMain, &ui::TabStrip::clicked, &frmItemMain::VSIndexMain_Click);
    // The filter goes on the tab bar itself, because mouse and key events on the tabs go to that
    // child widget, and a filter on the strip would not see them.
    VSIndexMain->tabBar()->installEventFilter(this);
    wirePickList();
    wireFields();
    wireEntries();
    wireChoices();
    wireGroups();
    ui::on(this, cmdToolBarNew, &QPushButton::clicked, &frmItemMain::cmdToolBarNew_Click);
    ui::on(this, cmdToolBarPrint, &QPushButton::clicked, &frmItemMain::cmdToolBarPrint_Click);
    ui::on(this, cmdToolBarDelete, &QPushButton::clicked, &frmItemMain::cmdToolBarDelete_Click);
    ui::on(this, cmdToolBarRecipe, &QPushButton::clicked, &frmItemMain::cmdToolBarRecipe_Click);
    ui::on(this, cmdToolBarViewStock, &QPushButton::clicked, &frmItemMain::cmdToolBarViewStock_Click);
    ui::on(this, cmdToolBarViewStats, &QPushButton::clicked, &frmItemMain::cmdToolBarViewStats_Click);
    ui::on(this, cmdToolBarHelp, &QPushButton::clicked, &frmItemMain::cmdToolBarHelp_Click);
    ui::on(this, cmdToolBarExit, &QPushButton::clicked, &frmItemMain::cmdToolBarExit_Click);
}

frmItemMain::~frmItemMain() = default;

// Creates three separate parts of the window: the tool bar, the panel with the item's name, number
// and type, and the pick list. Their place in the window is not decided here; layOutWindow passes
// the three on together.
void frmItemMain::buildHeader()
{
    fraToolBar = ui::named<ui::ToolBar>(this, u"fraToolBar");
    using Group = ui::ToolBar::Group;
    // The ampersand in a caption marks its Alt key, here Alt+N. The group passed first decides
    // which cluster of the bar the button joins, and buttons are added in the order of these
    // calls.
    cmdToolBarNew = fraToolBar->addButton(Group::Left, u"cmdToolBarNew", QStringLiteral("&New"),
                                          QStringLiteral("Make new item records."));
    cmdToolBarPrint = fraToolBar->addButton(Group::Left, u"cmdToolBarPrint", QStringLiteral("&Print"),
                                            QStringLiteral("Print item records."));
    cmdToolBarDelete = fraToolBar->addButton(Group::Left, u"cmdToolBarDelete", QStringLiteral("&Delete"),
                                             QStringLiteral("Delete this item record."));
    cmdToolBarTools = fraToolBar->addButton(Group::Left, u"cmdToolBarTools", QStringLiteral("&Tools"),
                                            QStringLiteral("Disabled in this version."));
    cmdToolBarRecipe = fraToolBar->addButton(Group::Middle, u"cmdToolBarRecipe", QStringLiteral("&Recipe"),
                                             QStringLiteral("Open the item recipe window."));
    // The user sees this button as "Extras", while its object name and handler say ViewStock. Look
    // for it in the code under the latter name.
    cmdToolBarViewStock =
        fraToolBar->addButton(Group::Middle, u"cmdToolBarViewStock", QStringLiteral("Extr&as"),
                              QStringLiteral("Open the item extras window."));
    cmdToolBarViewStats =
        fraToolBar->addButton(Group::Middle, u"cmdToolBarViewStats", QStringLiteral("St&ats"),
                              QStringLiteral("Open the item statistics window."));
    cmdToolBarHelp = fraToolBar->addButton(Group::Middle, u"cmdToolBarHelp", QStringLiteral("&Help"),
                                           QStringLiteral("Open the help manual."));
    cmdToolBarExit = fraToolBar->addButton(Group::Middle, u"cmdToolBarExit", QStringLiteral("E&xit"),
                                           QStringLiteral("Close this window."));
    // The bar narrows with the window down to its design width.
    for (QPushButton* button : fraToolBar->findChildren<QPushButton*>())
        button->setMinimumWidth(1);

    Panel3D14 = ui::named<QFrame>(this, u"Panel3D14");
    txtNameName = entry<ui::TextBox>(Panel3D14, u"txtNameName");
    fraItemNumber = displayPanel(Panel3D14, u"fraItemNumber");
    // The item number is a figure, so it stands at the right edge of its panel, centred in height.
    fraItemNumber->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The type list and the type panel below are not in bindFields' table, unlike the name and
    // number beside them. Setting the record's type on screen is therefore not done by that
    // binding.
    cboItemType = ui::named<ui::ComboBox>(Panel3D14, u"cboItemType");
    fraNameType = displayPanel(Panel3D14, u"fraNameType");
    // The header narrows with the window down to its design width.
    for (QWidget* control :
         std::initializer_list<QWidget*>{txtNameName, fraItemNumber, cboItemType, fraNameType})
        control->setMinimumWidth(1);
    // The panel is a grid of four columns: caption, entry, caption, figure. The type's panel has
    // no caption of its own, so it covers the last two columns of the second row.
    auto* header = new QGridLayout(Panel3D14);
    header->setContentsMargins(0, 0, 0, 0);
    header->addWidget(labelFor(txtNameName, QStringLiteral("Item &Name:")), 0, 0);
    header->addWidget(txtNameName, 0, 1);
    header->addWidget(new QLabel(QStringLiteral("Item #:"), Panel3D14), 0, 2);
    header->addWidget(fraItemNumber, 0, 3);
    header->addWidget(labelFor(cboItemType, QStringLiteral("T&ype:")), 1, 0);
    header->addWidget(cboItemType, 1, 1);
    header->addWidget(fraNameType, 1, 2, 1, 2);
    // The name's column and the number's column share the width about three to one: of 400 pixels
    // for the two, the name gets about 300 and the number about 100. The caption columns have no
    // stretch and keep to the size of their texts.
    header->setColumnStretch(1, 3);
    header->setColumnStretch(3, 1);

    // This structure is filled in by buildItemFinder, which creates the Insert and Size buttons
    // along with the finder. Its members can be read only after that call, so the two assignments
    // must stay below it.
    ItemFinderButtons finderButtons;
    fraPickListGrid = buildItemFinder(this, QStringLiteral("Item S&ort"), finderButtons, 0);
    cmdPickListInsert = finderButtons.insert;
    cmdPickListSize = finderButtons.size;
    // The finder owns its sort list, search box, grid and edit button and hands out references to
    // them. The tips worded for this window are set through those references, so the finder itself
    // needs no text about items.
    fraPickListGrid->cboPickListSort().setToolTip(
        QStringLiteral("Select a Pick List sort and search column.  (Search by the first column.)"));
    fraPickListGrid->txtPickListFind().setToolTip(
        QStringLiteral("Enter text to search for in the Pick List first column.  Use * ? wildcards."));
    fraPickListGrid->grdPickList().setToolTip(
        QStringLiteral("Click to select a row and doubleclick to get the selected record."));
    fraPickListGrid->cmdPickListEdit().setToolTip(
        QStringLiteral("Click to edit the table displayed by the Pick List."));
    cmdPickListInsert->setToolTip(QStringLiteral(
        "Click to get the selection in the Pick List.  (Same as doubleclicking the Pick List.)"));
    cmdPickListSize->setToolTip(
        QStringLiteral("Toggle the Pick List size to see more columns when the window is small."));
}

// Builds four groups: classes, location, vendor and notes. The stock, product, report class,
// location and vendor boxes show descriptions and are not bound to the record. The fields behind
// them are bound to hidden boxes, for instance "Stock Class" to txtStockClass, so code that
// changes one of the pair has to keep the other in step. The period box is the exception and is
// bound directly.
QWidget* frmItemMain::buildClassesTab()
{
    auto* page = new QWidget;
    auto* classes = new QGroupBox(QStringLiteral("Major Classes"), page);
    txtClassesStock = entry<ui::TextBox>(classes, u"txtClassesStock",
                                         QStringLiteral("Select a Stock Class from the Pick List."));
    txtClassesProduct = entry<ui::TextBox>(classes, u"txtClassesProduct",
                                           QStringLiteral("Select a Product Class from the Pick List."));
    txtClassesPeriod = entry<ui::TextBox>(classes, u"txtClassesPeriod",
                                          QStringLiteral("Select a Period from the Pick List."));
    chkClassesPassword = ui::named<QCheckBox>(classes, u"chkClassesPassword", QStringLiteral("Protected"));
    cmdClassesActivity = ui::named<QPushButton>(classes, u"cmdClassesActivity", QStringLiteral("Inactive"));
    // A checkable button stays down after a click, so its pressed state can carry the active or
    // inactive setting.
    cmdClassesActivity->setCheckable(true);
    cmdClassesActivity->setToolTip(
        QStringLiteral("Toggle active/inactive.  Reports can exclude inactive items."));
    auto* classGrid = new QGridLayout(classes);
    classGrid->addWidget(labelFor(txtClassesStock, QStringLiteral("Stock:")), 0, 0);
    classGrid->addWidget(txtClassesStock, 0, 1);
    classGrid->addWidget(labelFor(txtClassesProduct, QStringLiteral("Product:")), 1, 0);
    classGrid->addWidget(txtClassesProduct, 1, 1);
    classGrid->addWidget(labelFor(txtClassesPeriod, QStringLiteral("Period:")), 2, 0);
    classGrid->addWidget(txtClassesPeriod, 2, 1);
    classGrid->addWidget(chkClassesPassword, 3, 0);
    // The alignment keeps the button at its natural width; without it the button would fill the
    // whole cell.
    classGrid->addWidget(cmdClassesActivity, 3, 1, Qt::AlignLeft);

    auto* location = new QGroupBox(QStringLiteral("Location"), page);
    txtLocReport = entry<ui::TextBox>(
        location, u"txtLocReport",
        QStringLiteral(
            "Select a Report Class from the Pick List.  (Report Class, General Location and Profit Center "
            "are the same thing.)"));
    txtLocLocation =
        entry<ui::TextBox>(location, u"txtLocLocation",
                           QStringLiteral("Select a Location from the Pick List.  The Pick List only shows "
                                          "Locations that are the same Report Class as the Item."));
    txtLocBinNumber = entry<ui::TextBox>(location, u"txtLocBinNumber",
                                         QStringLiteral("Enter a bin number if needed.  This is optional."));
    auto* locationGrid = new QGridLayout(location);
    locationGrid->addWidget(labelFor(txtLocReport, QStringLiteral("General:")), 0, 0);
    locationGrid->addWidget(txtLocReport, 0, 1);
    locationGrid->addWidget(labelFor(txtLocLocation, QStringLiteral("Specific:")), 1, 0);
    locationGrid->addWidget(txtLocLocation, 1, 1);
    locationGrid->addWidget(labelFor(txtLocBinNumber, QStringLiteral("Bin #:")), 2, 0);
    locationGrid->addWidget(txtLocBinNumber, 2, 1);

    auto* vendor = new QGroupBox(QStringLiteral("Vendor"), page);
    txtVendorVendor =
        entry<ui::TextBox>(vendor, u"txtVendorVendor", QStringLiteral("Select a Vendor from the Pick List."));
    txtVendorItemCode = entry<ui::TextBox>(vendor, u"txtVendorItemCode",
                                           QStringLiteral("Enter the vendor's ID for this item."));
    txtVendorBarCode = entry<ui::TextBox>(
        vendor, u"txtVendorBarCode", QStringLiteral("Enter the bar code number (UPC code) for this item."));
    cmdVendorInfo = ui::named<QPushButton>(vendor, u"cmdVendorInfo", QStringLiteral("&Info"));
    cmdVendorInfo->setToolTip(
        QStringLiteral("Click to toggle display of Vendor's Info, Notes and item IDs."));
    fraVendorInfo = displayPanel(vendor, u"fraVendorInfo", QStringLiteral("Test"));
    // The panel can hold several lines of vendor details, so the text starts at the top left and
    // not in the middle of the height.
    fraVendorInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtVendorNotes = ui::named<ui::MultiLineTextBox>(vendor, u"txtVendorNotes");
    txtVendorNotes->setToolTip(QStringLiteral("View Vendor Notes (read only)."));
    // The notes belong to the vendor, not to the item, so they can be read and copied here but not
    // typed over. The box can still take the keyboard focus and has its place in setKeyboardOrder.
    txtVendorNotes->setReadOnly(true);
    // The vendor's name takes the group's whole width under its caption, the Info button beside the
    // caption: company names are the longest texts of the tab.
    auto* vendorGrid = new QGridLayout(vendor);
    vendorGrid->addWidget(labelFor(txtVendorVendor, QStringLiteral("Name:")), 0, 0);
    vendorGrid->addWidget(cmdVendorInfo, 0, 1, Qt::AlignRight);
    vendorGrid->addWidget(txtVendorVendor, 1, 0, 1, 2);
    vendorGrid->addWidget(labelFor(txtVendorItemCode, QStringLiteral("Item Code:")), 2, 0);
    vendorGrid->addWidget(txtVendorItemCode, 2, 1);
    vendorGrid->addWidget(labelFor(txtVendorBarCode, QStringLiteral("Bar Code:")), 3, 0);
    vendorGrid->addWidget(txtVendorBarCode, 3, 1);
    // The details and the notes each have a row of their own across both columns, so one can be
    // shown without the other and a hidden one takes no height.
    vendorGrid->addWidget(fraVendorInfo, 4, 0, 1, 2);
    vendorGrid->addWidget(txtVendorNotes, 5, 0, 1, 2);

    auto* notes = new QGroupBox(QStringLiteral("Item Notes"), page);
    txtClassesNotes = ui::named<ui::MultiLineTextBox>(notes, u"txtClassesNotes");
    // The box is bound to "Item Notes" in bindFields, so what is typed here belongs to the item's
    // record, in contrast to the vendor's notes above.
    txtClassesNotes->setToolTip(QStringLiteral("Enter notes about this item.  Doubleclick to time stamp."));
    auto* notesLayout = new QVBoxLayout(notes);
    notesLayout->addWidget(txtClassesNotes);

    // The descriptions the lookup fields show are as long as the classes, locations and vendors the
    // user names: the fields are wide enough for such names at the window's design size.
    const int characterWidth = page->fontMetrics().averageCharWidth();
    // The widths follow the font and not a fixed number of pixels. With an average character 7
    // pixels wide these fields get at least 140 pixels and the vendor's name below at least 196.
    for (QWidget* field :
         std::initializer_list<QWidget*>{txtClassesStock, txtClassesProduct, txtClassesPeriod, txtLocReport,
                                         txtLocLocation, txtLocBinNumber})
        field->setMinimumWidth(20 * characterWidth);
    txtVendorVendor->setMinimumWidth(28 * characterWidth);
    // This loop has to run after the four groups have their layouts, since layout() returns null
    // for a group that has none.
    for (QGroupBox* group : {classes, location, vendor, notes})
        group->layout()->setContentsMargins(6, 4, 6, 4);

    // Classes and Location are stacked on the left and Vendor stands beside both, two rows high.
    // The notes run across the bottom, and theirs is the row that stretches, so extra height goes
    // to the notes.
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(classes, 0, 0);
    layout->addWidget(location, 1, 0);
    layout->addWidget(vendor, 0, 1, 2, 1);
    layout->addWidget(notes, 2, 0, 1, 2);
    layout->setRowStretch(2, 1);
    return page;
}

// Builds two columns: what the item costs to buy on the left, how it is ordered and counted on the
// right. Standard order, minimum par level, preference rank and display unit are not bound
// directly. Their fields go to the hidden boxes txtStandardOrder, txtMinParLevel, txtPreference
// and txtPurchDisplayUnits, so the boxes seen here may show a value in another form than the one
// stored.
QWidget* frmItemMain::buildPurchaseTab()
{
    auto* page = new QWidget;
    txtPurchPurchaseUnit = entry<ui::TextBox>(page, u"txtPurchPurchaseUnit");
    txtPurchCost = entry<ui::MaskedEdit>(page, u"txtPurchCost");
    txtPurchDiscount = entry<ui::MaskedEdit>(page, u"txtPurchDiscount");
    txtPurchSurcharge = entry<ui::MaskedEdit>(page, u"txtPurchSurcharge");
    // The net cost has no entry in bindFields' table. It is a result to display, and changing it
    // means changing the cost, discount or surcharge above.
    fraPurchNetCost = displayPanel(page, u"fraPurchNetCost");
    auto* preference = new QGroupBox(QStringLiteral("Preference Rank"), page);
    txtPurchPreferenceRank = entry<ui::TextBox>(preference, u"txtPurchPreferenceRank");
    (new QVBoxLayout(preference))->addWidget(txtPurchPreferenceRank);
    // The group box serves as this field's caption, so it is entered in the map by hand where
    // labelFor would enter a label. showField then hides the whole box with its title, and no
    // empty frame is left behind.
    m_fieldLabels[txtPurchPreferenceRank] = preference;
    cboPurchDisplayUnits = ui::named<ui::ComboBox>(page, u"cboPurchDisplayUnits");
    txtPurchStandardOrder = entry<ui::TextBox>(page, u"txtPurchStandardOrder");
    txtPurchPerCentofUse = entry<ui::TextBox>(page, u"txtPurchPerCentofUse");
    txtPurchMinParLevel = entry<ui::TextBox>(page, u"txtPurchMinParLevel");
    fraPurchLastCountedStock = displayPanel(page, u"fraPurchLastCountedStock");
    fraPurchLastEststock = displayPanel(page, u"fraPurchLastEststock");
    fraPurchLastUse = displayPanel(page, u"fraPurchLastUse");

    // This layout and the next one have no parent yet; adding them to the page's layout at the end
    // attaches them. Their controls are already children of the page, because labelFor gives a
    // caption the same parent as its field.
    auto* buying = new QGridLayout;
    buying->addWidget(labelFor(txtPurchPurchaseUnit, QStringLiteral("Purchase Unit:")), 0, 0);
    buying->addWidget(txtPurchPurchaseUnit, 0, 1);
    // labelFor gives its labels no object name. This caption changes with the unit, so it is kept
    // in a member and named right after it is created.
    lblPurchPricePerPurchase = labelFor(txtPurchCost, QStringLiteral("(Price per Purchase):"));
    lblPurchPricePerPurchase->setObjectName(QStringLiteral("lblPurchPricePerPurchase"));
    // The sample is "Cost per " with the eight letters and a colon, 18 characters. The column is
    // laid out for that width, so the fields beside it do not move when another item has a longer
    // or shorter unit.
    ui::keepCaptionWidth(*lblPurchPricePerPurchase, QStringLiteral("Cost per ") + longestUnit() + u':');
    buying->addWidget(lblPurchPricePerPurchase, 1, 0);
    buying->addWidget(txtPurchCost, 1, 1);
    buying->addWidget(labelFor(txtPurchDiscount, QStringLiteral("Discount %:")), 2, 0);
    buying->addWidget(txtPurchDiscount, 2, 1);
    buying->addWidget(labelFor(txtPurchSurcharge, QStringLiteral("Surcharge %:")), 3, 0);
    buying->addWidget(txtPurchSurcharge, 3, 1);
    buying->addWidget(labelFor(fraPurchNetCost, QStringLiteral("Net Cost:")), 4, 0);
    buying->addWidget(fraPurchNetCost, 4, 1);
    buying->addWidget(preference, 5, 0, 1, 2);
    // Row 6 is empty and takes the spare height, which keeps the rows above together at the top. A
    // new row has to go before it, or the stretch has to move down.
    buying->setRowStretch(6, 1);

    // The display choice names a unit after its kind ("Weight Use: Ounce"): it takes the column's whole
    // width under its caption.
    auto* ordering = new QGridLayout;
    // The caption and the list get a row layout of their own that spans both grid columns, so the
    // list starts right after its short caption and not at the edge of the wide caption column.
    auto* display = new QHBoxLayout;
    display->addWidget(labelFor(cboPurchDisplayUnits, QStringLiteral("Display:")));
    display->addWidget(cboPurchDisplayUnits, 1);
    // With this policy the list's width comes from the length set below and not from its longest
    // entry, so filling it with other units cannot widen the page.
    cboPurchDisplayUnits->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Qt counts this length in widths of the letter X. Sixteen of them hold a text such as "Weight
    // Use: Ounce", which has 17 characters, most of them narrower.
    cboPurchDisplayUnits->setMinimumContentsLength(16);
    ordering->addLayout(display, 0, 0, 1, 2);
    ordering->addWidget(labelFor(txtPurchStandardOrder, QStringLiteral("Standard Order:")), 1, 0);
    ordering->addWidget(txtPurchStandardOrder, 1, 1);
    ordering->addWidget(labelFor(txtPurchPerCentofUse, QStringLiteral("% of Last Use Order:")), 2, 0);
    ordering->addWidget(txtPurchPerCentofUse, 2, 1);
    ordering->addWidget(labelFor(txtPurchMinParLevel, QStringLiteral("Minimum Par Level:")), 3, 0);
    ordering->addWidget(txtPurchMinParLevel, 3, 1);
    // labelFor also serves for display panels. Nobody types into them, but the entry it makes in
    // the map lets showField hide the panel and its caption together.
    ordering->addWidget(labelFor(fraPurchLastCountedStock, QStringLiteral("Last Counted Stock:")), 4, 0);
    ordering->addWidget(fraPurchLastCountedStock, 4, 1);
    ordering->addWidget(labelFor(fraPurchLastEststock, QStringLiteral("Last Estimated Stock:")), 5, 0);
    ordering->addWidget(fraPurchLastEststock, 5, 1);
    // The words in brackets are a design value. The label is kept in a member and named so that
    // the caption can be set to suit the item.
    lblPurchLastUse = labelFor(fraPurchLastUse, QStringLiteral("Last (Period) Use:"));
    lblPurchLastUse->setObjectName(QStringLiteral("lblPurchLastUse"));
    ordering->addWidget(lblPurchLastUse, 6, 0);
    ordering->addWidget(fraPurchLastUse, 6, 1);
    ordering->setRowStretch(7, 1);

    auto* layout = new QHBoxLayout(page);
    // Both columns have the same stretch, so they share the page's width evenly as far as their
    // minimum widths allow.
    layout->addLayout(buying, 1);
    layout->addLayout(ordering, 1);
    return page;
}

// Builds the unit conversions at the top left, the net costs at the top right and the recipe
// measures below. The recipe part holds three sets of controls for weight, volume and unit. They
// are built alike by addSet and take turns in the same grid cells.
QWidget* frmItemMain::buildConversionsTab()
{
    auto* page = new QWidget;
    lblConverStockConversions =
        ui::named<QLabel>(page, u"lblConverStockConversions", QStringLiteral("Conversions:"));
    // This box and txtPurchPurchaseUnit on the Purchase tab are bound to the same field, "Purchase
    // Unit". It is one value that can be edited in two places.
    txtConverPurchase = entry<ui::TextBox>(page, u"txtConverPurchase");
    txtConverStock = entry<ui::TextBox>(page, u"txtConverStock");
    txtConverStockperPurchase = entry<ui::TextBox>(page, u"txtConverStockperPurchase");
    cboConverMeasure = ui::named<ui::ComboBox>(page, u"cboConverMeasure");
    // Wide enough for the systems' names, "Gallons & Ounces" the longest.
    cboConverMeasure->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The longest name has 16 characters, but Qt multiplies this number by the width of an X, so
    // 14 leaves enough room for it.
    cboConverMeasure->setMinimumContentsLength(14);
    txtConverYield = entry<ui::TextBox>(page, u"txtConverYield");
    lblConverYieldChange =
        ui::named<QLabel>(page, u"lblConverYieldChange", QStringLiteral("(x%) Yield changes cost by (y%)"));
    // The sentence may break into two lines, so its length does not set the width of the column.
    lblConverYieldChange->setWordWrap(true);

    auto* units = new QGridLayout;
    units->addWidget(lblConverStockConversions, 0, 0, 1, 2);
    units->addWidget(labelFor(txtConverPurchase, QStringLiteral("Purchase Unit:")), 1, 0);
    units->addWidget(txtConverPurchase, 1, 1);
    units->addWidget(labelFor(txtConverStock, QStringLiteral("Stock Unit:")), 2, 0);
    units->addWidget(txtConverStock, 2, 1);
    lblConverStockperPurchase = labelFor(txtConverStockperPurchase, QStringLiteral("(Stock per Purchase):"));
    lblConverStockperPurchase->setObjectName(QStringLiteral("lblConverStockperPurchase"));
    units->addWidget(lblConverStockperPurchase, 3, 0);
    units->addWidget(txtConverStockperPurchase, 3, 1);
    units->addWidget(labelFor(cboConverMeasure, QStringLiteral("Measure System:")), 4, 0);
    units->addWidget(cboConverMeasure, 4, 1);
    units->addWidget(labelFor(txtConverYield, QStringLiteral("Yield %:")), 5, 0);
    units->addWidget(txtConverYield, 5, 1);
    units->addWidget(lblConverYieldChange, 6, 0, 1, 2);
    // The unit comes first in this caption, so the sample does too: eight letters followed by "
    // Conversions:", 21 characters.
    ui::keepCaptionWidth(*lblConverStockConversions, longestUnit() + QStringLiteral(" Conversions:"));
    // As wide as the caption it is built with, which the page's width holds at the smallest window; two
    // long units take a second line.
    ui::keepCaptionWidth(*lblConverStockperPurchase, QString());

    // The three use-measure sets stand in the same place; the item's measure shows one of them.
    fraConverUseGroup = new QGroupBox(QStringLiteral("Use in Recipes By"), page);
    // The group is created with new and its title, so its object name has to be set by hand.
    fraConverUseGroup->setObjectName(QStringLiteral("fraConverUseGroup"));
    QGroupBox* use = fraConverUseGroup;
    lblConverUseperStock =
        ui::named<QLabel>(use, u"lblConverUseperStock", QStringLiteral("(W/V/U per Stock):"));
    lblConverUseAnd = ui::named<QLabel>(use, u"lblConverUseAnd", QStringLiteral("and:"));
    // The grid has five columns: quantity and measure in 0 and 1, the word "and:" in 2, and the
    // second quantity and measure in 3 and 4. The captions above follow the same numbers, so a
    // change here also concerns the column sum in addSet.
    auto* measures = new QGridLayout(use);
    measures->addWidget(lblConverUseperStock, 0, 0, 1, 5);
    measures->addWidget(new QLabel(QStringLiteral("Quantity"), use), 1, 0);
    measures->addWidget(new QLabel(QStringLiteral("Measure"), use), 1, 1);
    measures->addWidget(new QLabel(QStringLiteral("Quantity"), use), 1, 3);
    measures->addWidget(new QLabel(QStringLiteral("Measure"), use), 1, 4);
    measures->addWidget(lblConverUseAnd, 2, 2);
    // A set: two quantity and measure pairs in a row, and below them the set's own frame with its use
    // unit and LCD units per stock unit.
    auto addSet = [&](ui::TextBox* useUnit, QLabel*& total, QStringView totalName,
                      std::array<QWidget*, 4> entries, std::array<QFrame**, 4> frames) -> QFrame* {
        // The entries come in the order quantity, measure, quantity, measure, and the frames in
        // the same order. Each frame pointer is the address of a member, so the loop fills in the
        // members that are later used to show or hide single entries.
        for (std::size_t i = 0; i < frames.size(); ++i) {
            *frames[i] = entryFrame(use, entries[i]);
            // The sum skips the column of the word "and:". Positions 0 and 1 go to columns 0 and
            // 1, positions 2 and 3 to columns 3 and 4.
            measures->addWidget(*frames[i], 2, int(i < 2 ? i : i + 1));
        }
        // The set's own frame takes its name from the use unit's box, so "txtConverUse" gives
        // "fraConverUse". It is returned to the caller, while the total's label goes back through
        // the reference argument.
        QFrame* setFrame = entryFrame(use, useUnit);
        total = ui::named<QLabel>(setFrame, totalName);
        // The cast holds because entryFrame gives its frames a QHBoxLayout. If that layout's type
        // changes there, this line has to change as well.
        auto* row = static_cast<QHBoxLayout*>(setFrame->layout());
        // The box is already in the row, so its caption is inserted at position 0, ahead of it.
        // The finished row reads: caption, use unit, "LCD per Stock:", total, with the total
        // taking the spare width.
        row->insertWidget(0, new QLabel(QStringLiteral("Use Unit:"), setFrame));
        row->addWidget(new QLabel(QStringLiteral("LCD per Stock:"), setFrame));
        row->addWidget(total, 1);
        measures->addWidget(setFrame, 3, 0, 1, 5);
        return setFrame;
    };
    // The boxes of a set must exist before the call to addSet, which receives their pointers by
    // value. The first quantity here is a masked edit while the others are text boxes; the array
    // holds them as plain widgets, so addSet treats them alike.
    txtConverUse = entry<ui::TextBox>(use, u"txtConverUse");
    txtConverUseNum1 = entry<ui::MaskedEdit>(use, u"txtConverUseNum1");
    txtConverUseUnit1 = entry<ui::TextBox>(use, u"txtConverUseUnit1");
    txtConverUseNum2 = entry<ui::TextBox>(use, u"txtConverUseNum2");
    txtConverUseUnit2 = entry<ui::TextBox>(use, u"txtConverUseUnit2");
    fraConverUse = addSet(txtConverUse, lblConverTotalOz, u"lblConverTotalOz",
                          {txtConverUseNum1, txtConverUseUnit1, txtConverUseNum2, txtConverUseUnit2},
                          {&fraConverUseNum1, &fraConverUseUnit1, &fraConverUseNum2, &fraConverUseUnit2});
    // The volume set repeats the pattern with "Vol" in its names and is bound to the fields that
    // begin with "Use Vol Measure" and to "Volume Use Unit".
    txtConverUseVol = entry<ui::TextBox>(use, u"txtConverUseVol");
    txtConverVolUseNum1 = entry<ui::TextBox>(use, u"txtConverVolUseNum1");
    txtConverVolUseUnit1 = entry<ui::TextBox>(use, u"txtConverVolUseUnit1");
    txtConverVolUseNum2 = entry<ui::TextBox>(use, u"txtConverVolUseNum2");
    txtConverVolUseUnit2 = entry<ui::TextBox>(use, u"txtConverVolUseUnit2");
    fraConverUseVol =
        addSet(txtConverUseVol, lblConverVTotalOz, u"lblConverVTotalOz",
               {txtConverVolUseNum1, txtConverVolUseUnit1, txtConverVolUseNum2, txtConverVolUseUnit2},
               {&fraConverVolUseNum1, &fraConverVolUseUnit1, &fraConverVolUseNum2, &fraConverVolUseUnit2});
    // These names are easy to mix up. txtConverUseUnit is the use unit of the unit set and is
    // bound to "Unit Use Unit", while txtConverUseUnit1 and txtConverUseUnit2 are the measures of
    // the weight set. The same holds for the frames: fraConverUseUnit is a set's own frame,
    // fraConverUseUnit1 the frame of a single entry.
    txtConverUseUnit = entry<ui::TextBox>(use, u"txtConverUseUnit");
    txtConverUnitUseNum1 = entry<ui::TextBox>(use, u"txtConverUnitUseNum1");
    txtConverUnitUseUnit1 = entry<ui::TextBox>(use, u"txtConverUnitUseUnit1");
    txtConverUnitUseNum2 = entry<ui::TextBox>(use, u"txtConverUnitUseNum2");
    txtConverUnitUseUnit2 = entry<ui::TextBox>(use, u"txtConverUnitUseUnit2");
    fraConverUseUnit = addSet(
        txtConverUseUnit, lblConverUTotalOz, u"lblConverUTotalOz",
        {txtConverUnitUseNum1, txtConverUnitUseUnit1, txtConverUnitUseNum2, txtConverUnitUseUnit2},
        {&fraConverUnitUseNum1, &fraConverUnitUseUnit1, &fraConverUnitUseNum2, &fraConverUnitUseUnit2});
    // Until an item says which set it uses, the weight set stands.
    ShowUseFrames(UseMeasure::Weight);

    // The net costs per unit after discount, surcharge and yield.
    lblConverUseCostHead =
        ui::named<QLabel>(page, u"lblConverUseCostHead", QStringLiteral("Net Costs @ (x%) Yield Per:"));
    lblConverUseCostHead->setWordWrap(true);
    // In each of these pairs the caption is bound to a unit field of the record and so shows the
    // unit's name, for example "Stock Unit" in lblConverNetStock. The cost panels are not in the
    // binding table and show worked-out figures.
    lblConverNetPurch = ui::named<QLabel>(page, u"lblConverNetPurch", QStringLiteral("(Purchase):"));
    lblConverNetCost = displayPanel(page, u"lblConverNetCost");
    lblConverNetStock = ui::named<QLabel>(page, u"lblConverNetStock", QStringLiteral("(Stock):"));
    lblConverStockCost = displayPanel(page, u"lblConverStockCost");
    lblConverWUse = ui::named<QLabel>(page, u"lblConverWUse", QStringLiteral("(W - Use):"));
    lblConverUseCost = displayPanel(page, u"lblConverUseCost");
    lblConverVUse = ui::named<QLabel>(page, u"lblConverVUse", QStringLiteral("(V - Use):"));
    lblConverVUseCost = displayPanel(page, u"lblConverVUseCost");
    lblConverUUse = ui::named<QLabel>(page, u"lblConverUUse", QStringLiteral("(U - Use):"));
    lblConverUUseCost = displayPanel(page, u"lblConverUUseCost");
    auto* costs = new QGridLayout;
    costs->addWidget(lblConverUseCostHead, 0, 0, 1, 2);
    int row = 1;
    // The five pairs take rows 1 to 5 under the heading, in the order listed. The counter then
    // stands at 6, the empty row that gets the stretch below, so a further pair added to the list
    // needs no other change.
    for (auto [unit, cost] :
         {std::pair{lblConverNetPurch, lblConverNetCost}, std::pair{lblConverNetStock, lblConverStockCost},
          std::pair{lblConverWUse, lblConverUseCost}, std::pair{lblConverVUse, lblConverVUseCost},
          std::pair{lblConverUUse, lblConverUUseCost}}) {
        costs->addWidget(unit, row, 0);
        costs->addWidget(cost, row, 1);
        ++row;
    }
    costs->setRowStretch(row, 1);
    // The purchase and stock captions show a bare unit name, so the sample is the eight letters
    // alone. The column then keeps its width from item to item.
    for (QLabel* unit : {lblConverNetPurch, lblConverNetStock})
        ui::keepCaptionWidth(*unit, longestUnit());

    // The units and the costs share the upper part evenly, the recipe group lies under both, and
    // the final stretch collects spare height at the bottom.
    auto* top = new QHBoxLayout;
    top->addLayout(units, 1);
    top->addLayout(costs, 1);
    auto* layout = new QVBoxLayout(page);
    layout->addLayout(top);
    layout->addWidget(fraConverUseGroup);
    layout->addStretch(1);
    return page;
}

// Builds three groups: container weights, pricing and the liquor projection. Depending on the item
// some of them do not apply, but hidden controls keep their room here, so the page looks the same
// size for every item.
QWidget* frmItemMain::buildPricingTab()
{
    auto* page = new QWidget;
    auto* weight = new QGroupBox(QStringLiteral("Inventory By Weight"), page);
    txtConverFullContWeight = entry<ui::TextBox>(weight, u"txtConverFullContWeight");
    txtConverFullUnits = entry<ui::TextBox>(weight, u"txtConverFullUnits");
    txtConverEmptyContWeight = entry<ui::TextBox>(weight, u"txtConverEmptyContWeight");
    // The three weights share one unit: this panel, the net weight's unit and txtConverFullUnits
    // are all bound to "Container Wts Unit". It can be changed in the full container's box, and
    // the other two are for display.
    fraConverEmptyUnits = displayPanel(weight, u"fraConverEmptyUnits");
    fraSaleNetWtQty = displayPanel(weight, u"fraSaleNetWtQty");
    fraSaleNetWtUnit = displayPanel(weight, u"fraSaleNetWtUnit");
    lblSaleDensity = ui::named<QLabel>(weight, u"lblSaleDensity", QStringLiteral("XX OZS/FL OZ"));
    // The container measure is a measure's name ("Ounce", "Pound").
    for (QWidget* measure :
         std::initializer_list<QWidget*>{txtConverFullUnits, fraConverEmptyUnits, fraSaleNetWtUnit})
        measure->setMinimumWidth(9 * weight->fontMetrics().averageCharWidth());
    auto* weightGrid = new QGridLayout(weight);
    lblConverFullStock = labelFor(txtConverFullContWeight, QStringLiteral("Full Container Weight:"));
    lblConverFullStock->setObjectName(QStringLiteral("lblConverFullStock"));
    lblConverEmptyStock = labelFor(txtConverEmptyContWeight, QStringLiteral("Empty Container Weight:"));
    lblConverEmptyStock->setObjectName(QStringLiteral("lblConverEmptyStock"));
    // Both captions use the sample that begins with "Empty", the longer of the two words, so one
    // width fits either: 6 characters, the unit's 8 and " Weight:" with 8, 22 in all.
    for (QLabel* weightCaption : {lblConverFullStock, lblConverEmptyStock})
        ui::keepCaptionWidth(*weightCaption,
                             QStringLiteral("Empty ") + longestUnit() + QStringLiteral(" Weight:"));
    weightGrid->addWidget(lblConverFullStock, 0, 0);
    weightGrid->addWidget(txtConverFullContWeight, 0, 1);
    weightGrid->addWidget(txtConverFullUnits, 0, 2);
    weightGrid->addWidget(lblConverEmptyStock, 1, 0);
    weightGrid->addWidget(txtConverEmptyContWeight, 1, 1);
    weightGrid->addWidget(fraConverEmptyUnits, 1, 2);
    weightGrid->addWidget(labelFor(fraSaleNetWtQty, QStringLiteral("Net Weight:")), 2, 0);
    weightGrid->addWidget(fraSaleNetWtQty, 2, 1);
    weightGrid->addWidget(fraSaleNetWtUnit, 2, 2);
    weightGrid->addWidget(labelFor(lblSaleDensity, QStringLiteral("Density")), 3, 0);
    weightGrid->addWidget(lblSaleDensity, 3, 1, 1, 2);

    auto* pricing = new QGroupBox(QStringLiteral("Pricing"), page);
    txtSellPrice = entry<ui::MaskedEdit>(pricing, u"txtSellPrice");
    txtSaleTargetCost = entry<ui::TextBox>(pricing, u"txtSaleTargetCost");
    txtSaleMax = entry<ui::TextBox>(pricing, u"txtSaleMax");
    txtSaleMin = entry<ui::TextBox>(pricing, u"txtSaleMin");
    fraSaleCurrentCost = displayPanel(pricing, u"fraSaleCurrentCost");
    // The price labels form a control array. They are stored under the numbers 1 to 3 and fetched
    // later by calling lblSalePrice with that number; no label is added under 0.
    for (int index : {1, 2, 3})
        lblSalePrice.add(index, new QLabel(pricing));
    // The price's caption stays when the price is hidden: it then says the type has none.
    lblCalcPrice = ui::named<QLabel>(pricing, u"lblCalcPrice", QStringLiteral("Sale Price"));
    // The buddy is set directly and not through labelFor. labelFor would enter the caption in
    // m_fieldLabels, and showField would then hide it together with the price.
    lblCalcPrice->setBuddy(txtSellPrice);
    // The price's caption names the stock unit ("Bottle Price"), the density is a figure or "Volume Not
    // Set", and the suggested prices are money: each keeps one width, whatever the item shows, so that
    // the page is as wide for every item as the window made room for.
    ui::keepCaptionWidth(*lblCalcPrice, longestUnit() + QStringLiteral(" Price"));
    // The text "Volume Not Set" is the sample for the width, as it can stand here in place of a
    // figure.
    ui::keepCaptionWidth(*lblSaleDensity, QStringLiteral("Volume Not Set"));
    // The width is taken from a sample amount in the label's own font. Prices up to that length
    // fit without moving the columns; a longer one would need more room than the sample gives.
    for (int index : {1, 2, 3})
        lblSalePrice(index)->setMinimumWidth(
            lblSalePrice(index)->fontMetrics().horizontalAdvance(QStringLiteral("$99,999.99")));
    auto* pricingGrid = new QGridLayout(pricing);
    pricingGrid->addWidget(lblCalcPrice, 0, 0);
    pricingGrid->addWidget(txtSellPrice, 0, 1, 1, 2);
    pricingGrid->addWidget(labelFor(fraSaleCurrentCost, QStringLiteral("Current Cost %:")), 1, 0);
    pricingGrid->addWidget(fraSaleCurrentCost, 1, 1, 1, 2);
    pricingGrid->addWidget(new QLabel(QStringLiteral("Cost %"), pricing), 2, 1);
    pricingGrid->addWidget(new QLabel(QStringLiteral("Price"), pricing), 2, 2);
    int row = 3;
    // The number in each tuple ties a percentage to its price label: Target is 1, Max is 2 and Min
    // is 3, on grid rows 3, 4 and 5. Changing a number here would put a suggested price beside the
    // wrong percentage.
    for (auto [field, caption, index] :
         {std::tuple{txtSaleTargetCost, "Target:", 1}, std::tuple{txtSaleMax, "Max:", 2},
          std::tuple{txtSaleMin, "Min:", 3}}) {
        pricingGrid->addWidget(labelFor(field, QString::fromLatin1(caption)), row, 0);
        pricingGrid->addWidget(field, row, 1);
        pricingGrid->addWidget(lblSalePrice(index), row, 2);
        ++row;
    }

    // The page keeps one size and its panels and rows their places from item to item, the size the
    // window makes room for: what the item's type hides keeps its room.
    ui::keepRoomWhenHidden({txtSellPrice, txtSaleTargetCost, txtSaleMax, txtSaleMin, lblSalePrice(1),
                            lblSalePrice(2), lblSalePrice(3)});

    auto* liquor = new QGroupBox(QStringLiteral("Liquor Sales Projection"), page);
    txtSaleRevenue = entry<ui::MaskedEdit>(liquor, u"txtSaleRevenue");
    auto* liquorGrid = new QGridLayout(liquor);
    liquorGrid->addWidget(labelFor(txtSaleRevenue, QStringLiteral("Bottle Revenue:")), 0, 0);
    liquorGrid->addWidget(txtSaleRevenue, 0, 1);

    // Both groups keep their space when hidden. Otherwise the pricing group would move to the left
    // and up whenever an item has no container weights.
    ui::keepRoomWhenHidden({weight, liquor});
    auto* layout = new QGridLayout(page);
    // Aligned to the top, the two groups keep their natural heights; without that the lower one
    // would be stretched to match its neighbour.
    layout->addWidget(weight, 0, 0, Qt::AlignTop);
    layout->addWidget(pricing, 0, 1, Qt::AlignTop);
    layout->addWidget(liquor, 1, 0);
    // Row 2 holds nothing and takes the spare height, so the groups stay at the top of the page.
    layout->setRowStretch(2, 1);
    return page;
}

// Builds the member type panel, the grid of group members, the settings and the row of buttons.
// Frames, fields and buttons are kept in control arrays, so code elsewhere reaches them by number.
// In fraLink, 0 is the grid's panel, 1 the settings group, 2 to 4 the frames of location, vendor
// and yield, 5 the type's frame and 6 the member type. Renumbering one means changing its users
// too.
QWidget* frmItemMain::buildGroupTab()
{
    auto* page = new QGroupBox(QStringLiteral("Multiple Location and Vendor Group"));
    // add returns the control it has just stored, so the panel can be used through a local
    // variable as well as by its number.
    auto* memberType = fraLink.add(6, displayPanel(page, u"fraLink6"));
    auto* gridPanel = fraLink.add(0, new QFrame(page));
    // A minimum of one pixel lets the grid give up its height first, so the settings and buttons
    // below it stay in view in a small window.
    gridPanel->setMinimumHeight(1);
    grdItemGroups = ui::named<ui::DataGrid>(gridPanel, u"grdItemGroups");
    datItemGroups = ui::named<ui::DataControl>(gridPanel, u"datItemGroups");
    datItemGroups->hide();
    // The grid takes its rows from its own data control, separate from the one that holds the
    // item's record. This control stays hidden, so the user moves through the group by the grid.
    datItemGroups->bindGrid(grdItemGroups);
    // Cells cannot be edited in the grid. Changes to a member go through the settings fields and
    // the buttons below it.
    grdItemGroups->setAllowUpdate(false);
    auto* gridLayout = new QVBoxLayout(gridPanel);
    gridLayout->setContentsMargins(0, 0, 0, 0);
    gridLayout->addWidget(grdItemGroups);
    gridLayout->addWidget(datItemGroups);

    auto* settings = new QGroupBox(QStringLiteral("Member Settings"), page);
    fraLink.add(1, settings);
    cboLinkType = ui::named<ui::ComboBox>(settings, u"cboLinkType");
    auto* settingsGrid = new QGridLayout(settings);
    const std::array<const char*, 3> captions{"Location:", "Vendor:", "Yield %:"};
    // The loop counts the fields from 0, but their frames are stored two numbers higher, after the
    // grid's panel and the settings group: the vendor is txtLink(1) in fraLink(3).
    for (int index = 0; index < 3; ++index) {
        auto* frame = new QFrame(settings);
        fraLink.add(index + 2, frame);
        // The three boxes get the same object name, so a search by name cannot tell them apart.
        // Use the number in txtLink.
        ui::TextBox* field = txtLink.add(index, entry<ui::TextBox>(frame, u"txtLink"));
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(labelFor(field, QString::fromLatin1(captions[std::size_t(index)])));
        row->addWidget(field, 1);
        // Two frames go in a row: 0 lands in row 0 column 0, 1 in row 0 column 1 and 2 in row 1
        // column 0. The remaining cell, row 1 column 1, is left for the type's frame.
        settingsGrid->addWidget(frame, index / 2, index % 2);
    }
    auto* typeFrame = new QFrame(settings);
    fraLink.add(5, typeFrame);
    // The list was created in the settings group and moves into its frame before labelFor is
    // called. labelFor takes the parent from the field, so in the other order the caption would
    // belong to the group and stay visible when the frame is hidden.
    cboLinkType->setParent(typeFrame);
    auto* typeRow = new QHBoxLayout(typeFrame);
    typeRow->setContentsMargins(0, 0, 0, 0);
    typeRow->addWidget(labelFor(cboLinkType, QStringLiteral("Type:")));
    typeRow->addWidget(cboLinkType, 1);
    settingsGrid->addWidget(typeFrame, 1, 1);
    // The vendor's and the member types' texts are the longest: their column takes the most room, and
    // the type list drops down as wide as its texts.
    settingsGrid->setColumnStretch(0, 2);
    // Together with the line above this splits the width two to three: of 500 pixels the left
    // column gets about 200 and the right one, with vendor and type, about 300.
    settingsGrid->setColumnStretch(1, 3);
    txtLink(1)->setMinimumWidth(24 * settings->fontMetrics().averageCharWidth());
    // The width is set on the drop-down view and not on the closed list. A long description can
    // then be read in full when the list is open, while the field itself stays as narrow as its
    // column.
    cboLinkType->view()->setMinimumWidth(cboLinkType->fontMetrics().horizontalAdvance(
        QStringLiteral("Non-Receiving:  All activity but receiving.  Same generic vendor as proxy.  ")));

    // A caption's place in this array is also the button's number in cmdLink and its position in
    // the row, so a new button belongs at the end unless the users of the numbers change with it.
    const std::array<const char*, 5> buttons{"Make Member", "&Change Selection", "&Unjoin Selection",
                                             "New &Member...", "New Member"};
    auto* buttonRow = new QHBoxLayout;
    for (int index = 0; index < 5; ++index) {
        buttonRow->addWidget(
            cmdLink.add(index, new QPushButton(QString::fromLatin1(buttons[std::size_t(index)]), page)));
    }
    // "New Member" and "Unjoin Selection" start out hidden. A button hidden explicitly stays so
    // when the window is shown and takes no room in the row, until code shows it.
    cmdLink(4)->hide();
    cmdLink(2)->hide();

    // Tight margins keep the buttons in sight at the window's design size.
    settingsGrid->setContentsMargins(6, 2, 6, 2);
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->setVerticalSpacing(3);
    layout->addWidget(new QLabel(QStringLiteral("Current Item's Member Type:"), page), 0, 0);
    layout->addWidget(memberType, 0, 1);
    layout->addWidget(gridPanel, 1, 0, 1, 2);
    layout->addWidget(settings, 2, 0, 1, 2);
    layout->addLayout(buttonRow, 3, 0, 1, 2);
    // The room the grid does not take stays below the buttons, not in the member type's panel.
    memberType->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    layout->addItem(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);
    // The grid's row is the one with a stretch factor, so extra height goes to the list of members
    // before anything else.
    layout->setRowStretch(1, 1);
    return page;
}

// Creates text boxes for fields that have no directly bound control on the tabs. As bound controls
// they change with the record, so other code can read a stored value from them or write one to be
// saved with it. A box added here also needs a line in bindFields.
void frmItemMain::buildHiddenTextBoxes()
{
    fraInvisibleTextBoxes = ui::named<QFrame>(this, u"fraInvisibleTextBoxes");
    // Hiding the frame is enough to keep the boxes inside it out of sight; none of them has to be
    // hidden singly.
    fraInvisibleTextBoxes->hide();
    auto hidden = [this](QStringView name) { return ui::named<ui::TextBox>(fraInvisibleTextBoxes, name); };
    txtStandardOrder = hidden(u"txtStandardOrder");
    txtMinParLevel = hidden(u"txtMinParLevel");
    txtRCPUseCost = hidden(u"txtRCPUseCost");
    txtPrdCost = hidden(u"txtPrdCost");
    txtPptCost = hidden(u"txtPptCost");
    txtlcd2use = hidden(u"txtlcd2use");
    txtPreference = hidden(u"txtPreference");
    txtVendor = hidden(u"txtVendor");
    txtLocation = hidden(u"txtLocation");
    txtReportClass = hidden(u"txtReportClass");
    txtProductClass = hidden(u"txtProductClass");
    txtStockClass = hidden(u"txtStockClass");
    txtLCDQtyDefault = hidden(u"txtLCDQtyDefault");
    txtLCDQtyWeight = hidden(u"txtLCDQtyWeight");
    txtLCDQtyVolume = hidden(u"txtLCDQtyVolume");
    txtLCDQtyUnits = hidden(u"txtLCDQtyUnits");
    txtPurchDisplayUnits = hidden(u"txtPurchDisplayUnits");
    txtMeasureSystem = hidden(u"txtMeasureSystem");
    txtMeasureWVU = hidden(u"txtMeasureWVU");
    txtLCDAbbr = hidden(u"txtLCDAbbr");
}

// Ties controls to fields of the record through one table. The names on the right are matched as
// text when the program runs, so a misspelt one is not caught by the compiler. The pointers are
// copied when the table is built, which is why the controls must exist before this is called.
void frmItemMain::bindFields()
{
    // A field may appear more than once. "Purchase Unit" goes to the boxes on the Purchase and
    // Conversions tabs and to the caption of the net cost, and "Container Wts Unit" goes to one
    // box and two panels. The first column is a plain widget pointer, so check boxes, labels and
    // text boxes can stand in one list.
    const std::pair<QWidget*, const char*> bindings[] = {
        {txtNameName, "Item Name"},
        {fraItemNumber, "Record Number"},
        {txtClassesPeriod, "Period Type"},
        {chkClassesPassword, "Password Protect"},
        {txtLocBinNumber, "Bin Number"},
        {txtVendorItemCode, "Vendor Item Part No"},
        {txtVendorBarCode, "UPC Bar Code"},
        {txtClassesNotes, "Item Notes"},
        {txtPurchPurchaseUnit, "Purchase Unit"},
        {txtPurchCost, "Pur Unit Cost"},
        {txtPurchDiscount, "Discount Percent"},
        {txtPurchSurcharge, "Surcharge Percent"},
        {txtPurchPerCentofUse, "Sugg Order Percent"},
        {txtConverPurchase, "Purchase Unit"},
        {txtConverStock, "Stock Unit"},
        {txtConverStockperPurchase, "Stk To Pur Conv"},
        {txtConverYield, "Yield Percent"},
        {txtConverUse, "Use Unit"},
        {txtConverUseVol, "Volume Use Unit"},
        {txtConverUseUnit, "Unit Use Unit"},
        {txtConverUseNum1, "Use Measure Qty 1"},
        {txtConverUseUnit1, "Use Measure Type 1"},
        {txtConverUseNum2, "Use Measure Qty 2"},
        {txtConverUseUnit2, "Use Measure Type 2"},
        {txtConverVolUseNum1, "Use Vol Measure Qty 1"},
        {txtConverVolUseUnit1, "Use Vol Measure Type 1"},
        {txtConverVolUseNum2, "Use Vol Measure Qty 2"},
        {txtConverVolUseUnit2, "Use Vol Measure Type 2"},
        {txtConverUnitUseNum1, "Use Unit Measure Qty 1"},
        {txtConverUnitUseUnit1, "Use Unit Measure Type 1"},
        {txtConverUnitUseNum2, "Use Unit Measure Qty 2"},
        {txtConverUnitUseUnit2, "Use Unit Measure Type 2"},
        {lblConverNetPurch, "Purchase Unit"},
        {lblConverNetStock, "Stock Unit"},
        {lblConverWUse, "Use Unit"},
        {lblConverVUse, "Volume Use Unit"},
        {lblConverUUse, "Unit Use Unit"},
        {txtConverFullContWeight, "Full Container Wt Qty"},
        {txtConverEmptyContWeight, "Empty Container Wt Qty"},
        {txtConverFullUnits, "Container Wts Unit"},
        {fraConverEmptyUnits, "Container Wts Unit"},
        {fraSaleNetWtUnit, "Container Wts Unit"},
        {txtSellPrice, "Selling Price"},
        {txtSaleTargetCost, "Target Cost Percent"},
        {txtSaleMax, "Max Cost Percent"},
        {txtSaleMin, "Min Cost Percent"},
        {txtSaleRevenue, "Dead Bottle Revenue"},
        {txtStandardOrder, "Standard Order"},
        {txtMinParLevel, "Min Par Level"},
        {txtRCPUseCost, "Ing LCD Cost"},
        {txtPrdCost, "Ing LCD Prd Cost"},
        {txtPptCost, "Ing LCD Ppt Cost"},
        {txtlcd2use, "Ing LCD-2-Use Conv"},
        {txtPreference, "Preference Rank"},
        {txtVendor, "Vendor ID"},
        {txtLocation, "Location"},
        {txtReportClass, "Report Class"},
        {txtProductClass, "Product Class"},
        {txtStockClass, "Stock Class"},
        {txtLCDQtyDefault, "Use LCD Conv"},
        {txtLCDQtyWeight, "Wgt LCD To Stk Conv"},
        {txtLCDQtyVolume, "Vol LCD To Stk Conv"},
        {txtLCDQtyUnits, "Unit LCD To Stk Conv"},
        {txtPurchDisplayUnits, "Display Units"},
        {txtMeasureSystem, "Measure System"},
        {txtMeasureWVU, "Use Measure WVU Type"},
        {txtLCDAbbr, "Ing Use Abbr"},
    };
    for (const auto& [control, field] : bindings)
        datToolBarItem->bind(control, QString::fromLatin1(field));
}

// Hands the finished parts to the layout shared by item windows, which decides where they go.
// Nothing is created here, so the parts must exist by now.
void frmItemMain::layOutWindow()
{
    // The parts are given by name, and C++ requires these names in the order in which the
    // structure declares them. The last one lists the two controls that have no visible place in
    // the window.
    layOutItemWindow(*this, {.finder = fraPickListGrid,
                             .toolBar = fraToolBar,
                             .header = Panel3D14,
                             .tabs = VSIndexMain,
                             .questionMark = fraQuestionMark,
                             .autoHelp = fraAutoHelp,
                             .unseen = {datToolBarItem, fraInvisibleTextBoxes}});
}

// Lists the controls in the order the Tab key should visit them. It follows the work and not
// strictly the screen: the minimum par level comes before the percentage that stands above it, and
// in each recipe set the use unit follows the two pairs. The pointers are read when the method is
// called, so it must run after the controls are built. A new entry field has to be added to the
// list by hand.
void frmItemMain::setKeyboardOrder()
{
    // The keyboard order of the item's fields, tab by tab.
    const std::initializer_list<QWidget*> order{&fraPickListGrid->cboPickListSort(),
                                                &fraPickListGrid->txtPickListFind(),
                                                txtNameName,
                                                VSIndexMain,
                                                cboItemType,
                                                txtClassesStock,
                                                txtClassesProduct,
                                                txtClassesPeriod,
                                                chkClassesPassword,
                                                txtLocReport,
                                                txtLocLocation,
                                                txtLocBinNumber,
                                                txtVendorVendor,
                                                txtVendorItemCode,
                                                txtVendorBarCode,
                                                txtVendorNotes,
                                                txtClassesNotes,
                                                txtPurchPurchaseUnit,
                                                txtPurchCost,
                                                txtPurchDiscount,
                                                txtPurchSurcharge,
                                                txtPurchPreferenceRank,
                                                cboPurchDisplayUnits,
                                                txtPurchStandardOrder,
                                                txtPurchMinParLevel,
                                                txtPurchPerCentofUse,
                                                txtConverPurchase,
                                                txtConverStock,
                                                txtConverStockperPurchase,
                                                cboConverMeasure,
                                                txtConverUseNum1,
                                                txtConverUseUnit1,
                                                txtConverUseNum2,
                                                txtConverUseUnit2,
                                                txtConverUse,
                                                txtConverVolUseNum1,
                                                txtConverVolUseUnit1,
                                                txtConverVolUseNum2,
                                                txtConverVolUseUnit2,
                                                txtConverUseVol,
                                                txtConverUnitUseNum1,
                                                txtConverUnitUseUnit1,
                                                txtConverUnitUseNum2,
                                                txtConverUnitUseUnit2,
                                                txtConverUseUnit,
                                                txtConverYield,
                                                txtSaleTargetCost,
                                                txtSaleMax,
                                                txtSaleMin,
                                                txtConverFullContWeight,
                                                txtConverFullUnits,
                                                txtConverEmptyContWeight,
                                                txtSaleRevenue,
                                                txtSellPrice,
                                                txtLink(0),
                                                txtLink(1),
                                                txtLink(2),
                                                cboLinkType,
                                                grdItemGroups};
    // The namespace has to be written out. Without it the name would refer to this method, which
    // takes no arguments, and the call would not compile.
    items::setKeyboardOrder(order);
}

// Creates a caption for a field and records the pair for showField. The label takes the field's
// parent at the time of the call, so a field that is to move into another frame must be moved
// first. A second call for the same field replaces the recorded label, and showField would then
// leave the earlier one alone.
QLabel* frmItemMain::labelFor(QWidget* field, const QString& caption)
{
    auto* label = new QLabel(caption, field->parentWidget());
    // The buddy makes an Alt key in the caption lead to the field: with "Item &Name:" Alt+N puts
    // the focus in the name box.
    label->setBuddy(field);
    m_fieldLabels[field] = label;
    return label;
}

// Shows or hides a field together with its caption, so no label is left standing beside an empty
// place. The caption may also be a group box, as for the preference rank, and then the whole box
// goes.
void frmItemMain::showField(QWidget* field, bool shown)
{
    field->setVisible(shown);
    // Looking up with find leaves the map unchanged for a field without a caption, where the index
    // operator would add an empty entry. For such a field, or one whose recorded caption is null,
    // just the field itself changes.
    const auto found = m_fieldLabels.find(field);
    if (found != m_fieldLabels.end() && found->second)
        found->second->setVisible(shown);
}

} // namespace vesk::items
