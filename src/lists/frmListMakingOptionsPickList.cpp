// The list-making options window's pick list: the list types for the type of new lists and the report
// classes for their report class, in their sorts, found as the user types into the box or the finder,
// chosen by double-click, Enter in the finder or Select. Enter in a box takes its text as Tab does
// (finders::OptionBoxes).

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/OptionPickLists.h"
#include "finders/PickListFind.h"
#include "lists/frmListMakingOptions.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextColour.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

// The session's strPickListContext holds one of these two strings and so says which box the list
// serves: 200 for list types, 201 for report classes. The handlers compare against it before they
// act.
const QString listTypesContext = QStringLiteral("List Types");
const QString reportClassContext = QStringLiteral("Report Class Select");
// 1815 / 15 gives 121 pixels and 8445 / 15 gives 563, both without remainder, which the comparison
// in cmdPickListSize_Click relies on.
constexpr int narrowTwips = 1815;
constexpr int wideTwips = 8445;
constexpr int twipsPerPixel = 15;

// Any context but the list types gets the report class sorts, so callers rule out foreign contexts
// first.
const std::vector<finders::OptionPickListSort>& sortsOf(const QString& context)
{
    return context == listTypesContext ? finders::listTypePickListSorts()
                                       : finders::reportClassPickListSorts();
}

} // namespace

QWidget* frmListMakingOptions::buildPickList()
{
    finder = new finders::FinderPanel(this);
    finders::makeOptionPickList(*finder, cmdPickListInsert, cmdPickListSize);
    // Hiding dereferences the finder and both buttons, so it has to follow their making. The pick
    // list is not yet marked as shown, so no frame is resized.
    HidePickList();
    return finder;
}

void frmListMakingOptions::connectPickList()
{
    m_optionBoxes = new finders::OptionBoxes(*this, *finder);
    for (const int index : {200, 201}) {
        m_optionBoxes->add(
            *txt(index), index == 200 ? finders::OptionBox::ListType : finders::OptionBox::ReportClass,
            [this, index] {
                // A shown list is not enough: it may have been built for the other box, and its
                // row would then be the wrong kind of choice.
                return m_pickListShown && shell::session().strPickListContext ==
                                              (index == 200 ? listTypesContext : reportClassContext);
            },
            [this, index] { choosePickListRow(index); });
        ui::onGotFocus(txt(index),
                       [this, index] { runHandler([this, index] { txtPickList_GotFocus(index); }); });
        ui::onLostFocus(txt(index),
                        [this, index] { runHandler([this, index] { txtPickList_LostFocus(index); }); });
        ui::onKeyUp(txt(index), [this, index](int& keyCode, int) {
            runHandler([&] { txtPickList_KeyUp(index, keyCode); });
        });
    }
    ui::on(this, &finder->cboPickListSort(), &ui::ComboBox::clicked,
           &frmListMakingOptions::cboPickListSort_Click);
    ui::on(this, &finder->grdPickList(), &ui::DataGrid::DblClick,
           &frmListMakingOptions::grdPickList_DblClick);
    // Select shares the double-click handler, so both choose the current row in the same way.
    ui::on(this, cmdPickListInsert, &QPushButton::clicked, &frmListMakingOptions::grdPickList_DblClick);
    ui::on(this, cmdPickListSize, &QPushButton::clicked, &frmListMakingOptions::cmdPickListSize_Click);
    ui::TextBox* find = &finder->txtPickListFind();
    ui::onKeyDown(find, [this](int& keyCode, int) { runHandler([&] { txtPickListFind_KeyDown(keyCode); }); });
    ui::onKeyUp(find, [this](int& keyCode, int) { runHandler([&] { txtPickListFind_KeyUp(keyCode); }); });
}

void frmListMakingOptions::txtPickList_GotFocus(int index)
{
    m_optionBoxes->entered(*txt(index));
    QString& context = shell::session().strPickListContext;
    // The context has to be set before the sort is applied, because cboPickListSort_Click picks
    // its table of sorts by it.
    context = index == 200 ? listTypesContext : reportClassContext;
    ui::ComboBox& sort = finder->cboPickListSort();
    // The combo's positions index the table from sortsOf, so entries added here must keep that
    // table's order.
    sort.clear();
    sort.addItem(QStringLiteral("Description"));
    if (index == 201)
        sort.addItem(QStringLiteral("Category, Description"));
    finder->lblPickListSort().setText(index == 200 ? QStringLiteral("List Types S&ort")
                                                   : QStringLiteral("Report Class S&ort"));
    // The first sort as the options row keeps it; setting it builds the pick list.
    const int stored = int(rsOptions.number(index == 200 ? u"N11" : u"N12"));
    // A stored number outside the combo falls back to the first sort. With the two report class
    // entries, 1 is kept, while 2 or -1 becomes 0.
    sort.setListIndex(stored >= 0 && stored < sort.count() ? stored : 0);
    cboPickListSort_Click();
    // The pick list stands on the box's choice.
    db::Recordset& rows = finder->datPickList().recordset();
    // An empty box has nothing to look for, so the list stays where the build left it.
    if (rows.isOpen() && !txt(index)->text().isEmpty()) {
        rows.findFirst(QStringLiteral("[Description] = ") + finders::QuoteSQLText(Value(txt(index)->text())));
        finder->datPickList().repositioned();
    }
}

// Leaves the list as it stands when the context belongs to neither box or the combo's position has
// no sort.
void frmListMakingOptions::cboPickListSort_Click()
{
    const QString& context = shell::session().strPickListContext;
    if (context != listTypesContext && context != reportClassContext)
        return;
    const finders::OptionPickListSort* sort =
        finders::pickListSortAt(sortsOf(context), finder->cboPickListSort().listIndex());
    if (!sort)
        return;
    finders::buildOptionPickList(*finder, *sort);
    ShowPickList();
}

// The field the finder's search goes by, which follows the chosen sort, unlike typing in the box
// itself. It is empty when the context or the sort is not one of this window's.
QString frmListMakingOptions::pickListSearchField() const
{
    const QString& context = shell::session().strPickListContext;
    if (context != listTypesContext && context != reportClassContext)
        return {};
    const finders::OptionPickListSort* sort =
        finders::pickListSortAt(sortsOf(context), finder->cboPickListSort().listIndex());
    return sort ? QString::fromUtf8(sort->searchField) : QString();
}

void frmListMakingOptions::txtPickList_KeyUp(int index, int&)
{
    // Typing moves the list only while it is shown; the text itself is settled when the box is
    // left.
    if (!m_pickListShown)
        return;
    db::Recordset& rows = finder->datPickList().recordset();
    // The box finds by the description, whatever the sort.
    if (rows.isOpen() && !txt(index)->text().isEmpty()) {
        finders::findStartingWith(rows, QStringLiteral("[Description]"), txt(index)->text(),
                                  shell::session().strLastFindText);
        finder->datPickList().repositioned();
    }
}

void frmListMakingOptions::txtPickList_LostFocus(int index)
{
    m_optionBoxes->left(*txt(index));
}

// Also reached from Select and from the finder, neither of which names a box, so the context
// decides which one receives the row.
void frmListMakingOptions::grdPickList_DblClick()
{
    const QString& context = shell::session().strPickListContext;
    if (context == listTypesContext)
        choosePickListRow(200);
    else if (context == reportClassContext)
        choosePickListRow(201);
}

// Does nothing unless the list is shown and stands on a row. A report class is stored in M2 by its
// description alone; a list type is looked up again, for its Importance (N13) and Code (M1).
void frmListMakingOptions::choosePickListRow(int index)
{
    db::Recordset& row = finder->datPickList().recordset();
    if (!m_pickListShown || !row.isOpen() || row.bof() || row.eof())
        return;
    // A null description becomes an empty text, so that the box and the query get a text in either
    // case.
    const QString description = row.value(u"Description").orIfNull(Value(QString())).toText();
    txt(index)->setText(description);
    m_optionBoxes->chosen(*txt(index));
    if (index == 201) {
        store(u"M2", Value(description));
        return;
    }
    // The type whose description it is, the first in order of importance.
    db::Recordset type = shell::session().dbCompany.openRecordset(
        QStringLiteral(
            "SELECT [Importance], [Code] FROM [List Types] WHERE [Description] = ? ORDER BY [Importance]"),
        db::RecordsetType::Snapshot, {Value(description)});
    // Only the first match counts: if two types share the description with importances 2 and 5, 2
    // goes to N13 with that row's code to M1. Without a match nothing is stored.
    if (type.eof())
        return;
    store(u"N13", Value(type.value(0).orIfNull(Value(0.0)).toDouble()));
    store(u"M1", type.value(1));
}

void frmListMakingOptions::cmdPickListSize_Click()
{
    // The list opens at 161 pixels, which is 2415 twips and below 8445, so the first click widens
    // it to 563. That is exactly 8445, no longer less, so the next click narrows it to 121.
    const int width = finder->width() * twipsPerPixel < wideTwips ? wideTwips : narrowTwips;
    finder->setFixedWidth(width / twipsPerPixel);
}

void frmListMakingOptions::txtPickListFind_KeyDown(int& keyCode)
{
    finders::optionFinderKeyDown(*finder, keyCode);
}

void frmListMakingOptions::txtPickListFind_KeyUp(int& keyCode)
{
    // Enter is given the double-click handler as its action, so a choice made in the finder takes
    // the same path as one made in the grid.
    finders::optionFinderKeyUp(*finder, keyCode, pickListSearchField(), [this] { grdPickList_DblClick(); });
}

void frmListMakingOptions::ShowPickList()
{
    // Taken before the flag is set: each change of sort comes through here again, and the frame
    // must grow only when the list was hidden.
    const bool wasShown = m_pickListShown;
    m_pickListShown = true;
    // 121 + 40 gives 161 pixels. It is set before the frame grows by the finder's width, and it
    // also brings a widened list back to this width on a new sort.
    finder->setFixedWidth(narrowTwips / twipsPerPixel + 40);
    finders::showOptionPickList(*finder, *cmdPickListInsert, *cmdPickListSize, true);
    // The window grows by the pick list, so that the tabs keep their room.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && !wasShown)
        frame->resize(frame->width() + finder->width(), frame->height());
}

void frmListMakingOptions::HidePickList()
{
    // The flag is tested before it is cleared, so that hiding a list already hidden leaves the
    // frame alone.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()); frame && m_pickListShown)
        frame->resize(frame->width() - finder->width(), frame->height());
    m_pickListShown = false;
    finders::showOptionPickList(*finder, *cmdPickListInsert, *cmdPickListSize, false);
}

} // namespace vesk::lists
