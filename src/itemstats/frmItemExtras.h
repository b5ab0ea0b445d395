#pragma once

#include <QString>

#include "finders/TypedCode.h"
#include "items/ItemWindowForm.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/core/HelpTopic.h"

class QFrame;

namespace vesk::ui {
class ComboBox;
class TabStrip;
class ToolBar;
} // namespace vesk::ui

namespace vesk::itemstats {

struct LedgerAccount;

// The item extras window ("Item Extras Window"): the item's fifteen general-ledger accounts with the
// side each is booked on, and the yield calculator that weighs a raw and a prepared example of the item
// and applies the new yield to its costs. It is one of the item windows on the shared item list, on the
// item joined with its Item Extension row: the row is made when one of its fields is first stored.
//
// The finder at the left serves the field the user works in: the items (the name field), the chart of
// accounts (an account box clicked) or the weight measures (a measure box of the calculator).
class frmItemExtras : public items::ItemWindowForm, public ui::DefaultInstance<frmItemExtras> {
    Q_OBJECT

public:
    explicit frmItemExtras(QWidget* parent = nullptr);
    ~frmItemExtras() override;

    enum Tab { AccountsTab = 0, YieldTab };
    // F1 opens the window's help page, and in a tab (or on the tab strip) the tab's part of it. The
    // Help button opens nothing in this window.
    static constexpr ui::HelpTopic helpContextItemExtras = 40300;
    static constexpr ui::HelpTopic tabHelpContexts[] = {40310, 40320};

    static constexpr shell::DesignSize designSize{9295, 6630};
    static inline const QString thisForm = QStringLiteral("frmItemExtras");

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Building the window (frmItemExtrasLayout.cpp).
    void buildPickList();
    void buildHeader();
    QWidget* buildAccountsPage();
    QWidget* buildYieldPage();
    void bindFields();
    void layOutWindow();
    void connectHandlers();
    void connectAccountHandlers();
    void connectYieldHandlers();
    void setKeyboardOrder() override;

    // The record, the window's life and its tool bar (frmItemExtras.cpp).
    void datToolBarItem_Reposition();
    void VSIndexMain_Click();
    void ShowAutoHelp(const QString& strControl) override;
    void cmdToolBarNew_Click();
    void cmdToolBarDelete_Click();
    void cmdToolBarPlain_Click();
    void cmdToolBarExit_Click();
    void Form_Resize();

    // The finder in its three modes (frmItemExtrasFinder.cpp).
    enum class FinderMode { Items, Accounts, Measures };
    FinderMode finderMode() const;
    void cboPickListSort_Click();
    void showAccountList(int sort);
    void showMeasureList();
    void txtPickListFind_KeyUp(int keyCode);
    void grdPickList_DblClick();
    void cmdPickListEdit_Click();
    void DisablePickList();
    void EnablePickList();
    QString pickedField(QStringView field);

    // The ledger accounts page (frmItemExtrasAccounts.cpp).
    void txtAccount_GotFocus(int index);
    void txtAccount_Click(int index);
    void txtAccount_Edited();
    void cmdAccount_Click(int index);
    void SetAccountPickListSort();
    void showAccounts();
    ui::TextBox* currentAccountBox() const;
    QString accountSettingsSource() const;

    // The yield calculator (frmItemExtrasYield.cpp).
    void FillYieldDisplayUnits();
    void cboDisplayUnits_Click();
    void yieldQuantity_KeyUp();
    void yieldQuantity_LostFocus(ui::TextBox* entry);
    void yieldMeasure_GotFocus(ui::TextBox* entry);
    void yieldMeasure_KeyUp(ui::TextBox* entry);
    void yieldMeasure_LostFocus(ui::TextBox* entry);
    // A measure box the user typed into names a weight measure, which it then shows by its name, or is
    // empty; false, and nothing changed, when it names none.
    bool takeYieldMeasure(ui::TextBox* entry);
    // A measure box as the one rule for boxes typed by a name takes or refuses it.
    finders::NamedBox namedBox(ui::TextBox* entry);
    // Storing the item: a measure typed and not yet taken is taken; one that names no measure is refused
    // in words, the box keeping the typing, and the item is not stored.
    bool datToolBarItem_Validate();
    void ComputeYieldLcdWeights();
    void CalculateYield();
    void cmdYieldApplyNew_Click();
    void showYieldQuantities();
    void takeMeasure(ui::TextBox* entry, const QString& unitName);
    double measureConversion(const QString& unitName);
    ui::TextBox* measureEntryOfContext() const;
    // The measure boxes, which the pick list serves under their own name.
    std::vector<QWidget*> lookupFields() const override;

    // Reading the record.

    // The tool bar and the name group.
    ui::ToolBar* Panel3D6;
    QPushButton* cmdToolBarNew;
    QPushButton* cmdToolBarPrint;
    QPushButton* cmdToolBarDelete;
    QPushButton* cmdToolBarTools;
    QPushButton* cmdToolBarViewMain;
    QPushButton* cmdToolBarViewStats;
    QPushButton* cmdToolBarRecipe;
    QPushButton* cmdToolBarHelp;
    QPushButton* cmdToolBarExit;
    QFrame* fraNameGroup;
    QLabel* fraNameType;
    QLabel* fraNameReportClass;

    // The finder.

    ui::TabStrip* VSIndexMain;
    QLabel* fraAutoHelp;
    // The index of the account box last entered or clicked: the box the ledger finder works for.
    QLabel* lblAccNumber = addCarrierLabel(QStringLiteral("lblAccNumber"));

    // The ledger accounts page.
    ui::ControlArray<ui::TextBox> txtAccount{QStringLiteral("txtAccount")};
    ui::ControlArray<QPushButton> cmdAccount{QStringLiteral("cmdAccount")};

    // The yield calculator.
    ui::ComboBox* cboDisplayUnits;
    ui::TextBox* txtYieldBegQty1;
    ui::TextBox* txtYieldBegMeas1;
    ui::TextBox* txtYieldBegQty2;
    ui::TextBox* txtYieldBegMeas2;
    ui::TextBox* txtYieldEndQty1;
    ui::TextBox* txtYieldEndMeas1;
    ui::TextBox* txtYieldEndQty2;
    ui::TextBox* txtYieldEndMeas2;
    QLabel* lblYieldBeg;
    QLabel* lblYieldEnd;
    ui::ControlArray<QLabel> lblYieldResult{QStringLiteral("lblYieldResult")};
    QLabel* lblYieldCurrent;
    QLabel* lblYieldNew;
    QPushButton* cmdYieldApplyNew;
    // The bound weights the user does not see.
    QFrame* Panel3D1;
    ui::TextBox* txtYieldBegWtLcd;
    ui::TextBox* txtYieldEndWtLcd;

    // The window's state.
    bool m_fillingUnits = false; // the display units are being filled: the choice is not the user's
    double dblNewYield = 0;      // the calculator's new yield, in percent
};

} // namespace vesk::itemstats
