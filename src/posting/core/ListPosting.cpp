#include "posting/core/ListPosting.h"

#include "posting/core/ActivityRecords.h"
#include "posting/core/KeyRatioTotals.h"
#include "posting/core/LinePosting.h"
#include "posting/core/ListLinePreparation.h"
#include "posting/core/LocalActivitySettings.h"
#include "posting/core/PostingKinds.h"
#include "posting/core/RecipeDepletion.h"

namespace vesk::posting {

namespace {

// Whether a line with a zero quantity (and value) has nothing to post. A count posts its zero, and a
// repost posts a line changed to zero so that its record is corrected.
bool isZeroLine(PostingContext& context, const QString& activityType)
{
    if (activityType == u"OH" || context.blnCorrectionMode)
        return false;
    const db::Recordset& line = context.rsListBodies;
    const QString& valueSource = context.udtListTypeSettings.valueSource;
    const bool noQuantity = line.value(u"Quantity").toDouble() == 0;
    if (valueSource == u"1" || valueSource == u"2")
        return noQuantity;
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

// The duplicates of an item that a posted temporary line stood for are done with too: left changed,
// they would make every later preparation post their item again.
void markDuplicatesPosted(PostingContext& context, qint32 item)
{
    context.dbCompany.execute(
        QStringLiteral("UPDATE [List Bodies] SET [Repost Status] = 'N' "
                       "WHERE [Type] = ? AND [Serial Number] = ? AND [Item Record Number] = ? "
                       "AND [Duplicated] = True AND [Repost Status] = 'Y'"),
        {Value(context.strPostListType), Value(context.lngPostSerialNumber), Value(item)},
        db::OnRowError::Fail);
}

} // namespace

void PostListLines(PostingContext& context, bool& blnPosted)
{
    blnPosted = false;
    QString activityType;
    QString secondaryTypes;
    qint16 listKind = 0;
    SetListPostingKind(context, activityType, secondaryTypes, listKind);
    if (activityType.isEmpty() || context.intCostSource == NotPostable)
        return;

    context.depletions.clear();
    LoadKeyRatioAccumulators(context, activityType + secondaryTypes);
    if (context.strPostListType == u"AL")
        IndexListRecipeLines(context);

    qint32 alRecipeNumber = 0;
    db::Recordset& line = context.rsListBodies;
    UseIndex(line, QStringLiteral("Line"));
    line.seek(u">=", {Value(context.strPostListType), Value(context.lngPostSerialNumber), Value(0.0)});
    const bool hasLines = !line.noMatch();
    for (; hasLines && !line.eof(); line.moveNext()) {
        if (TextOf(line.value(u"Type")) != context.strPostListType ||
            LongOf(line.value(u"Serial Number")) != context.lngPostSerialNumber)
            break;
        const Value lineNumber = line.value(u"Line Number");
        context.progress.setLines(context.progressTitle, QStringLiteral("Line:  ") + TextOf(lineNumber));
        context.progress.step();
        if (context.progress.stopRequested()) {
            context.stopped = true;
            return;
        }

        if (line.value(u"Duplicated").orIfNull(Value(false)).toBool())
            continue;
        const Value repostStatus = line.value(u"Repost Status");
        if (context.blnCorrectionMode && !repostStatus.isNull() && repostStatus.toText() != u"Y")
            continue;
        const qint32 item = LongOf(line.value(u"Item Record Number"));
        if (item == 0)
            continue;
        context.udtPostActivity.itemRecordNumber = item;
        SeekItem(context, context.udtPostActivity);
        if (context.rsItems.noMatch())
            continue;
        if (isZeroLine(context, activityType))
            continue;
        if (context.strPostListType == u"AL" && !takesLocalSetting(context, item, alRecipeNumber))
            continue;

        context.udtPostActivity.transactionNumber = lineNumber.toLong();
        PostListLine(context, activityType, listKind, alRecipeNumber);

        if (TextOf(repostStatus) == u"Y") {
            line.edit();
            line.setValue(u"Repost Status", Value(QStringLiteral("N")));
            line.update();
        }
        if (IsTemporaryLine(line.value(u"Actual Line Number")))
            markDuplicatesPosted(context, item);
    }

    if (!context.depletions.empty())
        PostDepletions(context);
    context.depletions.clear();
    if (!context.udtKeyRatioTotals.empty())
        WriteKeyRatioRecords(context);
    blnPosted = true;
}

} // namespace vesk::posting
