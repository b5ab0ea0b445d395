// Codes a file gives as numbers: digits with a sign at most, blanks around them aside, written back as the
// number they are; anything else is refused, as the readers refuse it (HostileSaleFilesTest.cpp). And the
// commas of a figure.

#include <optional>
#include <ostream>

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
                    CodeCase{"\t415\t", "415"}, CodeCase{"-3", "-3"}, CodeCase{"+5", "5"}, CodeCase{"", "0"},
                    CodeCase{"   ", "0"}, CodeCase{"922337203685477", "922337203685477"},
                    // A code is digits with a sign at most: no decimal point, exponent, thousands mark or
                    // currency sign, each of which would make another item's number of the text.
                    CodeCase{"12.5", nullptr}, CodeCase{"12.", nullptr}, CodeCase{"102.", nullptr},
                    CodeCase{".5", nullptr}, CodeCase{"1E3", nullptr}, CodeCase{"1d2", nullptr},
                    CodeCase{"1.02e2", nullptr}, CodeCase{"101.9999999999999999", nullptr},
                    CodeCase{"101x", nullptr}, CodeCase{"abc", nullptr}, CodeCase{"12ab", nullptr},
                    CodeCase{"1 2", nullptr}, CodeCase{"- 3", nullptr}, CodeCase{"+-3", nullptr},
                    CodeCase{"$5", nullptr}, CodeCase{"(5)", nullptr}, CodeCase{"1,000", nullptr},
                    CodeCase{"1,02", nullptr}, CodeCase{"&H1F", nullptr}, CodeCase{"12e", nullptr},
                    CodeCase{"-", nullptr}, CodeCase{".", nullptr}, CodeCase{"nan", nullptr},
                    CodeCase{"inf", nullptr}, CodeCase{"1e999", nullptr}, CodeCase{"1e300", nullptr},
                    CodeCase{"99999999999999999999", nullptr}));

// A figure's commas: thousands marks where they group three digits, else the figure is refused.
struct FigureCase {
    const char* text;
    // The number read; none when the text is refused.
    std::optional<double> number;
};

void PrintTo(const FigureCase& c, std::ostream* stream)
{
    *stream << '"' << c.text << '"';
}

class FigureCommas : public testing::TestWithParam<FigureCase> {};

TEST_P(FigureCommas, AreThousandsMarksOrRefused)
{
    const FigureCase& c = GetParam();
    const FigureReading reading = posimport::readFigure(QString::fromUtf8(c.text));
    if (c.number) {
        EXPECT_EQ(reading.fault, FigureReading::Fault::None);
        EXPECT_EQ(reading.number, *c.number);
    } else {
        EXPECT_EQ(reading.fault, FigureReading::Fault::NoNumber) << "read as " << reading.number;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FigureCommas,
    testing::Values(FigureCase{"1,500", 1500}, FigureCase{" 12,345.50 ", 12345.5},
                    FigureCase{"-1,000,000", -1000000}, FigureCase{"$1,500", 1500},
                    FigureCase{"(1,500)", -1500}, FigureCase{"999,999.5", 999999.5}, FigureCase{"1500", 1500},
                    FigureCase{"16.50", 16.5}, FigureCase{"1,5", std::nullopt},
                    FigureCase{"16,50", std::nullopt}, FigureCase{"1,2345", std::nullopt},
                    FigureCase{"0,500", std::nullopt}, FigureCase{"1234,567", std::nullopt},
                    FigureCase{"1,500,00", std::nullopt}, FigureCase{"1,,500", std::nullopt},
                    FigureCase{",500", std::nullopt}, FigureCase{"1,500.5,0", std::nullopt},
                    FigureCase{"1.5,00", std::nullopt}, FigureCase{"1,500,", std::nullopt}));

} // namespace
