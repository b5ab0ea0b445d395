#include "finders/OptionPickLists.h"

#include <algorithm>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include "finders/FinderPanel.h"
#include "finders/FinderWindow.h"
#include "finders/PickListFind.h"
#include "finders/TypedCode.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Text.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/ControlEvents.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/Form.h"
#include "platform/ui/KeyCodes.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextColour.h"
#include "platform/ui/Twips.h"
#include "shell/WindowSizing.h"
#include "shell/core/Session.h"

namespace vesk::finders {

namespace {

ui::GridColumn column(const char* caption, const char* field, int widthTwips = 0)
{
    ui::GridColumn made{.caption = QString::fromUtf8(caption), .dataField = QString::fromUtf8(field)};
    if (widthTwips > 0)
        made.widthTwips = widthTwips;
    return made;
}

// A time period's five columns, in the order a sort shows them by their letters: N name, T type,
// S start, E end (the comment always last).
std::vector<ui::GridColumn> periodColumns(const char* order)
{
    std::vector<ui::GridColumn> columns;
    for (const char* letter = order; *letter; ++letter) {
        switch (*letter) {
        case 'N':
            columns.push_back(column("Period Title", "Listing", 2000));
            break;
        case 'T':
            columns.push_back(column("Type", "Type", 1200));
            break;
        case 'S':
            columns.push_back(column("Start Date", "Beginning Date", 1500));
            break;
        case 'E':
            columns.push_back(column("End Date", "Ending Date", 1500));
            break;
        default:
            break;
        }
    }
    columns.push_back(column("Comment", "Comment", 2000));
    return columns;
}

constexpr int periodRowHeight = 260;

} // namespace

const std::vector<OptionPickListSort>& listTypePickListSorts()
{
    static const std::vector<OptionPickListSort> sorts{
        {"SELECT DISTINCTROW [Description], [Explanation], [Code] FROM [List Types] ORDER BY [Description]",
         {column("List Type", "Description", 2500), column("Code", "Code", 600),
          column("Description", "Explanation", 5000)},
         "List Type &Finder",
         "[Description]",
         450}};
    return sorts;
}

const std::vector<OptionPickListSort>& reportClassPickListSorts()
{
    static const std::vector<OptionPickListSort> sorts{
        {"SELECT * FROM [Report Classes] ORDER BY [Description]",
         {column("Report Class", "Description"), column("Type", "Category", 1000)},
         "Report Class &Finder",
         "[Description]",
         250},
        {"SELECT * FROM [Report Classes] ORDER BY [Category], [Description]",
         {column("Type", "Category", 600), column("Report Class", "Description")},
         "Class Category &Finder",
         "[Category]",
         250}};
    return sorts;
}

const std::vector<OptionPickListSort>& timePeriodPickListSorts()
{
    static const std::vector<OptionPickListSort> sorts{
        {"SELECT * FROM [Time Periods] ORDER BY Class, Listing", periodColumns("NTSE"), "Period Name &Finder",
         "[Listing]", periodRowHeight},
        {"SELECT * FROM [Time Periods] ORDER BY Type, [Beginning Date]", periodColumns("TSEN"),
         "Period Type &Finder", "[Type]", periodRowHeight},
        {"SELECT * FROM [Time Periods] ORDER BY Type, [Ending Date]", periodColumns("TESN"),
         "Period Type &Finder", "[Type]", periodRowHeight},
        {"SELECT * FROM [Time Periods] ORDER BY [Beginning Date], Type", periodColumns("STEN"),
         "Start Date &Finder", "[Beginning Date]", periodRowHeight},
        {"SELECT * FROM [Time Periods] ORDER BY [Ending Date], Type", periodColumns("ETSN"),
         "End Date &Finder", "[Ending Date]", periodRowHeight}};
    return sorts;
}

const OptionPickListSort* pickListSortAt(const std::vector<OptionPickListSort>& sorts, int index)
{
    return index >= 0 && index < int(sorts.size()) ? &sorts[std::size_t(index)] : nullptr;
}

void buildOptionPickList(FinderPanel& finder, const OptionPickListSort& sort)
{
    bindToCompany(finder.datPickList(), QString::fromUtf8(sort.query));
    ui::DataGrid& grid = finder.grdPickList();
    while (grid.columnCount() > 0)
        grid.removeColumn(0);
    for (std::size_t column = 0; column < sort.columns.size(); ++column)
        grid.addColumn(int(column), sort.columns[column]);
    grid.setRowHeightTwips(sort.rowHeightTwips);
    finder.lblPickListFind().setText(QString::fromUtf8(sort.findCaption));
}

void makeOptionPickList(FinderPanel& finder, QPushButton*& cmdPickListInsert, QPushButton*& cmdPickListSize)
{
    cmdPickListInsert = ui::named<QPushButton>(&finder, u"cmdPickListInsert", QStringLiteral("&Select"));
    cmdPickListSize = ui::named<QPushButton>(&finder, u"cmdPickListSize", QStringLiteral("&View"));
    finder.cmdPickListEdit().hide();
    finder.buttonRow().addWidget(cmdPickListInsert);
    finder.buttonRow().addWidget(cmdPickListSize);
    finder.grdPickList().setToolTip(QStringLiteral("Doubleclick to select a record."));
    finder.lblPickListFind().setText(QStringLiteral("Pick List Finder"));
    finder.lblPickListSort().setText(QStringLiteral("Pick List S&ort"));
}

void showOptionPickList(FinderPanel& finder, QPushButton& cmdPickListInsert, QPushButton& cmdPickListSize,
                        bool shown)
{
    finder.setVisible(shown);
    const QColor colour = shown ? QColor(Qt::black) : QColor(128, 128, 128);
    ui::setTextColour(&cmdPickListInsert, colour);
    ui::setTextColour(&cmdPickListSize, colour);
    if (shown)
        ui::setTextColour(&finder.cboPickListSort(), colour);
}

void sizeOptionPickList(FinderPanel& finder, bool wide, int normalTwips)
{
    if (wide) {
        finder.setMinimumWidth(0);
        finder.setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        finder.setFixedWidth(ui::twipsToPixels(qMin(normalTwips, 32767)));
    }
}

void widenForWholeColumns(ui::Form& window, FinderPanel& finder)
{
    // The grid measures its rows once it has laid them out.
    QTimer::singleShot(0, &finder, [form = QPointer<ui::Form>(&window), &finder] {
        // A finder laid over the options (wide) has their room already.
        if (form && finder.maximumWidth() != QWIDGETSIZE_MAX)
            shell::widenForWholeColumnsNow(*form, finder.grdPickList());
    });
}

void optionFinderKeyDown(FinderPanel& finder, int keyCode)
{
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown) {
        stepWithArrow(finder.datPickList().recordset(), keyCode == ui::vbKeyUp);
        finder.datPickList().repositioned();
    }
}

void optionFinderKeyUp(FinderPanel& finder, int keyCode, const QString& searchField,
                       const std::function<void()>& choose)
{
    if (keyCode == ui::vbKeyUp || keyCode == ui::vbKeyDown)
        return;
    if (keyCode == ui::vbKeyReturn)
        choose();
    else if (!searchField.isEmpty())
        FindInPickList(finder, searchField);
}

OptionBoxLeft leaveOptionBox(FinderPanel& finder, ui::TextBox& box, OptionBox kind, const QString& onEntry)
{
    const QString typed = vb::Trim(box.text());
    if (typed.isEmpty() || box.text() == onEntry) {
        box.setText(onEntry);
        return OptionBoxLeft::Kept;
    }
    const bool listType = kind == OptionBox::ListType;
    const CodeBoxFields fields{QStringLiteral("Description"),
                               listType ? QStringLiteral("Code") : QStringLiteral("Name")};
    db::Recordset& rows = finder.datPickList().recordset();
    if (rows.isOpen() && rows.hasField(fields.key) && findTypedRow(rows, fields, typed, QString())) {
        finder.datPickList().repositioned();
        return OptionBoxLeft::Named;
    }
    if (listType)
        refuseTypedText(
            QStringLiteral("Unknown List Type"),
            QStringLiteral("No list type has the code '%1' or a description beginning with it.  "
                           "Type a list type's code or the beginning of its description, or choose "
                           "one in the pick list.  The list type chosen stays as it was.")
                .arg(typed));
    else
        refuseReportClassText(typed, QStringLiteral("report class chosen"));
    return OptionBoxLeft::Refused;
}

namespace {

// The pick list's own controls, the list its sort combo drops down included.
bool inPickList(const FinderPanel& finder, const QWidget* control)
{
    for (const QWidget* widget = control; widget; widget = widget->parentWidget())
        if (widget == &finder)
            return true;
    return false;
}

} // namespace

OptionBoxes::OptionBoxes(ui::Form& window, FinderPanel& finder)
    : QObject(&window), m_window(window), m_finder(finder)
{
    connect(&finder.grdPickList(), &ui::DataGrid::Click, this, [this] { rowClicked(); });
    qApp->installEventFilter(this);
}

void OptionBoxes::add(ui::TextBox& box, Leave leave, Choose choose)
{
    m_boxes[&box] = Served{.leave = std::move(leave),
                           .choose = std::move(choose),
                           .onEntry = box.text(),
                           .open = false,
                           .context = {}};
}

void OptionBoxes::add(ui::TextBox& box, OptionBox kind, std::function<bool()> serves, Choose choose)
{
    add(
        box,
        [this, &box, kind, serves = std::move(serves), choose] {
            if (!serves())
                return OptionBoxLeft::Kept;
            const OptionBoxLeft left = leaveOptionBox(m_finder, box, kind, onEntry(box));
            if (left == OptionBoxLeft::Named)
                choose();
            return left;
        },
        choose);
}

OptionBoxes::Served* OptionBoxes::served(ui::TextBox* box)
{
    const auto found = m_boxes.find(box);
    return found == m_boxes.end() ? nullptr : &found->second;
}

void OptionBoxes::entered(ui::TextBox& box)
{
    // The pick list serves this box now.
    m_waiting = nullptr;
    // A box entered again with a text not yet taken is still compared with the choice it had.
    if (Served* entry = served(&box); entry && !entry->open)
        entry->onEntry = box.text();
}

QString OptionBoxes::onEntry(ui::TextBox& box) const
{
    const auto found = m_boxes.find(&box);
    return found == m_boxes.end() ? box.text() : found->second.onEntry;
}

bool OptionBoxes::open(const ui::TextBox& box) const
{
    const auto found = m_boxes.find(const_cast<ui::TextBox*>(&box));
    return found != m_boxes.end() && found->second.open;
}

void OptionBoxes::chosen(ui::TextBox& box)
{
    Served* entry = served(&box);
    if (!entry)
        return;
    // The box holds its choice, nothing typed: a row clicked afterwards only selects.
    ui::dropDeferredLeaving(&box);
    if (m_waiting == &box)
        m_waiting = nullptr;
    entry->open = false;
    entry->onEntry = box.text();
}

void OptionBoxes::left(ui::TextBox& box)
{
    Served* entry = served(&box);
    if (!entry)
        return;
    // The rows the pick list lists for the box (its GotFocus set them).
    entry->context = shell::session().strPickListContext;
    // Left for the pick list, a text typed waits for a row clicked there; the box is left again, and
    // decides, as the focus or the window leaves the pick list (ui::deferLeaving). A box holding its text
    // as entered has nothing to wait for: one click there only looks, so a row is never chosen by a user
    // who only looked at it.
    if (inPickList(m_finder, QApplication::focusWidget()) && box.text() != entry->onEntry) {
        m_waiting = &box;
        entry->open = true;
        ui::deferLeaving(&box, &m_finder);
        return;
    }
    if (m_waiting == &box)
        m_waiting = nullptr;
    leaveNow(box);
}

OptionBoxLeft OptionBoxes::leaveNow(ui::TextBox& box)
{
    Served* entry = served(&box);
    if (!entry)
        return OptionBoxLeft::Kept;
    const QPointer<ui::TextBox> alive(&box);
    const OptionBoxLeft result = entry->leave();
    if (!alive)
        return result;
    entry->open = result == OptionBoxLeft::Refused;
    if (entry->open) {
        entry->context = shell::session().strPickListContext;
        m_justRefused = &box;
        m_refusedOnPress = QGuiApplication::mouseButtons() != Qt::NoButton;
    } else
        entry->onEntry = box.text();
    return result;
}

ui::TextBox* OptionBoxes::servedOpen()
{
    const QString& context = shell::session().strPickListContext;
    // The pick list laid out for another box (or another window's) meanwhile chooses nothing for it.
    if (m_waiting && served(m_waiting)->context == context)
        return m_waiting;
    // A refused text stays open in its box, wherever the focus went (to Run, whose click the refusal's
    // message took): while the pick list still lists the box's rows, it serves that box.
    for (auto& [box, entry] : m_boxes)
        if (entry.open && !entry.context.isEmpty() && entry.context == context)
            return box;
    return nullptr;
}

void OptionBoxes::rowClicked()
{
    const QPointer<ui::TextBox> box = servedOpen();
    if (!box)
        return;
    Served* entry = served(box);
    // The row clicked is the choice: the box shows it and the window stores it; its text no longer waits.
    // The box now holds its choice, nothing typed: another click only selects.
    ui::dropDeferredLeaving(box);
    m_waiting = nullptr;
    m_window.runHandler([this, box, entry] {
        entry->choose();
        if (box)
            chosen(*box);
    });
}

bool OptionBoxes::settle()
{
    // The text waiting in the pick list (a command that took no focus), which still serves its box.
    if (const QPointer<ui::TextBox> box = std::exchange(m_waiting, nullptr); box && served(box)->open) {
        ui::dropDeferredLeaving(box);
        if (leaveNow(*box) == OptionBoxLeft::Refused) {
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    for (auto& [box, entry] : m_boxes) {
        const bool focused = QApplication::focusWidget() == box;
        if (!entry.open && !(focused && box->text() != entry.onEntry))
            continue;
        // Refused as the user pressed the command: told once, the focus back in the box.
        if (box == m_justRefused) {
            box->setFocus(Qt::OtherFocusReason);
            return false;
        }
        // Entered, the box has its pick list serve it; its text is then taken or refused in words.
        if (!focused)
            box->setFocus(Qt::OtherFocusReason);
        if (leaveNow(*box) == OptionBoxLeft::Refused)
            return false;
    }
    return true;
}

bool OptionBoxes::enterKey(QObject* watched, const QEvent& event)
{
    if (event.type() != QEvent::KeyPress && event.type() != QEvent::KeyRelease)
        return false;
    const int key = static_cast<const QKeyEvent&>(event).key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return false;
    auto* box = qobject_cast<ui::TextBox*>(watched);
    const bool ours = box && served(box);
    if (event.type() == QEvent::KeyPress) {
        // A box leaves the key to its window (the key goes on to the box's parents): still the box's.
        const bool passedOn = m_enterDownIn && watched->isWidgetType() &&
                              static_cast<const QWidget*>(watched)->isAncestorOf(m_enterDownIn);
        if (!passedOn)
            m_enterDownIn = ours ? box : nullptr;
        return false;
    }
    if (!ours || std::exchange(m_enterDownIn, nullptr) != box)
        return false;
    // Taken as Tab takes it; the window's own handlers of the key see nothing of it, so that none chooses
    // the pick list's current row.
    m_window.runHandler([this, box = QPointer<ui::TextBox>(box)] {
        if (box)
            leaveNow(*box);
    });
    return true;
}

bool OptionBoxes::eventFilter(QObject* watched, QEvent* event)
{
    if (enterKey(watched, *event))
        return true;
    // The user acts again: a refusal is told again when a command meets the text anew.
    if (event->type() == QEvent::MouseButtonPress && std::exchange(m_refusedOnPress, false))
        return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::MouseButtonPress)
        m_justRefused = nullptr;
    return false;
}

} // namespace vesk::finders
