#pragma once

#include <QStringList>

#include "platform/db/Recordset.h"
#include "shell/core/Session.h"
#include "support/CompanyFixture.h"

// What the tests of the two listing options windows share: the sample company with plain number
// formats, an "Immediate" setup row as the item and recipe windows add it, a field of a setup row, and
// the rows of a selection set.
class ListingOptionsWindowTest : public ShellWindowTest {
protected:
    ListingOptionsWindowTest()
    {
        openSampleCompany();
        vesk::shell::SetNumberFormats(session.formats, 1, 1, 1, 4, 4, vesk::Value(0));
    }

    // The row as the item or recipe window's Print adds it: options set, no option field.
    qint32 immediateRow(const QString& name)
    {
        using vesk::Value;
        vesk::db::Recordset setups =
            session.dbCompany.openRecordset(QStringLiteral("SELECT * FROM [General Setups]"));
        setups.addNew();
        setups.setValue(u"Setup", Value(name));
        setups.setValue(u"Type", Value(QStringLiteral("Immediate")));
        setups.setValue(u"Options Set", Value(true));
        setups.update();
        setups.setBookmark(setups.lastModified());
        return setups.value(u"Number").toLong();
    }

    vesk::Value fieldValue(qint32 setup, const char* name)
    {
        return session.dbCompany
            .openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                           vesk::db::RecordsetType::Snapshot, {vesk::Value(setup)})
            .value(QString::fromLatin1(name));
    }
    double field(qint32 setup, const char* name) { return fieldValue(setup, name).toDouble(); }

    QStringList selections(const QString& group)
    {
        vesk::db::Recordset rows = session.dbCompany.openRecordset(
            QStringLiteral("SELECT Selection FROM Selections WHERE [Group] = ?"),
            vesk::db::RecordsetType::Snapshot, {vesk::Value(group)});
        QStringList values;
        for (; !rows.eof(); rows.moveNext())
            values << rows.value(u"Selection").toText();
        values.sort();
        return values;
    }

    void select(const QString& group, const QStringList& values)
    {
        for (const QString& value : values)
            session.dbCompany.execute(
                QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, ?)"),
                {vesk::Value(group), vesk::Value(value)});
    }
};
