// The ledger accounts page: fifteen account boxes bound to the item's extension row, their default
// names, the side buttons and the chart of accounts in the finder.

#include <QLabel>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "items/PickListHandling.h"
#include "items/core/FieldHelp.h"
#include "itemstats/core/LedgerAccounts.h"
#include "itemstats/frmItemExtras.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"
#include "shell/core/Session.h"

namespace vesk::itemstats {

namespace {

// A stored side of "1" is the debit side. Going through sideToStore keeps the caption in step with
// what cmdAccount_Click stores, whichever way the account's button works.
QString sideCaption(const LedgerAccount& account, bool down)
{
    return sideToStore(account, down) == u"1" ? QStringLiteral("Dr") : QStringLiteral("Cr");
}

// Null, an empty text and blanks alike count as an account the item does not have.
bool isEmptyText(const Value& value)
{
    return value.isNull() || value.toText().trimmed().isEmpty();
}

} // namespace

void frmItemExtras::connectAccountHandlers()
{
    // The index is captured by value because the loop variable is gone when the handlers run.
    for (const LedgerAccount& account : ledgerAccounts()) {
        const int index = account.index;
        ui::TextBox* box = txtAccount(index);
        ui::onGotFocus(box, [this, index] { runHandler([this, index] { txtAccount_GotFocus(index); }); });
        ui::onMouseUp(box, [this, index](int, int, double, double) {
            runHandler([this, index] { txtAccount_Click(index); });
        });
        // Qt sends textEdited for the user's typing but not for setText. Default names put in by
        // showAccounts therefore do not count as edits, and code that sets a box for the user must
        // call the handler itself.
        ui::on(this, box, &QLineEdit::textEdited, &frmItemExtras::txtAccount_Edited);
        ui::on(this, cmdAccount(index), &QPushButton::clicked, [this, index] { cmdAccount_Click(index); });
    }
}

void frmItemExtras::txtAccount_GotFocus(int index)
{
    lblAccNumber->setText(QString::number(index));
    // This is not the "txtAccounts" of a click: finderMode does not take it for the accounts, so
    // tabbing into a box leaves the finder's list alone.
    shell::session().strPickListContext = QStringLiteral("txtAccount");
    ShowAutoHelp(QString::fromLatin1(ledgerAccountAt(index)->helpName));
}

void frmItemExtras::txtAccount_Click(int index)
{
    lblAccNumber->setText(QString::number(index));
    SetAccountPickListSort();
}

void frmItemExtras::SetAccountPickListSort()
{
    // Set before the sort choice is filled, because the sort handler asks finderMode which list to
    // show.
    shell::session().strPickListContext = QStringLiteral("txtAccounts");
    items::fillSortChoice(*fraPickListGrid,
                          {QStringLiteral("Account Number"), QStringLiteral("Account Description")},
                          accountSettingsSource());
}

ui::TextBox* frmItemExtras::currentAccountBox() const
{
    // The label's text is the only record of the box in use. Text that is no number reads as 0,
    // and an index without an account gives null, which callers must test.
    const LedgerAccount* account = ledgerAccountAt(lblAccNumber->text().toInt());
    return account ? txtAccount(account->index) : nullptr;
}

QString frmItemExtras::accountSettingsSource() const
{
    const LedgerAccount* account = ledgerAccountAt(lblAccNumber->text().toInt());
    return account ? items::entrySettingSource(24, QString::fromLatin1(account->helpName)) : QString();
}

void frmItemExtras::showAccounts()
{
    // An account the item does not have shows its default name; it is stored with the first change the
    // user makes to the item's accounts, never by showing it.
    for (const LedgerAccount& account : ledgerAccounts()) {
        ui::TextBox* box = txtAccount(account.index);
        if (box->text().trimmed().isEmpty()) {
            box->setText(QString::fromLatin1(account.defaultName));
            // Must follow setText: it clears the change mark, so merely looking at an item does
            // not store the default names.
            datToolBarItem->setDataChanged(box, false);
        }
        const bool down = sideButtonDown(account, itemValue(QString::fromLatin1(account.sideField)));
        cmdAccount(account.index)->setChecked(down);
        cmdAccount(account.index)->setText(sideCaption(account, down));
    }
}

void frmItemExtras::txtAccount_Edited()
{
    // The user changes the item's accounts: the default names the page shows become the item's too.
    for (const LedgerAccount& account : ledgerAccounts()) {
        ui::TextBox* box = txtAccount(account.index);
        // A box counts when the item has no account stored and the default name still stands in
        // it. If the user types in box 11, an untouched box 12 showing its default is marked too
        // and is stored with it.
        if (isEmptyText(itemValue(QString::fromLatin1(account.accountField))) &&
            box->text() == QString::fromLatin1(account.defaultName))
            datToolBarItem->setDataChanged(box, true);
    }
}

void frmItemExtras::cmdAccount_Click(int index)
{
    const LedgerAccount& account = *ledgerAccountAt(index);
    QPushButton* button = cmdAccount(index);
    if (!hasCurrentItem()) {
        // The click has already toggled the button, so without an item it is put back up.
        button->setChecked(false);
        return;
    }
    // Qt toggles a checkable button before it sends clicked, so this is the new state.
    const bool down = button->isChecked();
    button->setText(sideCaption(account, down));
    // Marks the default names as changed before the store below, so that they go into the same
    // record.
    txtAccount_Edited();
    db::Recordset& item = datToolBarItem->recordset();
    // The side field has no box in bindFields, so it is written to the recordset by hand: open the
    // edit, set the value, then store.
    item.edit();
    item.setValue(QString::fromLatin1(account.sideField), Value(sideToStore(account, down)));
    datToolBarItem->storeRecord();
}

} // namespace vesk::itemstats
