// The list processing window's tabs and the windows it opens: the item window from the pick list, the
// list type settings, New List Options and the options windows of the list processes, with what the
// Block Functions, Process Now and Process Setups tabs need of the window.

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/PickListSortCombo.h"
#include "lists/RelatedWindows.h"
#include "lists/core/ListTypes.h"
#include "lists/core/ListWindowSettings.h"
#include "lists/core/ProcessSetups.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/KeyHandling.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

namespace vesk::lists {

namespace {

// The entry-settings row each tab makes current when it is chosen (it carries the tab's help text).
const char* const tabSettingNames[] = {"vsiCurrentList", "vsiLineControls", "vsiProcessNow",
                                       "vsiProcessSetups"};
constexpr int currentListTab = 0;
constexpr int processSetupsTab = 3;

} // namespace

void frmListMain::connectHandlers()
{
    ui::on(this, cmdToolBarNew, &QPushButton::clicked, &frmListMain::cmdToolBarNew_Click);
    ui::on(this, cmdToolBarPrint, &QPushButton::clicked, &frmListMain::cmdToolBarPrint_Click);
    ui::on(this, cmdListSetup, &QPushButton::clicked, &frmListMain::cmdListSetup_Click);
    ui::on(this, cmdListView, &QPushButton::clicked, &frmListMain::cmdListView_Click);
    ui::on(this, cmdHelp(0), &QPushButton::clicked, &frmListMain::cmdHelp_Click);
    ui::on(this, cmdExit(0), &QPushButton::clicked, &frmListMain::cmdExit_Click);
    cmdPost.forEach([this](int index, QPushButton* button) {
        ui::on(this, button, &QPushButton::clicked, [this, index] { cmdPost_Click(index); });
    });
    ui::on(this, VSIndexMain, &ui::TabStrip::clicked, [this] {
        // The line being typed is stored when its tab gives way; refused, the user is taken back to it.
        if (VSIndexMain->currentTab() != currentListTab &&
            !grdLists->leaveEditedRow(ui::RecordAction::Update)) {
            VSIndexMain->setCurrentTab(currentListTab);
            return;
        }
        VSIndexMain_Switch(VSIndexMain->currentTab());
        VSIndexMain_Click();
    });

    ui::on(this, &finder->cboPickListSort(), &ui::ComboBox::clicked, &frmListMain::cboPickListSort_Click);
    ui::on(this, &finder->cmdPickListEdit(), &QPushButton::clicked, &frmListMain::cmdPickListEdit_Click);
    ui::on(this, cmdPickListInsert, &QPushButton::clicked, &frmListMain::cmdPickListInsert_Click);
    ui::on(this, cmdPickListSize, &QPushButton::clicked, &frmListMain::cmdPickListSize_Click);
    ui::on(this, &finder->grdPickList(), &ui::DataGrid::DblClick, &frmListMain::grdPickList_DblClick);
    ui::TextBox* find = &finder->txtPickListFind();
    ui::onKeyDown(find, [this](int& keyCode, int shift) {
        runHandler([&] { txtPickListFind_KeyDown(keyCode, shift); });
    });
    ui::onKeyPress(find, [this](int& keyAscii) { runHandler([&] { txtPickListFind_KeyPress(keyAscii); }); });
    ui::onKeyUp(find, [this](int& keyCode, int shift) {
        runHandler([&] { txtPickListFind_KeyUp(keyCode, shift); });
    });
    ui::onGotFocus(find, [this] { runHandler([this] { txtPickListFind_GotFocus(); }); });
    find->installEventFilter(this);
    finder->grdPickList().installEventFilter(this);

    ui::on(this, datListHeaders, &ui::DataControl::Reposition, &frmListMain::datListHeaders_Reposition);
    // The line being typed belongs to the list being left or stored: it goes into its row first, or the
    // list stays where it is with the line as the user left it.
    datListHeaders->setValidator([this](ui::RecordAction action) {
        return grdLists->leaveRow(action) && datListHeaders_Validate(action);
    });
    // Closing the window stores what the user typed into the header, whatever the header's rules say,
    // and the line being typed as leaving it stores it: a line the database refuses keeps the window
    // open with the line as the user left it.
    setRecordValidator([this](ui::RecordAction action) {
        if (!grdLists->leaveRow(action))
            return false;
        saveHeaderPassingErrors();
        return true;
    });
    chk.forEach([this](int index, QCheckBox* box) {
        ui::on(this, box, &QCheckBox::clicked, [this, index] { chk_Click(index); });
    });
    auto focusHandler = [this](void (frmListMain::*handler)()) {
        return [this, handler] { runHandler([this, handler] { (this->*handler)(); }); };
    };
    ui::onGotFocus(txtListTitle, focusHandler(&frmListMain::txtListTitle_GotFocus));
    ui::onGotFocus(txtListID, focusHandler(&frmListMain::txtListID_GotFocus));
    ui::onGotFocus(txtListDate, focusHandler(&frmListMain::txtListDate_GotFocus));
    ui::onLostFocus(txtListDate, focusHandler(&frmListMain::txtListDate_LostFocus));
    connectHeaderBoxes();
    ui::onGotFocus(txtListReportClass, focusHandler(&frmListMain::txtListReportClass_GotFocus));
    ui::onLostFocus(txtListReportClass, focusHandler(&frmListMain::txtListReportClass_LostFocus));
    ui::onKeyUp(txtListReportClass, [this](int& keyCode, int shift) {
        runHandler([&] { txtListReportClass_KeyUp(keyCode, shift); });
    });
    for (int index : {0, 1, 2}) {
        ui::onGotFocus(txtList(index),
                       [this, index] { runHandler([this, index] { txtList_GotFocus(index); }); });
        ui::onLostFocus(txtList(index),
                        [this, index] { runHandler([this, index] { txtList_LostFocus(index); }); });
        ui::onKeyUp(txtList(index), [this, index](int& keyCode, int shift) {
            runHandler([&] { txtList_KeyUp(index, keyCode, shift); });
        });
    }

    ui::onGotFocus(txtProcessName, focusHandler(&frmListMain::txtProcessName_GotFocus));
    ui::on(this, datProcess, &ui::DataControl::Reposition, &frmListMain::datProcess_Reposition);
    connectProcessHandlers();

    connectLineHandlers();
    connectBlockHandlers();
}

bool frmListMain::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &finder->txtPickListFind() && event->type() == QEvent::MouseButtonDblClick)
        runHandler([this] { txtPickListFind_DblClick(); });
    if (watched == grdLists && event->type() == QEvent::Resize)
        linesGridResized();
    // The row the finder stands on stays in sight when its panel gets lower (the Cancel Insert button
    // showing, the window made lower).
    // Once the grid has laid out its rows at the new height.
    if (watched == &finder->grdPickList() && event->type() == QEvent::Resize)
        QTimer::singleShot(0, &finder->grdPickList(), [&pickList = finder->grdPickList()] {
            if (pickList.currentIndex().isValid())
                pickList.scrollTo(pickList.currentIndex());
        });
    return Form::eventFilter(watched, event);
}

void frmListMain::EditPickListItem()
{
    const ui::Hourglass wait;
    const QString item = finder->datPickList().recordset().value(u"Record Number").toText();
    showRelatedWindow(ItemMainWindow, [&item](ui::Form& window) {
        setCarrier(window, QStringLiteral("lblCallingItem"), item);
        window.setTag(QStringLiteral("frmListMain"));
    });
}

bool frmListMain::OpenRelatedWindow(const QString& strWindowCaption)
{
    qint16 refused = 0;
    shell::CheckWindowAllowed(strWindowCaption, refused);
    if (refused == -1)
        return false;
    // From here every failure is passed over: the window opens even when there was nothing to save.
    try {
        saveHeaderPassingErrors();
        if (datLists->recordset().isOpen())
            datLists->storeRecord();
    } catch (const RuntimeError&) {
    }
    try {
        if (strWindowCaption == u"List Processing Setup Options") {
            const QString type = txtListType->text();
            return showRelatedWindow(ListSetupOptions, [&type](ui::Form& window) { window.setTag(type); });
        }
        if (strWindowCaption == u"New List Options") {
            const db::Recordset& headers = datListHeaders->recordset();
            const QString tag = headers.isOpen() && headers.recordCount() >= 1
                                    ? QString::number(currentListCounter())
                                    : QStringLiteral("0");
            // The new list is of the current list's type unless the user chooses another: a copy of a
            // count is a count, as a list made from the list selection window is of the type it shows.
            if (onHeader())
                if (const std::optional<qint16> importance =
                        listTypeImportance(shell::session().dbCompany, txtListType->text()))
                    StoreNewListImportance(shell::session().dbCompany, *importance);
            // The list window gives way to New List Options, which opens it again on the list it makes; it
            // stays where New List Options is not there to take over.
            if (!showRelatedWindow(NewListOptions, [&tag](ui::Form& window) { window.setTag(tag); }))
                return false;
            Unload(ui::UnloadMode::Code);
            return true;
        }
    } catch (const RuntimeError&) {
    }
    return false;
}

void frmListMain::cmdToolBarNew_Click()
{
    cmdCancelAdd->hide();
    OpenRelatedWindow(QStringLiteral("New List Options"));
}

void frmListMain::cmdListSetup_Click()
{
    OpenRelatedWindow(QStringLiteral("List Processing Setup Options"));
}

void frmListMain::cmdToolBarPrint_Click()
{
    db::Recordset setup =
        FindOrCreateImmediateSetup(shell::session().dbCompany, QStringLiteral("List Print Immediate"));
    const QString number = setup.value(u"Number").toText();
    const QString combo = txtCombo->text();
    showRelatedWindow(ListPrintOptions, [&](ui::Form& window) {
        window.setTag(number);
        setCarrier(window, QStringLiteral("lblCurrentID"), combo);
    });
}

void frmListMain::VSIndexMain_Switch(int newTab)
{
    if (newTab == processSetupsTab)
        txtProcessName_GotFocus();
}

bool frmListMain::showHandedOverNewList()
{
    if (tag() != u"New List Options")
        return false;
    // The tab's Click runs as the user's choice of it would, on the lists as they were read: the new list
    // is not among them yet. It is taken afterwards, as the window's Activate reads the lists again.
    if (VSIndexMain->currentTab() != currentListTab) {
        const QString handedOver = tag();
        setTag(QString());
        VSIndexMain->setCurrentTab(currentListTab);
        setTag(handedOver);
    }
    return true;
}

void frmListMain::VSIndexMain_Click()
{
    const int tab = VSIndexMain->currentTab();
    if (tab < 0 || tab > processSetupsTab)
        return;
    EnsureListWindowSetting(QString::fromUtf8(tabSettingNames[tab]));
    shell::Session& s = shell::session();
    switch (tab) {
    case 0:
        ui::setHelpContextId(VSIndexMain, helpContextOfTab());
        s.strPickListContext = QStringLiteral("VSIndex");
        finders::FillPickListSortCombo(*finder, finders::FinderWindow::ListProcessing,
                                       QStringLiteral("txtListTitle"));
        break;
    case 1:
        ui::setHelpContextId(VSIndexMain, helpContextOfTab());
        takePendingList();
        LoadLineControls();
        break;
    case 2:
        ui::setHelpContextId(VSIndexMain, helpContextOfTab());
        // The tab posts and unposts the current list: a list chosen in another window is taken first.
        takePendingList();
        s.strPickListContext = QStringLiteral("VSIndex");
        break;
    default:
        SetProcessPickList();
        SetProcessHelpContext();
        break;
    }
}

void frmListMain::SetProcessPickList()
{
    finders::EnsureEntrySetting(QStringLiteral("36.txtProcessName"));
    const int sort = rememberedPickListSort();
    ui::ComboBox& sorts = finder->cboPickListSort();
    if (sort >= 0 && sort < sorts.count())
        sorts.setListIndex(sort);
    refreshProcessSetups(
        QStringLiteral("SELECT DISTINCTROW [General Setups].*, [List Process Types].[Name] FROM "
                       "[General Setups] LEFT JOIN [List Process Types] ON [General "
                       "Setups].[Process] = [List Process Types].Number WHERE [General "
                       "Setups].Type = 'Process' ORDER BY ") +
        (sort == 1 ? QStringLiteral("[General Setups].Number") : QStringLiteral("Setup")));
    if (datProcess->recordset().recordCount() == 0) {
        AddProcessSetup(datProcess->recordset());
        datProcess->repositioned();
    }
    if (lngLastProcessNumber > 0)
        datProcess->findFirst(QStringLiteral("[Number] = ") + QString::number(lngLastProcessNumber));
}

void frmListMain::refreshProcessSetups(const QString& sql)
{
    try {
        datProcess->UpdateRecord();
    } catch (const RuntimeError&) {
    }
    datProcess->setRecordSource(sql);
    datProcess->refresh();
}

void frmListMain::datProcess_Reposition()
{
    const int code = txtProcessType->text().toInt();
    const QString position =
        code >= 0 && code < processCodeCount ? strProcessTypes[std::size_t(code)] : QString();
    cboProcessType->setListIndex(position.toInt());
}

void frmListMain::SetProcessHelpContext()
{
    if (const ui::HelpTopic context = processTypeHelpContext(cboProcessType->currentText());
        !context.isNone())
        ui::setHelpContextId(VSIndexMain, context);
}

void frmListMain::txtProcessName_GotFocus()
{
    blnSkipPickListRebuild = true;
    shell::session().strPickListContext = QStringLiteral("txtProcessName");
    EnsureListWindowSetting(QStringLiteral("txtProcessName"));
    ui::ComboBox& sorts = finder->cboPickListSort();
    sorts.clear();
    sorts.addItems({QStringLiteral("Process Name"), QStringLiteral("Process Number")});
    const int sort = rememberedPickListSort();
    sorts.setListIndex(sort >= 0 && sort < sorts.count() ? sort : 0);
    cmdCancelAdd->hide();
}

} // namespace vesk::lists
