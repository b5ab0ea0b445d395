#pragma once

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QStringList>
#include <QTemporaryDir>

#include "platform/db/Database.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"
#include "platform/runtime/Value.h"
#include "platform/ui/harness/ScriptedUi.h"

using Fields = std::vector<std::pair<QString, vesk::Value>>;

// A line of a test list: an item (0 for a text line) at a quantity in a unit type.
struct TestLine {
    qint32 item = 0;
    double quantity = 0;
    QString unitType = QStringLiteral("P");
    double extendedAmt = 0;
};

// A new company of its own for each test (the layout and fixed rows, no items), the ways a test builds
// items, lists, history and a purchasing setup's options, and scripted ui services.
class PurchasingTest : public testing::Test {
protected:
    PurchasingTest();

    // A Non-Sale Stock item named `name` with the fields given; answers its number.
    qint32 addItem(const QString& name, const Fields& fields = {});
    vesk::Value itemField(qint32 item, const QString& field);
    void setItemFields(qint32 item, const Fields& fields);

    // A list of the type with its lines numbered 10000 apart; answers its combo number.
    QString addList(const QString& type, qint32 serial, const std::vector<TestLine>& lines,
                    qint16 postedStatus = 0);
    // One expression of a list's lines in line order, as text ("Null" for Null).
    QStringList lineValues(const QString& combo, const QString& expression);
    QStringList column(const QString& jetSql);

    // A record with the perpetual balance posting keeps on it, from the item's last record up to `when`:
    // a count sets it to its quantity; receipts and production add, transfers, sales, raw waste and
    // depletions take away; any other type carries it.
    void addActivity(qint32 item, const char* type, double quantity, const vesk::DateTime& when);
    void select(const QString& set, const QStringList& selections);
    void addRecipeLine(qint32 recipe, qint32 ingredient, double weight, double volume = 0, double units = 0);

    // The options row of purchasing setup 7 as its options window first leaves it, then the fields
    // given; answers its Number.
    qint32 addOptions(const Fields& fields = {});
    void setOptions(qint32 number, const Fields& fields);

    static constexpr qint32 setupNumber = 7;

    QTemporaryDir m_dir;
    vesk::db::Database company;
    vesk::ui::testing::ScriptedUi ui;
    vesk::SilentProgress progress;

private:
    int m_recipeLine = 0;
};

// The fields followed by more.
Fields with(Fields fields, const Fields& more);

// The method flags with the methods at these positions (1 to 8) chosen.
QString methods(std::initializer_list<int> positions);
