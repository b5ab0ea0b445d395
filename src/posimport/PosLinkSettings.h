#pragma once

#include <optional>

#include <QString>

#include "platform/ui/core/FigureEntry.h"

// The settings of a point-of-sale link as the import's options window shows and checks them, by the
// link's module: the caption of each setting box, its length, the keys it takes, and how a value is
// checked when the user leaves the box and completed when the link is shown. The import reads the
// stored values as file-name parts, dates, a year or a location number.
namespace vesk::posimport {

// The keys a box takes.
enum class KeySet {
    Any,
    // Every key but " ' + , . / ; < = >.
    Name,
    // As Name, with the full stop.
    NameWithDot,
    // Digits, "*" and "?".
    Wildcard,
    // Digits and "/".
    Date,
    // Digits.
    Digits,
    // A folder: every key but " ' * + , ; < = > ?.
    Folder,
};

enum class SettingKind { Text, Date, Year };

// What the box of a setting does when the link is shown and when the user leaves it.
enum class SettingRule {
    // Stored as typed.
    AsTyped,
    // Empty becomes "*".
    EmptyIsAll,
    // One of Sable's file IDs, else "OUT" with a beep; empty becomes "OUT" when shown.
    SableId,
    // Empty becomes "P", today's yymmdd and "?" when shown.
    TecConnectName,
    // Empty becomes "Z1_PLU.DBF".
    PanasonicName,
    // Empty becomes "sales.txt".
    RightTouchName,
    // Empty becomes "01", one character other than "*" gets a "0" in front.
    Location,
    // Empty becomes "*", also when shown.
    RisDay,
    // A date, "m/d/yyyy"; no date becomes today (with a beep when the user typed it).
    Date,
    // A year from 1991 to 2099, four digits; else the current year.
    Year,
};

struct SettingBox {
    QString caption;
    int maxLength = 0;
    KeySet keys = KeySet::Any;
    SettingRule rule = SettingRule::AsTyped;
};

// The panel of a module: its setting boxes (none where the module has no such setting) and whether
// the Aloha consolidation box belongs to it.
struct LinkSettingsLayout {
    std::optional<SettingBox> setting1;
    std::optional<SettingBox> setting2;
    bool consolidation = false;
};

// The layout of a module, by its whole name, letter case counting; none for a name no format has.
std::optional<LinkSettingsLayout> linkSettingsLayout(const QString& module);

bool keyAccepted(KeySet keys, int keyAscii);
// The figure a box of the key set holds (a date, a year, digits with wildcards), whose refused keys are
// told in words; none for the names and the folder.
std::optional<ui::FigureKind> figureOf(KeySet keys);

// A box's text checked as the user leaves it: the text to show and store, and whether it was refused
// (the box beeps).
struct CheckedSetting {
    QString text;
    bool refused = false;
};
CheckedSetting checkSetting(SettingRule rule, const QString& text);

// The value a stored setting is completed with when its link is shown; none when it stays as it is.
std::optional<QString> settingOnShow(SettingRule rule, const QString& stored);

// The text a date setting is shown with: the stored date as "m/d/yyyy".
QString shownSetting(SettingRule rule, const QString& stored);

// The override date and time checked as the user leaves either box: a date is written "m/d/yyyy", the time
// stays as typed. Where the two make no date together, the part that does not read becomes today or now
// (refused), and the part that reads stays as typed: a right time is not lost to a wrong date.
struct OverrideDateTime {
    QString date;
    QString time;
    bool refused = false;
    // Which part was put back in place of the user's.
    bool dateReplaced = false;
    bool timeReplaced = false;
};
OverrideDateTime checkOverrideDateTime(const QString& date, const QString& time);

// The present time as the override time box shows it: hours and minutes with AM or PM.
QString mediumTime();

} // namespace vesk::posimport
