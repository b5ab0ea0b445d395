// The recipe window's pick list: rebuilt for the field or command it serves when its sort is chosen,
// and what a choice in it does.

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/ItemPickList.h"
#include "finders/PickListSortCombo.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "recipes/core/RecipeWindowGeometry.h"
#include "recipes/frmItemRecipe.h"
#include "shell/core/Session.h"

namespace vesk::recipes {

namespace {

const QString itemNameContext = QStringLiteral("txtNameName");
const QString itemSortSource = QStringLiteral("25.cboPickListSortName");

bool isItemNumber(const QString& text)
{
    bool number = false;
    text.toLong(&number);
    return number;
}

} // namespace

void frmItemRecipe::txtNameName_GotFocus()
{
    shell::Session& s = shell::session();
    s.strPickListContext = itemNameContext;
    blnPickListOnly = false;
    cmdRecipeCancelAdd->hide();
    finders::FillPickListSortCombo(*fraPickListGrid, finders::FinderWindow::ItemRecipe, itemNameContext);
    ShowFieldHelp(QStringLiteral("txtNameName"));
}

void frmItemRecipe::cboPickListSort_Click()
{
    finders::FinderPanel& pickList = *fraPickListGrid;
    pickList.txtPickListFind().setText(QString());
    shell::Session& s = shell::session();
    const QString context = s.strPickListContext;
    if (context != itemNameContext)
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
    const bool firstLoad = blnFirstPickListLoad;
    blnFirstPickListLoad = false;
    finders::SetItemPickList(pickList, {.window = finders::FinderWindow::ItemRecipe,
                                        .toolBarItem = datToolBarItem,
                                        .currentItem = fraItemNumber->text(),
                                        .firstLoad = firstLoad,
                                        .skipDataControl = blnPickListOnly});
    QString position = fraItemNumber->text();
    if (!tag().isEmpty()) {
        // Another window opened this one on an item: the hand-over ends here.
        setTag(QString());
        position = lblCallingItem->text();
        returnToItem(position);
        position = fraItemNumber->text();
    }
    EnablePickList();
    // The finder never stops the window: a position no row meets, or a sort that cannot be stored, is
    // passed over.
    try {
        finders::letFinderEventsRun();
        if (isItemNumber(position))
            finders::locate(pickList.datPickList(), QStringLiteral("[Record Number] = ") + position);
        settings.findFirst(QStringLiteral("[Source] = '") + itemSortSource + u'\'');
        if (!settings.noMatch()) {
            settings.edit();
            settings.setValue(u"Pick List Sort", Value(qint16(sort)));
            settings.update();
        }
    } catch (const RuntimeError&) {
    }
}

void frmItemRecipe::grdPickList_DblClick()
{
    shell::Session& s = shell::session();
    db::Recordset& picked = fraPickListGrid->datPickList().recordset();
    if (!picked.isOpen() || picked.bof() || picked.eof())
        return;
    if (s.strPickListContext == itemNameContext) {
        const QString number = picked.value(u"Record Number").toText();
        if (!datToolBarItem->findFirst(QStringLiteral("[Record Number] = ") + number))
            return;
        if (datToolBarItem->recordset().noMatch())
            returnToItem(number);
        fraRecipeLines->setText(vb::Str(lngRecipeLineCount > 0 ? double(grdRecipe->currentRow() + 1) : 0.0) +
                                QStringLiteral(" of") + vb::Str(double(lngRecipeLineCount)));
    } else {
        return;
    }
    narrowPickList();
}

void frmItemRecipe::cmdPickListSize_Click()
{
    const int wide = recipePickListWideWidth(intExtraWidth);
    const int width =
        ui::pixelsToTwips(fraPickListGrid->width()) >= wide ? recipePickListNarrowWidth(intExtraWidth) : wide;
    fraPickListGrid->setFixedWidth(ui::twipsToPixels(width));
}

void frmItemRecipe::narrowPickList()
{
    fraPickListGrid->setFixedWidth(ui::twipsToPixels(recipePickListNarrowWidth(intExtraWidth)));
}

void frmItemRecipe::EnablePickList()
{
    narrowPickList();
    finders::FinderPanel& pickList = *fraPickListGrid;
    pickList.grdPickList().setBackgroundRole(QPalette::Base);
    for (QWidget* control : std::initializer_list<QWidget*>{
             &pickList.grdPickList(), &pickList.datPickList(), &pickList.cboPickListSort(),
             &pickList.lblPickListSort(), &pickList.lblPickListFind(), &pickList.txtPickListFind(),
             &pickList.cmdPickListEdit(), cmdPickListInsert, cmdPickListSize})
        control->setEnabled(true);
}

void frmItemRecipe::DisablePickList()
{
    finders::FinderPanel& pickList = *fraPickListGrid;
    pickList.grdPickList().setBackgroundRole(QPalette::Window);
    for (QWidget* control : std::initializer_list<QWidget*>{
             &pickList.grdPickList(), &pickList.datPickList(), &pickList.cboPickListSort(),
             &pickList.lblPickListSort(), &pickList.lblPickListFind(), &pickList.txtPickListFind(),
             &pickList.cmdPickListEdit(), cmdPickListInsert, cmdPickListSize})
        control->setEnabled(false);
}

} // namespace vesk::recipes
