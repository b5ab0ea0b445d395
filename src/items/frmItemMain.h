#pragma once

#include <map>
#include <optional>
#include <vector>

#include <QString>

#include "finders/TypedCode.h"
#include "items/PickListHandling.h"
#include "items/core/ItemFinderLayouts.h"
#include "items/core/UseMeasures.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/core/HelpTopic.h"

class QCheckBox;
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
class OptionBoxes;
enum class OptionBoxLeft;
} // namespace vesk::finders

namespace vesk::items {

// The item main window ("Item Main Window"): the user keeps the item file here, one item at a time. Its
// entry fields are bound to the current record of datToolBarItem, which runs on the session's item
// list in the pick list's sort; the tabs show the item by its type, with the costs, conversions and
// quantities worked out from what the fields hold. Leaving the record (another item, another window,
// closing) stores it through the save rules.
//
// Hand-over: an opener writes the item's Record Number into lblCallingItem and its own form name into
// the Tag, then shows the window; the activation moves to that item and empties the Tag. Left for
// another window, the window remembers its item the same way under its own name, and returns to it when
// it is active again.
class frmItemMain : public ui::Form, public ui::DefaultInstance<frmItemMain> {
    Q_OBJECT

public:
    explicit frmItemMain(QWidget* parent = nullptr);
    ~frmItemMain() override;

    // The tabs of VSIndexMain.
    enum Tab { ClassesTab = 0, PurchaseTab, ConversionsTab, PricingTab, GroupTab };

    static constexpr ui::HelpTopic helpContextItemMain = 40003;
    // The pick list serves the item name: it lists the items and moves the window to the one chosen.
    static inline const QString itemNameContext = QStringLiteral("txtNameName");
    static inline const QString callerTagOfThisWindow = QStringLiteral("frmItemMain");
    static constexpr ui::HelpTopic helpContextGroupTab = 40004;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the window (frmItemMainLayout.cpp).
    void buildHeader();
    QWidget* buildClassesTab();
    QWidget* buildPurchaseTab();
    QWidget* buildConversionsTab();
    QWidget* buildPricingTab();
    QWidget* buildGroupTab();
    void buildHiddenTextBoxes();
    void bindFields();
    void layOutWindow();
    void setKeyboardOrder();
    // A label for `field`, shown and hidden with it.
    QLabel* labelFor(QWidget* field, const QString& caption);
    void showField(QWidget* field, bool shown);

    // The record and its events.
    void datToolBarItem_Reposition();
    bool datToolBarItem_Validate(ui::RecordAction action);
    void CheckLocationReportClass(bool& blnValid);
    bool useUnitIsKnown();
    // The money fields (the purchase cost, the sale price) hold an amount within Currency's range;
    // a larger one is refused with a message naming the field.
    bool amountFits(QWidget* field);

    // Showing the current item (frmItemMainDisplay.cpp).
    void ShowCurrentItem();
    void showRelatedNames();
    // The fields of the tab in view, as the item's type `type` has them.
    void showTabInView(int type);
    void showClassesTab(int itemType);
    void showPurchaseTab(int itemType);
    void showConversionsTab(int itemType);
    void showPricingTab(int itemType);
    void showGroupTab();
    // The Group tab (frmItemMainGroups.cpp).
    void wireGroups();
    void ShowItemGroup();
    void cmdLink_Click(int index);
    void cmdLink_MouseUp(int index, int button, int shift, double x, double y);
    void ShowMemberSettings();
    void ApplyMemberSettings();
    void MakeGroupOrMember();
    void UnjoinFromGroup(qint32 itemNumber);
    void txtLink_KeyUp(int index);
    void txtLink_LostFocus(int index);
    // The group line the grid stands on; 0 for none.
    qint32 selectedLineItem();
    // The grid over the settings (2520 twips, browsing the lines) or above them (1275 twips).
    bool groupGridExpanded() const;
    void setGroupGridHeight(int twips);
    QString memberSettingsCaption() const;
    void setMemberSettingsCaption(const QString& caption);
    void fillMemberTypes(bool proxy, int chosen);
    void RecalculateItemCosts();
    void FillDisplayUnitList();
    void SetDisplayUnitFactor();
    void ShowStockQuantities();
    void ShowLcdUnitCaptions();
    void ShowUnitsPerStockCaptions();
    void ShowContainerWeightCaptions();
    void SetVendorColorsNormal();
    void ShowContainerWeights();
    // Shows the five frames of the measure's set (the set, two quantities, two measures) and hides the
    // other two sets: exactly one set stands.
    void ShowUseFrames(UseMeasure measure);
    void CalculateLcdPerStock();
    void cboPurchDisplayUnits_Click();

    // The pick list and the help line (frmItemMainFinder.cpp).
    void wirePickList();
    void cboPickListSort_Click();
    void cboPickListSort_GotFocus();
    void layOutItemFinder();
    // Builds the item finder in the chosen sort (and the window's items, unless the finder alone is
    // re-sorted).
    void buildItemPickList();
    void layOutLookupFinder(const LookupFinderLayout& layout, int sort);
    // The code or name a lookup field's finder is positioned on.
    QString lookupText(LookupPosition position) const;
    void grdPickList_DblClick();
    void grdPickList_GotFocus();
    void chooseLookup(const QString& context, const db::Recordset& chosen);
    void datPickList_Reposition();
    void txtPickListFind_GotFocus();
    void txtPickListFind_KeyDown(int& keyCode, int shift);
    void txtPickListFind_KeyUp(int& keyCode, int shift);
    void FindPickListText(const QString& varSearchField);
    void cmdPickListEdit_Click();
    void cmdPickListSize_Click();
    void EnablePickList();
    void DisablePickList();
    PickListButtons pickListButtons() const;
    void narrowPickList();
    void ShowFieldHelp(const QString& varControlName);
    void ClearFieldHelp();

    // The fields that get the focus (frmItemMainFinder.cpp): the item name, the lookup fields with
    // their finders, and the fields without one.
    void wireFields();
    // The fields the pick list serves while the focus is in them, each under its own name.
    std::vector<QWidget*> lookupFields() const;
    void txtNameName_GotFocus();
    void lookupField_GotFocus(QWidget* field);
    void plainField_GotFocus(QWidget* field);
    // The Classes tab's lookup fields as the user types and leaves them; the vendor panel
    // (frmItemMainCodeBoxes.cpp). A code box shows a description or company name, and its hidden bound
    // box keeps the code.
    struct CodeBox {
        ui::TextBox* shown;
        ui::TextBox* code;
        finders::CodeBoxFields fields;
    };
    std::optional<CodeBox> codeBoxOf(const QWidget* field) const;
    // The code boxes served by the pick list as the option windows' boxes are (finders::OptionBoxes).
    void connectCodeBoxes();
    void holdCodeOnEntry(const QWidget* field);
    // Takes the row the box's text names (Named), keeps the item's code for a text as entered or emptied,
    // or a box the finder no longer serves (Kept), or refuses the text in words (Refused).
    finders::OptionBoxLeft leaveCodeBox(QWidget* field);
    // The refusal of a text that names nothing: the finder back on the code the item keeps (while it
    // serves the box), a beep and the words.
    void tellRefusal(QWidget* field, const QString& typed, const QString& keptCode);
    void classesField_KeyUp(QWidget* field);
    void classesField_LostFocus(QWidget* field);
    void txtClassesNotes_DblClick();
    // The vendor of the vendor code box: its name in the box, its contact block and notes in the panel.
    void ShowVendorInfo();
    // The contact block and notes; answers the company name (empty for no vendor).
    QString showVendorContact();
    // The vendor's contact block from the item's related names, its lines broken for the panel.
    static QString vendorContactText(const db::Recordset& relations);
    void cmdVendorInfo_Click();
    // The entry fields as the user types into them and leaves them (frmItemMainEntries.cpp).
    void wireEntries();
    void entryField_LostFocus(QWidget* field);
    void txtConverYield_LostFocus();
    void unitField_KeyUp(QWidget* field);
    void measureField_KeyUp(QWidget* field);
    // Standard order and minimum par level as typed in the display unit, kept in purchase units.
    void displayQuantity_Change(QWidget* field);
    // The unit fields' leave handling, also run after a unit is chosen in the finder.
    void txtPurchPurchaseUnit_LostFocus();
    void txtConverPurchase_LostFocus();
    void txtConverStock_LostFocus();
    // The finder's row for the field it serves, when it stands on one: its `field` as text.
    std::optional<QString> pickListRowFor(const QWidget* served, QStringView field);

    // The boxes typed by a name: the measures and the period type (frmItemMainNamedBoxes.cpp).
    std::vector<ui::TextBox*> measureBoxes() const;
    // The caption that repeats a use unit box; none for the other measure boxes.
    QLabel* useUnitCaptionOf(const QWidget* box) const;
    // The use unit box of the item's own measure (weight, volume or unit), the one costed and converted;
    // none for an item without a measure or of a type that uses none.
    ui::TextBox* ownUseUnitBox();
    // The measure's name into the box; a use unit box's also gives the item the measure's abbreviation
    // and conversion.
    void takeMeasure(ui::TextBox* box, const db::Recordset& measure);
    // The captions and figures that follow the box's measure.
    void measureShown(ui::TextBox* box);
    // All that follows a measure taken into the box, by a choice in the pick list or by its name typed.
    void measureChosen(ui::TextBox* box);
    enum class MeasureTaken { AsShown, Taken, Refused };
    MeasureTaken takeNamedMeasure(ui::TextBox* box);
    // The measure and period boxes as the one rule for boxes typed by a name takes or refuses them.
    finders::NamedBox namedBox(ui::TextBox* box);
    // As the item is stored: its abbreviation and conversion are those of its own use unit.
    void followOwnUseUnit();
    void measureBox_LostFocus(ui::TextBox* box);
    bool measureBoxesNameMeasures();
    // What the user typed into the period type box names a period type, or is nothing and the box shows
    // the item's again; false, and nothing changed, when it names none.
    bool takePeriodType();
    void txtClassesPeriod_LostFocus();
    bool periodTypeIsNamed();

    // The item type, the measure system, the display units and the active toggle
    // (frmItemMainChoices.cpp).
    void wireChoices();
    void cboItemType_Click();
    void cboConverMeasure_Click();
    void cmdClassesActivity_Click();
    void cboPurchDisplayUnits_GotFocus();
    void cboConverMeasure_GotFocus();

    // The tool bar (frmItemMainToolBar.cpp).
    void cmdToolBarNew_Click();
    void cmdToolBarDelete_Click();
    void cmdToolBarPrint_Click();
    void cmdToolBarRecipe_Click();
    void cmdToolBarViewStock_Click();
    void cmdToolBarViewStats_Click();
    // Stores the current item and opens the item window `caption` on it.
    bool SwitchItemWindow(const QString& caption);
    // The item before `itemNumber` in the window's item list; 0 for the first.
    qint32 itemBefore(qint32 itemNumber);

    // The tab strip and the window.
    void VSIndexMain_Click();
    void VSIndexMain_GotFocus();
    void cmdToolBarHelp_Click();
    void cmdToolBarExit_Click();
    void Form_Resize();
    void Form_DblClick();

    // Reading the record and the entries.
    static QString itemCriterion(const QString& itemNumber);
    // An item number handed over as text; false for a text that is none (the label's design caption).
    static bool isItemNumber(const QString& text);
    bool hasCurrentItem();
    Value itemValue(QStringView field);
    int itemType();
    QString itemNumberText();
    // The text of an entry as the record gets it (a masked box without its display format).
    static QString entryText(const QWidget* entry);
    static double numericValue(const QWidget* entry);
    static void setEntryText(QWidget* entry, const QString& text);
    // Sets the entry's text to `text` when its numeric value is 0.
    static void zeroFill(QWidget* entry, const QString& text);
    std::optional<double> useUnitConversion(const QString& name);
    // Reads the items again and stands on `itemNumber`, or where the window stood when no item has that
    // number. The save rules are not asked: the row the reading lands on first is not one the user was
    // working on.
    void returnToItem(const QString& itemNumber);
    void restoreKeptText(QWidget* entry);

    // The tool bar and the header.
    ui::ToolBar* fraToolBar;
    QPushButton* cmdToolBarNew;
    QPushButton* cmdToolBarPrint;
    QPushButton* cmdToolBarDelete;
    QPushButton* cmdToolBarTools;
    QPushButton* cmdToolBarRecipe;
    QPushButton* cmdToolBarViewStock;
    QPushButton* cmdToolBarViewStats;
    QPushButton* cmdToolBarHelp;
    QPushButton* cmdToolBarExit;
    QFrame* Panel3D14;
    ui::TextBox* txtNameName;
    QLabel* fraItemNumber;
    ui::ComboBox* cboItemType;
    QLabel* fraNameType;

    // The pick list.
    finders::FinderPanel* fraPickListGrid;
    QPushButton* cmdPickListInsert;
    QPushButton* cmdPickListSize;

    // The tabs, the help panels and the data controls.
    ui::TabStrip* VSIndexMain;
    QLabel* fraQuestionMark;
    QLabel* fraAutoHelp;
    ui::DataControl* datToolBarItem;
    QLabel* lblCallingItem = addCarrierLabel(QStringLiteral("lblCallingItem"));
    // The item the supporting-files window was last opened from.
    QLabel* lblItemNumber = addCarrierLabel(QStringLiteral("lblItemNumber"));

    // Tab 0, Classes.
    ui::TextBox* txtClassesStock;
    ui::TextBox* txtClassesProduct;
    ui::TextBox* txtClassesPeriod;
    QCheckBox* chkClassesPassword;
    QPushButton* cmdClassesActivity;
    ui::TextBox* txtLocReport;
    ui::TextBox* txtLocLocation;
    ui::TextBox* txtLocBinNumber;
    ui::TextBox* txtVendorVendor;
    ui::TextBox* txtVendorItemCode;
    ui::TextBox* txtVendorBarCode;
    QPushButton* cmdVendorInfo;
    QLabel* fraVendorInfo;
    ui::MultiLineTextBox* txtVendorNotes;
    ui::MultiLineTextBox* txtClassesNotes;

    // Tab 1, Purchase.
    ui::TextBox* txtPurchPurchaseUnit;
    QLabel* lblPurchPricePerPurchase;
    ui::MaskedEdit* txtPurchCost;
    ui::MaskedEdit* txtPurchDiscount;
    ui::MaskedEdit* txtPurchSurcharge;
    QLabel* fraPurchNetCost;
    ui::TextBox* txtPurchPreferenceRank;
    ui::ComboBox* cboPurchDisplayUnits;
    ui::TextBox* txtPurchStandardOrder;
    ui::TextBox* txtPurchPerCentofUse;
    ui::TextBox* txtPurchMinParLevel;
    QLabel* fraPurchLastCountedStock;
    QLabel* fraPurchLastEststock;
    QLabel* lblPurchLastUse;
    QLabel* fraPurchLastUse;

    // Tab 2, Conversions.
    QLabel* lblConverStockConversions;
    ui::TextBox* txtConverPurchase;
    ui::TextBox* txtConverStock;
    QLabel* lblConverStockperPurchase;
    ui::TextBox* txtConverStockperPurchase;
    ui::ComboBox* cboConverMeasure;
    QGroupBox* fraConverUseGroup;
    QLabel* lblConverUseperStock;
    QLabel* lblConverUseAnd;
    QFrame* fraConverUse;
    QFrame* fraConverUseNum1;
    QFrame* fraConverUseUnit1;
    QFrame* fraConverUseNum2;
    QFrame* fraConverUseUnit2;
    ui::TextBox* txtConverUse;
    ui::MaskedEdit* txtConverUseNum1;
    ui::TextBox* txtConverUseUnit1;
    ui::TextBox* txtConverUseNum2;
    ui::TextBox* txtConverUseUnit2;
    QLabel* lblConverTotalOz;
    QFrame* fraConverUseVol;
    QFrame* fraConverVolUseNum1;
    QFrame* fraConverVolUseUnit1;
    QFrame* fraConverVolUseNum2;
    QFrame* fraConverVolUseUnit2;
    ui::TextBox* txtConverUseVol;
    ui::TextBox* txtConverVolUseNum1;
    ui::TextBox* txtConverVolUseUnit1;
    ui::TextBox* txtConverVolUseNum2;
    ui::TextBox* txtConverVolUseUnit2;
    QLabel* lblConverVTotalOz;
    QFrame* fraConverUseUnit;
    QFrame* fraConverUnitUseNum1;
    QFrame* fraConverUnitUseUnit1;
    QFrame* fraConverUnitUseNum2;
    QFrame* fraConverUnitUseUnit2;
    ui::TextBox* txtConverUseUnit;
    ui::TextBox* txtConverUnitUseNum1;
    ui::TextBox* txtConverUnitUseUnit1;
    ui::TextBox* txtConverUnitUseNum2;
    ui::TextBox* txtConverUnitUseUnit2;
    QLabel* lblConverUTotalOz;
    ui::TextBox* txtConverYield;
    QLabel* lblConverYieldChange;
    QLabel* lblConverUseCostHead;
    QLabel* lblConverNetPurch;
    QLabel* lblConverNetCost;
    QLabel* lblConverNetStock;
    QLabel* lblConverStockCost;
    QLabel* lblConverWUse;
    QLabel* lblConverUseCost;
    QLabel* lblConverVUse;
    QLabel* lblConverVUseCost;
    QLabel* lblConverUUse;
    QLabel* lblConverUUseCost;

    // Tab 3, Pricing, Weight.
    QLabel* lblConverFullStock;
    ui::TextBox* txtConverFullContWeight;
    ui::TextBox* txtConverFullUnits;
    QLabel* lblConverEmptyStock;
    ui::TextBox* txtConverEmptyContWeight;
    QLabel* fraConverEmptyUnits;
    QLabel* fraSaleNetWtQty;
    QLabel* fraSaleNetWtUnit;
    QLabel* lblSaleDensity;
    QLabel* lblCalcPrice;
    ui::MaskedEdit* txtSellPrice;
    ui::TextBox* txtSaleTargetCost;
    ui::TextBox* txtSaleMax;
    ui::TextBox* txtSaleMin;
    ui::ControlArray<QLabel> lblSalePrice{QStringLiteral("lblSalePrice")};
    QLabel* fraSaleCurrentCost;
    ui::MaskedEdit* txtSaleRevenue;

    // Tab 4, Group.
    ui::ControlArray<QWidget> fraLink{QStringLiteral("fraLink")};
    ui::ControlArray<ui::TextBox> txtLink{QStringLiteral("txtLink")};
    ui::ControlArray<QPushButton> cmdLink{QStringLiteral("cmdLink")};
    ui::ComboBox* cboLinkType;
    ui::DataGrid* grdItemGroups;
    ui::DataControl* datItemGroups;

    // The bound text boxes the user does not see.
    QFrame* fraInvisibleTextBoxes;
    ui::TextBox* txtStandardOrder;
    ui::TextBox* txtMinParLevel;
    ui::TextBox* txtRCPUseCost;
    ui::TextBox* txtPrdCost;
    ui::TextBox* txtPptCost;
    ui::TextBox* txtlcd2use;
    ui::TextBox* txtPreference;
    ui::TextBox* txtVendor;
    ui::TextBox* txtLocation;
    ui::TextBox* txtReportClass;
    ui::TextBox* txtProductClass;
    ui::TextBox* txtStockClass;
    ui::TextBox* txtLCDQtyDefault;
    ui::TextBox* txtLCDQtyWeight;
    ui::TextBox* txtLCDQtyVolume;
    ui::TextBox* txtLCDQtyUnits;
    ui::TextBox* txtPurchDisplayUnits;
    ui::TextBox* txtMeasureSystem;
    ui::TextBox* txtMeasureWVU;
    ui::TextBox* txtLCDAbbr;

    // The caption beside each field, shown and hidden with it.
    std::map<const QWidget*, QWidget*> m_fieldLabels;

    // The window's state.
    int intExtraWidth = 0; // the width beyond the design width, in twips
    bool blnFormLoading = false;
    bool blnPickListOnly = false;
    bool blnLocationCheckPending = false;
    bool blnEntryValid = true;
    // 1 while the display selects the item's measure system, so that the choice's own handling waits.
    int intMeasureComboLock = 0;
    // The text an entry held when it got the focus, put back when its entry is refused, and the entry
    // that kept it.
    QString strTemp;
    const QWidget* m_keptEntry = nullptr;
    // The code box, the item, the box's text and its code as the user entered the box.
    struct CodeOnEntry {
        const QWidget* field = nullptr;
        qint32 item = 0;
        QString shown;
        finders::HeldCode code;
    };
    CodeOnEntry m_codeOnEntry;
    // The code boxes as the pick list serves them: a text typed and left for the pick list waits there,
    // and a row clicked is the box's choice; the pick list left without one, the text is taken or refused.
    finders::OptionBoxes* m_codeBoxes = nullptr;
    db::Recordset rsItemRelations;
    // The item a class, location or preference finder was laid out for: leaving the preference field
    // takes the finder's row only while the item is still that one.
    qint32 lngPickListItem = 0;
    UnitNameFinder m_unitNameFinder;
    qint32 lngGroupNumber = 0;
    QString strLinkLocation;
    QString strLinkReportClass;
    QString strLinkVendor;
};

} // namespace vesk::items
