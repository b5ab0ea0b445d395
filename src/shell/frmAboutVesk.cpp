#include "shell/frmAboutVesk.h"

#include <QEvent>
#include <QMdiSubWindow>
#include <QVBoxLayout>

#include "platform/ui/ControlKit.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/core/Services.h"
#include "shell/WindowOpener.h"
#include "shell/core/Version.h"

namespace vesk::shell {

frmAboutVesk::frmAboutVesk(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmAboutVesk"));
    setWindowTitle(QStringLiteral("About Vesk for Windows"));
    ui::setHelpContextId(this, productHomeHelpTopic);
    auto* layout = new QVBoxLayout(this);
    Label13 = new QLabel(QStringLiteral("Vesk Series 40 Foodservice Software"), this);
    Label13->setObjectName(QStringLiteral("Label13"));
    QFont heading = Label13->font();
    heading.setPointSize(heading.pointSize() + 4);
    heading.setBold(true);
    Label13->setFont(heading);
    layout->addWidget(Label13);
    layout->addWidget(lblAbout.add(0, new QLabel(this)));
    for (int index : {8, 9}) {
        QLabel* link = Label1.add(index, new QLabel(this));
        link->setCursor(Qt::PointingHandCursor);
        link->installEventFilter(this);
        layout->addWidget(link);
    }
    cmdExit = new QPushButton(QStringLiteral("E&xit"), this);
    cmdExit->setObjectName(QStringLiteral("cmdExit"));
    layout->addWidget(cmdExit, 0, Qt::AlignRight);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmAboutVesk::cmdExit_Click);
}

void frmAboutVesk::Form_Load()
{
    // One line per part (the parts are joined by carriage returns in the text); a label here breaks
    // lines at "\n" only and would show the whole text as one line, cut at the window's edge.
    const QString lineBreak(u'\n');
    QStringList parts;
    // No maker, address or telephone number stands behind this program: none is shown.
    parts << QStringLiteral("Version ") + versionText() << QString() << noticeText() << QString()
          << QStringLiteral("Written in C++ with the Qt 6 libraries.")
          << QStringLiteral("Its databases are SQLite files; text is ordered by ICU.") << QString()
          << helpLine() << QString();
    lblAbout(0)->setText(parts.join(lineBreak) + lineBreak);
    Label1(8)->setText(QStringLiteral("Vesk Web Home"));
    Label1(8)->setToolTip(QStringLiteral("Click to open the first page of the Vesk help."));
    Label1(9)->setText(QStringLiteral("Vesk Readme"));
    Label1(9)->setToolTip(QStringLiteral("Click to open the Vesk readme."));
    // The frame was sized before the text came; it takes the size the whole text needs.
    if (QMdiSubWindow* frame = subWindow())
        frame->adjustSize();
}

bool frmAboutVesk::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease || event->type() == QEvent::MouseButtonDblClick) {
        if (watched == Label1(8))
            ShowHelpContext(productHomeHelpTopic);
        else if (watched == Label1(9))
            ShowHelpContext(readmeHelpTopic);
    }
    return Form::eventFilter(watched, event);
}

void frmAboutVesk::cmdExit_Click()
{
    Unload();
}

} // namespace vesk::shell
