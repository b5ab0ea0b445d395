/*
 * Shows help pages from the program's resources in one browser window that is made on the first
 * request and used again after that. A context number is looked up in a JSON index to get the
 * page's address, and a number without a page gets a short notice instead. The window is placed
 * only when it is made, so later requests leave it where the user moved it.
 */
#include "shell/HelpViewer.h"

#include <QFile>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTextBrowser>

#include "shell/WindowOpener.h"

// Stands outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void initHelpResources()
{
    Q_INIT_RESOURCE(help);
}

namespace vesk::shell {

namespace {

// An index that cannot be opened or parsed gives an empty object, so every number is then without
// a page.
QJsonObject topics()
{
    initHelpResources();
    QFile file(QStringLiteral(":/help/topics.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

// The window's frame beyond its contents before the window manager has framed it: a title bar and
// thin borders.
constexpr QSize frameAllowance(8, 36);
constexpr QSize contentsSize(560, 480);

} // namespace

HelpViewer::HelpViewer() = default;

// Needs m_window to exist. The place is worked out for the whole frame (568 x 516), but resize()
// takes the size without the frame and move() the frame's corner.
void HelpViewer::placeWindow()
{
    QWidget* main = mainWindow();
    QScreen* screen = main ? main->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect frame = placement(main ? main->frameGeometry() : QRect(), contentsSize + frameAllowance,
                                  screen->availableGeometry());
    m_window->resize(frame.size() - frameAllowance);
    m_window->move(frame.topLeft());
}

HelpViewer::~HelpViewer()
{
    delete m_window.data();
}

QUrl HelpViewer::topicAddress(int contextNumber)
{
    // Read on the first call and kept for the rest of the run.
    static const QJsonObject all = topics();
    const QString page = all.value(QString::number(contextNumber)).toString();
    if (page.isEmpty())
        return {};
    return QUrl(QStringLiteral("qrc:/help/") + page);
}

QRect HelpViewer::placement(const QRect& mainFrame, QSize frameSize, const QRect& available)
{
    // Cutting the size first keeps the upper limits of the qBound calls below from falling under
    // the lower ones.
    const QSize size = frameSize.boundedTo(available.size());
    QPoint place;
    if (mainFrame.isEmpty()) {
        place = available.topLeft() +
                QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2);
    } else {
        place.setY(mainFrame.top());
        // QRect::right() is the last column inside. A main frame at x 100, 800 wide, has right()
        // 899: on a 1920 wide screen a 568 wide window goes to 900, on a 1280 wide one to 332,
        // over the right side.
        if (mainFrame.right() + size.width() <= available.right())
            place.setX(mainFrame.right() + 1);
        else if (mainFrame.left() - size.width() >= available.left())
            place.setX(mainFrame.left() - size.width());
        else
            place.setX(mainFrame.right() + 1 - size.width());
    }
    place.setX(qBound(available.left(), place.x(), available.right() + 1 - size.width()));
    place.setY(qBound(available.top(), place.y(), available.bottom() + 1 - size.height()));
    return {place, size};
}

void HelpViewer::showHelpContext(int contextNumber)
{
    if (!m_window) {
        m_window = new QTextBrowser();
        m_window->setObjectName(QStringLiteral("helpViewer"));
        m_window->setWindowTitle(QStringLiteral("Vesk Help"));
        placeWindow();
    }
    if (const QUrl address = topicAddress(contextNumber); address.isValid())
        m_window->setSource(address);
    else
        m_window->setHtml(
            QStringLiteral("<h2>Vesk Help</h2><p>There is no help topic %1 in this version of Vesk.</p>")
                .arg(contextNumber));
    m_window->show();
    m_window->raise();
}

} // namespace vesk::shell
