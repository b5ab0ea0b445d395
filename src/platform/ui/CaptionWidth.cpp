/*
 * Fixes a label's width from its current font and text, so both must be set beforehand.
 */
#include "platform/ui/CaptionWidth.h"

#include <algorithm>

#include <QLabel>

namespace vesk::ui {

void keepCaptionWidth(QLabel& caption, const QString& widestText)
{
    caption.setWordWrap(true);
    // Frame and margin count on both sides, the indent once; a negative indent counts as 0.
    const int frame = 2 * (caption.frameWidth() + caption.margin()) + std::max(0, caption.indent());
    const QFontMetrics metrics = caption.fontMetrics();
    const int text =
        std::max(metrics.horizontalAdvance(widestText), metrics.horizontalAdvance(caption.text()));
    caption.setFixedWidth(text + frame);
}

} // namespace vesk::ui
