// A job at work on the active company keeps it to its end: while a point-of-sale import waits for the
// user to close the report viewer, makes its lists, or a posting runs, the user reaches every window, and
// Make Active on another company, a restore and exiting Vesk are refused in words that name the job and
// the company; the other company gets nothing, and the job's company all its work.

#include <algorithm>
#include <functional>
#include <memory>
#include <variant>

#include <QCheckBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "companies/SetupFixture.h"
#include "companies/frmBackup.h"
#include "companies/frmSetup.h"
#include "listings/frmPrintListings.h"
#include "lists/core/ProcessSetups.h"
#include "lists/frmListMain.h"
#include "lists/frmNewListOptions.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/ReportDocument.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/core/UserEvents.h"
#include "platform/ui/frmProcessProgress.h"
#include "platform/ui/harness/WindowDriver.h"
#include "posimport/window/ImportFromPOSRun.h"
#include "shell/EveryWindow.h"
#include "shell/WindowOpener.h"
#include "shell/frmMainMenuMDI.h"
#include "shell/frmReportViewer.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using ui::Answer;
using ui::testing::control;
using ui::testing::letEventsRun;

// The user at the keyboard while a job lets events run: each time events run, the user acts once the
// moment `ready` holds.
class UserMeanwhile {
public:
    UserMeanwhile(std::function<bool()> ready, std::function<void()> act)
        : m_ready(std::move(ready)), m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (m_acted || !m_ready())
                return;
            m_acted = true;
            m_act();
        });
        m_timer.start(0);
    }
    bool acted() const { return m_acted; }

private:
    std::function<bool()> m_ready;
    std::function<void()> m_act;
    QTimer m_timer;
    bool m_acted = false;
};

// The program's main window started on the sample company, every window registered as at start, and a
// second company "Cafe Nord" in a folder of its own (a copy of the sample company).
class CompanyJobTest : public ShellTest {
protected:
    CompanyJobTest()
    {
        everywindow::registerEveryWindow();
        cafeNordFile = QDir(m_dir.path()).filePath(QStringLiteral("Cafe Nord")) + QStringLiteral("/vesk.mdb");
        QDir().mkpath(QFileInfo(cafeNordFile).absolutePath());
        EXPECT_TRUE(QFile::copy(path(QStringLiteral("vesk.mdb")), cafeNordFile));
        onSystem(
            QStringLiteral("INSERT INTO [User's Companies] ([Company Name], [Data Path], [Active], [Lines "
                           "Per Page - 10 CPI], [Lines Per Page - 12 CPI]) VALUES ('Cafe Nord', '%1', 0, "
                           "4, 4)")
                .arg(QFileInfo(cafeNordFile).absolutePath() + u'/'));
        cafeNordBefore = cafeNordContent();
        main = std::make_unique<shell::frmMainMenuMDI>(programFolder());
        main->show();
        main->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(main.get()));
        EXPECT_TRUE(main->startUp());
        letEventsRun();
        ui.clearCalls();
    }
    ~CompanyJobTest() override
    {
        main->workspace().unloadAll(ui::UnloadMode::Code);
        letEventsRun();
        EXPECT_EQ(ui.hourglassDepth(), 0) << "the hourglass was left up";
    }

    void choose(const char* entry)
    {
        main->menuEntry(QString::fromLatin1(entry))->trigger();
        letEventsRun();
    }
    static void press(QWidget& window, const char* button, int index = -1)
    {
        const QString name = QString::fromLatin1(button);
        ui::testing::click(index < 0 ? control<QPushButton>(window, name)
                                     : control<QPushButton>(window, name, index));
        letEventsRun();
    }

    // Setup > User's Companies, with Cafe Nord chosen in its finder, ready for Make Active.
    companies::frmSetup& setupOnCafeNord()
    {
        choose("mnuSetup_Companies");
        companies::frmSetup& setup = companies::frmSetup::instance();
        takeCompanyIn(setup, QStringLiteral("Cafe Nord"));
        return setup;
    }
    // The user brings the setup window to the front and clicks Make Active, the refusal answered.
    void makeActive(companies::frmSetup& setup)
    {
        ui.answerMessage(Answer::OK);
        setup.Show();
        ui::testing::click(control<QPushButton>(setup, QStringLiteral("cmdUsersMakeCurrent")));
    }

    // What Cafe Nord's file holds of lists and activity: a job of the sample company's must leave it so.
    QString cafeNordContent() const
    {
        db::Database file = db::Database::open(cafeNordFile);
        QStringList counts;
        for (const char* table : {"List Headers", "List Bodies", "Activity File", "POS Import Data"})
            counts << QString::fromLatin1(table) + u' ' +
                          file.openRecordset(
                                  QStringLiteral("SELECT Count(*) FROM [%1]").arg(QLatin1StringView(table)),
                                  db::RecordsetType::Snapshot)
                              .value(0)
                              .toText();
        return counts.join(QStringLiteral(", "));
    }
    qint32 companyCount(const QString& jetSql)
    {
        return session.dbCompany.openRecordset(jetSql, db::RecordsetType::Snapshot).value(0).toLong();
    }
    // The sample company is still the active one, in the session and on the status bar.
    void expectSampleCompanyActive()
    {
        EXPECT_EQ(QFileInfo(session.dbCompany.name()).canonicalFilePath(),
                  QFileInfo(path(QStringLiteral("vesk.mdb"))).canonicalFilePath());
        EXPECT_EQ(session.strCompanyName, QStringLiteral("Vesk Demo Company"));
        EXPECT_EQ(main->lblUsersActive(1)->text(), QStringLiteral("Vesk Demo Company"));
    }

    // An import setup of the sample company that makes lists from the link "UNIV", whose folder holds
    // three days of sales; with both troubleshooting listings when `listings`.
    qint32 importSetup(bool listings)
    {
        const QString folder = path(QStringLiteral("exports")) + u'/';
        QDir().mkpath(folder);
        QFile file(folder + QStringLiteral("vkpos1.txt"));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("3/5/2012,,,101,4,11,44\n3/6/2012,,,102,1,13,13\n3/7/2012,,,103,2,12,24\n");
        file.close();
        db::Database& company = session.dbCompany;
        company.execute(
            QStringLiteral("UPDATE [POS Register Types] SET [Module] = 'Vesk Text (.txt) Import Format', "
                           "[Input Path 32] = ?, [Setting 1] = '*' WHERE [Register Type] = 'UNIV'"),
            {Value(folder)});
        company.execute(
            QStringLiteral("INSERT INTO [General Setups] ([Setup], [Type], [Process], N1, N2, N3, "
                           "N10, [Options Set]) VALUES ('Import sales', 'Process', 28, -1, ?, ?, 0, "
                           "-1)"),
            {Value(listings ? -1.0 : 0.0), Value(listings ? -1.0 : 0.0)});
        const qint32 number = companyCount(QStringLiteral("SELECT Max([Number]) FROM [General Setups]"));
        company.execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, 'UNIV')"),
                        {Value(QStringLiteral("POSImport %1").arg(number))});
        return number;
    }
    // The import's window, opened on the setup as the list window's options button opens it.
    ui::Form& importWindow(qint32 setup)
    {
        ui::Form& window = shell::loadForm(QStringLiteral("frmImportFromPOS"));
        window.setTag(QString::number(setup));
        window.Show();
        letEventsRun();
        return window;
    }
    qint32 salesLists()
    {
        return companyCount(QStringLiteral("SELECT Count(*) FROM [List Headers] WHERE [Type] = 'SS'"));
    }

    // The titles and texts of the messages shown since `from`.
    QStringList messagesSince(std::size_t from) const
    {
        QStringList shown;
        for (std::size_t at = from; at < ui.messages().size(); ++at)
            shown << ui.messages()[at].title + QStringLiteral(" | ") + ui.messages()[at].text;
        return shown;
    }

    // The texts of the report the viewer shows, line by line.
    static QStringList viewerLines()
    {
        QStringList lines;
        for (const ui::ReportBlock& block :
             shell::frmReportViewer::instance().reportControl().document().blocks())
            if (const auto* paragraph = std::get_if<ui::ReportParagraph>(&block))
                lines << paragraph->text;
        return lines;
    }
    // The link listing in the viewer, which the import waits for the user to close.
    static bool waitsForTheViewer()
    {
        const ui::frmProcessProgress* progress = ui::frmProcessProgress::loadedInstance();
        const shell::frmReportViewer* viewer = shell::frmReportViewer::loadedInstance();
        return progress && progress->isStopHidden() && viewer && !viewer->isUnloading();
    }
    static void closeTheViewer() { shell::frmReportViewer::instance().Unload(ui::UnloadMode::ControlMenu); }

    // The user clicks Execute in the import's window, both listings asked for, the program's event loop
    // running; while the import waits for the viewer the user does `meanwhile`, answering its messages,
    // and then closes the viewer. The messages shown, the import's answered with OK.
    QStringList importWhileTheUser(ui::Form& window, const std::function<void()>& meanwhile)
    {
        const std::size_t before = ui.messages().size();
        UserMeanwhile user(waitsForTheViewer, [&] {
            meanwhile();
            closeTheViewer();
        });
        for (int answer = 0; answer < importMessages; ++answer)
            ui.answerMessage(Answer::OK);
        QEventLoop program;
        QTimer::singleShot(0, [&] {
            ui::testing::click(control<QPushButton>(window, QStringLiteral("cmdExecute")));
            program.quit();
        });
        program.exec();
        EXPECT_TRUE(user.acted());
        return messagesSince(before);
    }
    // The end of each listing ("23 item links will be listed.") and of the import.
    static constexpr int importMessages = 3;

    // The import run on `setup` with no listings, its progress letting events run as a long import's
    // does every 150 ms; while it makes its lists the user does `meanwhile`, answering its messages. The
    // messages shown, the import's end answered with OK.
    QStringList importMakingListsWhileTheUser(qint32 setup, const std::function<void()>& meanwhile)
    {
        const std::size_t before = ui.messages().size();
        qint64 clock = 0;
        ui::WindowProgress progress([&] { return clock += ui::WindowProgress::eventInterval; });
        UserMeanwhile user(
            [] {
                const ui::frmProcessProgress* shown = ui::frmProcessProgress::loadedInstance();
                return shown && shown->line(0).startsWith(QStringLiteral("Creating List #"));
            },
            meanwhile);
        ui.answerMessage(Answer::OK);
        posimport::RunImportFromPOS(session.dbCompany, setup, progress);
        EXPECT_TRUE(user.acted());
        return messagesSince(before);
    }

    QString cafeNordFile;
    QString cafeNordBefore;
    std::unique_ptr<shell::frmMainMenuMDI> main;
};

const QString waitingImport = QStringLiteral(
    "Vesk is still importing sales into 'Vesk Demo Company', and waits for you to close the report viewer "
    "that shows the Item POS Link Listing: wait until it ends, then %1.");

// While the import waits for the user to close the link listing, the user makes Cafe Nord active, closes
// the main window and chooses Exit: each is refused, Exit before it asks whether to exit; the viewer says
// what the import waits for, and once the user has closed it the import makes its three lists in the
// sample company and says so.
TEST_F(CompanyJobTest, WhileTheImportWaitsForTheViewerAnotherCompanyIsNotMadeActiveNorVeskClosed)
{
    companies::frmSetup& setupWindow = setupOnCafeNord();
    QString note;
    const QStringList shown = importWhileTheUser(importWindow(importSetup(true)), [&] {
        note = shell::frmReportViewer::instance().note();
        makeActive(setupWindow);
        ui.answerMessage(Answer::OK);
        main->close();
        ui.answerMessage(Answer::OK);
        main->menuEntry(QStringLiteral("mnuExit"))->trigger();
    });

    EXPECT_EQ(note,
              QStringLiteral(
                  "Close this viewer to see the POS Import Record Listing: the import waits until then."));
    EXPECT_TRUE(shown.contains(QStringLiteral("Work in Progress | ") +
                               waitingImport.arg(QStringLiteral("make 'Cafe Nord' active"))))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(
        shown.count(QStringLiteral("Work in Progress | ") + waitingImport.arg(QStringLiteral("exit Vesk"))),
        2)
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown.back(), QStringLiteral("POS Import Process Complete | 3 lists were created."));
    EXPECT_TRUE(main->isVisible());
    expectSampleCompanyActive();
    EXPECT_EQ(salesLists(), 3);
    EXPECT_EQ(cafeNordContent(), cafeNordBefore);
}

// While the import waits for the viewer the user closes the import's window with its close box: the
// window goes, and the import goes on to its end in its company, once the viewer is closed, and says so.
TEST_F(CompanyJobTest, TheImportsWindowClosedWhileItWaitsGoesAndTheImportEndsInItsCompany)
{
    ui::Form& window = importWindow(importSetup(true));
    const QPointer<ui::Form> importing(&window);
    const QStringList shown = importWhileTheUser(window, [&] { window.subWindow()->close(); });

    EXPECT_EQ(shown.size(), importMessages) << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown.back(), QStringLiteral("POS Import Process Complete | 3 lists were created."));
    EXPECT_EQ(salesLists(), 3);
    letEventsRun();
    EXPECT_TRUE(importing.isNull());
}

// While the import makes its lists, its progress letting events run as a long import's does every
// 150 ms, the user makes Cafe Nord active: refused, and every list is made whole in the sample company.
TEST_F(CompanyJobTest, WhileTheImportMakesItsListsAnotherCompanyIsNotMadeActive)
{
    const qint32 setup = importSetup(false);
    companies::frmSetup& setupWindow = setupOnCafeNord();
    EXPECT_EQ(importMakingListsWhileTheUser(setup, [&] { makeActive(setupWindow); }),
              (QStringList{QStringLiteral("Work in Progress | Vesk is still importing sales into 'Vesk Demo "
                                          "Company': wait until it ends, then make 'Cafe Nord' active."),
                           QStringLiteral("POS Import Process Complete | 3 lists were created.")}));
    expectSampleCompanyActive();
    EXPECT_EQ(salesLists(), 3);
    EXPECT_EQ(companyCount(QStringLiteral("SELECT Count(*) FROM [List Bodies] WHERE [Type] = 'SS'")), 3);
    EXPECT_EQ(cafeNordContent(), cafeNordBefore);
}

// The import's wait for the viewer is a job within the import: once the user has closed the viewer the
// import still holds the company, and Make Active chosen while it then shows its record listing and
// makes its lists is refused in words naming the import, no longer its wait.
TEST_F(CompanyJobTest, AfterTheWaitForTheViewerTheImportStillKeepsItsCompany)
{
    const qint32 setup = importSetup(true);
    companies::frmSetup& setupWindow = setupOnCafeNord();
    const std::size_t before = ui.messages().size();
    UserMeanwhile closer(waitsForTheViewer, closeTheViewer);
    UserMeanwhile user(
        [&] {
            return closer.acted() && shell::frmReportViewer::loadedInstance() &&
                   viewerLines().filter(QStringLiteral("POS Import Record Listing")).size() > 0;
        },
        [&] { makeActive(setupWindow); });
    for (int answer = 0; answer < importMessages; ++answer)
        ui.answerMessage(Answer::OK);
    qint64 clock = 0;
    ui::WindowProgress progress([&] { return clock += ui::WindowProgress::eventInterval; });
    posimport::RunImportFromPOS(session.dbCompany, setup, progress);

    ASSERT_TRUE(user.acted());
    const QStringList shown = messagesSince(before);
    EXPECT_TRUE(
        shown.contains(QStringLiteral("Work in Progress | Vesk is still importing sales into 'Vesk Demo "
                                      "Company': wait until it ends, then make 'Cafe Nord' active.")))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown.back(), QStringLiteral("POS Import Process Complete | 3 lists were created."));
    expectSampleCompanyActive();
    EXPECT_EQ(salesLists(), 3);
    EXPECT_EQ(cafeNordContent(), cafeNordBefore);
}

// A stock count made and filled through the windows and posted from the list window: while the posting
// runs the user makes Cafe Nord active, which is refused, and the count's records are the sample
// company's.
TEST_F(CompanyJobTest, WhileAListIsPostedAnotherCompanyIsNotMadeActive)
{
    companies::frmSetup& setupWindow = setupOnCafeNord();
    ui.answerMessage(Answer::Yes);
    choose("mnuLists_Enter(0)");
    ui.answerMessage(Answer::OK);
    press(lists::frmNewListOptions::instance(), "cmdExecute");
    lists::frmListMain& list = lists::frmListMain::instance();
    ui::testing::chooseTab(control<ui::TabStrip>(list, QStringLiteral("VSIndexMain")), 1);
    letEventsRun();
    for (const char* box : {"chkSelectFullRange", "chkAllReportClasses"})
        ui::testing::click(control<QCheckBox>(list, QString::fromLatin1(box)));
    ui.answerMessage(Answer::OK);
    press(list, "cmdInsertNewLines");
    ui::testing::chooseTab(control<ui::TabStrip>(list, QStringLiteral("VSIndexMain")), 2);
    letEventsRun();
    const qint32 lines =
        companyCount(QStringLiteral("SELECT Count(*) FROM [List Bodies] WHERE [Type] = 'OH'"));
    ASSERT_GT(lines, 1);

    const std::size_t before = ui.messages().size();
    UserMeanwhile user([] { return ui::frmProcessProgress::loadedInstance() != nullptr; },
                       [&] { makeActive(setupWindow); });
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    press(list, "cmdPost", 0);
    ASSERT_TRUE(user.acted());

    const QStringList shown = messagesSince(before);
    ASSERT_EQ(shown.size(), 3) << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown[1],
              QStringLiteral("Work in Progress | Vesk is still posting a list in 'Vesk Demo Company': "
                             "wait until it ends, then make 'Cafe Nord' active."));
    EXPECT_EQ(shown[2], QStringLiteral("List Posting Complete | 1 list posted."));
    expectSampleCompanyActive();
    EXPECT_EQ(companyCount(QStringLiteral("SELECT Count(*) FROM [Activity File] WHERE [Type] = 'OH'")),
              lines);
    EXPECT_EQ(cafeNordContent(), cafeNordBefore);
}

// While the import waits for the viewer the user opens the backup window, which leaves the import's
// windows open, and asks for a restore: refused, and the import goes on to its end once the viewer is
// closed.
TEST_F(CompanyJobTest, WhileTheImportWaitsForTheViewerNoRestoreReplacesTheCompany)
{
    ui::Form& window = importWindow(importSetup(true));
    const QPointer<ui::Form> importing(&window);
    bool windowsKept = false;
    const QStringList shown = importWhileTheUser(window, [&] {
        choose("mnuFiles_Backup");
        companies::frmBackup& backup = companies::frmBackup::instance();
        windowsKept = importing && !importing->isUnloading() && waitsForTheViewer();
        ui::testing::chooseEntry(control<ui::ComboBox>(backup, QStringLiteral("cbo"), 0), 1);
        ui.answerMessage(Answer::OK);
        press(backup, "cmdExecute");
    });

    EXPECT_TRUE(windowsKept) << "the backup window closed the import's windows";
    EXPECT_TRUE(shown.contains(QStringLiteral("Work in Progress | ") +
                               waitingImport.arg(QStringLiteral("restore the files"))))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown.back(), QStringLiteral("POS Import Process Complete | 3 lists were created."));
    expectSampleCompanyActive();
    EXPECT_EQ(salesLists(), 3);
}

// A second job the user starts on the company while the import waits for the viewer: what it is called
// in the refusal ("then start ..."), and how the user starts it.
class SecondJobTest;
struct SecondJob {
    const char* name;
    const char* then;
    std::function<void(SecondJobTest&, ui::Form& importing)> start;
};

class SecondJobTest : public CompanyJobTest, public ::testing::WithParamInterface<SecondJob> {
public:
    using CompanyJobTest::choose;
    using CompanyJobTest::press;
};

// While the import waits for the viewer the user starts a second job on the company: refused before it
// asks for a file, the viewer keeps the link listing the import waits on, no file name is left pending
// in it for its next report, and it stands in front after the refusal, where the user closes it; the
// import makes its three lists once. Run again, the import would read the same sales a second time. A
// viewer a second job waits on (events let run inside the import's own wait) is closed as the user would
// close it, so that such a job fails the test rather than hangs it.
TEST_P(SecondJobTest, IsRefusedWhileTheImportWaitsForTheViewer)
{
    ui::Form& window = importWindow(importSetup(true));
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (ui::userEventsDepth() > 1 && waitsForTheViewer())
            closeTheViewer();
    });
    closer.start(0);
    QStringList linkListing;
    QStringList viewerAfter;
    QString pendingFile;
    bool viewerInFront = false;
    bool askedForAFile = false;
    const QStringList shown = importWhileTheUser(window, [&] {
        linkListing = viewerLines();
        const std::size_t asked = ui.calls().size();
        ui.answerMessage(Answer::OK);
        GetParam().start(*this, window);
        viewerAfter = viewerLines();
        shell::frmReportViewer& viewer = shell::frmReportViewer::instance();
        pendingFile = viewer.reportControl().exportFile();
        askedForAFile = std::any_of(
            ui.calls().begin() + std::ptrdiff_t(asked), ui.calls().end(),
            [](const ui::testing::UiCall& call) { return call.kind == ui::testing::CallKind::FileSave; });
        viewerInFront = main->workspace().activeForm() == &viewer;
    });

    EXPECT_EQ(shown.size(), importMessages + 1) << shown.join(u'\n').toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("Work in Progress | ") +
                               waitingImport.arg(QString::fromLatin1(GetParam().then))))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(viewerAfter, linkListing) << "the second job replaced the link listing in the viewer";
    EXPECT_FALSE(askedForAFile) << "the refused job asked for its file first";
    EXPECT_TRUE(pendingFile.isEmpty())
        << "the next report in the viewer would be written to " << pendingFile.toStdString();
    EXPECT_TRUE(viewerInFront) << "the viewer the import waits on stayed behind";
    EXPECT_EQ(shown.back(), QStringLiteral("POS Import Process Complete | 3 lists were created."));
    EXPECT_EQ(salesLists(), 3);
}

INSTANTIATE_TEST_SUITE_P(
    CompanyJobTest, SecondJobTest,
    ::testing::Values(
        SecondJob{"TheImportRunAgain", "start importing sales into 'Vesk Demo Company'",
                  [](SecondJobTest&, ui::Form& importing) {
                      importing.Show();
                      ui::testing::click(control<QPushButton>(importing, QStringLiteral("cmdExecute")));
                  }},
        SecondJob{"AnItemListing", "start printing a listing of 'Vesk Demo Company'",
                  [](SecondJobTest& test, ui::Form&) {
                      test.choose("mnuReports_Listings");
                      SecondJobTest::press(listings::frmPrintListings::instance(), "cmdStartProcess");
                  }},
        SecondJob{"AnOtherFilesListing", "start printing a listing of 'Vesk Demo Company'",
                  [](SecondJobTest& test, ui::Form&) {
                      test.choose("mnuReports_Listings");
                      listings::frmPrintListings& listings = listings::frmPrintListings::instance();
                      ui::testing::chooseTab(control<ui::TabStrip>(listings, QStringLiteral("VSIndex")), 2);
                      letEventsRun();
                      SecondJobTest::press(listings, "cmdStartProcess");
                  }},
        SecondJob{"ListsPrintedToAFile", "start printing lists of 'Vesk Demo Company'",
                  [](SecondJobTest&, ui::Form&) {
                      ui::Form& options = shell::loadForm(QStringLiteral("frmListPrintOptions"));
                      options.setTag(QString::number(
                          lists::FindOrCreateImmediateSetup(shell::session().dbCompany,
                                                            QStringLiteral("List Print Immediate"))
                              .value(u"Number")
                              .toLong()));
                      options.Show();
                      letEventsRun();
                      ui::testing::chooseEntry(
                          control<ui::ComboBox>(options, QStringLiteral("cboOutputType")), 2);
                      SecondJobTest::press(options, "cmdExecute");
                  }}),
    [](const ::testing::TestParamInfo<SecondJob>& info) { return std::string(info.param.name); });

// Window > Close All chosen while the import waits for the viewer: refused, the import's windows stay,
// and the import ends in its company and says so.
TEST_F(CompanyJobTest, WhileTheImportWorksCloseAllLeavesItsWindows)
{
    ui::Form& window = importWindow(importSetup(true));
    const QPointer<ui::Form> importing(&window);
    bool progressKept = false;
    const QStringList shown = importWhileTheUser(window, [&] {
        ui.answerMessage(Answer::OK);
        choose("mnu_Close_All");
        progressKept = ui::frmProcessProgress::loadedInstance() && waitsForTheViewer() && importing &&
                       !importing->isUnloading();
    });

    EXPECT_TRUE(progressKept) << "Close All closed the import's windows";
    EXPECT_TRUE(shown.contains(QStringLiteral("Work in Progress | ") +
                               waitingImport.arg(QStringLiteral("close all windows"))))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(shown.back(), QStringLiteral("POS Import Process Complete | 3 lists were created."));
    EXPECT_EQ(salesLists(), 3);
}

// Window > Close All chosen while the import makes its lists: refused, its progress window stays, and the
// import ends in its company and says so.
TEST_F(CompanyJobTest, WhileTheImportMakesItsListsCloseAllLeavesItsProgressWindow)
{
    bool progressKept = false;
    const QStringList shown = importMakingListsWhileTheUser(importSetup(false), [&] {
        ui.answerMessage(Answer::OK);
        choose("mnu_Close_All");
        progressKept = ui::frmProcessProgress::loadedInstance() != nullptr;
    });

    EXPECT_TRUE(progressKept) << "Close All closed the import's progress window";
    EXPECT_EQ(shown,
              (QStringList{QStringLiteral("Work in Progress | Vesk is still importing sales into 'Vesk Demo "
                                          "Company': wait until it ends, then close all windows."),
                           QStringLiteral("POS Import Process Complete | 3 lists were created.")}));
    EXPECT_EQ(salesLists(), 3);
    EXPECT_EQ(companyCount(QStringLiteral("SELECT Count(*) FROM [List Bodies] WHERE [Type] = 'SS'")), 3);
}

} // namespace
