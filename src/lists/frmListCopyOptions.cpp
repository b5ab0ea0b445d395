/*
 * Edits one saved setup row for copying lists and starts the copy from it. Loading reads the row
 * into the controls, and from then on each choice is written back to its field as it is clicked,
 * so there is no separate save step. The date is typed rather than clicked, so it is stored when
 * its box is left, when the window is deactivated or just before the copy runs. The copy is handed
 * the setup number and the current list, not the state of the controls, so a choice has to be in
 * the row before it starts. While the controls are being filled, a loading flag keeps the option
 * and type handlers from writing.
 */
#include "lists/frmListCopyOptions.h"

#include <array>

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lists/CurrentList.h"
#include "lists/core/CopyLists.h"
#include "lists/core/ListProcessSets.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

constexpr ui::HelpTopic helpContextCopyLists = 50050;

// The list types a copy can take, in the order of the type box: a setup keeps the position (N5) and
// the code (M2).
struct CopyType {
    const char* code;
    const char* name;
};
// The order is part of the saved data, because N5 holds an index into this table. An entry put in
// the middle would make existing rows show another type, and the next load would then write that
// type's code to M2. Position 2, for instance, shows "Buy List" and stores "BU".
constexpr std::array<CopyType, 16> strCopyTypes{{
    {"RE", "Receiving Log"},
    {"OH", "Stock On Hand Log"},
    {"BU", "Buy List"},
    {"SS", "Sales Log"},
    {"TS", "Transfer Log"},
    {"RQ", "Requisition"},
    {"PO", "Purchase Order"},
    {"PR", "Production Log"},
    {"QU", "Quote Request"},
    {"WS", "Waste Log"},
    {"MP", "Menu Plan"},
    {"CS", "Bar Code Stickers"},
    {"BC", "Bottle Count & Weight"},
    {"DB", "Dead Bottle Log"},
    {"AG", "Global Activity Settings"},
    {"AL", "Local Activity Settings"},
}};

// These values are both the indexes of the option buttons and the numbers saved in the row: 0 and
// 1 go to N1, 5 to 7 go to N11. Renumbering them changes what saved setups mean.
enum CopyOption { CurrentList = 0, SelectedLists = 1, SourceDate = 5, TodaysDate = 6, ThisDate = 7 };
// The check boxes: the two mark-all boxes, the line kinds (N6 to N10) and "Same as Source" (N12).
enum CopyBox { AllLists = 0, AllLines = 2, UnmarkedLines = 6, NoClassFilter = 7, SameAsSource = 8 };

// Gives the row field a check box is kept in, so 2 gives N6, 6 gives N10 and 8 gives N12. The
// mark-all boxes, 0 and 7, have no field and give null, as does an index outside the table, so a
// caller has to deal with those before it stores anything.
const char16_t* boxField(int index)
{
    static constexpr std::array<const char16_t*, 9> fields{nullptr, nullptr, u"N6",   u"N7", u"N8",
                                                           u"N9",   u"N10",  nullptr, u"N12"};
    return index >= 0 && index < int(fields.size()) ? fields[std::size_t(index)] : nullptr;
}

} // namespace

frmListCopyOptions::frmListCopyOptions(QWidget* parent)
    : ListProcessOptionsWindow(QStringLiteral("'Copy Lists' Process Options"), helpContextCopyLists, parent)
{
    // Built top to bottom, the order the Tab key follows.
    auto* top = new QHBoxLayout;
    top->addWidget(buildProcessName(), 1);
    top->addWidget(buildCommands(5));
    QWidget* copySource = buildCopySource();
    auto* middle = new QHBoxLayout;
    middle->addWidget(buildDates(), 1);
    middle->addWidget(buildLineTypes(), 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(copySource);
    layout->addLayout(middle);
    layout->addWidget(buildCopyAsType());
    layout->addStretch(1);
    // Handlers are connected last because the build methods above create the controls and fill the
    // arrays that are walked here.
    connectHandlers();
}

frmListCopyOptions::~frmListCopyOptions() = default;

QWidget* frmListCopyOptions::buildCopySource()
{
    QGroupBox* panel = fra.add(1, new QGroupBox(QStringLiteral("Copy Source"), this));
    // The option array holds two separate choices: 0 and 1 in this panel, 5 to 7 in the dates
    // panel. The click handler tells them apart by index alone.
    optListCopy.add(CurrentList, new ui::OptionButton(QStringLiteral("Current List"), panel));
    optListCopy.add(SelectedLists, new ui::OptionButton(QStringLiteral("Selected Lists"), panel));
    cmdListSources =
        ui::named<QPushButton>(panel, u"cmdListSources", QStringLiteral("Source &List Selection . . ."));
    cmdReportClassRange = ui::named<QPushButton>(panel, u"cmdReportClassRange",
                                                 QStringLiteral("Source Report &Class Selection . . ."));
    chkListCopy.add(AllLists, new QCheckBox(QStringLiteral("Copy All Lists"), panel));
    chkListCopy.add(NoClassFilter, new QCheckBox(QStringLiteral("No Report Class Filter"), panel));
    lblSelections.add(0, new QLabel(QStringLiteral("(All/Some Selected)"), panel));
    lblSelections.add(2, new QLabel(QStringLiteral("(All/Some Selected)"), panel));
    auto* grid = new QGridLayout(panel);
    // Option buttons and boxes keep their own width: a click beside their text would not choose them.
    grid->addWidget(optListCopy(CurrentList), 0, 0, Qt::AlignLeft);
    grid->addWidget(optListCopy(SelectedLists), 1, 0, Qt::AlignLeft);
    grid->addWidget(cmdListSources, 0, 1);
    grid->addWidget(chkListCopy(AllLists), 1, 1, Qt::AlignLeft);
    grid->addWidget(lblSelections(0), 2, 1);
    grid->addWidget(cmdReportClassRange, 0, 2);
    grid->addWidget(chkListCopy(NoClassFilter), 1, 2, Qt::AlignLeft);
    grid->addWidget(lblSelections(2), 2, 2);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 1);
    return panel;
}

QWidget* frmListCopyOptions::buildDates()
{
    QGroupBox* panel = fra.add(2, new QGroupBox(QStringLiteral("List Copies' Dates"), this));
    optListCopy.add(SourceDate, new ui::OptionButton(QStringLiteral("Copy the Source Lists' Date"), panel));
    optListCopy.add(TodaysDate, new ui::OptionButton(QStringLiteral("Use Today's Date"), panel));
    optListCopy.add(ThisDate, new ui::OptionButton(QStringLiteral("Use This Date:"), panel));
    txtListCopyDate = ui::named<ui::TextBox>(panel, u"txtListCopyDate");
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(optListCopy(SourceDate), 0, Qt::AlignLeft);
    layout->addWidget(optListCopy(TodaysDate), 0, Qt::AlignLeft);
    auto* thisDate = new QHBoxLayout;
    thisDate->addWidget(optListCopy(ThisDate));
    thisDate->addWidget(txtListCopyDate, 1);
    layout->addLayout(thisDate);
    return panel;
}

QWidget* frmListCopyOptions::buildLineTypes()
{
    QGroupBox* panel = fra.add(3, new QGroupBox(QStringLiteral("Sources' Line Types to Copy"), this));
    auto* layout = new QVBoxLayout(panel);
    // The indexes have to agree with `boxField`, which turns 2 to 6 into N6 to N10. A caption
    // paired with another index would save its choice in another line kind's field.
    for (const auto& [index, caption] :
         {std::pair{2, "All Lines (overrides items to right)"}, std::pair{3, "\"Yes\" Lines"},
          std::pair{4, "\"No\" Lines"}, std::pair{5, "Marked Lines"}, std::pair{6, "Unmarked Lines"}})
        layout->addWidget(chkListCopy.add(index, new QCheckBox(QString::fromUtf8(caption), panel)), 0,
                          Qt::AlignLeft);
    return panel;
}

QWidget* frmListCopyOptions::buildCopyAsType()
{
    QGroupBox* panel = fra.add(4, new QGroupBox(QStringLiteral("List Copies' Type:"), this));
    cboCopyAsType = ui::named<ui::ComboBox>(panel, u"cboCopyAsType");
    // Items are added in table order, so the list index of the box can be used directly as an
    // index into `strCopyTypes`.
    for (const CopyType& type : strCopyTypes)
        cboCopyAsType->addItem(QString::fromUtf8(type.name));
    chkListCopy.add(SameAsSource, new QCheckBox(QStringLiteral("Same as Source (overrides below)"), panel));
    auto* layout = new QVBoxLayout(panel);
    layout->addWidget(chkListCopy(SameAsSource), 0, Qt::AlignLeft);
    layout->addWidget(cboCopyAsType);
    return panel;
}

void frmListCopyOptions::connectHandlers()
{
    optListCopy.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { optListCopy_Click(index); });
    });
    // Qt emits `clicked` when a box is clicked but not when `setChecked` is called, so filling the
    // boxes during a load does not reach this handler, and it needs no loading test of its own.
    chkListCopy.forEach([this](int index, QCheckBox* box) {
        ui::on(this, box, &QCheckBox::clicked, [this, index] { chkListCopy_Click(index); });
    });
    ui::on(this, cboCopyAsType, &ui::ComboBox::clicked, &frmListCopyOptions::cboCopyAsType_Click);
    ui::on(this, cmdListSources, &QPushButton::clicked, &frmListCopyOptions::cmdListSources_Click);
    ui::on(this, cmdReportClassRange, &QPushButton::clicked, &frmListCopyOptions::cmdReportClassRange_Click);
    ui::onLostFocus(txtListCopyDate, [this] { runHandler([this] { txtListCopyDate_LostFocus(); }); });
}

void frmListCopyOptions::Form_Activate()
{
    // The row is read again at each activation, as `Form_Deactivate` closes it. This also brings
    // the two selection summaries up to date after a selection window has been used.
    runHandler([this] { LoadCopyOptions(); });
}

void frmListCopyOptions::Form_Deactivate()
{
    // The date box may lose the focus only after the row has closed: a date typed goes in now, one that
    // is no date is warned of when the box loses the focus.
    runHandler([this] {
        if (txtListCopyDate->isModified() && copyDateIsValid())
            storeCopyDate();
    });
    // The close comes after the date is stored, because `storeCopyDate` writes to this same row.
    rsCopyOptions.close();
}

// Any index other than `AllLists` gives the report class set; the callers here pass only
// `AllLists` or `NoClassFilter`.
finders::SelectionSet frmListCopyOptions::selectionSet(int intIndex) const
{
    return {shell::session().dbCompany,
            intIndex == AllLists ? listCopySourceSet(setupNumber()) : listCopyReportClassSet(setupNumber())};
}

QLabel* frmListCopyOptions::selectionLabel(int intIndex) const
{
    return lblSelections(intIndex == AllLists ? 0 : 2);
}

void frmListCopyOptions::LoadCopyOptions()
{
    // Held until the method returns. Setting an option button or the type box below could
    // otherwise run its click handler, which would write to the row while it is still being read.
    const auto loading = m_loading.begin();
    rsCopyOptions = finders::SetupRow::generalSetup(shell::session().dbCompany, setupNumber());
    lbl(0)->setText(rsCopyOptions.text(u"Setup"));
    // The upper limit is needed because the array also holds the date options: an N1 of 5 names an
    // existing button, but not a source. With a value that fits neither source, no button is
    // chosen here.
    if (const int source = int(rsCopyOptions.number(u"N1")); optListCopy.contains(source) && source <= 1)
        optListCopy(source)->setValue(true);
    SetCopyControlStates(QStringLiteral("Source Lists"));
    // A position outside the type box (a row that never had one) takes the first type; the row keeps
    // the code of the position it shows, which the copy reads.
    int position = int(rsCopyOptions.number(u"N5"));
    if (position < 0 || position >= int(strCopyTypes.size()))
        position = 0;
    cboCopyAsType->setListIndex(position);
    // Position and code are stored here directly, since `cboCopyAsType_Click` does nothing during
    // a load. An N5 of 20, for example, is beyond the 16 types, so the row ends up with 0 and
    // "RE".
    rsCopyOptions.store(u"N5", Value(double(position)));
    rsCopyOptions.store(u"M2", Value(QString::fromLatin1(strCopyTypes[std::size_t(position)].code)));
    // This box is set before the control states are worked out, because the "Line Types" section
    // looks at the box and not at the row.
    chkListCopy(AllLines)->setChecked(rsCopyOptions.isSet(u"N6"));
    SetCopyControlStates(QStringLiteral("Line Types"));
    // Boxes 3 to 6 are filled from N7 to N10 even when "All Lines" is checked, so the separate
    // choices are still there when it is cleared.
    for (int index = AllLines + 1; index <= UnmarkedLines; ++index)
        chkListCopy(index)->setChecked(rsCopyOptions.isSet(boxField(index)));
    if (const int date = int(rsCopyOptions.number(u"N11")); date >= SourceDate && date <= ThisDate)
        optListCopy(date)->setValue(true);
    const Value copyDate = rsCopyOptions.value(u"M1");
    if (copyDate.isNull() || copyDate.toText().isEmpty()) {
        // A row without a date gets today's, and it is stored at once, so the copy finds a date
        // even if the box is never touched.
        txtListCopyDate->setText(vb::Format(Value(DateTime::today()), u"mm/dd/yyyy"));
        rsCopyOptions.store(u"M1", Value(txtListCopyDate->text()));
    } else {
        txtListCopyDate->setText(copyDate.toText());
    }
    chkListCopy(SameAsSource)->setChecked(rsCopyOptions.isSet(u"N12"));
    SetCopyControlStates(QStringLiteral("Copy As Type"));
    // The two mark-all boxes are shown from their selection sets, as the row has no field for
    // them.
    ShowCopySelectionState(AllLists);
    ShowCopySelectionState(NoClassFilter);
}

// Shows which controls apply in one section, named by its exact text; any other text changes
// nothing. "Source Lists" and "Copy As Type" go by the stored row, "Line Types" by its check box,
// so a caller must have updated the right one first. An N1 other than 0 or 1 leaves the source
// controls as they were.
void frmListCopyOptions::SetCopyControlStates(const QString& strSection)
{
    using finders::CaptionState;
    if (strSection == u"Source Lists") {
        const int source = int(rsCopyOptions.number(u"N1"));
        if (source == CurrentList) {
            finders::showCaptions({cmdListSources, chkListCopy(AllLists), lblSelections(0),
                                   cmdReportClassRange, chkListCopy(NoClassFilter), lblSelections(2)},
                                  CaptionState::Inapplicable);
        } else if (source == SelectedLists) {
            finders::showCaptions(
                {cmdListSources, chkListCopy(AllLists), cmdReportClassRange, chkListCopy(NoClassFilter)},
                CaptionState::Applicable);
            finders::showCaptions({lblSelections(0), lblSelections(2)}, CaptionState::Summary);
        }
    } else if (strSection == u"Line Types") {
        finders::showCaptions({chkListCopy(3), chkListCopy(4), chkListCopy(5), chkListCopy(6)},
                              chkListCopy(AllLines)->isChecked() ? CaptionState::Inapplicable
                                                                 : CaptionState::Applicable);
    } else if (strSection == u"Copy As Type") {
        finders::showCaptions({cboCopyAsType}, rsCopyOptions.isSet(u"N12") ? CaptionState::Inapplicable
                                                                           : CaptionState::Applicable);
    }
}

void frmListCopyOptions::ShowCopySelectionState(int intIndex)
{
    finders::showSelectionSet(selectionSet(intIndex), chkListCopy(intIndex), selectionLabel(intIndex),
                              finders::SummaryStyle::Some);
}

// The index clicked is also the number stored. A source choice changes which controls apply, so
// their states are refreshed; a date choice affects no other control and is only stored.
void frmListCopyOptions::optListCopy_Click(int index)
{
    if (m_loading.active())
        return;
    if (index == CurrentList || index == SelectedLists) {
        rsCopyOptions.store(u"N1", Value(double(index)));
        SetCopyControlStates(QStringLiteral("Source Lists"));
        return;
    }
    rsCopyOptions.store(u"N11", Value(double(index)));
}

void frmListCopyOptions::chkListCopy_Click(int index)
{
    // The mark-all boxes act on their selection sets and must return here, because `boxField`
    // gives null for them and there is nothing to store in the row.
    if (index == AllLists || index == NoClassFilter) {
        finders::SelectionSet set = selectionSet(index);
        finders::applyMarkAllBox(set, chkListCopy(index), selectionLabel(index), finders::SummaryStyle::Some);
        return;
    }
    // Stored before the states are refreshed, since the "Copy As Type" section reads N12 back from
    // the row.
    rsCopyOptions.store(boxField(index), Value(chkListCopy(index)->isChecked()));
    if (index == AllLines)
        SetCopyControlStates(QStringLiteral("Line Types"));
    else if (index == SameAsSource)
        SetCopyControlStates(QStringLiteral("Copy As Type"));
}

void frmListCopyOptions::cboCopyAsType_Click()
{
    const int position = cboCopyAsType->listIndex();
    if (m_loading.active() || position < 0 || position >= int(strCopyTypes.size()))
        return;
    // Both fields are written together so that position and code stay in step: choosing "Purchase
    // Order" stores 6 and "PO".
    rsCopyOptions.store(u"N5", Value(double(position)));
    rsCopyOptions.store(u"M2", Value(QString::fromLatin1(strCopyTypes[std::size_t(position)].code)));
}

bool frmListCopyOptions::copyDateIsValid() const
{
    return vb::IsDate(Value(txtListCopyDate->text()));
}

// Checks the text whichever date option is chosen. `cmdExecute_Click` also calls this for a date
// it refuses, so both give the same warning and return the focus to the box.
void frmListCopyOptions::txtListCopyDate_LostFocus()
{
    if (!copyDateIsValid()) {
        // The row keeps its last good date; the user corrects the box.
        ui::msgBox(QStringLiteral("The copy date is invalid.  Use this format:  MM/DD/YYYY"), ui::Buttons::OK,
                   ui::Icon::Exclamation, QStringLiteral("Invalid Date Warning"));
        txtListCopyDate->setFocus();
        return;
    }
    storeCopyDate();
}

// Callers check the date first. The normalized text goes into the box and is then stored from
// there, so the box and the row hold the same text.
void frmListCopyOptions::storeCopyDate()
{
    Value date(txtListCopyDate->text());
    txtListCopyDate->setText(NormalizeDateText(date));
    rsCopyOptions.store(u"M1", Value(txtListCopyDate->text()));
}

void frmListCopyOptions::cmdListSources_Click()
{
    finders::openSelectionWindow(listCopySourceSet(setupNumber()), QStringLiteral("Lists"));
}

void frmListCopyOptions::cmdReportClassRange_Click()
{
    finders::openSelectionWindow(listCopyReportClassSet(setupNumber()), QStringLiteral("Report Classes"));
}

void frmListCopyOptions::cmdExecute_Click()
{
    // The copy reads its date from the row: a date typed and not yet stored goes in first, one that is
    // no date is refused as when the box is left.
    if (txtListCopyDate->isModified()) {
        if (!copyDateIsValid()) {
            txtListCopyDate_LostFocus();
            return;
        }
        storeCopyDate();
    }
    // Read once, so the list that is checked is the one handed to the copy. A current list is
    // required even when "Selected Lists" is the source.
    const QString combo = currentList();
    if (namesNoList(combo)) {
        ui::beep();
        ui::msgBox(
            QStringLiteral("No list is current.  Return to the List Processing Window and select a list."),
            ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("No Current List"));
        return;
    }
    // The job is declared before the progress display and both last through the copy; being
    // destroyed in reverse order, the progress display goes first.
    const shell::CompanyJob job(QStringLiteral("copying lists in"));
    ui::WindowProgress progress;
    CopyLists(shell::session().dbCompany, {.setupNumber = setupNumber(), .currentCombo = combo}, progress);
}

void frmListCopyOptions::cmdExit_Click()
{
    // A bad date holds the window open only when "Use This Date" is chosen; with the other two
    // options the text in the box does not stop the exit.
    if (optListCopy(ThisDate)->value() && !copyDateIsValid()) {
        ui::beep();
        ui::msgBox(
            QStringLiteral("The 'Use This Date' date is invalid.  Please correct it or choose another date "
                           "option."),
            ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Invalid Date Warning"));
        txtListCopyDate->setFocus();
        return;
    }
    ListProcessOptionsWindow::cmdExit_Click();
}

} // namespace vesk::lists
