#include "shell/frmMainMenuMDI.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/MenuBarKeys.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/core/Services.h"
#include "shell/MainWindowPlace.h"
#include "shell/WindowOpener.h"
#include "shell/core/CompanyJob.h"
#include "shell/frmMDIArtPanel.h"
#include "shell/frmSplash.h"

namespace vesk::shell {

namespace {

const char* const HelpProperty = "helpContextId";
// The main window's own help topic, which F1 opens when no window of the workspace has one.
constexpr int MainWindowHelp = 10;

// The list type code of each entry of the Worklists menu's "Enter" entries; the separator has none.
QString listCodeOfEntry(int index)
{
    static const std::map<int, const char*> codes{{0, "OH"}, {1, "RE"}, {2, "SS"}, {4, "PR"}, {5, "PO"},
                                                  {6, "QU"}, {7, "RQ"}, {8, "TS"}, {9, "WS"}};
    const auto found = codes.find(index);
    return found == codes.end() ? QString() : QString::fromLatin1(found->second);
}

// A menu entry as the user reads it, without its access key marker and its trailing dots: "&Vendors
// And Customers..." reads "Vendors And Customers". "&&" is how a caption shows an ampersand.
QString menuEntryName(const QString& caption)
{
    QString name;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] != u'&')
            name += caption[i];
        else if (i + 1 < caption.size() && caption[i + 1] == u'&')
            name += caption[++i];
    }
    while (name.endsWith(u'.'))
        name.chop(1);
    return name.trimmed();
}

// What the user chose, as the program's messages name menu choices: "Items > Supporting > Vendors And
// Customers".
QString chosenEntryName(const QAction* entry)
{
    QStringList names{menuEntryName(entry->text())};
    for (auto* menu = qobject_cast<const QMenu*>(entry->parent()); menu;
         menu = qobject_cast<const QMenu*>(menu->parent()))
        names.prepend(menuEntryName(menu->title()));
    return names.join(QStringLiteral(" > "));
}

bool untouchedByWindowCommands(const QWidget* form)
{
    return form->windowTitle() == u"Vesk Main Menu" || form->windowTitle() == u"Vesk Logo";
}

QList<QPointer<ui::Form>> guarded(const QList<ui::Form*>& forms)
{
    QList<QPointer<ui::Form>> guarded;
    for (ui::Form* form : forms)
        guarded << QPointer<ui::Form>(form);
    return guarded;
}

} // namespace

frmMainMenuMDI::frmMainMenuMDI(QString programFolder, QWidget* parent)
    : QMainWindow(parent), m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("frmMainMenuMDI"));
    setWindowTitle(QStringLiteral("Vesk Main Menu"));
    // The windows inside inherit it: F1 on the welcome panel opens it too, as the panel promises.
    ui::setHelpContextId(this, MainWindowHelp);
    m_workspace = new ui::Workspace(this);
    m_workspace->setObjectName(QStringLiteral("workspace"));
    setCentralWidget(m_workspace);
    m_workspace->installEventFilter(this);

    auto* caption = new QLabel(QStringLiteral(" Active Company:  "), this);
    statusBar()->addWidget(caption);
    QLabel* company =
        lblUsersActive.add(1, new QLabel(QStringLiteral("Opening and upgrading database . . ."), this));
    statusBar()->addWidget(company, 1);

    buildMenus();
    ui::enableMenuBarKeys(*menuBar());
    placeMainWindow(*this, m_programFolder);
    MDIForm_Load();
}

frmMainMenuMDI::~frmMainMenuMDI() = default;

QMenu* frmMainMenuMDI::addMenu(const char* caption, const char* control, ui::HelpTopic help)
{
    QMenu* menu = menuBar()->addMenu(QString::fromUtf8(caption));
    menu->setObjectName(QString::fromLatin1(control));
    menu->menuAction()->setObjectName(QString::fromLatin1(control));
    menu->setProperty(HelpProperty, help.number());
    menu->installEventFilter(this);
    m_entries[QString::fromLatin1(control)] = menu->menuAction();
    return menu;
}

QAction* frmMainMenuMDI::addEntry(QMenu* menu, const Entry& entry)
{
    QAction* action = menu->addAction(QString::fromUtf8(entry.caption));
    action->setObjectName(QString::fromLatin1(entry.control));
    action->setProperty(HelpProperty, entry.help.number());
    m_entries[QString::fromLatin1(entry.control)] = action;
    return action;
}

void frmMainMenuMDI::addSeparator(QMenu* menu, const char* control)
{
    QAction* separator = menu->addSeparator();
    separator->setObjectName(QString::fromLatin1(control));
    m_entries[QString::fromLatin1(control)] = separator;
}

QAction* frmMainMenuMDI::menuEntry(const QString& controlName) const
{
    const auto found = m_entries.find(controlName);
    return found == m_entries.end() ? nullptr : found->second;
}

void frmMainMenuMDI::buildMenus()
{
    auto opens = [this](QAction* action, const char* caption, Value argument = Value(QString())) {
        const QString windowCaption = QString::fromUtf8(caption);
        const QString chosen = chosenEntryName(action);
        connect(action, &QAction::triggered, this,
                [windowCaption, argument, chosen] { OpenWindowByCaption(windowCaption, argument, chosen); });
    };
    auto help = [this](QAction* action, ui::HelpTopic topic) {
        connect(action, &QAction::triggered, this, [topic] { ShowHelpContext(topic); });
    };

    QMenu* start = addMenu("&Start", "mnuStart", 11000);
    opens(addEntry(start, {"&Startup Navigator", "mnuStartup", 11000}), "Vesk Foodservice Startup Navigator");
    connect(addEntry(start, {"&Quit", "mnuQuit"}), &QAction::triggered, this, &frmMainMenuMDI::mnuExit_Click);

    QMenu* lists = addMenu("&Worklists", "mnuLists", 50000);
    opens(addEntry(lists, {"&Enter Any Activity...", "mnuLists_ListProcessing", 50090}),
          "List Processing Window");
    addSeparator(lists, "mnuLists_Sep");
    const char* const enter[] = {"Enter Stock On &Hand...", "Enter &Items Received...",
                                 "Enter &Sales...",         nullptr,
                                 "Enter &Production...",    "Enter Purchase &Orders...",
                                 "Enter &Quotes...",        "Enter &Requisitions...",
                                 "Enter &Transfers...",     "Enter &Waste..."};
    for (int index = 0; index < 10; ++index) {
        const QString control = QStringLiteral("mnuLists_Enter(%1)").arg(index);
        if (!enter[index]) {
            addSeparator(lists, control.toLatin1().constData());
            continue;
        }
        const QByteArray name = control.toLatin1();
        QAction* action = addEntry(lists, {enter[index], name.constData(), 50100});
        connect(action, &QAction::triggered, this, [this, index] { mnuLists_Enter_Click(index); });
    }
    addSeparator(lists, "mnuLists_Sep2");
    opens(addEntry(lists, {"&List Process Setups...", "mnuLists_MultiListFunctions", 50000}),
          "Multi List Processes");

    QMenu* reports = addMenu("&Reports", "mnuReports", {});
    opens(addEntry(reports, {"&Activity...", "mnuReports_Activity"}), "Activity Reports Setup Window");
    opens(addEntry(reports, {"&File Listings...", "mnuReports_Listings"}),
          "Print File Listings Setup Window");
    opens(addEntry(reports, {"Key &Ratio Setups...", "mnuReports_Key_Ratios"}), "Key Ratios Setup Window");

    QMenu* items = addMenu("&Items", "mnuItems", 40003);
    opens(addEntry(items, {"&Main...", "mnuItems_Items", 40003}), "Item Main Window");
    opens(addEntry(items, {"&Recipes...", "mnuItems_Recipes", 40100}), "Item Recipe Window");
    opens(addEntry(items, {"&Statistics...", "mnuItems_Statistics"}), "Item Statistics Window");
    opens(addEntry(items, {"&Extras...", "mnuItems_Extras"}), "Item Extras Window");
    QMenu* support = items->addMenu(QStringLiteral("S&upporting..."));
    support->setObjectName(QStringLiteral("mnuSupport"));
    support->menuAction()->setObjectName(QStringLiteral("mnuSupport"));
    support->installEventFilter(this);
    m_entries[QStringLiteral("mnuSupport")] = support->menuAction();
    const struct {
        Entry entry;
        int tab;
    } supporting[] = {
        {{"Report &Classes...", "mnuItems_ReportClasses", 20006}, 0},
        {{"&Stock Classes...", "mnuItems_StockClasses", 20006}, 1},
        {{"&Product Classes...", "mnuItems_ProductClasses", 20006}, 2},
        {{"&Locations...", "mnuItems_Locations", 20006}, 3},
        {{"Unit &Names...", "mnuItems_UnitNames", 20008}, 4},
        {{"&Measures...", "mnuItems_UseUnits", 20009}, 5},
        {{"Preference &Ranks...", "mnuItems_PrefRanks", 20010}, 11},
        {{"P&eriod Types...", "mnuItems_PeriodTypes", 20006}, 6},
        {{"&Time Periods...", "mnuItems_TimePeriods", 20011}, 7},
        {{"&Vendors And Customers...", "mnuItems_NameAddr", 20007}, 8},
        {{"Chart &Of Accounts...", "mnuItems_ChartOfAccts", 20012}, 9},
        {{"POS Links...", "mnuItems_POSRegTypes", 20013}, 10},
    };
    for (const auto& row : supporting)
        opens(addEntry(support, row.entry), "Item Supporting Files", Value(qint16(row.tab)));

    QMenu* files = addMenu("&Files", "mnuFiles", {});
    opens(addEntry(files, {"&Backup...", "mnuFiles_Backup", 70000}), "Backup, Copy and Archive Window",
          Value(qint16(0)));
    opens(addEntry(files, {"&Archive...", "mnuFiles_Purge"}), "Backup, Copy and Archive Window",
          Value(qint16(1)));
    opens(addEntry(files, {"&Repair...", "mnuFiles_ReinstateArchive"}), "Backup, Copy and Archive Window",
          Value(qint16(2)));

    // "Se&tup" rather than "&Setup": Alt+S belongs to the Start menu.
    QMenu* setup = addMenu("Se&tup", "mnuSetup", 20002);
    opens(addEntry(setup, {"&User's Companies...", "mnuSetup_Companies", 20004}), "Vesk Program Setup Window",
          Value(qint16(0)));
    opens(addEntry(setup, {"&Program-Wide Options...", "mnuSetup_Numbers"}), "Vesk Program Setup Window",
          Value(qint16(1)));
    // The two import entries stay unavailable, shown greyed out.
    QAction* dos = addEntry(setup, {"&Import Vesk for DOS Data...", "mnuFiles_ConvertULAX"});
    opens(dos, "Vesk Program Setup Window", Value(qint16(4)));
    dos->setEnabled(false);
    QAction* qem = addEntry(setup, {"Import QEM &Data...", "mnuFiles_ImportQEM"});
    opens(qem, "Import from QEM", Value(qint16(4)));
    qem->setEnabled(false);

    QMenu* window = addMenu("Wi&ndow", "mnu_Window", 11010);
    connect(addEntry(window, {"&Arrange All", "mnuArrange_All", 11010}), &QAction::triggered, this,
            &frmMainMenuMDI::mnuArrange_All_Click);
    connect(addEntry(window, {"&Minimize All", "mnu_Minimize_All", 11010}), &QAction::triggered, this,
            &frmMainMenuMDI::mnu_Minimize_All_Click);
    connect(addEntry(window, {"&Close All", "mnu_Close_All", 11010}), &QAction::triggered, this,
            &frmMainMenuMDI::mnu_Close_All_Click);

    QMenu* helpMenu = addMenu("&Help", "mnuHelp", {});
    help(addEntry(helpMenu, {"&Help...", "mnuHelp_Help"}), 10);
    opens(addEntry(helpMenu, {"&About...", "mnuHelp_About"}), "About Vesk for Windows");
    help(addEntry(helpMenu, {"&Introduction...", "mnuHelp_Introduction"}), 100);
    addSeparator(helpMenu, "mnuHelp_Sep");
    help(addEntry(helpMenu, {"&Startup Worksheets...", "mnuHelp_Startup", 1}), 10001);
    help(addEntry(helpMenu, {"&Tutorial...", "mnuHelp_Tutorial"}), 1000);
    help(addEntry(helpMenu, {"&Setup Instructions...", "mnuHelp_Reference", 20002}), 20002);
    help(addEntry(helpMenu, {"&Troubleshooting...", "mnuHelp_TroubleShootInstructions"}), 60070);
    help(addEntry(helpMenu, {"R&eadme...", "mnu_Readme"}), 20);

    QAction* exit = menuBar()->addAction(QStringLiteral("&Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    m_entries[QStringLiteral("mnuExit")] = exit;
    connect(exit, &QAction::triggered, this, &frmMainMenuMDI::mnuExit_Click);
}

bool frmMainMenuMDI::eventFilter(QObject* watched, QEvent* event)
{
    // The workspace takes its new size after the main window's: the panels are placed again then.
    if (watched == m_workspace && event->type() == QEvent::Resize)
        MDIForm_Resize();
    // F1 on a highlighted menu entry opens its help topic, else the menu's.
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_F1) {
        if (auto* menu = qobject_cast<QMenu*>(watched)) {
            int topic = menu->property(HelpProperty).toInt();
            if (QAction* active = menu->activeAction(); active && active->property(HelpProperty).toInt() > 0)
                topic = active->property(HelpProperty).toInt();
            if (topic > 0) {
                ui::showHelpContext(topic);
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMainMenuMDI::keyPressEvent(QKeyEvent* event)
{
    // F1 that no window of the workspace took, with the focus on the frame or the empty workspace.
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        ShowHelpContext(MainWindowHelp);
        return;
    }
    QMainWindow::keyPressEvent(event);
}

void frmMainMenuMDI::MDIForm_Load()
{
    frmMDIArtPanel::instance().Show();
    frmSplash::instance().Show();
}

void frmMainMenuMDI::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_activated) {
        m_activated = true;
        // The start-up runs once the window is up, as the first activation.
        QTimer::singleShot(0, this, &frmMainMenuMDI::MDIForm_Activate);
    }
}

void frmMainMenuMDI::MDIForm_Activate()
{
    if (m_startedUp)
        return;
    if (!startUp())
        Q_EMIT endedByStartup();
}

bool frmMainMenuMDI::startUp()
{
    // Once per run: the company it opened is held by this program.
    if (m_startedUp)
        return !m_ended;
    m_activated = true;
    m_startedUp = true;
    if (RunStartup(m_programFolder, *this, m_buildSample) == StartupOutcome::EndProgram) {
        m_ended = true;
        m_closing = true;
        close();
        return false;
    }
    return true;
}

void frmMainMenuMDI::showActiveCompany(const QString& caption)
{
    lblUsersActive(1)->setText(caption);
}

// Shown now: the start-up runs before the event loop has painted the window. Only the window system's
// events are handled here, never the user's.
void frmMainMenuMDI::showWork(const QString& text)
{
    showActiveCompany(text);
    ui::letPendingEventsRun();
}

// The process window in the workspace, which shows itself only when a renewal begins.
Progress* frmMainMenuMDI::openingProgress()
{
    return &m_openingProgress;
}

void frmMainMenuMDI::showSupportLine(const QString& text)
{
    frmSplash::instance().Label1(4)->setText(text);
}

void frmMainMenuMDI::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    MDIForm_Resize();
}

void frmMainMenuMDI::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange)
        MDIForm_Resize();
}

void frmMainMenuMDI::MDIForm_Resize()
{
    int width = ui::pixelsToTwips(frameGeometry().width());
    int height = ui::pixelsToTwips(frameGeometry().height());
    if ((isMaximized() || isMinimized()) && screen()) {
        width = ui::pixelsToTwips(screen()->geometry().width());
        height = ui::pixelsToTwips(screen()->geometry().height());
    }
    const int ownHeight = ui::pixelsToTwips(frameGeometry().height());
    if (frmSplash* splash = frmSplash::loadedInstance(); splash && splash->subWindow())
        splash->moveTwips((width - ui::pixelsToTwips(splash->subWindow()->width())) / 2, (height - 7200) / 2);
    frmMDIArtPanel& art = frmMDIArtPanel::instance();
    if (!art.subWindow())
        art.Show();
    // Its top as the main window's height puts it, never so low that the status bar cuts it off.
    const int lowestTop = ui::pixelsToTwips(m_workspace->contentsRect().height() - art.subWindow()->height());
    art.moveTwips((width - ui::pixelsToTwips(art.subWindow()->width())) / 2,
                  std::max(0, std::min(ownHeight - 3440, lowestTop)));
    art.subWindow()->show();
    art.subWindow()->lower();
}

void frmMainMenuMDI::mnuLists_Enter_Click(int index)
{
    const QAction* entry = menuEntry(QStringLiteral("mnuLists_Enter(%1)").arg(index));
    OpenWindowByCaption(QStringLiteral("List Selection Window"), Value(listCodeOfEntry(index)),
                        entry ? chosenEntryName(entry) : QString());
}

void frmMainMenuMDI::mnuArrange_All_Click()
{
    try {
        // Events run between the windows, so a window may close itself before its turn.
        const QList<QPointer<ui::Form>> forms = guarded(m_workspace->forms());
        qint16 k = 0;
        for (const QPointer<ui::Form>& form : forms) {
            if (!form || untouchedByWindowCommands(form) || !form->subWindow())
                continue;
            ui::letPendingEventsRun();
            if (!form || !form->subWindow())
                continue;
            form->subWindow()->showNormal();
            form->moveTwips(k * 300, k * 300);
            ui::letPendingEventsRun();
            ++k;
        }
    } catch (const RuntimeError&) {
        // The command stops at the first window it cannot arrange, without a word.
    }
}

void frmMainMenuMDI::mnu_Minimize_All_Click()
{
    // The windows as they were when the command began; one that closes itself meanwhile (a window
    // that lives only while it is active) is passed over.
    const QList<QPointer<ui::Form>> forms = guarded(m_workspace->forms());
    try {
        for (const QPointer<ui::Form>& form : forms) {
            if (!form || untouchedByWindowCommands(form) || !form->subWindow())
                continue;
            form->subWindow()->showNormal();
            form->subWindow()->showMinimized();
        }
    } catch (const RuntimeError&) {
        // The command stops at the first window it cannot minimise, without a word.
    }
}

void frmMainMenuMDI::mnu_Close_All_Click()
{
    // A job's windows stay while it works: its progress window closed under it would leave it going on
    // unseen, with no stop button, and the viewer it waits for closed would end the wait unasked.
    if (refuseWhileCompanyJobRuns(QStringLiteral("close all windows")))
        return;
    const QList<QPointer<ui::Form>> forms = guarded(m_workspace->forms());
    try {
        // A window that refuses to close stays, and the others still close.
        for (qsizetype i = forms.size() - 1; i >= 0; --i)
            if (forms[i] && !untouchedByWindowCommands(forms[i]))
                forms[i]->Unload(ui::UnloadMode::Code);
    } catch (const RuntimeError&) {
        // A window whose closing steps fail ends the command there, without a word.
    }
}

namespace {

bool confirmExit()
{
    ui::beep();
    return ui::msgBox(QStringLiteral("You are about to exit Vesk.  Continue?"), ui::Buttons::OKCancel,
                      ui::Icon::Information, QStringLiteral("Main Menu Exit"),
                      ui::DefaultButton::Second) == ui::Answer::OK;
}

} // namespace

void frmMainMenuMDI::mnuExit_Click()
{
    if (refuseWhileCompanyJobRuns(QStringLiteral("exit Vesk")) || !confirmExit())
        return;
    ui::letPendingEventsRun();
    m_closing = true;
    close();
}

void frmMainMenuMDI::closeEvent(QCloseEvent* event)
{
    // A job at work on the company (an import waiting for the report viewer, a posting) ends first: the
    // windows and the company would close under it, and what it did would go untold. The user's close
    // of the frame asks as Exit does; Exit and the start-up have asked or decided.
    if (refuseWhileCompanyJobRuns(QStringLiteral("exit Vesk"))) {
        m_closing = false;
        event->ignore();
        return;
    }
    if (!m_closing && !confirmExit()) {
        event->ignore();
        return;
    }
    m_closing = false;
    if (!m_workspace->unloadAll(ui::UnloadMode::Code)) {
        event->ignore();
        return;
    }
    event->accept();
    rememberMainWindowPlace(*this, m_programFolder);
    if (m_endsProgram)
        QApplication::exit(m_ended ? 1 : 0);
}

} // namespace vesk::shell
