/*
 * Checks how a listing turns a range into a query condition and a title, and what
 * PrintSupportingTableListing then puts in the report viewer or a file. The first two tests call
 * listingRangeCondition alone and open no company. The others open the sample company, add rows to
 * it, run a listing and read the result back from the last table of the viewer's document, so a
 * listing must have run before table() or column() is used. Answers to messages and file dialogs
 * have to be queued before the call that shows them.
 */
#include "listings/SupportingTableListing.h"

#include <QFile>

#include "listings/core/ListingRange.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/core/Session.h"
#include "shell/frmReportViewer.h"
#include "support/CompanyFixture.h"

// The supporting-table listings: the range a listing covers and its title, and the shaded table a
// listing builds in the preview, shown, printed or written to a file.
namespace {

using namespace vesk;
using listings::ListingRange;
using listings::listingRangeCondition;
using listings::PrintSupportingTableListing;
using listings::RangeCondition;
using ui::Answer;

TEST(ListingRangeTest, TextRangesGiveTheirConditionAndTitle)
{
    struct Case {
        const char* name;
        int type;
        const char* where;
        const char* title;
        int parameters;
    };
    // The type picks the comparison: 0 none, 1 up to the end, 2 between both, 3 from the start, 4
    // equal to the start. Only the values a type compares become parameters, so type 1 ignores the
    // start and gives one parameter.
    const Case cases[] = {
        {"all records", 0, "", "All records", 0},
        {"to an end", 1, " WHERE Category <= ?", "From start to \"Food\"", 1},
        {"start and end", 2, " WHERE Category >= ? AND Category <= ?", "From \"Bev?\" to \"Food\"", 2},
        {"to the file end", 3, " WHERE Category >= ?", "From \"Bev?\" to end.", 1},
        {"one record", 4, " WHERE Category = ?", "Selected item only", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The title puts its values between double quotes, and a double quote inside a value shows
        // there as a question mark: the start is trimmed to Bev and its quote, then appears as
        // "Bev?". The false marks the field as text; the date test passes true.
        const RangeCondition condition = listingRangeCondition(
            QStringLiteral("Category"), false,
            ListingRange{c.type, QStringLiteral("  Bev\"  "), QStringLiteral(" Food ")});
        EXPECT_EQ(condition.where, QString::fromLatin1(c.where));
        EXPECT_EQ(condition.title, QString::fromLatin1(c.title));
        EXPECT_EQ(int(condition.parameters.size()), c.parameters);
    }
    // The values go to the database as they were typed, a double quote and all, without the blanks.
    const RangeCondition single = listingRangeCondition(QStringLiteral("Category"), false,
                                                        ListingRange{4, QStringLiteral(" O\"Neil "), {}});
    // Type 4 takes its one value from the start, so front() is that value. The quote can stay in
    // it because the value is bound to the question mark of the condition and is not part of the
    // SQL text.
    EXPECT_EQ(single.parameters.front().toText(), QStringLiteral("O\"Neil"));
}

TEST(ListingRangeTest, DateRangesNeedOnlyTheDatesTheirTypeUses)
{
    struct Case {
        const char* name;
        int type;
        const char* start;
        const char* end;
        bool error;
        const char* title;
    };
    // Only the dates a type compares are parsed: type 0 accepts "x" and "y", and type 1 an empty
    // start. A needed date that is empty or impossible, such as month 13, sets dateError and
    // leaves the title empty. Dates are rewritten without leading zeros, 01/05/2012 as 1/5/2012,
    // and each is followed by a blank in the title, hence the double blank before "to".
    const Case cases[] = {
        {"a year", 2, "1/1/2012", "12/31/2012", false, "From 1/1/2012  to 12/31/2012 "},
        {"to the file end", 3, "01/05/2012", "", false, "From 1/5/2012  to end."},
        {"an end alone", 1, "", "2/3/2012", false, "From start to 2/3/2012 "},
        {"all records, nothing checked", 0, "x", "y", false, "All records"},
        {"a bad end", 2, "1/1/2012", "13/45/2012", true, ""},
        {"a missing start", 4, "", "1/1/2012", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RangeCondition condition = listingRangeCondition(
            QStringLiteral("[Beginning Date]"), true,
            ListingRange{c.type, QString::fromLatin1(c.start), QString::fromLatin1(c.end)});
        EXPECT_EQ(condition.dateError, c.error);
        EXPECT_EQ(condition.title, QString::fromLatin1(c.title));
        // Parameters must hold date values, not the typed text, because they are compared with a
        // date field. A case without parameters passes this loop with nothing checked.
        for (const Value& value : condition.parameters)
            EXPECT_TRUE(value.isDate());
    }
}

class SupportingTableListingTest : public ShellWindowTest {
protected:
    SupportingTableListingTest()
    {
        openSampleCompany();
        db::Database& company = session.dbCompany;
        // The rows go in out of alphabetical order, Meat before Bakery, so a listing that kept the
        // order of insertion would be noticed. "Snack Bev" sorts just before "Snacks", which makes
        // Wine the row that a wrong lower bound would let in.
        for (const auto& [name, description, category] :
             {std::tuple{"ZWINE", "Wine", "Snack Bev"}, std::tuple{"ZMEAT", "Meat", "Snacks"},
              std::tuple{"ZBAKE", "Bakery", "Snacks"}, std::tuple{"ZPROD", "Produce", "Snacks"}})
            company.execute(
                QStringLiteral("INSERT INTO [Report Classes] (Name, Description, Category) VALUES (?, ?, ?)"),
                {Value(name), Value(description), Value(category)});
    }

    ui::ReportControl& viewer() { return shell::frmReportViewer::instance().reportControl(); }

    // The listing's table: the last table of the document.
    const ui::ReportTable& table()
    {
        // Blocks that are not tables are passed over and a later table replaces an earlier one.
        // The document must hold at least one table by the time this is called.
        const ui::ReportTable* last = nullptr;
        for (const ui::ReportBlock& block : viewer().document().blocks())
            if (const auto* found = std::get_if<ui::ReportTable>(&block))
                last = found;
        return *last;
    }
    // Columns are numbered from 1 here and cells from 0, so column(2) reads row[1] and 1 is the
    // lowest number allowed. The heading is kept apart from the body and is not in the result.
    QStringList column(int number)
    {
        QStringList texts;
        for (const ui::ReportRow& row : table().body)
            texts << row[std::size_t(number - 1)].text;
        return texts;
    }
};

TEST_F(SupportingTableListingTest, AClassListingByCategoryListsTheRangeShadedRecordByRecord)
{
    EXPECT_TRUE(
        PrintSupportingTableListing({.fileType = QStringLiteral("Report Classes"),
                                     .sort = 1,
                                     .range = {2, QStringLiteral("Snacks"), QStringLiteral("Snacks")}}));
    // With sort 1 the range applies to the category, which becomes the first column, and the
    // description moves to the second. A range whose start and end are equal still includes that
    // value.
    EXPECT_EQ(column(2),
              (QStringList{QStringLiteral("Bakery"), QStringLiteral("Meat"), QStringLiteral("Produce")}));
    EXPECT_EQ(column(1),
              (QStringList{QStringLiteral("Snacks"), QStringLiteral("Snacks"), QStringLiteral("Snacks")}));
    const ui::ReportTable& listing = table();
    EXPECT_EQ((*listing.heading)[0].text, QStringLiteral("Key Ratio"));
    EXPECT_EQ((*listing.heading)[0].backColor, QColor(191, 194, 255));
    // Shading alternates by record, starting with white. A class takes one row, so the three rows
    // come out white, shaded, white, and every cell of a row has the same colour.
    const QColor shades[] = {Qt::white, QColor(225, 232, 255), Qt::white};
    for (int row = 0; row < 3; ++row)
        for (const ui::ReportCell& cell : listing.body[std::size_t(row)])
            EXPECT_EQ(cell.backColor, shades[row]) << row;
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
}

TEST_F(SupportingTableListingTest, AnEmptyRangeSaysSoInOneUnshadedRow)
{
    EXPECT_TRUE(PrintSupportingTableListing(
        {.fileType = QStringLiteral("Report Classes"), .range = {4, QStringLiteral("Nothing"), {}}}));
    // An empty range is no failure: the call still returns true and the message takes the place of
    // the records. The assertion stops the test before front() is used on an empty body.
    ASSERT_EQ(table().body.size(), 1u);
    EXPECT_EQ(column(1), QStringList{QStringLiteral("(No records in the selected range.)")});
    // The message row carries no colour at all, which differs from the explicit white of a first
    // record.
    EXPECT_FALSE(table().body.front().front().backColor.has_value());
}

TEST_F(SupportingTableListingTest, AVendorTakesSixRowsShadedTogether)
{
    // The semicolon and the bar in the company name must come through as plain text within one
    // cell. Vendor is stored as -1 for yes and 0 for no.
    session.dbCompany.execute(
        QStringLiteral("INSERT INTO [Name & Addresses] (ID, Class, [First Name], [Last Name], [Company "
                       "Name], Vendor, Customer) "
                       "VALUES ('ZZACME', 'PROD', 'Ann', 'Lee', 'Acme; Sons | Co', -1, 0)"));
    session.dbCompany.execute(QStringLiteral(
        "INSERT INTO [Name & Addresses] (ID, [Company Name], City, State, [Zip Code], Vendor, Customer) "
        "VALUES ('ZZED', 'Zed Foods', 'Mesa', 'AZ', '85201', 0, -1)"));
    // The range is compared with the ID: "Acme; Sons | Co" would not reach "ZZ", yet the record is
    // listed.
    EXPECT_TRUE(PrintSupportingTableListing(
        {.fileType = QStringLiteral("Vendor/Customer"), .sort = 1, .range = {3, QStringLiteral("ZZ"), {}}}));
    // Two records of six rows each make 12, so the second record starts at index 6 and its city
    // line is at 11. The fixed indexes below rely on this count.
    ASSERT_EQ(table().body.size(), 12u);
    // Empty fields keep their rows, so the height of a record does not depend on its data. The
    // last row joins city, state and zip code with fixed separators, which leaves a comma and two
    // blanks when all three are empty.
    EXPECT_EQ(column(1).mid(0, 6),
              (QStringList{QStringLiteral("ZZACME     PROD"), QStringLiteral("Ann Lee"),
                           QStringLiteral("Acme; Sons | Co"), QString(), QString(), QStringLiteral(",  ")}));
    EXPECT_EQ(column(1).at(11), QStringLiteral("Mesa, AZ 85201"));
    EXPECT_EQ(column(2).at(0), QStringLiteral("X"));
    EXPECT_EQ(column(3).at(0), QString());
    EXPECT_EQ(column(3).at(6), QStringLiteral("X"));
    EXPECT_EQ(column(4).at(0), QStringLiteral("-")) << "no telephone";
    // Row 5 is the last of the first record and row 6 the first of the second, so the shade must
    // change between them and not from row to row.
    EXPECT_EQ(table().body[5][3].backColor, QColor(Qt::white));
    EXPECT_EQ(table().body[6][0].backColor, QColor(225, 232, 255));
}

TEST_F(SupportingTableListingTest, TimePeriodsRangeByDateOrByName)
{
    session.dbCompany.execute(
        QStringLiteral("INSERT INTO [Time Periods] (Name, Type, [Beginning Date], [Ending Date]) VALUES (?, "
                       "'MONTH', ?, ?)"),
        {Value("JAN12"), Value(*DateTime::fromParts(2012, 1, 1)), Value(*DateTime::fromParts(2012, 1, 31))});
    session.dbCompany.execute(
        QStringLiteral("INSERT INTO [Time Periods] (Name, Type, [Beginning Date], [Ending Date]) VALUES (?, "
                       "'MONTH', ?, ?)"),
        {Value("FEB12"), Value(*DateTime::fromParts(2012, 2, 1)), Value(*DateTime::fromParts(2012, 2, 29))});
    // Sort 1 compares the beginning date: 2/1/2012 is where FEB12 begins, while its end is
    // 2/29/2012.
    EXPECT_TRUE(PrintSupportingTableListing({.fileType = QStringLiteral("Time Periods"),
                                             .sort = 1,
                                             .range = {4, QStringLiteral("2/1/2012"), {}}}));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("FEB12")});
    EXPECT_EQ(column(6), QStringList{QStringLiteral("N")});
    // By name the range is the names.
    EXPECT_TRUE(
        PrintSupportingTableListing({.fileType = QStringLiteral("Time Periods"),
                                     .range = {2, QStringLiteral("FEB12"), QStringLiteral("FEB12")}}));
    EXPECT_EQ(column(1), QStringList{QStringLiteral("FEB12")});
    // "FEB12" is not a date, so the absence of a message shows that date checking is skipped when
    // the range is by name.
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(SupportingTableListingTest, ABadDateShowsNothing)
{
    // The message comes up inside the call below, so its answer has to be waiting. One bad date is
    // enough to refuse the range, although the end here is valid.
    ui.answerMessage(Answer::OK);
    EXPECT_FALSE(
        PrintSupportingTableListing({.fileType = QStringLiteral("Time Periods"),
                                     .sort = 2,
                                     .range = {2, QStringLiteral("soon"), QStringLiteral("1/1/2012")}}));
    ASSERT_EQ(ui.messages().size(), 1u);
    EXPECT_EQ(ui.messages().back(),
              (ui::Message{
                  QStringLiteral("Time Period Listing Setup Error"),
                  QStringLiteral("Error- the range start and end must be valid dates in this setup.  Enter "
                                 "new dates and try again."),
                  ui::Icon::Exclamation}));
    EXPECT_FALSE(shell::frmReportViewer::instance().isVisible());
}

TEST_F(SupportingTableListingTest, AFileListingIsWrittenOnceAndShown)
{
    const QString file = path(QStringLiteral("classes.htm"));
    // Output 5 asks for a file name, and this queued answer supplies it. No range is given, so all
    // records are written and "Produce" must be among them.
    ui.answerFile(file);
    EXPECT_TRUE(PrintSupportingTableListing({.fileType = QStringLiteral("Report Classes"), .output = 5}));
    QFile written(file);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(written.readAll());
    EXPECT_TRUE(html.contains(u"Report Classes Table"));
    EXPECT_TRUE(html.contains(u"Produce"));
    // The file is complete when the call returns, and the viewer that shows the same listing is
    // left with no export file of its own.
    EXPECT_TRUE(viewer().exportFile().isEmpty());
    EXPECT_TRUE(shell::frmReportViewer::instance().isVisible());
}

} // namespace
