#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "finders/OptionWindow.h"
#include "finders/ProcessOptions.h"
#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "shell/WindowSizing.h"

class QLabel;
class QMouseEvent;
class QPushButton;
class QResizeEvent;
class QWidget;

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

// New Activity Report Setup Options: makes one activity report setup as a copy of the setup the setup
// window showed, a copy of one of four model setups, an empty setup, or an import of a setup of another
// company. Its choices live in the `General Setups` row "New ActRptSetup Immediate".
//
// The opener writes the number of the setup window's setup (the starting setup, "0" for none) into the
// Tag. Run and Exit go back to the setup window on the new setup or the starting one, as chosen; so does
// leaving the window for another one. The import boxes are served by the pick list: the companies of
// the system database, then the setups of the company chosen.
class frmNewActReportOpts : public ui::Form, public ui::DefaultInstance<frmNewActReportOpts> {
    Q_OBJECT

public:
    explicit frmNewActReportOpts(QWidget* parent = nullptr);
    ~frmNewActReportOpts() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void updateControls() override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void LoadNewSetupOptions();
    void ShadeOptionGroups();
    qint32 startingSetup() const;
    void optNewItem_Click(int index);
    void cmdNewItem_Click(int index);
    finders::OptionBoxLeft leaveCompanyBox();
    finders::OptionBoxLeft leaveSetupBox();
    void cmdExecute_Click();
    void cmdExit_Click();
    void ShowSetupWindow(qint32 setupNumber);
    void Form_Resize();

    // The pick list of the import boxes (frmNewActReportOptsPickList.cpp).
    QWidget* buildPickList();
    void txt_GotFocus(int index);
    void txt_KeyUp(int index);
    void cboPickListSort_Click();
    void grdPickList_DblClick();
    void cmdPickListSize_Click();
    void ShowPickList();
    void HidePickList();
    // The other company's database, for reading; none when its file is not there.
    std::optional<db::Database> openImportSource() const;

    ui::ControlArray<ui::OptionButton> optNewItem{QStringLiteral("optNewItem")};
    // The four model slots' setup names (4, 6, 8, 10) and numbers (5, 7, 9, 11).
    ui::ControlArray<QLabel> fraNewItem{QStringLiteral("fraNewItem")};
    ui::ControlArray<QPushButton> cmdNewItem{QStringLiteral("cmdNewItem")};
    ui::ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    ui::ControlArray<ui::TextBox> txt{QStringLiteral("txt")};
    ui::ControlArray<QLabel> lblNewItem{QStringLiteral("lblNewItem")};
    QPushButton* cmdExecute;
    QPushButton* cmdExit;
    QPushButton* cmdHelp;
    QLabel* lblModelID = addCarrierLabel(QStringLiteral("lblModelID"));
    QWidget* fraOptions;
    // The option panels the wide pick list lies over; the import boxes it serves stay in view.
    std::vector<QWidget*> m_coveredByWidePickList;
    finders::FinderPanel* finder;
    QPushButton* cmdPickListInsert = nullptr;
    QPushButton* cmdPickListSize = nullptr;

    finders::SetupRow m_options;
    // The company and setup boxes, whose texts are taken or refused as they are left.
    finders::OptionBoxes* m_optionBoxes = nullptr;
    finders::OptionLoading m_loading;
    qint32 intNewSetupNumber = 0;
    // The database the setup list reads: the other company's.
    db::Database dbSetupSource;
    bool m_pickListShown = false;
    bool m_pickListWide = false;
    // The window's width over its least size, which the pick list takes.
    int intPickListWidthBase = 0;
    shell::DesignSize m_leastSize{7815, 6280};
};

} // namespace vesk::reports
