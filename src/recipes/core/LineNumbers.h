#pragma once

#include <vector>

#include <QtGlobal>

// Where a new recipe line goes among the recipe's lines, whose Line Numbers leave room between them.
namespace vesk::recipes {

inline constexpr qint32 lineNumberStep = 10000;

struct NewLineNumber {
    // The lines are to be renumbered 10000, 20000, ... in their order first: no whole number is left
    // between the chosen line and the one before it.
    bool renumberFirst = false;
    qint32 number = 0; // after the renumbering, when there is one
};

// `lines`: the recipe's Line Numbers in order. Appending (`before` < 0) goes 10000 past the last line;
// inserting before the line at place `before` takes the whole number halfway to the line before it (or
// to 0 for the first line).
NewLineNumber newLineNumber(const std::vector<qint32>& lines, int before);

} // namespace vesk::recipes
