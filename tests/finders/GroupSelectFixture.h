#pragma once

#include <QString>
#include <QStringList>

#include "finders/frmGroupSelect.h"
#include "support/CompanyFixture.h"

// The sample company opened as start-up leaves it, a main window with its workspace, and the group
// selection window's ways in and out.
class GroupSelectTest : public ShellWindowTest {
protected:
    GroupSelectTest();

    vesk::db::Database& company() { return session.dbCompany; }

    // Opens the window as the option windows do; `filter` is the activity class, given as the activity
    // report setup window gives it.
    vesk::finders::frmGroupSelect& open(const QString& group, const QString& source,
                                        const QString& filter = {});
    bool isOpen() const;

    // The set's selections in the order they were written.
    QStringList selections(const QString& group);
    void addSelections(const QString& group, const QStringList& selections);
    // Every value of one column of a query, in its order.
    QStringList column(const QString& jetSql, const QString& field = {});
    // A worklist header and one body line.
    void addList(const QString& type, qint32 serial, const QString& title, const QString& date);
    // The lists left: their headers' combo numbers, and their bodies' type and serial number.
    QStringList lists();
    QStringList bodies();
};
