#pragma once

#include <QString>

// The list deletion as the program runs it, from the Delete Lists options window and from a saved
// setup of the list processing window alike.
namespace vesk::lists {

// Runs the "Delete Lists" setup with the number on the company under the progress window, with the
// list window's current list: the current list deleted once confirmed, or a batch collected and then
// deleted once confirmed, or handed to the group selection window for review, whose Exit deletes.
void RunDeleteLists(qint32 setupNumber, const QString& currentCombo);

} // namespace vesk::lists
