#pragma once

#include <QString>

#include "listings/core/ListingRange.h"

// The listing of a supporting table (report classes, locations, vendors and customers and the rest):
// a shaded table per file type and sort under the page header, built in the report preview and shown,
// printed or written to a file.
namespace vesk::listings {

// The output choices of a file listing setup (its N4): 0 counts as the screen.
enum class TableListingOutput { Screen = 3, Printer = 4, File = 5 };

struct SupportingListingRequest {
    // A name of the file type list ("Report Classes", "Vendor/Customer", ...).
    QString fileType{};
    int sort = 0;
    ListingRange range{};
    int output = int(TableListingOutput::Screen);
};

// Builds the listing and hands it to its output; asks for the file first when the output is a file.
// False when nothing was shown: a date range without its dates (the user is told), or an output that
// is none of the three.
bool PrintSupportingTableListing(const SupportingListingRequest& request);

// Shows the preview in front with the document built, and prints it when asked.
void ReportFinalOutput(bool blnSendtoPrinter);

} // namespace vesk::listings
