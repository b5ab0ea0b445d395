#pragma once

#include <initializer_list>
#include <utility>

#include <QStringList>

#include "lists/ListFixture.h"
#include "lists/core/ListPrintProcess.h"

// The sample company with three items of known details (a stock item with vendor, package, classes
// and statistics, a menu item, a financial item), print setups and the list report read back.
class ListPrintTest : public ListWindowTest {
protected:
    ListPrintTest();

    // A print setup row with the fields given (N1 ... N13); answers its Number.
    qint32 addPrintSetup(std::initializer_list<std::pair<const char*, double>> fields,
                         const QString& name = QStringLiteral("List Print Test"));
    // The count list OH00000901 of the three items and a heading, its totals stored.
    QString addCountList();
    // An entry list of `items` lines of the stock item (and the texts given after the first line).
    QString addLongList(qint32 serial, int items, const QStringList& textsAfterFirst = {});
    void select(const QString& group, std::initializer_list<const char*> selections);

    vesk::lists::ListPrintResult run(qint32 setup, const QString& current = QStringLiteral("OH00000901"),
                                     int linesPerPage = 66);
    QStringList reportLines();

    static constexpr qint32 tomatoes = 9001;
    static constexpr qint32 salad = 9002;
    static constexpr qint32 fee = 9003;
};
