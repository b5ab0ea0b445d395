// The program's last line of defence: an error that reaches Qt's event loop past every guard.

#include "platform/ui/Application.h"

#include <clocale>
#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/harness/WindowTest.h"

namespace vesk::ui::testing {
namespace {

// A window with a button wired by hand, past the window's guard, to a handler that fails.
class frmUnguarded : public Form, public DefaultInstance<frmUnguarded> {
public:
    frmUnguarded()
    {
        setWindowTitle(QStringLiteral("Unguarded Window"));
        button = new QPushButton(QStringLiteral("Go"), this);
        connect(button, &QPushButton::clicked, this, [this] {
            ++clicks;
            if (failure == 1)
                throw RuntimeError(3022, QStringLiteral("The ID is already in use."));
            if (failure == 2)
                throw std::out_of_range("position 12 of 10");
        });
    }

    QPushButton* button;
    int failure = 0;
    int clicks = 0;
};

using ApplicationTest = WindowTest;

TEST_F(ApplicationTest, AnErrorReachingTheEventLoopIsReportedAndTheProgramGoesOn)
{
    ASSERT_NE(qobject_cast<Application*>(QCoreApplication::instance()), nullptr)
        << "window tests run under the program's application object";
    frmUnguarded& window = frmUnguarded::instance();
    window.Show();

    struct Case {
        const char* name;
        int failure;
        const char* text;
    };
    const Case cases[] = {
        {"the program's error", 1,
         "An 'The ID is already in use.' error occurred in Unguarded Window.  Vesk will continue."},
        {"any other error", 2,
         "An 'position 12 of 10' error occurred in Unguarded Window.  Vesk will continue."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.failure = c.failure;
        ui.answerMessage(Answer::OK);
        const std::size_t before = ui.messages().size();
        QTest::mouseClick(window.button, Qt::LeftButton);
        letEventsRun();
        ASSERT_EQ(ui.messages().size(), before + 1);
        EXPECT_EQ(ui.messages().back(),
                  (Message{QStringLiteral("Untrapped Error"), QString::fromUtf8(c.text), Icon::Information}));
    }
    // The program and the window go on.
    window.failure = 0;
    QTest::mouseClick(window.button, Qt::LeftButton);
    EXPECT_EQ(window.clicks, 3);
    EXPECT_TRUE(frmUnguarded::isLoaded());
}

// Set for the copy of this test program that runs under a decimal-comma system format.
constexpr char commaChild[] = "VESK_DECIMAL_COMMA_CHILD";

// Run by the test below in a copy of this program started under a system format that writes "1,5":
// the program's application object was made there as the program makes it.
TEST(ApplicationNumberFormat, UnderADecimalCommaSystemFormat)
{
    if (qEnvironmentVariableIsEmpty(commaChild))
        GTEST_SKIP() << "run by ApplicationNumberFormat.FiguresKeepTheirDecimalPointWhateverTheSystemWrites";
    // The system's format is in force for everything else.
    ASSERT_NE(QByteArray(std::setlocale(LC_ALL, nullptr)).indexOf("de_DE"), -1);
    EXPECT_EQ(vb::parseNumber(QStringLiteral("1.5")), std::optional<double>(1.5));
    EXPECT_EQ(vb::numberText(1.5), QStringLiteral("1.5"));
    EXPECT_EQ(std::strtod("2.25", nullptr), 2.25);
}

TEST(ApplicationNumberFormat, FiguresKeepTheirDecimalPointWhateverTheSystemWrites)
{
    QTemporaryDir locales;
    ASSERT_TRUE(locales.isValid());
    QProcess make;
    make.start(QStringLiteral("localedef"),
               {QStringLiteral("-i"), QStringLiteral("de_DE"), QStringLiteral("-f"), QStringLiteral("UTF-8"),
                locales.filePath(QStringLiteral("de_DE.UTF-8"))});
    if (!make.waitForFinished(60000) || make.exitStatus() != QProcess::NormalExit || make.exitCode() != 0)
        GTEST_SKIP() << "no decimal-comma locale can be made here (localedef, the locales package)";

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LOCPATH"), locales.path());
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("de_DE.UTF-8"));
    environment.insert(QString::fromLatin1(commaChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=ApplicationNumberFormat.UnderADecimalCommaSystemFormat")});
    ASSERT_TRUE(child.waitForFinished(60000));
    const QString output = QString::fromLocal8Bit(child.readAll());
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("[  PASSED  ] 1 test"))) << output.toStdString();
}

} // namespace
} // namespace vesk::ui::testing
