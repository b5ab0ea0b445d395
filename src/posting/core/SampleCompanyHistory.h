#pragma once

#include <QString>

#include "platform/runtime/DateTime.h"

namespace vesk::db {
class Database;
}

// The history the sample company ships with, so that its statistics, reports and purchasing have
// data from the first run: thirteen weeks of its restaurant's business, entered as lists and posted
// by the posting engine as a user would post them. Every Sunday night the stock is counted; its
// vendors deliver on their own days (the produce company Monday, Wednesday and Friday, the meat
// purveyor Tuesday and Friday, ...), in the quantities that cover the days until their next
// delivery; the kitchen makes its stocked batches on Mondays and Thursdays; and every day the menu
// items are sold, more at the weekend, so that their recipes deplete the ingredients. The restaurant
// is closed on Thanksgiving and on Christmas Day.
//
// Its weekly periods run Monday to Sunday, so that each Sunday's count closes its week.
//
// Nothing in it is random: the same items and recipes always give the same lists, quantities and
// records. Prices stay as the items have them; counts find a little less than the book.
namespace vesk::posting {

// The first day of the history, a Sunday (its opening count), and the last, a Sunday thirteen weeks
// later (its last count).
DateTime sampleHistoryFirstDay();
DateTime sampleHistoryLastDay();

// Enters and posts the history into a sample company that has none, in one transaction. Posting reads
// the active company's cost method from the session's system database.
void addSampleCompanyHistory(db::Database& company);

// Builds the sample company's file at `path`, its history included; a failure leaves no file behind.
void buildSampleCompanyWithHistory(const QString& path);

} // namespace vesk::posting
