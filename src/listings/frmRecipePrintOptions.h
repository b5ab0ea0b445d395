#pragma once

#include <QString>

#include "finders/OptionWindow.h"
#include "finders/ProcessOptions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vesk::ui {
class ComboBox;
class OptionButton;
class TextBox;
} // namespace vesk::ui

namespace vesk::listings {

// The options of a recipe printout ("Recipe Printing Options Window"): one recipe printing setup row of
// `General Setups`, every choice stored in it the moment it is made; the recipes and report classes to
// print chosen into the setup's two selection sets; and Run, which prints to the preview, the printer or
// an HTML or RTF file.
//
// The opener writes the row's `Number` into the Tag and the current recipe's record number (or nothing)
// into lblCurrentID, and shows the window. Every activation shows the row and the sets afresh.
class frmRecipePrintOptions : public ui::Form, public ui::DefaultInstance<frmRecipePrintOptions> {
    Q_OBJECT

public:
    explicit frmRecipePrintOptions(QWidget* parent = nullptr);
    ~frmRecipePrintOptions() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    QWidget* buildRecipeSelection();
    QWidget* buildPresentation();
    QWidget* buildOutput();
    void connectHandlers();
    void setTabOrder();

    void LoadOptions();
    void ShowSelectionStatus(int intWhich);
    void ShadeOptionControls(const QString& varSection);
    qint32 setupNumber() const;
    finders::SelectionSet selectionSet(int intWhich) const;
    // Stores a field unless the window is loading.
    void store(QStringView field, const Value& value);
    // Refuses a current recipe the printout cannot print; true when the run may go on.
    bool currentRecipeAllowed(const QString& current);

    void optListProcess_Click(int index);
    void chkListProcess_Click(int index);
    void cboSelectBy_Click();
    void cboFilterBy_Click();
    void cboCostType_Click();
    void cboOutputType_Click(int index);
    void txtCostPerCent_LostFocus();
    void txtCopyQty_LostFocus();
    void cmdListSources_Click();
    void cmdReportClassRange_Click();
    void cmdExecute_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    // 0 "Current Recipe", 1 "Selected Recipes:".
    ui::ControlArray<ui::OptionButton> optListProcess{QStringLiteral("optListProcess")};
    // 0 "Print All Recipes", 1 "Do All Report Classes", 2 to 5 the printout's blocks, 6 new pages.
    ui::ControlArray<QCheckBox> chkListProcess{QStringLiteral("chkListProcess")};
    // 0 and 1 the sets' states, 2 "Sort By / Select By:", 3 "Print Only:", 4 "By:", 5 the filter's words.
    ui::ControlArray<QLabel> lblSelections{QStringLiteral("lblSelections")};
    // 0 "Output To:", 2 "Format:".
    ui::ControlArray<ui::ComboBox> cboOutputType{QStringLiteral("cboOutputType")};
    ui::ControlArray<QLabel> lblProcess{QStringLiteral("lblProcess")};
    ui::ComboBox* cboSelectBy;
    ui::ComboBox* cboFilterBy;
    ui::ComboBox* cboCostType;
    ui::TextBox* txtCostPerCent;
    ui::TextBox* txtCopyQty;
    QWidget* fraListPrintQty;
    QPushButton* cmdListSources;
    QPushButton* cmdReportClassRange;
    QPushButton* cmdExecute;
    QPushButton* cmdExit;
    QPushButton* cmdHelp;
    QLabel* lblCurrentID = addCarrierLabel(QStringLiteral("lblCurrentID"));

    finders::SetupRow rsOptions;
    finders::OptionLoading m_loading;
};

} // namespace vesk::listings
