/*
 * Replaces the session's company database and its three shared recordsets as one unit, by one of
 * two paths. When the requested folder holds the file already open, that file is closed first and,
 * on failure, opened afresh. For a different file, the old handles are kept aside while the new
 * one opens, then either put back or closed.
 */
#include "companies/core/CompanySwitch.h"

#include <QFileInfo>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/core/Services.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"

namespace vesk::companies {

namespace {

bool isSameFile(const QString& one, const QString& other)
{
    // An empty canonical path means the file does not exist; without this test two missing files
    // would count as the same.
    const QString canonical = QFileInfo(one).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(other).canonicalFilePath();
}

QString folderOf(const QString& file)
{
    // The slash is added because absolutePath() leaves it off: "/data/a/vesk.mdb" gives
    // "/data/a/".
    return QFileInfo(file).absolutePath() + u'/';
}

} // namespace

qint16 openCompanyInPlace(const QString& folder, QString* errorText, Progress* progress)
{
    shell::Session& s = shell::session();
    qint16 number = 0;
    const QString previousFile = s.dbCompany.isOpen() ? s.dbCompany.name() : QString();
    if (!previousFile.isEmpty() && isSameFile(folder + QStringLiteral("vesk.mdb"), previousFile)) {
        // The database is held for this run alone: it must close before it can open again.
        shell::CloseCompanyDatabase();
        shell::OpenCompanyDatabase(folder, number, errorText, progress);
        if (number != 0) {
            qint16 again = 0;
            // The second result goes into its own variable and no error text is passed, so the
            // caller still gets the first failure.
            shell::OpenCompanyDatabase(folderOf(previousFile), again);
        }
        return number;
    }
    const struct {
        db::Database dbCompany;
        db::Recordset rsEntrySettings, rsItemList, rsListHeaders;
    } previous{s.dbCompany, s.rsEntrySettings, s.rsItemList, s.rsListHeaders};
    shell::OpenCompanyDatabase(folder, number, errorText, progress);
    if (number != 0) {
        // The new file may have opened before its upgrade or recordsets failed: the previous company
        // goes on as the program's company database.
        s.dbCompany = previous.dbCompany;
        s.rsEntrySettings = previous.rsEntrySettings;
        s.rsItemList = previous.rsItemList;
        s.rsListHeaders = previous.rsListHeaders;
        return number;
    }
    db::Database old = previous.dbCompany;
    // At the first opening no company was open, so there is nothing to close.
    if (old.isOpen() && old.name() != s.dbCompany.name())
        old.close();
    return number;
}

void tellAnotherWindowStayedOpen()
{
    ui::beep();
    ui::msgBox(
        QStringLiteral("Another Vesk window could not be closed.  Finish or cancel what it holds, close it, "
                       "and try again."),
        ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Close the Other Windows"));
}

} // namespace vesk::companies
