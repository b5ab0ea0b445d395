#include "posimport/window/ImportFromPOSRun.h"

#include <QPointer>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "platform/ui/core/UserEvents.h"
#include "posimport/ImportPOSSales.h"
#include "posimport/TroubleshootingListings.h"
#include "shell/ReportRenderer.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"
#include "shell/frmReportViewer.h"

namespace vesk::posimport {

namespace {

// What the import does to the company, as the words that refuse a switch of company name it
// (CompanyJob.h).
QString importingSales()
{
    return QStringLiteral("importing sales into");
}

// The troubleshooting listings, each showing its progress (in the import's progress window once the
// import's shows, which it gives back as it found it) and shown in the report viewer under the setup's
// name. The viewer holds one report: the record listing waits until the user has
// closed the viewer that shows the link listing, where it is printed or exported, rather than
// replacing it unseen.
class ViewerListings final : public PosImportListings {
public:
    ViewerListings(db::Database& company, qint32 setupNumber) : m_company(company), m_setupNumber(setupNumber)
    {
    }

    void PrintItemLinkListing() override
    {
        if (show([&](const ListingFormat& format, Progress& progress) {
                return PrintItemPOSLinkListing(m_company, format, progress);
            }))
            m_linkListing = shell::frmReportViewer::loadedInstance();
    }
    void PrintImportRecordListing(const SalesRows& rows) override
    {
        waitUntilLinkListingClosed();
        show([&](const ListingFormat& format, Progress& progress) {
            return PrintPOSImportRecordListing(m_company, rows, format, progress);
        });
    }

private:
    // Shows the listing `print` writes; false when there was nothing to list.
    template <class Print> bool show(Print print)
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
            return false;
        const db::Recordset setup =
            m_company.openRecordset(QStringLiteral("SELECT [Setup] FROM [General Setups] WHERE [Number] = ?"),
                                    db::RecordsetType::Snapshot, {Value(m_setupNumber)});
        shell::ShowReportText(QString(),
                              setup.eof() ? QString() : setup.value(0).orIfNull(Value(QString())).toText());
        return true;
    }

    // While the viewer still shows the link listing, the import waits for the user to close it, with the
    // viewer in front saying so at its top (it covers the progress window, which says so too) and the
    // normal pointer over the import's hourglass; every event runs meanwhile, the user's too.
    void waitUntilLinkListingClosed()
    {
        if (!m_linkListing || m_linkListing->isUnloading())
            return;
        // A refusal told meanwhile (a second import, Make Active) leaves the viewer in front, where the
        // user closes it.
        const shell::CompanyJob waiting(
            importingSales(),
            QStringLiteral("for you to close the report viewer that shows the Item POS Link Listing"),
            [this] {
                if (m_linkListing && !m_linkListing->isUnloading())
                    m_linkListing->Show();
            });
        const ui::NormalPointer waitingForTheUser;
        m_linkListing->showNote(QStringLiteral(
            "Close this viewer to see the POS Import Record Listing: the import waits until then."));
        ui::WindowProgress progress;
        progress.begin(QStringLiteral("The Item POS Link Listing is in the report viewer:"),
                       QStringLiteral("close it to see the POS Import Record Listing."), 0,
                       StopButton::Hidden);
        // The progress window lets events run as it shows: the viewer may have gone meanwhile.
        if (m_linkListing)
            m_linkListing->Show();
        while (m_linkListing && !m_linkListing->isUnloading())
            ui::letUserEventsRun(QEventLoop::WaitForMoreEvents);
        progress.end();
    }

    db::Database& m_company;
    qint32 m_setupNumber;
    // The viewer the link listing was shown in, while it is open.
    QPointer<shell::frmReportViewer> m_linkListing;
};

} // namespace

ImportPosSalesResult RunImportFromPOS(db::Database& company, qint32 setupNumber)
{
    ui::WindowProgress progress;
    return RunImportFromPOS(company, setupNumber, progress);
}

ImportPosSalesResult RunImportFromPOS(db::Database& company, qint32 setupNumber, Progress& progress)
{
    const shell::CompanyJob job(importingSales());
    ViewerListings listings(company, setupNumber);
    return ImportPOSSales(company, {.intSetupNumber = setupNumber, .listings = &listings}, progress);
}

} // namespace vesk::posimport
