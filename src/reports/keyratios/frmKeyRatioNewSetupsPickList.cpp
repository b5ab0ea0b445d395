// New Key Ratio Setup Options' finder: the model setups for the model slots, the report classes for the
// report class field, the find box, and what a pick stores.

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/OptionPickLists.h"
#include "finders/TablePickList.h"
#include "finders/TypedCode.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "reports/keyratios/frmKeyRatioNewSetups.h"
#include "shell/core/Session.h"

namespace vesk::reports {

namespace {

// The session's strPickListContext holds one of these while the finder serves this window. The
// sort, pick and search handlers compare against them to tell which list the shared grid shows,
// and leave another context alone.
const QString modelSetupContext = QStringLiteral("Model Setup Select");
const QString reportClassContext = QStringLiteral("Report Class Select");
// Each list has its own settings row, so the sort remembered for the model setups is separate from
// the one for the report classes.
const QString modelSetupSetting = QStringLiteral("78.ModelSetupSelect");
const QString reportClassSetting = QStringLiteral("78.txt(0)");

// Fills the sort choices of a list and chooses the one its settings row remembers, which builds it.
void chooseRememberedSort(finders::FinderPanel& finder, const QString& setting, const QStringList& sorts)
{
    // The settings row has to be there before rsEntrySettings is read. A Null sort counts as 0,
    // and a value other than 1 falls back to the first choice, so a stored 2 gives the same order
    // as 0.
    finders::EnsureEntrySetting(setting);
    const Value remembered = shell::session().rsEntrySettings.value(u"Pick List Sort");
    const int sort = remembered.isNull() ? 0 : int(remembered.toDouble());
    ui::ComboBox& combo = finder.cboPickListSort();
    combo.clear();
    combo.addItems(sorts);
    combo.setListIndex(sort == 1 ? 1 : 0);
}

} // namespace

// The context is set before the sort because choosing the sort runs cboPickListSort_Click, which
// reads the context to decide what to list.
void frmKeyRatioNewSetups::SwitchToModelSetupList()
{
    shell::session().strPickListContext = modelSetupContext;
    chooseRememberedSort(*finder, modelSetupSetting,
                         {QStringLiteral("Name/Number"), QStringLiteral("Number/Name")});
}

// The finder may still hold model setups when the box is entered, so the context and the sort
// choices are both turned over to the report classes.
void frmKeyRatioNewSetups::txt_GotFocus()
{
    m_optionBoxes->entered(*txt(0));
    shell::session().strPickListContext = reportClassContext;
    chooseRememberedSort(*finder, reportClassSetting,
                         {QStringLiteral("Description"), QStringLiteral("Category, Description")});
}

// Rebuilds the list for the current context and shows it at its normal width. It runs for a sort
// the user picks and for the one chooseRememberedSort sets, so entering a field is enough to fill
// the list.
void frmKeyRatioNewSetups::cboPickListSort_Click()
{
    const QString& context = shell::session().strPickListContext;
    if (context == modelSetupContext) {
        QString find = QString::number(qint32(rsNewSetupOptions.number(chosenSlotField())));
        finders::SetTablePickList(*finder, finders::FinderWindow::NewKeyRatioSetups,
                                  QStringLiteral("Key Ratios"), modelSetupSetting, find);
        // findFirst moves the recordset alone, so repositioned() has to follow for the data
        // control to catch up. For model 12 the search is [Number] = 12; at 0 the list stays where
        // it was built.
        if (modelNumber() > 0) {
            finder->datPickList().recordset().findFirst(QStringLiteral("[Number] = ") +
                                                        QString::number(modelNumber()));
            finder->datPickList().repositioned();
        }
    } else if (context == reportClassContext) {
        // The box holds free text, so it is quoted as a Like pattern before it goes into the
        // search.
        QString find = finders::QuoteSQLLike(txt(0)->text());
        finders::SetTablePickList(*finder, finders::FinderWindow::NewKeyRatioSetups,
                                  QStringLiteral("Report Classes"), reportClassSetting, find);
    } else {
        return;
    }
    ShowPickList();
}

// Takes the row the list stands on, whether by double-click or by a key in the find box. A closed
// list, or one with no current row, picks nothing.
void frmKeyRatioNewSetups::grdPickList_DblClick()
{
    const QString& context = shell::session().strPickListContext;
    db::Recordset& row = finder->datPickList().recordset();
    if (!row.isOpen() || row.bof() || row.eof())
        return;
    if (context == modelSetupContext) {
        // The number goes into the field of the chosen slot, and the options are loaded again
        // afterwards so that the window shows what was stored.
        rsNewSetupOptions.store(chosenSlotField(), Value(double(row.value(u"Number").toLong())));
        LoadNewSetupOptions();
    } else if (context == reportClassContext) {
        takeReportClassOfList();
    } else {
        return;
    }
    m_pickListWide = false;
}

// Shows the class's description and stores it in M1, while its Name is kept in strNewReportClass.
// It reads the current row, so the caller must have placed the list first. A Null in either field
// becomes empty text.
void frmKeyRatioNewSetups::takeReportClassOfList()
{
    const db::Recordset& row = finder->datPickList().recordset();
    txt(0)->setText(row.value(u"Description").orIfNull(Value(QString())).toText());
    m_optionBoxes->chosen(*txt(0));
    strNewReportClass = row.value(u"Name").orIfNull(Value(QString())).toText();
    rsNewSetupOptions.store(u"M1", Value(txt(0)->text()));
}

// Moves the list along as the user types, without storing anything. The context test keeps a
// description search away from a list of model setups, which an earlier slot may have left in the
// finder.
void frmKeyRatioNewSetups::txt_KeyUp()
{
    const QString text = txt(0)->text();
    db::Recordset& rows = finder->datPickList().recordset();
    if (text.isEmpty() || !rows.isOpen() || shell::session().strPickListContext != reportClassContext)
        return;
    rows.findFirst(QStringLiteral("[Description] Like ") + finders::QuoteSQLLike(text));
    if (rows.noMatch())
        ui::beep();
    else
        finder->datPickList().repositioned();
}

// The report class box takes the class its text names when it is left (a class's name or description, or
// the beginning of one); a text that names none stays in the box, refused in words, and the options keep
// their class. A box the user did not change, or emptied, keeps the class stored.
void frmKeyRatioNewSetups::txt_LostFocus()
{
    m_optionBoxes->left(*txt(0));
}

finders::OptionBoxLeft frmKeyRatioNewSetups::leaveReportClassBox()
{
    db::Recordset& rows = finder->datPickList().recordset();
    if (shell::session().strPickListContext != reportClassContext || !rows.isOpen() ||
        !rows.hasField(u"Name"))
        return finders::OptionBoxLeft::Kept;
    ui::TextBox& box = *txt(0);
    const QString stored = rsNewSetupOptions.text(u"M1");
    const QString typed = vb::Trim(box.text());
    // The untrimmed text is compared first, so an untouched box costs no search. With "Retail"
    // stored, "Retail" is kept, three blanks trim to nothing and bring "Retail" back, and "Ret"
    // goes on to the search.
    if (box.text() == stored)
        return finders::OptionBoxLeft::Kept;
    if (typed.isEmpty()) {
        box.setText(stored);
        return finders::OptionBoxLeft::Kept;
    }
    if (!finders::findTypedRow(rows, {QStringLiteral("Description"), QStringLiteral("Name")}, typed,
                               strNewReportClass)) {
        finders::refuseReportClassText(typed, QStringLiteral("new key ratios' report class"));
        return finders::OptionBoxLeft::Refused;
    }
    // The search leaves the recordset on the matching row, which takeReportClassOfList then reads.
    finder->datPickList().repositioned();
    takeReportClassOfList();
    return finders::OptionBoxLeft::Named;
}

void frmKeyRatioNewSetups::cmdPickListSize_Click()
{
    m_pickListWide = !m_pickListWide;
}

void frmKeyRatioNewSetups::ShowPickList()
{
    m_pickListShown = true;
    m_pickListWide = false;
}

void frmKeyRatioNewSetups::HidePickList()
{
    m_pickListShown = false;
}

void frmKeyRatioNewSetups::txtPickListFind_GotFocus()
{
    finder->txtPickListFind().setSelection(0, 25);
}

void frmKeyRatioNewSetups::txtPickListFind_KeyDown(int& keyCode, int)
{
    finders::optionFinderKeyDown(*finder, keyCode);
}

// The pick is handed over as a callback, so a row chosen from the keyboard is stored by the same
// path as a double-click.
void frmKeyRatioNewSetups::txtPickListFind_KeyUp(int& keyCode, int)
{
    finders::optionFinderKeyUp(*finder, keyCode, pickListSearchField(), [this] { grdPickList_DblClick(); });
}

// The searched field is the one the list is sorted by first: in model setups, sort 0 (Name/Number)
// gives [Name] and sort 1 gives [Number]. It must keep step with the choices given to
// chooseRememberedSort. Another context gives an empty name.
QString frmKeyRatioNewSetups::pickListSearchField() const
{
    const QString& context = shell::session().strPickListContext;
    const int sort = finder->cboPickListSort().listIndex();
    if (context == modelSetupContext)
        return sort == 1 ? QStringLiteral("[Number]") : QStringLiteral("[Name]");
    if (context == reportClassContext)
        return sort == 1 ? QStringLiteral("[Category]") : QStringLiteral("[Description]");
    return {};
}

} // namespace vesk::reports
