#include "items/ItemWindowForm.h"

#include <QLabel>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "items/ItemWindowLife.h"
#include "items/ItemWindowRecord.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"

namespace vesk::items {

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
    runHandler([this] { life().activate(); });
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

void ItemWindowForm::cmdPickListSize_Click()
{
    life().toggleFinderWidth();
}

void ItemWindowForm::narrowPickList()
{
    life().narrowFinder();
}

} // namespace vesk::items
