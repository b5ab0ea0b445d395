#include "items/ItemWindowForm.h"

#include <algorithm>

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "finders/ItemPickList.h"
#include "finders/PickListSortCombo.h"
#include "finders/PickListSorts.h"
#include "items/ItemWindowLife.h"
#include "items/ItemWindowRecord.h"
#include "items/ItemWindowSwitch.h"
#include "items/PickListHandling.h"
#include "items/core/FieldHelp.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

const QString itemNameContext = QStringLiteral("txtNameName");

bool isItemNumber(const QString& text)
{
    bool number = false;
    text.toLong(&number);
    return number;
}

} // namespace

ItemWindowForm::ItemWindowForm(QWidget* parent, const QString& formName, finders::FinderWindow finder,
                               shell::DesignSize designSize)
    : Form(parent), m_formName(formName), m_finder(finder), m_designSize(designSize)
{
}

ItemWindowForm::~ItemWindowForm() = default;

ItemWindowLife ItemWindowForm::life()
{
    return {.window = *this,
            .formName = m_formName,
            .designSize = m_designSize,
            .toolBarItem = *datToolBarItem,
            .pickList = *fraPickListGrid,
            .pickListButtons = {.insert = cmdPickListInsert, .size = cmdPickListSize},
            .callingItem = *lblCallingItem,
            .itemNumber = *fraItemNumber,
            .nameField = *txtNameName,
            .formLoading = blnFormLoading,
            .widthGrowth = intWidthGrowth,
            .buildItemList = [this](bool firstLoad) { buildItemPickList(firstLoad); },
            .nameField_GotFocus = [this] { txtNameName_GotFocus(); }};
}

void ItemWindowForm::Form_Load()
{
    setKeyboardOrder();
    life().load(m_finder);
    ShowAutoHelp(QStringLiteral("grdPickList"));
}

void ItemWindowForm::Form_Activate()
{
    runHandler([this] {
        life().activate();
        // The name field or a lookup field the focus comes back to serves what is typed into it next: when
        // another window took the pick list meanwhile, the field lays it out again as on entering (the name
        // field shows the item found and chosen there). A lookup field holds the text the user typed; its
        // leave finds the row as typed ("Po" takes Pound).
        const std::vector<QWidget*> lookups = lookupFields();
        QWidget* field = focusWidget();
        if (field == txtNameName && shell::session().strPickListContext != itemNameContext)
            ui::enterAgain(txtNameName);
        else if (std::ranges::find(lookups, field) != lookups.end() &&
                 shell::session().strPickListContext != field->objectName())
            ui::enterAgain(field);
    });
}

void ItemWindowForm::Form_Deactivate()
{
    runHandler([this] { life().deactivate(); });
}

void ItemWindowForm::Form_Unload(bool&)
{
    // Closing by the frame stores the item as Exit does.
    life().storeItem();
}

void ItemWindowForm::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    if (!childAt(event->position().toPoint()))
        runHandler([this] { shell::returnToDesignSize(*this, m_designSize); });
}

void ItemWindowForm::SwitchItemWindow(const QString& strWindowCaption)
{
    items::SwitchItemWindow(*datToolBarItem, strWindowCaption, m_formName);
}

bool ItemWindowForm::hasCurrentItem()
{
    return items::hasCurrentItem(*datToolBarItem);
}

Value ItemWindowForm::itemValue(QStringView field)
{
    return currentItemValue(*datToolBarItem, field);
}

QString ItemWindowForm::itemNumberText()
{
    return currentItemNumber(*datToolBarItem);
}

void ItemWindowForm::returnToItem(const QString& itemNumber)
{
    life().returnToItem(itemNumber);
}

void ItemWindowForm::txtNameName_GotFocus()
{
    ShowAutoHelp(itemNameContext);
    blnPickListOnly = true;
    shell::session().strPickListContext = itemNameContext;
    finders::FillPickListSortCombo(*fraPickListGrid, m_finder, itemNameContext);
}

void ItemWindowForm::buildItemPickList(bool firstLoad)
{
    finders::SetItemPickList(*fraPickListGrid, {.window = m_finder,
                                                .toolBarItem = datToolBarItem,
                                                .currentItem = fraItemNumber->text(),
                                                .firstLoad = firstLoad,
                                                .skipDataControl = blnPickListOnly});
}

void ItemWindowForm::showItemList(const QString& sortSource)
{
    finders::FinderPanel& pickList = *fraPickListGrid;
    ShowAutoHelp(QStringLiteral("cboPickListSortName"));
    const int sort = pickList.cboPickListSort().listIndex();
    // Another sort than the remembered one is the user's choice: the window's items follow it too.
    if (rememberedSort(shell::session().rsEntrySettings, sortSource, finders::ItemSortCount) != sort)
        blnPickListOnly = false;
    pickList.lblPickListSort().setText(QStringLiteral("Item S&ort"));
    buildItemPickList(false);
    if (!tag().isEmpty()) {
        // Another window opened this one on an item: the hand-over ends here.
        returnToItem(lblCallingItem->text());
        setTag(QString());
    }
    life().enableFinder();
    const QString position = fraItemNumber->text();
    finishPickListLayout(pickList,
                         isItemNumber(position) ? QStringLiteral("[Record Number] = ") + position : QString(),
                         sortSource, sort);
}

void ItemWindowForm::txtPickListFind_KeyDown(int& keyCode)
{
    if (keyCode != ui::vbKeyUp && keyCode != ui::vbKeyDown)
        return;
    stepPickList(*fraPickListGrid, keyCode);
    keyCode = 0;
}

void ItemWindowForm::cmdPickListSize_Click()
{
    life().toggleFinderWidth();
}

void ItemWindowForm::narrowPickList()
{
    life().narrowFinder();
}

} // namespace vesk::items
