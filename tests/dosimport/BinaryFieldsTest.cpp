/*
 * Pins down how the field readers turn raw little-endian bytes into integers, reals, currency and
 * text, and how the currency and text writers turn them back. The expected values are written out
 * as bytes by hand, so a reader and a writer that share a mistake still fail against them.
 */
#include "platform/binfmt/BinaryFields.h"

#include <gtest/gtest.h>

#include "dosimport/RecordWriter.h"

using namespace vesk;
using namespace vesk::binfmt;

namespace {

TEST(BinaryFields, IntegersAreSignedLowByteFirst)
{
    struct Case {
        const char* name;
        QByteArray bytes;
        qint32 expected;
        bool word;
    };
    const Case cases[] = {
        {"minus one", bytesOf({0xFF, 0xFF}), -1, true},
        {"lowest word", bytesOf({0x00, 0x80}), -32768, true},
        {"year 2000", bytesOf({0xD0, 0x07}), 2000, true},
        {"long", bytesOf({0x78, 0x56, 0x34, 0x12}), 0x12345678, false},
        {"negative long", bytesOf({0xFE, 0xFF, 0xFF, 0xFF}), -2, false},
        {"short field reads as zero-padded", bytesOf({0x05}), 5, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.word ? CVI(c.bytes) : CVL(c.bytes), c.expected) << c.name;
}

TEST(BinaryFields, RealsAreIeeeLittleEndian)
{
    EXPECT_EQ(CvS(bytesOf({0x00, 0x00, 0xA0, 0x42})), 80.0f);
    EXPECT_EQ(CVD(bytesOf({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})), 1.0);
    EXPECT_EQ(double(CvS(bytesOf({0xCD, 0xCC, 0xCC, 0x3D}))), double(0.1f)); // widened, not rounded to 0.1
}

TEST(BinaryFields, CurrencyCountsTenThousandthsAndMkCIsItsInverse)
{
    // 0x3039 is 12345, and a raw count of ten-thousandths makes that 1.2345.
    const QByteArray bytes = bytesOf({0x39, 0x30, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(CVC(bytes), Currency::fromRaw(12345));
    EXPECT_EQ(CVC(bytes).toDouble(), 1.2345);
    EXPECT_EQ(MkC(Currency::fromRaw(12345)), bytes);
    for (const qint64 raw :
         {qint64(0), qint64(-1), qint64(-12345678901234), std::numeric_limits<qint64>::min()})
        EXPECT_EQ(CVC(MkC(Currency::fromRaw(raw))), Currency::fromRaw(raw)) << raw;
}

TEST(BinaryFields, QPTrimRemovesBlanks)
{
    EXPECT_EQ(QPTrim("    "), QByteArray());
    // A zero byte is not a blank: this field starts and ends with one, so nothing is trimmed, not
    // even the blank between them.
    EXPECT_EQ(QPTrim(bytesOf({0, ' ', 0, 0})), bytesOf({0, ' ', 0, 0}));
    EXPECT_EQ(QPTrim("  a b  "), QByteArray("a b"));
}

TEST(BinaryFields, TextsAreCodePage437)
{
    EXPECT_EQ(fromCp437(bytesOf({'C', 'r', 0x8A, 'm', 'e', ' '})), QString::fromUtf8("Crème "));
    EXPECT_EQ(fromCp437(bytesOf({0x9C, 0xF8, 0xAB})), QString::fromUtf8("£°½"));
    EXPECT_EQ(toCp437(QString::fromUtf8("Crème £°½")),
              bytesOf({'C', 'r', 0x8A, 'm', 'e', ' ', 0x9C, 0xF8, 0xAB}));
    QByteArray everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte.append(char(b));
    // The mapping must be one to one over all 256 bytes, control codes included, or text would
    // change on its way through.
    EXPECT_EQ(toCp437(fromCp437(everyByte)), everyByte);
}

} // namespace
