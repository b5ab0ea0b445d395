#pragma once

#include <QLabel>

#include "platform/ui/ControlArray.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

namespace vesk::shell {

// The welcome panel in the middle of the main window: the program's name, where to start and where
// to read more.
class frmSplash : public ui::Form, public ui::DefaultInstance<frmSplash> {
    Q_OBJECT

public:
    explicit frmSplash(QWidget* parent = nullptr);

    ui::ControlArray<QLabel> Label1{QStringLiteral("Label1")};

protected:
    void Form_Load() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Label1_Click(int index);
};

} // namespace vesk::shell
