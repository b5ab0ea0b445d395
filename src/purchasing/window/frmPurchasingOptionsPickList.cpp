// The purchasing options window's pick list: the list types and report classes of new lists and the
// time periods of the forecast, in their sorts, found as the user types into the field or the finder,
// chosen by double-click, Enter in the finder or Select. Enter in a field takes its text as Tab does
// (finders::OptionBoxes).

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/OptionPickLists.h"
#include "finders/PickListFind.h"
#include "platform/db/Database.h"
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
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "purchasing/window/frmPurchasingOptions.h"
#include "shell/core/Session.h"

namespace vesk::purchasing {

namespace {

// Serves four fields with one shared finder panel: the list type, the report class, and the start
// and end of the forecast period. Entering a field records its context in the session and fills
// the sort box, and cboPickListSort_Click then builds the rows and shows the panel. Typing only
// moves the current row, while grdPickList_DblClick uses the context to put the chosen row into
// the right box and the options row. m_pickListShown tells the handlers whether the panel is in
// use. buildPickList must run before connectPickList, which wires up the panel it creates.
const QString listTypesContext = QStringLiteral("List Types");
const QString reportClassContext = QStringLiteral("Report Class Select");
// Start and end share the same sorts, but have separate contexts so that a choice goes to the
// right box.
const QString startContext = QStringLiteral("txtDate0");
const QString endContext = QStringLiteral("txtDate1");
// Panel widths in twips, of which 1440 make an inch, before the window's extra width is added.
constexpr int narrowTwips = 1815;
constexpr int wideTwips = 8445;

} // namespace

// The panel gets this window as its parent and is returned so that the caller can place it. The
// other methods here use finder without testing it, so this comes first.
QWidget* frmPurchasingOptions::buildPickList()
{
    finder = new finders::FinderPanel(this);
    finders::makeOptionPickList(*finder, cmdPickListInsert, cmdPickListSize);
    return finder;
}

// Connects the fields, the finder and the buttons to their handlers. Double-click, the Select
// button and Enter in the finder all end in grdPickList_DblClick, so a change to how a choice is
// taken belongs there.
void frmPurchasingOptions::connectPickList()
{
    m_optionBoxes = new finders::OptionBoxes(*this, *finder);
    for (const int index : {200, 201}) {
        m_optionBoxes->add(
            *txt(index), index == 200 ? finders::OptionBox::ListType : finders::OptionBox::ReportClass,
            [this, index] {
                // The panel being visible is not enough, since it may be showing another field's
                // entries. The context must be this field's own.
                return m_pickListShown && shell::session().strPickListContext ==
                                              (index == 200 ? listTypesContext : reportClassContext);
            },
            [this] { grdPickList_DblClick(); });
        ui::onGotFocus(txt(index), [this, index] {
            runHandler([this, index] {
                m_optionBoxes->entered(*txt(index));
                // The sort names are listed in the order of the sorts that pickListSorts returns,
                // because the position in the box is used to pick the sort. The last argument is
                // the row field holding the position to start with.
                if (index == 200)
                    pickListField_GotFocus(listTypesContext, {QStringLiteral("Description")}, u"N11");
                else
                    pickListField_GotFocus(
                        reportClassContext,
                        {QStringLiteral("Description"), QStringLiteral("Category, Description")}, u"N12");
            });
        });
        ui::onKeyUp(txt(index), [this, index](int& keyCode, int) {
            runHandler([&] { txtPickList_KeyUp(index, keyCode); });
        });
    }
    for (const int index : {0, 1}) {
        // A period box supplies its own test for when it is left: leavePeriodBox answers Kept or
        // Refused, where the two boxes above state only their kind.
        m_optionBoxes->add(
            *txtDate(index), [this, index] { return leavePeriodBox(index); },
            [this] { grdPickList_DblClick(); });
        ui::onGotFocus(txtDate(index), [this, index] {
            runHandler([this, index] {
                m_optionBoxes->entered(*txtDate(index));
                pickListField_GotFocus(index == 0 ? startContext : endContext,
                                       {QStringLiteral("Period Name"), QStringLiteral("Type, Start Date"),
                                        QStringLiteral("Type, End Date"), QStringLiteral("Start Date, Type"),
                                        QStringLiteral("End Date, Type")},
                                       u"N23");
            });
        });
        ui::onKeyUp(txtDate(index), [this, index](int& keyCode, int) {
            runHandler([&] { txtDatePickList_KeyUp(index, keyCode); });
        });
    }
    // The as-of date has no entries to pick from, so entering it closes a list left open by
    // another field.
    ui::onGotFocus(txtDate(4), [this] { runHandler([this] { HidePickList(); }); });
    ui::on(this, &finder->cboPickListSort(), &ui::ComboBox::clicked,
           &frmPurchasingOptions::cboPickListSort_Click);
    ui::on(this, &finder->grdPickList(), &ui::DataGrid::DblClick,
           &frmPurchasingOptions::grdPickList_DblClick);
    ui::on(this, cmdPickListInsert, &QPushButton::clicked, &frmPurchasingOptions::grdPickList_DblClick);
    ui::on(this, cmdPickListSize, &QPushButton::clicked, &frmPurchasingOptions::cmdPickListSize_Click);
    ui::TextBox* find = &finder->txtPickListFind();
    // Selects up to 25 characters on entry, so that new typing replaces the previous search.
    ui::onGotFocus(find, [find] { find->setSelection(0, 25); });
    ui::onKeyDown(find, [this](int& keyCode, int) { runHandler([&] { txtPickListFind_KeyDown(keyCode); }); });
    ui::onKeyUp(find, [this](int& keyCode, int) { runHandler([&] { txtPickListFind_KeyUp(keyCode); }); });
}

// The context belongs to the session and not to this window, so it can hold something other than
// these four values. The result is then null, which callers have to test.
const std::vector<finders::OptionPickListSort>* frmPurchasingOptions::pickListSorts() const
{
    const QString& context = shell::session().strPickListContext;
    if (context == listTypesContext)
        return &finders::listTypePickListSorts();
    if (context == reportClassContext)
        return &finders::reportClassPickListSorts();
    if (context == startContext || context == endContext)
        return &finders::timePeriodPickListSorts();
    return nullptr;
}

// A field that takes its value from the pick list: the sorts of its kind, starting with the one the
// options row keeps; choosing the sort builds the pick list.
void frmPurchasingOptions::pickListField_GotFocus(const QString& context,
                                                  const std::vector<QString>& sortNames,
                                                  const char16_t* sortField)
{
    // Set before the sorts are filled, because cboPickListSort_Click finds the sorts and the field
    // through it.
    shell::session().strPickListContext = context;
    ui::ComboBox& sort = finder->cboPickListSort();
    sort.clear();
    for (const QString& name : sortNames)
        sort.addItem(name);
    finder->lblPickListSort().setText(context == listTypesContext     ? QStringLiteral("List Types S&ort")
                                      : context == reportClassContext ? QStringLiteral("Report Class S&ort")
                                                                      : QStringLiteral("Time Period S&ort"));
    const int stored = int(rsOptions.number(sortField));
    // A stored position outside the list falls back to the first sort. With the five period sorts,
    // a stored 7 gives 0.
    sort.setListIndex(stored >= 0 && stored < sort.count() ? stored : 0);
    // Called directly, so that the list is built even when setting the position changed nothing.
    cboPickListSort_Click();
}

void frmPurchasingOptions::cboPickListSort_Click()
{
    const std::vector<finders::OptionPickListSort>* sorts = pickListSorts();
    const finders::OptionPickListSort* sort =
        sorts ? finders::pickListSortAt(*sorts, finder->cboPickListSort().listIndex()) : nullptr;
    // With an unknown context or no sort at that position, the panel stays as it is.
    if (!sort)
        return;
    const QString& context = shell::session().strPickListContext;
    // The periods offered are those of the as-of date chosen now.
    if (context == startContext || context == endContext)
        rebuildFloatingPeriods();
    finders::buildOptionPickList(*finder, *sort);
    // The list opens at the entry the field names (the first period for a date field).
    db::Recordset& rows = finder->datPickList().recordset();
    // The date fields give an empty name, which skips the search below and leaves the list where
    // the build put it.
    const QString named = context == listTypesContext     ? txt(200)->text()
                          : context == reportClassContext ? txt(201)->text()
                                                          : QString();
    if (rows.isOpen() && !named.trimmed().isEmpty()) {
        rows.findFirst(QStringLiteral("[Description] Like ") + finders::QuoteSQLLike(named));
        // When the name is not in the list the first row becomes current, so that a choice made at
        // once has a row to take.
        if (rows.noMatch())
            rows.moveFirst();
        // The search moved the recordset itself, so the data control has to be told before the
        // grid can follow.
        finder->datPickList().repositioned();
    }
    ShowPickList();
}

void frmPurchasingOptions::txtPickList_KeyUp(int index, int&)
{
    // With the list closed, typing moves nothing. With it open only the current row moves, and the
    // typed text is left for the moment the box is left.
    if (!m_pickListShown)
        return;
    db::Recordset& rows = finder->datPickList().recordset();
    if (rows.isOpen() && !txt(index)->text().isEmpty()) {
        finders::findStartingWith(rows, QStringLiteral("[Description]"), txt(index)->text(),
                                  shell::session().strLastFindText);
        finder->datPickList().repositioned();
    }
}

// A period name as the user types it: the first period it begins, else the last one found while typing
// in this window (the first period when none was), without a beep.
void frmPurchasingOptions::txtDatePickList_KeyUp(int index, int&)
{
    if (!m_pickListShown || txtDate(index)->text().isEmpty())
        return;
    db::Recordset& rows = finder->datPickList().recordset();
    if (!rows.isOpen())
        return;
    // Searches the Listing column, the same text that a choice puts into the box. The last match
    // is kept in this window, whereas the search for types and classes keeps its text in the
    // session.
    finders::findAsTyped(rows, QStringLiteral("Listing"), txtDate(index)->text(), strLastPeriodListing);
    finder->datPickList().repositioned();
}

// Reached from txt_LostFocus for boxes 200 and 201. OptionBoxes decides what becomes of the typed
// text.
void frmPurchasingOptions::txtPickList_LostFocus(int index)
{
    m_optionBoxes->left(*txt(index));
}

// Fills the box, reports the choice to OptionBoxes and then stores it, for whichever field the
// context names. It does not depend on a mouse click, as buttons and keys call it too.
void frmPurchasingOptions::grdPickList_DblClick()
{
    db::Recordset& row = finder->datPickList().recordset();
    // An empty list, or a position before the first or after the last row, has no entry to read.
    if (!m_pickListShown || !row.isOpen() || row.bof() || row.eof())
        return;
    const QString& context = shell::session().strPickListContext;
    if (context == listTypesContext || context == reportClassContext) {
        const QString description = row.value(u"Description").orIfNull(Value(QString())).toText();
        if (context == reportClassContext) {
            txt(201)->setText(description);
            m_optionBoxes->chosen(*txt(201));
            rsOptions.store(u"M2", Value(description));
        } else {
            txt(200)->setText(description);
            m_optionBoxes->chosen(*txt(200));
            // The type whose description it is, the first in order of importance.
            db::Recordset type = shell::session().dbCompany.openRecordset(
                QStringLiteral(
                    "SELECT [Importance], [Code] FROM [List Types] WHERE [Description] = ? ORDER BY "
                    "[Importance]"),
                db::RecordsetType::Snapshot, {Value(description)});
            // The importance goes to N13, which showNewListType looks up again on loading, and the
            // code to M1. Both come from the same row so that they describe one type. If no type
            // is found, both keep their earlier values.
            if (!type.eof()) {
                rsOptions.store(u"N13", type.value(0));
                rsOptions.store(u"M1", type.value(1));
            }
        }
        // A choice of type or class brings a widened list back to its narrow size.
        m_pickListWide = false;
        sizePickList();
    } else if (context == startContext || context == endContext) {
        const QString listing = row.value(u"Listing").orIfNull(Value(QString())).toText();
        const int index = context == startContext ? 0 : 1;
        // Taken also where the period then starts after it ends: the other bound is chosen next.
        txtDate(index)->setText(listing);
        m_optionBoxes->chosen(*txtDate(index));
        // A start chosen while the end is empty is the whole period.
        if (index == 0 && txtDate(1)->text().isEmpty()) {
            // The end is filled and stored before the start goes through storePeriodBound, so the
            // captions are worked out once with both bounds in place. The start still counts as
            // the bound moved last.
            txtDate(1)->setText(listing);
            rsOptions.store(u"S2", Value(listing));
        }
        storePeriodBound(index, listing);
    }
}

void frmPurchasingOptions::showPeriodsAsTheyStand()
{
    const QString& context = shell::session().strPickListContext;
    // Builds the list again only if it is open and shows periods. Lists of types and classes do
    // not depend on the as-of date.
    if (m_pickListShown && (context == startContext || context == endContext))
        cboPickListSort_Click();
}

void frmPurchasingOptions::cmdPickListSize_Click()
{
    m_pickListWide = !m_pickListWide;
    sizePickList();
}

void frmPurchasingOptions::txtPickListFind_KeyDown(int& keyCode)
{
    finders::optionFinderKeyDown(*finder, keyCode);
}

// The column searched is that of the sort chosen now. With no sort the name passed is empty. The
// function handed over is what makes a choice from the finder the same as a double-click.
void frmPurchasingOptions::txtPickListFind_KeyUp(int& keyCode)
{
    const std::vector<finders::OptionPickListSort>* sorts = pickListSorts();
    const finders::OptionPickListSort* sort =
        sorts ? finders::pickListSortAt(*sorts, finder->cboPickListSort().listIndex()) : nullptr;
    finders::optionFinderKeyUp(*finder, keyCode, sort ? QString::fromUtf8(sort->searchField) : QString(),
                               [this] { grdPickList_DblClick(); });
}

// The pick list takes the window's extra width, narrow beside the pages or wide over them.
void frmPurchasingOptions::sizePickList()
{
    // The sum is capped at 32767 twips before conversion. The wide list of 8445 therefore stops
    // growing once the extra width passes 24322.
    finder->setFixedWidth(
        ui::twipsToPixels(qMin((m_pickListWide ? wideTwips : narrowTwips) + intWidthGrowth, 32767)));
}

// The width is set before the panel appears, so that it opens at the size chosen last.
void frmPurchasingOptions::ShowPickList()
{
    m_pickListShown = true;
    sizePickList();
    finders::showOptionPickList(*finder, *cmdPickListInsert, *cmdPickListSize, true);
}

// Clearing the flag makes the key and double-click handlers ignore the panel. The session's
// context is left as it is, so it does not show by itself whether a list is open.
void frmPurchasingOptions::HidePickList()
{
    m_pickListShown = false;
    finders::showOptionPickList(*finder, *cmdPickListInsert, *cmdPickListSize, false);
}

} // namespace vesk::purchasing
