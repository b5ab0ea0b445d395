/*
 * Runs whole listings against the sample company and checks what reaches the preview, a file or
 * the printer. A test adds a setup that selects everything, queues the answers the run will ask
 * for, then calls the listing with that setup's number. The results are read from three places:
 * the Report Text table, the viewer's document and the scripted interface's record of calls and
 * messages. Answers must be queued before the call, because the questions come up while it runs.
 */
#include "listings/ListingOutput.h"

#include <QFile>

#include "listings/core/ListingSetup.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/ReportDocument.h"
#include "shell/ReportRenderer.h"
#include "shell/frmReportViewer.h"
#include "support/CompanyFixture.h"

using namespace vesk;
using namespace vesk::listings;
using ui::Answer;
using ui::testing::CallKind;

namespace {

// The listings run from a window on the sample company, shown in the preview.
class ListingOutputTest : public ShellWindowTest {
protected:
    // The company's formats and page lengths as the start-up sets them.
    ListingOutputTest()
    {
        openSampleCompany();
        shell::SetNumberFormats(session.formats, 1, 1, 1, 4, 4, Value(0));
    }

    // A setup of the type over every item and every report class, in the short format.
    qint32 setupOverEverything(const QString& type, bool optionsSet = true)
    {
        // Adds the setup row first, because the names of its selection sets are made from the
        // number the row receives. Passing false for optionsSet gives a row that the listing
        // refuses to run.
        db::Database& company = session.dbCompany;
        db::Recordset setups = company.openRecordset(QStringLiteral("SELECT * FROM [General Setups]"));
        setups.addNew();
        setups.setValue(u"Setup", Value(type + QStringLiteral(" Setup")));
        setups.setValue(u"Type", Value(type));
        setups.setValue(u"Options Set", Value(optionsSet));
        setups.setValue(u"N1", Value(1.0));
        setups.setValue(u"N4", Value(-1.0));
        // For an item setup this is 5, the value NewListingSetup also gives a new one.
        setups.setValue(u"N9", Value(type == u"ItemList" ? 5.0 : 0.0));
        setups.update();
        // The new row has to be made current before its number can be read.
        setups.setBookmark(setups.lastModified());
        const qint32 number = setups.value(u"Number").toLong();
        const bool items = type == u"ItemList";
        // Each of the two sets gets the single row ~MARKALL in place of a row for each item or
        // class. Any type other than ItemList takes the recipe set names.
        for (const QString& set :
             {items ? itemListItemSet(number, 0) : recipePrintRecipeSet(number, 0),
              items ? itemListReportClassSet(number) : recipePrintReportClassSet(number)})
            company.execute(
                QStringLiteral("INSERT INTO Selections ([Group], Selection) VALUES (?, '~MARKALL')"),
                {Value(set)});
        return number;
    }

    // The count query gives one row even when the table is empty, so the value can be read without
    // testing for the end; it is then 0.
    qint64 reportLineCount()
    {
        return session.dbCompany
            .openRecordset(QStringLiteral("SELECT Count(*) AS n FROM [Report Text]"),
                           db::RecordsetType::Snapshot)
            .value(u"n")
            .toLong();
    }

    ui::ReportControl& viewer() { return shell::frmReportViewer::instance().reportControl(); }

    qint64 paragraphs()
    {
        // Counts only the paragraph blocks of the shown document, so blocks of other kinds don't
        // upset the comparison with the number of report lines.
        qint64 count = 0;
        for (const ui::ReportBlock& block : viewer().document().blocks())
            count += std::holds_alternative<ui::ReportParagraph>(block) ? 1 : 0;
        return count;
    }
};

TEST_F(ListingOutputTest, TheItemListingIsShownInThePreview)
{
    const qint32 setup = setupOverEverything(QStringLiteral("ItemList"));
    ui.answerMessage(Answer::OK);
    EXPECT_TRUE(ShowItemFileListing({.setupNumber = setup,
                                     .callerCaption = QStringLiteral("Print File Listings Setup Window"),
                                     .title = QStringLiteral("Item File Listing")}));
    EXPECT_GT(reportLineCount(), 4);
    // Each stored line must appear as one paragraph, which shows that the preview neither drops
    // nor joins lines.
    EXPECT_EQ(paragraphs(), reportLineCount());
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
}

TEST_F(ListingOutputTest, TheRecipePrintoutGoesToTheChosenFileAndThePreview)
{
    const qint32 setup = setupOverEverything(QStringLiteral("RecipeList"));
    const QString file = path(QStringLiteral("recipes.htm"));
    ui.answerFile(file);
    ui.answerMessage(Answer::OK);
    EXPECT_TRUE(ShowRecipeListing({.setupNumber = setup,
                                   .output = ListingOutput::File,
                                   .title = QStringLiteral("Recipe File Listing")}));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(written.readAll()).contains(u"Recipe Listing Page 1"));
    // The viewer must have let go of the file by the end of the run, or the next report would
    // still be tied to it.
    EXPECT_TRUE(viewer().exportFile().isEmpty());
}

TEST_F(ListingOutputTest, ARefusedRunShowsNothingAndKeepsNoFileForTheNextReport)
{
    // The setup has its selections but not its options flag, so the flag alone causes the refusal.
    const qint32 setup = setupOverEverything(QStringLiteral("ItemList"), false);
    ui.answerFile(path(QStringLiteral("items.htm")));
    ui.answerMessage(Answer::OK);
    EXPECT_FALSE(ShowItemFileListing({.setupNumber = setup, .output = ListingOutput::File}));
    EXPECT_EQ(ui.messages().back().text,
              QStringLiteral("Can't list items- there are no listing options set!"));
    // A file was chosen before the refusal, so both traces of it are checked: the name held by the
    // viewer and the file on disk.
    EXPECT_TRUE(viewer().exportFile().isEmpty());
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("items.htm"))));
}

TEST_F(ListingOutputTest, NoFileChosenRunsNothing)
{
    const qint32 setup = setupOverEverything(QStringLiteral("ItemList"));
    // Stands for a file dialog that was cancelled. The run has to stop before it writes any line,
    // which the empty Report Text table shows.
    ui.answerFile(std::nullopt);
    EXPECT_FALSE(ShowItemFileListing({.setupNumber = setup, .output = ListingOutput::File}));
    EXPECT_EQ(reportLineCount(), 0);
}

TEST_F(ListingOutputTest, ThePrinterIsOfferedTheShownReport)
{
    const qint32 setup = setupOverEverything(QStringLiteral("ItemList"));
    ui.answerMessage(Answer::OK);
    // The print dialog is declined, yet the listing still answers true: the report was shown, and
    // the test asks only that printing was offered.
    ui.answerPrint(false);
    EXPECT_TRUE(ShowItemFileListing({.setupNumber = setup, .output = ListingOutput::Printer}));
    const auto& calls = ui.calls();
    EXPECT_TRUE(std::any_of(calls.begin(), calls.end(),
                            [](const auto& call) { return call.kind == CallKind::Print; }));
}

TEST_F(ListingOutputTest, AReportOfMoreThan32767LinesIsShownWhole)
{
    {
        // One transaction holds all the inserts. The block closes the table and the transaction
        // before the report is read back.
        db::Transaction writing(session.dbCompany);
        db::Recordset text =
            session.dbCompany.openRecordset(QStringLiteral("Report Text"), db::RecordsetType::Table);
        // 32800 lines is 33 more than 32767, the largest signed 16-bit number, so a line counter
        // of that size would overflow before the end.
        for (int line = 0; line < 32800; ++line) {
            text.addNew();
            text.setValue(u"Line", Value(QString::number(line)));
            text.update();
        }
        writing.commit();
    }
    shell::ShowReportText({}, QStringLiteral("Item File Listing"));
    EXPECT_EQ(paragraphs(), 32800);
}

} // namespace
