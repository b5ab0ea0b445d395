#pragma once

#include <QString>

#include "finders/OptionWindow.h"
#include "finders/ProcessOptions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "reports/core/DateLabels.h"
#include "shell/WindowSizing.h"

class QCheckBox;
class QLabel;
class QMouseEvent;
class QPushButton;
class QResizeEvent;
class QTabWidget;
class QWidget;

namespace vesk::finders {
class FinderPanel;
}
namespace vesk::ui {
class ComboBox;
class MultiLineTextBox;
class OptionButton;
class TextBox;
} // namespace vesk::ui

namespace vesk::reports {

struct ActivityReportResult;

// The Activity Reports Setup Window: one activity report setup at a time, every choice stored in its
// row the moment it is made; the pick list of setups; the selection sets; Run, which checks the dates
// and selections and writes the report to the preview, the printer or a file.
//
// The Tag says what the next activation does: empty or a setup number loads that setup (the first
// setup of the list when empty); any other text ("RangeEdit", "Ran Report") only counts the sets again.
class frmActivityReportSetup : public ui::Form, public ui::DefaultInstance<frmActivityReportSetup> {
    Q_OBJECT

public:
    explicit frmActivityReportSetup(QWidget* parent = nullptr);
    ~frmActivityReportSetup() override;

    // The setup the window shows (0 before the first activation).
    qint32 setupNumber() const { return m_number; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void updateControls() override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* buildToolbar();
    QWidget* buildNotes();
    QWidget* buildMain();
    QWidget* buildLines();
    QWidget* buildSelect();
    QWidget* buildDates();
    QWidget* optionGroup(QWidget* parent, std::initializer_list<int> indexes);
    void connectHandlers();

    // Loading and showing (frmActivityReportSetupLoad.cpp).
    void OpenSetupList(qint32 setupNumber);
    void LoadActivityReportSetup();
    void fillSelectBy();
    void fillLineLists(int format);
    void showUnitsCaption();
    void ShowSectionState(const QString& strSection);
    void ShowSelectionCount(int intWhich);
    void showSelectionCounts();
    FloatingBase floatingBase() const;
    void resolveDateLabels();
    QString itemSetName() const;
    QString storedItemSetName() const;
    QChar formatKind() const;
    void store(QStringView field, const Value& value);
    void WarnProxiesAndMembers();

    // The user's changes.
    void optSetup_Click(int index);
    void chkSetup_Click(int index);
    void cboLines_Click(int index);
    void cboSelectBy_Click();
    void cboOutputType_Click();
    void columnFormatChange();
    void textChanged(QWidget* box, QStringView field);
    void numberBoxLostFocus(QWidget* box);
    void txtDate_LostFocus(int index);
    // Before the row is left (another setup shown, the window closed, a report run): a base date that is
    // no date is saved as today's.
    void settleBaseDate();
    void tabChanged(int index);

    // The pick list (frmActivityReportSetupPickList.cpp): the setups while the name box has the focus,
    // the time periods while one of the four range date boxes has it.
    void showSetupPickList();
    void txtDate_GotFocus(int index);
    void txtDate_KeyUp(int index, int keyCode);
    void cboPickListSort_Click();
    void buildSetupPickList(int sort);
    void buildPeriodPickList(int sort);
    void refreshPeriodPickList();
    QString pickListSearchField() const;
    void txtPickListFind_KeyDown(int keyCode);
    void txtPickListFind_KeyUp(int keyCode);
    void grdPickList_DblClick();
    void choosePeriod(int box);
    void cmdPickListSize_Click();
    void ShowPickList();
    void HidePickList();

    // The window's size: never below its least size; extra width goes to the pick list.
    void Form_Resize();
    void Form_DblClick();

    // The commands (frmActivityReportSetupCommands.cpp).
    void cmdRangeSelect_Click();
    void cmdMainReportClassRange_Click();
    void cmdActivitySelect_Click();
    void cmdDeleteProcess_Click();
    void cmdNewProcess_Click();
    void cmdSettings_Click();
    void cmdHelp_Click();
    void cmdExit_Click();
    void cmdStartProcess_Click();
    // Shows a report the run wrote (to the preview, or printed from it); a run without one keeps no
    // export file for a later report.
    void showReport(const ActivityReportResult& result, int output);
    void runNavigatorStep();

    QPushButton* cmdStartProcess;
    QPushButton* cmdNewProcess;
    QPushButton* cmdSettings;
    QLabel* fraProcessNumber;
    QPushButton* cmdDeleteProcess;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    ui::TextBox* txtSetupName;
    ui::TextBox* Text11;
    ui::MultiLineTextBox* Text1;
    finders::FinderPanel* finder;
    QPushButton* cmdPickListInsert = nullptr;
    QPushButton* cmdPickListSize = nullptr;
    QTabWidget* VSIndexMain;
    QLabel* lblMainSortBy;
    ui::ComboBox* cboSelectBy;
    ui::ComboBox* cboOutputType;
    QPushButton* cmdRangeSelect;
    QPushButton* cmdMainReportClassRange;
    QPushButton* cmdActivitySelect;
    QWidget* fraDateLeft;
    QWidget* fraDateRight;
    ui::ControlArray<ui::OptionButton> optSetup{QStringLiteral("optSetup")};
    ui::ControlArray<QCheckBox> chkSetup{QStringLiteral("chkSetup")};
    ui::ControlArray<ui::ComboBox> cboLines{QStringLiteral("cboLines")};
    ui::ControlArray<QLabel> lblSetup{QStringLiteral("lblSetup")};
    ui::ControlArray<ui::TextBox> txtRank{QStringLiteral("txtRank")};
    ui::ControlArray<ui::TextBox> txtLines{QStringLiteral("txtLines")};
    ui::ControlArray<ui::TextBox> txtDate{QStringLiteral("txtDate")};

    qint32 m_number = 0;
    // The pick list: shown or hidden, wide over the tabs (View) or at its normal width beside them;
    // the window's width over its least size, which the pick list takes.
    bool m_pickListShown = true;
    bool m_pickListWide = false;
    int intPickListWidthBase = 0;
    // The last period listing the typing in a date box found.
    QString strLastListing;
    shell::DesignSize m_leastSize{8985, 6160};
    finders::SetupRow m_row;
    finders::OptionLoading m_loading;
};

} // namespace vesk::reports
