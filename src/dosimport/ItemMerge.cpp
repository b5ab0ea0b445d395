/*
 * Fits the staged items to the company in one pass over `Items_New`, then hands them to `Items`
 * with stored queries and empties the staging table. The company's code names and measures are
 * read into memory first, so the checks on each item need no further queries for them. A row goes
 * through several rounds of edit and update, because the cost step reads back stored fields and
 * opens an edit of its own. The order within a row is codes and units, measure, description,
 * costs, recipe totals, container weights.
 */
#include "dosimport/ItemMerge.h"

#include <optional>

#include <QSet>

#include "dosimport/UseToStockParser.h"
#include "items/core/NetCost.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"

namespace vesk::dosimport {

namespace {

// A code field of the staged item, the names the company has for it, and what an unknown code becomes.
struct Lookup {
    const char16_t* field;
    const char* table;
    const char* nameField;
    const char* replacement;
    // Empty until `loadNames` fills it; before that every code would count as unknown.
    QSet<QString> names; // trimmed, in lower case: codes are compared without regard to case
};

// Both the company's names and the items' codes go through here, so " Wine " and "WINE" meet as
// "wine". Null and blank both give an empty key, which is found only if the company's table has a
// blank name too.
QString key(const Value& value)
{
    return value.orIfNull(QString()).toText().trimmed().toLower();
}

// The brackets are needed for names with blanks or signs, such as `Name & Addresses`. Names that
// differ only in case or padding fall together in the set.
void loadNames(db::Database& company, Lookup& lookup)
{
    db::Recordset rows = company.openRecordset(
        QStringLiteral("SELECT [%1] FROM [%2]")
            .arg(QString::fromLatin1(lookup.nameField), QString::fromLatin1(lookup.table)),
        db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext())
        lookup.names.insert(key(rows.value(0)));
}

// The first match wins, and null means that there is none. The result points into `measures`, so
// that vector must stay unchanged while the pointer is used. Case is ignored, but blanks are not:
// the caller trims its text first.
const Measure* measureNamed(const std::vector<Measure>& measures, const QString& name)
{
    for (const Measure& measure : measures) {
        if (measure.name.compare(name, Qt::CaseInsensitive) == 0)
            return &measure;
    }
    return nullptr;
}

// The text must match exactly. Type "2", a blank and anything unknown all end at the last return.
int newFileType(const QString& legacy)
{
    if (legacy == u"1")
        return 4;
    if (legacy == u"3")
        return 2;
    if (legacy == u"4")
        return 5;
    return 0;
}

// Lets the cost arithmetic run on fields that were never filled in: Null and empty count as 0.
double number(const Value& value)
{
    return value.isNull() || value.isEmpty() ? 0.0 : value.toDouble();
}

// The ingredient LCD costs: the net last cost and the two averages per purchase unit, corrected for
// yield, over the LCD units of the item's measure in a purchase unit. A factor of 0 or below gives 0.
void setIngredientLcdCosts(db::Recordset& item, const Measure& measure)
{
    // Surcharge and discount go into the last cost only; the two averages below are taken as they
    // stand.
    const double cost = number(item.value(u"Pur Unit Cost"));
    const double net = items::NetCost(cost, number(item.value(u"Surcharge Percent")),
                                      number(item.value(u"Discount Percent")));
    // A yield of 0 counts as 100, meaning no loss, which also keeps the divisions below from
    // dividing by zero.
    double yield = number(item.value(u"Yield Percent"));
    if (yield == 0)
        yield = 100;
    // Less yield makes the usable part dearer: a net cost of 10 at a yield of 80 gives 100 / 80 *
    // 10 = 12.5.
    const double last = 100 / yield * net;
    const double perpetual = 100 / yield * number(item.value(u"Pur Unit Cost Ppt"));
    const double periodic = 100 / yield * number(item.value(u"Pur Unit Cost Prd"));

    // Read from the stored row, so the caller must have set and updated the measure type before. A
    // type other than W, V or U leaves no conversion field, and the costs become 0.
    const QString type = item.value(u"Use Measure WVU Type").orIfNull(QString()).toText();
    const char16_t* lcdToStock = type == u"W"   ? u"Wgt LCD To Stk Conv"
                                 : type == u"V" ? u"Vol LCD To Stk Conv"
                                 : type == u"U" ? u"Unit LCD To Stk Conv"
                                                : nullptr;
    // With conversions of 16 and 10 and a measure conversion of 2, the factor is 16 * 10 / 2 = 80,
    // and a cost of 12.5 becomes 0.15625. It stays 0 when the measure's conversion is 0, which
    // avoids that division.
    double factor = 0;
    if (lcdToStock && measure.lcdConversion != 0)
        factor =
            number(item.value(lcdToStock)) * number(item.value(u"Stk To Pur Conv")) / measure.lcdConversion;

    item.edit();
    item.setValue(u"Ing LCD Cost", factor > 0 ? last / factor : 0.0);
    item.setValue(u"Ing LCD Ppt Cost", factor > 0 ? perpetual / factor : 0.0);
    item.setValue(u"Ing LCD Prd Cost", factor > 0 ? periodic / factor : 0.0);
    item.update();
}

} // namespace

// Opens no transaction of its own. A failure part-way would leave some rows fitted and others not,
// so the caller has to roll back, as `ImportDOSData` does.
void AppendDOSItems(db::Database& company, Progress& progress)
{
    progress.setLines(QStringLiteral("Appending Items"), QString());
    Lookup lookups[] = {
        {u"Report Class", "Report Classes", "Name", "Not Set", {}},
        {u"Stock Class", "Stock Classes", "Name", "Not Set", {}},
        {u"Product Class", "Product Classes", "Name", "Not Set", {}},
        {u"Location", "Locations", "Location", "Not Set", {}},
        {u"Period Type", "Time Period Types", "Name", "Weekly", {}},
        {u"Vendor ID", "Name & Addresses", "ID", "Generic", {}},
        {u"Preference Rank", "Preference Ranks", "Preference Rank", "N/S", {}},
    };
    for (Lookup& lookup : lookups)
        loadNames(company, lookup);
    // Read now, after the supporting tables: the measures the import brought in are among them.
    const std::vector<Measure> measures = readMeasures(company);

    db::Recordset items = company.openRecordset(QStringLiteral("Items_New"), db::RecordsetType::Table);
    for (; !items.eof(); items.moveNext()) {
        progress.setLines(QStringLiteral("Appending Items"),
                          QStringLiteral("Record #: ") +
                              items.value(u"Record Number").orIfNull(qint32(0)).toText());
        progress.step();
        items.edit();
        for (const Lookup& lookup : lookups) {
            // Only an unknown code is rewritten; a known one keeps its own spelling, even where
            // its case differs from the company's name.
            if (!lookup.names.contains(key(items.value(lookup.field))))
                items.setValue(lookup.field, QString::fromLatin1(lookup.replacement));
        }
        for (const char16_t* unit : {u"Purchase Unit", u"Stock Unit", u"Sales Unit"}) {
            // A unit that is Null stays Null; only a text of nothing but blanks is replaced.
            const Value value = items.value(unit);
            if (!value.isNull() && value.toText().trimmed().isEmpty())
                items.setValue(unit, QStringLiteral("Not Set"));
        }
        // The new type goes into a field of its own. The legacy text is kept for the recipe test
        // further down.
        const QString legacyType = items.value(u"File Type").orIfNull(QString()).toText();
        items.setValue(u"New File Type", qint16(newFileType(legacyType)));

        const QString useUnit = items.value(u"Use Unit").orIfNull(QString()).toText().trimmed();
        const Measure* measure = measureNamed(measures, useUnit);
        // The description is not parsed and no costs are worked out here, since both need a
        // measure. `Measure System` 3 sets these items apart from those with a known measure,
        // which get 0, 1 or 2.
        if (!measure) {
            items.setValue(u"Use Unit", QStringLiteral("Ounce"));
            items.setValue(u"Use Measure WVU Type", QStringLiteral("W"));
            items.setValue(u"Measure System", qint16(3));
            items.setValue(u"Ing Use Abbr", QStringLiteral("Oz"));
            items.setValue(u"Ing LCD-2-Use Conv", 1.0);
            for (const char16_t* cost : {u"Ing LCD Cost", u"Ing LCD Ppt Cost", u"Ing LCD Prd Cost"})
                items.setValue(cost, 0.0);
            items.update();
        } else {
            items.setValue(u"Use Measure WVU Type", measure->type);
            items.setValue(u"Ing Use Abbr", measure->abbreviation);
            items.setValue(u"Ing LCD-2-Use Conv", measure->lcdConversion);
            // Volume and unit measures also record the unit's name in their own field. A measure
            // of another type leaves `Measure System` as it was.
            if (measure->type == u"W") {
                items.setValue(u"Measure System", qint16(0));
            } else if (measure->type == u"V") {
                items.setValue(u"Measure System", qint16(1));
                items.setValue(u"Volume Use Unit", useUnit);
            } else if (measure->type == u"U") {
                items.setValue(u"Measure System", qint16(2));
                items.setValue(u"Unit Use Unit", useUnit);
            }
            // Stored before the two calls below, as the cost step reads the measure type back from
            // the row and starts its own edit.
            items.update();
            // Must come before the costs, which use the conversion fields as the parse leaves
            // them.
            ParseUseToStockDescription(items, measures);
            setIngredientLcdCosts(items, *measure);
        }
        // Done after the branches have closed their edits, so it also covers recipes whose use
        // unit was unknown.
        if (legacyType == u"1" || legacyType == u"3")
            ApplyDOSRecipeTotals(items);
        items.edit();
        items.setValue(u"Full Container Wt Qty", items.value(u"Full Bottle Wgt"));
        items.setValue(u"Empty Container Wt Qty", items.value(u"Dead Bottle Wgt"));
        items.update();
    }
    // Closed before the statements below change and empty the same table.
    items.close();

    company.execute(company.querySql(QStringLiteral("Items_OldTrimQuery")));
    // An item never refers to a register type the company lacks: it would be left out of `Items`.
    company.execute(
        QStringLiteral("UPDATE [Items_New] SET [POS Register Type] = Null WHERE Trim([POS Register "
                       "Type]) = '' OR [POS Register Type] NOT IN (SELECT [Register Type] FROM "
                       "[POS Register Types])"));
    // The append comes after the codes and register types are settled, and before the delete,
    // which removes the rows it reads.
    company.execute(company.querySql(QStringLiteral("ItemDOSImport")));
    company.execute(QStringLiteral("DELETE FROM [Items_New]"));
}

} // namespace vesk::dosimport
