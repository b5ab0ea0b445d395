#pragma once

#include <vector>

#include <QString>

#include "dosimport/RecordWriter.h"

namespace vesk::db {
class Database;
}

// A field of a structure-driven file's layout: (field, begin, bytes, type), begin counted from 1.
struct StructureLayoutRow {
    QString field;
    int begin;
    int bytes;
    int type;
};

// Adds the layout rows of a structure-driven file to the system database, in position order.
void addStructureLayout(vesk::db::Database& system, const QString& fileName, const QString& table,
                        const std::vector<StructureLayoutRow>& fields);

// An item record of the predecessor: its number, name and a purchase-to-stock conversion of 1.
RecordWriter itemRecord(qint32 number, const QString& name);
// A prepared item: legacy type `fileType` ("3" a batch, "1" a menu item) used by `useUnit`, its batch
// weighing `batchWeight` LCD units (`servings` servings) and costing `batchCost` when it was exported.
RecordWriter preparedItemRecord(qint32 number, const QString& name, const QString& fileType,
                                const QString& useUnit, double batchWeight, float servings, double batchCost);
// Lemons (predecessor number 7) at 20.00 a case of 10 pounds, used by the pound.
RecordWriter lemonsRecord();
// Lemonade (number 9), a batch of 16 ounces used by the ounce, exported at a stale cost of 0.75.
RecordWriter lemonadeRecord();
// An activity record of ACTIVITY.TMP: 3 of the item received on 2/1/2003 at 6:00:05 PM, transaction 1.
RecordWriter receivingActivity(qint32 item);
// A recipe line of RECIPE.TXT: `weight` LCD units (ounces) of the ingredient.
RecordWriter recipeLine(qint32 recipe, qint32 line, qint32 ingredient, double weight);

// The folder as the predecessor's exporter leaves it, its layouts in `system`: Lemons; Lemonade made of
// 8 ounces of Lemons; a recipe line of item 55,
// which the folder lacks; the receiving list 44 "Lemon Delivery" of 2 cases of Lemons at 20.00; its
// activity; a sales association of Lemonade with Lemons; a note of Lemons.
void writeImportFolder(const QString& folder, vesk::db::Database& system);
