/*
 * Reads selection sets and the lists on file into string lists, and holds the shared test and
 * message for a run that cannot start. Both readers go through firstColumn, so their queries must
 * put the wanted field first.
 */
#include "lists/core/ListProcessSets.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/core/Services.h"

namespace vesk::lists {

namespace {

QStringList firstColumn(db::Recordset rows)
{
    QStringList values;
    // A Null still adds an entry, so a set whose one row is Null does not count as empty.
    for (; !rows.eof(); rows.moveNext())
        values << rows.value(0).orIfNull(Value(QString())).toText();
    return values;
}

} // namespace

QStringList selectionsOf(db::Database& company, const QString& group)
{
    return firstColumn(
        company.openRecordset(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                              db::RecordsetType::Snapshot, {Value(group)}));
}

QStringList everyListOnFile(db::Database& company)
{
    return firstColumn(company.openRecordset(
        QStringLiteral("SELECT DISTINCTROW [Combo Number] FROM [List Headers] ORDER BY [Combo Number]"),
        db::RecordsetType::Snapshot));
}

void refuseProcess(const QString& text, const QString& title)
{
    ui::beep();
    ui::msgBox(text, ui::Buttons::OK, ui::Icon::Exclamation, title);
}

bool namesNoList(const QString& comboNumber)
{
    // Blanks are trimmed for the first test alone; "Combo #" has to match exactly.
    return comboNumber.trimmed().isEmpty() || comboNumber == u"Combo #";
}

} // namespace vesk::lists
