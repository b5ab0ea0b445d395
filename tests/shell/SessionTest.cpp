/*
 * Checks that setting positions become a session's number patterns and page lengths, and that a
 * scope swaps the current session while it lives. The format checks all write into one
 * NumberFormats, so what a call leaves unchanged carries into the next.
 */
#include "shell/core/Session.h"

#include <gtest/gtest.h>

#include "platform/runtime/Format.h"
#include "support/ErrorNumber.h"

namespace {

using namespace vesk;
using namespace vesk::shell;

TEST(SetNumberFormats, ChoosesThePatternsOfTheSettingsPositions)
{
    NumberFormats formats;
    // Each list steps in its own way: quantity 1, percent 2 and money 1 all give two decimals, as
    // money goes from none straight to two. Lines per page add the position to a base: 57 + 4 = 61
    // and 68 + 4 = 72.
    SetNumberFormats(formats, 1, 2, 1, 4, 4, Value(qint16(0)));
    EXPECT_EQ(formats.strQuantityFormat, QStringLiteral("##,##0.00"));
    EXPECT_EQ(formats.strPercentFormat, QStringLiteral("#,##0.00"));
    EXPECT_EQ(formats.strMoneyFormat, QStringLiteral("$#,##0.00"));
    EXPECT_EQ(formats.intLinesPerPage10Cpi, 61);
    EXPECT_EQ(formats.intLinesPerPage12Cpi, 72);
    EXPECT_EQ(formats.intLowestCommonUnits, 0);
    EXPECT_EQ(vb::Format(Value(1234.5), formats.strMoneyFormat), QStringLiteral("$1,234.50"));

    struct Case {
        qint16 quantity, percent, money;
        const char* quantityFormat;
        const char* percentFormat;
        const char* moneyFormat;
    };
    // Row order matters: the third row expects the patterns that the second one set.
    const Case cases[] = {
        {0, 0, 0, "##,##0.0", "#,##0", "$#,##0"},
        {3, 1, 3, "##,##0.0000", "#,##0.0", "$#,##0.0000"},
        {4, 3, -1, "##,##0.0000", "#,##0.0", "$#,##0.0000"}, // outside the lists: kept
        {2, 2, 2, "##,##0.000", "#,##0.00", "$#,##0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantityFormat);
        SetNumberFormats(formats, c.quantity, c.percent, c.money, 0, 8, Value(qint32(1)));
        EXPECT_EQ(formats.strQuantityFormat, QString::fromLatin1(c.quantityFormat));
        EXPECT_EQ(formats.strPercentFormat, QString::fromLatin1(c.percentFormat));
        EXPECT_EQ(formats.strMoneyFormat, QString::fromLatin1(c.moneyFormat));
        EXPECT_EQ(formats.intLinesPerPage10Cpi, 57);
        EXPECT_EQ(formats.intLinesPerPage12Cpi, 76);
        EXPECT_EQ(formats.intLowestCommonUnits, 1);
    }

    // 32767 is the largest 16-bit value, so adding the base of 57 lines overflows.
    EXPECT_EQ(errorNumberOf([&] { SetNumberFormats(formats, 0, 0, 0, 32767, 0, Value(qint16(0))); }),
              errors::Overflow);
    EXPECT_EQ(errorNumberOf([&] { SetNumberFormats(formats, 0, 0, 0, 0, 0, Value::null()); }),
              errors::InvalidUseOfNull);
    EXPECT_EQ(
        errorNumberOf([&] { SetNumberFormats(formats, 0, 0, 0, 0, 0, Value(QStringLiteral("grams"))); }),
        errors::TypeMismatch);
}

TEST(Session, AScopeInstallsItsOwn)
{
    Session& program = session();
    {
        Session mine;
        mine.strCompanyName = QStringLiteral("Test Kitchen");
        // Declared after mine, so it is destroyed first and the program's session is current again
        // before mine goes away.
        SessionScope scope(mine);
        EXPECT_EQ(session().strCompanyName, QStringLiteral("Test Kitchen"));
    }
    EXPECT_EQ(&session(), &program);
}

} // namespace
