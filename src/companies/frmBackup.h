#pragma once

#include <array>

#include <QString>

#include "companies/core/CopyBackupFiles.h"
#include "platform/db/Database.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QLayout;
class QMouseEvent;
class QResizeEvent;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vesk::ui {
class ComboBox;
class DataControl;
class TabStrip;
class TextBox;
} // namespace vesk::ui

namespace vesk::companies {

class CompaniesFinder;

// The backup window ("Backup, Copy and Archive Window"): the shown company's work file, archive file and
// the settings file copied to and from their backup folders on the first tab; the Archive and Repair tabs
// run nothing in this version. The company copied is the row of the window's own companies record
// `datUsersCompanies`, chosen in the companies finder at the left.
class frmBackup : public ui::Form, public ui::DefaultInstance<frmBackup> {
    Q_OBJECT

public:
    explicit frmBackup(QWidget* parent = nullptr);
    ~frmBackup() override;

    // The check boxes' captions by the function (Backup or Restore).
    void SetSelectedFilesCaptions();
    // The summary of the items chosen for the activity archive, and the "Select all items" box
    // `intCheckIndex` ticked when all are.
    void SetItemSelectionCaption(int intCheckIndex);
    // Moves to the active company and shows its name.
    void ShowActiveCompany();

    ui::TabStrip* VSIndex;
    ui::DataControl* datUsersCompanies;
    ui::DataControl* datSystemInfo;
    CompaniesFinder* finder;

    ui::ControlArray<ui::ComboBox> cbo{QStringLiteral("cbo")};
    ui::ControlArray<QCheckBox> chk{QStringLiteral("chk")};
    ui::ControlArray<ui::TextBox> txt{QStringLiteral("txt")};
    ui::ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    ui::ControlArray<QGroupBox> fra{QStringLiteral("fra")};
    ui::ControlArray<QPushButton> cmdBrowse{QStringLiteral("cmdBrowse")};
    ui::ControlArray<QPushButton> cmdReset{QStringLiteral("cmdReset")};
    ui::ControlArray<QLabel> lblSelections{QStringLiteral("lblSelections")};
    ui::ComboBox* cboMethod;
    QLabel* lblBackupProgram;
    ui::TextBox* txtMainCopyPath;
    QLabel* SSPanel2;
    QLabel* lblUsersActive;
    QPushButton* cmdExecute;
    QPushButton* cmdToolBarHelp;
    QPushButton* cmdToolBarExit;
    QLabel* lblPurgeDate;
    ui::TextBox* txtPurgeDate;
    QLabel* lblPurgeArchiveTargePath;
    ui::TextBox* lblPurgeMode;
    QPushButton* cmdPurgeItemSelection;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* buildBackupTab();
    struct FolderPanel {
        int label, frame, box, browse, revert, save;
    };
    QWidget* buildFolderPanel(FolderPanel panel);
    struct OtherFile {
        int box, folder, browse, name, target;
        const char* caption;
        const char* tip;
    };
    void addOtherFile(QWidget* panel, const OtherFile& file);
    QWidget* buildArchiveFilePage(QWidget* tabs);
    QWidget* buildSettingsFilePanel();
    QLayout* buildMethodRow(QWidget* page);
    QWidget* buildArchiveTab();
    QWidget* buildRepairTab();
    void connectHandlers();
    void Form_Resize();
    void keepCaptionsWhole();

    // The Archive tab (frmBackupArchive.cpp).
    void fillArchiveModes();
    void showArchiveTab();
    void showArchiveMode();
    void cmdPurgeItemSelection_Click();
    void txtPurgeDate_LostFocus();
    // The Repair tab (frmBackupRepair.cpp).
    void showRepairTargets();

    void VSIndex_Click();
    void cbo_Click(int index);
    void showSavedLowerFolder();
    void datUsersCompanies_Reposition();
    void companyTaken(qint32 number);
    void cmdBrowse_Click(int index);
    void cmdReset_Click(int index);
    void cmdExecute_Click();
    void cmdToolBarHelp_Click();
    void cboMethod_Click();
    void RunExternalBackupProgram();
    void cmdToolBarExit_Click();
    BackupRun backupRun();
    void showRunOutcome(const BackupRun& run);
    void storeShownCompany();
    Value shownField(QStringView field);
    bool restoring() const;

    db::Database dbBackupSystem;
    QString strDataPath;
    QString strMainCopyPath;
    bool prepareOnActivate = true; // until the first work-file browse
    qint32 takenCompany = 0;       // the company last taken from the finder
    int intExtraWidth = 0;         // the width over the design width, in twips
    // The work and archive file ticks of each function, by function and box: a Backup tick never
    // chooses a file to restore, nor a Restore tick one to back up. The settings file's tick is the
    // company's stored choice, one for both.
    std::array<std::array<bool, 3>, 2> fileTicks{};
    int tickedFunction = 0; // the function whose ticks the boxes show
};

} // namespace vesk::companies
