/*
 * Paints a picture worked out afresh from the window's current size at each repaint, and hides the
 * window when a mouse button is released over it.
 */
#include "shell/frmMDIArtPanel.h"

#include <QMdiSubWindow>
#include <QPainter>

#include "platform/ui/HelpContext.h"
#include "shell/core/Version.h"

namespace vesk::shell {

frmMDIArtPanel::frmMDIArtPanel(QWidget* parent) : Form(parent)
{
    setObjectName(QStringLiteral("frmMDIArtPanel"));
    setWindowTitle(QStringLiteral("Food Art Panel"));
    ui::setHelpContextId(this, productHomeHelpTopic);
    setMinimumSize(640, 160);
}

void frmMDIArtPanel::mouseReleaseEvent(QMouseEvent*)
{
    // Hides the frame around the form, not just the form inside it; nothing is unloaded, so the
    // same frame can be shown again.
    if (subWindow())
        subWindow()->hide();
}

void frmMDIArtPanel::paintEvent(QPaintEvent*)
{
    // A still life of the kitchen's colours: tomato, herb, lemon and plum on a warm board.
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient board(rect().topLeft(), rect().bottomLeft());
    board.setColorAt(0, QColor(250, 236, 210));
    board.setColorAt(1, QColor(214, 180, 132));
    painter.fillRect(rect(), board);
    const QColor colours[] = {QColor(214, 48, 39), QColor(92, 160, 60), QColor(244, 208, 63),
                              QColor(120, 60, 130)};
    const int size = height() / 2;
    for (int i = 0; i < 12; ++i) {
        painter.setBrush(colours[i % 4]);
        painter.setPen(Qt::NoPen);
        // Centres lie at odd 24ths of the width. At 640 by 160 the size is 80 and the first x is
        // 26 - 40 = -14, so the edge cuts that circle.
        const int x = (width() * (2 * i + 1)) / 24 - size / 2;
        painter.drawEllipse(QRect(x, height() / 4 + (i % 2) * height() / 8, size, size));
    }
}

} // namespace vesk::shell
