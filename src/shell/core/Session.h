#pragma once

#include <QString>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"

namespace vesk::shell {

class CompanyJob;

// The display formats of the active company.
struct NumberFormats {
    QString strQuantityFormat;
    QString strPercentFormat;
    QString strMoneyFormat;
    qint16 intLinesPerPage10Cpi = 0; // printed lines per page of the narrow text reports
    qint16 intLinesPerPage12Cpi = 0; // printed lines per page of the wide text reports
    qint16 intLowestCommonUnits = 0; // 0: weights in ounces, else grams
};

// The state of a run that outlives any window: the open company, its shared recordsets, its formats
// and the program's paths. There is one per program run (session()); a test installs its own with
// SessionScope.
struct Session {
    QString strAppPath;       // the program folder, without a trailing separator
    QString strSystemDbFile;  // the system database "vesksys.mdb" in the program folder
    QString strCompanyDbFile; // the company database in use
    QString strCompanyName;
    db::Database dbCompany;
    db::Recordset rsEntrySettings;
    db::Recordset rsItemList;
    db::Recordset rsListHeaders;
    // The job that works on the company now while it lets events run, the last begun (CompanyJob.h).
    const CompanyJob* companyJob = nullptr;
    NumberFormats formats;
    // Finder state shared by all windows.
    QString strPickListContext;
    QString strLastFindText;
    // The unit the item windows show an item's quantities in (a position in the item main window's
    // display list) and the multiplier from purchase units to it; the item main, statistics and extras
    // windows all set them.
    qint16 intDisplayUnits = 0;
    double dblDisplayUnitFactor = 0;
    // The step the startup navigator hands to the window it opens.
    QString strNavigatorStep;
};

Session& session();

// Installs a session for its lifetime, and the one before it again afterwards.
class SessionScope {
public:
    explicit SessionScope(Session& session);
    ~SessionScope();
    SessionScope(const SessionScope&) = delete;
    SessionScope& operator=(const SessionScope&) = delete;

private:
    Session* m_previous;
};

// Sets the formats from the active company's settings, which are positions in the setup window's
// lists: quantity 0..3 gives 1..4 decimals, percentage 0..2 gives 0..2, money 0..3 gives 0, 2, 3 or 4;
// a position outside a list keeps that format as it was. Lines per page are the settings plus 57 and
// 68; Overflow beyond 16 bits. `lowestCommonUnits` Null or no number raises the conversion's error.
void SetNumberFormats(NumberFormats& formats, qint16 intQuantityDecimals, qint16 intPercentDecimals,
                      qint16 intMoneyDecimals, qint16 intLines10CPI, qint16 intLines12CPI,
                      const Value& varLowestCommonUnits);

} // namespace vesk::shell
