/*
 * Brings an existing company database, and the system database beside the program, to the layout
 * this version expects. For a company file the indexes are renewed first, then the File Log is
 * searched for the running version, and if it is missing a fixed list of named steps runs in one
 * transaction together with the new log entry. The steps change fields by reading a definition,
 * editing the copy and handing it back to the database, while new tables and query texts come from
 * the shared company catalogue. Fields are appended only where their name is missing, so a step
 * can meet a file that already has part of its changes. The system database has a single step with
 * its own transaction.
 */
#include "shell/core/SchemaUpgrade.h"

#include <algorithm>

#include <QDir>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/Recordset.h"
#include "platform/db/StatementProgress.h"
#include "platform/ui/core/Services.h"
#include "shell/core/DatabaseAdmission.h"
#include "shell/core/SchemaCatalogue.h"

namespace vesk::shell {

using db::Database;
using db::FieldDef;
using db::FieldType;

namespace {

// A Jet expression, handed to the engine as text. Every use here also passes false for allowZero,
// so the field property is set along with the rule.
const QString NotBlankRule = QStringLiteral("<>\"\" Or Is Not Null");

// Field names compared as the steps compare them: exactly, case included.
bool hasField(Database& database, const QString& table, const QString& field)
{
    // Asks the database on each call instead of keeping a list, so a field that an earlier step
    // appended can be found by a later one.
    const std::vector<FieldDef> fields = database.fields(table);
    return std::any_of(fields.begin(), fields.end(), [&](const FieldDef& f) { return f.name == field; });
}

// Some steps compare this count with the size of the finished table to tell whether there is
// anything left to append.
int fieldCount(Database& database, const QString& table)
{
    return int(database.fields(table).size());
}

// The definition of a field the step changes; a missing field stops the step as the engine did.
FieldDef existingField(Database& database, const QString& table, const QString& field)
{
    std::optional<FieldDef> found = database.field(table, field);
    // The exception leaves the caller before its commit, so nothing of the step is committed.
    if (!found)
        throw db::DbError::of(db::dberr::ItemNotFound);
    // The caller gets a copy. Changing it has no effect on the table until it is passed to
    // alterField.
    return *found;
}

// Properties not named here keep the defaults of FieldDef. The callers give a size for Text fields
// only and leave it 0 for the other types.
FieldDef newField(const QString& name, FieldType type, int size = 0)
{
    FieldDef field;
    field.name = name;
    field.type = type;
    field.size = size;
    return field;
}

// Appends a field unless one of that name is there already; says whether it appended.
bool appendMissingField(Database& database, const QString& table, const FieldDef& field)
{
    // A field that is already there is left as it is, even if its type or size differs from the
    // one asked for. The callers use the result to fill a column with starting values only when it
    // is new, so values entered since are not overwritten.
    if (hasField(database, table, field.name))
        return false;
    database.addField(table, field);
    return true;
}

// Not the same test as the member Database::tableExists, which renewIndexes calls; this one
// searches the list of names itself.
bool tableExists(Database& database, const QString& table)
{
    const QStringList names = database.tableNames();
    return names.contains(table); // exact, as the step compares names
}

void allowZeroLength(Database& database, const QString& table, const QString& fieldName)
{
    // Starts from the definition as it stands, so the rule, default and size of the field go back
    // unchanged and only this one property differs.
    FieldDef field = existingField(database, table, fieldName);
    field.allowZeroLength = true;
    database.alterField(table, fieldName, field);
}

// Always stores the current text. The one step that needs the earlier text calls setQuerySql
// itself.
void setQuery(Database& database, const QString& name)
{
    database.setQuerySql(name, upgradeQuerySql(name));
}

// Creates a table the upgrade adds, in this version's layout, unless one of that name exists.
void createMissingTable(Database& database, const QString& table)
{
    if (tableExists(database, table))
        return;
    // The pointer refers into the shared catalogue, which lives for the whole run, so it needs no
    // owner here. A name the catalogue lacks is reported as an engine error, like a missing field.
    const db::TableDef* definition = SchemaCatalogue::company().table(table);
    if (!definition)
        throw db::DbError::of(db::dberr::ItemNotFound);
    database.createTable(*definition);
}

// Indexes that earlier versions of the layout gave a table and this one no longer has. The activity
// file's "Item Type" (item, type, time, line number, quantity, value, cost) made a file nearly half as
// large again and slowed every posting; what it answered is read from the "Item" index and the
// counts' own "Counts" index.
struct RetiredIndex {
    const char* table;
    const char* index;
};
// A name listed here must not remain in the catalogue for the same table. Otherwise one opening
// would drop the index, the next would find it missing and create it, and the one after would drop
// it again.
constexpr RetiredIndex RetiredIndexes[] = {{"Activity File", "Item Type"}};

// Only the name counts. An index that keeps its name but changes its fields is taken as present
// and not rebuilt, so a changed index needs a new name to reach existing files.
bool hasIndex(const std::vector<db::IndexDef>& present, const QString& name)
{
    return std::any_of(present.begin(), present.end(), [&](const db::IndexDef& on) {
        return on.name.compare(name, Qt::CaseInsensitive) == 0;
    });
}

// Brings the file's indexes to this version's layout (compared by name): the retired ones are
// dropped and the missing ones created, all in one transaction of their own, so that a file stopped
// half-way keeps the indexes it had; a file that has them all is only read. A table the file lacks is
// left to the steps that create it. On a long history building an index takes seconds, which
// `progress` shows. An index speeds reading up and holds no data: a file where they cannot be changed
// now (a full disk, a file that may only be read) is used as it is, the user is told why, and the
// next opening tries again.
void renewIndexes(Database& database, Progress& progress)
{
    // Both lists are complete before anything is changed, so a file with nothing to do starts no
    // transaction and shows no progress.
    std::vector<std::pair<QString, QString>> retired;
    for (const RetiredIndex& r : RetiredIndexes) {
        const QString table = QString::fromLatin1(r.table);
        const QString index = QString::fromLatin1(r.index);
        if (database.tableExists(table) && hasIndex(database.indexes(table), index))
            retired.emplace_back(table, index);
    }
    std::vector<std::pair<QString, db::IndexDef>> missing;
    for (const db::TableDef& table : SchemaCatalogue::company().tables()) {
        if (!database.tableExists(table.name))
            continue;
        // Read once for each table and then compared with every index the catalogue gives that
        // table.
        const std::vector<db::IndexDef> present = database.indexes(table.name);
        for (const db::IndexDef& index : table.indexes)
            if (!hasIndex(present, index.name))
                missing.emplace_back(table.name, index);
    }
    if (retired.empty() && missing.empty())
        return;
    progress.begin(QStringLiteral("Updating the indexes of the company file"),
                   QStringLiteral("This is done once; on a long history it takes a while."), 0,
                   StopButton::Hidden);
    // Both objects are local to the try block and go in reverse order, the transaction before the
    // progress display. By the time the handler runs they are gone, so the message box does not
    // hold an open transaction.
    try {
        const db::StatementProgress alive(database, progress);
        db::Transaction transaction(database);
        for (const auto& [table, index] : retired)
            database.dropIndex(table, index);
        for (const auto& [table, index] : missing)
            database.createIndex(table, index);
        // Reached only when every drop and every create has succeeded.
        transaction.commit();
    } catch (const RuntimeError& error) {
        // The progress display has to end on this path as well, and before the message box
        // appears. Only RuntimeError is handled here; other exceptions pass on to the caller.
        progress.end();
        ui::msgBox(QStringLiteral("The indexes of the company file '%1' could not be brought up to date "
                                  "(error %2: %3). Vesk uses the file as it is, which may be slower, and "
                                  "tries again the next time it opens it.")
                       .arg(QDir::toNativeSeparators(database.name()))
                       .arg(error.number())
                       .arg(error.description()),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Company Database Indexes"));
        // Returns normally, so UpgradeCompanyDatabase still goes on to the version check and the
        // steps after a failed index update.
        return;
    }
    progress.end();
}

// The part shared by the steps for tables that have a Description column: a numbered identity
// field, added if missing, and the rule on Description, which is set again on each run.
void classStep(Database& database, const QString& table, const QString& identity,
               const QString& descriptionText)
{
    AddAutoNumberField(database, table, identity);
    SetFieldValidation(database, table, QStringLiteral("Description"), NotBlankRule, descriptionText, false);
}

} // namespace

QString upgradeQuerySql(const QString& queryName, bool earlierForm)
{
    // Names are compared exactly here, unlike the table lookup of the catalogue. With earlierForm
    // set, a query that only the upgrade creates is not in the list and ends in ItemNotFound.
    const SchemaCatalogue& catalogue = SchemaCatalogue::company();
    const std::vector<StoredQuery>& queries = earlierForm ? catalogue.baselineQueries() : catalogue.queries();
    for (const StoredQuery& query : queries)
        if (query.name == queryName)
            return query.sql;
    throw db::DbError::of(db::dberr::ItemNotFound);
}

void AddAutoNumberField(Database& database, const QString& strTableName, const QString& strFieldName)
{
    if (hasField(database, strTableName, strFieldName))
        return;
    // An AutoNumber in Jet is a Long field with the auto-increment property, so both have to be
    // set before the field is added.
    FieldDef field = newField(strFieldName, FieldType::Long);
    field.autoIncrement = true;
    database.addField(strTableName, field);
}

void SetFieldValidation(Database& database, const QString& strTableName, const QString& strFieldName,
                        const QString& strValidationRule, const QString& strValidationText, bool allowZero)
{
    // Rule, message and zero-length setting are replaced together, whatever they were; the rest of
    // the definition is kept. Running it twice gives the same field.
    FieldDef field = existingField(database, strTableName, strFieldName);
    field.validationRule = strValidationRule;
    field.validationText = strValidationText;
    field.allowZeroLength = allowZero;
    database.alterField(strTableName, strFieldName, field);
}

void SetFieldDefault(Database& database, const QString& strTableName, const QString& strFieldName,
                     const QString& strDefaultValue)
{
    // A default applies to rows added afterwards. Rows already in the table keep their values,
    // which is why steps that need a value in old rows run an UPDATE as well.
    FieldDef field = existingField(database, strTableName, strFieldName);
    field.defaultValue = strDefaultValue;
    database.alterField(strTableName, strFieldName, field);
}

// Replaces the field by a wider one instead of resizing it: add a column, copy the values, delete
// the old column, rename the new one. The result has only the properties set here, so a validation
// rule of the old field is not carried over. The table must not have a field called temp, and the
// caller must supply the transaction that keeps the sequence whole.
void WidenTextField(Database& database, const QString& table, const QString& fieldName, int size)
{
    FieldDef temp = newField(QStringLiteral("temp"), FieldType::Text, size);
    temp.allowZeroLength = true;
    temp.defaultValue = QStringLiteral("\"\"");
    database.addField(table, temp);
    // The copy has to come before the delete, which removes the only other place the values are
    // held. Both names are quoted because they may contain spaces, as in Data Path.
    database.execute(QStringLiteral("Update %1 set temp = %2 ")
                         .arg(db::quoteIdentifier(table), db::quoteIdentifier(fieldName)));
    database.deleteField(table, fieldName);
    // alterField finds the field by the name in its second argument and takes the new name from
    // the definition, so this call is the rename.
    temp.name = fieldName;
    database.alterField(table, QStringLiteral("temp"), temp);
}

// Opens no transaction of its own; UpgradeCompanyDatabase wraps the whole list in one. Step names
// are matched exactly, and a step name may differ from the table it changes, as Accounts does with
// Chart of Accounts.
void RunUpgradeStep(Database& db, const QString& step)
{
    if (step == u"Use Units 40.0.15") {
        db.execute(QStringLiteral("UPDATE [Use Units] SET [LCD Unit Abbr] = 'G' WHERE [Unit Name] = 'Gram'"));
    } else if (step == u"Report Class 40.00") {
        classStep(db, QStringLiteral("Report Classes"), QStringLiteral("ReportClassID"),
                  QStringLiteral("Description Cannot Be Blank"));
        SetFieldDefault(db, QStringLiteral("Report Classes"), QStringLiteral("Category"),
                        QStringLiteral("Food"));
    } else if (step == u"Stock Class 40.00") {
        classStep(db, QStringLiteral("Stock Classes"), QStringLiteral("StockClassID"),
                  QStringLiteral("Description Cannot Be Blank"));
    } else if (step == u"Product Class 40.00") {
        classStep(db, QStringLiteral("Product Classes"), QStringLiteral("ProductClassID"),
                  QStringLiteral("Description Cannot Be Blank"));
    } else if (step == u"Locations 40.00") {
        classStep(db, QStringLiteral("Locations"), QStringLiteral("LocationID"),
                  QStringLiteral("Location Cannot Be Blank"));
    } else if (step == u"Unit Names 40.00") {
        AddAutoNumberField(db, QStringLiteral("Unit Names"), QStringLiteral("UnitNameID"));
    } else if (step == u"Use Units 40.00") {
        const QString table = QStringLiteral("Use Units");
        AddAutoNumberField(db, table, QStringLiteral("UseUnitID"));
        SetFieldValidation(db, table, QStringLiteral("Unit Abbr"), NotBlankRule,
                           QStringLiteral("Abbreviation Cannot Be Blank"), false);
        SetFieldValidation(db, table, QStringLiteral("LCD Conversion"), NotBlankRule,
                           QStringLiteral("Conversion Cannot Be Blank"), false);
        SetFieldDefault(db, table, QStringLiteral("Measure Type"), QStringLiteral("W"));
    } else if (step == u"Time Periods 40.00") {
        const QString table = QStringLiteral("Time Periods");
        AddAutoNumberField(db, table, QStringLiteral("TimePeriodID"));
        // The engine evaluates Now() when a row is added, so each new period starts with the
        // moment of its creation and not with the time of the upgrade.
        SetFieldDefault(db, table, QStringLiteral("Beginning Date"), QStringLiteral("Now()"));
        SetFieldDefault(db, table, QStringLiteral("Ending Date"), QStringLiteral("Now()"));
        SetFieldDefault(db, table, QStringLiteral("Current Period Flag"), QStringLiteral("N"));
        SetFieldDefault(db, table, QStringLiteral("Prior Period Flag"), QStringLiteral("N"));
        SetFieldDefault(db, table, QStringLiteral("YTD Period Flag"), QStringLiteral("N"));
        allowZeroLength(db, table, QStringLiteral("Comment"));
    } else if (step == u"Time Period Types 40.00") {
        const QString table = QStringLiteral("Time Period Types");
        AddAutoNumberField(db, table, QStringLiteral("TimePeriodTypeID"));
        // A length of 1 passes and a length of 0 is refused with this message.
        SetFieldValidation(db, table, QStringLiteral("Length"), QStringLiteral("> 0"),
                           QStringLiteral("Time period lengths must be a number greater than zero."), false);
        SetFieldDefault(db, table, QStringLiteral("Period"), QStringLiteral("D"));
    } else if (step == u"Accounts 40.00") {
        classStep(db, QStringLiteral("Chart of Accounts"), QStringLiteral("AccountID"),
                  QStringLiteral("Description Cannot Be Blank"));
        SetFieldDefault(db, QStringLiteral("Chart of Accounts"), QStringLiteral("Type"), QStringLiteral("D"));
    } else if (step == u"POS Register Types 40.00") {
        const QString table = QStringLiteral("POS Register Types");
        AddAutoNumberField(db, table, QStringLiteral("POSRegisterID"));
        // The old path is copied only when the new column has just been appended. On a repeated
        // run the copy is skipped, so a changed Input Path 32 is kept.
        if (appendMissingField(db, table, newField(QStringLiteral("Input Path 32"), FieldType::Memo)))
            db.execute(QStringLiteral("UPDATE [POS Register Types] SET [Input Path 32] = [Input Path];"));
    } else if (step == u"Preference Ranks 40.00") {
        classStep(db, QStringLiteral("Preference Ranks"), QStringLiteral("PreferenceRankID"),
                  QStringLiteral("Description Cannot Be Blank"));
    } else if (step == u"Report Text 40.00") {
        createMissingTable(db, QStringLiteral("Report Text"));
    } else if (step == u"ItemExtQuery 40.00" || step == u"ItemStatsQuery 40.00" ||
               step == u"ListBodiesQuery 40.00") {
        // Takes the part before the first space as the query name: "ItemExtQuery 40.00" gives
        // "ItemExtQuery".
        setQuery(db, step.section(u' ', 0, 0));
    } else if (step == u"ListBodiesQuery") {
        // Stores the baseline text under the same query name that "ListBodiesQuery 40.00" fills
        // with the current one, so whichever of the two runs last decides the text.
        db.setQuerySql(step, upgradeQuerySql(step, true));
    } else if (step == u"ItemsAR") {
        setQuery(db, step);
    } else if (step == u"ListHeadersTable 40.00") {
        for (const char* field : {"Customer ID", "Transfer Source ID", "Transfer Target ID"})
            allowZeroLength(db, QStringLiteral("List Headers"), QString::fromLatin1(field));
    } else if (step == u"Activity Report Setups 40.00") {
        for (const char* field : {"S1", "S2", "S3", "S4", "S5"})
            allowZeroLength(db, QStringLiteral("Activity Report Setups"), QString::fromLatin1(field));
    } else if (step == u"Activity File 40.00") {
        allowZeroLength(db, QStringLiteral("Activity File"), QStringLiteral("Special Data"));
    } else if (step == u"ListHeadersTable") {
        // Decided by the field count, and each field also by its name, so a table that has one of
        // them already is completed rather than refused.
        const QString table = QStringLiteral("List Headers");
        // A table of 24 fields with neither of these grows to 26, and the next run finds 26 and
        // does nothing.
        if (fieldCount(db, table) != 26) {
            appendMissingField(db, table, newField(QStringLiteral("Group Transfers"), FieldType::Boolean));
            appendMissingField(db, table, newField(QStringLiteral("Group Costs"), FieldType::Boolean));
        }
    } else if (step == u"ListTypesTable") {
        const QString table = QStringLiteral("List Types");
        // The same pattern: 37 fields become 39, after which the step is skipped.
        if (fieldCount(db, table) != 39) {
            appendMissingField(db, table,
                               newField(QStringLiteral("View Group Fields Default"), FieldType::Boolean));
            appendMissingField(db, table, newField(QStringLiteral("View Group Fields"), FieldType::Boolean));
        }
    } else if (step == u"POSTable") {
        const QString table = QStringLiteral("POS Register Types");
        const int count = fieldCount(db, table);
        if (count != 16) {
            if (count == 5)
                for (int setting = 1; setting <= 8; ++setting)
                    appendMissingField(
                        db, table, newField(QStringLiteral("Setting %1").arg(setting), FieldType::Text, 20));
            // The register types' report classes are only reset when the field is new.
            if (appendMissingField(db, table, newField(QStringLiteral("Report Class"), FieldType::Text, 8)))
                db.execute(
                    QStringLiteral("UPDATE DISTINCTROW [POS Register Types] SET [Report Class] = 'Not Set'"));
        }
    } else if (step == u"POSImport") {
        createMissingTable(db, QStringLiteral("POS Import Data"));
    } else if (step == u"Selections 40.00") {
        // Once the field is 21 wide the test fails, so a repeated run does not rebuild the column.
        if (existingField(db, QStringLiteral("Selections"), QStringLiteral("Group")).size != 21)
            WidenTextField(db, QStringLiteral("Selections"), QStringLiteral("Group"), 21);
    }
    // "List Process Types" and unknown names change nothing.
}

void UpgradeCompanyDatabase(Database& dbCompany, const QString& strVersionText)
{
    // For callers without a progress display; the work is the same, including the message box if
    // the indexes cannot be changed.
    SilentProgress quiet;
    UpgradeCompanyDatabase(dbCompany, strVersionText, quiet);
}

void UpgradeCompanyDatabase(Database& dbCompany, const QString& strVersionText, Progress& progress)
{
    // These run from top to bottom. Each text must equal a name tested in RunUpgradeStep, because
    // an unknown one is passed over without an error and a misspelt entry would simply do nothing.
    static const char* const steps[] = {
        "Use Units 40.0.15",
        "Report Class 40.00",
        "Stock Class 40.00",
        "Product Class 40.00",
        "Locations 40.00",
        "Unit Names 40.00",
        "Use Units 40.00",
        "Time Periods 40.00",
        "Time Period Types 40.00",
        "Accounts 40.00",
        "POS Register Types 40.00",
        "Preference Ranks 40.00",
        "Report Text 40.00",
        "ItemExtQuery 40.00",
        "ItemStatsQuery 40.00",
        "ListBodiesQuery 40.00",
        "ListHeadersTable 40.00",
        "Activity Report Setups 40.00",
        "Activity File 40.00",
        "ListHeadersTable",
        "ListTypesTable",
        "POSTable",
        "POSImport",
        "List Process Types",
        "ItemsAR",
    };

    // Stands before the version check, so it runs on every call, even for a file whose steps were
    // done long ago. Its transaction is finished before the one for the steps begins.
    renewIndexes(dbCompany, progress);

    // Only the first word identifies the version. With "7.2 Release" n is 3, version is "7.2", and
    // the search becomes Left$([Record], 3) = '7.2'. A text without a space is used whole.
    const int n = int(strVersionText.indexOf(u' '));
    const QString version = n < 0 ? strVersionText : strVersionText.left(n);
    db::Recordset fileLog = dbCompany.openRecordset(QStringLiteral("File Log"), db::RecordsetType::Dynaset);
    fileLog.findFirst(QStringLiteral("Left$([Record], %1) = '%2'").arg(version.size()).arg(version));
    // A matching record means the steps for this version have already been committed.
    if (!fileLog.noMatch()) {
        fileLog.close();
        return;
    }

    // The log entry and the steps share this transaction. If a step throws, the entry is not
    // committed either, so the next opening finds no record and runs the steps again.
    db::Transaction transaction(dbCompany);
    fileLog.addNew();
    fileLog.setValue(u"Date", Value(DateTime::now()));
    // The record must begin with the version text, since that is where the search above looks for
    // it.
    fileLog.setValue(u"Record", Value(strVersionText + QStringLiteral(" Database Upgraded")));
    fileLog.update();
    fileLog.close();
    for (const char* step : steps)
        RunUpgradeStep(dbCompany, QString::fromLatin1(step));
    transaction.commit();
}

void UpgradeSystemDatabase(const QString& varStepName, const QString& programFolder)
{
    // Any other step name returns before the system database is opened.
    if (varStepName != u"LinesPerPage")
        return;
    db::OpenOptions options;
    options.admit = admitSystemDatabase;
    Database dbSystem = Database::open(QDir(programFolder).filePath(QStringLiteral("vesksys.mdb")), options);
    const QString table = QStringLiteral("User's Companies");
    // Declared after dbSystem and therefore destroyed before it, so an exception ends the
    // transaction while the database object still exists.
    db::Transaction transaction(dbSystem);

    if (existingField(dbSystem, table, QStringLiteral("Data Path")).size != 255)
        WidenTextField(dbSystem, table, QStringLiteral("Data Path"), 255);

    // Read once, and used for both tests below. Widening Data Path does not disturb it, as that
    // adds one field and deletes one. A table of 30 fields gets the two line counts and then the
    // three purge and archive fields, making 35; one of 32 gets only the last three; one of 35 is
    // left alone.
    const int count = fieldCount(dbSystem, table);
    if (count != 35) {
        if (count < 32) {
            bool added = appendMissingField(
                dbSystem, table, newField(QStringLiteral("Lines Per Page - 10 CPI"), FieldType::Integer));
            // The append stands to the left of || so that it is carried out whatever the first one
            // returned. With the operands swapped, a true value would skip the call and the second
            // field would be missing.
            added =
                appendMissingField(dbSystem, table,
                                   newField(QStringLiteral("Lines Per Page - 12 CPI"), FieldType::Integer)) ||
                added;
            // One new field is enough to run the statement, which sets both columns in every row.
            if (added)
                dbSystem.execute(
                    QStringLiteral("UPDATE DISTINCTROW [User's Companies] SET [User's Companies].[Lines Per "
                                   "Page - 10 CPI] = 4, [User's Companies].[Lines Per Page - 12 CPI] = 4"));
        }
        // A separate flag from the one in the block above: it covers only the purge and archive
        // fields, so new line counts alone do not reset Purge Mode or Archive Path.
        bool added =
            appendMissingField(dbSystem, table, newField(QStringLiteral("Purge Mode"), FieldType::Integer));
        added = appendMissingField(dbSystem, table,
                                   newField(QStringLiteral("Purge Date"), FieldType::Text, 10)) ||
                added;
        // The program folder with its trailing separator, written below, has to fit in these 128
        // characters.
        added = appendMissingField(dbSystem, table,
                                   newField(QStringLiteral("Archive Path"), FieldType::Text, 128)) ||
                added;
        // The program folder is bound, not spliced into the statement: a folder name may hold a quote.
        if (added)
            dbSystem.execute(
                QStringLiteral("UPDATE DISTINCTROW [User's Companies] SET [User's Companies].[Purge Mode] "
                               "= 0, [User's Companies].[Archive Path] = ?"),
                {Value(QDir::toNativeSeparators(programFolder) + QDir::separator())}, db::OnRowError::Fail);
    }
    // Commits before closing, while the connection the transaction belongs to is still open.
    transaction.commit();
    dbSystem.close();
}

} // namespace vesk::shell
