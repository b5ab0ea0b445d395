#include "platform/ui/QtServices.h"

#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QPushButton>
#include <QTimer>
#include <QUrl>

#include "platform/ui/FileFilter.h"
#include "platform/ui/ScreenBoundMessageBox.h"
#include "platform/ui/SendKeys.h"

namespace vesk::ui {

namespace {

// The hourglass is the application's override cursor, which would also cover a dialog shown under it.
class NormalPointerWhileAsking {
public:
    NormalPointerWhileAsking() : m_active(QGuiApplication::overrideCursor() != nullptr)
    {
        if (m_active)
            QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
    }
    ~NormalPointerWhileAsking()
    {
        if (m_active)
            QGuiApplication::restoreOverrideCursor();
    }
    NormalPointerWhileAsking(const NormalPointerWhileAsking&) = delete;
    NormalPointerWhileAsking& operator=(const NormalPointerWhileAsking&) = delete;

private:
    bool m_active;
};

// A box or dialog the program asks in stands over the window the user was in. Once it closes, that window
// is made the active one again, its focus in the control that had it: the window system hands the
// keyboard back to the program's window (or sends the keys there because the pointer is over it) but,
// without a window manager that activates it again, the program would not take the window as active,
// its box would not have the focus, and what the user types next would go in at the box's start while
// the window's access keys did nothing.
class ActivationGivenBack {
public:
    ActivationGivenBack() : m_window(QApplication::activeWindow()) {}
    ~ActivationGivenBack()
    {
        if (m_window && m_window->isVisible() && QApplication::activeWindow() != m_window &&
            !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
            m_window->activateWindow();
    }
    ActivationGivenBack(const ActivationGivenBack&) = delete;
    ActivationGivenBack& operator=(const ActivationGivenBack&) = delete;

private:
    QPointer<QWidget> m_window;
};

QString shownTitle(const QString& title)
{
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

QMessageBox::Icon qtIcon(Icon icon)
{
    switch (icon) {
    case Icon::Critical:
        return QMessageBox::Critical;
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton qtButton(Answer answer)
{
    switch (answer) {
    case Answer::OK:
        return QMessageBox::Ok;
    case Answer::Cancel:
        return QMessageBox::Cancel;
    case Answer::Abort:
        return QMessageBox::Abort;
    case Answer::Retry:
        return QMessageBox::Retry;
    case Answer::Ignore:
        return QMessageBox::Ignore;
    case Answer::Yes:
        return QMessageBox::Yes;
    case Answer::No:
        return QMessageBox::No;
    }
    return QMessageBox::Ok;
}

// A short message under a long title ("1 lists posted." under "List Posting Complete") would give a
// box too narrow for its title bar, which the window manager then cuts short: the box is made at least
// as wide as the title with the title bar's icon and buttons.
void keepTitleWhole(QMessageBox& box)
{
    auto* layout = qobject_cast<QGridLayout*>(box.layout());
    if (!layout)
        return;
    QFont titleFont = box.font();
    titleFont.setBold(true);
    constexpr int titleBarControls = 160;
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + titleBarControls;
    layout->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), layout->rowCount(),
                    0, 1, layout->columnCount());
}

std::optional<QString> runFileDialog(const FileRequest& request, QFileDialog::AcceptMode mode)
{
    const ActivationGivenBack activation;
    QFileDialog dialog(QApplication::activeWindow(), request.title, request.folder);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QStringList filters = qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        if (request.filterIndex >= 1 && request.filterIndex <= filters.size())
            dialog.selectNameFilter(filters.at(request.filterIndex - 1));
    }
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (!request.defaultExtension.isEmpty())
        dialog.setDefaultSuffix(request.defaultExtension);

    NormalPointerWhileAsking pointer;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

// A popup menu takes the keys while it is open.
QWidget* keyTarget()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup->focusWidget() ? popup->focusWidget() : popup;
    if (QWidget* focus = QApplication::focusWidget())
        return focus;
    return QApplication::activeWindow();
}

} // namespace

QtServices::QtServices(TypeAheadGuard::Clock clock) : m_clock(std::move(clock)) {}

Answer QtServices::showMessage(const Message& message)
{
    const ActivationGivenBack activation;
    ScreenBoundMessageBox box(qtIcon(message.icon), shownTitle(message.title), message.text,
                              QMessageBox::NoButton, QApplication::activeWindow());
    std::vector<std::pair<QAbstractButton*, Answer>> buttons;
    for (Answer answer : answersOf(message.buttons))
        buttons.emplace_back(box.addButton(qtButton(answer)), answer);

    const auto defaultIndex = static_cast<std::size_t>(message.defaultButton);
    if (defaultIndex < buttons.size())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons[defaultIndex].first));
    const std::optional<Answer> escape = escapeAnswerOf(message.buttons);
    for (const auto& [button, answer] : buttons)
        if (escape == answer)
            box.setEscapeButton(button);

    // The details lay the box out anew, so the title's room is kept after them.
    if (!message.details.isEmpty())
        box.setDetailedText(message.details);
    keepTitleWhole(box);

    NormalPointerWhileAsking pointer;
    const TypeAheadGuard typedAhead(box, m_clock);
    box.exec();
    for (const auto& [button, answer] : buttons)
        if (box.clickedButton() == button)
            return answer;
    return escape.value_or(buttons.back().second);
}

std::optional<QString> QtServices::askText(const QString& prompt, const QString& title,
                                           const QString& defaultText)
{
    const ActivationGivenBack activation;
    NormalPointerWhileAsking pointer;
    bool accepted = false;
    const QString text = QInputDialog::getText(QApplication::activeWindow(), shownTitle(title), prompt,
                                               QLineEdit::Normal, defaultText, &accepted);
    if (!accepted)
        return std::nullopt;
    return text;
}

std::optional<QString> QtServices::chooseFileToOpen(const FileRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptOpen);
}

std::optional<QString> QtServices::chooseFileToSave(const FileRequest& request)
{
    return runFileDialog(request, QFileDialog::AcceptSave);
}

std::optional<QString> QtServices::chooseFolder(const QString& title, const QString& startFolder)
{
    const ActivationGivenBack activation;
    NormalPointerWhileAsking pointer;
    const QString folder =
        QFileDialog::getExistingDirectory(QApplication::activeWindow(), title, startFolder);
    if (folder.isEmpty())
        return std::nullopt;
    return folder;
}

bool QtServices::askToPrint(QPrinter& printer)
{
    const ActivationGivenBack activation;
    NormalPointerWhileAsking pointer;
    QPrintDialog dialog(&printer, QApplication::activeWindow());
    return dialog.exec() == QDialog::Accepted;
}

void QtServices::beep()
{
    QApplication::beep();
}

void QtServices::pushHourglass()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtServices::popHourglass()
{
    QGuiApplication::restoreOverrideCursor();
}

void QtServices::pushNormalPointer()
{
    QGuiApplication::setOverrideCursor(Qt::ArrowCursor);
}

void QtServices::popNormalPointer()
{
    QGuiApplication::restoreOverrideCursor();
}

QString QtServices::clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

void QtServices::setClipboardText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

void QtServices::sendKeys(const QString& keys)
{
    // Parsed now so that a bad text raises its error in the caller, not later in the event loop.
    QTimer::singleShot(0, qApp, [strokes = parseSendKeys(keys)] {
        for (const KeyStroke& stroke : strokes) {
            QWidget* target = keyTarget();
            if (!target)
                return;
            QKeyEvent press(QEvent::KeyPress, stroke.key, stroke.modifiers, stroke.text);
            QCoreApplication::sendEvent(target, &press);
            // The press may have closed the window it went to.
            if (QWidget* releaseTarget = keyTarget()) {
                QKeyEvent release(QEvent::KeyRelease, stroke.key, stroke.modifiers, stroke.text);
                QCoreApplication::sendEvent(releaseTarget, &release);
            }
        }
    });
}

void QtServices::showHelpContext(int)
{
    QApplication::beep();
}

void QtServices::openWebPage(const QString& address)
{
    QDesktopServices::openUrl(QUrl::fromUserInput(address));
}

void useQtServices()
{
    static QtServices services;
    setFallbackServices({&services, &services, &services, &services, &services, &services, &services,
                         &services, &services, &services, &services});
}

} // namespace vesk::ui
