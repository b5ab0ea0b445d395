/*
 * Shows and edits the options of one posting setup, then starts the run that posts or unposts
 * lists under it. The window's Tag gives the setup number, and each activation loads that setup's
 * row into rsPostSetup and from there into the controls. Clicks and focus changes write straight
 * back to the row, so there is no separate save step. Option buttons share one index space across
 * the panels, and a button's index is also the number stored for it. Which captions look
 * applicable is worked out from the row, not from the buttons, so a choice must be stored before
 * the captions are refreshed.
 */
#include "posting/frmPostListOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "posting/core/PostOrUnpostLists.h"
#include "shell/WindowOpener.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::posting {

namespace {

constexpr int helpContextPostLists = 50040;
using finders::CaptionState;
using finders::showCaptions;

// Supplies both the date filled in for an empty M1 field and the one used by setToNow, so the two
// have the same format.
QString todayText()
{
    return shortDateText(DateTime::today());
}

QString nowText()
{
    return vb::Format(Value(DateTime::now()), u"Medium Time");
}

// A bare option button or check box with its text in a label beside it.
QHBoxLayout* besideLabel(QWidget* box, QLabel* label)
{
    // The label takes all the spare width and wraps, while the box keeps its natural size.
    auto* row = new QHBoxLayout;
    row->addWidget(box);
    row->addWidget(label, 1);
    label->setWordWrap(true);
    return row;
}

} // namespace

// The panels are built before connectHandlers runs, because it walks optSetup and chkSetup and
// uses the button and text box pointers that the build methods fill in. A control added after that
// call would have no handler.
frmPostListOptions::frmPostListOptions(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("Post List Process Options"));
    ui::setHelpContextId(this, helpContextPostLists);
    lblCurrentID->setText(QStringLiteral("CurrentID"));
    auto* left = new QVBoxLayout;
    left->addWidget(buildListSelection());
    left->addWidget(buildActivityDate());
    left->addWidget(buildPreserveSource());
    left->addWidget(buildPostedLists());
    auto* right = new QVBoxLayout;
    right->addWidget(buildCommands());
    right->addWidget(buildMode());
    fraSetup.add(8, new QGroupBox(QStringLiteral("Process Name"), this));
    // Stays empty until LoadPostSetup puts the row's Setup text in it.
    lbl.add(6, new QLabel(fraSetup(8)));
    lbl(6)->setWordWrap(true);
    (new QVBoxLayout(fraSetup(8)))->addWidget(lbl(6));
    right->addWidget(fraSetup(8));
    right->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);
    connectHandlers();
}

frmPostListOptions::~frmPostListOptions() = default;

// Indexes 0 and 1 are the values optSetup_Click stores in N1, so renumbering these buttons would
// change the meaning of rows already saved.
QWidget* frmPostListOptions::buildListSelection()
{
    QGroupBox* panel = fraSetup.add(1, new QGroupBox(QStringLiteral("List Selection"), this));
    optSetup.add(0, new ui::OptionButton(QStringLiteral("Current List"), panel));
    optSetup.add(1, new ui::OptionButton(QStringLiteral("Selected Lists"), panel));
    cmdListSelect = ui::named<QPushButton>(panel, u"cmdListSelect", QStringLiteral("&List Selection . . ."));
    chkSetup.add(0, new QCheckBox(QStringLiteral("All Lists"), panel));
    lblSetup.add(0, new QLabel(QStringLiteral("None Selected"), panel));
    auto* grid = new QGridLayout(panel);
    // Option buttons and boxes keep their own width: a click beside their text would not choose them.
    grid->addWidget(optSetup(0), 0, 0, Qt::AlignLeft);
    grid->addWidget(optSetup(1), 1, 0, Qt::AlignLeft);
    grid->addWidget(cmdListSelect, 0, 1);
    grid->addWidget(chkSetup(0), 1, 1, Qt::AlignLeft);
    grid->addWidget(lblSetup(0), 2, 1);
    grid->setColumnStretch(1, 1);
    return panel;
}

QWidget* frmPostListOptions::buildActivityDate()
{
    QGroupBox* panel = fraSetup.add(0, new QGroupBox(QStringLiteral("Activity Date"), this));
    optSetup.add(2, new ui::OptionButton(QStringLiteral("Use each lists' own date."), panel));
    optSetup.add(
        3, new ui::OptionButton(QStringLiteral("Override lists' dates with this date and time:"), panel));
    auto* boxes = new QHBoxLayout;
    // One pass builds each captioned box, and the index picks all its parts: 2 gives fraSetup(2),
    // lblSetup(1) and txtPostDate, while 3 gives fraSetup(3), lblSetup(2) and txtPostTime. The
    // label index is one lower because lblSetup(3) belongs to the preserve-source caption.
    for (const auto& [index, caption] : {std::pair{2, "Activity Date:"}, std::pair{3, "Activity Time:"}}) {
        QGroupBox* frame = fraSetup.add(index, new QGroupBox(panel));
        frame->setFlat(true);
        auto* box = new ui::TextBox(frame);
        (index == 2 ? txtPostDate : txtPostTime) = box;
        box->setObjectName(index == 2 ? QStringLiteral("txtPostDate") : QStringLiteral("txtPostTime"));
        QLabel* label = lblSetup.add(index - 1, new QLabel(QString::fromUtf8(caption), frame));
        label->setBuddy(box);
        auto* row = new QHBoxLayout(frame);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(label);
        row->addWidget(box, 1);
        boxes->addWidget(frame, 1);
    }
    // These texts only show the expected form. LoadPostSetup replaces both, with the stored values
    // or with the present date and time.
    txtPostDate->setText(QStringLiteral("MM/DD/YYYY"));
    txtPostTime->setText(QStringLiteral("HH:MM"));
    cmdSetToNow = ui::named<QPushButton>(panel, u"cmdSetToNow", QStringLiteral("&Set to Now"));
    boxes->addWidget(cmdSetToNow);
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(optSetup(2), 0, Qt::AlignLeft);
    layout->addWidget(optSetup(3), 0, Qt::AlignLeft);
    layout->addLayout(boxes);
    return panel;
}

QWidget* frmPostListOptions::buildPreserveSource()
{
    QGroupBox* panel = fraSetup.add(4, new QGroupBox(QStringLiteral("Preserve Source Lists"), this));
    chkSetup.add(1, new QCheckBox(panel));
    lblSetup.add(
        3, new QLabel(
               QStringLiteral("Copy unposted lists and post only the copies to preserve the source lists."),
               panel));
    lblSetup(3)->setBuddy(chkSetup(1));
    (new QVBoxLayout(panel))->addLayout(besideLabel(chkSetup(1), lblSetup(3)));
    return panel;
}

QWidget* frmPostListOptions::buildPostedLists()
{
    QGroupBox* panel = fraSetup.add(6, new QGroupBox(QStringLiteral("Posted Lists"), this));
    auto* layout = new QVBoxLayout(panel);
    // Button and label share the index here, so 4 and 5 address both the choice stored in N4 and
    // its caption.
    for (const auto& [index, caption] :
         {std::pair{4, "Only post changes as error corrections to prior posting."},
          std::pair{5, "Ignore posted lists regardless of correction changes."}}) {
        optSetup.add(index, new ui::OptionButton(QString(), panel));
        lblSetup.add(index, new QLabel(QString::fromUtf8(caption), panel));
        layout->addLayout(besideLabel(optSetup(index), lblSetup(index)));
    }
    return panel;
}

QWidget* frmPostListOptions::buildMode()
{
    QGroupBox* panel = fraSetup.add(7, new QGroupBox(QStringLiteral("Mode"), this));
    optSetup.add(6, new ui::OptionButton(QStringLiteral("Post"), panel));
    optSetup.add(7, new ui::OptionButton(QStringLiteral("Unpost"), panel));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(optSetup(6), 0, Qt::AlignLeft);
    layout->addWidget(optSetup(7), 0, Qt::AlignLeft);
    return panel;
}

QWidget* frmPostListOptions::buildCommands()
{
    QGroupBox* panel = fraSetup.add(5, new QGroupBox(this));
    cmdStartProcess = ui::named<QPushButton>(panel, u"cmdStartProcess", QStringLiteral("&Run"));
    cmdHelp = ui::named<QPushButton>(panel, u"cmdHelp", QStringLiteral("&Help"));
    cmdExit = ui::named<QPushButton>(panel, u"cmdExit", QStringLiteral("E&xit"));
    auto* layout = new QVBoxLayout(panel);
    for (QPushButton* command : {cmdStartProcess, cmdHelp, cmdExit})
        layout->addWidget(command);
    return panel;
}

// The array handlers capture the index by value, so one method serves all the buttons of an array.
// The two focus handlers are wrapped in runHandler here, as Form_Activate does with its load.
void frmPostListOptions::connectHandlers()
{
    optSetup.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { optSetup_Click(index); });
    });
    chkSetup.forEach([this](int index, QCheckBox* box) {
        ui::on(this, box, &QCheckBox::clicked, [this, index] { chkSetup_Click(index); });
    });
    ui::on(this, cmdListSelect, &QPushButton::clicked, &frmPostListOptions::cmdListSelect_Click);
    ui::on(this, cmdSetToNow, &QPushButton::clicked, &frmPostListOptions::cmdSetToNow_Click);
    ui::on(this, cmdStartProcess, &QPushButton::clicked, &frmPostListOptions::cmdStartProcess_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, &frmPostListOptions::cmdHelp_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmPostListOptions::cmdExit_Click);
    ui::onLostFocus(txtPostDate, [this] { runHandler([this] { txtPostDate_LostFocus(); }); });
    ui::onLostFocus(txtPostTime, [this] { runHandler([this] { txtPostTime_LostFocus(); }); });
}

// Reloads on every activation, not just the first, so a changed Tag or a selection changed in
// another window shows when the user comes back.
void frmPostListOptions::Form_Activate()
{
    runHandler([this] { LoadPostSetup(); });
}

// A RuntimeError from closing the row is swallowed so that it cannot stop the window from closing.
// The cancel argument is ignored, so this window never refuses to unload.
void frmPostListOptions::Form_Unload(bool&)
{
    try {
        rsPostSetup.close();
    } catch (const RuntimeError&) {
    }
}

// Read from the Tag on each call, while rsPostSetup stays on the row opened by the last
// LoadPostSetup. After a Tag change the two agree again only once that method has run.
qint32 frmPostListOptions::setupNumber() const
{
    return qint32(vb::Val(tag()));
}

finders::SelectionSet frmPostListOptions::selectionSet() const
{
    return {shell::session().dbCompany, listPostSourceSet(setupNumber())};
}

void frmPostListOptions::LoadPostSetup()
{
    // Held until the method returns, so that optSetup_Click ignores any click raised by setting
    // the buttons and does not write loaded values back to the row.
    const auto loading = m_loading.begin();
    rsPostSetup = finders::SetupRow::generalSetup(shell::session().dbCompany, setupNumber());
    lbl(6)->setText(rsPostSetup.text(u"Setup"));
    ShowSetupOption(QStringLiteral("N5"), postsetup::Post);
    ShowSetupOption(QStringLiteral("N1"), postsetup::CurrentList);
    ShowSetupOption(QStringLiteral("N2"), postsetup::OwnDates);
    ShowApplicableOptions();
    // N3 holds a Basic-style truth value, where True is -1; any other number leaves the box
    // unticked.
    chkSetup(1)->setChecked(rsPostSetup.number(u"N3") == -1);
    ShowSetupOption(QStringLiteral("N4"), postsetup::IgnorePosted);
    ShowListSelectionState();
    // A missing or empty date or time is filled with the present one and stored at once, so the
    // row and the box agree even if the user never touches the box. Each field is handled alone:
    // with M1 set and M2 empty, only the time is filled in.
    for (const auto& [field, box, present] :
         {std::tuple{u"M1", txtPostDate, todayText()}, std::tuple{u"M2", txtPostTime, nowText()}}) {
        const Value stored = rsPostSetup.value(field);
        if (stored.isNull() || stored.toText().isEmpty()) {
            rsPostSetup.store(field, Value(present));
            box->setText(present);
        } else {
            box->setText(stored.toText());
        }
    }
}

// The stored number is used directly as a button index: 3 in N2 selects optSetup(3), the override
// date. An index that matches no button is skipped.
void frmPostListOptions::ShowSetupOption(const QString& strField, int intDefault)
{
    const double stored = rsPostSetup.numberOr(strField, intDefault);
    // A row naming no option button shows none chosen; with no row the default shows.
    const int index = rsPostSetup.onRow() ? int(stored) : intDefault;
    if (optSetup.contains(index))
        optSetup(index)->setValue(true);
}

// The order matters: the mode section runs second and sets lblSetup(4) and lblSetup(5) again, so
// its state is the one that stands for Post and Unpost. A stored number that matches no branch
// leaves the captions as they were.
void frmPostListOptions::ShowApplicableOptions()
{
    const double lists = rsPostSetup.number(u"N1");
    if (lists == postsetup::CurrentList)
        showCaptions({cmdListSelect, chkSetup(0), lblSetup(0), lblSetup(4), lblSetup(5)},
                     CaptionState::Inapplicable);
    else if (lists == postsetup::SelectedLists) {
        showCaptions({cmdListSelect, chkSetup(0), lblSetup(4), lblSetup(5)}, CaptionState::Applicable);
        showCaptions({lblSetup(0)}, CaptionState::Summary);
    }
    const std::initializer_list<QWidget*> dateControls{lblSetup(1), lblSetup(2), txtPostDate, txtPostTime,
                                                       cmdSetToNow};
    const double mode = rsPostSetup.number(u"N5");
    if (mode == postsetup::Post) {
        showCaptions({fraSetup(0), optSetup(2), optSetup(3), fraSetup(4), chkSetup(1), lblSetup(3),
                      fraSetup(6), lblSetup(4), lblSetup(5)},
                     CaptionState::Applicable);
        const double dates = rsPostSetup.number(u"N2");
        if (dates == postsetup::OwnDates)
            showCaptions(dateControls, CaptionState::Inapplicable);
        else if (dates == postsetup::OverrideDate)
            showCaptions(dateControls, CaptionState::Applicable);
    } else if (mode == postsetup::Unpost) {
        // Unposting makes the date, preserve-source and posted-lists options inapplicable whatever
        // N2 holds. Only their look changes; the stored choices stay in the row and show again
        // when the mode returns to Post.
        showCaptions({fraSetup(0), optSetup(2), optSetup(3), fraSetup(4), chkSetup(1), lblSetup(3),
                      fraSetup(6), lblSetup(4), lblSetup(5)},
                     CaptionState::Inapplicable);
        showCaptions(dateControls, CaptionState::Inapplicable);
    }
}

void frmPostListOptions::ShowListSelectionState()
{
    finders::showSelectionSet(selectionSet(), chkSetup(0), lblSetup(0), finders::SummaryStyle::Counted);
}

void frmPostListOptions::optSetup_Click(int index)
{
    if (m_loading.active())
        return;
    // Maps the shared index space to fields in pairs: 0 and 1 to N1, 2 and 3 to N2, 4 and 5 to N4,
    // 6 and 7 to N5. Clicking Unpost, for example, stores 7 in N5.
    const char16_t* field = index <= 1 ? u"N1" : index <= 3 ? u"N2" : index <= 5 ? u"N4" : u"N5";
    rsPostSetup.store(field, Value(double(index)));
    // The posted-lists pair is left out because ShowApplicableOptions never reads N4.
    if (index != postsetup::RepostChanged && index != postsetup::IgnorePosted)
        ShowApplicableOptions();
}

void frmPostListOptions::chkSetup_Click(int index)
{
    // Index 1 is the preserve-source box, a plain field of the row. The other box, All Lists, acts
    // on the selection set instead and stores nothing in the row.
    if (index == 1) {
        rsPostSetup.store(u"N3", Value(chkSetup(1)->isChecked()));
        return;
    }
    finders::SelectionSet set = selectionSet();
    finders::applyMarkAllBox(set, chkSetup(0), lblSetup(0), finders::SummaryStyle::Counted);
}

void frmPostListOptions::cmdListSelect_Click()
{
    finders::openSelectionWindow(listPostSourceSet(setupNumber()), QStringLiteral("Lists"));
}

// Changes only the boxes; the callers store them afterwards.
void frmPostListOptions::setToNow()
{
    txtPostDate->setText(todayText());
    txtPostTime->setText(nowText());
}

void frmPostListOptions::storeDateAndTime()
{
    rsPostSetup.store(u"M1", Value(txtPostDate->text()));
    rsPostSetup.store(u"M2", Value(txtPostTime->text()));
}

// Date and time are tested as one joined text, so a fault in either replaces both: a good date
// beside an unreadable time is also reset to today.
void frmPostListOptions::checkDateAndTime()
{
    if (vb::parseDate(txtPostDate->text() + u' ' + txtPostTime->text()))
        return;
    ui::beep();
    setToNow();
}

void frmPostListOptions::cmdSetToNow_Click()
{
    // Setting the text from code does not run the focus handlers, so the new values have to be
    // stored here.
    setToNow();
    storeDateAndTime();
}

void frmPostListOptions::txtPostDate_LostFocus()
{
    checkDateAndTime();
    // Read only after the check, which may have replaced the text. The normalized form goes back
    // into the box before storing, so the row gets what the user sees.
    Value date(txtPostDate->text());
    txtPostDate->setText(NormalizeDateText(date));
    storeDateAndTime();
}

void frmPostListOptions::txtPostTime_LostFocus()
{
    checkDateAndTime();
    storeDateAndTime();
}

// Prefers the list shown in an open List Processing Window. If that window is not open, or the one
// found is of another class, the number in lblCurrentID is used instead.
qint32 frmPostListOptions::listCounterToRun() const
{
    const qint16 position = shell::FindOpenWindow(Value(QStringLiteral("List Processing Window")));
    if (position >= 0)
        if (auto* listWindow = qobject_cast<lists::frmListMain*>(shell::windowAt(position)))
            return listWindow->currentListCounter();
    return qint32(vb::Val(lblCurrentID->text()));
}

void frmPostListOptions::cmdStartProcess_Click()
{
    // Job and progress are locals so that they last for the whole run and end with it, also when
    // it throws. The run receives just the setup number and the list counter; the choices on
    // screen are already in the setup's row, stored by the handlers.
    const shell::CompanyJob job(QStringLiteral("posting or unposting lists in"));
    ui::WindowProgress progress;
    PostOrUnpostLists(shell::session().dbCompany,
                      {.lngSetupNumber = setupNumber(), .lngListCounter = listCounterToRun()}, progress);
}

void frmPostListOptions::cmdHelp_Click()
{
    shell::ShowHelpContext(helpContextPostLists);
}

void frmPostListOptions::cmdExit_Click()
{
    Unload();
}

} // namespace vesk::posting
