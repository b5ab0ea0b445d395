#include "posting/core/KeyRatioTotals.h"

#include <cmath>
#include <optional>

#include "platform/runtime/Conversions.h"
#include "posting/core/ActivityRecords.h"
#include "posting/core/PostingContext.h"
#include "recipes/core/ItemUnitCost.h"
#include "recipes/core/UnitConversion.h"

namespace vesk::posting {

namespace {

const QString MarkAll = QStringLiteral("~MARKALL");
const QString UseCost = QStringLiteral("~USECOST");
constexpr qint16 FinancialItem = 5;
enum Side { Numerator, Denominator };

// The set of a key ratio: "KeyRatios", its three-letter code and the ratio's number as Str writes it.
QString groupOf(const char* code, qint32 number)
{
    return QStringLiteral("KeyRatios") + QString::fromLatin1(code) + vb::Str(double(number));
}

QStringList selectionsOf(db::Database& database, const QString& group)
{
    QStringList selections;
    db::Recordset rows =
        database.openRecordset(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                               db::RecordsetType::Snapshot, {Value(group)});
    for (; !rows.eof(); rows.moveNext())
        selections.append(TextOf(rows.value(0)));
    return selections;
}

// How many selections of the set name a row of the catalogue (`Stock Classes`, `Product Classes` by
// `Name`, `Activity Types` by `Code`): those that can ever match.
qint32 knownSelections(db::Database& database, const QString& group, const char* catalogue, const char* key)
{
    db::Recordset count = database.openRecordset(
        QStringLiteral("SELECT Count(*) AS [GroupCount] FROM [Selections] INNER JOIN [%1] ON "
                       "[Selections].[Selection] = [%1].[%2] WHERE [Selections].[Group] = ?")
            .arg(QString::fromLatin1(catalogue), QString::fromLatin1(key)),
        db::RecordsetType::Snapshot, {Value(group)});
    return LongOf(count.value(0));
}

bool holds(const QStringList& set, const QString& selection)
{
    return set.contains(selection, Qt::CaseInsensitive);
}

bool takesAny(const QStringList& set, const QString& selection)
{
    return holds(set, MarkAll) || holds(set, selection);
}

// The two-letter codes of a joined text ("SSDESP" gives SS, DE, SP).
QStringList codesOf(const QString& joined)
{
    QStringList codes;
    for (qsizetype at = 0; at + 1 < joined.size(); at += 2)
        codes.append(joined.mid(at, 2));
    return codes;
}

bool typeSetPasses(const QStringList& set, const QStringList& listTypes)
{
    if (holds(set, MarkAll))
        return true;
    for (const QString& code : listTypes)
        if (holds(set, code))
            return true;
    return false;
}

// Reads the choices of key ratio `number` and tells whether the list can feed it.
bool loadChoices(db::Database& database, qint32 number, const QStringList& listTypes,
                 KeyRatioChoices& choices)
{
    const char* const stockCodes[2] = {"NSC", "DSC"};
    const char* const productCodes[2] = {"NPC", "DPC"};
    const char* const typeCodes[2] = {"NAT", "DAT"};
    for (int side : {Numerator, Denominator}) {
        choices.stockClasses[side] = selectionsOf(database, groupOf(stockCodes[side], number));
        choices.productClasses[side] = selectionsOf(database, groupOf(productCodes[side], number));
        choices.activityTypes[side] = selectionsOf(database, groupOf(typeCodes[side], number));
        const bool stockClassesPass =
            holds(choices.stockClasses[side], MarkAll) ||
            knownSelections(database, groupOf(stockCodes[side], number), "Stock Classes", "Name") != 0;
        const bool classesPass =
            stockClassesPass || holds(choices.productClasses[side], MarkAll) ||
            knownSelections(database, groupOf(productCodes[side], number), "Product Classes", "Name") != 0;
        if (!classesPass)
            return false;
    }
    if (typeSetPasses(choices.activityTypes[Numerator], listTypes))
        return true;
    if (knownSelections(database, groupOf(typeCodes[Numerator], number), "Activity Types", "Code") == 0)
        return false;
    return typeSetPasses(choices.activityTypes[Denominator], listTypes);
}

// The item's last cost per purchase unit, for sales counted at cost. The cost lookup moves the
// `Activity File` table, which the caller may be standing on.
double lastCostOfCurrentItem(PostingContext& context, qint32 item)
{
    db::Recordset& activity = context.rsActivity;
    std::optional<QByteArray> place;
    if (!activity.eof() && !activity.bof())
        place = activity.bookmark();
    ActivityRecord key;
    key.itemRecordNumber = item;
    QString unit = QStringLiteral("P");
    Value unbounded;
    qint32 transaction = 0;
    double cost = 0;
    recipes::GetItemUnitCost(key, recipes::ItemPositioned, context.rsItems, activity,
                             recipes::costcode::LastCost, unit, unbounded, transaction, cost);
    if (place)
        activity.setBookmark(*place);
    return cost;
}

// The key ratios, in `Number` order, that a list writing the types can feed.
std::vector<KeyRatioTotal> keyRatiosFor(PostingContext& context, const QString& activityTypes)
{
    std::vector<KeyRatioTotal> loaded;
    db::Recordset& keyRatios = context.rsKeyRatios;
    UseIndex(keyRatios, QStringLiteral("Number"));
    keyRatios.moveFirst();
    const QStringList listTypes = codesOf(activityTypes);
    for (; !keyRatios.eof(); keyRatios.moveNext()) {
        KeyRatioTotal total;
        total.number = LongOf(keyRatios.value(u"Number"));
        total.choices.reportClass = TextOf(keyRatios.value(u"Report Class"));
        if (loadChoices(context.dbCompany, total.number, listTypes, total.choices))
            loaded.push_back(std::move(total));
    }
    return loaded;
}

// Adds an activity of the current item to the totals of the key ratios that take it.
void accumulate(PostingContext& context, std::vector<KeyRatioTotal>& totals, const QString& type,
                double quantity, Currency value)
{
    const db::Recordset& items = context.rsItems;
    const QString reportClass = TextOf(items.value(u"Report Class"));
    const QString stockClass = TextOf(items.value(u"Stock Class")).trimmed();
    const QString productClass = TextOf(items.value(u"Product Class")).trimmed();
    const bool sale = type == u"SS" || type == u"SP";
    std::optional<double> lastCost;

    for (KeyRatioTotal& total : totals) {
        const KeyRatioChoices& choices = total.choices;
        if (reportClass.compare(choices.reportClass, Qt::CaseInsensitive) != 0)
            continue;
        for (int side : {Numerator, Denominator}) {
            if (!takesAny(choices.stockClasses[side], stockClass) &&
                !takesAny(choices.productClasses[side], productClass))
                continue;
            if (!takesAny(choices.activityTypes[side], type))
                continue;
            Currency amount = value;
            if (context.intCostSource == 0 && sale && holds(choices.activityTypes[side], UseCost)) {
                if (!lastCost)
                    lastCost = lastCostOfCurrentItem(context, LongOf(items.value(u"Record Number")));
                const bool financial = qint16(LongOf(items.value(u"New File Type"))) == FinancialItem;
                amount =
                    Currency::fromDouble(financial ? value.toDouble() * *lastCost : *lastCost * quantity);
            }
            if (side == Numerator) {
                total.numeratorQty += quantity;
                total.numeratorValue = total.numeratorValue + amount;
            } else {
                total.denominatorQty += quantity;
                total.denominatorValue = total.denominatorValue + amount;
            }
        }
    }
}

bool isZero(const KeyRatioTotal& total)
{
    return total.numeratorQty == 0 && total.denominatorQty == 0 && total.numeratorValue == Currency() &&
           total.denominatorValue == Currency();
}

// Fills the record as the KR record of the key ratio's totals; its posting time stays.
void fillKeyRatioRecord(ActivityRecord& record, const KeyRatioTotal& total)
{
    const Value postingTime = record.postingDateTime;
    record = ActivityRecord();
    record.itemRecordNumber = total.number;
    record.postingDateTime = postingTime;
    record.transactionNumber = 0;
    record.type = QStringLiteral("KR");
    record.periodicQtyOnHand = total.numeratorQty;
    record.periodicValOnHand = total.numeratorValue;
    record.perpetualQtyOnHnd = total.denominatorQty;
    record.perpetualValOnHnd = total.denominatorValue;
}

// Adds the totals of a KR record to the one on file under its key, or files it as a new one. A KR
// record whose totals come to zero is deleted: a list whose totals are zero has none, and a list's KR
// records must not depend on whether its totals were once something else (a count's, moved by a list
// posted before it and then unposted).
void addOntoKeyRatioRecord(PostingContext& context, const ActivityRecord& record)
{
    if (!FindActivityRecord(context, record)) {
        AddActivityRecord(context, record);
        return;
    }
    const ActivityRecord& onFile = context.udtActivityOnFile;
    // Quantities summed up and taken off again may leave a rounding residue instead of 0.
    const auto noQuantity = [](double quantity) { return std::abs(quantity) < 1e-9; };
    if (noQuantity(onFile.periodicQtyOnHand + record.periodicQtyOnHand) &&
        noQuantity(onFile.perpetualQtyOnHnd + record.perpetualQtyOnHnd) &&
        onFile.periodicValOnHand + record.periodicValOnHand == Currency() &&
        onFile.perpetualValOnHnd + record.perpetualValOnHnd == Currency()) {
        context.rsActivity.deleteRecord();
        return;
    }
    UpdateActivityRecord(context, record, RecordUpdate::Add);
}

} // namespace

void LoadKeyRatioAccumulators(PostingContext& context, const QString& strActivityTypes)
{
    context.udtKeyRatioTotals = keyRatiosFor(context, strActivityTypes);
}

void AccumulateKeyRatios(PostingContext& context, const QString& strType, double dblQuantity,
                         Currency curValue)
{
    accumulate(context, context.udtKeyRatioTotals, strType, dblQuantity, curValue);
}

void WriteKeyRatioRecords(PostingContext& context)
{
    ActivityRecord& record = context.udtPostActivity;
    for (const KeyRatioTotal& total : context.udtKeyRatioTotals) {
        if (isZero(total))
            continue;
        fillKeyRatioRecord(record, total);
        if (context.blnCorrectionMode)
            addOntoKeyRatioRecord(context, record);
        else
            AddActivityRecord(context, record);
    }
}

void DeleteKeyRatioRecords(PostingContext& context)
{
    context.dbCompany.execute(
        QStringLiteral(
            "DELETE FROM [Activity File] WHERE [Posting Date & Time] = ? AND [Transaction Number] = 0"),
        {context.udtPostActivity.postingDateTime}, db::OnRowError::Fail);
}

void AdjustCountKeyRatioRecords(PostingContext& context, const recipes::ActivityRecord& udtCountRecord,
                                double dblQuantity, Currency curValue)
{
    if (!context.countKeyRatios)
        context.countKeyRatios = keyRatiosFor(context, QStringLiteral("OHSAUS"));
    std::vector<KeyRatioTotal> changes = *context.countKeyRatios;
    if (changes.empty())
        return;
    accumulate(context, changes, udtCountRecord.type, dblQuantity, curValue);
    ActivityRecord record;
    record.postingDateTime = udtCountRecord.postingDateTime;
    for (const KeyRatioTotal& change : changes) {
        if (isZero(change))
            continue;
        fillKeyRatioRecord(record, change);
        addOntoKeyRatioRecord(context, record);
    }
}

} // namespace vesk::posting
