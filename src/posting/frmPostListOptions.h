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

namespace vesk::ui {
class OptionButton;
class TextBox;
} // namespace vesk::ui

namespace vesk::posting {

// The options of the "Post or Unpost Lists" process ("Post List Process Options"): one posting setup
// row of `General Setups`, every choice stored in it the moment it is made (there is no save step),
// the lists to process chosen into the setup's selection set through the group selection window, and
// Run, which runs the setup on the list current in the list processing window.
//
// The opener writes the row's `Number` into the Tag and the current list's `List Counter` into
// lblCurrentID, and shows the window. Every activation shows the row afresh, so that what the group
// selection window chose shows when the user comes back.
class frmPostListOptions : public ui::Form, public ui::DefaultInstance<frmPostListOptions> {
    Q_OBJECT

public:
    explicit frmPostListOptions(QWidget* parent = nullptr);
    ~frmPostListOptions() override;

protected:
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    QWidget* buildListSelection();
    QWidget* buildActivityDate();
    QWidget* buildPreserveSource();
    QWidget* buildPostedLists();
    QWidget* buildMode();
    QWidget* buildCommands();
    void connectHandlers();

    // The row and what the window shows of it.
    void LoadPostSetup();
    void ShowSetupOption(const QString& strField, int intDefault);
    void ShowApplicableOptions();
    void ShowListSelectionState();
    // The number in the Tag: the setup row's.
    qint32 setupNumber() const;
    finders::SelectionSet selectionSet() const;
    void storeDateAndTime();
    // The date and time boxes must read as one date and time; otherwise both are reset to now.
    void checkDateAndTime();
    void setToNow();
    // The list the Run command processes: the list current in an open list processing window, else the
    // one handed over.
    qint32 listCounterToRun() const;

    // The user's actions.
    void optSetup_Click(int index);
    void chkSetup_Click(int index);
    void cmdListSelect_Click();
    void cmdSetToNow_Click();
    void txtPostDate_LostFocus();
    void txtPostTime_LostFocus();
    void cmdStartProcess_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    // The panels: `fraSetup`(0) "Activity Date" with the date and time boxes in `fraSetup`(2) and (3),
    // (1) "List Selection", (4) "Preserve Source Lists", (5) the commands, (6) "Posted Lists", (7)
    // "Mode", (8) "Process Name".
    ui::ControlArray<QGroupBox> fraSetup{QStringLiteral("fraSetup")};
    ui::ControlArray<ui::OptionButton> optSetup{QStringLiteral("optSetup")};
    ui::ControlArray<QCheckBox> chkSetup{QStringLiteral("chkSetup")};
    ui::ControlArray<QLabel> lblSetup{QStringLiteral("lblSetup")};
    ui::ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    QPushButton* cmdListSelect;
    ui::TextBox* txtPostDate;
    ui::TextBox* txtPostTime;
    QPushButton* cmdSetToNow;
    QPushButton* cmdStartProcess;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    QLabel* lblCurrentID = addCarrierLabel(QStringLiteral("lblCurrentID"));

    // The window's state.
    // The row; a Tag naming no row reads 0 and stores nothing.
    finders::SetupRow rsPostSetup;
    finders::OptionLoading m_loading;
};

} // namespace vesk::posting
