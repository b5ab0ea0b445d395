// A saved point-of-sale import run from the list window's Process Setups tab.

#include <QDir>
#include <QFile>

#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posimport_window/PosImportWindowFixture.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::control;

constexpr int ProcessSetupsTab = 3;

class ImportFromPOSRunTest : public PosImportWindowTest {};

TEST_F(ImportFromPOSRunTest, ASavedSetupImportsTheLinksSalesIntoLists)
{
    const QString folder = path(QStringLiteral("exports")) + u'/';
    QDir().mkpath(folder);
    QFile sales(folder + QStringLiteral("vkpos1.txt"));
    ASSERT_TRUE(sales.open(QIODevice::WriteOnly));
    sales.write("3/5/2012,,,101,4,11,44\n3/6/2012,,,102,1,13,13\n");
    sales.close();
    company().execute(
        QStringLiteral("UPDATE [POS Register Types] SET [Module] = 'Vesk Text (.txt) Import Format', "
                       "[Input Path 32] = ?, [Setting 1] = '*' WHERE [Register Type] = 'UNIV'"),
        {Value(folder)});

    addStockList(QStringLiteral("OH"), 1);
    frmListMain& window = openListWindow(QStringLiteral("OH00000001"));
    ui::testing::chooseTab(control<ui::TabStrip>(window, QStringLiteral("VSIndexMain")), ProcessSetupsTab);
    ui::testing::letEventsRun();
    db::Recordset& setup = control<ui::DataControl>(window, QStringLiteral("datProcess")).recordset();
    const qint32 number = setup.value(u"Number").toLong();
    company().execute(
        QStringLiteral("UPDATE [General Setups] SET [Process] = 28, [Options Set] = True, N1 = -1, "
                       "N2 = 0, N3 = 0, N10 = 0 WHERE [Number] = ?"),
        {Value(number)});
    company().execute(
        QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, '~MARKALL')"),
        {Value(QStringLiteral("POSImport %1").arg(number))});
    control<ui::DataControl>(window, QStringLiteral("datProcess")).refresh();
    ui::testing::letEventsRun();
    ui.clearCalls();

    ui.answerMessage(Answer::OK);
    clickButton(window, "cmdStartProcess");
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("POS Import Process Complete"));
    EXPECT_EQ(ui.messages()[0].text, QStringLiteral("2 lists were created."));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers] WHERE [Type] = 'SS'")).toLong(), 2);
}

} // namespace
