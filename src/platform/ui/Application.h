#pragma once

#include <QApplication>

// The program's application object: the last line of defence behind the windows' handler guard.
namespace vesk::ui {

// An error that gets past every handler's guard to Qt's event loop (a connection made outside the
// window kit, an error of the kit itself) would end the program. Here it is reported instead, as an
// "Untrapped Error" naming it, and the program goes on with the next event.
class Application : public QApplication {
    Q_OBJECT

public:
    // Keeps the C number format for the C library (see the constructor) and puts the wheel rule in force
    // (WheelRule.h).
    Application(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;
};

// The message of an error that reached the event loop: its text, and the window it happened in where
// there was one (empty otherwise).
void reportUntrappedError(const QString& description, const QString& windowCaption);

} // namespace vesk::ui
