#pragma once

#include <QString>
#include <QStringList>

#include "lists/ListFixture.h"
#include "platform/runtime/DateTime.h"

// A company whose items are a handful made for list making (the sample's items leave), with the ways a
// test sets up a list-making process: its process row, its options row and its selection sets.
class ListMakingTest : public ListWindowTest {
protected:
    ListMakingTest();

    // One of the test's items, by its fields (an SQL SET list), added as record `number`.
    void addItem(qint32 number, const QString& name, const QString& assignments);
    // Vodka, record 9010, as a bar counts it: bought by the Bottle of 26 ounces at 20.00 and stocked by
    // the Ounce, the empty bottle 14 ounces, so that a count line in ounces is a gross weight.
    void addVodka();
    // A list-making setup: the process row and the options row as the first opening leaves them, then
    // changed by `assignments` (an SQL SET list over the options row); answers the options row.
    qint32 addSetup(const QString& assignments = {});
    void setOptions(qint32 optionsRow, const QString& assignments);
    qint32 processRowOf(qint32 optionsRow);
    // Adds rows to a selection set.
    void select(const QString& setName, const QStringList& selections);
    // The selection sets of the setup's process row.
    QString itemSet(qint32 optionsRow, int criterion = 0);
    QString reportClassSet(qint32 optionsRow);
    QString targetSet(qint32 optionsRow);
    QString sourceListsSet(qint32 optionsRow, int listOrder = 0);

    // The lines of a list as "name|quantity" in line order.
    QStringList namesAndQuantities(const QString& combo);
    qint32 count(const QString& jetSql) { return value(jetSql).toLong(); }
    // Posts the list at the time given, as Post does, and expects it posted.
    void postListAt(const QString& combo, const vesk::DateTime& at);
};
