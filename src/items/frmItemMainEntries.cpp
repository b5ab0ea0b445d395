// The item main window's entry fields as the user types into them and leaves them: the units, the
// conversions, the purchase figures and the pricing, with the captions that repeat them.

#include <QLabel>

#include "items/core/ItemCaptions.h"
#include "items/frmItemMain.h"
#include "platform/runtime/Text.h"
#include "platform/ui/TextBox.h"

namespace vesk::items {

void frmItemMain::txtPurchPurchaseUnit_LostFocus()
{
    FillDisplayUnitList();
    lblPurchPricePerPurchase->setText(QStringLiteral("Cost per ") + txtPurchPurchaseUnit->text() + u':');
    txtConverPurchase->setText(txtPurchPurchaseUnit->text());
    lblConverNetPurch->setText(txtConverPurchase->text());
    ShowStockQuantities();
}

void frmItemMain::txtConverPurchase_LostFocus()
{
    // The Purchase tab shows the same field: it follows what was typed here before the item is stored.
    txtPurchPurchaseUnit->setText(txtConverPurchase->text());
    lblPurchPricePerPurchase->setText(QStringLiteral("Cost per ") + txtPurchPurchaseUnit->text() + u':');
    lblConverStockperPurchase->setText(
        stockPerPurchaseCaption(txtConverStock->text(), txtConverPurchase->text()));
    lblConverNetPurch->setText(txtConverPurchase->text());
}

void frmItemMain::txtConverStock_LostFocus()
{
    lblConverStockperPurchase->setText(
        stockPerPurchaseCaption(txtConverStock->text(), txtConverPurchase->text()));
    const QString stock = vb::Trim(txtConverStock->text());
    lblConverFullStock->setText(QStringLiteral("Full ") + stock + QStringLiteral(" Weight:"));
    lblConverEmptyStock->setText(QStringLiteral("Empty ") + stock + QStringLiteral(" Weight:"));
    lblConverNetStock->setText(txtConverStock->text());
}

} // namespace vesk::items
