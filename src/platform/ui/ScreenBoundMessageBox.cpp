#include "platform/ui/ScreenBoundMessageBox.h"

#include <algorithm>

#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTextEdit>

namespace vesk::ui {

namespace {

// What a window manager puts around a box, above it (its title bar and frame) and on each other side
// (its frame), until the box is framed and its frame can be measured.
QMargins windowFrame(const QWidget& box)
{
    const QRect frame = box.frameGeometry();
    const QRect inside = box.geometry();
    if (frame != inside)
        return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
                frame.bottom() - inside.bottom()};
    const int side = box.style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &box);
    return {side, box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box) + side, side, side};
}

// Where a widget stands in a grid: its row and column, and how many of each it spans.
struct GridPlace {
    int row = 0;
    int column = 0;
    int rows = 0;
    int columns = 0;
};

GridPlace placeOf(QGridLayout& grid, QWidget* widget)
{
    GridPlace place;
    grid.getItemPosition(grid.indexOf(widget), &place.row, &place.column, &place.rows, &place.columns);
    return place;
}

} // namespace

void ScreenBoundMessageBox::showEvent(QShowEvent* event)
{
    // The box sizes itself to its text as it is shown, fixing its size.
    QMessageBox::showEvent(event);
    if (!m_scrolledText)
        scrollTheText();
}

void ScreenBoundMessageBox::changeEvent(QEvent* event)
{
    QMessageBox::changeEvent(event);
    if (m_scrolledText)
        placeTheScrolledText();
}

void ScreenBoundMessageBox::placeTheScrolledText()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label || grid->indexOf(m_scrolledText) >= 0)
        return;
    const GridPlace place = placeOf(*grid, label);
    label->hide();
    grid->addWidget(m_scrolledText, place.row, place.column, place.rows, place.columns);
    // A widget added to a shown box would be shown only once its events are handled, after the box
    // has laid itself out without it.
    m_scrolledText->show();
}

void ScreenBoundMessageBox::scrollTheText()
{
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!grid || !label || !screen())
        return;
    const QMargins frame = windowFrame(*this);
    const int screenHeight = screen()->availableGeometry().height() - frame.top() - frame.bottom();
    // The details, hidden until asked for, take their height below the buttons when shown.
    int detailsHeight = 0;
    if (const auto* details = findChild<QTextEdit*>(); details && details->parentWidget() != this)
        detailsHeight = details->parentWidget()->sizeHint().height() + grid->verticalSpacing();
    // The box's size, fixed to its text, and the text's place in it, laid out at that size.
    const int boxWidth = minimumWidth();
    const int boxHeight = minimumHeight();
    if (boxHeight + detailsHeight <= screenHeight)
        return;
    const GridPlace place = placeOf(*grid, label);
    grid->setGeometry(QRect(0, 0, boxWidth, boxHeight));
    const int textWidth = grid->cellRect(place.row, place.column).width();
    const int besideText = boxHeight - label->heightForWidth(textWidth);
    const int textHeight =
        std::max(screenHeight - detailsHeight - besideText, 3 * fontMetrics().lineSpacing());

    // The box's own label stays in its place, hidden, as the box's text; a label of the same text stands
    // in a frame that scrolls, as wide as it was.
    m_scrolledText = new QScrollArea(this);
    m_scrolledText->setFrameShape(QFrame::NoFrame);
    m_scrolledText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scrolledText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_scrolledText->setWidgetResizable(true);
    auto* text = new QLabel(label->text());
    text->setTextFormat(label->textFormat());
    text->setTextInteractionFlags(label->textInteractionFlags());
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_scrolledText->setWidget(text);
    m_scrolledText->setFixedSize(textWidth, textHeight);
    placeTheScrolledText();
    const int height = besideText + textHeight;
    setFixedSize(boxWidth, height);

    // The box, its frame and its details stand in the middle of the screen's height (a window's
    // position is its frame's).
    move(x(), screen()->availableGeometry().top() + (screenHeight - height - detailsHeight) / 2);
}

} // namespace vesk::ui
