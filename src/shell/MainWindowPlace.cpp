#include "shell/MainWindowPlace.h"

#include <QDir>
#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QSettings>

#include "platform/ui/Twips.h"

namespace vesk::shell {

namespace {

const QString GeometryKey = QStringLiteral("Main Window/Geometry");

// The item main window, the largest of the program's windows, with the menu bar, the status bar and
// the frame around the workspace.
constexpr int StartingWidthTwips = 19200;
constexpr int StartingHeightTwips = 12300;

} // namespace

QString settingsFile(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("vesk.ini"));
}

QRect startingFrame(QRect room, QSize wanted)
{
    const QSize size = wanted.boundedTo(room.size());
    QRect frame(QPoint(), size);
    frame.moveCenter(room.center());
    return frame;
}

void placeMainWindow(QMainWindow& window, const QString& programFolder)
{
    const QSettings settings(settingsFile(programFolder), QSettings::IniFormat);
    // A place kept from a screen that is gone is brought back onto one of the screens.
    if (settings.contains(GeometryKey) && window.restoreGeometry(settings.value(GeometryKey).toByteArray()))
        return;
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    // The window manager adds its title bar and borders around the window: room is left for them.
    const QSize frameAllowance(16, 40);
    const QRect frame =
        startingFrame(room, ui::twipsToPixels(StartingWidthTwips, StartingHeightTwips) + frameAllowance);
    window.resize(frame.size() - frameAllowance);
    window.move(frame.topLeft());
}

void rememberMainWindowPlace(const QMainWindow& window, const QString& programFolder)
{
    QSettings settings(settingsFile(programFolder), QSettings::IniFormat);
    settings.setValue(GeometryKey, window.saveGeometry());
    settings.sync();
}

} // namespace vesk::shell
