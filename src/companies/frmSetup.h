#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vesk::ui {
class ComboBox;
class DataControl;
class OptionButton;
class TabStrip;
class TextBox;
} // namespace vesk::ui

namespace vesk::companies {

class CompaniesFinder;

// The program setup window ("Vesk Program Setup Window"): the user's companies on its first tab (the
// shown company's name, address and data folder; New, Delete, Browse and Make Active; the companies
// finder at the left), and the display options of the active company on its second tab, stored and put
// into force the moment they are chosen. Both tabs work on the window's own companies record
// `datUsersCompanies`, over the system database.
class frmSetup : public ui::Form, public ui::DefaultInstance<frmSetup> {
    Q_OBJECT

public:
    explicit frmSetup(QWidget* parent = nullptr);
    ~frmSetup() override;

    ui::TabStrip* VSIndex;
    ui::DataControl* datUsersCompanies;
    CompaniesFinder* finder;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* buildCompaniesTab();
    QWidget* buildOptionsTab();
    QWidget* buildActivePanel(int index, const QString& caption, QWidget* page);
    void connectCompanyHandlers();
    void connectOptionHandlers();

    // The frame.
    void Form_Resize();
    void VSIndex_Click();
    // Shows the tab chosen: the companies' finder built, the keys put into the name field where
    // `keysToName`; the options read.
    void showTab(bool keysToName);
    void cmdToolBarHelp_Click();
    void cmdToolBarExit_Click();
    void FindActiveCompany();
    void showActiveCompanyName(const QString& name);
    // The shown row of `User's Companies`; Null when the record stands on none.
    Value shownField(QStringView field);

    // The companies tab.
    void txtUsersName_GotFocus();
    void cmdNewUserCompany_Click();
    void cmdDeleteUserCompany_Click();
    void cmdUsersDataPathBrowse_Click();
    void txtUsersDataPath_KeyPress(int& keyAscii);
    void datUsersCompanies_Reposition();
    void cmdUsersMakeCurrent_Click();
    void companyTaken(qint32 number);

    // The options tab.
    void LoadProgramOptions();
    void cboNumberFormat_Click(int index);
    void optLowestCommonUnits_Click(int index);
    void optCostMethodDisplayed_Click(int index);
    void optPriceMethodDisplayed_Click(int index);
    // Stores a setting in the shown row at once.
    void storeSetting(const QString& field, int position);
    void applyNumberFormats();

    // The window's own connection to the system database, for its data controls.
    db::Database dbSetupSystem;
    int intExtraWidth = 0; // 32-bit: a wide screen gives a window more than 32767 twips

    ui::ControlArray<QGroupBox> fraUsersActive{QStringLiteral("fraUsersActive")};
    ui::ControlArray<QLabel> lblUsersActive{QStringLiteral("lblUsersActive")};
    QLabel* Panel3D2;
    ui::TextBox* txtUsersName;
    ui::TextBox* txtUsersAddress1;
    ui::TextBox* txtUsersAddress2;
    ui::TextBox* txtUsersCity;
    ui::TextBox* txtUsersState;
    ui::TextBox* txtUsersZip;
    ui::TextBox* txtUsersPhone;
    ui::TextBox* txtUsersDataPath;
    QPushButton* cmdUsersDataPathBrowse;
    QPushButton* cmdUsersMakeCurrent;
    QPushButton* cmdNewUserCompany;
    QPushButton* cmdDeleteUserCompany;
    QGroupBox* fraDataPathHelp;
    QLabel* lblDataPathHelp;

    ui::ControlArray<ui::ComboBox> cboNumberFormat{QStringLiteral("cboNumberFormat")};
    ui::ControlArray<ui::OptionButton> optLowestCommonUnits{QStringLiteral("optLowestCommonUnits")};
    ui::ControlArray<ui::OptionButton> optCostMethodDisplayed{QStringLiteral("optCostMethodDisplayed")};
    ui::ControlArray<ui::OptionButton> optPriceMethodDisplayed{QStringLiteral("optPriceMethodDisplayed")};

    QWidget* fraToolBar;
    QPushButton* cmdToolBarHelp;
    QPushButton* cmdToolBarExit;
};

} // namespace vesk::companies
