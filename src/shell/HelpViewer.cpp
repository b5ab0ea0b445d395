#include "shell/HelpViewer.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextBrowser>

static void initHelpResources()
{
    Q_INIT_RESOURCE(help);
}

namespace vesk::shell {

namespace {

QJsonObject topics()
{
    initHelpResources();
    QFile file(QStringLiteral(":/help/topics.json"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QJsonDocument::fromJson(file.readAll()).object();
}

} // namespace

HelpViewer::HelpViewer() = default;

HelpViewer::~HelpViewer()
{
    delete m_window.data();
}

QString HelpViewer::topicPage(int contextNumber)
{
    static const QJsonObject all = topics();
    const QJsonObject topic = all.value(QString::number(contextNumber)).toObject();
    if (topic.isEmpty())
        return QStringLiteral("<h2>Vesk Help</h2><p>There is no help topic %1 in this version of Vesk.</p>")
            .arg(contextNumber);
    return QStringLiteral("<h2>%1</h2>%2")
        .arg(topic.value(QStringLiteral("title")).toString().toHtmlEscaped(),
             topic.value(QStringLiteral("html")).toString());
}

void HelpViewer::showHelpContext(int contextNumber)
{
    if (!m_window) {
        m_window = new QTextBrowser();
        m_window->setObjectName(QStringLiteral("helpViewer"));
        m_window->setWindowTitle(QStringLiteral("Vesk Help"));
        m_window->resize(560, 480);
    }
    m_window->setHtml(topicPage(contextNumber));
    m_window->show();
    m_window->raise();
}

} // namespace vesk::shell
