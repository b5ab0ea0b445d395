// The item main window's finder (pick list) as it serves the item name and the lookup fields, the
// fields that get the focus and the vendor panel's button.

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/ItemPickList.h"
#include "finders/OptionPickLists.h"
#include "finders/PickListFind.h"
#include "finders/PickListSortCombo.h"
#include "finders/PickListSorts.h"
#include "items/ItemWindowSwitch.h"
#include "items/core/FieldHelp.h"
#include "items/core/ItemCaptions.h"
#include "items/core/ItemMainGeometry.h"
#include "items/core/UseMeasures.h"
#include "items/frmItemMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::items {

namespace {

// Settings source under which the item list's sort is remembered. layOutItemFinder compares the
// present sort with it and then hands both to finishPickListLayout.
const QString itemSortSource =
    entrySettingSource(itemMainWindowNumber, QStringLiteral("cboPickListSortName"));

// Null and empty values both become an empty string, so callers need no test of their own before
// they put the result in a box.
QString textOf(const Value& value)
{
    return value.isNull() || value.isEmpty() ? QString() : value.toText();
}

// isOpen comes first so that bof and eof are asked only of an open recordset. A recordset without
// rows stands at both ends at once and so fails here too.
bool standsOnRow(const db::Recordset& rows)
{
    return rows.isOpen() && !rows.bof() && !rows.eof();
}

// A field of the finder's current row, as text; empty where the row has no such field.
QString rowText(const db::Recordset& row, QStringView field)
{
    return row.hasField(field) ? textOf(row.value(field)) : QString();
}

// The use-unit fields and the measure fields put an entry back from the text they held on getting
// the focus when it is refused.
bool keepsItsText(const QString& context)
{
    // A field counts when measureTypeOfField knows it. txtConverFullUnits is excepted by name, so
    // getting the focus there leaves strTemp and m_keptEntry alone.
    return measureTypeOfField(context).has_value() && context != u"txtConverFullUnits";
}

} // namespace

void frmItemMain::wirePickList()
{
    // A row can be taken in four ways: a double-click in the grid, the insert button, a
    // double-click in the find box and Return in the find box. They all end in
    // grdPickList_DblClick, so a change to how a choice is taken belongs there and nowhere else.
    finders::FinderPanel& pickList = *fraPickListGrid;
    ui::on(this, &pickList.cboPickListSort(), &ui::ComboBox::clicked, &frmItemMain::cboPickListSort_Click);
    ui::on(this, &pickList.grdPickList(), &ui::DataGrid::DblClick, &frmItemMain::grdPickList_DblClick);
    ui::on(this, &pickList.grdPickList(), &ui::DataGrid::GotFocus, &frmItemMain::grdPickList_GotFocus);
    ui::on(this, &pickList.datPickList(), &ui::DataControl::Reposition, &frmItemMain::datPickList_Reposition);
    ui::on(this, cmdPickListInsert, &QPushButton::clicked, &frmItemMain::grdPickList_DblClick);
    ui::on(this, &pickList.cmdPickListEdit(), &QPushButton::clicked, &frmItemMain::cmdPickListEdit_Click);
    ui::on(this, cmdPickListSize, &QPushButton::clicked, &frmItemMain::cmdPickListSize_Click);
    ui::onGotFocus(&pickList.cboPickListSort(),
                   [this] { runHandler([this] { cboPickListSort_GotFocus(); }); });
    ui::TextBox* find = &pickList.txtPickListFind();
    ui::onGotFocus(find, [this] { runHandler([this] { txtPickListFind_GotFocus(); }); });
    ui::onDblClick(find, [this] { runHandler([this] { grdPickList_DblClick(); }); });
    // The key code arrives by reference. txtPickListFind_KeyDown can therefore set it to 0 and
    // keep the key from the box.
    ui::onKeyDown(find, [this](int& keyCode, int shift) {
        runHandler([&] { txtPickListFind_KeyDown(keyCode, shift); });
    });
    ui::onKeyUp(find, [this](int& keyCode, int shift) {
        runHandler([&] { txtPickListFind_KeyUp(keyCode, shift); });
    });
}

std::vector<QWidget*> frmItemMain::lookupFields() const
{
    // These fields share lookupField_GotFocus, which makes the field's object name the finder's
    // context. A field added here also needs a branch in chooseLookup, or a row picked for it
    // changes nothing. Of the group settings only the location and the vendor belong here;
    // txtLink(2), the yield, is wired in wireGroups as a plain field.
    return {txtClassesStock,
            txtClassesProduct,
            txtClassesPeriod,
            txtLocReport,
            txtLocLocation,
            txtVendorVendor,
            txtPurchPreferenceRank,
            txtPurchPurchaseUnit,
            txtConverPurchase,
            txtConverStock,
            txtConverUse,
            txtConverUseUnit1,
            txtConverUseUnit2,
            txtConverUseVol,
            txtConverVolUseUnit1,
            txtConverVolUseUnit2,
            txtConverUseUnit,
            txtConverUnitUseUnit1,
            txtConverUnitUseUnit2,
            txtConverFullUnits,
            txtLink(0),
            txtLink(1)};
}

void frmItemMain::wireFields()
{
    // Wires one field to a handler that takes the field as its argument. The field and the handler
    // are captured by value because the connection outlives this call and its local variables.
    auto focus = [this](QWidget* field, void (frmItemMain::*handler)(QWidget*)) {
        ui::onGotFocus(field, [this, field, handler] { runHandler([=, this] { (this->*handler)(field); }); });
    };
    ui::onGotFocus(txtNameName, [this] { runHandler([this] { txtNameName_GotFocus(); }); });
    for (QWidget* field : lookupFields())
        focus(field, &frmItemMain::lookupField_GotFocus);
    for (QWidget* field : std::initializer_list<QWidget*>{txtLocBinNumber, txtVendorItemCode,
                                                          txtVendorBarCode, txtClassesNotes})
        focus(field, &frmItemMain::plainField_GotFocus);
    for (QWidget* field :
         std::initializer_list<QWidget*>{txtClassesStock, txtClassesProduct, txtClassesPeriod, txtLocReport,
                                         txtLocLocation, txtVendorVendor, txtPurchPreferenceRank}) {
        ui::onKeyUp(field,
                    [this, field](int&, int) { runHandler([this, field] { classesField_KeyUp(field); }); });
        // The period is left out because it has a leaving handler of its own,
        // txtClassesPeriod_LostFocus, wired below. Wired here as well, it would run both handlers
        // each time it is left.
        if (field != txtClassesPeriod)
            ui::onLostFocus(field,
                            [this, field] { runHandler([this, field] { classesField_LostFocus(field); }); });
    }
    connectCodeBoxes();
    ui::onLostFocus(txtClassesPeriod, [this] { runHandler([this] { txtClassesPeriod_LostFocus(); }); });
    ui::onDblClick(txtClassesNotes, [this] { runHandler([this] { txtClassesNotes_DblClick(); }); });
    ui::on(this, cmdVendorInfo, &QPushButton::clicked, &frmItemMain::cmdVendorInfo_Click);
    // Typed characters never reach the vendor's notes, which the vendor file keeps.
    ui::onKeyPress(txtVendorNotes, [](int& keyAscii) { keyAscii = 0; });
}

void frmItemMain::cboPickListSort_Click()
{
    // While the window is loading, a change of sort lays out nothing. The remaining steps rely on
    // the session's context and on the item shown.
    if (blnFormLoading)
        return;
    finders::FinderPanel& pickList = *fraPickListGrid;
    // The text searched for belonged to the list or sort shown before, so the new list starts with
    // an empty find box.
    pickList.txtPickListFind().setText(QString());
    const QString context = shell::session().strPickListContext;
    if (context == itemNameContext) {
        layOutItemFinder();
        return;
    }
    // The sort's place in the combo box picks the layout of a lookup list. A context for which
    // itemMainLookupLayout has no layout leaves the finder as it is.
    const int sort = pickList.cboPickListSort().listIndex();
    // The report class code goes into the location list's criterion as a quoted value: a code with
    // an apostrophe is compared as it is.
    if (const std::optional<LookupFinderLayout> layout =
            itemMainLookupLayout(context, sort, finders::QuoteSQLText(Value(txtReportClass->text()))))
        layOutLookupFinder(*layout, sort);
}

void frmItemMain::cboPickListSort_GotFocus()
{
    ShowFieldHelp(QStringLiteral("cboPickListSort"));
}

void frmItemMain::layOutItemFinder()
{
    // Builds the finder's list of items for the sort now chosen. The order matters: the remembered
    // sort is compared before finishPickListLayout receives the new one, and the window goes back
    // to a calling item before the position is read.
    finders::FinderPanel& pickList = *fraPickListGrid;
    const int sort = pickList.cboPickListSort().listIndex();
    ShowFieldHelp(QStringLiteral("cboPickListSortName"));
    // Another sort than the remembered one is the user's choice: the window's items follow it too.
    if (rememberedSort(shell::session().rsEntrySettings, itemSortSource, finders::ItemSortCount) != sort)
        blnPickListOnly = false;
    pickList.lblPickListSort().setText(QStringLiteral("Item S&ort"));
    pickList.cmdPickListEdit().setText(QString());
    buildItemPickList();
    // A tag on the window asks for a return to the item whose number is in lblCallingItem. It is
    // cleared afterwards, so the return happens once and later changes of sort leave the current
    // item alone.
    if (!tag().isEmpty()) {
        returnToItem(lblCallingItem->text());
        setTag(QString());
    }
    // Read only now, because returnToItem above may have changed the current item and the list
    // should be positioned on the one that is shown.
    const QString position = fraItemNumber->text();
    EnablePickList();
    // A text that is not an item number gives an empty criterion instead of a search for a number
    // that can't exist.
    finishPickListLayout(pickList, isItemNumber(position) ? itemCriterion(position) : QString(),
                         itemSortSource, sort);
}

void frmItemMain::buildItemPickList()
{
    // blnPickListOnly decides how far the list reaches. txtNameName_GotFocus sets it, so that
    // entering the name rebuilds the finder alone; layOutItemFinder clears it when the sort
    // differs from the remembered one, and then the window's own item data control is included.
    finders::SetItemPickList(*fraPickListGrid, {.window = finders::FinderWindow::ItemMain,
                                                .toolBarItem = datToolBarItem,
                                                .currentItem = fraItemNumber->text(),
                                                .firstLoad = blnFormLoading,
                                                .skipDataControl = blnPickListOnly});
}

void frmItemMain::layOutLookupFinder(const LookupFinderLayout& layout, int sort)
{
    finders::FinderPanel& pickList = *fraPickListGrid;
    // Keeps the current item's record number for lists that need it. A null number, as on a record
    // that has none yet, becomes 0 instead of being converted.
    if (layout.notesLookupItem)
        lngPickListItem = itemValue(u"Record Number").isNull() ? 0 : itemValue(u"Record Number").toLong();
    applyLookupLayout(pickList, layout);
    if (isUnitNameField(shell::session().strPickListContext))
        finders::letFinderEventsRun();
    // The list is positioned on what the field holds now. The text goes through QuoteSQLLike, so
    // that characters with a meaning to Like or to the quoting are taken as part of the text.
    const QString criterion =
        layout.positionField + QStringLiteral(" Like ") + finders::QuoteSQLLike(lookupText(layout.position));
    EnablePickList();
    finishPickListLayout(pickList, criterion, layout.settingsSource, sort);
}

QString frmItemMain::lookupText(LookupPosition position) const
{
    // Gives the text a list is positioned on. For classes, location, vendor and preference this is
    // the stored code and not the text the user sees: txtClassesStock shows a description, for
    // example, while txtStockClass holds its code. The group settings have their codes in strings,
    // because they are not the current item's fields.
    switch (position) {
    case LookupPosition::StockClass:
        return txtStockClass->text();
    case LookupPosition::ProductClass:
        return txtProductClass->text();
    case LookupPosition::ReportClass:
        return txtReportClass->text();
    case LookupPosition::Location:
        return txtLocation->text();
    case LookupPosition::Vendor:
        return txtVendor->text();
    case LookupPosition::Preference:
        return txtPreference->text();
    case LookupPosition::LinkLocation:
        return strLinkLocation;
    case LookupPosition::LinkVendor:
        return strLinkVendor;
    case LookupPosition::FieldItself:
        break;
    }
    // Fields without a separate code are found by the context, which is their object name. If no
    // widget has that name the text is empty.
    const auto* field = findChild<QWidget*>(shell::session().strPickListContext);
    return field ? entryText(field) : QString();
}

void frmItemMain::grdPickList_DblClick()
{
    // Takes the finder's current row for whatever field the context names. In the item list it
    // moves the window to that item; in the other lists chooseLookup writes the row's values into
    // the fields. Both ways end with the finder back at its narrow width.
    const QString context = shell::session().strPickListContext;
    db::Recordset& picked = fraPickListGrid->datPickList().recordset();
    // With no row to take, nothing is written.
    if (!standsOnRow(picked))
        return;
    if (context == itemNameContext) {
        // The context can say item name while the finder's rows have no record number; such a row
        // can't lead to an item.
        if (!picked.hasField(u"Record Number"))
            return;
        const QString number = picked.value(u"Record Number").toText();
        // A false result ends the choice here. It is a different case from an item that was not
        // found, which leaves noMatch set and is dealt with next.
        if (!datToolBarItem->findFirst(itemCriterion(number)))
            return;
        // An item added by another window since the list was read.
        if (datToolBarItem->recordset().noMatch())
            returnToItem(number);
    } else {
        chooseLookup(context, picked);
    }
    narrowPickList();
    finders::letFinderEventsRun();
}

void frmItemMain::chooseLookup(const QString& context, const db::Recordset& chosen)
{
    // The classes, period, location, vendor and preference chosen are stored with the item at once;
    // units and measures go into the fields, stored with the item by the save rules. A code box's text
    // that waited for the choice, or was refused, is replaced by it.
    if (auto* shown = findChild<ui::TextBox*>(context); shown && codeBoxOf(shown))
        m_codeBoxes->chosen(*shown);
    // Stores a chosen code with the item. The box is filled first so that the record is stored
    // with the new code. Callers set the description beforehand, so code and description already
    // agree when the record is stored.
    auto storeCode = [this](ui::TextBox* code, const QString& value) {
        code->setText(value);
        datToolBarItem->storeRecord();
    };
    // Each list has its own columns, but rowText gives an empty text for a missing one. These
    // three can therefore be read before it is known which list the row comes from.
    const QString name = rowText(chosen, u"Name");
    const QString description = rowText(chosen, u"Description");
    const QString unitName = rowText(chosen, u"Unit Name");
    if (context == u"txtClassesStock") {
        txtClassesStock->setText(description);
        storeCode(txtStockClass, name);
    } else if (context == u"txtClassesProduct") {
        txtClassesProduct->setText(description);
        storeCode(txtProductClass, name);
    } else if (context == u"txtClassesPeriod") {
        storeCode(txtClassesPeriod, name);
        // Only the first ten characters of the period go into the caption; a shorter period is
        // used whole.
        lblPurchLastUse->setText(lastUseCaption(vb::Left(txtClassesPeriod->text(), 10)));
    } else if (context == u"txtLocReport" || context == u"txtLocLocation") {
        const bool reportClass = context == u"txtLocReport";
        (reportClass ? txtLocReport : txtLocLocation)->setText(description);
        // The choice is checked right after it is stored; the save rules need not check it again.
        blnLocationCheckPending = false;
        // The two lists keep their code in different columns: report classes in Name, locations in
        // Location. A mix-up would store an empty code, because rowText doesn't complain about a
        // missing column.
        storeCode(reportClass ? txtReportClass : txtLocation,
                  rowText(chosen, reportClass ? u"Name" : u"Location"));
        if (!reportClass)
            narrowPickList();
        CheckLocationReportClass(blnEntryValid);
    } else if (context == u"txtLink(0)") {
        // The group settings only remember the choice here. Nothing is stored until
        // ApplyMemberSettings or MakeGroupOrMember uses these strings. The report class is taken
        // from the same row, so that it stays the one belonging to the location.
        strLinkLocation = rowText(chosen, u"Location");
        strLinkReportClass = rowText(chosen, u"Report Class");
        txtLink(0)->setText(description);
    } else if (context == u"txtVendorVendor") {
        // The vendor's details are shown after the code is stored; this branch sets no name
        // itself.
        storeCode(txtVendor, rowText(chosen, u"ID"));
        ShowVendorInfo();
    } else if (context == u"txtLink(1)") {
        strLinkVendor = rowText(chosen, u"ID");
        txtLink(1)->setText(rowText(chosen, u"Company Name"));
    } else if (context == u"txtPurchPreferenceRank") {
        txtPurchPreferenceRank->setText(description);
        storeCode(txtPreference, rowText(chosen, u"Preference Rank"));
    } else if (context == u"txtPurchPurchaseUnit" || context == u"txtConverPurchase") {
        // The purchase unit stands on two tabs, so both boxes are set whichever was used. Only the
        // leaving handler of the box that asked for the list is then run, and the unit goes
        // through the same steps as a typed one.
        txtPurchPurchaseUnit->setText(unitName);
        txtConverPurchase->setText(unitName);
        if (context == u"txtPurchPurchaseUnit")
            txtPurchPurchaseUnit_LostFocus();
        else
            txtConverPurchase_LostFocus();
    } else if (context == u"txtConverStock") {
        txtConverStock->setText(unitName);
        // The caption names both units, so it has to be rebuilt whenever either of them changes.
        lblConverStockperPurchase->setText(
            stockPerPurchaseCaption(txtConverStock->text(), txtConverPurchase->text()));
        ShowUnitsPerStockCaptions();
        txtConverStock_LostFocus();
        // Set after the leaving handler has run, so that the caption shows the text the handler
        // left in the box.
        lblConverStockConversions->setText(txtConverStock->text() + QStringLiteral(" Conversions:"));
    } else if (auto* measure = findChild<ui::TextBox*>(context); measure && measureTypeOfField(context)) {
        // The remaining fields are told apart by measureTypeOfField instead of by name. A context
        // that is neither a text box nor a measure field falls through and nothing is written.
        takeMeasure(measure, chosen);
        measureChosen(measure);
    }
}

void frmItemMain::grdPickList_GotFocus()
{
    ShowFieldHelp(QStringLiteral("grdPickList"));
}

void frmItemMain::datPickList_Reposition()
{
    showPickListCount(*fraPickListGrid);
}

void frmItemMain::txtPickListFind_GotFocus()
{
    // Selects the first 25 characters of the last search, so that typing replaces them.
    fraPickListGrid->txtPickListFind().setSelection(0, 25);
    ShowFieldHelp(QStringLiteral("txtPickListFind"));
}

void frmItemMain::txtPickListFind_KeyDown(int& keyCode, int)
{
    // Up and Down move through the list while the focus stays in the find box. Other keys pass on
    // to the box unchanged.
    if (keyCode != ui::vbKeyUp && keyCode != ui::vbKeyDown)
        return;
    stepPickList(*fraPickListGrid, keyCode);
    // With the code set to 0 the box no longer acts on the arrow, which would otherwise move its
    // cursor as well.
    keyCode = 0;
}

void frmItemMain::txtPickListFind_KeyUp(int& keyCode, int)
{
    // The arrow already moved the list when it was pressed. A search on its release would take the
    // list back to the row that matches the text.
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown)
        return;
    if (keyCode == ui::vbKeyReturn) {
        grdPickList_DblClick();
        return;
    }
    // The column searched depends on the list and its sort. Where there is none for the pair,
    // typing leaves the list where it is.
    if (const std::optional<QString> column = finderSearchColumn(
            shell::session().strPickListContext, fraPickListGrid->cboPickListSort().listIndex()))
        FindPickListText(*column);
}

void frmItemMain::FindPickListText(const QString& varSearchField)
{
    finders::FindInPickList(*fraPickListGrid, varSearchField);
}

void frmItemMain::cmdPickListEdit_Click()
{
    // A context without a supporting table makes the button do nothing. Otherwise the table's
    // window opens on the tab for this field, positioned on the code the item holds now.
    const std::optional<SupportingTable> table = supportingTableOf(shell::session().strPickListContext);
    if (!table)
        return;
    lblItemNumber->setText(itemNumberText());
    OpenSupportingTable(lookupText(table->lookup), table->tab, callerTagOfThisWindow);
}

void frmItemMain::cmdPickListSize_Click()
{
    // The width last given, which the layout may not have reached yet.
    const int wide = ui::twipsToPixels(pickListWideWidth(intExtraWidth));
    // setFixedWidth sets the minimum width at once, whereas the actual width follows with the
    // layout. Comparing the minimum makes a second quick click narrow the finder again instead of
    // widening it twice.
    if (fraPickListGrid->minimumWidth() < wide)
        fraPickListGrid->setFixedWidth(wide);
    else
        narrowPickList();
}

PickListButtons frmItemMain::pickListButtons() const
{
    return {.insert = cmdPickListInsert, .size = cmdPickListSize};
}

void frmItemMain::EnablePickList()
{
    // The namespace must be written out. This method has the same name as the free function and
    // hides it, so an unqualified call would look only at the method.
    items::EnablePickList(*fraPickListGrid, pickListButtons(), pickListNarrowWidth(intExtraWidth));
}

void frmItemMain::DisablePickList()
{
    items::DisablePickList(*fraPickListGrid, pickListButtons());
}

void frmItemMain::narrowPickList()
{
    const int narrow = pickListNarrowWidth(intExtraWidth);
    // A negative width means there is no narrow width to apply, and the finder keeps the one it
    // has.
    if (narrow >= 0)
        fraPickListGrid->setFixedWidth(ui::twipsToPixels(narrow));
}

void frmItemMain::ShowFieldHelp(const QString& varControlName)
{
    fraAutoHelp->setText(
        fieldHelpLine(shell::session().rsEntrySettings, itemMainWindowNumber, varControlName));
}

void frmItemMain::ClearFieldHelp()
{
    fraAutoHelp->clear();
}

void frmItemMain::txtNameName_GotFocus()
{
    // Set before the sort list is filled, as is the context below, because cboPickListSort_Click
    // and the layout it starts read both.
    blnPickListOnly = true;
    ShowFieldHelp(QStringLiteral("txtNameName"));
    shell::session().strPickListContext = itemNameContext;
    finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemMain, itemNameContext);
}

void frmItemMain::lookupField_GotFocus(QWidget* field)
{
    // The object name becomes the context that the finder works from. chooseLookup compares it
    // with fixed texts, and lookupText finds the field again by it, so renaming a field means
    // changing those texts too.
    const QString context = field->objectName();
    holdCodeOnEntry(field);
    if (keepsItsText(context)) {
        // There is one slot for a kept entry, shared with plainField_GotFocus. m_keptEntry says
        // which field the text in strTemp belongs to.
        strTemp = entryText(field);
        m_keptEntry = field;
    }
    shell::session().strPickListContext = context;
    // The Conversions tab's purchase unit is the Purchase tab's field a second time, with its help.
    ShowFieldHelp(context == u"txtConverPurchase" ? QStringLiteral("txtPurchPurchaseUnit") : context);
    // The layout is asked for only to learn where the field's sort is remembered. The sort 0 and
    // the empty criterion are fillers; the list itself is laid out in cboPickListSort_Click.
    const std::optional<LookupFinderLayout> layout = itemMainLookupLayout(context, 0, QString());
    fillSortChoice(*fraPickListGrid, lookupSortEntries(context), layout ? layout->settingsSource : QString());
}

void frmItemMain::plainField_GotFocus(QWidget* field)
{
    // The stock per purchase, the yield and the money fields can refuse their entry: they keep the
    // text they had.
    if (field == txtConverStockperPurchase || field == txtConverYield || field == txtPurchCost ||
        field == txtSellPrice) {
        // Uses the same single slot as the lookup fields, so entering one of these fields replaces
        // the text kept for the field before.
        strTemp = entryText(field);
        m_keptEntry = field;
    }
    if (field == txtConverUseNum2 || field == txtConverVolUseNum2)
        zeroFill(field, QStringLiteral("0"));
    else if (field == txtSaleMax)
        zeroFill(field, QStringLiteral("40"));
    // The money fields show the company's format of the moment.
    if (auto* money = qobject_cast<ui::MaskedEdit*>(field);
        money && field != txtConverUseNum1 && field != txtPurchDiscount && field != txtPurchSurcharge)
        money->setDisplayFormat(shell::session().formats.strMoneyFormat);
    // No later finder action may act on the field last looked up.
    if (field == txtPurchStandardOrder)
        shell::session().strPickListContext.clear();
    // The fields handled here have nothing to pick from, so the finder is switched off until a
    // field with a list gets the focus.
    DisablePickList();
    ShowFieldHelp(field->objectName());
}

void frmItemMain::txtClassesNotes_DblClick()
{
    // Puts today's date, a colon and a space in front of the existing notes, which stay unchanged
    // behind it.
    txtClassesNotes->setText(vb::Format(Value(DateTime::today()), QStringLiteral("mm-dd-yyyy")) +
                             QStringLiteral(": ") + txtClassesNotes->text());
}

void frmItemMain::cmdVendorInfo_Click()
{
    // Hidden, the contact block, the block with the notes, and hidden again.
    if (fraVendorInfo->isHidden()) {
        // The two widgets' own hidden flags are the only record of which of the three steps is
        // showing. isHidden is used because it tells whether the widget itself was hidden, even
        // while the tab it is on isn't visible. The notes are hidden here so that the next click
        // finds the second step.
        fraVendorInfo->show();
        txtVendorNotes->hide();
    } else if (txtVendorNotes->isHidden()) {
        txtVendorNotes->show();
    } else {
        fraVendorInfo->hide();
        txtVendorNotes->hide();
    }
}

} // namespace vesk::items
