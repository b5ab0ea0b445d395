// The link settings of the import's options window: the checks as the user leaves a box, the values a
// link is completed with when shown, and the keys each box takes.

#include "posimport/PosLinkSettings.h"

#include <ostream>

#include <gtest/gtest.h>

#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

namespace {

using namespace vesk;
using posimport::SettingRule;

QString todayText()
{
    return shortDateText(DateTime::today());
}

QString thisYear()
{
    return QString::number(DateTime::today().year());
}

// The stored text and the refusal are checked apart, as a text can be completed without being
// refused: "5" becomes "05" quietly, while "AB" becomes "OUT" and is refused.
struct CheckCase {
    const char* name;
    SettingRule rule;
    const char* typed;
    QString stored; // empty: today's date
    bool refused;
};

// Without this, GoogleTest would describe a failing case by the bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class SettingChecks : public testing::TestWithParam<CheckCase> {};

TEST_P(SettingChecks, StoreWhatTheRuleMakesOfTheText)
{
    const posimport::CheckedSetting checked =
        posimport::checkSetting(GetParam().rule, QString::fromUtf8(GetParam().typed));
    // Tests for a null string, not an empty one: QString() stands for today, while a case could
    // still expect an empty text by giving QStringLiteral("").
    EXPECT_EQ(checked.text, GetParam().stored.isNull() ? todayText() : GetParam().stored);
    EXPECT_EQ(checked.refused, GetParam().refused);
}

// An empty box is treated by its rule: a file ID becomes "*" and a location "01" without refusal,
// but an empty year is refused and replaced by the current one. The Sable ID also depends on
// capitals, as "out" is refused although the text stored in its place is "OUT".
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingChecks,
    testing::Values(
        CheckCase{"EmptyFileIdIsAll", SettingRule::EmptyIsAll, "", QStringLiteral("*"), false},
        CheckCase{"SableNumberedId", SettingRule::SableId, "@5@", QStringLiteral("@5@"), false},
        CheckCase{"SableAnyExtension", SettingRule::SableId, "???", QStringLiteral("???"), false},
        CheckCase{"SableSmallLetters", SettingRule::SableId, "out", QStringLiteral("OUT"), true},
        CheckCase{"SableOtherText", SettingRule::SableId, "AB", QStringLiteral("OUT"), true},
        CheckCase{"OneDigitLocation", SettingRule::Location, "5", QStringLiteral("05"), false},
        CheckCase{"EveryLocation", SettingRule::Location, "*", QStringLiteral("*"), false},
        CheckCase{"EmptyLocation", SettingRule::Location, "", QStringLiteral("01"), false},
        CheckCase{"EmptyPanasonicName", SettingRule::PanasonicName, "", QStringLiteral("Z1_PLU.DBF"), false},
        CheckCase{"EmptyRightTouchName", SettingRule::RightTouchName, "", QStringLiteral("sales.txt"), false},
        CheckCase{"TwoDigitYear", SettingRule::Year, "12", QStringLiteral("2012"), false},
        CheckCase{"EmptyYear", SettingRule::Year, "", thisYear(), true},
        // The import's years begin in 1991, whichever way the year is entered.
        CheckCase{"YearBeforeTheRange", SettingRule::Year, "1985", thisYear(), true},
        CheckCase{"TwoDigitYearDate", SettingRule::Date, "1/5/12", QStringLiteral("1/5/2012"), false},
        CheckCase{"NoSuchDate", SettingRule::Date, "13/45/2012", QString(), true}),
    [](const testing::TestParamInfo<CheckCase>& info) { return std::string(info.param.name); });

// `completed` without a value means that the stored setting is left alone, which differs from
// completing it with an empty text.
struct ShowCase {
    const char* name;
    SettingRule rule;
    const char* stored;
    std::optional<QString> completed;
};

void PrintTo(const ShowCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class SettingsOnShow : public testing::TestWithParam<ShowCase> {};

// Two optionals are compared, so for a setting to be kept the function must return no value;
// handing back the stored text itself would fail the case.
TEST_P(SettingsOnShow, CompleteWhatTheImportNeeds)
{
    EXPECT_EQ(posimport::settingOnShow(GetParam().rule, QString::fromUtf8(GetParam().stored)),
              GetParam().completed);
}

// The expected TecConnect name is built from the current day: on 5 October 2012 it would be
// "P121005?". The next case shows that a name already there is kept whatever day it holds.
// Likewise "03/05/2012" keeps its leading zeros, since a date that reads is not rewritten on show.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsOnShow,
    testing::Values(ShowCase{"EmptyTecConnectName", SettingRule::TecConnectName, "",
                             u'P' + vb::Format(Value(DateTime::today()), u"yymmdd") + u'?'},
                    ShowCase{"TecConnectNameKept", SettingRule::TecConnectName, "P121005?", std::nullopt},
                    ShowCase{"EmptySableId", SettingRule::SableId, "", QStringLiteral("OUT")},
                    ShowCase{"YearBeforeTheRange", SettingRule::Year, "1985", thisYear()},
                    ShowCase{"YearInRange", SettingRule::Year, "2012", std::nullopt},
                    ShowCase{"EmptyDate", SettingRule::Date, "", todayText()},
                    ShowCase{"DateKept", SettingRule::Date, "03/05/2012", std::nullopt},
                    ShowCase{"UniversalExtensionAsTyped", SettingRule::AsTyped, "", std::nullopt}),
    [](const testing::TestParamInfo<ShowCase>& info) { return std::string(info.param.name); });

TEST(LinkSettingsLayout, EachModuleShowsItsSettings)
{
    const auto ris = posimport::linkSettingsLayout(QStringLiteral("RIS 2170HP Polling V. 3.1"));
    // Asserted rather than expected, because the lines below dereference the layout and both of
    // its settings.
    ASSERT_TRUE(ris && ris->setting1 && ris->setting2);
    EXPECT_EQ(ris->setting1->caption, QStringLiteral("Polling File Name-Date (mmdd):"));
    EXPECT_EQ(ris->setting2->caption, QStringLiteral("Polling Year (yyyy):"));
    EXPECT_EQ(ris->setting2->maxLength, 4);
    const auto digitalDining = posimport::linkSettingsLayout(QStringLiteral("Digital Dining"));
    ASSERT_TRUE(digitalDining);
    // A known module without settings gives a layout with both boxes absent; an unknown name, as
    // at the end of this test, gives no layout at all.
    EXPECT_FALSE(digitalDining->setting1 || digitalDining->setting2);
    EXPECT_TRUE(posimport::linkSettingsLayout(QStringLiteral("Aloha"))->consolidation);
    // Module names are matched with their capitals, so the small-letter spelling is unknown.
    EXPECT_FALSE(posimport::linkSettingsLayout(QStringLiteral("aloha")));
}

// Neighbouring sets are told apart by one key each: the dot separates Name from NameWithDot, and
// the slash separates Date from Digits.
TEST(LinkSettingsKeys, EachSetTakesItsKeys)
{
    using posimport::KeySet;
    EXPECT_FALSE(posimport::keyAccepted(KeySet::Name, '.'));
    EXPECT_TRUE(posimport::keyAccepted(KeySet::NameWithDot, '.'));
    EXPECT_FALSE(posimport::keyAccepted(KeySet::NameWithDot, ','));
    EXPECT_TRUE(posimport::keyAccepted(KeySet::Wildcard, '?'));
    EXPECT_FALSE(posimport::keyAccepted(KeySet::Wildcard, 'a'));
    EXPECT_TRUE(posimport::keyAccepted(KeySet::Date, '/'));
    EXPECT_FALSE(posimport::keyAccepted(KeySet::Digits, '/'));
    // 8 is the ASCII backspace: a box of digits has to take it, or a mistyped digit could not be
    // removed.
    EXPECT_TRUE(posimport::keyAccepted(KeySet::Digits, 8));
    EXPECT_FALSE(posimport::keyAccepted(KeySet::Folder, '*'));
    // Both kinds of slash are taken in a folder, while the wildcard '*' above is not.
    EXPECT_TRUE(posimport::keyAccepted(KeySet::Folder, '\\'));
    EXPECT_TRUE(posimport::keyAccepted(KeySet::Folder, '/'));
}

// One `refused` covers both parts, so the stored date and time tell which of them failed to read.
struct OverrideCase {
    const char* name;
    const char* date;
    const char* time;
    const char* storedDate; // "" today
    bool refused;
    const char* storedTime = nullptr; // the time kept as typed; none: now
};

void PrintTo(const OverrideCase& c, std::ostream* stream)
{
    *stream << c.name;
}

class OverrideDates : public testing::TestWithParam<OverrideCase> {};

TEST_P(OverrideDates, AreWrittenOrReplacedByNow)
{
    const posimport::OverrideDateTime checked = posimport::checkOverrideDateTime(
        QString::fromUtf8(GetParam().date), QString::fromUtf8(GetParam().time));
    EXPECT_EQ(checked.refused, GetParam().refused);
    // Looks at the first character: "" begins with the terminating zero and so stands for today.
    EXPECT_EQ(checked.date, *GetParam().storedDate ? QString::fromUtf8(GetParam().storedDate) : todayText());
    // A refusal alone does not mean a replaced date. With "3/5/2012" and "25:99" the entry is
    // refused, yet the date is expected to stay and its flag to be false.
    EXPECT_EQ(checked.dateReplaced, GetParam().refused && !*GetParam().storedDate);
    // A replaced time is the clock's, which moves on between the call and the check, so no text is
    // compared for it; the flag below still tells that it was replaced.
    if (GetParam().storedTime) {
        EXPECT_EQ(checked.time, QString::fromUtf8(GetParam().storedTime));
    }
    EXPECT_EQ(checked.timeReplaced, !GetParam().storedTime);
}

// Date and time are judged separately: "2/30/2012" with "9:30" gives today's date and keeps the
// time, "3/5/2012" with "25:99" keeps the date and replaces the time, and the last case replaces
// both. A date that is kept is still written in full, as "3/5/12" becomes "3/5/2012".
INSTANTIATE_TEST_SUITE_P(Cases, OverrideDates,
                         testing::Values(OverrideCase{"TwoDigitYear", "3/5/12", "9:30", "3/5/2012", false, "9:30"},
                                         OverrideCase{"NoSuchDayTheTimeStays", "2/30/2012", "9:30", "", true, "9:30"},
                                         OverrideCase{"NoSuchTimeTheDateStays", "3/5/2012", "25:99", "3/5/2012", true},
                                         OverrideCase{"NeitherReads", "2/30/2012", "25:99", "", true}),
                         [](const testing::TestParamInfo<OverrideCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
