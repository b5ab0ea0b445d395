#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/ui/DataGrid.h"

class QPushButton;

namespace vesk::ui {
class Form;
class TextBox;
} // namespace vesk::ui

// The pick lists of the process options windows: the list types and report classes of new lists, and
// the time periods of a forecast, each in its sorts.
namespace vesk::finders {

class FinderPanel;

// One sort of an options window's pick list: its statement, its columns, the finder's caption, the
// field the finder searches and the grid's row height.
struct OptionPickListSort {
    const char* query;
    std::vector<ui::GridColumn> columns;
    const char* findCaption;
    const char* searchField;
    int rowHeightTwips;
};

// The list types (one sort, tall rows for their explanations), the report classes (by description; by
// category and description) and the time periods (by name; type and start; type and end; start and
// type; end and type), in the order of their sort combos.
const std::vector<OptionPickListSort>& listTypePickListSorts();
const std::vector<OptionPickListSort>& reportClassPickListSorts();
const std::vector<OptionPickListSort>& timePeriodPickListSorts();

// The sort at `index` of `sorts`; none for an index outside them.
const OptionPickListSort* pickListSortAt(const std::vector<OptionPickListSort>& sorts, int index);

// Binds the finder's grid to the sort's statement on the company database and lays out its columns,
// row height and finder caption; the grid stands on the first row.
void buildOptionPickList(FinderPanel& finder, const OptionPickListSort& sort);

// Makes the options window's finder: its Select and View buttons in place of Edit, and its captions.
void makeOptionPickList(FinderPanel& finder, QPushButton*& cmdPickListInsert, QPushButton*& cmdPickListSize);
// Shows or hides the finder's own controls; its buttons' captions turn black or grey.
void showOptionPickList(FinderPanel& finder, QPushButton& cmdPickListInsert, QPushButton& cmdPickListSize,
                        bool shown);

// The finder's width: `normalTwips` beside the window's options, or, wide, free to take the room of the
// options it lies over (the window hides those).
void sizeOptionPickList(FinderPanel& finder, bool wide, int normalTwips);

// Once the finder's rows are shown, widens `window` by what the finder lacks to show its columns whole,
// as far as the workspace allows; the window's resize rule gives the extra width to the finder. A
// maximised window, and a finder that shows its columns whole, leave the window as it is.
void widenForWholeColumns(ui::Form& window, FinderPanel& finder);

// The list type box (200) and the report class box (201) of an options window, which show a row's
// description: what leaving one does with its text, the pick list listing the box's rows. A text as the
// box was entered (`onEntry`), or emptied, keeps the choice (the box shows it again): Kept. A text that
// names a row (findTypedRow: a whole description or code, else the first description, then code, that
// begins with it) stands the pick list on the row, which the window then takes as a choice made in the
// list: Named. Any other text is refused in words, the box keeping it and the window not left with it:
// Refused.
enum class OptionBox { ListType, ReportClass };
enum class OptionBoxLeft { Kept, Named, Refused };
OptionBoxLeft leaveOptionBox(FinderPanel& finder, ui::TextBox& box, OptionBox kind, const QString& onEntry);

// The boxes of a window that its pick list serves, and what leaving one does with its text. The box's
// text is its choice once taken; until then it is open:
// - left for its pick list with a text typed (other than the box's text as entered), the text waits: a
//   row clicked there is the choice (the box shows it and the window stores it, as Select does), and the
//   box then holds its choice, nothing typed; leaving the pick list for anything but the box takes the
//   row the text names or refuses the text in words, as leaving the box does;
// - left for its pick list with nothing typed, the box is left as Tab leaves it: one click on a row only
//   selects it, as the grid's tip says, and a double click, Enter or Select chooses it;
// - left for anything else, the text is taken or refused at once;
// - a text refused stays in the box for the user to mend, and the box, entered again, still compares
//   it with the choice it had, not with the refused text; wherever the focus went, while the pick list
//   lists the box's rows a row clicked there is the box's choice, as for a text left for the pick list;
// - Enter in the box takes its text there and then, as Tab would take it, the focus staying in the box:
//   a date stays that date, a code or a name names its row (the box then shows it as Tab shows it), a
//   text that names nothing is refused in Tab's words. Enter never chooses the row the pick list merely
//   stands on, which typing left on whatever it found last and which a text the box takes (a date, a code)
//   does not name. With nothing typed, Enter keeps the box's choice as Tab does: the row a box's list opens
//   on is not one the user named (a period box's list opens on its first period, which would replace a
//   date typed there before). A row is chosen in the pick list itself: Enter in its find box, a double
//   click or Select;
// - before a command acts (Run), settle() takes or refuses every open text: a refusal keeps the window
//   with the focus in the box and the command does not act. A refusal just told as the user pressed the
//   command is not told a second time.
// A pick list left with a refused text, for another window or as the window closes, keeps the window as
// the box itself does (ui::deferLeaving, ui::refuseLeaving).
class OptionBoxes : public QObject {
public:
    // `leave`: with the pick list serving the box, takes the row its text names (Named), keeps a text
    // as entered or emptied (Kept), or refuses the text in words (Refused). `choose`: takes the pick
    // list's current row into the box, as Select does.
    using Leave = std::function<OptionBoxLeft()>;
    using Choose = std::function<void()>;

    OptionBoxes(ui::Form& window, FinderPanel& finder);

    void add(ui::TextBox& box, Leave leave, Choose choose);
    // A list type or report class box (leaveOptionBox) of a window whose pick list lists the box's rows
    // while `serves` says so: leaving it with a text that names a row chooses that row (`choose`), as a row
    // clicked in the pick list does; while the pick list lists other rows the box keeps its choice.
    void add(ui::TextBox& box, OptionBox kind, std::function<bool()> serves, Choose choose);

    // The box's GotFocus and LostFocus, as the window's handlers of the box call them.
    void entered(ui::TextBox& box);
    void left(ui::TextBox& box);
    // The text the box showed as its choice when it was entered.
    QString onEntry(ui::TextBox& box) const;
    // Whether the box's text is still open: it waits in the pick list, or was refused.
    bool open(const ui::TextBox& box) const;
    // A row chosen for the box (Select, Enter, a double click; the window's choice tells it, as a click
    // does here): the box's text is the choice, nothing typed, and no longer waits; a row clicked
    // afterwards only selects.
    void chosen(ui::TextBox& box);

    // Before a command acts: false when a text was refused (the window stays, the focus in the box).
    bool settle();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Served {
        Leave leave;
        Choose choose;
        QString onEntry;
        bool open = false;
        // The pick list's context as the box was left: the rows it lists for the box.
        QString context;
    };
    Served* served(ui::TextBox* box);
    // The box whose open text a row clicked in the pick list chooses for, while the pick list lists its
    // rows: the box left for the pick list, else a box whose text was refused; none otherwise.
    ui::TextBox* servedOpen();
    void rowClicked();
    // Enter in a box: true where the key is the box's and goes no further (its release, once taken).
    bool enterKey(QObject* watched, const QEvent& event);
    OptionBoxLeft leaveNow(ui::TextBox& box);

    ui::Form& m_window;
    FinderPanel& m_finder;
    std::map<ui::TextBox*, Served> m_boxes;
    // The box left for the pick list, whose text waits there (open) until a row is clicked.
    QPointer<ui::TextBox> m_waiting;
    // The box whose text was refused last, until the user presses a key or a button again; a refusal
    // made as a button went down (the focus leaving for a command) is not undone by that same press, which
    // reaches the program after the focus has moved.
    QPointer<ui::TextBox> m_justRefused;
    bool m_refusedOnPress = false;
    // The box Enter went down in: its release there takes the text. A release whose press went elsewhere
    // (the Enter that answered a refusal's message) takes nothing.
    QPointer<ui::TextBox> m_enterDownIn;
};

// The finder's keys: Up and Down step the list a row (key down); Enter chooses the row and any other
// key searches `searchField` (key up; an empty field searches nothing).
void optionFinderKeyDown(FinderPanel& finder, int keyCode);
void optionFinderKeyUp(FinderPanel& finder, int keyCode, const QString& searchField,
                       const std::function<void()>& choose);

} // namespace vesk::finders
