#pragma once

#include <QString>

#include "finders/OptionWindow.h"
#include "finders/ProcessOptions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vesk::finders {
class FinderPanel;
class OptionBoxes;
} // namespace vesk::finders

namespace vesk::ui {
class ComboBox;
class OptionButton;
class TabStrip;
class TextBox;
} // namespace vesk::ui

namespace vesk::lists {

// The options of a "Make Lists or Set Column Values" process ("List Making and Column Setting Process
// Options Window"): its options row in `Activity Report Setups` on three tabs (the item source, the
// target lists, the column settings), every choice stored the moment it is made; the item, source
// list, report class and target list sets chosen in the group selection window; and Run.
//
// The opener writes the options row's Number into the Tag, the process row's Number into lblSetupNum,
// the process name into lbl(6) and the current list's combo number into lblCurrentID. Every activation
// shows the row and the sets afresh.
class frmListMakingOptions : public ui::Form, public ui::DefaultInstance<frmListMakingOptions> {
    Q_OBJECT

public:
    explicit frmListMakingOptions(QWidget* parent = nullptr);
    ~frmListMakingOptions() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    QWidget* buildItemSelection();
    QWidget* buildTargetLists();
    QWidget* buildColumnSettings();
    QWidget* buildCommands();
    QWidget* buildPickList();
    void connectHandlers();
    void connectPickList();

    void LoadListMakingOptions();
    void SelectOptionFromField(const char16_t* field, int defaultIndex);
    void ShowSelectionSummary(int index);
    void ShowControlStates(const QString& section);
    void showItemSources();
    void showItemTypesIncluded();
    void showTargetLists();
    void showColumnSettings();
    finders::SelectionSet selectionSet(int index);
    QString selectionSource(int index);
    // Stores a field of the options row unless the window is loading.
    void store(QStringView field, const Value& value);
    void storeInProcessRow(QStringView field, const Value& value);
    void checkDivisor(int index, bool leaving);

    // The user's actions.
    void opt_Click(int index);
    void chk_Click(int index);
    void cbo_Click(int index);
    void txt_LostFocus(int index);
    void cmd_Click(int index);
    void cmdExecute_Click();
    void cmdHelp_Click();
    void cmdExit_Click();
    void VSIndexTab1_Click();

    // The pick list of list types (box 200) and report classes (box 201).
    void txtPickList_GotFocus(int index);
    void txtPickList_KeyUp(int index, int& keyCode);
    void txtPickList_LostFocus(int index);
    void cboPickListSort_Click();
    void grdPickList_DblClick();
    void cmdPickListSize_Click();
    void txtPickListFind_KeyDown(int& keyCode);
    void txtPickListFind_KeyUp(int& keyCode);
    void ShowPickList();
    void HidePickList();
    QString pickListSearchField() const;
    // Stores the pick list's current row as the box's choice.
    void choosePickListRow(int index);

    ui::ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    ui::ControlArray<QGroupBox> fra{QStringLiteral("fra")};
    ui::ControlArray<ui::OptionButton> opt{QStringLiteral("opt")};
    ui::ControlArray<QCheckBox> chk{QStringLiteral("chk")};
    ui::ControlArray<ui::ComboBox> cbo{QStringLiteral("cbo")};
    ui::ControlArray<ui::TextBox> txt{QStringLiteral("txt")};
    ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
    ui::ControlArray<QLabel> lblSelections{QStringLiteral("lblSelections")};
    ui::TabStrip* VSIndexTab1;
    finders::FinderPanel* finder;
    QPushButton* cmdPickListInsert;
    QPushButton* cmdPickListSize;
    bool m_pickListShown = false;
    // The list type and report class boxes, whose texts the pick list takes or refuses.
    finders::OptionBoxes* m_optionBoxes = nullptr;
    QPushButton* cmdExecute;
    QPushButton* cmdExit;
    QPushButton* cmdHelp;
    QLabel* lblSetupNum = addCarrierLabel(QStringLiteral("lblSetupNum"));
    QLabel* lblCurrentID = addCarrierLabel(QStringLiteral("lblCurrentID"));

    finders::SetupRow rsOptions;
    finders::OptionLoading m_loading;
};

} // namespace vesk::lists
