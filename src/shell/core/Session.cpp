/*
 * Keeps one pointer to the session in use, which session() reads and SessionScope swaps. While
 * nothing is installed, the first session() call builds the program's own session and installs it.
 */
#include "shell/core/Session.h"

#include "platform/runtime/RuntimeError.h"

namespace vesk::shell {

namespace {

Session*& installed()
{
    static Session* current = nullptr;
    return current;
}

} // namespace

Session& session()
{
    if (!installed()) {
        static Session program;
        installed() = &program;
    }
    return *installed();
}

// Holds the session by address, so it must outlive the scope. Nested scopes must end in reverse
// order, as each puts back the pointer it found.
SessionScope::SessionScope(Session& session) : m_previous(installed())
{
    installed() = &session;
}

SessionScope::~SessionScope()
{
    installed() = m_previous;
}

void SetNumberFormats(NumberFormats& formats, qint16 intQuantityDecimals, qint16 intPercentDecimals,
                      qint16 intMoneyDecimals, qint16 intLines10CPI, qint16 intLines12CPI,
                      const Value& varLowestCommonUnits)
{
    static const char* const quantity[] = {"##,##0.0", "##,##0.00", "##,##0.000", "##,##0.0000"};
    static const char* const percent[] = {"#,##0", "#,##0.0", "#,##0.00"};
    static const char* const money[] = {"$#,##0", "$#,##0.00", "$#,##0.000", "$#,##0.0000"};
    if (intQuantityDecimals >= 0 && intQuantityDecimals <= 3)
        formats.strQuantityFormat = QString::fromLatin1(quantity[intQuantityDecimals]);
    if (intPercentDecimals >= 0 && intPercentDecimals <= 2)
        formats.strPercentFormat = QString::fromLatin1(percent[intPercentDecimals]);
    if (intMoneyDecimals >= 0 && intMoneyDecimals <= 3)
        formats.strMoneyFormat = QString::fromLatin1(money[intMoneyDecimals]);
    const int lines10 = intLines10CPI + 57;
    const int lines12 = intLines12CPI + 68;
    // Both sums are checked as int before either is stored: a 10 CPI setting of 32710 gives 32767
    // and passes, 32711 raises Overflow. The text formats set above stay changed then.
    if (lines10 > 32767 || lines12 > 32767)
        errors::raise(errors::Overflow);
    formats.intLinesPerPage10Cpi = qint16(lines10);
    formats.intLinesPerPage12Cpi = qint16(lines12);
    formats.intLowestCommonUnits = varLowestCommonUnits.toInteger();
}

} // namespace vesk::shell
