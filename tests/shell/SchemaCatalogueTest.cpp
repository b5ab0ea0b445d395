/*
 * Checks the shipped table and query definitions in three catalogues (company, system and
 * archive), and how the loader reads such definitions from JSON. A catalogue holds two layouts:
 * the complete one, and the baseline that a database has before the upgrade runs. Many tests walk
 * one layout and look up the same names in the other, or compare against counts and names written
 * out here. The small find helpers hand back pointers into vectors owned by the catalogue, so a
 * test keeps its catalogue in a local for as long as it uses them. The last three tests feed the
 * loader small documents of their own, to fix which marks shape the baseline and which faults must
 * throw.
 */
#include "shell/core/SchemaCatalogue.h"

// Lets failures show names as text.
QT_BEGIN_NAMESPACE
void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
// PrintTo has to sit in the namespace of QString itself, because GoogleTest finds it by
// argument-dependent lookup. Inside the unnamed namespace below it would not be found for a
// QString argument.
QT_END_NAMESPACE

#include <algorithm>
#include <map>
#include <ostream>
#include <set>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QStringList>

namespace {

using vesk::Value;
using vesk::ValueType;
using vesk::db::FieldDef;
using vesk::db::FieldType;
using vesk::db::TableDef;
using vesk::shell::FixedRow;
using vesk::shell::FixedTableRows;
using vesk::shell::SchemaCatalogue;
using vesk::shell::StoredQuery;

// Keeps the order of the fields, so comparing two of these lists checks position as well as
// spelling.
QStringList fieldNames(const TableDef& table)
{
    QStringList names;
    for (const FieldDef& field : table.fields) {
        names.append(field.name);
    }
    return names;
}

// Compares the name exactly, case included, and returns nullptr when no table matches. The pointer
// leads into the vector passed in and ends with it. It serves the baseline vector, while the
// complete layout is searched through the catalogue's own table().
const TableDef* findTable(const std::vector<TableDef>& tables, const QString& name)
{
    const auto it =
        std::find_if(tables.begin(), tables.end(), [&](const TableDef& t) { return t.name == name; });
    return it == tables.end() ? nullptr : &*it;
}

// Returns the address of the element inside table.fields, not of a copy. fixedRowsFitTheirFields
// depends on that when it subtracts the start of the vector to get the field's position.
const FieldDef* findField(const TableDef& table, const QString& name)
{
    const auto it = std::find_if(table.fields.begin(), table.fields.end(),
                                 [&](const FieldDef& f) { return f.name == name; });
    return it == table.fields.end() ? nullptr : &*it;
}

// Works on either query list, so the same name can be looked up in the current and in the baseline
// texts. The result is nullptr when the list lacks it.
const StoredQuery* findQuery(const std::vector<StoredQuery>& queries, const QString& name)
{
    const auto it =
        std::find_if(queries.begin(), queries.end(), [&](const StoredQuery& q) { return q.name == name; });
    return it == queries.end() ? nullptr : &*it;
}

// A nullptr means that the catalogue ships no entry of fixed rows under this exact table name.
const FixedTableRows* findRows(const SchemaCatalogue& catalogue, const QString& table)
{
    const auto& all = catalogue.fixedRows();
    const auto it =
        std::find_if(all.begin(), all.end(), [&](const FixedTableRows& r) { return r.table == table; });
    return it == all.end() ? nullptr : &*it;
}

// Two results must be kept apart: nullptr says the row does not mention the field at all, while a
// pointer to a Null value says the row sets it to Null explicitly.
const Value* rowValue(const FixedRow& row, const QString& field)
{
    const auto it = std::find_if(row.begin(), row.end(), [&](const auto& v) { return v.field == field; });
    return it == row.end() ? nullptr : &it->value;
}

// Any name other than "system" and "archive" gives the company catalogue. The result is returned
// by value, so callers store it before taking pointers or references into it.
SchemaCatalogue catalogueNamed(const std::string& name)
{
    if (name == "system") {
        return SchemaCatalogue::system();
    }
    if (name == "archive") {
        return SchemaCatalogue::archive();
    }
    return SchemaCatalogue::company();
}

// Pins down the set of tables and the number of fields of each, for all three catalogues. A table
// added, dropped or renamed fails here just like a changed field count, so the list below has to
// change together with the shipped schema.
TEST(SchemaCatalogueTest, everyTableHasItsCompleteFieldCount)
{
    // These are counts of the complete layout, including what the upgrade appends. List Headers
    // stands at 26, for example, which is 24 baseline fields plus the 2 appended ones named in the
    // next test.
    const std::map<std::string, std::map<QString, int>> expected = {
        {"company",
         {{QStringLiteral("Activity File"), 13},
          {QStringLiteral("Activity FirstLast"), 13},
          {QStringLiteral("Activity Report Setups"), 51},
          {QStringLiteral("Activity Types"), 9},
          {QStringLiteral("Chart of Accounts"), 6},
          {QStringLiteral("Chart Of Accounts_Old"), 3},
          {QStringLiteral("Entry Settings"), 4},
          {QStringLiteral("File Log"), 2},
          {QStringLiteral("General Setups"), 29},
          {QStringLiteral("Item Extension"), 43},
          {QStringLiteral("Item Groups"), 5},
          {QStringLiteral("Item Links"), 1},
          {QStringLiteral("Item Stats"), 100},
          {QStringLiteral("Item Types"), 3},
          {QStringLiteral("Items"), 116},
          {QStringLiteral("Items_New"), 116},
          {QStringLiteral("Key Ratios"), 14},
          {QStringLiteral("Key Ratios_Old"), 14},
          {QStringLiteral("List Bodies"), 16},
          {QStringLiteral("List Headers"), 26},
          {QStringLiteral("List Process Types"), 2},
          {QStringLiteral("List Types"), 39},
          {QStringLiteral("Locations"), 6},
          {QStringLiteral("Locations_Old"), 3},
          {QStringLiteral("Name & Addresses"), 22},
          {QStringLiteral("Name & Addresses_Old"), 19},
          {QStringLiteral("POS Import Data"), 9},
          {QStringLiteral("POS Register Types"), 16},
          {QStringLiteral("POS Register Types_Old"), 3},
          {QStringLiteral("Posting Times"), 3},
          {QStringLiteral("Preference Ranks"), 5},
          {QStringLiteral("Preference Ranks_Old"), 2},
          {QStringLiteral("Product Classes"), 6},
          {QStringLiteral("Product Classes_Old"), 3},
          {QStringLiteral("Recipe Additional Classes"), 2},
          {QStringLiteral("Recipes"), 12},
          {QStringLiteral("Recipes_Old"), 12},
          {QStringLiteral("Reference Sections"), 1},
          {QStringLiteral("Reference Sections_Old"), 1},
          {QStringLiteral("Report Classes"), 7},
          {QStringLiteral("Report Classes_Old"), 3},
          {QStringLiteral("Report Text"), 1},
          {QStringLiteral("Sales Associations"), 4},
          {QStringLiteral("Sales Associations_Old"), 4},
          {QStringLiteral("Selections"), 2},
          {QStringLiteral("Stock Classes"), 6},
          {QStringLiteral("Stock Classes_Old"), 3},
          {QStringLiteral("Substitutes"), 3},
          {QStringLiteral("Substitutes_Old"), 3},
          {QStringLiteral("Time Period Types"), 6},
          {QStringLiteral("Time Period Types_Old"), 3},
          {QStringLiteral("Time Periods"), 13},
          {QStringLiteral("Time Periods_Old"), 8},
          {QStringLiteral("Unit Names"), 5},
          {QStringLiteral("Unit Names_Old"), 2},
          {QStringLiteral("Use Units"), 9},
          {QStringLiteral("Use Units_Old"), 5},
          {QStringLiteral("Vendor Alternates"), 1}}},
        {"system",
         {{QStringLiteral("Btrieve Table Structures"), 7},
          {QStringLiteral("System Backup Info"), 2},
          {QStringLiteral("User's Companies"), 35}}},
        {"archive", {{QStringLiteral("Activity File"), 13}}},
    };
    // The outer key picks the catalogue and also labels failures through SCOPED_TRACE, as table
    // names alone can be ambiguous: Activity File is in both company and archive.
    for (const auto& [catalogueName, counts] : expected) {
        SCOPED_TRACE(catalogueName);
        const SchemaCatalogue catalogue = catalogueNamed(catalogueName);
        std::map<QString, int> actual;
        for (const TableDef& table : catalogue.tables()) {
            actual[table.name] = static_cast<int>(table.fields.size());
        }
        // Comparing whole maps reports missing tables, extra tables and wrong counts in a single
        // failure.
        EXPECT_EQ(actual, counts);
        for (const auto& [name, count] : counts) {
            // Looking up the upper-case form shows that table() must ignore case. The ASSERT ends
            // the test before the next line would dereference a null result.
            ASSERT_NE(catalogue.table(name.toUpper()), nullptr) << name.toStdString();
            // The lookup ignores case, but the table found still has to carry its original
            // spelling.
            EXPECT_EQ(catalogue.table(name.toUpper())->name, name);
        }
    }
}

// The upgrade counts fields to decide what to append, and must turn the baseline into the complete
// layout: appended fields close the list, and only the properties the upgrade sets differ.
TEST(SchemaCatalogueTest, baselineIsTheLayoutTheUpgradeCompletes)
{
    // baselineCount is the number of fields before the upgrade, and appended holds the added names
    // in the order in which they must end the complete field list.
    struct Case {
        std::string catalogue;
        QString table;
        int baselineCount;
        QStringList appended;
    };
    // Each count and its appended names add up to the complete size: User's Companies has 30
    // fields and gains 5, which gives the 35 expected in the test above.
    const Case cases[] = {
        {"company",
         QStringLiteral("List Headers"),
         24,
         {QStringLiteral("Group Transfers"), QStringLiteral("Group Costs")}},
        {"company",
         QStringLiteral("List Types"),
         37,
         {QStringLiteral("View Group Fields Default"), QStringLiteral("View Group Fields")}},
        {"company",
         QStringLiteral("POS Register Types"),
         14,
         {QStringLiteral("POSRegisterID"), QStringLiteral("Input Path 32")}},
        {"company", QStringLiteral("Report Classes"), 6, {QStringLiteral("ReportClassID")}},
        {"company", QStringLiteral("Stock Classes"), 5, {QStringLiteral("StockClassID")}},
        {"company", QStringLiteral("Product Classes"), 5, {QStringLiteral("ProductClassID")}},
        {"company", QStringLiteral("Locations"), 5, {QStringLiteral("LocationID")}},
        {"company", QStringLiteral("Unit Names"), 4, {QStringLiteral("UnitNameID")}},
        {"company", QStringLiteral("Use Units"), 8, {QStringLiteral("UseUnitID")}},
        {"company", QStringLiteral("Time Periods"), 12, {QStringLiteral("TimePeriodID")}},
        {"company", QStringLiteral("Time Period Types"), 5, {QStringLiteral("TimePeriodTypeID")}},
        {"company", QStringLiteral("Chart of Accounts"), 5, {QStringLiteral("AccountID")}},
        {"company", QStringLiteral("Preference Ranks"), 4, {QStringLiteral("PreferenceRankID")}},
        {"system",
         QStringLiteral("User's Companies"),
         30,
         {QStringLiteral("Lines Per Page - 10 CPI"), QStringLiteral("Lines Per Page - 12 CPI"),
          QStringLiteral("Purge Mode"), QStringLiteral("Purge Date"), QStringLiteral("Archive Path")}},
    };
    // Remembers which tables were checked with appended fields, so the second half can demand
    // identical lists for the rest. The catalogue name is part of the key because one table name
    // can occur in more than one catalogue.
    std::set<std::pair<std::string, QString>> tablesWithAppendedFields;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        const SchemaCatalogue catalogue = catalogueNamed(c.catalogue);
        const TableDef* complete = catalogue.table(c.table);
        const TableDef* baseline = findTable(catalogue.baselineTables(), c.table);
        // Both pointers are dereferenced below, so a missing table has to end the test here.
        ASSERT_NE(complete, nullptr);
        ASSERT_NE(baseline, nullptr);
        // Joining the baseline names and the appended ones must give the complete list exactly.
        // This proves that the baseline is an unbroken prefix and that the new fields come last,
        // in this order.
        EXPECT_EQ(fieldNames(*baseline) + c.appended, fieldNames(*complete));
        // The count is checked separately because the line above would still hold if one field
        // were missing from both layouts.
        EXPECT_EQ(static_cast<int>(baseline->fields.size()), c.baselineCount);
        tablesWithAppendedFields.insert({c.catalogue, c.table});
    }

    // Every other table keeps its field list; the upgrade creates two company tables whole.
    for (const std::string name : {"company", "system", "archive"}) {
        const SchemaCatalogue catalogue = catalogueNamed(name);
        // Collects the complete tables that have no baseline counterpart, in catalogue order.
        QStringList createdByUpgrade;
        for (const TableDef& table : catalogue.tables()) {
            const TableDef* baseline = findTable(catalogue.baselineTables(), table.name);
            if (!baseline) {
                createdByUpgrade.append(table.name);
            } else if (!tablesWithAppendedFields.count({name, table.name})) {
                // Only names and their order are compared here; changes to the properties of a
                // field are the subject of the next test.
                EXPECT_EQ(fieldNames(*baseline), fieldNames(table)) << table.name.toStdString();
            }
        }
        // The lists are compared in order, so POS Import Data has to come before Report Text in
        // the company catalogue. For system and archive the list must be empty, meaning the
        // upgrade creates no table there.
        const QStringList expectedCreated =
            name == "company" ? QStringList{QStringLiteral("POS Import Data"), QStringLiteral("Report Text")}
                              : QStringList{};
        EXPECT_EQ(createdByUpgrade, expectedCreated) << name;
    }
}

// Compares each baseline field with its namesake in the complete layout and records which groups
// of properties differ. The recorded map is then compared as a whole, so a change that is not
// listed fails just as a listed change that is missing.
TEST(SchemaCatalogueTest, baselineDiffersOnlyInThePropertiesTheUpgradeSets)
{
    // Field -> the properties the upgrade's steps change on it.
    const std::map<QString, QStringList> expected = {
        {QStringLiteral("Activity File.Special Data"), {QStringLiteral("allowZeroLength")}},
        {QStringLiteral("Activity Report Setups.S1"), {QStringLiteral("allowZeroLength")}},
        {QStringLiteral("Activity Report Setups.S2"), {QStringLiteral("allowZeroLength")}},
        {QStringLiteral("Activity Report Setups.S3"), {QStringLiteral("allowZeroLength")}},
        {QStringLiteral("Activity Report Setups.S4"), {QStringLiteral("allowZeroLength")}},
        {QStringLiteral("Activity Report Setups.S5"), {QStringLiteral("allowZeroLength")}},
        {QStringLiteral("Chart of Accounts.Description"), {QStringLiteral("rule")}},
        {QStringLiteral("Chart of Accounts.Type"), {QStringLiteral("default")}},
        {QStringLiteral("List Headers.Customer ID"), {QStringLiteral("allowZeroLength")}},
        {QStringLiteral("List Headers.Transfer Source ID"), {QStringLiteral("allowZeroLength")}},
        {QStringLiteral("List Headers.Transfer Target ID"), {QStringLiteral("allowZeroLength")}},
        {QStringLiteral("Locations.Description"), {QStringLiteral("rule")}},
        {QStringLiteral("Preference Ranks.Description"), {QStringLiteral("rule")}},
        {QStringLiteral("Product Classes.Description"), {QStringLiteral("rule")}},
        {QStringLiteral("Report Classes.Category"), {QStringLiteral("default")}},
        {QStringLiteral("Report Classes.Description"), {QStringLiteral("rule")}},
        {QStringLiteral("Stock Classes.Description"), {QStringLiteral("rule")}},
        {QStringLiteral("Time Period Types.Length"), {QStringLiteral("rule")}},
        {QStringLiteral("Time Period Types.Period"), {QStringLiteral("default")}},
        {QStringLiteral("Time Periods.Beginning Date"), {QStringLiteral("default")}},
        {QStringLiteral("Time Periods.Comment"), {QStringLiteral("allowZeroLength")}},
        {QStringLiteral("Time Periods.Current Period Flag"), {QStringLiteral("default")}},
        {QStringLiteral("Time Periods.Ending Date"), {QStringLiteral("default")}},
        {QStringLiteral("Time Periods.Prior Period Flag"), {QStringLiteral("default")}},
        {QStringLiteral("Time Periods.YTD Period Flag"), {QStringLiteral("default")}},
        {QStringLiteral("Use Units.LCD Conversion"), {QStringLiteral("rule")}},
        {QStringLiteral("Use Units.Measure Type"), {QStringLiteral("default")}},
        {QStringLiteral("Use Units.Unit Abbr"), {QStringLiteral("rule")}},
    };
    // Gathers the differences of all three catalogues before the single comparison at the end.
    // Keys have the form "Table.Field", like those in the expected map.
    std::map<QString, QStringList> actual;
    for (const std::string name : {"company", "system", "archive"}) {
        const SchemaCatalogue catalogue = catalogueNamed(name);
        for (const TableDef& baseline : catalogue.baselineTables()) {
            for (const FieldDef& before : baseline.fields) {
                // Needs each baseline table and field to exist in the complete layout under the
                // same name, since both lookups are dereferenced directly. The upgrade may append
                // fields but may not remove or rename them.
                const FieldDef& after = *findField(*catalogue.table(baseline.name), before.name);
                // Names are appended in the fixed order shape, allowZeroLength, default, rule. An
                // expected entry with several properties would have to list them in that order, as
                // the lists are compared by position.
                QStringList changed;
                // No expected entry contains "shape", so any difference in type, size, numbering
                // or required between the two layouts makes the test fail.
                if (before.type != after.type || before.size != after.size ||
                    before.autoIncrement != after.autoIncrement || before.required != after.required) {
                    changed.append(QStringLiteral("shape"));
                }
                if (before.allowZeroLength != after.allowZeroLength) {
                    changed.append(QStringLiteral("allowZeroLength"));
                }
                if (before.defaultValue != after.defaultValue) {
                    changed.append(QStringLiteral("default"));
                }
                // Rule and text count as one property: a difference in either one, or in both,
                // adds a single "rule" entry.
                if (before.validationRule != after.validationRule ||
                    before.validationText != after.validationText) {
                    changed.append(QStringLiteral("rule"));
                    // The upgrade sets a rule together with its text and the earlier field had neither.
                    EXPECT_TRUE(before.validationRule.isEmpty() && before.validationText.isEmpty());
                    // With the check above, this allows only the step from no rule and no text to
                    // both being present. A rule that merely changes its wording would fail.
                    EXPECT_FALSE(after.validationRule.isEmpty() || after.validationText.isEmpty());
                }
                // Unchanged fields leave no entry, which keeps the expected map down to the fields
                // the upgrade touches.
                if (!changed.isEmpty()) {
                    actual[baseline.name + QLatin1Char('.') + before.name] = changed;
                }
            }
        }
    }
    EXPECT_EQ(actual, expected);
}

// Covers the complete and the baseline layout alike, because an index must refer to fields that
// exist in the layout it belongs to. An index over an appended field, for instance, could not
// appear in the baseline.
TEST(SchemaCatalogueTest, indexesNameFieldsAndPrimaryKeysAreRequired)
{
    for (const std::string name : {"company", "system", "archive"}) {
        const SchemaCatalogue catalogue = catalogueNamed(name);
        // Iterating over two addresses runs the same checks on both vectors without copying them.
        for (const auto* tables : {&catalogue.tables(), &catalogue.baselineTables()}) {
            for (const TableDef& table : *tables) {
                // Counted per table, so it starts again at zero for each one.
                int primaryCount = 0;
                for (const auto& index : table.indexes) {
                    SCOPED_TRACE(table.name.toStdString() + " / " + index.name.toStdString());
                    EXPECT_FALSE(index.fields.isEmpty());
                    primaryCount += index.primary ? 1 : 0;
                    for (const QString& fieldName : index.fields) {
                        const FieldDef* field = findField(table, fieldName);
                        // The required flag of the field is read right after this, so an index
                        // naming an unknown field has to end the test here.
                        ASSERT_NE(field, nullptr) << fieldName.toStdString();
                        // A primary key can hold no Null.
                        EXPECT_TRUE(!index.primary || field->required) << fieldName.toStdString();
                    }
                }
                // A table may do without a primary key, but it can have no more than one.
                EXPECT_LE(primaryCount, 1) << table.name.toStdString();
            }
        }
    }
}

// Tables filled with "INSERT INTO x SELECT y.*" or "SELECT ... FROM Items_New" into Items must match
// column for column.
TEST(SchemaCatalogueTest, copiedTablesMatchTheirOriginalsColumnForColumn)
{
    const SchemaCatalogue company = SchemaCatalogue::company();
    // The copy comes first and its original second. The order matters because only the copy is
    // checked for having no automatic numbering.
    const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("Activity FirstLast"), QStringLiteral("Activity File")},
        {QStringLiteral("Items_New"), QStringLiteral("Items")},
        {QStringLiteral("Key Ratios_Old"), QStringLiteral("Key Ratios")},
        {QStringLiteral("Recipes_Old"), QStringLiteral("Recipes")},
        {QStringLiteral("Reference Sections_Old"), QStringLiteral("Reference Sections")},
        {QStringLiteral("Sales Associations_Old"), QStringLiteral("Sales Associations")},
        {QStringLiteral("Substitutes_Old"), QStringLiteral("Substitutes")},
    };
    for (const auto& [copyName, originalName] : pairs) {
        SCOPED_TRACE(copyName.toStdString());
        // Both names must exist in the company catalogue, as the results of table() are
        // dereferenced without a check.
        const TableDef& copy = *company.table(copyName);
        const TableDef& original = *company.table(originalName);
        // The loop below uses one index for both field lists, so they have to be equally long and
        // in the same order before it starts.
        ASSERT_EQ(fieldNames(copy), fieldNames(original));
        for (size_t i = 0; i < copy.fields.size(); ++i) {
            // For these pairs only names, order and types have to agree. Sizes are compared just
            // for the archive further down.
            EXPECT_EQ(copy.fields[i].type, original.fields[i].type) << copy.fields[i].name.toStdString();
            // A copy receives the numbers of its original, so it numbers nothing itself.
            EXPECT_FALSE(copy.fields[i].autoIncrement) << copy.fields[i].name.toStdString();
        }
    }

    // The archive keeps the company's activity rows with the same names, types and sizes.
    const SchemaCatalogue archive = SchemaCatalogue::archive();
    const TableDef& archived = *archive.table(QStringLiteral("Activity File"));
    const TableDef& live = *company.table(QStringLiteral("Activity File"));
    // Again the lists must match before one index may be used for both. Automatic numbering and
    // required are not compared between the live and the archived table.
    ASSERT_EQ(fieldNames(archived), fieldNames(live));
    for (size_t i = 0; i < live.fields.size(); ++i) {
        EXPECT_EQ(archived.fields[i].type, live.fields[i].type);
        EXPECT_EQ(archived.fields[i].size, live.fields[i].size);
    }
}

// The item windows select Items.*, [Item Stats].*, [Item Types].* and Items with [Item Extension].*:
// a shared name would hide one of the columns.
TEST(SchemaCatalogueTest, tablesJoinedByStarShareNoFieldName)
{
    const SchemaCatalogue company = SchemaCatalogue::company();
    // Item Stats and Item Types are also paired with each other, since both appear together with
    // Items in one selection. Item Extension is compared with Items alone, because those two are
    // selected on their own.
    const std::pair<QString, QString> pairs[] = {
        {QStringLiteral("Items"), QStringLiteral("Item Stats")},
        {QStringLiteral("Items"), QStringLiteral("Item Extension")},
        {QStringLiteral("Items"), QStringLiteral("Item Types")},
        {QStringLiteral("Item Stats"), QStringLiteral("Item Types")},
    };
    for (const auto& [first, second] : pairs) {
        std::set<QString> names;
        for (const QString& name : fieldNames(*company.table(first))) {
            // Case folding makes names that differ only in case collide, so "Code" and "CODE"
            // would count as a shared name.
            names.insert(name.toCaseFolded());
        }
        for (const QString& name : fieldNames(*company.table(second))) {
            EXPECT_FALSE(names.count(name.toCaseFolded()))
                << first.toStdString() << " and " << second.toStdString() << " share " << name.toStdString();
        }
    }
}

// Checks the company's queries in three steps: which ones exist and which of them the upgrade
// rewrites, the exact difference in ListBodiesQuery, and the column mapping of ItemDOSImport. The
// other two catalogues must have no queries.
TEST(SchemaCatalogueTest, storedQueriesAndTheirBaselineTexts)
{
    const SchemaCatalogue company = SchemaCatalogue::company();
    // Moving a name between this list and the next changes what is expected of its baseline text:
    // different for the names here, identical for the others.
    const QStringList rewrittenByUpgrade = {QStringLiteral("ItemExtQuery"), QStringLiteral("ItemStatsQuery"),
                                            QStringLiteral("ListBodiesQuery"), QStringLiteral("ItemsAR")};
    const QStringList others = {QStringLiteral("Entry Settings Query"),
                                QStringLiteral("ItemMainRelations"),
                                QStringLiteral("ItemGroupQuery"),
                                QStringLiteral("RecipeQuery"),
                                QStringLiteral("RecipeAdditionalClassesQuery"),
                                QStringLiteral("LocationsQuery"),
                                QStringLiteral("ListHeadersQuery"),
                                QStringLiteral("Group Masters"),
                                QStringLiteral("Name&AddressAppend"),
                                QStringLiteral("Items_OldTrimQuery"),
                                QStringLiteral("ItemDOSImport")};
    // The two lists hold 4 and 11 names, so 15 queries are expected. Together with the lookup of
    // each name below, this reveals a query that was added without being listed here.
    EXPECT_EQ(company.queries().size(), size_t(rewrittenByUpgrade.size() + others.size()));
    // Equal sizes mean that no company query is created by the upgrade; each one already has a
    // baseline text.
    EXPECT_EQ(company.baselineQueries().size(), company.queries().size());
    for (const QString& name : rewrittenByUpgrade + others) {
        SCOPED_TRACE(name.toStdString());
        const StoredQuery* query = findQuery(company.queries(), name);
        const StoredQuery* baseline = findQuery(company.baselineQueries(), name);
        ASSERT_NE(query, nullptr);
        ASSERT_NE(baseline, nullptr);
        // Works in both directions: a rewritten query must differ from its baseline, and any other
        // query must equal it.
        EXPECT_EQ(baseline->sql != query->sql, rewrittenByUpgrade.contains(name));
    }

    // The earlier list line query differs from the current one only in Left$ for Left.
    QString listBodies = findQuery(company.queries(), QStringLiteral("ListBodiesQuery"))->sql;
    // Pins the number of places that the replacement below will change. If the text stopped using
    // "Left(", the replacement would do nothing and the comparison would lose its meaning.
    EXPECT_EQ(listBodies.count(QStringLiteral("Left(")), 3);
    // replace() edits listBodies in place and returns it, which is why that variable is a copy and
    // not const. After this line it holds the baseline text.
    EXPECT_EQ(findQuery(company.baselineQueries(), QStringLiteral("ListBodiesQuery"))->sql,
              listBodies.replace(QStringLiteral("Left("), QStringLiteral("Left$(")));

    // The DOS item append maps column to column by position: the predecessor's number goes to Line and
    // every other staged field to its namesake.
    const QString dosImport = findQuery(company.queries(), QStringLiteral("ItemDOSImport"))->sql;
    // The first group captures the target columns and the second the selected expressions. The
    // pattern is anchored at both ends, so the text must have exactly this form, with a blank
    // inside each parenthesis and a closing semicolon.
    static const QRegularExpression appendPattern(
        QStringLiteral("^INSERT INTO Items \\( (.*) \\) SELECT (.*) FROM Items_New;$"));
    const QRegularExpressionMatch append = appendPattern.match(dosImport);
    // Without a match the captured groups would be empty and the comparisons below would fail with
    // misleading lists.
    ASSERT_TRUE(append.hasMatch());
    // Splits a column list at ", " and strips the prefix and any square brackets from each part.
    // With the prefix "Items_New.", the text "Items_New.[Item Number]" becomes "Item Number", and
    // a name without brackets is kept as it is.
    auto columns = [](const QString& list, const QString& prefix) {
        QStringList names;
        for (QString name : list.split(QStringLiteral(", "))) {
            EXPECT_TRUE(name.startsWith(prefix)) << name.toStdString();
            name = name.mid(prefix.size());
            names.append(name.startsWith(QLatin1Char('[')) ? name.mid(1, name.size() - 2) : name);
        }
        return names;
    };
    QStringList staged = fieldNames(*company.table(QStringLiteral("Items_New")));
    // The staging table has a Line field of its own, which the append does not read, so it must
    // not appear among the selected columns.
    staged.removeAll(QStringLiteral("Line"));
    QStringList live = staged;
    // The first staged field is the one that lands in Line; the other positions keep their names.
    // Writing to live detaches it from staged, which therefore keeps its original first name.
    live.first() = QStringLiteral("Line");
    // Both lists are checked against expectations of equal length and order. Since an append pairs
    // columns by position, this fixes the source of each target column.
    EXPECT_EQ(columns(append.captured(1), QString()), live);
    EXPECT_EQ(columns(append.captured(2), QStringLiteral("Items_New.")), staged);

    EXPECT_TRUE(SchemaCatalogue::system().queries().empty());
    EXPECT_TRUE(SchemaCatalogue::archive().queries().empty());
}

// Gives the value type that a fixed row must use for a field type. Several field types share one:
// Byte is held as Integer, and Memo and Binary are held as Text.
ValueType valueTypeOf(FieldType type)
{
    switch (type) {
    case FieldType::Boolean:
        return ValueType::Boolean;
    case FieldType::Byte:
    case FieldType::Integer:
        return ValueType::Integer;
    case FieldType::Long:
        return ValueType::Long;
    case FieldType::Single:
        return ValueType::Single;
    case FieldType::Double:
        return ValueType::Double;
    case FieldType::Currency:
        return ValueType::Currency;
    case FieldType::Date:
        return ValueType::Date;
    case FieldType::Text:
    case FieldType::Memo:
    case FieldType::Binary:
        return ValueType::Text;
    }
    // Reached only for a value that none of the cases names. Leaving out a default label lets
    // compilers warn when a new enumerator is not handled above.
    return ValueType::Empty;
}

// Checks rows and fields in both directions: each value given must suit its field, and each field
// that needs a value must be given one. The archive is left out, so nothing is demanded of its
// rows.
TEST(SchemaCatalogueTest, fixedRowsFitTheirFields)
{
    for (const std::string name : {"company", "system"}) {
        const SchemaCatalogue catalogue = catalogueNamed(name);
        EXPECT_FALSE(catalogue.fixedRows().empty()) << name;
        for (const FixedTableRows& rows : catalogue.fixedRows()) {
            const TableDef* table = catalogue.table(rows.table);
            ASSERT_NE(table, nullptr) << rows.table.toStdString();
            EXPECT_FALSE(rows.rows.empty()) << rows.table.toStdString();
            for (const FixedRow& row : rows.rows) {
                // Starting at -1 lets the first value belong to the field at position 0.
                int lastPosition = -1;
                for (const auto& [fieldName, value] : row) {
                    SCOPED_TRACE(rows.table.toStdString() + "." + fieldName.toStdString());
                    const FieldDef* field = findField(*table, fieldName);
                    ASSERT_NE(field, nullptr);
                    // The distance from the start of the vector is the field's index. This works
                    // because findField returns a pointer into that same vector.
                    const int position = static_cast<int>(field - table->fields.data());
                    // Strictly greater also rules out naming a field twice: positions 0, 2, 5
                    // pass, while 0, 2, 2 fail at the third value.
                    EXPECT_GT(position, lastPosition) << "values follow the field order";
                    lastPosition = position;
                    // A Null has no type or length to compare, so the remaining checks are skipped
                    // once the field is known to accept it.
                    if (value.isNull()) {
                        EXPECT_FALSE(field->required);
                        continue;
                    }
                    EXPECT_EQ(value.type(), valueTypeOf(field->type));
                    // The size limit applies to Text only; a Memo also holds text but is not
                    // measured here.
                    if (field->type == FieldType::Text) {
                        EXPECT_LE(value.toText().size(), field->size);
                    }
                    // This looks at the value and not at the field type, so an empty text in a
                    // Memo needs allowZeroLength as well.
                    if (value.isText() && value.toText().isEmpty()) {
                        EXPECT_TRUE(field->allowZeroLength);
                    }
                }
                // The opposite direction: a required field may be absent from a row only if it
                // numbers itself or has a default. The check asks for presence alone, as a Null in
                // a required field has already failed above.
                for (const FieldDef& field : table->fields) {
                    if (field.required && !field.autoIncrement && field.defaultValue.isEmpty()) {
                        EXPECT_NE(rowValue(row, field.name), nullptr)
                            << rows.table.toStdString() << " lacks " << field.name.toStdString();
                    }
                }
            }
        }
    }
}

// Rows the program looks up by key; the supporting tables protect the row whose ID is 1.
TEST(SchemaCatalogueTest, requiredRowsAreShipped)
{
    // An empty idField means that the row only has to exist; its id is then ignored and written as
    // 0.
    struct Case {
        std::string catalogue;
        QString table;
        QString keyField;
        QString key;
        QString idField;
        int id;
    };
    // Keys are compared exactly, so the four blanks after ANNUAL belong to the key. Where an ID is
    // given it is fixed too: changing it in the shipped rows would break whatever refers to the
    // row by number.
    const Case cases[] = {
        {"company", QStringLiteral("Report Classes"), QStringLiteral("Name"), QStringLiteral("Not Set"),
         QStringLiteral("ReportClassID"), 1},
        {"company", QStringLiteral("Stock Classes"), QStringLiteral("Name"), QStringLiteral("Not Set"),
         QStringLiteral("StockClassID"), 1},
        {"company", QStringLiteral("Product Classes"), QStringLiteral("Name"), QStringLiteral("Not Set"),
         QStringLiteral("ProductClassID"), 1},
        {"company", QStringLiteral("Locations"), QStringLiteral("Location"), QStringLiteral("Not Set"),
         QStringLiteral("LocationID"), 1},
        {"company", QStringLiteral("Preference Ranks"), QStringLiteral("Preference Rank"),
         QStringLiteral("N/S"), QStringLiteral("PreferenceRankID"), 1},
        {"company", QStringLiteral("POS Register Types"), QStringLiteral("Register Type"),
         QStringLiteral("UNIV"), QStringLiteral("POSRegisterID"), 1},
        {"company", QStringLiteral("Name & Addresses"), QStringLiteral("ID"), QStringLiteral("Generic"),
         QStringLiteral("Vendor Number"), 8},
        {"company", QStringLiteral("Time Period Types"), QStringLiteral("Name"), QStringLiteral("Not Set"),
         QStringLiteral("TimePeriodTypeID"), 1},
        {"company", QStringLiteral("Time Period Types"), QStringLiteral("Name"), QStringLiteral("ANNUAL    "),
         QStringLiteral("TimePeriodTypeID"), 7},
        {"company",
         QStringLiteral("Time Period Types"),
         QStringLiteral("Name"),
         QStringLiteral("Weekly"),
         {},
         0},
        {"company", QStringLiteral("Time Periods"), QStringLiteral("Name"), QStringLiteral("Not Set"), {}, 0},
        {"company",
         QStringLiteral("Unit Names"),
         QStringLiteral("Unit Name"),
         QStringLiteral("Not Set"),
         {},
         0},
        {"company",
         QStringLiteral("Use Units"),
         QStringLiteral("Unit Name"),
         QStringLiteral("Not Set"),
         {},
         0},
        {"company", QStringLiteral("Use Units"), QStringLiteral("Unit Name"), QStringLiteral("Gram"), {}, 0},
        {"company",
         QStringLiteral("Chart of Accounts"),
         QStringLiteral("Account Number"),
         QStringLiteral("N/S"),
         {},
         0},
        {"company",
         QStringLiteral("Entry Settings"),
         QStringLiteral("Source"),
         QStringLiteral("31.txtSetupName"),
         {},
         0},
        {"company",
         QStringLiteral("File Log"),
         QStringLiteral("Record"),
         QStringLiteral("40.0.25 12/10/2012 Database Upgraded"),
         {},
         0},
        {"system",
         QStringLiteral("User's Companies"),
         QStringLiteral("Company Name"),
         QStringLiteral("Vesk Demo Company"),
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString() + " " + c.key.toStdString());
        const SchemaCatalogue catalogue = catalogueNamed(c.catalogue);
        const FixedTableRows* rows = findRows(catalogue, c.table);
        ASSERT_NE(rows, nullptr);
        // Checks that the field is present and holds text before reading it, so a row without the
        // key field, or with Null in it, is passed over.
        const auto row = std::find_if(rows->rows.begin(), rows->rows.end(), [&](const FixedRow& r) {
            const Value* key = rowValue(r, c.keyField);
            return key && key->isText() && key->toText() == c.key;
        });
        // The iterator is dereferenced below, which is only allowed once a row has been found.
        ASSERT_NE(row, rows->rows.end());
        if (!c.idField.isEmpty()) {
            // Tells a row that lacks its ID apart from one with a wrong ID, and guards the
            // dereference on the next line.
            ASSERT_NE(rowValue(*row, c.idField), nullptr);
            EXPECT_EQ(rowValue(*row, c.idField)->toLong(), c.id);
        }
    }

    // The Ounce is the fallback measure of converted items: one LCD unit, abbreviated Oz.
    const SchemaCatalogue company = SchemaCatalogue::company();
    // Not checked for nullptr, because the cases above already require rows for Use Units and a
    // failed ASSERT there leaves the test before this point.
    const FixedTableRows* useUnits = findRows(company, QStringLiteral("Use Units"));
    // Each row visited has to contain Unit Name, since the result of rowValue is used directly.
    const auto ounce = std::find_if(useUnits->rows.begin(), useUnits->rows.end(), [](const FixedRow& r) {
        return rowValue(r, QStringLiteral("Unit Name"))->toText() == QLatin1String("Ounce");
    });
    ASSERT_NE(ounce, useUnits->rows.end());
    EXPECT_EQ(rowValue(*ounce, QStringLiteral("Unit Abbr"))->toText(), QStringLiteral("Oz"));
    EXPECT_EQ(rowValue(*ounce, QStringLiteral("LCD Conversion"))->toDouble(), 1.0);
}

// The list type settings window relies on List Index being the position of Description in ascending
// order; Importance orders the types for new lists and is distinct per type.
TEST(SchemaCatalogueTest, listTypeRowsKeepTheirOrderInvariants)
{
    const SchemaCatalogue company = SchemaCatalogue::company();
    const FixedTableRows* listTypes = findRows(company, QStringLiteral("List Types"));
    ASSERT_NE(listTypes, nullptr);
    // The range expected of Importance at the end follows from this number, so a new list type
    // means changing both.
    ASSERT_EQ(listTypes->rows.size(), 16u);
    // Collected in row order, so descriptions[i] belongs to rows[i] in the loop further down.
    QStringList descriptions;
    for (const FixedRow& row : listTypes->rows) {
        descriptions.append(rowValue(row, QStringLiteral("Description"))->toText());
    }
    QStringList sorted = descriptions;
    // Sorting without regard to case is part of the rule: a case-sensitive sort would put
    // lower-case letters after all capitals and could give other positions.
    sorted.sort(Qt::CaseInsensitive);
    std::set<int> importances;
    for (size_t i = 0; i < listTypes->rows.size(); ++i) {
        const FixedRow& row = listTypes->rows[i];
        // Positions count from 0, so the type whose description sorts first must have List Index
        // 0, wherever its row stands in the shipped order.
        EXPECT_EQ(rowValue(row, QStringLiteral("List Index"))->toInteger(), sorted.indexOf(descriptions[i]))
            << descriptions[i].toStdString();
        importances.insert(rowValue(row, QStringLiteral("Importance"))->toInteger());
        // No shipped list type may use the code TM.
        EXPECT_NE(rowValue(row, QStringLiteral("Code"))->toText(), QStringLiteral("TM"));
    }
    // The set drops duplicates, so equal sizes mean distinct values. Sixteen distinct whole
    // numbers with a lowest of 0 and a highest of 15 can only be 0 to 15, each used once.
    EXPECT_EQ(importances.size(), listTypes->rows.size());
    EXPECT_EQ(*importances.begin(), 0);
    EXPECT_EQ(*importances.rbegin(), 15);
}

// What the loader makes of the upgrade marks, on a small catalogue of its own.
TEST(SchemaCatalogueTest, loaderDerivesTheBaselineFromUpgradeMarks)
{
    // Holds one example of each mark. A baseline property gives the earlier value of one setting,
    // addedByUpgrade on a field or table keeps it out of the baseline, and on a query the result
    // depends on whether baselineSql is present. Code carries no mark and serves as the unchanged
    // case.
    const QByteArray schema = R"({
      "tables": [
        {"name": "Codes",
         "fields": [
           {"name": "Code", "type": "Text", "size": 4, "required": true, "allowZeroLength": false},
           {"name": "Note", "type": "Text", "size": 30, "baselineSize": 20, "baselineAllowZeroLength": false},
           {"name": "Kind", "type": "Text", "size": 1, "default": "\"W\"", "baselineDefault": "",
            "validationRule": "<>\"\" Or Is Not Null", "validationText": "Kind Cannot Be Blank",
            "baselineValidationRule": "", "baselineValidationText": ""},
           {"name": "CodeID", "type": "Long", "autoIncrement": true, "addedByUpgrade": true}],
         "indexes": [{"name": "PrimaryKey", "fields": ["Code"], "unique": true, "primary": true}]},
        {"name": "Scratch", "addedByUpgrade": true, "fields": [{"name": "Line", "type": "Memo"}]}],
      "queries": [
        {"name": "Kept", "sql": "SELECT * FROM Codes;"},
        {"name": "Rewritten", "sql": "SELECT Code FROM Codes;", "addedByUpgrade": true,
         "baselineSql": "SELECT Code, Note FROM Codes;"},
        {"name": "Created", "sql": "SELECT Kind FROM Codes;", "addedByUpgrade": true}]
    })";
    // The first row lists its values out of field order and leaves out Kind, while the second sets
    // Note to null. Both are examined at the end of the test.
    const QByteArray rows = R"({"tables": [{"name": "Codes", "rows": [
        {"Note": "first", "CodeID": 1, "Code": "A"}, {"Code": "B", "Note": null}]}]})";
    const SchemaCatalogue catalogue = SchemaCatalogue::fromJson(schema, rows);

    ASSERT_EQ(catalogue.tables().size(), 2u);
    // Scratch is marked as added by the upgrade, so only Codes may remain in the baseline.
    ASSERT_EQ(catalogue.baselineTables().size(), 1u);
    const TableDef& complete = catalogue.tables()[0];
    const TableDef& baseline = catalogue.baselineTables()[0];
    // CodeID is missing here because of its mark; the other three fields keep their order.
    EXPECT_EQ(fieldNames(baseline),
              (QStringList{QStringLiteral("Code"), QStringLiteral("Note"), QStringLiteral("Kind")}));
    EXPECT_EQ(baseline.indexes, complete.indexes);
    // A field without baseline properties must come out equal in both layouts.
    EXPECT_EQ(complete.fields[0], baseline.fields[0]);
    EXPECT_EQ(complete.fields[1].size, 30);
    // Note does not state allowZeroLength, so the loader has to take true as its default. The
    // baseline value of false comes from the mark alone.
    EXPECT_TRUE(complete.fields[1].allowZeroLength);
    EXPECT_EQ(baseline.fields[1].size, 20);
    EXPECT_FALSE(baseline.fields[1].allowZeroLength);
    // The quotation marks belong to the default itself: the JSON text \"W\" is read as three
    // characters, the letter between two quotes.
    EXPECT_EQ(complete.fields[2].defaultValue, QStringLiteral("\"W\""));
    EXPECT_EQ(complete.fields[2].validationText, QStringLiteral("Kind Cannot Be Blank"));
    // An empty baselineDefault still counts as given. It says that the earlier field had no
    // default, and the complete field keeps its own.
    EXPECT_TRUE(baseline.fields[2].defaultValue.isEmpty());
    EXPECT_TRUE(baseline.fields[2].validationRule.isEmpty());
    EXPECT_TRUE(complete.fields[3].autoIncrement);

    // Three queries are defined and two remain. Created has no earlier text and is dropped, while
    // Rewritten carries the same mark but stays because it has a baselineSql.
    ASSERT_EQ(catalogue.baselineQueries().size(), 2u);
    EXPECT_EQ(catalogue.baselineQueries()[0].sql, QStringLiteral("SELECT * FROM Codes;"));
    EXPECT_EQ(catalogue.baselineQueries()[1].name, QStringLiteral("Rewritten"));
    EXPECT_EQ(catalogue.baselineQueries()[1].sql, QStringLiteral("SELECT Code, Note FROM Codes;"));

    ASSERT_EQ(catalogue.fixedRows().size(), 1u);
    const FixedRow& first = catalogue.fixedRows()[0].rows[0];
    // Three values, not four: the loader must not fill in the default of Kind for a row that
    // leaves it out.
    ASSERT_EQ(first.size(), 3u);
    // The JSON row begins with Note, so finding Code first shows that the loader puts values into
    // field order. fixedRowsFitTheirFields expects the same order of the shipped rows.
    EXPECT_EQ(first[0].field, QStringLiteral("Code"));
    EXPECT_EQ(first[1].field, QStringLiteral("Note"));
    EXPECT_EQ(first[2].value, Value(qint32(1)));
    // A null in the JSON must stay in the row as a Null value instead of being dropped, otherwise
    // rowValue would return nullptr here.
    EXPECT_TRUE(rowValue(catalogue.fixedRows()[0].rows[1], QStringLiteral("Note"))->isNull());
}

// A broken shipped document must stop the program's tests with a message that leads to the fault.
TEST(SchemaCatalogueTest, loaderRejectsBrokenDocuments)
{
    // fields, indexes and rows are pieces of JSON that are placed inside the arrays of a document
    // built below. expected lists fragments that must all occur in the message.
    struct Case {
        const char* name;
        QByteArray fields;
        QByteArray indexes;
        QByteArray rows;
        QStringList expected;
    };
    // Valid fields for the cases about indexes and rows, with one field each of Text, Long and
    // Date. Code is required and 4 characters long, which several row cases depend on.
    const QByteArray okFields = R"({"name": "Code", "type": "Text", "size": 4, "required": true},
        {"name": "Count", "type": "Long"}, {"name": "Day", "type": "Date"})";
    const QByteArray okIndexes =
        R"({"name": "PrimaryKey", "fields": ["Code"], "unique": true, "primary": true})";
    // Each case breaks one rule and leaves the rest valid, so the message can only come from that
    // rule. "ABCDE", for example, has 5 characters for a size of 4. Two cases also fix that case
    // is ignored: "Code" and "CODE" are the same field, and the keys "A" and "a" collide in a
    // unique index.
    const Case cases[] = {
        {"unknown type",
         R"({"name": "Code", "type": "Varchar", "size": 4})",
         "",
         "",
         {QStringLiteral("field \"Code\""), QStringLiteral("unknown type \"Varchar\"")}},
        {"field without a name", R"({"type": "Long"})", "", "", {QStringLiteral("a field without a name")}},
        {"duplicate field",
         R"({"name": "Code", "type": "Long"}, {"name": "CODE", "type": "Long"})",
         "",
         "",
         {QStringLiteral("field \"CODE\""), QStringLiteral("defined twice")}},
        {"misspelt property",
         R"({"name": "Code", "type": "Long", "requried": true})",
         "",
         "",
         {QStringLiteral("field \"Code\""), QStringLiteral("unknown key \"requried\"")}},
        {"text without size",
         R"({"name": "Code", "type": "Text"})",
         "",
         "",
         {QStringLiteral("field \"Code\""), QStringLiteral("without a size")}},
        {"size on a number",
         R"({"name": "Code", "type": "Long", "size": 4})",
         "",
         "",
         {QStringLiteral("field \"Code\""), QStringLiteral("not Text")}},
        {"text without a rule",
         R"({"name": "Code", "type": "Long", "validationText": "Bad"})",
         "",
         "",
         {QStringLiteral("field \"Code\""), QStringLiteral("without a rule")}},
        {"appended field before a baseline field",
         R"({"name": "ID", "type": "Long", "addedByUpgrade": true}, {"name": "Code", "type": "Long"})",
         "",
         "",
         {QStringLiteral("field \"Code\""), QStringLiteral("after a field that the upgrade appends")}},
        {"baseline equal to complete",
         R"({"name": "Code", "type": "Text", "size": 4, "baselineSize": 4})",
         "",
         "",
         {QStringLiteral("field \"Code\""), QStringLiteral("baselineSize equals")}},
        {"index over a missing field",
         okFields,
         R"({"name": "Item", "fields": ["Item Number"]})",
         "",
         {QStringLiteral("field \"Item Number\""), QStringLiteral("index \"Item\"")}},
        {"primary index not unique",
         okFields,
         R"({"name": "PrimaryKey", "fields": ["Code"], "primary": true})",
         "",
         {QStringLiteral("index \"PrimaryKey\""), QStringLiteral("not unique")}},
        {"row for a missing field",
         okFields,
         okIndexes,
         R"({"Code": "A", "Amount": 1})",
         {QStringLiteral("field \"Amount\""), QStringLiteral("lacks")}},
        {"row text too long",
         okFields,
         okIndexes,
         R"({"Code": "ABCDE"})",
         {QStringLiteral("field \"Code\""), QStringLiteral("longer than 4 characters")}},
        {"row number as text",
         okFields,
         okIndexes,
         R"({"Code": "A", "Count": "12"})",
         {QStringLiteral("field \"Count\""), QStringLiteral("\"12\" is not a whole number")}},
        {"row number with a fraction",
         okFields,
         okIndexes,
         R"({"Code": "A", "Count": 1.5})",
         {QStringLiteral("field \"Count\""), QStringLiteral("not a whole number")}},
        {"row date in another form",
         okFields,
         okIndexes,
         R"({"Code": "A", "Day": "2000-01-01"})",
         {QStringLiteral("field \"Day\""), QStringLiteral("m/d/yyyy")}},
        {"row impossible date",
         okFields,
         okIndexes,
         R"({"Code": "A", "Day": "2/30/2000"})",
         {QStringLiteral("field \"Day\""), QStringLiteral("m/d/yyyy")}},
        {"row without a required field",
         okFields,
         okIndexes,
         R"({"Count": 1})",
         {QStringLiteral("field \"Code\""), QStringLiteral("required but missing")}},
        {"rows with one key",
         okFields,
         okIndexes,
         R"({"Code": "A"}, {"Code": "a"})",
         {QStringLiteral("field \"Code\""), QStringLiteral("unique index \"PrimaryKey\"")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The pieces are joined into one table named Codes, the name that the message check below
        // looks for in every case.
        const QByteArray schema = "{\"tables\": [{\"name\": \"Codes\", \"fields\": [" + c.fields +
                                  "], \"indexes\": [" + c.indexes + "]}]}";
        // A case without rows passes an empty byte array, not a document with an empty list, so
        // the fault has to be found in the schema alone.
        const QByteArray rows = c.rows.isEmpty()
                                    ? QByteArray()
                                    : "{\"tables\": [{\"name\": \"Codes\", \"rows\": [" + c.rows + "]}]}";
        try {
            SchemaCatalogue::fromJson(schema, rows, QStringLiteral("test.json"));
            // Reached only when the loader returned normally, which means that it accepted the
            // broken document.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& error) {
            const QString message = QString::fromUtf8(error.what());
            // The source name passed to fromJson must open the message, and the table must be
            // named too, so that a reader can find the faulty place in a long document.
            EXPECT_TRUE(message.startsWith(QStringLiteral("test.json"))) << error.what();
            EXPECT_TRUE(message.contains(QStringLiteral("table \"Codes\""))) << error.what();
            // EXPECT keeps going after a failure, so one run shows all the fragments that a
            // message lacks.
            for (const QString& part : c.expected) {
                EXPECT_TRUE(message.contains(part)) << error.what();
            }
        }
    }
}

// Tables and queries share one set of names, in which case is ignored: the query "codes" clashes
// with the table "Codes". Only the exception type is checked here, not its message.
TEST(SchemaCatalogueTest, loaderRejectsAQueryNamedLikeATable)
{
    const QByteArray schema = R"({"tables": [{"name": "Codes", "fields": [{"name": "Code", "type": "Long"}]}],
        "queries": [{"name": "codes", "sql": "SELECT * FROM Codes;"}]})";
    EXPECT_THROW(SchemaCatalogue::fromJson(schema), std::runtime_error);
    // JSON that breaks off in the middle must end in the same exception type as a wrong
    // definition.
    EXPECT_THROW(SchemaCatalogue::fromJson("{\"tables\": ["), std::runtime_error);
}

} // namespace
