#pragma once

class QGroupBox;
class QLineEdit;
class QString;
class QFontMetrics;

namespace vesk::lists {

// The longest text a list's date takes: a posted list's date and time as the date panel shows it
// ("m/d/yyyy h:m:s", with a month, day, hour, minute and second of two digits each), written in the
// widest digit of the font, since a font may draw its digits at different widths.
QString longestListDateText(const QFontMetrics& metrics);

// The least width of the list window's date panel: its caption (a posted list's date and time, after
// the caption's own padding) and the date box that lies over it (the text, the box's frame and margins
// and the text cursor) shown whole, each in its own font.
int listDatePanelWidth(const QGroupBox& panel, const QLineEdit& box);

} // namespace vesk::lists
