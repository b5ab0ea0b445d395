/*
 * Checks how four-byte packed dates and times are decoded, and how posting moments measured in
 * hundredths are mapped to whole seconds. Decoding never rejects a value in these cases: missing,
 * impossible and oversized parts each have a fixed result, listed in the tables. The mapping keeps
 * its answers in [Posting Times], so the order of the calls in its test matters.
 */
#include "dosimport/PackedDates.h"

#include "dosimport/DosImportFixture.h"
#include "dosimport/PostingTimes.h"
#include "dosimport/RecordWriter.h"

using namespace vesk;
using namespace vesk::dosimport;

namespace {

// Gives a time without a date, as seconds counted from zero; 13:15:30 is 47730.
DateTime timeOfDay(int hour, int minute, int second)
{
    return *DateTime::fromSecondsSinceZero(hour * 3600 + minute * 60 + second);
}

TEST(PackedDates, Dates)
{
    struct Case {
        const char* name;
        QByteArray packed;
        DateTime expected;
    };
    // Four blanks or four zero bytes mean no date and give the end of 9999, but a mixture of both
    // is read as a date and fails, giving the end of 2099. Oversized parts are cut to their last
    // digits first: 12000 becomes 2000, while 10050 becomes 0050 and fails, although a plain 50
    // gives year 100.
    const Case cases[] = {
        {"a date", packedDate(15, 6, 2000), at(2000, 6, 15)},
        {"blanks are no date", "    ", at(9999, 12, 31)},
        {"zero bytes are no date", QByteArray(4, '\0'), at(9999, 12, 31)},
        {"a blank and zeros are a date", packedDate(0, 0, 32), at(2099, 12, 31)},
        {"February 30", packedDate(30, 2, 1998), at(2099, 12, 31)},
        {"day 0", packedDate(0, 3, 1998), at(2099, 12, 31)},
        {"month 0", packedDate(4, 0, 1998), at(2099, 12, 31)},
        {"year 50", packedDate(4, 3, 50), at(100, 3, 4)},
        {"year -3", packedDate(4, 3, -3), at(100, 3, 4)},
        {"month 112 keeps its last digits", packedDate(4, 112, 1998), at(1998, 12, 4)},
        {"year 12000 keeps its last digits", packedDate(4, 3, 12000), at(2000, 3, 4)},
        {"year 10050 is no year", packedDate(4, 3, 10050), at(2099, 12, 31)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeDOSDateTime(0, c.packed), Value(c.expected)) << c.name;
        EXPECT_EQ(decodePackedDate(c.packed), c.expected) << c.name;
    }
}

TEST(PackedDates, Times)
{
    struct Case {
        const char* name;
        QByteArray packed;
        DateTime expected;
    };
    // Parts that are too large stop at their limit, so hour 30 becomes 23 and minute 75 becomes
    // 59. Three digits are cut first, so hour 100 becomes 0, not 23.
    const Case cases[] = {
        {"a time, hundredths ignored", packedTime(13, 15, 30, 99), timeOfDay(13, 15, 30)},
        {"blanks are midnight", "    ", timeOfDay(0, 0, 0)},
        {"zero bytes are midnight", QByteArray(4, '\0'), timeOfDay(0, 0, 0)},
        {"minute 32 is a blank byte among zeros", packedTime(0, 32, 0), timeOfDay(0, 32, 0)},
        {"second 32 likewise", packedTime(0, 0, 32), timeOfDay(0, 0, 32)},
        {"hour 30", packedTime(30, 10, 0), timeOfDay(23, 10, 0)},
        {"minute 75", packedTime(10, 75, 0), timeOfDay(10, 59, 0)},
        {"hour 100 keeps its last digits", packedTime(100, 10, 0), timeOfDay(0, 10, 0)},
        {"second 59", packedTime(10, 10, 59), timeOfDay(10, 10, 59)},
        {"second 75", packedTime(10, 10, 75), timeOfDay(10, 10, 59)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeDOSDateTime(1, c.packed), Value(c.expected)) << c.name;
}

TEST(PackedDates, DateAndTimeAndOtherFormats)
{
    // Format 2 takes eight bytes, the date before the time. Eight blanks give the missing date at
    // midnight, and format 5 hands the bytes back as text.
    EXPECT_EQ(DecodeDOSDateTime(2, packedDate(15, 6, 2000) + packedTime(13, 15, 30)),
              Value(at(2000, 6, 15, 13, 15, 30)));
    EXPECT_EQ(DecodeDOSDateTime(2, QByteArray(8, ' ')), Value(at(9999, 12, 31)));
    EXPECT_EQ(DecodeDOSDateTime(5, "AB C"), Value(QStringLiteral("AB C")));
}

class PostingTimesTest : public DosImportTest {
protected:
    DateTime map(int second, int hundredths)
    {
        return times.map(packedDate(3, 4, 2005), packedTime(23, 59, second, hundredths));
    }
    // The map is built from the fixture's company, which exists by then because base classes are
    // constructed before members.
    PostingTimeMap times{company};
};

// Each answer depends on the ones before it. Seconds 10, 11 and 12 are used up by three moments of
// second 10, so 11.00 has to move on to 13.
TEST_F(PostingTimesTest, MomentsOfOneSecondMoveOnByWholeSeconds)
{
    EXPECT_EQ(map(10, 10), at(2005, 4, 3, 23, 59, 10));
    EXPECT_EQ(map(10, 20), at(2005, 4, 3, 23, 59, 11)) << "the next second, not 14 minutes later";
    EXPECT_EQ(map(10, 10), at(2005, 4, 3, 23, 59, 10)) << "a moment met again keeps its answer";
    EXPECT_EQ(map(10, 30), at(2005, 4, 3, 23, 59, 12)) << "passes every second taken";
    EXPECT_EQ(map(11, 0), at(2005, 4, 3, 23, 59, 13)) << "its own second was given to an earlier moment";
    EXPECT_EQ(map(59, 1), at(2005, 4, 3, 23, 59, 59));
    EXPECT_EQ(map(59, 2), at(2005, 4, 4, 0, 0, 0)) << "only a collision at the last second crosses midnight";
    // Seven calls leave six rows, since the repeated moment adds none.
    EXPECT_EQ(count(QStringLiteral("Posting Times")), 6);

    ClearPostingTimes(company);
    EXPECT_EQ(count(QStringLiteral("Posting Times")), 0);
}

} // namespace
