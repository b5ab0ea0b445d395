// New List Options' pick list: the list types, report classes or model lists it shows for the entry
// the user is on, the find box, and what choosing a row stores.

#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderEvents.h"
#include "finders/FinderPanel.h"
#include "finders/ListPickList.h"
#include "finders/OptionPickLists.h"
#include "finders/PickListFind.h"
#include "finders/SelectionWindow.h"
#include "finders/TablePickList.h"
#include "lists/core/NewListSetup.h"
#include "lists/frmNewListOptions.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextColour.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

const QString listTypesContext = QStringLiteral("List Types");
const QString reportClassContext = QStringLiteral("Report Class Select");
const QString modelListContext = QStringLiteral("Model List Select");

// The fields the find box searches, by sort, for each pick list.
const char* const reportClassFields[] = {"[Description]", "[Category]"};
const char* const modelListFields[] = {"[Combo Number]", "[ID]", "[Date]", "[RC Description]", "[Title]"};

} // namespace

// Refills the pick list for whichever context the session's strPickListContext names; in a context
// other than these three the panel is left as it is.
void frmNewListOptions::cboPickListSort_Click()
{
    const int sort = finder->cboPickListSort().listIndex();
    const QString& context = shell::session().strPickListContext;
    if (context == listTypesContext || context == reportClassContext) {
        const bool types = context == listTypesContext;
        // List types take their find text from txt(0) and report classes from txt(1). It goes
        // through QuoteSQLLike first, so that what the user typed can stand inside a criterion.
        QString find = finders::QuoteSQLLike(txt(types ? 0 : 1)->text());
        finders::SetTablePickList(*finder, finders::FinderWindow::NewListOptions,
                                  types ? QStringLiteral("List Types") : QStringLiteral("Report Classes"),
                                  types ? QStringLiteral("71.txt(0)") : QStringLiteral("71.txt(1)"), find);
        ShowPickList();
    } else if (context == modelListContext) {
        ShowPickList();
        finder->lblPickListSort().setText(QStringLiteral("List S&ort"));
        finder->cmdPickListEdit().setText(QString());
        finders::SetListPickList(*finder, {.window = finders::FinderWindow::NewListOptions,
                                           .sortIndex = sort,
                                           .modelList = lblModelID->text()});
        // The sort chosen is remembered for the next time the model lists are shown.
        try {
            // The entry's setting has to be in place before edit(), because the value is written
            // to the current row of rsEntrySettings. A RuntimeError here is swallowed: the sort is
            // then not remembered, but the list is still shown.
            finders::EnsureEntrySetting(QStringLiteral("71.cboPickListSortTitle"));
            db::Recordset& settings = shell::session().rsEntrySettings;
            settings.edit();
            settings.setValue(u"Pick List Sort", Value(qint16(sort)));
            settings.update();
        } catch (const RuntimeError&) {
        }
        ShowPickList();
    }
}

// Stores the current row in the place that the context decides. The find box runs this too,
// through the callback in txtPickListFind_KeyUp, so it can't assume a mouse click.
void frmNewListOptions::grdPickList_DblClick()
{
    const QString& context = shell::session().strPickListContext;
    db::Recordset& row = finder->datPickList().recordset();
    // An empty list, or a cursor before the first or after the last row, gives nothing to choose.
    if (!row.isOpen() || row.bof() || row.eof())
        return;
    if (context == listTypesContext) {
        // A Null description is stored as an empty text.
        const QString description = row.value(u"Description").orIfNull(Value(QString())).toText();
        txt(0)->setText(description);
        m_optionBoxes->chosen(*txt(0));
        storeListType(description);
    } else if (context == reportClassContext) {
        const QString description = row.value(u"Description").orIfNull(Value(QString())).toText();
        txt(1)->setText(description);
        m_optionBoxes->chosen(*txt(1));
        storeSetting(u"M3", Value(description));
    } else if (context == modelListContext) {
        // N15 holds the number of the model slot being filled. A number outside FirstModelSlot to
        // LastModelSlot has no field to write to, so nothing is stored.
        const int slot = setting(u"N15");
        if (slot < FirstModelSlot || slot > LastModelSlot)
            return;
        storeSetting(modelSlotField(slot), Value(double(row.value(u"List Counter").toLong())));
        // The settings are loaded again after the write, because the chosen model list went into
        // the stored field and not into a control.
        LoadNewListSettings();
    } else {
        return;
    }
    // Reached when a choice was stored: a widened list returns to its normal width.
    m_pickListWidth = pickListNormalWidth;
}

void frmNewListOptions::cmdPickListSize_Click()
{
    // Any width below the wide one becomes wide, and the wide one becomes normal, so repeated
    // clicks alternate between the two.
    m_pickListWidth = m_pickListWidth < pickListWideWidth ? pickListWideWidth : pickListNormalWidth;
}

// Puts the list's cursor on the row whose List Counter is the number in lblModelID. A text that is
// empty or not a number converts to 0, so counter 0 is searched for.
void frmNewListOptions::locateModelList()
{
    ui::DataControl& rows = finder->datPickList();
    if (!m_pickListShown || !rows.recordset().isOpen())
        return;
    rows.recordset().findFirst(QStringLiteral("[List Counter] = ") +
                               QString::number(lblModelID->text().toInt()));
    // The recordset was moved directly, so the data control has to be told.
    rows.repositioned();
}

// The sort is checked against the array of its own context: sort 2 means [Date] for model lists,
// but is out of range for report classes and gives an empty name. So does -1, when no sort is
// selected.
QString frmNewListOptions::pickListSearchField() const
{
    const QString& context = shell::session().strPickListContext;
    const int sort = finder->cboPickListSort().listIndex();
    if (context == listTypesContext)
        return QStringLiteral("[Description]");
    if (context == reportClassContext && sort >= 0 && sort < int(std::size(reportClassFields)))
        return QString::fromLatin1(reportClassFields[sort]);
    if (context == modelListContext && sort >= 0 && sort < int(std::size(modelListFields)))
        return QString::fromLatin1(modelListFields[sort]);
    return {};
}

void frmNewListOptions::ShowPickList()
{
    // Showing a list also undoes an earlier widening by cmdPickListSize_Click.
    m_pickListWidth = pickListNormalWidth;
    m_pickListShown = true;
    for (QWidget* control : std::initializer_list<QWidget*>{&finder->cmdPickListEdit(), cmdPickListInsert,
                                                            cmdPickListSize, &finder->cboPickListSort()})
        ui::setTextColour(control, Qt::black);
}

void frmNewListOptions::HidePickList()
{
    // While this is false, locateModelList leaves the recordset alone.
    m_pickListShown = false;
    for (QWidget* control :
         std::initializer_list<QWidget*>{&finder->cmdPickListEdit(), cmdPickListInsert, cmdPickListSize})
        ui::setTextColour(control, QColor(128, 128, 128));
}

void frmNewListOptions::txtPickListFind_GotFocus()
{
    // Selects up to 25 characters from the start, so that typing replaces the previous find text.
    finder->txtPickListFind().setSelection(0, 25);
}

void frmNewListOptions::txtPickListFind_KeyDown(int& keyCode, int)
{
    finders::stepWithArrowKey(finder->datPickList(), keyCode);
}

void frmNewListOptions::txtPickListFind_KeyUp(int& keyCode, int)
{
    // The callback lets the find box choose a row exactly as a double click does.
    finders::findBoxKeyUp(*finder, keyCode, pickListSearchField(), [this] { grdPickList_DblClick(); });
}

} // namespace vesk::lists
