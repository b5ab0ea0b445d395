#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "finders/OptionWindow.h"
#include "finders/ProcessOptions.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "purchasing/window/PurchasingFrameRules.h"
#include "shell/WindowSizing.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vesk::finders {
class FinderPanel;
class OptionBoxes;
struct OptionPickListSort;
enum class OptionBoxLeft;
} // namespace vesk::finders

namespace vesk::ui {
class ComboBox;
class OptionButton;
class TabStrip;
class TextBox;
} // namespace vesk::ui

namespace vesk::purchasing {

// The options of one purchasing process setup ("Purchasing and Forecasting Process Options Window"):
// its options row, every choice stored the moment it is made (there is no save step), on five pages:
// the items of new lists and merges, the target lists, the ordering methods, the forecast, and the
// lowest-cost marking. Frames and controls that do not apply to the stored options show grey
// (ApplyFrameRules). The sets of items, report classes and lists are chosen in the group selection
// window; Run runs the setup on the list current in the list processing window.
//
// The opener writes the options row's `Number` into the Tag, the process setup's number into
// lblSetupNum, its name into lbl(6) and the current list's combo number into lblCurrentID. Every
// activation loads the row afresh.
class frmPurchasingOptions : public ui::Form, public ui::DefaultInstance<frmPurchasingOptions> {
    Q_OBJECT

public:
    explicit frmPurchasingOptions(QWidget* parent = nullptr);
    ~frmPurchasingOptions() override;

protected:
    void Form_Load() override;
    void Form_Activate() override;
    void Form_Unload(bool& cancel) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QWidget* buildItemSelection();
    QWidget* buildTargetLists();
    QWidget* buildOrdering();
    QWidget* buildForecasting();
    QWidget* buildMore();
    QWidget* buildCommands();
    QGroupBox* frame(int index, const QString& caption, QWidget* page);
    ui::OptionButton* option(int index, const QString& caption, QWidget* parent);
    QCheckBox* check(int index, const QString& caption, QWidget* parent);
    ui::TextBox* dateBox(int index, QWidget* parent);
    // A bound of the forecast period laid out in `container`: its open option and its dated option
    // (`firstOption`, the next), the date box beside the latter and the date it gives.
    void periodBound(QWidget* container, int firstOption, const QString& open, const QString& dated, int box);
    void connectHandlers();
    void setTabOrder();
    void Form_Resize();

    // The pick list beside the pages: list types, report classes and time periods for the field that
    // has the focus, found as the user types, chosen by double-click, Enter in the finder or Select.
    QWidget* buildPickList();
    void connectPickList();
    const std::vector<finders::OptionPickListSort>* pickListSorts() const;
    void pickListField_GotFocus(const QString& context, const std::vector<QString>& sortNames,
                                const char16_t* sortField);
    void txtPickList_KeyUp(int index, int& keyCode);
    void txtPickList_LostFocus(int index);
    // Leaving a forecast period box (0 start, 1 end): a date, a time period's name or nothing is the
    // bound, shown and stored, also where the period then starts after it ends (the user moves a period
    // one bound at a time: the other bound is typed next); any other text is refused in words, the box
    // keeping it and the bound staying as it was.
    finders::OptionBoxLeft leavePeriodBox(int index);
    // A bound stored by the user: shown, stored, and the bound the user moved last.
    void storePeriodBound(int index, const QString& text);
    // With "Start at:" and "End at:" chosen, the words telling that the period as stored (the dates shown
    // beside the boxes, the texts that give them) starts after it ends; none when it does not.
    std::optional<QString> periodStartsAfterItEnds() const;
    // The bound a period left starting after it ends is mended in after Run refuses it: the one the user
    // has not moved yet (as loaded, the start).
    int boundToMend() const;
    void txtDatePickList_KeyUp(int index, int& keyCode);
    void cboPickListSort_Click();
    void grdPickList_DblClick();
    void cmdPickListSize_Click();
    void txtPickListFind_KeyDown(int& keyCode);
    void txtPickListFind_KeyUp(int& keyCode);
    void ShowPickList();
    void HidePickList();
    // The time periods the pick list shows read again as they stand, after a run wrote the floating
    // periods again: it shows no row of those it had.
    void showPeriodsAsTheyStand();
    void sizePickList();

    // The row and what the window shows of it.
    void LoadPurchasingOptions();
    void SelectOptionFromField(const char16_t* field, int defaultCode);
    void runFrameRules(const QString& section);
    QWidget* controlNamed(const QString& name) const;
    void ShowSelectionCaptions(int group);
    void SetGroupMarkAll(int group);
    void ShowForecastPeriodDates();
    // The caption of a period box's text (0 start, 1 end): "= " and the date it names (a date, rewritten
    // m/d/yyyy in the box, or the period's start or end date), "= (No Date)" for an empty box or a
    // period without that date; none for a text that is no date and names no time period.
    std::optional<QString> periodCaption(int index);
    void rebuildFloatingPeriods();
    // The set and what it holds of a selection group (100, 101, 200, 400); none for the item source
    // group while the item source is neither items nor lists.
    struct GroupSet {
        QString name;
        QString source;
    };
    std::optional<GroupSet> groupSet(int group) const;
    void showNewListType();
    void showNewListReportClass();
    qint32 optionsNumber() const;
    qint32 processNumber() const;
    void storeProcessRow(const char16_t* field, const Value& value);
    QString currentCombo() const;
    // The box that stores a field of the options row; none for a field no box stores.
    ui::TextBox* boxStoring(const QString& field);
    // Shows the page the box is on and puts the focus in it, its text selected: what the user types next
    // replaces it, an arrow key keeps it to mend.
    void putUserIn(ui::TextBox& box);
    // The list a run worked on last becomes the current list: the next run takes it, and the list
    // window, when open, shows it as the user goes back to it.
    void makeCurrent(const QString& combo);

    // The user's actions.
    void opt_Click(int index);
    void chk_Click(int index);
    void cbo_Click(int index);
    void cmd_Click(int index);
    void txt_LostFocus(int index);
    void txtDate_LostFocus(int index);
    void VSIndexTab1_Click();
    void cmdExecute_Click();
    void cmdHelp_Click();
    void cmdExit_Click();

    ui::TabStrip* VSIndexTab1;
    ui::ControlArray<QGroupBox> fra{QStringLiteral("fra")};
    ui::ControlArray<QGroupBox> fraDate{QStringLiteral("fraDate")};
    ui::ControlArray<ui::OptionButton> opt{QStringLiteral("opt")};
    ui::ControlArray<QCheckBox> chk{QStringLiteral("chk")};
    ui::ControlArray<ui::ComboBox> cbo{QStringLiteral("cbo")};
    ui::ControlArray<QPushButton> cmd{QStringLiteral("cmd")};
    ui::ControlArray<ui::TextBox> txt{QStringLiteral("txt")};
    ui::ControlArray<ui::TextBox> txtDate{QStringLiteral("txtDate")};
    ui::ControlArray<QLabel> lbl{QStringLiteral("lbl")};
    ui::ControlArray<QLabel> lblSelections{QStringLiteral("lblSelections")};
    ui::ControlArray<QLabel> lblSetup{QStringLiteral("lblSetup")};
    QLabel* lblProcessName;
    QPushButton* cmdExecute;
    QPushButton* cmdHelp;
    QPushButton* cmdExit;
    finders::FinderPanel* finder;
    QPushButton* cmdPickListInsert;
    QPushButton* cmdPickListSize;
    QLabel* lblSetupNum = addCarrierLabel(QStringLiteral("lblSetupNum"));
    QLabel* lblCurrentID = addCarrierLabel(QStringLiteral("lblCurrentID"));

    // The window's state: the options row (a Tag naming no row reads 0 and stores nothing).
    finders::SetupRow rsOptions;
    finders::OptionLoading m_loading;
    // The least size is the design size, or what the pages need where the program's font is larger.
    shell::DesignSize m_leastSize{8850, 6620};
    int intWidthGrowth = 0;
    bool m_pickListShown = false;
    // The list type, report class and forecast period boxes, whose texts the pick list takes or refuses.
    finders::OptionBoxes* m_optionBoxes = nullptr;
    bool m_pickListWide = false;
    // The last period listing a date box found while the user typed in this window.
    QString strLastPeriodListing;
    // The forecast period's bound the user stored last (0 start, 1 end; -1 none yet): a period Run
    // refuses for starting after it ends is mended in the other one.
    int m_boundMovedLast = -1;
};

} // namespace vesk::purchasing
