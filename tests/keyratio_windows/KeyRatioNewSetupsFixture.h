#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "KeyRatioWindowFixture.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/harness/WindowDriver.h"
#include "reports/keyratios/frmKeyRatioNewSetups.h"
#include "shell/WindowOpener.h"

// New Key Ratio Setup Options as the Key Ratios Setup Window's New opens it, on the sample company, and
// the way back to the setup window (here a stand-in with the setup window's name and carrier label).

// What the way back needs of the Key Ratios Setup Window: its form name and lblReturnRecord.
class StandInSetupWindow : public vesk::ui::Form, public vesk::ui::DefaultInstance<StandInSetupWindow> {
public:
    explicit StandInSetupWindow(QWidget* parent = nullptr) : Form(parent)
    {
        setWindowTitle(QStringLiteral("Key Ratios Setup Window"));
        addCarrierLabel(QStringLiteral("lblReturnRecord"))->setText(QStringLiteral("Return Record"));
    }
};

class KeyRatioNewSetupsTest : public KeyRatioWindowTest {
protected:
    KeyRatioNewSetupsTest()
    {
        vesk::shell::registerForm(QStringLiteral("frmKeyRatioSetup"),
                                  []() -> vesk::ui::Form& { return StandInSetupWindow::instance(); });
    }
    ~KeyRatioNewSetupsTest() override { vesk::shell::unregisterForm(QStringLiteral("frmKeyRatioSetup")); }

    // As the setup window's New opens it, on key ratio `current`.
    vesk::reports::frmKeyRatioNewSetups& open(qint32 current)
    {
        vesk::ui::Form& window = vesk::shell::loadForm(QStringLiteral("frmKeyRatioNewSetups"));
        window.carrierLabel(QStringLiteral("lblCurrentID"))->setText(QString::number(current));
        window.Show();
        vesk::ui::testing::letEventsRun();
        return vesk::reports::frmKeyRatioNewSetups::instance();
    }
    // The options row made with its defaults, then the fields given.
    void storeOptions(const QString& assignments)
    {
        company().execute(
            QStringLiteral("INSERT INTO [General Setups] ([Setup], [Type], [N1], [N2], [N3], [M1]) "
                           "VALUES ('New Key Ratio Setups', 'Immediate', 0, 3, 6, 'Not Set')"));
        company().execute(
            QStringLiteral("UPDATE [General Setups] SET %1 WHERE [Setup] = 'New Key Ratio Setups'")
                .arg(assignments));
    }
    // Opened on key ratio 4, the options' report class Food again, and the user clicks into its box.
    vesk::reports::frmKeyRatioNewSetups& openInFoodClassBox()
    {
        company().execute(QStringLiteral(
            "UPDATE [General Setups] SET [M1] = 'Food' WHERE [Setup] = 'New Key Ratio Setups'"));
        vesk::reports::frmKeyRatioNewSetups& window = open(4);
        QTest::mouseClick(&vesk::ui::testing::control<vesk::ui::TextBox>(window, QStringLiteral("txt"), 0),
                          Qt::LeftButton);
        vesk::ui::testing::letEventsRun();
        return window;
    }
    // A number field of the options row; the report class's description is read as text.
    double option(const char* field)
    {
        return value(
                   QStringLiteral("SELECT [%1] FROM [General Setups] WHERE [Setup] = 'New Key Ratio Setups'")
                       .arg(QString::fromLatin1(field)))
            .toDouble();
    }
    vesk::Value keyRatioField(qint32 number, const char* field)
    {
        return value(QStringLiteral("SELECT [%1] FROM [Key Ratios] WHERE [Number] = ?")
                         .arg(QString::fromLatin1(field)),
                     {vesk::Value(number)});
    }
    qint32 lastKeyRatio() { return value(QStringLiteral("SELECT Max([Number]) FROM [Key Ratios]")).toLong(); }
    static vesk::ui::OptionButton& opt(vesk::reports::frmKeyRatioNewSetups& window, int index)
    {
        return vesk::ui::testing::control<vesk::ui::OptionButton>(window, QStringLiteral("optNewItem"),
                                                                  index);
    }
    static QString cell(vesk::reports::frmKeyRatioNewSetups& window, int index)
    {
        return vesk::ui::testing::control<QLabel>(window, QStringLiteral("fraNewItem"), index).text();
    }
    static QString reportClassBox(vesk::reports::frmKeyRatioNewSetups& window)
    {
        return vesk::ui::testing::control<vesk::ui::TextBox>(window, QStringLiteral("txt"), 0).text();
    }
    static void press(vesk::reports::frmKeyRatioNewSetups& window, const char* button)
    {
        vesk::ui::testing::click(
            vesk::ui::testing::control<QPushButton>(window, QString::fromLatin1(button)));
        vesk::ui::testing::letEventsRun();
    }
    // Run, its message answered: the report class of the setup it made, or the title of what it told instead.
    QString classRunMakes(vesk::reports::frmKeyRatioNewSetups& window)
    {
        ui.clearCalls();
        ui.answerMessage(vesk::ui::Answer::OK);
        press(window, "cmdExecute");
        if (ui.messages().size() != 1 || ui.messages()[0].title != u"New Setup Created Successfully")
            return QStringLiteral("told: ") +
                   (ui.messages().empty() ? QString() : ui.messages().back().title);
        return keyRatioField(lastKeyRatio(), "Report Class").toText();
    }
    // Where the way back went: the key ratio handed to the setup window, or nothing.
    QString returnedTo()
    {
        StandInSetupWindow* setup = StandInSetupWindow::loadedInstance();
        if (!setup || setup->tag() != u"New Setup Options")
            return {};
        return setup->carrierLabel(QStringLiteral("lblReturnRecord"))->text();
    }
};
