#pragma once

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Value.h"

// A small company of its own for each test: the layout and fixed rows of a new company database
// (its units and measures among them) and no items, which a test adds as it needs them.
class CompanyTest : public testing::Test {
public:
    // Field names with their values.
    using Fields = std::vector<std::pair<QString, vesk::Value>>;

protected:
    CompanyTest();

    // Adds an item with these fields (the others take their defaults) and answers its number.
    qint32 addItem(const Fields& fields);
    // Adds a recipe line of `ingredient` to the recipe item `recipe`, with its LCD quantities.
    void addLine(qint32 recipe, qint32 ingredient, qint32 lineNumber, double weight, double volume = 0,
                 double count = 0);
    void addRow(const QString& table, const Fields& fields);
    void setField(qint32 item, const QString& field, const vesk::Value& value);
    vesk::Value field(qint32 item, const QString& field);
    // The `Items` table on its "Record Number" index, standing on the item.
    vesk::db::Recordset itemsAt(qint32 item);

    QTemporaryDir m_dir;
    vesk::db::Database company;
};
