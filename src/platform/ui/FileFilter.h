#pragma once

#include <QStringList>
#include <QStringView>

namespace vesk::ui {

// A file filter as the program writes it ("HTML (*.htm)|*.htm|RTF (*.rtf)|*.rtf|": description and patterns
// in pairs, patterns apart by ";") as the name filters of a Qt file dialog ("HTML (*.htm)", "RTF (*.rtf)").
// Qt reads a filter's patterns from the parentheses at its end, so a description is given the pair's patterns
// there; "*.*" becomes "*", which unlike on Windows also matches names without a dot.
QStringList qtNameFilters(QStringView filter);

} // namespace vesk::ui
