// A saved point-of-sale import run from the list window's Process Setups tab.

#include "posimport/window/ImportFromPOSRun.h"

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
#include "platform/ui/ReportControl.h"
#include "platform/ui/ReportDocument.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/frmProcessProgress.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posimport/ImportPOSSales.h"
#include "posimport_window/PosImportWindowFixture.h"
#include "shell/frmReportViewer.h"

namespace {

using namespace vesk;
using namespace vesk::lists;
using ui::Answer;
using ui::testing::control;

constexpr int ProcessSetupsTab = 3;

class ImportFromPOSRunTest : public PosImportWindowTest {
protected:
    // A setup of the import that makes lists, printing no listing; its number.
    qint32 addImportSetup()
    {
        company().execute(QStringLiteral("INSERT INTO [General Setups] ([Type], [Process], N1, N10) VALUES "
                                         "('Process', 28, -1, 0)"));
        return company()
            .openRecordset(QStringLiteral("SELECT Max([Number]) FROM [General Setups]"))
            .value(0)
            .toLong();
    }

    // The link "UNIV" reads the program's text export from a folder that holds one file of `sales`.
    void readSalesFile(const QByteArray& sales)
    {
        const QString folder = path(QStringLiteral("exports")) + u'/';
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("vkpos1.txt"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(sales);
        file.close();
        company().execute(
            QStringLiteral("UPDATE [POS Register Types] SET [Module] = 'Vesk Text (.txt) Import Format', "
                           "[Input Path 32] = ?, [Setting 1] = '*' WHERE [Register Type] = 'UNIV'"),
            {Value(folder)});
    }
};

TEST_F(ImportFromPOSRunTest, ASavedSetupImportsTheLinksSalesIntoLists)
{
    readSalesFile("3/5/2012,,,101,4,11,44\n3/6/2012,,,102,1,13,13\n");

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

// The title line of the report the viewer shows, its second line (a listing's page begins blank).
QString viewerTitle(shell::frmReportViewer& viewer)
{
    int line = 0;
    for (const ui::ReportBlock& block : viewer.reportControl().document().blocks())
        if (const auto* paragraph = std::get_if<ui::ReportParagraph>(&block); paragraph && line++ == 1)
            return paragraph->text;
    return {};
}

// With both listings asked for, the link listing stays in the viewer, where the user prints or exports
// it, until the user closes it: the record listing waits for that, the progress window saying so, and
// is shown after it.
TEST_F(ImportFromPOSRunTest, TheRecordListingWaitsUntilTheUserHasClosedTheLinkListing)
{
    const qint32 setup = addImportSetup();
    company().execute(
        QStringLiteral("UPDATE [General Setups] SET N1 = 0, N2 = -1, N3 = -1 WHERE [Number] = ?"),
        {Value(setup)});
    company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, 'UNIV')"),
                      {Value(QStringLiteral("POSImport %1").arg(setup))});
    readSalesFile("3/5/2012,,,101,4,11,44\n");

    // The user closes the viewer when the progress window asks for it, after reading what it shows.
    QStringList asked;
    QStringList closed;
    bool hourglassSeen = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        ui::frmProcessProgress* progress = ui::frmProcessProgress::loadedInstance();
        shell::frmReportViewer* viewer = shell::frmReportViewer::loadedInstance();
        if (!progress || !viewer || viewer->isUnloading() || !progress->isStopHidden())
            return;
        asked = {progress->line(0), progress->line(1)};
        hourglassSeen = ui.showsHourglass();
        closed.append(viewerTitle(*viewer));
        viewer->Unload(ui::UnloadMode::ControlMenu);
    });
    user.start(0);
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    posimport::RunImportFromPOS(company(), setup);
    user.stop();

    EXPECT_EQ(asked, (QStringList{QStringLiteral("The Item POS Link Listing is in the report viewer:"),
                                  QStringLiteral("close it to see the POS Import Record Listing.")}));
    EXPECT_FALSE(hourglassSeen) << "the user is asked to act under the normal pointer";
    ASSERT_EQ(closed.size(), 1);
    EXPECT_TRUE(closed[0].startsWith(QStringLiteral("Item POS Link Listing Page 1")))
        << closed[0].toStdString();
    shell::frmReportViewer* viewer = shell::frmReportViewer::loadedInstance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewerTitle(*viewer).startsWith(QStringLiteral("POS Import Record Listing Page 1")))
        << viewerTitle(*viewer).toStdString();
    EXPECT_EQ(ui.messages().size(), 2u);
}

// With both listings asked for and lists to make, the user closes the viewer of the link listing and
// the record listing is shown; the progress window then goes on showing the run: it says which list it
// makes, its stop button is shown, and pressing it stops the import after the list being made.
TEST_F(ImportFromPOSRunTest, AfterTheListingsTheProgressWindowShowsTheListsMadeAndItsStopButtonStopsThem)
{
    const qint32 setup = addImportSetup();
    company().execute(QStringLiteral("UPDATE [General Setups] SET N2 = -1, N3 = -1 WHERE [Number] = ?"),
                      {Value(setup)});
    company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, 'UNIV')"),
                      {Value(QStringLiteral("POSImport %1").arg(setup))});
    readSalesFile("3/5/2012,,,101,4,11,44\n3/6/2012,,,102,1,13,13\n");

    // The user closes the viewer when asked to, then presses the stop button once a list is being made.
    QStringList making;
    bool windowShown = false;
    bool stopShown = false;
    QTimer user;
    QObject::connect(&user, &QTimer::timeout, [&] {
        ui::frmProcessProgress* progress = ui::frmProcessProgress::loadedInstance();
        shell::frmReportViewer* viewer = shell::frmReportViewer::loadedInstance();
        if (!progress || !making.isEmpty())
            return;
        if (progress->isStopHidden() && viewer && !viewer->isUnloading()) {
            viewer->Unload(ui::UnloadMode::ControlMenu);
            return;
        }
        if (!progress->line(0).startsWith(QStringLiteral("Creating List #")))
            return;
        making.append(progress->line(0));
        windowShown = progress->isVisible();
        stopShown = !progress->isStopHidden();
        if (stopShown)
            ui::testing::click(control<QPushButton>(*progress, QStringLiteral("cmdStop")));
    });
    user.start(0);
    for (int answer = 0; answer < 3; ++answer)
        ui.answerMessage(Answer::OK);
    // The import's progress lets events run at every report, as a long import's does every 150 ms.
    qint64 clock = 0;
    ui::WindowProgress progress([&] { return clock += ui::WindowProgress::eventInterval; });
    posimport::RunImportFromPOS(company(), setup, progress);
    user.stop();

    ASSERT_EQ(making.size(), 1) << "no list was seen being made";
    EXPECT_TRUE(windowShown);
    EXPECT_TRUE(stopShown);
    shell::frmReportViewer* viewer = shell::frmReportViewer::loadedInstance();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewerTitle(*viewer).startsWith(QStringLiteral("POS Import Record Listing Page 1")))
        << viewerTitle(*viewer).toStdString();
    ASSERT_FALSE(ui.messages().empty());
    EXPECT_EQ(ui.messages().back().title, QStringLiteral("POS Import Process Interupted"));
    EXPECT_EQ(ui.messages().back().text, QStringLiteral("1 list was created."));
    EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [List Headers] WHERE [Type] = 'SS'")).toLong(), 1);
    EXPECT_FALSE(ui::frmProcessProgress::isLoaded());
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
    const qint32 setup = addImportSetup();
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

// Two links whose files give every kind of notice, each of three files, and matched sales that get no
// line: the closing box's text is taller than the screen, and the box stays inside it, its OK button on
// the screen and its text whole.
TEST_F(ImportFromPOSRunTest, TheClosingBoxOfEveryKindOfNoticeStaysInsideTheScreen)
{
    const qint32 setup = addImportSetup();
    // Item 152, matched by the record number 102, is a proxy item, which sales lists take no line of.
    company().execute(QStringLiteral("UPDATE Items SET [New File Type] = 2, [Member Type] = 'Proxy' WHERE "
                                     "[Record Number] = 152"));
    const auto write = [](const QString& path, const QByteArray& content) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    };
    // The program's text files: a line of NUL bytes, a sale after the last end-of-file mark, a last line
    // without a line end; NUL bytes after the last line.
    const QString texts = path(QStringLiteral("texts")) + u'/';
    QDir().mkpath(texts);
    for (int file = 1; file <= 3; ++file) {
        write(texts + QStringLiteral("vkpos%1.txt").arg(file),
              "3/5/2012,,,101,4,11,44\r\n" + QByteArray(2, '\0') + "\r\n3/5/2012,,,102,2,13,26\r\n\x1a" +
                  "3/5/2012,,,101,1,11,11");
        write(texts + QStringLiteral("vkpos%1.txt").arg(file + 3),
              "3/5/2012,,,101,4,11,44\r\n" + QByteArray(512, '\0'));
    }
    // Sable's detail files: a heading passed over, blanks without a line end after the last line; item 153
    // is linked to their sales.
    const QString sable = path(QStringLiteral("sable")) + u'/';
    QDir().mkpath(sable);
    for (int file = 1; file <= 3; ++file)
        write(sable + QStringLiteral("SABLEDET.D0%1").arg(file),
              "2022 DAILY SALES DETAIL\r\n" + QByteArray("0001").leftJustified(14) + "0315120101" +
                  QByteArray().leftJustified(17) + "00000002500003\r\n     ");
    company().execute(
        QStringLiteral("UPDATE [POS Register Types] SET [Module] = 'Vesk Text (.txt) Import Format', "
                       "[Input Path 32] = ?, [Setting 1] = '*' WHERE [Register Type] = 'UNIV'"),
        {Value(texts)});
    company().execute(
        QStringLiteral("INSERT INTO [POS Register Types] ([Register Type], [Module], [Input Path "
                       "32], [Setting 1], [Report Class]) VALUES ('SABL', 'Sable V. 3.0+', ?, "
                       "'*', 'Not Set')"),
        {Value(sable)});
    company().execute(QStringLiteral("UPDATE Items SET [POS Register Type] = 'SABL', [POS Record Number] = "
                                     "'101' WHERE [Record Number] = 153"));
    for (const char* link : {"UNIV", "SABL"})
        company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                          {Value(QStringLiteral("POSImport %1").arg(setup)), Value(QString::fromUtf8(link))});

    QString text;
    QRect frame;
    QRect screen;
    bool okOnScreen = false;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        frame = box->frameGeometry();
        screen = box->screen()->availableGeometry();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        okOnScreen = ok->isVisible() && screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size()));
        ok->click();
    });
    closer.start(10);
    ui::QtServices qt;
    const ui::ServicesScope scope({.messageBoxes = &qt, .sound = &ui, .pointer = &ui});
    SilentProgress progress;
    EXPECT_EQ(posimport::ImportPOSSales(company(), {.intSetupNumber = setup}, progress).listsCreated, 2);
    closer.stop();

    for (const char* notice :
         {"got no sales list line", "holds no sale and was passed over", "had no line end", "is NUL bytes",
          "ends in 512 NUL bytes", "ends in 5 blanks", "follows its last end-of-file mark"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(notice))) << notice << "\n" << text.toStdString();
    EXPECT_TRUE(screen.contains(frame)) << frame.height() << " of " << screen.height();
    EXPECT_TRUE(okOnScreen);
}

} // namespace
