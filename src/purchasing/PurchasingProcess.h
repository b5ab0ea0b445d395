#pragma once

#include <QString>

#include "platform/runtime/Progress.h"

namespace vesk::db {
class Database;
}

namespace vesk::purchasing {

// What a run did: how it ended, and the lists it finished with their orders, those it made (the new
// list, or the copies it worked on) and those it worked on in place. A run refused for a text the user
// typed or chose names the options row's field that holds it (`refusedField`, as RunRefusal), so that a
// window showing the options puts the user in that box; empty for any other end.
struct PurchasingRunResult {
    ProcessOutcome outcome = ProcessOutcome::Done;
    qint32 listsCreated = 0;
    qint32 listsUpdated = 0;
    QString refusedField{};
};

// Runs the purchasing process of an options row ("Make Buy Lists or POs with Build-To-Par and
// Forecasting"). It first reads the forecast period as it stands now (SettleForecastPeriod: a time
// period named counts at its dates of the moment) and refuses, with its message and before any list is
// touched, a run whose forecast has no source (no forecast lists selected, or no current list to
// forecast from) or a period it cannot count as the user set it (ForecastPeriodRefusal), and asks
// whether to go on when no order quantity method is chosen. Then, on the list-building steps it shares
// with list making, it makes the new list, or takes the current list or each selected target list, each
// copied, merged and rebuilt as the options say (and refused there as list making refuses), and on each
// list it works on: the forecast (once per run: before the first target list of selected target lists,
// and before the current list is prepared when the current list is its own forecast), the order
// quantities and, when asked, the lowest-cost marking, in the list's one transaction. Between selected
// target lists, and while the stock of a perpetual order is estimated, a stop ends the run silently
// (Stopped): the lists finished keep their orders, the one being worked on stays as it was (a new list
// is not made). `strCurrentCombo` ("Combo #" when the caller has no current list) becomes the last list
// worked on. Posts nothing, and tells no end of its own.
PurchasingRunResult RunPurchasingProcess(db::Database& company, qint32 lngSetupNumber,
                                         QString& strCurrentCombo, Progress& progress);

// Tells the user what a run that ended Done made: the lists it created and those it updated, and the
// list it worked on last (`current`), now the current one, whose orders the user prints or posts next;
// or that it made and changed none. Every road that runs a setup tells its end in these words.
void TellOrdersMade(const PurchasingRunResult& run, const QString& current);

} // namespace vesk::purchasing
