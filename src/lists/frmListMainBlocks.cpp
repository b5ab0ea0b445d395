// The list processing window's Block Functions tab: its options, kept in the 'Line Controls' row as
// they are chosen, the item range and report classes that Insert New Lines takes, and the two block
// functions themselves, Insert New Lines and the line sort.

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "finders/OpenGroupSelectWindow.h"
#include "lists/core/InsertNewLines.h"
#include "lists/core/ItemRangeSelection.h"
#include "lists/core/LineControls.h"
#include "lists/core/LineSort.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

// Keeps the tab's controls, one stored settings row and two selection sets in step, and runs the
// two functions from them. connectBlockHandlers wires user actions to handlers that write the row
// through storeLineControl, while LoadLineControls goes the other way and shows the row in the
// controls. PrepareItemRangeSelection turns the stored criterion into a set name and source
// caption and writes both back to the row, where the range handlers find them. Both functions
// store the pending line first, call the core routine under a wait cursor and end a completed run
// with RefreshListBody.
db::Database& company()
{
    return shell::session().dbCompany;
}

// A tick is stored as -1 and a cleared box as 0, the usual database form of a Yes/No value, in 16
// bits.
Value checkBoxValue(const QCheckBox* box)
{
    return Value(qint16(box->isChecked() ? -1 : 0));
}

} // namespace

// Qt emits a check box's clicked signal for the user's action but not for setChecked, so
// LoadLineControls and ShowRangeState can set the boxes without writing to the row again.
void frmListMain::connectBlockHandlers()
{
    using namespace linecontrols;
    ui::on(this, cboLineInsert, &ui::ComboBox::clicked, &frmListMain::cboLineInsert_Click);
    ui::on(this, cboLineSort, &ui::ComboBox::clicked, &frmListMain::cboLineSort_Click);
    // A box stores the state it shows once the user toggled it, by mouse or keyboard.
    for (const auto& [box, field] :
         {std::pair{chkMakeHeadings, MakeHeadings}, std::pair{chkMakePageFeeds, MakePageFeeds},
          std::pair{chkInclude(3), OnlyOnNoList}, std::pair{chkInclude(4), SortHeadings},
          std::pair{chkInclude(5), SortPageFeeds}}) {
        // The handler runs long after this loop has ended, so it captures copies of the pointer
        // and the name, not references to the loop's variables.
        QCheckBox* const toggled = box;
        // A view owns no text: the field name it points to must live as long as the connection.
        const QStringView name = field;
        ui::on(this, toggled, &QCheckBox::clicked,
               [this, toggled, name] { storeLineControl(name, checkBoxValue(toggled)); });
    }
    ui::on(this, chkSelectFullRange, &QCheckBox::clicked, &frmListMain::chkSelectFullRange_Click);
    ui::on(this, chkAllReportClasses, &QCheckBox::clicked, &frmListMain::chkAllReportClasses_Click);
    // An option button chosen by moving onto it with the keys is chosen as by a click.
    for (const auto& [options, field] : {std::pair{&optPosition, Position}, std::pair{&optInclude, Activity},
                                         std::pair{&optDirection, SortDirection}}) {
        const QStringView name = field;
        // The button's index within its array is the stored value: focus on the third button of
        // optPosition stores 2 in Position.
        options->forEach([this, name](int index, ui::OptionButton* option) {
            ui::onGotFocus(option, [this, name, index, option] {
                runHandler([&] {
                    option->setValue(true);
                    storeLineControl(name, Value(qint16(index)));
                });
            });
        });
    }
    // Unlike the three groups above, these buttons store their index on a click, not on receiving
    // the focus.
    optSelection.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked,
               [this, index] { storeLineControl(SortSelection, Value(qint16(index))); });
    });
    ui::on(this, cmdInsertRange, &QPushButton::clicked, &frmListMain::cmdInsertRange_Click);
    ui::on(this, cmdReportClassRange, &QPushButton::clicked, &frmListMain::cmdReportClassRange_Click);
    ui::on(this, cmdInsertNewLines, &QPushButton::clicked, &frmListMain::cmdInsertNewLines_Click);
    ui::on(this, cmdSortLines, &QPushButton::clicked, &frmListMain::cmdSortLines_Click);
}

// Handlers should reach the row through this method, since rsLineControls may be closed between
// two visits to the window.
db::Recordset& frmListMain::lineControls()
{
    // The row closes when the window is left; the controls are used only after it opened again.
    if (!rsLineControls.isOpen())
        rsLineControls = OpenLineControls(company());
    return rsLineControls;
}

void frmListMain::storeLineControl(QStringView field, const Value& value)
{
    // The qualifier is needed: inside the class the bare name finds this method, which hides the
    // free function that writes the field.
    lists::storeLineControl(lineControls(), field, value);
}

void frmListMain::LoadLineControls()
{
    using namespace linecontrols;
    // Opened anew even when a row is still open, so the controls show what is stored now.
    rsLineControls = OpenLineControls(company());
    // A stored index with no button in the array leaves the group as it stands.
    auto choose = [this](ui::ControlArray<ui::OptionButton>& options, QStringView field) {
        const int index = lineControlIndex(rsLineControls, field);
        if (options.contains(index))
            options(index)->setValue(true);
    };
    // The stored index is checked against the combo's entries: with 5 entries, 0 to 4 are taken
    // and anything else leaves the combo alone.
    const int criterion = lineControlIndex(rsLineControls, InsertCriterion);
    if (criterion >= 0 && criterion < cboLineInsert->count())
        cboLineInsert->setListIndex(criterion);
    // Works from the criterion in the row, not from the combo, so it also runs when the stored
    // index matched no entry.
    PrepareItemRangeSelection();
    chkMakeHeadings->setChecked(lineControlSet(rsLineControls, MakeHeadings));
    chkMakePageFeeds->setChecked(lineControlSet(rsLineControls, MakePageFeeds));
    choose(optPosition, Position);
    ShowRangeState(ReportClassSetName, 1, chkAllReportClasses);
    choose(optInclude, Activity);
    chkInclude(3)->setChecked(lineControlSet(rsLineControls, OnlyOnNoList));
    const int sortKey = lineControlIndex(rsLineControls, SortKey);
    if (sortKey >= 0 && sortKey < cboLineSort->count())
        cboLineSort->setListIndex(sortKey);
    chkInclude(4)->setChecked(lineControlSet(rsLineControls, SortHeadings));
    chkInclude(5)->setChecked(lineControlSet(rsLineControls, SortPageFeeds));
    choose(optDirection, SortDirection);
    choose(optSelection, SortSelection);
}

void frmListMain::ShowSelectionCount(const QString& varGroupName, int intLabelIndex)
{
    lblSelections(intLabelIndex)->setText(SelectionCountText(company(), varGroupName));
}

void frmListMain::ShowRangeState(const QString& setName, int labelIndex, QCheckBox* fullRange)
{
    // The box is ticked from what the set holds, so a set completed item by item shows as the full
    // range too.
    const bool whole = SetHoldsWholeRange(company(), setName);
    fullRange->setChecked(whole);
    if (whole)
        lblSelections(labelIndex)->setText(QStringLiteral("All Selected"));
    else
        ShowSelectionCount(setName, labelIndex);
}

// The item range of the chosen criterion: its set and what it is chosen from, stored in the row, and
// whether the set holds the whole range.
void frmListMain::PrepareItemRangeSelection()
{
    using namespace linecontrols;
    db::Recordset& row = lineControls();
    // A criterion without an item range ends the method here, leaving the row, the caption and the
    // label as they were.
    const std::optional<ItemRangeSelection> range =
        GetItemRangeSelection(lineControlIndex(row, InsertCriterion), {});
    if (!range)
        return;
    // Set name and caption go in under one update, so the row never pairs one criterion's set with
    // another's source.
    row.edit();
    row.setValue(SetName, Value(range->setName));
    row.setValue(SourceCaption, Value(range->sourceCaption));
    row.update();
    // Kept for the message InsertNewLines shows when the set is empty.
    m_rangeSourceCaption = range->sourceCaption;
    ShowRangeState(range->setName, 0, chkSelectFullRange);
}

void frmListMain::cboLineInsert_Click()
{
    const int index = cboLineInsert->listIndex();
    // Choosing the entry already stored changes nothing, so the range is not prepared again.
    if (index == lineControlIndex(lineControls(), linecontrols::InsertCriterion))
        return;
    storeLineControl(linecontrols::InsertCriterion, Value(qint16(index)));
    PrepareItemRangeSelection();
}

void frmListMain::cboLineSort_Click()
{
    storeLineControl(linecontrols::SortKey, Value(qint16(cboLineSort->listIndex())));
}

void frmListMain::chkSelectFullRange_Click()
{
    const QString setName = lineControls().value(linecontrols::SetName).orIfNull(Value(QString())).toText();
    SetWholeRange(company(), setName, chkSelectFullRange->isChecked());
    // Reads the set back after the change, so box and label follow the stored selection rather
    // than the click.
    ShowRangeState(setName, 0, chkSelectFullRange);
}

void frmListMain::chkAllReportClasses_Click()
{
    SetWholeRange(company(), ReportClassSetName, chkAllReportClasses->isChecked());
    ShowRangeState(ReportClassSetName, 1, chkAllReportClasses);
}

void frmListMain::cmdInsertRange_Click()
{
    const db::Recordset& row = lineControls();
    OpenLineGroupSelect(row.value(linecontrols::SetName).orIfNull(Value(QString())).toText(),
                        row.value(linecontrols::SourceCaption).orIfNull(Value(QString())).toText());
}

void frmListMain::cmdReportClassRange_Click()
{
    OpenLineGroupSelect(ReportClassSetName, ReportClassSource);
}

void frmListMain::OpenLineGroupSelect(const QString& varGroup, const QString& varSourceObject)
{
    // The check answers through its second argument, where -1 means the window may not be opened.
    qint16 refused = 0;
    shell::CheckWindowAllowed(QStringLiteral("Group Selection Window"), refused);
    if (refused == -1)
        return;
    // Coming back, the window returns to the list it shows.
    setTag(QStringLiteral("frmListMain"));
    if (onHeader())
        lblSelectCombo->setText(txtCombo->text());
    finders::OpenGroupSelectWindow(Value(varGroup), Value(varSourceObject));
}

void frmListMain::cmdInsertNewLines_Click()
{
    // The posted check is made here and not in the InsertNewLines method, so another caller of
    // that method has to make it first.
    if (listIsPosted()) {
        ui::beep();
        ui::msgBox(
            QStringLiteral(
                "New lines cannot be added to posted lists.  Add lines to a copy of this list instead."),
            ui::Buttons::OK, ui::Icon::Information, QStringLiteral("List Function Not Allowed"));
        return;
    }
    InsertNewLines();
}

void frmListMain::InsertNewLines()
{
    storePendingLine();
    // Brings the set name and caption in the row up to date before the options are read from it.
    PrepareItemRangeSelection();
    const InsertNewLinesOptions options = readInsertNewLinesOptions(lineControls());
    // Where the lines go, and the line the grid stands on meanwhile.
    InsertPlace place;
    std::optional<qint32> shownLine;
    // Positions count from 0 and line numbers from 1. On position 4 of 10 lines, option 2 inserts
    // above position 4; option 3 inserts above position 5 and later looks for line number 6.
    const qint32 current = currentLinePosition();
    if (lngLineCount >= 1) {
        switch (lineControlIndex(lineControls(), linecontrols::Position)) {
        case 0:
            place.abovePosition = 0;
            shownLine = 0;
            break;
        case 2:
            if (current >= 0)
                place.abovePosition = current;
            break;
        case 3:
            // On the last line there is no line below to insert above, so place keeps its default,
            // as it does for an empty list.
            if (current >= 0 && current + 1 != lngLineCount) {
                place.abovePosition = current + 1;
                shownLine = current + 1;
            }
            break;
        default:
            break;
        }
    }
    InsertResult result;
    {
        // The block ends the wait cursor before a message box opens.
        const ui::Hourglass wait;
        result = lists::InsertNewLines(company(), currentList(), txtReportClass->text(), options, place);
    }
    // Tested before the grid is moved, so an empty item range leaves the user on the same line.
    if (result.outcome == InsertOutcome::NoItemRange) {
        ui::beep();
        ui::msgBox(QStringLiteral("No ") + m_rangeSourceCaption +
                       QStringLiteral(" are selected so no lines can be added!"),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("No Selection Group"));
        return;
    }
    if (shownLine)
        datLists->findFirst(QStringLiteral("[Actual Line Number] = ") + QString::number(*shownLine + 1));
    if (result.outcome == InsertOutcome::NoReportClasses) {
        ui::beep();
        ui::msgBox(QStringLiteral("No report classes are selected so no lines can be added!"),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("No Report Classes Selected"));
        return;
    }
    ui::beep();
    ui::msgBox(InsertNewLinesSummary(result.counts), ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("New List Lines Added"));
    // Renumbers and reloads the lines and sets lngLineCount, so the test that follows uses the new
    // count.
    RefreshListBody();
    if (lngLineCount > 0)
        datLists->moveFirst();
}

void frmListMain::cmdSortLines_Click()
{
    if (lngLineCount <= 1) {
        ui::beep();
        return;
    }
    if (refusePostedList(QStringLiteral(
            "Lines cannot be sorted in posted lists.  Sort lines in a copy of this list instead.")))
        return;
    // Without a key chosen there is nothing to sort by.
    if (cboLineSort->listIndex() < 0) {
        ui::beep();
        return;
    }
    // Comes after the refusals above, so a refused sort stores nothing.
    storePendingLine();
    const ListKey list = currentList();
    // The range is in line numbers with both ends included: 12 lines give 1 to 12. Any direction
    // other than button 0 sorts descending.
    LineSortOptions options{.key = cboLineSort->listIndex(),
                            .descending = !optDirection(0)->value(),
                            .range = {.first = 1, .last = lngLineCount},
                            .makeHeadings = lineControlSet(lineControls(), linecontrols::SortHeadings),
                            .makePageFeeds = lineControlSet(lineControls(), linecontrols::SortPageFeeds)};
    // A marked block replaces the whole-list range. Without one, OK keeps the whole list and any
    // other answer leaves the order untouched, though the pending line is already stored.
    if (optSelection(1)->value()) {
        if (const std::optional<LineRange> block = markedBlock(company(), list))
            options.range = *block;
        else if (ui::msgBox(
                     QStringLiteral("The sort 'marked block only' option is selected but there is no marked "
                                    "block.  Do you want to sort the entire list instead?"),
                     ui::Buttons::OKCancel, ui::Icon::Question,
                     QStringLiteral("No Sort Range Selected")) != ui::Answer::OK)
            return;
    }
    {
        const ui::Hourglass wait;
        SortListLines(company(), list, options);
    }
    RefreshListBody();
}

} // namespace vesk::lists
