/*
 * Works out how wide the date panel must be for the longest date and time. A sample text is built
 * from the font's widest digit, measured once as the panel's caption and once as the box's
 * content, and the larger result wins. The style is asked for the caption's place and the frame's
 * size, so the figures follow the look in use.
 */
#include "lists/ListDateWidth.h"

#include <algorithm>

#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QString>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>

namespace vesk::lists {

namespace {

// What a line edit keeps free on each side of its text inside its frame, as Qt draws it.
constexpr int lineEditTextMargin = 2;
// The text cursor after the last character.
constexpr int cursorWidth = 1;

int captionWidth(const QGroupBox& panel, const QString& text)
{
    QStyleOptionGroupBox option;
    option.initFrom(&panel);
    option.text = text;
    option.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    // Room enough that the style places the caption where it would be, never squeezed.
    option.rect.setWidth(std::max(option.rect.width(), 4 * panel.fontMetrics().horizontalAdvance(text)));
    const QRect caption =
        panel.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, &panel);
    // `right()` is the last pixel inside the rectangle, hence the 1: a caption starting at 9 and
    // 150 wide has `right()` 158 and needs 159.
    return caption.right() + 1;
}

int boxWidth(const QLineEdit& box, const QString& text)
{
    const QMargins textMargins = box.textMargins();
    const QMargins contents = box.contentsMargins();
    // With a text 120 pixels wide and no extra margins this gives 120 + 4 + 1 = 125, before the
    // style adds the frame.
    const int inner = box.fontMetrics().horizontalAdvance(text) + 2 * lineEditTextMargin + cursorWidth +
                      textMargins.left() + textMargins.right() + contents.left() + contents.right();
    QStyleOptionFrame option;
    option.initFrom(&box);
    option.lineWidth =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &box) : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    return box.style()
        ->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(inner, box.fontMetrics().height()), &box)
        .width();
}

} // namespace

QString longestListDateText(const QFontMetrics& metrics)
{
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit)
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest))
            widest = QChar(digit);
    const QString two(2, widest);
    // If 8 is the widest digit, the result is "88/88/8888 88:88:88": a measuring sample, not a
    // real date.
    return QStringLiteral("%1/%1/%2 %1:%1:%1").arg(two, QString(4, widest));
}

int listDatePanelWidth(const QGroupBox& panel, const QLineEdit& box)
{
    return std::max(captionWidth(panel, longestListDateText(panel.fontMetrics())),
                    boxWidth(box, longestListDateText(box.fontMetrics())));
}

} // namespace vesk::lists
