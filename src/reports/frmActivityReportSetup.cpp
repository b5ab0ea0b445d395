/*
 * Builds the setup window of the activity reports and routes its events to the handlers that store
 * the setup's fields. The constructor creates the controls tab by tab, connects them and brings
 * them up to date; Form_Load then sizes the window and fills the fixed lists. Option buttons,
 * check boxes, labels, combo boxes and text boxes sit in indexed arrays, and an index is the link
 * between a control, its caption, its handler and its field. Resizing, tab changes and unloading
 * are handled at the end.
 */
#include "reports/frmActivityReportSetup.h"

#include <utility>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "finders/FinderPanel.h"
#include "finders/OptionPickLists.h"
#include "finders/OptionWindow.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/FigureKeys.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/HiddenRoom.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "reports/ActivitySetupWindowTables.h"
#include "shell/WindowOpener.h"

namespace vesk::reports {

namespace {

// The parent widget owns the label, so callers need to keep the pointer only where they set a
// buddy or place it later.
QLabel* caption(QWidget* parent, const char* text)
{
    return new QLabel(QString::fromLatin1(text), parent);
}

} // namespace

// The order of the steps matters: the controls are created first, then connectHandlers attaches to
// them through the member pointers, and updateControls runs last, when each control it may need
// exists.
frmActivityReportSetup::frmActivityReportSetup(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Activity Reports Setup Window"));
    ui::setHelpContextId(this, helpContextOfTab(0));
    auto* identity = new QWidget(this);
    txtSetupName = ui::named<ui::TextBox>(identity, u"txtSetupName");
    Text11 = ui::named<ui::TextBox>(identity, u"Text11");
    auto* identityRow = new QHBoxLayout(identity);
    identityRow->setContentsMargins(0, 0, 0, 0);
    auto* nameCaption = caption(identity, "Name:");
    nameCaption->setBuddy(txtSetupName);
    auto* classCaption = caption(identity, "Class:");
    classCaption->setBuddy(Text11);
    identityRow->addWidget(nameCaption);
    identityRow->addWidget(txtSetupName, 3);
    identityRow->addWidget(classCaption);
    identityRow->addWidget(Text11, 1);

    finder = ui::named<finders::FinderPanel>(this, u"fraPickListGrid");
    // Receives the insert and size buttons as well; they have to be set by here, since the next
    // call and connectHandlers use both pointers.
    finders::makeOptionPickList(*finder, cmdPickListInsert, cmdPickListSize);
    // A hidden pick list keeps its place: the captions beside it stay where they were.
    ui::keepRoomWhenHidden({&finder->grdPickList(), &finder->cboPickListSort(), &finder->txtPickListFind(),
                            cmdPickListInsert, cmdPickListSize});

    // The order of the tabs is fixed by their use elsewhere: helpContextOfTab takes the tab's
    // index, and tabChanged treats index 4 as the date range. A tab inserted in between would need
    // both adjusted.
    VSIndexMain = ui::named<QTabWidget>(this, u"VSIndexMain");
    VSIndexMain->addTab(buildNotes(), QStringLiteral("&1 Notes"));
    VSIndexMain->addTab(buildMain(), QStringLiteral("&2 Main"));
    VSIndexMain->addTab(buildLines(), QStringLiteral("&3 Lines"));
    VSIndexMain->addTab(buildSelect(), QStringLiteral("&4 Item and Activity Select"));
    VSIndexMain->addTab(buildDates(), QStringLiteral("&5 Date Range"));

    // The tool bar and the setup's name above; the pick list beside the tabs, which it covers when wide.
    auto* body = new QHBoxLayout;
    body->addWidget(finder);
    body->addWidget(VSIndexMain, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(buildToolbar());
    layout->addWidget(identity);
    layout->addLayout(body, 1);
    // Connected after the tabs are in place, because a QTabWidget reports a change of current tab
    // when its first tab is added. The help context of tab 0 is therefore set by hand at the top
    // of the constructor.
    connectHandlers();
    updateControls();
}

frmActivityReportSetup::~frmActivityReportSetup() = default;

// The shared tool bar arrives as a set of pointers. They are copied into the members because
// connectHandlers reaches the buttons there, after the local set is gone.
QWidget* frmActivityReportSetup::buildToolbar()
{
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

// Creates the option buttons with the given indexes in a container of their own and returns it for
// the caller to place. Two groups in one box, such as 17 and 18 beside 19 and 20 in the ranking
// box, thus keep separate choices.
QWidget* frmActivityReportSetup::optionGroup(QWidget* parent, std::initializer_list<int> indexes)
{
    // Option buttons are exclusive within their container.
    auto* group = new QWidget(parent);
    auto* column = new QVBoxLayout(group);
    column->setContentsMargins(0, 0, 0, 0);
    // The index passed to add is the one optSetup_Click later receives, so it must be used once
    // only in the whole window. The left alignment keeps a button at its own width instead of
    // stretching it across the column.
    for (const int index : indexes)
        column->addWidget(optSetup.add(index, new ui::OptionButton(optionCaption(index), group)), 0,
                          Qt::AlignLeft);
    return group;
}

QWidget* frmActivityReportSetup::buildNotes()
{
    auto* panel = ui::named<QWidget>(this, u"fraNotes");
    Text1 = ui::named<ui::MultiLineTextBox>(panel, u"Text1");
    (new QVBoxLayout(panel))->addWidget(Text1);
    return panel;
}

// Lays the page out on a grid of four columns: sort and range selection in rows 0 to 2, format,
// output and spacing in rows 3 and 4, ranking in row 5. The empty row 6 takes the spare height,
// which keeps the rest at the top.
QWidget* frmActivityReportSetup::buildMain()
{
    auto* panel = ui::named<QGroupBox>(this, u"fraMain", QStringLiteral("Sort, Format, Select"));
    auto* grid = new QGridLayout(panel);
    grid->addWidget(caption(panel, "General Sort:"), 0, 0);
    // The general sort numbers 0, 1 and 8 are at the same time the indexes of their option
    // buttons.
    grid->addWidget(optionGroup(panel, {0, 1, 8}), 1, 0);
    lblMainSortBy = ui::named<QLabel>(panel, u"lblMainSortBy",
                                      QStringLiteral("Standard Sort Methods and Range Selection Criteria:"));
    cboSelectBy = ui::named<ui::ComboBox>(panel, u"cboSelectBy");
    cmdRangeSelect = ui::named<QPushButton>(panel, u"cmdRangeSelect", QStringLiteral("R&ange Select . . ."));
    // Check box 0 and label 0 belong to the item range; the report classes on the select tab use
    // index 1 of both arrays.
    chkSetup.add(0, new QCheckBox(QStringLiteral("Select All Regardless"), panel));
    lblSetup.add(0, new QLabel(QStringLiteral("None Selected"), panel));
    grid->addWidget(lblMainSortBy, 0, 1, 1, 3);
    grid->addWidget(cboSelectBy, 1, 1, 1, 3, Qt::AlignTop);
    grid->addWidget(cmdRangeSelect, 2, 1);
    grid->addWidget(chkSetup(0), 2, 2, Qt::AlignLeft);
    grid->addWidget(lblSetup(0), 2, 3);

    grid->addWidget(lblSetup.add(2, new QLabel(QStringLiteral("General Format:"), panel)), 3, 0);
    grid->addWidget(optionGroup(panel, {5, 6, 7}), 4, 0);
    auto* output = caption(panel, "Output To:");
    cboOutputType = ui::named<ui::ComboBox>(panel, u"cboOutputType");
    output->setBuddy(cboOutputType);
    grid->addWidget(output, 3, 1);
    grid->addWidget(cboOutputType, 4, 1, Qt::AlignTop);
    // The report's line spacing sits beside its output, as the other settings of the whole report do.
    auto* spacing = new QLabel(lineCaption(3), panel);
    // Adds the box and makes it the caption's buddy in one step, so cboLines(3) is valid from here
    // on. Index 3 is left out of the list in buildLines for that reason.
    spacing->setBuddy(cboLines.add(3, new ui::ComboBox(panel)));
    grid->addWidget(spacing, 3, 2);
    grid->addWidget(cboLines(3), 4, 2, Qt::AlignTop);

    auto* ranking = ui::named<QGroupBox>(panel, u"fraRanking", QStringLiteral("Ranking"));
    auto* rankGrid = new QGridLayout(ranking);
    rankGrid->addWidget(lblSetup.add(4, new QLabel(QStringLiteral("Top and Bottom Ranks:"), ranking)), 0, 0,
                        1, 2);
    // Options 17 and 18 go with rank box 0, options 19 and 20 with rank box 1. The boxes are
    // aligned to the bottom so that each stands level with the second option of its pair.
    rankGrid->addWidget(optionGroup(ranking, {17, 18}), 1, 0);
    rankGrid->addWidget(txtRank.add(0, new ui::TextBox(ranking)), 1, 1, Qt::AlignBottom);
    rankGrid->addWidget(optionGroup(ranking, {19, 20}), 2, 0);
    rankGrid->addWidget(txtRank.add(1, new ui::TextBox(ranking)), 2, 1, Qt::AlignBottom);
    rankGrid->addWidget(lblSetup.add(3, new QLabel(QStringLiteral("Direction:"), ranking)), 0, 2);
    rankGrid->addWidget(cboLines.add(7, new ui::ComboBox(ranking)), 0, 3);
    rankGrid->addWidget(lblSetup.add(15, new QLabel(QStringLiteral("*Rank By:"), ranking)), 1, 2);
    rankGrid->addWidget(cboLines.add(8, new ui::ComboBox(ranking)), 1, 3);
    // Their choices follow the column format ("Unit Gross Profit" among them): the boxes follow them.
    for (const int index : {7, 8}) {
        // The size hint now follows the longest choice, and the Minimum policy keeps the layout
        // from making the box narrower than that hint.
        cboLines(index)->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        cboLines(index)->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    }
    grid->addWidget(ranking, 5, 0, 1, 4);
    grid->setRowStretch(6, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

// Places five of the combo boxes one below the other, then the exceptions box with its own inner
// grid. Boxes 3, 7 and 8 of the same array are on the main tab.
QWidget* frmActivityReportSetup::buildLines()
{
    auto* panel = ui::named<QGroupBox>(this, u"fraLineCntrl", QStringLiteral("Columns, Rows and Exceptions"));
    auto* grid = new QGridLayout(panel);
    int row = 0;
    // Puts a caption in column 0 and its box across columns 1 to 3. Parent and grid are parameters
    // because box 4 goes into the exceptions group, while the others go straight on the panel.
    const auto addLine = [&](int index, QWidget* parent, QGridLayout* to, int at) {
        auto* label = new QLabel(lineCaption(index), parent);
        ui::ComboBox* box = cboLines.add(index, new ui::ComboBox(parent));
        label->setBuddy(box);
        to->addWidget(label, at, 0);
        to->addWidget(box, at, 1, 1, 3);
    };
    // The counter gives consecutive rows although the indexes have a gap: boxes 5 and 6 land in
    // rows 3 and 4, the exceptions in row 5, and row 6 is left to take the spare height.
    for (const int index : {0, 1, 2, 5, 6})
        addLine(index, panel, grid, row++);

    // The exception type with the ceilings and floors it applies.
    auto* exceptions = new QGroupBox(QStringLiteral("Exceptions"), panel);
    auto* limits = new QGridLayout(exceptions);
    addLine(4, exceptions, limits, 0);
    lblSetup.add(7, new QLabel(QStringLiteral("Enter Range Settings in (Unit Types) Units"), exceptions));
    limits->addWidget(lblSetup(7), 1, 0, 1, 4);
    limits->addWidget(lblSetup.add(5, new QLabel(QStringLiteral("Upper Range Limits"), exceptions)), 2, 0, 1, 2);
    limits->addWidget(lblSetup.add(6, new QLabel(QStringLiteral("Lower Range Limits"), exceptions)), 2, 2, 1, 2);
    // Ceiling and floor of the upper range, then of the lower range, each with its box.
    for (int limit = 0; limit < 4; ++limit) {
        // Limit 0 gets options 9 and 10, limit 3 gets 15 and 16. Limits 0 and 1 stand in column 0,
        // limits 2 and 3 in column 2; the remainder by 2 puts ceilings in row 3 and floors in row
        // 4.
        const int first = 9 + 2 * limit;
        const int column = limit < 2 ? 0 : 2;
        limits->addWidget(optionGroup(exceptions, {first, first + 1}), 3 + limit % 2, column);
        limits->addWidget(txtLines.add(limit, new ui::TextBox(exceptions)), 3 + limit % 2, column + 1,
                          Qt::AlignBottom);
    }
    limits->setColumnStretch(1, 1);
    limits->setColumnStretch(3, 1);
    grid->addWidget(exceptions, row++, 0, 1, 4);
    grid->setRowStretch(row, 1);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    return panel;
}

// Holds three independent groups, for report classes, item types and activity types. Creating a
// control adds it to its array before chkSetup(1) or lblSetup(1) asks for it.
QWidget* frmActivityReportSetup::buildSelect()
{
    auto* panel = ui::named<QWidget>(this, u"fraActivity");
    auto* classes = new QGroupBox(QStringLiteral("Report Classes Included"), panel);
    cmdMainReportClassRange = ui::named<QPushButton>(classes, u"cmdMainReportClassRange",
                                                     QStringLiteral("Report &Class Select . . ."));
    chkSetup.add(1, new QCheckBox(QStringLiteral("Select All Regardless"), classes));
    lblSetup.add(1, new QLabel(QStringLiteral("None Selected"), classes));
    auto* classRow = new QHBoxLayout(classes);
    classRow->addWidget(cmdMainReportClassRange);
    classRow->addWidget(chkSetup(1));
    classRow->addWidget(lblSetup(1), 1);

    auto* types = ui::named<QGroupBox>(panel, u"fraMainFiltersGroup", QStringLiteral("Item Types Included"));
    auto* typeGrid = new QGridLayout(types);
    typeGrid->addWidget(optionGroup(types, {2, 3, 4}), 0, 0, 3, 1);
    const char* const boxes[] = {"Include All Types Regardless", "Unjoined", "Proxies", "Members"};
    // Box 2 goes below the options in row 3 across both columns. Boxes 3, 4 and 5 go beside the
    // options in column 1, rows 0, 1 and 2; the caption is found at the index less 2.
    for (int box = 2; box <= 5; ++box)
        typeGrid->addWidget(chkSetup.add(box, new QCheckBox(QString::fromLatin1(boxes[box - 2]), types)),
                            box == 2 ? 3 : box - 3, box == 2 ? 0 : 1, 1, box == 2 ? 2 : 1, Qt::AlignLeft);

    auto* activity = new QGroupBox(QStringLiteral("Activity Types Included"), panel);
    auto* activityGrid = new QGridLayout(activity);
    activityGrid->addWidget(
        lblSetup.add(10, new QLabel(QStringLiteral("Activity Type Selections are for a:"), activity)), 0, 0);
    activityGrid->addWidget(optionGroup(activity, {21, 22, 23}), 1, 0, 2, 1);
    cmdActivitySelect = ui::named<QPushButton>(activity, u"cmdActivitySelect",
                                               QStringLiteral("&Left Side Activity Select . . ."));
    activityGrid->addWidget(cmdActivitySelect, 1, 1);
    activityGrid->addWidget(lblSetup.add(8, new QLabel(QStringLiteral("None Selected"), activity)), 2, 1);

    auto* column = new QVBoxLayout(panel);
    column->addWidget(classes);
    column->addWidget(types);
    column->addWidget(activity);
    column->addStretch(1);
    return panel;
}

// Builds the two date ranges with one helper and adds the base date for generic dates, whose text
// box has index 4 after the four range dates.
QWidget* frmActivityReportSetup::buildDates()
{
    auto* panel = ui::named<QWidget>(this, u"fraDate");
    // Fills one range frame from two start numbers, the first text box and the first option. For
    // the right side, 2 and 30, the lower row gets options 32 and 33, text box 3 and label 14.
    const auto side = [this](QWidget* frame, int box, int firstOption) {
        auto* grid = new QGridLayout(frame);
        for (int bound = 0; bound < 2; ++bound) {
            grid->addWidget(optionGroup(frame, {firstOption + 2 * bound, firstOption + 2 * bound + 1}), bound,
                            0);
            grid->addWidget(txtDate.add(box + bound, new ui::TextBox(frame)), bound, 1, Qt::AlignBottom);
            // Labels 11 to 14 belong to text boxes 0 to 3; the offset of 11 has to stay in step
            // with whatever writes the resolved dates.
            grid->addWidget(lblSetup.add(11 + box + bound, new QLabel(QStringLiteral("= (No Date)"), frame)),
                            bound, 2, Qt::AlignBottom);
        }
        grid->setColumnStretch(2, 1);
    };
    fraDateLeft = new QGroupBox(QStringLiteral("Report (Left Side) Date Range"), panel);
    side(fraDateLeft, 0, 26);
    fraDateRight = new QGroupBox(QStringLiteral("Comparative Report Right Side Date Range"), panel);
    side(fraDateRight, 2, 30);
    auto* generic = new QGroupBox(QStringLiteral("Generic Dates are relative to:"), panel);
    auto* genericRow = new QHBoxLayout(generic);
    genericRow->addWidget(optionGroup(generic, {24, 25}));
    genericRow->addWidget(txtDate.add(4, new ui::TextBox(generic)), 0, Qt::AlignBottom);
    genericRow->addStretch(1);
    chkSetup.add(6,
                 new QCheckBox(QStringLiteral("Confirm the date range before running the report."), panel));
    auto* column = new QVBoxLayout(panel);
    // The list names its element type because the three pointers have different static types, and
    // QWidget* is what they share.
    for (QWidget* part : std::initializer_list<QWidget*>{fraDateLeft, fraDateRight, generic})
        column->addWidget(part);
    column->addWidget(chkSetup(6), 0, Qt::AlignLeft);
    column->addStretch(1);
    return panel;
}

// Runs once, after all controls exist. Handlers passed to ui::on are given as they are, while most
// focus and key hooks wrap theirs in runHandler; a new hook that calls a handler should do the
// same.
void frmActivityReportSetup::connectHandlers()
{
    // The index is captured by value, since it is a parameter that is gone by the time the user
    // clicks. One handler serves the whole array and tells the buttons apart by this number.
    optSetup.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { optSetup_Click(index); });
    });
    // A box stores what the user's click made of it; setting it by code stores nothing.
    chkSetup.forEach([this](int index, QCheckBox* box) {
        ui::on(this, box, &QCheckBox::clicked, [this, index] { chkSetup_Click(index); });
    });
    cboLines.forEach([this](int index, ui::ComboBox* box) {
        ui::on(this, box, &ui::ComboBox::clicked, [this, index] { cboLines_Click(index); });
    });
    ui::on(this, cboSelectBy, &ui::ComboBox::clicked, &frmActivityReportSetup::cboSelectBy_Click);
    ui::on(this, cboOutputType, &ui::ComboBox::clicked, &frmActivityReportSetup::cboOutputType_Click);
    // Text boxes store on each change, not just on leaving the box; the second argument names the
    // field that receives the text.
    ui::on(this, txtSetupName, &ui::TextBox::changed, [this] { textChanged(txtSetupName, u"Setup"); });
    ui::on(this, Text11, &ui::TextBox::changed, [this] { textChanged(Text11, u"M1"); });
    ui::on(this, Text1, &ui::MultiLineTextBox::changed, [this] { textChanged(Text1, u"Notes"); });
    for (int index = 0; index < 2; ++index)
        ui::on(this, txtRank(index), &ui::TextBox::changed,
               [this, index] { textChanged(txtRank(index), index == 0 ? u"N20" : u"N21"); });
    txtLines.forEach([this](int index, ui::TextBox* box) {
        ui::on(this, box, &ui::TextBox::changed, [this, index, box] { textChanged(box, limitField(index)); });
    });
    // A date box has three more hooks besides storing its text: entering it, leaving it, and
    // releasing a key in it.
    txtDate.forEach([this](int index, ui::TextBox* box) {
        ui::on(this, box, &ui::TextBox::changed, [this, index, box] { textChanged(box, dateField(index)); });
        ui::onLostFocus(box, [this, index] { runHandler([this, index] { txtDate_LostFocus(index); }); });
        ui::onGotFocus(box, [this, index] { runHandler([this, index] { txtDate_GotFocus(index); }); });
        // The key code comes by reference, but the inner lambda captures a copy, so txtDate_KeyUp
        // can read the key and not change it.
        ui::onKeyUp(box, [this, index](int& keyCode, int) {
            runHandler([this, index, keyCode] { txtDate_KeyUp(index, keyCode); });
        });
    });
    // The rank boxes take a whole number, the limit boxes a signed decimal.
    const std::pair<ui::TextBox*, ui::FigureField> numberBoxes[] = {
        {txtRank(0), {QStringLiteral("MU Rank"), ui::FigureKind::WholeNumber}},
        {txtRank(1), {QStringLiteral("ML Rank"), ui::FigureKind::WholeNumber}},
        {txtLines(0), {QStringLiteral("Upper Range Ceiling"), ui::FigureKind::SignedNumber}},
        {txtLines(1), {QStringLiteral("Upper Range Floor"), ui::FigureKind::SignedNumber}},
        {txtLines(2), {QStringLiteral("Lower Range Ceiling"), ui::FigureKind::SignedNumber}},
        {txtLines(3), {QStringLiteral("Lower Range Floor"), ui::FigureKind::SignedNumber}},
    };
    for (const auto& number : numberBoxes) {
        // The pointer is copied out of the pair because the lambda below outlives this local
        // array; capturing the pair by reference would leave it dangling.
        ui::TextBox* box = number.first;
        ui::onFigureKeys(box, number.second);
        ui::onLostFocus(box, [this, box] { runHandler([this, box] { numberBoxLostFocus(box); }); });
    }
    ui::on(this, VSIndexMain, &QTabWidget::currentChanged, &frmActivityReportSetup::tabChanged);
    ui::on(this, &finder->cboPickListSort(), &ui::ComboBox::clicked,
           &frmActivityReportSetup::cboPickListSort_Click);
    ui::TextBox* find = &finder->txtPickListFind();
    // Selects the first 25 characters on entry, so that typing replaces the previous search text
    // up to that length.
    ui::onGotFocus(find, [find] { find->setSelection(0, 25); });
    ui::onKeyDown(find, [this](int& keyCode, int) {
        runHandler([this, keyCode] { txtPickListFind_KeyDown(keyCode); });
    });
    ui::onKeyUp(
        find, [this](int& keyCode, int) { runHandler([this, keyCode] { txtPickListFind_KeyUp(keyCode); }); });
    // The insert button and a double-click in the list share one handler, so both ways of choosing
    // an entry act alike.
    ui::on(this, cmdPickListInsert, &QPushButton::clicked, &frmActivityReportSetup::grdPickList_DblClick);
    ui::on(this, cmdPickListSize, &QPushButton::clicked, &frmActivityReportSetup::cmdPickListSize_Click);
    ui::on(this, &finder->grdPickList(), &ui::DataGrid::DblClick,
           &frmActivityReportSetup::grdPickList_DblClick);
    ui::onGotFocus(txtSetupName, [this] { runHandler([this] { showSetupPickList(); }); });
    ui::on(this, cmdRangeSelect, &QPushButton::clicked, &frmActivityReportSetup::cmdRangeSelect_Click);
    ui::on(this, cmdMainReportClassRange, &QPushButton::clicked,
           &frmActivityReportSetup::cmdMainReportClassRange_Click);
    ui::on(this, cmdActivitySelect, &QPushButton::clicked, &frmActivityReportSetup::cmdActivitySelect_Click);
    ui::on(this, cmdStartProcess, &QPushButton::clicked, &frmActivityReportSetup::cmdStartProcess_Click);
    ui::on(this, cmdNewProcess, &QPushButton::clicked, &frmActivityReportSetup::cmdNewProcess_Click);
    ui::on(this, cmdSettings, &QPushButton::clicked, &frmActivityReportSetup::cmdSettings_Click);
    ui::on(this, cmdDeleteProcess, &QPushButton::clicked, &frmActivityReportSetup::cmdDeleteProcess_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmActivityReportSetup::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmActivityReportSetup::cmdExit_Click);
}

// Needs the MDI frame to exist already, because subWindow() is read to find out how much room the
// frame adds around the form.
void frmActivityReportSetup::Form_Load()
{
    // The least size is the design size, or what the tabs need beside the pick list where the program's
    // font is larger; the frame adds its title bar and borders.
    const QSize need = minimumSizeHint() + (subWindow()->sizeHint() - sizeHint());
    // Kept in twips, with the design size as the lower bound. At 15 twips a pixel, a need of 640
    // by 400 pixels is 9600 by 6000, so the result is 9600 by 6160. It is set before the sizing
    // call because Form_Resize and Form_DblClick work from it as well.
    m_leastSize = {qMax(8985, ui::pixelsToTwips(need.width())), qMax(6160, ui::pixelsToTwips(need.height()))};
    shell::sizeOnLoad(*this, m_leastSize, 0.7, 0.75);
    finders::fillOutputTypes(cboOutputType);
    for (const char* spacing : {"0", "1", "2"})
        cboLines(3)->addItem(QString::fromLatin1(spacing));
    for (const char* direction : {"Up", "Down"})
        cboLines(7)->addItem(QString::fromLatin1(direction));
}

void frmActivityReportSetup::Form_Deactivate()
{
    // Numbers mark a full load on the next activation; the other marks ask for the counts only.
    if (m_number > 0 && (tag().isEmpty() || tag().toInt() > 0))
        setTag(QString::number(m_number));
}

void frmActivityReportSetup::Form_Unload(bool&)
{
    // The base date is settled while m_row is still open. A RuntimeError from either call ends
    // here and does not reach the caller, and the cancel argument is left unused, so this handler
    // itself never stops the unload.
    try {
        settleBaseDate();
        m_row.close();
    } catch (const RuntimeError&) {
    }
}

void frmActivityReportSetup::resizeEvent(QResizeEvent* event)
{
    // The base class handles the event first, so Form_Resize works on a form that has already
    // taken its new size into account.
    Form::resizeEvent(event);
    Form_Resize();
}

// A window made smaller than its least size goes back to it; a larger one gives its extra width to the
// pick list, its extra height to the tabs and the pick list, and shows the pick list at its normal width.
void frmActivityReportSetup::Form_Resize()
{
    // An empty result means there is no growth to hand out, and the pick list settings stay as
    // they are.
    const std::optional<QSize> growth = shell::keepDesignSize(*this, m_leastSize);
    if (!growth)
        return;
    // Any resize that yields growth also ends the wide display of the pick list; both values are
    // set before updateControls runs.
    intPickListWidthBase = growth->width();
    m_pickListWide = false;
    updateControls();
}

void frmActivityReportSetup::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    // Qt passes a double-click that a child such as a label ignores on to its parent, so the event
    // alone does not prove that the background was hit. Only a position without a child counts.
    if (!childAt(event->position().toPoint()))
        runHandler([this] { Form_DblClick(); });
}

// A double-click on the background of a window that leaves room around it in the main window brings it
// back to its least size.
void frmActivityReportSetup::Form_DblClick()
{
    shell::returnToDesignSize(*this, m_leastSize);
}

void frmActivityReportSetup::tabChanged(int index)
{
    // A tab without a topic of its own leaves the previous help context in place instead of
    // clearing it.
    if (const ui::HelpTopic topic = helpContextOfTab(index); !topic.isNone())
        ui::setHelpContextId(this, topic);
    // The labels beside the dates are worked out again each time the date tab comes to the front.
    if (index == 4)
        resolveDateLabels();
}

void frmActivityReportSetup::cmdHelp_Click()
{
    // Asks for the topic of the current tab directly, so the result does not depend on the context
    // tabChanged last set.
    shell::ShowHelpContext(helpContextOfTab(VSIndexMain->currentIndex()));
}

void frmActivityReportSetup::cmdExit_Click()
{
    // A RuntimeError raised while unloading ends here, so it does not travel on into the button's
    // click event.
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
}

} // namespace vesk::reports
