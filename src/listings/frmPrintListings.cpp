/*
 * Keeps listing setups, one database row each, on three tabs for items, recipes and other files,
 * and starts the listing a setup describes. Arriving at a tab or activating the window goes
 * through LoadListingSetups, which picks a row number, and showSetup, which opens that row in
 * m_row and fills the controls. From there the handlers write changes back to m_row field by
 * field, so there is no separate save step. m_showing is raised while code fills the controls, so
 * that filling them isn't taken for a user's choice. The item and recipe tabs leave their details
 * to options windows, which receive the setup number.
 */
#include "listings/frmPrintListings.h"

#include <array>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/FinderPanel.h"
#include "finders/OptionPickLists.h"
#include "finders/OptionWindow.h"
#include "listings/ListingOutput.h"
#include "listings/SupportingTableListing.h"
#include "listings/core/ListingSetups.h"
#include "listings/core/RangePickLists.h"
#include "listings/core/SupportingListingLayouts.h"
#include "listings/frmItemListOptions.h"
#include "listings/frmRecipePrintOptions.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"

namespace vesk::listings {

namespace {

// These values are also the order in which the constructor adds the tabs, the index into the type
// names of typeOfTab and the number cast to ListingKind, so a tab can only be moved or added by
// changing all of them together.
enum Tab { ItemsTab = 0, RecipesTab = 1, OtherFilesTab = 2 };
// The values double as the indexes of the optListing buttons and as the numbers stored in field
// N4, so renumbering them would change the meaning of rows already saved.
enum Output { Screen = 3, Printer = 4, File = 5 };

const QString caption = QStringLiteral("Print File Listings Setup Window");
// Measured in twips, as the constructor hands it to resizeTwips; the load, resize and double-click
// handlers measure against the same size.
constexpr shell::DesignSize designSize{8595, 5695};
// F1 opens the recipe printing topic on the recipes tab, the file listings topic elsewhere; the Help
// button opens the file listings topic on every tab.
constexpr ui::HelpTopic listingsHelp = 40002;
constexpr ui::HelpTopic recipesHelp = 40110;

// The setups of a tab, by the `Type` of their rows.
QString typeOfTab(int tab)
{
    // The texts are matched against the Type column in the queries below, so a changed spelling
    // would no longer find the existing rows. The index isn't checked here; callers pass tab(),
    // which stays within 0 to 2.
    static const std::array<const char*, 3> types{"ItemList", "RecipeList", "Listing"};
    return QString::fromLatin1(types[std::size_t(tab)]);
}

// The name and notes boxes of a tab (the third tab's are index 0).
int boxOfTab(int tab)
{
    // Items (0) gives box 1, Recipes (1) gives box 2 and Other Files (2) gives box 0. The setup
    // option buttons don't follow this: they are indexed by the tab itself.
    return tab == OtherFilesTab ? 0 : tab + 1;
}

db::Database& company()
{
    return shell::session().dbCompany;
}

} // namespace

// The order matters: the pick list panel comes first because the third tab borrows its sort box
// and caption, and the handlers are connected last because they need every control to exist.
frmPrintListings::frmPrintListings(QWidget* parent) : Form(parent)
{
    setWindowTitle(caption);
    finder = ui::named<finders::FinderPanel>(this, u"fraPickListGrid");
    finders::makeOptionPickList(*finder, cmdPickListInsert, cmdPickListSize);
    // Wide, the pick list lies over the tabs.
    finder->setAutoFillBackground(true);
    // Taken before the tabs are built, since buildRangePanel places this box in its grid and
    // buildOtherFilesTab puts it into the key order.
    cboPickListSort = &finder->cboPickListSort();
    VSIndex = ui::named<ui::TabStrip>(this, u"VSIndex");
    VSIndex->addTab(buildSetupTab(ItemsTab), QStringLiteral("&1 Items"));
    VSIndex->addTab(buildSetupTab(RecipesTab), QStringLiteral("&2 Recipes"));
    VSIndex->addTab(buildOtherFilesTab(), QStringLiteral("&3 Other Files"));
    // The tool bar and the tabs share one widget, so the layout treats everything beside the pick
    // list as a single column that takes the spare width.
    m_rightColumn = new QWidget(this);
    auto* right = new QVBoxLayout(m_rightColumn);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(buildToolBar());
    right->addWidget(VSIndex, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(finder);
    layout->addWidget(m_rightColumn, 1);
    connectHandlers();
    connectPickList();
    resizeTwips(designSize.width, designSize.height);
}

frmPrintListings::~frmPrintListings() = default;

QWidget* frmPrintListings::buildToolBar()
{
    // The shared builder creates the buttons; their pointers are copied into members so that
    // connectHandlers and showSetup can reach them.
    const finders::SetupToolBar tools = finders::buildSetupToolBar(this);
    cmdStartProcess = tools.cmdStartProcess;
    cmdNewProcess = tools.cmdNewProcess;
    cmdSettings = tools.cmdSettings;
    fraProcessNumber = tools.fraProcessNumber;
    cmdDeleteProcess = tools.cmdDeleteProcess;
    cmdHelp = tools.cmdHelp;
    cmdExit = tools.cmdExit;
    return tools.bar;
}

QWidget* frmPrintListings::buildSetupTab(int tab)
{
    auto* page = new QWidget(this);
    auto* name = new QGroupBox(QStringLiteral(" Setup Name:"), page);
    txtProcessName.add(boxOfTab(tab), new ui::TextBox(name));
    // The index is the tab number and arrives unchanged in cmdSetupOptions_Click, which uses it to
    // choose the options window. Only the first two tabs get such a button.
    cmdSetupOptions.add(tab, new QPushButton(QStringLiteral("Setup &Options . . . "), name));
    auto* nameRow = new QHBoxLayout(name);
    nameRow->addWidget(txtProcessName(boxOfTab(tab)), 1);
    nameRow->addWidget(cmdSetupOptions(tab));
    auto* notes = new QGroupBox(QStringLiteral("Notes:"), page);
    txtNotes.add(boxOfTab(tab), new ui::MultiLineTextBox(notes));
    (new QVBoxLayout(notes))->addWidget(txtNotes(boxOfTab(tab)));
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(name);
    layout->addWidget(notes, 1);
    return page;
}

QWidget* frmPrintListings::buildOtherFilesTab()
{
    auto* page = new QWidget(this);
    auto* setup = new QGroupBox(QStringLiteral("Setup Name and File Type"), page);
    auto* nameCaption = new QLabel(QStringLiteral("File Listing Setup Name:"), setup);
    txtProcessName.add(0, new ui::TextBox(setup));
    auto* typeCaption = new QLabel(QStringLiteral("File Type for Listing:"), setup);
    cboFileType = ui::named<ui::ComboBox>(setup, u"cboFileType");
    auto* setupGrid = new QGridLayout(setup);
    setupGrid->addWidget(nameCaption, 0, 0);
    setupGrid->addWidget(txtProcessName(0), 0, 1);
    setupGrid->addWidget(typeCaption, 1, 0);
    setupGrid->addWidget(cboFileType, 1, 1);

    auto* notes = new QGroupBox(QStringLiteral("Notes:"), page);
    txtNotes.add(0, new ui::MultiLineTextBox(notes));
    (new QVBoxLayout(notes))->addWidget(txtNotes(0));

    auto* output = new QGroupBox(QStringLiteral("Output"), page);
    auto* outputRow = new QHBoxLayout(output);
    for (const auto& [index, text] :
         {std::pair{Screen, "Screen"}, std::pair{Printer, "Printer"}, std::pair{File, "File"}})
        outputRow->addWidget(optListing.add(index, new ui::OptionButton(QString::fromLatin1(text), output)),
                             0, Qt::AlignLeft);

    cmdOutputSettings =
        ui::named<QPushButton>(output, u"cmdOutputSettings", QStringLiteral("Settings . . ."));
    outputRow->addStretch(1);
    outputRow->addWidget(cmdOutputSettings);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(setup);
    layout->addWidget(buildRangePanel(page));
    layout->addWidget(output);
    layout->addWidget(notes, 1);
    // The keys follow the tab from top to bottom.
    QWidget* previous = txtProcessName(0);
    // setTabOrder links just two widgets at a time, so each pass makes the last widget the start
    // of the next link. The range panel and the output buttons must already be built, because the
    // list reads their pointers.
    for (QWidget* next : std::initializer_list<QWidget*>{
             cboFileType, cboPickListSort, cboRangeType, txtRangeStart, txtRangeEnd, optListing(Screen),
             optListing(Printer), optListing(File), cmdOutputSettings, txtNotes(0)}) {
        setTabOrder(previous, next);
        previous = next;
    }
    return page;
}

// The sort choice of the pick list, the range type, and a box for each end of the range with the caption
// its panel shows where the range type hides the box.
QWidget* frmPrintListings::buildRangePanel(QWidget* page)
{
    auto* range = new QGroupBox(QStringLiteral("Listing Range"), page);
    // The caption and the sort box belong to the pick list panel at first. Adding them to the grid
    // below makes them children of this group box, as Qt layouts do with the widgets they manage.
    QLabel& sortCaption = finder->lblPickListSort();
    cboRangeType = ui::named<ui::ComboBox>(range, u"cboRangeType");
    auto* rangeTypeCaption = new QLabel(QStringLiteral("Range Type:"), range);
    rangeTypeCaption->setBuddy(cboRangeType);
    // Fills the three member pointers of one end through references, so both ends are built alike.
    // Making the box the label's buddy ties a mnemonic in the label to it.
    const auto rangeEnd = [range](ui::TextBox*& box, const char16_t* name, QLabel*& panel,
                                  const char16_t* panelName, const char* caption, QLabel*& label,
                                  const char16_t* labelName, const char* labelText) {
        box = ui::named<ui::TextBox>(range, name);
        panel = ui::named<QLabel>(range, panelName, QString::fromLatin1(caption));
        label = ui::named<QLabel>(range, labelName, QString::fromLatin1(labelText));
        label->setBuddy(box);
    };
    rangeEnd(txtRangeStart, u"txtRangeStart", fraRangeStart, u"fraRangeStart", "(File Start)", lblRangeStart,
             u"lblRangeStart", "Range Start:");
    rangeEnd(txtRangeEnd, u"txtRangeEnd", fraRangeEnd, u"fraRangeEnd", "(File End)", lblRangeEnd,
             u"lblRangeEnd", "Range End:");
    auto* grid = new QGridLayout(range);
    grid->addWidget(&sortCaption, 0, 0);
    grid->addWidget(cboPickListSort, 0, 1);
    grid->addWidget(rangeTypeCaption, 1, 0);
    grid->addWidget(cboRangeType, 1, 1);
    grid->addWidget(lblRangeStart, 2, 0);
    // The caption panel and the text box share one grid cell on purpose. showRangeBoxes shows
    // exactly one of the two, so they never overlap on screen; the end of the range works the same
    // way.
    grid->addWidget(fraRangeStart, 2, 1);
    grid->addWidget(txtRangeStart, 2, 1);
    grid->addWidget(lblRangeEnd, 3, 0);
    grid->addWidget(fraRangeEnd, 3, 1);
    grid->addWidget(txtRangeEnd, 3, 1);
    sortCaption.setText(QStringLiteral("Range and Sort Field:"));
    sortCaption.setWordWrap(false);
    sortCaption.setBuddy(cboPickListSort);
    return range;
}

// Runs once, after all controls exist. The lambdas copy the control index, so one handler serves a
// whole control array and learns which box or button was used.
void frmPrintListings::connectHandlers()
{
    ui::on(this, VSIndex, &ui::TabStrip::clicked, &frmPrintListings::VSIndex_Click);
    txtProcessName.forEach([this](int index, ui::TextBox* box) {
        ui::onLostFocus(box,
                        [this, index] { runHandler([this, index] { txtProcessName_LostFocus(index); }); });
    });
    txtNotes.forEach([this](int index, ui::MultiLineTextBox* box) {
        ui::onLostFocus(box, [this, index] { runHandler([this, index] { txtNotes_LostFocus(index); }); });
    });
    cmdSetupOptions.forEach([this](int index, QPushButton* button) {
        ui::on(this, button, &QPushButton::clicked, [this, index] { cmdSetupOptions_Click(index); });
    });
    optListing.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { optListing_Click(index); });
    });
    ui::on(this, cboFileType, &ui::ComboBox::clicked, &frmPrintListings::cboFileType_Click);
    ui::on(this, cboPickListSort, &ui::ComboBox::clicked, &frmPrintListings::cboPickListSort_Click);
    ui::on(this, cboRangeType, &ui::ComboBox::clicked, &frmPrintListings::cboRangeType_Click);
    // Both boxes share one handler, which stores both ends whichever box was left.
    for (ui::TextBox* box : {txtRangeStart, txtRangeEnd})
        ui::onLostFocus(box, [this] { runHandler([this] { txtRange_LostFocus(); }); });
    ui::on(this, cmdStartProcess, &QPushButton::clicked, &frmPrintListings::cmdStartProcess_Click);
    ui::on(this, cmdNewProcess, &QPushButton::clicked, &frmPrintListings::cmdNewProcess_Click);
    ui::on(this, cmdSettings, &QPushButton::clicked, &frmPrintListings::cmdSettings_Click);
    ui::on(this, cmdOutputSettings, &QPushButton::clicked, &frmPrintListings::cmdOutputSettings_Click);
    ui::on(this, cmdDeleteProcess, &QPushButton::clicked, &frmPrintListings::cmdDeleteProcess_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmPrintListings::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmPrintListings::cmdExit_Click);
}

void frmPrintListings::Form_Load()
{
    // Filling the lists must not look like a choice: no setup row has been opened yet, and the
    // click handlers of these boxes would write to it.
    m_showing = true;
    for (const SupportingListingLayout& layout : supportingListingLayouts())
        cboFileType->addItem(layout.fileType);
    // The position in this list is what N3 stores and what showRangeBoxes tests, so the order is
    // part of the saved data: 0 is all records and 4 a single record.
    for (const char* type : {"All Records", "File Start to Selected End", "Selected Start and End",
                             "Selected Start to File End", "Selected Single Record"})
        cboRangeType->addItem(QString::fromLatin1(type));
    m_showing = false;
    shell::sizeOnLoad(*this, designSize);
    showHelpContextOfTab();
    HidePickList();
}

// Every activation reads the tab's setups afresh (an options window may have changed one) and comes
// back to the setup that was shown, on the one company connection the program holds.
void frmPrintListings::Form_Activate()
{
    if (isMaximized())
        showNormal();
    LoadListingSetups();
    focusNameBox();
}

void frmPrintListings::Form_Unload(bool&)
{
    // Only the row is released here; the company connection belongs to the session and stays open.
    m_row.close();
}

void frmPrintListings::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    runHandler([this] { Form_Resize(); });
}

// Narrower or lower than its design the window takes its design size; the pick list takes the width it
// has over that.
void frmPrintListings::Form_Resize()
{
    const std::optional<QSize> gain = shell::keepDesignSize(*this, designSize);
    // Without a gain the extra width keeps its last value and the pick list isn't resized.
    if (!gain)
        return;
    intExtraWidth = gain->width();
    sizePickList();
}

void frmPrintListings::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    // Qt passes a double-click that a child widget ignores on to its parent, so the position is
    // tested: only a double-click on the window's bare surface restores the design size.
    if (!childAt(event->position().toPoint()))
        runHandler([this] { shell::returnToDesignSize(*this, designSize); });
}

int frmPrintListings::tab() const
{
    // The bounds keep the result usable as an array index and as a ListingKind even if the strip
    // reports no current tab: -1 becomes 0.
    return qBound(0, VSIndex->currentTab(), 2);
}

// Makes sure the tab has at least one setup, decides which one to show and hands it to showSetup.
// Callers that want a certain setup put its number into m_current first.
void frmPrintListings::LoadListingSetups()
{
    const QString type = typeOfTab(tab());
    const auto count = [&] {
        return company()
            .openRecordset(QStringLiteral("SELECT Count(*) AS n FROM [General Setups] WHERE Type = ?"),
                           db::RecordsetType::Snapshot, {Value(type)})
            .value(u"n")
            .toLong();
    };
    if (count() == 0)
        m_current = NewListingSetup(company(), ListingKind(tab()));
    // The setup shown before stays when it is of this tab, else the first in name order.
    db::Recordset setups = company().openRecordset(
        QStringLiteral("SELECT [Number] FROM [General Setups] WHERE Type = ? ORDER BY Setup, [Number]"),
        db::RecordsetType::Snapshot, {Value(type)});
    // Zero means nothing chosen yet. With rows 4, 7 and 9 in name order and m_current 7, the loop
    // takes 4, replaces it with 7 and leaves it at 9. If m_current is 0 or belongs to another tab,
    // 4 remains.
    qint32 shown = 0;
    for (; !setups.eof(); setups.moveNext()) {
        const qint32 number = setups.value(u"Number").toLong();
        if (shown == 0 || number == m_current)
            shown = number;
    }
    showSetup(shown);
}

// Points m_current and m_row at the same setup; the handlers rely on the two agreeing. The number
// 0 shows an empty number field.
void frmPrintListings::showSetup(qint32 number)
{
    m_current = number;
    m_row = finders::SetupRow::generalSetup(company(), number);
    fraProcessNumber->setText(number > 0 ? QString::number(number) : QString());
    const int box = boxOfTab(tab());
    txtProcessName(box)->setText(m_row.text(u"Setup"));
    txtNotes(box)->setText(m_row.text(u"Notes"));
    // The item and recipe tabs have no further controls to fill, and their rows use the numbered
    // fields differently: the output is in N4 here, but in N8 for items and N5 for recipes.
    if (tab() == OtherFilesTab)
        showListingRow();
}

// The file type, sort, range and output of a supporting-table listing. Null fields read as 0; an
// output never chosen shows the screen and is stored so.
void frmPrintListings::showListingRow()
{
    // The order below matters: the file type decides which sorts exist, and the chosen sort gives
    // the range labels their text. The flag stays up until the last control is set, so showing a
    // row doesn't store it again.
    m_showing = true;
    cboFileType->setListIndex(qBound(0, int(m_row.number(u"N1")), cboFileType->count() - 1));
    fillSorts();
    // A stored index beyond the list is shown as its last entry: with four sorts, 7 becomes 3. The
    // row itself keeps the stored value.
    cboPickListSort->setListIndex(qBound(0, int(m_row.number(u"N2")), cboPickListSort->count() - 1));
    showRangeCaptions();
    cboRangeType->setListIndex(qBound(0, int(m_row.number(u"N3")), 4));
    txtRangeStart->setText(m_row.text(u"M1"));
    txtRangeEnd->setText(m_row.text(u"M2"));
    showRangeBoxes();
    int output = int(m_row.number(u"N4"));
    if (output < Screen || output > File) {
        output = Screen;
        m_row.store(u"N4", Value(double(Screen)));
    }
    optListing(output)->setValue(true);
    m_showing = false;
}

void frmPrintListings::fillSorts()
{
    // Clearing and refilling the box would otherwise signal choices nobody made. The blocker ends
    // with this method, so callers set the index afterwards, with signals on again.
    const QSignalBlocker blocker(cboPickListSort);
    cboPickListSort->clear();
    cboPickListSort->addItems(rangeSortCaptions(cboFileType->currentText()));
}

// The range labels name the sort field.
void frmPrintListings::showRangeCaptions()
{
    lblRangeStart->setText(QStringLiteral("Starting %1:").arg(cboPickListSort->currentText()));
    lblRangeEnd->setText(QStringLiteral("Ending %1:").arg(cboPickListSort->currentText()));
}

// The boxes a range type uses are shown; the others keep their texts, hidden behind the caption of
// their end ("(File Start)", "(File End)", or "(Same as Start)" for a single record).
void frmPrintListings::showRangeBoxes()
{
    const int type = cboRangeType->listIndex();
    // Type 0 uses neither box, 1 only the end, 2 both, and 3 and 4 only the start.
    txtRangeStart->setVisible(type >= 2);
    txtRangeEnd->setVisible(type == 1 || type == 2);
    // isHidden tells whether the box itself was hidden. isVisible would also be false while the
    // tab or window isn't on screen, and the caption would then be shown together with the box.
    fraRangeStart->setVisible(txtRangeStart->isHidden());
    fraRangeEnd->setVisible(txtRangeEnd->isHidden());
    fraRangeEnd->setText(type == 4 ? QStringLiteral("(Same as Start)") : QStringLiteral("(File End)"));
}

void frmPrintListings::storeText(QStringView field, const QString& text)
{
    // An emptied box is stored as null and not as an empty string.
    m_row.store(field, text.isEmpty() ? Value::null() : Value(text));
}

void frmPrintListings::VSIndex_Click()
{
    // m_current still holds the number from the tab just left. It isn't found among the new tab's
    // rows, so the first setup in name order is shown.
    LoadListingSetups();
    showHelpContextOfTab();
    focusNameBox();
}

// The name box of the tab takes the focus, which lists the tab's setups in the pick list (also where
// the box has the focus already or the window is not the active one).
void frmPrintListings::focusNameBox()
{
    ui::TextBox* box = txtProcessName(boxOfTab(tab()));
    // A box that already has the focus gets no new focus event, so this is noted before setFocus
    // and the list is then shown directly.
    const bool had = box->hasFocus();
    box->setFocus();
    if (had || !box->hasFocus())
        showSetupPickList();
}

void frmPrintListings::showHelpContextOfTab()
{
    ui::setHelpContextId(this, tab() == RecipesTab ? recipesHelp : listingsHelp);
}

void frmPrintListings::txtProcessName_LostFocus(int index)
{
    // The name is compared and stored without outer blanks, so adding only blanks changes nothing
    // in the row. Notes are kept exactly as typed.
    const QString name = txtProcessName(index)->text().trimmed();
    if (name == m_row.text(u"Setup"))
        return;
    nameChanged(name);
}

// A new name is stored and listed in its place.
void frmPrintListings::nameChanged(const QString& name)
{
    storeText(u"Setup", name);
    // The list is rebuilt only if it is open and currently serves the name box; otherwise it may
    // be listing records for a range box, which a new name doesn't affect.
    if (shell::session().strPickListContext == u"txtProcessName" && !finder->isHidden())
        showSetupPickList();
}

void frmPrintListings::txtNotes_LostFocus(int index)
{
    if (txtNotes(index)->text() != m_row.text(u"Notes"))
        storeText(u"Notes", txtNotes(index)->text());
}

// Another file type starts at its first sort; a setup without a name is named after its file type.
void frmPrintListings::cboFileType_Click()
{
    // Choosing the same file type again ends here, so it doesn't throw away the chosen sort.
    if (m_showing || cboFileType->listIndex() == int(m_row.number(u"N1")))
        return;
    m_row.store(u"N1", Value(double(cboFileType->listIndex())));
    // The old index counted positions in the previous type's sort list and could mean another
    // field in the new one.
    m_row.store(u"N2", Value(0.0));
    if (m_row.text(u"Setup").trimmed().isEmpty()) {
        // For setup 12 and a file type reading Abc, the name becomes "12:  Abc File Listing".
        const QString name =
            QStringLiteral("%1:  %2 File Listing").arg(m_current).arg(cboFileType->currentText());
        txtProcessName(0)->setText(name);
        // Setting the text from code causes no loss of focus, so the name has to be stored and
        // listed from here.
        nameChanged(name);
    }
    fillSorts();
    cboPickListSort->setListIndex(0);
}

// The sort names the range labels; while a range box is the pick list's context the list follows it,
// standing on the record last picked for that end.
void frmPrintListings::cboPickListSort_Click()
{
    if (!m_showing)
        m_row.store(u"N2", Value(double(cboPickListSort->listIndex())));
    // Runs even while a row is being shown, since the labels must match the sort in either case;
    // only the storing above is held back.
    showRangeCaptions();
    finder->txtPickListFind().clear();
    if (rangeContext())
        buildRangePickList();
}

void frmPrintListings::cboRangeType_Click()
{
    if (m_showing)
        return;
    m_row.store(u"N3", Value(double(cboRangeType->listIndex())));
    showRangeBoxes();
}

void frmPrintListings::txtRange_LostFocus()
{
    storeText(u"M1", txtRangeStart->text());
    storeText(u"M2", txtRangeEnd->text());
}

void frmPrintListings::optListing_Click(int index)
{
    // The button index is stored as it is, 3 to 5, and is the number showListingRow and
    // cmdStartProcess_Click read back.
    if (!m_showing)
        m_row.store(u"N4", Value(double(index)));
}

void frmPrintListings::cmdNewProcess_Click()
{
    HidePickList();
    ui::beep();
    // No is the default button, so pressing Enter out of habit adds nothing.
    if (ui::msgBox(QStringLiteral("Are you sure you want to add a new listing setup record?"),
                   ui::Buttons::YesNo, ui::Icon::Critical, {}, ui::DefaultButton::Second) == ui::Answer::No)
        return;
    // Setting m_current to the new number is what makes LoadListingSetups show the new setup
    // instead of the first one by name.
    m_current = NewListingSetup(company(), ListingKind(tab()));
    LoadListingSetups();
}

void frmPrintListings::cmdDeleteProcess_Click()
{
    HidePickList();
    ui::beep();
    if (ui::msgBox(QStringLiteral("Are you sure you want to delete listing setup #%1?").arg(m_current),
                   ui::Buttons::YesNo, ui::Icon::Critical, {}, ui::DefaultButton::Second) == ui::Answer::No)
        return;
    // The row is closed before it is deleted, so that m_row isn't left open on a record that is
    // gone.
    m_row.close();
    DeleteListingSetup(company(), m_current, ListingKind(tab()));
    // The number is dropped so that the reload falls back to the first remaining setup by name.
    m_current = 0;
    // A tab is never left without a setup: the last one deleted is followed by a new one.
    const bool empty =
        company()
            .openRecordset(QStringLiteral("SELECT [Number] FROM [General Setups] WHERE Type = ?"),
                           db::RecordsetType::Snapshot, {Value(typeOfTab(tab()))})
            .eof();
    if (empty)
        m_current = NewListingSetup(company(), ListingKind(tab()));
    LoadListingSetups();
}

void frmPrintListings::cmdSetupOptions_Click(int index)
{
    // The casts are needed because both branches of the conditional must have one common type, and
    // the two windows are different classes.
    ui::Form& options = index == ItemsTab ? static_cast<ui::Form&>(frmItemListOptions::instance())
                                          : static_cast<ui::Form&>(frmRecipePrintOptions::instance());
    // The setup number and the cleared record number are written before Show, because the options
    // window reads them when it is activated. An empty record number means there is no current
    // item or recipe to offer.
    options.setTag(QString::number(m_current));
    options.carrierLabel(QStringLiteral("lblCurrentID"))->clear();
    options.Show();
    options.raise();
    // The item options window is tall: on a low main window it starts at the corner.
    if (index == ItemsTab)
        shell::MoveToCornerOnSmallMain(options);
}

// Stores pending input, then branches by tab: the third tab passes its settings directly, while
// the other two pass the setup number.
void frmPrintListings::cmdStartProcess_Click()
{
    // What the user typed last counts.
    txtProcessName_LostFocus(boxOfTab(tab()));
    if (tab() == OtherFilesTab) {
        // Stores the range texts as well, since a box that still has the focus hasn't reported its
        // last text yet.
        txtRange_LostFocus();
        // Both range texts are passed whatever the range type is, including the text of a hidden
        // box, so the range type index must travel with them.
        PrintSupportingTableListing(
            {.fileType = cboFileType->currentText(),
             .sort = cboPickListSort->listIndex(),
             .range = {cboRangeType->listIndex(), txtRangeStart->text(), txtRangeEnd->text()},
             .output = int(m_row.number(u"N4"))});
        return;
    }
    const bool items = tab() == ItemsTab;
    // The output here counts from 0 to 2, unlike the 3 to 5 of the third tab, and is bounded
    // before the cast: a stored 5 becomes 2.
    const ListingRunRequest request{
        .setupNumber = m_current,
        .current = QString(),
        .output = ListingOutput(qBound(0, int(m_row.number(items ? u"N8" : u"N5")), 2)),
        .callerCaption = caption,
        .title = items ? QStringLiteral("Item File Listing") : QStringLiteral("Recipe File Listing")};
    if (items)
        ShowItemFileListing(request);
    else
        ShowRecipeListing(request);
}

// Where the output of a table listing is set: in the preview.
void frmPrintListings::cmdOutputSettings_Click()
{
    static const std::array<const char*, 3> places{"viewing and view", "printing and printer",
                                                   "exporting and export"};
    const int output = int(m_row.number(u"N4"));
    // Also guards the array index below, where an output of 4 gives entry 1, "printing and
    // printer".
    if (output < Screen || output > File)
        return;
    ui::beep();
    ui::msgBox(QStringLiteral("Report %1 settings are available when you output to the screen.")
                   .arg(QLatin1String(places[std::size_t(output - Screen)])),
               ui::Buttons::OK, ui::Icon::Information);
}

void frmPrintListings::cmdSettings_Click()
{
    shell::OpenProgramOptionsWindow();
}

void frmPrintListings::cmdHelp_Click()
{
    // The topic is fixed and doesn't follow the tab, unlike the help context set in
    // showHelpContextOfTab.
    shell::ShowHelpContext(listingsHelp);
}

void frmPrintListings::cmdExit_Click()
{
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
}

} // namespace vesk::listings
