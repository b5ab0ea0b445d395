#pragma once

#include <QString>

#include "finders/ProcessOptions.h"
#include "lists/ListProcessOptionsWindow.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vesk::ui {
class ComboBox;
class OptionButton;
class TextBox;
} // namespace vesk::ui

namespace vesk::lists {

// The options of a "Copy Lists" setup ("'Copy Lists' Process Options"): its `General Setups` row, every
// choice stored the moment it is made (there is no save step), the source lists and report classes
// chosen into the setup's sets through the group selection window, and Run, which copies as the row
// says, starting from the list the list processing window shows.
//
// The opener writes the row's `Number` into the Tag and the current list's combo number into
// lblCurrentID, and shows the window. Every activation shows the row afresh, so that what the group
// selection window chose shows when the user comes back.
class frmListCopyOptions : public ListProcessOptionsWindow, public ui::DefaultInstance<frmListCopyOptions> {
    Q_OBJECT

public:
    explicit frmListCopyOptions(QWidget* parent = nullptr);
    ~frmListCopyOptions() override;

protected:
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    QWidget* buildCopySource();
    QWidget* buildDates();
    QWidget* buildLineTypes();
    QWidget* buildCopyAsType();
    void connectHandlers();

    void LoadCopyOptions();
    // Shows by their colour which controls of a section apply: "Source Lists", "Line Types" or
    // "Copy As Type".
    void SetCopyControlStates(const QString& strSection);
    // Shows the set of the mark-all box 0 (the source lists) or 7 (the report classes).
    void ShowCopySelectionState(int intIndex);
    finders::SelectionSet selectionSet(int intIndex) const;
    QLabel* selectionLabel(int intIndex) const;
    // The date box reads as a date.
    bool copyDateIsValid() const;
    // Stores the date box, a date, as "m/d/yyyy".
    void storeCopyDate();

    // The user's actions.
    void optListCopy_Click(int index);
    void chkListCopy_Click(int index);
    void cboCopyAsType_Click();
    void txtListCopyDate_LostFocus();
    void cmdListSources_Click();
    void cmdReportClassRange_Click();
    void cmdExecute_Click() override;
    void cmdExit_Click() override;

    ui::ControlArray<ui::OptionButton> optListCopy{QStringLiteral("optListCopy")};
    ui::ControlArray<QCheckBox> chkListCopy{QStringLiteral("chkListCopy")};
    ui::ControlArray<QLabel> lblSelections{QStringLiteral("lblSelections")};
    QPushButton* cmdListSources;
    QPushButton* cmdReportClassRange;
    ui::TextBox* txtListCopyDate;
    ui::ComboBox* cboCopyAsType;

    // The window's state: the setup row while the window is active.
    finders::SetupRow rsCopyOptions;
};

} // namespace vesk::lists
