/*
 * Reads a quantity text such as "2 LB 3 OZ" and adds its amounts to three slots: weight, volume
 * and count. ConvertToLcdUnits first settles the caller's own unit, then convertPairs splits the
 * text into pairs, checks them, merges repeated units, fills the slots and rewrites the text in
 * normal form. The checks come before the sums, so a failing result code leaves the quantities and
 * the text as they were. Both steps share one Conversion, whose two table recordsets keep the row
 * of the latest search, so fields must be read before the next search.
 */
#include "recipes/core/LcdConversion.h"

#include <vector>

#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/Text.h"
#include "recipes/core/CostArithmetic.h"
#include "recipes/core/UnitLetters.h"
#include "shell/core/Session.h"

namespace vesk::recipes {

LcdUnits companyLcdUnits()
{
    // Only a setting of 0 means ounces; every other value selects metric.
    return shell::session().formats.intLowestCommonUnits == 0 ? LcdUnits::Ounces : LcdUnits::Metric;
}

namespace {

// toWorkingUnits divides by these two, while slotConversion multiplies by the rounded reverse
// factors, so the last digits depend on the path: 100 G is 3.527396 OZ by the first and 3.5274 by
// the second.
constexpr double GramsPerOunce = 28.34952313;
constexpr double MillilitresPerFluidOunce = 29.57352956;
// The reverse conversions as they have always been written, rounded to 6 decimals.
constexpr double OuncesPerGram = 0.035274;
constexpr double FluidOuncesPerMillilitre = 0.033814;

bool sameWord(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString textOf(const Value& field)
{
    // A Null field counts as an empty text, so a row with gaps can still be compared.
    return field.isNull() ? QString() : field.toText();
}

// The punctuation marks that begin a comment when a word starts with one: the exclamation mark to the
// asterisk, the comma, the slash, the colon to the at sign, the opening bracket to the grave accent.
bool beginsComment(QChar c)
{
    // Plus (43), minus (45) and point (46) fall outside the ranges, so "-2" and ".5" remain
    // numbers.
    const char16_t code = c.unicode();
    return (code >= 33 && code <= 42) || code == 44 || code == 47 || (code >= 58 && code <= 64) ||
           (code >= 91 && code <= 96);
}

// The tokens alternate number and unit word; the comment is the untouched rest of the text, put
// back behind the pairs in the normal form.
struct Words {
    QStringList tokens;
    QString comment;
};

// Only blanks separate words, so "2LB" is one token. "2 LB 3 OZ 4 (cold)" gives the tokens 2, LB,
// 3, OZ and the comment "(cold)"; the lone 4 is dropped.
Words splitWords(const QString& text)
{
    Words words;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (true) {
        while (i < n && text[i] == u' ')
            ++i;
        if (i >= n)
            break;
        // Tested at the start of a word only, so the slash inside "1/2" does not begin a comment.
        if (beginsComment(text[i])) {
            words.comment = text.mid(i);
            break;
        }
        const qsizetype start = i;
        while (i < n && text[i] != u' ')
            ++i;
        words.tokens << text.mid(start, i - start);
    }
    // A number without its unit word at the end of several pairs is dropped.
    if (words.tokens.size() > 2 && words.tokens.size() % 2 == 1)
        words.tokens.removeLast();
    return words;
}

// One number with its unit; number * factor is the amount in lcdUnit. With a factor of 16 and the
// LCD unit OZ, a number of 2 stands for 32 OZ.
struct Pair {
    double number = 0;
    QString word; // empty once merged into an earlier pair of the same word
    QString measure;
    double factor = 0; // LCD units in one of the word's unit
    QString lcdUnit;
};

// A number as the normal form writes it: up to 15 significant digits, no blank before it and no zero
// before the point (".5").
QString numberWord(double number)
{
    return vb::Str(number).trimmed();
}

// One call's state: the tables it reads and what it knows of the caller's unit.
class Conversion {
public:
    Conversion(db::Database& database, LcdUnits units)
        : m_unitNames(database.openRecordset(QStringLiteral("Unit Names"), db::RecordsetType::Table)),
          m_useUnits(database.openRecordset(QStringLiteral("Use Units"), db::RecordsetType::Table)),
          m_weightUnit(units == LcdUnits::Metric ? QStringLiteral("G") : QStringLiteral("OZ")),
          m_volumeUnit(units == LcdUnits::Metric ? QStringLiteral("ML") : QStringLiteral("FLOZ")),
          m_units(units)
    {
        // This table is searched by one index only, so it is set once here; `Unit Names` switches
        // between two and sets its index in seekUnitNames.
        m_useUnits.setIndex(QStringLiteral("Unit Name"));
    }

    const QString& weightUnit() const { return m_weightUnit; }
    const QString& volumeUnit() const { return m_volumeUnit; }

    // Moves `Unit Names` to the row of a unit name; false when there is none.
    bool findUnitName(const QString& name) { return seekUnitNames(u"Unit Name", name); }
    // The same for a unit name, else an abbreviation.
    bool findUnitWord(const QString& word)
    {
        // The name is tried first, so a word that is one unit's name and another's abbreviation
        // means the former.
        return findUnitName(word) || seekUnitNames(u"Abbreviation", word);
    }
    bool findUseUnit(const QString& unitName)
    {
        m_useUnits.seek(u"=", {Value(unitName)});
        return !m_useUnits.noMatch();
    }
    // These give the live recordsets, not copies of a row: the values change with the next find
    // call.
    const db::Recordset& unitNames() const { return m_unitNames; }
    const db::Recordset& useUnits() const { return m_useUnits; }

    // The caller's LCD unit and conversion brought into this conversion's LCD units.
    void toWorkingUnits(QString& lcdUnit, double& conversion) const
    {
        // Units other than the four named here pass unchanged, as do those already in the right
        // system. Under metric, 16 OZ becomes 453.59237008 G; under ounces, 1000 G becomes
        // 35.273962 OZ.
        if (m_units == LcdUnits::Metric) {
            if (sameWord(lcdUnit, u"OZ")) {
                lcdUnit = QStringLiteral("G");
                conversion = conversion * GramsPerOunce;
            } else if (sameWord(lcdUnit, u"FLOZ")) {
                lcdUnit = QStringLiteral("ML");
                conversion = conversion * MillilitresPerFluidOunce;
            }
        } else {
            if (sameWord(lcdUnit, u"G")) {
                lcdUnit = QStringLiteral("OZ");
                conversion = RoundToDecimals(conversion / GramsPerOunce, 6);
            } else if (sameWord(lcdUnit, u"ML")) {
                lcdUnit = QStringLiteral("FLOZ");
                conversion = RoundToDecimals(conversion / MillilitresPerFluidOunce, 6);
            }
        }
    }

private:
    bool seekUnitNames(QStringView index, const QString& key)
    {
        // Setting an index reads rows that the seek makes useless, so it is skipped when the index
        // is already right.
        if (m_unitNames.index() != index)
            m_unitNames.setIndex(index.toString());
        m_unitNames.seek(u"=", {Value(key)});
        return !m_unitNames.noMatch();
    }

    db::Recordset m_unitNames;
    db::Recordset m_useUnits;
    QString m_weightUnit;
    QString m_volumeUnit;
    LcdUnits m_units;
};

// The factor that brings a quantity in `lcdUnit` into a slot kept in `slotUnit`.
double slotConversion(const QString& lcdUnit, const QString& slotUnit)
{
    if (sameWord(lcdUnit, slotUnit))
        return 1;
    // From here on only the source unit is looked at: G is taken to go to OZ, ML to FLOZ and the
    // reverse. The slot must therefore be of the same measure as the quantity.
    if (sameWord(lcdUnit, u"G"))
        return OuncesPerGram;
    if (sameWord(lcdUnit, u"ML"))
        return FluidOuncesPerMillilitre;
    if (sameWord(lcdUnit, u"OZ"))
        return GramsPerOunce;
    if (sameWord(lcdUnit, u"FLOZ"))
        return MillilitresPerFluidOunce;
    // An unknown unit is added without conversion.
    return 1;
}

// The rest of a conversion once the caller's unit is known: the pairs, their checks, the sums and
// the normal form. Answers the result code.
qint16 convertPairs(Conversion& conversion, QString& strQuantityText, qint16& intMeasure, bool callerUnitMode,
                    const QString& strUnitName, const QString& callerAbbr,
                    std::array<double, 3>& dblLcdQuantities, std::array<QString, 3>& strResultAbbrs,
                    const QString& strMeasureType, const QString& strLcdUnitAbbr, double dblLcdConversion)
{
    const bool unitNameGiven = !strUnitName.isEmpty();
    const Words words = splitWords(strQuantityText);
    std::vector<Pair> pairs;

    // Fewer than two words make no pair, so the unit has to come from the measure asked for or
    // from the caller's unit.
    if (words.tokens.size() < 2) {
        Pair pair;
        if (!words.tokens.isEmpty())
            pair.number = vb::Val(words.tokens.first());
        if (!unitNameGiven) {
            // Without a caller's unit, only weight (1) and volume (2) supply a unit for a bare
            // number: "5" under measure 1 is 5 G in metric. Other measures end here, and a text
            // without words still counts as converted.
            if (intMeasure != 1 && intMeasure != 2)
                return words.tokens.isEmpty() ? lcdresult::Converted : lcdresult::BareNumber;
            pair.word = intMeasure == 1 ? conversion.weightUnit() : conversion.volumeUnit();
            pair.lcdUnit = pair.word;
            pair.measure = intMeasure == 1 ? QStringLiteral("W") : QStringLiteral("V");
            pair.factor = 1;
            // A text without a number adds nothing.
            if (!words.tokens.isEmpty())
                pairs.push_back(pair);
        } else {
            // A blank text with a caller's unit means one of that unit.
            if (words.tokens.isEmpty())
                pair.number = 1;
            // The number counts caller's units here: "3" with a factor of 16 and OZ gives 48 OZ.
            // In the caller unit mode below it is already in LCD units, so its factor is 1.
            if (!callerUnitMode) {
                pair.word = callerAbbr;
                pair.measure = strMeasureType;
                pair.factor = dblLcdConversion;
                pair.lcdUnit = strLcdUnitAbbr;
            } else {
                pair.measure = strMeasureType;
                pair.factor = 1;
                if (strMeasureType == u"W")
                    pair.word = conversion.weightUnit();
                else if (strMeasureType == u"V")
                    pair.word = conversion.volumeUnit();
                else
                    pair.word = callerAbbr;
                pair.lcdUnit = pair.word;
            }
            pairs.push_back(pair);
        }
    } else {
        // splitWords has dropped an unpaired last word, so each number here has its unit word.
        for (qsizetype k = 0; k + 1 < words.tokens.size(); k += 2) {
            Pair pair;
            pair.number = vb::Val(words.tokens[k]);
            const QString& word = words.tokens[k + 1];
            if (!conversion.findUnitWord(word))
                return lcdresult::UnknownUnit;
            // Storing the abbreviation, whichever form was typed, lets a unit's name and its
            // abbreviation merge later.
            pair.word = vb::RTrim(textOf(conversion.unitNames().value(u"Abbreviation")));
            if (callerUnitMode && sameWord(pair.word, callerAbbr)) {
                // The factor of 1 set below holds only if the caller's unit is itself an LCD unit,
                // so weight and volume accept just these four; a count may use any unit.
                if (strMeasureType != u"U" && !sameWord(pair.word, u"OZ") && !sameWord(pair.word, u"G") &&
                    !sameWord(pair.word, u"FLOZ") && !sameWord(pair.word, u"ML"))
                    return lcdresult::CallerUnitNotLcd;
                pair.measure = strMeasureType;
                pair.factor = 1;
                pair.lcdUnit = callerAbbr;
            } else if (!conversion.findUseUnit(textOf(conversion.unitNames().value(u"Unit Name")))) {
                // A unit without a `Use Units` row has no conversion of its own, so it passes only
                // as the caller's unit, with the factor already settled for that.
                if (!unitNameGiven || !sameWord(pair.word, callerAbbr))
                    return lcdresult::NotAMeasure;
                pair.measure = strMeasureType;
                pair.factor = dblLcdConversion;
                pair.lcdUnit = strLcdUnitAbbr;
            } else {
                const db::Recordset& useUnit = conversion.useUnits();
                const QString measure = textOf(useUnit.value(u"Measure Type"));
                // Measures 1 to 3 demand that each pair looked up here be of that measure, and the
                // result code tells which one was asked for.
                if (intMeasure >= 1 && intMeasure <= 3 && positionIn(MeasureLetters, measure) != intMeasure)
                    return qint16(lcdresult::MixedMeasures + intMeasure);
                pair.measure = measure;
                pair.factor = useUnit.value(u"LCD Conversion").toDouble();
                pair.lcdUnit = vb::RTrim(textOf(useUnit.value(u"LCD Unit Abbr")));
            }
            pairs.push_back(pair);
        }
    }

    bool callerMeasureMet = false;
    for (std::size_t k = 0; k < pairs.size(); ++k) {
        const Pair& pair = pairs[k];
        callerMeasureMet = callerMeasureMet || pair.measure == strMeasureType;
        // Measure 4 leaves the choice to the text: the first pair decides and the others must
        // agree.
        if (intMeasure == 4 && k > 0 && pair.measure != pairs.front().measure)
            return lcdresult::MixedMeasures;
        if (pair.measure == u"U") {
            // Counted units are never converted into one another, so they must share one LCD unit.
            // A unit already in this slot when the call begins binds the text too.
            if (strResultAbbrs[2].isEmpty())
                strResultAbbrs[2] = pair.lcdUnit;
            else if (!sameWord(pair.lcdUnit, strResultAbbrs[2]))
                return lcdresult::MixedCountUnits;
        }
    }
    if (unitNameGiven && !callerMeasureMet)
        return lcdresult::NoCallerMeasure;

    if (intMeasure == 4 && !pairs.empty())
        intMeasure = qint16(positionIn(MeasureLetters, pairs.front().measure));

    // Adds each repeat to the earliest pair of the same word and blanks the later one, which the
    // steps below then skip: "1 LB 2 OZ 3 LB" becomes 4 LB and 2 OZ. This must follow the checks,
    // which look at all the pairs.
    for (std::size_t k = pairs.size(); k-- > 1;) {
        for (std::size_t earlier = 0; earlier < k; ++earlier) {
            if (!pairs[earlier].word.isEmpty() && sameWord(pairs[earlier].word, pairs[k].word)) {
                pairs[earlier].number += pairs[k].number;
                pairs[k].word.clear();
                break;
            }
        }
    }

    strResultAbbrs[0] = conversion.weightUnit();
    strResultAbbrs[1] = conversion.volumeUnit();
    // In caller unit mode the slot of the first pair's measure keeps that pair's own LCD unit,
    // even one of the other system, as long as the other pairs of the measure share it. OZ
    // followed by G under metric falls back to G.
    if (callerUnitMode && !pairs.empty()) {
        const QString measures[] = {QStringLiteral("W"), QStringLiteral("V")};
        const QString workingUnits[] = {conversion.weightUnit(), conversion.volumeUnit()};
        for (int slot = 0; slot < 2; ++slot) {
            if (pairs.front().measure != measures[slot] || pairs.front().word.isEmpty())
                continue;
            strResultAbbrs[slot] = pairs.front().lcdUnit;
            for (std::size_t k = 1; k < pairs.size(); ++k) {
                if (!pairs[k].word.isEmpty() && pairs[k].measure == measures[slot] &&
                    !sameWord(pairs[k].lcdUnit, strResultAbbrs[slot])) {
                    strResultAbbrs[slot] = workingUnits[slot];
                    break;
                }
            }
        }
    }

    const QString slotMeasures[] = {QStringLiteral("W"), QStringLiteral("V"), QStringLiteral("U")};
    for (int slot = 0; slot < 3; ++slot) {
        for (const Pair& pair : pairs) {
            if (pair.word.isEmpty() || pair.measure != slotMeasures[slot])
                continue;
            // Counts need no factor between units, since the check above has already held them to
            // one.
            const double toSlot = slot < 2 ? slotConversion(pair.lcdUnit, strResultAbbrs[slot]) : 1;
            // Adds to what the caller's array already holds, so texts can be summed over several
            // calls; a caller wanting one text's amount must pass zeros. 4 LB at a factor of 16
            // and 2 OZ add 66 to an OZ slot.
            dblLcdQuantities[slot] += pair.number * pair.factor * toSlot;
        }
    }

    QString normal;
    for (const Pair& pair : pairs)
        if (!pair.word.isEmpty())
            normal += numberWord(pair.number) + u' ' + pair.word + u' ';
    normal += words.comment;
    const qsizetype length = strQuantityText.size();
    // The text keeps its length: "2 pound" becomes "2 LB" padded to 7 characters, while a normal
    // form that is too long loses its end, so "5" read as 5 OZ stays "5".
    strQuantityText = normal.left(length).leftJustified(length, u' ');
    return lcdresult::Converted;
}

} // namespace

// The sign of intMeasure chooses the mode. When negative, the measure type, LCD unit and
// conversion are the caller's input and stay untouched; otherwise they are reset and filled in
// from strUnitName.
void ConvertToLcdUnits(db::Database& database, QString& strQuantityText, qint16& intMeasure,
                       const QString& strUnitName, std::array<double, 3>& dblLcdQuantities,
                       std::array<QString, 3>& strResultAbbrs, QString& strMeasureType,
                       QString& strLcdUnitAbbr, double& dblLcdConversion, qint16& intResult, LcdUnits units)
{
    intResult = lcdresult::Converted;
    const bool callerUnitMode = intMeasure < 0;
    if (callerUnitMode) {
        intMeasure = qint16(-intMeasure);
    } else {
        // These values are what the caller gets back when no unit name is given.
        strMeasureType = QStringLiteral("U");
        strLcdUnitAbbr.clear();
        dblLcdConversion = 0;
    }

    // The measure asked for stays open only while the text has no pair to give it.
    struct MeasureOnExit {
        // A reference, so that the destructor sees the measure convertPairs may have settled. It
        // runs on early returns as well, turning a leftover 4 into weight.
        qint16& measure;
        ~MeasureOnExit()
        {
            if (measure == 4)
                measure = 1;
        }
    } measureOnExit{intMeasure};

    Conversion conversion(database, units);

    // Keys are compared without their trailing blanks, as unit names are stored.
    const QString unitName = vb::RTrim(strUnitName);
    QString callerAbbr;
    if (!strUnitName.isEmpty()) {
        if (conversion.findUnitName(unitName)) {
            callerAbbr = vb::RTrim(textOf(conversion.unitNames().value(u"Abbreviation")));
        } else if (callerUnitMode) {
            // This mode relies on the caller's unit being known, whereas the default mode lets an
            // unlisted name serve as its own abbreviation.
            intResult = lcdresult::UnknownUnit;
            return;
        } else {
            callerAbbr = unitName;
        }
        if (!callerUnitMode) {
            if (!conversion.findUseUnit(unitName)) {
                // A unit without a measure row is counted as itself, one for one.
                strMeasureType = QStringLiteral("U");
                dblLcdConversion = 1;
                strLcdUnitAbbr = callerAbbr;
            } else {
                const db::Recordset& useUnit = conversion.useUnits();
                strMeasureType = textOf(useUnit.value(u"Measure Type"));
                dblLcdConversion = useUnit.value(u"LCD Conversion").toDouble();
                strLcdUnitAbbr = vb::RTrim(textOf(useUnit.value(u"LCD Unit Abbr")));
                // Only weight and volume have a counterpart in the other system. The caller
                // receives the converted unit and factor too.
                if (strMeasureType != u"U")
                    conversion.toWorkingUnits(strLcdUnitAbbr, dblLcdConversion);
            }
        }
    }

    intResult =
        convertPairs(conversion, strQuantityText, intMeasure, callerUnitMode, strUnitName, callerAbbr,
                     dblLcdQuantities, strResultAbbrs, strMeasureType, strLcdUnitAbbr, dblLcdConversion);
}

} // namespace vesk::recipes
