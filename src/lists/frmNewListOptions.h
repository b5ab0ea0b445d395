#pragma once

#include <QString>

#include "platform/db/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "shell/WindowSizing.h"

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

namespace vesk::finders {
class FinderPanel;
class OptionBoxes;
} // namespace vesk::finders

namespace vesk::ui {
class OptionButton;
class TextBox;
} // namespace vesk::ui

namespace vesk::lists {

struct NewList;

// New List Options ("New List Options"), where a new worklist is started: a copy of the list the user
// came from, a copy of one of four model lists, or a new empty list of a chosen type and report class.
// Every choice is stored at once in the 'New List Immediate' setup row, which carries it to the next
// use. Run makes the list and, as chosen, returns to the list processing window on the new list or on
// the list the user came from, or stays for the next list.
//
// The opener writes the List Counter of the list the user came from into the Tag ("0" when there is
// none) and shows the window. The window lives only while it is the active one: another window
// becoming active runs Exit, which returns to the list processing window.
class frmNewListOptions : public ui::Form, public ui::DefaultInstance<frmNewListOptions> {
    Q_OBJECT

public:
    explicit frmNewListOptions(QWidget* parent = nullptr);
    ~frmNewListOptions() override;

    // The window's design size, which is also its least where the program's font lets the options fit,
    // in twips.
    static constexpr int intDesignWidth = 7815;
    static constexpr int intDesignHeight = 6295;
    // The pick list's panel at the design size: as shown, wide, and as a resize leaves it.
    static constexpr int pickListNormalWidth = 1815;
    static constexpr int pickListWideWidth = 7395;
    static constexpr int pickListResizedWidth = 1935;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void updateControls() override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The frame.
    QWidget* buildPickList();
    QWidget* buildOptions();
    QWidget* buildModelLists();
    void connectHandlers();
    void setTabOrder();
    void Form_Resize();

    // The row and what the window shows of it.
    void LoadNewListSettings();
    void ShowApplicableOptions();
    void FindEntrySetting(const QString& varControlName);
    void storeSetting(QStringView field, const Value& value);
    int setting(QStringView field) const;
    // The List Counter in the Tag: the list the user came from; 0 for none.
    qint32 currentListCounter() const;
    void showModelSlots();
    void showListType();
    void showReportClass();
    // Stores the type a description names (its Importance into N5, its Code into M2).
    void storeListType(const QString& description);

    // The user's actions.
    void optNewItem_Click(int index);
    void optNewItem_GotFocus(int index);
    void fraNewItem_Click(int index);
    void cmdNewItem_Click(int index);
    void txt_GotFocus(int index);
    void txt_KeyUp(int index, int& keyCode, int shift);
    void txt_LostFocus(int index);
    void cmdExecute_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    // Making the list and going back to the list processing window.
    void Exit();
    NewList MakeEmptyList();
    void OpenListWindow(const QString& strWindowCaption, qint32 varListCounter);

    // The pick list.
    void cboPickListSort_Click();
    void grdPickList_DblClick();
    void cmdPickListSize_Click();
    void ShowPickList();
    void HidePickList();
    void locateModelList();
    void txtPickListFind_GotFocus();
    void txtPickListFind_KeyDown(int& keyCode, int shift);
    void txtPickListFind_KeyUp(int& keyCode, int shift);
    // The field the find box searches for the pick list showing and its sort; empty for none.
    QString pickListSearchField() const;

    // The pick list.
    QFrame* fraPickListGrid;
    finders::FinderPanel* finder;
    QWidget* fraPickListControls;
    QPushButton* cmdPickListInsert;
    QPushButton* cmdPickListSize;

    // The options: panels (captioned panels, the slots' title and serial-number panels), option
    // buttons, the type and report class fields.
    QWidget* fraOptions;
    ui::ControlArray<QWidget> fraNewItem{QStringLiteral("fraNewItem")};
    ui::ControlArray<ui::OptionButton> optNewItem{QStringLiteral("optNewItem")};
    ui::ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    ui::ControlArray<ui::TextBox> txt{QStringLiteral("txt")};
    ui::ControlArray<QLabel> lblNewItem{QStringLiteral("lblNewItem")};
    ui::ControlArray<QPushButton> cmdNewItem{QStringLiteral("cmdNewItem")};
    QPushButton* cmdExecute;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    QLabel* lblModelID;

    // The window's state.
    bool blnLoadingOptions = true;
    bool blnFirstActivation = true;
    bool blnMakingList = false;
    // While the window opens the list processing window itself, which makes this window lose
    // activation: the Exit that runs then must not open it a second time on another list.
    bool blnOpeningListWindow = false;
    qint32 lngLastNewListCounter = 0;
    db::Recordset rsNewListSetup;
    db::Recordset rsListTypesByImportance;
    shell::DesignSize m_leastSize{intDesignWidth, intDesignHeight};
    int intWidthGrowth = 0;
    int intHeightGrowth = 0;
    // The pick list: shown or hidden, and its panel's width at the design size (normal, wide, or as a
    // resize left it).
    bool m_pickListShown = false;
    int m_pickListWidth;
    // The type and class boxes, whose texts the pick list takes or refuses.
    finders::OptionBoxes* m_optionBoxes = nullptr;
};

} // namespace vesk::lists
