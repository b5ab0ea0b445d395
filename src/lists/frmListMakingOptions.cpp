/*
 * Shows and stores the options of the process that makes lists, merges items into them and changes
 * their columns, and runs it. The state is one options row, rsOptions: LoadListMakingOptions fills
 * the controls from it, and the click and lost-focus handlers write a choice back at once under
 * the field its control number stands for. Marked items, report classes and target lists are kept
 * apart from that row, in named selection sets that selectionSet finds. Form_Load has to fill the
 * combos before Form_Activate loads the options, since stored positions are matched against their
 * entries. Run hands over the number of the options row and not the controls, so a choice counts
 * once it is stored.
 */
#include "lists/frmListMakingOptions.h"

#include <array>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "finders/OptionPickLists.h"
#include "lists/CurrentList.h"
#include "lists/core/ItemRangeSelection.h"
#include "lists/core/ListBuildingOptions.h"
#include "lists/core/ListMakingProcess.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

// The help topics of the three tabs: item selection, target lists, column settings.
ui::HelpTopic tabHelp(int tab)
{
    constexpr ui::HelpTopic topics[] = {50210, 50220, 50230};
    // A tab number other than 1 or 2, including -1 for no tab, gets the topic of the first tab, so
    // the array is not read outside its three entries.
    return topics[tab >= 1 && tab <= 2 ? tab : 0];
}
// The selection boxes, by the index of their check box and range button.
enum SelectionBox { ItemRange = 100, ReportClassRange = 101, TargetListRange = 200 };

// Option buttons by the field they store: their indexes are the codes.
struct OptionField {
    int first;
    int last;
    const char16_t* field;
};
// The first range takes in the numbers of the next two, 103 to 108, because the source buttons are
// not consecutive. A plain range search would therefore go wrong; optionFieldOf is the way to look
// a button up. The first number of a range also tells opt_Click which group was clicked.
constexpr OptionField optionFields[] = {
    {100, 109, u"N2"}, {103, 105, u"N5"}, {106, 108, u"N6"}, {200, 202, u"N10"}, {203, 205, u"N30"}};

const OptionField* optionFieldOf(int index)
{
    // The source buttons are 100, 101, 102 and 109.
    if (index == 109 || (index >= 100 && index <= 102))
        return &optionFields[0];
    // The source entry is skipped here, or its range 100 to 109 would claim the buttons of N5 and
    // N6. Index 104 passes over it and stops at 103 to 105, which is N5; 107 gives N6; a number
    // such as 110 ends in null, which the callers test for.
    for (const OptionField& option : optionFields)
        if (index >= option.first && index <= option.last && option.first != 100)
            return &option;
    return nullptr;
}

// Check boxes that store their state, by index.
struct BoxField {
    int index;
    const char16_t* field;
};
// Boxes 100, 101 and 200 are left out because they stand for selection sets and not for a field.
// LoadListMakingOptions takes the entries from 201 up as those of the target lists tab, so a new
// box needs a number on the right side of that line.
constexpr BoxField boxFields[] = {{105, u"N9"}, {106, u"N8"},  {201, u"N15"}, {202, u"N16"},
                                  {203, u"N7"}, {204, u"N28"}, {205, u"N29"}};

// Indexed by N4, the position chosen in the Select By combo while lists are the source, so the
// order is part of what stored setups mean: 2 is Lists by Date. selectionSource has the length 5
// written out and must change with this array.
const char* const listOrderSources[] = {"Lists", "Lists by ID", "Lists by Date", "Lists by Report Class",
                                        "Lists by Title"};
// The combos store the position of an entry, so inserting or reordering here changes the meaning
// of setups already stored. The two dividing captions are also compared word for word in
// checkDivisor.
const char* const arithmetic[] = {
    "Setting them equal to:", "Multiplying them by:", "% Multiplying them by:", "Dividing them by:",
    "% Dividing them by:",    "Adding to them:",      "Subtracting from them:"};
const char* const fromItems[] = {
    "Setting them to their last gross cost times:", "Setting them to their last net cost times:",
    "Setting them to periodic weighted average cost times:",
    "Setting them to perpetual weighted average cost times:",
    "Setting them to their last selling price times:"};
const char* const flagOperations[] = {"No changes", "Setting them to 'Y'", "Setting them to 'N'",
                                      "Swapping their settings"};
const char* const markOperations[] = {"No changes", "Marking them", "Unmarking them",
                                      "Swapping their settings"};

// The column combos' entries: 300 quantity, 301 unit cost or price, 302 value, 303 Y/N, 304 marks.
QStringList columnOperations(int index)
{
    QStringList entries;
    switch (index) {
    // Quantity gets positions 0 to 7, with "Dividing them by:" at 4. Unit cost or price has the
    // same eight and adds the five taken from the item at 8 to 12, so the shared positions mean
    // the same in both combos.
    case 300:
    case 301:
        entries << QStringLiteral("No changes");
        for (const char* entry : arithmetic)
            entries << QString::fromUtf8(entry);
        if (index == 301)
            for (const char* entry : fromItems)
                entries << QString::fromUtf8(entry);
        break;
    // The value column has its own calculation first, so position 0 changes the cells here and "No
    // changes" is 1. The arithmetic starts at 2, which puts "Dividing them by:" at 5 and not at 4:
    // a position cannot be carried over from another column's combo.
    case 302:
        entries << QStringLiteral("Setting them to quantity times cost/price")
                << QStringLiteral("No changes");
        for (const char* entry : arithmetic)
            entries << QString::fromUtf8(entry);
        break;
    case 303:
        for (const char* entry : flagOperations)
            entries << QString::fromUtf8(entry);
        break;
    default:
        for (const char* entry : markOperations)
            entries << QString::fromUtf8(entry);
        break;
    }
    return entries;
}

// The index is not checked and must be 300 to 304: 303 reads entry 3, N21.
const char16_t* columnField(int index)
{
    static constexpr const char16_t* fields[] = {u"N18", u"N19", u"N20", u"N21", u"N22"};
    return fields[index - 300];
}

// Just the three columns with a figure box have an operand, so the index must be 300 to 302;
// callers keep 303 and 304 away.
const char16_t* operandField(int index)
{
    static constexpr const char16_t* fields[] = {u"D1", u"D2", u"D3"};
    return fields[index - 300];
}

void fill(ui::ComboBox* box, const QStringList& entries)
{
    box->clear();
    for (const QString& entry : entries)
        box->addItem(entry);
}

// A combo box shows a stored list index; one it does not have shows no entry.
void showIndex(ui::ComboBox* box, double stored)
{
    // The range is that of the entries now in the box, so the box must be filled first. A stored
    // 12 shows the last of the thirteen price entries, but gives -1 in the quantity combo, which
    // has eight.
    const int index = int(stored);
    box->setListIndex(index >= 0 && index < box->count() ? index : -1);
}

// A null or empty figure leaves the box blank, while a stored 0 goes through numberText and shows
// as a figure.
QString operandText(const Value& operand)
{
    return operand.isNull() || operand.isEmpty() ? QString() : vb::numberText(operand.toDouble());
}

// Adding the controls to the layout makes them children of the new panel, whatever parent they
// were created with. The stretch at the end takes the spare width, so they stay together at the
// left.
QWidget* row(QWidget* parent, std::initializer_list<QWidget*> controls)
{
    auto* panel = new QWidget(parent);
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget* control : controls)
        layout->addWidget(control, 0, Qt::AlignLeft);
    layout->addStretch(1);
    return panel;
}

} // namespace

frmListMakingOptions::frmListMakingOptions(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("List Making and Column Setting Process Options Window"));
    // Both labels carry values: LoadListMakingOptions reads the process number from lblSetupNum,
    // and cmdExecute_Click gets the current list from lblCurrentID. The text set here is no
    // number, and vb::Val makes 0 of it.
    lblSetupNum->setText(QStringLiteral("SetupNum"));
    lblCurrentID->setText(QStringLiteral("CurrentID"));
    auto* top = fra.add(12, new QGroupBox(QStringLiteral("Process Name"), this));
    (new QVBoxLayout(top))->addWidget(lbl.add(6, new QLabel(QStringLiteral("Process Name"), top)));

    // The order of these calls fixes the tab numbers: tabHelp picks its topic by them, and
    // VSIndexTab1_Click takes 1 to be the target lists. The pages must also exist before
    // connectHandlers, which walks the control arrays and reads the frames' titles.
    VSIndexTab1 = ui::named<ui::TabStrip>(this, u"VSIndexTab1");
    VSIndexTab1->addTab(buildItemSelection(), QStringLiteral("&1 Item Selection"));
    VSIndexTab1->addTab(buildTargetLists(), QStringLiteral("&2 Target  Lists"));
    VSIndexTab1->addTab(buildColumnSettings(), QStringLiteral("&3 Column Settings"));
    ui::setHelpContextId(this, tabHelp(0));

    auto* header = new QHBoxLayout;
    header->addWidget(top, 1);
    header->addWidget(buildCommands());
    auto* right = new QVBoxLayout;
    right->addLayout(header);
    right->addWidget(VSIndexTab1, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(buildPickList());
    layout->addLayout(right, 1);
    connectHandlers();
    connectPickList();
}

frmListMakingOptions::~frmListMakingOptions() = default;

QWidget* frmListMakingOptions::buildItemSelection()
{
    auto* page = new QWidget(this);
    QGroupBox* sources = fra.add(
        0, new QGroupBox(QStringLiteral("Sources of Items for New Lists or Merges to Target Lists"), page));
    auto* sourceRow = new QHBoxLayout(sources);
    // A button's index is also the value stored in N2, so it must not be renumbered. The last one
    // is 109 because 103 to 108 belong to the item type buttons further down, which are kept in
    // the same array.
    const std::pair<int, const char*> sourceButtons[] = {{100, "Selected items"},
                                                         {101, "Selected lists"},
                                                         {102, "Current list"},
                                                         {109, "None (no new lists or merges)"}};
    for (const auto& [index, caption] : sourceButtons)
        sourceRow->addWidget(opt.add(index, new ui::OptionButton(QString::fromUtf8(caption), sources)));
    sourceRow->addStretch(1);

    QGroupBox* criteria = fra.add(15, new QGroupBox(QStringLiteral("Item Selection Criteria"), page));
    lbl.add(100, new QLabel(QStringLiteral("Select By:"), criteria));
    cbo.add(100, new ui::ComboBox(criteria));
    lbl(100)->setBuddy(cbo(100));
    cmd.add(100, new QPushButton(QStringLiteral("Item Range . . ."), criteria));
    chk.add(100, new QCheckBox(QStringLiteral("Full Range"), criteria));
    lblSelections.add(0, new QLabel(QStringLiteral("(All/Some Selected)"), criteria));
    auto* criteriaGrid = new QGridLayout(criteria);
    criteriaGrid->addWidget(lbl(100), 0, 0);
    criteriaGrid->addWidget(cbo(100), 1, 0, 1, 2);
    criteriaGrid->addWidget(cmd(100), 2, 0, 1, 2);
    criteriaGrid->addWidget(chk(100), 3, 0, Qt::AlignLeft);
    criteriaGrid->addWidget(lblSelections(0), 3, 1);

    QGroupBox* reportClasses = fra.add(17, new QGroupBox(QStringLiteral("Report Classes Included"), page));
    cmd.add(101, new QPushButton(QStringLiteral("Report &Class Range . . ."), reportClasses));
    chk.add(101, new QCheckBox(QStringLiteral("Full Range"), reportClasses));
    lblSelections.add(1, new QLabel(QStringLiteral("(X Selected)"), reportClasses));
    auto* classGrid = new QGridLayout(reportClasses);
    classGrid->addWidget(cmd(101), 0, 0, 1, 2);
    classGrid->addWidget(chk(101), 1, 0, Qt::AlignLeft);
    classGrid->addWidget(lblSelections(1), 1, 1);
    classGrid->setRowStretch(2, 1);

    QGroupBox* types = fra.add(16, new QGroupBox(QStringLiteral("Item Types Included"), page));
    chk.add(105, new QCheckBox(QStringLiteral("All Items (overrides all below)"), types));
    // Each group of option buttons in a panel of its own: a choice in one leaves the other alone.
    auto* activity = new QWidget(types);
    auto* membership = new QWidget(types);
    auto* activityColumn = new QVBoxLayout(activity);
    auto* membershipColumn = new QVBoxLayout(membership);
    // The split at 106 must agree with the ranges in optionFields: 103 to 105 are stored in N5 and
    // 106 to 108 in N6. A button numbered outside its group's range would be drawn in one group
    // and stored for another, or not at all.
    const std::pair<int, const char*> typeButtons[] = {{103, "Active"},   {104, "Inactive"}, {105, "Both"},
                                                       {106, "Unjoined"}, {107, "Members"},  {108, "Both"}};
    for (const auto& [index, caption] : typeButtons) {
        QWidget* panel = index < 106 ? activity : membership;
        (index < 106 ? activityColumn : membershipColumn)
            ->addWidget(opt.add(index, new ui::OptionButton(QString::fromUtf8(caption), panel)), 0,
                        Qt::AlignLeft);
    }
    chk.add(106, new QCheckBox(QStringLiteral("Only Items Not Already on Any List "), types));
    auto* typeGrid = new QGridLayout(types);
    typeGrid->addWidget(chk(105), 0, 0, 1, 2, Qt::AlignLeft);
    typeGrid->addWidget(activity, 1, 0);
    typeGrid->addWidget(membership, 1, 1);
    typeGrid->addWidget(chk(106), 2, 0, 1, 2, Qt::AlignLeft);

    auto* grid = new QGridLayout(page);
    grid->addWidget(sources, 0, 0, 1, 2);
    grid->addWidget(criteria, 1, 0);
    grid->addWidget(reportClasses, 1, 1);
    grid->addWidget(types, 2, 0, 1, 2);
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* frmListMakingOptions::buildTargetLists()
{
    auto* page = new QWidget(this);
    QGroupBox* target = fra.add(200, new QGroupBox(QStringLiteral("Process Target"), page));
    auto* targetColumn = new QVBoxLayout(target);
    const std::pair<int, const char*> targetButtons[] = {
        {200, "One new list from selected items"}, {201, "Current list"}, {202, "Selected target lists"}};
    for (const auto& [index, caption] : targetButtons)
        targetColumn->addWidget(opt.add(index, new ui::OptionButton(QString::fromUtf8(caption), target)), 0,
                                Qt::AlignLeft);
    targetColumn->addWidget(
        chk.add(204,
                new QCheckBox(QStringLiteral("Copy the current or target lists and only change the copies"),
                              target)),
        0, Qt::AlignLeft);
    targetColumn->addWidget(
        chk.add(205, new QCheckBox(
                         QStringLiteral(
                             "Merge selected items into the current or target lists (or copies thereof)"),
                         target)),
        0, Qt::AlignLeft);

    QGroupBox* organization = fra.add(
        205, new QGroupBox(
                 QStringLiteral("Organization of Appended Lines / Reorganization of Processed Lists"), page));
    lbl.add(200, new QLabel(QStringLiteral("Sort By:"), organization));
    cbo.add(200, new ui::ComboBox(organization));
    lbl(200)->setBuddy(cbo(200));
    auto* organizationColumn = new QVBoxLayout(organization);
    organizationColumn->addWidget(row(organization, {lbl(200), cbo(200)}));
    for (const auto& [index, caption] :
         {std::pair<int, const char*>{203, "Reorganize target lists completely"},
          {201, "Make section heading lines"},
          {202, "Make page feed lines"}})
        organizationColumn->addWidget(
            chk.add(index, new QCheckBox(QString::fromUtf8(caption), organization)));

    QGroupBox* dates = fra.add(20, new QGroupBox(QStringLiteral("List Copies' and New Lists' Dates"), page));
    auto* dateColumn = new QVBoxLayout(dates);
    // These buttons share the numbers 203 to 205 with check boxes on the same page without a
    // clash: option buttons are kept in opt and store N30, while the check boxes are kept in chk
    // and store N7, N28 and N29.
    for (const auto& [index, caption] : {std::pair<int, const char*>{203, "Today"},
                                         {204, "Use the target lists' dates"},
                                         {205, "Use this date:"}})
        dateColumn->addWidget(opt.add(index, new ui::OptionButton(QString::fromUtf8(caption), dates)), 0,
                              Qt::AlignLeft);
    dateColumn->addWidget(txt.add(202, new ui::TextBox(dates)));

    QGroupBox* newType = fra.add(201, new QGroupBox(QStringLiteral("New List Type"), page));
    (new QVBoxLayout(newType))->addWidget(txt.add(200, new ui::TextBox(newType)));
    QGroupBox* newClass = fra.add(208, new QGroupBox(QStringLiteral("New List Report Class"), page));
    (new QVBoxLayout(newClass))->addWidget(txt.add(201, new ui::TextBox(newClass)));

    QGroupBox* targets = fra.add(203, new QGroupBox(QStringLiteral("Process Target List Selection"), page));
    cmd.add(200, new QPushButton(QStringLiteral("Target List Selection . . ."), targets));
    chk.add(200, new QCheckBox(QStringLiteral("All Lists"), targets));
    lblSelections.add(2, new QLabel(QStringLiteral("(X Selected)"), targets));
    auto* targetGrid = new QGridLayout(targets);
    targetGrid->addWidget(cmd(200), 0, 0, 1, 2);
    targetGrid->addWidget(chk(200), 1, 0, Qt::AlignLeft);
    targetGrid->addWidget(lblSelections(2), 1, 1);

    auto* grid = new QGridLayout(page);
    grid->addWidget(target, 0, 0);
    grid->addWidget(organization, 0, 1);
    grid->addWidget(dates, 1, 0);
    auto* right = new QVBoxLayout;
    right->addWidget(newType);
    right->addWidget(newClass);
    right->addWidget(targets);
    grid->addLayout(right, 1, 1);
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* frmListMakingOptions::buildColumnSettings()
{
    auto* page = new QWidget(this);
    auto* grid = new QGridLayout(page);
    // One number ties a column's parts together: its frame, label, combo and figure box share it,
    // and columnField and operandField turn it into the stored fields.
    const std::pair<int, const char*> columns[] = {{300, "Quantity Column"},
                                                   {301, "Unit Cost/Price Column"},
                                                   {302, "Value Column"},
                                                   {303, "Y/N Column"},
                                                   {304, "Line Marking"}};
    for (const auto& [index, caption] : columns) {
        QGroupBox* frame = fra.add(index, new QGroupBox(QString::fromUtf8(caption), page));
        auto* column = new QVBoxLayout(frame);
        column->addWidget(
            lbl.add(index, new QLabel(index == 304 ? QStringLiteral("Change all lines' mark status by:")
                                                   : QStringLiteral("Change all column cells by:"),
                                      frame)));
        column->addWidget(cbo.add(index, new ui::ComboBox(frame)));
        // The Y/N column and line marking need no figure, so txt has no 303 or 304; loops over the
        // figure boxes have to stop at 302.
        if (index <= 302)
            column->addWidget(txt.add(index, new ui::TextBox(frame)));
        column->addStretch(1);
        // Three frames go in a row: 302 gives 2, so row 0 and column 2, and 303 gives 3, so row 1
        // and column 0.
        const int at = index - 300;
        grid->addWidget(frame, at / 3, at % 3);
    }
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* frmListMakingOptions::buildCommands()
{
    auto* panel = new QWidget(this);
    cmdExecute = ui::named<QPushButton>(panel, u"cmdExecute", QStringLiteral("&Run"));
    cmdHelp = ui::named<QPushButton>(panel, u"cmdHelp", QStringLiteral("&Help"));
    cmdExit = ui::named<QPushButton>(panel, u"cmdExit", QStringLiteral("E&xit"));
    auto* commands = new QHBoxLayout(panel);
    commands->setContentsMargins(0, 0, 0, 0);
    for (QPushButton* command : {cmdExecute, cmdHelp, cmdExit})
        commands->addWidget(command);
    return panel;
}

void frmListMakingOptions::connectHandlers()
{
    // The walk reaches just the buttons added so far, so it must come after the pages are built.
    // The index is captured by value because the inner lambda runs long after this one has
    // returned.
    opt.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { opt_Click(index); });
    });
    // A box stores what the user's click or key made of it; setting it by code stores nothing.
    chk.forEach([this](int index, QCheckBox* box) {
        ui::on(this, box, &QCheckBox::clicked, [this, index] { chk_Click(index); });
    });
    cbo.forEach([this](int index, ui::ComboBox* box) {
        ui::on(this, box, &ui::ComboBox::clicked, [this, index] { cbo_Click(index); });
    });
    // These boxes are handled when they are left and not at each key, so a half-typed date or
    // figure is not judged. Boxes 200 and 201, the list type and report class, are not among them;
    // cmdExecute_Click settles a type or class still being typed through m_optionBoxes.
    for (const int index : {202, 300, 301, 302})
        ui::onLostFocus(txt(index), [this, index] { runHandler([this, index] { txt_LostFocus(index); }); });
    cmd.forEach([this](int index, QPushButton* button) {
        ui::on(this, button, &QPushButton::clicked, [this, index] { cmd_Click(index); });
    });
    ui::on(this, VSIndexTab1, &ui::TabStrip::clicked, &frmListMakingOptions::VSIndexTab1_Click);
    // The operand boxes hold the figure their column's cells are changed by, named after the column.
    for (const int index : {300, 301, 302})
        ui::onFigureKeys(txt(index),
                         {fra(index)->title() + QStringLiteral(" Figure"), ui::FigureKind::SignedNumber});
    ui::on(this, cmdExecute, &QPushButton::clicked, &frmListMakingOptions::cmdExecute_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmListMakingOptions::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmListMakingOptions::cmdExit_Click);
}

void frmListMakingOptions::Form_Load()
{
    for (int index = 300; index <= 304; ++index)
        fill(cbo(index), columnOperations(index));
    // The sort order is stored by position in N14, so the order in which itemSortCaptions gives
    // the captions is part of what a stored setup means.
    QStringList sorts;
    for (const QString& caption : itemSortCaptions())
        sorts << caption;
    fill(cbo(200), sorts);
}

void frmListMakingOptions::Form_Activate()
{
    // The options are read again at each activation and not just at the first, so marks changed in
    // a selection window, or a process renamed in another window, show on return.
    runHandler([this] { LoadListMakingOptions(); });
    ui::setHelpContextId(this, tabHelp(VSIndexTab1->currentTab()));
    raise();
}

void frmListMakingOptions::Form_Unload(bool&)
{
    // A runtime error on closing the row is dropped so that it cannot hold up the closing of the
    // window. The flag passed in is left as it is, so nothing here refuses the unload.
    try {
        rsOptions.close();
    } catch (const RuntimeError&) {
    }
}

// While LoadListMakingOptions holds m_loading the value is dropped, so showing the options does
// not write them back. A default selected for a field without a value, for example, stays on the
// screen and is not stored by the loading.
void frmListMakingOptions::store(QStringView field, const Value& value)
{
    if (!m_loading.active())
        rsOptions.store(field, value);
}

// Writes to the row of the process itself, whose number the options row holds in N1, and leaves
// the options row alone. It does not test m_loading, so a caller that can run during loading has
// to do so, as opt_Click does.
void frmListMakingOptions::storeInProcessRow(QStringView field, const Value& value)
{
    finders::SetupRow process =
        finders::SetupRow::generalSetup(shell::session().dbCompany, qint32(rsOptions.number(u"N1")));
    process.store(field, value);
}

void frmListMakingOptions::LoadListMakingOptions()
{
    // The guard lasts until the method is left, by an exception too, and keeps store silent all
    // that time.
    const auto loading = m_loading.begin();
    db::Database& company = shell::session().dbCompany;
    // Two rows are involved: the window's tag is the number of the options row, and lblSetupNum
    // holds the number of the process row it belongs to.
    const qint32 number = qint32(vb::Val(tag()));
    // The process row names the process; its name may have changed in the list processing window.
    const qint32 process = qint32(vb::Val(lblSetupNum->text()));
    const finders::SetupRow processRow = finders::SetupRow::generalSetup(company, process);
    // If there is no such process row, the label keeps the text it had, and that text is what
    // PrepareListMakingOptions gets as the name.
    if (processRow.onRow())
        lbl(6)->setText(processRow.text(u"Setup"));
    // This comes before the row is opened, so that rsOptions is read as the preparation leaves it.
    PrepareListMakingOptions(company, number, process, lbl(6)->text());
    rsOptions = finders::SetupRow::open(company, QStringLiteral("Activity Report Setups"), number);

    SelectOptionFromField(u"N2", SourceSelectedItems);
    ShowControlStates(QStringLiteral("Item Sources"));
    SelectOptionFromField(u"N5", ActiveItems);
    SelectOptionFromField(u"N6", AllMemberships);
    chk(106)->setChecked(rsOptions.isSet(u"N8"));
    chk(105)->setChecked(rsOptions.isSet(u"N9"));
    ShowControlStates(QStringLiteral("Item Types Included"));
    ShowSelectionSummary(ReportClassRange);

    SelectOptionFromField(u"N10", TargetNewList);
    for (const BoxField& box : boxFields)
        if (box.index >= 201)
            chk(box.index)->setChecked(rsOptions.isSet(box.field));
    // N13 holds the importance of the list type and not its name, so the description is looked up.
    // A number that no type has leaves the box empty.
    db::Recordset type = company.openRecordset(
        QStringLiteral("SELECT [Description] FROM [List Types] WHERE [Importance] = ? ORDER BY [Importance]"),
        db::RecordsetType::Snapshot, {Value(rsOptions.number(u"N13"))});
    txt(200)->setText(type.eof() ? QString() : type.value(0).toText());
    const QString reportClass = rsOptions.text(u"M2");
    // M2 already holds the description; the query just tests that the class exists. A class gone
    // from the table shows as "Not Set", while M2 keeps its value.
    db::Recordset classes = company.openRecordset(
        QStringLiteral("SELECT [Description] FROM [Report Classes] WHERE [Description] = ?"),
        db::RecordsetType::Snapshot, {Value(reportClass)});
    txt(201)->setText(classes.eof() ? QStringLiteral("Not Set") : reportClass);
    ShowSelectionSummary(TargetListRange);
    SelectOptionFromField(u"N30", DateToday);
    txt(202)->setText(rsOptions.text(u"S4"));
    ShowControlStates(QStringLiteral("Target Lists"));

    for (int index = 300; index <= 304; ++index)
        showIndex(cbo(index), rsOptions.number(columnField(index)));
    for (int index = 300; index <= 302; ++index)
        txt(index)->setText(operandText(rsOptions.value(operandField(index))));
    ShowControlStates(QStringLiteral("Column Settings"));
    showIndex(cbo(200), rsOptions.number(u"N14"));
}

void frmListMakingOptions::SelectOptionFromField(const char16_t* field, int defaultIndex)
{
    // The button must belong to the field as well as exist: N5 holding 107 finds a button, but one
    // that stores N6, so nothing is selected. The field names are compared as text, since equal
    // literals need not share an address.
    const int index = int(rsOptions.numberOr(field, defaultIndex));
    // A stored value that no button has selects nothing.
    if (opt.contains(index) && optionFieldOf(index) && QStringView(optionFieldOf(index)->field) == field)
        opt(index)->setValue(true);
}

// Finds the set of marks behind a selection box. The names are built from the process number in
// N1, which keeps the marks of different processes apart. The item range also depends on the
// stored source and on N3 or N4, so these must be stored before the call. With the current list or
// none as the source the group stays empty, and the callers take that as nothing to select.
finders::SelectionSet frmListMakingOptions::selectionSet(int index)
{
    const qint32 process = qint32(rsOptions.number(u"N1"));
    QString group;
    if (index == ItemRange) {
        const int source = int(rsOptions.number(u"N2"));
        if (source == SourceSelectedItems) {
            if (const std::optional<ItemRangeSelection> range =
                    GetItemRangeSelection(int(rsOptions.number(u"N3")), processSetSuffix(process)))
                group = range->setName;
        } else if (source == SourceSelectedLists) {
            group = sourceListsSetName(process, int(rsOptions.number(u"N4")));
        }
    } else if (index == ReportClassRange) {
        group = reportClassSetName(process);
    } else {
        group = targetListsSetName(process);
    }
    return {shell::session().dbCompany, group};
}

QString frmListMakingOptions::selectionSource(int index)
{
    if (index == ReportClassRange)
        return QStringLiteral("Report Classes");
    if (index == TargetListRange)
        return QStringLiteral("Lists");
    // Follows the cases of selectionSet, so that the window opened lists the kind of entry the set
    // holds. An N4 outside 0 to 4 gives no caption.
    if (int(rsOptions.number(u"N2")) == SourceSelectedLists) {
        const int order = int(rsOptions.number(u"N4"));
        return order >= 0 && order < 5 ? QString::fromUtf8(listOrderSources[order]) : QString();
    }
    // Just the caption is wanted from the range, so the suffix that would make the set's name
    // belong to a process is left empty.
    const std::optional<ItemRangeSelection> range =
        GetItemRangeSelection(int(rsOptions.number(u"N3")), QString());
    return range ? range->sourceCaption : QString();
}

void frmListMakingOptions::ShowSelectionSummary(int index)
{
    // Check boxes 100, 101 and 200 go with the summary labels 0, 1 and 2. If there is no set for
    // the box, both it and its label stay as they are.
    const int label = index == ItemRange ? 0 : index == ReportClassRange ? 1 : 2;
    const finders::SelectionSet set = selectionSet(index);
    if (set.group().isEmpty())
        return;
    finders::showSelectionSet(set, chk(index), lblSelections(label), finders::SummaryStyle::Counted);
}

void frmListMakingOptions::opt_Click(int index)
{
    const OptionField* option = optionFieldOf(index);
    if (!option)
        return;
    // The index of the button is the stored value itself. A date choice goes on to a second row in
    // other codes: button 204 stores 204 in N30 of the options row and 5 in N11 of the process
    // row.
    store(option->field, Value(double(index)));
    if (option->first == 100)
        ShowControlStates(QStringLiteral("Item Sources"));
    else if (option->first == 200)
        ShowControlStates(QStringLiteral("Target Lists"));
    else if (option->first == 203 && !m_loading.active())
        // The copy engine dates the copies by the process row: 6 today, 5 the source's date, 7 its M1.
        storeInProcessRow(u"N11", Value(double(index == 203 ? 6 : index == 204 ? 5 : 7)));
}

void frmListMakingOptions::chk_Click(int index)
{
    // These three boxes work on a whole set of marks and have no field, so the method returns
    // before the table of fields is searched. With no set behind the box there is nothing to mark.
    if (index == ItemRange || index == ReportClassRange || index == TargetListRange) {
        finders::SelectionSet set = selectionSet(index);
        if (set.group().isEmpty())
            return;
        const int label = index == ItemRange ? 0 : index == ReportClassRange ? 1 : 2;
        finders::applyMarkAllBox(set, chk(index), lblSelections(label), finders::SummaryStyle::Counted);
        if (index == TargetListRange)
            ShowControlStates(QStringLiteral("Target Lists"));
        return;
    }
    for (const BoxField& box : boxFields)
        if (box.index == index)
            store(box.field, Value(chk(index)->isChecked()));
    // Of the boxes with a field, these two have control states worked out again after the click;
    // it comes after the store, so the row already holds the new setting.
    if (index == 105)
        ShowControlStates(QStringLiteral("Item Types Included"));
    else if (index == 204)
        ShowControlStates(QStringLiteral("Target Lists"));
}

void frmListMakingOptions::cbo_Click(int index)
{
    // store is silent during loading by itself, but the summary and the beep and changed figure of
    // checkDivisor are not, so the whole handler stops here.
    if (m_loading.active())
        return;
    const int chosen = cbo(index)->listIndex();
    if (index == 100) {
        // The Select By position means an item range with items as the source and a list order
        // with lists, hence the two fields N3 and N4. The other sources use neither. The store
        // must come before the summary, because selectionSet reads the field back from the row.
        const int source = int(rsOptions.number(u"N2"));
        if (source != SourceSelectedItems && source != SourceSelectedLists)
            return;
        store(source == SourceSelectedItems ? u"N3" : u"N4", Value(double(chosen)));
        ShowSelectionSummary(ItemRange);
    } else if (index == 200) {
        store(u"N14", Value(double(chosen)));
    } else {
        store(columnField(index), Value(double(chosen)));
        ShowControlStates(QStringLiteral("Column Settings"));
        if (index <= 302)
            checkDivisor(index, false);
    }
}

// Keeps 0 from standing as a divisor. With a dividing operation chosen, 0.5 stays, while 0, or
// text without a number such as abc, beeps and becomes 1. This changes the text alone;
// txt_LostFocus stores the figure.
void frmListMakingOptions::checkDivisor(int index, bool leaving)
{
    // The caption is compared and not the position, because "Dividing them by:" is at 4 in the
    // quantity and price combos and at 5 in the value combo.
    const QString operation = cbo(index)->currentText();
    const bool dividing = operation == u"Dividing them by:" || operation == u"% Dividing them by:";
    const QString text = txt(index)->text();
    // An empty box counts as 0 when it is left; right after the choice only a typed 0 does.
    if (dividing && vb::Val(text) == 0 && (leaving || !text.trimmed().isEmpty())) {
        ui::beep();
        txt(index)->setText(QStringLiteral("1"));
    }
}

void frmListMakingOptions::txt_LostFocus(int index)
{
    if (index == 202) {
        Value date(txt(202)->text());
        // Text that is no date is not stored: S4 and M1 keep what they had, and the focus returns
        // to the box, so the message comes again at the next leaving until the text is a date.
        if (!vb::IsDate(date)) {
            ui::msgBox(QStringLiteral("The list date is invalid.  Use this format:  MM/DD/YYYY"),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Invalid Date Warning"));
            txt(202)->setFocus();
            return;
        }
        // The box takes the normalized form first and both rows are written from it, so the
        // screen, S4 in the options row and M1 in the process row agree. M1 is the date used for
        // copies when N11 is 7.
        txt(202)->setText(NormalizeDateText(date));
        store(u"S4", Value(txt(202)->text()));
        storeInProcessRow(u"M1", Value(txt(202)->text()));
        return;
    }
    // The check must come before the store because it may change the text. For the quantity
    // column, an empty box under "Dividing them by:" ends as 1 in D1, while under "Adding to
    // them:" it is stored as 0.
    checkDivisor(index, true);
    store(operandField(index), Value(vb::Val(txt(index)->text())));
}

void frmListMakingOptions::cmd_Click(int index)
{
    // The set is looked up at the click, so the window follows the source stored at that moment.
    // With the current list or none as the source, button 100 opens nothing.
    const finders::SelectionSet set = selectionSet(index);
    if (!set.group().isEmpty())
        finders::openSelectionWindow(set.group(), selectionSource(index));
}

void frmListMakingOptions::cmdExecute_Click()
{
    // A type or class typed and not yet taken is taken, or refused with nothing made.
    if (!m_optionBoxes->settle())
        return;
    QString combo = currentListCombo(lblCurrentID->text());
    // Declared before progress, job is destroyed after it, so it covers the whole run. Both go
    // when the handler is left, also if the run throws, although progress.end() is not reached
    // then.
    const shell::CompanyJob job(QStringLiteral("making lists in"));
    ui::WindowProgress progress;
    RunListMakingProcess(shell::session().dbCompany, qint32(vb::Val(tag())), combo, progress);
    progress.end();
}

void frmListMakingOptions::cmdHelp_Click()
{
    shell::ShowHelpContext(tabHelp(VSIndexTab1->currentTab()));
}

void frmListMakingOptions::cmdExit_Click()
{
    // A runtime error raised while unloading ends here and goes no further.
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
}

void frmListMakingOptions::VSIndexTab1_Click()
{
    HidePickList();
    ui::setHelpContextId(this, tabHelp(VSIndexTab1->currentTab()));
    // A source chosen on the first tab asks just for the Item Sources states, so those of the
    // target lists are worked out again when their tab is opened.
    if (VSIndexTab1->currentTab() == 1)
        ShowControlStates(QStringLiteral("Target Lists"));
}

} // namespace vesk::lists
