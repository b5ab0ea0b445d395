#include "platform/ui/TabStrip.h"

#include <algorithm>
#include <vector>

#include <QMouseEvent>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QTabBar>

namespace vesk::ui {

namespace {

// A tab bar that lays its tabs out in rows: one row, as wide as the captions, while they fit; else as
// many rows as they need, each row filling the bar's width, the row of the current tab at the bottom
// next to the page. The bar paints and hit-tests its own layout.
class TabRows final : public QTabBar {
public:
    explicit TabRows(QWidget* parent) : QTabBar(parent)
    {
        setElideMode(Qt::ElideNone);
        setUsesScrollButtons(false);
        setExpanding(false);
        setAttribute(Qt::WA_Hover, false);
        // A click on a tab gives the strip the focus: the arrow keys then move between the tabs, and F1
        // opens the help of the tab just chosen rather than of the control left.
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QTabBar::currentChanged, this, [this] { update(); });
    }

    // The tabs' places when the bar is `width` pixels wide; an empty rectangle for a hidden tab.
    std::vector<QRect> layOut(int width) const
    {
        std::vector<QRect> places(static_cast<std::size_t>(count()));
        std::vector<std::vector<int>> rows(1);
        int used = 0;
        for (int index = 0; index < count(); ++index) {
            if (!isTabVisible(index))
                continue;
            const int tabWidth = tabSizeHint(index).width();
            if (!rows.back().empty() && used + tabWidth > width) {
                rows.emplace_back();
                used = 0;
            }
            rows.back().push_back(index);
            used += tabWidth;
        }
        // The current tab's row comes last, next to the page; the others keep their order above it.
        const auto current = std::find_if(rows.begin(), rows.end(), [this](const std::vector<int>& row) {
            return std::find(row.begin(), row.end(), currentIndex()) != row.end();
        });
        if (current != rows.end())
            std::rotate(current, current + 1, rows.end());
        const int rowHeight = this->rowHeight();
        for (std::size_t row = 0; row < rows.size(); ++row) {
            int natural = 0;
            for (const int index : rows[row])
                natural += tabSizeHint(index).width();
            // More than one row: each fills the width, the room left shared among its tabs.
            const int spare = rows.size() > 1 ? std::max(0, width - natural) : 0;
            int left = 0;
            for (std::size_t place = 0; place < rows[row].size(); ++place) {
                const int index = rows[row][place];
                const int share = spare * int(place + 1) / int(rows[row].size()) -
                                  spare * int(place) / int(rows[row].size());
                const int tabWidth = tabSizeHint(index).width() + share;
                places[std::size_t(index)] = QRect(left, int(row) * rowHeight, tabWidth, rowHeight);
                left += tabWidth;
            }
        }
        return places;
    }

    QRect shownRect(int index) const
    {
        const std::vector<QRect> places = layOut(availableWidth());
        return index >= 0 && index < int(places.size()) ? places[std::size_t(index)] : QRect();
    }

    QSize sizeHint() const override
    {
        // As wide as the captions in one row (what the strip asks of its window), as high as the rows
        // the width the strip has needs.
        int natural = 0;
        for (int index = 0; index < count(); ++index)
            if (isTabVisible(index))
                natural += tabSizeHint(index).width();
        return {natural, heightAt(availableWidth())};
    }

    QSize minimumSizeHint() const override
    {
        int widest = 0;
        for (int index = 0; index < count(); ++index)
            if (isTabVisible(index))
                widest = std::max(widest, tabSizeHint(index).width());
        return {widest, heightAt(availableWidth())};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QStylePainter painter(this);
        const std::vector<QRect> places = layOut(width());
        // The current tab is painted last, over its neighbours, as a tab bar paints it.
        const auto paintTab = [&](int index) {
            QStyleOptionTab option;
            initStyleOption(&option, index);
            option.rect = places[std::size_t(index)];
            option.state &= ~QStyle::State_MouseOver;
            option.position = positionInRow(places, index);
            option.selectedPosition = QStyleOptionTab::NotAdjacent;
            for (const int side : {index - 1, index + 1})
                if (side == currentIndex() && side >= 0 && side < count() &&
                    places[std::size_t(side)].top() == option.rect.top())
                    option.selectedPosition =
                        side < index ? QStyleOptionTab::PreviousIsSelected : QStyleOptionTab::NextIsSelected;
            painter.drawControl(QStyle::CE_TabBarTab, option);
        };
        for (int index = 0; index < count(); ++index)
            if (index != currentIndex() && !places[std::size_t(index)].isEmpty())
                paintTab(index);
        if (currentIndex() >= 0 && !places[std::size_t(currentIndex())].isEmpty())
            paintTab(currentIndex());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        event->accept();
        if (event->button() != Qt::LeftButton)
            return;
        const std::vector<QRect> places = layOut(width());
        for (int index = 0; index < count(); ++index)
            if (places[std::size_t(index)].contains(event->position().toPoint()) && isTabEnabled(index)) {
                setCurrentIndex(index);
                return;
            }
    }
    // The bar's own dragging and hovering work on a layout this bar does not show.
    void mouseMoveEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override { event->accept(); }
    void mouseDoubleClickEvent(QMouseEvent* event) override { mousePressEvent(event); }

    void resizeEvent(QResizeEvent* event) override
    {
        QTabBar::resizeEvent(event);
        // A width that needs another number of rows needs another height: the strip lays out again.
        if (heightAt(width()) != height())
            updateGeometry();
    }

private:
    int rowHeight() const
    {
        int height = 0;
        for (int index = 0; index < count(); ++index)
            height = std::max(height, tabSizeHint(index).height());
        return height;
    }

    int heightAt(int width) const
    {
        int bottom = 0;
        for (const QRect& place : layOut(width))
            bottom = std::max(bottom, place.bottom() + 1);
        return bottom > 0 ? bottom : QTabBar::sizeHint().height();
    }

    // The width the strip gives its tab bar: all of its own.
    int availableWidth() const { return parentWidget() ? parentWidget()->width() : width(); }

    QStyleOptionTab::TabPosition positionInRow(const std::vector<QRect>& places, int index) const
    {
        const QRect& place = places[std::size_t(index)];
        bool first = true;
        bool last = true;
        for (const QRect& other : places) {
            if (other.isEmpty() || other.top() != place.top() || other == place)
                continue;
            first = first && other.left() > place.left();
            last = last && other.left() < place.left();
        }
        if (first && last)
            return QStyleOptionTab::OnlyOneTab;
        return first ? QStyleOptionTab::Beginning : last ? QStyleOptionTab::End : QStyleOptionTab::Middle;
    }
};

} // namespace

TabStrip::TabStrip(QWidget* parent) : QTabWidget(parent)
{
    setTabBar(new TabRows(this));
    connect(this, &QTabWidget::currentChanged, this, [this](int index) {
        const bool firstTab = m_shownTabIndex < 0;
        m_shownTabIndex = index;
        if (!firstTab && index >= 0)
            Q_EMIT clicked();
    });
}

QRect TabStrip::shownTabRect(int index) const
{
    return static_cast<const TabRows*>(tabBar())->shownRect(index);
}

} // namespace vesk::ui
