// The import process: its option checks, the links it reads, how rows find their items, the repair of
// bad dates, and its messages.

#include "posimport/ImportPOSSales.h"

#include <ostream>

#include "platform/db/Recordset.h"
#include "posimport/LinkedItems.h"
#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

// The format name given to links that have a reader. AModuleWithoutAReaderIsPassedOver gives its
// link another name, and the import then skips it with a message.
const QString textFormat = QStringLiteral("Vesk Text (.txt) Import Format");

// Base of the tests that run the whole import. Matching does without it, because it calls the item
// matching directly.
class ImportPOSSalesTest : public PosImportTest {
protected:
    // Records passed here end in "\n" so that the closing box stays short: a last line without a
    // line end adds its own text to that box.
    void writeSales(const QByteArray& records) { writeExportFile(QStringLiteral("vkpos1.txt"), records); }
    // Puts one row in the import table as if an earlier run had left it. A count of 1 after the
    // run then means the table was not touched, and 0 that it was emptied.
    void leaveAPreviousRow()
    {
        company().execute(
            QStringLiteral("INSERT INTO [POS Import Data] ([Date], [POS Type], [Record Number]) "
                           "VALUES ('1/1/2012', 'OLD', '1')"));
    }
};

TEST_F(ImportPOSSalesTest, WithoutAnOptionNothingRuns)
{
    setOptions(QStringLiteral("N1 = 0, N2 = 0, N3 = 0"));
    leaveAPreviousRow();
    // Answers are set up before the run, one for each message the test expects.
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(runImport().outcome, ProcessOutcome::Failed);
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("POS Import Error | No importing or reporting options are "
                                         "set!  Set at least one option and run this process "
                                         "again.")});
    EXPECT_EQ(ui.messages()[0].buttons, ui::Buttons::OKCancel);
    // The old row survives because the options are checked before the import table is emptied.
    EXPECT_EQ(importRowCount(), 1);
}

TEST_F(ImportPOSSalesTest, TheLinkListingAloneReadsNothing)
{
    // With N1 off no sales lists are made. N3 asks for the listing of the links, which needs no
    // sales data, so the table is left as it was.
    setOptions(QStringLiteral("N1 = 0, N3 = -1"));
    leaveAPreviousRow();
    EXPECT_EQ(runImport().outcome, ProcessOutcome::Done);
    EXPECT_EQ(listings.linkListings, 1);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(importRowCount(), 1);
}

TEST_F(ImportPOSSalesTest, TheImportListingAloneReadsButMakesNoList)
{
    setOptions(QStringLiteral("N1 = 0, N2 = -1"));
    writeSales("3/5/2012,,,101,4,11,44\n3/5/2012,,,102,1,13,13\n");
    runImport();
    // One entry with the value 2 means that the listing was made once, over both rows of the file.
    EXPECT_EQ(listings.importListingRows, std::vector<int>{2});
    EXPECT_TRUE(salesLists().empty());
    // The closing box reports the lists created, so a run that only makes a listing ends without
    // it.
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ImportPOSSalesTest, NoChosenLinkIsToldAfterTheTableWasEmptied)
{
    chooseLinks({QStringLiteral("NONE")});
    leaveAPreviousRow();
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral(
                  "POS Import Error | Can't import POS data- no POS link types are selected!")});
    // Here the old row is gone: the table is emptied before the links are looked at, unlike a run
    // refused for its options, which keeps the row.
    EXPECT_EQ(importRowCount(), 0);
}

TEST_F(ImportPOSSalesTest, AllLinksWithNoLinkDefinedIsTold)
{
    // The items give up their register type first, so that none still names a type when the next
    // statement deletes them all.
    company().execute(QStringLiteral("UPDATE Items SET [POS Register Type] = Null"));
    company().execute(QStringLiteral("DELETE FROM [POS Register Types]"));
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral(
                  "POS Import Error | Can't import POS data- no POS link types are defined!")});
}

// The questions about a link that cannot be read, and what OK and Cancel do after them: OK goes on
// with the next link (here "NEXT", whose sales make one list), Cancel ends the run.
struct LinkProblemCase {
    // Also becomes part of the test name, so it must be unique among the cases and hold only
    // letters and digits.
    const char* name;
    const char* folder; // below the export folder ("" the export folder itself), or a drive path
    // False leaves BAD without an item, which is itself the problem of the NoLinkedItems case; the
    // other cases need an item so that the check of the folder is reached.
    bool linkedItems;
    const char* title;
    const char* text; // with %1 for the folder as checked
};

// Named by its case, for the test names.
void PrintTo(const LinkProblemCase& c, std::ostream* stream)
{
    *stream << c.name;
}

// Sets up a link with one problem followed by a good one. Each case runs twice, once answered with
// OK and once with Cancel.
class LinkProblems : public ImportPOSSalesTest, public testing::WithParamInterface<LinkProblemCase> {
protected:
    void SetUp() override
    {
        const LinkProblemCase& c = GetParam();
        const QString folder = QString::fromUtf8(c.folder);
        // Only the case's own text is searched for a colon: "C:\POS" is used as it stands, while
        // "missing" is appended to the export folder and "" gives the export folder itself.
        m_folderShown = folder.contains(u':') ? folder : exportFolder() + folder;
        addLink(QStringLiteral("BAD"), textFormat, m_folderShown);
        if (c.linkedItems)
            setItem(146, QStringLiteral("[POS Register Type] = 'BAD', [POS Record Number] = '1046'"));
        // NEXT reads the export folder, where the sales file is written, and gets item 151, so the
        // sale of record 101 makes a list once BAD has been skipped.
        addLink(QStringLiteral("NEXT"), textFormat, exportFolder());
        setItem(151, QStringLiteral("[POS Register Type] = 'NEXT'"));
        // BAD comes first, so that its question is asked while NEXT is still to be read. Otherwise
        // Cancel could not show that the rest of the run is dropped.
        chooseLinks({QStringLiteral("BAD"), QStringLiteral("NEXT")});
        writeSales("3/5/2012,,,101,4,11,44\n");
    }
    QString expectedText() const
    {
        // Builds the "title | text" form that messageTexts() returns. A text without %1, as in
        // NoLinkedItems, passes through replace unchanged, where arg would log a warning about the
        // absent marker.
        return QString::fromUtf8(GetParam().title) + QStringLiteral(" | ") +
               QString::fromUtf8(GetParam().text).replace(QStringLiteral("%1"), m_folderShown);
    }
    // Filled by SetUp and read by expectedText(), so that the link and the expected message use
    // the same path.
    QString m_folderShown;
};

TEST_P(LinkProblems, OkSkipsTheLink)
{
    // The first answer is for the question about BAD, the second for the closing box.
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(runImport().listsCreated, 1);
    EXPECT_EQ(messageTexts(),
              (QStringList{expectedText(), QStringLiteral("POS Import Process Complete | 1 list "
                                                          "was created.")}));
}

TEST_P(LinkProblems, CancelEndsTheRun)
{
    // One answer is enough, since a cancelled run ends without the closing box.
    ui.answerMessage(Answer::Cancel);
    EXPECT_EQ(runImport().outcome, ProcessOutcome::Failed);
    EXPECT_EQ(messageTexts(), QStringList{expectedText()});
    EXPECT_TRUE(salesLists().empty());
}

// The two folder messages show the path differently: a missing folder is told with a slash added
// after it, a drive path exactly as the link holds it.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinkProblems,
    testing::Values(
        LinkProblemCase{"NoLinkedItems", "", false, "No Linked Items",
                        "No items are linked to the 'BAD' POS.  Click 'OK' to skip this POS and continue."},
        LinkProblemCase{
            "FolderMissing", "missing", true, "Path and File Not Found",
            "Vesk can't find the '%1/' data path for the 'BAD' POS.  Click 'OK' to skip this POS and "
            "continue."},
        LinkProblemCase{
            "DriveLetter", "C:\\POS", true, "Device Unavailable",
            "The device in the path '%1' is unavailable or not valid for the 'BAD' POS.  Click 'OK' "
            "to skip this POS and continue."}),
    [](const testing::TestParamInfo<LinkProblemCase>& info) { return std::string(info.param.name); });

// A module without a reader is only told, with OK alone, and the next link is read.
TEST_F(ImportPOSSalesTest, AModuleWithoutAReaderIsPassedOver)
{
    // The folder is a good one and the next line links an item, so the module is the only thing
    // that can stop this link.
    addLink(QStringLiteral("BAD"), QStringLiteral("Action Systems Restaurant Manager"), exportFolder());
    setItem(146, QStringLiteral("[POS Register Type] = 'BAD'"));
    chooseLinks({QStringLiteral("BAD"), QStringLiteral("UNIV")});
    writeSales("3/5/2012,,,101,4,11,44\n");
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    EXPECT_EQ(runImport().listsCreated, 1);
    ASSERT_EQ(ui.messages().size(), 2u);
    // The whole message is compared, because the buttons matter here: with OK alone the user
    // cannot end the run, as the OK and Cancel questions for other link problems allow.
    EXPECT_EQ(ui.messages()[0],
              (ui::Message{.title = QStringLiteral("Invalid POS Module"),
                           .text = QStringLiteral("The 'Action Systems Restaurant Manager' module "
                                                  "for the 'BAD' POS is not installed and cannot "
                                                  "be processed.  Click 'OK' to skip this POS and "
                                                  "continue."),
                           .icon = ui::Icon::Exclamation,
                           .buttons = ui::Buttons::OK}));
}

// A month of daily files whose last lines have no line end: the closing box tells them in one line,
// naming the first three files, and its details list every file with its line, so that the box keeps
// its height whatever the number of files.
TEST_F(ImportPOSSalesTest, ManyFilesWithoutALastLineEndAreToldOnceAndListedInTheDetails)
{
    // Well above the three files named in the box, so the text must count the rest: 40 - 3 = 37
    // more files.
    constexpr int files = 40;
    QStringList details;
    for (int file = 1; file <= files; ++file) {
        // Two digits with a leading zero, vkpos01.txt to vkpos40.txt, make the order by name the
        // same as the order by number. Without the zero, vkpos10.txt would sort before vkpos2.txt.
        const QString name = QStringLiteral("vkpos%1.txt").arg(file, 2, 10, QChar(u'0'));
        writeExportFile(name, "3/5/2012,,,101,4,11,44");
        details << QStringLiteral(
                       "The last line of the 'UNIV' POS file '%1', line 1, had no line end: its sale "
                       "was read as it stands, and is cut short if the file was copied while it "
                       "was still being written.")
                       .arg(name);
    }
    ui.answerMessage(Answer::OK);
    // All 40 sales carry the same date, so they go into one list rather than one for each file.
    EXPECT_EQ(runImport().listsCreated, 1);
    // The unfinished lines are still imported, one row from each file.
    EXPECT_EQ(importRowCount(), files);
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(
        ui.messages()[0],
        (ui::Message{.title = QStringLiteral("POS Import Process Complete"),
                     .text = QStringLiteral(
                         "1 list was created.\n\nThe last lines of 40 POS files had no line end: those "
                         "of the 'UNIV' POS files 'vkpos01.txt', 'vkpos02.txt', 'vkpos03.txt' and 37 "
                         "more files. Their sales were read as they stand, and are cut short where a "
                         "file was copied while it was still being written. The details list every "
                         "file and line."),
                     .icon = ui::Icon::Information,
                     .buttons = ui::Buttons::OK,
                     .details = details.join(u'\n')}));
}

TEST_F(ImportPOSSalesTest, ALinkThatFailsKeepsNoneOfItsRows)
{
    // The second link has its own sales, which must come through although the first link fails.
    addNextLink("3/5/2012,,,101,2,11,22\n");
    setItem(151, QStringLiteral("[POS Register Type] = 'NEXT'"));
    // The second record's number is longer than the table's column.
    writeSales("3/5/2012,,,102,4,13,52\n3/5/2012,,,12345678901,1,1,1\n");
    // One answer for the error of the UNIV link, one for the closing box.
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runImport();
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("POS Import Error"));
    // Only the end is compared, because the text before it contains the reported error, whose
    // wording is not set by this test.
    EXPECT_TRUE(ui.messages()[0].text.endsWith(
        QStringLiteral("' error reported for the 'UNIV' POS.  Click 'OK' to skip this POS and continue.")));
    // Three records were written. The first one of UNIV was good but goes with the refused one,
    // which leaves the single row of NEXT.
    EXPECT_EQ(importRowCount(), 1);
    ASSERT_EQ(salesLists().size(), 1u);
    EXPECT_EQ(salesLists()[0].lines.at(0).item, 151);
}

TEST_F(ImportPOSSalesTest, ABadDateOfALinkThatFailedAsksNothing)
{
    // NEXT has a good date, so the only bad date in this run belongs to the link that fails.
    addNextLink("3/5/2012,,,101,2,11,22\n");
    setItem(151, QStringLiteral("[POS Register Type] = 'NEXT'"));
    // The link whose file is refused read a row with a bad date before the refused one.
    writeSales("13/45/2012,,,102,4,13,52\n3/5/2012,,,12345678901,1,1,1\n");
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runImport();
    // Two messages leave no room for the bad dates question: the row with 13/45/2012 was dropped
    // with its link before the dates were checked.
    ASSERT_EQ(ui.messages().size(), 2u);
    EXPECT_EQ(ui.messages()[0].title, QStringLiteral("POS Import Error"));
    EXPECT_EQ(ui.messages()[1].title, QStringLiteral("POS Import Process Complete"));
    EXPECT_EQ(salesLists().size(), 1u);
}

TEST_F(ImportPOSSalesTest, CodesWithApostrophesAreMatchedLikeAnyOther)
{
    // The doubled apostrophes are SQL quoting, so the columns hold O'B, P'L and R'1, the same
    // codes that the file below carries with single apostrophes.
    setItem(151, QStringLiteral("[POS Record Number] = 'O''B', [POS Record Type] = 'P''L', "
                                "[POS Register Number] = 'R''1'"));
    // The fields are date, register number, record type, record number, quantity, price and value;
    // here 2 at 11 makes 22.
    writeSales("3/5/2012,R'1,P'L,O'B,2,11,22\n");
    ui.answerMessage(Answer::OK);
    runImport();
    ASSERT_EQ(salesLists().size(), 1u);
    EXPECT_EQ(salesLists()[0].lines.at(0).item, 151);
}

// How a row finds its item, by the flags its reader states.
struct MatchCase {
    const char* name;
    posimport::MatchingFlags flags;
    posimport::PosImportRow row;
    // The record number of the item expected, or 0 when no item fits.
    qint32 item;
    // Tells where the price came from: the item's selling price is expected as a double, the price
    // of the file as Currency.
    Value price;
};

// Named by its case, for the test names.
void PrintTo(const MatchCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class Matching : public PosImportTest, public testing::WithParamInterface<MatchCase> {
protected:
    void SetUp() override
    {
        // Two items share record number 500: the first has register 1 and record type PLU, the second
        // neither. A third, 600, is found without regard to letter case.
        setItem(146, QStringLiteral("[POS Record Number] = '500', [POS Register Number] = '1', "
                                    "[POS Record Type] = 'PLU', [Selling Price] = 5"));
        // An empty register number in a row counts as equal to this Null, which is how
        // RegisterNumberChoosesAmongThem arrives at item 147.
        setItem(147, QStringLiteral("[POS Record Number] = '500', [POS Register Number] = Null, "
                                    "[POS Record Type] = Null, [Selling Price] = 4.5"));
        setItem(148, QStringLiteral("[POS Record Number] = 'abc', [Selling Price] = 2.5"));
    }
};

TEST_P(Matching, FindsTheFirstItemTheFlagsAllow)
{
    const MatchCase& c = GetParam();
    // The items are read here, once, so changes to them must be made before this call, as SetUp
    // does.
    const posimport::LinkedItems items = posimport::LinkedItems::load(company(), QStringLiteral("UNIV"));
    const posimport::MatchedRow matched = posimport::MatchImportRow(items, c.row, c.flags);
    EXPECT_EQ(matched.itemRecordNumber, c.item);
    EXPECT_EQ(matched.price, c.price);
}

// The flags are given by position. The second one makes the register number count; the first and
// third are on only in everyKey, where the record type must agree and the file's price is kept.
constexpr posimport::MatchingFlags recordNumberOnly{false, false, false};
constexpr posimport::MatchingFlags everyKey{true, true, true};
constexpr posimport::MatchingFlags registerOnly{false, true, false};

// The price is 9 in every row, unlike the selling prices 5, 4.5 and 2.5 of the items, so the
// matched price shows whether it came from the file or the item.
posimport::PosImportRow rowOf(const char* posNumber, const char* recordType, const char* recordNumber)
{
    return {.date = QStringLiteral("3/5/2012"),
            .posNumber = QString::fromUtf8(posNumber),
            .recordType = QString::fromUtf8(recordType),
            .recordNumber = QString::fromUtf8(recordNumber),
            .quantity = Value(1.0),
            .price = Value(Currency::fromDouble(9)),
            .value = Value(Currency::fromDouble(9))};
}

// With the register number required, record 500 gives item 146 for register "1", item 147 for an
// empty register and no item for "2". Without it, register "7" and type "X" are ignored and the
// first item, 146, is taken. Where nothing fits, the file's price of 9 stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, Matching,
    testing::Values(MatchCase{"RecordNumberAloneTakesTheFirst", recordNumberOnly, rowOf("7", "X", "500"), 146,
                              Value(5.0)},
                    MatchCase{"RegisterNumberChoosesAmongThem", registerOnly, rowOf("", "", "500"), 147,
                              Value(4.5)},
                    MatchCase{"RegisterNumberOfTheRow", registerOnly, rowOf("1", "", "500"), 146, Value(5.0)},
                    MatchCase{"NoItemOfThatRegister", registerOnly, rowOf("2", "", "500"), 0,
                              Value(Currency::fromDouble(9))},
                    MatchCase{"EveryKeyKeepsTheFilePrice", everyKey, rowOf("1", "plu", "500"), 146,
                              Value(Currency::fromDouble(9))},
                    MatchCase{"RecordTypeMustAgree", everyKey, rowOf("1", "DEPT", "500"), 0,
                              Value(Currency::fromDouble(9))},
                    MatchCase{"LetterCaseIgnored", recordNumberOnly, rowOf("", "", "ABC"), 148, Value(2.5)},
                    MatchCase{"UnknownRecordNumber", recordNumberOnly, rowOf("", "", "501"), 0,
                              Value(Currency::fromDouble(9))}),
    [](const testing::TestParamInfo<MatchCase>& info) { return std::string(info.param.name); });

TEST_F(ImportPOSSalesTest, BadDatesTakeTheSubstituteWhenTheUserAgrees)
{
    // M1 holds the date offered in place of bad ones.
    setOptions(QStringLiteral("M1 = '3/7/2012'"));
    // 13/45/2012 has neither a valid month nor a valid day, so it cannot be read in either order.
    writeSales("3/5/2012,,,101,4,11,44\n13/45/2012,,,102,1,13,13\n");
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(messageTexts().at(0),
              QStringLiteral("Bad Record Dates Found | Records with invalid dates were "
                             "imported.  Click 'OK' to substitute 3/7/2012 for the bad dates "
                             "or 'Cancel' to exit."));
    // The good row keeps 3/5/2012 and only the bad one moves to 3/7/2012, which gives two lists.
    ASSERT_EQ(salesLists().size(), 2u);
    EXPECT_EQ(salesLists()[1].date, QStringLiteral("3/7/2012"));
}

TEST_F(ImportPOSSalesTest, BadDatesWithCancelMakeNoList)
{
    setOptions(QStringLiteral("M1 = '3/7/2012'"));
    writeSales("13/45/2012,,,102,1,13,13\n");
    // Cancel at the bad dates question ends the run, so no second answer is needed for a closing
    // box.
    ui.answerMessage(Answer::Cancel);
    runImport();
    EXPECT_TRUE(salesLists().empty());
}

TEST_F(ImportPOSSalesTest, ASubstituteThatIsNoDateIsRefused)
{
    setOptions(QStringLiteral("M1 = ''"));
    writeSales("13/45/2012,,,102,1,13,13\n");
    // OK only acknowledges this message. Without a valid substitute there is nothing to agree to,
    // and no list is made.
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral(
                  "Bad Record Dates Found | Records with invalid dates were imported, and the "
                  "substitute date '' is not a valid date.  Enter a date like MM/DD/YYYY in the "
                  "options of this process and run it again.")});
    EXPECT_TRUE(salesLists().empty());
    // The imported row stays in the table with its date as read, so the refusal neither repairs
    // nor deletes it.
    db::Recordset row = company().openRecordset(QStringLiteral("SELECT [Date] FROM [POS Import Data]"),
                                                db::RecordsetType::Snapshot);
    EXPECT_EQ(row.value(0).toText(), QStringLiteral("13/45/2012"));
}

TEST_F(ImportPOSSalesTest, OverriddenDatesDateEveryListAndAreNotRepaired)
{
    // N10 turns the override on, and M1 is then the date of every list instead of a substitute for
    // bad ones.
    setOptions(QStringLiteral("N10 = 1, M1 = '3/9/2012', M2 = '14:30'"));
    writeSales("13/45/2012,,,101,4,11,44\n3/5/2012,,,102,1,13,13\n");
    // A single answer, for the closing box: with the dates overridden, 13/45/2012 raises no
    // question.
    ui.answerMessage(Answer::OK);
    runImport();
    // Still two lists, although both get the date 3/9/2012: rows with different dates in the file
    // are not merged by the override.
    ASSERT_EQ(salesLists().size(), 2u);
    for (const SalesList& list : salesLists())
        EXPECT_EQ(list.date, QStringLiteral("3/9/2012"));
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("POS Import Process Complete | 2 lists were created.")});
}

TEST_F(ImportPOSSalesTest, AStopBeforeAListKeepsTheListsMadeSoFar)
{
    // Three dates would make three lists if the run were left to finish.
    writeSales("3/5/2012,,,101,4,11,44\n3/6/2012,,,101,1,11,11\n3/7/2012,,,101,2,11,22\n");
    StopOnReading progress(2);
    // A stopped run still shows its closing box, which needs an answer.
    ui.answerMessage(Answer::OK);
    const posimport::ImportPosSalesResult result = runImport(progress);
    // Stopped is kept apart from Failed, the outcome of a run cancelled at a link problem: the
    // list made before the stop remains and is counted in the message.
    EXPECT_EQ(result.outcome, ProcessOutcome::Stopped);
    EXPECT_EQ(messageTexts(),
              QStringList{QStringLiteral("POS Import Process Interupted | 1 list was created.")});
    ASSERT_EQ(salesLists().size(), 1u);
    EXPECT_EQ(salesLists()[0].lines.size(), 1u);
    // The progress display must also be closed when the run ends early.
    EXPECT_FALSE(progress.isOpen());
}

} // namespace
