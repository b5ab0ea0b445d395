#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "support/CompanyFixture.h"

// The sample company opened as the session's company, with helpers that read and write the rows the
// activity report setups and the report engine keep.
class ReportsTest : public ShellTest {
protected:
    explicit ReportsTest(SampleCompany sample = SampleCompany::WithoutHistory);

    vesk::db::Database& company() { return session.dbCompany; }
    vesk::Value value(const QString& sql, const std::vector<vesk::Value>& parameters = {});
    // The first column of every row, as text ("" for Null).
    QStringList column(const QString& sql, const std::vector<vesk::Value>& parameters = {});

    // An activity setup with the fields given ("N1", 8, ...), the others at the table's defaults.
    qint32 addSetup(const std::vector<std::pair<QString, vesk::Value>>& fields = {});
    void addSet(const QString& group, const QStringList& selections);
    // The company's only key ratio, named `name`: the Food class's usage (US) over its sales (SP), of
    // every stock class; answers its number.
    qint32 addFoodCostKeyRatio(const QString& name);
    // Every set whose name begins with `prefix`, as "group: selection, selection" in name order.
    QStringList sets(const QString& prefix);
    qint32 setupCount();
    // The lines of `Report Text`, in the order written.
    QStringList reportLines();
};
