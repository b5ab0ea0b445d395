#pragma once

#include <QString>

#include "finders/OptionWindow.h"
#include "finders/ProcessOptions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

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
// Tag. Run and Exit go back to the setup window on the new setup or the starting one, as chosen.
class frmNewActReportOpts : public ui::Form, public ui::DefaultInstance<frmNewActReportOpts> {
    Q_OBJECT

public:
    explicit frmNewActReportOpts(QWidget* parent = nullptr);
    ~frmNewActReportOpts() override;

protected:
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    void LoadNewSetupOptions();
    void ShadeOptionGroups();
    qint32 startingSetup() const;
    void optNewItem_Click(int index);
    void cmdNewItem_Click(int index);
    void txtCompany_LostFocus();
    void txtSetup_LostFocus();
    void cmdExecute_Click();
    void cmdExit_Click();
    void ShowSetupWindow(qint32 setupNumber);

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

    finders::SetupRow m_options;
    finders::OptionLoading m_loading;
    qint32 intNewSetupNumber = 0;
};

} // namespace vesk::reports
