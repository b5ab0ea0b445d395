#pragma once

#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

// A window holding a record its user must finish: it refuses to close while `refuses`.
class frmHolding : public vesk::ui::Form, public vesk::ui::DefaultInstance<frmHolding> {
public:
    frmHolding() { setWindowTitle(QStringLiteral("Holding Window")); }

    bool refuses = true;

protected:
    void Form_QueryUnload(bool& cancel, vesk::ui::UnloadMode) override { cancel = refuses; }
};
