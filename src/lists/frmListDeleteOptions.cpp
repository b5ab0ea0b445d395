/*
 * Edits one stored setup row through option buttons, check boxes and a date box, and starts a
 * delete run from it. Activation opens the row and fills the controls; from then on the row, not
 * the controls, is what the colouring and the run work from, so a handler stores first and
 * refreshes afterwards. The chosen lists and report classes live outside the row, in two named
 * selection sets derived from the setup number. Deactivation stores a typed date still pending and
 * closes the row, so handlers that store need the window to be active.
 */
#include "lists/frmListDeleteOptions.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lists/DeleteListsRun.h"
#include "lists/core/DeleteLists.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

constexpr ui::HelpTopic helpContextDeleteLists = 50110;

// The check boxes: the two mark-all boxes and the review.
enum DeleteBox { AllLists = 0, NoClassFilter = 1, Preview = 2 };

} // namespace

// The builders create the controls and fill the control arrays, so connectHandlers must come last:
// it walks those arrays and uses the two button pointers, which have no value until
// buildListSelection has run.
frmListDeleteOptions::frmListDeleteOptions(QWidget* parent)
    : ListProcessOptionsWindow(QStringLiteral("'Delete Lists' Process Options"), helpContextDeleteLists,
                               parent)
{
    // Built top to bottom, the order the Tab key follows.
    auto* top = new QHBoxLayout;
    top->addWidget(buildProcessName(), 1);
    top->addWidget(buildCommands(1));
    QWidget* listSelection = buildListSelection();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(buildPostingState(), 1);
    bottom->addWidget(buildPreview(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(listSelection);
    layout->addLayout(bottom);
    layout->addStretch(1);
    connectHandlers();
}

frmListDeleteOptions::~frmListDeleteOptions() = default;

QWidget* frmListDeleteOptions::buildListSelection()
{
    QGroupBox* panel = fra.add(2, new QGroupBox(QStringLiteral("List Selection"), this));
    // The option indices are also the numbers stored in the row: opt_Click writes the index to N1,
    // and LoadDeleteOptions uses N1 as the index again. Renumbering them would change what rows
    // already stored mean.
    opt.add(CurrentListSource, new ui::OptionButton(QStringLiteral("Current list"), panel));
    opt.add(SelectedListsSource, new ui::OptionButton(QStringLiteral("Selected lists"), panel));
    opt.add(ListDatesSource, new ui::OptionButton(QStringLiteral("By list dates"), panel));
    cmdListSources =
        ui::named<QPushButton>(panel, u"cmdListSources", QStringLiteral("Source &List Selection . . ."));
    chk.add(AllLists, new QCheckBox(QStringLiteral("Select all lists"), panel));
    lblSelections.add(0, new QLabel(QStringLiteral("(All/Some Selected)"), panel));
    cmdReportClassRange = ui::named<QPushButton>(panel, u"cmdReportClassRange",
                                                 QStringLiteral("Source Report &Class Selection . . ."));
    chk.add(NoClassFilter, new QCheckBox(QStringLiteral("No report class filter"), panel));
    lblSelections.add(1, new QLabel(QStringLiteral("(All/Some Selected)"), panel));
    lbl.add(1, new QLabel(QStringLiteral("Select lists dated on or before:"), panel));
    txt.add(0, new ui::TextBox(panel));
    lbl(1)->setBuddy(txt(0));

    auto* grid = new QGridLayout(panel);
    // Option buttons and boxes keep their own width: a click beside their text would not choose them.
    grid->addWidget(opt(CurrentListSource), 0, 0, Qt::AlignLeft);
    grid->addWidget(opt(SelectedListsSource), 1, 0, Qt::AlignLeft);
    grid->addWidget(opt(ListDatesSource), 2, 0, Qt::AlignLeft);
    grid->addWidget(cmdListSources, 0, 1);
    grid->addWidget(chk(AllLists), 1, 1, Qt::AlignLeft);
    grid->addWidget(lblSelections(0), 2, 1);
    grid->addWidget(cmdReportClassRange, 0, 2);
    grid->addWidget(chk(NoClassFilter), 1, 2, Qt::AlignLeft);
    grid->addWidget(lblSelections(1), 2, 2);
    auto* date = new QHBoxLayout;
    date->addWidget(lbl(1));
    date->addWidget(txt(0), 1);
    grid->addLayout(date, 3, 0, 1, 3);
    // The two selection columns share the spare width equally, while the column of option buttons
    // stays as narrow as its captions.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return panel;
}

QWidget* frmListDeleteOptions::buildPostingState()
{
    QGroupBox* panel =
        fra.add(4, new QGroupBox(QStringLiteral("Of lists selected by the above, delete only:"), this));
    opt.add(PostedListsOnly, new ui::OptionButton(QStringLiteral("Posted lists"), panel));
    opt.add(UnpostedListsOnly, new ui::OptionButton(QStringLiteral("Unposted lists"), panel));
    opt.add(PostedAndUnposted, new ui::OptionButton(QStringLiteral("Both"), panel));
    auto* layout = new QVBoxLayout(panel);
    // Relies on the three posting states being numbered without a gap, as does the range check in
    // LoadDeleteOptions.
    for (int index = PostedListsOnly; index <= PostedAndUnposted; ++index)
        layout->addWidget(opt(index), 0, Qt::AlignLeft);
    return panel;
}

QWidget* frmListDeleteOptions::buildPreview()
{
    QGroupBox* panel = fra.add(6, new QGroupBox(QStringLiteral("Before deleting lists:"), this));
    chk.add(Preview, new QCheckBox(QStringLiteral("Preview and edit selections"), panel));
    (new QVBoxLayout(panel))->addWidget(chk(Preview), 0, Qt::AlignLeft | Qt::AlignTop);
    return panel;
}

// The check boxes are connected to clicked, which Qt emits for a user's click but not for
// setChecked. ShowDeleteSelectionState can therefore set a mark-all box without marking the set
// again.
void frmListDeleteOptions::connectHandlers()
{
    opt.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { opt_Click(index); });
    });
    chk.forEach([this](int index, QCheckBox* box) {
        ui::on(this, box, &QCheckBox::clicked, [this, index] { chk_Click(index); });
    });
    ui::on(this, cmdListSources, &QPushButton::clicked, &frmListDeleteOptions::cmdListSources_Click);
    ui::on(this, cmdReportClassRange, &QPushButton::clicked,
           &frmListDeleteOptions::cmdReportClassRange_Click);
    ui::onLostFocus(txt(0), [this] { runHandler([this] { txt_LostFocus(); }); });
}

void frmListDeleteOptions::Form_Activate()
{
    runHandler([this] { LoadDeleteOptions(); });
}

// The order matters: storeTypedCutoff writes through rsDeleteOptions, so the row may be closed
// only after it.
void frmListDeleteOptions::Form_Deactivate()
{
    runHandler([this] {
        storeTypedCutoff();
        ShowDeleteSelectionState(AllLists);
    });
    rsDeleteOptions.close();
}

// Every index other than AllLists yields the report class set, so Preview must not be passed here;
// chk_Click handles that box before it gets this far.
QString frmListDeleteOptions::selectionSetName(int intIndex) const
{
    return intIndex == AllLists ? listDeleteSet(setupNumber()) : listDeleteReportClassSet(setupNumber());
}

// Fills the controls from a freshly opened row. A stored source or posting state outside its range
// selects nothing, and the buttons stay as they were.
void frmListDeleteOptions::LoadDeleteOptions()
{
    // Held until the method returns, so that opt_Click ignores a click raised by setting an option
    // here and does not store the loaded value back. For that reason the control states are set
    // explicitly below.
    const auto loading = m_loading.begin();
    rsDeleteOptions = finders::SetupRow::generalSetup(shell::session().dbCompany, setupNumber());
    lbl(0)->setText(rsDeleteOptions.text(u"Setup"));
    if (const int source = int(rsDeleteOptions.number(u"N1"));
        source >= CurrentListSource && source <= ListDatesSource)
        opt(source)->setValue(true);
    if (const int state = int(rsDeleteOptions.number(u"N2"));
        state >= PostedListsOnly && state <= PostedAndUnposted)
        opt(state)->setValue(true);
    SetDeleteControlStates(QStringLiteral("Source Lists"));
    chk(Preview)->setChecked(rsDeleteOptions.isSet(u"N3"));
    txt(0)->setText(rsDeleteOptions.text(u"M1"));
    ShowDeleteSelectionState(AllLists);
    ShowDeleteSelectionState(NoClassFilter);
}

// Takes the source from the row's N1 rather than from the buttons, so opt_Click has to store a new
// choice before calling this. Another section name or an unknown source leaves the colours
// unchanged.
void frmListDeleteOptions::SetDeleteControlStates(const QString& strSection)
{
    using finders::CaptionState;
    if (strSection != u"Source Lists")
        return;
    const int source = int(rsDeleteOptions.number(u"N1"));
    if (source != CurrentListSource && source != SelectedListsSource && source != ListDatesSource)
        return;
    const auto applies = [&](bool applicable, CaptionState state) {
        return applicable ? state : CaptionState::Inapplicable;
    };
    // For selected lists, listSet and batch hold and byDate does not: the list selection, report
    // class, posting and preview captions apply, and the date shows as inapplicable. For the
    // current list all three are false, so everything coloured below is inapplicable.
    const bool listSet = source == SelectedListsSource;
    const bool batch = source != CurrentListSource;
    const bool byDate = source == ListDatesSource;
    finders::showCaptions({cmdListSources, chk(AllLists)}, applies(listSet, CaptionState::Applicable));
    finders::showCaptions({lblSelections(0)}, applies(listSet, CaptionState::Summary));
    finders::showCaptions({cmdReportClassRange, chk(NoClassFilter), opt(PostedListsOnly),
                           opt(UnpostedListsOnly), opt(PostedAndUnposted), fra(4), chk(Preview), fra(6)},
                          applies(batch, CaptionState::Applicable));
    finders::showCaptions({lblSelections(1)}, applies(batch, CaptionState::Summary));
    finders::showCaptions({lbl(1), txt(0)}, applies(byDate, CaptionState::Applicable));
}

// One index addresses the mark-all box, the summary label and the set alike, which is why the
// boxes AllLists and NoClassFilter are numbered 0 and 1 like the labels.
void frmListDeleteOptions::ShowDeleteSelectionState(int intIndex)
{
    // Only selections naming a list or report class on file count: a deleted list is no longer chosen.
    db::Database& company = shell::session().dbCompany;
    const QString set = selectionSetName(intIndex);
    finders::SelectionSetState state = finders::SelectionSet(company, set).state();
    // Replaces the set's own count before the summary is made. If a set names five lists and two
    // of them are no longer on file, the summary is given three.
    state.chosen =
        intIndex == AllLists ? listsNamedOnFile(company, set) : reportClassesNamedOnFile(company, set);
    chk(intIndex)->setChecked(state.markedAll);
    lblSelections(intIndex)->setText(finders::selectionSummary(state, finders::SummaryStyle::Counted));
}

// The click has already changed the box, so its present state is the wanted mark. The set is read
// again afterwards, and the box and summary show what was stored.
void frmListDeleteOptions::SetDeleteAllMarker(int intIndex)
{
    finders::SelectionSet(shell::session().dbCompany, selectionSetName(intIndex))
        .markAll(chk(intIndex)->isChecked());
    ShowDeleteSelectionState(intIndex);
}

void frmListDeleteOptions::opt_Click(int index)
{
    if (m_loading.active())
        return;
    // Both option groups share one array, and this test tells them apart, so the posting states
    // must be numbered above the list sources. A posting state changes no colours and needs only
    // storing.
    if (index >= PostedListsOnly) {
        rsDeleteOptions.store(u"N2", Value(double(index)));
        return;
    }
    rsDeleteOptions.store(u"N1", Value(double(index)));
    SetDeleteControlStates(QStringLiteral("Source Lists"));
}

void frmListDeleteOptions::chk_Click(int index)
{
    if (index == Preview)
        rsDeleteOptions.store(u"N3", Value(chk(Preview)->isChecked()));
    else
        SetDeleteAllMarker(index);
}

// Runs on leaving the box and, through storeTypedCutoff, before a run or deactivation. A
// recognised date is normalised in the box first, so the box and M1 hold the same text.
void frmListDeleteOptions::txt_LostFocus()
{
    // A text that is no date is kept as typed: Run tells the user when the cutoff is needed.
    Value date(txt(0)->text());
    if (vb::IsDate(date))
        txt(0)->setText(NormalizeDateText(date));
    rsDeleteOptions.store(u"M1", Value(txt(0)->text()));
    // Cleared only after the store, so a store that throws leaves the text marked as pending and
    // the next storeTypedCutoff tries again.
    txt(0)->setModified(false);
}

// Passes the same set name that ShowDeleteSelectionState reads, so the choices made there are
// counted when the next activation reloads this window.
void frmListDeleteOptions::cmdListSources_Click()
{
    finders::openSelectionWindow(selectionSetName(AllLists), QStringLiteral("Lists"));
}

void frmListDeleteOptions::cmdReportClassRange_Click()
{
    finders::openSelectionWindow(selectionSetName(NoClassFilter), QStringLiteral("Report Classes"));
}

// The modified flag marks text not stored yet. After an ordinary loss of focus it is already
// clear, and nothing is written twice.
void frmListDeleteOptions::storeTypedCutoff()
{
    if (txt(0)->isModified())
        txt_LostFocus();
}

// The run receives only the setup number and the current list, so a date still waiting in the box
// has to reach the row first. The list summary is refreshed afterwards because deleted lists no
// longer count as chosen.
void frmListDeleteOptions::cmdExecute_Click()
{
    storeTypedCutoff();
    RunDeleteLists(setupNumber(), currentList());
    ShowDeleteSelectionState(AllLists);
}

} // namespace vesk::lists
