#pragma once

#include <QString>

#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "shell/WindowSizing.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vesk::finders {
class FinderPanel;
class OptionBoxes;
enum class OptionBoxLeft;
} // namespace vesk::finders
namespace vesk::ui {
class DataControl;
class MultiLineTextBox;
class TextBox;
} // namespace vesk::ui

namespace vesk::reports {

// The Key Ratios Setup Window ("Key Ratios Setup Window"): one key ratio at a time from the data control
// datKeyRatios, its name, report class, notes and the two "By quantities" boxes bound to its row; the six
// selection sets of its numerator and denominator with their state, "Select all" and "Use sales costs";
// whether it is complete; Delete, and New and Print, which open the windows that make and list setups.
// The finder at the left lists the key ratios for the name box and the report classes for the report
// class box.
//
// Before it opens a child window the window writes a marker into its Tag ("RangeEdit", "PrintKRSetups";
// the New Key Ratio Setup Options window writes "New Setup Options") and the key ratio to come back to
// into lblReturnRecord. An activation reads the records again and shows that key ratio while the Tag
// holds a marker, and the first of the sort order otherwise.
class frmKeyRatioSetup : public ui::Form, public ui::DefaultInstance<frmKeyRatioSetup> {
    Q_OBJECT

public:
    explicit frmKeyRatioSetup(QWidget* parent = nullptr);
    ~frmKeyRatioSetup() override;

    // The design size in twips, which is also the least where the controls fit in it.
    static constexpr int intDesignWidth = 8865;
    static constexpr int intDesignHeight = 6490;
    // The finder's panel at the design width: as a resize leaves it, and wide ("&View").
    static constexpr int pickListNormalWidth = 1935;
    static constexpr int pickListWideWidth = 8525;

    // The key ratio shown; 0 when the data control stands on no row.
    qint32 currentNumber();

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
    // The frame (frmKeyRatioSetup.cpp).
    QWidget* buildPickList();
    QWidget* buildToolbar();
    QWidget* buildNameAndClass();
    QWidget* buildSetPanel(int kind, int panel, const QString& caption);
    QWidget* buildNotes();
    void connectHandlers();
    void setTabOrder();
    void Form_Resize();

    // The toolbar.
    void cmdNew_Click();
    void cmdPrint_Click();
    void cmdDelete_Click();
    void cmdHelp_Click();
    void cmdExit_Click();
    // Stores what the user typed into the row, if anything.
    void storePendingEntries();

    // The key ratio and its sets (frmKeyRatioSetupSets.cpp).
    void LoadKeyRatioRecords();
    void datKeyRatios_Reposition();
    void ShowCurrentKeyRatio();
    void ShowSelectionState(int kind);
    void showEverySelectionState();
    void chk_Click(int index);
    void ToggleSetMarker(int kind);
    void ShowKeyRatioValidity();
    void cmd_Click(int kind);
    void OpenKeyRatioGroupWindow(const QString& setName, const QString& source, const QString& filter);
    // The focus in the name box; the finder is built for it even where the box had the focus already.
    void focusName();

    // The finder (frmKeyRatioSetupFinder.cpp).
    void txt_GotFocus(int index);
    void txt_KeyUp(int index, int& keyCode, int shift);
    void txt_LostFocus(int index);
    finders::OptionBoxLeft leaveReportClassBox();
    void chooseClassRow();
    void cboPickListSort_Click();
    void grdPickList_DblClick();
    void txtPickListFind_GotFocus();
    void txtPickListFind_KeyDown(int& keyCode, int shift);
    void txtPickListFind_KeyUp(int& keyCode, int shift);
    void cmdPickListSize_Click();
    // The field the find box searches for the list shown and its sort; empty for no list of this window.
    QString pickListSearchField() const;
    // Whether the finder stands on a row of its list.
    // Shows the class the pick list stands on in the report class box and gives it to the key ratio.
    void takeClassRow();
    bool pickListOnRow();

    ui::DataControl* datKeyRatios;
    QFrame* fraPickListGrid;
    finders::FinderPanel* finder;
    QWidget* fraPickListControls;
    QPushButton* cmdPickListInsert;
    QPushButton* cmdPickListSize;
    QWidget* fraEditing;

    QPushButton* cmdNew;
    QPushButton* cmdPrint;
    QLabel* fraNumber; // fra(12): the key ratio's number on the toolbar
    QPushButton* cmdDelete;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    ui::ControlArray<ui::TextBox> txt{QStringLiteral("txt")}; // 0 the name, 1 the report class
    ui::MultiLineTextBox* txtNotes;                           // txt(2)
    ui::TextBox* txtReportClass;
    ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
    ui::ControlArray<QCheckBox> chk{QStringLiteral("chk")};
    ui::ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    ui::ControlArray<QGroupBox> fra{QStringLiteral("fra")};
    QLabel* fraExplanation; // fra(13): what the key ratio lacks
    QLabel* lblReturnRecord = addCarrierLabel(QStringLiteral("lblReturnRecord"));

    // What the window has over its least size, in twips (32-bit: a wide screen gives more than 32767).
    int intWidthGrowth = 0;
    int intHeightGrowth = 0;
    shell::DesignSize m_leastSize{intDesignWidth, intDesignHeight};
    bool m_pickListWide = false;
    int m_pickListLeastWidth = 0; // pixels
    // The key ratio on screen when the report class list was last built.
    qint32 lngClassListKeyRatio = 0;
    // The report class description shown for the key ratio: leaving the box takes the list's class only
    // when the user changed it.
    QString m_shownClassDescription;
    // The report class box, whose text the pick list takes or refuses.
    finders::OptionBoxes* m_optionBoxes = nullptr;
};

} // namespace vesk::reports
