#pragma once

#include "platform/ui/TypeAheadGuard.h"
#include "platform/ui/core/Services.h"

namespace vesk::ui {

// The services on Qt's dialogs, used by the program. Dialogs open over the active window; while the
// hourglass is up they show the normal pointer: a question is answered with the arrow. A message box
// takes no key typed on before it appeared (TypeAheadGuard), timed by `clock` (empty: the program's own).
class QtServices final : public MessageBoxService,
                         public InputBoxService,
                         public FileDialogService,
                         public FolderDialogService,
                         public PrintDialogService,
                         public SoundService,
                         public PointerService,
                         public ClipboardService,
                         public KeySenderService,
                         public HelpService,
                         public WebService {
public:
    explicit QtServices(TypeAheadGuard::Clock clock = {});

    Answer showMessage(const Message& message) override;
    std::optional<QString> askText(const QString& prompt, const QString& title,
                                   const QString& defaultText) override;
    std::optional<QString> chooseFileToOpen(const FileRequest& request) override;
    std::optional<QString> chooseFileToSave(const FileRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& startFolder) override;
    bool askToPrint(QPrinter& printer) override;
    void beep() override;
    void pushHourglass() override;
    void popHourglass() override;
    void pushNormalPointer() override;
    void popNormalPointer() override;
    QString clipboardText() override;
    void setClipboardText(const QString& text) override;
    void sendKeys(const QString& keys) override;
    // Without a help viewer (the shell installs one) a help request only beeps.
    void showHelpContext(int contextNumber) override;
    void openWebPage(const QString& address) override;

private:
    TypeAheadGuard::Clock m_clock;
};

// Makes the Qt services the fallback of every service (setFallbackServices); the program calls it once
// at start, and window programs of the benchmarks likewise.
void useQtServices();

} // namespace vesk::ui
