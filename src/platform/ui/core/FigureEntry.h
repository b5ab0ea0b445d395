#pragma once

#include <optional>

#include <QString>
#include <QStringView>

#include "platform/ui/core/Services.h"

// A figure typed into a box or a grid cell: a number, a date, a pattern of digits. A character that cannot
// be part of the figure never leaves it changed without a word ("0,5" stored as 5, "27 Oz" as 27). A box
// refuses such a key at once, in words, and keeps its text: a box's text may be stored as it is typed, so
// a character that went in would reach the record before any check. A cell takes every character and its
// text is checked whole when the cell is stored: refused in words, it stays in the cell to be mended or
// given back with Esc. The characters and the words are these, the same in every window.
namespace vesk::ui {

enum class FigureKind {
    // Digits and a decimal point: 12.5.
    Number,
    // Digits, a decimal point and a minus sign: -2.5.
    SignedNumber,
    // Digits alone: 10.
    WholeNumber,
    // Digits and slashes, month/day/year: 3/4/2024.
    Date,
    // Digits with the wildcards "*" (any characters) and "?" (any one character): 0?.
    DigitPattern,
};

struct FigureField {
    // The box's or the cell's name as its window shows it: "Purchase Cost".
    QString caption;
    FigureKind kind = FigureKind::Number;
};

// Whether a typed character can be part of a figure of the kind. The characters that type nothing
// (Backspace, Enter, Escape, the control characters of Ctrl+A, C, V, X and Z) are no part of any text
// and always pass.
bool takesCharacter(FigureKind kind, int character);
// Whether every character of a text can be part of a figure of the kind; an empty text can. A control
// character in a text (a DEL pasted between digits) is part of none.
bool takesText(FigureKind kind, QStringView text);
// Whether a text has the shape of a figure of the kind, whole or as typed so far: a number holds one
// point at most, a signed number a minus at its start alone ("1.2.3" and "1-5" are no figures, whatever
// their characters). Dates and patterns of digits have no shape beyond their characters.
bool keepsFigureShape(FigureKind kind, QStringView text);
// Whether a cell's text is a figure of the kind as it stands when stored: a number that figureNumber
// reads; a date or a pattern of digits is any text of its characters. An empty text is none.
bool isFigure(FigureKind kind, QStringView text);
// The number a cell's text stands for: digits with one point at most (a signed number may begin with +
// or -), digits alone for a whole number, the blanks around it changing nothing, whichever blanks they
// are (a no-break space or a figure space pasted before the digits among them). Nothing when the text is
// no such number, and for a date or a pattern of digits. A number of more digits than a double holds
// reads as an infinity. The check of a cell and the arithmetic after it both read the text here, so a
// figure let through is the figure counted.
std::optional<double> figureNumber(FigureKind kind, QStringView text);

// What a figure of the kind is, as the messages say it: "a number", "a whole number", "a date".
QString figureName(FigureKind kind);

// A typed text as a message shows it: a control character, which shows nothing, is named
// "<control character>" ("1<control character>5" for a DEL pasted between two digits).
QString shownText(const QString& text);

// The title of every refusal of a typed figure.
QString figureRefusalTitle();

// A cell's text that is no figure, kept in the cell: "The Quantity '27 Oz' is not a number of Bottle.
// Type the quantity as a number of Bottle, or press Esc to keep what the cell held." `asWhat` is what
// the cell takes ("a number", "a number of Bottle").
Message cellRefusal(const QString& caption, const QString& typed, const QString& asWhat);

// What a box refuses at once, a key or a text pasted or dropped (`leftOut`), `typed` being the text the
// box would hold with it: "The Purchase Cost '0,' is not a number: the ',' was left out.  Type the
// purchase cost with digits and a point, such as 0.5."
Message boxRefusal(const FigureField& field, const QString& typed, const QString& leftOut);

// The refusal of an edit of a figure box that puts `inserted` into the box, whose text `before` would
// become `after`; none where the box takes it. Every character put in must be able to be part of the
// figure, and a text of the figure's shape must keep it: a box never holds "1.5.2" for a point typed
// twice. A text that code put in the box unshaped ("1.2.3") takes digits still, but no point or minus
// that leaves it unshaped. The words show a control character as "<control character>".
std::optional<Message> editRefusal(const FigureField& field, const QString& before, const QString& after,
                                   const QString& inserted);

} // namespace vesk::ui
