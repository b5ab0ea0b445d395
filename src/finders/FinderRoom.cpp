#include "finders/FinderRoom.h"

#include <algorithm>

#include <QHBoxLayout>

namespace vesk::finders {

FinderRoom::FinderRoom(QWidget& finder, QWidget* parent) : QWidget(parent), m_finder(finder)
{
    setObjectName(finder.objectName() + QStringLiteral("Room"));
    setSizePolicy(QSizePolicy::Fixed, finder.sizePolicy().verticalPolicy());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(&finder);
    // What the finder leaves of the room stays empty at its right.
    layout->addStretch(1);
    m_roomWidth = finder.minimumWidth();
    setMinimumWidth(m_roomWidth);
}

FinderRoom* FinderRoom::of(const QWidget& finder)
{
    return qobject_cast<FinderRoom*>(finder.parentWidget());
}

void FinderRoom::setRoomWidth(int pixels)
{
    m_roomWidth = std::max(0, pixels);
    // The room is at least this wide; a wider finder widens it (the layout counts the finder's width).
    setMinimumWidth(m_roomWidth);
    m_finder.setFixedWidth(m_roomWidth);
}

void FinderRoom::setFinderWidth(int pixels)
{
    m_finder.setFixedWidth(std::clamp(pixels, 0, m_roomWidth));
}

void setFinderRoomWidth(QWidget& finder, int pixels)
{
    if (FinderRoom* room = FinderRoom::of(finder))
        room->setRoomWidth(pixels);
    else
        finder.setFixedWidth(std::max(0, pixels));
}

} // namespace vesk::finders
