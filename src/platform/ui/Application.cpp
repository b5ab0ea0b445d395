#include "platform/ui/Application.h"

#include <clocale>
#include <exception>

#include <QPointer>
#include <QWidget>

#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Form.h"
#include "platform/ui/WheelRule.h"
#include "platform/ui/core/HandlerRefused.h"
#include "platform/ui/core/Services.h"

namespace vesk::ui {

namespace {

// The caption of the window the event was for; asked after the error, when the receiver may be gone.
QString windowCaptionOf(const QPointer<QObject>& receiver)
{
    const Form* form = formOf(qobject_cast<QWidget*>(receiver.data()));
    return form ? form->windowTitle() : QString();
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    // Qt takes the system's locale for every category, the number format too. The program reads and writes
    // figures with a decimal point whatever the system shows (the runtime's number texts, the libraries
    // that read export files), so the C functions behind them keep the "C" number format: under a
    // decimal-comma format "1.5" would be read as 1.
    std::setlocale(LC_NUMERIC, "C");
    installWheelRule(*this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    const QPointer<QObject> target(receiver);
    try {
        return QApplication::notify(receiver, event);
    } catch (const HandlerRefused&) {
        // The user has been told why.
    } catch (const RuntimeError& error) {
        reportUntrappedError(error.description(), windowCaptionOf(target));
    } catch (const std::exception& error) {
        reportUntrappedError(QString::fromLocal8Bit(error.what()), windowCaptionOf(target));
    }
    return false;
}

void reportUntrappedError(const QString& description, const QString& windowCaption)
{
    const QString where = windowCaption.isEmpty() ? QString() : QStringLiteral(" in ") + windowCaption;
    beep();
    msgBox(QStringLiteral("An '%1' error occurred%2.  Vesk will continue.").arg(description, where),
           Buttons::OK, Icon::Information, QStringLiteral("Untrapped Error"));
}

} // namespace vesk::ui
