// The list-making options window's captions and choosers as the current choices make them: grey where an
// option does not apply, black where it does, a set summary blue; the criteria combo filled for the
// item source; the set boxes shown only where they apply.

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include "lists/core/ItemRangeSelection.h"
#include "lists/core/ListBuildingOptions.h"
#include "lists/frmListMakingOptions.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"

namespace vesk::lists {

namespace {

using finders::CaptionState;
using finders::showCaptions;

CaptionState applies(bool applicable)
{
    return applicable ? CaptionState::Applicable : CaptionState::Inapplicable;
}

// The position in this array is what N4 is matched against, so reordering the entries would change
// the meaning of rows already stored.
const char* const listOrderCaptions[] = {"Serial #", "List ID", "Date/ Serial #", "Report Class/ Ser. #",
                                         "Title/ Serial #"};

} // namespace

// The section names are matched by their exact text; any other name changes nothing.
void frmListMakingOptions::ShowControlStates(const QString& section)
{
    if (section == u"Item Sources")
        showItemSources();
    else if (section == u"Item Types Included")
        showItemTypesIncluded();
    else if (section == u"Target Lists")
        showTargetLists();
    else if (section == u"Column Settings")
        showColumnSettings();
}

void frmListMakingOptions::showItemSources()
{
    // A source number other than these four leaves the tab as it was last shown.
    const int source = int(rsOptions.number(u"N2"));
    if (source != SourceSelectedItems && source != SourceSelectedLists && source != SourceCurrentList &&
        source != SourceNone)
        return;
    const bool chosen = source == SourceSelectedItems || source == SourceSelectedLists;
    // The item types apply to every source that makes lines.
    showCaptions({opt(100), opt(101), opt(102), opt(103), opt(104), opt(105), opt(106), opt(107), opt(108),
                  chk(105), chk(106), fra(16)},
                 applies(source != SourceNone));
    // The list wording also stands for the current list and for no source, where showCaptions then
    // greys it.
    fra(15)->setTitle(source == SourceSelectedItems ? QStringLiteral("Item Selection Criteria")
                                                    : QStringLiteral("List Selection Criteria"));
    cmd(100)->setText(source == SourceSelectedItems ? QStringLiteral("Item Range . . .")
                                                    : QStringLiteral("List Range . . ."));
    showCaptions({fra(15), lbl(100), cmd(100), chk(100), fra(17), cmd(101)}, applies(chosen));
    chk(100)->setVisible(chosen);
    chk(101)->setVisible(chosen);
    cbo(100)->setVisible(chosen);
    // Without a selection to describe, the summaries are emptied and the hidden combo keeps its
    // old entries; it is refilled when a choosing source is shown again.
    if (!chosen) {
        lblSelections(0)->clear();
        lblSelections(1)->clear();
        return;
    }
    QStringList entries;
    if (source == SourceSelectedItems)
        for (const QString& caption : itemSortCaptions())
            entries << caption;
    else
        for (const char* caption : listOrderCaptions)
            entries << QString::fromUtf8(caption);
    // The same combo serves both sources, so it is emptied first. Item sorts are kept in N3 and
    // list orders in N4, so switching the source does not lose the other's position.
    cbo(100)->clear();
    for (const QString& entry : entries)
        cbo(100)->addItem(entry);
    const int position = int(rsOptions.number(source == SourceSelectedItems ? u"N3" : u"N4"));
    // Out of range shows no entry rather than a wrong one: with the five list orders, 4 selects
    // the last and 5 gives -1.
    cbo(100)->setListIndex(position >= 0 && position < cbo(100)->count() ? position : -1);
    ShowSelectionSummary(100);
    ShowSelectionSummary(101);
    showCaptions({lblSelections(0), lblSelections(1)}, CaptionState::Summary);
}

// Box 105 is left out of the captions it governs, since it must stay readable as the way back to
// choosing types.
void frmListMakingOptions::showItemTypesIncluded()
{
    // Every item, whatever its activity: the choices below do not apply.
    showCaptions(
        {opt(100), opt(101), opt(102), opt(103), opt(104), opt(105), opt(106), opt(107), opt(108), chk(106)},
        applies(!chk(105)->isChecked()));
}

void frmListMakingOptions::showTargetLists()
{
    const int target = int(rsOptions.number(u"N10"));
    if (target == TargetNewList || target == TargetCurrentList || target == TargetSelectedLists) {
        // List type and report class describe a list about to be made, so they apply to the new
        // list alone.
        showCaptions({fra(201), txt(200), fra(208), txt(201)}, applies(target == TargetNewList));
        const bool selected = target == TargetSelectedLists;
        showCaptions({fra(203), cmd(200)}, applies(selected));
        chk(200)->setVisible(selected);
        if (selected) {
            ShowSelectionSummary(200);
            showCaptions({lblSelections(2)}, CaptionState::Summary);
        } else {
            // Emptied when lists are not being selected, so that no summary of an earlier choice
            // remains.
            lblSelections(2)->clear();
        }
        showCaptions({chk(204), chk(205)}, applies(target != TargetNewList));
    }
    // Stands outside the test above, so it is settled for any stored number; 0 counts as no target
    // and greys the box.
    showCaptions({chk(203)}, applies(target != 0 && target != TargetNewList));
    const bool newList = opt(200)->value();
    // The description choices apply to a new list, or to existing ones once box 204 is checked.
    // The single button greyed below belongs to this group, so the group has to be coloured first.
    showCaptions({fra(20), opt(203), opt(204), opt(205), txt(202)},
                 applies(newList || chk(204)->isChecked()));
    // A new list has no date of its own to keep.
    if (newList)
        showCaptions({opt(204)}, CaptionState::Inapplicable);
}

void frmListMakingOptions::showColumnSettings()
{
    // Combo and text box share an index. The operation is recognised by its caption, so a reworded
    // combo entry must be reworded here too, or its text box would show as applicable.
    for (int index = 300; index <= 302; ++index) {
        const QString operation = cbo(index)->currentText();
        const bool none = operation == u"No changes" ||
                          (index == 302 && operation == u"Setting them to quantity times cost/price");
        showCaptions({txt(index)}, applies(!none));
    }
}

} // namespace vesk::lists
