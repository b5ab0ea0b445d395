/*
 * Checks the selection sets, the setup row and the nested loading mark behind the process options
 * windows. The fixture's helpers reach [Selections] and [General Setups] by plain SQL: a test
 * seeds the table, lets SelectionSet or SetupRow act on it, then checks both the table and what
 * the object reports. The helpers need the sample company open, which the fixture's constructor
 * sees to. The summary wording and the loading mark are tested without a database.
 */
#include "finders/ProcessOptions.h"

#include <QStringList>

#include "finders/OptionWindow.h"
#include "support/CompanyFixture.h"

// The setup row and the selection sets of the process options windows, on the sample company.
namespace {

using namespace vesk;
using finders::SelectionSet;
using finders::SelectionSetState;
using finders::SetupRow;
using finders::SummaryStyle;

class ProcessOptionsTest : public ShellTest {
protected:
    ProcessOptionsTest() { openSampleCompany(); }

    db::Database& company() { return session.dbCompany; }

    // A null QString is stored as Null and other text as it stands, so a test can seed a row with
    // a group but no selection.
    void addRows(const QString& group, const QStringList& selections)
    {
        for (const QString& selection : selections)
            company().execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                              {Value(group), selection.isNull() ? Value::null() : Value(selection)},
                              db::OnRowError::Fail);
    }
    // Null comes back as "(null)", apart from an empty text. The query names no order, so the list
    // is sorted here and expected lists must be sorted before comparing.
    QStringList rowsOf(const QString& group)
    {
        db::Recordset rows =
            company().openRecordset(QStringLiteral("SELECT [Selection] FROM [Selections] WHERE [Group] = ?"),
                                    db::RecordsetType::Snapshot, {Value(group)});
        QStringList found;
        for (; !rows.eof(); rows.moveNext())
            found << rows.value(0).orIfNull(Value(QStringLiteral("(null)"))).toText();
        found.sort();
        return found;
    }

    // The INSERT gives no Number, so the highest one in the table is taken for the new row's,
    // which holds while rows are numbered upwards. N2 is stored as Null for the tests of unset
    // numbers.
    qint32 addSetup()
    {
        company().execute(QStringLiteral("INSERT INTO [General Setups] ([Setup], [Type], [N1], [N2], [M1]) "
                                         "VALUES ('Options Test', 'Process', 1, Null, 'kept')"),
                          db::OnRowError::Fail);
        return company()
            .openRecordset(QStringLiteral("SELECT Max([Number]) FROM [General Setups]"),
                           db::RecordsetType::Snapshot)
            .value(0)
            .toLong();
    }
    // Reads the table afresh rather than through SetupRow, so a check after a store shows that the
    // value reached the database.
    Value field(qint32 setup, const QString& name)
    {
        db::Recordset row =
            company().openRecordset(QStringLiteral("SELECT * FROM [General Setups] WHERE [Number] = ?"),
                                    db::RecordsetType::Snapshot, {Value(setup)});
        return row.eof() ? Value::null() : row.value(name);
    }
};

TEST(SelectionSummary, ReadsTheSetAsTheWindowsShowIt)
{
    struct Case {
        const char* name;
        SelectionSetState state;
        const char* counted;
        const char* some;
    };
    // The marker outranks the count: beside 2 chosen rows it still reads "All Selected". The two
    // styles differ only for chosen rows without the marker.
    const Case cases[] = {
        {"empty", {false, 0}, "None Selected", "None Selected"},
        {"chosen rows", {false, 3}, "3 Selected", "Some Selected"},
        {"marker alone", {true, 0}, "All Selected", "All Selected"},
        {"marker beside rows", {true, 2}, "All Selected", "All Selected"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(selectionSummary(c.state, SummaryStyle::Counted), QString::fromLatin1(c.counted)) << c.name;
        EXPECT_EQ(selectionSummary(c.state, SummaryStyle::Some), QString::fromLatin1(c.some)) << c.name;
    }
}

TEST_F(ProcessOptionsTest, MarkingAllLeavesOneMarkerAndUnmarkingLeavesNone)
{
    const QString group = QStringLiteral("ListPrintSource 7");
    const QString marker = QStringLiteral("~MARKALL");
    struct Case {
        const char* name;
        QStringList before;
        bool all;
        QStringList after;
        qint64 chosen;
    };
    // Ticking ends with one marker whether there were none, one or two before; unticking removes
    // them all. Chosen rows stay and are counted without the markers: two markers and OH00000001,
    // ticked, leave two rows and a count of 1.
    const Case cases[] = {
        {"tick beside chosen lists",
         {"RE00000001", "RE00000002"},
         true,
         {"RE00000001", "RE00000002", marker},
         2},
        {"tick again", {marker}, true, {marker}, 0},
        {"tick over two left-over markers", {marker, marker, "OH00000001"}, true, {"OH00000001", marker}, 1},
        {"untick two left-over markers", {"RE00000001", marker, marker}, false, {"RE00000001"}, 1},
        {"untick a set without the marker", {"RE00000001"}, false, {"RE00000001"}, 1},
        {"untick the marker alone", {marker}, false, {}, 0},
        {"a row without a selection is no marker", {QString(), marker}, false, {"(null)"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company().execute(QStringLiteral("DELETE FROM [Selections]"), db::OnRowError::Fail);
        addRows(group, c.before);
        addRows(QStringLiteral("ListPrintRC 7"), {marker});
        SelectionSet set(company(), group);

        set.markAll(c.all);

        QStringList expected = c.after;
        expected.sort();
        EXPECT_EQ(rowsOf(group), expected);
        EXPECT_EQ(set.state().markedAll, c.all);
        EXPECT_EQ(set.state().chosen, c.chosen);
        // Another set's marker is not this set's.
        EXPECT_EQ(rowsOf(QStringLiteral("ListPrintRC 7")), QStringList{marker});
    }
}

TEST_F(ProcessOptionsTest, TheRowReadsNumbersWithNothingStoredAsZeroAndStoresOneFieldAtATime)
{
    const qint32 setup = addSetup();
    SetupRow row = SetupRow::generalSetup(company(), setup);
    ASSERT_TRUE(row.onRow());
    EXPECT_EQ(row.number(u"N1"), 1);
    EXPECT_EQ(row.number(u"N2"), 0);
    EXPECT_FALSE(row.isSet(u"N2"));
    EXPECT_EQ(row.text(u"Setup"), QStringLiteral("Options Test"));

    // True is stored as the number -1, not 1.
    row.store(u"N3", Value(true));
    EXPECT_TRUE(row.isSet(u"N3"));
    EXPECT_EQ(field(setup, QStringLiteral("N3")).toDouble(), -1);
    // numberOr stores its fallback when the field is Null: N2 becomes 2 in the table, while N1
    // already holds 1 and keeps it.
    EXPECT_EQ(row.numberOr(u"N2", 2), 2);
    EXPECT_EQ(row.numberOr(u"N1", 2), 1);
    EXPECT_EQ(field(setup, QStringLiteral("N2")).toDouble(), 2);
    EXPECT_EQ(field(setup, QStringLiteral("N1")).toDouble(), 1);
    EXPECT_EQ(field(setup, QStringLiteral("M1")).toText(), QStringLiteral("kept"));
    EXPECT_EQ(field(setup, QStringLiteral("Type")).toText(), QStringLiteral("Process"));
}

TEST_F(ProcessOptionsTest, ANumberNamingNoRowReadsZeroAndStoresNothing)
{
    const qint32 rowsBefore = company()
                                  .openRecordset(QStringLiteral("SELECT Count(*) FROM [General Setups]"),
                                                 db::RecordsetType::Snapshot)
                                  .value(0)
                                  .toLong();
    SetupRow row = SetupRow::generalSetup(company(), 99999);
    EXPECT_FALSE(row.onRow());
    // With no row to stand on, the fallback of 3 is not used either: the answer is 0.
    EXPECT_EQ(row.numberOr(u"N1", 3), 0);
    row.store(u"N2", Value(1.0));
    EXPECT_EQ(row.text(u"Setup"), QString());
    EXPECT_EQ(company()
                  .openRecordset(QStringLiteral("SELECT Count(*) FROM [General Setups]"),
                                 db::RecordsetType::Snapshot)
                  .value(0)
                  .toLong(),
              rowsBefore);
}

} // namespace

namespace {

TEST(OptionLoading, LastsUntilTheOutermostLoadEnds)
{
    vesk::finders::OptionLoading loading;
    EXPECT_FALSE(loading.active());
    {
        // The load lasts as long as the returned object lives, so it has to be held in a named
        // variable. A discarded result would end the load in the same statement.
        const auto outer = loading.begin();
        {
            // An activation that loads again while the first load still runs.
            const auto inner = loading.begin();
            EXPECT_TRUE(loading.active());
        }
        // Ending the inner load must leave the outer one active; a plain flag cleared on exit
        // would fail here.
        EXPECT_TRUE(loading.active());
    }
    EXPECT_FALSE(loading.active());
}

} // namespace
