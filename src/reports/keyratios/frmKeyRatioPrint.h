#pragma once

#include "finders/OptionWindow.h"
#include "finders/ProcessOptions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QLabel;
class QPushButton;

namespace vesk::ui {
class OptionButton;
}

namespace vesk::reports {

// "Print Key Ratio Setups": lists the key ratio current in the Key Ratios Setup Window, or every key
// ratio in name order, into the report preview (which prints it or writes it to a file). The choice is
// kept in the `General Setups` row 'Key Ratio Setup Printing' (N1: 0 current, 1 all), stored the moment
// it is made. The opener writes the current key ratio's number into lblCurrentID.
class frmKeyRatioPrint : public ui::Form, public ui::DefaultInstance<frmKeyRatioPrint> {
    Q_OBJECT

public:
    explicit frmKeyRatioPrint(QWidget* parent = nullptr);
    ~frmKeyRatioPrint() override;

protected:
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    void LoadListingOptions();
    void opt_Click(int index);
    void cmdExecute_Click();
    void cmdExit_Click();

    ui::ControlArray<ui::OptionButton> opt{QStringLiteral("opt")};
    QPushButton* cmdExecute;
    QPushButton* cmdExit;
    QPushButton* cmdHelp;
    QLabel* lblCurrentID = addCarrierLabel(QStringLiteral("lblCurrentID"));

    finders::SetupRow rsListingOptions;
    finders::OptionLoading m_loading;
};

} // namespace vesk::reports
