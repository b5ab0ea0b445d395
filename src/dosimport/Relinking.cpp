#include "dosimport/Relinking.h"

#include <array>

#include "lists/core/ListLines.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"

namespace vesk::dosimport {

namespace {

// The tables whose rows the import adds and the relinking touches.
constexpr std::array<const char16_t*, 9> MarkedTables{
    u"Items",         u"Item Stats",         u"Item Extension", u"List Headers", u"List Bodies",
    u"Activity File", u"Sales Associations", u"Substitutes",    u"Recipes"};

qint64 highestRow(db::Database& company, const QString& table)
{
    db::Recordset rs =
        company.openRecordset(QStringLiteral("SELECT Max(%1.rowid) FROM %1").arg(db::quoteIdentifier(table)),
                              db::RecordsetType::Snapshot);
    return rs.eof() || rs.value(0).isNull() ? 0 : rs.value(0).toLong();
}

// Sets `field` of the import's rows of `table` to the new number of the imported item whose
// predecessor number it holds.
void relinkItemField(db::Database& company, const ImportMarks& marks, const QString& table,
                     const QString& field, const QString& extraCondition = {})
{
    const QString t = db::quoteIdentifier(table);
    const QString f = db::quoteIdentifier(field);
    company.execute(QStringLiteral("UPDATE %1 INNER JOIN Items ON %1.%2 = Items.Line SET %1.%2 = "
                                   "Items.[Record Number] WHERE %1.rowid > ? AND Items.rowid > ?%3")
                        .arg(t, f, extraCondition),
                    {marks.value(table), marks.value(QStringLiteral("Items"))});
}

// The import's rows of a table that point at a record the import did not bring in.
struct Orphans {
    const char16_t* table;
    const char16_t* condition; // over the table's own columns; each "?" is the bound given with it
    const char16_t* columns;   // the columns that name a row, in `line`'s order
    const char16_t* line;      // the line for the user, %1.. the columns
};

// Leaves out the import's rows of `orphans.table` that its condition picks, one line each in `report`.
void leaveOut(db::Database& company, const ImportMarks& marks, const Orphans& orphans, QStringList& report,
              const Value& bound)
{
    const QString table = QString::fromUtf16(orphans.table);
    const QString where = QStringLiteral(" FROM %1 WHERE %1.rowid > ? AND (%2)")
                              .arg(db::quoteIdentifier(table), QString::fromUtf16(orphans.condition));
    std::vector<Value> binds{marks.value(table)};
    binds.insert(binds.end(), QStringView(orphans.condition).count(u'?'), bound);
    db::Recordset rows =
        company.openRecordset(QStringLiteral("SELECT ") + QString::fromUtf16(orphans.columns) + where +
                                  QStringLiteral(" ORDER BY %1.rowid").arg(db::quoteIdentifier(table)),
                              db::RecordsetType::Snapshot, binds);
    const int columns = rows.fieldCount();
    for (; !rows.eof(); rows.moveNext()) {
        QString line = QString::fromUtf16(orphans.line);
        for (int i = 0; i < columns; ++i)
            line = line.arg(rows.value(i).isNull() ? QString() : rows.value(i).toText());
        report << line;
    }
    company.execute(QStringLiteral("DELETE") + where, binds);
}

constexpr const char16_t* NotAnImportedItem = u"[Item Record Number] NOT IN (SELECT Line FROM Items WHERE "
                                              u"Items.rowid > ?)";

QStringList relinkRecipes(db::Database& company, const ImportMarks& marks)
{
    const Value items = marks.value(QStringLiteral("Items"));
    QStringList report;
    // The staging table is the import's own: every row of it is above its (empty) mark.
    leaveOut(company, marks,
             {u"Recipes_Old", u"[List Number] NOT IN (SELECT Line FROM Items WHERE Items.rowid > ?)",
              u"[List Number], [Line Number]",
              u"RECIPE.TXT: line %2 of the recipe of item %1 was not converted: the item is not among the "
              u"imported items."},
             report, items);
    leaveOut(company, marks,
             {u"Recipes_Old",
              u"[Item Record Number] > 0 AND [Item Record Number] NOT IN (SELECT Line FROM Items WHERE "
              u"Items.rowid > ?)",
              u"[List Number], [Line Number], [Item Record Number]",
              u"RECIPE.TXT: line %2 of the recipe of item %1 was not converted: its ingredient, item %3, is "
              u"not among the imported items."},
             report, items);
    for (const char16_t* field : {u"List Number", u"Item Record Number"}) {
        const QString f = db::quoteIdentifier(QString::fromUtf16(field));
        company.execute(
            QStringLiteral("UPDATE Recipes_Old INNER JOIN Items ON Recipes_Old.%1 = Items.Line SET "
                           "Recipes_Old.%1 = Items.[Record Number] WHERE Items.rowid > ?")
                .arg(f),
            {items});
    }
    company.execute(QStringLiteral("INSERT INTO Recipes SELECT Recipes_Old.* FROM Recipes_Old"));
    company.execute(QStringLiteral("DELETE * FROM Recipes_Old"));
    return report;
}

} // namespace

ImportMarks ImportMarks::take(db::Database& company)
{
    ImportMarks marks;
    for (const char16_t* table : MarkedTables)
        marks.m_highest[QString::fromUtf16(table)] = highestRow(company, QString::fromUtf16(table));
    return marks;
}

Value ImportMarks::value(const QString& table) const
{
    const auto found = m_highest.find(table);
    return double(found == m_highest.end() ? 0 : found->second);
}

QStringList RelinkDOSRecords(db::Database& company, const ImportMarks& marks, Progress& progress)
{
    const Value items = marks.value(QStringLiteral("Items"));
    QStringList report;
    for (const Orphans& orphans :
         {Orphans{
              u"Item Stats", NotAnImportedItem, u"[Item Record Number]",
              u"ITEM.TMP: the statistics of item %1 were not converted: the item is not among the imported "
              u"items."},
          Orphans{u"Item Extension", NotAnImportedItem, u"[Item Record Number]",
                  u"ITEM.TMP: the ledger accounts of item %1 were not converted: the item is not among the "
                  u"imported items."}})
        leaveOut(company, marks, orphans, report, items);
    relinkItemField(company, marks, QStringLiteral("Item Stats"), QStringLiteral("Item Record Number"));
    relinkItemField(company, marks, QStringLiteral("Item Extension"), QStringLiteral("Item Record Number"));

    progress.setLines(QStringLiteral("Converting Recipes"), QString());
    report += relinkRecipes(company, marks);

    progress.setLines(QStringLiteral("Converting List Bodies"), QString());
    // A line of a list the import did not bring in, or of an item it did not bring in, is left out.
    leaveOut(company, marks,
             {u"List Bodies",
              u"NOT EXISTS (SELECT 1 FROM [List Headers] AS h WHERE h.rowid > ? AND h.Line = [List "
              u"Bodies].[Serial Number] AND h.[Type] = [List Bodies].[Type])",
              u"[Line Number], [Serial Number], [Type]",
              u"LISTBODY.TMP: line %1 of list %2 of type \"%3\" was not converted: the list was not "
              u"converted."},
             report, marks.value(QStringLiteral("List Headers")));
    leaveOut(company, marks,
             {u"List Bodies",
              u"[Item Record Number] > 0 AND [Item Record Number] NOT IN (SELECT Line FROM "
              u"Items WHERE Items.rowid > ?)",
              u"[Line Number], [Serial Number], [Type], [Item Record Number]",
              u"LISTBODY.TMP: line %1 of list %2 of type \"%3\" was not converted: item %4 is not among the "
              u"imported items."},
             report, items);
    relinkItemField(company, marks, QStringLiteral("List Bodies"), QStringLiteral("Item Record Number"),
                    QStringLiteral(" AND [List Bodies].[Item Record Number] > 0"));
    company.execute(
        QStringLiteral("UPDATE [List Bodies] INNER JOIN [List Headers] ON [List Bodies].[Serial Number] "
                       "= [List Headers].Line SET [List Bodies].[Serial Number] = [List "
                       "Headers].[Serial Number] WHERE [List Bodies].[Type] = [List Headers].[Type] "
                       "AND [List Bodies].rowid > ? AND [List Headers].rowid > ?"),
        {marks.value(QStringLiteral("List Bodies")), marks.value(QStringLiteral("List Headers"))});
    // The totals the old files state are not trusted: each imported list's come from its lines as they
    // now stand.
    {
        db::Recordset imported =
            company.openRecordset(QStringLiteral("SELECT [List Counter] FROM [List Headers] WHERE rowid > ?"),
                                  db::RecordsetType::Snapshot, {marks.value(QStringLiteral("List Headers"))});
        for (; !imported.eof(); imported.moveNext())
            lists::StoreListTotals(company, imported.value(0).toLong());
    }

    progress.setLines(QStringLiteral("Converting Activity File Records"), QString());
    // Key ratio totals ("KR", "KB") hold a key ratio's number, which the import keeps, not an item's.
    // Every other activity is an item's: one of item 0 (or below) names none, and is left out as one of
    // an item not imported is.
    leaveOut(company, marks,
             {u"Activity File",
              u"[Type] NOT IN ('KR', 'KB') AND [Item Record Number] NOT IN (SELECT Line FROM Items WHERE "
              u"Items.rowid > ?)",
              u"[Item Record Number], [Type], [Posting Date & Time]",
              u"ACTIVITY.TMP: the activity of item %1 (type \"%2\", posted %3) was not converted: the item "
              u"is not among the imported items."},
             report, items);
    relinkItemField(company, marks, QStringLiteral("Activity File"), QStringLiteral("Item Record Number"),
                    QStringLiteral(" AND [Activity File].[Type] NOT IN ('KR', 'KB')"));

    progress.setLines(QStringLiteral("Converting Sales Association Records"), QString());
    company.execute(QStringLiteral("INSERT INTO [Sales Associations] SELECT [Sales Associations_Old].* FROM "
                                   "[Sales Associations_Old]"));
    company.execute(QStringLiteral("DELETE * FROM [Sales Associations_Old]"));
    leaveOut(company, marks,
             {u"Sales Associations",
              u"[Item Record Number] NOT IN (SELECT Line FROM Items WHERE Items.rowid > ?) OR [List Number] "
              u"NOT IN (SELECT Line FROM Items WHERE Items.rowid > ?)",
              u"[List Number], [Line Number], [Item Record Number]",
              u"SLSASSOC.TMP: line %2 of the sales associations of item %1 (item %3) was not converted: the "
              u"items are not both among the imported items."},
             report, items);
    for (const char16_t* field : {u"Item Record Number", u"List Number"})
        relinkItemField(company, marks, QStringLiteral("Sales Associations"), QString::fromUtf16(field));

    progress.setLines(QStringLiteral("Converting Substitute Records"), QString());
    company.execute(
        QStringLiteral("INSERT INTO [Substitutes] SELECT [Substitutes_Old].* FROM [Substitutes_Old]"));
    company.execute(QStringLiteral("DELETE * FROM [Substitutes_Old]"));
    leaveOut(
        company, marks,
        {u"Substitutes", NotAnImportedItem, u"[List Number], [Line Number], [Item Record Number]",
         u"SUBST.TXT: line %2 of the substitutes of %1 (item %3) was not converted: item %3 is not among "
         u"the imported items."},
        report, items);
    relinkItemField(company, marks, QStringLiteral("Substitutes"), QStringLiteral("Item Record Number"));

    company.execute(QStringLiteral("UPDATE Items SET Line = 0"));
    company.execute(QStringLiteral("UPDATE [List Headers] SET Line = 0"));
    return report;
}

} // namespace vesk::dosimport
