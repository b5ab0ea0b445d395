// The tool bar of the window: it acts on the table of the current tab.

#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"
#include "supporting/core/GridRules.h"
#include "supporting/core/ToolBarDelete.h"
#include "supporting/frmItemSupportingFiles.h"

namespace vesk::supporting {

namespace {

using enum SupportingTab;

// The listings of the supporting tables are on the third tab of the file listings window.
constexpr int OtherFilesTab = 2;

} // namespace

// Deletes the current row of the table. The item file is not asked whether the row is still used: the
// database keeps a row that items refer to, and the row found again afterwards tells the user so.
void frmItemSupportingFiles::cmdToolBarDelete_Click()
{
    ui::beep();
    const SupportingTab tab = currentTab();
    ui::DataControl& data = dataOf(tab);
    ui::DataGrid* grid = gridOf(tab);
    if (!data.recordset().isOpen() || data.recordset().recordCount() == 0) {
        ui::beep();
        focusGridAfterDelete(tab);
        return;
    }
    // A row being added is not in the table yet; a row being changed is deleted as it is stored.
    if ((grid && grid->isOnAddNewRow()) || !hasCurrentRecord(tab))
        return;
    const QString keyField = QString::fromUtf8(supportingTable(tab).keyField);
    const QString idField = rowIdField(tab);
    const auto stored = [&](const QString& field) {
        return grid ? grid->recordsetModel().savedValue(grid->currentRow(), field)
                    : data.recordset().value(field);
    };
    const Value key = stored(keyField);
    const QString keyText = key.isNull() ? QString() : key.toText();

    if (const std::optional<ui::Message> refusal =
            requiredRowRefusal(tab, keyText, idField.isEmpty() ? Value::null() : stored(idField))) {
        ui::msgBox(*refusal);
        if (tab == VendorCustomer)
            ui::beep();
        if (tab == ReportClasses || tab == StockClasses || tab == ProductClasses || tab == Locations)
            grid->setFocus();
        return;
    }
    if (ui::msgBox(toolBarDeleteQuestion(tab, keyText)) != ui::Answer::Yes) {
        focusGridAfterDelete(tab);
        return;
    }

    if (grid)
        grid->cancelRow();
    const DeleteOutcome outcome = deleteSupportingRow(shell::session().dbCompany, tab, key);
    data.refresh();
    if (tab == VendorCustomer)
        cboPickListSort_Click();
    else
        refreshPickList();
    if (outcome == DeleteOutcome::Deleted)
        return;
    // Kept because items use it: the table shows the row, and the user learns why.
    data.recordset().findFirst(u'[' + keyField + QStringLiteral("] = ") + finders::QuoteSQLText(key));
    data.repositioned();
    ui::beep();
    ui::msgBox(inUseWarning(tab, keyText));
    focusGridAfterDelete(tab);
}

// The Stock Classes grid takes the focus back after the tool bar's Delete ends without deleting.
void frmItemSupportingFiles::focusGridAfterDelete(SupportingTab tab)
{
    if (tab == StockClasses && currentTab() == StockClasses)
        grdStockClasses->setFocus();
}

// A new row of the current table: the grid's new row at the bottom, or a vendor added at once.
void frmItemSupportingFiles::cmdToolBarNew_Click()
{
    const SupportingTab tab = currentTab();
    if (tab == VendorCustomer) {
        NewVendor();
        return;
    }
    ui::DataGrid* grid = gridOf(tab);
    grid->setFocus();
    moveGridByCode(tab, [grid] { grid->setCurrentCell(grid->recordsetModel().recordRowCount(), 0); });
}

// The listings of the supporting tables are set up in the file listings window; which table to list
// is chosen there.
void frmItemSupportingFiles::cmdToolBarPrint_Click()
{
    const ui::Hourglass hourglass;
    const QString listings = QStringLiteral("frmPrintListings");
    if (!shell::isFormRegistered(listings)) {
        shell::ShowNotAvailableMessage(QStringLiteral("Print File Listings Setup Window"));
        return;
    }
    ui::Form& window = shell::loadForm(listings);
    window.Show();
    if (auto* tabs = window.findChild<ui::TabStrip*>(QStringLiteral("VSIndex")))
        tabs->setCurrentTab(OtherFilesTab);
}

void frmItemSupportingFiles::cmdToolBarExit_Click()
{
    try {
        Unload();
    } catch (const RuntimeError&) {
        // An error of the closing steps is passed over; a vendor the form cannot store has been told
        // and keeps the window open.
    }
}

void frmItemSupportingFiles::cmdToolBarHelp_Click()
{
    shell::ShowHelpContext(supportingTable(currentTab()).helpNumber);
}

} // namespace vesk::supporting
