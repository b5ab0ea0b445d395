#include "companies/frmBackup.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "companies/CompaniesFinder.h"
#include "companies/core/BackupFiles.h"
#include "companies/core/CopyBackupFiles.h"
#include "companies/core/ExternalBackup.h"
#include "companies/core/ZipBackupFiles.h"
#include "finders/FinderRoom.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/HiddenRoom.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

constexpr shell::DesignSize designSize{8535, 5965};
constexpr FinderWidths finderWidths{.afterResize = 1935, .narrow = 1815, .wide = 8500};
constexpr ui::HelpTopic tabHelp[] = {ui::HelpTopic{70000}, ui::HelpTopic{70020}, ui::HelpTopic{70010}};
enum Tab { BackupRestore = 0, Archive = 1, Repair = 2 };
enum Function { Backup = 0, Restore = 1 };
enum Method { Copy = 0, Zip = 1, OutsideProgram = 2 };

// The file boxes' captions by the function, in the order of the boxes.
constexpr const char* fileCaptions[2][3] = {
    {"Allow the work file (Vesk.mdb) to be copied to a backup folder.",
     "Allow the settings file (VeskSys.mdb) to be copied to backup folder.",
     "Allow the archive file (VeskArc.mdb) to be copied to backup folder."},
    {"Allow the backup work file (Vesk.bak) to be restored to the work folder.",
     "Allow the settings file (VeskSys.mdb) to be copied and restored to the program folder.",
     "Allow the archive file (VeskArc.mdb) to be copied and restored  to the work folder."},
};
// The headings of the upper and the lower work-file panel by the function.
constexpr const char* panelHeadings[2][2] = {
    {"Folder of the Work File to be Backed Up (the file to be copied)",
     "Folder for the Work File Backup (where the backup copy will be made)"},
    {"Folder of the Backup File (to be copied to restore the work file)",
     "Folder where the Work File will be Restored"},
};

// The room the widest of its captions needs: a caption that changes with the function or the mode is
// never cut.
template <class Control> void reserveRoomFor(Control* control, std::initializer_list<const char*> captions)
{
    const QString shown = control->text();
    int width = 0;
    for (const char* caption : captions) {
        control->setText(QString::fromLatin1(caption));
        width = std::max(width, control->sizeHint().width());
    }
    control->setText(shown);
    control->setMinimumWidth(width);
}

const QString CompaniesByName = QStringLiteral("SELECT * FROM [User's Companies] ORDER BY [Company Name]");

QString textOf(const Value& value)
{
    return value.isNull() ? QString() : value.toText();
}

} // namespace

frmBackup::frmBackup(QWidget* parent)
    : Form(parent), datUsersCompanies(ui::named<ui::DataControl>(this, u"datUsersCompanies")),
      datSystemInfo(ui::named<ui::DataControl>(this, u"datSystemInfo"))
{
    setWindowTitle(QStringLiteral("Backup, Copy and Archive Window"));
    datUsersCompanies->hide();
    datSystemInfo->hide();
    finder = new CompaniesFinder(*this, finderWidths, this);

    VSIndex = ui::named<ui::TabStrip>(this, u"VSIndex");
    VSIndex->addTab(buildBackupTab(), QStringLiteral("&1 Backup / Restore"));
    VSIndex->addTab(buildArchiveTab(), QStringLiteral("&2 Archive"));
    VSIndex->addTab(buildRepairTab(), QStringLiteral("&3 Repair"));
    finder->setBesideTabs(VSIndex);

    auto* fraUsersActive =
        ui::named<QGroupBox>(this, u"fraUsersActive(0)", QStringLiteral("Selected User's Company:"));
    lblUsersActive =
        ui::named<QLabel>(fraUsersActive, u"lblUsersActive(0)", QStringLiteral("(Current Company)"));
    QFont bold = lblUsersActive->font();
    bold.setBold(true);
    lblUsersActive->setFont(bold);
    (new QVBoxLayout(fraUsersActive))->addWidget(lblUsersActive);
    datUsersCompanies->bind(lblUsersActive, QStringLiteral("Company Name"));

    auto* fraToolBar = ui::named<QWidget>(this, u"fraToolBar");
    cmdExecute = ui::clickable<QPushButton>(this, fraToolBar, u"cmdExecute", &frmBackup::cmdExecute_Click,
                                            QStringLiteral("&Run"));
    cmdToolBarHelp = ui::clickable<QPushButton>(this, fraToolBar, u"cmdToolBarHelp",
                                                &frmBackup::cmdToolBarHelp_Click, QStringLiteral("&Help"));
    cmdToolBarExit = ui::clickable<QPushButton>(this, fraToolBar, u"cmdToolBarExit",
                                                &frmBackup::cmdToolBarExit_Click, QStringLiteral("E&xit"));
    auto* tools = new QHBoxLayout(fraToolBar);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addStretch(1);
    tools->addWidget(cmdExecute);
    tools->addWidget(cmdToolBarHelp);
    tools->addWidget(cmdToolBarExit);

    auto* top = new QHBoxLayout;
    top->addWidget(fraUsersActive, 1);
    top->addWidget(fraToolBar);
    auto* right = new QVBoxLayout;
    right->addLayout(top);
    right->addWidget(VSIndex, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(finder);
    layout->addLayout(right, 1);

    for (int box = 0; box < 3; ++box)
        reserveRoomFor(chk(box), {fileCaptions[Backup][box], fileCaptions[Restore][box]});
    reserveRoomFor(lbl(12), {panelHeadings[Backup][0], panelHeadings[Restore][0]});
    reserveRoomFor(lbl(4), {panelHeadings[Backup][1], panelHeadings[Restore][1]});
    ui::keepRoomWhenHidden({SSPanel2});
    connectHandlers();
}

frmBackup::~frmBackup() = default;

QWidget* frmBackup::buildBackupTab()
{
    auto* page = ui::named<QWidget>(VSIndex, u"fraBackupRestore");
    auto* function = cbo.add(0, new ui::ComboBox(page));
    function->setToolTip(QStringLiteral("Select whether to backup or restore the database file."));
    QLayout* methodRow = buildMethodRow(page); // next in the tab order
    SSPanel2 = ui::named<QLabel>(
        page, u"SSPanel2",
        QStringLiteral("Warning:  Restoring makes the backup file the work file and the "
                       "old work file is renamed but not erased.  See the Help for details."));
    SSPanel2->setWordWrap(true);
    SSPanel2->setFrameShape(QFrame::Panel);

    // The file types' pages: the work file, and the archive file.
    auto* C1Tab1 = ui::named<ui::TabStrip>(page, u"C1Tab1");
    C1Tab1->setToolTip(QStringLiteral("Click on the tab of the file type to be backed up or restored."));
    auto* work = ui::named<QWidget>(C1Tab1, u"fraWorkFile");
    QCheckBox* workBox = chk.add(0, new QCheckBox(work));
    workBox->setToolTip(QStringLiteral("Check this box to allow the work file to be backed up or restored."));
    auto* workLayout = new QVBoxLayout(work);
    workLayout->addWidget(workBox);
    workLayout->addWidget(ui::named<QLabel>(work, u"Label2", QStringLiteral("Copy         Direction")));
    workLayout->addWidget(
        buildFolderPanel({.label = 12, .frame = 10, .box = 4, .browse = 4, .revert = 3, .save = 4}));
    workLayout->addWidget(
        buildFolderPanel({.label = 4, .frame = 0, .box = 0, .browse = 0, .revert = 0, .save = 5}));
    auto* layout = new QVBoxLayout(page);
    auto* functionRow = new QHBoxLayout;
    functionRow->addWidget(lbl.add(3, new QLabel(QStringLiteral("Function:"), page)));
    functionRow->addWidget(function, 1);
    layout->addLayout(functionRow);
    layout->addLayout(methodRow);
    layout->addWidget(SSPanel2);
    C1Tab1->addTab(work, QStringLiteral("&Work File"));
    C1Tab1->addTab(buildArchiveFilePage(C1Tab1), QStringLiteral("&Archive File"));
    layout->addWidget(C1Tab1);
    layout->addWidget(buildSettingsFilePanel());
    layout->addStretch(1);

    txtMainCopyPath = ui::named<ui::TextBox>(page, u"txtMainCopyPath");
    txtMainCopyPath->hide();
    datUsersCompanies->bind(txtMainCopyPath, QStringLiteral("Main Copy Path"));
    return page;
}

// How the files are copied: as they are, packed into zip archives, or by an outside backup program.
QLayout* frmBackup::buildMethodRow(QWidget* page)
{
    cboMethod = ui::named<ui::ComboBox>(page, u"cboMethod");
    cboMethod->setToolTip(QStringLiteral("Select whether the files are copied as they are, packed into zip "
                                         "archives (Vesk.zip), or handed to an outside backup program."));
    ui::ComboBox* program = cbo.add(1, new ui::ComboBox(page));
    program->setToolTip(QStringLiteral("Select the outside backup program."));
    lblBackupProgram = ui::named<QLabel>(page, u"lblBackupProgram", QStringLiteral("Program:"));
    auto* row = new QHBoxLayout;
    row->addWidget(ui::named<QLabel>(page, u"lblMethod", QStringLiteral("Method:")));
    row->addWidget(cboMethod, 1);
    row->addWidget(lblBackupProgram);
    row->addWidget(program, 1);
    return row;
}

// A work-file folder panel: its heading, the frame whose caption shows the data folder, the folder box
// and its Browse, Revert and Save buttons.
QWidget* frmBackup::buildFolderPanel(FolderPanel panel)
{
    auto* frame = fra.add(panel.frame, new QGroupBox);
    QLabel* heading = lbl.add(panel.label, new QLabel(frame));
    ui::TextBox* box = txt.add(panel.box, new ui::TextBox(frame));
    QPushButton* browse = cmdBrowse.add(panel.browse, new QPushButton(QStringLiteral("Browse..."), frame));
    QPushButton* revert = cmdReset.add(panel.revert, new QPushButton(QStringLiteral("Revert"), frame));
    QPushButton* save = cmdReset.add(panel.save, new QPushButton(QStringLiteral("Save"), frame));
    ui::on(this, browse, &QPushButton::clicked, [this, i = panel.browse] { cmdBrowse_Click(i); });
    ui::on(this, revert, &QPushButton::clicked, [this, i = panel.revert] { cmdReset_Click(i); });
    ui::on(this, save, &QPushButton::clicked, [this, i = panel.save] { cmdReset_Click(i); });
    auto* grid = new QGridLayout(frame);
    grid->addWidget(heading, 0, 0, 1, 4);
    grid->addWidget(box, 1, 0);
    grid->addWidget(browse, 1, 1);
    grid->addWidget(revert, 1, 2);
    grid->addWidget(save, 1, 3);
    grid->setColumnStretch(0, 1);
    return frame;
}

// A file's box and its target folder, the folder with its Browse.
void frmBackup::addOtherFile(QWidget* panel, const OtherFile& file)
{
    auto* rows = new QWidget(panel);
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    QCheckBox* check = chk.add(file.box, new QCheckBox(panel));
    check->setToolTip(QString::fromLatin1(file.tip));
    QPushButton* browse = cmdBrowse.add(file.browse, new QPushButton(QStringLiteral("&Browse..."), panel));
    ui::on(this, browse, &QPushButton::clicked, [this, i = file.browse] { cmdBrowse_Click(i); });
    grid->addWidget(lbl.add(file.name, new QLabel(QString::fromLatin1(file.caption), panel)), 0, 0, 1, 3);
    grid->addWidget(check, 1, 0, 1, 3);
    grid->addWidget(lbl.add(file.target, new QLabel(QStringLiteral("Target Folder:"), panel)), 2, 0);
    grid->addWidget(txt.add(file.folder, new ui::TextBox(panel)), 2, 1);
    grid->addWidget(browse, 2, 2);
    grid->setColumnStretch(1, 1);
    panel->layout()->addWidget(rows);
}

// The archive file's page.
QWidget* frmBackup::buildArchiveFilePage(QWidget* tabs)
{
    auto* page = ui::named<QWidget>(tabs, u"fraArchiveFile");
    auto* layout = new QVBoxLayout(page);
    auto* future =
        ui::named<QLabel>(page, u"SSPanel1(2)", QStringLiteral("Future Feature . . . Ignore for Now"));
    future->setFrameShape(QFrame::Panel);
    layout->addWidget(future);
    addOtherFile(page, {2, 2, 1, 7, 9, "Archive File (veskarc.mdb)",
                        "Check this box to allow the archive file to backed up or restored."});
    layout->addStretch(1);
    return page;
}

// The settings file's box and target folder, beside the file types' pages.
QWidget* frmBackup::buildSettingsFilePanel()
{
    auto* panel = ui::named<QGroupBox>(VSIndex, u"fraSettingsFile");
    new QVBoxLayout(panel);
    addOtherFile(panel, {1, 1, 2, 6, 11, "System File (vesksys.mdb)",
                         "Check this box to allow the settings file to be backed up or restored."});
    datSystemInfo->bind(chk(1), QStringLiteral("Selected"));
    return panel;
}

void frmBackup::connectHandlers()
{
    ui::on(this, cboMethod, &ui::ComboBox::clicked, &frmBackup::cboMethod_Click);
    ui::on(this, VSIndex, &ui::TabStrip::clicked, &frmBackup::VSIndex_Click);
    ui::on(this, cbo(0), &ui::ComboBox::clicked, [this] { cbo_Click(0); });
    connect(finder, &CompaniesFinder::companyTaken, this, &frmBackup::companyTaken);
    connect(datUsersCompanies, &ui::DataControl::Reposition, this,
            [this] { runHandler([this] { datUsersCompanies_Reposition(); }); });
}

void frmBackup::Form_Load()
{
    shell::Session& s = shell::session();
    dbBackupSystem = db::Database::open(s.strSystemDbFile);
    datUsersCompanies->setDatabase(dbBackupSystem);
    datSystemInfo->setDatabase(dbBackupSystem);
    finder->setDatabase(dbBackupSystem);

    // Nine twentieths of the main window's width and seven twentieths of its height, never below the
    // design nor below what the tabs need to show their captions whole in this platform's fonts.
    keepCaptionsWhole();
    if (QWidget* main = shell::mainWindow()) {
        const QSize mainTwips(ui::pixelsToTwips(main->width()), ui::pixelsToTwips(main->height()));
        resizeTwips(shell::loadSizeTwips(mainTwips, designSize, 0.45).width(),
                    shell::loadSizeTwips(mainTwips, designSize, 0.35).height());
    }

    cbo(0)->clear();
    cbo(0)->addItem(QStringLiteral("Backup"));
    cbo(0)->addItem(QStringLiteral("Restore"));
    cbo(0)->setListIndex(Backup);
    cbo_Click(0);
    cboMethod->clear();
    cboMethod->addItem(QStringLiteral("Copy"));
    cboMethod->addItem(QStringLiteral("Zip"));
    cboMethod->addItem(QStringLiteral("Outside Backup Program"));
    cboMethod->setListIndex(Copy);
    cbo(1)->clear();
    cbo(1)->addItem(QStringLiteral("MWBackup"));
    cbo(1)->addItem(QStringLiteral("Backup"));
    cbo(1)->setListIndex(0);
    fillArchiveModes();

    datSystemInfo->setRecordSource(QStringLiteral("SELECT * FROM [System Backup Info]"));
    datSystemInfo->refresh();
    datUsersCompanies->setRecordSource(CompaniesByName);
    datUsersCompanies->refresh();
    ui::setHelpContextId(this, tabHelp[VSIndex->currentTab()]);
}

// Until the first work-file browse every activation closes the other windows and shows the company
// last taken from the finder, or the active company.
void frmBackup::Form_Activate()
{
    if (!prepareOnActivate)
        return;
    // A job at work on the company keeps its windows; a backup or restore waits for its end.
    if (!shell::companyJobRuns())
        shell::UnloadOtherWindows();
    VSIndex_Click();
    if (VSIndex->currentTab() == BackupRestore)
        datUsersCompanies->findFirst(takenCompany != 0 ? QStringLiteral("[Number] = %1").arg(takenCompany)
                                                       : QStringLiteral("[Active] = -1"));
    if (VSIndex->currentTab() == Archive)
        finder->disable();
    else
        finder->enable();
    finder->build();
    keepCaptionsWhole();
}

void frmBackup::Form_Deactivate()
{
    if (datSystemInfo->anyDataChanged())
        datSystemInfo->storeRecord();
    storeShownCompany();
}

void frmBackup::Form_Unload(bool&)
{
    Form_Deactivate();
    datUsersCompanies->recordset().close();
    datSystemInfo->recordset().close();
    finder->datPickList->recordset().close();
    dbBackupSystem.close();
}

void frmBackup::storeShownCompany()
{
    db::Recordset& rows = datUsersCompanies->recordset();
    if (rows.isOpen() && !rows.bof() && !rows.eof() && datUsersCompanies->anyDataChanged())
        datUsersCompanies->storeRecord();
}

Value frmBackup::shownField(QStringView field)
{
    db::Recordset& rows = datUsersCompanies->recordset();
    if (!rows.isOpen() || rows.bof() || rows.eof())
        return Value::null();
    return rows.value(field);
}

// The window is never smaller than its design, nor than its controls need for their captions (a data
// folder in a caption may ask for more room).
void frmBackup::keepCaptionsWhole()
{
    // The finder's panel widens with the window: the least the window needs has the panel at its narrowest.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    VSIndex->updateGeometry();
    QWidget* panel = finder->fraPickListGrid;
    finders::FinderRoom& room = *finders::FinderRoom::of(*panel);
    const int roomWidth = room.roomWidth();
    const int shownWidth = panel->minimumWidth();
    room.setRoomWidth(ui::twipsToPixels(finderWidths.narrow));
    const QSize least = minimumSizeHint();
    room.setRoomWidth(roomWidth);
    panel->setFixedWidth(shownWidth);
    const QSize design(ui::twipsToPixels(designSize.width), ui::twipsToPixels(designSize.height));
    setMinimumSize(least.expandedTo(design));
    if (QMdiSubWindow* frame = subWindow())
        frame->resize(frame->size().expandedTo(frame->minimumSizeHint()));
}

// A layout counts only the controls shown: until the window first shows, none is, and what they need
// is known only then.
void frmBackup::showEvent(QShowEvent* event)
{
    Form::showEvent(event);
    runHandler([this] { keepCaptionsWhole(); });
}

void frmBackup::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    runHandler([this] { Form_Resize(); });
}

// The finder widens with the window.
void frmBackup::Form_Resize()
{
    const std::optional<QSize> gain = shell::keepDesignSize(*this, designSize);
    if (!gain)
        return;
    intExtraWidth = gain->width();
    finder->windowResized(intExtraWidth);
}

void frmBackup::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    if (!childAt(event->position().toPoint()))
        runHandler([this] { shell::returnToDesignSize(*this, designSize); });
}

bool frmBackup::restoring() const
{
    return cbo(0)->listIndex() == Restore;
}

// The finder chooses the company of the Backup / Restore and Repair tabs; the Archive tab works on the
// active company.
void frmBackup::VSIndex_Click()
{
    const int tab = VSIndex->currentTab();
    ui::setHelpContextId(this, tabHelp[tab]);
    if (tab == Archive)
        showArchiveTab();
    else
        finder->enable();
}

void frmBackup::companyTaken(qint32 number)
{
    runHandler([this, number] {
        takenCompany = number;
        datUsersCompanies->findFirst(QStringLiteral("[Number] = %1").arg(number));
    });
}

// Another company: the function returns to Backup and only the settings file stays chosen.
void frmBackup::datUsersCompanies_Reposition()
{
    // An empty or relative data folder lies in the program folder: the boxes show where it is.
    strDataPath = shell::dataFolder(shell::session().strAppPath, shownField(u"Data Path"));
    strMainCopyPath = textOf(shownField(u"Main Copy Path"));
    cbo(0)->setListIndex(Backup);
    chk(0)->setChecked(false);
    chk(2)->setChecked(false);
    fileTicks = {};
    cbo_Click(0);
    showRepairTargets();
    keepCaptionsWhole();
}

// Moves to the active company; no control runs it.
void frmBackup::ShowActiveCompany()
{
    datUsersCompanies->findFirst(QStringLiteral("[Active] = -1"));
    lblUsersActive->setText(textOf(shownField(u"Company Name")));
}

// The outside program is chosen only for that method.
void frmBackup::cboMethod_Click()
{
    const bool outside = cboMethod->listIndex() == OutsideProgram;
    lblBackupProgram->setEnabled(outside);
    cbo(1)->setEnabled(outside);
}

void frmBackup::SetSelectedFilesCaptions()
{
    const int function = cbo(0)->listIndex();
    if (function != Backup && function != Restore)
        return;
    for (int box = 0; box < 3; ++box)
        chk(box)->setText(QString::fromLatin1(fileCaptions[function][box]));
    if (function == tickedFunction)
        return;
    for (const int box : {0, 2}) {
        fileTicks[tickedFunction][box] = chk(box)->isChecked();
        chk(box)->setChecked(fileTicks[function][box]);
    }
    tickedFunction = function;
}

// The two work-file panels laid out by the function: the work file goes from the upper folder to the
// lower one.
void frmBackup::cbo_Click(int index)
{
    if (index == 2) {
        showArchiveMode();
        return;
    }
    if (index != 0)
        return;
    SetSelectedFilesCaptions();
    const bool restore = restoring();
    SSPanel2->setVisible(restore);
    lbl(12)->setText(QString::fromLatin1(panelHeadings[restore][0]));
    fra(10)->setTitle(restore ? QString() : strDataPath);
    txt(4)->setVisible(restore);
    txt(4)->setText(strMainCopyPath);
    for (QPushButton* button : {cmdBrowse(4), cmdReset(3), cmdReset(4)})
        button->setEnabled(restore);
    cmdBrowse(4)->setToolTip(QStringLiteral("Browse for the source folder of the backup copy."));
    cmdReset(3)->setToolTip(QStringLiteral("Revert to the saved backup folder."));
    cmdReset(4)->setToolTip(QStringLiteral("Save the backup folder."));
    lbl(4)->setText(QString::fromLatin1(panelHeadings[restore][1]));
    showSavedLowerFolder();
    txt(0)->setText(restore ? strDataPath : strMainCopyPath);
    cmdBrowse(0)->setToolTip(restore ? QStringLiteral("Browse for a folder for the restored work file.")
                                     : QStringLiteral("Browse for a folder to keep the backup copy."));
    cmdReset(0)->setToolTip(restore ? QStringLiteral("Revert to the saved work file folder.")
                                    : QStringLiteral("Revert to the saved backup folder."));
    cmdReset(5)->setEnabled(!restore);
    cmdReset(5)->setToolTip(QStringLiteral("Save the backup folder."));
}

// The lower panel's caption names the folder its box keeps: the saved backup folder for a backup
// (a Save shows the new one at once), the company's data folder for a restore.
void frmBackup::showSavedLowerFolder()
{
    fra(0)->setTitle(restoring() ? strDataPath : strMainCopyPath);
}

// The platform's folder dialog for the folder box beside the button; a cancelled dialog leaves the
// folder as it was. A work-file browse ends the preparing of the window on its activations.
void frmBackup::cmdBrowse_Click(int index)
{
    const bool restore = restoring();
    QString title;
    int box = index;
    switch (index) {
    case 0:
        title = restore ? QStringLiteral("Vesk Work Data Restore Target Folder")
                        : QStringLiteral("Vesk Work Data Backup Target Folder");
        prepareOnActivate = false;
        break;
    case 4:
        title = QStringLiteral("Vesk Work Data Backup Source Folder");
        prepareOnActivate = false;
        break;
    case 1:
        title = QStringLiteral("Vesk Archive File Target Folder");
        box = 2;
        break;
    case 2:
        title = QStringLiteral("Vesk System File Target Folder");
        box = 1;
        break;
    default:
        title = QStringLiteral("Vesk Activity Archive Folder");
        break;
    }
    const std::optional<QString> chosen = ui::chooseFolder(title, txt(box)->text());
    if (!chosen)
        return;
    QString folder = QDir::fromNativeSeparators(*chosen);
    if (!folder.isEmpty() && !folder.endsWith(u'/'))
        folder += u'/';
    txt(box)->setText(folder);
}

void frmBackup::cmdReset_Click(int index)
{
    switch (index) {
    case 0:
        txt(0)->setText(restoring() ? strDataPath : txtMainCopyPath->text());
        break;
    case 3:
        txt(4)->setText(restoring() ? txtMainCopyPath->text() : strDataPath);
        break;
    case 4:
    case 5:
        strMainCopyPath = txt(index == 4 ? 4 : 0)->text();
        txtMainCopyPath->setText(strMainCopyPath);
        showSavedLowerFolder();
        break;
    default:
        break;
    }
}

void frmBackup::cmdExecute_Click()
{
    if (VSIndex->currentTab() != BackupRestore) {
        ui::beep();
        ui::msgBox(QStringLiteral(
                       "This feature is disabled in this version.  Check for this feature future versions."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Disabled Feature"));
        return;
    }
    // A job at work on the active company keeps it to its end: a restore would replace its file, a
    // backup would copy it half written, and either closes the job's windows; the outside program ends
    // Vesk.
    if (shell::refuseWhileCompanyJobRuns(restoring() ? QStringLiteral("restore the files")
                                                     : QStringLiteral("back up the files")))
        return;
    if (!chk(0)->isChecked() && !chk(1)->isChecked() && !chk(2)->isChecked()) {
        ui::beep();
        ui::msgBox(
            QStringLiteral("No file types are allowed to be processed!  Check off at least one file type "
                           "and try again."),
            ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("No File Types Selected"));
        return;
    }
    if (cboMethod->listIndex() == OutsideProgram) {
        RunExternalBackupProgram();
        return;
    }
    BackupRun run = backupRun();
    if (cboMethod->listIndex() == Zip)
        ZipOrUnzipFiles(run);
    else
        CopyBackupFiles(run);
    showRunOutcome(run);
}

// The ticked files with their source and target folders: the work file from the upper folder to the lower
// one, the archive and settings files between their folders and the boxes' targets.
BackupRun frmBackup::backupRun()
{
    const shell::Session& s = shell::session();
    const bool restore = restoring();
    const QString& dataFolder = strDataPath;
    const QString programFolder = QDir(s.strAppPath).absolutePath() + u'/';
    db::Recordset& info = datSystemInfo->recordset();
    const QString settingsBackup =
        info.isOpen() && !info.bof() && !info.eof() ? textOf(info.value(u"Backup Path")) : QString();
    BackupRun run{
        .function = restore ? BackupFunction::Restore : BackupFunction::Backup,
        .companyName = textOf(shownField(u"Company Name")),
        .files = {
            {BackupFileType::Work, restore ? txt(4)->text() : dataFolder, txt(0)->text(),
             chk(0)->isChecked()},
            {BackupFileType::Archive, restore ? textOf(shownField(u"Archive Copy Path")) : dataFolder,
             txt(2)->text(), chk(2)->isChecked()},
            {BackupFileType::Settings, restore ? settingsBackup : programFolder, txt(1)->text(),
             chk(1)->isChecked()},
        }};
    run.closeOtherWindows = shell::UnloadOtherWindows;
    run.releaseSystemDatabase = [this] {
        storeShownCompany();
        datUsersCompanies->recordset().close();
        datSystemInfo->recordset().close();
        finder->datPickList->recordset().close();
        dbBackupSystem.close();
    };
    run.attachSystemDatabase = [this] {
        dbBackupSystem = db::Database::open(shell::session().strSystemDbFile);
        datUsersCompanies->setDatabase(dbBackupSystem);
        datSystemInfo->setDatabase(dbBackupSystem);
        finder->setDatabase(dbBackupSystem);
        datSystemInfo->refresh();
        datUsersCompanies->refresh();
    };
    return run;
}

// The normalised target folders are shown, and a file the run left out (its source was missing) is no
// longer ticked.
void frmBackup::showRunOutcome(const BackupRun& run)
{
    for (const BackupFile& file : run.files) {
        const int box = static_cast<int>(file.type);
        txt(box)->setText(file.targetFolder);
        if (!file.ticked)
            chk(box)->setChecked(false);
    }
}

// The ticked files handed to the outside backup program the user chose: the user is told what to set up
// in it, and on OK Vesk closes and the program starts. A program that is not found leaves Vesk open.
void frmBackup::RunExternalBackupProgram()
{
    const QString program = cbo(1)->currentText();
    ui::beep();
    const QString instructions = externalBackupInstructions(
        program, restoring() ? BackupFunction::Restore : BackupFunction::Backup,
        {.work = chk(0)->isChecked(), .archive = chk(2)->isChecked(), .settings = chk(1)->isChecked()},
        strDataPath, shell::session().strAppPath);
    if (ui::msgBox(instructions, ui::Buttons::OKCancel, ui::Icon::Information,
                   QStringLiteral("Backup Information"), ui::DefaultButton::Second) != ui::Answer::OK)
        return;
    if (!backupProgramFound(program)) {
        warnUser(QStringLiteral("%1 is not available.  Try another backup program.").arg(program),
                 QStringLiteral("Backup Program Not Available"));
        return;
    }
    // Vesk closes as on Exit, every window storing its entries; the user may still stay.
    if (QWidget* main = shell::mainWindow(); main && !main->close())
        return;
    if (!isUnloading())
        Unload();
    if (!startBackupProgram(program))
        warnUser(
            QStringLiteral("%1 is not available.  Restart Vesk and try another backup program.").arg(program),
            QStringLiteral("Backup Program Not Available"));
}

void frmBackup::cmdToolBarHelp_Click()
{
    shell::ShowHelpContext(tabHelp[VSIndex->currentTab()]);
}

// A saved backup folder is stored before the window closes.
void frmBackup::cmdToolBarExit_Click()
{
    storeShownCompany();
    Unload();
}

} // namespace vesk::companies
