// The extras window's finder: the items, the chart of accounts for an account box or the weight
// measures for a measure box of the calculator, in a sort the window remembers, found as the user types
// and chosen into the window.

#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/ItemPickList.h"
#include "finders/PickListFind.h"
#include "finders/PickListSortCombo.h"
#include "finders/PickListSorts.h"
#include "items/ItemWindowLife.h"
#include "items/ItemWindowSwitch.h"
#include "items/core/FieldHelp.h"
#include "items/core/ItemFinderLayouts.h"
#include "itemstats/frmItemExtras.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "shell/core/Session.h"
#include "supporting/core/SupportingTables.h"

namespace vesk::itemstats {

namespace {

// The two contexts must match the session's texts letter for letter. The accounts one is written
// by SetAccountPickListSort when a box is clicked.
const QString itemNameContext = QStringLiteral("txtNameName");
const QString accountsContext = QStringLiteral("txtAccounts");
// The item sort is read from and stored in this row alone, whatever row a help text left current.
const QString itemSortSource = QStringLiteral("24.cboPickListSortName");

// Sort 0 lists by number and sort 1 by description. Another value, such as the -1 of an empty
// choice, gets the captions but no record source or columns.
items::LookupFinderLayout accountLayout(int sort)
{
    items::LookupFinderLayout layout;
    layout.sortCaption = QStringLiteral("Ledger Accounts S&ort");
    layout.editCaption = QStringLiteral("&Edit Ledger Accounts");
    if (sort == 0) {
        layout.recordSource = QStringLiteral("SELECT * FROM [Chart of Accounts] ORDER BY [Account Number]");
        layout.columns = {{QStringLiteral("Account Number"), QStringLiteral("Account Number"), 20},
                          {QStringLiteral("Description"), QStringLiteral("Description"), 30},
                          {QStringLiteral("Type"), QStringLiteral("Type"), 0}};
        layout.finderCaption = QStringLiteral("Account Number &Finder");
    } else if (sort == 1) {
        // The number breaks ties, so accounts with the same description keep a fixed order.
        layout.recordSource =
            QStringLiteral("SELECT * FROM [Chart of Accounts] ORDER BY [Description], [Account Number]");
        layout.columns = {{QStringLiteral("Description"), QStringLiteral("Description"), 30},
                          {QStringLiteral("Account Number"), QStringLiteral("Account Number"), 20}};
        layout.finderCaption = QStringLiteral("Account Description &Finder");
    }
    return layout;
}

items::LookupFinderLayout measureLayout()
{
    items::LookupFinderLayout layout;
    layout.sortCaption = QStringLiteral("Measure Names");
    layout.editCaption = QStringLiteral("&Edit Measures");
    // The filter keeps the list to measures of type W, the weights that the calculator's boxes
    // accept.
    layout.recordSource =
        QStringLiteral("SELECT * FROM [Use Units] WHERE [Measure Type] = 'W' ORDER BY [Unit Name]");
    layout.columns = {
        {QStringLiteral("Measure Name"), QStringLiteral("Unit Name"), 10},
        {QStringLiteral("Type"), QStringLiteral("Measure Type"), 5, QStringLiteral("C")},
        {QStringLiteral("Conversion Description"), QStringLiteral("LCD Conversion Desc"), {}},
        {QStringLiteral("LCD Conversion"), QStringLiteral("LCD Conversion"), 15, QStringLiteral("R")},
        {QStringLiteral("LCD Abbr."), QStringLiteral("LCD Unit Abbr"), {}}};
    layout.finderCaption = QStringLiteral("Measure Name &Finder");
    return layout;
}

} // namespace

frmItemExtras::FinderMode frmItemExtras::finderMode() const
{
    // The session holds one context for the finder, and the field last entered or clicked writes
    // it. The mode is worked out anew at each call instead of being kept, so it follows the
    // context without a second state to maintain.
    const QString& context = shell::session().strPickListContext;
    if (context == accountsContext)
        return FinderMode::Accounts;
    // A measure box puts its own name here, such as "txtYieldBegMeas1". The prefix is enough to
    // tell the mode, and the full name tells measureEntryOfContext which box is meant.
    if (context.startsWith(u"txtYield"))
        return FinderMode::Measures;
    // The name field, and an account box entered without a click: the finder keeps what it shows and
    // chooses as it does for the items.
    return FinderMode::Items;
}

void frmItemExtras::cboPickListSort_Click()
{
    // While the window is being built, filling the sort box must not load a list.
    if (blnFormLoading)
        return;
    // The old search text belonged to the previous list or sort column. Clearing it by code raises
    // no key event, so it starts no search.
    fraPickListGrid->txtPickListFind().setText(QString());
    switch (finderMode()) {
    case FinderMode::Items:
        fraPickListGrid->setEditCaption(QString());
        showItemList(itemSortSource);
        break;
    case FinderMode::Accounts:
        // The position in the sort box is the sort number itself: 0 for Account Number and 1 for
        // Account Description, in the order SetAccountPickListSort fills them.
        showAccountList(fraPickListGrid->cboPickListSort().listIndex());
        break;
    case FinderMode::Measures:
        showMeasureList();
        break;
    }
}

void frmItemExtras::showAccountList(int sort)
{
    finders::FinderPanel& pickList = *fraPickListGrid;
    // The layout goes in first, since the criterion built below names a column of the list it
    // loads.
    items::applyLookupLayout(pickList, accountLayout(sort));
    EnablePickList();
    const ui::TextBox* box = currentAccountBox();
    items::finishPickListLayout(pickList,
                                QStringLiteral("[Account Number] Like ") +
                                    finders::QuoteSQLLike(box ? box->text() : QString()),
                                accountSettingsSource(), sort);
}

void frmItemExtras::showMeasureList()
{
    finders::FinderPanel& pickList = *fraPickListGrid;
    items::applyLookupLayout(pickList, measureLayout());
    EnablePickList();
    const ui::TextBox* entry = measureEntryOfContext();
    items::finishPickListLayout(pickList,
                                QStringLiteral("[Unit Name] Like ") +
                                    finders::QuoteSQLLike(entry ? entry->text() : QString()),
                                items::entrySettingSource(24, shell::session().strPickListContext),
                                pickList.cboPickListSort().listIndex());
}

void frmItemExtras::txtPickListFind_KeyUp(int keyCode)
{
    // The arrow keys change no text, so there is nothing new to look for.
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown)
        return;
    // Enter chooses the current row, exactly as a double-click does.
    if (keyCode == ui::vbKeyReturn) {
        grdPickList_DblClick();
        return;
    }
    const QString& context = shell::session().strPickListContext;
    const int sort = fraPickListGrid->cboPickListSort().listIndex();
    // Stays empty where the find box has no column to search: for the measures, and for an account
    // box reached by the keyboard. With the accounts in sort 1 it becomes [Description].
    std::optional<QString> column;
    if (context == itemNameContext)
        column = items::finderSearchColumn(itemNameContext, sort);
    else if (context == accountsContext && (sort == 0 || sort == 1))
        column = sort == 0 ? QStringLiteral("[Account Number]") : QStringLiteral("[Description]");
    // The measure boxes find as the user types in the box itself.
    if (column)
        finders::FindInPickList(*fraPickListGrid, *column);
}

// Reads a column of the finder's current row. An empty text stands for a closed list, no current
// row, a column the loaded list lacks or an empty value, so callers can treat it as nothing
// chosen.
QString frmItemExtras::pickedField(QStringView field)
{
    db::Recordset& picked = fraPickListGrid->datPickList().recordset();
    if (!picked.isOpen() || picked.bof() || picked.eof() || !picked.hasField(field))
        return {};
    return picked.value(field).toText();
}

void frmItemExtras::grdPickList_DblClick()
{
    switch (finderMode()) {
    case FinderMode::Items: {
        // The finder may still list accounts (an account box entered without a click): no item then.
        const QString number = pickedField(u"Record Number");
        // The number goes into the criterion unquoted, so an empty one has to be caught before the
        // search or the expression would have no right-hand side.
        if (number.isEmpty() || !datToolBarItem->findFirst(QStringLiteral("[Record Number] = ") + number))
            return;
        // An item added by another window since the list was read.
        if (datToolBarItem->recordset().noMatch())
            returnToItem(number);
        narrowPickList();
        // Runs after the finder has been narrowed, so that events still waiting for it are handled
        // before this returns.
        finders::letFinderEventsRun();
        return;
    }
    case FinderMode::Accounts: {
        ui::TextBox* box = currentAccountBox();
        const QString account = pickedField(u"Account Number");
        if (!box || account.isEmpty())
            return;
        // Setting the text by code sends no textEdited. The next call therefore stands in for the
        // user's typing and marks the default names of the other accounts for storing.
        box->setText(account);
        txtAccount_Edited();
        narrowPickList();
        return;
    }
    case FinderMode::Measures:
        // The context may name no measure box, and then the choice is dropped. Otherwise
        // takeMeasure receives the picked name, the finder's counterpart to typing one.
        if (ui::TextBox* entry = measureEntryOfContext())
            takeMeasure(entry, pickedField(u"Unit Name"));
        return;
    }
}

void frmItemExtras::cmdPickListEdit_Click()
{
    // Items have no table to edit here. For the other two modes the supporting tables open on the
    // matching tab with the box's text, and this form's name goes along as the caller.
    switch (finderMode()) {
    case FinderMode::Items:
        return;
    case FinderMode::Accounts:
        if (const ui::TextBox* box = currentAccountBox())
            items::OpenSupportingTable(
                box->text(), supporting::tabIndex(supporting::SupportingTab::LedgerAccount), thisForm);
        return;
    case FinderMode::Measures:
        if (const ui::TextBox* entry = measureEntryOfContext())
            items::OpenSupportingTable(entry->text(),
                                       supporting::tabIndex(supporting::SupportingTab::Measures), thisForm);
        return;
    }
}

// Kept as a form method so that handlers here need not know that the window's life object holds
// the finder's state.
void frmItemExtras::DisablePickList()
{
    life().disableFinder();
}

void frmItemExtras::EnablePickList()
{
    life().enableFinder();
}

} // namespace vesk::itemstats
