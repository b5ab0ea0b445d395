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
class OptionButton;
class TextBox;
} // namespace vesk::ui

namespace vesk::lists {

// The options of a "Delete Lists" setup ("'Delete Lists' Process Options"), a saved one or the list
// window's one-off "List Delete Immediate" row: which lists go (the current list, the lists of the
// setup's set, or every list dated up to a cutoff), the report classes and posting state they must
// have, and whether the collected lists are reviewed before they are deleted. Every choice is stored
// the moment it is made; Run deletes as the row says, starting from the list the list processing window
// shows.
//
// The opener writes the row's `Number` into the Tag and the current list's combo number into
// lblCurrentID, and shows the window. Every activation shows the row afresh, so that what the group
// selection window chose shows when the user comes back.
class frmListDeleteOptions : public ListProcessOptionsWindow,
                             public ui::DefaultInstance<frmListDeleteOptions> {
    Q_OBJECT

public:
    explicit frmListDeleteOptions(QWidget* parent = nullptr);
    ~frmListDeleteOptions() override;

protected:
    void Form_Activate() override;
    void Form_Deactivate() override;

private:
    QWidget* buildListSelection();
    QWidget* buildPostingState();
    QWidget* buildPreview();
    void connectHandlers();

    void LoadDeleteOptions();
    // Shows by their colour which controls apply to the list source chosen ("Source Lists").
    void SetDeleteControlStates(const QString& strSection);
    // Shows the list set (0) or the report class set (1) on its mark-all box and summary.
    void ShowDeleteSelectionState(int intIndex);
    void SetDeleteAllMarker(int intIndex);
    // A date typed into the date box is stored when the box loses the focus; a command pressed by its
    // access key, or a move to another window, may come first and stores it then.
    void storeTypedCutoff();
    QString selectionSetName(int intIndex) const;

    // The user's actions.
    void opt_Click(int index);
    void chk_Click(int index);
    void txt_LostFocus();
    void cmdListSources_Click();
    void cmdReportClassRange_Click();
    void cmdExecute_Click() override;

    ui::ControlArray<ui::OptionButton> opt{QStringLiteral("opt")};
    ui::ControlArray<QCheckBox> chk{QStringLiteral("chk")};
    ui::ControlArray<QLabel> lblSelections{QStringLiteral("lblSelections")};
    ui::ControlArray<ui::TextBox> txt{QStringLiteral("txt")};
    QPushButton* cmdListSources;
    QPushButton* cmdReportClassRange;

    // The window's state: the setup row while the window is active.
    finders::SetupRow rsDeleteOptions;
};

} // namespace vesk::lists
