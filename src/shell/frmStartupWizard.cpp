/*
 * Shows the program's guided steps on five tabs, each step with a Go button, and carries out the
 * step whose button is clicked. Step buttons and the Back and Next buttons share the array cmd, so
 * one handler, cmd_Click, serves them all and tells them apart by number. For a step it either
 * shows help or calls runStep, which first puts the step's hint to the user through
 * ShowNavigatorComment and then opens what the step's data names. The member intShiftState carries
 * a Shift key press from the key handler to the click that follows it.
 */
#include "shell/frmStartupWizard.h"

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "platform/ui/ControlKit.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/core/Services.h"
#include "shell/NavigatorSteps.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::shell {

namespace {

// Both numbers are keys in cmd beside the step numbers, so no step may be numbered 0 or 1.
constexpr int BackButton = 0;
constexpr int NextButton = 1;
// The index of the last entry of TabCaptions; the constructor's loop runs up to it, so a new tab
// needs both changed.
constexpr int LastTab = 4;
constexpr int NavigatorHelpTopic = 11000;

const char* const TabCaptions[] = {"&1 Introduction", "&2 Preparation", "&3 Setup Order", "&4 Worklists",
                                   "&5 Use Cycle"};

// The headings above the steps of the tabs that list them in rows.
const char* headingBefore(int step)
{
    // Keyed by the first step of each group. Any other step gives null, which tabPage takes as no
    // heading: a step 110, for example, would simply follow under the heading of 100.
    switch (step) {
    case 100:
        return "Setup Step One:  Read the Introductions";
    case 130:
        return "Setup Step Two:  Take a Quick Look Around";
    case 200:
        return "Setup Step Three:  Work through the Tutorial";
    case 220:
        return "Setup Step Four:  Use Worksheets for Gathering Your Data";
    case 400:
        return "Regular Use:  Making and Posting Worklists";
    default:
        return nullptr;
    }
}

// The tabs that set their steps in columns under heads.
struct Column {
    const char* head;
    // An initializer_list refers to its numbers without owning them. The tables below keep them
    // alive because they are static objects initialised in place; a Column filled from a temporary
    // list would be left dangling.
    std::initializer_list<int> steps;
};
const Column SetupOrderColumns[] = {{"1st", {300}}, {"2nd", {310, 320, 330, 340}},
                                    {"3rd", {350}}, {"4th", {360}},
                                    {"5th", {370}}, {"6th", {380}}};
// Each entry becomes one grid column, its steps running downwards: 510 to 540 fill rows 1 to 4 of
// the second column.
const Column UseCycleColumns[] = {{"Before making worklists", {500}},
                                  {"Make and post worklists", {510, 520, 530, 540}},
                                  {"After posting worklists or any time", {550, 560}}};

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

void setTextColour(QPushButton* button, const QColor& colour)
{
    // The button's own palette is copied and put back with one role changed, so its other colours
    // stay as they were.
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, colour);
    button->setPalette(palette);
}

} // namespace

frmStartupWizard::frmStartupWizard(QWidget* parent)
    : Form(parent), VSIndexTab1(ui::named<ui::TabStrip>(this, u"VSIndexTab1")),
      Label1(ui::named<QLabel>(
          this, u"Label1",
          QStringLiteral("INSTRUCTIONS:  This is the simplified guide to using Vesk.  Go to "
                         "each step and click on all buttons in the steps in turn.  Click "
                         "all index tabs to see all the steps.")))
{
    setObjectName(QStringLiteral("frmStartupWizard"));
    setWindowTitle(QStringLiteral("Vesk Foodservice Startup Navigator"));
    ui::setHelpContextId(this, NavigatorHelpTopic);
    Label1->setWordWrap(true);

    auto* toolBar = new ui::ToolBar(this);
    cmdToolBarHelp = toolBar->addButton(ui::ToolBar::Group::Middle, u"cmdToolBarHelp",
                                        QStringLiteral("&Help"), QStringLiteral("Open the help manual."));
    cmdToolBarExit = toolBar->addButton(ui::ToolBar::Group::Middle, u"cmdToolBarExit",
                                        QStringLiteral("E&xit"), QStringLiteral("Close this window."));
    ui::on(this, cmdToolBarHelp, &QPushButton::clicked, [] { ShowHelpContext(NavigatorHelpTopic); });
    ui::on(this, cmdToolBarExit, &QPushButton::clicked, [this] { Unload(); });

    QLabel* title = lbl.add(0, new QLabel(QStringLiteral("Vesk"), this));
    QFont big = title->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    title->setFont(big);
    lbl.add(1, new QLabel(QStringLiteral("Foodservice"), this));
    lbl.add(55, new QLabel(QStringLiteral("Inventory and Product Cost Control Program"), this));

    // tabPage also adds its step buttons to cmd, so the pages must be built before the forEach
    // below connects the buttons.
    for (int tab = 0; tab <= LastTab; ++tab)
        VSIndexTab1->addTab(tabPage(tab), QString::fromLatin1(TabCaptions[tab]));

    cmd.add(BackButton, new QPushButton(QStringLiteral("&<<Back"), this));
    cmd.add(NextButton, new QPushButton(QStringLiteral("&>>Next"), this));
    // Connects the step buttons together with Back and Next. A button added to cmd after this loop
    // would have no handlers.
    cmd.forEach([this](int index, QPushButton* button) {
        ui::on(this, button, &QPushButton::clicked, [this, index] { cmd_Click(index); });
        ui::onKeyDown(button, [this](int&, int shift) { cmd_KeyDown(shift); });
    });
    ui::on(this, VSIndexTab1, &ui::TabStrip::clicked, [] {});

    auto* titles = new QVBoxLayout;
    for (int index : {0, 1, 55})
        titles->addWidget(lbl(index));
    auto* top = new QHBoxLayout;
    top->addLayout(titles);
    top->addWidget(Label1, 1);
    auto* paging = new QHBoxLayout;
    paging->addStretch(1);
    paging->addWidget(cmd(BackButton));
    paging->addWidget(cmd(NextButton));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(top);
    layout->addWidget(VSIndexTab1, 1);
    layout->addLayout(paging);
    // Comes last because it reads the current tab and colours the two paging buttons, which must
    // exist by now.
    updateControls();
}

QWidget* frmStartupWizard::tabPage(int tab)
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // Adds a step's button to cmd under the step's number and returns its row, which the caller
    // must put into a layout. The result of navigatorStep is used unchecked, so each number in the
    // column tables must be a known step.
    auto stepButton = [this, page](int number) {
        QPushButton* button = cmd.add(number, new QPushButton(QStringLiteral("Go"), page));
        button->setFixedWidth(button->sizeHint().height() * 2);
        auto* row = new QHBoxLayout;
        row->addWidget(button);
        auto* text = new QLabel(QString::fromUtf8(navigatorStep(number)->label), page);
        // In the narrow columns of the setup and cycle tabs a long step wraps rather than being cut.
        text->setWordWrap(true);
        row->addWidget(text, 1);
        return row;
    };

    if (tab == 2 || tab == 4) {
        layout->addWidget(heading(tab == 2 ? QStringLiteral("Setup Step Five:  Enter Files in Order")
                                           : QStringLiteral("Regular Use:  The Inventory Cycle"),
                                  page));
        auto* columns = new QGridLayout;
        int column = 0;
        // These two tabs take their steps from the column tables; the other tabs filter
        // navigatorSteps by tab number.
        for (const Column& entry : tab == 2 ? std::span<const Column>(SetupOrderColumns)
                                            : std::span<const Column>(UseCycleColumns)) {
            auto* head = new QLabel(QString::fromUtf8(entry.head), page);
            head->setWordWrap(true);
            columns->addWidget(head, 0, column);
            // Row 0 holds the column's head, so the steps start at row 1.
            int row = 1;
            for (int number : entry.steps)
                columns->addLayout(stepButton(number), row++, column);
            ++column;
        }
        // The row after the last used one takes the spare height and keeps the steps at the top.
        // The longest column has four steps below its head, so rows 0 to 4 are used and row 5
        // stretches.
        columns->setRowStretch(columns->rowCount(), 1);
        layout->addLayout(columns);
    } else {
        for (const NavigatorStep& step : navigatorSteps()) {
            if (step.tab != tab)
                continue;
            if (const char* text = headingBefore(step.number))
                layout->addWidget(heading(QString::fromUtf8(text), page));
            layout->addLayout(stepButton(step.number));
        }
    }
    if (tab == 2 || tab == 4)
        layout->addWidget(
            new QLabel(QStringLiteral("Click the buttons to go to the feature.  Shift-Click the "
                                      "buttons to see the instructions for the feature."),
                       page));
    else if (tab == 3)
        layout->addWidget(new QLabel(
            QStringLiteral("Click the buttons to go to the feature or shift-click to see the help."), page));
    layout->addStretch(1);
    return page;
}

void frmStartupWizard::updateControls()
{
    // Back and Next stay enabled; their text is grey where they would lead nowhere.
    const int tab = VSIndexTab1->currentTab();
    // The colour is only a sign: cmd_Click itself ignores Back on tab 0 and Next on the last tab.
    setTextColour(cmd(BackButton), tab == 0 ? QColor(128, 128, 128) : QColor(Qt::black));
    setTextColour(cmd(NextButton), tab == LastTab ? QColor(128, 128, 128) : QColor(Qt::black));
}

void frmStartupWizard::cmd_KeyDown(int shift)
{
    // Kept until the next click, which reads and clears it. A value of 1 means Shift alone; Shift
    // together with another modifier gives a different value and does not ask for help.
    intShiftState = qint16(shift);
}

void frmStartupWizard::cmd_Click(int index)
{
    // A Shift held with the mouse asks for help as a Shift key that went down on a button does.
    if (QApplication::keyboardModifiers() == Qt::ShiftModifier)
        intShiftState = 1;
    const int tab = VSIndexTab1->currentTab();
    if (index == BackButton) {
        if (tab >= 1)
            VSIndexTab1->setCurrentTab(tab - 1);
    } else if (index == NextButton) {
        if (tab < LastTab)
            VSIndexTab1->setCurrentTab(tab + 1);
    } else if (const NavigatorStep* step = navigatorStep(index)) {
        // Only steps from 300 up answer Shift with help: with Shift, 350 shows its help topic,
        // while 220 runs as on a plain click.
        if (index >= 300 && intShiftState == 1)
            ShowHelpContext(step->shiftHelpTopic);
        else
            runStep(*step);
    }
    // Cleared after every click, paging included, so that one Shift does not turn a later plain
    // click into a request for help.
    intShiftState = 0;
}

void frmStartupWizard::runStep(const NavigatorStep& step)
{
    using Flow = NavigatorStep::Flow;
    using Action = NavigatorStep::Action;
    // Stays 0 when the message offers only OK; otherwise it becomes 1 for OK or 2 for Cancel.
    qint16 intAnswer = 0;
    // The text selects one of three behaviours in ShowNavigatorComment: empty shows a plain
    // message, a command name asks and then triggers that command, and a single space asks but
    // triggers nothing.
    const QString keys = step.flow == Flow::PlainMessage ? QString()
                         : step.menuCommand              ? QString::fromLatin1(step.menuCommand)
                                                         : QStringLiteral(" ");
    ShowNavigatorComment(keys, QString::fromUtf8(step.hint), intAnswer);
    if (step.flow == Flow::PlainMessage)
        return;
    const bool cancelled = intAnswer == 2;
    // A step with Flow::Then goes on even after Cancel; the others go on only without it.
    const bool opens = step.flow == Flow::Then || !cancelled;
    const QString caption = step.caption ? QString::fromLatin1(step.caption) : QString();
    // A negative tabArgument means that the step names no tab, and its text argument is passed
    // instead.
    const Value argument = step.tabArgument >= 0 ? Value(qint16(step.tabArgument))
                                                 : Value(QString::fromLatin1(step.textArgument));
    switch (step.action) {
    case Action::None:
        break;
    case Action::Help:
        if (opens)
            ShowHelpContext(step.helpTopic);
        break;
    case Action::Window:
        // The menu command has opened the window already.
        if (opens && !step.menuCommand)
            openWithCode(caption, argument, QString::fromLatin1(step.code));
        break;
    case Action::ItemWindow:
        OpenItemWindow(caption, QString::fromLatin1(step.callerTag), step.item);
        break;
    case Action::ListThenCode:
        // The list opens whatever the answer was; Cancel holds back only the second opening, the
        // one with the step's code.
        OpenWindowByCaption(caption, Value(QString()));
        if (!cancelled)
            openWithCode(caption, Value(QString()), QString::fromLatin1(step.code));
        break;
    }
}

void frmStartupWizard::openWithCode(const QString& caption, const Value& argument, const QString& code)
{
    Session& s = session();
    // The code stands in the session only while the window opens. Pending events run before it is
    // cleared, so work queued by the opening still finds it, and a window opened later by other
    // means does not.
    s.strNavigatorStep = code;
    OpenWindowByCaption(caption, argument);
    ui::letPendingEventsRun();
    s.strNavigatorStep.clear();
}

void frmStartupWizard::ShowNavigatorComment(const QString& strKeys, const QString& strComment,
                                            qint16& intAnswer)
{
    ui::beep();
    const QString title = QStringLiteral("Navigator Comment");
    if (!strKeys.isEmpty()) {
        const ui::Answer answer = ui::msgBox(strComment + QStringLiteral("  Click 'OK' to go there now."),
                                             ui::Buttons::OKCancel, ui::Icon::Information, title);
        // The answer goes back through the reference parameter, which the plain message below
        // leaves untouched.
        intAnswer = answer == ui::Answer::OK ? 1 : 2;
    } else {
        ui::msgBox(strComment, ui::Buttons::OK, ui::Icon::Information, title);
    }
    // A single space passed the isEmpty test above, so the question was asked, but it trims to
    // nothing and ends here with the answer set.
    if (intAnswer == 2 || strKeys.trimmed().isEmpty())
        return;
    // The chosen menu command runs directly, found by its action's name; no keys are typed.
    if (QWidget* main = mainWindow())
        if (auto* command = main->findChild<QAction*>(strKeys))
            command->trigger();
}

void showNavigatorCentred(ui::Form& navigator)
{
    // Shown first, because the frame that is placed below is asked for only afterwards. Without a
    // frame or a main window the navigator stays where it opened.
    navigator.Show();
    QMdiSubWindow* frame = navigator.subWindow();
    QWidget* main = mainWindow();
    if (!frame || !main)
        return;
    // A maximised or minimised frame is brought back to its normal state first, so that the size
    // and position set below apply to it.
    frame->showNormal();
    // Centred in the room the main window gives its windows, never larger than it.
    QWidget* room = frame->parentWidget();
    const QSize space = room ? room->size() : main->size();
    frame->resize(frame->size().boundedTo(space));
    // In a room 1000 wide, a frame 600 wide goes to x = 200. A frame that its minimum size keeps
    // wider than the room would give a negative offset; the lower bound of 0 then keeps its left
    // and top edges in view.
    frame->move(std::max(0, (space.width() - frame->width()) / 2),
                std::max(0, (space.height() - frame->height()) / 2));
}

} // namespace vesk::shell
