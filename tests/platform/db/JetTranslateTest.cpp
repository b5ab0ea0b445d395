/*
 * Checks the Jet translation partly by its text and mostly by its effect: translated criteria,
 * rules and defaults run in a fresh in-memory database, and the rows that come back are compared.
 * Most tests walk a table of cases, with SCOPED_TRACE naming the case that failed. Fragments such
 * as a criterion are translated alone and set into SQLite SQL, while whole statements go through
 * translateStatement.
 */
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "JetTestDatabase.h"
#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/JetSql.h"

// The translation's own contract: errors, criteria, validation rules, default values, names.
namespace {

using vesk::db::quoteIdentifier;
using namespace vesk::db;

// Translates without running anything, so a number can only come from the translator; 0 means the
// text was accepted. The error must also carry the Jet text exactly as it was given.
int errorNumber(const QString& jetSql)
{
    try {
        jet::translateStatement(jetSql);
    } catch (const DbError& error) {
        EXPECT_EQ(error.statement(), jetSql);
        return error.number();
    }
    return 0;
}

TEST(JetTranslate, RefusesTextsItCannotRead)
{
    struct Case {
        const char* jet;
        int number;
    };
    // Unclosed quotes, dates and brackets, a missing operand and a missing argument count as
    // SyntaxError, while a misshapen statement counts as SqlSyntaxError. #31/31/2013# fails
    // because 31 is no month in either position. The joined UPDATE is refused for setting fields
    // of both a and b.
    const Case cases[] = {
        {"SELECT * FROM t WHERE a = 'open", dberr::SyntaxError},
        {"SELECT * FROM t WHERE a = #1/5/2013", dberr::SyntaxError},
        {"SELECT * FROM t WHERE a = #31/31/2013#", dberr::SyntaxError},
        {"SELECT * FROM [t WHERE a = 1", dberr::SyntaxError},
        {"SELECT * FROM t WHERE a = ", dberr::SyntaxError},
        {"SELECT * FROM t WHERE a = 1 b", dberr::SqlSyntaxError},
        {"SELEC * FROM t", dberr::SqlSyntaxError},
        {"UPDATE t a = 1", dberr::SqlSyntaxError},
        {"SELECT Left('a') FROM t", dberr::SyntaxError},
        {"SELECT NoSuchFunction(1) FROM t", 3085},
        {"UPDATE a INNER JOIN b ON a.x = b.x SET a.y = 1, b.y = 2", dberr::SqlSyntaxError},
        {"SELECT TOP 10 PERCENT * FROM t", dberr::SqlSyntaxError},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        EXPECT_EQ(errorNumber(QString::fromUtf8(c.jet)), c.number);
    }
}

TEST(JetTranslate, CriteriaSelectTheRowsJetWould)
{
    JetTestDatabase db;
    // Number and Active have no declared type, so their values stay integers; true is stored as
    // -1. Dates are texts with the year first, so comparing them as text also compares them in
    // time.
    db.exec(QStringLiteral(R"(
        CREATE TABLE [Entry Settings](Source TEXT COLLATE NOCASE, [Number], Active, [Date] TEXT);
        INSERT INTO [Entry Settings] VALUES ('22.cboItemName', 12, -1, '2013-01-05 00:00:00'),
            ('22.txtCost', 120, 0, '2013-01-15 00:00:00'), ('36.cboSort', 5, -1, NULL), ('22?x', NULL, 0, NULL);
    )"));
    // The expected sources stand in the order the rows were inserted. Like on a number tests its
    // digits, so "12*" finds 12 and 120. Like on a date tests its month/day form: '1/1*' finds
    // January 15 (1/15/2013) but not January 5 (1/5/2013). A condition that comes out Null, as
    // [Number] > 100 does for '22?x', selects nothing.
    const struct {
        const char* criterion;
        const char* sources;
    } cases[] = {
        {"[Source] Like '22.cbo*'", "22.cboItemName"},
        {"[Source] Like \"22.*\" And [Active] = True", "22.cboItemName"},
        {"[Source] = \"22?x\"", "22?x"},
        {"[Number] Like \"12*\"", "22.cboItemName,22.txtCost"},
        {"[Active] = -1 Or [Number] > 100", "22.cboItemName,22.txtCost,36.cboSort"},
        {"Not [Active]", "22.txtCost,22?x"},
        {"[Date] Like '1/1*'", "22.txtCost"},
        {"[Date] >= #1/1/2013# AND [Date] < #1/6/2013#", "22.cboItemName"},
        {"[Number] Is Null", "22?x"},
        {"IsNull([Date]) And [Number] In (5, 6)", "36.cboSort"},
        {"Left$([Source], 3) = '36.'", "36.cboSort"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterion);
        QStringList found;
        // Only the criterion is Jet; the SELECT around it is already SQLite SQL, so the whole goes
        // to sqliteRows() and is not translated again.
        const QString sql = QStringLiteral("SELECT Source FROM [Entry Settings] WHERE ") +
                            jet::translateExpression(QString::fromUtf8(c.criterion));
        for (const QStringList& row : db.sqliteRows(sql))
            found << row.front();
        EXPECT_EQ(found.join(u',').toStdString(), c.sources);
    }
}

TEST(JetTranslate, ValidationRulesTestTheField)
{
    JetTestDatabase db;
    // The column has no type, so texts and numbers are kept as inserted and one rule can be tried
    // on both.
    db.exec(QStringLiteral(
        "CREATE TABLE t(Field); INSERT INTO t VALUES (''), ('W'), ('x'), (0), (3), (7), (NULL);"));
    // A rule leaves its field out, so each comparison must be given it: in ">= 0 And <= 5" both
    // halves test Field, and "W" Or "x" means equal to either. A leading comma in the expected
    // text is the empty string, the first row. NULL passes only "Is Null", since the other rules
    // come out Null or false for it.
    const struct {
        const char* rule;
        const char* passing; // the values for which the rule is true
    } cases[] = {
        {"<>\"\" Or Is Not Null", ",W,x,0,3,7"},
        {"> 0", ",W,x,3,7"}, // SQLite orders texts after numbers
        {">= 0 And <= 5", "0,3"},
        {"Between 1 And 5", "3"},
        {"In (\"W\",\"V\",\"U\")", "W"},
        {"Not In (\"W\",\"V\",\"U\")", ",x,0,3,7"},
        {"Like \"[a-z]\"", "W,x"},
        {"Not Like \"W*\"", ",x,0,3,7"},
        {"\"W\" Or \"x\"", "W,x"},
        {"Is Null", "<null>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rule);
        const QString condition = jet::translateValidationRule(QString::fromUtf8(c.rule), u"Field");
        QStringList passing;
        for (const QStringList& row : db.sqliteRows(QStringLiteral("SELECT Field FROM t WHERE ") + condition))
            passing << row.front();
        EXPECT_EQ(passing.join(u',').toStdString(), c.passing);
    }
}

TEST(JetTranslate, DefaultValuesFillNewRows)
{
    const struct {
        const char* jet;
        const char* pattern; // what a new row holds
    } cases[] = {
        {"0", "^0$"},
        {"-1", "^-1$"},
        {"2.5", "^2.5$"},
        {"\"Not Set\"", "^Not Set$"},
        {"'N/S'", "^N/S$"},
        {"No", "^0$"},
        {"Yes", "^-1$"},
        {"True", "^-1$"},
        {"Now()", "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$"},
        {"=Date()", "^\\d{4}-\\d\\d-\\d\\d 00:00:00$"},
        {"Time()", "^1899-12-30 \\d\\d:\\d\\d:\\d\\d$"},
        {"#1/1/100#", "^0100-01-01 00:00:00$"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.jet);
        // Each case creates the table t, so each needs a database of its own.
        JetTestDatabase db;
        // The INSERT names only id, so Field takes its default. The template puts no parentheses
        // round the value, so the translation must bring those SQLite demands for an expression
        // such as Date().
        db.exec(QStringLiteral("CREATE TABLE t(id, Field DEFAULT %1); INSERT INTO t(id) VALUES (1);")
                    .arg(jet::translateDefaultValue(QString::fromUtf8(c.jet))));
        // value(0) gives an empty text when the row is missing, which matches none of the
        // patterns, so a failed insert shows up as a failed case.
        const QString stored = db.rows(QStringLiteral("SELECT Field FROM t")).value(0).value(0);
        EXPECT_TRUE(QRegularExpression(QString::fromUtf8(c.pattern)).match(stored).hasMatch())
            << stored.toStdString();
    }
}

TEST(JetTranslate, NamesAreBracketedAndRepeatedTextsTranslateAlike)
{
    EXPECT_EQ(quoteIdentifier(u"Name & Addresses"), QStringLiteral("[Name & Addresses]"));
    // SQLite has no way to escape a closing bracket inside a bracketed name, so such a name is put
    // in double quotes instead.
    EXPECT_EQ(quoteIdentifier(u"odd]name"), QStringLiteral("\"odd]name\""));
    const QString text =
        QStringLiteral("SELECT Selections.Group, [Value], Date, Name FROM Selections ORDER BY Date");
    const QString first = jet::translateStatement(text);
    EXPECT_EQ(first, QStringLiteral(
                         "SELECT [Selections].[Group], [Value], [Date], [Name] FROM [Selections] ORDER BY "
                         "[Date]"));
    // Translating the same text again must give the same result, whatever the first call left
    // behind.
    EXPECT_EQ(jet::translateStatement(text), first);
}

} // namespace

// A sign before a field keeps its value and tells SQLite to read the field through none of its indexes:
// a grouping over a whole table then sorts the rows as read rather than walking the index, which
// fetches every row out of its stored place. Without the sign the index is walked.
TEST(JetTranslate, ASignedFieldIsReadThroughNoIndex)
{
    JetTestDatabase db;
    db.exec(QStringLiteral(R"(
        CREATE TABLE h(item INTEGER, day TEXT, kind TEXT COLLATE NOCASE, qty REAL);
        CREATE INDEX h_item ON h(item, day);
        CREATE INDEX h_day ON h(day);
        CREATE TABLE kinds(code TEXT COLLATE NOCASE);
        INSERT INTO kinds VALUES ('us');
        INSERT INTO h VALUES (2, '2024-01-02 00:00:00', 'US', 1), (1, '2024-01-01 00:00:00', 'US', 2),
            (2, '2024-01-01 00:00:00', 'RE', 4), (1, '2024-01-03 00:00:00', 'us', 8), (3, NULL, 'US', 16);
    )"));
    // EXPLAIN QUERY PLAN describes each step in its last column; the steps are joined into one
    // line for comparison.
    const auto plan = [&](const QString& jetSql) {
        QStringList steps;
        for (const QStringList& row :
             db.sqliteRows(QStringLiteral("EXPLAIN QUERY PLAN ") + jet::translateStatement(jetSql)))
            steps << row.last();
        return steps.join(u"; ");
    };
    struct Case {
        const char* jet;
        const char* plan;
        QList<QStringList> rows;
    };
    // Item 1 sums 2 + 8 = 10, item 2 sums 1 + 4 = 5, and item 3 has 16. In the third case the NULL
    // day fails the condition, so item 3 drops out. In the join the 'RE' row finds no kind, which
    // leaves item 2 with 1.
    const Case cases[] = {
        {"SELECT item, Sum(qty) FROM h GROUP BY item",
         "SCAN h USING INDEX h_item",
         {{"1", "10"}, {"2", "5"}, {"3", "16"}}},
        {"SELECT item, Sum(qty) FROM h GROUP BY +item",
         "SCAN h; USE TEMP B-TREE FOR GROUP BY",
         {{"1", "10"}, {"2", "5"}, {"3", "16"}}},
        {"SELECT item, Last(day) FROM h WHERE day >= #1/1/100# GROUP BY +item",
         "SEARCH h USING INDEX h_day (day>?); USE TEMP B-TREE FOR GROUP BY",
         {{"1", "2024-01-03 00:00:00"}, {"2", "2024-01-02 00:00:00"}}},
        // The field's text order stays: 'us' matches 'US'.
        {"SELECT h.item, Sum(h.qty) FROM kinds INNER JOIN h ON kinds.code = +h.kind GROUP BY +h.item",
         "SCAN h; SEARCH kinds",
         {{"1", "10"}, {"2", "1"}, {"3", "16"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.jet);
        const QString jetSql = QString::fromUtf8(c.jet);
        // Only the start of the plan is compared, so later steps may differ. The semicolon after
        // "SCAN h" still matters: "SCAN h USING INDEX" would not match it.
        EXPECT_TRUE(plan(jetSql).startsWith(QString::fromUtf8(c.plan))) << plan(jetSql).toStdString();
        EXPECT_EQ(db.rows(jetSql), c.rows);
    }
}
