#pragma once

#include <QString>

// Repairing and compacting a database file.
namespace vesk::companies {

struct RepairOptions {
    bool repair = true;  // check the file, and build its indexes again when the check finds a fault
    bool compact = true; // write it anew without its free space
};

struct RepairOutcome {
    bool succeeded = true;
    QString problem; // what stopped it: the check's finding, or the error's text
};

// Repairs and compacts the database `file`, which no connection of this program holds. The compacted
// copy is written beside it under its scratch name ("vesk.mdb.compacting"; a stale one from an earlier
// run is removed first, a "temp.mdb" of the user's is never touched), checked,
// and then takes the file's place by a rename: at every moment the file is whole, the old one or the
// new one. A file another program holds is left alone (its error, 3000, is the problem). A file the
// program may only read (its folder or itself) is checked, and left as it is when it would have to be
// written: the problem says so, naming the file and why ("The file '...' was not compacted.  Vesk
// cannot write in the folder '...' that holds '...'.").
RepairOutcome RepairDatabaseFile(const QString& file, const RepairOptions& options);

// The same for a file the program may be working on: the session's company database is closed
// around it, and afterwards the active company's database is open again, whichever file was repaired
// and whatever happened to it.
RepairOutcome RunRepairProcesses(const QString& file, const RepairOptions& options);

} // namespace vesk::companies
