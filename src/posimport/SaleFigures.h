#pragma once

#include <type_traits>

#include <QString>
#include <QStringView>

#include "platform/runtime/Currency.h"
#include "platform/runtime/Value.h"

// A sale's figures (quantity, price, value) as the export files give them, read by one rule in every
// reader (readFigure): digits with a sign, one decimal point and thousands marks that group three
// digits ("1,500", "12,345.50"), a currency sign and accounting parentheses as a sales report writes
// them ("$4.50", "-$4.50", "($4.50)"). A figure whose text is anything else ("abc", "nan", "inf",
// "12abc", "1e2", "1d2", "&H10", "1,5", "16,50", "1,2345"), or a number beyond what a sale can be
// (beyond the currency range, which no quantity, price or value of a sale can pass), fails the link: the
// message names the file, the line or record and the field, so that no number the file never held
// becomes a sale.
//
// The words of a message are made only when a figure is refused: a file holds hundreds of thousands of
// figures.
namespace vesk::posimport {

// Where a sale stands in its file: the file's name and "Line 12", "Record 3" or "Row 40" (`unit` and
// `number`), or other words that begin the message ("The record on lines 17 to 32").
struct SalePlace {
    QString file;
    const char* unit = "Line";
    qsizetype number = 0;
    QString words{};

    // "Line 12 of the file 'x.txt'".
    QString text() const;
};

inline SalePlace lineOf(const QString& file, qsizetype line)
{
    return {.file = file, .unit = "Line", .number = line};
}
inline SalePlace recordOf(const QString& file, qsizetype record)
{
    return {.file = file, .unit = "Record", .number = record};
}

// Fails the link: "<place> is no sale: <why>".
[[noreturn]] void refuseSale(const SalePlace& place, const QString& why);

// A figure read, or why it is none.
struct FigureReading {
    enum class Fault { None, NoNumber, Beyond } fault = Fault::None;
    double number = 0;
};
// A figure's text: blanks around it dropped, a blank text 0.
FigureReading readFigure(QStringView text);
// Whether a text that is not blank is a figure by that rule, within what a sale can be.
bool isFigure(QStringView text);
// A figure worked out from others (quantity times price, a sum).
FigureReading checkFigure(double number);
// Fails the link for a figure that is none: "... is no sale: <what> is no number", or "<what> is 1E+308,
// beyond what a sale can be".
[[noreturn]] void refuseFigure(const SalePlace& place, const QString& what, const FigureReading& reading);

// A code's number as its text ("415").
QString codeText(double number);

// The number of a figure's text, or of a figure worked out; `what` gives the words naming the figure and
// its field ("its quantity in columns 106 to 115"), asked for only when the figure is refused.
template <class Figure, class What>
double saleFigure(const Figure& figure, const SalePlace& place, const What& what)
{
    FigureReading reading;
    if constexpr (std::is_arithmetic_v<Figure>)
        reading = checkFigure(double(figure));
    else
        reading = readFigure(figure);
    if (reading.fault != FigureReading::Fault::None)
        refuseFigure(place, what(), reading);
    return reading.number;
}

// The same as an amount of money.
template <class Figure, class What>
Value saleAmount(const Figure& figure, const SalePlace& place, const What& what)
{
    return Value(Currency::fromDouble(saleFigure(figure, place, what)));
}

// A code a file gives as a number (an item, register, location or record type number): the whole text,
// blanks around it aside, is digits with a sign at most ("0102", " 7 ", "-3", "+5"). A blank text is 0,
// as a blank figure is. Anything else ("101x", "abc", "1 2", "$5", "1,02", "&H66", "12.5", "102.",
// "1E2") is no number, and a number beyond the currency range is refused as a figure is: a code that
// is not read whole, or read as the number of another text, would book the sale to another item or
// register.
FigureReading readCodeNumber(QStringView text);

// The code written back as the number it is, without leading zeros or blanks: " 02" gives "2", "00415"
// gives "415"; a code that is no number fails the link as a figure does ("its item number in field 5
// is no number").
template <class What> QString saleCode(QStringView text, const SalePlace& place, const What& what)
{
    const FigureReading reading = readCodeNumber(text);
    if (reading.fault != FigureReading::Fault::None)
        refuseFigure(place, what(), reading);
    return codeText(reading.number);
}

} // namespace vesk::posimport
