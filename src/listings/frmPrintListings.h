#pragma once

#include "finders/ProcessOptions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QListWidget;
class QPushButton;
class QWidget;

namespace vesk::ui {
class ComboBox;
class MultiLineTextBox;
class OptionButton;
class TabStrip;
class TextBox;
} // namespace vesk::ui

namespace vesk::listings {

// The saved file listings ("Print File Listings Setup Window"): one tab each for the item listings, the
// recipe printouts and the listings of the supporting tables. The list at the left holds the tab's
// setups; the chosen one shows its name and notes, and on the third tab its file type, sort, range and
// output. New and Delete make and remove setups, Setup Options opens the item or recipe options on the
// setup, and Run prints it.
class frmPrintListings : public ui::Form, public ui::DefaultInstance<frmPrintListings> {
    Q_OBJECT

public:
    explicit frmPrintListings(QWidget* parent = nullptr);
    ~frmPrintListings() override;

    // The setup shown, 0 when none.
    qint32 currentSetup() const { return m_current; }

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    QWidget* buildToolBar();
    QWidget* buildSetupTab(int tab);
    QWidget* buildOtherFilesTab();
    void connectHandlers();

    void LoadListingSetups();
    void showSetup(qint32 number);
    void showListingRow();
    void fillSorts();
    void showRangeBoxes();
    void storeText(QStringView field, const QString& text);
    int tab() const;

    void VSIndex_Click();
    void lstSetups_Click();
    void txtProcessName_LostFocus(int index);
    void txtNotes_LostFocus(int index);
    void cboFileType_Click();
    void cboPickListSort_Click();
    void cboRangeType_Click();
    void txtRange_LostFocus();
    void optListing_Click(int index);
    void cmdNewProcess_Click();
    void cmdDeleteProcess_Click();
    void cmdSetupOptions_Click(int index);
    void cmdStartProcess_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    ui::TabStrip* VSIndex;
    QListWidget* lstSetups;
    // Index 1 and 2 on the items and recipes tabs, 0 on the other files tab.
    ui::ControlArray<ui::TextBox> txtProcessName{QStringLiteral("txtProcessName")};
    ui::ControlArray<ui::MultiLineTextBox> txtNotes{QStringLiteral("txtNotes")};
    ui::ControlArray<QPushButton> cmdSetupOptions{QStringLiteral("cmdSetupOptions")};
    // 3 "Screen", 4 "Printer", 5 "File".
    ui::ControlArray<ui::OptionButton> optListing{QStringLiteral("optListing")};
    ui::ComboBox* cboFileType;
    ui::ComboBox* cboPickListSort;
    ui::ComboBox* cboRangeType;
    ui::TextBox* txtRangeStart;
    ui::TextBox* txtRangeEnd;
    QPushButton* cmdStartProcess;
    QPushButton* cmdNewProcess;
    QPushButton* cmdDeleteProcess;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;

    finders::SetupRow m_row;
    qint32 m_current = 0;
    bool m_showing = false;
};

} // namespace vesk::listings
