#include "items/frmItemMain.h"

#include <algorithm>

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabBar>

#include "finders/FinderPanel.h"
#include "finders/FinderRoom.h"
#include "finders/FinderWindow.h"
#include "finders/PickListSortCombo.h"
#include "items/ItemWindowRecord.h"
#include "items/core/ItemCaptions.h"
#include "items/core/ItemLookups.h"
#include "items/core/ItemMainGeometry.h"
#include "items/core/ItemTypes.h"
#include "items/core/MeasureSystems.h"
#include "items/core/UseMeasures.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

constexpr shell::DesignSize designSize{itemMainDesignWidth, itemMainDesignHeight};

} // namespace

QString frmItemMain::itemCriterion(const QString& itemNumber)
{
    return QStringLiteral("[Record Number] = ") + itemNumber;
}

bool frmItemMain::isItemNumber(const QString& text)
{
    bool number = false;
    text.toLong(&number);
    return number;
}

void frmItemMain::Form_Load()
{
    shell::sizeOnLoad(*this, designSize);

    blnFormLoading = true;
    blnLocationCheckPending = false;
    blnEntryValid = true;
    setKeyboardOrder();
    cboItemType->addItems(itemTypeNames());
    fraVendorInfo->hide();
    txtVendorNotes->hide();
    shell::Session& s = shell::session();
    for (ui::MaskedEdit* money : {txtPurchCost, txtSellPrice, txtSaleRevenue})
        money->setDisplayFormat(s.formats.strMoneyFormat);
    cboConverMeasure->addItems(measureSystemTexts());

    datToolBarItem->setDatabase(s.dbCompany);
    fraPickListGrid->datPickList().setDatabase(s.dbCompany);
    datItemGroups->setDatabase(s.dbCompany);
    // Filling the sort choice runs its Click, which waits while the window loads; the item list is
    // built once, here.
    finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemMain, itemNameContext);
    buildItemPickList();
    blnFormLoading = false;
    s.strPickListContext = itemNameContext;
    ShowFieldHelp(QStringLiteral("grdPickList"));
}

void frmItemMain::Form_Activate()
{
    runHandler([this] {
        if (tag() == callerTagOfThisWindow) {
            // Back after another window: see what the other windows changed, and stand on the item again.
            fraPickListGrid->datPickList().refresh();
            returnToItem(lblCallingItem->text());
            setTag(QString());
        } else if (tag() == u"frmNewItemOptions") {
            fraPickListGrid->datPickList().refresh();
        }
        if (!tag().isEmpty()) {
            // An item handed over: the item list finds it, whatever field the pick list served before.
            shell::Session& s = shell::session();
            if (s.strPickListContext == itemNameContext) {
                cboPickListSort_Click();
            } else {
                s.strPickListContext = itemNameContext;
                finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemMain,
                                               itemNameContext);
            }
        }
        // A lookup field the focus comes back to serves what is typed into it next: when another window
        // took the pick list meanwhile, the field lays it out again as on entering.
        const std::vector<QWidget*> lookups = lookupFields();
        if (QWidget* field = focusWidget(); std::ranges::find(lookups, field) != lookups.end() &&
                                            shell::session().strPickListContext != field->objectName())
            ui::enterAgain(field);
    });
}

void frmItemMain::Form_Deactivate()
{
    runHandler([this] {
        if (hasCurrentItem()) {
            lblCallingItem->setText(itemNumberText());
            setTag(callerTagOfThisWindow);
            bool stored = false;
            try {
                stored = datToolBarItem->storeRecord();
            } catch (const RuntimeError& error) {
                showHandlerError(error);
            }
            // A record the save rules kept stays as the user left it: coming back must not read it
            // again over the user's entries.
            if (!stored)
                setTag(QString());
        }
        try {
            rsItemRelations.close();
        } catch (const RuntimeError&) {
        }
    });
}

void frmItemMain::Form_Unload(bool& cancel)
{
    try {
        datToolBarItem->UpdateRecord();
    } catch (const RuntimeError& error) {
        // The record could not be stored: the window stays so that the user can put it right.
        showHandlerError(error);
        cancel = true;
        return;
    }
    rsItemRelations.close();
}

void frmItemMain::datToolBarItem_Reposition()
{
    if (!hasCurrentItem())
        return;
    blnFormLoading = false;
    blnPickListOnly = false;
    ShowCurrentItem();
}

bool frmItemMain::datToolBarItem_Validate(ui::RecordAction)
{
    if (!hasCurrentItem())
        return true;
    // Every step runs, whatever an earlier one decided; a refusal only keeps the record.
    bool leaves = true;
    if (datToolBarItem->dataChanged(txtNameName))
        fraPickListGrid->datPickList().refresh();
    zeroFill(txtPurchDiscount, QStringLiteral("0"));
    zeroFill(txtPurchSurcharge, QStringLiteral("0"));
    if (!periodTypeIsNamed())
        leaves = false;
    if (blnLocationCheckPending) {
        CheckLocationReportClass(blnEntryValid);
        if (!blnEntryValid)
            leaves = false;
    }
    zeroFill(txtConverStockperPurchase, QStringLiteral("1"));
    // A measure typed and not yet taken (the box not left) is taken first; the pairs' LCD units below
    // are worked out from the names it gives.
    const bool measuresNamed = measureBoxesNameMeasures();
    for (const QWidget* measureEntry : std::initializer_list<const QWidget*>{
             txtConverUseNum1, txtConverUseUnit1, txtConverUseNum2, txtConverUseUnit2, txtConverVolUseNum1,
             txtConverVolUseUnit1, txtConverVolUseNum2, txtConverVolUseUnit2, txtConverUnitUseNum1,
             txtConverUnitUseUnit1, txtConverUnitUseNum2, txtConverUnitUseUnit2}) {
        if (datToolBarItem->dataChanged(measureEntry)) {
            CalculateLcdPerStock();
            break;
        }
    }
    // A use unit refused above is not told a second time.
    if (!measuresNamed || !useUnitIsKnown())
        leaves = false;
    else
        followOwnUseUnit();
    for (QWidget* amount : {static_cast<QWidget*>(txtPurchCost), static_cast<QWidget*>(txtSellPrice)})
        if (!amountFits(amount))
            leaves = false;
    zeroFill(txtConverYield, QStringLiteral("100"));
    return leaves;
}

bool frmItemMain::amountFits(QWidget* field)
{
    const QString name = field == txtPurchCost   ? QStringLiteral("purchase cost")
                         : field == txtSellPrice ? QStringLiteral("sale price")
                                                 : QString();
    if (name.isEmpty() || Currency::holds(numericValue(field)))
        return true;
    // Every cost and posting after it would be wrong: the amount is kept out of the item.
    ui::beep();
    ui::msgBox(
        QStringLiteral("The %1 %2 is larger than any amount Vesk can keep (922,337,203,685,477.5807).  "
                       "Enter a smaller %1.")
            .arg(name, entryText(field)),
        ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Overflow"));
    return false;
}

bool frmItemMain::useUnitIsKnown()
{
    // Only the use unit of the item's own measure is costed and converted; the other two may be empty
    // or anything. An empty name is a use unit not set yet, which costing shows as "Not Set". Items of
    // the types without use measures (menu items, batches, financial items) neither show nor use them
    // here: whatever the hidden fields hold is not the user's to put right.
    const ui::TextBox* field = ownUseUnitBox();
    if (!field)
        return true;
    const QString name = vb::Trim(field->text());
    if (name.isEmpty() || useUnitConversion(name))
        return true;
    ui::beep();
    ui::msgBox(
        QStringLiteral("The %1 use unit '%2' of this item is not one of the measures.  Choose a %1 measure "
                       "from the pick list, or add '%2' to the measures, before leaving this item.")
            .arg(measureName(*measureOfLetter(txtMeasureWVU->text())), name),
        ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Unknown Use Unit"));
    return false;
}

void frmItemMain::CheckLocationReportClass(bool& blnValid)
{
    // The codes as the item's fields now hold them, typed or chosen but not yet stored.
    const LocationCheck check = checkItemLocation(shell::session().dbCompany, Value(txtLocation->text()),
                                                  Value(txtReportClass->text()));
    if (check == LocationCheck::NotSet) {
        blnValid = true;
        return;
    }
    if (check == LocationCheck::DoesNotBelong) {
        ui::beep();
        blnValid = false;
        ui::msgBox(
            QStringLiteral("The location does not belong to the current report class- please change the "
                           "location or the report class."),
            ui::Buttons::OK, ui::Icon::Exclamation,
            QStringLiteral("Report Class Changed- New Location Needed"));
    } else {
        blnValid = true;
    }
    blnLocationCheckPending = false;
}

void frmItemMain::VSIndexMain_Click()
{
    const int tab = VSIndexMain->currentTab();
    // The Pricing, Weight tab keeps the help topic of the tab before it.
    if (tab != PricingTab)
        ui::setHelpContextId(VSIndexMain, tab == GroupTab ? helpContextGroupTab : helpContextItemMain);
    if (hasCurrentItem())
        ShowCurrentItem();
}

void frmItemMain::VSIndexMain_GotFocus()
{
    ClearFieldHelp();
    const int tab = VSIndexMain->currentTab();
    if (tab == GroupTab)
        lblConverStockperPurchase->setText(
            stockPerPurchaseCaption(txtConverStock->text(), txtConverPurchase->text()));
    if (tab == PricingTab && hasCurrentItem())
        FillDisplayUnitList();
}

void frmItemMain::cmdToolBarHelp_Click()
{
    shell::ShowHelpContext(helpContextItemMain);
}

void frmItemMain::cmdToolBarExit_Click()
{
    // Unloading stores the record through the save rules; a record they keep keeps the window open.
    Unload(ui::UnloadMode::Code);
}

void frmItemMain::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmItemMain::Form_Resize()
{
    const std::optional<QSize> gain = shell::keepDesignSize(*this, designSize);
    if (!gain)
        return;
    // The pick list grows with the window, less what the tabs beside it would then lack for their widest
    // page (the Pricing page's panels side by side) to show whole; its narrow and wide widths grow by
    // what it took.
    const QMargins margins = layout()->contentsMargins();
    const int room = contentsRect().width() - margins.left() - margins.right() - layout()->spacing();
    const int width = shell::pickListWidthInRoom(
        *VSIndexMain, room, ui::twipsToPixels(itemMainLayout(gain->width(), gain->height()).pickListWidth),
        ui::twipsToPixels(pickListNarrowWidth(0)));
    intExtraWidth = std::clamp(ui::pixelsToTwips(width) - pickListNarrowWidth(0), 0, gain->width());
    finders::setFinderRoomWidth(*fraPickListGrid, width);
}

void frmItemMain::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    if (!childAt(event->position().toPoint()))
        runHandler([this] { Form_DblClick(); });
}

void frmItemMain::Form_DblClick()
{
    shell::returnToDesignSize(*this, designSize);
}

bool frmItemMain::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == fraAutoHelp || watched == fraQuestionMark) && event->type() == QEvent::MouseButtonRelease)
        runHandler([this] { cmdToolBarHelp_Click(); });
    else if (watched == VSIndexMain->tabBar() && event->type() == QEvent::FocusIn)
        runHandler([this] { VSIndexMain_GotFocus(); });
    return Form::eventFilter(watched, event);
}

bool frmItemMain::hasCurrentItem()
{
    return items::hasCurrentItem(*datToolBarItem);
}

Value frmItemMain::itemValue(QStringView field)
{
    return items::currentItemValue(*datToolBarItem, field);
}

int frmItemMain::itemType()
{
    const Value type = itemValue(u"New File Type");
    return type.isNull() ? 0 : type.toInteger();
}

QString frmItemMain::itemNumberText()
{
    return items::currentItemNumber(*datToolBarItem);
}

QString frmItemMain::entryText(const QWidget* entry)
{
    return items::entryText(entry);
}

double frmItemMain::numericValue(const QWidget* entry)
{
    return items::entryValue(entry);
}

void frmItemMain::setEntryText(QWidget* entry, const QString& text)
{
    items::setEntryText(entry, text);
}

void frmItemMain::zeroFill(QWidget* entry, const QString& text)
{
    if (numericValue(entry) == 0)
        setEntryText(entry, text);
}

std::optional<double> frmItemMain::useUnitConversion(const QString& name)
{
    return items::useUnitConversion(shell::session().dbCompany, name);
}

void frmItemMain::returnToItem(const QString& itemNumber)
{
    items::returnToItem(*datToolBarItem, itemNumber, fraItemNumber->text());
}

void frmItemMain::restoreKeptText(QWidget* entry)
{
    if (entry == m_keptEntry)
        setEntryText(entry, strTemp);
}

} // namespace vesk::items
