/*
 * Checks how a purchasing options row is prepared when its window opens and how it reads back as
 * PurchasingOptions. The tests make a row through addOptions, which already opens it once, change
 * some stored fields and open it again to see which values are kept and which give way to
 * defaults. Most results are read through ReadPurchasingOptions, and some straight from the stored
 * columns. The last test needs no row: it sets method flags on an options object in memory.
 */
#include "purchasing/PurchasingOptions.h"

#include "PurchasingFixture.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

using namespace vesk;
using namespace vesk::purchasing;

namespace {

class PurchasingOptionsRow : public PurchasingTest {
protected:
    // Reads the stored column itself, for values to be checked as the row holds them and not as
    // ReadPurchasingOptions presents them.
    Value field(qint32 number, const QString& name)
    {
        return company
            .openRecordset(QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Number] = ?"),
                           db::RecordsetType::Snapshot, {Value(number)})
            .value(name);
    }
    // Opens the row again as its options window does.
    void reopen(qint32 number)
    {
        PreparePurchasingOptions(company, number, setupNumber, QStringLiteral("Weekly order"));
    }
};

// addOptions writes 0 to N1 through N35 before the preparation, so a nonzero value found in one of
// them here, such as 103 in N5, was put there by the preparation.
TEST_F(PurchasingOptionsRow, FirstOpeningFillsTheDefaults)
{
    const qint32 number = addOptions();
    const PurchasingOptions options = ReadPurchasingOptions(company, number);

    EXPECT_EQ(options.building.processSetup, setupNumber);
    EXPECT_EQ(options.building.itemSource, lists::SourceSelectedItems);
    EXPECT_EQ(options.building.target, lists::TargetNewList);
    EXPECT_EQ(options.building.dateRule, lists::DateToday);
    EXPECT_EQ(options.building.newListImportance, 2);
    EXPECT_EQ(options.building.newListReportClass, QStringLiteral("Not Set"));
    EXPECT_EQ(options.methodFlags(), defaultMethodFlags());
    EXPECT_EQ(options.methodCount(), 1);
    EXPECT_TRUE(options.uses(Method::MinimumPar));
    EXPECT_EQ(options.percents, (std::array<double, 4>{100, 100, 100, 100}));
    EXPECT_EQ(options.stockLevel, StockLevel::Periodic);
    EXPECT_EQ(options.rounding, Rounding::Whole);
    EXPECT_EQ(options.earlierQuantities, EarlierQuantities::Add);
    EXPECT_EQ(options.forecastSource, ForecastSource::Activity);
    EXPECT_EQ(options.forecastActivity, ForecastActivity::PeriodicUse);
    EXPECT_EQ(options.periodStart, PeriodStart::AtTheStart);
    EXPECT_EQ(options.periodEnd, PeriodEnd::AtTheEnd);
    // These share one check, so a single option that is on fails it, without telling which.
    EXPECT_FALSE(options.markLowestCost || options.building.copyFirst || options.building.merge ||
                 options.building.reorganize || options.forecastVersion || options.keepEmptyLines);
    EXPECT_EQ(options.building.givenDate.toText(), vb::Format(Value(DateTime::today()), u"MM/DD/YYYY"));
    EXPECT_EQ(field(number, QStringLiteral("N5")).toLong(), 103);
    EXPECT_EQ(field(number, QStringLiteral("N6")).toLong(), 108);
    EXPECT_EQ(field(number, QStringLiteral("N9")).toLong(), -1);
    EXPECT_EQ(field(number, QStringLiteral("N26")).toLong(), 410);
    EXPECT_EQ(field(number, QStringLiteral("Setup")).toText(), QStringLiteral("Weekly order"));
    EXPECT_TRUE(field(number, QStringLiteral("Options Set")).toBool());
}

TEST_F(PurchasingOptionsRow, ReopeningKeepsChoicesAndMendsOnlyEmptyOnes)
{
    // The fields are written after the first opening, so the reopening below meets them as saved
    // choices.
    const qint32 number = addOptions({{"N2", 110},
                                      {"N10", 202},
                                      {"N9", 0},
                                      {"N31", 30},
                                      {"D1", 0.0},
                                      {"D2", -5.0},
                                      {"N13", 0},
                                      {"N20", Value::null()},
                                      {"S4", "3/5/2012"}});
    reopen(number);
    const PurchasingOptions options = ReadPurchasingOptions(company, number);

    // What counts as empty depends on the field: 0 in D1 turns back into 100 percent, while -5 in
    // D2 and 0 in N9 are kept.
    EXPECT_EQ(options.building.itemSource, 110);
    EXPECT_EQ(options.building.target, lists::TargetSelectedLists);
    EXPECT_EQ(field(number, QStringLiteral("N9")).toLong(), 0);
    EXPECT_TRUE(options.markLowestCost);
    EXPECT_EQ(options.percents[0], 100);
    EXPECT_EQ(options.percents[1], -5);
    EXPECT_EQ(options.building.newListImportance, 2);
    EXPECT_EQ(options.rounding, Rounding::Whole);
    EXPECT_EQ(options.building.givenDate.toText(), QStringLiteral("3/5/2012"));
}

// The flags are control characters; they must come back from the file as they were stored.
TEST_F(PurchasingOptionsRow, MethodFlagsOfNineOrMoreCharactersStay)
{
    struct FlagCase {
        const char* name;
        QString stored;
        QString afterOpening;
    };
    // The cases sit on both sides of the limit. Eight characters are replaced by the defaults even
    // though methods 2 and 3 are set in them, while nine or ten come back unchanged, so length
    // decides and not content.
    const FlagCase cases[] = {
        {"Empty", QString(), defaultMethodFlags()},
        {"EightCharacters", methods({2, 3}).left(8), defaultMethodFlags()},
        {"NineCharacters", methods({2, 8}), methods({2, 8})},
        {"TenCharacters", methods({4}) + QChar(1), methods({4}) + QChar(1)},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh options row, and the flags are stored after its first opening, so
        // only the reopening acts on them.
        const qint32 number = addOptions();
        setOptions(number, {{"S3", c.stored}});
        reopen(number);
        EXPECT_EQ(ReadPurchasingOptions(company, number).methodFlags(), c.afterOpening);
    }
}

// The two questions differ in strictness. With code 1 at index 7 the forecast is chosen; with code
// 2 there, uses() still says yes but forecastMethodChosen() says no.
TEST_F(PurchasingOptionsRow, ForecastMethodRunsTheForecastOnlyWhenWrittenAsTheWindowWritesIt)
{
    PurchasingOptions options;
    options.building.flags = methods({8});
    EXPECT_TRUE(options.forecastMethodChosen());
    options.building.flags[7] = QChar(2);
    EXPECT_FALSE(options.forecastMethodChosen());
    EXPECT_TRUE(options.uses(Method::ForecastTimes));
    // The flags are now one character long, and a method whose place lies beyond the end counts as
    // not chosen.
    options.building.flags = QString(QChar(1));
    EXPECT_FALSE(options.uses(Method::MaximumPar));
}

} // namespace
