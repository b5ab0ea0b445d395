// Codes a file gives as numbers: one number whole, blanks around it aside, written back as the number
// it is; anything else is refused, as the readers refuse it (HostileSaleFilesTest.cpp).

#include <gtest/gtest.h>

#include "platform/runtime/RuntimeError.h"
#include "posimport/SaleFigures.h"

namespace {

using namespace vesk;
using posimport::FigureReading;

struct CodeCase {
    const char* text;
    // The code stored; nullptr when the text is refused.
    const char* code;
};

void PrintTo(const CodeCase& c, std::ostream* stream)
{
    *stream << '"' << c.text << '"';
}

class SaleCodes : public testing::TestWithParam<CodeCase> {};

TEST_P(SaleCodes, AreANumberWholeOrRefused)
{
    const CodeCase& c = GetParam();
    const posimport::SalePlace place = posimport::lineOf(QStringLiteral("codes.txt"), 3);
    const auto read = [&] {
        return posimport::saleCode(QString::fromUtf8(c.text), place,
                                   [] { return QStringLiteral("its item number in field 1"); });
    };
    if (c.code) {
        EXPECT_EQ(read(), QString::fromUtf8(c.code));
        return;
    }
    try {
        read();
        ADD_FAILURE() << "read as " << read().toStdString();
    } catch (const RuntimeError& error) {
        EXPECT_TRUE(error.description().startsWith(
            QStringLiteral("Line 3 of the file 'codes.txt' is no sale: its item number in field 1 is ")))
            << error.description().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SaleCodes,
    testing::Values(CodeCase{"0102", "102"}, CodeCase{" 02", "2"}, CodeCase{"  7  ", "7"},
                    CodeCase{"\t415\t", "415"}, CodeCase{"-3", "-3"}, CodeCase{"+5", "5"},
                    CodeCase{"12.5", "12.5"}, CodeCase{"12.", "12"}, CodeCase{".5", "0.5"},
                    CodeCase{"1E3", "1000"}, CodeCase{"1d2", "100"}, CodeCase{"", "0"}, CodeCase{"   ", "0"},
                    CodeCase{"101x", nullptr}, CodeCase{"abc", nullptr}, CodeCase{"12ab", nullptr},
                    CodeCase{"1 2", nullptr}, CodeCase{"$5", nullptr}, CodeCase{"(5)", nullptr},
                    CodeCase{"1,000", nullptr}, CodeCase{"&H1F", nullptr}, CodeCase{"12e", nullptr},
                    CodeCase{"-", nullptr}, CodeCase{".", nullptr}, CodeCase{"nan", nullptr},
                    CodeCase{"inf", nullptr}, CodeCase{"1e999", nullptr}, CodeCase{"1e300", nullptr}));

} // namespace
