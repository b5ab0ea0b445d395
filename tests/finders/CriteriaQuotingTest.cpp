/*
 * Checks how typed text becomes part of a search criterion, and how the settings row of an entry
 * field is created. Both quoting functions return a complete literal with its double quotes, ready
 * to follow = or Like. They treat an inner quote differently: QuoteSQLText doubles it,
 * QuoteSQLLike puts the wildcard ? in its place. The tests with EntrySettingsTest run against the
 * sample company, so the criteria are also tried on real rows.
 */
#include "finders/CriteriaQuoting.h"

#include "support/CompanyFixture.h"
#include "support/ErrorNumber.h"

namespace {

using namespace vesk;
using namespace vesk::finders;

TEST(QuoteSQLText, QuotesForAnExactCriterion)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  abc  ", "\"abc\""},
        {"", "\"\""},
        {"6\" Pan", "\"6\"\" Pan\""},
        {"a|b[c'd", "\"a|b[c'd\""},
        // Blanks only are trimmed.
        {"\tabc\n", "\"\tabc\n\""},
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(QuoteSQLText(Value(QString::fromUtf8(text))), QString::fromUtf8(quoted)) << text;
    // A number is quoted like a text, so the result suits text fields. Null has no text form and
    // raises an error.
    EXPECT_EQ(QuoteSQLText(Value(qint32(12))), QStringLiteral("\"12\""));
    EXPECT_EQ(errorNumberOf([] { QuoteSQLText(Value::null()); }), errors::InvalidUseOfNull);
}

TEST(QuoteSQLLike, QuotesForAStartsWithSearch)
{
    // A double quote, | and [ each become ?, which matches any one character, while ] stays. A
    // typed * or ? keeps working as a wildcard. # would stand for a digit and is therefore put in
    // brackets. Empty text leaves just *, which matches any text.
    const std::pair<const char*, const char*> cases[] = {
        {"abc", "\"abc*\""},
        {"", "\"*\""},
        {" a\"b|c[d]e ", "\"a?b?c?d]e*\""},
        {"a*b?c'd", "\"a*b?c'd*\""},
        {"#10 Can", "\"[#]10 Can*\""},
        {" \tabc ", "\"\tabc*\""},
    };
    for (const auto& [text, quoted] : cases)
        EXPECT_EQ(QuoteSQLLike(QString::fromUtf8(text)), QString::fromUtf8(quoted)) << text;
    // The argument is a variable because the call changes it: a null passed in comes back as a
    // single blank, which a caller must expect.
    Value null = Value::null();
    EXPECT_EQ(QuoteSQLLike(null), QStringLiteral("\"*\""));
    EXPECT_EQ(null, Value(QStringLiteral(" ")));
}

class EntrySettingsTest : public ShellTest {};

TEST_F(EntrySettingsTest, CriteriaFindWhatTheUserTyped)
{
    openSampleCompany();
    db::Database& company = session.dbCompany;
    company.execute(
        QStringLiteral("INSERT INTO [Unit Names] ([Unit Name], Abbreviation) VALUES ('#10 Can', 'Cn')"));
    company.execute(
        QStringLiteral("INSERT INTO [Unit Names] ([Unit Name], Abbreviation) VALUES ('1 Can', 'Cn')"));
    company.execute(
        QStringLiteral("INSERT INTO [Unit Names] ([Unit Name], Abbreviation) VALUES ('6\" Pan', 'Pn')"));
    db::Recordset units =
        company.openRecordset(QStringLiteral("SELECT * FROM [Unit Names] ORDER BY [Unit Name]"));
    // Without the brackets, #10* would look for a digit followed by 10 and miss '#10 Can'. The
    // findNext below shows that '1 Can' isn't matched as well.
    units.findFirst(QStringLiteral("[Unit Name] Like ") + QuoteSQLLike(QStringLiteral("#10")));
    ASSERT_FALSE(units.noMatch());
    EXPECT_EQ(units.value(u"Unit Name").toText(), QStringLiteral("#10 Can"));
    units.findNext(QStringLiteral("[Unit Name] Like ") + QuoteSQLLike(QStringLiteral("#10")));
    EXPECT_TRUE(units.noMatch());
    // The blanks are trimmed by the quoting, and the comparison itself ignores case, so " 1 can "
    // finds '1 Can'.
    units.findFirst(QStringLiteral("[Unit Name] = ") + QuoteSQLText(Value(QStringLiteral(" 1 can "))));
    EXPECT_FALSE(units.noMatch());
    // A value holding a double quote is found exactly, by a criterion and in SQL alike.
    const QString pan = QStringLiteral("[Unit Name] = ") + QuoteSQLText(Value(QStringLiteral("6\" Pan")));
    units.findFirst(pan);
    ASSERT_FALSE(units.noMatch());
    EXPECT_EQ(units.value(u"Abbreviation").toText(), QStringLiteral("Pn"));
    EXPECT_EQ(company.openRecordset(QStringLiteral("SELECT * FROM [Unit Names] WHERE ") + pan).recordCount(),
              1);
    // The pattern is 6? P*, with ? standing in for the quote.
    units.findFirst(QStringLiteral("[Unit Name] Like ") + QuoteSQLLike(QStringLiteral("6\" P")));
    EXPECT_EQ(units.value(u"Unit Name").toText(), QStringLiteral("6\" Pan"));
}

TEST_F(EntrySettingsTest, EnsureEntrySettingAddsARowOnce)
{
    openSampleCompany();
    const QString key = QStringLiteral("36.cboPickListSortTest");
    // Opens a new snapshot at each call, so it counts the stored rows whatever the position of
    // rsEntrySettings.
    auto count = [&] {
        return session.dbCompany
            .openRecordset(QStringLiteral("SELECT * FROM [Entry Settings] WHERE [Source] = '") + key + u'\'',
                           db::RecordsetType::Snapshot)
            .recordCount();
    };
    EnsureEntrySetting(key);
    EnsureEntrySetting(key);
    EXPECT_EQ(count(), 1);
    // The call leaves the session's recordset on the row of the key, and callers can read the
    // setting from there. A new row has no sort yet.
    EXPECT_EQ(session.rsEntrySettings.value(u"Source").toText(), key);
    EXPECT_TRUE(session.rsEntrySettings.value(u"Pick List Sort").isNull());

    // Moves the shared recordset away first, so the next call has to find the existing row and
    // return to it without adding another.
    session.rsEntrySettings.moveFirst();
    EnsureEntrySetting(key);
    EXPECT_EQ(session.rsEntrySettings.value(u"Source").toText(), key);
    EXPECT_EQ(count(), 1);
}

} // namespace
