#include "platform/ui/DataControl.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"

namespace {

using namespace vesk;
using namespace vesk::ui;

TEST(DataControl, OpensItsSourceAndAsksBeforeLeavingARecord)
{
    QTemporaryDir dir;
    db::Database database = db::Database::create(dir.filePath(QStringLiteral("t.mdb")));
    db::FieldDef name;
    name.name = QStringLiteral("Name");
    name.size = 20;
    database.createTable({QStringLiteral("Things"), {name}, {}, {}});
    for (const char* thing : {"Apple", "Basil", "Cumin"})
        database.execute(
            QStringLiteral("INSERT INTO Things (Name) VALUES ('%1')").arg(QString::fromLatin1(thing)));

    DataControl control;
    DataGrid grid;
    control.bindGrid(&grid);
    control.setDatabase(database);
    control.setRecordSource(QStringLiteral("SELECT * FROM Things ORDER BY Name"));
    int repositions = 0;
    QObject::connect(&control, &DataControl::Reposition, [&] { ++repositions; });
    control.refresh();
    EXPECT_EQ(repositions, 1);
    EXPECT_EQ(control.recordset().value(u"Name").toText(), QStringLiteral("Apple"));
    EXPECT_EQ(grid.displayedRowCount(), 3);

    EXPECT_TRUE(control.moveLast());
    EXPECT_EQ(control.recordset().value(u"Name").toText(), QStringLiteral("Cumin"));
    EXPECT_TRUE(control.moveNext()); // stays on the last record
    EXPECT_EQ(control.recordset().value(u"Name").toText(), QStringLiteral("Cumin"));
    EXPECT_EQ(grid.currentRow(), 2);

    std::vector<RecordAction> asked;
    control.setValidator([&](RecordAction action) {
        asked.push_back(action);
        return false;
    });
    EXPECT_FALSE(control.moveFirst());
    EXPECT_EQ(control.recordset().value(u"Name").toText(), QStringLiteral("Cumin"));
    EXPECT_EQ(asked, std::vector<RecordAction>{RecordAction::MoveFirst});
    EXPECT_EQ(repositions, 3);
}

} // namespace
