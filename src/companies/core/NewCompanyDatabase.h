#pragma once

#include <QString>
#include <QStringList>

namespace vesk::db {
class Database;
}

// A new company's database, made from the sample company.
namespace vesk::companies {

enum class ExampleData { Keep, Remove };

// The statements that take the sample company's example data out of a new company, in the order they
// run: its items, lists and history go, and of the lookup tables only the rows that stand for "not set"
// stay.
const QStringList& exampleDataStatements();

// Why a new company database could not be made.
enum class CreationFailure {
    None,
    SampleInUse,    // another program holds the sample company's file
    SampleUnusable, // the sample company's file is missing, damaged, or its copy cannot be upgraded
    TargetInUse,    // another program holds the file the new database would replace
    TargetFailed    // the new file could not be written (a folder without room or rights)
};

struct CreationOutcome {
    CreationFailure failure = CreationFailure::None;
    int number = 0; // the database engine's error number
    QString text;   // and its text
    // The temporary folder, where the engine kept the new file's log, when it was that folder that had
    // no room left (TargetFailed); empty otherwise.
    QString fullFolder;
    // The temporary folder, where the engine was to keep the new file's log, when the log could not be
    // made there (the folder set is not there, or the user may not write in it: TargetFailed), with the
    // system's reason; empty otherwise.
    QString unusableFolder;
    int unusableError = 0;
    bool succeeded() const { return failure == CreationFailure::None; }
};

// Makes "vesk.mdb" in `folder` (absolute, ending with the separator) from the sample company
// `sampleFile`: copied by the database engine (never the bytes of a file that may have a write-ahead
// log beside it), upgraded, logged as created in its `File Log`, and emptied of the example data when
// asked, when its setups are made to choose from its own items (fitSetupSelectionsToTheCompany) and
// are dated in its own days (fitSetupDatesToTheCompany). The copy is prepared under a scratch name
// beside the target and replaces a file of that name only once it is whole, so that a failure leaves
// the folder as it was. `openSample`, when given, is an open connection to the sample company (the
// program's own company database may be the sample, held for this run alone); otherwise the file is
// opened for the copy.
CreationOutcome buildCompanyDatabase(const QString& sampleFile, const QString& folder,
                                     ExampleData exampleData, db::Database* openSample = nullptr);

// The scratch file a new company database is prepared in before it takes its place.
QString scratchCompanyFile(const QString& folder);

} // namespace vesk::companies
