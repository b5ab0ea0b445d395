// The item main window's tool bar: new items, deleting the item, the item listing, switching to the
// other item windows on the item.

#include <QLabel>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "items/ItemWindowSwitch.h"
#include "items/core/ItemDeletion.h"
#include "items/frmItemMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

const QString itemListingOptionsCaption = QStringLiteral("Item File Listing Options Window");

// Runs a step whose failure the button passes over (the store before a switch, the switch itself).
template <class Step> void passingErrorsOver(Step step)
{
    try {
        step();
    } catch (const RuntimeError&) {
    }
}

} // namespace

bool frmItemMain::SwitchItemWindow(const QString& caption)
{
    return items::SwitchItemWindow(*datToolBarItem, caption, callerTagOfThisWindow);
}

void frmItemMain::cmdToolBarNew_Click()
{
    SwitchItemWindow(QStringLiteral("New Item Options"));
}

void frmItemMain::cmdToolBarRecipe_Click()
{
    passingErrorsOver([this] { datToolBarItem->storeRecord(); });
    passingErrorsOver([this] { SwitchItemWindow(QStringLiteral("Item Recipe Window")); });
}

void frmItemMain::cmdToolBarViewStock_Click()
{
    datToolBarItem->storeRecord();
    SwitchItemWindow(QStringLiteral("Item Extras Window"));
}

void frmItemMain::cmdToolBarViewStats_Click()
{
    passingErrorsOver([this] { datToolBarItem->storeRecord(); });
    passingErrorsOver([this] { SwitchItemWindow(QStringLiteral("Item Statistics Window")); });
}

void frmItemMain::cmdToolBarDelete_Click()
{
    if (!hasCurrentItem())
        return;
    const qint32 number = itemValue(u"Record Number").toLong();
    // The name as the window shows it: one just typed is not stored yet.
    const QString name = txtNameName->text();
    ui::beep();
    if (ui::msgBox(ui::Message{.title = QString(),
                               .text = QStringLiteral("Are you sure you want to delete #") +
                                       QString::number(number) + QStringLiteral(", '") + name +
                                       QStringLiteral("'?"),
                               .icon = ui::Icon::Critical,
                               .buttons = ui::Buttons::YesNo,
                               .defaultButton = ui::DefaultButton::Second}) != ui::Answer::Yes)
        return;
    const qint32 previous = itemBefore(number);
    // Declined at one of the deletion's own warnings, the item stays and so does the window.
    if (!DeleteItem(shell::session().dbCompany, number))
        return;
    blnFormLoading = true;
    buildItemPickList();
    blnFormLoading = false;
    fraPickListGrid->datPickList().refresh();
    if (previous > 0)
        datToolBarItem->findFirst(itemCriterion(QString::number(previous)));
    txtNameName->setFocus();
}

qint32 frmItemMain::itemBefore(qint32 itemNumber)
{
    // The window's own item list in its sort, whatever the finder shows at the moment (a lookup
    // field's finder has no items).
    db::Recordset items = datToolBarItem->recordset().clone();
    items.findFirst(itemCriterion(QString::number(itemNumber)));
    if (items.noMatch())
        return 0;
    items.movePrevious();
    if (items.bof())
        return 0;
    return items.value(u"Record Number").toLong();
}

void frmItemMain::cmdToolBarPrint_Click()
{
    DisablePickList();
    db::Recordset options = shell::session().dbCompany.openRecordset(QStringLiteral(
        "SELECT DISTINCTROW [General Setups].* FROM [General Setups] WHERE [General Setups].Type = "
        "'Immediate' AND [Setup] = 'Item List Immediate'"));
    if (options.eof()) {
        options.addNew();
        options.setValue(u"Type", Value(QStringLiteral("Immediate")));
        options.setValue(u"Setup", Value(QStringLiteral("Item List Immediate")));
        options.setValue(u"Options Set", Value(true));
        options.update();
        options.setBookmark(options.lastModified());
    }
    qint16 refused = 0;
    shell::CheckWindowAllowed(QStringLiteral("Item Listing Options Window"), refused);
    if (ui::Form* listing = shell::loadWindow(itemListingOptionsCaption)) {
        listing->setTag(options.value(u"Number").toText());
        if (QLabel* current = listing->carrierLabel(QStringLiteral("lblCurrentID")))
            current->setText(itemNumberText());
        listing->Show();
    } else {
        shell::OpenWindowByCaption(itemListingOptionsCaption, Value());
    }
    options.close();
}

} // namespace vesk::items
