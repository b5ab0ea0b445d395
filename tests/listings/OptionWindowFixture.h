#pragma once

#include <QCheckBox>
#include <QLabel>
#include <QStringList>

#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/core/Session.h"
#include "support/CompanyFixture.h"

// What the tests of the two listing options windows share: the sample company with plain number
// formats, an "Immediate" setup row as the item and recipe windows add it, a field of a setup row, and
// the rows of a selection set, and the controls the two windows name alike.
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

    // An options window opened on the setup as its openers do it, with the current item or recipe.
    template <class Window> static Window& openWindow(qint32 setup, const QString& current)
    {
        Window& window = Window::instance();
        window.setTag(QString::number(setup));
        window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(current);
        window.Show();
        vesk::ui::testing::letEventsRun();
        return window;
    }

    static vesk::ui::OptionButton& option(QWidget& window, int index)
    {
        return vesk::ui::testing::control<vesk::ui::OptionButton>(window, QStringLiteral("optListProcess"),
                                                                  index);
    }
    static QCheckBox& box(QWidget& window, int index)
    {
        return vesk::ui::testing::control<QCheckBox>(window, QStringLiteral("chkListProcess"), index);
    }
    static QLabel& label(QWidget& window, int index)
    {
        return vesk::ui::testing::control<QLabel>(window, QStringLiteral("lblSelections"), index);
    }
    static vesk::ui::ComboBox& combo(QWidget& window, const char* name)
    {
        return vesk::ui::testing::control<vesk::ui::ComboBox>(window, QString::fromLatin1(name));
    }

    void select(const QString& group, const QStringList& values)
    {
        for (const QString& value : values)
            session.dbCompany.execute(
                QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, ?)"),
                {vesk::Value(group), vesk::Value(value)});
    }
};
