#pragma once

#include <QString>
#include <QStringView>

#include "platform/runtime/Value.h"

// A sale's figures (quantity, price, value) as the export files give them. A figure whose text is not
// a number ("abc", "nan", "inf", "12abc"), or a number beyond what a sale can be (beyond the currency
// range, which no quantity, price or value of a sale can pass), fails the link: the message names the
// file, the line or record and the field, so that no number the file never held becomes a sale.
namespace vesk::posimport {

// Where a sale stands in its file: the file's name and the words that begin the message ("Line 12",
// "Record 3", "Row 40", "The record on lines 17 to 32").
struct SalePlace {
    QString file;
    QString where;
};

SalePlace lineOf(const QString& file, qsizetype line);
SalePlace recordOf(const QString& file, qsizetype record);

// Fails the link: "<where> of the file '<file>' is no sale: <why>".
[[noreturn]] void refuseSale(const SalePlace& place, const QString& why);

// A figure's text as its number: blanks around it dropped, a blank text 0. `what` names the figure and
// its field for the message: "its quantity in columns 106 to 115" gives "... is no sale: its quantity in
// columns 106 to 115 is no number".
double saleFigure(QStringView text, const SalePlace& place, const QString& what);
// A figure worked out from others (quantity times price, a sum), held to the same bounds.
double saleFigure(double number, const SalePlace& place, const QString& what);
// The same as an amount of money.
Value saleAmount(QStringView text, const SalePlace& place, const QString& what);
Value saleAmount(double number, const SalePlace& place, const QString& what);

} // namespace vesk::posimport
