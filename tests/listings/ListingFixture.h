#pragma once

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Value.h"
#include "platform/ui/harness/ScriptedUi.h"
#include "shell/core/Session.h"

// A company of its own for each test: the layout and fixed rows of a new company database (item types,
// units, measures) and nothing else; the test adds the items, classes, setups and sets it needs. Money
// in dollars and cents, 60 lines a page for the recipe printout and 70 for the item listing.
class ListingTest : public testing::Test {
public:
    using Fields = std::vector<std::pair<QString, vesk::Value>>;

protected:
    ListingTest();

    qint32 addItem(const Fields& fields);
    void addRow(const QString& table, const Fields& fields);
    // A setup row of the type with these option fields and its options set; answers its number.
    qint32 addSetup(const QString& type, const Fields& fields);
    void select(const QString& set, const QStringList& values);
    // The lines of [Report Text] in the order they were written.
    QStringList reportLines();
    // The text of a golden file of tests/listings/data.
    static QString golden(const QString& name);

    static vesk::DateTime pageDay() { return *vesk::DateTime::fromParts(2026, 3, 7); }

    QTemporaryDir m_dir;
    vesk::db::Database company;
    vesk::shell::NumberFormats formats;
    vesk::ui::testing::ScriptedUi ui;
};
