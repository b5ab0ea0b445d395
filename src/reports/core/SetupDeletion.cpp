#include "reports/core/SetupDeletion.h"

#include "platform/db/Database.h"
#include "reports/core/ActivitySetupRecord.h"

namespace vesk::reports {

void DeleteActivityReportSetup(db::Database& company, qint32 setupNumber)
{
    db::Transaction transaction(company);
    company.execute(QStringLiteral("DELETE FROM [Activity Report Setups] WHERE [Number] = ? AND [Type] = ?"),
                    {Value(setupNumber), Value(QString::fromUtf16(activitySetupType))});
    // A prefix names the setup's sets when the name ends there or goes on with the next number's
    // blank or minus sign: "ActivitySel 1" owns "ActivitySel 1 0 3", not "ActivitySel 12 0 3".
    for (const QString& prefix : activitySetPrefixes(setupNumber)) {
        const qint32 length = qint32(prefix.size()) + 1;
        company.execute(
            QStringLiteral("DELETE FROM [Selections] WHERE [Group] = ? OR Left([Group], ?) = ? OR "
                           "Left([Group], ?) = ?"),
            {Value(prefix), Value(length), Value(prefix + u' '), Value(length), Value(prefix + u'-')});
    }
    transaction.commit();
}

} // namespace vesk::reports
