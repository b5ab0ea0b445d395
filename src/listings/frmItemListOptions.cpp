/*
 * Lets the user choose what an item file listing contains and where it goes, and starts it. The
 * choices live in a setup row, rsOptions: LoadOptions shows the row in the controls, and each
 * click handler stores its change at once, so there is no separate save. The chosen items and
 * report classes are kept apart from the row's fields, in selection sets that selectionSet finds
 * from the setup number. While LoadOptions fills the controls, m_loading keeps the handlers from
 * writing the shown values back. The run passes the setup's number on to ShowItemFileListing, not
 * the single options.
 */
#include "listings/frmItemListOptions.h"

#include <array>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/OptionWindow.h"
#include "listings/ListingOutput.h"
#include "listings/core/ListingSetup.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::listings {

namespace {

constexpr ui::HelpTopic itemListingHelp{40002};

// These indexes are also the values stored in the setup: 0 and 1 in N1, 2 to 4 in N3, 5 and 6 in
// N9. Renumbering them would change what setups already stored mean.
enum Option { CurrentItem = 0, SelectedItems = 1, Active = 2, Inactive = 3, Both = 4, Short = 5, Detail = 6 };
// The first two boxes mark a whole selection set, while the boxes from AllItems on each stand for
// a Yes/No field of the setup (fieldOfBox).
enum Box { ListAllItems = 0, AllReportClasses = 1, AllItems = 2, Unjoined = 3, Proxies = 4, Members = 5 };
// ItemsState and ReportClassesState must equal ListAllItems and AllReportClasses, because one
// index picks the selection set, its box and its summary label together.
enum Label { ItemsState = 0, ReportClassesState = 1, SortCaption = 2, IncludeCaption = 3 };

using finders::CaptionState;
using finders::showCaptions;

// The sort and select orders, with the source the group selection window offers for each.
const std::array<std::pair<const char*, const char*>, 17> orders{{
    {"Item Name, Record # / Item", "Items by Item Name"},
    {"Item Number, Name / Item", "Items by Record Number"},
    {"Location, Bin #, Name / Item", "Items by Location"},
    {"Location, Bin #, Name / Loc.", "Locations"},
    {"Period, Name / Item", "Items by Period"},
    {"Period, Name / Period", "Time Period Types"},
    {"POS Link / Item", "Items by POS Record Number"},
    {"Product Class, Name / Class", "Product Classes"},
    {"Product Class, Name / Item", "Items by Product Class"},
    {"Report Class, Name / Class", "Report Classes"},
    {"Report Class, Name / Item", "Items by Report Class"},
    {"Stock Class, Name / Class", "Stock Classes"},
    {"Stock Class, Name / Item", "Items by Stock Class"},
    {"UPC Bar Code, Name / Item", "Items by UPC Bar Code"},
    {"Vendor, Ven. #, Name / Item", "Items by Vendor"},
    {"Vendor's #, Name / Item", "Items by Vendor Code"},
    {"Vendor, Ven. #, Name / Vendor", "Name & Addresses"},
}};

// Maps the boxes from AllItems on to their fields: Proxies is 4, so 4 - 2 = 2 picks N6. The index
// must not be below AllItems, as it would then fall before the array.
const char16_t* fieldOfBox(int index)
{
    static const char16_t* const fields[] = {u"N4", u"N5", u"N6", u"N7"};
    return fields[index - AllItems];
}

} // namespace

// The three build functions and the command assignments come before connectHandlers and the tab
// order, since both use the controls created there.
frmItemListOptions::frmItemListOptions(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Item File Listing Options Window"));
    ui::setHelpContextId(this, itemListingHelp);
    // This text stands until a caller puts an item's number in its place. It does not begin with a
    // digit, so Val reads it as 0 and cmdExecute_Click takes it as "no current item".
    lblCurrentID->setText(QStringLiteral("CurrentID"));
    auto* left = new QVBoxLayout;
    left->addWidget(buildItemSelection());
    left->addWidget(buildPresentation());
    auto* columns = new QHBoxLayout;
    // Spare width goes to the left column, while the filters keep their own width at the top.
    columns->addLayout(left, 1);
    columns->addWidget(buildFilters(), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    const finders::OptionCommands commands = finders::buildOptionCommands(this);
    cmdExecute = commands.run;
    cmdExit = commands.exit;
    cmdHelp = commands.help;
    layout->addWidget(commands.bar);
    connectHandlers();
    // Tab goes from the commands to the item selection, the filters, the presentation and the output.
    QWidget* const order[] = {cmdExecute,
                              cmdHelp,
                              cmdExit,
                              optListProcess(CurrentItem),
                              optListProcess(SelectedItems),
                              cboSelectBy,
                              cmdListSources,
                              chkListProcess(ListAllItems),
                              cmdReportClassRange,
                              chkListProcess(AllReportClasses),
                              chkListProcess(AllItems),
                              optListProcess(Active),
                              optListProcess(Inactive),
                              optListProcess(Both),
                              chkListProcess(Unjoined),
                              chkListProcess(Proxies),
                              chkListProcess(Members),
                              optListProcess(Short),
                              optListProcess(Detail),
                              cboOutputType};
    // Each call places one control after the one before it, so the pairs must be set from first to
    // last to form a single chain.
    for (std::size_t next = 1; next < std::size(order); ++next)
        setTabOrder(order[next - 1], order[next]);
}

frmItemListOptions::~frmItemListOptions() = default;

// The control arrays are filled across panels: options 0 and 1, boxes 0 and 1 and labels 0 to 2
// here, most of the rest in buildFilters, and the two format options in buildPresentation. Code
// that looks a control up by its index relies on all three having run.
QWidget* frmItemListOptions::buildItemSelection()
{
    auto* panel = new QGroupBox(QStringLiteral("Item Selection"), this);
    optListProcess.add(CurrentItem, new ui::OptionButton(QStringLiteral("Current Item"), panel));
    optListProcess.add(SelectedItems, new ui::OptionButton(QStringLiteral("Selected Items:"), panel));
    lblSelections.add(SortCaption, new QLabel(QStringLiteral("Sort By / Select By:"), panel));
    cboSelectBy = ui::named<ui::ComboBox>(panel, u"cboSelectBy");
    chkListProcess.add(ListAllItems, new QCheckBox(QStringLiteral("List All Items"), panel));
    chkListProcess.add(AllReportClasses, new QCheckBox(QStringLiteral("Do All Report Classes"), panel));
    // A starting text only: loading the options hands both labels to showSelectionSet through
    // ShowSelectionStatus.
    for (const int index : {ItemsState, ReportClassesState})
        lblSelections.add(index, new QLabel(QStringLiteral("(All/Some Selected)"), panel));
    cmdListSources =
        ui::named<QPushButton>(panel, u"cmdListSources", QStringLiteral("&Item Selection . . ."));
    cmdReportClassRange = ui::named<QPushButton>(panel, u"cmdReportClassRange",
                                                 QStringLiteral("Report &Class Selection . . ."));
    auto* grid = new QGridLayout(panel);
    grid->addWidget(optListProcess(CurrentItem), 0, 0, Qt::AlignLeft);
    grid->addWidget(optListProcess(SelectedItems), 1, 0, Qt::AlignLeft);
    grid->addWidget(lblSelections(SortCaption), 2, 0);
    grid->addWidget(cboSelectBy, 2, 1, 1, 2);
    grid->addWidget(chkListProcess(ListAllItems), 3, 0, Qt::AlignLeft);
    grid->addWidget(lblSelections(ItemsState), 3, 1);
    grid->addWidget(cmdListSources, 3, 2);
    grid->addWidget(chkListProcess(AllReportClasses), 4, 0, Qt::AlignLeft);
    grid->addWidget(lblSelections(ReportClassesState), 4, 1);
    grid->addWidget(cmdReportClassRange, 4, 2);
    // The middle column, with the summaries, takes the spare width, so the buttons stay at the
    // right edge.
    grid->setColumnStretch(1, 1);
    return panel;
}

// The status options and the three "Include" boxes refine a listing of selected items.
// ShadeOptionControls shows them as inapplicable when "All Items" is checked or when the listing
// is for the current item.
QWidget* frmItemListOptions::buildFilters()
{
    auto* panel = new QGroupBox(this);
    chkListProcess.add(AllItems, new QCheckBox(QStringLiteral("All Items"), panel));
    optListProcess.add(Active, new ui::OptionButton(QStringLiteral("Active"), panel));
    optListProcess.add(Inactive, new ui::OptionButton(QStringLiteral("Inactive"), panel));
    optListProcess.add(Both, new ui::OptionButton(QStringLiteral("Both"), panel));
    lblSelections.add(IncludeCaption, new QLabel(QStringLiteral("Include:"), panel));
    chkListProcess.add(Unjoined, new QCheckBox(QStringLiteral("Unjoined"), panel));
    chkListProcess.add(Proxies, new QCheckBox(QStringLiteral("Proxies"), panel));
    chkListProcess.add(Members, new QCheckBox(QStringLiteral("Members"), panel));
    auto* layout = new QVBoxLayout(panel);
    // The element type is spelled out because the list mixes boxes, options and a label, from
    // which the compiler could not deduce a common type.
    for (QWidget* control : std::initializer_list<QWidget*>{
             chkListProcess(AllItems), optListProcess(Active), optListProcess(Inactive), optListProcess(Both),
             lblSelections(IncludeCaption), chkListProcess(Unjoined), chkListProcess(Proxies),
             chkListProcess(Members)})
        layout->addWidget(control, 0, Qt::AlignLeft);
    return panel;
}

// Detail stands above Short on the window although its index is the higher one. What is stored
// follows the index, not the place on the window.
QWidget* frmItemListOptions::buildPresentation()
{
    auto* panel = new QWidget(this);
    auto* presentation = new QGroupBox(QStringLiteral("Presentation Options"), panel);
    optListProcess.add(Detail, new ui::OptionButton(QStringLiteral("Detail Format"), presentation));
    optListProcess.add(Short, new ui::OptionButton(QStringLiteral("Short Format"), presentation));
    auto* formats = new QVBoxLayout(presentation);
    formats->addWidget(optListProcess(Detail), 0, Qt::AlignLeft);
    formats->addWidget(optListProcess(Short), 0, Qt::AlignLeft);
    auto* output = new QGroupBox(QStringLiteral("Output Control"), panel);
    auto* caption = new QLabel(QStringLiteral("Output To:"), output);
    cboOutputType = ui::named<ui::ComboBox>(output, u"cboOutputType");
    caption->setBuddy(cboOutputType);
    auto* outputRow = new QHBoxLayout(output);
    outputRow->addWidget(caption);
    outputRow->addWidget(cboOutputType, 1);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(presentation);
    row->addWidget(output, 1);
    return panel;
}

// All option buttons share one handler and all check boxes another, each told the index of the
// control clicked. The other controls have handlers of their own.
void frmItemListOptions::connectHandlers()
{
    finders::onOptionClicks(this, optListProcess, &frmItemListOptions::optListProcess_Click, chkListProcess,
                            &frmItemListOptions::chkListProcess_Click);
    ui::on(this, cboSelectBy, &ui::ComboBox::clicked, &frmItemListOptions::cboSelectBy_Click);
    ui::on(this, cboOutputType, &ui::ComboBox::clicked, &frmItemListOptions::cboOutputType_Click);
    ui::on(this, cmdListSources, &QPushButton::clicked, &frmItemListOptions::cmdListSources_Click);
    ui::on(this, cmdReportClassRange, &QPushButton::clicked, &frmItemListOptions::cmdReportClassRange_Click);
    ui::on(this, cmdExecute, &QPushButton::clicked, &frmItemListOptions::cmdExecute_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmItemListOptions::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmItemListOptions::cmdExit_Click);
}

// An entry's position in the list is the value stored in N2, and cmdListSources_Click uses it to
// find the entry's source. Inserting or moving an order would therefore give stored setups another
// sort.
void frmItemListOptions::Form_Load()
{
    finders::fillOutputTypes(cboOutputType);
    for (const auto& [entry, source] : orders)
        cboSelectBy->addItem(QString::fromLatin1(entry));
}

void frmItemListOptions::Form_Activate()
{
    finders::activateOptions(*this, [this] { LoadOptions(); });
}

void frmItemListOptions::Form_Unload(bool&)
{
    finders::closeOptions(rsOptions);
}

qint32 frmItemListOptions::setupNumber() const
{
    return finders::setupNumberOf(*this);
}

// The item set depends on the sort order in N2 as well as on the setup, the report class set on
// the setup alone. The set is worked out from the stored row at each call, so a newly chosen order
// must be stored before this is called.
finders::SelectionSet frmItemListOptions::selectionSet(int intGroup) const
{
    return {shell::session().dbCompany, intGroup == ItemsState
                                            ? itemListItemSet(setupNumber(), int(rsOptions.number(u"N2")))
                                            : itemListReportClassSet(setupNumber())};
}

// Drops the value while LoadOptions is filling the controls. Handlers that do nothing but store
// can therefore do without a check of their own.
void frmItemListOptions::store(QStringView field, const Value& value)
{
    if (!m_loading.active())
        rsOptions.store(field, value);
}

// Fills the controls from the setup row. The row is fetched first because everything after it, the
// shading and the selection summaries included, reads from rsOptions.
void frmItemListOptions::LoadOptions()
{
    rsOptions = finders::SetupRow::generalSetup(shell::session().dbCompany, setupNumber());
    // A status or format never chosen starts as "Both" and "Short Format", and is stored so.
    const int status = int(rsOptions.numberOr(u"N3", Both));
    const int format = int(rsOptions.numberOr(u"N9", Short));
    // Held until the function returns, so that handlers set off by the changes below do not store
    // anything.
    const auto loading = m_loading.begin();
    const int source = int(rsOptions.number(u"N1"));
    // Each button is set on or off explicitly, so a choice left from an earlier load does not stay
    // on beside the new one.
    for (const int index : {CurrentItem, SelectedItems})
        optListProcess(index)->setValue(index == source);
    ShadeOptionControls(QStringLiteral("Source Lists"));
    finders::showListIndex(cboSelectBy, rsOptions.number(u"N2"));
    for (const int index : {Active, Inactive, Both})
        optListProcess(index)->setValue(index == status);
    chkListProcess(AllItems)->setChecked(rsOptions.isSet(u"N4"));
    // Must follow both the line that sets the "All Items" box, which this section reads, and the
    // "Source Lists" shading, which it refines: for selected items that step shows the filters as
    // applicable, and this one takes it back when the box is checked.
    ShadeOptionControls(QStringLiteral("Selections"));
    for (const int index : {Unjoined, Proxies, Members})
        chkListProcess(index)->setChecked(rsOptions.isSet(fieldOfBox(index)));
    finders::showListIndex(cboOutputType, rsOptions.number(u"N8"));
    for (const int index : {Short, Detail})
        optListProcess(index)->setValue(index == format);
    ShowSelectionStatus(ItemsState);
    ShowSelectionStatus(ReportClassesState);
}

// The one index serves for the set, its mark-all box and its summary label, so only ItemsState and
// ReportClassesState may be passed.
void frmItemListOptions::ShowSelectionStatus(int intGroup)
{
    finders::showSelectionSet(selectionSet(intGroup), chkListProcess(intGroup), lblSelections(intGroup),
                              finders::SummaryStyle::Counted);
}

// Shows which controls count for the present choices. "Source Lists" goes by the source alone and
// covers both panels of selections; "Selections" goes by the "All Items" box too and covers the
// filters. Another section name changes nothing.
void frmItemListOptions::ShadeOptionControls(const QString& strSection)
{
    // Read from the setup row and not from the option buttons, so a new source must be stored
    // before the controls are shaded.
    const int source = int(rsOptions.number(u"N1"));
    const std::initializer_list<QWidget*> filters{optListProcess(Active),  optListProcess(Inactive),
                                                  optListProcess(Both),    chkListProcess(Unjoined),
                                                  chkListProcess(Proxies), chkListProcess(Members)};
    if (strSection == u"Source Lists") {
        const std::initializer_list<QWidget*> sources{lblSelections(SortCaption),
                                                      lblSelections(IncludeCaption),
                                                      cboSelectBy,
                                                      cmdListSources,
                                                      cmdReportClassRange,
                                                      chkListProcess(ListAllItems),
                                                      chkListProcess(AllReportClasses),
                                                      chkListProcess(AllItems)};
        // With the current item there is nothing to select, so the order, both selections and
        // every filter are inapplicable.
        if (source == CurrentItem) {
            showCaptions(sources, CaptionState::Inapplicable);
            showCaptions(filters, CaptionState::Inapplicable);
            showCaptions({lblSelections(ItemsState), lblSelections(ReportClassesState)},
                         CaptionState::Inapplicable);
        } else if (source == SelectedItems) {
            showCaptions(sources, CaptionState::Applicable);
            showCaptions(filters, CaptionState::Applicable);
            // The two labels that summarize a selection get a state of their own, apart from the
            // plain captions.
            showCaptions({lblSelections(ItemsState), lblSelections(ReportClassesState)},
                         CaptionState::Summary);
        }
    } else if (strSection == u"Selections") {
        // The box is tested before the source: once all items are wanted, status and kind no
        // longer narrow the listing, whichever source is chosen.
        if (chkListProcess(AllItems)->isChecked()) {
            showCaptions(filters, CaptionState::Inapplicable);
        } else if (source == SelectedItems) {
            showCaptions(filters, CaptionState::Applicable);
        } else {
            // For the current item the "All Items" box itself is inapplicable too, along with the
            // six filters.
            showCaptions(filters, CaptionState::Inapplicable);
            showCaptions({chkListProcess(AllItems)}, CaptionState::Inapplicable);
        }
    }
}

void frmItemListOptions::optListProcess_Click(int index)
{
    // Checked here as well as in store, because a load does its own shading, in an order that
    // matters.
    if (m_loading.active())
        return;
    if (index == CurrentItem || index == SelectedItems) {
        // Stored before the shading, which reads the source back from N1.
        store(u"N1", Value(double(index)));
        ShadeOptionControls(QStringLiteral("Source Lists"));
    } else if (index >= Active && index <= Both) {
        // The index is the stored value: a click on "Inactive" writes 3 to N3.
        store(u"N3", Value(double(index)));
    } else {
        // Only Short (5) and Detail (6) are left here. An option added with a higher index would
        // also land in N9 unless it got a branch of its own.
        store(u"N9", Value(double(index)));
    }
}

// Handles two kinds of box: the first two act on a selection set, the others on a field of the
// setup.
void frmItemListOptions::chkListProcess_Click(int index)
{
    if (index == ListAllItems || index == AllReportClasses) {
        finders::SelectionSet set = selectionSet(index);
        finders::applyMarkAllBox(set, chkListProcess(index), lblSelections(index),
                                 finders::SummaryStyle::Counted);
        // Leaving here also keeps indexes 0 and 1 away from fieldOfBox, which has no field for
        // them.
        return;
    }
    // Yes is stored as -1 and No as 0, the usual values of a Yes/No field in an Access database.
    store(fieldOfBox(index), Value(chkListProcess(index)->isChecked() ? -1.0 : 0.0));
    // Of these boxes only "All Items" changes which other controls apply.
    if (index == AllItems)
        ShadeOptionControls(QStringLiteral("Selections"));
}

void frmItemListOptions::cboSelectBy_Click()
{
    if (m_loading.active())
        return;
    // Stored first, because the summary shown next finds its item set through N2.
    store(u"N2", Value(double(cboSelectBy->listIndex())));
    // Each order has its own item set.
    ShowSelectionStatus(ItemsState);
}

void frmItemListOptions::cboOutputType_Click()
{
    // The list position is the stored value, and store itself ignores the click during a load.
    store(u"N8", Value(double(cboOutputType->listIndex())));
}

void frmItemListOptions::cmdListSources_Click()
{
    const int order = cboSelectBy->listIndex();
    // The group comes from the stored order and the source from the position in the list: position
    // 7, "Product Class, Name / Class", offers "Product Classes". A position outside the table,
    // such as -1 when no order is chosen, passes an empty source.
    finders::openSelectionWindow(selectionSet(ItemsState).group(),
                                 order >= 0 && order < int(orders.size())
                                     ? QString::fromLatin1(orders[std::size_t(order)].second)
                                     : QString());
}

void frmItemListOptions::cmdReportClassRange_Click()
{
    // Report classes have a single source whatever the sort order, so the order is not consulted
    // here.
    finders::openSelectionWindow(selectionSet(ReportClassesState).group(), QStringLiteral("Report Classes"));
}

// Starts the listing, after refusing one for the current item when there is none. Selected items
// are not checked here, so an empty selection goes on to ShowItemFileListing.
void frmItemListOptions::cmdExecute_Click()
{
    const QString current = lblCurrentID->text();
    // Val gives 0 for an empty text and for one that does not begin with a number, so both count
    // as no current item.
    if (int(rsOptions.number(u"N1")) == CurrentItem && vb::Val(current) == 0) {
        ui::beep();
        ui::msgBox(QStringLiteral("Can't print- there is no current item!"), ui::Buttons::OK,
                   ui::Icon::Exclamation, QStringLiteral("Item Listing Error"));
        return;
    }
    // The output follows the list position, held to 0 to 2 before it becomes a ListingOutput, so
    // that -1, with nothing chosen, gives the first kind. The title is the setup's own name.
    ShowItemFileListing({.setupNumber = setupNumber(),
                         .current = current,
                         .output = ListingOutput(qBound(0, cboOutputType->listIndex(), 2)),
                         .callerCaption = windowTitle(),
                         .title = rsOptions.text(u"Setup")});
}

void frmItemListOptions::cmdHelp_Click()
{
    shell::ShowHelpContext(itemListingHelp);
}

void frmItemListOptions::cmdExit_Click()
{
    // A RuntimeError raised while the window unloads ends here without a message, and errors of
    // other types pass on.
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
}

} // namespace vesk::listings
