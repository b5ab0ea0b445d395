#include "posimport/window/ImportFromPOSRun.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/WindowProgress.h"
#include "posimport/ImportPOSSales.h"
#include "posimport/TroubleshootingListings.h"
#include "shell/ReportRenderer.h"
#include "shell/core/Session.h"

namespace vesk::posimport {

namespace {

// The troubleshooting listings, each with a progress window of its own and shown in the report viewer
// under the setup's name.
class ViewerListings final : public PosImportListings {
public:
    ViewerListings(db::Database& company, qint32 setupNumber) : m_company(company), m_setupNumber(setupNumber)
    {
    }

    void PrintItemLinkListing() override
    {
        show([&](const ListingFormat& format, Progress& progress) {
            return PrintItemPOSLinkListing(m_company, format, progress);
        });
    }
    void PrintImportRecordListing(const SalesRows& rows) override
    {
        show([&](const ListingFormat& format, Progress& progress) {
            return PrintPOSImportRecordListing(m_company, rows, format, progress);
        });
    }

private:
    template <class Print> void show(Print print)
    {
        const shell::NumberFormats& formats = shell::session().formats;
        ListingEnd end = ListingEnd::NothingListed;
        {
            ui::WindowProgress progress;
            progress.begin(QString(), QString());
            end = print({.moneyFormat = formats.strMoneyFormat, .linesPerPage = formats.intLinesPerPage12Cpi},
                        progress);
            progress.end();
        }
        if (end == ListingEnd::NothingListed)
            return;
        const db::Recordset setup =
            m_company.openRecordset(QStringLiteral("SELECT [Setup] FROM [General Setups] WHERE [Number] = ?"),
                                    db::RecordsetType::Snapshot, {Value(m_setupNumber)});
        shell::ShowReportText(QString(),
                              setup.eof() ? QString() : setup.value(0).orIfNull(Value(QString())).toText());
    }

    db::Database& m_company;
    qint32 m_setupNumber;
};

} // namespace

void RunImportFromPOS(db::Database& company, qint32 setupNumber)
{
    ViewerListings listings(company, setupNumber);
    ui::WindowProgress progress;
    ImportPOSSales(company, {.intSetupNumber = setupNumber, .listings = &listings}, progress);
}

} // namespace vesk::posimport
