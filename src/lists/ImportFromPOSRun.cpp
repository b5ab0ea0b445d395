/*
 * Runs a point-of-sale import under a progress window and answers its requests for troubleshooting
 * listings with a message instead of a report.
 */
#include "lists/ImportFromPOSRun.h"

#include "platform/ui/WindowProgress.h"
#include "posimport/ImportPOSSales.h"
#include "shell/WindowOpener.h"

namespace vesk::lists {

namespace {

// Both overrides return normally after their message, so a requested listing does not end the
// import.
class UnavailableListings final : public posimport::PosImportListings {
public:
    void PrintItemLinkListing() override
    {
        shell::ShowNotAvailableMessage(QStringLiteral("Print POS links for troubleshooting"));
    }
    void PrintImportRecordListing(const std::vector<posimport::SalesRow>&) override
    {
        shell::ShowNotAvailableMessage(QStringLiteral("Print import troubleshooting report"));
    }
};

} // namespace

void RunImportFromPOS(db::Database& company, qint32 setupNumber)
{
    // Passed by pointer, so it has to live until the import returns.
    UnavailableListings listings;
    ui::WindowProgress progress;
    posimport::ImportPOSSales(company, {.intSetupNumber = setupNumber, .listings = &listings}, progress);
}

} // namespace vesk::lists
