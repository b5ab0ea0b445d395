/*
 * Gives the keyboard tests their main window at a fixed place, a second program on the desktop,
 * and lists to type in. The lists are written straight into the company database with SQL, and
 * companyValue reads stored values back the same way, so neither depends on the windows under
 * test. The second program is made on first request and kept for the rest of the test.
 */
#include "keyboard_roads/RoadsFixture.h"

#include <QScreen>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/ui/harness/RealDisplay.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/core/Session.h"

using namespace vesk;
using namespace vesk::ui::testing;

KeyboardRoadsTest::KeyboardRoadsTest()
{
    // The main window as wide as the screen and as tall as leaves the other program room below it: each
    // window stays where its roads click.
    main->showNormal();
    main->setGeometry(0, 0, 1270, 800);
    letEventsRun();
}

// Defined here because the header only declares AnotherProgram, and the unique_ptr needs the
// complete type to delete it.
KeyboardRoadsTest::~KeyboardRoadsTest() = default;

void KeyboardRoadsTest::SetUp()
{
    // Without a real display the test is skipped, not failed, and its body does not run.
    if (const QString missing = realDisplayMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
}

QMainWindow& KeyboardRoadsTest::mainWindow()
{
    return *main;
}

AnotherProgram& KeyboardRoadsTest::anotherProgram()
{
    if (!m_program)
        m_program = std::make_unique<AnotherProgram>();
    return *m_program;
}

void KeyboardRoadsTest::chooseEntry(const char* controlName)
{
    QAction* entry = main->menuEntry(QString::fromLatin1(controlName));
    // A failed assertion returns from this method only; the calling test goes on unless it checks
    // for the failure.
    ASSERT_NE(entry, nullptr) << controlName;
    choose(*entry);
}

QString KeyboardRoadsTest::addList(const char* type)
{
    const QString code = QString::fromLatin1(type);
    // The first list gets 90001, which for "RE" gives the combo number "RE00090001": the type,
    // then the serial padded with zeros to eight digits.
    const qint32 serial = 90000 + ++m_serial;
    const QString combo = code + QStringLiteral("%1").arg(serial, 8, 10, QLatin1Char('0'));
    db::Database& company = shell::session().dbCompany;
    company.execute(
        QStringLiteral(
            "INSERT INTO [List Headers] ([Type], [Serial Number], [Combo Number], [Title], [ID], [Date], "
            "[Report Class], [Posted Status], [Total Lines], [Posting Message]) "
            "VALUES (?, ?, ?, 'Week 1', ?, ?, 'Food', 0, 2, 'Unposted')"),
        {Value(code), Value(serial), Value(combo), Value(combo), Value(*vb::parseDate(u"3/4/2024"))},
        db::OnRowError::Fail);
    // The value is written as given, not worked out: 3 x 59.6 = 178.8 and 4 x 2 = 8. Change it
    // along with quantity or cost, and keep the header's total of 2 lines equal to the rows here.
    const struct {
        qint32 item;
        const char* name;
        double quantity, cost, value;
    } lines[] = {{90, "Avocados, Hass", 3, 59.6, 178.8}, {85, "Garlic, Peeled", 4, 2, 8}};
    // Raised before each use, so the lines are numbered 10000 and 20000.
    double lineNumber = 0;
    for (const auto& line : lines)
        company.execute(
            QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Name], "
                           "[Item Record Number], [Quantity], [Unit Type], [Unit Cost], [Extended Amt], "
                           "[Logical Field], [Mark Status], [Repost Status]) "
                           "VALUES (?, ?, ?, ?, ?, ?, 'P', ?, ?, 'Y', 'N', 'N')"),
            {Value(code), Value(serial), Value(lineNumber += 10000), Value(QString::fromLatin1(line.name)),
             Value(line.item), Value(line.quantity), Value(line.cost), Value(line.value)},
            db::OnRowError::Fail);
    return combo;
}

Value KeyboardRoadsTest::companyValue(const QString& jetSql, const std::vector<Value>& parameters)
{
    const db::Recordset rows =
        shell::session().dbCompany.openRecordset(jetSql, db::RecordsetType::Snapshot, parameters);
    // Only the first column of the first row is read, so a Null stored there looks the same as no
    // row.
    return rows.eof() ? Value::null() : rows.value(0);
}
