// The search of a code box as the user types: a text that names nothing beeps and puts the pick list's
// rows back on the row of the code the record holds, wherever they stood and whichever rows begin with it. On the sample company's report classes, with Wineries named what Wine begins with.

#include "finders/TypedCode.h"

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "shell/core/Session.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using namespace vesk::finders;
using ui::testing::CallKind;

class TypedCodeTest : public ShellTest {
protected:
    TypedCodeTest() { openSampleCompany(); }
};

TEST_F(TypedCodeTest, TypingThatNamesNothingPutsTheRowsBackOnTheCodeTheBoxHolds)
{
    shell::session().dbCompany.execute(QStringLiteral(
        "INSERT INTO [Report Classes] ([Name], [Description], [Category]) VALUES ('Wineries', 'Aged wines', "
        "'Beverage')"));
    struct Case {
        const char* standingOn; // the row the rows stand on before the key
        const char* code;       // the code the record holds
        const char* typed;
    };
    const Case cases[] = {
        // Wineries is listed first and begins with Wine.
        {"Wine", "Wine", "Winez"},
        {"Wineries", "Wine", "z"},
        {"Food", "Beer", "Beez"},
    };
    const CodeBoxFields fields{QStringLiteral("Description"), QStringLiteral("Name")};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        db::Recordset rows = shell::session().dbCompany.openRecordset(
            QStringLiteral("SELECT * FROM [Report Classes] ORDER BY [Name] DESC"),
            db::RecordsetType::Snapshot);
        rows.findFirst(QStringLiteral("[Name] = '%1'").arg(QString::fromLatin1(c.standingOn)));
        ASSERT_FALSE(rows.noMatch());
        ui.clearCalls();
        followTypedCode(rows, fields, QString::fromLatin1(c.typed), QString::fromLatin1(c.code));
        EXPECT_EQ(rows.value(u"Name").toText(), QString::fromLatin1(c.code));
        ASSERT_EQ(ui.calls().size(), 1u);
        EXPECT_EQ(ui.calls()[0].kind, CallKind::Beep);
    }
}

} // namespace
