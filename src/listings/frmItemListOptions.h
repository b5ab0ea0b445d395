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
} // namespace vesk::ui

namespace vesk::listings {

// The options of an item file listing ("Item File Listing Options Window"): one item listing setup row
// of `General Setups`, every choice stored in it the moment it is made; the items and report classes to
// list chosen into the setup's two selection sets; and Run, which lists to the preview, the printer or
// an HTML or RTF file.
//
// The opener writes the row's `Number` into the Tag and the current item's record number (or nothing)
// into lblCurrentID, and shows the window. Every activation shows the row and the sets afresh.
class frmItemListOptions : public ui::Form, public ui::DefaultInstance<frmItemListOptions> {
    Q_OBJECT

public:
    explicit frmItemListOptions(QWidget* parent = nullptr);
    ~frmItemListOptions() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    QWidget* buildItemSelection();
    QWidget* buildFilters();
    QWidget* buildPresentation();
    void connectHandlers();

    void LoadOptions();
    void ShowSelectionStatus(int intGroup);
    void ShadeOptionControls(const QString& strSection);
    qint32 setupNumber() const;
    finders::SelectionSet selectionSet(int intGroup) const;
    // Stores a field unless the window is loading.
    void store(QStringView field, const Value& value);

    void optListProcess_Click(int index);
    void chkListProcess_Click(int index);
    void cboSelectBy_Click();
    void cboOutputType_Click();
    void cmdListSources_Click();
    void cmdReportClassRange_Click();
    void cmdExecute_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    // 0 "Current Item", 1 "Selected Items:", 2 to 4 the statuses, 5 and 6 the formats.
    ui::ControlArray<ui::OptionButton> optListProcess{QStringLiteral("optListProcess")};
    // 0 "List All Items", 1 "Do All Report Classes", 2 "All Items", 3 to 5 the group roles.
    ui::ControlArray<QCheckBox> chkListProcess{QStringLiteral("chkListProcess")};
    // 0 and 1 the sets' states, 2 "Sort By / Select By:", 3 "Include:".
    ui::ControlArray<QLabel> lblSelections{QStringLiteral("lblSelections")};
    ui::ComboBox* cboSelectBy;
    ui::ComboBox* cboOutputType;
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
