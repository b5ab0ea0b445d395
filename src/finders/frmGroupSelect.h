#pragma once

#include <optional>

#include <QString>

#include "finders/GroupSelection.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/core/Services.h"

class QCheckBox;
class QFrame;
class QLabel;
class QPushButton;

namespace vesk {
class RuntimeError;
}

namespace vesk::ui {
class ComboBox;
class DataControl;
class DataGrid;
class TextBox;
} // namespace vesk::ui

namespace vesk::finders {

// The group selection window ("Group Selection Window"): the user chooses records of one source into
// one selection set, and every choice is written to `Selections` the moment it is made; there is no
// save or cancel. Its opener loads it, writes the set name into lblGroup, the source into
// lblSourceObject (and the activity class into lblSQLFilter), and shows it; activation reads them.
// The window lives only while it is the active window: another window of the program becoming active
// closes it, so an opener always gets a freshly loaded one.
class frmGroupSelect : public ui::Form, public ui::DefaultInstance<frmGroupSelect> {
    Q_OBJECT

public:
    explicit frmGroupSelect(QWidget* parent = nullptr);
    ~frmGroupSelect() override;

    // The opener's hourglass, which the window's activation takes down once the rows are shown.
    void holdHourglassUntilActivated();

    // The window's normal size, which is also its least, in twips.
    static constexpr int intNormalWidth = 8400;
    static constexpr int intNormalHeight = 6450;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void Form_Unload(bool& cancel) override;
    void updateControls() override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Form_Resize();
    void SetSelectionGridLayout(const QString& strLayoutName);
    void AddSelectionGridColumn(int intPosition, const QString& strCaption, int intWidth, QChar chrAlignment,
                                const QString& strDataField, bool blnDataColumn);

    void cmdSelect_Click();
    void cmdSelectRange_Click();
    void cmdSelectAll_Click();
    void cmdUnselectAll_Click();
    void chkAlwaysAll_Click();
    void cmdFindSelected_Click();
    void cmdPosition_Click(int index);
    void cmdToolBarHelp_Click();
    void cmdExit_Click();
    void grdSelections_ButtonClick(int column);
    void txtSearch_KeyDown(int& keyCode, int shift);
    void txtSearch_KeyUp(int& keyCode, int shift);

    // The commands' shared steps.
    void toggleLine(bool dropRange);
    void rangeCommand();
    // Select All and Unselect All once they have something to do.
    void wholeSourceCommand(bool selects);
    void searchFor(const QString& text);
    bool onRealRow() const;
    // The rows of the set that are chosen; none before the set is read.
    qint32 selectedCount() const;
    void redrawGrid();

    QLabel* lblSource;
    QLabel* lblGroup = addCarrierLabel(QStringLiteral("lblGroup"));
    QLabel* lblSourceObject = addCarrierLabel(QStringLiteral("lblSourceObject"));
    QLabel* lblSQLFilter = addCarrierLabel(QStringLiteral("lblSQLFilter"));
    QFrame* fraClassesAvailable;
    ui::DataGrid* grdSelections;
    ui::DataControl* datSelections;
    ui::ControlArray<QLabel> lblSelected{QStringLiteral("lblSelected")};
    QPushButton* cmdSelect;
    QPushButton* cmdSelectRange;
    QPushButton* cmdSelectAll;
    QPushButton* cmdUnselectAll;
    QCheckBox* chkAlwaysAll;
    ui::ComboBox* cboSelect;
    ui::TextBox* txtSearch;
    QPushButton* cmdFindSelected;
    ui::ControlArray<QPushButton> cmdPosition{QStringLiteral("cmdPosition")};
    QPushButton* cmdToolBarHelp;
    QPushButton* cmdExit;

    // The source and set being edited, from activation on; nothing for a source the catalogue lacks.
    std::optional<GroupSelection> m_selection;
    QString strSourceSQL;
    qint32 lngRangeStartLine = 0; // the Line a pending range started on; 0 when none is pending
    bool blnRangeSelects = false;
    bool blnShiftClick = false;
    bool blnFindBackward = false;
    QString strLastMatchText;
    std::optional<ui::Hourglass> m_openerHourglass;
};

} // namespace vesk::finders
