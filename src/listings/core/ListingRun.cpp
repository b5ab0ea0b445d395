/*
 * Runs the loop of a printing run and words its ending, leaving the showing of the message to a
 * separate call. walkListing counts the rows its callback accepts and passes the count to counted,
 * which builds the text; tellEnd shows it later, so a caller can store its lines first.
 */
#include "listings/core/ListingRun.h"

#include <climits>

#include "platform/db/Recordset.h"
#include "platform/runtime/WordLists.h"

namespace vesk::listings {

namespace {

ListingEnd counted(ProcessOutcome outcome, qint64 listed, const CountWords& counting, const QString& words,
                   const QString& title)
{
    return {outcome, listed,
            ui::Message{title, countOf(listed, counting.one, counting.many) + words, ui::Icon::Information}};
}

} // namespace

ListingEnd refusal(const QString& text, const QString& title)
{
    return {ProcessOutcome::Failed, 0, ui::Message{title, text, ui::Icon::Exclamation}};
}

void tellEnd(const ListingEnd& end)
{
    if (!end.message)
        return;
    ui::beep();
    ui::msgBox(*end.message);
}

ListingEnd completed(qint64 listed, const CountWords& words)
{
    return counted(ProcessOutcome::Done, listed, words, words.listed, QStringLiteral("Printing Completed"));
}

ListingEnd walkListing(db::Recordset& rows, Progress& progress, bool everyRecord, const CountWords& words,
                       const std::function<bool(const db::Recordset&)>& write)
{
    qint64 listed = 0;
    // The 64-bit count is capped at INT_MAX before it is narrowed, since progress is given an int.
    progress.begin(QStringLiteral("Printing:  "), QString(), int(qMin<qint64>(rows.recordCount(), INT_MAX)));
    for (; !rows.eof(); rows.moveNext()) {
        // Asked before the row is written, so a stop falls between two rows and listed holds
        // finished rows.
        if (progress.stopRequested()) {
            progress.end();
            return everyRecord ? counted(ProcessOutcome::Stopped, listed, words, words.listed,
                                         QStringLiteral("Process Interrupted"))
                               : counted(ProcessOutcome::Stopped, listed, words, words.interrupted,
                                         QStringLiteral("Printing Interrupted"));
        }
        if (write(rows))
            ++listed;
        // Rows that write refused step too, because the total given to begin includes them.
        progress.step();
    }
    progress.end();
    return completed(listed, words);
}

} // namespace vesk::listings
