// The help pages: every topic the program can open has a page that says more than a sentence, every
// link between pages leads somewhere, and the contents reach every page.

#include <algorithm>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTextDocumentFragment>
#include <QUrl>

#include "platform/ui/core/HelpTopic.h"
#include "shell/HelpViewer.h"

namespace {

using vesk::shell::HelpViewer;

const QString helpFolder = QStringLiteral(":/help/");

QString pageText(const QString& page)
{
    QFile file(helpFolder + page);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

QStringList helpPages()
{
    HelpViewer::topicAddress(0); // loads the help resources
    return QDir(helpFolder).entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
}

QString anchorMark(const QString& anchor)
{
    return QStringLiteral("<a name=\"%1\">").arg(anchor);
}

// The part of a page a topic opens at: from its anchor to the next anchor, or the whole page.
QString sectionHtml(const QString& html, const QString& anchor)
{
    if (anchor.isEmpty())
        return html;
    const qsizetype start = html.indexOf(anchorMark(anchor));
    if (start < 0)
        return {};
    const qsizetype end = html.indexOf(QStringLiteral("<a name="), start + 1);
    return html.mid(start, end < 0 ? -1 : end - start);
}

qsizetype sentences(const QString& text)
{
    static const QRegularExpression end(QStringLiteral("[.!?:](\\s|$)"));
    return text.count(end);
}

qsizetype words(const QString& text)
{
    return text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts).size();
}

QStringList links(const QString& html)
{
    static const QRegularExpression href(QStringLiteral("href=\"([^\"]+)\""));
    QStringList found;
    for (const QRegularExpressionMatch& match : href.globalMatch(html))
        found << match.captured(1);
    return found;
}

TEST(HelpPages, EveryTopicTheProgramOpensHasAPageThatSaysMoreThanASentence)
{
    for (const int number : vesk::ui::helpTopicNumbers) {
        SCOPED_TRACE(number);
        const QUrl address = HelpViewer::topicAddress(number);
        ASSERT_TRUE(address.isValid()) << "no page for topic " << number;
        const QString html = pageText(address.path().mid(QStringLiteral("/help/").size()));
        ASSERT_FALSE(html.isEmpty()) << address.toString().toStdString();
        const QString section = sectionHtml(html, address.fragment());
        ASSERT_FALSE(section.isEmpty()) << "no anchor " << address.fragment().toStdString();
        const QString text = QTextDocumentFragment::fromHtml(section).toPlainText();
        EXPECT_GE(sentences(text), 3) << text.toStdString();
        EXPECT_GE(words(text), 50) << text.toStdString();
    }
}

TEST(HelpPages, TheTopicListNamesNoNumberTheProgramNeverOpens)
{
    QFile file(helpFolder + QStringLiteral("topics.json"));
    HelpViewer::topicAddress(0);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    static const QRegularExpression key(QStringLiteral("\"(\\d+)\"\\s*:"));
    const QString json = QString::fromUtf8(file.readAll());
    for (const QRegularExpressionMatch& match : key.globalMatch(json))
        EXPECT_TRUE(vesk::ui::isHelpTopicNumber(match.captured(1).toInt()))
            << match.captured(1).toStdString();
}

TEST(HelpPages, EveryLinkLeadsToAPageAndItsPlace)
{
    const QStringList pages = helpPages();
    ASSERT_FALSE(pages.isEmpty());
    for (const QString& page : pages) {
        const QString html = pageText(page);
        EXPECT_TRUE(html.contains(QStringLiteral("<title>"))) << page.toStdString();
        for (const QString& link : links(html)) {
            SCOPED_TRACE((page + QStringLiteral(" -> ") + link).toStdString());
            const QUrl target = QUrl(QStringLiteral("qrc:/help/") + page).resolved(QUrl(link));
            ASSERT_EQ(target.scheme(), u"qrc");
            const QString targetPage = target.path().mid(QStringLiteral("/help/").size());
            ASSERT_TRUE(pages.contains(targetPage));
            if (target.hasFragment()) {
                EXPECT_TRUE(pageText(targetPage).contains(anchorMark(target.fragment())));
            }
        }
    }
}

TEST(HelpPages, TheContentsReachEveryPage)
{
    QSet<QString> linked;
    for (const QString& link : links(pageText(QStringLiteral("contents.html"))))
        linked << QUrl(link).path();
    for (const QString& page : helpPages()) {
        if (page == u"contents.html")
            continue;
        EXPECT_TRUE(linked.contains(page)) << page.toStdString();
        EXPECT_TRUE(links(pageText(page)).contains(QStringLiteral("contents.html"))) << page.toStdString();
    }
}

// The help pages, the developer notes and the README say a thing is missing only where it is: every
// window of the program opens, and what is left out is said in the README's last section.
TEST(HelpPages, NoPageOrNoteSaysAWorkingPartIsMissing)
{
    static const QRegularExpression missing(
        QStringLiteral("not available|not part of this version|not in this version"),
        QRegularExpression::CaseInsensitiveOption);
    // What really is refused: the engine refuses a row format it has no lines for before it runs, and
    // the stock on hand logs in summary rows, under that title.
    const QStringList trueEntries{QStringLiteral("\"Comparison to Average\" are not available"),
                                  QStringLiteral("\"Summary Totals\" are not available"),
                                  QStringLiteral("(title \"Report Not Available\")")};
    const QDir root(QStringLiteral(VESK_TESTS_DIR "/.."));
    QStringList files{QStringLiteral("README.md")};
    for (const QString& page :
         QDir(root.filePath(QStringLiteral("data/help"))).entryList({QStringLiteral("*.html")}))
        files << QStringLiteral("data/help/") + page;
    for (const QString& note :
         QDir(root.filePath(QStringLiteral("docs"))).entryList({QStringLiteral("*.md")}))
        files << QStringLiteral("docs/") + note;
    ASSERT_GT(files.size(), 20);
    for (const QString& name : files) {
        QFile file(root.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        const QString text = QString::fromUtf8(file.readAll()).simplified();
        for (const QRegularExpressionMatch& match : missing.globalMatch(text)) {
            const QString around =
                text.mid(std::max<qsizetype>(0, match.capturedStart() - 80), 120 + match.capturedLength());
            const bool real = std::any_of(trueEntries.begin(), trueEntries.end(),
                                          [&](const QString& entry) { return around.contains(entry); });
            EXPECT_TRUE(real) << name.toStdString() << ": ..." << around.toStdString() << "...";
        }
    }
}

} // namespace
