#pragma once

#include <QPointer>
#include <QRect>
#include <QString>
#include <QUrl>

#include "platform/ui/core/Services.h"

class QTextBrowser;

namespace vesk::shell {

// The program's help: topics by context number, read from the help pages the program ships, shown in
// a window of their own beside the main window.
class HelpViewer : public ui::HelpService {
public:
    HelpViewer();
    ~HelpViewer() override;

    void showHelpContext(int contextNumber) override;

    // Where the page of a topic is, as a resource of the program ("qrc:/help/lists.html#posting"); an
    // empty address for a number without a page.
    static QUrl topicAddress(int contextNumber);

    // Where the help window goes (its frame, title bar included): beside the main window where the
    // screen has room, else over the main window's right side; always whole on the screen's
    // `available` area, made smaller when the screen is. An empty `mainFrame` centres it.
    static QRect placement(const QRect& mainFrame, QSize frameSize, const QRect& available);

private:
    void placeWindow();

    QPointer<QTextBrowser> m_window;
};

} // namespace vesk::shell
