/*
 * Routes what the program asks of its user, such as a box, a dialog or a beep, to the service
 * object in force for it. Two process-wide sets of pointers stand behind this: the installed set,
 * swapped by ServicesScope, and the fallback set, filled at start. The forwarding functions look
 * their service up through inForce at each call, so a change of scope takes effect at once. The
 * sets own nothing: a service object must outlive the time its pointer stands in either of them.
 */
#include "platform/ui/core/Services.h"

#include <stdexcept>

namespace vesk::ui {

namespace {

// The one place that knows which services are in force. It is process state on purpose: window and
// procedure code must reach the services without threading them through every call.
Services& installed()
{
    // Made on the first call, so the set exists even when another static's constructor asks first.
    static Services services;
    return services;
}

Services& fallback()
{
    static Services services;
    return services;
}

// The choice is made per service, not per set: a scope that fills only messageBoxes still gets its
// file dialogs from the fallback.
template <class Service> Service& inForce(Service* Services::*member)
{
    if (Service* service = installed().*member)
        return *service;
    if (Service* service = fallback().*member)
        return *service;
    throw std::logic_error("the program asked its user something with no user interface services installed");
}

} // namespace

QList<Answer> answersOf(Buttons buttons)
{
    switch (buttons) {
    case Buttons::OK:
        return {Answer::OK};
    case Buttons::OKCancel:
        return {Answer::OK, Answer::Cancel};
    case Buttons::AbortRetryIgnore:
        return {Answer::Abort, Answer::Retry, Answer::Ignore};
    case Buttons::YesNoCancel:
        return {Answer::Yes, Answer::No, Answer::Cancel};
    case Buttons::YesNo:
        return {Answer::Yes, Answer::No};
    case Buttons::RetryCancel:
        return {Answer::Retry, Answer::Cancel};
    }
    // Reached only by a value outside the enumerators, since each of them returns above.
    return {Answer::OK};
}

// YesNo and AbortRetryIgnore end at nullopt, so a caller must be ready for a box that Escape
// cannot answer.
std::optional<Answer> escapeAnswerOf(Buttons buttons)
{
    const QList<Answer> answers = answersOf(buttons);
    if (answers.contains(Answer::Cancel))
        return Answer::Cancel;
    if (buttons == Buttons::OK)
        return Answer::OK;
    return std::nullopt;
}

void setFallbackServices(const Services& services)
{
    fallback() = services;
}

// The whole set is replaced, not merged: a member left null in an inner scope goes to the
// fallback, not to the outer scope's service. Scopes must end in the reverse order of their
// making, or a set already done with comes back.
ServicesScope::ServicesScope(const Services& services) : m_previous(installed())
{
    installed() = services;
}

ServicesScope::~ServicesScope()
{
    installed() = m_previous;
}

Answer msgBox(const Message& message)
{
    return inForce(&Services::messageBoxes).showMessage(message);
}

Answer msgBox(const QString& text, Buttons buttons, Icon icon, const QString& title,
              DefaultButton defaultButton)
{
    return msgBox(Message{title, text, icon, buttons, defaultButton});
}

std::optional<QString> inputBox(const QString& prompt, const QString& title, const QString& defaultText)
{
    return inForce(&Services::inputBoxes).askText(prompt, title, defaultText);
}

std::optional<QString> chooseFileToOpen(const FileRequest& request)
{
    return inForce(&Services::fileDialogs).chooseFileToOpen(request);
}

std::optional<QString> chooseFileToSave(const FileRequest& request)
{
    return inForce(&Services::fileDialogs).chooseFileToSave(request);
}

std::optional<QString> chooseFolder(const QString& title, const QString& startFolder)
{
    return inForce(&Services::folderDialogs).chooseFolder(title, startFolder);
}

bool askToPrint(QPrinter& printer)
{
    return inForce(&Services::printDialogs).askToPrint(printer);
}

void beep()
{
    inForce(&Services::sound).beep();
}

QString clipboardText()
{
    return inForce(&Services::clipboard).clipboardText();
}

void setClipboardText(const QString& text)
{
    inForce(&Services::clipboard).setClipboardText(text);
}

void sendKeys(const QString& keys)
{
    inForce(&Services::keySender).sendKeys(keys);
}

void showHelpContext(int contextNumber)
{
    inForce(&Services::help).showHelpContext(contextNumber);
}

void openWebPage(const QString& address)
{
    inForce(&Services::web).openWebPage(address);
}

void reportStop(const QString& title, const QString& text)
{
    beep();
    msgBox(Message{title, text, Icon::Information, Buttons::OK});
}

// The service is kept so that the pointer is restored where it was set, even if a scope changed the
// services in between.
Hourglass::Hourglass() : m_pointer(&inForce(&Services::pointer))
{
    // When inForce throws, the object was never made and its destructor does not run, so no pop
    // comes without its push.
    m_pointer->pushHourglass();
}

Hourglass::~Hourglass()
{
    m_pointer->popHourglass();
}

NormalPointer::NormalPointer() : m_pointer(&inForce(&Services::pointer))
{
    m_pointer->pushNormalPointer();
}

NormalPointer::~NormalPointer()
{
    m_pointer->popNormalPointer();
}

} // namespace vesk::ui
