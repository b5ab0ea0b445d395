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

void relinkStaged(db::Database& company, const ImportMarks& marks, const QString& table,
                  const QStringList& itemFields)
{
    const QString t = db::quoteIdentifier(table);
    company.execute(QStringLiteral("INSERT INTO %1 SELECT %2.* FROM %2")
                        .arg(t, db::quoteIdentifier(table + QStringLiteral("_Old"))));
    company.execute(
        QStringLiteral("DELETE * FROM %1").arg(db::quoteIdentifier(table + QStringLiteral("_Old"))));
    for (const QString& field : itemFields)
        relinkItemField(company, marks, table, field);
}

QStringList relinkRecipes(db::Database& company, const ImportMarks& marks)
{
    const Value items = marks.value(QStringLiteral("Items"));
    QStringList report;
    db::Recordset orphans = company.openRecordset(
        QStringLiteral("SELECT DISTINCT [List Number] FROM Recipes_Old WHERE [List Number] NOT IN "
                       "(SELECT Line FROM Items WHERE Items.rowid > ?) ORDER BY [List Number]"),
        db::RecordsetType::Snapshot, {items});
    for (; !orphans.eof(); orphans.moveNext())
        report << QStringLiteral("The recipe lines of item %1 were not converted: the item is not among the "
                                 "imported items.")
                      .arg(orphans.value(0).toText());
    company.execute(QStringLiteral("DELETE * FROM Recipes_Old WHERE [List Number] NOT IN (SELECT Line FROM "
                                   "Items WHERE Items.rowid > ?)"),
                    {items});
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
    relinkItemField(company, marks, QStringLiteral("Item Stats"), QStringLiteral("Item Record Number"));
    relinkItemField(company, marks, QStringLiteral("Item Extension"), QStringLiteral("Item Record Number"));

    progress.setLines(QStringLiteral("Converting Recipes"), QString());
    const QStringList report = relinkRecipes(company, marks);

    progress.setLines(QStringLiteral("Converting List Bodies"), QString());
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
    relinkItemField(company, marks, QStringLiteral("Activity File"), QStringLiteral("Item Record Number"));

    progress.setLines(QStringLiteral("Converting Sales Association Records"), QString());
    relinkStaged(company, marks, QStringLiteral("Sales Associations"),
                 {QStringLiteral("Item Record Number"), QStringLiteral("List Number")});

    progress.setLines(QStringLiteral("Converting Substitute Records"), QString());
    relinkStaged(company, marks, QStringLiteral("Substitutes"), {QStringLiteral("Item Record Number")});

    company.execute(QStringLiteral("UPDATE Items SET Line = 0"));
    company.execute(QStringLiteral("UPDATE [List Headers] SET Line = 0"));
    return report;
}

} // namespace vesk::dosimport
