/*
 * Takes a list through posting: one walk over its lines sorts out which are to be posted and hands
 * those on one at a time, and what concerns the list as a whole is written after the walk. The
 * steps share the PostingContext instead of passing rows around: `rsListBodies` stands on the
 * current line, `rsItems` on its item, and `udtPostActivity` holds the key. Each must therefore be
 * in place before PostListLine is called, and the `List Bodies` table must still be on the same
 * line and index when the walk takes its next step.
 */
#include "posting/core/ListPosting.h"

#include "platform/runtime/Conversions.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/KeyRatioTotals.h"
#include "posting/core/LinePosting.h"
#include "posting/core/ListLinePreparation.h"
#include "posting/core/LocalActivitySettings.h"
#include "posting/core/PostingKinds.h"
#include "posting/core/PostingOverflow.h"
#include "posting/core/RecipeDepletion.h"
#include "recipes/core/CostArithmetic.h"

namespace vesk::posting {

namespace {

// Whether lines taken together at their own costs come to some money: a case in at 24.00 and one back
// at 36.00 on one delivery come to no quantity and move the stock by 12.00 all the same.
bool takenLinesAreWorthSomething(PostingContext& context, const db::Recordset& line)
{
    // Only a line with an entry in `takenLines` can be worth something here. The worth is rounded
    // to four decimals first, so a remainder of floating-point sums such as 0.00003 counts as no
    // money.
    const auto taken = context.takenLines.find(LongOf(line.value(u"Line Number")));
    return taken != context.takenLines.end() &&
           Currency::fromDouble(recipes::RoundToDecimals(taken->second.worth, 4)) != Currency();
}

// Whether a line with a zero quantity (and value) has nothing to post. A count posts its zero, and a
// repost posts a line changed to zero so that its record is corrected.
bool isZeroLine(PostingContext& context, const QString& activityType)
{
    if (activityType == u"OH" || context.blnCorrectionMode)
        return false;
    const db::Recordset& line = context.rsListBodies;
    const QString& valueSource = context.udtListTypeSettings.valueSource;
    const bool noQuantity = line.value(u"Quantity").toDouble() == 0;
    // The value source decides what makes a line zero. A line with no quantity but an extended
    // amount of 15.00 is zero under source 1, yet is posted under source 3; under a source not
    // tested here no line counts as zero.
    if (valueSource == u"1")
        return noQuantity;
    if (valueSource == u"2")
        return noQuantity && !takenLinesAreWorthSomething(context, line);
    if (valueSource == u"3")
        return noQuantity && line.value(u"Extended Amt").toCurrency() == Currency();
    return false;
}

// A line of a local activity settings list: one with the quantity 0 names the recipe the following
// lines set, and is not posted itself; the others switch that recipe's line n and are posted when it
// has one.
bool takesLocalSetting(PostingContext& context, qint32 item, qint32& recipe)
{
    const db::Recordset& line = context.rsListBodies;
    const qint32 relativeLine = line.value(u"Quantity").toLong();
    if (relativeLine == 0) {
        recipe = item;
        return false;
    }
    const QString status =
        TextOf(line.value(u"Logical Field")) == u"Y" ? QStringLiteral("A") : QStringLiteral("I");
    qint16 found = 0;
    SetRecipeLineLocalStatus(context, recipe, relativeLine, status, found);
    return found != 0;
}

} // namespace

void PostListLines(PostingContext& context, bool& blnPosted)
{
    // Set before anything can return, so that a list that can't be posted and a stopped run both
    // answer false.
    blnPosted = false;
    const ListPostingKind posting = ListPostingKindOf(context);
    if (!posting.postable)
        return;
    const QString& activityType = posting.activityType;
    const QString& secondaryTypes = posting.secondaryTypes;
    const qint16 listKind = posting.kind;

    context.depletions.clear();
    LoadKeyRatioAccumulators(context, activityType + secondaryTypes);
    if (context.strPostListType == u"AL")
        IndexListRecipeLines(context);

    // Declared outside the loop because one line of a settings list names the recipe for the lines
    // after it.
    qint32 alRecipeNumber = 0;
    db::Recordset& line = context.rsListBodies;
    ListLineWalk walk(context);
    while (walk.next()) {
        if (line.value(u"Duplicated").orIfNull(Value(false)).toBool())
            continue;
        const Value repostStatus = line.value(u"Repost Status");
        // In a repost a line marked "N" is passed over, while one whose status is Null is posted
        // like one marked "Y".
        if (context.blnCorrectionMode && !repostStatus.isNull() && repostStatus.toText() != u"Y")
            continue;
        const qint32 item = LongOf(line.value(u"Item Record Number"));
        if (item == 0)
            continue;
        // The key has to be set before the seek, which leaves `Items` on the record that
        // PostListLine works with.
        context.udtPostActivity.itemRecordNumber = item;
        SeekItem(context, context.udtPostActivity);
        if (context.rsItems.noMatch())
            continue;
        if (isZeroLine(context, activityType)) {
            // The line is not posted, but an empty entry is still kept for it under its line
            // number and item.
            context.lineValues.emplace(PostedLineKey(walk.lineNumber().toLong(), item), PostedLine());
            continue;
        }
        if (context.strPostListType == u"AL" && !takesLocalSetting(context, item, alRecipeNumber))
            continue;

        context.udtPostActivity.transactionNumber = walk.lineNumber().toLong();
        // Only an overflow is reworded; other errors go up unchanged.
        try {
            PostListLine(context, activityType, listKind, alRecipeNumber);
        } catch (const RuntimeError& error) {
            // An amount beyond the currency range names the line and its item.
            if (error.number() != errors::Overflow)
                throw;
            const qint32 lineNumber = context.udtPostActivity.transactionNumber;
            throw PostingOverflow(
                lineNumber,
                listLinesOf(context.dbCompany, context.strPostListType, context.lngPostSerialNumber,
                            lineNumber),
                QStringLiteral("its quantity, %1 of %2, comes to an amount beyond what Vesk "
                               "can hold")
                    .arg(vb::numberText(line.value(u"Quantity").toDouble()),
                         overflowItemWords(context.dbCompany, item)));
        }

        // Reached only when the line was posted without an error, so a line that failed is not
        // marked done here.
        ClearRepostMark(context);
        // The lines a temporary line stands for were passed over at the top of the loop and never
        // get to ClearRepostMark themselves.
        if (IsTemporaryLine(line.value(u"Actual Line Number")))
            ClearDuplicatesRepostMarks(context, item);
    }

    // A stop in mid-walk leaves depletions for only part of the list, so neither they nor the
    // key-ratio records are written.
    if (context.stopped)
        return;
    if (!context.depletions.empty())
        PostDepletions(context);
    context.depletions.clear();
    if (!context.udtKeyRatioTotals.empty())
        WriteKeyRatioRecords(context);
    blnPosted = true;
}

ListLineWalk::ListLineWalk(PostingContext& context) : m_context(context) {}

bool ListLineWalk::next()
{
    db::Recordset& line = m_context.rsListBodies;
    if (m_atEnd)
        return false;
    if (!m_started) {
        m_started = true;
        UseIndex(line, QStringLiteral("Line"));
        // The seek lands on the first line numbered 0 or higher, or, when the list has no lines,
        // on whatever follows it in the index. The type and serial number are therefore compared
        // after the seek as well as after each move.
        line.seek(u">=",
                  {Value(m_context.strPostListType), Value(m_context.lngPostSerialNumber), Value(0.0)});
        m_atEnd = line.noMatch();
    } else {
        line.moveNext();
    }
    // The end of the table is tested before the fields are read, since past the last row there is
    // no record to read them from.
    m_atEnd = m_atEnd || line.eof() || TextOf(line.value(u"Type")) != m_context.strPostListType ||
              LongOf(line.value(u"Serial Number")) != m_context.lngPostSerialNumber;
    if (m_atEnd)
        return false;
    m_lineNumber = line.value(u"Line Number");
    m_context.progress.setLines(m_context.progressTitle, QStringLiteral("Line:  ") + TextOf(m_lineNumber));
    m_context.progress.step();
    // Asked once the table is already on the new line, so on a stop that line is not posted.
    // Setting `m_atEnd` makes later calls answer false too.
    if (m_context.progress.stopRequested()) {
        m_context.stopped = true;
        m_atEnd = true;
    }
    return !m_atEnd;
}

void ClearDuplicatesRepostMarks(PostingContext& context, qint32 item)
{
    // Done by a statement of its own, so that `rsListBodies` stays on the line from which the walk
    // goes on.
    context.dbCompany.execute(
        QStringLiteral("UPDATE [List Bodies] SET [Repost Status] = 'N' "
                       "WHERE [Type] = ? AND [Serial Number] = ? AND [Item Record Number] = ? "
                       "AND [Duplicated] = True AND [Repost Status] = 'Y'"),
        {Value(context.strPostListType), Value(context.lngPostSerialNumber), Value(item)},
        db::OnRowError::Fail);
}

void ClearRepostMark(PostingContext& context)
{
    db::Recordset& line = context.rsListBodies;
    // Lines not marked "Y" are left unwritten, so a Null status stays Null.
    if (TextOf(line.value(u"Repost Status")) != u"Y")
        return;
    line.edit();
    line.setValue(u"Repost Status", Value(QStringLiteral("N")));
    line.update();
}

} // namespace vesk::posting
