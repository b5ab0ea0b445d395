#pragma once

#include <QString>

#include "finders/OptionWindow.h"
#include "finders/ProcessOptions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "shell/WindowSizing.h"

class QLabel;
class QPushButton;

namespace vesk::finders {
class FinderPanel;
class OptionBoxes;
enum class OptionBoxLeft;
} // namespace vesk::finders

namespace vesk::ui {
class OptionButton;
class TextBox;
} // namespace vesk::ui

namespace vesk::reports {

// New Key Ratio Setup Options ("New Key Ratio Setup Options"): makes a new key ratio setup as a copy of
// the one the user came from, a copy of one of four model setups, or an empty setup in the report class
// chosen; its Wizard makes the food and beverage cost ratios of every report class. Every choice is
// stored at once in the `General Setups` row 'New Key Ratio Setups' (N1 how, N2 when done, N3 the model
// slot, N4 to N7 the slots' key ratios, M1 the report class's description).
//
// The opener writes the key ratio the user came from into lblCurrentID. The window lives only while it
// is the active one: Exit, another window becoming active, "Edit the Model Setup" and Run with an exit
// choice go back to the Key Ratios Setup Window (`frmKeyRatioSetup`, lblReturnRecord and the Tag "New
// Setup Options") on the key ratio chosen.
class frmKeyRatioNewSetups : public ui::Form, public ui::DefaultInstance<frmKeyRatioNewSetups> {
    Q_OBJECT

public:
    explicit frmKeyRatioNewSetups(QWidget* parent = nullptr);
    ~frmKeyRatioNewSetups() override;

    static constexpr int intDesignWidth = 7785;
    static constexpr int intDesignHeight = 6370;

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
    // The option buttons' indexes, as the options row stores them.
    enum Option {
        CopyCurrent = 0,
        CopyModel = 1,
        MakeEmpty = 2,
        ShowNew = 3,
        ShowOriginal = 4,
        StayHere = 5,
        FirstSlot = 6,
        LastSlot = 9,
    };

    // The frame.
    QWidget* buildOptions();
    QWidget* buildModelSetups();
    void connectHandlers();

    // The options row and what the window shows of it.
    void LoadNewSetupOptions();
    void ShadeModelSlots();
    void showReportClassOf(qint32 keyRatioNumber);
    void checkModelIsSet();
    qint32 currentNumber() const;
    qint32 modelNumber() const;
    QString chosenSlotField() const;
    QLabel* slotCell(int panel) const;

    // The user's actions.
    void optNewItem_Click(int index);
    void optNewItem_GotFocus(int index);
    void fraNewItem_Click(int index);
    void cmdNewItem_Click(int index);
    void txt_GotFocus();
    void txt_KeyUp();
    void txt_LostFocus();
    finders::OptionBoxLeft leaveReportClassBox();
    void cmdExecute_Click();
    void cmdWizard_Click();
    void cmdExit_Click();

    // Making setups and going back to the Key Ratios Setup Window.
    bool confirmReportClassChange(qint32 sourceNumber);
    void leaveFor(qint32 keyRatioNumber);
    void ReturnToKeyRatioSetup(qint32 varKeyRatioNumber);

    // The finder: the model setups or the report classes.
    void SwitchToModelSetupList();
    void ShowPickList();
    void HidePickList();
    void cboPickListSort_Click();
    void grdPickList_DblClick();
    void cmdPickListSize_Click();
    void txtPickListFind_GotFocus();
    void txtPickListFind_KeyDown(int& keyCode, int shift);
    void txtPickListFind_KeyUp(int& keyCode, int shift);
    void takeReportClassOfList();
    QString pickListSearchField() const;

    finders::FinderPanel* finder;
    QPushButton* cmdPickListInsert;
    QPushButton* cmdPickListSize;

    ui::ControlArray<QWidget> fraNewItem{QStringLiteral("fraNewItem")};
    ui::ControlArray<ui::OptionButton> optNewItem{QStringLiteral("optNewItem")};
    ui::ControlArray<QLabel> lblNewItem{QStringLiteral("lblNewItem")};
    ui::ControlArray<QPushButton> cmdNewItem{QStringLiteral("cmdNewItem")};
    ui::ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    ui::ControlArray<ui::TextBox> txt{QStringLiteral("txt")};
    QPushButton* cmdExecute;
    QPushButton* cmdWizard;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    QLabel* lblCurrentID = addCarrierLabel(QStringLiteral("lblCurrentID"));
    QLabel* lblModelID = addCarrierLabel(QStringLiteral("lblModelID"));

    finders::SetupRow rsNewSetupOptions;
    finders::OptionLoading m_loading;
    QString strNewReportClass;
    // The report class box, whose text the pick list takes or refuses.
    finders::OptionBoxes* m_optionBoxes = nullptr;
    qint32 intNewKeyRatioNumber = 0;
    // Set once the window leaves: the setup window it shows makes this one lose the activation again,
    // and that second leave must change nothing.
    bool m_leaving = false;
    shell::DesignSize m_leastSize{intDesignWidth, intDesignHeight};
    bool m_pickListShown = false;
    bool m_pickListWide = false;
    // How much wider the window is than its least size, in twips: the finder takes it.
    int intWidthSurplus = 0;
};

} // namespace vesk::reports
