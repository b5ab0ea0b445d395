#include "dosimport/ActivityRecords.h"

#include <QHash>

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
    double of(qint32 item)
    {
        const auto found = m_factors.constFind(item);
        if (found != m_factors.cend())
            return *found;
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

bool costTwoFollowsCostOne(const QString& type)
{
    return type == u"SS" || type == u"MP" || type == u"DB" || type == u"WS";
}

} // namespace

void ReadActivityFileRecords(const QString& path, db::Database& company, Progress& progress)
{
    db::Recordset activity = company.openRecordset(QStringLiteral("Activity File"), db::RecordsetType::Table);
    db::Recordset postingTimes =
        company.openRecordset(QStringLiteral("Posting Times"), db::RecordsetType::Table);
    StagedItemFactors factors(company);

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
        path, ActivityRecordLength, progress, QStringLiteral("Converting Activity File"),
        [&](const RecordFields& record, qint64) {
            const qint32 itemNumber = record.longAt(0);
            const qint32 transactionNumber = record.longAt(12);
            const QString code = renamedTypeCode(record.text(16, 2));

            activity.addNew();
            activity.setValue(item, itemNumber);
            activity.setValue(posted, MapPostingTime(postingTimes, record.bytes(4, 4), record.bytes(8, 4)));
            activity.setValue(transaction, transactionNumber);
            activity.setValue(type, code);
            if (transactionNumber == -1) {
                for (const int amount : {quantity, cost1, cost2, periodicQty, perpetualQty})
                    activity.setValue(amount, 0.0);
                for (const int amount : {value, periodicVal, perpetualVal})
                    activity.setValue(amount, Currency());
                // Two texts of ten characters and the eight bytes of an amount, one character per byte.
                activity.setValue(special, record.text(18, 10) + record.text(28, 10) +
                                               QString::fromLatin1(binfmt::MkC(record.currencyAt(38))));
            } else {
                const double factor =
                    itemNumber <= 0 || code == u"KR" || code == u"KB" ? 1.0 : factors.of(itemNumber);
                const double costOne = record.doubleAt(34) / factor;
                activity.setValue(quantity, record.doubleAt(18) * factor);
                activity.setValue(value, record.currencyAt(26));
                activity.setValue(cost1, costOne);
                activity.setValue(cost2,
                                  costTwoFollowsCostOne(code) ? costOne : record.doubleAt(42) / factor);
                activity.setValue(periodicQty, record.doubleAt(50) * factor);
                activity.setValue(periodicVal, record.currencyAt(58));
                activity.setValue(perpetualQty, record.doubleAt(66) * factor);
                activity.setValue(perpetualVal, record.currencyAt(74));
                activity.setValue(special, QString());
            }
            activity.update();
        });
}

} // namespace vesk::dosimport
