/*
 * Lays out the pieces of the report's lines: it pads or cuts texts to their columns, puts numbers
 * into the company's patterns and picks the heading words for a list type. Everything here works
 * on its arguments alone, apart from the patterns held in ListReportFormats.
 */
#include "lists/core/ListReportFields.h"

#include <QStringList>

#include "platform/runtime/Format.h"

namespace vesk::lists {

QString rightIn(int width, const QString& text)
{
    return text.rightJustified(width, u' ');
}

QString figureAfterFigure(int width, const QString& text)
{
    // A text exactly as wide as the field also gets the blank: ten characters in a width of 10
    // come out as eleven.
    return text.size() >= width ? u' ' + text : rightIn(width, text);
}

QString leftIn(int width, const QString& text)
{
    // The last argument makes leftJustified cut a longer text; rightIn leaves it out on purpose of
    // its rule to keep figures whole.
    return text.leftJustified(width, u' ', true);
}

QString textOf(const Value& field)
{
    return field.orIfNull(Value(QString())).toText();
}

QString ListReportFormats::inQuantity(const Value& number) const
{
    return number.isNull() ? QString() : vb::Format(number, quantity);
}

QString ListReportFormats::inMoney(const Value& number) const
{
    return number.isNull() ? QString() : vb::Format(number, money);
}

ListHeadingWords headingWordsOf(QStringView listType, bool netCost)
{
    struct Row {
        const char* types;
        const char* quantity;
    };
    static constexpr Row rows[] = {
        {"RE", "  QTY RECEIVED   "}, {"OH", "  QTY ON HAND    "},    {"BU PO QU CS DB", "   QTY TO BUY    "},
        {"SS", "    QTY SOLD     "}, {"TS", " QTY TRANSFERRED "},    {"RQ", "  QTY REQUESTED  "},
        {"PR", "  QTY PRODUCED   "}, {"WS", "   QTY WASTED    "},    {"MP", "  QTY TO SEARVE  "},
        {"BC", "   QTY ON HAND   "}, {"AG AL", "   ----------    "},
    };
    ListHeadingWords words{.quantity = QString(),
                           .cost = netCost ? QStringLiteral(" NET COST  ") : QStringLiteral("GROSS COST "),
                           .costWord = QStringLiteral("COST")};
    // Each code in the rows has two characters, so another length can match none and keeps the
    // default words.
    if (listType.size() != 2)
        return words;
    for (const Row& row : rows) {
        // Splitting compares whole codes; a search in the joined text would also accept pieces
        // that straddle a blank, such as "O " in "BU PO QU CS DB".
        if (QString::fromLatin1(row.types).split(u' ').contains(listType.toString())) {
            words.quantity = QString::fromLatin1(row.quantity);
            break;
        }
    }
    // The sale lists price what they sell; the menu plan's heading is one column wider than the others.
    if (listType == u"SS")
        words.cost = QStringLiteral(" SALE PRICE");
    else if (listType == u"MP")
        words.cost = QStringLiteral(" SALE PRICE ");
    // This word follows the sale heading, whatever netCost says.
    if (listType == u"SS" || listType == u"MP")
        words.costWord = QStringLiteral("PRICE");
    return words;
}

} // namespace vesk::lists
