#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QMainWindow;

namespace vesk::shell {

// Where the main window opens: where the user left it, kept in the program folder's settings file,
// else at a size that holds the largest of the program's windows without scroll bars, centred on the
// screen and never larger than the screen's room.
void placeMainWindow(QMainWindow& window, const QString& programFolder);
// Keeps the main window's size, place and state (maximised or not) for the next start.
void rememberMainWindowPlace(const QMainWindow& window, const QString& programFolder);

// The settings file of a program folder.
QString settingsFile(const QString& programFolder);

// The first start's frame in a screen's room (the screen less its panels): `wanted` centred, cut to
// the room where the screen is smaller.
QRect startingFrame(QRect room, QSize wanted);

} // namespace vesk::shell
