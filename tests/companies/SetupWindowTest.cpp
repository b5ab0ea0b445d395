// The program setup window: the companies record, its finder, making a company current and the
// program-wide options, driven as the user drives them.
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "HoldingWindow.h"
#include "SetupFixture.h"
#include "companies/CompaniesFinder.h"
#include "companies/frmSetup.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"
#include "support/PlainUser.h"
#include "support/SqliteFiles.h"
#include "support/WriteProtection.h"

namespace {

using namespace vesk;
using namespace vesk::ui::testing;
using vesk::ui::Answer;

class SetupWindowTest : public SetupWindowFixture {
protected:
    // Counts the stored rows through a connection of its own, so the answer comes from the system
    // database and not from what the window shows. The condition is pasted into the SQL as it
    // stands, so text values in it need their own quotes.
    qint64 companies(const QString& where = QStringLiteral("True"))
    {
        db::Database system = db::Database::open(path(QStringLiteral("vesksys.mdb")));
        db::Recordset rows = system.openRecordset(
            QStringLiteral("SELECT Count(*) AS N FROM [User's Companies] WHERE ") + where,
            db::RecordsetType::Snapshot);
        return rows.value(u"N").toLong();
    }
    // The user clicks an option on its caption (the button may be wider than its caption).
    void chooseOption(const char* name, int index)
    {
        // The index picks one button out of the group that shares the name.
        auto& option = control<ui::OptionButton>(window(), QString::fromLatin1(name), index);
        QTest::mouseClick(&option, Qt::LeftButton, {}, QPoint(4, option.height() / 2));
        letEventsRun();
    }
    // With no message shown this gives an empty string, so a missing box fails as an unequal text
    // instead of reading the back of an empty list.
    QString lastMessage() const { return ui.messages().empty() ? QString() : ui.messages().back().text; }
    QString lastTitle() const { return ui.messages().empty() ? QString() : ui.messages().back().title; }
};

// Opening the window on an empty table must itself add the row. One row in all and one active row
// together prove that the added row is the active one.
TEST_F(SetupWindowTest, AnEmptyCompanyTableGetsOneActiveRowShownAsTheActiveCompany)
{
    onSystem(QStringLiteral("DELETE FROM [User's Companies]"));
    open();
    EXPECT_EQ(companies(), 1);
    EXPECT_EQ(companies(QStringLiteral("Active = -1")), 1);
    EXPECT_FALSE(control<QLineEdit>(window(), QStringLiteral("txtUsersDataPath")).isVisible());
}

TEST_F(SetupWindowTest, TheActiveCompanyCannotBeDeletedAndAnotherIsDeletedByItsTrimmedName)
{
    // The stored name keeps its outer spaces, so takeCompany() needs them too, while the question
    // shows 'Cafe Nord' without them.
    addCompany(QStringLiteral("  Cafe Nord  "), QStringLiteral("/nowhere/"));
    open();
    // Answers are queued before the press, because the box opens and takes its answer while the
    // press is still being handled.
    ui.answerMessage(Answer::OK);
    press("cmdDeleteUserCompany");
    EXPECT_EQ(lastTitle(), QStringLiteral("Can't Delete Active Company"));
    EXPECT_EQ(lastMessage(),
              QStringLiteral("You can't delete the active company.  Make another company active "
                             "before deleting this record."));
    EXPECT_EQ(companies(), 2);

    takeCompany(QStringLiteral("  Cafe Nord  "));
    // No must leave both rows in place; only the Yes below brings the count from 2 to 1.
    ui.answerMessage(Answer::No);
    press("cmdDeleteUserCompany");
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Are you sure you want to delete the Cafe Nord?  Note:  This does not "
                             "delete the database for the company, only its name record."));
    EXPECT_EQ(ui.messages().back().defaultButton, ui::DefaultButton::Second);
    EXPECT_EQ(companies(), 2);
    ui.answerMessage(Answer::Yes);
    press("cmdDeleteUserCompany");
    EXPECT_EQ(companies(), 1);
    // The finder's list has to lose the row as well as the table, which leaves the sample company
    // alone in it.
    EXPECT_EQ(window().finder->grdPickList->model()->rowCount(), 1);
}

TEST_F(SetupWindowTest, NewAddsAnInactiveCompanyWithNormalLinesPerPageAndShowsItsFolder)
{
    open();
    // The window opens on the active company, for which the folder controls are hidden. The new
    // row is inactive, so the same button must be visible after the press.
    EXPECT_FALSE(control<QPushButton>(window(), QStringLiteral("cmdUsersDataPathBrowse")).isVisible());
    ui.answerMessage(Answer::Yes);
    press("cmdNewUserCompany");
    EXPECT_EQ(companies(), 2);
    // The new row has no name yet, so it is found by Null. The 4s are positions in the lists of
    // the options tab and not line counts: in the 10 CPI list, position 8 gives 65 lines.
    EXPECT_EQ(companies(QStringLiteral("Active = 0 AND [Lines Per Page - 10 CPI] = 4 AND "
                                       "[Lines Per Page - 12 CPI] = 4 AND [Company Name] Is Null")),
              1);
    EXPECT_TRUE(control<QPushButton>(window(), QStringLiteral("cmdUsersDataPathBrowse")).isVisible());
    EXPECT_TRUE(control<QLineEdit>(window(), QStringLiteral("txtUsersDataPath")).isVisible());
}

TEST_F(SetupWindowTest, TheDataFolderRefusesTheCharactersAFolderMayNotHold)
{
    addCompany(QStringLiteral("Bistro"), QString());
    open();
    takeCompany(QStringLiteral("Bistro"));
    auto& folder = control<QLineEdit>(window(), QStringLiteral("txtUsersDataPath"));
    folder.setFocus();
    struct Case {
        const char* typed;
        const char* kept;
    };
    // The middle case puts one refused character between each two letters: ten of them go and the
    // eleven letters from a to k stay. The outer cases show that slashes, backslashes, a space and
    // the colon of a drive are kept.
    for (const Case& c : {Case{"/data/Cafe Nord/", "/data/Cafe Nord/"},
                          Case{"a\"b'c*d+e,f;g<h=i>j?k", "abcdefghijk"}, Case{"C:\\x\\", "C:\\x\\"}}) {
        SCOPED_TRACE(c.typed);
        replaceText(folder, QString::fromLatin1(c.typed));
        EXPECT_EQ(folder.text(), QString::fromLatin1(c.kept));
    }
}

TEST_F(SetupWindowTest, BrowseTakesTheChosenFolderAndACancelLeavesTheFolderAsItWas)
{
    addCompany(QStringLiteral("Bistro"), QStringLiteral("/data/bistro/"));
    open();
    takeCompany(QStringLiteral("Bistro"));
    // An answer without a folder stands for a cancelled dialog.
    ui.answerFolder(std::nullopt);
    press("cmdUsersDataPathBrowse");
    EXPECT_EQ(shownText("txtUsersDataPath"), QStringLiteral("/data/bistro/"));
    // The dialog gives the folder without a closing slash and the window adds it, because the
    // database's file name is appended directly to the data path.
    ui.answerFolder(QStringLiteral("/srv/vesk/Bistro"));
    press("cmdUsersDataPathBrowse");
    EXPECT_EQ(shownText("txtUsersDataPath"), QStringLiteral("/srv/vesk/Bistro/"));
}

TEST_F(SetupWindowTest, TheFinderTakesACompanyByItsNumberAndViewWidensAndNarrowsIt)
{
    // Nothing stops two companies from sharing a name. Both Twins sort before 'Vesk Demo Company',
    // so they are rows 0 and 1, and row 1 is the one with the folder /two/. Looking the choice up
    // by name could show /one/ instead, which is why takeCompany() is not used here.
    addCompany(QStringLiteral("Twin"), QStringLiteral("/one/"));
    addCompany(QStringLiteral("Twin"), QStringLiteral("/two/"));
    open();
    companies::CompaniesFinder& finder = *window().finder;
    const QAbstractItemModel& rows = *finder.grdPickList->model();
    ASSERT_EQ(rows.rowCount(), 3);
    // The second of the two, by name order then insertion.
    finder.grdPickList->setCurrentIndex(rows.index(1, 0));
    // Column 1 holds the company's number, the value that tells the Twins apart. It is read before
    // the choice and must then be the number the window shows.
    const QString number = rows.index(1, 1).data().toString();
    click(*finder.cmdPickListInsert);
    letEventsRun();
    EXPECT_EQ(shownText("Panel3D2"), number);
    EXPECT_EQ(shownText("txtUsersDataPath"), QStringLiteral("/two/"));

    const int narrow = finder.panelWidthTwips();
    click(*finder.cmdPickListSize);
    // The change in width is checked, not the width itself: 8500 - 1815 = 6685 twips wider. The
    // second click must take back exactly that much.
    EXPECT_EQ(finder.panelWidthTwips() - narrow, 8500 - 1815);
    click(*finder.cmdPickListSize);
    EXPECT_EQ(finder.panelWidthTwips(), narrow);
}

TEST_F(SetupWindowTest, TheOptionsAreStoredAtOnceAndPutIntoForce)
{
    // Tab 1 holds the options, and the finder is hidden there because these belong to the active
    // company, not to a chosen one.
    open(1);
    EXPECT_FALSE(window().finder->grdPickList->isVisible());
    struct Case {
        int list;
        int position;
        const char* field;
    };
    // A case gives the list's index among the controls of one name, the entry to choose and the
    // field it is stored in. The field holds the entry's position, not the value the entry shows:
    // entry 2 of list 0 is stored as 2 and gives three decimals, '##,##0.000'. Entry 8 of the 10
    // CPI list gives 65 lines and entry 0 of the 12 CPI list gives 68. No save button is pressed,
    // so each field is read right after its choice.
    for (const Case& c : {Case{0, 2, "Quantity Decimal Places"}, Case{4, 8, "Lines Per Page - 10 CPI"},
                          Case{5, 0, "Lines Per Page - 12 CPI"}, Case{3, 0, "HP $ Decimal Places"}}) {
        SCOPED_TRACE(c.field);
        chooseEntry(control<ui::ComboBox>(window(), QStringLiteral("cboNumberFormat"), c.list), c.position);
        letEventsRun();
        EXPECT_EQ(activeCompanyField(QString::fromLatin1(c.field)).toLong(), c.position);
    }
    // The stored positions must also have reached the session's formats without the company being
    // opened again.
    EXPECT_EQ(session.formats.strQuantityFormat, QStringLiteral("##,##0.000"));
    EXPECT_EQ(session.formats.intLinesPerPage10Cpi, 65);
    EXPECT_EQ(session.formats.intLinesPerPage12Cpi, 68);

    // The first field is read once more after the other three were stored, to show that a later
    // choice does not put an older value back.
    EXPECT_EQ(activeCompanyField(QStringLiteral("Quantity Decimal Places")).toLong(), 2);
    // For option buttons the index of the chosen button is the stored value, here 1 and further
    // down 2.
    chooseOption("optLowestCommonUnits", 1);
    EXPECT_TRUE(control<ui::OptionButton>(window(), QStringLiteral("optLowestCommonUnits"), 1).isChecked());
    EXPECT_EQ(session.formats.intLowestCommonUnits, 1);
    EXPECT_EQ(activeCompanyField(QStringLiteral("Lowest Common Units")).toLong(), 1);
    chooseOption("optPriceMethodDisplayed", 2);
    EXPECT_EQ(activeCompanyField(QStringLiteral("Price Method")).toLong(), 2);
}

TEST_F(SetupWindowTest, TheOptionsTabEditsTheActiveCompanyWhateverTheCompaniesTabShowed)
{
    addCompany(QStringLiteral("Aardvark Cafe"), QStringLiteral("/nowhere/"));
    open();
    // The inactive company is put on display first, so an options tab that edited the shown record
    // would change the wrong row.
    takeCompany(QStringLiteral("Aardvark Cafe"));
    chooseTab(*window().VSIndex, 1);
    letEventsRun();
    EXPECT_EQ(shownText("lblUsersActive(1)"), QStringLiteral("Vesk Demo Company"));
    chooseEntry(control<ui::ComboBox>(window(), QStringLiteral("cboNumberFormat"), 2), 3);
    EXPECT_EQ(activeCompanyField(QStringLiteral("Normal $ Decimal Places")).toLong(), 3);
    // addCompany() does not set this field, so the 1 was there without any choice. It must still
    // be 1 while the active company's row now holds 3, which gives the four decimals checked
    // below.
    EXPECT_EQ(companies(QStringLiteral("[Company Name] = 'Aardvark Cafe' AND [Normal $ Decimal Places] = 1")),
              1);
    EXPECT_EQ(session.formats.strMoneyFormat, QStringLiteral("$#,##0.0000"));
}

TEST_F(SetupWindowTest, AMissingFolderIsMadeWithANewCompanyWithoutExampleDataWhichBecomesCurrent)
{
    // The test makes neither Group nor the folder inside it, so the window has to create both
    // levels.
    const QString folder = newFolder(QStringLiteral("Group/Cafe Nord"));
    addCompany(QStringLiteral("Cafe Nord"), QString());
    // These options are set on the new company's row beforehand, so that the session's formats can
    // show whose options are in force after the switch: a stored 3 must come out as four decimals.
    onSystem(QStringLiteral(
        "UPDATE [User's Companies] SET [Quantity Decimal Places] = 3, [Lowest Common Units] = 1 "
        "WHERE [Company Name] = 'Cafe Nord'"));
    open();
    takeCompany(QStringLiteral("Cafe Nord"));
    // The folder is typed without its closing slash. The messages, the session and the stored data
    // path below have it, so the window must add it before using the path.
    typeInto("txtUsersDataPath", folder.chopped(1));
    // The four answers are used up in this order, one for each box. A box more or less would shift
    // the later answers, so the count is asserted before the messages are read by position.
    ui.answerMessage(Answer::Yes); // create the folder and the file
    ui.answerMessage(Answer::No);  // without example data
    ui.answerMessage(Answer::OK);  // created
    ui.answerMessage(Answer::OK);  // current
    press("cmdUsersMakeCurrent");
    ASSERT_EQ(ui.messages().size(), 4u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("Path and File Not Found"));
    EXPECT_EQ(ui.messages()[0].text,
              QStringLiteral("Vesk can't find the '%1' data path and an 'Vesk.MDB' main data "
                             "file.  Do you want to create them now?")
                  .arg(folder));
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("New Data File Option"));
    EXPECT_EQ(ui.messages()[1].defaultButton, ui::DefaultButton::Third);
    EXPECT_EQ(ui.messages()[2].text, QStringLiteral("File Created Successfully"));
    EXPECT_EQ(ui.messages()[3].title, QStringLiteral("Vesk Database Selected Successfully"));
    EXPECT_EQ(ui.messages()[3].text,
              QStringLiteral("'Cafe Nord' in data file '%1vesk.mdb' is now the current Vesk database.")
                  .arg(folder));

    EXPECT_EQ(session.dbCompany.name(), folder + QStringLiteral("vesk.mdb"));
    EXPECT_EQ(session.strCompanyDbFile, folder + QStringLiteral("vesk.mdb"));
    EXPECT_EQ(session.strCompanyName, QStringLiteral("Cafe Nord"));
    EXPECT_EQ(session.formats.strQuantityFormat, QStringLiteral("##,##0.0000"));
    EXPECT_EQ(session.formats.intLowestCommonUnits, 1);
    db::Recordset items =
        session.dbCompany.openRecordset(QStringLiteral("Items"), db::RecordsetType::Snapshot);
    // The new database has the Items table but no rows in it, which is the effect of answering No
    // to example data.
    EXPECT_EQ(items.recordCount(), 0);
    // Exactly one active row means that the sample company lost its mark when Cafe Nord received
    // it.
    EXPECT_EQ(companies(QStringLiteral("Active = -1")), 1);
    EXPECT_EQ(activeCompanyField(QStringLiteral("Company Name")).toText(), QStringLiteral("Cafe Nord"));
    EXPECT_EQ(activeCompanyField(QStringLiteral("Data Path")).toText(), folder);
    EXPECT_EQ(shownText("lblUsersActive(0)"), QStringLiteral("Cafe Nord"));
    EXPECT_FALSE(control<QLineEdit>(window(), QStringLiteral("txtUsersDataPath")).isVisible());
    // The sample company is free again: the previous company was closed once the new one opened.
    db::OpenOptions alone;
    // An exclusive open fails while another connection has the file, so it shows a connection to
    // the old company that was left open.
    alone.exclusive = true;
    EXPECT_NO_THROW(db::Database::open(path(QStringLiteral("vesk.mdb")), alone).close());
}

// Five ways for a switch to fail, run one after another in the same window and session. Each must
// leave the sample company open, current and the only active row, so damage done by one case would
// also show in the next.
TEST_F(SetupWindowTest, AFailedSwitchLeavesThePreviousCompanyOpenAndCurrent)
{
    struct Case {
        const char* name;
        std::vector<Answer> answers;
        const char* lastTitle;
    };
    const QString folder = newFolder(QStringLiteral("Held"));
    QDir().mkpath(folder);
    // A database another program holds for itself.
    QFile::copy(path(QStringLiteral("vesk.mdb")), folder + QStringLiteral("vesk.mdb"));
    db::OpenOptions alone;
    alone.exclusive = true;
    // This connection has to live until the loop is over; without its exclusive hold the company
    // would simply open.
    db::Database held = db::Database::open(folder + QStringLiteral("vesk.mdb"), alone);
    const QString damaged = newFolder(QStringLiteral("Damaged"));
    QDir().mkpath(damaged);
    QFile junk(damaged + QStringLiteral("vesk.mdb"));
    ASSERT_TRUE(junk.open(QIODevice::WriteOnly));
    // A file of 8192 letters is there but is no database, so the window must report it as damaged
    // and not offer to create it.
    junk.write(QByteArray(8192, 'x'));
    junk.close();
    addCompany(QStringLiteral("Held"), folder);
    addCompany(QStringLiteral("Damaged"), damaged);
    addCompany(QStringLiteral("Declined"), newFolder(QStringLiteral("Declined")));
    addCompany(QStringLiteral("Cancelled"), newFolder(QStringLiteral("Cancelled")));
    addCompany(QStringLiteral("Drive"), QStringLiteral("D:\\Data\\"));
    open();
    // Kept for its name, which must be the session's database name after each failed switch.
    const db::Database before = session.dbCompany;
    // The answers are those a case needs up to its last box, and the title is that of the last
    // box. Damaged shows two boxes. Cancelled agrees to create the folder and the file, then backs
    // out at the question about example data. Declined stops at the first question.
    for (const Case& c : {Case{"Held", {Answer::OK}, "Exclusively Opened Database Warning"},
                          Case{"Damaged", {Answer::OK, Answer::OK}, "Corrupted Database or Other Warning"},
                          Case{"Declined", {Answer::No}, "Path and File Not Found"},
                          Case{"Cancelled", {Answer::Yes, Answer::Cancel}, "New Data File Option"},
                          Case{"Drive", {Answer::OK}, "Device Unavailable"}}) {
        SCOPED_TRACE(c.name);
        takeCompany(QString::fromLatin1(c.name));
        for (Answer answer : c.answers)
            ui.answerMessage(answer);
        press("cmdUsersMakeCurrent");
        EXPECT_EQ(lastTitle(), QString::fromLatin1(c.lastTitle));
        EXPECT_EQ(session.dbCompany.name(), before.name());
        EXPECT_TRUE(session.dbCompany.isOpen());
        EXPECT_TRUE(session.rsEntrySettings.isOpen());
        EXPECT_EQ(session.strCompanyName, QStringLiteral("Vesk Demo Company"));
        EXPECT_EQ(activeCompanyField(QStringLiteral("Company Name")).toText(),
                  QStringLiteral("Vesk Demo Company"));
        EXPECT_EQ(companies(QStringLiteral("Active = -1")), 1);
    }
    // Asking for the path again is harmless, as newFolder() makes nothing; the folder would exist
    // only if the window had made it in spite of the No.
    EXPECT_FALSE(QFileInfo::exists(newFolder(QStringLiteral("Declined"))));
}

// A company that Vesk may only read now is named as such when it is to be made active, with why and
// what to do, never as corrupt: its folder or its file may not be written (by the user's rights, or by
// the immutable flag that binds everyone), or it cannot be brought up to date (two report classes that
// the program's text order takes for one). The sample company stays open and active, the company keeps
// its data path and its file every byte; once the file may be written, Make Active takes the company.
TEST_F(SetupWindowTest, ACompanyThatCanOnlyBeReadIsNamedSoAndMadeActiveOnceItMayBeWritten)
{
    // Everything else of the program's may be written by the user it runs as.
    for (const QString& other : {m_dir.path(), programFolder()})
        writeprotection::letEveryoneWriteIn(other);

    struct Case {
        QString name;
        std::optional<ProtectedPlace> place; // none: the file cannot be brought up to date
    };
    // One case for each protected place, and one more without a place for the file that cannot be
    // brought up to date.
    std::vector<Case> cases;
    for (const ProtectedPlace& place : protectedPlaces)
        cases.push_back({QString::fromLatin1(place.name), place});
    cases.push_back({QStringLiteral("a file that cannot be brought up to date"), std::nullopt});
    for (const Case& c : cases) {
        const QString folder = newFolder(c.name);
        QDir().mkpath(folder);
        const QString file = folder + QStringLiteral("vesk.mdb");
        QFile::copy(QDir(templateProgramFolder()).filePath(QStringLiteral("vesk.mdb")), file);
        if (!c.place) {
            db::Database::open(file).execute(
                QStringLiteral("INSERT INTO [Report Classes] (Name, Description) VALUES ('Crème', 'Cream')"),
                db::OnRowError::Fail);
            // Setting the file back to an earlier layout gives the program something to bring up
            // to date, the work that the pair of names then stops.
            sqlitefiles::makeEarlierLayout(file, 1);
            // Plain SQLite's NOCASE folds only ASCII letters, so it takes 'Crème' and 'CRÈME' for
            // two texts where Vesk takes them for one. The indexes are rebuilt under that rule
            // before the second name goes in, so that the insert is judged by it too.
            sqlitefiles::runPlainSqlite(
                file, "REINDEX NOCASE; INSERT INTO [Report Classes] (Name, Description) VALUES ('CRÈME', "
                      "'Cream');");
        }
        addCompany(c.name, folder);
    }
    open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        const QString folder = newFolder(c.name);
        const QString file = folder + QStringLiteral("vesk.mdb");
        // Read before the protection is set up, to be compared with the file after the refused
        // switch.
        const QByteArray before = sqlitefiles::fileBytes(file);
        // Forgets the messages of the case before, so that the count of one below is for this
        // switch alone.
        ui.clearCalls();
        takeCompany(c.name);
        {
            // The protection and the change of user last for this block only. They end in reverse
            // order, so the original user is back before the protection is lifted, and the checks
            // after the block run with neither in force.
            std::optional<writeprotection::ProtectedCompanyFile> protection;
            if (c.place) {
                protection.emplace(*c.place, folder, file);
                // Where the protection does not take hold the company could be written, so there
                // is nothing to test, and the skip ends the whole test, not just this case.
                if (!protection->holds())
                    GTEST_SKIP() << "this user may write anything, and the file system has no immutable flag";
            }
            const plainuser::AsPlainUser user(c.place && c.place->byRights);
            ui.answerMessage(Answer::OK);
            press("cmdUsersMakeCurrent");
        }
        const QString shownFile = QDir::toNativeSeparators(file);
        QString why;
        // The expected reason follows the kind of case. For a protected folder the message gives
        // the folder without its closing slash, which cleanPath() removes, while the data path in
        // the same message keeps it.
        if (!c.place)
            why =
                QStringLiteral("The file '%1' cannot be brought up to date: its table 'Report Classes' holds "
                               "'Crème' and 'CRÈME' in the field 'Name', which are the same text to Vesk "
                               "where each may be there only once.  Vesk reads the file but does not write "
                               "it until all but one of them are changed.")
                    .arg(shownFile);
        else if (c.place->folderProtected)
            why = QStringLiteral("Vesk cannot write in the folder '%1' that holds '%2'.")
                      .arg(QDir::toNativeSeparators(QDir::cleanPath(folder)), shownFile);
        else
            why = QStringLiteral("Vesk cannot write to the file '%1'.").arg(shownFile);
        // A single box means that neither a report of damage nor one of success came with the
        // warning.
        ASSERT_EQ(ui.messages().size(), 1u) << lastTitle().toStdString();
        EXPECT_EQ(lastTitle(), QStringLiteral("Read-Only Database Warning"));
        EXPECT_EQ(lastMessage().toStdString(),
                  QStringLiteral("The Vesk.mdb file for '%1' in data path '%2' can only be read, so Vesk "
                                 "cannot make it active, and 'Vesk Demo Company' stays the active company; "
                                 "the file and the data path stay as they are.  %3  Once Vesk may write the "
                                 "file, make '%1' the active company by selecting 'Setup > User's "
                                 "Companies' and 'Make Active'.")
                      .arg(c.name, folder, why)
                      .toStdString());
        EXPECT_EQ(ui.messages().back().icon, ui::Icon::Exclamation);
        EXPECT_EQ(session.dbCompany.name(), path(QStringLiteral("vesk.mdb")));
        EXPECT_EQ(session.strCompanyName, QStringLiteral("Vesk Demo Company"));
        EXPECT_EQ(activeCompanyField(QStringLiteral("Company Name")).toText(),
                  QStringLiteral("Vesk Demo Company"));
        EXPECT_EQ(companies(QStringLiteral("Active = -1")), 1);
        EXPECT_EQ(
            companies(QStringLiteral("[Company Name] = '%1' AND [Data Path] = '%2'").arg(c.name, folder)), 1);
        EXPECT_EQ(sqlitefiles::fileBytes(file), before);
        // Lifting a protection does not change the two names in this file, so the second half is
        // for the protected places only.
        if (!c.place)
            continue;

        // The folder and the file may be written again: the company is taken, and given back.
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        // The window still shows the refused company, so Make Active can be pressed again without
        // choosing it anew.
        press("cmdUsersMakeCurrent");
        EXPECT_EQ(lastTitle(), QStringLiteral("Vesk Database Selected Successfully"));
        EXPECT_EQ(session.dbCompany.name(), file);
        EXPECT_EQ(activeCompanyField(QStringLiteral("Company Name")).toText(), c.name);
        // The next case expects the sample company to be active, so it is made active again. That
        // is asserted, because otherwise the later cases would fail for the wrong reason.
        takeCompany(QStringLiteral("Vesk Demo Company"));
        ui.answerMessage(Answer::OK);
        press("cmdUsersMakeCurrent");
        ASSERT_EQ(session.dbCompany.name(), path(QStringLiteral("vesk.mdb")));
    }
}

TEST_F(SetupWindowTest, AWindowThatStaysOpenStopsTheSwitch)
{
    const QString folder = newFolder(QStringLiteral("Other"));
    QDir().mkpath(folder);
    QFile::copy(path(QStringLiteral("vesk.mdb")), folder + QStringLiteral("vesk.mdb"));
    addCompany(QStringLiteral("Other"), folder);
    // The open window must be able to stop the switch although the other company's folder and
    // database are in order.
    frmHolding::instance().Show();
    open();
    takeCompany(QStringLiteral("Other"));
    ui.answerMessage(Answer::OK);
    press("cmdUsersMakeCurrent");
    EXPECT_EQ(lastTitle(), QStringLiteral("Close the Other Windows"));
    EXPECT_EQ(session.dbCompany.name(), path(QStringLiteral("vesk.mdb")));
    EXPECT_EQ(activeCompanyField(QStringLiteral("Company Name")).toText(),
              QStringLiteral("Vesk Demo Company"));
    // The window stops refusing at the end, so that it can be closed after the test. The checks
    // above use EXPECT, so this line is reached even when one of them fails.
    frmHolding::instance().refuses = false;
}

TEST_F(SetupWindowTest, AnUnusableSampleCompanyIsReportedAndNothingChanges)
{
    // The program's company is another one: the sample in the program folder is only the source.
    const QString own = newFolder(QStringLiteral("Own"));
    // The session moves to a copy in its own folder first. The sample's file can then be spoilt
    // without touching the open company, and a failure can only come from the sample as a source.
    QDir().mkpath(own);
    QFile::copy(path(QStringLiteral("vesk.mdb")), own + QStringLiteral("vesk.mdb"));
    qint16 error = 0;
    shell::CloseCompanyDatabase();
    shell::OpenCompanyDatabase(own, error);
    ASSERT_EQ(error, 0);
    // Truncated and filled with letters, the sample is still present but can no longer be read as
    // a database.
    QFile sample(path(QStringLiteral("vesk.mdb")));
    ASSERT_TRUE(sample.open(QIODevice::WriteOnly | QIODevice::Truncate));
    sample.write(QByteArray(8192, 'x'));
    sample.close();
    const QString folder = newFolder(QStringLiteral("Fresh"));
    // This folder exists and only its database is missing, so a file found there at the end would
    // be one the failed creation left behind.
    QDir().mkpath(folder);
    addCompany(QStringLiteral("Fresh"), folder);
    open();
    takeCompany(QStringLiteral("Fresh"));
    // Yes creates the file, the second Yes asks for example data, which is what needs the sample,
    // and OK closes the report of the failure.
    ui.answerMessage(Answer::Yes);
    ui.answerMessage(Answer::Yes);
    ui.answerMessage(Answer::OK);
    press("cmdUsersMakeCurrent");
    EXPECT_EQ(lastTitle(), QStringLiteral("Corrupted Vesk Demo Database File"));
    EXPECT_EQ(session.dbCompany.name(), own + QStringLiteral("vesk.mdb"));
    EXPECT_FALSE(QFileInfo::exists(folder + QStringLiteral("vesk.mdb")));
    // The copy was opened through the shell and not by Make Active, so the sample's row is still
    // the one marked active.
    EXPECT_EQ(companies(QStringLiteral("Active = -1 AND [Company Name] = 'Vesk Demo Company'")), 1);
}

// The window opens on the active company, so nothing has to be chosen in the finder. The switch
// must end with the same database open, not closed as the previous one.
TEST_F(SetupWindowTest, MakingTheActiveCompanyActiveAgainReopensItsDatabase)
{
    open();
    ui.answerMessage(Answer::OK);
    press("cmdUsersMakeCurrent");
    EXPECT_EQ(lastTitle(), QStringLiteral("Vesk Database Selected Successfully"));
    EXPECT_TRUE(session.dbCompany.isOpen());
    EXPECT_EQ(session.dbCompany.name(), path(QStringLiteral("vesk.mdb")));
    // The program folder is kept as the empty data path.
    EXPECT_EQ(activeCompanyField(QStringLiteral("Data Path")).toText(), QString());
}

} // namespace
