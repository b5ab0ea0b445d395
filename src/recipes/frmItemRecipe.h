#pragma once

#include <QString>

#include "finders/TypedCode.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/core/HelpTopic.h"

class QEvent;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;

namespace vesk::ui {
class ComboBox;
class DataControl;
class DataGrid;
class MaskedEdit;
class MultiLineTextBox;
class TabStrip;
class TextBox;
class ToolBar;
} // namespace vesk::ui

namespace vesk::finders {
class FinderPanel;
}

namespace vesk::recipes {

struct PortionParse;
struct RecipeTotals;

// The item recipe window ("Item Recipe Window"): the recipe of a prepared item, its ingredient lines
// with their costs, batch and yield, selling price and pricing targets, preparation text and
// point-of-sale link. It is one of the item windows on the shared item list: its fields are bound to
// the current record of datToolBarItem, and the recalculation writes the recipe's totals and unit
// costs into the item's fields, stored with the item when the record is left.
//
// Hand-over: an opener writes the item's Record Number into lblCallingItem and its own form name into
// the Tag, then shows the window; the activation completes it through the item pick list and empties the
// Tag. Left for another window, the window remembers its item under its own name and returns to it.
class frmItemRecipe : public ui::Form, public ui::DefaultInstance<frmItemRecipe> {
    Q_OBJECT

public:
    explicit frmItemRecipe(QWidget* parent = nullptr);
    ~frmItemRecipe() override;

    enum Tab { RecipeTab = 0, PricingTab, PreparationTab, PosLinksTab };

    static constexpr ui::HelpTopic helpContextRecipe = 40100;
    static constexpr ui::HelpTopic helpContextPricing = 40130;
    static constexpr ui::HelpTopic helpContextPreparation = 40120;
    static constexpr ui::HelpTopic helpContextPosLinks = 80040;
    // The topics of the tabs, in the order of Tab.
    static constexpr ui::HelpTopic tabHelpContexts[] = {helpContextRecipe, helpContextPricing,
                                                        helpContextPreparation, helpContextPosLinks};

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window (frmItemRecipeLayout.cpp).
    void buildPickList();
    void buildHeader();
    QWidget* buildRecipeTab();
    QWidget* buildPricingTab();
    QWidget* buildPreparationTab();
    QWidget* buildPosLinksTab();
    void buildHiddenTextBoxes();
    void bindFields();
    void layOutWindow();
    void connectHandlers();
    void setKeyboardOrder();

    // The record and its events (frmItemRecipe.cpp).
    void datToolBarItem_Reposition();
    bool datToolBarItem_Validate(ui::RecordAction action);
    // False, after a message naming the box, when a number box holds a text that is no number.
    bool numberEntriesAreNumbers();
    // Stores the item through the save rules; false when they kept it or the database refused it.
    bool storeItem();
    void cboItemType_Click();
    void putRecipeDefaults();
    void putPricingDefaults();
    // The maximum, minimum and target cost percents of 0 (an item not priced yet) get 40, 20 and 33.
    void putCostPercentDefaults();
    void showMainRecipeClass();

    // Lines, recalculation and pricing (frmItemRecipeCosting.cpp).
    void LoadRecipeLines();
    void openRecipeLines();
    void RecalculateRecipe();
    void showPanelsByType(int type);
    // The costing panels, from the recipe's cost on the chosen method.
    void showBatchCosts(double cost, const RecipeTotals& totals, double lcdPerUseUnit, double yield);
    void showMenuItemCosts(double cost);
    void RecalculatePricing();
    void LoadRecipeClasses();
    void VSIndexRecipe_Click();

    // The tool bar, the help line and the preparation text.
    void cmdToolBarNew_Click();
    void cmdToolBarPrint_Click();
    void cmdToolBarDelete_Click();
    void cmdToolBarTools_Click();
    void cmdToolBarViewMain_Click();
    void cmdToolBarMore_Click();
    void cmdToolBarViewStats_Click();
    void cmdToolBarHelp_Click();
    void cmdToolBarExit_Click();
    // Stores the item and opens the item window `caption` on it, whether the store succeeded or not.
    void SwitchToItemWindow(const QString& caption);
    void ShowFieldHelp(const QString& varControlName);
    void ClearFieldHelp();
    void cmdPrepInsert_Click();
    void cboItemType_GotFocus();

    // The pick list (frmItemRecipePickList.cpp).
    void cboPickListSort_Click();
    void grdPickList_DblClick();
    void cmdPickListSize_Click();
    void cmdPickListEdit_Click();
    void EditPickListTable(const QString& varLookupValue, int varTab);
    void txtNameName_GotFocus();
    void unitField_GotFocus(ui::TextBox* field);
    void txtPOSRegType_GotFocus();
    void grdRecipeClasses_GotFocus();
    void FindUnitNameAsTyped(const ui::TextBox* field);
    void SetIngredientPickList();
    void SetPosLinkPickList();
    void CheckDuplicateRecipeClass(bool& blnValid);
    void EnablePickList();
    void DisablePickList();
    void narrowPickList();
    // The sort the finder's entry-settings row `source` remembers (0 when it has none), the row left
    // current.
    int rememberedSort(const QString& source);
    // Stands the pick list on the first row of `criterion` and stores the sort in the row `source`.
    void rememberSort(const QString& criterion, const QString& source);
    void fillSortCombo(const QStringList& entries, const QString& source);
    // Fills the sort choice with `entries` and selects the sort of the entry-settings row that is current.
    void selectCurrentSettingSort(const QStringList& entries);
    void buildItemPickList();

    // Line maintenance (frmItemRecipeLines.cpp).
    void cmdRecipeAdd_Click();
    void cmdRecipeInsert_Click();
    void cmdRecipeCancelAdd_Click();
    void cmdRecipeClassesAdd_Click();
    void cmdRecipeScaleBigger_Click();
    void cmdRecipeScaleSmaller_Click();
    void scaleBy(const QString& direction);
    void cmdRecipeDelete_Click();
    void DeleteIngredientLine();
    void cmdRecipeUp_Click();
    void cmdRecipeDown_Click();
    // Exchanges the Line Numbers of the grid's line and its neighbour `step` places away (-1 above, 1
    // below) through a number no line has, and stands the grid on the moved line.
    void moveLine(int step);
    void cmdRecipeFind_Click();
    void cmdRecipeClassesRemove_Click();

    // The cost method and the recost (frmItemRecipeCosting.cpp).
    void cboRecipeCostMethod_Click();
    void cmdRecost_Click();

    // The entry fields and the find box (frmItemRecipeFields.cpp).
    void connectEntryFields();
    void entryField_GotFocus(QWidget* field);
    void entryField_LostFocus(QWidget* field);
    void txtRecipeUseUnit_LostFocus();
    // The measure into the use unit box, its abbreviation and conversion into the item (not yet stored).
    void takeUseUnit(const db::Recordset& measure);
    // The same, stored at once, and the recipe's figures after it.
    void storeUseUnit(const db::Recordset& measure);
    void txtPOSRegType_KeyUp();
    void txtPOSRegType_LostFocus();
    // The boxes typed by a name, the use unit and the POS link, as the one rule for such boxes takes or
    // refuses them, as they are left and as the item is stored.
    finders::NamedBox namedBox(ui::TextBox* box);
    // What the user typed into the box names a measure or a link, now the item's, or is nothing and the
    // box shows the item's again; false, and nothing changed, when it names none.
    bool takeTypedUseUnit();
    bool takeTypedPOSLink();
    void txtPickListFind_GotFocus();
    void txtPickListFind_KeyDown(int keyCode);
    void txtPickListFind_KeyUp(int keyCode);
    // The field the find box searches for the pick list's context and sort; empty for none.
    QString findBoxField() const;
    bool allowsIngredients();

    // Ingredient lines (frmItemRecipeIngredients.cpp).
    void AddIngredient(QString& strMode);
    void grdRecipe_AfterColUpdate(int ColIndex);
    void grdRecipe_GotFocus();
    void grdRecipe_RowColChange();
    void showColumnHelp(int column);
    void portionColumnEntered();
    void ParsePortionText(const QString& portionText);
    PortionParse readPortion(const QString& portionText);
    void tellPortionProblem(const PortionParse& parse);
    void grdRecipe_BeforeColUpdate(int ColIndex, const Value& oldValue, bool& cancel);
    void ScaleRecipeLines(const QString& varDirection, double varFactor);
    // The line of the grid's current row in rsRecipeLines, by its ingredient (an ingredient stands on a
    // recipe once); false when the grid stands on no line.
    bool findCurrentLine();
    // The caption below the grid: the current line's number among the lines, " 2 of 5"; "0 of 0" for
    // a recipe without lines.
    void showLineCaption();
    QString gridItemNumber() const;
    bool inAddOrInsertMode() const;

    void Form_Resize();
    void Form_DblClick();

    // Reading the record and the entries.
    bool hasCurrentItem();
    Value itemValue(QStringView field);
    int itemType();
    QString itemNumberText();
    QString recipeLinesSql();
    static QString entryText(const QWidget* entry);
    static double numericValue(const QWidget* entry);
    static void setEntryText(QWidget* entry, const QString& text);
    // Reads the items again and stands on `itemNumber` (or where the window stood when no item has it),
    // without asking the save rules: the row the reading lands on first is none the user worked on.
    void returnToItem(const QString& itemNumber);

    // The pick list.
    finders::FinderPanel* fraPickListGrid;
    QPushButton* cmdPickListInsert;
    QPushButton* cmdPickListSize;

    // The tool bar and the name group.
    ui::ToolBar* fraToolBar;
    QPushButton* cmdToolBarNew;
    QPushButton* cmdToolBarPrint;
    QPushButton* cmdToolBarDelete;
    QPushButton* cmdToolBarTools;
    QLabel* fraItemNumber;
    QPushButton* cmdToolBarViewMain;
    QPushButton* cmdToolBarMore;
    QPushButton* cmdToolBarViewStats;
    QPushButton* cmdToolBarHelp;
    QPushButton* cmdToolBarExit;
    QFrame* fraNameGroup;
    ui::TextBox* txtNameName;
    QLabel* fraNameType;
    QLabel* fraNameReportClass;

    ui::TabStrip* VSIndexRecipe;
    QLabel* fraQuestionMark;
    QLabel* fraAutoHelp;
    ui::DataControl* datToolBarItem;
    QLabel* lblCallingItem = addCarrierLabel(QStringLiteral("lblCallingItem"));

    // Tab 0, Recipe.
    ui::ComboBox* cboItemType;
    ui::ComboBox* cboRecipeCostMethod;
    QPushButton* cmdRecost;
    QGroupBox* fraRecipeMenuGroup;
    ui::MaskedEdit* txtRecipePrice;
    ui::TextBox* txtRecipeProductBatch;
    QGroupBox* fraRecipeBatchGroup;
    ui::TextBox* txtRecipeUseUnit;
    QLabel* fraRecipeUseConvert;
    ui::TextBox* txtRecipeUseConvert;
    ui::TextBox* txtRecipeBatch;
    ui::TextBox* txtRecipeYield;
    ui::ControlArray<QLabel> fraRecipeBatch{QStringLiteral("fraRecipeBatch")};
    ui::ControlArray<QLabel> lblRecipeBatch{QStringLiteral("lblRecipeBatch")};
    // Why the costing panels are blank, while they are.
    QLabel* lblRecipeCostNote;
    QFrame* fraRecipeIngredients;
    ui::DataGrid* grdRecipe;
    ui::DataControl* datRecipe;
    QFrame* fraRecipeControls;
    QLabel* fraRecipeLines;
    ui::TextBox* txtRecipeScaler;
    QPushButton* cmdRecipeScaleSmaller;
    QPushButton* cmdRecipeScaleBigger;
    QPushButton* cmdRecipeFind;
    QPushButton* cmdRecipeAdd;
    QPushButton* cmdRecipeDelete;
    QPushButton* cmdRecipeInsert;
    QPushButton* cmdRecipeUp;
    QPushButton* cmdRecipeDown;
    QPushButton* cmdRecipeCancelAdd;

    // Tab 1, Pricing.
    ui::TextBox* txtPricingSaleUnit;
    QGroupBox* fraPricingSalePrice;
    ui::MaskedEdit* txtPricingSalePrice;
    ui::ControlArray<QLabel> lblPricing{QStringLiteral("lblPricing")};
    QLabel* lblPricingActual;
    ui::TextBox* txtPricingMax;
    ui::TextBox* txtPricingTarget;
    ui::TextBox* txtPricingMin;
    QGroupBox* fraPricingWarning;
    QLabel* lblPricingWarning;

    // Tab 2, Preparation.
    QFrame* fraPrepTextEdit;
    ui::MultiLineTextBox* txtRecipePrep;
    QPushButton* cmdPrepInsert;

    // Tab 3, POS Links; the recipe classes panel is never shown, but the window keeps it filled.
    ui::TextBox* txtPOSRegType;
    ui::TextBox* txtPOSRegNumber;
    ui::TextBox* txtPOSRecordType;
    ui::TextBox* txtPOSRecordNumber;
    QGroupBox* fraRecipeClasses;
    ui::ControlArray<QLabel> fraPOSLink{QStringLiteral("fraPOSLink")};
    ui::DataGrid* grdRecipeClasses;
    ui::DataControl* datRecipeClasses;
    QPushButton* cmdRecipeClassesAdd;
    QPushButton* cmdRecipeClassesRemove;

    // The bound fields the user does not see.
    QFrame* fraInvisibleTextBoxes;
    ui::TextBox* txtPurUnitCost;
    ui::TextBox* txtPurUnitCostPrd;
    ui::TextBox* txtPurUnitCostPpt;
    ui::TextBox* txtIngLCDCost;
    ui::TextBox* txtIngLCDPrdCost;
    ui::TextBox* txtLCDPptCost;
    ui::TextBox* txtUseMeasureType;
    ui::TextBox* txtTtlWgt;
    ui::TextBox* txtTtlVol;
    ui::TextBox* txtRTtlWgt;
    ui::TextBox* txtRTtlVol;
    ui::TextBox* txtRTtlUnit;

    // The window's state.
    int intExtraWidth = 0; // the width beyond the design width, in twips
    bool blnFirstPickListLoad = true;
    bool blnFormLoading = false;
    bool blnPickListOnly = false;
    bool blnEntryValid = true;
    db::Recordset rsRecipeLines;
    db::Recordset rsUseUnits;
    qint32 lngRecipeLineCount = 0;
    // Rebuilding the grid moves its current cell; its handlers wait meanwhile.
    bool m_refreshingLines = false;
    // The register type the register type field's text last matched.
    QString vntLastRegTypeMatch;
    // The unit name the unit fields' search last found.
    QString m_lastUnitMatch;
    // A switch to another item window is under way, and whether it stored the item.
    bool m_switchingWindow = false;
    bool m_storedForSwitch = false;
    // Loaded and not yet active: the window that was active stores its entries as this one becomes
    // active, after this one read its items.
    bool m_readBeforeActivation = false;
};

} // namespace vesk::recipes
