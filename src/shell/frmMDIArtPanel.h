#pragma once

#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"

namespace vesk::shell {

// The picture along the bottom of the main window. A click hides it; the main window shows it again,
// behind the other windows, when it is next resized.
class frmMDIArtPanel : public ui::Form, public ui::DefaultInstance<frmMDIArtPanel> {
    Q_OBJECT

public:
    explicit frmMDIArtPanel(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace vesk::shell
