/*
 * Builds the databases the shell tests run on and gives each test its own copies. A template
 * folder is made on first use and kept for the whole test program; the ShellTest constructor
 * copies its two files to a temporary folder, and the helpers work on those copies. Filling the
 * session is a separate step that a test asks for through openSampleCompany. The window fixture
 * adds a shown main window and takes it down in a fixed order.
 */
#include "support/CompanyFixture.h"

#include <QFile>
#include <QMainWindow>
#include <QTest>

#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "sample/SampleCompanySetups.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/ProgramFolder.h"

using namespace vesk;

namespace {

QString installProgramFolder(const QString& parent, SampleCompany sample)
{
    const QString installed = QDir::cleanPath(QDir(parent).filePath(QStringLiteral("Vesk")));
    QDir().mkpath(installed);
    // Posting reads the active company's settings from the system database.
    vesk::shell::Session building;
    // Set before the scope and the builds: the company build comes last and needs this session
    // current and its system database ready.
    building.strSystemDbFile = vesk::shell::systemDatabaseFile(installed);
    const vesk::shell::SessionScope scope(building);
    vesk::shell::buildSystemDatabase(building.strSystemDbFile);
    const QString company = vesk::shell::sampleCompanyFile(installed);
    if (sample == SampleCompany::AsFirstRunMakesIt)
        vesk::sample::buildSampleCompanyForFirstRun(company);
    else
        vesk::shell::buildSampleCompany(company);
    return installed;
}

} // namespace

// Each kind of program folder is made once per test program, when a test first asks for it; each test
// copies its files.
const QString& templateProgramFolder(SampleCompany sample)
{
    // Static because QTemporaryDir deletes its content when it is destroyed, and later tests still
    // copy from it.
    static QTemporaryDir folder;
    if (sample == SampleCompany::AsFirstRunMakesIt) {
        // Initialised on the first pass through this branch, so a run that never asks for the
        // history does not build it.
        static const QString withHistory =
            installProgramFolder(folder.filePath(QStringLiteral("first-run")), sample);
        return withHistory;
    }
    static const QString withoutHistory =
        installProgramFolder(folder.filePath(QStringLiteral("content")), sample);
    return withoutHistory;
}

ShellTest::ShellTest(SampleCompany sample)
{
    // path() builds on this, so it is set before the copying.
    m_folder = QDir::cleanPath(m_dir.filePath(QStringLiteral("Vesk")));
    QDir().mkpath(m_folder);
    for (const char* file : {"vesksys.mdb", "vesk.mdb"})
        QFile::copy(QDir(templateProgramFolder(sample)).filePath(QString::fromLatin1(file)),
                    path(QString::fromLatin1(file)));
}

void ShellTest::onSystem(const QString& jetSql)
{
    db::Database system = db::Database::open(path(QStringLiteral("vesksys.mdb")));
    system.execute(jetSql, db::OnRowError::Fail);
}

// The text goes into the statement as written, so string values must bring their own quotes.
// Active = -1 is True in Jet.
void ShellTest::setActiveCompany(const QString& assignments)
{
    onSystem(QStringLiteral("UPDATE [User's Companies] SET ") + assignments +
             QStringLiteral(" WHERE Active = -1"));
}

Value ShellTest::activeCompanyField(const QString& field)
{
    db::Database system = db::Database::open(path(QStringLiteral("vesksys.mdb")));
    db::Recordset companies = system.openRecordset(
        QStringLiteral("SELECT * FROM [User's Companies] WHERE Active = -1"), db::RecordsetType::Snapshot);
    return companies.value(field);
}

void ShellTest::openSampleCompany()
{
    session.strAppPath = m_folder;
    session.strSystemDbFile = path(QStringLiteral("vesksys.mdb"));
    session.strCompanyName = QStringLiteral("Vesk Demo Company");
    qint16 error = 0;
    vesk::shell::OpenCompanyDatabase(m_folder + u'/', error);
    // ASSERT leaves this helper only; the calling test goes on, already marked as failed.
    ASSERT_EQ(error, 0);
}

ShellWindowTest::ShellWindowTest(SampleCompany sample)
    : ShellTest(sample), m_mainWindow(std::make_unique<QMainWindow>())
{
    m_mainWindow->setWindowTitle(QStringLiteral("Vesk Main Menu"));
    m_mainWindow->resize(1024, 720);
    // The main window owns the workspace as its Qt parent, hence the plain pointer.
    m_workspace = new ui::Workspace(m_mainWindow.get());
    m_mainWindow->setCentralWidget(m_workspace);
    m_mainWindow->show();
    m_mainWindow->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_mainWindow.get())) << "the main window did not become active";
}

ShellWindowTest::~ShellWindowTest()
{
    // Windows are unloaded while their workspace still exists, and pending events run before the
    // main window goes. The hourglass is checked last, so one lowered during unloading does not
    // count.
    m_workspace->unloadAll(ui::UnloadMode::MdiForm);
    ui::testing::letEventsRun();
    m_mainWindow.reset();
    EXPECT_EQ(ui.hourglassDepth(), 0) << "the hourglass was left up";
}
