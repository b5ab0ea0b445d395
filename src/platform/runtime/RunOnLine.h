#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

// The rows a fixed-width report line takes on its page.
namespace vesk {

// A line within `width` characters is one row, as it is; so is a longer one whose characters past the
// width are all blanks (cut to the width). A line with more to show runs on rather than lose a
// character: it breaks at the last blank that keeps the row within the width (the blanks at the break
// are dropped), and what follows goes on the next row, set at its right end, so that figures that ran
// on stand beneath the line's right-hand columns; a rest still too wide breaks again the same way. A
// stretch without a blank to break at is broken at the width.
QStringList runOnRows(QStringView line, qsizetype width);

} // namespace vesk
