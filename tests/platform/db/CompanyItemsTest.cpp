#include <map>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "sample/SampleCompanyImage.h"
#include "support/ValuePrint.h"

// The sample company's item file, a table of more than a hundred fields, read by a table recordset
// that meets its fields one by one during a walk: every value as a snapshot of the table gives it.
namespace {

using namespace vesk;
using namespace vesk::db;

TEST(CompanyItems, FieldsReadOneByOneDuringAWalkAreThoseTheTableStores)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath(QStringLiteral("company.mdb"));
    sample::installSampleCompany(file);
    Database db = Database::open(file);

    Recordset all = db.openRecordset(QStringLiteral("SELECT * FROM Items"), RecordsetType::Snapshot);
    const int number = all.fieldPosition(u"Record Number");
    std::map<qint32, std::vector<Value>> stored;
    for (; !all.eof(); all.moveNext()) {
        std::vector<Value>& row = stored[all.value(number).toLong()];
        for (int position = 0; position < all.fieldCount(); ++position)
            row.push_back(all.value(position));
    }
    ASSERT_GT(stored.size(), 10u);

    for (const bool backwards : {false, true}) {
        SCOPED_TRACE(backwards ? "backwards by period type" : "forwards by record number");
        Recordset items = db.openRecordset(QStringLiteral("Items"), RecordsetType::Table);
        ASSERT_EQ(items.fieldCount(), all.fieldCount());
        items.setIndex(backwards ? QStringLiteral("Period Type") : QStringLiteral("Record Number"));
        backwards ? items.moveLast() : items.moveFirst();
        std::vector<int> read;
        std::size_t rows = 0;
        qint32 last = 0;
        for (int step = 0; !items.eof() && !items.bof(); ++step) {
            // A field met the first time at every third row, in an order of its own each way.
            if (step % 3 == 0)
                read.push_back((step * 37 + (backwards ? 11 : 0)) % items.fieldCount());
            const qint32 item = items.value(number).toLong();
            if (!backwards) {
                EXPECT_GT(item, last);
                last = item;
            }
            const std::vector<Value>& row = stored.at(item);
            for (int position : read)
                EXPECT_EQ(items.value(position), row[std::size_t(position)])
                    << "item " << item << ", " << items.fieldInfo(position).name.toStdString();
            ++rows;
            backwards ? items.movePrevious() : items.moveNext();
        }
        EXPECT_EQ(rows, stored.size());
    }
}

} // namespace
