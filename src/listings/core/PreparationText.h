#pragma once

#include <QString>
#include <QStringList>

namespace vesk::listings {

// A recipe's preparation text as the printout prints it, in lines of at most 56 characters: a line
// break of the text (a carriage return with its line feed, or a line feed alone) ends a line, a longer
// run of text breaks at its last blank within the next 57 characters (the blank is not printed, and the
// end of the text is no blank: a paragraph's last word stands on a line of its own), and a run without
// a blank to break at is cut at 56 characters.
QStringList wrapPreparation(const QString& text);

} // namespace vesk::listings
