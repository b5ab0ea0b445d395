#pragma once

#include <QPointer>
#include <QString>

#include "platform/ui/Services.h"

class QTextBrowser;

namespace vesk::shell {

// The program's help: topics by context number, read from the help pages the program ships, shown in
// a window of their own beside the main window.
class HelpViewer : public ui::HelpService {
public:
    HelpViewer();
    ~HelpViewer() override;

    void showHelpContext(int contextNumber) override;

    // The page of a topic as HTML; a number without a page gives a page that says so.
    static QString topicPage(int contextNumber);

private:
    QPointer<QTextBrowser> m_window;
};

} // namespace vesk::shell
