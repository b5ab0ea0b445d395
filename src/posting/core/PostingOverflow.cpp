/*
 * Words an overflow in terms of the lines of the list itself, even when it arose on a temporary
 * line that posting made. listLinesOf traces such a line back to the lines it stands for;
 * PostingOverflow takes them, builds the message and also keeps its parts for callers that word it
 * themselves. The tracing reads `List Bodies`, so it has to happen while the temporary line is
 * still there: afterwards the number is merely returned as it came.
 */
#include "posting/core/PostingOverflow.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/WordLists.h"
#include "posting/core/ListLinePreparation.h"

namespace vesk::posting {

namespace {

QString overflowText(qint32 lineNumber, const std::vector<qint32>& listLines, const QString& reason)
{
    // A temporary line that stands for a single line is named by that line's number, not its own;
    // the number passed in serves only when no lines are given.
    if (listLines.size() < 2)
        return QStringLiteral("Line %1 of the list cannot be posted: ")
                   .arg(listLines.empty() ? lineNumber : listLines.front()) +
               reason;
    QStringList numbers;
    for (const qint32 line : listLines)
        numbers << QString::number(line);
    // The reason is joined on after arg(), so a "%1" inside it, from an item's name for instance,
    // stays as it is.
    return QStringLiteral("Lines %1 of the list, which posting takes together, cannot be posted: ")
               .arg(andList(numbers)) +
           reason;
}

std::vector<qint32> lineNumbers(db::Recordset rows)
{
    std::vector<qint32> numbers;
    for (; !rows.eof(); rows.moveNext())
        numbers.push_back(qint32(rows.value(0).toDouble()));
    return numbers;
}

} // namespace

// The base class is initialised before the members, so the message is built before `listLines` is
// moved from. An empty list is replaced by the line itself, so listLines() has at least one
// number.
PostingOverflow::PostingOverflow(qint32 lineNumber, std::vector<qint32> listLines, const QString& reason)
    : RuntimeError(errors::Overflow, overflowText(lineNumber, listLines, reason)), m_lineNumber(lineNumber),
      m_listLines(listLines.empty() ? std::vector<qint32>{lineNumber} : std::move(listLines)),
      m_reason(reason)
{
}

std::vector<qint32> listLinesOf(db::Database& company, const QString& type, qint32 serialNumber,
                                qint32 lineNumber)
{
    const std::vector<Value> key{Value(type), Value(serialNumber)};
    db::Recordset line = company.openRecordset(
        QStringLiteral(
            "SELECT [Item Record Number], [Actual Line Number] FROM [List Bodies] WHERE [Type] = ? "
            "AND [Serial Number] = ? AND [Line Number] = ?"),
        db::RecordsetType::Snapshot, {key[0], key[1], Value(lineNumber)});
    if (line.eof() || !IsTemporaryLine(line.value(1)))
        return {lineNumber};
    const Value item = line.value(0);
    // An item's lines taken together.
    std::vector<qint32> lines = lineNumbers(company.openRecordset(
        QStringLiteral(
            "SELECT [Line Number] FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? AND "
            "[Item Record Number] = ? AND [Duplicated] = True AND ([Actual Line Number] IS NULL OR "
            "[Actual Line Number] <> ?) ORDER BY [Line Number]"),
        db::RecordsetType::Snapshot, {key[0], key[1], item, Value(TemporaryLineMarker)}));
    if (!lines.empty())
        return lines;
    // A group master's line: its members' lines.
    return lineNumbers(company.openRecordset(
        QStringLiteral(
            "SELECT DISTINCT [List Bodies].[Line Number] FROM [List Bodies] INNER JOIN ([Item Groups] "
            "INNER JOIN [Group Masters] ON [Item Groups].[List Number] = [Group Masters].[List "
            "Number]) ON [List Bodies].[Item Record Number] = [Item Groups].[Item Record Number] "
            "WHERE [List Bodies].[Type] = ? AND [List Bodies].[Serial Number] = ? AND [Group "
            "Masters].[Item Record Number] = ? AND [List Bodies].[Item Record Number] <> ? AND "
            "([List Bodies].[Actual Line Number] IS NULL OR [List Bodies].[Actual Line Number] <> "
            "?) ORDER BY [List Bodies].[Line Number]"),
        db::RecordsetType::Snapshot, {key[0], key[1], item, item, Value(TemporaryLineMarker)}));
}

QString overflowItemWords(db::Database& company, qint32 item)
{
    const db::Recordset found =
        company.openRecordset(QStringLiteral("SELECT [Item Name] FROM Items WHERE [Record Number] = ?"),
                              db::RecordsetType::Snapshot, {Value(item)});
    const QString number = QStringLiteral("item %1").arg(item);
    // An item on file whose name is Null is named by its number alone, like one that is not found.
    if (found.eof() || found.value(0).isNull())
        return number;
    return u'\'' + found.value(0).toText().trimmed() + QStringLiteral("' (") + number + u')';
}

} // namespace vesk::posting
