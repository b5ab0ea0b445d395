#include "items/frmItemMain.h"

#include <QCheckBox>
#include <QEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTabBar>

#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/ItemPickList.h"
#include "finders/PickListSortCombo.h"
#include "items/ItemWindowRecord.h"
#include "items/core/ItemLookups.h"
#include "items/core/ItemMainGeometry.h"
#include "items/core/ItemTypes.h"
#include "items/core/MeasureSystems.h"
#include "items/core/UseMeasures.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

// The pick list serves the item name: it lists the items and moves the window to the one chosen.
const QString itemNameContext = QStringLiteral("txtNameName");
const QString callerTagOfThisWindow = QStringLiteral("frmItemMain");
const QString itemSortSource = QStringLiteral("22.cboPickListSortName");

QString itemCriterion(const QString& itemNumber)
{
    return QStringLiteral("[Record Number] = ") + itemNumber;
}

// An item number handed over as text; nothing for a text that is none (the label's design caption).
bool isItemNumber(const QString& text)
{
    bool number = false;
    text.toLong(&number);
    return number;
}

TwipsSize twipsSizeOf(const QWidget& widget)
{
    return {ui::pixelsToTwips(widget.frameGeometry().width()),
            ui::pixelsToTwips(widget.frameGeometry().height())};
}

} // namespace

void frmItemMain::Form_Load()
{
    TwipsSize main{itemMainDesignWidth, itemMainDesignHeight};
    if (QWidget* window = shell::mainWindow())
        main = twipsSizeOf(*window);
    const TwipsSize size = itemMainLoadSize(main);
    resizeTwips(size.width, size.height);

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
    finders::SetItemPickList(*fraPickListGrid, {.window = finders::FinderWindow::ItemMain,
                                                .toolBarItem = datToolBarItem,
                                                .currentItem = fraItemNumber->text(),
                                                .firstLoad = blnFormLoading,
                                                .skipDataControl = blnPickListOnly});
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
    finders::FinderPanel& pickList = *fraPickListGrid;
    shell::Session& s = shell::session();
    if (datToolBarItem->dataChanged(txtNameName))
        pickList.datPickList().refresh();
    zeroFill(txtPurchDiscount, QStringLiteral("0"));
    zeroFill(txtPurchSurcharge, QStringLiteral("0"));
    if (s.strPickListContext == u"txtClassesPeriod") {
        db::Recordset& period = pickList.datPickList().recordset();
        if (period.isOpen() && !period.bof() && !period.eof() && period.hasField(u"Name")) {
            const Value name = period.value(u"Name");
            txtClassesPeriod->setText(name.isNull() ? QString() : name.toText());
        }
    }
    if (blnLocationCheckPending) {
        CheckLocationReportClass(blnEntryValid);
        if (!blnEntryValid)
            leaves = false;
    }
    zeroFill(txtConverStockperPurchase, QStringLiteral("1"));
    for (const QWidget* measureEntry : std::initializer_list<const QWidget*>{
             txtConverUseNum1, txtConverUseUnit1, txtConverUseNum2, txtConverUseUnit2, txtConverVolUseNum1,
             txtConverVolUseUnit1, txtConverVolUseNum2, txtConverVolUseUnit2, txtConverUnitUseNum1,
             txtConverUnitUseUnit1, txtConverUnitUseNum2, txtConverUnitUseUnit2}) {
        if (datToolBarItem->dataChanged(measureEntry)) {
            CalculateLcdPerStock();
            break;
        }
    }
    if (!useUnitIsKnown())
        leaves = false;
    zeroFill(txtConverYield, QStringLiteral("100"));
    return leaves;
}

bool frmItemMain::useUnitIsKnown()
{
    // Only the use unit of the item's own measure is costed and converted; the other two may be empty
    // or anything. An empty name is a use unit not set yet, which costing shows as "Not Set".
    const std::optional<UseMeasure> measure = measureOfLetter(txtMeasureWVU->text());
    if (!measure)
        return true;
    const ui::TextBox* field = *measure == UseMeasure::Weight   ? txtConverUse
                               : *measure == UseMeasure::Volume ? txtConverUseVol
                                                                : txtConverUseUnit;
    const QString name = vb::Trim(field->text());
    if (name.isEmpty() || useUnitConversion(name))
        return true;
    ui::beep();
    ui::msgBox(
        QStringLiteral("The %1 use unit '%2' of this item is not one of the measures.  Choose a %1 measure "
                       "from the pick list, or add '%2' to the measures, before leaving this item.")
            .arg(measureName(*measure), name),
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

void frmItemMain::cboPickListSort_Click()
{
    if (blnFormLoading)
        return;
    finders::FinderPanel& pickList = *fraPickListGrid;
    pickList.txtPickListFind().setText(QString());
    shell::Session& s = shell::session();
    // The lookup fields lay out their own lists.
    if (s.strPickListContext != itemNameContext)
        return;

    const int sort = pickList.cboPickListSort().listIndex();
    ShowFieldHelp(QStringLiteral("cboPickListSortName"));
    db::Recordset& settings = s.rsEntrySettings;
    if (!settings.noMatch() && !settings.bof() && !settings.eof()) {
        const Value remembered = settings.value(u"Pick List Sort");
        if (remembered.isNull() || remembered.toLong() != sort)
            blnPickListOnly = false;
    }
    pickList.lblPickListSort().setText(QStringLiteral("Item S&ort"));
    pickList.cmdPickListEdit().setText(QString());
    finders::SetItemPickList(pickList, {.window = finders::FinderWindow::ItemMain,
                                        .toolBarItem = datToolBarItem,
                                        .currentItem = fraItemNumber->text(),
                                        .firstLoad = blnFormLoading,
                                        .skipDataControl = blnPickListOnly});
    if (!tag().isEmpty()) {
        returnToItem(lblCallingItem->text());
        setTag(QString());
    }
    const QString position = fraItemNumber->text();

    EnablePickList();
    // The finder never stops the window: a position no row meets, or a sort that cannot be stored,
    // is passed over.
    try {
        finders::letFinderEventsRun();
        if (isItemNumber(position))
            finders::locate(pickList.datPickList(), itemCriterion(position));
        settings.findFirst(QStringLiteral("[Source] = '") + itemSortSource + u'\'');
        if (!settings.noMatch()) {
            settings.edit();
            settings.setValue(u"Pick List Sort", Value(qint16(sort)));
            settings.update();
        }
    } catch (const RuntimeError&) {
    }
}

void frmItemMain::grdPickList_DblClick()
{
    // The choices of the lookup fields come with those fields.
    if (shell::session().strPickListContext != itemNameContext)
        return;
    db::Recordset& picked = fraPickListGrid->datPickList().recordset();
    if (!picked.isOpen() || picked.bof() || picked.eof())
        return;
    const QString number = picked.value(u"Record Number").toText();
    if (!datToolBarItem->findFirst(itemCriterion(number)))
        return;
    // An item added by another window since the list was read.
    if (datToolBarItem->recordset().noMatch())
        returnToItem(number);
    fraPickListGrid->setFixedWidth(ui::twipsToPixels(pickListNarrowWidth(intExtraWidth)));
}

void frmItemMain::EnablePickList()
{
    const int narrow = pickListNarrowWidth(intExtraWidth);
    if (narrow >= 0)
        fraPickListGrid->setFixedWidth(ui::twipsToPixels(narrow));
    finders::FinderPanel& pickList = *fraPickListGrid;
    pickList.grdPickList().setBackgroundRole(QPalette::Base);
    for (QWidget* control : std::initializer_list<QWidget*>{
             &pickList.grdPickList(), &pickList.cboPickListSort(), &pickList.lblPickListSort(),
             &pickList.lblPickListFind(), &pickList.txtPickListFind(), &pickList.cmdPickListEdit(),
             cmdPickListInsert, cmdPickListSize})
        control->setEnabled(true);
}

void frmItemMain::ShowFieldHelp(const QString& varControlName)
{
    db::Recordset& settings = shell::session().rsEntrySettings;
    settings.findFirst(QStringLiteral("[Source] Like '22.") + varControlName + QStringLiteral("*'"));
    if (settings.noMatch()) {
        fraAutoHelp->clear();
        return;
    }
    const Value custom = settings.value(u"Custom Message");
    const Value standard = settings.value(u"Standard Message");
    const QString customText = custom.isNull() ? QString() : custom.toText();
    const QString separator = custom.isNull() ? QString() : QStringLiteral("  ");
    fraAutoHelp->setText(customText + separator + (standard.isNull() ? QString() : standard.toText()));
}

void frmItemMain::ClearFieldHelp()
{
    fraAutoHelp->clear();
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
        lblConverStockperPurchase->setText(vb::Trim(txtConverStock->text()) + QStringLiteral("s per ") +
                                           vb::Trim(txtConverPurchase->text()) + u':');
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
    QMdiSubWindow* frame = subWindow();
    if (!frame || m_resizing)
        return;
    ItemMainResize resize = itemMainResize(twipsSizeOf(*frame));
    intExtraWidth = resize.extraWidth;
    if (frame->isMinimized() || resize.step == ResizeStep::Minimized)
        return;
    if (resize.step == ResizeStep::SnapToDesign) {
        {
            const QScopedValueRollback resizing(m_resizing, true);
            resizeTwips(itemMainDesignWidth, itemMainDesignHeight);
        }
        resize = itemMainResize(twipsSizeOf(*frame));
        intExtraWidth = resize.extraWidth;
        if (resize.step != ResizeStep::Layout)
            return;
    }
    fraPickListGrid->setFixedWidth(ui::twipsToPixels(resize.layout.pickListWidth));
}

void frmItemMain::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    if (!childAt(event->position().toPoint()))
        runHandler([this] { Form_DblClick(); });
}

void frmItemMain::Form_DblClick()
{
    QWidget* main = shell::mainWindow();
    QMdiSubWindow* frame = subWindow();
    if (main && frame && doubleClickRestoresDesignSize(twipsSizeOf(*main), twipsSizeOf(*frame)))
        resizeTwips(itemMainDesignWidth, itemMainDesignHeight);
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
    const db::Recordset& item = datToolBarItem->recordset();
    return item.isOpen() && !item.bof() && !item.eof();
}

Value frmItemMain::itemValue(QStringView field)
{
    return hasCurrentItem() ? datToolBarItem->recordset().value(field) : Value::null();
}

int frmItemMain::itemType()
{
    const Value type = itemValue(u"New File Type");
    return type.isNull() ? 0 : type.toInteger();
}

QString frmItemMain::itemNumberText()
{
    const Value number = itemValue(u"Record Number");
    return number.isNull() ? QString() : number.toText();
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
