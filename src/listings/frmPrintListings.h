#pragma once

#include "finders/ProcessOptions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QLabel;
class QMouseEvent;
class QPushButton;
class QResizeEvent;
class QWidget;

namespace vesk::finders {
class FinderPanel;
}

namespace vesk::ui {
class ComboBox;
class MultiLineTextBox;
class OptionButton;
class TabStrip;
class TextBox;
} // namespace vesk::ui

namespace vesk::listings {

// The saved file listings ("Print File Listings Setup Window"): one tab each for the item listings, the
// recipe printouts and the listings of the supporting tables. The chosen setup shows its name and notes,
// and on the third tab its file type, sort, range and output. The pick list at the left lists the tab's
// setups while the name box was the last to have the focus, and the listed table in the chosen order
// while a range box was: a pick there fills the range box. New and Delete make and remove setups, Setup
// Options opens the item or recipe options on the setup, and Run prints it.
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
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* buildToolBar();
    QWidget* buildSetupTab(int tab);
    QWidget* buildOtherFilesTab();
    QWidget* buildRangePanel(QWidget* page);
    void connectHandlers();
    void connectPickList();

    void LoadListingSetups();
    void showSetup(qint32 number);
    void showListingRow();
    void fillSorts();
    void showRangeBoxes();
    void showRangeCaptions();
    void storeText(QStringView field, const QString& text);
    void nameChanged(const QString& name);
    void focusNameBox();
    void showHelpContextOfTab();
    int tab() const;

    // The pick list (frmPrintListingsPickList.cpp).
    void showSetupPickList();
    void buildRangePickList();
    void pickRecord();
    void txtRange_GotFocus(ui::TextBox* box);
    void txtRange_KeyUp(ui::TextBox* box);
    void txtPickListFind_KeyDown(int& keyCode);
    void txtPickListFind_KeyUp(int& keyCode);
    void cmdPickListSize_Click();
    void ShowPickList();
    void HidePickList();
    void sizePickList();
    bool rangeContext() const;

    void Form_Resize();
    void VSIndex_Click();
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
    void cmdOutputSettings_Click();
    void cmdStartProcess_Click();
    void cmdSettings_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    ui::TabStrip* VSIndex;
    finders::FinderPanel* finder;
    QPushButton* cmdPickListInsert;
    QPushButton* cmdPickListSize;
    QLabel* fraProcessNumber;
    // The toolbar over the tabs, beside the pick list.
    QWidget* m_rightColumn;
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
    QLabel* lblRangeStart;
    QLabel* lblRangeEnd;
    // The captions under the range boxes, seen where a range type hides its box.
    QLabel* fraRangeStart;
    QLabel* fraRangeEnd;
    QPushButton* cmdOutputSettings;
    QPushButton* cmdStartProcess;
    QPushButton* cmdNewProcess;
    QPushButton* cmdSettings;
    QPushButton* cmdDeleteProcess;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;

    finders::SetupRow m_row;
    qint32 m_current = 0;
    bool m_showing = false;
    // The key of the record last picked into the range start and end (txtStart, txtEnd): a rebuilt
    // pick list stands on it. Kept from setup to setup while the window is open.
    QString m_startKey;
    QString m_endKey;
    // The field the range pick list was last built in order of.
    QString strPickListSortField;
    // The window's width over its design width (twips), and whether the pick list is wide.
    int intExtraWidth = 0;
    bool m_pickListWide = false;
};

} // namespace vesk::listings
