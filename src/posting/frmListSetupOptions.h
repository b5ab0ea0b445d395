#pragma once

#include <initializer_list>
#include <utility>

#include <QString>

#include "platform/runtime/Value.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vesk::ui {
class ComboBox;
class DataControl;
class DataGrid;
class OptionButton;
class TabStrip;
class TextBox;
} // namespace vesk::ui

namespace vesk::posting {

// The List Processing Setup Options Window ("List Processing Setup Options Window"): the settings of
// one list type at a time, chosen in cboListType: what happens when a list of the type is retrieved,
// the unit of its new lines, how posting values its records and whether it updates item costs, the
// header reference lines and invoice header blocks, and the next serial number of every type. Each
// setting is a field of the type's `List Types` row, shown beside the shipped default that the window
// never changes. The unit and the value source are stored the moment they are chosen; the other
// settings when the window moves to another type or closes.
//
// The opener writes a type code into the Tag; the window moves to that type when it becomes active
// and clears the Tag.
class frmListSetupOptions : public ui::Form, public ui::DefaultInstance<frmListSetupOptions> {
    Q_OBJECT

public:
    explicit frmListSetupOptions(QWidget* parent = nullptr);
    ~frmListSetupOptions() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;

private:
    QWidget* buildOnRetrieval();
    QWidget* buildOnPosting();
    QWidget* buildHeaderReference();
    QWidget* buildHeaderPrinting();
    QWidget* buildNextSerialNumbers();
    void connectHandlers();

    void ShowListTypeSettings();
    void ShowAutoHelp(const QString& strControlName);
    // The code of the type the window stands on.
    QString currentCode() const;
    // A field of the current type's row; Null when there is none.
    Value currentValue(QStringView field) const;
    // The window's own write of fields of the current type's row, stored at once with what the bound
    // controls changed.
    void storeCurrent(std::initializer_list<std::pair<QStringView, Value>> fields);

    // The user's actions.
    void cboListType_Click();
    void cboUnitType_Click();
    void optPostActivity_Click(int index);
    void VSIndexMain_Click();
    void grdListSerialNos_RowColChange(int lastRow, int lastColumn);
    void grdListSerialNos_BeforeColUpdate(int column, const Value& oldValue, bool& cancel);
    void grdListSerialNos_LostFocus();
    void cmdHelp_Click();
    void cmdExit_Click();

    ui::DataControl* datListSettings;
    ui::ControlArray<QLabel> lblListType{QStringLiteral("lblListType")};
    ui::ComboBox* cboListType;
    ui::TabStrip* VSIndexMain;
    // The headings of the first four tabs, which name the type.
    ui::ControlArray<QLabel> lblHeading{QStringLiteral("lblHeading")};
    // The seven retrieval settings (0 to 6) and Update Item Cost (7), each with its default beside it.
    ui::ControlArray<QCheckBox> chkSetting{QStringLiteral("chkSetting")};
    ui::ControlArray<QLabel> lblSettingDefault{QStringLiteral("lblSettingDefault")};
    ui::ComboBox* cboUnitType;
    QLabel* lblUnitTypeDefault;
    ui::ControlArray<ui::OptionButton> optPostActivity{QStringLiteral("optPostActivity")};
    QLabel* lblPostingActivity;
    ui::ControlArray<ui::TextBox> txtHeaderRef{QStringLiteral("txtHeaderRef")};
    ui::ControlArray<QCheckBox> chkPrint{QStringLiteral("chkPrint")};
    ui::DataGrid* grdListSerialNos;
    QGroupBox* fraAutoHelp;
    QLabel* lblAutoHelp;
    QPushButton* cmdExit;
    QPushButton* cmdHelp;

    // The grid's last row, so that a move to another type shows it.
    int m_gridRow = -1;
};

} // namespace vesk::posting
