#include "lists/frmListMain.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <QCheckBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPalette>
#include <QPushButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "finders/FinderPanel.h"
#include "finders/PickListSortCombo.h"
#include "lists/ListDateWidth.h"
#include "lists/core/ItemRangeSelection.h"
#include "lists/core/ProcessSetups.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/ToolBar.h"
#include "platform/ui/Twips.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

constexpr shell::DesignSize designSize{frmListMain::intDesignWidth, frmListMain::intDesignHeight};

// Keeps a box over the whole of the panel behind it, as the date box lies over the date panel: the
// panel's caption shows only while the box is hidden.
class CoverPanel : public QObject {
public:
    CoverPanel(QWidget* panel, QWidget* box) : QObject(panel), m_box(box) { panel->installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize)
            m_box->setGeometry(static_cast<QWidget*>(watched)->rect());
        return false;
    }

private:
    QWidget* m_box;
};
// The pick list's panel: its normal width and its wide view, at the design size.
constexpr int pickListNormalWidth = 1815;
constexpr int pickListWideWidth = 8575;
// The window's margins beside the pick list and the tabs, and the space between them, in pixels.
constexpr int sideMargin = 4;
constexpr int bodySpacing = 4;
// The tab that holds the lines grid.
constexpr int currentListTab = 0;

// The posting buttons of the Process Now tab and what each does, as the tab tells it.
struct PostingButton {
    const char* caption;
    const char* explanation;
};
constexpr PostingButton postingButtons[] = {
    {"&Post",
     "Posts or reposts the current list now with no options.  Posting transfers data from lists to the "
     "Activity File.  Reposting is for making corrections even after lists are posted."},
    {"&Post...", "Set posting options and then post or repost the current list or selected lists."},
    {"&Unpost", "Unposts the current list now.  Unposting completely reverses posting so you can correct any "
                "mistakes on posted lists, especially posting to the wrong date."},
    {"&Unpost...", "Unpost the current or selected lists."},
};

template <class Control> Control* hiddenBox(QWidget* parent, QStringView name)
{
    auto* box = ui::named<Control>(parent, name);
    box->hide();
    return box;
}

QLabel* captionFor(QWidget* parent, const QString& text, QWidget* buddy)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

// Controls may narrow below their natural width: the window's least size is its design size.
void mayNarrow(std::initializer_list<QWidget*> controls)
{
    for (QWidget* control : controls) {
        control->setMinimumWidth(1);
        control->setSizePolicy(QSizePolicy::Ignored, control->sizePolicy().verticalPolicy());
    }
}

} // namespace

frmListMain::frmListMain(QWidget* parent)
    : Form(parent), fraToolBar(ui::named<ui::ToolBar>(this, u"fraToolBar")),
      fraPickListGrid(ui::named<QFrame>(this, u"fraPickListGrid")),
      finder(new finders::FinderPanel(fraPickListGrid)),
      VSIndexMain(ui::named<ui::TabStrip>(this, u"VSIndexMain")),
      datListHeaders(ui::named<ui::DataControl>(this, u"datListHeaders")),
      datLists(ui::named<ui::DataControl>(this, u"datLists")),
      datProcess(ui::named<ui::DataControl>(this, u"datProcess"))
{
    setWindowTitle(QStringLiteral("List Processing Window"));
    // F1 outside the tabs (the finder, the tool bar) opens the window's page; in a tab, the tab's.
    ui::setHelpContextId(this, helpContextListWindow);
    lblSelectCombo->setText(QStringLiteral("Select Combo"));
    for (ui::DataControl* data : {datListHeaders, datLists, datProcess})
        data->hide();

    buildToolBar();
    buildPickList();
    VSIndexMain->addTab(buildCurrentListTab(), QStringLiteral("&1 Current List"));
    VSIndexMain->addTab(buildBlockFunctionsTab(), QStringLiteral("&2 Block Functions"));
    VSIndexMain->addTab(buildProcessNowTab(), QStringLiteral("&3 Process Now"));
    VSIndexMain->addTab(buildProcessSetupsTab(), QStringLiteral("&4 Process Setups"));
    // The four tabs' captions fit the design width side by side.
    VSIndexMain->setStyleSheet(QStringLiteral(
        "QTabBar::tab { padding: 3px 4px; border: 1px solid palette(mid); border-bottom: none; margin-right: "
        "1px; "
        "background: palette(button); } QTabBar::tab:selected { background: palette(window); } "
        "QTabBar::tab:!selected { margin-top: 2px; }"));
    // The wide pick list may leave the tabs no room at all: it covers them while it is wide.
    VSIndexMain->setMinimumSize(1, 1);
    VSIndexMain->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Expanding);

    auto* body = new QHBoxLayout;
    body->setSpacing(bodySpacing);
    body->addWidget(fraPickListGrid);
    body->addWidget(VSIndexMain, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(sideMargin, 2, sideMargin, 4);
    layout->setSpacing(2);
    layout->addWidget(fraToolBar);
    layout->addLayout(body, 1);

    connectHandlers();
}

frmListMain::~frmListMain() = default;

void frmListMain::buildToolBar()
{
    using Group = ui::ToolBar::Group;
    cmdToolBarNew = fraToolBar->addButton(Group::Left, u"cmdToolBarNew", QStringLiteral("&New"),
                                          QStringLiteral("Start a new list"));
    cmdToolBarPrint = fraToolBar->addButton(Group::Left, u"cmdToolBarPrint", QStringLiteral("&Print"),
                                            QStringLiteral("Print lists"));
    cmdToolBarDelete = fraToolBar->addButton(Group::Left, u"cmdToolBarDelete", QStringLiteral("&Delete"),
                                             QStringLiteral("Delete lists"));
    cmdListSetup = fraToolBar->addButton(Group::Left, u"cmdListSetup", QStringLiteral("Se&tup"),
                                         QStringLiteral("Settings of the list types"));
    cmdListView = fraToolBar->addButton(Group::Left, u"cmdListView", QStringLiteral("Vie&w"),
                                        QStringLiteral("Show or hide the group fields"));
    cmdHelp.add(0, fraToolBar->addButton(Group::Middle, u"cmdHelp(0)", QStringLiteral("&Help"),
                                         QStringLiteral("Help on this tab")));
    cmdExit.add(0, fraToolBar->addButton(Group::Middle, u"cmdExit(0)", QStringLiteral("E&xit"),
                                         QStringLiteral("Close the window")));
}

void frmListMain::buildPickList()
{
    fraPickListGrid->setFrameShape(QFrame::NoFrame);
    auto* panel = new QVBoxLayout(fraPickListGrid);
    panel->setContentsMargins(0, 0, 0, 0);
    panel->addWidget(finder);

    // The pick list's buttons sit in a panel of their own below the grid, its edit button among them.
    fraPickListControls = ui::named<QWidget>(finder, u"fraPickListControls");
    QPushButton& edit = finder->cmdPickListEdit();
    edit.setParent(fraPickListControls);
    cmdPickListInsert =
        ui::named<QPushButton>(fraPickListControls, u"cmdPickListInsert", QStringLiteral("&Select"));
    cmdPickListSize =
        ui::named<QPushButton>(fraPickListControls, u"cmdPickListSize", QStringLiteral("&View"));
    cmdCancelAdd =
        ui::named<QPushButton>(fraPickListControls, u"cmdCancelAdd", QStringLiteral("&Cancel Insert"));
    cmdCancelAdd->hide();
    auto* buttons = new QGridLayout(fraPickListControls);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(2);
    // One button a row: the normal panel is narrow.
    buttons->addWidget(&edit, 0, 0);
    buttons->addWidget(cmdPickListInsert, 1, 0);
    buttons->addWidget(cmdPickListSize, 2, 0);
    buttons->addWidget(cmdCancelAdd, 3, 0);
    // The row's stretch kept the edit button at the left; the panel takes the whole row instead.
    if (QLayoutItem* stretch = finder->buttonRow().takeAt(0))
        delete stretch;
    finder->buttonRow().addWidget(fraPickListControls, 1);
    mayNarrow({&edit, cmdPickListInsert, cmdPickListSize, cmdCancelAdd, &finder->cboPickListSort(),
               &finder->txtPickListFind(), &finder->lblPickListSort(), &finder->lblPickListFind()});
}

QWidget* frmListMain::buildCurrentListTab()
{
    auto* page = new QWidget(VSIndexMain);
    page->setObjectName(QStringLiteral("fraCurrentList"));

    auto* lines = ui::named<QFrame>(page, u"fraList(5)");
    fraList.add(5, lines);
    lines->setFrameShape(QFrame::NoFrame);
    grdLists = ui::named<ui::DataGrid>(lines, u"grdLists");
    datLists->bindGrid(grdLists);
    auto* linesLayout = new QHBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    linesLayout->setSpacing(2);
    linesLayout->addWidget(grdLists, 1);
    grdLists->installEventFilter(this);
    linesLayout->addWidget(buildLineCommands(lines));

    auto* below = ui::named<QFrame>(page, u"fraList(8)");
    fraList.add(8, below);
    for (const auto& [index, text] :
         {std::pair{6, "Line 0 of 0"}, std::pair{12, "Marked Lines:"}, std::pair{13, "0"}, std::pair{9, "0"},
          std::pair{10, "0"}, std::pair{11, "Use Gross Costs"}})
        lblList.add(index, new QLabel(QString::fromUtf8(text), below));
    for (int index : {9, 10})
        lblList(index)->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* belowLayout = new QHBoxLayout(below);
    belowLayout->setContentsMargins(0, 0, 0, 0);
    belowLayout->addWidget(lblList(6));
    belowLayout->addSpacing(8);
    belowLayout->addWidget(lblList(12));
    belowLayout->addWidget(lblList(13));
    belowLayout->addStretch(1);
    belowLayout->addWidget(lblList(11));
    belowLayout->addWidget(lblList(9));
    belowLayout->addWidget(lblList(10));

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(buildHeaderPanel());
    layout->addWidget(fraGroupFields);
    layout->addWidget(lines, 1);
    layout->addWidget(below);
    return page;
}

QWidget* frmListMain::buildHeaderPanel()
{
    fraSerialNo = ui::named<QGroupBox>(this, u"fraSerialNo");
    lblListTypeDescription = ui::named<QLabel>(fraSerialNo, u"lblListTypeDescription");
    txtListTitle = ui::named<ui::TextBox>(fraSerialNo, u"txtListTitle");
    txtListID = ui::named<ui::TextBox>(fraSerialNo, u"txtListID");
    fraListDate = ui::named<QGroupBox>(fraSerialNo, u"fraList(4)");
    fraList.add(4, fraListDate);
    txtListDate = ui::named<ui::MaskedEdit>(fraListDate, u"txtListDate");
    // A plain panel as high as the box, its caption (the date of a posted list) where the box would be.
    fraListDate->setStyleSheet(QStringLiteral("QGroupBox { border: none; margin: 0; padding: 0; } "
                                              "QGroupBox::title { subcontrol-origin: padding; "
                                              "subcontrol-position: left center; padding-left: 3px; }"));
    fraListDate->setMinimumHeight(txtListDate->sizeHint().height());
    // As wide as the longest date and time a list shows, in the fonts they are shown in.
    fraListDate->setMinimumWidth(listDatePanelWidth(*fraListDate, *txtListDate));
    new CoverPanel(fraListDate, txtListDate);
    txtListReportClass = ui::named<ui::TextBox>(fraSerialNo, u"txtListReportClass");

    auto* header = new QGridLayout(fraSerialNo);
    header->setContentsMargins(4, 2, 4, 2);
    header->setHorizontalSpacing(4);
    header->setVerticalSpacing(2);
    header->addWidget(captionFor(fraSerialNo, QStringLiteral("List Type and Title:"), txtListTitle), 0, 0);
    header->addWidget(lblListTypeDescription, 0, 1);
    header->addWidget(txtListTitle, 0, 2, 1, 2);
    header->addWidget(captionFor(fraSerialNo, QStringLiteral("ID:"), txtListID), 1, 0);
    header->addWidget(txtListID, 1, 1);
    header->addWidget(captionFor(fraSerialNo, QStringLiteral("Date:"), txtListDate), 1, 2, Qt::AlignRight);
    header->addWidget(fraListDate, 1, 3);
    header->addWidget(captionFor(fraSerialNo, QStringLiteral("Report Class:"), txtListReportClass), 2, 0);
    header->addWidget(txtListReportClass, 2, 1, 1, 3);
    header->setColumnStretch(1, 1);
    header->setColumnStretch(3, 1);

    // The group fields strip: the locations and the vendor or customer, and the group options.
    fraGroupFields = ui::named<QWidget>(this, u"fraGroupFields");
    for (int index : {0, 1, 2})
        txtList.add(index, new ui::TextBox(fraGroupFields));
    chk.add(0, new QCheckBox(QStringLiteral("Group Transfers"), fraGroupFields));
    chk.add(1, new QCheckBox(QStringLiteral("Group Costs"), fraGroupFields));
    auto* strip = new QGridLayout(fraGroupFields);
    strip->setContentsMargins(4, 0, 4, 0);
    strip->setHorizontalSpacing(4);
    strip->setVerticalSpacing(2);
    strip->addWidget(captionFor(fraGroupFields, QStringLiteral("Source Location:"), txtList(0)), 0, 0);
    strip->addWidget(txtList(0), 0, 1);
    strip->addWidget(captionFor(fraGroupFields, QStringLiteral("Target Location:"), txtList(1)), 0, 2);
    strip->addWidget(txtList(1), 0, 3);
    strip->addWidget(captionFor(fraGroupFields, QStringLiteral("Vendor / Customer:"), txtList(2)), 1, 0);
    strip->addWidget(txtList(2), 1, 1);
    strip->addWidget(chk(0), 1, 2);
    strip->addWidget(chk(1), 1, 3);
    strip->setColumnStretch(1, 1);
    strip->setColumnStretch(3, 1);
    fraGroupFields->hide();

    // The header fields the window keeps out of sight: codes, totals and keys of the list.
    auto* invisibles = ui::named<QWidget>(this, u"fraInvisibles");
    invisibles->hide();
    txtTotalLines = hiddenBox<ui::TextBox>(invisibles, u"txtTotalLines");
    txtTotalValue = hiddenBox<ui::TextBox>(invisibles, u"txtTotalValue");
    txtTotalQuantity = hiddenBox<ui::TextBox>(invisibles, u"txtTotalQuantity");
    txtPostedStatus = hiddenBox<ui::TextBox>(invisibles, u"txtPostedStatus");
    txtSerial = hiddenBox<ui::TextBox>(invisibles, u"txtSerial");
    txtCombo = hiddenBox<ui::TextBox>(invisibles, u"txtCombo");
    txtReportClass = hiddenBox<ui::TextBox>(invisibles, u"txtReportClass");
    txtListType = hiddenBox<ui::TextBox>(invisibles, u"txtListType");
    for (int index : {3, 4, 5})
        txtList.add(index, hiddenBox<ui::TextBox>(invisibles, u"txtList"));

    const std::pair<QWidget*, const char*> bound[] = {
        {lblListTypeDescription, "Description"},
        {txtListTitle, "Title"},
        {txtListID, "ID"},
        {txtListDate, "Date"},
        {txtList(2), "Company Name"},
        {txtList(3), "Transfer Source ID"},
        {txtList(4), "Transfer Target ID"},
        {txtList(5), "Customer ID"},
        {chk(0), "Group Transfers"},
        {chk(1), "Group Costs"},
        {txtTotalLines, "Total Lines"},
        {txtTotalValue, "Total Value"},
        {txtTotalQuantity, "Total Quantity"},
        {txtPostedStatus, "Posted Status"},
        {txtSerial, "Serial Number"},
        {txtCombo, "Combo Number"},
        {txtReportClass, "Report Class"},
        {txtListType, "Type"},
    };
    for (const auto& [control, field] : bound)
        datListHeaders->bind(control, QString::fromUtf8(field));
    return fraSerialNo;
}

QWidget* frmListMain::buildBlockFunctionsTab()
{
    // The options need more height than the design size leaves the tab with this program's fonts: below
    // it they scroll rather than overlap.
    auto* scroller = new QScrollArea(VSIndexMain);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setWidgetResizable(true);
    auto* page = new QWidget(scroller);
    page->setObjectName(QStringLiteral("fraLineControls"));
    auto option = [](ui::ControlArray<ui::OptionButton>& options, int index, const char* caption,
                     QWidget* parent) {
        return options.add(index, new ui::OptionButton(QString::fromUtf8(caption), parent));
    };
    // A group of option buttons one under the other, indexed from 0.
    auto optionColumn = [&option](QWidget* group, ui::ControlArray<ui::OptionButton>& options,
                                  std::initializer_list<const char*> captions) {
        auto* column = new QVBoxLayout(group);
        column->setContentsMargins(qobject_cast<QGroupBox*>(group) ? QMargins(4, 2, 4, 2) : QMargins());
        column->setSpacing(0);
        int index = 0;
        for (const char* caption : captions)
            column->addWidget(option(options, index++, caption, group));
    };
    auto box = [](const char* caption, QWidget* parent) {
        return new QCheckBox(QString::fromUtf8(caption), parent);
    };

    auto* insert = ui::named<QGroupBox>(page, u"fraInsertNewLines",
                                        QStringLiteral(" Insert New Lines into Current List"));
    cboLineInsert = ui::named<ui::ComboBox>(insert, u"cboLineInsert");
    auto* items =
        ui::named<QGroupBox>(insert, u"fraItemSelection", QStringLiteral("Item Selection Criteria"));
    chkSelectFullRange = ui::named<QCheckBox>(items, u"chkSelectFullRange", QStringLiteral("Full Range"));
    lblSelections.add(0, new QLabel(QStringLiteral("(All/Some Selected)"), items));
    cmdInsertRange = ui::named<QPushButton>(items, u"cmdInsertRange", QStringLiteral("&Range . . ."));
    auto* classes =
        ui::named<QGroupBox>(insert, u"fraReportClasses", QStringLiteral("Report Classes Included"));
    chkAllReportClasses = ui::named<QCheckBox>(classes, u"chkAllReportClasses", QStringLiteral("Full Range"));
    lblSelections.add(1, new QLabel(QStringLiteral("(Selected)"), classes));
    cmdReportClassRange =
        ui::named<QPushButton>(classes, u"cmdReportClassRange", QStringLiteral("Report &Class Range . . ."));
    for (const auto& [range, full, count, button] :
         {std::tuple{items, chkSelectFullRange, lblSelections(0), cmdInsertRange},
          std::tuple{classes, chkAllReportClasses, lblSelections(1), cmdReportClassRange}}) {
        auto* rangeLayout = new QHBoxLayout(range);
        rangeLayout->setContentsMargins(4, 2, 4, 2);
        rangeLayout->addWidget(full);
        rangeLayout->addWidget(count, 1);
        rangeLayout->addWidget(button);
    }
    auto* positions = ui::named<QGroupBox>(insert, u"fraPositions", QStringLiteral("New Line Positions"));
    auto* positionsLayout = new QGridLayout(positions);
    positionsLayout->setContentsMargins(4, 2, 4, 2);
    positionsLayout->setVerticalSpacing(0);
    const char* const positionCaptions[] = {"Start of List", "End of List", "Above Current Line",
                                            "Below Current Line"};
    for (int index = 0; index < 4; ++index)
        positionsLayout->addWidget(option(optPosition, index, positionCaptions[index], positions), index % 2,
                                   index / 2);
    auto* include = ui::named<QGroupBox>(insert, u"fraItemTypes", QStringLiteral("Item Types Included"));
    optionColumn(include, optInclude, {"Active", "Inactive", "Both"});
    chkMakeHeadings =
        ui::named<QCheckBox>(insert, u"chkMakeHeadings", QStringLiteral("Make Section Heading Lines"));
    chkMakePageFeeds =
        ui::named<QCheckBox>(insert, u"chkMakePageFeeds", QStringLiteral("Make Page Feed Lines"));
    cmdInsertNewLines =
        ui::named<QPushButton>(insert, u"cmdInsertNewLines", QStringLiteral("&Insert New Lines"));
    auto* insertLayout = new QGridLayout(insert);
    insertLayout->setContentsMargins(4, 2, 4, 4);
    insertLayout->setSpacing(2);
    auto* criterion = new QHBoxLayout;
    criterion->addWidget(captionFor(insert, QStringLiteral("Select and Sort By:"), cboLineInsert));
    criterion->addWidget(cboLineInsert, 1);
    insertLayout->addLayout(criterion, 0, 0, 1, 2);
    insertLayout->addWidget(items, 1, 0, 1, 2);
    insertLayout->addWidget(classes, 2, 0, 1, 2);
    insertLayout->addWidget(positions, 3, 0);
    insertLayout->addWidget(include, 3, 1);
    insertLayout->addWidget(chkInclude.add(3, box("Only Items Not Already on Any List ", insert)), 4, 0);
    insertLayout->addWidget(cmdInsertNewLines, 4, 1, Qt::AlignRight);
    insertLayout->addWidget(chkMakeHeadings, 5, 0);
    insertLayout->addWidget(chkMakePageFeeds, 5, 1);
    insertLayout->setColumnStretch(0, 1);

    auto* sort = ui::named<QGroupBox>(page, u"fraLineSort", QStringLiteral(" Line Sort of Current List"));
    cboLineSort = ui::named<ui::ComboBox>(sort, u"cboLineSort");
    auto* direction = ui::named<QWidget>(sort, u"fraDirection");
    optionColumn(direction, optDirection, {"Ascending", "Descending"});
    auto* selection = ui::named<QWidget>(sort, u"fraSelection");
    optionColumn(selection, optSelection, {"All list lines", "Marked block only"});
    cmdSortLines = ui::named<QPushButton>(sort, u"cmdSortLines", QStringLiteral("Sort &Lines"));
    auto* sortLayout = new QGridLayout(sort);
    sortLayout->setContentsMargins(4, 2, 4, 4);
    sortLayout->setSpacing(2);
    auto* key = new QHBoxLayout;
    key->addWidget(captionFor(sort, QStringLiteral("Sort By:"), cboLineSort));
    key->addWidget(cboLineSort, 1);
    sortLayout->addLayout(key, 0, 0, 1, 3);
    sortLayout->addWidget(direction, 1, 0);
    sortLayout->addWidget(selection, 1, 1);
    sortLayout->addWidget(chkInclude.add(4, box("Make Section Heading Lines", sort)), 2, 0);
    sortLayout->addWidget(chkInclude.add(5, box("Make Page Feed Lines", sort)), 2, 1);
    sortLayout->addWidget(cmdSortLines, 1, 2, 2, 1, Qt::AlignRight | Qt::AlignVCenter);
    mayNarrow({cboLineInsert, cboLineSort});

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(2);
    layout->addWidget(insert);
    layout->addWidget(sort);
    layout->addStretch(1);
    scroller->setWidget(page);
    return scroller;
}

QWidget* frmListMain::buildProcessNowTab()
{
    auto* page = new QWidget(VSIndexMain);
    page->setObjectName(QStringLiteral("fraProcessNow"));
    auto* layout = new QGridLayout(page);
    int index = 0;
    for (const PostingButton& button : postingButtons) {
        cmdPost.add(index, new QPushButton(QString::fromUtf8(button.caption), page));
        auto* explanation = new QLabel(QString::fromUtf8(button.explanation), page);
        explanation->setWordWrap(true);
        mayNarrow({explanation});
        layout->addWidget(cmdPost(index), index, 0, Qt::AlignTop);
        layout->addWidget(explanation, index, 1);
        ++index;
    }
    cmdNowPrint = ui::named<QPushButton>(page, u"cmdNowPrint", QStringLiteral("P&rint Lists..."));
    cmdNowPrintCurrent =
        ui::named<QPushButton>(page, u"cmdNowPrintCurrent", QStringLiteral("&Print Current List"));
    for (const auto& [button, explanation] :
         {std::pair{cmdNowPrint, "Set options and print lists."},
          std::pair{cmdNowPrintCurrent,
                    "Print the current list as an Entry List with blank spaces to enter data."}}) {
        auto* text = new QLabel(QString::fromUtf8(explanation), page);
        text->setWordWrap(true);
        mayNarrow({text});
        layout->addWidget(button, index, 0, Qt::AlignTop);
        layout->addWidget(text, index, 1);
        ++index;
    }
    layout->setColumnStretch(1, 1);
    layout->setRowStretch(index, 1);
    return page;
}

QWidget* frmListMain::buildProcessSetupsTab()
{
    auto* page = new QWidget(VSIndexMain);
    page->setObjectName(QStringLiteral("fraProcessSetups"));
    fraProcessNumber = ui::named<QGroupBox>(page, u"fraProcessNumber");
    txtProcessName = ui::named<ui::TextBox>(page, u"txtProcessName");
    cboProcessType = ui::named<ui::ComboBox>(page, u"cboProcessType");
    txtProcessType = hiddenBox<ui::TextBox>(page, u"txtProcessType");
    fraProcessNotes = ui::named<QGroupBox>(page, u"fraProcessNotes");
    txtClassesNotes = ui::named<ui::MultiLineTextBox>(fraProcessNotes, u"txtClassesNotes");
    auto* notes = new QVBoxLayout(fraProcessNotes);
    notes->setContentsMargins(4, 2, 4, 4);
    notes->addWidget(captionFor(fraProcessNotes, QStringLiteral("Notes:"), txtClassesNotes));
    notes->addWidget(txtClassesNotes, 1);
    mayNarrow({txtProcessName, cboProcessType});

    // Each caption stands above its box, so that the longest process type shows whole at the design size.
    auto* fields = new QFormLayout;
    fields->setRowWrapPolicy(QFormLayout::WrapAllRows);
    fields->addRow(captionFor(page, QStringLiteral("Process Name:"), txtProcessName), txtProcessName);
    fields->addRow(captionFor(page, QStringLiteral("Type:"), cboProcessType), cboProcessType);
    auto* numberLayout = new QVBoxLayout(fraProcessNumber);
    numberLayout->setContentsMargins(4, 2, 4, 2);
    numberLayout->addLayout(fields);

    auto* options = new QHBoxLayout;
    options->addStretch(1);
    options->addWidget(cmdSetProcessOptions = ui::named<QPushButton>(page, u"cmdSetProcessOptions",
                                                                     QStringLiteral("Set &Options . . .")));
    numberLayout->addLayout(options);
    auto* commands = new QHBoxLayout;
    for (auto [button, name, caption] : {std::tuple{&cmdNewProcess, u"cmdNewProcess", "&New"},
                                         std::tuple{&cmdDeleteProcess, u"cmdDeleteProcess", "&Delete"},
                                         std::tuple{&cmdPrintProcessSetup, u"cmdPrintProcessSetup", "&Print"},
                                         std::tuple{&cmdStartProcess, u"cmdStartProcess", "&Run"}}) {
        *button = ui::named<QPushButton>(page, name, QString::fromUtf8(caption));
        commands->addWidget(*button);
    }
    commands->addStretch(1);

    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fraProcessNumber);
    layout->addWidget(fraProcessNotes, 1);
    layout->addLayout(commands);

    datProcess->bind(fraProcessNumber, QStringLiteral("Number"));
    datProcess->bind(txtProcessName, QStringLiteral("Setup"));
    datProcess->bind(txtProcessType, QStringLiteral("Process"));
    datProcess->bind(txtClassesNotes, QStringLiteral("Notes"));
    return page;
}

void frmListMain::Form_Load()
{
    shell::sizeOnLoad(*this, designSize);
    blnListFirstLoad = true;
    const db::Database& company = shell::session().dbCompany;
    for (ui::DataControl* data : {datListHeaders, &finder->datPickList(), datProcess, datLists})
        data->setDatabase(company);
    for (ui::ComboBox* sorts : {cboLineInsert, cboLineSort})
        for (const QString& order : itemSortCaptions())
            sorts->addItem(order);
    for (const ProcessType& type : processTypes)
        cboProcessType->addItem(QString::fromUtf8(type.caption));
    for (int code = 0; code < processCodeCount; ++code)
        strProcessTypes[std::size_t(code)] = QString::number(processTypePosition(code));
    grdLists->setRowStyle(QStringLiteral("SelectedRow"), {.bold = true});
    grdLists->setRowStyle(QStringLiteral("UnselectedRow"), {.bold = false});
    if (const ui::HelpTopic context = helpContextOfTab(); !context.isNone())
        ui::setHelpContextId(VSIndexMain, context);
    Form_Resize();
}

void frmListMain::Form_Activate()
{
    runHandler([this] {
        shell::Session& s = shell::session();
        const bool newList = showHandedOverNewList();
        switch (VSIndexMain->currentTab()) {
        case 1:
            // A list chosen in another window is the current list of every tab.
            takePendingList();
            LoadLineControls();
            break;
        case 3:
            s.strPickListContext = QStringLiteral("txtProcessName");
            if (finder->cboPickListSort().count() > 0)
                finder->cboPickListSort().setListIndex(0);
            SetProcessPickList();
            // The lists are read again, and the header goes back to the list the window showed or to the
            // one chosen in another window, which the Process Now tab works on. The pick list stays on
            // the process setups: lists never read wait for a list tab.
            saveHeaderPassingErrors();
            for (ui::DataControl* data : {datListHeaders, datLists})
                if (!data->recordSource().isEmpty())
                    data->refresh();
            if (!tag().isEmpty() && datListHeaders->recordset().isOpen())
                takeHandedOverList();
            break;
        default:
            s.strPickListContext = QStringLiteral("Form_Activate");
            finders::FillPickListSortCombo(*finder, finders::FinderWindow::ListProcessing,
                                           QStringLiteral("Form_Activate"));
            break;
        }
        // What the user types next belongs to the new list: its title, the first box of its header, taken
        // whole as a Tab into the box takes it, so that the title typed replaces the one it was made with.
        if (newList && txtListTitle->isEnabled()) {
            txtListTitle->setFocus();
            txtListTitle->selectAll();
        }
        // A header box the focus comes back to serves what is typed into it next: the pick list laid out
        // above, or by another window meanwhile, is laid out for the box again as on entering.
        if (QWidget* field = focusWidget(); field && (field == txtListReportClass || field == txtList(0) ||
                                                      field == txtList(1) || field == txtList(2)))
            ui::enterAgain(field);
        if (!s.strNavigatorStep.isEmpty())
            RunNavigatorStep(s.strNavigatorStep);
    });
}

void frmListMain::RunNavigatorStep(const QString& strStep)
{
    if (strStep == u"160") {
        finder->txtPickListFind().setText(QStringLiteral("RE"));
        int keyCode = 78;
        txtPickListFind_KeyUp(keyCode, 0);
        grdPickList_DblClick();
    } else if (strStep == u"410") {
        cmdToolBarNew_Click();
    } else if (strStep == u"420") {
        cmdToolBarPrint_Click();
    } else if (strStep == u"450") {
        VSIndexMain->setCurrentTab(2);
        cmdPost_Click(1);
    } else if (strStep == u"480") {
        VSIndexMain->setCurrentTab(2);
        ui::letPendingEventsRun();
    }
}

void frmListMain::Form_Deactivate()
{
    // The line being typed is stored before another window, which may print or post the list, takes
    // over; a line the database refuses stays in edit, and the grid says why.
    grdLists->leaveRow(ui::RecordAction::Update);
    // What the window remembers of itself is taken with every error passed over.
    try {
        if (!datProcess->recordSource().isEmpty() && !datProcess->recordset().bof() &&
            !datProcess->recordset().eof())
            lngLastProcessNumber = datProcess->recordset().value(u"Number").toLong();
    } catch (const RuntimeError&) {
    }
    setTag(QStringLiteral("Deactivate"));
    try {
        if (onHeader())
            lblSelectCombo->setText(headerValue(u"Combo Number").toText());
        rsLineControls.close();
    } catch (const RuntimeError&) {
    }
}

void frmListMain::Form_Unload(bool&)
{
    for (db::Recordset* recordset : {&rsHeaderListType, &rsLineControls}) {
        try {
            recordset->close();
        } catch (const RuntimeError&) {
        }
    }
}

void frmListMain::saveHeaderPassingErrors()
{
    try {
        if (onHeader())
            datListHeaders->storeRecord();
    } catch (const RuntimeError&) {
    }
}

void frmListMain::cmdExit_Click()
{
    // The header box the user is in is left first: a text it refuses keeps the window open with it,
    // rather than going with the header shown again below.
    if (!ui::leaveFocusedControl(*this))
        return;
    saveHeaderPassingErrors();
    // What the header's rules refused to store stays unstored: closing does not ask again.
    try {
        if (onHeader())
            datListHeaders->UpdateControls();
    } catch (const RuntimeError&) {
    }
    Unload(ui::UnloadMode::Code);
}

ui::HelpTopic frmListMain::helpContextOfTab() const
{
    switch (VSIndexMain->currentTab()) {
    case 0:
        return 50010;
    case 1:
        return 50070;
    case 2:
        return 50040;
    default:
        return processTypeHelpContext(cboProcessType->currentText());
    }
}

void frmListMain::cmdHelp_Click()
{
    if (const ui::HelpTopic context = helpContextOfTab(); !context.isNone())
        shell::ShowHelpContext(context);
}

void frmListMain::cmdListView_Click()
{
    m_groupFieldsShown = !m_groupFieldsShown;
}

void frmListMain::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    Form_Resize();
}

void frmListMain::Form_Resize()
{
    const std::optional<QSize> gain = shell::keepDesignSize(*this, designSize);
    if (!gain)
        return;
    intWidthGain = qint16(qMin(gain->width(), 32767));
    intHeightGain = qint16(qMin(gain->height(), 32767));
    m_pickListWide = false;
    shareWidthWithLines();
    // Where the lines are in view (or come into view as the window shows), the grid's first layout at
    // this size measures what its rows need and decides again, before the user works in it.
    m_linesShareHeld = VSIndexMain->currentTab() != currentListTab;
    updateControls();
    if (m_linesShareHeld)
        widenForLinesOnce();
}

void frmListMain::updateControls()
{
    sharePickListWidth();
    for (QWidget* control : std::initializer_list<QWidget*>{
             &finder->grdPickList(), fraPickListControls, &finder->lblPickListSort(),
             &finder->cboPickListSort(), &finder->lblPickListFind(), &finder->txtPickListFind()})
        control->setVisible(m_pickListShown);
    fraGroupFields->setVisible(m_groupFieldsShown);
    txtListDate->setVisible(!m_listPosted);
    // The range button reads "End", in dark red and bold, while a block is open.
    if (m_rangeCaptionChanged) {
        const bool blockOpen = lngRangeStartLine != 0;
        cmdRange->setText(blockOpen ? QStringLiteral("End") : QStringLiteral("Start"));
        QPalette palette = cmdRange->palette();
        palette.setColor(QPalette::ButtonText, blockOpen ? QColor(192, 0, 0) : QColor(Qt::black));
        cmdRange->setPalette(palette);
        QFont font = cmdRange->font();
        font.setBold(blockOpen);
        cmdRange->setFont(font);
    }
}

int frmListMain::linesGridWidthWanted() const
{
    // A grid not laid out yet has no header of its own width: its hint stands for it.
    const QHeaderView* rowHeads = grdLists->verticalHeader();
    int wanted = 2 * grdLists->frameWidth() + grdLists->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    if (!rowHeads->isHidden())
        wanted += m_linesChrome >= 0 ? rowHeads->width() : rowHeads->sizeHint().width();
    // No list read yet (the window opened on another tab): the columns as they are drawn.
    return wanted + (grdLists->columnCount() > 0 ? grdLists->wholeColumnsWidth() : linesGridDesignWidth());
}

int frmListMain::linesChrome() const
{
    if (m_linesChrome >= 0)
        return m_linesChrome;
    // Not laid out yet (the window opened on another tab): the tab's frame, the page's margins and the
    // line commands beside the grid, as the layouts will place them.
    const QWidget* page = VSIndexMain->widget(currentListTab);
    const QMargins margins = page->layout()->contentsMargins();
    const QWidget* lines = grdLists->parentWidget();
    return 2 * VSIndexMain->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, VSIndexMain) +
           margins.left() + margins.right() + lines->layout()->spacing() +
           lines->findChild<QWidget*>(QStringLiteral("fraLineCommands"))->sizeHint().width();
}

void frmListMain::shareWidthWithLines()
{
    // The tabs and the pick list share the window's width: at the design size the tabs show the lines
    // grid at its designed column widths, which the fonts may make too narrow, so a wider window gives
    // the grid what it lacks first and the pick list the rest. The share is decided as the window is
    // sized and holds on every tab, whatever the grid shows later (another list, a cell being typed),
    // so that the tabs and the grid's columns stay where they are while the user works.
    const int bodyWidth = width() - 2 * sideMargin - bodySpacing;
    const int pickList = ui::twipsToPixels(qMin(pickListNormalWidth + intWidthGain, 32767));
    m_linesLacking = std::max(0, linesGridWidthWanted() - (bodyWidth - pickList - linesChrome()));
    m_linesShare = std::min(m_linesLacking, std::max(0, ui::twipsToPixels(intWidthGain)));
}

void frmListMain::widenForLinesOnce()
{
    // Once, as the window first stands on screen with its lines measured (or, opened on another tab,
    // their columns as they are drawn): it widens by what the lines lack beside the pick list's full
    // width, as far as the workspace allows, so that its resize gives the lines their share and leaves
    // the pick list its width. A window resized meanwhile keeps the size it was given.
    if (!subWindow() || !subWindow()->isVisible() || !std::exchange(m_widenForLines, false))
        return;
    const QSize asked = subWindow()->size();
    QTimer::singleShot(0, this, [this, asked] {
        if (subWindow() && subWindow()->size() == asked)
            shell::widenBy(*this, m_linesLacking);
    });
}

void frmListMain::sharePickListWidth()
{
    // The wide pick list covers the tabs as it did.
    const int pickListWidth = (m_pickListWide ? pickListWideWidth : pickListNormalWidth) + intWidthGain;
    fraPickListGrid->setFixedWidth(ui::twipsToPixels(qMin(pickListWidth, 32767)) -
                                   (m_pickListWide ? 0 : m_linesShare));
}

void frmListMain::linesGridResized()
{
    if (!grdLists->isVisible())
        return;
    m_linesChrome = VSIndexMain->width() - grdLists->width();
    if (std::exchange(m_linesShareHeld, true))
        return;
    // The grid's first layout at the window's new size: the rows on screen, which the grid's columns
    // are measured by, are known.
    shareWidthWithLines();
    sharePickListWidth();
    widenForLinesOnce();
}

void frmListMain::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    if (!childAt(event->position().toPoint()))
        shell::returnToDesignSize(*this, designSize);
}

} // namespace vesk::lists
