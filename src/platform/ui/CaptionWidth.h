#pragma once

#include <QString>

class QLabel;

namespace vesk::ui {

// A caption whose text follows what the user types or the record holds (a unit's name in it) stands at
// one width, set here once: wide enough for `widestText` and for the text it shows now, whatever it
// reads later. The boxes beside it
// stay where they are while the user types; a text longer still takes a second line rather than
// pushing them aside.
void keepCaptionWidth(QLabel& caption, const QString& widestText);

} // namespace vesk::ui
