#pragma once

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "support/ErrorNumber.h"
#include "support/ValuePrint.h"

// A fresh database file in a folder of its own, with a few tables shaped like the program's.
class DbTest : public testing::Test {
protected:
    void SetUp() override;

    QString path(const QString& name) const { return m_dir.filePath(name); }

    static vesk::db::FieldDef field(const QString& name, vesk::db::FieldType type, int size = 0);
    // Items (auto-numbered, unique names), Activity (non-unique three-part index), Stats (one row per
    // item at most) and Groups (many rows per item).
    void createSampleTables();
    qint32 addItem(const QString& name, double cost = 0);

    QTemporaryDir m_dir;
    vesk::db::Database db;
};
