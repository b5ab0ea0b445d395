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
class ComboBox;
class OptionButton;
class TextBox;
} // namespace vesk::ui

namespace vesk::lists {

// The options of the "Print Lists" process ("'Print Lists' Process Options"): one print setup row of
// `General Setups`, every choice stored in it the moment it is made; the lists and report classes to
// print chosen into the setup's two selection sets; and Run, which prints to the preview, the printer
// or an HTML or RTF file.
//
// The opener writes the row's `Number` into the Tag and the current list's combo number into
// lblCurrentID, and shows the window. Every activation shows the row and the sets afresh.
class frmListPrintOptions : public ui::Form, public ui::DefaultInstance<frmListPrintOptions> {
    Q_OBJECT

public:
    explicit frmListPrintOptions(QWidget* parent = nullptr);
    ~frmListPrintOptions() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    QWidget* buildFormat();
    QWidget* buildListSelection();
    QWidget* buildLineControls();
    QWidget* buildOutput();
    void connectHandlers();

    void LoadListPrintOptions();
    void ShowListPrintGroupState(int intIndex);
    void SetListPrintControlStates(const QString& varPart);
    qint32 setupNumber() const;
    finders::SelectionSet selectionSet(int intIndex) const;
    // Stores a field unless the window is loading.
    void store(QStringView field, const Value& value);

    // The user's actions.
    void optListProcess_Click(int index);
    void chkListProcess_Click(int index);
    void cboFormatType_Click();
    void cboOutputType_Click();
    void cboSpaces_Click();
    void txtListPrintQty_Change();
    void txtListPrintQty_LostFocus();
    void cmdListSources_Click();
    void cmdReportClassRange_Click();
    void cmdOutputOptions_Click();
    void cmdExecute_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    QLabel* lbl;
    ui::ComboBox* cboFormatType;
    ui::ControlArray<ui::OptionButton> optListProcess{QStringLiteral("optListProcess")};
    // 0 "Print All Lists", 1 "No Report Class Filter", 2 bar codes, 3 to 9 the line options.
    ui::ControlArray<QCheckBox> chkListProcess{QStringLiteral("chkListProcess")};
    ui::ControlArray<QLabel> lblSelections{QStringLiteral("lblSelections")};
    QPushButton* cmdListSources;
    QPushButton* cmdReportClassRange;
    QGroupBox* fraLineControls;
    ui::ComboBox* cboSpaces;
    ui::ComboBox* cboOutputType;
    ui::TextBox* txtListPrintQty;
    QPushButton* cmdOutputOptions;
    QPushButton* cmdExecute;
    QPushButton* cmdExit;
    QPushButton* cmdHelp;
    QLabel* lblCurrentID = addCarrierLabel(QStringLiteral("lblCurrentID"));

    finders::SetupRow rsListPrintOptions;
    finders::OptionLoading m_loading;
};

} // namespace vesk::lists
