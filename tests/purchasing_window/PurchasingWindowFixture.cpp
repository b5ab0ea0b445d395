/*
 * Prepares a sample company with one process setup and its options row, then gives tests helpers
 * to drive the purchasing options window and check the outcome in the database. The constructor
 * stores two keys that the member helpers share: `process` selects the row in General Setups, and
 * `options` the row in Activity Report Setups. A test typically adjusts stored values, opens the
 * window, and reads rows back through fresh queries. Values the window should pick up must
 * therefore be written before it is opened.
 */
#include "purchasing_window/PurchasingWindowFixture.h"

#include <QLabel>

#include "lists/ListWindows.h"
#include "lists/core/ProcessSetups.h"
#include "platform/db/Recordset.h"
#include "platform/ui/harness/WindowDriver.h"
#include "purchasing/window/PurchasingWindows.h"
#include "purchasing/window/frmPurchasingOptions.h"

using namespace vesk;

PurchasingWindowTest::PurchasingWindowTest()
{
    openSampleCompany();
    lists::registerListWindows();
    purchasing::registerPurchasingWindows();
    db::Recordset setups =
        company().openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Type] = 'Process'"),
                                db::RecordsetType::Dynaset);
    // The edit below acts on the recordset's current row, so this relies on the call leaving it on
    // the setup just added.
    lists::AddProcessSetup(setups);
    setups.edit();
    setups.setValue(u"Process", Value(qint16(2)));
    setups.update();
    process = setups.value(u"Number").toLong();
    // Runs after the update, so the defaults are built from a setup whose Process is already 2.
    options = lists::SetProcessOptionDefaults(
        company(), setups,
        *lists::processTypeNamed(QStringLiteral("Make Buy Lists or POs with Build-To-Par and Forecasting")));
}

Value PurchasingWindowTest::field(const char* name)
{
    // Queries anew on each call because a snapshot would not show changes saved after it was
    // opened.
    return company()
        .openRecordset(QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
                       db::RecordsetType::Snapshot, {Value(options)})
        .value(QString::fromLatin1(name));
}

Value PurchasingWindowTest::processField(const char* name)
{
    return company()
        .openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                       db::RecordsetType::Snapshot, {Value(process)})
        .value(QString::fromLatin1(name));
}

void PurchasingWindowTest::setField(const char* name, const Value& value)
{
    // A column name cannot be a bound parameter, so it is spliced into the SQL; the value and key
    // stay bound.
    company().execute(QStringLiteral("UPDATE [Activity Report Setups] SET [%1] = ? WHERE [Number] = ?")
                          .arg(QString::fromLatin1(name)),
                      {value, Value(options)}, db::OnRowError::Fail);
}

QStringList PurchasingWindowTest::set(const QString& name)
{
    // Sorted so that tests can compare whole lists; a group without rows gives an empty list.
    QStringList rows;
    for (db::Recordset found = company().openRecordset(
             QStringLiteral("SELECT Selection FROM Selections WHERE [Group] = ? ORDER BY Selection"),
             db::RecordsetType::Snapshot, {Value(name)});
         !found.eof(); found.moveNext())
        rows << found.value(0).toText();
    return rows;
}

purchasing::frmPurchasingOptions& PurchasingWindowTest::openOptions(const QString& currentCombo)
{
    purchasing::frmPurchasingOptions& window = purchasing::frmPurchasingOptions::instance();
    // The tag carries the options key and lblSetupNum the process key; both are filled in before
    // Show.
    window.setTag(QString::number(options));
    window.carrierLabel(QStringLiteral("lblSetupNum"))->setText(QString::number(process));
    window.carrierLabel(QStringLiteral("lbl(6)"))->setText(QStringLiteral("Weekly order"));
    window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(currentCombo);
    window.Show();
    ui::testing::letEventsRun();
    return window;
}

void PurchasingWindowTest::forecastForOneVendor()
{
    // Selection groups are keyed by process, not options: process 12 gives "ListLineAddVEN 12".
    company().execute(QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, 'PRIMECUT')"),
                      {Value(QStringLiteral("ListLineAddVEN %1").arg(process))}, db::OnRowError::Fail);
    company().execute(QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, '~MARKALL')"),
                      {Value(QStringLiteral("ListPurchRC %1").arg(process))}, db::OnRowError::Fail);
    // Flags are character codes 0 and 1, not the digits '0' and '1'; index 7 sets the eighth of
    // nine.
    QString flags(9, QChar(0));
    flags[7] = QChar(1);
    setField("N3", 6);
    setField("S3", flags);
    setField("N24", 407);
    setField("N25", 409);
}

qint32 PurchasingWindowTest::listCount()
{
    return company()
        .openRecordset(QStringLiteral("SELECT Count(*) FROM [List Headers]"), db::RecordsetType::Snapshot)
        .value(0)
        .toLong();
}

QString buyListOnFile(db::Database& company)
{
    // Reads just the first row, without an ordering, so the result is definite only when a single
    // BU list exists.
    return company
        .openRecordset(QStringLiteral("SELECT [Combo Number] FROM [List Headers] WHERE [Type] = 'BU'"),
                       db::RecordsetType::Snapshot)
        .value(0)
        .toText();
}

ui::Message oneListCreated(const QString& combo)
{
    return {QStringLiteral("Process Completed"),
            QStringLiteral("1 list was created.\n\nThe current list is ") + combo + u'.',
            ui::Icon::Information, ui::Buttons::OK};
}
