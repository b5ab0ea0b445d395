#pragma once

#include <QString>
#include <QStringList>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

// The key ratio setup listing: for each key ratio its name, number and report class, its notes
// wrapped into lines of at most 56 characters, and what its six numerator and denominator sets hold,
// written into `Report Text` with its own pages for ShowReportText ("Key Ratio Setup Listing").
// Headless: the listing window runs it.
namespace vesk::reports {

// What the listing covers: the `N1` of the options row 'Key Ratio Setup Printing'.
enum class KeyRatioListingScope { Current = 0, All = 1 };

struct KeyRatioListingRequest {
    // The stored choice; any value but Current and All lists nothing.
    int scope = int(KeyRatioListingScope::Current);
    qint32 currentNumber = 0;
    // Lines of a page: the company's 10 characters-per-inch page length.
    qint32 linesPerPage = 66;
    DateTime today = DateTime::today();
};

struct KeyRatioListingResult {
    ProcessOutcome outcome = ProcessOutcome::Done;
    // Key ratios listed; a current key ratio that is no longer on file is not counted.
    qint32 printed = 0;
};

// Empties `Report Text` and writes the listing. All key ratios come in name order; the stop button
// ends that run after the key ratio being written, keeping what was written.
KeyRatioListingResult PrintKeyRatioListing(db::Database& company, const KeyRatioListingRequest& request,
                                           Progress& progress);

// The notes cut into the listing's lines (without their indent): a line break (CR LF, CR or LF) ends
// a line; a longer text is broken at the last blank that leaves at most 56 characters, the blank
// dropped; a piece without a blank to break at is written whole.
QStringList wrapKeyRatioNotes(const QString& notes);

} // namespace vesk::reports
