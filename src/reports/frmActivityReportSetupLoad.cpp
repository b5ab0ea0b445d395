// The Activity Reports Setup Window: loading a setup into its controls, the section colours and counts,
// and storing each change the user makes.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Format.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "reports/ActivitySetupWindowTables.h"
#include "reports/core/ActivitySetupRecord.h"
#include "reports/core/ColumnFormatCatalogue.h"
#include "reports/core/DateLabels.h"
#include "reports/core/ReportRunChecks.h"
#include "reports/core/SetupCopying.h"
#include "reports/core/SortMethods.h"
#include "reports/frmActivityReportSetup.h"
#include "shell/core/Session.h"

namespace vesk::reports {

namespace {

using finders::CaptionState;
using finders::showCaptions;

// The queries in OpenSetupList spell this table name out themselves, so a renamed table has to be
// changed there too.
const QString setupTable = QStringLiteral("Activity Report Setups");

// A combo shows a stored position; one it does not have shows no entry.
void showIndex(ui::ComboBox* box, double stored)
{
    // The fraction is cut off before the range check. With five entries a stored 4 is selected,
    // while 7 or -2 gives -1, no entry. The list must be filled first, or every position counts as
    // out of range.
    const int index = int(stored);
    box->setListIndex(index >= 0 && index < box->count() ? index : -1);
}

// The old selection goes with the old entries, so the caller has to choose a position afterwards.
// Its callers run while m_loading is active, so cboLines_Click stores nothing from these changes.
void refill(ui::ComboBox* box, const QStringList& entries)
{
    box->clear();
    box->addItems(entries);
}

void colour(QWidget* control, CaptionState state)
{
    showCaptions({control}, state);
}

} // namespace

// Writes to the open row only while no load is running, so a handler that fires as controls are
// filled can't write the shown value back.
void frmActivityReportSetup::store(QStringView field, const Value& value)
{
    if (!m_loading.active())
        m_row.store(field, value);
}

// Sets m_number only. The controls and m_row stay on the previous setup until
// LoadActivityReportSetup runs, so the two are called in that order.
void frmActivityReportSetup::OpenSetupList(qint32 setupNumber)
{
    db::Database& company = shell::session().dbCompany;
    const db::Recordset setups = company.openRecordset(
        QStringLiteral(
            "SELECT [Number] FROM [Activity Report Setups] WHERE [Type] = 'Activity' ORDER BY [Setup], "
            "[Number]"),
        db::RecordsetType::Snapshot);
    // With no activity setup left, one is created, so m_number still names a setup the window can
    // load.
    if (setups.eof()) {
        m_number = CreateEmptySetup(company);
        return;
    }
    // The setup asked for when it is there, else the first of the list.
    const db::Recordset asked =
        company.openRecordset(QStringLiteral("SELECT [Number] FROM [Activity Report Setups] WHERE [Type] = "
                                             "'Activity' AND [Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(setupNumber)});
    m_number = qint32((asked.eof() ? setups : asked).value(0).toLong());
}

// Moves the window from the row in m_row to the one numbered m_number. The base date is settled
// first: at this point m_row and txtDate(4) still belong to the setup being left, and
// settleBaseDate does nothing once loading is active.
void frmActivityReportSetup::LoadActivityReportSetup()
{
    settleBaseDate();
    // Held to the end of the function. Without it the option, combo and text handlers would take
    // each control filled below as a change by the user and store it.
    const auto loading = m_loading.begin();
    m_row = finders::SetupRow::open(shell::session().dbCompany, setupTable, m_number);
    if (!m_row.onRow())
        return;
    // With the number in the tag, the next activation loads this setup again, unless a command has
    // put other text there by then.
    setTag(QString::number(m_number));
    fraProcessNumber->setText(QString::number(m_number));
    txtSetupName->setText(m_row.text(u"Setup"));
    Text11->setText(m_row.text(u"M1"));
    Text1->setText(m_row.text(u"Notes"));
    // Every option field that holds nothing gets its default, stored; the rest show what they hold.
    for (const OptionDefault& option : optionDefaults) {
        // The stored value is the index of the chosen button. It is used only when that button
        // exists and belongs to this same field, so a stray number can't switch on a button of
        // another group.
        const int index = int(m_row.numberOr(option.field, option.index));
        if (ui::OptionButton* button = optSetup(index);
            button && optionField(index) == QStringView(option.field))
            button->setValue(true);
    }
    // Reads N1, so it has to follow the loop above, which may just have given N1 its default.
    fillSelectBy();
    // Boxes 2 to 5 map to N4 to N7 by adding 2; box 6 breaks the pattern and uses N34. Boxes 0 and
    // 1 have no field here: ShowSelectionCount sets them from their selection sets.
    for (int box = 2; box <= 5; ++box)
        chkSetup(box)->setChecked(m_row.isSet(QStringLiteral("N%1").arg(box + 2)));
    chkSetup(6)->setChecked(m_row.isSet(u"N34"));
    showIndex(cboOutputType, m_row.number(u"N8"));
    showIndex(cboLines(3), m_row.number(u"N10"));
    // Entries go in by catalogue index, so the position in cboLines(0) is the very number that
    // columnFormat and sidesOfFormat take elsewhere.
    QStringList formats;
    for (int format = 0; format < offeredColumnFormatCount; ++format)
        formats << QString::fromLatin1(columnFormat(format)->text);
    refill(cboLines(0), formats);
    const int format = int(m_row.number(u"N13"));
    // The lists must be filled for the stored format before positions are shown, because showIndex
    // checks each position against the number of entries.
    fillLineLists(format);
    for (const int index : {0, 1, 4, 2, 5, 6, 7, 8})
        showIndex(cboLines(index), m_row.number(lineField(index)));
    showUnitsCaption();
    txtRank(0)->setText(vb::numberText(m_row.number(u"N20")));
    txtRank(1)->setText(vb::numberText(m_row.number(u"N21")));
    for (int box = 0; box < 4; ++box)
        txtLines(box)->setText(vb::numberText(m_row.number(limitField(box))));
    for (int box = 0; box < 5; ++box)
        txtDate(box)->setText(m_row.text(dateField(box)));
    optSetup(24)->setText(QStringLiteral("Today's Date (") +
                          vb::Format(Value(DateTime::today()), QStringLiteral("MM/DD/YYYY")) + u')');
    // These read the row, the option buttons and the position of cboLines(0), so they follow the
    // filling above. "Dates" comes after "Activity Select", which marks both right side date boxes
    // applicable for a comparative format; "Dates" then takes back those whose range end is left
    // open.
    for (const char* section : {"General Method", "Include All", "Exceptions", "Activity Select", "Dates"})
        ShowSectionState(QString::fromLatin1(section));
    showSelectionCounts();
    resolveDateLabels();
}

// Fills the list with the methods of the sort in N1. Each sort keeps its position in a field of
// its own: N2 for sort 0, N11 for sort 1, N12 for the rest. cboSelectBy_Click must use the same
// pairing.
void frmActivityReportSetup::fillSelectBy()
{
    const qint32 sort = qint32(m_row.number(u"N1"));
    cboSelectBy->clear();
    for (int position = 0; position < sortMethodCount(sort); ++position)
        cboSelectBy->addItem(GetSortMethodEntry(sort, position)->method);
    const char16_t* field = sort == 0 ? u"N2" : sort == 1 ? u"N11" : u"N12";
    if (sortMethodCount(sort) > 0)
        showIndex(cboSelectBy, m_row.number(field));
}

// Refills the six lists whose entries depend on the column format. Boxes 0, 3 and 7 are left
// alone. No position is chosen here; both callers do that next.
void frmActivityReportSetup::fillLineLists(int format)
{
    refill(cboLines(1), rowFormatsOf(format));
    refill(cboLines(4), exceptionTypesOf(format));
    refill(cboLines(8), rankByOf(format));
    refill(cboLines(2), unitsOf(format));
    refill(cboLines(5), costMethodsOf(format));
    refill(cboLines(6), pricingMethodsOf(format));
}

// Takes the text now shown in cboLines(2), so it has to run again after that list is refilled or
// its position changes.
void frmActivityReportSetup::showUnitsCaption()
{
    lblSetup(7)->setText(QStringLiteral("Enter Ceilings and Floors in ") + cboLines(2)->currentText() +
                         QStringLiteral(" Units"));
}

// The shown position is passed for all three method fields, so the name follows the screen
// whichever of them the sort uses.
QString frmActivityReportSetup::itemSetName() const
{
    // The set of the method the window shows.
    const qint32 sort = qint32(m_row.number(u"N1"));
    const int shown = cboSelectBy->listIndex();
    return activityItemSetName(itemSetKey(m_number, sort, shown, shown, shown));
}

// Built from the row alone. It can differ from itemSetName: if N2 holds 9 and the list has five
// methods, the combo shows no entry and itemSetName passes -1, while this passes 9.
QString frmActivityReportSetup::storedItemSetName() const
{
    return activityItemSetName(itemSetKey(m_number, qint32(m_row.number(u"N1")), qint32(m_row.number(u"N2")),
                                          qint32(m_row.number(u"N11")), qint32(m_row.number(u"N12"))));
}

// Gives a null QChar when the catalogue has no format for the shown position, so callers must
// allow for that before they use the kind.
QChar frmActivityReportSetup::formatKind() const
{
    const ColumnFormat* format = columnFormat(cboLines(0)->listIndex());
    return format ? QChar(char16_t(format->kind)) : QChar();
}

// Recolours one section, picked by its exact name; an unknown name does nothing. Much of it reads
// the row rather than the controls, so a changed choice must be stored before this is called.
void frmActivityReportSetup::ShowSectionState(const QString& strSection)
{
    if (strSection == u"General Method") {
        const int sort = int(m_row.number(u"N1"));
        // N1 holds the index of the chosen sort button: 0, 1 or 8. Any other value leaves the
        // captions as they are.
        if (sort != 0 && sort != 1 && sort != 8)
            return;
        lblMainSortBy->setText(sort == 1 ? QStringLiteral("Range Selection Method:")
                                         : QStringLiteral("Sort Method / Range Selection Method:"));
        // The format options count only for sort 0 and the ranking controls only for sort 1; with
        // sort 8 both groups are inapplicable.
        const CaptionState format = sort == 0 ? CaptionState::Applicable : CaptionState::Inapplicable;
        showCaptions({lblSetup(2), optSetup(5), optSetup(6), optSetup(7)}, format);
        const CaptionState ranking = sort == 1 ? CaptionState::Applicable : CaptionState::Inapplicable;
        showCaptions({optSetup(17), optSetup(18), optSetup(19), optSetup(20), lblSetup(3), lblSetup(4),
                      lblSetup(15), cboLines(7), cboLines(8), txtRank(0), txtRank(1)},
                     ranking);
    } else if (strSection == u"Include All") {
        // N4 is box 2. While it is set, the narrower boxes 3 to 5 and their options don't apply,
        // but their stored values are kept.
        showCaptions({optSetup(2), optSetup(3), optSetup(4), chkSetup(3), chkSetup(4), chkSetup(5)},
                     m_row.isSet(u"N4") ? CaptionState::Inapplicable : CaptionState::Applicable);
    } else if (strSection == u"Exceptions") {
        // A field that holds nothing is told apart from a real 0: only a stored 0 turns the
        // section off.
        const bool none = m_row.onRow() && !m_row.value(u"N15").isNull() && m_row.number(u"N15") == 0;
        showCaptions({optSetup(9), optSetup(10), optSetup(11), optSetup(12), optSetup(13), optSetup(14),
                      optSetup(15), optSetup(16), txtLines(0), txtLines(1), txtLines(2), txtLines(3),
                      lblSetup(5), lblSetup(6)},
                     none ? CaptionState::Inapplicable : CaptionState::Applicable);
    } else if (strSection == u"Activity Select") {
        const int side = int(m_row.number(u"N28"));
        // The check keeps the list index within 0 to 2: 21 gives the normal caption, 22 the left
        // side, 23 the right side.
        if (side >= 21 && side <= 23)
            cmdActivitySelect->setText(QStringList{QStringLiteral("Normal Activity Select . . ."),
                                                   QStringLiteral("Left Side Activity Select . . ."),
                                                   QStringLiteral("Right Side Activity Select . . .")}
                                           .at(side - 21));
        const ReportSides sides = sidesOfFormat(cboLines(0)->listIndex());
        if (sides != ReportSides::None) {
            const bool comparative = sides == ReportSides::Comparative;
            colour(optSetup(21), comparative ? CaptionState::Inapplicable : CaptionState::Applicable);
            showCaptions({optSetup(22), optSetup(23), optSetup(30), optSetup(31), optSetup(32), optSetup(33),
                          txtDate(2), txtDate(3)},
                         comparative ? CaptionState::Applicable : CaptionState::Inapplicable);
            showCaptions({lblSetup(13), lblSetup(14)},
                         comparative ? CaptionState::Summary : CaptionState::Inapplicable);
            // The member is declared as a plain QWidget and the cast isn't checked, so fraDateLeft
            // has to be built as a group box.
            static_cast<QGroupBox*>(fraDateLeft)
                ->setTitle(comparative ? QStringLiteral(" Comparative Report Left Side Date Range")
                                       : QStringLiteral("Report Date Range"));
        }
        // Runs after the side colours above because kind H overrides them. Other kinds need only
        // the count label, its caption and the button set, as buttons 21 to 23 are already right.
        const QChar kind = formatKind();
        if (kind == u'H') {
            showCaptions(
                {optSetup(21), optSetup(22), optSetup(23), lblSetup(8), lblSetup(10), cmdActivitySelect},
                CaptionState::Inapplicable);
        } else if (!kind.isNull()) {
            colour(lblSetup(8), CaptionState::Summary);
            showCaptions({lblSetup(10), cmdActivitySelect}, CaptionState::Applicable);
        }
    } else if (strSection == u"Dates") {
        // When the option passed as "open" is on, the date box and its label are not in use, so
        // both turn inapplicable.
        const auto bound = [](ui::OptionButton* open, QWidget* box, QLabel* label) {
            colour(box, open->value() ? CaptionState::Inapplicable : CaptionState::Applicable);
            if (label)
                colour(label, open->value() ? CaptionState::Inapplicable : CaptionState::Summary);
        };
        bound(optSetup(26), txtDate(0), lblSetup(11));
        bound(optSetup(28), txtDate(1), lblSetup(12));
        // For a normal format the right side boxes stay inapplicable, as "Activity Select" left
        // them; colouring them here would bring them back.
        if (sidesOfFormat(cboLines(0)->listIndex()) == ReportSides::Comparative) {
            bound(optSetup(30), txtDate(2), lblSetup(13));
            bound(optSetup(32), txtDate(3), lblSetup(14));
        }
        bound(optSetup(24), txtDate(4), nullptr);
    }
}

// Shows the size of one selection set: 0 for the items, 1 for the report classes, 2 for the
// activity types of the side in N28.
void frmActivityReportSetup::ShowSelectionCount(int intWhich)
{
    const auto show = [](const QString& group, QLabel* caption, QCheckBox* box) {
        const finders::SelectionSetState state =
            finders::SelectionSet(shell::session().dbCompany, group).state();
        if (box)
            box->setChecked(state.markedAll);
        // The activity types' marker only counts.
        const qint64 rows = state.chosen + (state.markedAll ? 1 : 0);
        // With a marker and three chosen rows, a set with a check box reads "All Selected", while
        // the activity types, which have none, read "4 Selected".
        caption->setText(box && state.markedAll ? QStringLiteral("All Selected")
                         : rows == 0            ? QStringLiteral("None Selected")
                                                : QStringLiteral("%1 Selected").arg(rows));
    };
    switch (intWhich) {
    case 0:
        show(itemSetName(), lblSetup(0), chkSetup(0));
        break;
    case 1:
        show(activitySetName(ActivitySet::ReportClasses, m_number), lblSetup(1), chkSetup(1));
        break;
    case 2: {
        const int side = int(m_row.number(u"N28"));
        if (side >= 21 && side <= 23)
            show(activitySetName(side == 21   ? ActivitySet::TypesNormal
                                 : side == 22 ? ActivitySet::TypesLeft
                                              : ActivitySet::TypesRight,
                                 m_number),
                 lblSetup(8), nullptr);
        break;
    }
    default:
        break;
    }
}

void frmActivityReportSetup::showSelectionCounts()
{
    for (int which = 0; which < 3; ++which)
        ShowSelectionCount(which);
}

// Reads the controls, not the row, so a base date still being edited counts at once.
FloatingBase frmActivityReportSetup::floatingBase() const
{
    return {.today = optSetup(24)->value(), .date = txtDate(4)->text()};
}

// The labels as of the window's own base date; where that wrote the floating periods again, a period
// list on show is read again.
void frmActivityReportSetup::resolveDateLabels()
{
    DateBoxes boxes;
    for (int box = 0; box < rangeDateBoxCount; ++box)
        boxes[std::size_t(box)] = txtDate(box)->text();
    // The boxes are handed over to be changed in place, which is why the loop below compares them
    // with the text on screen.
    const ResolvedDateLabels resolved = ResolveDateLabels(shell::session().dbCompany, floatingBase(), boxes);
    if (resolved.periodsRewritten)
        refreshPeriodPickList();
    const DateBoxes& labels = resolved.labels;
    for (int box = 0; box < rangeDateBoxCount; ++box) {
        // A date rewritten "m/d/yyyy" is shown and stored so.
        if (txtDate(box)->text() != boxes[std::size_t(box)])
            txtDate(box)->setText(boxes[std::size_t(box)]);
        lblSetup(11 + box)->setText(labels[std::size_t(box)]);
    }
}

// Warns when boxes 4 and 5 are both ticked or box 2 is. It only informs: the choice is already
// stored and stays. It also comes up when another of these boxes is changed while the condition
// still holds.
void frmActivityReportSetup::WarnProxiesAndMembers()
{
    if (!((chkSetup(5)->isChecked() && chkSetup(4)->isChecked()) || chkSetup(2)->isChecked()))
        return;
    ui::beep();
    ui::msgBox(
        QStringLiteral("Caution- both proxies and members are now selected.  If you have proxies and members "
                       "items, figures will double up because members' figures are already added to "
                       "proxys'.  Normally, select one or the other but not both."),
        ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Both Proxies and Members Selected Warning"));
}

void frmActivityReportSetup::optSetup_Click(int index)
{
    if (m_loading.active())
        return;
    if (index >= 21 && index <= 23) {
        // The side must fit the column format: a normal format reports one side, a comparative one two.
        const ReportSides sides = sidesOfFormat(cboLines(0)->listIndex());
        // The refused button is put back and the handler returns before the store below. Clicking
        // 22 under a normal format beeps, selects 21 and never writes 22.
        if (sides == ReportSides::Normal && index != 21) {
            ui::beep();
            optSetup(21)->setValue(true);
            return;
        }
        if (sides == ReportSides::Comparative && index == 21) {
            ui::beep();
            optSetup(22)->setValue(true);
            return;
        }
    }
    // The buttons of a group share one field, which holds the index of the chosen one; button 22
    // is kept as 22. LoadActivityReportSetup finds the button again by that number.
    m_row.store(optionField(index), Value(double(index)));
    if (index == 0 || index == 1 || index == 8) {
        ShowSectionState(QStringLiteral("General Method"));
        // Needs the new sort already in the row. The count comes after it, because the set's name
        // depends on the position the refilled list shows.
        fillSelectBy();
        ShowSelectionCount(0);
    } else if (index >= 21 && index <= 23) {
        ShowSectionState(QStringLiteral("Activity Select"));
        ShowSelectionCount(2);
    } else if (index == 24 || index == 25) {
        HidePickList();
        ShowSectionState(QStringLiteral("Dates"));
        // Switching between today and the typed base date changes what the floating periods count
        // from, so all range labels are worked out again.
        resolveDateLabels();
    } else if (index >= 26) {
        // An open or dated range end changes colours only; the labels depend on the box texts and
        // the base date.
        ShowSectionState(QStringLiteral("Dates"));
    }
}

void frmActivityReportSetup::chkSetup_Click(int index)
{
    if (index == 0 || index == 1) {
        // Boxes 0 and 1 are no fields of the setup row: ticking one marks its whole selection set
        // instead.
        finders::SelectionSet set(shell::session().dbCompany,
                                  index == 0 ? storedItemSetName()
                                             : activitySetName(ActivitySet::ReportClasses, m_number));
        // The marker is removed only where it is: the set's chosen rows stay.
        finders::applyMarkAllBox(set, chkSetup(index), lblSetup(index), finders::SummaryStyle::Counted);
        return;
    }
    const char16_t* fields[] = {u"N4", u"N5", u"N6", u"N7", u"N34"};
    // Valid for boxes 2 to 6 only: box 2 reads the first entry, N4, and box 6 the fifth, N34. A
    // further box needs an entry here. Ticked is stored as -1, cleared as 0.
    m_row.store(fields[index - 2], Value(chkSetup(index)->isChecked() ? -1.0 : 0.0));
    if (index == 2)
        ShowSectionState(QStringLiteral("Include All"));
    if (index >= 2 && index <= 5)
        WarnProxiesAndMembers();
}

void frmActivityReportSetup::cboSelectBy_Click()
{
    const qint32 sort = qint32(m_row.number(u"N1"));
    if (!m_loading.active() && sortMethodCount(sort) > 0)
        m_row.store(sort == 0 ? u"N2" : sort == 1 ? u"N11" : u"N12", Value(double(cboSelectBy->listIndex())));
    // Each method has its own item set, so the count is read again for the method now shown,
    // during a load as well.
    ShowSelectionCount(0);
}

void frmActivityReportSetup::cboOutputType_Click()
{
    store(u"N8", Value(double(cboOutputType->listIndex())));
}

void frmActivityReportSetup::cboLines_Click(int index)
{
    if (m_loading.active())
        return;
    // The column format is not stored here, because columnFormatChange may still ask the user and
    // put the old one back.
    if (index == 0) {
        columnFormatChange();
        return;
    }
    m_row.store(lineField(index), Value(double(cboLines(index)->listIndex())));
    if (index == 4)
        ShowSectionState(QStringLiteral("Exceptions"));
    showUnitsCaption();
}

void frmActivityReportSetup::columnFormatChange()
{
    const int format = cboLines(0)->listIndex();
    // The row still holds the old format, so choosing the same one again resets nothing.
    if (format == int(m_row.number(u"N13")))
        return;
    bool changed = false;
    // Position 0 is what the reset gives, so the question is asked only when one of these five
    // lists would lose a choice. Box 8 is reset as well but doesn't prompt the question.
    for (const int index : {1, 2, 4, 5, 6})
        changed = changed || cboLines(index)->listIndex() != 0;
    if (changed) {
        ui::beep();
        if (ui::msgBox(QStringLiteral(
                           "Changing the Column Format resets five other controls (marked by '*') and the "
                           "activity type selections.  Are you sure you want to continue?"),
                       ui::Buttons::OKCancel, ui::Icon::Exclamation,
                       QStringLiteral("Column Format Change")) != ui::Answer::OK) {
            // Nothing has been stored yet, so N13 still gives the old position. The loading scope
            // keeps cboLines_Click from treating its return as another change.
            const auto loading = m_loading.begin();
            showIndex(cboLines(0), m_row.number(u"N13"));
            return;
        }
    }
    m_row.store(u"N13", Value(double(format)));
    // Written directly, since the lists are reset below while loading is active and their handler
    // stores nothing then.
    for (const char16_t* field : {u"N14", u"N15", u"N16", u"N22", u"N23", u"N35"})
        m_row.store(field, Value(0.0));
    // Kept outside the loading scope, because optSetup_Click ignores a button while loading is
    // active.
    for (const int index : {9, 11, 13, 15})
        optSetup(index)->setValue(true);
    {
        const auto loading = m_loading.begin();
        fillLineLists(format);
        // A list with no entries for this format is left without a selection.
        for (const int index : {1, 2, 4, 5, 6, 8})
            if (cboLines(index)->count() > 0)
                cboLines(index)->setListIndex(0);
    }
    // The side must fit the new format, which cboLines(0) already shows when optSetup_Click checks
    // it: 22, the left side, for a comparative format, otherwise 21.
    optSetup(sidesOfFormat(format) == ReportSides::Comparative ? 22 : 21)->setValue(true);
    ShowSectionState(QStringLiteral("Exceptions"));
    ShowSectionState(QStringLiteral("Activity Select"));
    showUnitsCaption();
}

void frmActivityReportSetup::textChanged(QWidget* box, QStringView field)
{
    if (m_loading.active())
        return;
    QString text;
    // Any box that is not a single-line one is taken to be Text1, so another multi-line box would
    // need its own case.
    if (auto* line = qobject_cast<ui::TextBox*>(box))
        text = line->text();
    else
        text = Text1->text();
    // The number fields keep what the text reads (0 for a text that is no number yet).
    if (field.startsWith(u'N') || field.startsWith(u'D'))
        m_row.store(field, Value(vb::Val(text)));
    else
        m_row.store(field, Value(text));
}

// An empty box or one that reads as zero shows a plain 0 once left, matching the 0 that
// textChanged stores. The cast is unchecked, so only a ui::TextBox may be passed.
void frmActivityReportSetup::numberBoxLostFocus(QWidget* box)
{
    auto* line = static_cast<ui::TextBox*>(box);
    if (vb::Val(line->text()) == 0)
        line->setText(QStringLiteral("0"));
}

// Does nothing before the first setup is loaded, as there is no row yet. The row is written only
// when the date to save differs from the one stored, and the box on screen is not changed.
void frmActivityReportSetup::settleBaseDate()
{
    if (m_loading.active() || !m_row.onRow())
        return;
    const QString saved = savedBaseDate(txtDate(4)->text());
    if (m_row.text(u"S5") != saved)
        m_row.store(u"S5", Value(saved));
}

void frmActivityReportSetup::txtDate_LostFocus(int index)
{
    // Box 4 is the base date. The check works on a copy of the text, and the box is set again only
    // if the check changed it.
    if (index == 4) {
        QString text = txtDate(4)->text();
        CheckBaseDateBox(text);
        if (text != txtDate(4)->text())
            txtDate(4)->setText(text);
    }
    // The floating periods follow the base date, and so do the dates they give.
    resolveDateLabels();
}

} // namespace vesk::reports
