/*
 * Declares a window whose constructor builds the controls, while Form_Load fills in the version
 * text and the captions of two labels that act as help links.
 */
#pragma once

#include <QLabel>
#include <QPushButton>

#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

namespace vesk::shell {

// Who made the program, its version and where to find more.
class frmAboutVesk : public ui::Form, public ui::DefaultInstance<frmAboutVesk> {
    Q_OBJECT

public:
    explicit frmAboutVesk(QWidget* parent = nullptr);

    ui::ControlArray<QLabel> lblAbout{QStringLiteral("lblAbout")};
    // Holds indexes 8 and 9 only; eventFilter tells the links apart by comparing the watched
    // object with them.
    ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};
    QLabel* Label13 = nullptr;
    QPushButton* cmdExit = nullptr;

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdExit_Click();
};

} // namespace vesk::shell
