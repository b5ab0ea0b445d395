#pragma once

#include <optional>

#include <QString>

#include "items/ItemWindowForm.h"
#include "itemstats/core/ActivityTable.h"
#include "itemstats/core/HistoryRows.h"
#include "itemstats/core/StatsPeriodDates.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/core/HelpTopic.h"

class QFrame;
class QGroupBox;
class QTableView;

namespace vesk::ui {
class ComboBox;
class TabStrip;
class ToolBar;
} // namespace vesk::ui

namespace vesk::itemstats {

class ActivityGridModel;

// The item statistics window ("Item Statistics Window"): one item's order position and its posted
// activity by period, in a display unit the user chooses, with its par levels and standard order to
// edit. It is one of the item windows on the shared item list: its fields are bound to the current
// record of datToolBarItem, stored with the item when the record is left.
//
// Hand-over: an opener writes the item's Record Number into lblCallingItem and its own form name into
// the Tag, then shows the window; the item list's next rebuild moves to that item and empties the Tag.
// Left for another window, the window remembers its item under its own name and returns to it.
class frmItemStats : public items::ItemWindowForm, public ui::DefaultInstance<frmItemStats> {
    Q_OBJECT

public:
    explicit frmItemStats(QWidget* parent = nullptr);
    ~frmItemStats() override;

    // The pages of VSIndexStats.
    enum Tab { OrderTab = 0, ActivityTab, PurchaseTab, SalesTab, ProductionTab, CostsTab };
    // F1 opens the window's help page, and in a tab (or on the tab strip) the tab's part of it. The
    // Help button opens nothing in this window.
    static constexpr ui::HelpTopic helpContextItemStats = 40200;
    static constexpr ui::HelpTopic tabHelpContexts[] = {40210, 40220, 40230, 40240, 40250, 40260};

    static constexpr shell::DesignSize designSize{9150, 6760};
    static inline const QString thisForm = QStringLiteral("frmItemStats");

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Building the window (frmItemStatsLayout.cpp).
    void buildPickList();
    void buildHeader();
    QWidget* buildOrderPage();
    QWidget* buildActivityPage();
    QWidget* buildPurchasePage();   // frmItemStatsPurchase.cpp
    QWidget* buildSalesPage();      // frmItemStatsSales.cpp
    QWidget* buildProductionPage(); // frmItemStatsProduction.cpp
    QWidget* buildCostsPage();      // frmItemStatsCosts.cpp
    void buildHiddenTextBoxes();
    void layOutWindow();
    void connectHandlers();
    void setKeyboardOrder() override;

    // The record, the window's life and its tool bar (frmItemStats.cpp).
    void datToolBarItem_Reposition();
    void VSIndexStats_Click();
    void ShowAutoHelp(const QString& strControl) override;
    void cmdToolBarNew_Click();
    void cmdToolBarDelete_Click();
    void cmdToolBarRecipe_Click();
    void cmdToolBarViewMain_Click();
    void cmdToolBarMore_Click();
    void cmdToolBarExit_Click();
    void Form_Resize();

    // The finder (frmItemStatsFinder.cpp).
    void cboPickListSort_Click();
    void txtPickListFind_GotFocus();
    void txtPickListFind_KeyUp(int keyCode);
    void grdPickList_DblClick();
    void HidePickList();

    // The display units and the pages (frmItemStatsPages.cpp).
    void FillStatsDisplayUnits();
    void SetStatsDisplayUnits();
    void cboDisplayUnits_Click();
    void ShowStatisticsTab();
    void showOrderPage();
    void showActivityPage();
    void showPurchasePage();
    void showSalesPage();
    void showProductionPage();
    void showCostsPage();
    // What the Purchase, Sales and Production pages read alike: the company's formats, the item's
    // periods, a category's totals by period ("Sales" gives Sales Qty Curr, Sales Val Curr, ...), and
    // the last, first, high and low dates and figures of a history ("Sale Date", "Sale Price").
    StatsFormats statsFormats() const;
    PeriodDateTexts periodDates();
    SummaryFigures summaryFigures(QStringView category);
    void historyFigures(QStringView dateWord, QStringView figureWord, std::array<Value, HistoryRows>& dates,
                        std::array<Value, HistoryRows>& figures);
    // The Order entries as the user types into them and leaves them.
    void orderEntry_Edited(ui::TextBox* entry);
    void orderEntry_LostFocus(ui::TextBox* entry);
    ui::TextBox* twinOf(const ui::TextBox* entry) const;

    // Reading the record.
    QString itemText(QStringView field);  // empty for Null
    double itemNumber(QStringView field); // the number its text begins with, 0 for none

    // The tool bar and the name group.
    ui::ToolBar* fraToolBar;
    QPushButton* cmdToolBarNew;
    QPushButton* cmdToolBarPrint;
    QPushButton* cmdToolBarDelete;
    QPushButton* cmdToolBarTools;
    QPushButton* cmdToolBarRecipe;
    QPushButton* cmdToolBarViewMain;
    QPushButton* cmdToolBarMore;
    QPushButton* cmdToolBarHelp;
    QPushButton* cmdToolBarExit;
    QFrame* fraNameGroup;
    ui::ComboBox* cboDisplayUnits;

    // The finder.

    ui::TabStrip* VSIndexStats;
    QLabel* fraAutoHelp;

    // The Order page.
    QGroupBox* fraOrder;
    QLabel* lblOrderQtyHead;
    ui::ControlArray<QLabel> lblOrderSummary{QStringLiteral("lblOrderSummary")};
    ui::ControlArray<QLabel> lblOrderLastOrderRecd{QStringLiteral("lblOrderLastOrderRecd")};
    ui::ControlArray<QLabel> lblOrderLastOrderPlaced{QStringLiteral("lblOrderLastOrderPlaced")};
    ui::TextBox* txtOrderMinPar;
    ui::TextBox* txtOrderMaxPar;
    ui::TextBox* txtOrderStdOrd;
    QLabel* fraOrderBuildToPar;
    QLabel* fraOrderBuildToMaxPar;

    // The Activity page and its grid over the window's table of texts.
    QGroupBox* fraPricing;
    QLabel* lblActivityUnits;
    ui::ControlArray<QLabel> lblActivityPeriods{QStringLiteral("lblActivityPeriods")};
    ui::ControlArray<QLabel> lblActivityDates{QStringLiteral("lblActivityDates")};
    QTableView* grdActivity;
    ActivityGridModel* m_activity;

    // The Purchase page.
    ui::ControlArray<QLabel> lblPurchaseCost{QStringLiteral("lblPurchaseCost")};
    ui::ControlArray<QLabel> lblPurchaseSummary{QStringLiteral("lblPurchaseSummary")};
    QLabel* lblPurchaseUnits;
    QLabel* lblPeriodTypes;

    // The Sales page.
    ui::ControlArray<QLabel> lblSalesDisplayPriceProfit{QStringLiteral("lblSalesDisplayPriceProfit")};
    ui::ControlArray<QLabel> lblSalesPriceHistory{QStringLiteral("lblSalesPriceHistory")};
    ui::ControlArray<QLabel> lblSalesSummary{QStringLiteral("lblSalesSummary")};
    QLabel* lblSalesPeriodTypes;

    // The Production page.
    ui::ControlArray<QLabel> lblProductionSummary{QStringLiteral("lblProductionSummary")};
    ui::ControlArray<QLabel> lblProductionCostHistory{QStringLiteral("lblProductionCostHistory")};
    QLabel* lblProductionPeriodTypes;

    // The Costs page.
    ui::ControlArray<QLabel> lblCostsNetCosts{QStringLiteral("lblCostsNetCosts")};
    ui::ControlArray<QLabel> lblCostsConversions{QStringLiteral("lblCostsConversions")};
    ui::ControlArray<QLabel> lblCostsNetProfit{QStringLiteral("lblCostsNetProfit")};
    QGroupBox* fraCostsNetProfitGroup;

    // The bound fields the user does not see: the stored par levels and standard order.
    QFrame* fraInvisibles;
    ui::TextBox* txtMinPar;
    ui::TextBox* txtMaxPar;
    ui::TextBox* txtStdOrd;

    // The window's state.
    // The display unit's factor (shown = stored x factor); nothing where the unit has none.
    std::optional<double> m_displayFactor;
    QString strDisplayUnitName;
    // The Order entry the user is typing in: the pages leave its text alone until it is left.
    const ui::TextBox* m_editedEntry = nullptr;
};

} // namespace vesk::itemstats
