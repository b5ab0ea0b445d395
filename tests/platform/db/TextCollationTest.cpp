/*
 * Runs the same pair of strings through two comparers and expects the same sign from both: a
 * prepared SQLite statement that uses VESK_TEXT, and an ICU collator opened directly as the
 * reference. Both are built in SetUp for one test and released in TearDown. No expected order is
 * written into the tests, so a failure means that the two disagree, and its message shows the
 * pair.
 */
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unicode/ucol.h>

#include "platform/db/TextCollation.h"

// The program's text order is ICU's root order at secondary strength, whichever way a comparison goes
// (codes of letters and digits compare without ICU): each pair compares in SQLite as the collator
// compares it.
namespace {

class TextOrder : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(sqlite3_open(":memory:", &m_db), SQLITE_OK);
        vesk::db::registerTextCollation(m_db);
        // A NULL operand would make both conditions unknown and fall through to ELSE, giving 1, so
        // operands must be bound as text even when they are empty.
        ASSERT_EQ(sqlite3_prepare_v2(m_db,
                                     "SELECT CASE WHEN ?1 < ?2 COLLATE VESK_TEXT THEN -1 WHEN ?1 = ?2 COLLATE "
                                     "VESK_TEXT THEN 0 ELSE 1 END",
                                     -1, &m_compare, nullptr),
                  SQLITE_OK);
        UErrorCode status = U_ZERO_ERROR;
        m_collator = ucol_open("", &status);
        // Secondary strength drops case but keeps accents: 'OH' equals 'oh', while 'e' and 'é'
        // differ.
        ucol_setStrength(m_collator, UCOL_SECONDARY);
        ASSERT_TRUE(U_SUCCESS(status));
    }

    void TearDown() override
    {
        // The statement goes first, because sqlite3_close refuses with SQLITE_BUSY while one is
        // still open.
        sqlite3_finalize(m_compare);
        sqlite3_close(m_db);
        ucol_close(m_collator);
    }

    int inSqlite(const std::string& left, const std::string& right)
    {
        sqlite3_bind_text(m_compare, 1, left.data(), int(left.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_compare, 2, right.data(), int(right.size()), SQLITE_TRANSIENT);
        EXPECT_EQ(sqlite3_step(m_compare), SQLITE_ROW);
        const int order = sqlite3_column_int(m_compare, 0);
        // The next call depends on this: SQLite rejects new bindings on a statement that was
        // stepped and not reset.
        sqlite3_reset(m_compare);
        return order;
    }

    int byCollator(const std::string& left, const std::string& right)
    {
        UErrorCode status = U_ZERO_ERROR;
        const UCollationResult result =
            ucol_strcollUTF8(m_collator, left.data(), int(left.size()), right.data(), int(right.size()), &status);
        return result == UCOL_LESS ? -1 : result == UCOL_GREATER ? 1 : 0;
    }

    void expectSameOrder(const std::string& left, const std::string& right)
    {
        EXPECT_EQ(inSqlite(left, right), byCollator(left, right)) << "'" << left << "' against '" << right << "'";
    }

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_compare = nullptr;
    UCollator* m_collator = nullptr;
};

TEST_F(TextOrder, CodesOfLettersAndDigitsCompareAsTheCollatorComparesThem)
{
    const std::string alphabet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    std::vector<std::string> codes{""};
    for (const char c : alphabet)
        codes.emplace_back(1, c);
    for (const std::string& left : codes)
        for (const std::string& right : codes)
            expectSameOrder(left, right);
    // Longer codes, many sharing a beginning.
    std::mt19937 random(7);
    // The fixed seed gives the same pairs on every run. Left has 0 to 7 characters; right keeps
    // none, some or all of them and adds 0 to 3 more, so 'abcd' may meet 'abx7' or an equal
    // 'abcd'.
    for (int pair = 0; pair < 20000; ++pair) {
        std::string left;
        for (int length = int(random() % 8); length > 0; --length)
            left += alphabet[random() % alphabet.size()];
        std::string right = left.substr(0, random() % (left.size() + 1));
        for (int length = int(random() % 4); length > 0; --length)
            right += alphabet[random() % alphabet.size()];
        expectSameOrder(left, right);
        if (HasFailure())
            return;
    }
}

TEST_F(TextOrder, TextsWithOtherCharactersCompareAsTheCollatorComparesThem)
{
    // The literal holding \x01 is split because a following 'b' would be read as another hex digit
    // of the escape.
    const std::vector<std::pair<std::string, std::string>> pairs = {
        {"OH", "oh"},
        {"RE", "Re"},
        {"10", "9"},
        {"Z", "a"},
        {"ab", "ab-"},
        {"ab", "ab "},
        {"a b", "ab"},
        {"Receiving-Only", "receiving only"},
        {"Normal Member", "Non-Receiving"},
        {"Crème", "CRÈME"},
        {"Crème", "Creme"},
        {"Crème", "Cremf"},
        {"e", "é"},
        {"Ab", "A\x01" "b"},
        {"A1", "A-1"},
        {"\xff", "a"},
        // Punctuation and symbols of ASCII come before digits and letters, which their bytes do not.
        {"A:1", "A01"},
        {"@home", "1home"},
        {"Pack{6}", "Pack6"},
        {"Lime~", "LimeA"},
    };
    // Both directions run, so an answer that fails to change sign when the operands are swapped is
    // caught.
    for (const auto& [left, right] : pairs) {
        expectSameOrder(left, right);
        expectSameOrder(right, left);
    }
}

} // namespace
