/*
 * Opens, positions and closes the table-type recordsets that one posting run shares through its
 * PostingContext. OpenRunTables comes first, since the run reads the list's header before it needs
 * any other table; OpenPostingTables follows once lines are to be worked on. The two close
 * functions replace the recordsets with empty ones, so calling them on tables that were not opened
 * does no harm. SeekItem moves the shared `Items` table for whichever step runs next.
 */
#include "posting/core/PostingContext.h"

#include "platform/runtime/RuntimeError.h"
#include "shell/core/Session.h"

namespace vesk::posting {

namespace {

db::Recordset openTable(db::Database& database, const char16_t* table)
{
    return database.openRecordset(QString::fromUtf16(table), db::RecordsetType::Table);
}

ActivityFields activityFieldsOf(const db::Recordset& table)
{
    ActivityFields fields;
    fields.item = table.fieldPosition(u"Item Record Number");
    fields.postingDateTime = table.fieldPosition(u"Posting Date & Time");
    fields.transactionNumber = table.fieldPosition(u"Transaction Number");
    fields.type = table.fieldPosition(u"Type");
    fields.quantity = table.fieldPosition(u"Quantity");
    fields.value = table.fieldPosition(u"Value");
    fields.costOrPrice1 = table.fieldPosition(u"Cost Or Price 1");
    fields.costOrPrice2 = table.fieldPosition(u"Cost Or Price 2");
    fields.periodicQtyOnHand = table.fieldPosition(u"Periodic Qty On Hand");
    fields.periodicValOnHand = table.fieldPosition(u"Periodic Val On Hand");
    fields.perpetualQtyOnHnd = table.fieldPosition(u"Perpetual Qty On Hnd");
    fields.perpetualValOnHnd = table.fieldPosition(u"Perpetual Val On Hnd");
    fields.specialData = table.fieldPosition(u"Special Data");
    return fields;
}

} // namespace

PostingContext::PostingContext(db::Database database, Progress& progress)
    : dbCompany(std::move(database)), progress(progress), strSystemDbFile(shell::session().strSystemDbFile)
{
}

void OpenRunTables(PostingContext& context)
{
    context.rsActivity = openTable(context.dbCompany, u"Activity File");
    // The positions are looked up in the recordset just opened, so this has to follow the open.
    context.activityFields = activityFieldsOf(context.rsActivity);
    context.rsListHeaders = openTable(context.dbCompany, u"List Headers");
}

void OpenPostingTables(PostingContext& context)
{
    try {
        context.rsListBodies = openTable(context.dbCompany, u"List Bodies");
        context.rsItems = openTable(context.dbCompany, u"Items");
        context.rsItemStats = openTable(context.dbCompany, u"Item Stats");
        context.rsRecipes = openTable(context.dbCompany, u"Recipes");
        context.rsKeyRatios = openTable(context.dbCompany, u"Key Ratios");
        context.rsTimePeriods = openTable(context.dbCompany, u"Time Periods");
        context.rsUseUnits = openTable(context.dbCompany, u"Use Units");
    } catch (const RuntimeError&) {
        // Closing empties all seven recordsets however far the opening came: if `Recipes` fails,
        // the three opened before it are released and the rest are empty already. `Activity File`
        // and `List Headers` stay open for the caller to close.
        ClosePostingTables(context);
        throw;
    }
}

void ClosePostingTables(PostingContext& context)
{
    for (db::Recordset* table :
         {&context.rsListBodies, &context.rsItems, &context.rsItemStats, &context.rsRecipes,
          &context.rsKeyRatios, &context.rsTimePeriods, &context.rsUseUnits})
        *table = db::Recordset();
    // The work table goes with the tables, so that a later opening on the same context starts
    // without its entries.
    context.recipeLines.clear();
}

void CloseRunTables(PostingContext& context)
{
    context.rsListHeaders = db::Recordset();
    context.rsActivity = db::Recordset();
}

void SeekItem(PostingContext& context, const ActivityRecord& udtActivity)
{
    UseIndex(context.rsItems, QStringLiteral("Record Number"));
    // The table is shared, so a step that was working on another item's row has to seek it again
    // afterwards.
    context.rsItems.seek(u"=", {Value(udtActivity.itemRecordNumber)});
}

void UseIndex(db::Recordset& table, const QString& indexName)
{
    // Case is ignored so that a name reported in other letters does not cause a needless change of
    // index.
    if (table.index().compare(indexName, Qt::CaseInsensitive) != 0)
        table.setIndex(indexName);
}

QString TextOf(const Value& field)
{
    return field.isNull() ? QString() : field.toText();
}

} // namespace vesk::posting
