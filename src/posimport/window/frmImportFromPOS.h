#pragma once

#include <optional>

#include <QString>

#include "finders/OptionWindow.h"
#include "finders/ProcessOptions.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "posimport/PosLinkSettings.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QStackedWidget;

namespace vesk::ui {
class ComboBox;
class OptionButton;
class TextBox;
} // namespace vesk::ui

namespace vesk::posimport {

// The options of a point-of-sale import setup ("Import from POS Process Options"): one process row of
// `General Setups`, every choice stored the moment it is made; the links to import chosen into the
// set "POSImport n"; one link at a time shown with its folder and the settings its module reads, each
// checked and stored as the user leaves its box; and Run, which imports with the row.
//
// The opener writes the row's `Number` into the Tag and the current list's combo number into
// lblCurrentID, and shows the window. Every activation shows the row, the set and the link afresh.
class frmImportFromPOS : public ui::Form, public ui::DefaultInstance<frmImportFromPOS> {
    Q_OBJECT

public:
    explicit frmImportFromPOS(QWidget* parent = nullptr);
    ~frmImportFromPOS() override;

protected:
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    QWidget* buildImportOptions();
    QWidget* buildListOptions();
    QWidget* buildLinks();
    QWidget* buildCommands();
    void connectHandlers();

    void LoadImportSetup();
    void FillLinkCombo();
    void ShowSelectionCount();
    void ShowLinkSettings();
    void ShowNoLink();
    void showPostingOptions();
    void showSetting(int setting, const std::optional<SettingBox>& box);
    qint32 setupNumber() const;
    finders::SelectionSet linkSet() const;
    const SettingBox* settingBox(int setting) const;
    void store(QStringView field, const Value& value);
    void storeLinkField(const QString& field, const QString& text);

    // The user's actions.
    void chk_Click(int index);
    void opt_Click(int index);
    void cbo_Click();
    void overrideDateTime_LostFocus();
    void path_LostFocus();
    void setting_LostFocus(int setting);
    void setting_KeyPress(int setting, int& keyAscii);
    void cmdSetToNow_Click();
    void cmdBrowse_Click();
    void cmdListSources_Click();
    void cmdExecute_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    QLabel* lbl;
    // 0 to 7 the options (N1 to N6, N8, N9), 8 "Select all links".
    ui::ControlArray<QCheckBox> chk{QStringLiteral("chk")};
    ui::ControlArray<ui::OptionButton> opt{QStringLiteral("opt")};
    QLabel* lblConsolidate;
    QGroupBox* fraListOptions;
    QLabel* lblDate;
    QLabel* lblTime;
    ui::TextBox* txtDate;
    ui::TextBox* txtTime;
    QPushButton* cmdSetToNow;
    ui::ComboBox* cboLinks;
    QLabel* lblSelections;
    QPushButton* cmdListSources;
    QGroupBox* fraModule;
    ui::TextBox* txtPath;
    QStackedWidget* pathPlace;
    QPushButton* cmdBrowse;
    // Settings 1 and 2: their captions, their boxes and the places that show "n/a" without a box.
    ui::ControlArray<QLabel> lblSetting{QStringLiteral("lblSetting")};
    ui::ControlArray<ui::TextBox> txtSetting{QStringLiteral("txtSetting")};
    ui::ControlArray<QStackedWidget> settingPlace{QStringLiteral("settingPlace")};
    QPushButton* cmdExecute;
    QPushButton* cmdExit;
    QPushButton* cmdHelp;
    QLabel* lblCurrentID = addCarrierLabel(QStringLiteral("lblCurrentID"));

    finders::SetupRow rsImportSetup;
    // The link shown: its `POS Register Types` row and its layout; none for "No Selections".
    std::optional<QString> m_link;
    std::optional<LinkSettingsLayout> m_layout;
    finders::OptionLoading m_loading;
};

} // namespace vesk::posimport
