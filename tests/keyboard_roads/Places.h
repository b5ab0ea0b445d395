#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>

class KeyboardRoadsTest;
class QPushButton;
class QWidget;

namespace vesk::ui {
class Form;
}

// The places a user types in, each a box or a grid's cell of a window on a record of the sample company, and
// what the user types there.
namespace keyboard_roads {

// What a place holds: a figure (digits and a point), any text, a date.
enum class PlaceKind { Figure, Text, Date };

// Ctrl+A selects what the place held, `first` is typed over it, the road is taken, then `second` is typed:
// the place then holds the two as one, and the record stores that.
struct Typing {
    const char* name; // in the test's name
    const char* first;
    const char* second;
};

// A window the user opens from the main menu while typing, and its button that gives way to the place's
// window again (nullptr where none does: `whyNoButton` says why).
struct MenuWindow {
    const char* menu;
    const char* entry;
    const char* caption;
    const char* givingWay;
    const char* whyNoButton;
};

enum class PlaceId {
    ReceivingQuantity,
    CountQuantity,
    RecipeCost,
    RecipePortion,
    LocationDescription,
    CostPerCase,
    BinNumber,
    YieldPercent,
    SalePrice,
    StartAt,
    ListTitle,
    CompanyPhone,
};

struct Place {
    PlaceId id;
    const char* name; // in the test's name
    PlaceKind kind;
    bool cell;
    // The typing that shows a loss here: the point of a figure, the start of a text.
    Typing loss;
    // On one place of each kind (a figure box, a text box, a grid's cell): every typing of its kind.
    std::vector<Typing> everyTyping;
    MenuWindow other;
    // A cell's closing roads: what the user types in the cell before the window goes, and the tool bar's
    // button that opens another window in its window's place.
    const char* closingTyping = nullptr;
    const char* toolBarGivingWay = nullptr;
};

const std::vector<Place>& places();
// What the record stores for what the place holds: a figure as a number.
QString storedForm(PlaceKind kind, const QString& held);

// A place with its window open on its record, as the user comes to it.
class OpenPlace {
public:
    struct Steps;
    explicit OpenPlace(std::unique_ptr<Steps> steps);
    ~OpenPlace();
    OpenPlace(const OpenPlace&) = delete;
    OpenPlace& operator=(const OpenPlace&) = delete;

    vesk::ui::Form& window() const;
    // The box, or the grid of the cell.
    QWidget& control() const;
    // The keyboard put into the place as the user puts it there (a click into the box, a double click on the
    // cell), what it held selected whole (Ctrl+A), and `typed` typed over it.
    void typeFirst(const QString& typed);
    // A click into the place at the end of its text.
    void clickInto();
    // Where the place's lower edge stands in the window's workspace: another window put below it leaves the
    // place and the window's title bar in sight.
    int bottomInWorkspace() const;
    // What the place holds now: the box's text, the cell's typing (what it shows, closed).
    QString held() const;
    QPushButton& exitButton() const;
    // The place left as the user leaves it after typing (Tab from a box, Return in a cell), and the window
    // closed by its Exit.
    void leaveAndClose();
    // What the record stores, read from the company's files.
    QString stored() const;
    // What the keys must not reach: the record's name (the list's first quantity for the list's title).
    QString untouched() const;

private:
    std::unique_ptr<Steps> m_steps;
};

// Opens the place's window on its record, on its tab.
std::unique_ptr<OpenPlace> openPlace(const Place& place, KeyboardRoadsTest& test);

} // namespace keyboard_roads
