/*
 * Switches a finder panel on and off, lays it out for a lookup field, and moves it to the row a
 * typed text names. A layout runs from the sort choice: fillSortChoice selects the remembered
 * sort, the resulting Click lays the finder out, and finishPickListLayout positions it and stores
 * the sort for the next time. The rows and position belong to the finder's data control, so each
 * search moves that recordset and then calls repositioned on the control. Only UnitNameFinder
 * keeps state of its own.
 */
#include "items/PickListHandling.h"

#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/PickListColumns.h"
#include "finders/SelectionWindow.h"
#include "items/TypedNames.h"
#include "items/core/FieldHelp.h"
#include "items/core/ItemFinderLayouts.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

void setSwitchedOn(finders::FinderPanel& finder, const PickListButtons& buttons, bool on)
{
    finder.grdPickList().setBackgroundRole(on ? QPalette::Base : QPalette::Window);
    // insert and size are null in a default PickListButtons, so a window without these buttons can
    // pass it as it is; the null entries are skipped.
    for (QWidget* control : std::initializer_list<QWidget*>{
             &finder.grdPickList(), &finder.cboPickListSort(), &finder.lblPickListSort(),
             &finder.lblPickListFind(), &finder.txtPickListFind(), &finder.cmdPickListEdit(),
             &finder.datPickList(), buttons.insert, buttons.size})
        if (control)
            control->setEnabled(on);
}

} // namespace

void EnablePickList(finders::FinderPanel& finder, const PickListButtons& buttons, int narrowWidthTwips)
{
    if (narrowWidthTwips >= 0)
        finder.setFixedWidth(ui::twipsToPixels(narrowWidthTwips));
    setSwitchedOn(finder, buttons, true);
}

void DisablePickList(finders::FinderPanel& finder, const PickListButtons& buttons)
{
    setSwitchedOn(finder, buttons, false);
}

void applyLookupLayout(finders::FinderPanel& finder, const LookupFinderLayout& layout)
{
    finder.lblPickListSort().setText(layout.sortCaption);
    finder.setEditCaption(layout.editCaption);
    // The captions above are set even for a layout without rows; the binding, the columns and the
    // find caption are left untouched.
    if (layout.recordSource.isEmpty())
        return;
    finders::bindToCompany(finder.datPickList(), layout.recordSource);
    // Columns are numbered from 1, in the order the layout lists them.
    qint16 number = 1;
    for (const FinderColumn& column : layout.columns)
        finders::AddPickListColumn(finder, number++, Value(column.caption),
                                   column.width ? Value(qint32(*column.width)) : Value(QString()),
                                   Value(column.alignment), Value(column.dataField));
    finder.lblPickListFind().setText(layout.finderCaption);
}

void finishPickListLayout(finders::FinderPanel& finder, const QString& criterion,
                          const QString& settingsSource, int sort)
{
    // The steps share one try block: a RuntimeError while locating the row also skips storing the
    // sort, and the window carries on.
    try {
        finders::letFinderEventsRun();
        if (finder.datPickList().recordset().isOpen())
            finders::locate(finder.datPickList(), criterion);
        rememberSort(shell::session().rsEntrySettings, settingsSource, sort);
    } catch (const RuntimeError&) {
    }
}

void fillSortChoice(finders::FinderPanel& finder, const QStringList& entries, const QString& settingsSource)
{
    ui::ComboBox& choice = finder.cboPickListSort();
    // Read before the choice is touched, because selecting an entry starts a layout, and the end
    // of a layout writes the remembered sort.
    const int sort = rememberedSort(shell::session().rsEntrySettings, settingsSource, int(entries.size()));
    choice.clear();
    choice.addItems(entries);
    // Index -1 selects nothing, the only valid choice for an empty list.
    choice.setListIndex(entries.isEmpty() ? -1 : sort);
}

void stepPickList(finders::FinderPanel& finder, int keyCode)
{
    finders::stepWithArrowKey(finder.datPickList(), keyCode);
}

void FindUnitNameAsTyped(finders::FinderPanel& finder, const QString& text)
{
    db::Recordset& rows = finder.datPickList().recordset();
    if (!rows.isOpen() || text.isEmpty())
        return;
    // A text that names no measure leaves the finder where it stood.
    if (!findNamedRow(rows, measureNameFields(), text))
        ui::beep();
    // Runs after a miss as well as after a match, since findNamedRow works on the recordset and
    // not through the control.
    finder.datPickList().repositioned();
}

void UnitNameFinder::FindUnitName(finders::FinderPanel& finder, const QString& text)
{
    db::Recordset& rows = finder.datPickList().recordset();
    if (text.isEmpty() || !rows.isOpen())
        return;
    finders::letFinderEventsRun();
    // If "Cu" found "Cup", then "Cup" is remembered; typing on to "Cux" matches nothing, so the
    // search is repeated with "Cup" and the finder returns there. Only a match changes the
    // remembered name.
    rows.findFirst(QStringLiteral("[Unit Name] Like ") + finders::QuoteSQLLike(text));
    if (!rows.noMatch())
        m_lastFound = rows.value(u"Unit Name").toText();
    else
        rows.findFirst(QStringLiteral("[Unit Name] Like ") + finders::QuoteSQLLike(m_lastFound));
    finder.datPickList().repositioned();
}

void showPickListCount(finders::FinderPanel& finder)
{
    ui::DataControl& data = finder.datPickList();
    const db::Recordset& rows = data.recordset();
    // A closed recordset counts as 0, so the caption shows " 0" and the count is not asked of it.
    data.setCaption(vb::Str(double(rows.isOpen() ? rows.recordCount() : 0)));
}

} // namespace vesk::items
