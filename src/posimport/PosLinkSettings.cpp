/*
 * Describes the setting boxes of a link's panel and the rules for their contents. A constant table
 * maps module names to boxes, and linkSettingsLayout turns the matching row into the layout handed
 * out. The KeySet and SettingRule in a box are what the caller passes back: keyAccepted judges a
 * key, checkSetting a finished entry, settingOnShow and shownSetting a stored value. The functions
 * keep no state between calls, but the date and year rules read the clock, so their replacements
 * change from day to day.
 */
#include "posimport/PosLinkSettings.h"

#include <initializer_list>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Format.h"

namespace vesk::posimport {

namespace {

// The constant form of a SettingBox, with a plain literal for the caption so that the rows can be
// constexpr.
struct BoxRow {
    const char* caption;
    int maxLength;
    KeySet keys;
    SettingRule rule;
};

// The null caption is what marks a missing box; boxOf returns before it reads the other fields.
constexpr BoxRow noBox{nullptr, 0, KeySet::Any, SettingRule::AsTyped};
constexpr BoxRow startingDate{"Starting Date:", 10, KeySet::Date, SettingRule::Date};
constexpr BoxRow endingDate{"Ending Date:", 10, KeySet::Date, SettingRule::Date};
constexpr BoxRow pollingFileDate{"Polling File Date:", 10, KeySet::Date, SettingRule::Date};

// An initializer_list only points at its names. They last as long as the rows because moduleRows
// is initialized in place; a list copied from a temporary row would be left dangling.
struct ModuleRow {
    std::initializer_list<const char16_t*> modules;
    BoxRow setting1;
    BoxRow setting2;
    bool consolidation = false;
};

// One row per layout, the modules that share it together.
const ModuleRow moduleRows[] = {
    {{u"Korvane Universal File"}, {"Polling File Extension:", 3, KeySet::Name, SettingRule::AsTyped}, noBox},
    {{u"Vesk Access (.mdb) Import Format", u"Vesk dBASE (.dbf) Import Format",
      u"Vesk Text (.txt) Import Format"},
     {"Polling File ID/Extension:", 3, KeySet::Name, SettingRule::EmptyIsAll},
     noBox},
    {{u"InfoGenesis PMX Export File Layout 5"},
     {"Polling File Extension:", 3, KeySet::Wildcard, SettingRule::EmptyIsAll},
     noBox},
    {{u"Sable V. 3.0+"}, {"Polling File ID/Extension:", 3, KeySet::Name, SettingRule::SableId}, noBox},
    {{u"TecCONNECT V. 2.0+"}, {"Polling File Name:", 8, KeySet::Name, SettingRule::TecConnectName}, noBox},
    {{u"Panasonic 7500/PanPoll"},
     {"Polling File Name:", 12, KeySet::NameWithDot, SettingRule::PanasonicName},
     pollingFileDate},
    {{u"RIS 2170HP Polling V. 3.1"},
     {"Polling File Name-Date (mmdd):", 4, KeySet::Wildcard, SettingRule::RisDay},
     {"Polling Year (yyyy):", 4, KeySet::Digits, SettingRule::Year}},
    {{u"Right Touch"},
     {"Polling File Name:", 12, KeySet::NameWithDot, SettingRule::RightTouchName},
     pollingFileDate},
    {{u"TECCOMM 3.321 for the TEC FDS-300"},
     {"Location Number:", 2, KeySet::Wildcard, SettingRule::Location},
     pollingFileDate},
    {{u"008 PRN Custom Import Format"}, {"File Name:", 8, KeySet::Name, SettingRule::EmptyIsAll}, noBox},
    {{u"POSitouch", u"Digital Dining"}, noBox, noBox},
    {{u"Aloha"}, startingDate, endingDate, true},
    {{u"Action Systems Restaurant Manager", u"012 Dorva Custom Import Format", u"FreePOS", u"SilverWare"},
     startingDate,
     endingDate},
};

std::optional<SettingBox> boxOf(const BoxRow& row)
{
    if (!row.caption)
        return std::nullopt;
    return SettingBox{QString::fromLatin1(row.caption), row.maxLength, row.keys, row.rule};
}

// Compared as whole texts with letter case counting. The entries with "*" and "?" are literal IDs
// here, not patterns, so "@12@" does not match "@?@".
const char* const sableIds[] = {"OUT", "@1@", "@2@", "@3@", "@4@", "@5@", "@6@", "@7@",
                                "@8@", "@9@", "@0@", "*",   "???", "@?@", "@*@"};

bool isDate(const QString& text)
{
    return vb::parseDate(text).has_value();
}

QString today()
{
    return shortDateText(DateTime::today());
}

// Does not test the text itself: the callers first try it with isDate, alone or joined to a time.
QString normalizedDate(const QString& text)
{
    Value date(text);
    return NormalizeDateText(date);
}

QString currentYear()
{
    return QString::number(DateTime::today().year());
}

// Both bounds are excluded: 1991 and 2099 pass, 1990 and 2100 do not.
bool yearInRange(double year)
{
    return year > 1990 && year < 2100;
}

} // namespace

// A known module without settings, such as POSitouch, gives a layout with two empty boxes, which
// differs from the empty result for an unknown name. The first matching row wins, so a name
// belongs in one row.
std::optional<LinkSettingsLayout> linkSettingsLayout(const QString& module)
{
    for (const ModuleRow& row : moduleRows)
        for (const char16_t* name : row.modules)
            if (module == QStringView(name))
                return LinkSettingsLayout{boxOf(row.setting1), boxOf(row.setting2), row.consolidation};
    return std::nullopt;
}

bool keyAccepted(KeySet keys, int keyAscii)
{
    // Wildcard, Date and Digits are settled here by the figure's own rule. Their cases in the
    // switch below only keep it complete.
    if (const std::optional<ui::FigureKind> figure = figureOf(keys))
        return ui::takesCharacter(*figure, keyAscii);
    switch (keys) {
    case KeySet::Any:
    case KeySet::Wildcard:
    case KeySet::Date:
    case KeySet::Digits:
        return true;
    case KeySet::Name:
    case KeySet::NameWithDot:
        // The full stop is decided before the list of refused characters, which leaves it out for
        // that reason.
        if (keyAscii == '.')
            return keys == KeySet::NameWithDot;
        return !QByteArrayView("\"'+,/;<=>").contains(char(keyAscii));
    case KeySet::Folder:
        // The folder separator of this system, "/", is a folder's key too.
        return !QByteArrayView("\"'*+,;<=>?").contains(char(keyAscii));
    }
    return true;
}

std::optional<ui::FigureKind> figureOf(KeySet keys)
{
    switch (keys) {
    case KeySet::Wildcard:
        return ui::FigureKind::DigitPattern;
    case KeySet::Date:
        return ui::FigureKind::Date;
    case KeySet::Digits:
        return ui::FigureKind::WholeNumber;
    default:
        return std::nullopt;
    }
}

// The returned text is the one to store, also when the entry was refused. Only the SableId, Date
// and Year rules refuse; the others fill in or complete a value without setting the flag.
CheckedSetting checkSetting(SettingRule rule, const QString& text)
{
    switch (rule) {
    // An empty TecCONNECT name stays empty here and is filled in by settingOnShow.
    case SettingRule::AsTyped:
    case SettingRule::TecConnectName:
        return {text};
    case SettingRule::EmptyIsAll:
    case SettingRule::RisDay:
        return {text.isEmpty() ? QStringLiteral("*") : text};
    // An empty text is not among the IDs, so it too gives "OUT" and counts as refused.
    case SettingRule::SableId:
        for (const char* id : sableIds)
            if (text == QLatin1StringView(id))
                return {text};
        return {QStringLiteral("OUT"), true};
    case SettingRule::PanasonicName:
        return {text.isEmpty() ? QStringLiteral("Z1_PLU.DBF") : text};
    case SettingRule::RightTouchName:
        return {text.isEmpty() ? QStringLiteral("sales.txt") : text};
    case SettingRule::Location: {
        const QString location = text.isEmpty() ? QStringLiteral("01") : text;
        // "5" becomes "05" and "?" becomes "0?", while "12" and "*" stay as they are.
        return {location.size() == 1 && location != u"*" ? u'0' + location : location};
    }
    case SettingRule::Date:
        if (!isDate(text))
            return {today(), true};
        return {normalizedDate(text)};
    case SettingRule::Year: {
        // The years the import can date sales with; a two-digit year is widened.
        const QString firstDay = QStringLiteral("1/1/") + text;
        if (!isDate(firstDay))
            return {currentYear(), true};
        // Takes what follows the second slash: "12" is tried as "1/1/12", written out as
        // "1/1/2012", and gives "2012".
        const QString year = normalizedDate(firstDay).section(u'/', 2);
        // A year can read as a date and still lie outside the range: 1985 is replaced by the
        // current year.
        if (!yearInRange(vb::Val(year)))
            return {currentYear(), true};
        return {year};
    }
    }
    return {text};
}

// Rules that fall to the default, such as EmptyIsAll and Location, show an empty value as it is;
// checkSetting completes it when the box is left.
std::optional<QString> settingOnShow(SettingRule rule, const QString& stored)
{
    switch (rule) {
    case SettingRule::SableId:
        return stored.isEmpty() ? std::optional(QStringLiteral("OUT")) : std::nullopt;
    case SettingRule::TecConnectName:
        if (!stored.isEmpty())
            return std::nullopt;
        // On 5 March 2012 this gives "P120305?", which just fills the 8 characters of the box.
        return u'P' + vb::Format(Value(DateTime::today()), u"yymmdd") + u'?';
    case SettingRule::PanasonicName:
        return stored.isEmpty() ? std::optional(QStringLiteral("Z1_PLU.DBF")) : std::nullopt;
    case SettingRule::RisDay:
        return stored.isEmpty() ? std::optional(QStringLiteral("*")) : std::nullopt;
    case SettingRule::Year:
        // The stored text is judged as a number and not widened as in checkSetting, so a stored
        // "12" gives the current year.
        return yearInRange(vb::Val(stored)) ? std::nullopt : std::optional(currentYear());
    case SettingRule::Date:
        return isDate(stored) ? std::nullopt : std::optional(today());
    default:
        return std::nullopt;
    }
}

QString shownSetting(SettingRule rule, const QString& stored)
{
    // Text that is no date comes back unchanged; replacing it is left to settingOnShow.
    return rule == SettingRule::Date && isDate(stored) ? normalizedDate(stored) : stored;
}

OverrideDateTime checkOverrideDateTime(const QString& date, const QString& time)
{
    if (isDate(date + u' ' + time))
        return {normalizedDate(date), time};
    // Each part tried beside a part that reads: the date beside the present time, the time beside today.
    const bool dateReads = isDate(date + u' ' + mediumTime());
    const bool timeReads = isDate(today() + u' ' + time);
    // With "3/5/2012" and "25:99" the date reads and the time does not, so the date is kept and
    // the present time put in. The three flags stand for refused, date replaced and time replaced.
    if (dateReads && !timeReads)
        return {normalizedDate(date), mediumTime(), true, false, true};
    if (timeReads && !dateReads)
        return {today(), time, true, true, false};
    // Reached when neither part reads, and also when both read alone but not together; no part can
    // then be singled out, so both are replaced.
    return {today(), mediumTime(), true, true, true};
}

// checkOverrideDateTime uses this text both as the partner for testing a date and as the
// replacement time, so its format must stay one that isDate reads after a date.
QString mediumTime()
{
    return vb::Format(Value(DateTime::now()), u"Medium Time");
}

} // namespace vesk::posimport
