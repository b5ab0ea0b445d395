#include "support/CompanyFixture.h"

#include <QFile>
#include <QMainWindow>
#include <QTest>

#include "platform/ui/Workspace.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/ProgramFolder.h"

using namespace vesk;

// The first run's program folder is made once per test program; each test copies its files.
const QString& templateProgramFolder()
{
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString installed = QDir::cleanPath(folder.filePath(QStringLiteral("Vesk")));
        QDir().mkpath(installed);
        vesk::shell::buildSystemDatabase(vesk::shell::systemDatabaseFile(installed));
        vesk::shell::buildSampleCompany(vesk::shell::sampleCompanyFile(installed));
        return installed;
    }();
    return path;
}

ShellTest::ShellTest()
{
    m_folder = QDir::cleanPath(m_dir.filePath(QStringLiteral("Vesk")));
    QDir().mkpath(m_folder);
    for (const char* file : {"vesksys.mdb", "vesk.mdb"})
        QFile::copy(QDir(templateProgramFolder()).filePath(QString::fromLatin1(file)),
                    path(QString::fromLatin1(file)));
}

void ShellTest::onSystem(const QString& jetSql)
{
    db::Database system = db::Database::open(path(QStringLiteral("vesksys.mdb")));
    system.execute(jetSql, db::OnRowError::Fail);
}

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
    session.strCompanyName = QStringLiteral("Vesk Demo Company");
    qint16 error = 0;
    vesk::shell::OpenCompanyDatabase(m_folder + u'/', error);
    ASSERT_EQ(error, 0);
}

ShellWindowTest::ShellWindowTest() : m_mainWindow(std::make_unique<QMainWindow>())
{
    m_mainWindow->setWindowTitle(QStringLiteral("Vesk Main Menu"));
    m_mainWindow->resize(1024, 720);
    m_workspace = new ui::Workspace(m_mainWindow.get());
    m_mainWindow->setCentralWidget(m_workspace);
    m_mainWindow->show();
    m_mainWindow->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(m_mainWindow.get())) << "the main window did not become active";
}

ShellWindowTest::~ShellWindowTest()
{
    m_workspace->unloadAll(ui::UnloadMode::MdiForm);
    ui::testing::letEventsRun();
    m_mainWindow.reset();
    EXPECT_EQ(ui.hourglassDepth(), 0) << "the hourglass was left up";
}
