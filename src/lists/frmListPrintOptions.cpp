/*
 * Shows and stores the options of a list printing process, then runs it. Loading reads the setup
 * row into the controls under a loading guard; after that each handler writes its own field back
 * through store(), so there is no separate save step. The chosen lists and report classes live
 * outside that row, in two selection sets found by the same setup number and changed through their
 * boxes or the selection window. Run passes the setup number to the printing code, which leaves
 * its report in the viewer, and sends it on to the printer if that output is chosen.
 */
#include "lists/frmListPrintOptions.h"

#include <array>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/OptionWindow.h"
#include "lists/CurrentList.h"
#include "lists/ListPrintRun.h"
#include "lists/core/ListPrintProcess.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/ReportRenderer.h"
#include "shell/WindowOpener.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"
#include "shell/frmReportViewer.h"

namespace vesk::lists {

namespace {

constexpr int helpContextPrintLists = 50030;
// Compared with the position in cboOutputType, so the order has to match the entries that
// fillOutputTypes puts there.
enum Output { Screen, Printer, File };
// These values are the indexes in chkListProcess, and the first two also index lblSelections. Bar
// codes take 2, which is why the line options start at 3.
enum SelectionBox { AllLists, AllReportClasses, BarCodes };
constexpr int firstLineOption = 3;

using finders::CaptionState;
using finders::showCaptions;

// The position is stored in N2, and SetListPrintControlStates tests it by number: 0 and 1 have
// lines, 2 has none. A new entry belongs at the end, with a case there.
const char* const formatTypes[] = {"Entry (with blanks for writing in new data)",
                                   "Posting (for proofing numbers you've entered)",
                                   "Summary (list ID and totals but no lines)"};
// Check boxes 3 to 9 and the fields they store; bar codes (2) store N5.
const std::array<std::pair<const char*, const char16_t*>, 7> lineOptions{{
    {"Print Vendor and Item Code ", u"N7"},
    {"Print Item Package Description ", u"N8"},
    {"Print Stock on Hand, Par and Usage ", u"N9"},
    {"Print Costs ", u"N10"},
    {"Print Classes (Stock, Product, etc.) ", u"N11"},
    {"Print Unit and Extended Costs", u"N12"},
    {"Print Bin Numbers", u"N13"},
}};

// Valid for boxes 2 to 9 only. Box 5 is lineOptions[2] and gives N9. The set boxes 0 and 1 have no
// field and would index before the array, so chkListProcess_Click handles them first.
const char16_t* fieldOfBox(int index)
{
    return index == BarCodes ? u"N5" : lineOptions[std::size_t(index - firstLineOption)].second;
}

} // namespace

frmListPrintOptions::frmListPrintOptions(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("'Print Lists' Process Options"));
    ui::setHelpContextId(this, helpContextPrintLists);
    lblCurrentID->setText(QStringLiteral("CurrentID"));
    auto* top = ui::named<QGroupBox>(this, u"fraProcessName");
    lbl = ui::named<QLabel>(top, u"lbl", QStringLiteral("Process Name"));
    (new QVBoxLayout(top))->addWidget(lbl);

    auto* left = new QVBoxLayout;
    left->addWidget(buildFormat());
    left->addWidget(buildListSelection());
    left->addWidget(buildOutput());
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left, 1);
    columns->addWidget(buildLineControls(), 0, Qt::AlignTop);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addLayout(columns, 1);
    // The Run, Exit and Help buttons come from the shared command bar, and connectHandlers
    // dereferences them together with the controls built above, so it has to come last.
    const finders::OptionCommands commands = finders::buildOptionCommands(this);
    cmdExecute = commands.run;
    cmdExit = commands.exit;
    cmdHelp = commands.help;
    layout->addWidget(commands.bar);
    connectHandlers();
}

frmListPrintOptions::~frmListPrintOptions() = default;

QWidget* frmListPrintOptions::buildFormat()
{
    auto* panel = new QWidget(this);
    auto* caption = new QLabel(QStringLiteral(" List Format Type:"), panel);
    cboFormatType = ui::named<ui::ComboBox>(panel, u"cboFormatType");
    caption->setBuddy(cboFormatType);
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(caption);
    row->addWidget(cboFormatType, 1);
    return panel;
}

QWidget* frmListPrintOptions::buildListSelection()
{
    auto* panel = new QGroupBox(QStringLiteral("List Selection"), this);
    // The indexes 0 and 1 are themselves the values stored in N1, so they cannot be renumbered
    // without misreading stored rows.
    optListProcess.add(0, new ui::OptionButton(QStringLiteral("Current List"), panel));
    optListProcess.add(1, new ui::OptionButton(QStringLiteral("Selected Lists"), panel));
    chkListProcess.add(AllLists, new QCheckBox(QStringLiteral("Print All Lists"), panel));
    chkListProcess.add(AllReportClasses, new QCheckBox(QStringLiteral("No Report Class Filter"), panel));
    // Each summary label takes the index of its check box, which lets one index lead to box, label
    // and selection set alike.
    for (const int index : {AllLists, AllReportClasses})
        lblSelections.add(index, new QLabel(QStringLiteral("(All/Some Selected)"), panel));
    cmdListSources =
        ui::named<QPushButton>(panel, u"cmdListSources", QStringLiteral("Source &List Selection . . ."));
    cmdReportClassRange = ui::named<QPushButton>(panel, u"cmdReportClassRange",
                                                 QStringLiteral("Source Report &Class Selection . . ."));
    auto* grid = new QGridLayout(panel);
    // Option buttons and boxes keep their own width: a click beside their text would not choose them.
    grid->addWidget(optListProcess(0), 0, 0, Qt::AlignLeft);
    grid->addWidget(optListProcess(1), 1, 0, Qt::AlignLeft);
    grid->addWidget(chkListProcess(AllLists), 2, 0, Qt::AlignLeft);
    grid->addWidget(lblSelections(AllLists), 2, 1);
    grid->addWidget(cmdListSources, 2, 2);
    grid->addWidget(chkListProcess(AllReportClasses), 3, 0, Qt::AlignLeft);
    grid->addWidget(lblSelections(AllReportClasses), 3, 1);
    grid->addWidget(cmdReportClassRange, 3, 2);
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget* frmListPrintOptions::buildLineControls()
{
    fraLineControls = ui::named<QGroupBox>(this, u"fraLineControls", QStringLiteral("Line Controls"));
    auto* layout = new QVBoxLayout(fraLineControls);
    // The box number is the position plus 3, so the seven options become boxes 3 to 9. fieldOfBox
    // reverses this sum; captions and fields stay paired because they share one array entry.
    for (std::size_t option = 0; option < lineOptions.size(); ++option) {
        QCheckBox* box = chkListProcess.add(
            firstLineOption + int(option),
            new QCheckBox(QString::fromLatin1(lineOptions[option].first), fraLineControls));
        layout->addWidget(box, 0, Qt::AlignLeft);
    }
    auto* caption = new QLabel(QStringLiteral("Spaces Between Lines:"), fraLineControls);
    cboSpaces = ui::named<ui::ComboBox>(fraLineControls, u"cboSpaces");
    caption->setBuddy(cboSpaces);
    auto* spaces = new QHBoxLayout;
    spaces->addWidget(caption);
    spaces->addWidget(cboSpaces);
    spaces->addStretch(1);
    layout->addLayout(spaces);
    return fraLineControls;
}

QWidget* frmListPrintOptions::buildOutput()
{
    auto* panel = new QGroupBox(QStringLiteral("Output Control"), this);
    auto* outputCaption = new QLabel(QStringLiteral("Output To:"), panel);
    cboOutputType = ui::named<ui::ComboBox>(panel, u"cboOutputType");
    outputCaption->setBuddy(cboOutputType);
    auto* copiesCaption = new QLabel(QStringLiteral("Copies:"), panel);
    txtListPrintQty = ui::named<ui::TextBox>(panel, u"txtListPrintQty");
    copiesCaption->setBuddy(txtListPrintQty);
    // Stands in another group than the line options but joins the same control array, so
    // chkListProcess_Click stores it too.
    chkListProcess.add(BarCodes, new QCheckBox(QStringLiteral("Print Bar Codes: "), panel));
    cmdOutputOptions = ui::named<QPushButton>(panel, u"cmdOutputOptions", QStringLiteral("&Options . . ."));
    auto* grid = new QGridLayout(panel);
    grid->addWidget(outputCaption, 0, 0);
    grid->addWidget(cboOutputType, 0, 1);
    grid->addWidget(copiesCaption, 1, 0);
    grid->addWidget(txtListPrintQty, 1, 1);
    grid->addWidget(chkListProcess(BarCodes), 2, 0, 1, 2, Qt::AlignLeft);
    grid->addWidget(cmdOutputOptions, 0, 2);
    grid->setColumnStretch(1, 1);
    return panel;
}

void frmListPrintOptions::connectHandlers()
{
    // The arrays must be filled by now: the set boxes, line options and bar codes come from three
    // different builders.
    finders::onOptionClicks(this, optListProcess, &frmListPrintOptions::optListProcess_Click, chkListProcess,
                            &frmListPrintOptions::chkListProcess_Click);
    ui::on(this, cboFormatType, &ui::ComboBox::clicked, &frmListPrintOptions::cboFormatType_Click);
    ui::on(this, cboOutputType, &ui::ComboBox::clicked, &frmListPrintOptions::cboOutputType_Click);
    ui::on(this, cboSpaces, &ui::ComboBox::clicked, &frmListPrintOptions::cboSpaces_Click);
    // The quantity is stored at each change of the text, so Run sees it even if the box was never
    // left; losing the focus only tidies what is shown.
    ui::on(this, txtListPrintQty, &ui::TextBox::changed, &frmListPrintOptions::txtListPrintQty_Change);
    ui::onLostFocus(txtListPrintQty, [this] { runHandler([this] { txtListPrintQty_LostFocus(); }); });
    ui::onFigureKeys(txtListPrintQty, {QStringLiteral("Copies"), ui::FigureKind::Number});
    ui::on(this, cmdListSources, &QPushButton::clicked, &frmListPrintOptions::cmdListSources_Click);
    ui::on(this, cmdReportClassRange, &QPushButton::clicked, &frmListPrintOptions::cmdReportClassRange_Click);
    ui::on(this, cmdOutputOptions, &QPushButton::clicked, &frmListPrintOptions::cmdOutputOptions_Click);
    ui::on(this, cmdExecute, &QPushButton::clicked, &frmListPrintOptions::cmdExecute_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmListPrintOptions::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmListPrintOptions::cmdExit_Click);
}

// The combos are filled here because LoadListPrintOptions selects entries by position and needs
// them to exist. The spaces run from 0 to 4, so a position equals the number of spaces.
void frmListPrintOptions::Form_Load()
{
    finders::fillOutputTypes(cboOutputType);
    for (const char* format : formatTypes)
        cboFormatType->addItem(QString::fromUtf8(format));
    for (int spaces = 0; spaces <= 4; ++spaces)
        cboSpaces->addItem(QString::number(spaces));
}

void frmListPrintOptions::Form_Activate()
{
    finders::activateOptions(*this, [this] { LoadListPrintOptions(); });
}

void frmListPrintOptions::Form_Unload(bool&)
{
    // The cancel flag is left untouched, so nothing here holds the window open.
    finders::closeOptions(rsListPrintOptions);
}

// Asked of the window at each use instead of being kept, so the row and both selection sets go by
// the number the window carries at that moment.
qint32 frmListPrintOptions::setupNumber() const
{
    return finders::setupNumberOf(*this);
}

// Any index but AllLists gives the report class set, so only the two set boxes may be passed.
finders::SelectionSet frmListPrintOptions::selectionSet(int intIndex) const
{
    return {shell::session().dbCompany, intIndex == AllLists ? listPrintSourceSet(setupNumber())
                                                             : listPrintReportClassSet(setupNumber())};
}

void frmListPrintOptions::store(QStringView field, const Value& value)
{
    // Filling a control can run the same handler as the user's click. Without this test, loading
    // would write values back while the rest of the window still shows the previous row.
    if (!m_loading.active())
        rsListPrintOptions.store(field, value);
}

void frmListPrintOptions::LoadListPrintOptions()
{
    // Held in a named variable so that it lasts until the method returns; a bare temporary would
    // end at once and leave the assignments below unguarded.
    const auto loading = m_loading.begin();
    // Replaced before any control is touched, since the rest of the method and the source states
    // read from this row.
    rsListPrintOptions = finders::SetupRow::generalSetup(shell::session().dbCompany, setupNumber());
    lbl->setText(rsListPrintOptions.text(u"Setup"));
    // A row naming no source shows neither chosen.
    const int source = int(rsListPrintOptions.number(u"N1"));
    for (const int index : {0, 1})
        optListProcess(index)->setValue(index == source);
    SetListPrintControlStates(QStringLiteral("Source Lists"));
    finders::showListIndex(cboFormatType, rsListPrintOptions.number(u"N2"));
    finders::showListIndex(cboOutputType, rsListPrintOptions.number(u"N3"));
    txtListPrintQty->setText(vb::numberText(rsListPrintOptions.number(u"N4")));
    chkListProcess(BarCodes)->setChecked(rsListPrintOptions.isSet(u"N5"));
    finders::showListIndex(cboSpaces, rsListPrintOptions.number(u"N6"));
    // Runs from 3 up to but not including 3 + 7, so boxes 3 to 9; bar codes were shown separately
    // above.
    for (int index = firstLineOption; index < firstLineOption + int(lineOptions.size()); ++index)
        chkListProcess(index)->setChecked(rsListPrintOptions.isSet(fieldOfBox(index)));
    // These two boxes and their summaries are read from the selection sets, not from the options
    // row.
    ShowListPrintGroupState(AllLists);
    ShowListPrintGroupState(AllReportClasses);
}

void frmListPrintOptions::ShowListPrintGroupState(int intIndex)
{
    // Uses the same summary style as chkListProcess_Click, so that loading and clicking word the
    // label alike.
    finders::showSelectionSet(selectionSet(intIndex), chkListProcess(intIndex), lblSelections(intIndex),
                              finders::SummaryStyle::Some);
}

void frmListPrintOptions::SetListPrintControlStates(const QString& varPart)
{
    if (varPart == u"Source Lists") {
        // Read from the row and not from the option buttons, so the row must already hold the new
        // choice. 0 greys the choosers, 1 makes them applicable, and any other number leaves them
        // as they are.
        const double source = rsListPrintOptions.number(u"N1");
        const std::initializer_list<QWidget*> choosers{
            cmdListSources, cmdReportClassRange, chkListProcess(AllLists), chkListProcess(AllReportClasses)};
        if (source == 0) {
            showCaptions(choosers, CaptionState::Inapplicable);
            showCaptions({lblSelections(AllLists), lblSelections(AllReportClasses)},
                         CaptionState::Inapplicable);
        } else if (source == 1) {
            showCaptions(choosers, CaptionState::Applicable);
            showCaptions({lblSelections(AllLists), lblSelections(AllReportClasses)}, CaptionState::Summary);
        }
    } else if (varPart == u"Format Type") {
        // The summary has no lines, so no line options; the stored ones stay.
        const int format = cboFormatType->listIndex();
        // No chosen format (-1) falls through both tests and leaves the group as it was.
        if (format == 0 || format == 1)
            fraLineControls->show();
        else if (format == 2)
            fraLineControls->hide();
    }
}

void frmListPrintOptions::optListProcess_Click(int index)
{
    // Stored first, because the states below are worked out from the stored N1; in the other order
    // they would show the previous source.
    store(u"N1", Value(double(index)));
    SetListPrintControlStates(QStringLiteral("Source Lists"));
}

void frmListPrintOptions::chkListProcess_Click(int index)
{
    // The first two boxes mark a whole selection set and have no field in the row; the rest are
    // plain yes or no fields.
    if (index == AllLists || index == AllReportClasses) {
        finders::SelectionSet set = selectionSet(index);
        finders::applyMarkAllBox(set, chkListProcess(index), lblSelections(index),
                                 finders::SummaryStyle::Some);
        return;
    }
    store(fieldOfBox(index), Value(chkListProcess(index)->isChecked()));
}

void frmListPrintOptions::cboFormatType_Click()
{
    store(u"N2", Value(double(cboFormatType->listIndex())));
    SetListPrintControlStates(QStringLiteral("Format Type"));
}

void frmListPrintOptions::cboOutputType_Click()
{
    store(u"N3", Value(double(cboOutputType->listIndex())));
}

void frmListPrintOptions::cboSpaces_Click()
{
    // The entries start at 0 without gaps, so the position stored is the number of blank spaces
    // itself.
    store(u"N6", Value(double(cboSpaces->listIndex())));
}

void frmListPrintOptions::txtListPrintQty_Change()
{
    // A text that is no number yet (empty, a lone point) is stored as what it reads: 0.
    store(u"N4", Value(vb::Val(txtListPrintQty->text())));
}

void frmListPrintOptions::txtListPrintQty_LostFocus()
{
    // An empty box, or a text such as "00", reads as 0 and is shown as a plain 0; a text that
    // reads as another number is left as typed.
    if (vb::Val(txtListPrintQty->text()) == 0)
        txtListPrintQty->setText(QStringLiteral("0"));
}

void frmListPrintOptions::cmdListSources_Click()
{
    // Opens the same set that selectionSet(AllLists) reads, so what is chosen there is what the
    // summary shows when the options are next loaded.
    finders::openSelectionWindow(listPrintSourceSet(setupNumber()), QStringLiteral("Lists"));
}

void frmListPrintOptions::cmdReportClassRange_Click()
{
    finders::openSelectionWindow(listPrintReportClassSet(setupNumber()), QStringLiteral("Report Classes"));
}

void frmListPrintOptions::cmdOutputOptions_Click()
{
    shell::ShowFutureFeatureMessage();
}

void frmListPrintOptions::cmdExecute_Click()
{
    const QString combo = currentListCombo(lblCurrentID->text());
    const int output = cboOutputType->listIndex();
    // Begun before the export file is chosen: refused while another job works, it asks for no file.
    const shell::CompanyJob job(printingLists());
    // A cancelled dialog or a refused name leaves no file chosen: nothing is printed, and no earlier
    // file is written again; a run that ends without its report keeps no file for another.
    const shell::ReportRunExport exported(output == File);
    // Asked for every output, not just for a file, so nothing is printed unless the export is
    // ready.
    if (!exported.ready())
        return;
    // Stopping here keeps the printer from being sent whatever report the viewer may still hold
    // from before.
    if (!PrintListsToViewer(shell::session().dbCompany, setupNumber(), combo, windowTitle()))
        return;
    // The printer gets the report from the viewer, so printing has to follow a successful run.
    // Screen output needs nothing further.
    if (output == Printer)
        shell::frmReportViewer::instance().reportControl().printDocument(true);
}

void frmListPrintOptions::cmdHelp_Click()
{
    shell::ShowHelpContext(helpContextPrintLists);
}

void frmListPrintOptions::cmdExit_Click()
{
    // A runtime error raised while unloading ends here instead of leaving the click handler;
    // exceptions of other types still pass through.
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
}

} // namespace vesk::lists
