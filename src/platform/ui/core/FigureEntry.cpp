#include "platform/ui/core/FigureEntry.h"

#include <algorithm>
#include <cstdlib>

#include <QStringList>

namespace vesk::ui {

namespace {

// The characters besides the digits that a figure of the kind is written with.
QStringView figureMarks(FigureKind kind)
{
    switch (kind) {
    case FigureKind::Number:
        return u".";
    case FigureKind::SignedNumber:
        return u".-";
    case FigureKind::WholeNumber:
        return {};
    case FigureKind::Date:
        return u"/";
    case FigureKind::DigitPattern:
        return u"*?";
    }
    return {};
}

// How a figure of the kind is typed, with an example.
QString typedWith(FigureKind kind)
{
    switch (kind) {
    case FigureKind::Number:
        return QStringLiteral("digits and a point, such as 0.5");
    case FigureKind::SignedNumber:
        return QStringLiteral("digits, a point and a minus sign, such as -2.5");
    case FigureKind::WholeNumber:
        return QStringLiteral("digits, such as 10");
    case FigureKind::Date:
        return QStringLiteral("digits and slashes, such as 3/4/2024");
    case FigureKind::DigitPattern:
        return QStringLiteral("digits, * for any characters and ? for any one, such as 0?");
    }
    return {};
}

// A caption as it reads inside a sentence: its words in small letters, but for abbreviations in capitals
// ("MU Rank" reads "MU rank").
QString inSentence(const QString& caption)
{
    QStringList words = caption.split(u' ');
    for (QString& word : words) {
        const bool abbreviation =
            word.size() > 1 && std::all_of(word.begin(), word.end(), [](QChar c) { return !c.isLower(); }) &&
            std::any_of(word.begin(), word.end(), [](QChar c) { return c.isLetter(); });
        if (!abbreviation)
            word = word.toLower();
    }
    return words.join(u' ');
}

bool onlyDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool takesCharacter(FigureKind kind, int character)
{
    constexpr int firstPrintable = 32;
    constexpr int deleteCharacter = 127;
    if (character < firstPrintable || character == deleteCharacter)
        return true;
    if (character >= '0' && character <= '9')
        return true;
    return character <= 0xFFFF && figureMarks(kind).contains(QChar(character));
}

bool takesText(FigureKind kind, QStringView text)
{
    // A text holds characters, not keys: a control character in it (a pasted DEL) is part of no figure.
    return std::all_of(text.begin(), text.end(), [kind](QChar character) {
        return (character >= u'0' && character <= u'9') || figureMarks(kind).contains(character);
    });
}

bool keepsFigureShape(FigureKind kind, QStringView text)
{
    if (kind != FigureKind::Number && kind != FigureKind::SignedNumber)
        return true;
    if (text.count(u'.') > 1)
        return false;
    const qsizetype minus = text.lastIndexOf(u'-');
    return kind == FigureKind::Number || minus <= 0;
}

bool isFigure(FigureKind kind, QStringView text)
{
    if (kind == FigureKind::Date || kind == FigureKind::DigitPattern) {
        text = text.trimmed();
        return !text.isEmpty() && takesText(kind, text);
    }
    return figureNumber(kind, text).has_value();
}

std::optional<double> figureNumber(FigureKind kind, QStringView text)
{
    if (kind == FigureKind::Date || kind == FigureKind::DigitPattern)
        return std::nullopt;
    // QStringView::trimmed takes off every blank QChar::isSpace names: U+00A0, U+2007 and U+3000 with
    // the blank, the tab and the line feed.
    text = text.trimmed();
    QStringView unsignedPart = text;
    if (kind == FigureKind::SignedNumber && !text.isEmpty() && (text.front() == u'-' || text.front() == u'+'))
        unsignedPart = text.sliced(1);
    const auto digit = [](QChar character) { return character >= u'0' && character <= u'9'; };
    const qsizetype digits = std::count_if(unsignedPart.begin(), unsignedPart.end(), digit);
    const qsizetype points = unsignedPart.count(u'.');
    const qsizetype allowedPoints = kind == FigureKind::WholeNumber ? 0 : 1;
    if (digits == 0 || points > allowedPoints || digits + points != unsignedPart.size())
        return std::nullopt;
    // Every character is a digit, a point or the sign: strtod reads them all, "5." and ".5" included.
    return std::strtod(text.toLatin1().constData(), nullptr);
}

QString figureName(FigureKind kind)
{
    switch (kind) {
    case FigureKind::Number:
    case FigureKind::SignedNumber:
        return QStringLiteral("a number");
    case FigureKind::WholeNumber:
        return QStringLiteral("a whole number");
    case FigureKind::Date:
        return QStringLiteral("a date");
    case FigureKind::DigitPattern:
        return QStringLiteral("a pattern of digits");
    }
    return {};
}

QString shownText(const QString& text)
{
    QString result;
    for (const QChar character : text) {
        if (character.category() == QChar::Other_Control)
            result += QStringLiteral("<control character>");
        else
            result += character;
    }
    return result;
}

QString figureRefusalTitle()
{
    return QStringLiteral("Entry Not Stored");
}

Message cellRefusal(const QString& caption, const QString& typed, const QString& asWhat)
{
    return Message{
        .title = figureRefusalTitle(),
        .text = QStringLiteral(
                    "The %1 '%2' is not %3.  Type the %4 as %3, or press Esc to keep what the cell held.")
                    .arg(caption, shownText(typed), asWhat, inSentence(caption)),
        .icon = Icon::Exclamation};
}

Message boxRefusal(const FigureField& field, const QString& typed, const QString& leftOut)
{
    return Message{.title = figureRefusalTitle(),
                   .text =
                       QStringLiteral("The %1 '%2' is not %3: the '%4' was left out.  Type the %5 with %6.")
                           .arg(field.caption, shownText(typed), figureName(field.kind), shownText(leftOut),
                                inSentence(field.caption), typedWith(field.kind)),
                   .icon = Icon::Exclamation};
}

std::optional<Message> editRefusal(const FigureField& field, const QString& before, const QString& after,
                                   const QString& inserted)
{
    // A text that code put in the box without the figure's shape ("1.2.3") takes more digits, but none
    // of the marks that break the shape further: it never grows to "1.2.3.".
    if (takesText(field.kind, inserted) && (keepsFigureShape(field.kind, after) ||
                                            (!keepsFigureShape(field.kind, before) && onlyDigits(inserted))))
        return std::nullopt;
    return boxRefusal(field, after, inserted);
}

} // namespace vesk::ui
