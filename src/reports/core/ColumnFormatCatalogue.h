#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

// The fixed catalogue of the activity reports' column formats. A setup keeps positions in these lists
// (`N13` the format, `N14`, `N15`, `N16`, `N22`, `N23`, `N35` positions in the format's own lists); the
// texts are what the report engine is handed, so they are used exactly as written.
namespace vesk::reports {

inline constexpr int columnFormatCount = 62;
// The setup window offers positions 0 to 59; 60 and 61 are catalogued but never offered.
inline constexpr int offeredColumnFormatCount = 60;
inline constexpr int firstComparativeFormat = 55;
inline constexpr int keyRatioFormat = 40;
// What a lookup answers one place past the end of a list.
inline constexpr const char16_t* listEnd = u"End";

// Kind letters: "S" standard, "P" pricing, "H" history (no activity type selection), "A" all types.
enum class FormatKind : char { Standard = 'S', Pricing = 'P', History = 'H', AllTypes = 'A' };

enum class RowList { R1 = 1, R2, R3, R4, R5, R6, R7, R8, R9 };
enum class UnitGroup { U1 = 1, U2, U3, U4, U5, U6 };

struct ColumnFormat {
    const char* text;
    FormatKind kind;
    RowList rows;
    int exceptions; // E1 to E21
    UnitGroup units;
};

// Nothing (nullptr) outside 0 to 61.
const ColumnFormat* columnFormat(int position);
// Positions 55 to 59 (and the never offered 60, 61) report a left and a right side.
bool isComparativeFormat(int position);
// "17.3 Periodic Stock On Hand Log Listing" and "17.4 Perpetual Stock On Hand Log Listing": a line for each
// record with its balances on hand after it.
bool isStockOnHandLogFormat(int position);

// The lists of a format, in their order; empty for a position outside the catalogue.
QStringList rowFormatsOf(int format);
QStringList exceptionTypesOf(int format);
QStringList unitsOf(int format);
QStringList costMethodsOf(int format);
QStringList pricingMethodsOf(int format);
// The exception types without their first entry "None": position k names exception type k + 1.
QStringList rankByOf(int format);

// One lookup: the format's text and, at each given position of its five lists, the entry ("End" one
// place past a list's end, and beyond), with the format's kind letter.
struct ColumnFormatEntry {
    QString format;
    QString rowFormat;
    QString exceptionType;
    QString unit;
    QString costMethod;
    QString pricingMethod;
    QChar kind;
};
ColumnFormatEntry GetColumnFormatEntry(int format, int rowFormat, int exceptionType, int unit, int costMethod,
                                       int pricingMethod);

} // namespace vesk::reports
