#pragma once

#include <optional>

#include <QtGlobal>

namespace vesk::db {
class Database;
}

// The key ratio setup wizard: for every report class of category "Food" or "Beverage" an actual cost
// ratio ("Food Cost- Act.: " and the class's name; usage of the category's stock classes against the
// sales of its product classes) and an ideal cost ratio ("Food Cst- Ideal: "; its product classes' sales
// at cost against their sales), with their sets filled. A ratio of that name on file is reinitialised,
// left alone or ends the run, as the user answers.
namespace vesk::reports {

struct KeyRatioWizardResult {
    bool started = false; // false: the user cancelled at the start question and nothing was written
    qint32 created = 0;
    qint32 reinitialised = 0;
    std::optional<qint32> lastNumber; // the last ratio created or reinitialised
};

// Asks, writes and tells through the ui services (the start question, each "already on file" question,
// the closing message). What it writes is one transaction: a database error undoes the run's rows and
// passes to the caller.
KeyRatioWizardResult RunKeyRatioWizard(db::Database& company);

// The wizard's ratios without its opening question and closing message, in the caller's transaction,
// as a company's own setup adds them before any list is posted. A ratio of that name on file is asked
// about as the wizard asks.
KeyRatioWizardResult AddWizardKeyRatios(db::Database& company);

} // namespace vesk::reports
