/*
 * Gives key ratio tests two fixtures, one on ShellTest and one on ShellWindowTest, that share
 * their database helpers through KeyRatioRows. The helpers work on the session's company, which
 * the fixture constructors open and empty before a test body runs.
 */
#pragma once

#include <vector>

#include <QString>
#include <QStringList>

#include "support/CompanyFixture.h"

// The sample company, its key ratios and their sets emptied, with helpers that write key ratios and read
// what the windows wrote.
class KeyRatioRows {
protected:
    explicit KeyRatioRows(vesk::db::Database& company);

    void addKeyRatio(qint32 number, const QString& name, const QString& reportClass,
                     const vesk::Value& notes = vesk::Value::null());
    void addSet(const QString& group, const QStringList& selections);
    vesk::Value value(const QString& sql, const std::vector<vesk::Value>& parameters = {});
    QStringList column(const QString& sql, const std::vector<vesk::Value>& parameters = {});
    // The query names no order, so the lines come as the database returns the rows.
    QStringList reportLines() { return column(QStringLiteral("SELECT [Line] FROM [Report Text]")); }

private:
    // Not owned: the database must outlive the fixture's use of it.
    vesk::db::Database& m_company;
};

// ShellTest stands first among the bases, so it is built before KeyRatioRows is given
// session.dbCompany.
class KeyRatioTest : public ShellTest, protected KeyRatioRows {
protected:
    KeyRatioTest();
    vesk::db::Database& company() { return session.dbCompany; }
};

class KeyRatioWindowTest : public ShellWindowTest, protected KeyRatioRows {
protected:
    KeyRatioWindowTest();
    ~KeyRatioWindowTest() override;
    vesk::db::Database& company() { return session.dbCompany; }
};
