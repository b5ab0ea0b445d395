/*
 * Builds the frame of the setup window and runs its life cycle, while the two tabs supply their
 * own pages and handlers. The constructor creates the controls, Form_Load opens the system
 * database and puts the data control on the active company, showTab prepares the tab in front, and
 * Form_Unload stores pending entries before it closes the records. Both tabs read and write
 * through the one current row of `datUsersCompanies`, so moving that row on one tab changes what
 * the other works on.
 */
#include "companies/frmSetup.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "companies/CompaniesFinder.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Twips.h"
#include "shell/WindowOpener.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

// In twips, 1440 to the inch, so the design is about 6.4 by 4.6 inches.
constexpr shell::DesignSize designSize{9165, 6610};
constexpr FinderWidths finderWidths{.afterResize = 1995, .narrow = 1815, .wide = 8500};
constexpr ui::HelpTopic companiesHelp{20004};
constexpr ui::HelpTopic optionsHelp{20005};
enum Tab { Companies = 0, Options = 1 };

// The apostrophe and the spaces in the names are why they need square brackets. Form_Load uses the
// same query to test for an empty table and to feed the data control.
const QString CompaniesByName = QStringLiteral("SELECT * FROM [User's Companies] ORDER BY [Company Name]");

} // namespace

frmSetup::frmSetup(QWidget* parent)
    : Form(parent), datUsersCompanies(ui::named<ui::DataControl>(this, u"datUsersCompanies"))
{
    setWindowTitle(QStringLiteral("Vesk Program Setup Window"));
    datUsersCompanies->setToolTip(QStringLiteral("Move through user's company records."));
    finder = new CompaniesFinder(*this, finderWidths, this);

    // The strip has to exist before the two build calls, because each makes its page a child of
    // `VSIndex`. The data control is made earlier still, in the initializer list, as the companies
    // page binds its fields to it.
    VSIndex = ui::named<ui::TabStrip>(this, u"VSIndex");
    VSIndex->addTab(buildCompaniesTab(), QStringLiteral("&1 User's Companies"));
    VSIndex->addTab(buildOptionsTab(), QStringLiteral("&2 Program-Wide Options"));
    finder->setBesideTabs(VSIndex);

    fraToolBar = ui::named<QWidget>(this, u"fraToolBar");
    cmdToolBarHelp = ui::clickable<QPushButton>(this, fraToolBar, u"cmdToolBarHelp",
                                                &frmSetup::cmdToolBarHelp_Click, QStringLiteral("&Help"));
    cmdToolBarHelp->setToolTip(QStringLiteral("Open the help manual."));
    cmdToolBarExit = ui::clickable<QPushButton>(this, fraToolBar, u"cmdToolBarExit",
                                                &frmSetup::cmdToolBarExit_Click, QStringLiteral("E&xit"));
    cmdToolBarExit->setToolTip(QStringLiteral("Exit this window."));
    auto* tools = new QHBoxLayout(fraToolBar);
    tools->setContentsMargins(0, 0, 0, 0);
    tools->addStretch(1);
    tools->addWidget(cmdToolBarHelp);
    tools->addWidget(cmdToolBarExit);

    auto* right = new QVBoxLayout;
    right->addWidget(fraToolBar);
    right->addWidget(VSIndex, 1);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(finder);
    layout->addLayout(right, 1);

    // Connected last: connectCompanyHandlers and connectOptionHandlers use control pointers and
    // arrays that are filled only while the pages are built.
    ui::on(this, VSIndex, &ui::TabStrip::clicked, &frmSetup::VSIndex_Click);
    connect(finder, &CompaniesFinder::companyTaken, this, &frmSetup::companyTaken);
    connectCompanyHandlers();
    connectOptionHandlers();
}

frmSetup::~frmSetup() = default;

// Called once by each page, with index 0 for companies and 1 for options. The caption in brackets
// is a placeholder until showActiveCompanyName fills both labels.
QWidget* frmSetup::buildActivePanel(int index, const QString& caption, QWidget* page)
{
    QGroupBox* panel = fraUsersActive.add(index, new QGroupBox(caption, page));
    QLabel* name = lblUsersActive.add(index, new QLabel(QStringLiteral("(Active Company)"), panel));
    QFont bold = name->font();
    bold.setBold(true);
    name->setFont(bold);
    (new QVBoxLayout(panel))->addWidget(name);
    return panel;
}

void frmSetup::Form_Load()
{
    shell::Session& s = shell::session();
    dbSetupSystem = db::Database::open(s.strSystemDbFile);
    datUsersCompanies->setDatabase(dbSetupSystem);
    finder->setDatabase(dbSetupSystem);

    // Seven tenths of the main window's width and four tenths of its height, never below the design nor
    // below what the options tab needs to show its lists whole in this platform's fonts.
    setMinimumSize(minimumSizeHint());
    if (QWidget* main = shell::mainWindow()) {
        const QSize mainTwips(ui::pixelsToTwips(main->width()), ui::pixelsToTwips(main->height()));
        // loadSizeTwips takes one share for both directions, so it is called twice and only the
        // width of the first result and the height of the second are used.
        resizeTwips(shell::loadSizeTwips(mainTwips, designSize, 0.7).width(),
                    shell::loadSizeTwips(mainTwips, designSize, 0.4).height());
    }
    // The surrounding frame only ever grows here: a frame of 600 by 400 with a minimum of 500 by
    // 450 becomes 600 by 450. Outside an MDI area there is no frame and the step is skipped.
    if (QMdiSubWindow* frame = subWindow())
        frame->resize(frame->size().expandedTo(frame->minimumSizeHint()));

    // Every start-up leaves one active company; an empty table gets one here too.
    db::Recordset rsUsersCompanies = dbSetupSystem.openRecordset(CompaniesByName);
    // This comes before the data control gets its record source, so that its first read already
    // holds the added row and FindActiveCompany has one to find.
    if (rsUsersCompanies.recordCount() == 0) {
        rsUsersCompanies.addNew();
        rsUsersCompanies.setValue(u"Active", Value(true));
        rsUsersCompanies.update();
    }
    rsUsersCompanies.close();

    datUsersCompanies->setRecordSource(CompaniesByName);
    datUsersCompanies->refresh();
    FindActiveCompany();
    // A row added just above has been given no company name, so a Null name is shown as empty
    // text.
    showActiveCompanyName(shownField(u"Company Name").orIfNull(Value(QString())).toText());
    ui::setHelpContextId(this, VSIndex->currentTab() == Options ? optionsHelp : companiesHelp);
}

void frmSetup::Form_Activate()
{
    // Back after another window, the keys stay where the user left them.
    showTab(!isReturning());
    lblDataPathHelp->setText(
        QStringLiteral("Data Folder Tip:  Create data folders in the Documents folder such as \"Vesk40 "
                       "Data/Restaurant Name\".  Avoid using the program's own folder for data."));
}

void frmSetup::VSIndex_Click()
{
    showTab(true);
}

void frmSetup::showTab(bool keysToName)
{
    switch (VSIndex->currentTab()) {
    case Companies: {
        ui::setHelpContextId(this, companiesHelp);
        // The name field's focus builds the finder; a field that has the focus already, or does not get it,
        // gets none.
        const bool focused = txtUsersName->hasFocus();
        if (keysToName)
            txtUsersName->setFocus();
        // Either the focus event or this call builds the finder, not both. If setFocus has just
        // moved the focus here, `focused` is false and hasFocus is true, so the call is skipped.
        // If the field had the focus before, or does not have it now, no event came and the
        // handler is run by hand.
        if (focused || !txtUsersName->hasFocus())
            txtUsersName_GotFocus();
        break;
    }
    case Options:
        // The option handlers write to whichever row is shown, and a company taken from the finder
        // moves that row. The finder is therefore disabled before the options are loaded, and
        // txtUsersName_GotFocus enables it again.
        finder->disable();
        ui::setHelpContextId(this, optionsHelp);
        LoadProgramOptions();
        break;
    default:
        break;
    }
}

void frmSetup::FindActiveCompany()
{
    // True is matched as -1 in the criterion, although the code writes the field as a boolean.
    datUsersCompanies->findFirst(QStringLiteral("[Active] = -1"));
}

void frmSetup::showActiveCompanyName(const QString& name)
{
    lblUsersActive(0)->setText(name);
    lblUsersActive(1)->setText(name);
}

Value frmSetup::shownField(QStringView field)
{
    // The row is tested first because a closed or empty recordset has no current row to read.
    // Callers use Null in a field such as `Number` as the sign that no company is shown.
    db::Recordset& rows = datUsersCompanies->recordset();
    if (!rows.isOpen() || rows.bof() || rows.eof())
        return Value::null();
    return rows.value(field);
}

void frmSetup::resizeEvent(QResizeEvent* event)
{
    Form::resizeEvent(event);
    runHandler([this] { Form_Resize(); });
}

void frmSetup::Form_Resize()
{
    // Without a gain the finder and `intExtraWidth` keep what the last accepted resize gave them.
    const std::optional<QSize> gain = shell::keepDesignSize(*this, designSize);
    if (!gain)
        return;
    intExtraWidth = gain->width();
    finder->windowResized(intExtraWidth);
}

void frmSetup::mouseDoubleClickEvent(QMouseEvent* event)
{
    Form::mouseDoubleClickEvent(event);
    // Qt hands a double click that a child ignores on to its parent, so childAt is needed to tell
    // the bare background from, for example, a label.
    if (!childAt(event->position().toPoint()))
        runHandler([this] { shell::returnToDesignSize(*this, designSize); });
}

void frmSetup::cmdToolBarHelp_Click()
{
    switch (VSIndex->currentTab()) {
    case Companies:
        shell::ShowHelpContext(companiesHelp);
        break;
    case Options:
        shell::ShowHelpContext(optionsHelp);
        break;
    default:
        break;
    }
}

// What the user typed into the shown company is stored before the window closes.
void frmSetup::cmdToolBarExit_Click()
{
    db::Recordset& rows = datUsersCompanies->recordset();
    if (rows.isOpen() && !rows.bof() && !rows.eof())
        datUsersCompanies->storeRecord();
    Unload();
}

void frmSetup::Form_Unload(bool&)
{
    // A company's entries are stored however the window closes.
    if (datUsersCompanies->anyDataChanged())
        datUsersCompanies->storeRecord();
    // The order matters: pending entries need the open recordset, and both recordsets need the
    // connection that is closed last. The unnamed argument is the cancel flag, which is left
    // alone, so this handler does not stop the window from closing.
    datUsersCompanies->recordset().close();
    finder->datPickList->recordset().close();
    dbSetupSystem.close();
}

} // namespace vesk::companies
