#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "platform/runtime/Progress.h"
#include "platform/ui/core/Services.h"

namespace vesk::db {
class Recordset;
}

// What the item listing and the recipe printout share of a run: walking the chosen records with
// progress and stop, and the message that ends the run, shown once its lines are stored.
namespace vesk::listings {

struct ListingEnd {
    // Failed: refused, nothing to show. Stopped: the user stopped it; what was written stays.
    ProcessOutcome outcome = ProcessOutcome::Done;
    qint64 listed = 0;
    std::optional<ui::Message> message;
};

ListingEnd refusal(const QString& text, const QString& title);
// Beeps and shows the end's message, if any.
void tellEnd(const ListingEnd& end);

// How a run counts what it listed: "3 items will be listed." at the end, or after a stop of a run
// over every record; "3 items printed." after a stop of a run over selected records. One record is
// told in the singular ("1 item printed.").
struct CountWords {
    QString one;         // "item"
    QString many;        // "items"
    QString listed;      // " will be listed."
    QString interrupted; // " printed."
};

// The end of a run that went through its records.
ListingEnd completed(qint64 listed, const CountWords& words);

// Walks `rows` from the first to the end, asking before each whether the user wants to stop; `write`
// lists one row and answers whether it did (a row a filter refused, or that names no record, is not
// counted).
ListingEnd walkListing(db::Recordset& rows, Progress& progress, bool everyRecord, const CountWords& words,
                       const std::function<bool(const db::Recordset&)>& write);

} // namespace vesk::listings
