#pragma once

#include <QString>

// The questions the import asks when a link cannot be read: OK skips the link and goes on with the
// next, Cancel ends the run.
namespace vesk::posimport {

// Beeps and asks under `title`; true for OK.
bool askToSkipLink(const QString& title, const QString& text);

// The question after an error while a link was read or its lists were made.
bool askToSkipFailedLink(const QString& errorText, const QString& registerType);

// "... for the '<type>' POS.  Click 'OK' to skip this POS and continue."
QString skipThisPos(const QString& registerType);

} // namespace vesk::posimport
