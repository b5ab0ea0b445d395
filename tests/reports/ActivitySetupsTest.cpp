// Activity report setups: the names of their selection sets, the option defaults a load stores, new,
// copied, imported and deleted setups, the date boxes and the report unit.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "platform/db/Recordset.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "posting/core/FloatingPeriods.h"
#include "reports/ReportsFixture.h"
#include "reports/core/ActivitySetupRecord.h"
#include "reports/core/DateLabels.h"
#include "reports/core/EntrySettingLookup.h"
#include "reports/core/SetupCopying.h"
#include "reports/core/SetupDeletion.h"
#include "reports/core/UnitFactor.h"

namespace {

using namespace vesk;
using namespace vesk::reports;
using ui::testing::CallKind;
using ui::testing::UiCall;

// A name with the number put in at %1.
QString named(const char* pattern, const QString& number)
{
    // QString::arg puts the number in at each %1 of the pattern and leaves the rest alone, so a
    // pattern may also carry the selections, as in "ActTypeLeft %1: SS". The number comes as text,
    // so no locale can add group separators to it.
    return QString::fromLatin1(pattern).arg(number);
}

QString today()
{
    return shortDateText(DateTime::today());
}

// The arguments of itemSetKey are the setup number, the general sort N1, and then the methods N2,
// N11 and N12. The general sort picks which method goes into the name: 0 takes N2, 1 takes N11 and
// 8 takes N12, so key (12, 8, 3, 7, 15) ends in "8 15". Sort 2 takes none and the name stops after
// the sort. A minus sign stands in the place of the blank, as in "ActivitySel-4 0 2".
TEST(ActivitySetNames, EveryNumberFollowsOneBlankOrItsMinusSign)
{
    struct Case {
        const char* name;
        ItemSetKey key;
        const char* expected;
    } cases[] = {
        {"alphabetical method 3", itemSetKey(12, 0, 3, 7, 9), "ActivitySel 12 0 3"},
        {"by activity date method 15", itemSetKey(12, 8, 3, 7, 15), "ActivitySel 12 8 15"},
        {"by numeric rank takes N11", itemSetKey(12, 1, 3, 7, 15), "ActivitySel 12 1 7"},
        {"a negative number", itemSetKey(-4, 0, 2, 0, 0), "ActivitySel-4 0 2"},
        {"a general sort that names no method", itemSetKey(12, 2, 3, 7, 15), "ActivitySel 12 2"},
        {"above 16 bits", itemSetKey(40000, 0, 0, 0, 0), "ActivitySel 40000 0 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(activityItemSetName(c.key), QString::fromLatin1(c.expected)) << c.name;

    // Asked for by setup number alone, the item set is the one of general sort 0 and method 0, the
    // same name a newly created setup gets. The other four kinds of set carry nothing but the
    // setup number.
    EXPECT_EQ(activitySetName(ActivitySet::Items, 31), u"ActivitySel 31 0 0");
    EXPECT_EQ(activitySetName(ActivitySet::ReportClasses, 12), u"ActivityRC 12");
    EXPECT_EQ(activitySetName(ActivitySet::TypesNormal, 12), u"ActTypeNorm 12");
    EXPECT_EQ(activitySetName(ActivitySet::TypesLeft, 12), u"ActTypeLeft 12");
    EXPECT_EQ(activitySetName(ActivitySet::TypesRight, 12), u"ActTypeRight 12");
}

// Helpers that read a setup and its sets back from the database, so that the tests check what was
// stored and not what a call returned.
class ActivitySetupsTest : public ReportsTest {
protected:
    // Opens a new recordset at each call, so it sees what was written since the last one. It is a
    // dynaset because ApplyOptionDefaults writes through the row it is given. For a deleted or
    // unknown number the recordset is at its end.
    db::Recordset setupRow(qint32 number)
    {
        return company().openRecordset(
            QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
            db::RecordsetType::Dynaset, {Value(number)});
    }
    // The sets of setup n, as "group: selection, selection".
    QStringList ownedSets(qint32 number)
    {
        // The number must be followed by a blank or by the colon before the selections. Without
        // that, asking for setup 12 would also bring in "ActivityRC 125" and "ActivitySel 120 0
        // 0".
        return sets(QStringLiteral("Act"))
            .filter(QRegularExpression(QStringLiteral("^Act[a-zA-Z]+ %1[ :]").arg(number)));
    }
    QString field(qint32 number, const char16_t* name)
    {
        // A Null field is returned as the word "Null", which keeps it apart from an empty text and
        // lets it be compared like any other value.
        const Value stored = setupRow(number).value(name);
        return stored.isNull() ? QStringLiteral("Null") : stored.toText();
    }
};

TEST_F(ActivitySetupsTest, ALoadStoresTheDefaultOfEveryEmptyOptionAndKeepsTheOthers)
{
    // N1 and N3 are set to Null by name here, while the other fields stay as addSetup leaves them.
    // N13 shows this in the table below: it is 0 before and after.
    const qint32 empty =
        addSetup({{QStringLiteral("N1"), Value::null()}, {QStringLiteral("N3"), Value::null()}});
    const qint32 chosen = addSetup({{QStringLiteral("N1"), Value(8)},
                                    {QStringLiteral("N3"), Value(2)},
                                    {QStringLiteral("N28"), Value(23)},
                                    {QStringLiteral("N33"), Value(25)}});
    // Each row is opened, given its defaults and closed before the checks. The checks open the row
    // again through field(), so a default that was merely held in the recordset and not written
    // would fail them.
    for (qint32 number : {empty, chosen}) {
        db::Recordset row = setupRow(number);
        ApplyOptionDefaults(row);
    }
    // The chosen column differs from the empty one in just the four fields given a value above: N1
    // keeps 8 instead of 0, N3 keeps 2 instead of 4, N28 keeps 23 instead of 21 and N33 keeps 25
    // instead of 24. In the other rows both setups end with the same default.
    struct Case {
        const char16_t* field;
        const char* empty;
        const char* chosen;
    } cases[] = {
        {u"N1", "0", "8"},    {u"N3", "4", "2"},    {u"N9", "5", "5"},
        {u"N18", "17", "17"}, {u"N19", "19", "19"}, {u"N24", "9", "9"},
        {u"N25", "11", "11"}, {u"N26", "13", "13"}, {u"N27", "15", "15"},
        {u"N28", "21", "23"}, {u"N29", "26", "26"}, {u"N30", "28", "28"},
        {u"N31", "30", "30"}, {u"N32", "32", "32"}, {u"N33", "24", "25"},
        {u"N13", "0", "0"}, // not an option field: stays as it is
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.field).toStdString());
        EXPECT_EQ(field(empty, c.field), QString::fromLatin1(c.empty));
        EXPECT_EQ(field(chosen, c.field), QString::fromLatin1(c.chosen));
    }
}

TEST_F(ActivitySetupsTest, AnEmptySetupHasItsNameNotesAndTwoMarkAllSets)
{
    const qint32 number = CreateEmptySetup(company());
    EXPECT_EQ(field(number, u"Setup"), QStringLiteral("Activity Report Setup #%1").arg(number));
    EXPECT_EQ(field(number, u"Type"), u"Activity");
    EXPECT_EQ(field(number, u"Notes"), QStringLiteral("Created ") + today());
    EXPECT_EQ(field(number, u"N13"), u"0");
    EXPECT_EQ(field(number, u"S1"), u"Null");
    // The new setup starts with everything marked in its report classes and in the item set of
    // sort 0 and method 0. No activity type sets are made, so a further set of any kind would
    // break this comparison.
    EXPECT_EQ(ownedSets(number), (QStringList{QStringLiteral("ActivityRC %1: ~MARKALL").arg(number),
                                              QStringLiteral("ActivitySel %1 0 0: ~MARKALL").arg(number)}));
}

TEST_F(ActivitySetupsTest, DeletingASetupTakesEveryOneOfItsSetsAndItsNumberNeverComesBack)
{
    const qint32 other = addSetup();
    // With N1 at 8 and N12 at 15 the set in use is "8 15". The loop below also adds sets of other
    // sorts, because a deletion that followed just the current sort would leave those behind.
    const qint32 number = addSetup({{QStringLiteral("N1"), Value(8)}, {QStringLiteral("N12"), Value(15)}});
    const QString n = QString::number(number);
    // Sets of several sort methods, and sets of a setup whose number begins with this one's.
    for (const QString& name :
         {named("ActivitySel %1 0 3", n), named("ActivitySel %1 8 15", n), named("ActivitySel %1 1 2", n),
          named("ActivityRC %1", n), named("ActTypeNorm %1", n), named("ActTypeLeft %1", n),
          named("ActTypeRight %1", n), named("ActivitySel %1", n) + QStringLiteral("0 0 0"),
          named("ActivityRC %1", n) + u'5', QStringLiteral("ActivitySel %1 0 0").arg(other)})
        addSet(name, {QStringLiteral("~MARKALL")});

    // The deletion has to compare the whole number. If it is 2, the loop above has also stored
    // "ActivitySel 20 0 0" and "ActivityRC 25", which begin with the same characters but belong to
    // setups 20 and 25.
    DeleteActivityReportSetup(company(), number);

    EXPECT_EQ(setupRow(number).eof(), true);
    EXPECT_FALSE(setupRow(other).eof());
    EXPECT_EQ(ownedSets(number), QStringList{});
    // The prefix has no blank after the number on purpose: it would list the deleted setup's own
    // set as well as the longer number's, so a single remaining entry proves both that one went
    // and that the other stayed.
    EXPECT_EQ(sets(named("ActivityRC %1", n)),
              QStringList{named("ActivityRC %1", n) + QStringLiteral("5: ~MARKALL")});
    EXPECT_EQ(sets(named("ActivitySel %1", n)),
              QStringList{named("ActivitySel %1", n) + QStringLiteral("0 0 0: ~MARKALL")});
    EXPECT_EQ(ownedSets(other), QStringList{QStringLiteral("ActivitySel %1 0 0: ~MARKALL").arg(other)});

    // The deleted setup was the last one added, so taking the highest remaining number plus one
    // would hand its number out again. A new setup would then take over any set still stored under
    // that number.
    const qint32 next = CreateEmptySetup(company());
    EXPECT_GT(next, number);
    EXPECT_EQ(sets(named("ActivitySel %1 ", n)), QStringList{});
}

// Gives the copy tests one source setup with known fields and sets, and one full comparison of a
// copy against it.
class SetupCopyTest : public ActivitySetupsTest {
protected:
    // Setup "Weekly usage" sorted by activity date with method 15, its items, classes and normal and
    // left activity types chosen, the right side's set empty.
    qint32 addSourceSetup()
    {
        const qint32 number = addSetup({{QStringLiteral("Setup"), Value(QStringLiteral("Weekly usage"))},
                                        {QStringLiteral("Notes"), Value(QStringLiteral("Old notes"))},
                                        {QStringLiteral("M1"), Value(QStringLiteral("Bar"))},
                                        {QStringLiteral("N1"), Value(8)},
                                        {QStringLiteral("N2"), Value(3)},
                                        {QStringLiteral("N12"), Value(15)},
                                        {QStringLiteral("N13"), Value(52)},
                                        {QStringLiteral("D1"), Value(12.5)},
                                        {QStringLiteral("S1"), Value(QStringLiteral("This Month"))}});
        const QString n = QString::number(number);
        addSet(named("ActivitySel %1 8 15", n), {QStringLiteral("000000007"), QStringLiteral("000000009")});
        // This set belongs to sort 0 with method N2 = 3, while the setup is sorted by N1 = 8 with
        // N12 = 15. It is there to show that a copy takes the item set in use and leaves those of
        // other sorts.
        addSet(named("ActivitySel %1 0 3", n), {QStringLiteral("000000001")});
        addSet(named("ActivityRC %1", n), {QStringLiteral("~MARKALL")});
        addSet(named("ActTypeNorm %1", n), {QStringLiteral("US"), QStringLiteral("RE")});
        addSet(named("ActTypeLeft %1", n), {QStringLiteral("SS")});
        return number;
    }
    void expectCopyOf(qint32 source, const SetupCopy& copy)
    {
        // A failing ASSERT leaves this helper but not the test that called it. The checks below
        // are skipped then, since there would be no new setup to read.
        ASSERT_GT(copy.newNumber, source);
        EXPECT_EQ(copy.setupName, u"Weekly usage");
        for (const char16_t* name : {u"Setup", u"Type", u"M1", u"N1", u"N2", u"N12", u"N13", u"D1", u"S1"})
            EXPECT_EQ(field(copy.newNumber, name), field(source, name))
                << QString::fromUtf16(name).toStdString();
        // The copy's own line goes in front of the source's notes, parted by a carriage return and
        // line feed. Notes is therefore left out of the fields compared for equality above.
        EXPECT_EQ(field(copy.newNumber, u"Notes"),
                  QStringLiteral("Copied from setup #%1 on %2\r\nOld notes").arg(source).arg(today()));
        const QString n = QString::number(copy.newNumber);
        // The sets come back ordered without regard to case, which puts "ActivitySel" before
        // "ActTypeLeft"; by character code the capital T would come first. Selections are ordered
        // too: US and RE were added and "RE US" is read. No "0 3" set and no right side set may
        // appear.
        EXPECT_EQ(ownedSets(copy.newNumber),
                  (QStringList{named("ActivityRC %1: ~MARKALL", n),
                               named("ActivitySel %1 8 15: 000000007 000000009", n),
                               named("ActTypeLeft %1: SS", n), named("ActTypeNorm %1: RE US", n)}));
    }
};

TEST_F(SetupCopyTest, ACopyCarriesEveryFieldAndTheSetsOfItsCurrentMethod)
{
    const qint32 source = addSourceSetup();
    const SetupCopy copy = CopyActivityReportSetup(company(), source, SetupCopyKind::Normal);
    expectCopyOf(source, copy);
    // A copy that succeeds is silent: no beep and no message.
    EXPECT_TRUE(ui.calls().empty());

    // A copy of the copy has both lines, the newest first.
    const SetupCopy second = CopyActivityReportSetup(company(), copy.newNumber, SetupCopyKind::Normal);
    // Each arg call fills the lowest marker still open, wherever it stands in the text, so the
    // calls go in the order %1, %2, %3 and the last one fills both dates. With source 5 and first
    // copy 6, the notes read "#6", then "#5", then the old notes.
    EXPECT_EQ(field(second.newNumber, u"Notes"),
              QStringLiteral("Copied from setup #%1 on %3\r\nCopied from setup #%2 on %3\r\nOld notes")
                  .arg(copy.newNumber)
                  .arg(source)
                  .arg(today()));
}

TEST_F(SetupCopyTest, AnImportReadsAnotherCompanysFileAndCopiesOnlyTheFieldsBothHave)
{
    const qint32 source = addSourceSetup();
    // The folder must end in a slash, because the file name is simply appended to it.
    const QString otherFolder = path(QStringLiteral("other/"));
    QDir().mkpath(otherFolder);
    // The file is copied from disk next, so the checkpoint has to come first for the source setup
    // and its sets to be in the copy.
    company().checkpoint();
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("vesk.mdb")), otherFolder + QStringLiteral("vesk.mdb")));
    {
        // The inner block closes the other company's file before the import opens it. The added
        // field "Extra" exists in that file alone, so an import that wrote every source field
        // would meet one this company's table lacks.
        db::Database other = db::Database::open(otherFolder + QStringLiteral("vesk.mdb"));
        db::FieldDef extra;
        extra.name = QStringLiteral("Extra");
        extra.type = db::FieldType::Text;
        other.addField(QStringLiteral("Activity Report Setups"), extra);
    }
    // The source setups now differ from this company's: remove the one here.
    DeleteActivityReportSetup(company(), source);

    // The source number no longer exists in this company, so the setup and its selections can come
    // from nowhere but the file in the other folder.
    const SetupCopy copy = CopyActivityReportSetup(company(), source, SetupCopyKind::Import, otherFolder);

    EXPECT_TRUE(ui.calls().empty());
    ASSERT_GT(copy.newNumber, 0);
    EXPECT_EQ(field(copy.newNumber, u"Setup"), u"Weekly usage");
    EXPECT_EQ(field(copy.newNumber, u"N12"), u"15");
    const QString n = QString::number(copy.newNumber);
    // The blank after the number keeps sets of longer numbers out. Of the two item sets in the
    // source, "8 15" alone is imported, as with a copy inside one company.
    EXPECT_EQ(sets(named("ActivitySel %1 ", n)),
              QStringList{named("ActivitySel %1 8 15: 000000007 000000009", n)});
}

TEST_F(SetupCopyTest, AFailedCopyTellsWhyAndLeavesNothingBehind)
{
    const qint32 source = addSourceSetup();
    const QString brokenFolder = path(QStringLiteral("broken/"));
    QDir().mkpath(brokenFolder);
    // Both rows are added before the file is copied, so they have the same numbers in the broken
    // company file. The case that imports the purchasing options depends on that.
    const qint32 purchasing = addSetup({{QStringLiteral("Type"), Value(QStringLiteral("Purchasing"))}});
    const qint32 untyped = addSetup({{QStringLiteral("Type"), Value::null()}});
    company().checkpoint();
    ASSERT_TRUE(QFile::copy(path(QStringLiteral("vesk.mdb")), brokenFolder + QStringLiteral("vesk.mdb")));
    // Without the Selections table the setup row can still be read, but its sets cannot. The
    // Database is a temporary and closes at the end of this statement, before any case opens the
    // file.
    db::Database::open(brokenFolder + QStringLiteral("vesk.mdb")).dropTable(QStringLiteral("Selections"));

    // A null message means that just the fixed beginning of the text is compared. The purchasing
    // import uses the broken folder as well and still expects the message about the kind of setup,
    // so the kind has to be checked before the sets are read.
    struct Case {
        const char* name;
        qint32 number;
        SetupCopyKind kind;
        QString folder;
        const char* message;
    } cases[] = {
        {"missing setup",
         9999,
         SetupCopyKind::Normal,
         {},
         "Error:  Could not find source activity report setup file.  Check the import settings."},
        {"setup 0 of a window without setups",
         0,
         SetupCopyKind::Normal,
         {},
         "Error:  Could not find source activity report setup file.  Check the import settings."},
        {"missing company file", source, SetupCopyKind::Import, path(QStringLiteral("nowhere/")),
         "Error:  Could not find source user's company file.  Check the import settings."},
        // The row is written before the sets are read: the failure takes it back.
        {"sets unreadable", source, SetupCopyKind::Import, brokenFolder, nullptr},
        // The setups table holds the purchasing options too: they make no activity report setup.
        {"purchasing options copied",
         purchasing,
         SetupCopyKind::Normal,
         {},
         "Error:  The activity report setup could not be copied.  Setup #%1 is a \"Purchasing\" setup, not "
         "an activity report setup.  Check the import settings."},
        {"purchasing options imported", purchasing, SetupCopyKind::Import, brokenFolder,
         "Error:  The activity report setup could not be copied.  Setup #%1 is a \"Purchasing\" setup, not "
         "an activity report setup.  Check the import settings."},
        {"row of no kind",
         untyped,
         SetupCopyKind::Normal,
         {},
         "Error:  The activity report setup could not be copied.  Setup #%1 is of no kind, not an activity "
         "report setup.  Check the import settings."},
    };
    // Counted once before the loop and compared after each case, so anything a failed copy leaves
    // behind shows up in the case that left it.
    const qint32 setups = setupCount();
    const qint32 rows = value(QStringLiteral("SELECT Count(*) FROM [Activity Report Setups]")).toLong();
    const QStringList before = sets(QStringLiteral("Act"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The calls recorded by the last case are dropped and one answer is made ready for the
        // message box this case will show. The counts below would otherwise add up from case to
        // case.
        ui.clearCalls();
        ui.answerMessage(ui::Answer::OK);
        const SetupCopy copy = CopyActivityReportSetup(company(), c.number, c.kind, c.folder);
        EXPECT_EQ(copy.newNumber, 0);
        // A failure makes exactly one beep followed by one message, and a new number of 0 reports
        // it to the caller. The size is asserted because the lines below index into the lists.
        ASSERT_EQ(ui.calls().size(), 2u);
        EXPECT_EQ(ui.calls()[0].kind, CallKind::Beep);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_EQ(ui.messages()[0].title, u"Activity Report Setup Copy Error");
        EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);
        // Messages without %1 come through arg unchanged, though Qt logs a warning about the
        // missing marker. For the purchasing case the number in the text is that of the source
        // setup.
        if (c.message)
            EXPECT_EQ(ui.messages()[0].text, QString::fromLatin1(c.message).arg(c.number));
        else
            EXPECT_TRUE(ui.messages()[0].text.startsWith(
                u"Error:  The activity report setup could not be copied.  "));
        EXPECT_EQ(setupCount(), setups);
        EXPECT_EQ(value(QStringLiteral("SELECT Count(*) FROM [Activity Report Setups]")).toLong(), rows);
        EXPECT_EQ(sets(QStringLiteral("Act")), before);
    }
}

class DateBoxesTest : public ReportsTest {
protected:
    // The name is bound twice, as Name and as Listing. The dates are dereferenced without a check,
    // so they must be valid ISO dates. A row flagged "Y" is also found by a name built from its
    // type, as the year-to-date case shows.
    void addPeriod(const QString& name, const QString& begin, const QString& end, const char* type = "Weekly",
                   const char* yearToDate = "N")
    {
        company().execute(
            QStringLiteral(
                "INSERT INTO [Time Periods] ([Name], [Type], [Class], [Listing], [Beginning Date], "
                "[Ending Date], [YTD Period Flag]) VALUES (?, ?, 'U', ?, ?, ?, ?)"),
            {Value(name), Value(QString::fromLatin1(type)), Value(name), Value(*DateTime::fromIso(begin)),
             Value(*DateTime::fromIso(end)), Value(QString::fromLatin1(yearToDate))});
    }
};

TEST_F(DateBoxesTest, EachBoxShowsItsDateOrItsPeriodsStartOrEnd)
{
    // The table is emptied first so that the rows added here are the ones a lookup can find, in
    // particular a single "This Month".
    company().execute(QStringLiteral("DELETE FROM [Time Periods]"));
    addPeriod(QStringLiteral("This Month"), QStringLiteral("2013-03-01"), QStringLiteral("2013-03-31"));
    addPeriod(QStringLiteral("Say ?Hi?"), QStringLiteral("2013-01-01"), QStringLiteral("2013-01-02"));
    addPeriod(QStringLiteral("Say \"Hi\""), QStringLiteral("2013-02-01"), QStringLiteral("2013-02-02"));
    // As posting names a year and its period type, padded with blanks; the year-to-date row of the type
    // lists it padded inside ("Year-To-Date ANNUAL     Period").
    addPeriod(QStringLiteral("Y2012     "), QStringLiteral("2012-01-01"), QStringLiteral("2012-12-31"),
              "ANNUAL    ", "Y");
    // The four boxes alternate start, end, start, end: "This Month" in all four gives 3/1, 3/31,
    // 3/1 and 3/31. The shown member is the text left in the boxes. Dates are rewritten there,
    // with 12 read as 2012 and 99 as 1999, while period names and unknown texts stay exactly as
    // typed, blanks included.
    struct Case {
        const char* name;
        DateBoxes boxes;
        DateBoxes shown;
        DateBoxes labels;
    } cases[] = {
        {"dates are rewritten m/d/yyyy",
         {"3/5/12", "03/05/2012", "12/31/99", "1/2/2013 10:30"},
         {"3/5/2012", "3/5/2012", "12/31/1999", "1/2/2013"},
         {"= 3/5/2012", "= 3/5/2012", "= 12/31/1999", "= 1/2/2013"}},
        {"periods give their start in start boxes and their end in end boxes",
         {"This Month", "This Month", "this month", " THIS MONTH "},
         {"This Month", "This Month", "this month", " THIS MONTH "},
         {"= 3/1/2013", "= 3/31/2013", "= 3/1/2013", "= 3/31/2013"}},
        {"no date and no period",
         {"", "Next Month", "13/45/2012", "2/30/2012"},
         {"", "Next Month", "13/45/2012", "2/30/2012"},
         {"= (No Date)", "= (No Date)", "= (No Date)", "= (No Date)"}},
        // Sought as "Say ?Hi?", the question marks taken as themselves: never the period listed with the
        // double quotes.
        {"a double quote is looked up as a question mark",
         {"Say \"Hi\"", "Say \"Hi\"", "Say 'Hi'", "Say ?Hi?"},
         {"Say \"Hi\"", "Say \"Hi\"", "Say 'Hi'", "Say ?Hi?"},
         {"= 1/1/2013", "= 1/2/2013", "= (No Date)", "= 1/2/2013"}},
        {"blanks and case aside as well",
         {" say  \"hi\" ", "SAY \"HI\"", "", ""},
         {" say  \"hi\" ", "SAY \"HI\"", "", ""},
         {"= 1/1/2013", "= 1/2/2013", "= (No Date)", "= (No Date)"}},
        {"names stored padded, typed without the blanks or with one blank inside",
         {"Y2012", "y2012 ", "Year-To-Date ANNUAL Period", "year-to-date  annual period"},
         {"Y2012", "y2012 ", "Year-To-Date ANNUAL Period", "year-to-date  annual period"},
         {"= 1/1/2012", "= 12/31/2012", "= 1/1/2012", "= 12/31/2012"}},
        {"or clicked with them",
         {"Y2012     ", "Y2012     ", "Year-To-Date ANNUAL     Period", "Year-To-Date ANNUAL     Period"},
         {"Y2012     ", "Y2012     ", "Year-To-Date ANNUAL     Period", "Year-To-Date ANNUAL     Period"},
         {"= 1/1/2012", "= 12/31/2012", "= 1/1/2012", "= 12/31/2012"}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // ResolveDateLabels rewrites the boxes in place, so it works on a copy and the case keeps
        // its input. The base passed is the default one, and the "This Month" row added above
        // still answers with its own dates of March 2013.
        DateBoxes boxes = c.boxes;
        EXPECT_EQ(ResolveDateLabels(company(), {}, boxes).labels, c.labels);
        EXPECT_EQ(boxes, c.shown);
    }
}

// The floating periods are read as of the setup's own base date, whatever another window wrote in them
// since: the labels, and the run that reads them, count the setup's own period.
TEST_F(DateBoxesTest, FloatingPeriodsAreReadAsOfTheSetupsOwnBase)
{
    const DateTime today = DateTime::today();
    const QString thisMonth =
        QStringLiteral("= ") + shortDateText(*DateTime::fromParts(today.year(), today.month(), 1));
    // A default FloatingBase means as of today; {false, date} means as of that date. With
    // 12/15/2023 as base, "This Month" is 12/1 to 12/31, "Last Month" starts 11/1 and "Yesterday"
    // is 12/14. The periods are written again only if a box names a period and the stored base
    // differs from the setup's own; the last two cases each lack one of these.
    struct Case {
        const char* name;
        FloatingBase written; // as another window left the floating periods
        FloatingBase own;
        DateBoxes boxes;
        DateBoxes labels;
        bool rewritten;
    } cases[] = {
        {"today's month after a window wrote them as of a date",
         {false, QStringLiteral("12/31/2023")},
         {},
         {"This Month", "1/5/2024", "", ""},
         {thisMonth, "= 1/5/2024", "= (No Date)", "= (No Date)"},
         true},
        {"a date's month after a window wrote them as of today",
         {},
         {false, QStringLiteral("12/15/2023")},
         {"This Month", "This Month", "Last Month", "Yesterday"},
         {"= 12/1/2023", "= 12/31/2023", "= 11/1/2023", "= 12/14/2023"},
         true},
        {"as they stand: nothing written",
         {false, QStringLiteral("12/15/2023")},
         {false, QStringLiteral("12/15/2023")},
         {"This Month", "This Month", "", ""},
         {"= 12/1/2023", "= 12/31/2023", "= (No Date)", "= (No Date)"},
         false},
        {"no box names a period: nothing written",
         {false, QStringLiteral("12/31/2023")},
         {},
         {"1/1/2024", "1/5/2024", "", " "},
         {"= 1/1/2024", "= 1/5/2024", "= (No Date)", "= (No Date)"},
         false},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the floating periods into the state the other window left, which also makes each
        // case independent of the one before. In the first case they stand as of 12/31/2023, so
        // reading them unchanged would label the box 12/1/2023 instead of the first of the current
        // month.
        posting::RebuildFloatingPeriods(company(), c.written.today, c.written.date);
        DateBoxes boxes = c.boxes;
        const ResolvedDateLabels resolved = ResolveDateLabels(company(), c.own, boxes);
        EXPECT_EQ(resolved.labels, c.labels);
        EXPECT_EQ(resolved.periodsRewritten, c.rewritten);
    }
}

// Two ways to handle the base date: CheckBaseDateBox corrects the box's text in place and tells
// the user, while savedBaseDate returns a usable date without a beep or a message. Both fall back
// to today.
TEST_F(DateBoxesTest, TheBaseDateBoxNeverKeepsATextThatIsNoDate)
{
    QString text = QStringLiteral("3/5/12");
    EXPECT_TRUE(CheckBaseDateBox(text));
    EXPECT_EQ(text, u"3/5/2012");
    EXPECT_TRUE(ui.calls().empty());

    text = QStringLiteral("soon");
    ui.answerMessage(ui::Answer::OK);
    EXPECT_FALSE(CheckBaseDateBox(text));
    // The refused text is replaced at once, so the box holds a valid date even though the check
    // returns false.
    EXPECT_EQ(text, today());
    EXPECT_EQ(ui.calls(), (std::vector<UiCall>{{CallKind::Beep, {}, {}},
                                               {CallKind::Message, QStringLiteral("Invalid Date Warning"),
                                                QStringLiteral("Invalid date- enter a date like '") +
                                                    today() + QStringLiteral("'.")}}));
    EXPECT_EQ(ui.messages()[0].icon, ui::Icon::Exclamation);

    ui.clearCalls();
    EXPECT_EQ(savedBaseDate(QStringLiteral("soon")), today());
    EXPECT_EQ(savedBaseDate(QStringLiteral("7/4/2011")), u"7/4/2011");
    EXPECT_TRUE(ui.calls().empty());
}

TEST_F(ReportsTest, TheEntrySettingOfAControlIsFoundByItsWindowNumber)
{
    // Settings are keyed by window number, a dot and the control name. Rows of window 31 already
    // in the table are removed, so the two inserted below are the ones a search can find.
    company().execute(QStringLiteral("DELETE FROM [Entry Settings] WHERE [Source] Like '31.*'"));
    company().execute(QStringLiteral("INSERT INTO [Entry Settings] ([Source], [Pick List Sort]) VALUES "
                                     "('31.txtSetupName', 1)"));
    company().execute(QStringLiteral("INSERT INTO [Entry Settings] ([Source], [Pick List Sort]) VALUES "
                                     "('31.txtDate', 4)"));
    db::Recordset settings = company().openRecordset(QStringLiteral("Entry Settings Query"));
    // The search is given the control name alone and supplies the "31." itself. On success it
    // leaves the recordset on the row found, which is how the sort is read afterwards.
    ASSERT_TRUE(LocateEntrySetting(settings, QStringLiteral("txtDate")));
    EXPECT_EQ(settings.value(u"Pick List Sort").toLong(), 4);
    ASSERT_TRUE(LocateEntrySetting(settings, QStringLiteral("txtSetupName")));
    EXPECT_EQ(settings.value(u"Pick List Sort").toLong(), 1);
    EXPECT_FALSE(LocateEntrySetting(settings, QStringLiteral("txtRank")));
    // A search that finds nothing leaves the recordset on the row found before, so the return
    // value has to be tested before any field is read.
    EXPECT_EQ(settings.value(u"Source").toText(), u"31.txtSetupName");
}

// The unit list of a format is shorter than the engine's six units for some formats; the stored
// position still reports in the unit the user chose.
TEST_F(ReportsTest, TheStoredUnitPositionGivesTheFactorOfTheUnitChosen)
{
    // The order in which the fields are added matters: the INSERT below names no columns and fills
    // all 14 by position, the type, the measure, six numbers and six unit names.
    db::TableDef items;
    items.name = QStringLiteral("Unit Items");
    const auto add = [&](const char* name, db::FieldType type) {
        db::FieldDef field;
        field.name = QString::fromLatin1(name);
        field.type = type;
        items.fields.push_back(field);
    };
    add("New File Type", db::FieldType::Integer);
    add("Use Measure WVU Type", db::FieldType::Text);
    for (const char* name : {"Stk To Pur Conv", "Use LCD Conv", "Ing LCD-2-Use Conv", "Recipe Total Wgt LCD",
                             "Recipe Total Vol LCD", "Recipe Servings"})
        add(name, db::FieldType::Double);
    for (const char* name :
         {"Purchase Unit", "Stock Unit", "Sales Unit", "Use Unit", "Volume Use Unit", "Unit Use Unit"})
        add(name, db::FieldType::Text);
    company().createTable(items);
    // Replaces the table's single row and returns it as a snapshot. The recipe figures are fixed
    // at 640 by weight, 320 by volume and 8 servings, so the cases vary just the type, the measure
    // and the conversions.
    const auto item = [&](int type, const char* measure, double stockPerPurchase, double useLcd,
                          double lcdPerUse) {
        company().execute(QStringLiteral("DELETE FROM [Unit Items]"));
        company().execute(
            QStringLiteral("INSERT INTO [Unit Items] VALUES (?, ?, ?, ?, ?, 640, 320, 8, 'Case', "
                           "'Bottle', 'Glass', 'Pound', 'Quart', 'Each')"),
            {Value(qint16(type)), Value(QString::fromLatin1(measure)), Value(stockPerPurchase), Value(useLcd),
             Value(lcdPerUse)});
        return company().openRecordset(QStringLiteral("SELECT * FROM [Unit Items]"),
                                       db::RecordsetType::Snapshot);
    };
    // Each row has 12 stock units per purchase unit and 2 LCD per stock unit, which gives 12 * 2 =
    // 24 in LCD and 24 / 16 = 1.5 in use units. A batch by weight gives 640 / 16 = 40, and one by
    // servings gives 8 undivided. Positions 0 and 5 both report as the purchase unit, with factor
    // 1.
    struct Case {
        const char* name;
        int type;
        const char* measure;
        double lcdPerUse;
        qint32 n16;
        std::optional<double> factor;
        std::optional<QString> unit;
    } cases[] = {
        {"Sales alone (position 0) reports as a purchase unit", 0, "W", 16, 0, 1.0, QStringLiteral("Case")},
        {"Pur/Sales (0)", 1, "W", 16, 0, 1.0, QStringLiteral("Case")},
        {"Stk/Prod (1) reports in stock units", 0, "W", 16, 1, 12.0, QStringLiteral("Bottle")},
        {"Sales of the six units", 0, "W", 16, 5, 1.0, QStringLiteral("Case")},
        {"use unit of an ingredient", 0, "W", 16, 3, 12.0 * 2 / 16, QStringLiteral("Pound")},
        {"LCD of a volume ingredient", 0, "V", 16, 4, 24.0, QStringLiteral("Fl. Oz.")},
        {"LCD of a weighed ingredient", 0, "W", 16, 4, 24.0, QStringLiteral("Ounce")},
        {"a sales item", 2, "W", 16, 3, 1.0, QStringLiteral("Glass")},
        {"a batch recipe by weight", 3, "W", 16, 3, 40.0, QStringLiteral("Pound")},
        {"a batch recipe by servings", 3, "U", 16, 3, 8.0, QStringLiteral("Pound")},
        {"a batch recipe in LCD", 3, "U", 16, 4, 24.0, QStringLiteral("Each")},
        {"type 4", 4, "W", 16, 2, 1.0, QStringLiteral("Units")},
        {"type 5 has no unit but the first", 5, "W", 16, 1, std::nullopt, std::nullopt},
        {"a zero conversion reports 0, never ends the report", 0, "W", 0, 3, std::nullopt,
         QStringLiteral("Pound")},
        {"a zero conversion of a batch", 3, "V", 0, 3, std::nullopt, QStringLiteral("Pound")},
        {"an unknown measure names no unit", 0, "X", 16, 3, 1.5, std::nullopt},
        {"an unknown unit", 0, "W", 16, 6, std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        db::Recordset row = item(c.type, c.measure, 12, 2, c.lcdPerUse);
        const UnitBasis basis = GetUnitFactor(c.n16, row);
        // Factor and name are separate optionals: a zero conversion still names "Pound" without a
        // factor, and an unknown measure has the factor 1.5 without a name. The factors can be
        // compared exactly because 1.5, 40 and the others are exact in binary.
        EXPECT_EQ(basis.factor, c.factor);
        EXPECT_EQ(basis.name, c.unit);
    }
}

} // namespace
