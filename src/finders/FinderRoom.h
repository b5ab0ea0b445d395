#pragma once

#include <QWidget>

namespace vesk::finders {

// The room at a window's side that its finder stands in. The window gives the room its width in its
// resize step, from its own width, and the room keeps that width until the next resize, whatever the
// finder shows: the finder stands at the room's left, and the tabs, tool bars and boxes beside the room
// stay where they are while the user works. The finder's own width changes inside the room (narrower
// after a pick); only the user's Size button takes it past the room, which then widens with it until
// the finder is narrowed again. A width the window gives the finder itself (setFixedWidth) stands
// within the room as well, and a wider one widens the room.
class FinderRoom : public QWidget {
    Q_OBJECT

public:
    // Takes `finder` (whose width its window sets) into the room, made a child of `parent`; the window
    // lays the room out in the finder's place.
    FinderRoom(QWidget& finder, QWidget* parent);

    // The room that holds `finder`; none when the finder stands in no room.
    static FinderRoom* of(const QWidget& finder);

    // The window's resize step: the room's width from now on, and the finder's.
    void setRoomWidth(int pixels);
    int roomWidth() const { return m_roomWidth; }
    // The finder's width within the room: at most the room's width.
    void setFinderWidth(int pixels);

private:
    QWidget& m_finder;
    int m_roomWidth = 0;
};

// The window's resize step gives its finder `pixels`: where the finder stands in a room, the room takes
// them too.
void setFinderRoomWidth(QWidget& finder, int pixels);

} // namespace vesk::finders
