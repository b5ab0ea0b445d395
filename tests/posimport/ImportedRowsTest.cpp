// The rows a run holds until its lists are made: each figure given back as the reader and the match gave
// it, each text held whole, and the rows given in list order.

#include "posimport/ImportedRows.h"

#include <ostream>

#include "posimport/PosImportFixture.h"
#include "posimport/PosImportTable.h"

namespace {

using namespace vesk;
using posimport::ImportedRows;

posimport::SaleRecord<posimport::RowPlace> rowOf(const char* posNumber, const char* date,
                                                 const char* recordNumber, const Value& figure = Value(1.0))
{
    return {.date = QString::fromLatin1(date),
            .posNumber = QString::fromLatin1(posNumber),
            .recordType = {},
            .recordNumber = QString::fromLatin1(recordNumber),
            .quantity = figure,
            .price = figure,
            .value = figure,
            .place = {}};
}

struct FigureCase {
    const char* name;
    Value figure;
};

void PrintTo(const FigureCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class HeldFigures : public testing::TestWithParam<FigureCase> {};

TEST_P(HeldFigures, ComeBackOfTheTypeAndNumberGiven)
{
    ImportedRows rows;
    rows.append(QStringLiteral("UNIV"), rowOf("", "3/5/2012", "101", GetParam().figure), 0);
    rows.append(QStringLiteral("UNIV"), rowOf("", "3/5/2012", "102", Value(7.0)), 0);
    EXPECT_EQ(rows.quantity(rows[0]), GetParam().figure);
    EXPECT_EQ(rows.price(rows[0]), GetParam().figure);
    EXPECT_EQ(rows.value(rows[0]), GetParam().figure);
    EXPECT_EQ(rows.value(rows[1]), Value(7.0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldFigures,
    testing::Values(FigureCase{"Empty", Value()}, FigureCase{"Null", Value::null()},
                    FigureCase{"Boolean", Value(true)}, FigureCase{"Integer", Value(qint16(-7))},
                    FigureCase{"Long", Value(qint32(-70000))}, FigureCase{"Single", Value(2.5f)},
                    FigureCase{"Double", Value(-1234.0625)},
                    FigureCase{"NegativeCurrency", Value(Currency::fromRaw(-9223372036854775807LL))},
                    FigureCase{"Date", Value(*DateTime::fromParts(2012, 3, 5))},
                    FigureCase{"Text", Value(QStringLiteral("12.50"))}),
    [](const testing::TestParamInfo<FigureCase>& info) { return std::string(info.param.name); });

TEST(HeldTexts, ATextCutFromALineIsHeldWhole)
{
    // A line of a file is the file's text itself: the code held must not change with the text.
    QString text = QString::fromLatin1("101 Burger");
    posimport::HeldTexts texts;
    const quint32 code = texts.numberOf(QString::fromRawData(text.constData(), 3));
    text.fill(u'x');
    EXPECT_EQ(texts.text(code), QStringLiteral("101"));
    EXPECT_EQ(texts.numberOf(QStringLiteral("101")), code);
    EXPECT_NE(texts.numberOf(QStringLiteral("102")), code);
}

class SortedImportRowsTest : public PosImportTest {};

TEST_F(SortedImportRowsTest, RowsComeInListOrder)
{
    ImportedRows rows;
    rows.append(QStringLiteral("UNIV"), rowOf("b", "3/5/2012", "1"), 0);
    rows.append(QStringLiteral("UNIV"), rowOf("A", "03/05/2012", "2"), 0);
    rows.append(QStringLiteral("UNIV"), rowOf("a", "13/45/2012", "3"), 0);
    rows.append(QStringLiteral("UNIV"), rowOf("a", "10/1/2012", "4"), 0);
    rows.append(QStringLiteral("UNIV"), rowOf("a", "9/30/2012", "6"), 0);
    rows.append(QStringLiteral("UNIV"), rowOf("A", "9/30/2012", "5"), 151);
    rows.append(QStringLiteral("univ"), rowOf("a", "3/5/2012", "7"), 0);
    const std::unique_ptr<posimport::SalesRows> sorted =
        posimport::SortedSalesRows(company(), std::move(rows));
    // Registers and types without regard to case; days by their date, texts that are no date after them;
    // a day's linked rows first; then the record numbers.
    QStringList order;
    for (std::size_t at = 0; at < sorted->size(); ++at)
        order << (*sorted)[at].recordNumber;
    EXPECT_EQ(order, QStringList({"2", "7", "5", "6", "4", "3", "1"}));
    EXPECT_TRUE(posimport::sameSalesList((*sorted)[0], (*sorted)[1], false));
}

} // namespace
