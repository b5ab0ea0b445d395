/*
 * Reads database schemas and the rows shipped with them from JSON resources and turns them into
 * table, index, relation and query definitions. Each schema is kept in two states: complete, and
 * the baseline an upgrade starts from, with marks in the JSON telling them apart. Parsing runs
 * from the document down to tables, then fields, then the indexes and relations that name those
 * fields; relations between tables, queries and rows follow once the tables are known. The first
 * problem throws with the place it was found, so no partly read catalogue gets out. The shared
 * catalogues are built on first use and kept.
 */
#include "shell/core/SchemaCatalogue.h"

#include <cmath>
#include <initializer_list>
#include <limits>
#include <optional>
#include <set>
#include <stdexcept>
#include <utility>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QRegularExpression>

#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"

// The resource initializer that rcc generates lives in the global namespace, and a static library only
// keeps its object file when something refers to it.
static void initSchemaResources()
{
    Q_INIT_RESOURCE(schema);
}

namespace vesk::shell {

namespace {

using db::FieldDef;
using db::FieldType;
using db::IndexDef;
using db::RelationDef;
using db::TableDef;

// Throws std::runtime_error with the place before the problem. As it never returns, callers go on
// without an else, for instance dereferencing an optional right after the test that calls it.
[[noreturn]] void fail(const QString& where, const QString& problem)
{
    throw std::runtime_error((where + QStringLiteral(": ") + problem).toStdString());
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + name + QLatin1Char('"');
}

// Places are built from the outside in: source x.json, table T and field F read x.json: table "T",
// field "F".
QString tableWhere(const QString& source, const QString& table)
{
    return source + QStringLiteral(": table ") + quoted(table);
}

QString fieldWhere(const QString& source, const QString& table, const QString& field)
{
    return tableWhere(source, table) + QStringLiteral(", field ") + quoted(field);
}

// Used where two names would collide in the database, which ignores case: "Name" and "NAME" may
// not both be defined. References from indexes and rows to fields are matched exactly instead.
bool sameName(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Refuses keys outside the list, so a misspelt one such as "requred" stops the load instead of
// quietly leaving the property at its default. A new key must be added to the list of its object
// as well as read.
void checkKeys(const QJsonObject& object, std::initializer_list<const char*> allowed, const QString& where)
{
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const char* key : allowed) {
            known = known || it.key() == QLatin1String(key);
        }
        if (!known) {
            fail(where, QStringLiteral("unknown key ") + quoted(it.key()));
        }
    }
}

// Refuses a missing, non-text or blank name, and one with outer blanks, which would look right in
// a message yet match nothing. A caller that passes the empty object made from a non-object entry
// fails here too.
QString requiredName(const QJsonObject& object, const QString& where, const QString& what)
{
    const QJsonValue value = object.value(QLatin1String("name"));
    if (!value.isString() || value.toString().trimmed().isEmpty()) {
        fail(where, what + QStringLiteral(" without a name"));
    }
    const QString name = value.toString();
    if (name != name.trimmed()) {
        fail(where, what + QStringLiteral(" name with leading or trailing blanks: ") + quoted(name));
    }
    return name;
}

// Keeps an absent key apart from false, which the baseline keys and allowZeroLength depend on. A
// JSON null is not absent and is refused.
std::optional<bool> optionalBool(const QJsonObject& object, const char* key, const QString& where)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined()) {
        return std::nullopt;
    }
    if (!value.isBool()) {
        fail(where, QStringLiteral("%1 must be true or false").arg(QLatin1String(key)));
    }
    return value.toBool();
}

// An empty text is let through only where allowEmpty is set, as for the baseline keys, in which it
// says that the property was not set. Elsewhere leaving the key out is the one way to say so.
std::optional<QString> optionalText(const QJsonObject& object, const char* key, const QString& where,
                                    bool allowEmpty)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined()) {
        return std::nullopt;
    }
    if (!value.isString() || (!allowEmpty && value.toString().isEmpty())) {
        fail(where, QStringLiteral("%1 must be a non-empty text").arg(QLatin1String(key)));
    }
    return value.toString();
}

std::optional<int> optionalSize(const QJsonObject& object, const char* key, const QString& where)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isUndefined()) {
        return std::nullopt;
    }
    // Anything that is not a number becomes -1. 255 passes; 0, 256 and 12.5 are refused.
    const double size = value.toDouble(-1);
    // Jet's Text fields hold 1 to 255 characters; longer text is a Memo.
    if (!value.isDouble() || size != std::trunc(size) || size < 1 || size > 255) {
        fail(where, QStringLiteral("%1 must be a whole number from 1 to 255").arg(QLatin1String(key)));
    }
    return static_cast<int>(size);
}

// The names are matched with case, so "text" is unknown. A field without a type arrives as an
// empty name and finds nothing either.
std::optional<FieldType> fieldTypeFromName(const QString& name)
{
    static const std::pair<const char*, FieldType> types[] = {
        {"Boolean", FieldType::Boolean}, {"Byte", FieldType::Byte},         {"Integer", FieldType::Integer},
        {"Long", FieldType::Long},       {"Currency", FieldType::Currency}, {"Single", FieldType::Single},
        {"Double", FieldType::Double},   {"Date", FieldType::Date},         {"Text", FieldType::Text},
        {"Memo", FieldType::Memo},       {"Binary", FieldType::Binary},
    };
    for (const auto& [typeName, type] : types) {
        if (name == QLatin1String(typeName)) {
            return type;
        }
    }
    return std::nullopt;
}

bool isText(FieldType type)
{
    return type == FieldType::Text || type == FieldType::Memo;
}

// One field in both states. For a field marked addedByUpgrade the baseline half is a mere copy
// that parseTable leaves out of the baseline table.
struct ParsedField {
    FieldDef complete;
    FieldDef baseline;
    bool addedByUpgrade = false;
};

// Fills the complete definition first, then copies it and overwrites what the baseline keys name.
// Each property is checked against the field's type on the way, so a returned field is consistent
// in both states.
ParsedField parseField(const QJsonValue& json, const QString& source, const QString& table)
{
    const QString tableAt = tableWhere(source, table);
    if (!json.isObject()) {
        fail(tableAt, QStringLiteral("a field that is not an object"));
    }
    const QJsonObject object = json.toObject();
    const QString name = requiredName(object, tableAt, QStringLiteral("a field"));
    const QString where = fieldWhere(source, table, name);
    checkKeys(object,
              {"name", "type", "size", "autoIncrement", "required", "allowZeroLength", "default",
               "validationRule", "validationText", "addedByUpgrade", "baselineSize", "baselineRequired",
               "baselineAllowZeroLength", "baselineDefault", "baselineValidationRule",
               "baselineValidationText"},
              where);

    ParsedField parsed;
    FieldDef& field = parsed.complete;
    field.name = name;
    const std::optional<FieldType> type = fieldTypeFromName(object.value(QLatin1String("type")).toString());
    if (!type) {
        fail(where, QStringLiteral("unknown type ") + quoted(object.value(QLatin1String("type")).toString()));
    }
    field.type = *type;

    const std::optional<int> size = optionalSize(object, "size", where);
    if (field.type == FieldType::Text && !size) {
        fail(where, QStringLiteral("a Text field without a size"));
    }
    if (field.type != FieldType::Text && size) {
        fail(where, QStringLiteral("a size on a field that is not Text"));
    }
    // Zero stands for no size and occurs only on types other than Text, where a size from 1 to 255
    // is demanded above.
    field.size = size.value_or(0);

    field.autoIncrement = optionalBool(object, "autoIncrement", where).value_or(false);
    if (field.autoIncrement && field.type != FieldType::Long) {
        fail(where, QStringLiteral("autoIncrement on a field that is not Long"));
    }
    field.required = optionalBool(object, "required", where).value_or(false);
    // Kept as an optional until the type is checked, since even an explicit false is refused on a
    // field that is not text.
    const std::optional<bool> allowZeroLength = optionalBool(object, "allowZeroLength", where);
    if (allowZeroLength && !isText(field.type)) {
        fail(where, QStringLiteral("allowZeroLength on a field that is not Text or Memo"));
    }
    // Zero length is allowed unless the JSON says otherwise; fields of other types carry true as
    // well.
    field.allowZeroLength = allowZeroLength.value_or(true);
    field.defaultValue = optionalText(object, "default", where, false).value_or(QString());
    field.validationRule = optionalText(object, "validationRule", where, false).value_or(QString());
    field.validationText = optionalText(object, "validationText", where, false).value_or(QString());
    if (field.validationRule.isEmpty() && !field.validationText.isEmpty()) {
        fail(where, QStringLiteral("a validation text without a rule"));
    }
    parsed.addedByUpgrade = optionalBool(object, "addedByUpgrade", where).value_or(false);

    // The baseline differs only in what a key names; an empty text means the property was not set.
    FieldDef& baseline = parsed.baseline;
    // The copy must follow the last complete property set above; one set later would be missing
    // from the baseline.
    baseline = field;
    bool hasBaseline = false;
    // Takes one baseline value if its key is present. With size 30 and baselineSize 20 the
    // baseline gets 20 and the complete field keeps 30; a baselineSize of 30 is refused, because
    // the key would then mark a difference that is not there.
    auto takeBaseline = [&](const auto& value, auto& property, const auto& complete, const char* key) {
        if (!value) {
            return;
        }
        if (*value == complete) {
            fail(where, QStringLiteral("%1 equals the complete value").arg(QLatin1String(key)));
        }
        property = *value;
        hasBaseline = true;
    };
    const std::optional<int> baselineSize = optionalSize(object, "baselineSize", where);
    if (baselineSize && field.type != FieldType::Text) {
        fail(where, QStringLiteral("baselineSize on a field that is not Text"));
    }
    takeBaseline(baselineSize, baseline.size, field.size, "baselineSize");
    takeBaseline(optionalBool(object, "baselineRequired", where), baseline.required, field.required,
                 "baselineRequired");
    const std::optional<bool> baselineAllowZeroLength =
        optionalBool(object, "baselineAllowZeroLength", where);
    if (baselineAllowZeroLength && !isText(field.type)) {
        fail(where, QStringLiteral("baselineAllowZeroLength on a field that is not Text or Memo"));
    }
    takeBaseline(baselineAllowZeroLength, baseline.allowZeroLength, field.allowZeroLength,
                 "baselineAllowZeroLength");
    // Empty texts are allowed from here on: a default of "0" with baselineDefault "" means that
    // the baseline field has no default.
    takeBaseline(optionalText(object, "baselineDefault", where, true), baseline.defaultValue,
                 field.defaultValue, "baselineDefault");
    takeBaseline(optionalText(object, "baselineValidationRule", where, true), baseline.validationRule,
                 field.validationRule, "baselineValidationRule");
    takeBaseline(optionalText(object, "baselineValidationText", where, true), baseline.validationText,
                 field.validationText, "baselineValidationText");
    // An appended field does not exist in the baseline, so it can have no values there.
    if (hasBaseline && parsed.addedByUpgrade) {
        fail(where, QStringLiteral("baseline values on a field that the upgrade appends"));
    }
    // The text is inherited from the complete field unless its own key replaces it. Clearing only
    // the rule with baselineValidationRule "" therefore fails here if the complete field has a
    // text; baselineValidationText "" must go with it.
    if (baseline.validationRule.isEmpty() && !baseline.validationText.isEmpty()) {
        fail(where, QStringLiteral("a baseline validation text without a rule"));
    }
    return parsed;
}

// Position of the field with exactly this name, or -1. Case counts, so indexes and relations must
// spell a field as its definition does.
int fieldIndex(const std::vector<ParsedField>& fields, const QString& name)
{
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].complete.name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Needs the table's finished field list, against which every name is checked. Since appended
// fields are refused, the result suits the complete and the baseline table alike.
IndexDef parseIndex(const QJsonValue& json, const QString& source, const QString& table,
                    const std::vector<ParsedField>& fields)
{
    const QString tableAt = tableWhere(source, table);
    if (!json.isObject()) {
        fail(tableAt, QStringLiteral("an index that is not an object"));
    }
    const QJsonObject object = json.toObject();
    IndexDef index;
    index.name = requiredName(object, tableAt, QStringLiteral("an index"));
    const QString where = tableAt + QStringLiteral(", index ") + quoted(index.name);
    checkKeys(object, {"name", "fields", "unique", "primary", "condition"}, where);
    const QJsonValue fieldList = object.value(QLatin1String("fields"));
    if (!fieldList.isArray() || fieldList.toArray().isEmpty()) {
        fail(where, QStringLiteral("an index without fields"));
    }
    for (const QJsonValue& entry : fieldList.toArray()) {
        // An entry that is not a text becomes an empty name, which no field has, and so fails in
        // the next check.
        const QString name = entry.toString();
        if (fieldIndex(fields, name) < 0) {
            fail(fieldWhere(source, table, name), QStringLiteral("named by index ") + quoted(index.name) +
                                                      QStringLiteral(" but not a field of the table"));
        }
        if (index.fields.contains(name)) {
            fail(fieldWhere(source, table, name),
                 QStringLiteral("named twice by index ") + quoted(index.name));
        }
        if (fields[fieldIndex(fields, name)].addedByUpgrade) {
            // The upgrade appends fields but creates no indexes, so an upgraded database would lack it.
            fail(fieldWhere(source, table, name),
                 QStringLiteral("appended by the upgrade but named by index ") + quoted(index.name));
        }
        index.fields.append(name);
    }
    // Both marks default to false and neither implies the other: a primary index has to be written
    // with unique as well, or it is refused.
    index.unique = optionalBool(object, "unique", where).value_or(false);
    index.primary = optionalBool(object, "primary", where).value_or(false);
    if (index.primary && !index.unique) {
        fail(where, QStringLiteral("a primary index that is not unique"));
    }
    const QJsonValue condition = object.value(QLatin1String("condition"));
    if (!condition.isUndefined() && (!condition.isString() || condition.toString().trimmed().isEmpty())) {
        fail(where, QStringLiteral("a condition that is no text"));
    }
    // Without the key the condition is empty and the index covers all rows.
    index.condition = condition.toString();
    if (index.primary && !index.condition.isEmpty()) {
        fail(where, QStringLiteral("a primary index that holds only some rows"));
    }
    return index;
}

// A relation names fields of its own table and, by name, fields of another; the other table is
// checked once every table is read.
RelationDef parseRelation(const QJsonValue& json, const QString& source, const QString& table,
                          const std::vector<ParsedField>& fields)
{
    const QString where = tableWhere(source, table) + QStringLiteral(", a relation");
    if (!json.isObject()) {
        fail(where, QStringLiteral("that is not an object"));
    }
    const QJsonObject object = json.toObject();
    checkKeys(object, {"fields", "table", "foreignFields"}, where);
    RelationDef relation;
    relation.foreignTable = object.value(QLatin1String("table")).toString();
    // A missing or wrong list reads as empty here and is refused by the check on the counts below.
    for (const QJsonValue& entry : object.value(QLatin1String("fields")).toArray()) {
        const QString name = entry.toString();
        // The baseline table takes over the relations unchanged, so a field that only the upgrade
        // adds cannot be part of one.
        if (fieldIndex(fields, name) < 0 || fields[fieldIndex(fields, name)].addedByUpgrade) {
            fail(fieldWhere(source, table, name),
                 QStringLiteral("named by a relation but not a baseline field"));
        }
        relation.fields.append(name);
    }
    for (const QJsonValue& entry : object.value(QLatin1String("foreignFields")).toArray()) {
        relation.foreignFields.append(entry.toString());
    }
    // The two lists pair by position, the first field with the first foreign field, and so must be
    // equally long.
    if (relation.foreignTable.isEmpty() || relation.fields.isEmpty() ||
        relation.fields.size() != relation.foreignFields.size()) {
        fail(where,
             QStringLiteral("without a table, or with fields that do not pair with its foreign fields"));
    }
    return relation;
}

// One table in both states. With addedByUpgrade set the baseline half is filled but fromJson drops
// it.
struct ParsedTable {
    TableDef complete;
    TableDef baseline;
    bool addedByUpgrade = false;
};

// Reads the fields first because indexes and relations are checked against them, and splits them
// into the two states at the end, when the order of the appended ones is known to be right.
ParsedTable parseTable(const QJsonValue& json, const QString& source)
{
    if (!json.isObject()) {
        fail(source, QStringLiteral("a table that is not an object"));
    }
    const QJsonObject object = json.toObject();
    const QString name = requiredName(object, source, QStringLiteral("a table"));
    const QString where = tableWhere(source, name);
    checkKeys(object, {"name", "fields", "indexes", "relations", "addedByUpgrade"}, where);

    ParsedTable parsed;
    parsed.addedByUpgrade = optionalBool(object, "addedByUpgrade", where).value_or(false);
    const QJsonValue fieldList = object.value(QLatin1String("fields"));
    if (!fieldList.isArray() || fieldList.toArray().isEmpty()) {
        fail(where, QStringLiteral("a table without fields"));
    }
    std::vector<ParsedField> fields;
    for (const QJsonValue& entry : fieldList.toArray()) {
        ParsedField field = parseField(entry, source, name);
        const QString& fieldName = field.complete.name;
        for (const ParsedField& earlier : fields) {
            if (sameName(earlier.complete.name, fieldName)) {
                fail(fieldWhere(source, name, fieldName), QStringLiteral("defined twice"));
            }
        }
        // A table made whole by the upgrade has no earlier state, so the mark belongs on the table
        // alone and its fields may not differ from their own baseline.
        if (parsed.addedByUpgrade && (field.addedByUpgrade || !(field.baseline == field.complete))) {
            fail(fieldWhere(source, name, fieldName),
                 QStringLiteral("upgrade marks on a field of a table that the upgrade creates whole"));
        }
        // The upgrade appends after the existing fields, so appended fields close the list.
        if (!field.addedByUpgrade && !fields.empty() && fields.back().addedByUpgrade) {
            fail(fieldWhere(source, name, fieldName),
                 QStringLiteral("a baseline field after a field that the upgrade appends"));
        }
        // The move comes last in the loop because fieldName refers into the field being moved.
        fields.push_back(std::move(field));
    }

    const QJsonValue indexList = object.value(QLatin1String("indexes"));
    if (!indexList.isUndefined() && !indexList.isArray()) {
        fail(where, QStringLiteral("indexes must be a list"));
    }
    parsed.complete.name = name;
    for (const QJsonValue& entry : indexList.toArray()) {
        IndexDef index = parseIndex(entry, source, name, fields);
        // Compared with the indexes already accepted, so a message names the later of two that
        // clash. Two tables may use the same index name.
        for (const IndexDef& earlier : parsed.complete.indexes) {
            if (sameName(earlier.name, index.name)) {
                fail(where + QStringLiteral(", index ") + quoted(index.name),
                     QStringLiteral("defined twice"));
            }
            if (earlier.primary && index.primary) {
                fail(where + QStringLiteral(", index ") + quoted(index.name),
                     QStringLiteral("a second primary index"));
            }
        }
        parsed.complete.indexes.push_back(std::move(index));
    }

    // An absent list is fine and gives no relations; any other value that is not a list is refused
    // rather than read as empty.
    const QJsonValue relationList = object.value(QLatin1String("relations"));
    if (!relationList.isUndefined() && !relationList.isArray()) {
        fail(where, QStringLiteral("relations must be a list"));
    }
    for (const QJsonValue& entry : relationList.toArray()) {
        parsed.complete.relations.push_back(parseRelation(entry, source, name, fields));
    }

    // Indexes and relations can be shared as they stand, since neither may name an appended field.
    parsed.baseline.name = name;
    parsed.baseline.indexes = parsed.complete.indexes;
    parsed.baseline.relations = parsed.complete.relations;
    // With fields A, B and an appended C, the complete table gets A, B, C and the baseline A, B,
    // the latter with their baseline properties.
    for (const ParsedField& field : fields) {
        parsed.complete.fields.push_back(field.complete);
        if (!field.addedByUpgrade) {
            parsed.baseline.fields.push_back(field.baseline);
        }
    }
    return parsed;
}

// Returns the complete query and tells the baseline through baselineSql in three ways: no value
// when the query is the same in both states, an empty text when the baseline lacks it, otherwise
// the earlier SQL. fromJson acts on all three.
StoredQuery parseQuery(const QJsonValue& json, const QString& source, std::optional<QString>& baselineSql)
{
    if (!json.isObject()) {
        fail(source, QStringLiteral("a query that is not an object"));
    }
    const QJsonObject object = json.toObject();
    StoredQuery query;
    query.name = requiredName(object, source, QStringLiteral("a query"));
    const QString where = source + QStringLiteral(": query ") + quoted(query.name);
    checkKeys(object, {"name", "sql", "addedByUpgrade", "baselineSql"}, where);
    const std::optional<QString> sql = optionalText(object, "sql", where, false);
    if (!sql) {
        fail(where, QStringLiteral("a query without SQL"));
    }
    query.sql = *sql;
    const bool addedByUpgrade = optionalBool(object, "addedByUpgrade", where).value_or(false);
    // An empty text in the JSON is refused here, so the empty value set below can only come from
    // this function.
    baselineSql = optionalText(object, "baselineSql", where, false);
    if (baselineSql && !addedByUpgrade) {
        fail(where, QStringLiteral("a baseline text on a query that the upgrade does not write"));
    }
    if (baselineSql && *baselineSql == query.sql) {
        fail(where, QStringLiteral("a baseline text equal to the complete text"));
    }
    if (addedByUpgrade && !baselineSql) {
        baselineSql = QString(); // created by the upgrade: absent from the baseline
    }
    return query;
}

// Empty input is not valid JSON and fails, which is why fromJson tests for missing rows before it
// calls this.
QJsonObject parseDocument(const QByteArray& bytes, const QString& source)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError) {
        fail(source,
             QStringLiteral("not valid JSON at offset %1: %2").arg(error.offset).arg(error.errorString()));
    }
    if (!document.isObject()) {
        fail(source, QStringLiteral("the document is not an object"));
    }
    return document.object();
}

// Turns a row value into the field's type; nothing when it does not fit.
std::optional<Value> fixedValue(const QJsonValue& json, const FieldDef& field, QString& problem)
{
    // An explicit null is a value of its own, unlike a missing key, which parseRow handles. In a
    // required field it is refused even if the field has a default.
    if (json.isNull()) {
        if (field.required) {
            problem = QStringLiteral("Null in a required field");
            return std::nullopt;
        }
        return Value::null();
    }
    auto wholeNumber = [&](double low, double high) -> std::optional<double> {
        const double number = json.toDouble();
        if (!json.isDouble() || number != std::trunc(number) || number < low || number > high) {
            problem = QStringLiteral("not a whole number from %1 to %2").arg(low).arg(high);
            return std::nullopt;
        }
        return number;
    };
    switch (field.type) {
    case FieldType::Boolean:
        if (!json.isBool()) {
            problem = QStringLiteral("not true or false");
            return std::nullopt;
        }
        return Value(json.toBool());
    case FieldType::Byte:
        if (const auto number = wholeNumber(0, 255)) {
            // A Byte travels as a 16-bit value, already held to 0 to 255.
            return Value(static_cast<qint16>(*number));
        }
        return std::nullopt;
    case FieldType::Integer:
        if (const auto number =
                wholeNumber(std::numeric_limits<qint16>::min(), std::numeric_limits<qint16>::max())) {
            return Value(static_cast<qint16>(*number));
        }
        return std::nullopt;
    case FieldType::Long:
        if (const auto number =
                wholeNumber(std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max())) {
            return Value(static_cast<qint32>(*number));
        }
        return std::nullopt;
    case FieldType::Single:
    case FieldType::Double:
    case FieldType::Currency: {
        const double number = json.toDouble();
        // Currency holds ten-thousandths in 64 bits: about 922 trillion either way.
        const double limit = field.type == FieldType::Single     ? double(std::numeric_limits<float>::max())
                             : field.type == FieldType::Currency ? 9.0e14
                                                                 : std::numeric_limits<double>::max();
        // The range is tested before any conversion, as casting a double beyond float's range is
        // undefined. The Currency limit of 9.0e14 gives 9.0e18 ten-thousandths, just inside the
        // 64-bit maximum of about 9.22e18.
        if (!json.isDouble() || !std::isfinite(number) || std::fabs(number) > limit) {
            problem = QStringLiteral("not a number in the field's range");
            return std::nullopt;
        }
        if (field.type == FieldType::Single) {
            return Value(static_cast<float>(number));
        }
        if (field.type == FieldType::Currency) {
            return Value(Currency::fromDouble(number));
        }
        return Value(number);
    }
    case FieldType::Date: {
        // Month comes first: "7/4/1998" is captured as 7, 4, 1998 and handed on as year, month,
        // day. The pattern checks digits only, so 2/30/1998 gets through it and is left to
        // DateTime to judge.
        static const QRegularExpression datePattern(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
        const QRegularExpressionMatch match = datePattern.match(json.toString());
        const std::optional<DateTime> date =
            json.isString() && match.hasMatch()
                ? DateTime::fromParts(match.captured(3).toInt(), match.captured(1).toInt(),
                                      match.captured(2).toInt())
                : std::nullopt;
        if (!date) {
            problem = QStringLiteral("not a date written m/d/yyyy");
            return std::nullopt;
        }
        return Value(*date);
    }
    case FieldType::Text:
    case FieldType::Memo: {
        if (!json.isString()) {
            problem = QStringLiteral("not a text");
            return std::nullopt;
        }
        const QString text = json.toString();
        // Only Text is measured, as a Memo has size 0 here and would otherwise refuse everything
        // but an empty text.
        if (field.type == FieldType::Text && text.size() > field.size) {
            problem = QStringLiteral("longer than %1 characters").arg(field.size);
            return std::nullopt;
        }
        if (text.isEmpty() && !field.allowZeroLength) {
            problem = QStringLiteral("empty in a field that does not allow zero length");
            return std::nullopt;
        }
        return Value(text);
    }
    // Null is answered at the top, so it is the one value a row can give a binary field.
    case FieldType::Binary:
        problem = QStringLiteral("binary fields take no shipped values");
        return std::nullopt;
    }
    problem = QStringLiteral("unknown field type");
    return std::nullopt;
}

// The text an index compares; text keys ignore case as the database does.
QString keyText(const Value& value)
{
    return value.isText() ? value.toText().toCaseFolded() : value.toText();
}

// Compares the rows with each other, one unique index at a time, and fails on the first repeated
// key. It sees only the rows passed in, so rows that will share a table must be passed together.
void checkUniqueKeys(const TableDef& table, const std::vector<FixedRow>& rows, const QString& source)
{
    for (const IndexDef& index : table.indexes) {
        if (!index.unique) {
            continue;
        }
        std::set<QStringList> seen;
        for (const FixedRow& row : rows) {
            QStringList key;
            // The outer loop runs over the index, so the parts stand in index order whatever the
            // order in the row.
            for (const QString& fieldName : index.fields) {
                for (const FixedValue& value : row) {
                    if (value.field == fieldName && !value.value.isNull()) {
                        key.append(keyText(value.value));
                    }
                }
            }
            // Absent and Null parts were both left out above. For an index on A and B, a row with
            // only A gives one part of two and is skipped.
            if (key.size() != index.fields.size()) {
                continue; // a key with a missing part is not compared, as the engine does with Nulls
            }
            // Text parts are case-folded, so "abc" and "ABC" count as the same key.
            if (!seen.insert(key).second) {
                fail(fieldWhere(source, table.name, index.fields.first()),
                     QStringLiteral("two rows with the key ") + quoted(key.join(QStringLiteral(", "))) +
                         QStringLiteral(" of unique index ") + quoted(index.name));
            }
        }
    }
}

// A JSON document holds an array or an object at its top, so the value is wrapped in a list and
// the brackets are cut off again: 300 becomes [300] and then 300. Texts keep their quotes in the
// message.
QString jsonText(const QJsonValue& json)
{
    const QByteArray list = QJsonDocument(QJsonArray{json}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(list.mid(1, list.size() - 2));
}

// Goes over the row twice: by its keys to refuse names the table lacks, then by the table's fields
// to convert the values. The result therefore follows the field order of the table, not that of
// the JSON.
FixedRow parseRow(const QJsonValue& rowJson, const TableDef& table, const QString& source)
{
    const QString where = tableWhere(source, table.name);
    if (!rowJson.isObject()) {
        fail(where, QStringLiteral("a row that is not an object"));
    }
    const QJsonObject object = rowJson.toObject();
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (const FieldDef& field : table.fields) {
            known = known || field.name == it.key();
        }
        if (!known) {
            fail(fieldWhere(source, table.name, it.key()),
                 QStringLiteral("a row value for a field the table lacks"));
        }
    }
    FixedRow row;
    for (const FieldDef& field : table.fields) {
        const QJsonValue json = object.value(field.name);
        if (json.isUndefined()) {
            // Leaving out a required field is allowed only if it counts by itself or has a
            // default. The row then has no entry for it, which differs from an entry holding Null.
            if (field.required && !field.autoIncrement && field.defaultValue.isEmpty()) {
                fail(fieldWhere(source, table.name, field.name),
                     QStringLiteral("required but missing in a row"));
            }
            continue;
        }
        QString problem;
        std::optional<Value> value = fixedValue(json, field, problem);
        if (!value) {
            fail(fieldWhere(source, table.name, field.name),
                 QStringLiteral("row value ") + jsonText(json) + QStringLiteral(" is ") + problem);
        }
        row.push_back({field.name, std::move(*value)});
    }
    return row;
}

// Checks rows against the complete table definitions, so fields that the upgrade adds may have
// values. Each table may appear once and must have at least one row.
std::vector<FixedTableRows> parseRowsDocument(const std::vector<TableDef>& tables, const QByteArray& rows,
                                              const QString& rowsSource)
{
    std::vector<FixedTableRows> parsed;
    const QJsonObject rowsDocument = parseDocument(rows, rowsSource);
    checkKeys(rowsDocument, {"tables"}, rowsSource);
    if (!rowsDocument.value(QLatin1String("tables")).isArray()) {
        fail(rowsSource, QStringLiteral("no list of tables"));
    }
    for (const QJsonValue& entry : rowsDocument.value(QLatin1String("tables")).toArray()) {
        // An entry that is not an object turns into an empty one and is refused for its missing
        // name.
        const QJsonObject object = entry.toObject();
        const QString name = requiredName(object, rowsSource, QStringLiteral("a table"));
        const QString where = tableWhere(rowsSource, name);
        checkKeys(object, {"name", "rows"}, where);
        const TableDef* table = nullptr;
        for (const TableDef& candidate : tables) {
            // Here the name must match in case too, unlike in table(), so the names in the result
            // are spelled as in the catalogue.
            table = candidate.name == name ? &candidate : table;
        }
        if (!table) {
            fail(where, QStringLiteral("not a table of the catalogue"));
        }
        for (const FixedTableRows& earlier : parsed) {
            if (earlier.table == name) {
                fail(where, QStringLiteral("rows given twice"));
            }
        }
        const QJsonValue rowList = object.value(QLatin1String("rows"));
        if (!rowList.isArray() || rowList.toArray().isEmpty()) {
            fail(where, QStringLiteral("no rows"));
        }
        FixedTableRows tableRows{name, {}};
        for (const QJsonValue& row : rowList.toArray()) {
            tableRows.rows.push_back(parseRow(row, *table, rowsSource));
        }
        // Runs once all rows of the table are read, because a key can only repeat across rows.
        checkUniqueKeys(*table, tableRows.rows, rowsSource);
        parsed.push_back(std::move(tableRows));
    }
    return parsed;
}

QByteArray readResource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error((QStringLiteral("missing schema resource ") + path).toStdString());
    }
    return file.readAll();
}

} // namespace

// Builds a catalogue from a schema and, if given, its rows; source only names the origin in
// messages. Tables are all read before the relations are checked, so a relation may point to a
// table that comes later, and before the queries and rows, which are checked against table names.
SchemaCatalogue SchemaCatalogue::fromJson(const QByteArray& schema, const QByteArray& rows,
                                          const QString& source)
{
    SchemaCatalogue catalogue;
    const QJsonObject document = parseDocument(schema, source);
    checkKeys(document, {"tables", "queries"}, source);
    if (!document.value(QLatin1String("tables")).isArray()) {
        fail(source, QStringLiteral("no list of tables"));
    }
    for (const QJsonValue& entry : document.value(QLatin1String("tables")).toArray()) {
        ParsedTable table = parseTable(entry, source);
        // Looks among the tables accepted so far, ignoring case, and so must come before this one
        // is added.
        if (catalogue.table(table.complete.name)) {
            fail(tableWhere(source, table.complete.name), QStringLiteral("defined twice"));
        }
        // Baseline and complete definitions are separate members, so moving one out leaves the
        // other intact. A table that the upgrade creates appears only in the complete list.
        if (!table.addedByUpgrade) {
            catalogue.m_baselineTables.push_back(std::move(table.baseline));
        }
        catalogue.m_tables.push_back(std::move(table.complete));
    }

    // A relation must name a key of a table of the same catalogue.
    for (const TableDef& table : catalogue.m_tables) {
        for (const RelationDef& relation : table.relations) {
            // The pointer stays good through this loop because no table is added any more.
            const TableDef* foreign = catalogue.table(relation.foreignTable);
            const QString where = tableWhere(source, table.name) + QStringLiteral(", relation to ") +
                                  quoted(relation.foreignTable);
            if (!foreign) {
                fail(where, QStringLiteral("a table that does not exist"));
            }
            // The key must list the same fields in the same order: a unique index on A, B does not
            // serve foreign fields B, A.
            const bool keyed =
                std::any_of(foreign->indexes.begin(), foreign->indexes.end(), [&](const IndexDef& index) {
                    return (index.unique || index.primary) && index.fields == relation.foreignFields;
                });
            if (!keyed) {
                fail(where, QStringLiteral("fields that are no unique key there"));
            }
        }
    }

    const QJsonValue queryList = document.value(QLatin1String("queries"));
    if (!queryList.isUndefined() && !queryList.isArray()) {
        fail(source, QStringLiteral("queries must be a list"));
    }
    for (const QJsonValue& entry : queryList.toArray()) {
        std::optional<QString> baselineSql;
        StoredQuery query = parseQuery(entry, source, baselineSql);
        // Tables and stored queries share one set of names in the database.
        bool taken = catalogue.table(query.name) != nullptr;
        for (const StoredQuery& earlier : catalogue.m_queries) {
            taken = taken || sameName(earlier.name, query.name);
        }
        if (taken) {
            fail(source + QStringLiteral(": query ") + quoted(query.name),
                 QStringLiteral("the name of another table or query"));
        }
        // Without a value the query enters the baseline unchanged, with a text it enters under its
        // earlier SQL, and with an empty text it stays out. The complete query is moved only after
        // this, as the baseline copies from it.
        if (!baselineSql) {
            catalogue.m_baselineQueries.push_back(query);
        } else if (!baselineSql->isEmpty()) {
            catalogue.m_baselineQueries.push_back({query.name, *baselineSql});
        }
        catalogue.m_queries.push_back(std::move(query));
    }

    // Empty bytes mean that the schema ships no rows; the catalogue's list then stays empty.
    if (!rows.isEmpty()) {
        catalogue.m_fixedRows = parseRowsDocument(catalogue.m_tables, rows, source + QStringLiteral(" rows"));
    }
    return catalogue;
}

// The resources must be registered before the first read, or the paths would not be found. An
// empty rowsFile skips the rows, and the schema's file name serves as the source in messages.
SchemaCatalogue SchemaCatalogue::fromResources(const QString& schemaFile, const QString& rowsFile)
{
    initSchemaResources();
    const QString prefix = QStringLiteral(":/schema/");
    return fromJson(readResource(prefix + schemaFile),
                    rowsFile.isEmpty() ? QByteArray() : readResource(prefix + rowsFile), schemaFile);
}

// Built on the first call and kept until the program ends, so the reference can be held. If
// loading throws, the static stays unset and the next call tries again.
const SchemaCatalogue& SchemaCatalogue::company()
{
    static const SchemaCatalogue catalogue =
        fromResources(QStringLiteral("company.json"), QStringLiteral("company-rows.json"));
    return catalogue;
}

const SchemaCatalogue& SchemaCatalogue::system()
{
    static const SchemaCatalogue catalogue =
        fromResources(QStringLiteral("system.json"), QStringLiteral("system-rows.json"));
    return catalogue;
}

// The archive schema comes without rows, so its fixedRows() is empty.
const SchemaCatalogue& SchemaCatalogue::archive()
{
    static const SchemaCatalogue catalogue = fromResources(QStringLiteral("archive.json"), QString());
    return catalogue;
}

// Holds the sample rows alone; the fixed rows of the company catalogue join them just for the key
// check. Built once, like the catalogues, and it loads the company catalogue on the way.
const std::vector<FixedTableRows>& SchemaCatalogue::sampleCompanyRows()
{
    static const std::vector<FixedTableRows> rows = [] {
        initSchemaResources();
        const QString source = QStringLiteral("sample-company.json");
        const SchemaCatalogue& catalogue = company();
        std::vector<FixedTableRows> sample =
            parseRowsDocument(catalogue.tables(), readResource(QStringLiteral(":/schema/") + source), source);
        // The sample is written into a database that already holds the fixed rows, so a key may not
        // repeat one of theirs either.
        for (const FixedTableRows& tableRows : sample) {
            // A copy, so that the fixed rows added for the check do not end up in the returned
            // sample.
            std::vector<FixedRow> together = tableRows.rows;
            for (const FixedTableRows& fixed : catalogue.fixedRows()) {
                if (fixed.table == tableRows.table) {
                    together.insert(together.end(), fixed.rows.begin(), fixed.rows.end());
                }
            }
            // The table is certain to be found, as parseRowsDocument has refused every name
            // outside the catalogue.
            checkUniqueKeys(*catalogue.table(tableRows.table), together, source);
        }
        return sample;
    }();
    return rows;
}

// Finds a complete table by name, ignoring case, or answers nullptr. The pointer leads into the
// catalogue's own list, so it is good only as long as the catalogue lives and no table is added.
const db::TableDef* SchemaCatalogue::table(const QString& name) const
{
    for (const TableDef& candidate : m_tables) {
        if (sameName(candidate.name, name)) {
            return &candidate;
        }
    }
    return nullptr;
}

} // namespace vesk::shell
