#include "lists/ListFixture.h"

#include <QLabel>

#include "lists/ListWindows.h"
#include "lists/frmListMain.h"
#include "lists/frmListSelect.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/WindowOpener.h"

using namespace vesk;

namespace {

// A window to switch to, as the user switches to another window of the program.
class frmOther : public ui::Form, public ui::DefaultInstance<frmOther> {
public:
    frmOther() { setWindowTitle(QStringLiteral("Other Window")); }
};

} // namespace

ListWindowTest::ListWindowTest()
{
    openSampleCompany();
    session.formats.strQuantityFormat = QStringLiteral("##,##0.00");
    session.formats.strMoneyFormat = QStringLiteral("$#,##0.00");
    lists::registerListWindows();
}

QString ListWindowTest::addList(const ListSpec& list)
{
    const QString combo = list.type + QStringLiteral("%1").arg(list.serial, 8, 10, QLatin1Char('0'));
    auto optionalText = [](const QString& text) { return text.isEmpty() ? Value::null() : Value(text); };
    company().execute(
        QStringLiteral("INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title], [ID], [Date], "
                       "[Report Class], [Posted Status], [Total Lines], [Transfer Source ID], [Transfer Target ID], "
                       "[Customer ID], [Posting Message]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {Value(list.type), Value(list.serial), Value(combo), Value(list.title), Value(combo),
         Value(*vb::parseDate(list.date)), Value(list.reportClass), Value(list.postedStatus),
         Value(list.totalLines.value_or(qint32(list.lines.size()))), optionalText(list.source),
         optionalText(list.target), optionalText(list.customer),
         Value(list.postedStatus > 0 ? QStringLiteral("Posted") : QStringLiteral("Unposted"))},
        db::OnRowError::Fail);
    qint32 lineNumber = 0;
    auto optionalNumber = [](const std::optional<double>& number) { return number ? Value(*number) : Value::null(); };
    for (const LineSpec& line : list.lines)
        company().execute(
            QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Name], "
                           "[Item Record Number], [Quantity], [Unit Type], [Unit Cost], [Extended Amt], "
                           "[Logical Field], [Mark Status], [Repost Status]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "'Y', ?, 'N')"),
            {Value(list.type), Value(list.serial), Value(double(lineNumber += 10000)), Value(line.name),
             Value(line.item), Value(line.quantity), line.item == 0 ? Value::null() : Value(line.unitType),
             optionalNumber(line.unitCost), optionalNumber(line.value), Value(line.mark)},
            db::OnRowError::Fail);
    return combo;
}

QString ListWindowTest::addStockList(const QString& type, qint32 serial, qint16 postedStatus)
{
    return addList({.type = type,
                    .serial = serial,
                    .postedStatus = postedStatus,
                    .lines = {{.item = 84, .name = QStringLiteral("Yellow Onions"), .quantity = 2, .unitCost = 30,
                               .value = 60},
                              {.item = 85, .name = QStringLiteral("Garlic, Peeled"), .quantity = 3, .unitCost = 18,
                               .value = 54},
                              {.name = QStringLiteral("[New Page]"), .unitCost = 0, .value = 0}}});
}

QStringList ListWindowTest::column(const QString& jetSql)
{
    db::Recordset rows = company().openRecordset(jetSql, db::RecordsetType::Snapshot);
    QStringList values;
    for (; !rows.eof(); rows.moveNext()) {
        const Value cell = rows.value(0);
        values << (cell.isNull() ? QStringLiteral("Null") : cell.toText());
    }
    return values;
}

Value ListWindowTest::value(const QString& jetSql)
{
    db::Recordset rows = company().openRecordset(jetSql, db::RecordsetType::Snapshot);
    return rows.eof() ? Value() : rows.value(0);
}

void ListWindowTest::setListType(const QString& code, const QString& assignments)
{
    company().execute(QStringLiteral("UPDATE [List Types] SET ") + assignments + QStringLiteral(" WHERE [Code] = ?"),
                      {Value(code)}, db::OnRowError::Fail);
}

lists::frmListSelect* ListWindowTest::openSelection(const QString& code)
{
    shell::OpenWindowByCaption(QStringLiteral("List Selection Window"), Value(code));
    return lists::frmListSelect::loadedInstance();
}

lists::frmListMain& ListWindowTest::openListWindow(const QString& comboNumber)
{
    lists::frmListMain& window = lists::frmListMain::instance();
    window.setTag(QStringLiteral("frmListSelect"));
    window.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(comboNumber);
    window.Show();
    ui::testing::letEventsRun();
    return window;
}

void ListWindowTest::switchAwayAndBack(ui::Form& window)
{
    frmOther::instance().Show();
    ui::testing::letEventsRun();
    window.Show();
    ui::testing::letEventsRun();
}
