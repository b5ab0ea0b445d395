#pragma once

#include <array>
#include <functional>
#include <optional>

#include <QList>
#include <QString>

#include "platform/runtime/Value.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "shell/WindowSizing.h"
#include "supporting/core/FinderCatalogue.h"
#include "supporting/core/SupportingTables.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace vesk {
class RuntimeError;
class Value;
} // namespace vesk

namespace vesk::ui {
class DataControl;
class DataGrid;
class MaskedEdit;
class MultiLineTextBox;
class TabStrip;
class TextBox;
class ToolBar;
struct GridError;
} // namespace vesk::ui

namespace vesk::finders {
class FinderPanel;
}

namespace vesk::supporting {

// The Item Supporting Files Window: one tab per lookup table (classes, locations, unit names,
// measures, period types, time periods, vendors and customers, ledger accounts, point-of-sale links,
// preference ranks), each table in a grid on its own data control (the vendors in a form), with a
// finder beside them and a help panel below.
//
// The item windows open it to look a value up: they load it, write the value into lblCallingItem and
// their own form name into the Tag, show it and then choose the tab of the table behind the value.
// The finder of that table positions the table on the value and empties the Tag.
class frmItemSupportingFiles : public ui::Form, public ui::DefaultInstance<frmItemSupportingFiles> {
    Q_OBJECT

public:
    explicit frmItemSupportingFiles(QWidget* parent = nullptr);
    ~frmItemSupportingFiles() override;

    // The window's standard size, which is also its least, in twips.
    static constexpr int intStandardWidth = 9210;
    static constexpr int intStandardHeight = 6385;
    static constexpr shell::DesignSize designSize() { return {intStandardWidth, intStandardHeight}; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame.
    void VSIndexMain_Click();
    // Stores the change pending on a tab that the user leaves; false when it was refused (told).
    bool leaveTable(SupportingTab tab);
    void ShowCurrentTable();
    void ShowTablePosition(SupportingTab tab);
    // Leaves the window (another window activated, or the window closed): false when the vendor on the
    // form was refused (told), and the window then stays as the user left it.
    bool leaveWindow();
    // False when a change pending in a table stopped the return (told); the tables after it keep their rows.
    bool ReturnTablesToRequiredRows();
    void Form_Resize();
    void setKeyboardOrder();
    void keepWithinWorkspace();
    void fillPosModuleList();

    // The help panel.
    void ShowFieldHelp(const QString& strControlName);

    // What a grid does when its current cell changes: the help of the cell and, on the Locations,
    // Time Periods and POS Links tabs, the finder of the column.
    void grid_RowColChange(SupportingTab tab, int lastRow);
    void ShowCellHelp(SupportingTab tab);
    void ShowMeasureCellHelp() { ShowCellHelp(SupportingTab::Measures); }
    void ShowPeriodTypeCellHelp() { ShowCellHelp(SupportingTab::PeriodTypes); }
    void ShowTimePeriodCellHelp() { ShowCellHelp(SupportingTab::TimePeriods); }
    void ShowPOSTypeCellHelp() { ShowCellHelp(SupportingTab::POSLinks); }
    void ShowPrefRanksCellHelp() { ShowCellHelp(SupportingTab::PreferenceRanks); }

    // The finder.
    void cboPickListSort_Click();
    void FillClassSortChoices();
    void FillLocationSortChoices();
    void FillUnitNameSortChoices();
    void FillMeasureSortChoices();
    void FillPeriodTypeSortChoices();
    void FillPOSTypeSortChoices();
    void fillSortChoices(FinderTable table, bool reduceToClassSorts = false);
    std::optional<QString> positioningCriterion(FinderTable table);
    void buildPickList(const FinderSort& sort);
    void ShowPickListPanel();
    void ShowRecordNavigators();
    // The finder's room takes the normal width (the window's resize step and the Size button's return);
    // the narrow finder stands within it; the Size button's wide finder widens the room with it.
    enum class FinderWidth { Normal, Narrow, Wide };
    void setFinderWidth(int widthTwips, FinderWidth kind);
    int roomBesideTable(int set) const;
    void widenForColumnsOnce();
    void TakePickListRecord();
    void txtPickListFind_GotFocus();
    void txtPickListFind_KeyDown(int& keyCode, int shift);
    void txtPickListFind_KeyUp(int& keyCode, int shift);
    void cmdPickListSize_Click();
    void holdHandOver();
    void releaseHandOver();

    // The grids' editing rules: the required rows, the delete question, the database's refusals in
    // the window's words, Enter wrapping to the next record, the finder following the changes.
    void connectGridRules(SupportingTab tab);
    void grid_BeforeDelete(SupportingTab tab, bool& cancel);
    void grid_AfterInsert(SupportingTab tab);
    void grid_Click(SupportingTab tab);
    void grid_KeyDown(SupportingTab tab, int& keyCode);
    void grid_BeforeColUpdate(SupportingTab tab, int column, bool& cancel);
    void grid_Error(SupportingTab tab, ui::GridError& error);
    // The grid takes no typing on a required row; its new row stays open.
    void lockRequiredRow(SupportingTab tab);
    bool isOnRequiredRow(SupportingTab tab) const;
    // The key field of the table's current record, as text; empty without one.
    QString currentKey(SupportingTab tab) const;
    // Moves the grid or saves its row by code; a refusal of the row being left is told in the table's
    // words.
    bool moveGridByCode(SupportingTab tab, const std::function<void()>& move);
    bool datTimePeriods_Validate(ui::RecordAction action);
    void grdPOSTypes_ButtonClick(int column);
    void grdLocations_BeforeColUpdate(int column, const Value& oldValue, bool& cancel);
    void refreshPickList();

    // The tool bar.
    void cmdToolBarNew_Click();
    void cmdToolBarDelete_Click();
    void cmdToolBarPrint_Click();
    void cmdToolBarExit_Click();
    void cmdToolBarHelp_Click();
    void focusGridAfterDelete(SupportingTab tab);

    // The vendor form.
    void buildVendorForm();
    void datToolBar_Reposition();
    bool datToolBar_Validate();
    void datToolBar_Error(const RuntimeError& error, bool& handled);
    void reportVendorSaveFailure(const RuntimeError& error);
    // Stores the vendor on the form, as the window leaves it; false when it was refused (told in the
    // navigator's words), the form keeping what the user typed.
    bool storeVendorForm();
    void NewVendor();
    void dropUntypedNewVendor(bool leavingForm);
    void cmdVendorNotes_Click();
    void txtVendorNotepad_DblClick();
    void txtVendorReferenceDate_GotFocus();
    void txtVendorReferenceDate_LostFocus();

    // Moving a table: the change pending in its grid row or form is saved first (a refusal raises),
    // then its data control goes to the first row meeting the criterion.
    void saveTable(SupportingTab tab);
    void locateInTable(SupportingTab tab, const QString& criterion);

    SupportingTab currentTab() const;
    int gridColumnOf(SupportingTab tab) const;
    ui::DataGrid* gridOf(SupportingTab tab) const { return m_grids[std::size_t(tabIndex(tab))]; }
    ui::DataControl& dataOf(SupportingTab tab) const { return *m_data[std::size_t(tabIndex(tab))]; }
    bool hasCurrentRecord(SupportingTab tab) const;
    finders::FinderPanel& finder() const { return *fraPickListGrid; }

    ui::ToolBar* fraToolBar;
    QPushButton* cmdToolBarNew;
    QPushButton* cmdToolBarDelete;
    QPushButton* cmdToolBarPrint;
    QPushButton* cmdToolBarExit;
    QPushButton* cmdToolBarHelp;
    ui::TabStrip* VSIndexMain;
    ui::ControlArray<QFrame> fraGrid{QStringLiteral("fraGrid")};
    ui::DataGrid* grdReportClasses;
    ui::DataGrid* grdStockClasses;
    ui::DataGrid* grdProductClasses;
    ui::DataGrid* grdLocations;
    ui::DataGrid* grdUnitNames;
    ui::DataGrid* grdUseUnits;
    ui::DataGrid* grdPeriodTypes;
    ui::DataGrid* grdTimePeriods;
    ui::DataGrid* grdAccounts;
    ui::DataGrid* grdPOSTypes;
    ui::DataGrid* grdPrefRanks;
    ui::DataControl* datReportClasses;
    ui::DataControl* datStockClasses;
    ui::DataControl* datProductClasses;
    ui::DataControl* datLocations;
    ui::DataControl* datUnitNames;
    ui::DataControl* datUseUnits;
    ui::DataControl* datPeriodTypes;
    ui::DataControl* datTimePeriods;
    ui::DataControl* datToolBar;
    ui::DataControl* datAccounts;
    ui::DataControl* datPOSTypes;
    ui::DataControl* datPrefRanks;
    QFrame* fraVendor;
    ui::TextBox* txtVendorID;
    ui::TextBox* txtVendorClass = nullptr;
    ui::TextBox* txtVendorAccount = nullptr;
    ui::ControlArray<QCheckBox> chkVendorType{QStringLiteral("chkVendorType")};
    ui::MaskedEdit* txtVendorReferenceDate = nullptr;
    QPushButton* cmdVendorNotes = nullptr;
    ui::TextBox* txtVendorFirstName = nullptr;
    ui::TextBox* txtVendorLastName = nullptr;
    ui::TextBox* txtVendorCompany = nullptr;
    ui::TextBox* txtVendorAddress1 = nullptr;
    ui::TextBox* txtVendorAddress2 = nullptr;
    ui::TextBox* txtVendorCity = nullptr;
    ui::TextBox* txtVendorState = nullptr;
    ui::TextBox* txtVendorZip = nullptr;
    ui::TextBox* txtVendorPhoneAC = nullptr;
    ui::TextBox* txtVendorPhone = nullptr;
    ui::TextBox* txtVendorFaxAC = nullptr;
    ui::TextBox* txtVendorFax = nullptr;
    QFrame* fraVendorNotepad = nullptr;
    ui::MultiLineTextBox* txtVendorNotepad = nullptr;
    QFrame* fraPickList;
    finders::FinderPanel* fraPickListGrid;
    QFrame* fraPickListControls;
    QPushButton* cmdPickListInsert;
    QPushButton* cmdPickListSize;
    QLabel* fraQuestionMark;
    QLabel* fraAutoHelp;
    QLabel* lblCallingItem = addCarrierLabel(QStringLiteral("lblCallingItem"));

    // The tables' grids and data controls by tab; the vendor tab has no grid.
    std::array<ui::DataGrid*, SupportingTabCount> m_grids{};
    std::array<ui::DataControl*, SupportingTabCount> m_data{};

    // True from loading until a grid's first cell change on its own tab (or the finder on the vendor
    // tab): until then the grids' cell changes neither show help nor rebuild the finder.
    bool blnWindowOpening = true;
    // The window's width beyond its standard width, at most 4500 twips; the finder grows by it.
    int intWidthGrowth = 0;
    int m_finderWidthTwips = 0;
    bool m_widenedForColumns = false;
    bool m_loading = false;
    // The tab whose table the window shows, and a return to it after its change was refused.
    int m_tabShown = -1;
    bool m_returningToTab = false;
    bool m_placed = false;
    // A hand-over that arrived with the activation waits for the tab its caller chooses next, or for
    // the end of the caller's opening when it chooses the tab already shown.
    bool m_handOverHeld = false;
    bool m_handOverReleasePosted = false;
    // The reference date's text when the field got the focus, put back when a new entry is refused.
    QString m_referenceDateText;
    // The vendor New stored, until the form leaves it: its number and its row as New stored it.
    struct NewVendorRow {
        Value number;
        QList<Value> stored;
    };
    std::optional<NewVendorRow> m_newVendor;
};

} // namespace vesk::supporting
