// A saved point-of-sale import run from the list window's Process Setups tab.

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "lists/frmListMain.h"
#include "platform/db/Recordset.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/QtServices.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posimport/ImportPOSSales.h"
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

// The closing box as the program shows it: what it says, its height and that of the screen it is on.
struct ShownBox {
    QString text;
    QString details;
    int height = 0;
    int screenHeight = 0;
};

// A month and a year of daily files whose last lines have no line end, each told in the closing box:
// the box tells them in one line and lists them in its details, and stays within the screen's height.
TEST_F(ImportFromPOSRunTest, TheClosingBoxOfManyFilesFitsTheScreen)
{
    company().execute(QStringLiteral("INSERT INTO [General Setups] ([Type], [Process], N1, N10) VALUES "
                                     "('Process', 28, -1, 0)"));
    const qint32 setup = company()
                             .openRecordset(QStringLiteral("SELECT Max([Number]) FROM [General Setups]"))
                             .value(0)
                             .toLong();
    company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, 'UNIV')"),
                      {Value(QStringLiteral("POSImport %1").arg(setup))});
    for (const int files : {31, 365}) {
        SCOPED_TRACE(files);
        const QString folder = path(QStringLiteral("exports%1").arg(files)) + u'/';
        QDir().mkpath(folder);
        for (int file = 1; file <= files; ++file) {
            QFile sales(folder + QStringLiteral("vkpos%1.txt").arg(file, 3, 10, QChar(u'0')));
            ASSERT_TRUE(sales.open(QIODevice::WriteOnly));
            sales.write("3/5/2012,,,101,4,11,44");
        }
        company().execute(
            QStringLiteral("UPDATE [POS Register Types] SET [Module] = 'Vesk Text (.txt) Import Format', "
                           "[Input Path 32] = ?, [Setting 1] = '*' WHERE [Register Type] = 'UNIV'"),
            {Value(folder)});

        ShownBox shown;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            shown = {.text = box->text(),
                     .details = box->detailedText(),
                     .height = box->frameGeometry().height(),
                     .screenHeight = box->screen()->availableGeometry().height()};
            box->button(QMessageBox::Ok)->click();
        });
        closer.start(10);
        ui::QtServices qt;
        const ui::ServicesScope scope({.messageBoxes = &qt, .sound = &ui, .pointer = &ui});
        SilentProgress progress;
        EXPECT_EQ(posimport::ImportPOSSales(company(), {.intSetupNumber = setup}, progress).listsCreated, 1);
        closer.stop();

        EXPECT_TRUE(
            shown.text.contains(QStringLiteral("The last lines of %1 POS files had no line end").arg(files)))
            << shown.text.toStdString();
        EXPECT_EQ(shown.details.count(u'\n') + 1, files);
        EXPECT_TRUE(
            shown.details.contains(QStringLiteral("'vkpos%1.txt', line 1").arg(files, 3, 10, QChar(u'0'))));
        EXPECT_GT(shown.height, 0);
        EXPECT_LE(shown.height, shown.screenHeight);
    }
}

} // namespace
