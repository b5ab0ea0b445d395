/*
 * Turns each fixed-length activity record into at most one row of `Activity File`. Every record
 * takes the same path: its date is tested for blank, its amounts are gathered in a list by field
 * position, the list is checked against the table's fields, and the row is written last. The unit
 * factors are read from `Items_New`, so the items must be staged before this runs and still be
 * there. The factor cache and the posting-time map live for the whole file and are shared by its
 * records.
 */
#include "dosimport/ActivityRecords.h"

#include <QHash>

#include "dosimport/PackedDates.h"
#include "dosimport/PostingTimes.h"
#include "dosimport/ReaderProgress.h"
#include "dosimport/RecordFile.h"
#include "dosimport/TypeCodes.h"
#include "platform/binfmt/BinaryFields.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "recipes/core/UnitConversion.h"

namespace vesk::dosimport {

namespace {

// The use-to-purchase factor of each staged item, looked up once per item.
class StagedItemFactors {
public:
    explicit StagedItemFactors(db::Database& company)
        : m_items(company.openRecordset(QStringLiteral("Items_New"), db::RecordsetType::Table))
    {
    }
    // The first call for an item asks the conversion and keeps the answer; later calls take it
    // from the hash. Entries are not refreshed, so the staged items must not change while this
    // object lives.
    double of(qint32 item)
    {
        const auto found = m_factors.constFind(item);
        if (found != m_factors.cend())
            return *found;
        // The answer comes back through `factor`. The 1 it starts with is what remains, and is
        // cached, if the call leaves it unset.
        QString toUnit = QStringLiteral("P");
        double quantity = 1;
        double factor = 1;
        recipes::GetUnitConversionFactor(item, 0, m_items, QStringLiteral("U"), toUnit, quantity, factor);
        m_factors.insert(item, factor);
        return factor;
    }

private:
    db::Recordset m_items;
    QHash<qint32, double> m_factors;
};

// For these four types the second cost is a copy of the first, and the record's own second cost at
// byte 42 is not read. The codes are compared after renaming.
bool costTwoFollowsCostOne(const QString& type)
{
    return type == u"SS" || type == u"MP" || type == u"DB" || type == u"WS";
}

} // namespace

// No transaction is opened here: rows already added stay after a failure unless the caller rolls
// them back.
void ReadActivityFileRecords(const QString& path, db::Database& company, Progress& progress,
                             QStringList& skipped)
{
    db::Recordset activity = company.openRecordset(QStringLiteral("Activity File"), db::RecordsetType::Table);
    PostingTimeMap postingTimes(company);
    StagedItemFactors factors(company);

    // Positions are looked up once here, so that the loop does not search for field names in every
    // record.
    const int item = activity.fieldPosition(u"Item Record Number");
    const int posted = activity.fieldPosition(u"Posting Date & Time");
    const int transaction = activity.fieldPosition(u"Transaction Number");
    const int type = activity.fieldPosition(u"Type");
    const int quantity = activity.fieldPosition(u"Quantity");
    const int value = activity.fieldPosition(u"Value");
    const int cost1 = activity.fieldPosition(u"Cost Or Price 1");
    const int cost2 = activity.fieldPosition(u"Cost Or Price 2");
    const int periodicQty = activity.fieldPosition(u"Periodic Qty On Hand");
    const int periodicVal = activity.fieldPosition(u"Periodic Val On Hand");
    const int perpetualQty = activity.fieldPosition(u"Perpetual Qty On Hnd");
    const int perpetualVal = activity.fieldPosition(u"Perpetual Val On Hnd");
    const int special = activity.fieldPosition(u"Special Data");

    forEachRecord(
        path, ActivityRecordLength, progress, QStringLiteral("Converting Activity File"), skipped,
        [&](const RecordFields& record, qint64 number) {
            // The offsets follow one another without a gap: item 0, date 4, time 8, transaction
            // 12, type 16, amounts from 18. The last amount starts at 74 and takes 8 bytes, which
            // ends at the record length of 82.
            const qint32 itemNumber = record.longAt(0);
            const qint32 transactionNumber = record.longAt(12);
            // Renamed before anything tests it, so the comparisons below and the stored row both
            // use the new code.
            const QString code = renamedTypeCode(record.text(16, 2));
            // A record without a posting date names no moment of its item's history: stored, it would
            // stand at 12/31/9999, after every later posting. An empty slot of the file (all zeros) is
            // such a record, of no item.
            if (isBlankPackedField(record.bytes(4, 4))) {
                skipped.append(recordNote(
                    path, number,
                    itemNumber == 0 ? QStringLiteral("it names no item and no posting date; it was left out.")
                                    : QStringLiteral("it has no posting date (item %1, type \"%2\"); it was "
                                                     "left out.")
                                          .arg(itemNumber)
                                          .arg(code)));
                return;
            }

            std::vector<std::pair<int, Value>> amounts;
            QString specialData;
            // Here the bytes from 18 on hold texts and one amount, not the usual numbers, so they
            // must not be read as quantities and costs. The amount fields get zeros of their own
            // kind, double or currency.
            if (transactionNumber == -1) {
                for (const int amount : {quantity, cost1, cost2, periodicQty, perpetualQty})
                    amounts.emplace_back(amount, 0.0);
                for (const int amount : {value, periodicVal, perpetualVal})
                    amounts.emplace_back(amount, Currency());
                // Two texts of ten characters and the eight bytes of an amount, one character per byte.
                specialData = record.text(18, 10) + record.text(28, 10) +
                              QString::fromLatin1(binfmt::MkC(record.currencyAt(38)));
            } else {
                // Quantities are multiplied and costs divided, so their product stays the same and
                // the currency amounts need no scaling. With a factor of 0.25, 8 units at 0.50
                // become 2 units at 2.00, both worth 4.00. Records without a real item, and types
                // KR and KB, keep 1 and skip the lookup.
                const double factor =
                    itemNumber <= 0 || code == u"KR" || code == u"KB" ? 1.0 : factors.of(itemNumber);
                // A factor of 0 would give an infinite cost or one that is not a number; the check
                // of the amounts below then leaves the record out.
                const double costOne = record.doubleAt(34) / factor;
                amounts = {{quantity, record.doubleAt(18) * factor},
                           {value, record.currencyAt(26)},
                           {cost1, costOne},
                           {cost2, costTwoFollowsCostOne(code) ? costOne : record.doubleAt(42) / factor},
                           {periodicQty, record.doubleAt(50) * factor},
                           {periodicVal, record.currencyAt(58)},
                           {perpetualQty, record.doubleAt(66) * factor},
                           {perpetualVal, record.currencyAt(74)}};
            }
            // Checked before `addNew`, so a refused record leaves no half-filled row behind.
            if (const QString unfit = unfitField(activity, path, number, amounts); !unfit.isEmpty()) {
                skipped.append(unfit);
                return;
            }

            activity.addNew();
            activity.setValue(item, itemNumber);
            // Reached only by records that are kept, so one that was left out does not pass
            // through the posting-time map.
            activity.setValue(posted, postingTimes.map(record.bytes(4, 4), record.bytes(8, 4)));
            activity.setValue(transaction, transactionNumber);
            activity.setValue(type, code);
            for (const auto& [position, amount] : amounts)
                activity.setValue(position, amount);
            activity.setValue(special, specialData);
            // The row is stored before the date is checked for existence. A line added to
            // `skipped` after this point therefore tells of a changed record, not of one left out.
            activity.update();
            // The record is kept at the date that stands for a date that does not exist, and told, so
            // that no posting date is made up without a word.
            if (const QString date = impossiblePackedDate(record.bytes(4, 4)); !date.isEmpty())
                skipped.append(recordNote(path, number,
                                          QStringLiteral("the posting date (day/month/year %1) does not "
                                                         "exist; the record was converted with the posting "
                                                         "date 12/31/2099.")
                                              .arg(date)));
        });
}

} // namespace vesk::dosimport
