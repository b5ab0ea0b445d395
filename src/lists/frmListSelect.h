#pragma once

#include <QString>

#include "platform/db/Recordset.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QFrame;
class QLabel;
class QPushButton;

namespace vesk::ui {
class ComboBox;
class DataControl;
class DataGrid;
class TextBox;
} // namespace vesk::ui

namespace vesk::lists {

// The list selection window ("List Selection Window"): every list of one type, for the user to work
// on one of them in the list processing window or to start a new one. Its opener writes the list type
// code into lblListCode and shows it; every activation reads the type and the lists afresh. The window
// is short-lived: it closes after either hand-over, on Exit, and when another window becomes active.
class frmListSelect : public ui::Form, public ui::DefaultInstance<frmListSelect> {
    Q_OBJECT

public:
    explicit frmListSelect(QWidget* parent = nullptr);
    ~frmListSelect() override;

    // The opener wrote a list type code into lblListCode: shows the lists of that type. An opening of
    // the window that is already the active one raises no activation, yet asks for another type.
    void ShowListType();

    // The window's design size, which is also its least, in twips.
    static constexpr int intDesignWidth = 8385;
    static constexpr int intDesignHeight = 6505;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Deactivate() override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void Form_Resize();
    void ShowListsOfType();
    void GetListTypeSelection(QString& varDescription, QString& varSelectionSQL);
    void SetupSelectionGrid();
    void SetSelectionColumn(int varIndex, const QString& varCaption, int varWidth,
                            const QString& varAlignment, const QString& varDataField,
                            const QString& varFormat, bool varFixed);

    void cmdSelectList_Click();
    void cmdMakeNewList_Click();
    void cmdExit_Click();
    void cmdPosition_Click(int index);
    void cmdToolBarHelp_Click();
    void txtSearch_KeyDown(int& keyCode, int shift);
    void txtSearch_KeyUp(int& keyCode, int shift);
    void txtSearch_GotFocus();

    // The list under the grid's cursor; false when the grid shows none.
    bool onList() const;

    QLabel* lblListCode = addCarrierLabel(QStringLiteral("lblListCode"));
    // The list type code whose lists the window shows.
    QString m_shownListCode;
    QLabel* lblSource;
    QFrame* fraClassesAvailable;
    ui::DataGrid* grdSelections;
    ui::DataControl* datSelections;
    QPushButton* cmdSelectList;
    QPushButton* cmdMakeNewList;
    QPushButton* cmdExit;
    ui::ControlArray<QPushButton> cmdPosition{QStringLiteral("cmdPosition")};
    QPushButton* cmdToolBarHelp;
    ui::ComboBox* cboSelect;
    ui::TextBox* txtSearch;

    QString strListSelectSQL;
    qint16 intListTypeImportance = 0;
    db::Recordset rsListCount;
    QString strLastMatchText;
    qint16 intWidthGain = 0;
};

} // namespace vesk::lists
