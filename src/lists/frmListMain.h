#pragma once

#include <array>
#include <optional>

#include <QString>

#include "finders/TypedCode.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"
#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/core/HelpTopic.h"

class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;

namespace vesk::finders {
class FinderPanel;
class OptionBoxes;
enum class OptionBoxLeft;
} // namespace vesk::finders

namespace vesk::ui {
class ComboBox;
class DataControl;
class DataGrid;
class MaskedEdit;
class MultiLineTextBox;
class OptionButton;
class TabStrip;
class TextBox;
class ToolBar;
} // namespace vesk::ui

namespace vesk::lists {

struct ListKey;
struct WeighedItem;

// The list processing window ("List Processing Window"), where one worklist is edited and processed.
// Its tab strip VSIndexMain holds the current list (its header and lines), the block functions, the
// posting of the list and the saved process setups; the pick list on its left serves whichever header
// field, line command or process setup the user works with.
//
// Other windows hand it a list by writing a marker into its Tag and the list's combo number into
// lblSelectCombo before they show it; the next rebuild of the list pick list takes the list over. The
// window does the same to itself when another window becomes active, so that it comes back to its list.
class frmListMain : public ui::Form, public ui::DefaultInstance<frmListMain> {
    Q_OBJECT

public:
    explicit frmListMain(QWidget* parent = nullptr);
    ~frmListMain() override;

    // The window's design size, which is also its least, in twips.
    static constexpr int intDesignWidth = 9060;
    static constexpr int intDesignHeight = 6415;

    // The sort combo's Click: rebuilds the pick list for what it serves (strPickListContext). The
    // posting of the list runs it too, to take the list back afterwards.
    void cboPickListSort_Click();
    // The `List Counter` of the list the window shows; 0 when it shows none. The posting options run on it.
    qint32 currentListCounter();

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
    // The frame.
    void buildToolBar();
    void buildPickList();
    QWidget* buildCurrentListTab();
    QWidget* buildHeaderPanel();
    QWidget* buildBlockFunctionsTab();
    QWidget* buildProcessNowTab();
    QWidget* buildProcessSetupsTab();
    void connectHandlers();
    void Form_Resize();
    // The width the lines grid needs to show its columns whole, its frame and scroll bar with them.
    int linesGridWidthWanted() const;
    // What the Current List tab takes beside the lines grid: its frame, margins and the line commands.
    int linesChrome() const;
    // Decides what the lines grid takes of the window's gain (the window's resize step).
    void shareWidthWithLines();
    // The window's widening for its lines as it first shows.
    void widenForLinesOnce();
    // Sets the pick list's width: the wide one, or the normal one less what the lines grid takes.
    void sharePickListWidth();
    // The lines grid was laid out anew: what its tab takes beside it is known again.
    void linesGridResized();
    void RunNavigatorStep(const QString& strStep);
    void cmdExit_Click();
    void cmdHelp_Click();
    void cmdToolBarNew_Click();
    void cmdToolBarPrint_Click();
    void cmdListSetup_Click();
    void cmdListView_Click();
    void cmdPost_Click(int intIndex);
    // The list posted (or reposted) or unposted at once; the posting options opened on it.
    void PostNow(bool post);
    void OpenPostingOptions(bool post);
    ui::HelpTopic helpContextOfTab() const;
    static constexpr ui::HelpTopic helpContextListWindow = 50090;
    // Stores what the user typed into the header, passing every error over.
    void saveHeaderPassingErrors();

    // The header panel.
    void datListHeaders_Reposition();
    bool datListHeaders_Validate(ui::RecordAction action);
    void RetrieveList(db::Recordset& header);
    void RefreshListBody();
    void AddListColumn(int intIndex, const QString& varCaption, int varWidth, const QString& varAlign,
                       const QString& varDataField, const QString& varNumberFormat, bool blnLocked);
    // A lines column's width in twips: the design's, or its caption's where that is wider.
    int linesColumnWidthTwips(const QString& caption, int widthTwips) const;
    // The width the lines' columns take at their design widths (their widest view), in pixels: what the
    // grid needs before any list was read into it.
    int linesGridDesignWidth() const;
    void ShowMarkedLineCount();
    void chk_Click(int index);
    void CheckGroupTransferLocations();
    void showBeginnings();
    bool onHeader();
    Value headerValue(QStringView field);
    // Brings the header's stored date back into the date box, when the typed one is no date.
    bool refuseTypedDate();
    void txtListTitle_GotFocus();
    void txtListID_GotFocus();
    void txtListDate_GotFocus();
    void txtListDate_LostFocus();
    void txtListReportClass_GotFocus();
    void txtListReportClass_KeyUp(int& keyCode, int shift);
    void txtListReportClass_LostFocus();
    void txtList_GotFocus(int index);
    void txtList_KeyUp(int index, int& keyCode, int shift);
    void txtList_LostFocus(int index);
    // The header boxes the pick list serves (the report class, the locations, the vendor or customer):
    // what leaving one does with its text, once the pick list no longer waits for a choice, and the
    // pick list's row chosen for the box (frmListMainHeader.cpp).
    void connectHeaderBoxes();
    finders::OptionBoxLeft leaveReportClassBox();
    finders::OptionBoxLeft leaveHeaderBox(int index);
    // A location or vendor box's text that names none: the box's code given back, and the user told.
    void refuseTypedHeaderText(int index);
    // A header field that takes its code through the pick list: its context, sort choices and the
    // remembered sort.
    void serveHeaderField(const QString& context, const QStringList& sorts);

    // The body grid: typing into the lines, the running totals, marks and the Enter key.
    QWidget* buildLineCommands(QWidget* parent);
    void connectLineHandlers();
    void grdLists_KeyPress(int& keyAscii);
    void grdLists_KeyDown(int& keyCode, int shift);
    void grdLists_MouseDown(int button, int shift);
    // What committing a cell does to its line and to the running totals under the grid, worked out
    // before the cell goes into the line: a value too large to store refuses the cell, and the line
    // keeps what it held. The value cell's new amount where the list type recomputes it; the totals
    // move by the line's difference.
    struct LineEdit {
        bool movesTotals = false;
        bool movesQuantity = false;
        std::optional<Currency> recomputedValue;
        double totalQuantity = 0;
        Currency totalValue;
    };
    void grdLists_BeforeColUpdate(int column, const Value& oldValue, bool& cancel);
    // The text typed into the figure cell `column` is no figure: the cell is refused, the user told.
    void refuseFigure(int column, bool& cancel);
    // A value other than 0 typed over a line that counts nothing (a weighed line of its empty container
    // alone) is refused, the user told why; answers whether it was.
    bool refusesValueOfNothing(const Value& typed, bool& cancel);
    // The line and the totals as the proposed value of `column` leaves them; raises Overflow where an
    // amount passes what a value can hold.
    LineEdit editedLine(int column, const Value& oldValue);
    // The weighed item the current line counts, on a count of a weighed item (none on any other line).
    std::optional<WeighedItem> weighedLineItem();
    void grdLists_AfterColUpdate(int column);
    void grdLists_BeforeUpdate();
    void grdLists_ButtonClick(int column);
    void grdLists_DblClick();
    void grdLists_RowColChange(int lastRow);
    void datLists_Reposition();
    void ToggleLineMark();
    // Marks the list changed since it was posted, and the current line with it.
    void MarkPostedListChanged();
    // The line's changes are dropped (Escape): the list is marked changed no more than before them.
    void forgetLineChangeMark();
    void showTotals(double totalQuantity, const Value& totalValue);
    // The running totals without what the current line's pending changes added to them, as the
    // changes are dropped.
    void takeLineOutOfTotals();
    bool costedLayout() const;
    // The cells that hold a figure: the quantity, and in the costed layout the unit cost and the value.
    bool numericColumn(int column) const;
    // The current list as its lines name it, and the current line's place in it (-1 without one).
    ListKey currentList();
    qint32 currentLinePosition();
    // Saves what is being typed into the current line.
    void storePendingLine();
    // A posted list refuses the commands that change its lines: beeps and tells, answering true.
    bool refusePostedList(const QString& strAction);
    bool listIsPosted();

    // The line commands.
    void AddListLine(const QString& strHow);
    void DeleteListLines();
    void cmdLineAdd_Click();
    void cmdLineInsert_Click();
    void openItemMode(const QString& context, const QString& cancelCaption);
    void cmdCancelAdd_Click();
    void cmdBlank_Click();
    void cmdPage_Click();
    void cmdDeleteLine_Click();
    void cmdLineUp_Click();
    void cmdLineDown_Click();
    void moveLine(bool up);
    void cmdLineFind_Click();
    void cmdChangeUnits_Click();
    void cmdMark_Click();
    void cmdRange_Click();

    // The pick list.
    void grdPickList_DblClick();
    // The pick list's row taken into the header box it lists rows for (`context`); false for another
    // context.
    bool chooseHeaderRow(const QString& context, const db::Recordset& row);
    void cmdPickListEdit_Click();
    void cmdPickListInsert_Click();
    void cmdPickListSize_Click();
    void SetLineFinderPickList();
    void AddPickListColumn(int intPosition, const Value& varCaption, const Value& varWidth,
                           const Value& varAlign, const Value& varDataField);
    void FindInPickList(const QString& strField);
    void ShowPickList();
    void HidePickList();
    void txtPickListFind_GotFocus();
    void txtPickListFind_KeyDown(int& keyCode, int shift);
    void txtPickListFind_KeyPress(int& keyAscii);
    void txtPickListFind_KeyUp(int& keyCode, int shift);
    void txtPickListFind_DblClick();
    // The branches of the sort combo's Click.
    void pickLists(int intSort);
    void pickHeaderFieldTable(const QString& context, int intSort);
    void pickItems(int intSort);
    void pickProcessSetups(int intSort);
    // The finishing step of every branch but the line finder's: the pick list shown, standing on the
    // row of `strFind`, and the sort remembered in the entry-settings row `settingSource`.
    void finishPickList(const QString& strFind, int intSort, const QString& settingSource);
    // The search field of the find box for the context and sort; empty where the box does not search.
    QString pickListSearchField(const QString& context, int intSort) const;
    // The list handed over by another window (its Tag and lblSelectCombo), or the one the window showed
    // before another window became active, becomes the current list, whichever tab shows: the header
    // stands on it for every tab's commands. Answers the criterion that finds it.
    QString takeHandedOverList();
    // Takes a pending hand-over, reading the lists first where they were never read.
    void takePendingList();

    // The openers and tabs.
    void EditPickListItem();
    bool OpenRelatedWindow(const QString& strWindowCaption);
    void VSIndexMain_Click();
    void VSIndexMain_Switch(int newTab);
    // A list New List Options made or opened is shown on the Current List tab, whichever tab the window
    // showed: answers whether one is being handed over (the caller then puts the focus in its title).
    bool showHandedOverNewList();

    // The block functions.
    void connectBlockHandlers();
    void LoadLineControls();
    db::Recordset& lineControls();
    void ShowSelectionCount(const QString& varGroupName, int intLabelIndex);
    // The set's Full Range box and summary: "All Selected" with the box ticked when the set holds the
    // whole range, else its count.
    void ShowRangeState(const QString& setName, int labelIndex, QCheckBox* fullRange);
    void PrepareItemRangeSelection();
    void OpenLineGroupSelect(const QString& varGroup, const QString& varSourceObject);
    void storeLineControl(QStringView field, const Value& value);
    void cboLineInsert_Click();
    void cboLineSort_Click();
    void chkSelectFullRange_Click();
    void chkAllReportClasses_Click();
    void cmdInsertRange_Click();
    void cmdReportClassRange_Click();
    void cmdInsertNewLines_Click();
    void InsertNewLines();
    void cmdSortLines_Click();

    // What the tabs of the list processes need of the window.
    void SetProcessPickList();
    void SetProcessHelpContext();
    void txtProcessName_GotFocus();
    void datProcess_Reposition();
    void refreshProcessSetups(const QString& sql);
    void connectProcessHandlers();
    void cboProcessType_Click();
    void cmdNewProcess_Click();
    void cmdDeleteProcess_Click();
    void cmdPrintProcessSetup_Click();
    void SetProcessOptions();
    void cmdStartProcess_Click();
    // The current setup, with what the user typed into it stored; false without one.
    bool storeCurrentSetup();
    // Reads the list headers again after a process, staying on the current list where it is still there,
    // or going to `madeCurrent`, the list the process made current, when one is given.
    void refreshListHeaders(const QString& madeCurrent);

    // The Process Now tab's print and delete options, on the current list.
    void cmdNowPrintCurrent_Click();
    void cmdToolBarDelete_Click();

    // Carriers of the hand-over.
    QLabel* lblSelectCombo = addCarrierLabel(QStringLiteral("lblSelectCombo"));

    // The tool bar.
    ui::ToolBar* fraToolBar;
    QPushButton* cmdToolBarNew;
    QPushButton* cmdToolBarPrint;
    QPushButton* cmdToolBarDelete;
    QPushButton* cmdListSetup;
    QPushButton* cmdListView;
    ui::ControlArray<QPushButton> cmdHelp{QStringLiteral("cmdHelp")};
    ui::ControlArray<QPushButton> cmdExit{QStringLiteral("cmdExit")};

    // The pick list.
    QFrame* fraPickListGrid;
    finders::FinderPanel* finder;
    QWidget* fraPickListControls;
    QPushButton* cmdPickListInsert;
    QPushButton* cmdPickListSize;
    QPushButton* cmdCancelAdd;

    ui::TabStrip* VSIndexMain;

    // The current list: its header.
    ui::DataControl* datListHeaders;
    QGroupBox* fraSerialNo;
    QLabel* lblListTypeDescription;
    ui::TextBox* txtListTitle;
    ui::TextBox* txtListID;
    ui::MaskedEdit* txtListDate;
    ui::TextBox* txtListReportClass;
    ui::ControlArray<ui::TextBox> txtList{QStringLiteral("txtList")};
    ui::ControlArray<QCheckBox> chk{QStringLiteral("chk")};
    QWidget* fraGroupFields;
    // 4 the date panel, whose caption shows the date; 5 the lines panel; 8 the panel below it.
    ui::ControlArray<QWidget> fraList{QStringLiteral("fraList")};
    QGroupBox* fraListDate;
    // Bound to the header and never shown.
    ui::TextBox* txtTotalLines;
    ui::TextBox* txtTotalValue;
    ui::TextBox* txtTotalQuantity;
    ui::TextBox* txtPostedStatus;
    ui::TextBox* txtSerial;
    ui::TextBox* txtCombo;
    ui::TextBox* txtReportClass;
    ui::TextBox* txtListType;

    // The current list: its lines.
    ui::DataControl* datLists;
    ui::DataGrid* grdLists;
    ui::ControlArray<QLabel> lblList{QStringLiteral("lblList")};
    QPushButton* cmdLineAdd;
    QPushButton* cmdLineInsert;
    QPushButton* cmdBlank;
    QPushButton* cmdPage;
    QPushButton* cmdDeleteLine;
    QPushButton* cmdLineUp;
    QPushButton* cmdLineDown;
    QPushButton* cmdLineFind;
    QPushButton* cmdChangeUnits;
    QPushButton* cmdMark;
    QPushButton* cmdRange;

    // The block functions: inserting new lines.
    ui::ComboBox* cboLineInsert;
    QCheckBox* chkSelectFullRange;
    QPushButton* cmdInsertRange;
    QCheckBox* chkAllReportClasses;
    QPushButton* cmdReportClassRange;
    ui::ControlArray<QLabel> lblSelections{QStringLiteral("lblSelections")};
    ui::ControlArray<ui::OptionButton> optPosition{QStringLiteral("optPosition")};
    ui::ControlArray<ui::OptionButton> optInclude{QStringLiteral("optInclude")};
    ui::ControlArray<QCheckBox> chkInclude{QStringLiteral("chkInclude")};
    QCheckBox* chkMakeHeadings;
    QCheckBox* chkMakePageFeeds;
    QPushButton* cmdInsertNewLines;
    // The block functions: sorting the lines.
    ui::ComboBox* cboLineSort;
    ui::ControlArray<ui::OptionButton> optDirection{QStringLiteral("optDirection")};
    ui::ControlArray<ui::OptionButton> optSelection{QStringLiteral("optSelection")};
    QPushButton* cmdSortLines;

    // Process now.
    ui::ControlArray<QPushButton> cmdPost{QStringLiteral("cmdPost")};
    QPushButton* cmdNowPrint;
    QPushButton* cmdNowPrintCurrent;

    // Process setups.
    ui::DataControl* datProcess;
    QGroupBox* fraProcessNumber;
    ui::TextBox* txtProcessName;
    ui::ComboBox* cboProcessType;
    ui::TextBox* txtProcessType;
    QGroupBox* fraProcessNotes;
    ui::MultiLineTextBox* txtClassesNotes;
    QPushButton* cmdSetProcessOptions;
    QPushButton* cmdNewProcess;
    QPushButton* cmdDeleteProcess;
    QPushButton* cmdPrintProcessSetup;
    QPushButton* cmdStartProcess;

    // The window's state.
    qint16 intWidthGain = 0;
    qint16 intHeightGain = 0;
    bool blnListFirstLoad = true;
    bool blnFindingHandedOverList = false;
    // The list type's retrieval steps (the update and reset questions, Qty Reset, Value Reset) run when
    // the user retrieves a list: the first list the window opens on, a list chosen in the finder, a
    // list handed over by the list selection or new list windows. Never when the window reads its
    // lists again and takes back the one it shows (after another window, Cancel Add, the group
    // selection, Unpost): the quantities typed meanwhile stay.
    bool m_userRetrievesList = false;
    bool blnSkipPickListRebuild = false;
    qint32 lngLastProcessNumber = 0;
    qint32 lngPickListHeaderCounter = 0;
    // The codes the source, target and vendor boxes stood for when they got the focus: a text that names
    // none when it is left gives its box's code back (the search may have written another while typing).
    finders::HeldCode m_headerCodesOnEntry[3];
    // The report class box's code and text when it got the focus: an emptied box shows them again, and a
    // text that names no class gives the code back.
    finders::HeldCode m_reportClassOnEntry;
    QString m_reportClassShownOnEntry;
    // The header boxes a text typed waits in while the user is in the pick list: a row clicked there is
    // the box's choice.
    finders::OptionBoxes* m_headerBoxes = nullptr;
    qint32 lngLineCount = 0;
    // Block marking: the Actual Line Number of an open block's first line (0 when none is open),
    // whether a mark click opens or closes a block, and the mark the last click gave.
    qint32 lngRangeStartLine = 0;
    bool blnRangeMarking = false;
    bool blnLastMarkValue = false;
    // The range button shows its design caption until marking first changes it.
    bool m_rangeCaptionChanged = false;
    // The line and the totals as the cell being committed leaves them (see LineEdit).
    LineEdit m_lineEdit;
    // The cell being committed was refused as too large (its message told).
    bool m_entryRefused = false;
    // A key the open cell took changes a posted list once the cell is stored; Escape drops it.
    bool m_cellKeyMarksChange = false;
    // The list's posted status before the current line's pending changes marked it changed, and
    // whether it was changed then too; none while the line has no such mark.
    struct StatusBeforeLine {
        QString postedStatus;
        bool changed = false;
    };
    std::optional<StatusBeforeLine> m_statusBeforeLine;
    std::array<QString, 30> strProcessTypes;
    db::Recordset rsHeaderListType;
    db::Recordset rsLineControls;
    // The source caption of the item range's set, as the 'Line Controls' row names it.
    QString m_rangeSourceCaption;
    // What the layout shows: the pick list wide or at its normal width, the group fields strip, the
    // pick list's controls.
    bool m_pickListWide = false;
    // The normal pick list gives the lines grid as much of the window's width above its design width
    // as the grid's columns need to show whole (in pixels); the pick list keeps the rest. What the
    // Current List tab takes beside the grid (its frame, the line commands), -1 until it is laid out.
    // The share is held until the next resize of the window once the grid was measured at the
    // window's size, or the window showed another tab at it.
    int m_linesShare = 0;
    int m_linesChrome = -1;
    bool m_linesShareHeld = false;
    // What the lines lack beside the pick list at its full width (pixels), which the window widens by
    // as it first shows.
    int m_linesLacking = 0;
    bool m_widenForLines = true;
    bool m_pickListShown = true;
    bool m_groupFieldsShown = false;
    // The list whose retrieval last set the strip.
    QString m_groupFieldsCombo;
    bool m_listPosted = false;
};

} // namespace vesk::lists
