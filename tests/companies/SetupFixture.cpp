/*
 * Drives the program setup window for the tests as a user would. The constructor registers the
 * company windows before anything is opened by caption, then opens the sample company and records
 * its database file in the session. The other helpers reach the window through its one default
 * instance, so a test calls open() first. takeCompany() and press() let pending events run before
 * they return, so a test can check the outcome at once; typeInto() does not.
 */
#include "SetupFixture.h"

#include <QAbstractItemModel>
#include <QPushButton>

#include "companies/CompaniesFinder.h"
#include "companies/CompanyWindows.h"
#include "companies/frmSetup.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"

using namespace vesk;
using namespace vesk::ui::testing;

SetupWindowFixture::SetupWindowFixture()
{
    companies::registerCompanyWindows();
    openSampleCompany();
    session.strCompanyDbFile = path(QStringLiteral("vesk.mdb"));
}

companies::frmSetup& SetupWindowFixture::open(int tab)
{
    shell::OpenWindowByCaption(QStringLiteral("Vesk Program Setup Window"), Value(qint16(tab)));
    letEventsRun();
    return window();
}

companies::frmSetup& SetupWindowFixture::window()
{
    return companies::frmSetup::instance();
}

void SetupWindowFixture::takeCompany(const QString& name)
{
    takeCompanyIn(window(), name);
}

void takeCompanyIn(companies::frmSetup& window, const QString& name)
{
    ui::DataGrid& grid = *window.finder->grdPickList;
    const QAbstractItemModel& rows = *grid.model();
    // Names are compared exactly, spaces included, and the first match wins: of two rows with the
    // same name only the upper one can be taken here.
    for (int row = 0; row < rows.rowCount(); ++row)
        if (rows.index(row, 0).data().toString() == name) {
            grid.setCurrentIndex(rows.index(row, 0));
            click(*window.finder->cmdPickListInsert);
            letEventsRun();
            return;
        }
    // FAIL ends this function alone; the calling test goes on with whatever company was shown
    // before.
    FAIL() << "no company " << name.toStdString() << " in the finder";
}

void SetupWindowFixture::press(const char* button)
{
    click(control<QPushButton>(window(), QString::fromLatin1(button)));
    letEventsRun();
}

QString SetupWindowFixture::shownText(const char* control)
{
    return controlText(window(), QString::fromLatin1(control));
}

void SetupWindowFixture::typeInto(const char* field, const QString& text)
{
    replaceText(control<QWidget>(window(), QString::fromLatin1(field)), text);
}

void SetupWindowFixture::addCompany(const QString& name, const QString& dataPath)
{
    db::Database system = db::Database::open(path(QStringLiteral("vesksys.mdb")));
    system.execute(
        QStringLiteral("INSERT INTO [User's Companies] ([Company Name], [Data Path], [Active], "
                       "[Lines Per Page - 10 CPI], [Lines Per Page - 12 CPI]) VALUES (?, ?, 0, 4, 4)"),
        {Value(name), Value(dataPath)}, db::OnRowError::Fail);
}

QString SetupWindowFixture::newFolder(const QString& name) const
{
    // Only the path is built, with its closing slash; no folder is made.
    return QDir(m_dir.path()).filePath(name) + u'/';
}
