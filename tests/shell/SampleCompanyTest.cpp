/*
 * Checks that the sample company agrees with itself: its keys, its references between tables, its
 * unit conversions, its stored costs and the nesting of its recipes. A fixture merges the
 * catalogue's fixed and sample rows in memory and reads fields from them with the table defaults
 * filled in. Free helpers then recompute portions, use unit costs and recipe totals, and the tests
 * compare the results with the values the rows store. Recipe costing takes each ingredient's cost
 * as stored, so it leans on the test of the purchased items for the lowest level and on the
 * nesting test for the absence of cycles. Items are reached through pointers into the merged rows,
 * so those rows must stay unchanged once the fixture is built.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "shell/core/SchemaCatalogue.h"

namespace {

using vesk::Value;
using vesk::db::FieldDef;
using vesk::db::TableDef;
using vesk::shell::FixedRow;
using vesk::shell::FixedTableRows;
using vesk::shell::SchemaCatalogue;

const QString Items = QStringLiteral("Items");
const QString Recipes = QStringLiteral("Recipes");
const QString UseUnits = QStringLiteral("Use Units");

// Comparing and streaming std::string lets a failed expectation print its values as readable text.
std::string str(const QString& text)
{
    return text.toStdString();
}

// The company database as the sample leaves it: the fixed rows of every company with the sample's rows
// after them. Fields a row leaves out read as their table defaults, as the database would store them.
class SampleCompany {
public:
    // The order matters: the fixed rows go in first, the sample rows are appended, and only then
    // are pointers to the item rows taken. Appending can move a vector's storage, so pointers
    // taken earlier would dangle.
    SampleCompany() : m_catalogue(SchemaCatalogue::company())
    {
        for (const FixedTableRows& fixed : m_catalogue.fixedRows()) {
            m_rows[fixed.table] = fixed.rows;
        }
        for (const FixedTableRows& sample : SchemaCatalogue::sampleCompanyRows()) {
            // A table without fixed rows gets an empty vector here, so the sample may fill tables
            // the fixed rows leave out.
            std::vector<FixedRow>& rows = m_rows[sample.table];
            rows.insert(rows.end(), sample.rows.begin(), sample.rows.end());
        }
        // A record number given twice keeps only the later row in this index. The uniqueness test
        // therefore walks the rows themselves and not the index.
        for (const FixedRow& row : rows(Items)) {
            m_items[static_cast<qint32>(number(Items, row, QStringLiteral("Record Number")))] = &row;
        }
    }

    const SchemaCatalogue& catalogue() const { return m_catalogue; }

    const std::vector<FixedRow>& rows(const QString& table) const
    {
        // The static empty vector gives callers a reference that stays valid for a table with no
        // rows, so they can loop over it without a check.
        static const std::vector<FixedRow> none;
        const auto it = m_rows.find(table);
        return it == m_rows.end() ? none : it->second;
    }

    // Null means that the row leaves the field out, which differs from a field given with a null
    // value. Callers that must tell a stored value from a default use this one; text() and
    // number() hide the difference.
    const Value* given(const FixedRow& row, const QString& field) const
    {
        for (const auto& value : row) {
            if (value.field == field) {
                return &value.value;
            }
        }
        return nullptr;
    }

    // A field given as null reads as empty text and does not fall back to the default; only a
    // field left out does. A name that neither the row nor the table knows throws from fieldDef(),
    // so a misspelt field cannot pass as empty.
    QString text(const QString& table, const FixedRow& row, const QString& field) const
    {
        if (const Value* value = given(row, field)) {
            return value->isNull() ? QString() : value->toText();
        }
        QString fallback = fieldDef(table, field).defaultValue;
        // Text defaults are written with their quotes, so "Not Set" in quotes is returned as the
        // bare words. The size check keeps a lone quote character from counting as both the
        // opening and the closing one.
        if (fallback.size() >= 2 && fallback.startsWith(QLatin1Char('"')) &&
            fallback.endsWith(QLatin1Char('"'))) {
            fallback = fallback.mid(1, fallback.size() - 2);
        }
        return fallback;
    }

    // Follows the same path as text(): a given null counts as 0, a field left out takes the
    // default. A default that is empty or no number also converts to 0.
    double number(const QString& table, const FixedRow& row, const QString& field) const
    {
        if (const Value* value = given(row, field)) {
            return value->isNull() ? 0.0 : value->toDouble();
        }
        return fieldDef(table, field).defaultValue.toDouble();
    }

    // Text keys compare without regard to case, as the database's indexes do.
    const FixedRow* find(const QString& table, const QString& field, const QString& key) const
    {
        for (const FixedRow& row : rows(table)) {
            // Reading the field through text() means a row that leaves its key out is matched by
            // its default. The first match wins, and an empty key matches a row whose field reads
            // empty.
            if (text(table, row, field).compare(key, Qt::CaseInsensitive) == 0) {
                return &row;
            }
        }
        return nullptr;
    }

    // Null when no item has the number. Tests that go on to read the item assert on this first,
    // while costRecipeLines() skips the line.
    const FixedRow* item(qint32 recordNumber) const
    {
        const auto it = m_items.find(recordNumber);
        return it == m_items.end() ? nullptr : it->second;
    }

    // Ordered by record number, so tests visit the items and report failures in the same order on
    // every run.
    const std::map<qint32, const FixedRow*>& items() const { return m_items; }

    QString itemText(const FixedRow& item, const char* field) const
    {
        return text(Items, item, QLatin1String(field));
    }
    double itemNumber(const FixedRow& item, const char* field) const
    {
        return number(Items, item, QLatin1String(field));
    }
    // Labels an item in failure messages by name and record number, such as "Soup #151", so that
    // two items with the same name can still be told apart.
    std::string itemName(const FixedRow& item) const
    {
        return str(itemText(item, "Item Name")) + " #" +
               std::to_string(int(itemNumber(item, "Record Number")));
    }

    // The lines of one recipe in line order.
    std::vector<const FixedRow*> recipeLines(qint32 recipe) const
    {
        // A multimap sorts by line number and still keeps lines that share one, in row order. A
        // repeated number thus stays in the result, where the check for rising line numbers can
        // find it.
        std::multimap<double, const FixedRow*> ordered;
        for (const FixedRow& line : rows(Recipes)) {
            if (qint32(number(Recipes, line, QStringLiteral("List Number"))) == recipe) {
                ordered.emplace(number(Recipes, line, QStringLiteral("Line Number")), &line);
            }
        }
        std::vector<const FixedRow*> lines;
        for (const auto& [lineNumber, line] : ordered) {
            lines.push_back(line);
        }
        return lines;
    }

private:
    // The name must match exactly, including case, unlike the key values compared in find().
    // Throwing makes a wrong table or field name fail the running test, where a made-up default
    // could let it pass.
    const FieldDef& fieldDef(const QString& table, const QString& field) const
    {
        const TableDef* def = m_catalogue.table(table);
        if (def) {
            for (const FieldDef& candidate : def->fields) {
                if (candidate.name == field) {
                    return candidate;
                }
            }
        }
        throw std::runtime_error("no field " + str(table) + "." + str(field));
    }

    SchemaCatalogue m_catalogue;
    // Owns the merged rows, fixed rows before sample rows within a table.
    std::map<QString, std::vector<FixedRow>> m_rows;
    // Points into the Items vector of m_rows and owns nothing; adding or removing item rows would
    // leave these pointers dangling.
    std::map<qint32, const FixedRow*> m_items;
};

// The value is an item's "New File Type". Types 2 to 4 are built from recipe lines, types 0 and 1
// carry a purchase cost instead, and type 5 belongs to neither group.
bool isRecipeType(int type)
{
    return type >= 2 && type <= 4;
}

// The tolerance grows with the expected value but never drops below 1e-9: for 5000 it is 0.000005,
// for 0.02 it stays 1e-9. Without the floor, an expected 0 would demand an exact match.
void expectClose(double actual, double expected, const std::string& what)
{
    EXPECT_NEAR(actual, expected, 1e-9 * std::max(1.0, std::fabs(expected))) << what;
}

// Quantities of a line or of a stock unit, in LCD units, by measure.
struct Quantities {
    double weight = 0;
    double volume = 0;
    double units = 0;

    // Anything other than "W" or "V" reads as units, so callers check the measure first where
    // another value would matter.
    double of(const QString& measure) const
    {
        return measure == QLatin1String("W") ? weight : measure == QLatin1String("V") ? volume : units;
    }
};

// A portion text as the recipe window reads it: pairs of a number and a measure abbreviation, blanks
// between, and a comment from the first "(" on. Nothing when a word is no number or no measure.
std::optional<Quantities> parsePortion(const SampleCompany& company, const QString& portion)
{
    QString text = portion;
    if (text.contains(QLatin1Char('('))) {
        text = text.left(text.indexOf(QLatin1Char('(')));
    }
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // An empty text, or one left empty once its comment is cut off, gives nothing, and so does an
    // odd word count, where a number or a measure lacks its partner.
    if (words.isEmpty() || words.size() % 2 != 0) {
        return std::nullopt;
    }
    Quantities quantities;
    for (qsizetype i = 0; i < words.size(); i += 2) {
        bool isNumber = false;
        const double amount = words[i].toDouble(&isNumber);
        // The lookup ignores case, so "oz" and "OZ" name the same measure.
        const FixedRow* measure = company.find(UseUnits, QStringLiteral("Unit Abbr"), words[i + 1]);
        if (!isNumber || !measure) {
            return std::nullopt;
        }
        // Every pair is brought to LCD units before it is added, so different measures of one kind
        // can be summed. With LB converting to 16 and OZ to 1, "1 LB 4 OZ" gives a weight of 20.
        const double lcd = amount * company.number(UseUnits, *measure, QStringLiteral("LCD Conversion"));
        const QString type = company.text(UseUnits, *measure, QStringLiteral("Measure Type"));
        if (type == QLatin1String("W")) {
            // Pairs of one kind add up while different kinds stay apart, so a single portion can
            // fill weight, volume and units together.
            quantities.weight += lcd;
        } else if (type == QLatin1String("V")) {
            quantities.volume += lcd;
        } else {
            quantities.units += lcd;
        }
    }
    return quantities;
}

// The cost of one use unit of a purchased item on the three bases. The last cost is taken net of
// discount and surcharge, the two averages as they stand; all three are raised by the yield and spread
// over the use units in one purchase unit (LCD units per stock unit x stock units per purchase unit /
// LCD units per use unit).
struct UseUnitCosts {
    double last = 0;
    double periodic = 0;
    double perpetual = 0;
};

// Recomputes what a purchased item should store as its three "Ing LCD" costs. Only the item's own
// purchase fields and the unit table are read, never the stored results, so the comparison in the
// test is independent of them.
UseUnitCosts purchasedUseUnitCosts(const SampleCompany& company, const FixedRow& item)
{
    const double cost = company.itemNumber(item, "Pur Unit Cost");
    // Discount and surcharge are both taken from the list cost and do not compound: a cost of 20
    // with 10 percent discount and 5 percent surcharge gives 20 - 2 + 1 = 19.
    const double net = cost - (company.itemNumber(item, "Discount Percent") / 100 * cost) +
                       (company.itemNumber(item, "Surcharge Percent") / 100 * cost);
    double yield = company.itemNumber(item, "Yield Percent");
    // A yield of 0 counts as 100 percent, which also keeps it out of the division below.
    yield = yield == 0 ? 100 : yield;
    // Each measure has its own use unit and LCD units per stock unit; the item's measure decides.
    const QString measure = company.itemText(item, "Use Measure WVU Type");
    const bool isWeight = measure == QLatin1String("W");
    const bool isVolume = measure == QLatin1String("V");
    const double lcdPerStock = company.itemNumber(item, isWeight   ? "Wgt LCD To Stk Conv"
                                                        : isVolume ? "Vol LCD To Stk Conv"
                                                                   : "Unit LCD To Stk Conv");
    // The unit is found by its full name here, whereas parsePortion() looks units up by
    // abbreviation.
    const FixedRow* useUnit = company.find(UseUnits, QStringLiteral("Unit Name"),
                                           company.itemText(item, isWeight   ? "Use Unit"
                                                                  : isVolume ? "Volume Use Unit"
                                                                             : "Unit Use Unit"));
    const double lcdPerUse =
        useUnit ? company.number(UseUnits, *useUnit, QStringLiteral("LCD Conversion")) : 0;
    // With 16 LCD units per stock unit, 5 stock units per purchase unit and 1 LCD unit per use
    // unit, one purchase unit holds 80 use units. A net cost of 19 at 80 percent yield then costs
    // 1.25 x 19 / 80 = 0.296875 per use unit.
    const double useUnitsPerPurchase = lcdPerStock * company.itemNumber(item, "Stk To Pur Conv") / lcdPerUse;
    // The values fill UseUnitCosts by position, so their order must stay last, periodic,
    // perpetual.
    return {100 / yield * net / useUnitsPerPurchase,
            100 / yield * company.itemNumber(item, "Pur Unit Cost Prd") / useUnitsPerPurchase,
            100 / yield * company.itemNumber(item, "Pur Unit Cost Ppt") / useUnitsPerPurchase};
}

// A recipe costed over its lines: a line whose ingredient has LCD units per use unit above 0 costs the
// quantity of the ingredient's own measure times the ingredient's cost per use unit divided by those LCD
// units, on each basis; weight and volume lines also add their quantity to the recipe's totals.
struct RecipeCosting {
    UseUnitCosts batch;
    double weight = 0;
    double volume = 0;
};

// Goes one level deep only: a sub-recipe is costed from the use unit cost stored on its item, not
// from its own lines. The totals test checks that stored cost when the sub-recipe's own turn
// comes, so the levels are proved one at a time.
RecipeCosting costRecipeLines(const SampleCompany& company, qint32 recipe)
{
    RecipeCosting costing;
    for (const FixedRow* line : company.recipeLines(recipe)) {
        const FixedRow* ingredient =
            company.item(qint32(company.number(Recipes, *line, QStringLiteral("Item Record Number"))));
        // A line without a known ingredient adds nothing here; the test of the recipe lines is the
        // one that reports it.
        if (!ingredient) {
            continue;
        }
        const double lcdPerUse = company.itemNumber(*ingredient, "Ing LCD-2-Use Conv");
        const QString measure = company.itemText(*ingredient, "Use Measure WVU Type");
        const bool isWeight = measure == QLatin1String("W");
        const bool isVolume = measure == QLatin1String("V");
        // Skipping an LCD value of 0 or below keeps it out of the divisions that follow. The
        // measure test also ensures that the last branch of the quantity choice below really means
        // units.
        if (lcdPerUse <= 0 || (!isWeight && !isVolume && measure != QLatin1String("U"))) {
            continue;
        }
        // A line may hold quantities in several measures, but only the one in the ingredient's own
        // measure is costed and totalled, so nothing is counted twice.
        const double quantity = company.number(Recipes, *line,
                                               isWeight   ? QStringLiteral("Weight LCD Quantity")
                                               : isVolume ? QStringLiteral("Volume LCD Quantity")
                                                          : QStringLiteral("Unit LCD Quantity"));
        // Unit lines add to the cost but to neither total, since a count of pieces has no weight
        // or volume to add.
        if (isWeight) {
            costing.weight += quantity;
        } else if (isVolume) {
            costing.volume += quantity;
        }
        // The stored cost is per use unit and the quantity is in LCD units, hence the division: 8
        // ounces of an ingredient costing 0.50 per use unit of 16 ounces add 8 x 0.50 / 16 = 0.25.
        costing.batch.last += quantity * (company.itemNumber(*ingredient, "Ing LCD Cost") / lcdPerUse);
        costing.batch.periodic +=
            quantity * (company.itemNumber(*ingredient, "Ing LCD Prd Cost") / lcdPerUse);
        costing.batch.perpetual +=
            quantity * (company.itemNumber(*ingredient, "Ing LCD Ppt Cost") / lcdPerUse);
    }
    return costing;
}

// The framework builds a new fixture for every test, so each one starts from freshly merged rows
// and none depends on another having run.
class SampleCompanyTest : public ::testing::Test {
protected:
    SampleCompany company;
};

TEST_F(SampleCompanyTest, rowsLoadWithUniqueKeysAndRecordNumbers)
{
    ASSERT_NO_THROW(SchemaCatalogue::sampleCompanyRows());
    // Looks in the sample's own rows and not in the merged ones, because fixed rows alone would
    // otherwise make a table look supplied.
    for (const QString& table : {QStringLiteral("Report Classes"), QStringLiteral("Stock Classes"),
                                 QStringLiteral("Product Classes"), QStringLiteral("Locations"),
                                 QStringLiteral("Name & Addresses"), Items, Recipes}) {
        bool shipped = false;
        for (const FixedTableRows& rows : SchemaCatalogue::sampleCompanyRows()) {
            shipped = shipped || rows.table == table;
        }
        EXPECT_TRUE(shipped) << str(table);
    }

    // Numbers the sample assigns itself stand beside those of the fixed rows and those the database
    // gives later rows, so none may repeat.
    for (const FixedTableRows& sample : SchemaCatalogue::sampleCompanyRows()) {
        const TableDef* table = company.catalogue().table(sample.table);
        ASSERT_NE(table, nullptr);
        for (const FieldDef& field : table->fields) {
            // Only fields the database can number by itself are checked; other keys are left to
            // the tests that look them up.
            if (!field.autoIncrement) {
                continue;
            }
            std::set<double> seen;
            // Walking the merged rows also catches a sample number that collides with a fixed one.
            for (const FixedRow& row : company.rows(sample.table)) {
                // A row that leaves its number out is skipped. Read through number() it would show
                // the default, and two such rows would look like a repeat.
                if (const Value* value = company.given(row, field.name)) {
                    EXPECT_GT(value->toDouble(), 0) << str(sample.table) << "." << str(field.name);
                    EXPECT_TRUE(seen.insert(value->toDouble()).second)
                        << str(sample.table) << "." << str(field.name) << " repeats " << value->toDouble();
                }
            }
        }
    }

    // The start-up navigator shows item 133 as an inventory item and item 151 as a recipe.
    ASSERT_NE(company.item(133), nullptr);
    EXPECT_LE(company.itemNumber(*company.item(133), "New File Type"), 1);
    ASSERT_NE(company.item(151), nullptr);
    EXPECT_TRUE(isRecipeType(int(company.itemNumber(*company.item(151), "New File Type"))));

    std::set<QString> names;
    // Names are folded to one case because find() ignores case, so two names that differ only in
    // case could not be told apart by a lookup.
    for (const auto& [number, item] : company.items()) {
        EXPECT_TRUE(names.insert(company.itemText(*item, "Item Name").toCaseFolded()).second)
            << company.itemName(*item) << " is named twice";
    }
}

TEST_F(SampleCompanyTest, itemsNameExistingClassesLocationsVendorsAndUnits)
{
    // One link to check: the item field that holds a code, the table the code must exist in, and
    // the key field of that table.
    struct Reference {
        const char* field;
        QString table;
        QString key;
    };
    const std::vector<Reference> references = {
        {"Report Class", QStringLiteral("Report Classes"), QStringLiteral("Name")},
        {"Stock Class", QStringLiteral("Stock Classes"), QStringLiteral("Name")},
        {"Product Class", QStringLiteral("Product Classes"), QStringLiteral("Name")},
        {"Location", QStringLiteral("Locations"), QStringLiteral("Location")},
        {"Vendor ID", QStringLiteral("Name & Addresses"), QStringLiteral("ID")},
        {"Preference Rank", QStringLiteral("Preference Ranks"), QStringLiteral("Preference Rank")},
        {"Period Type", QStringLiteral("Time Period Types"), QStringLiteral("Name")},
        {"POS Register Type", QStringLiteral("POS Register Types"), QStringLiteral("Register Type")},
        {"Purchase Unit", QStringLiteral("Unit Names"), QStringLiteral("Unit Name")},
        {"Stock Unit", QStringLiteral("Unit Names"), QStringLiteral("Unit Name")},
        {"Sales Unit", QStringLiteral("Unit Names"), QStringLiteral("Unit Name")},
        {"Use Unit", UseUnits, QStringLiteral("Unit Name")},
        {"Volume Use Unit", UseUnits, QStringLiteral("Unit Name")},
        {"Unit Use Unit", UseUnits, QStringLiteral("Unit Name")},
    };
    // Indexed by "New File Type" to give the "File Type" text that belongs to it: type 0 goes with
    // "2", types 1 and 4 with "1", types 2 and 3 with "3", and type 5 with "4".
    static const char* const fileTypes[] = {"2", "1", "3", "3", "1", "4"};
    for (const auto& [number, item] : company.items()) {
        SCOPED_TRACE(company.itemName(*item));
        for (const Reference& reference : references) {
            const QString code = company.itemText(*item, reference.field);
            // Purchase, stock and use units are part of every item; the others may stay empty.
            const bool required = QByteArray(reference.field) == "Purchase Unit" ||
                                  QByteArray(reference.field) == "Stock Unit" ||
                                  QByteArray(reference.field) == "Use Unit";
            // An empty required unit is not skipped but goes on to the lookup, where it fails
            // unless the table has a row with an empty name.
            if (code.isEmpty() && !required) {
                continue;
            }
            EXPECT_NE(company.find(reference.table, reference.key, code), nullptr)
                << reference.field << " \"" << str(code) << "\" is not in " << str(reference.table);
        }

        // The item windows refuse a location of another report class.
        const QString location = company.itemText(*item, "Location");
        // "Not Set" is exempt because items of any report class may use it. A location that does
        // not exist is passed over here, as the reference loop has already reported it.
        if (const FixedRow* row =
                company.find(QStringLiteral("Locations"), QStringLiteral("Location"), location);
            row && location != QLatin1String("Not Set")) {
            EXPECT_EQ(str(company.text(QStringLiteral("Locations"), *row, QStringLiteral("Report Class"))),
                      str(company.itemText(*item, "Report Class")))
                << "location " << str(location);
        }
        // Being listed under "Name & Addresses" is not enough: the row must give the "Vendor"
        // field itself. Only its presence is checked, not its value.
        if (const FixedRow* vendor = company.find(QStringLiteral("Name & Addresses"), QStringLiteral("ID"),
                                                  company.itemText(*item, "Vendor ID"))) {
            EXPECT_NE(company.given(*vendor, QStringLiteral("Vendor")), nullptr);
        }

        const int type = int(company.itemNumber(*item, "New File Type"));
        // Must stop the test and not merely record a failure, because the type indexes the six
        // entries of fileTypes on the next line.
        ASSERT_TRUE(type >= 0 && type <= 5);
        EXPECT_EQ(str(company.itemText(*item, "File Type")), fileTypes[type]);
        EXPECT_NE(company.find(QStringLiteral("Item Types"), QStringLiteral("Number"), QString::number(type)),
                  nullptr);
        if (type == 1 || type == 2) {
            EXPECT_GT(company.itemNumber(*item, "Selling Price"), 0);
        }
    }

    // Covers the fixed locations as well as the sample's, including those no item uses.
    for (const FixedRow& location : company.rows(QStringLiteral("Locations"))) {
        const QString reportClass =
            company.text(QStringLiteral("Locations"), location, QStringLiteral("Report Class"));
        EXPECT_NE(company.find(QStringLiteral("Report Classes"), QStringLiteral("Name"), reportClass),
                  nullptr)
            << str(reportClass);
    }
    // Pairs of recipe number and folded class name seen so far. A recipe may have several extra
    // classes and a class several recipes, but the same pair may appear only once.
    std::set<std::pair<double, QString>> recipeClasses;
    for (const FixedRow& row : company.rows(QStringLiteral("Recipe Additional Classes"))) {
        const QString table = QStringLiteral("Recipe Additional Classes");
        const double recipe = company.number(table, row, QStringLiteral("Item Number"));
        const QString recipeClass = company.text(table, row, QStringLiteral("Recipe Class"));
        const FixedRow* item = company.item(qint32(recipe));
        ASSERT_NE(item, nullptr) << recipe;
        EXPECT_TRUE(isRecipeType(int(company.itemNumber(*item, "New File Type")))) << company.itemName(*item);
        EXPECT_NE(company.find(QStringLiteral("Product Classes"), QStringLiteral("Name"), recipeClass),
                  nullptr)
            << str(recipeClass);
        EXPECT_TRUE(recipeClasses.insert({recipe, recipeClass.toCaseFolded()}).second)
            << company.itemName(*item) << " holds " << str(recipeClass) << " twice";
    }
}

TEST_F(SampleCompanyTest, conversionsFollowTheUseMeasures)
{
    // Every measure in this company counts its LCD units in ounces, fluid ounces or units, so weight and
    // volume quantities of all items add up in the same units.
    const std::map<QString, QString> lcdUnitOf = {{QStringLiteral("W"), QStringLiteral("OZ")},
                                                  {QStringLiteral("V"), QStringLiteral("FLOZ")},
                                                  {QStringLiteral("U"), QStringLiteral("UNIT")}};
    // Names the item fields that hold one measure's conversion: LCD units per stock unit, the use
    // unit, and the two quantity and unit pairs the conversion is built from.
    struct MeasureSet {
        const char* lcdPerStock;
        const char* useUnit;
        const char* quantity1;
        const char* type1;
        const char* quantity2;
        const char* type2;
    };
    const std::map<QString, MeasureSet> sets = {
        {QStringLiteral("W"),
         {"Wgt LCD To Stk Conv", "Use Unit", "Use Measure Qty 1", "Use Measure Type 1", "Use Measure Qty 2",
          "Use Measure Type 2"}},
        {QStringLiteral("V"),
         {"Vol LCD To Stk Conv", "Volume Use Unit", "Use Vol Measure Qty 1", "Use Vol Measure Type 1",
          "Use Vol Measure Qty 2", "Use Vol Measure Type 2"}},
        {QStringLiteral("U"),
         {"Unit LCD To Stk Conv", "Unit Use Unit", "Use Unit Measure Qty 1", "Use Unit Measure Type 1",
          "Use Unit Measure Qty 2", "Use Unit Measure Type 2"}},
    };
    for (const auto& [number, item] : company.items()) {
        const std::string name = company.itemName(*item);
        SCOPED_TRACE(name);
        const QString measure = company.itemText(*item, "Use Measure WVU Type");
        // Guards the at() calls on sets and lcdUnitOf below, which would throw on a measure other
        // than W, V or U.
        ASSERT_TRUE(sets.count(measure)) << str(measure);
        const MeasureSet& set = sets.at(measure);
        const FixedRow* useUnit =
            company.find(UseUnits, QStringLiteral("Unit Name"), company.itemText(*item, "Use Unit"));
        ASSERT_NE(useUnit, nullptr);
        EXPECT_EQ(str(company.text(UseUnits, *useUnit, QStringLiteral("Measure Type"))), str(measure));
        EXPECT_EQ(str(company.text(UseUnits, *useUnit, QStringLiteral("LCD Unit Abbr"))),
                  str(lcdUnitOf.at(measure)));
        // For weight items both names are the same field. For volume and unit items this ties the
        // measure's own use unit to the main one, so code that reads either gets the same unit.
        EXPECT_EQ(str(company.itemText(*item, set.useUnit)), str(company.itemText(*item, "Use Unit")));
        const double lcdPerUse = company.number(UseUnits, *useUnit, QStringLiteral("LCD Conversion"));
        // The item keeps its own copy of the use unit's conversion, and recipe costing divides by
        // that copy, so the two must not drift apart.
        expectClose(company.itemNumber(*item, "Ing LCD-2-Use Conv"), lcdPerUse, name + " LCD per use unit");
        EXPECT_EQ(str(company.itemText(*item, "Ing Use Abbr")),
                  str(company.text(UseUnits, *useUnit, QStringLiteral("Unit Abbr"))));

        // The two quantity and measure pairs of the item's set give its LCD units per stock unit, each
        // pair rounded to four decimals as the item window computes it.
        const double lcdPerStock = company.itemNumber(*item, set.lcdPerStock);
        EXPECT_GT(lcdPerStock, 0);
        double fromPairs = 0;
        for (const auto& [quantity, type] :
             {std::pair(set.quantity1, set.type1), std::pair(set.quantity2, set.type2)}) {
            // Both pairs must name an existing unit of the item's measure, even when the second
            // contributes a quantity of 0.
            const FixedRow* pairMeasure =
                company.find(UseUnits, QStringLiteral("Unit Name"), company.itemText(*item, type));
            ASSERT_NE(pairMeasure, nullptr) << type;
            EXPECT_EQ(str(company.text(UseUnits, *pairMeasure, QStringLiteral("Measure Type"))), str(measure))
                << type;
            bool isNumber = false;
            // Read as text so that a blank quantity is reported as no number and does not pass for
            // 0.
            const double amount = company.itemText(*item, quantity).toDouble(&isNumber);
            EXPECT_TRUE(isNumber) << quantity;
            // Rounding comes before the addition: 1.5 of a unit converting to 0.16667 makes
            // 0.250005 and counts as 0.25. Rounding only the sum could differ in the last decimal.
            fromPairs +=
                std::round(amount * company.number(UseUnits, *pairMeasure, QStringLiteral("LCD Conversion")) *
                           1e4) /
                1e4;
        }
        expectClose(fromPairs, lcdPerStock, name + " measure pairs");
        expectClose(company.itemNumber(*item, "Use LCD Conv"), lcdPerStock, name + " Use LCD Conv");
        // An item with 80 LCD units per stock unit and 16 per use unit must store 5 use units per
        // stock unit.
        expectClose(company.itemNumber(*item, "Use To Stk Conv"), lcdPerStock / lcdPerUse,
                    name + " use per stock");
        // The same quantity written out, as the description the item carries beside it.
        const std::optional<Quantities> described =
            parsePortion(company, company.itemText(*item, "Use To Stk Conv Desc"));
        ASSERT_TRUE(described.has_value()) << str(company.itemText(*item, "Use To Stk Conv Desc"));
        expectClose(described->of(measure), lcdPerStock, name + " description");

        const int type = int(company.itemNumber(*item, "New File Type"));
        EXPECT_GT(company.itemNumber(*item, "Stk To Pur Conv"), 0);
        // Types 1 and 2 are those the reference test requires a selling price for; here they also
        // need a sales unit that converts to use units.
        if (type == 1 || type == 2) {
            EXPECT_GT(company.itemNumber(*item, "Sls To Use Conv"), 0);
        }
        if (!isRecipeType(type)) {
            EXPECT_LE(company.itemNumber(*item, "Min Par Level"), company.itemNumber(*item, "Max Par Level"));
        }
    }
}

TEST_F(SampleCompanyTest, purchasedItemsCarryTheirUseUnitCosts)
{
    for (const auto& [number, item] : company.items()) {
        // Types above 1 are left out: the costs of types 2 to 4 come from their lines and are
        // checked in the test of the recipe totals.
        if (company.itemNumber(*item, "New File Type") > 1) {
            continue;
        }
        const std::string name = company.itemName(*item);
        EXPECT_GT(company.itemNumber(*item, "Pur Unit Cost"), 0) << name;
        const UseUnitCosts costs = purchasedUseUnitCosts(company, *item);
        expectClose(company.itemNumber(*item, "Ing LCD Cost"), costs.last, name + " Ing LCD Cost");
        expectClose(company.itemNumber(*item, "Ing LCD Prd Cost"), costs.periodic,
                    name + " Ing LCD Prd Cost");
        expectClose(company.itemNumber(*item, "Ing LCD Ppt Cost"), costs.perpetual,
                    name + " Ing LCD Ppt Cost");
    }
}

TEST_F(SampleCompanyTest, recipeLinesNameTheirIngredientsInTheirOwnMeasures)
{
    // Accepts costs with exactly four decimals and an optional leading part, such as ".2500" or
    // "12.0000", but not "0.25".
    static const QRegularExpression costText(QStringLiteral("^-?\\d*\\.\\d{4}$"));
    std::set<qint32> recipesWithLines;
    for (const FixedRow& line : company.rows(Recipes)) {
        const qint32 recipeNumber = qint32(company.number(Recipes, line, QStringLiteral("List Number")));
        const qint32 ingredientNumber =
            qint32(company.number(Recipes, line, QStringLiteral("Item Record Number")));
        const QString portion = company.text(Recipes, line, QStringLiteral("Quantity Description"));
        const std::string where = "line of #" + std::to_string(recipeNumber) + " for #" +
                                  std::to_string(ingredientNumber) + " \"" + str(portion) + "\"";
        SCOPED_TRACE(where);
        const FixedRow* recipe = company.item(recipeNumber);
        const FixedRow* ingredient = company.item(ingredientNumber);
        // These two stop the test, since the checks after them read through both pointers.
        ASSERT_NE(recipe, nullptr);
        ASSERT_NE(ingredient, nullptr);
        EXPECT_TRUE(isRecipeType(int(company.itemNumber(*recipe, "New File Type"))));
        EXPECT_NE(company.itemNumber(*ingredient, "New File Type"), 5);
        // The line keeps its own copy of the ingredient's name, compared here with case, so
        // renaming an item means changing its lines too.
        EXPECT_EQ(str(company.text(Recipes, line, QStringLiteral("Item Name"))),
                  str(company.itemText(*ingredient, "Item Name")));
        recipesWithLines.insert(recipeNumber);

        // The stored quantities are what the portion text says, and the ingredient is used in its own
        // measure, in no measure it has no conversion for.
        const std::optional<Quantities> parsed = parsePortion(company, portion);
        // Ends the test on a portion that cannot be read, because an empty optional must not be
        // dereferenced below.
        ASSERT_TRUE(parsed.has_value());
        expectClose(company.number(Recipes, line, QStringLiteral("Weight LCD Quantity")), parsed->weight,
                    where);
        expectClose(company.number(Recipes, line, QStringLiteral("Volume LCD Quantity")), parsed->volume,
                    where);
        expectClose(company.number(Recipes, line, QStringLiteral("Unit LCD Quantity")), parsed->units, where);
        const QString measure = company.itemText(*ingredient, "Use Measure WVU Type");
        // The portion must include the ingredient's own measure, or costRecipeLines() would cost
        // the line at 0.
        EXPECT_GT(parsed->of(measure), 0);
        // Each of these reads as an implication: a quantity in a measure requires a conversion for
        // that measure on the ingredient.
        EXPECT_TRUE(parsed->weight == 0 || company.itemNumber(*ingredient, "Wgt LCD To Stk Conv") != 0);
        EXPECT_TRUE(parsed->volume == 0 || company.itemNumber(*ingredient, "Vol LCD To Stk Conv") != 0);
        EXPECT_TRUE(parsed->units == 0 || company.itemNumber(*ingredient, "Unit LCD To Stk Conv") != 0);

        // Working cost and extension as the recipe window leaves them under the last-cost method.
        const QString tempCost = company.text(Recipes, line, QStringLiteral("Temp Cost"));
        const QString extension = company.text(Recipes, line, QStringLiteral("Extension"));
        EXPECT_TRUE(costText.match(tempCost).hasMatch()) << str(tempCost);
        EXPECT_TRUE(costText.match(extension).hasMatch()) << str(extension);
        // The text is rounded to four decimals, so it may be off by half of the last one, 0.00005.
        // The 1e-12 on top absorbs floating-point error right at that limit.
        EXPECT_NEAR(tempCost.toDouble(), company.itemNumber(*ingredient, "Ing LCD Cost"), 0.00005 + 1e-12);
        // The extension follows from the rounded working cost and not from the exact one. A cost
        // of 0.296875 is kept as .2969, and 8 units at 1 LCD unit per use unit give 2.3752, where
        // the exact cost would give 2.3750 and miss the tolerance.
        EXPECT_NEAR(extension.toDouble(),
                    tempCost.toDouble() / company.itemNumber(*ingredient, "Ing LCD-2-Use Conv") *
                        parsed->of(measure),
                    0.00005 + 1e-12);
    }

    for (const auto& [number, item] : company.items()) {
        const bool isRecipe = isRecipeType(int(company.itemNumber(*item, "New File Type")));
        // Works in both directions: a recipe without lines fails, and so does any other item that
        // has lines.
        EXPECT_EQ(recipesWithLines.count(number) == 1, isRecipe) << company.itemName(*item);
        // Each ingredient once, lines numbered in order.
        std::set<double> ingredients;
        double actual = 0;
        double previous = 0;
        for (const FixedRow* line : company.recipeLines(number)) {
            EXPECT_TRUE(
                ingredients.insert(company.number(Recipes, *line, QStringLiteral("Item Record Number")))
                    .second)
                << company.itemName(*item);
            // Line numbers must rise but may leave gaps, whereas "Actual Line Number" has to count
            // 1, 2, 3 without any. Starting previous at 0 also requires the first line number to
            // be above 0.
            EXPECT_GT(company.number(Recipes, *line, QStringLiteral("Line Number")), previous);
            previous = company.number(Recipes, *line, QStringLiteral("Line Number"));
            EXPECT_EQ(company.number(Recipes, *line, QStringLiteral("Actual Line Number")), ++actual);
        }
    }
}

TEST_F(SampleCompanyTest, noRecipeContainsItselfAndSubRecipesNest)
{
    // Maps a recipe to the sub-recipes among its ingredients; purchased ingredients are left out
    // because they cannot lead back to a recipe.
    std::map<qint32, std::vector<qint32>> uses;
    for (const FixedRow& line : company.rows(Recipes)) {
        const qint32 ingredient = qint32(company.number(Recipes, line, QStringLiteral("Item Record Number")));
        const FixedRow* item = company.item(ingredient);
        if (item && isRecipeType(int(company.itemNumber(*item, "New File Type")))) {
            uses[qint32(company.number(Recipes, line, QStringLiteral("List Number")))].push_back(ingredient);
        }
    }
    // Depth of sub-recipes below a recipe; a recipe met again on its own path is a cycle.
    std::map<qint32, int> depth;
    std::vector<qint32> path;
    // Walks down the sub-recipes and remembers each finished depth. It is a std::function because
    // the lambda calls itself by name.
    std::function<int(qint32)> depthOf = [&](qint32 recipe) -> int {
        // Without this check a cycle would recurse without end: a depth is stored only once all
        // sub-recipes are done, so a recipe still on the path has no entry to stop at.
        if (std::find(path.begin(), path.end(), recipe) != path.end()) {
            ADD_FAILURE() << "recipe #" << recipe << " contains itself";
            return 0;
        }
        if (const auto known = depth.find(recipe); known != depth.end()) {
            return known->second;
        }
        // Path holds only the recipes above the current one, so this must be paired with the pop
        // below. Otherwise a sub-recipe shared by two recipes would be taken for a cycle.
        path.push_back(recipe);
        int deepest = 0;
        // Looking up a recipe without sub-recipes adds an empty list to the map. That is harmless
        // during the recursion, since inserting into a std::map leaves references to its other
        // entries valid.
        for (qint32 sub : uses[recipe]) {
            // If A uses B and B uses C, then C has depth 0, B has 1 and A has 2.
            deepest = std::max(deepest, 1 + depthOf(sub));
        }
        path.pop_back();
        return depth[recipe] = deepest;
    };
    int deepest = 0;
    for (const auto& [number, item] : company.items()) {
        // Items that are no recipes have no entry in uses and so give depth 0, which leaves the
        // maximum untouched.
        deepest = std::max(deepest, depthOf(number));
    }
    EXPECT_GE(deepest, 2) << "the sample shows a sub-recipe that has a sub-recipe of its own";
}

TEST_F(SampleCompanyTest, recipeTotalsAndUseUnitCostsFollowTheirLines)
{
    for (const auto& [number, item] : company.items()) {
        if (!isRecipeType(int(company.itemNumber(*item, "New File Type")))) {
            continue;
        }
        const std::string name = company.itemName(*item);
        SCOPED_TRACE(name);
        const RecipeCosting costing = costRecipeLines(company, number);
        // A recipe stores its batch cost twice, as its purchase cost and as its recipe total, on
        // all three bases. Both copies are held against the same recomputed sum.
        expectClose(company.itemNumber(*item, "Pur Unit Cost"), costing.batch.last, "batch last cost");
        expectClose(company.itemNumber(*item, "Pur Unit Cost Prd"), costing.batch.periodic,
                    "batch periodic cost");
        expectClose(company.itemNumber(*item, "Pur Unit Cost Ppt"), costing.batch.perpetual,
                    "batch perpetual cost");
        expectClose(company.itemNumber(*item, "Recipe Ttl Last Cost"), costing.batch.last,
                    "recipe total last");
        expectClose(company.itemNumber(*item, "Recipe Ttl PrdWACost"), costing.batch.periodic,
                    "recipe total periodic");
        expectClose(company.itemNumber(*item, "Recipe Ttl PrpWACost"), costing.batch.perpetual,
                    "recipe total perpetual");
        // A weight or volume recipe holds per batch (its stock unit) what its lines add up to after
        // its yield; a unit recipe its servings.
        double yield = company.itemNumber(*item, "Prod Yield Percent") / 100;
        // A yield of 0 counts as the full batch, as for purchased items, but recipes keep theirs
        // in "Prod Yield Percent" and it is used here as a fraction.
        yield = yield == 0 ? 1 : yield;
        const QString measure = company.itemText(*item, "Use Measure WVU Type");
        // The yield applies to both conversions of a weight or volume recipe and to none of a unit
        // recipe. Lines adding up to 100 ounces at 90 percent yield must store a total of 100 but
        // 90 per batch; a unit recipe would store 100 for both.
        const double finished = measure == QLatin1String("W") || measure == QLatin1String("V") ? yield : 1;
        expectClose(company.itemNumber(*item, "Recipe Total Wgt LCD"), costing.weight, "weight total");
        expectClose(company.itemNumber(*item, "Wgt LCD To Stk Conv"), costing.weight * finished,
                    "weight per batch");
        expectClose(company.itemNumber(*item, "Recipe Total Vol LCD"), costing.volume, "volume total");
        expectClose(company.itemNumber(*item, "Vol LCD To Stk Conv"), costing.volume * finished,
                    "volume per batch");
        // Holds for every recipe, not only for those measured in units.
        expectClose(company.itemNumber(*item, "Unit LCD To Stk Conv"),
                    company.itemNumber(*item, "Recipe Servings"), "servings per batch");

        // One use unit: weight and volume recipes spread the batch over the use units it yields (total
        // LCD units x yield / LCD units per use unit), unit recipes over their servings.
        const FixedRow* useUnit =
            company.find(UseUnits, QStringLiteral("Unit Name"), company.itemText(*item, "Use Unit"));
        ASSERT_NE(useUnit, nullptr);
        const double lcdPerUse = company.number(UseUnits, *useUnit, QStringLiteral("LCD Conversion"));
        // At 90 percent yield, 100 ounces leave 90 to spread the cost over. A batch costing 18
        // with 16 ounces per use unit then costs 16 x 18 / 90 = 3.20 per use unit.
        const double divisor = measure == QLatin1String("W")   ? yield * costing.weight
                               : measure == QLatin1String("V") ? yield * costing.volume
                                                               : company.itemNumber(*item, "Recipe Servings");
        // Stops the test before the divisions below. It fails for a weight or volume recipe with
        // no lines of its own measure and for a unit recipe without servings.
        ASSERT_GT(divisor, 0) << "a recipe whose use units cost nothing";
        expectClose(company.itemNumber(*item, "Ing LCD Cost"), lcdPerUse * costing.batch.last / divisor,
                    "use cost last");
        expectClose(company.itemNumber(*item, "Ing LCD Prd Cost"),
                    lcdPerUse * costing.batch.periodic / divisor, "use cost periodic");
        expectClose(company.itemNumber(*item, "Ing LCD Ppt Cost"),
                    lcdPerUse * costing.batch.perpetual / divisor, "use cost perpetual");
    }
}

TEST_F(SampleCompanyTest, menuItemsCostBetweenTwentyAndFortyPercentOfTheirPrice)
{
    // Counted so that the test cannot pass merely because no item of type 2 was found.
    int menuItems = 0;
    for (const auto& [number, item] : company.items()) {
        if (company.itemNumber(*item, "New File Type") != 2) {
            continue;
        }
        ++menuItems;
        const std::string name = company.itemName(*item);
        const double price = company.itemNumber(*item, "Selling Price");
        ASSERT_GT(price, 0) << name;
        // Uses the cost recomputed from the lines and not a stored one. The whole batch is set
        // against the selling price, so lines costing 3.00 at a price of 10.00 give 30 percent.
        const double percent = costRecipeLines(company, number).batch.last / price * 100;
        // These two bounds are inclusive, unlike the item's own limits checked after them.
        EXPECT_GE(percent, 20) << name;
        EXPECT_LE(percent, 40) << name;
        // Strictly inside its own limits, so the recipe window shows no cost warning.
        EXPECT_GT(percent, company.itemNumber(*item, "Min Cost Percent")) << name;
        EXPECT_LT(percent, company.itemNumber(*item, "Max Cost Percent")) << name;
    }
    EXPECT_GT(menuItems, 0);
}

} // namespace
