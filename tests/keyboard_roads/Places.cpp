#include "keyboard_roads/Places.h"

#include <stdexcept>

#include <QAbstractItemModel>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QPushButton>

#include "items/frmItemMain.h"
#include "keyboard_roads/RoadsFixture.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/Form.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/harness/RealDisplay.h"
#include "platform/ui/harness/WindowDriver.h"
#include "shell/core/Session.h"
#include "support/ItemWindowDriver.h"

using namespace vesk;
using namespace vesk::ui::testing;

namespace keyboard_roads {

namespace {

constexpr qint32 avocados = 90;

const Typing twelve{"12", "1", "2"};
const Typing pointFive{"PointFive", "0.", "5"};
const Typing probe{"Probe", "Pro", "be"};
const Typing figureReplaced{"SelectionReplaced", "", "12"};
const Typing textReplaced{"SelectionReplaced", "", "Probe"};

// The Statistics window opened from the Items menu: its Main button gives the item window its place again.
const MenuWindow statisticsForTheItem{"&Items", "&Statistics...", "Item Statistics Window",
                                      "cmdToolBarViewMain", nullptr};
const MenuWindow navigatorOverAList{"&Start", "&Startup Navigator", "Vesk Foodservice Startup Navigator",
                                    nullptr,
                                    "no button of another window gives way to the list window: the list "
                                    "selection window opens it on the list "
                                    "chosen there"};

QString figure(const Value& value)
{
    return value.isNull() ? QStringLiteral("Null") : QString::number(value.toDouble());
}

QString text(const Value& value)
{
    return value.isNull() ? QStringLiteral("Null") : value.toText().trimmed();
}

} // namespace

const std::vector<Place>& places()
{
    static const std::vector<Place> all{
        {PlaceId::ReceivingQuantity,
         "ReceivingQuantity",
         PlaceKind::Figure,
         true,
         pointFive,
         {twelve, pointFive, figureReplaced},
         navigatorOverAList},
        {PlaceId::CostPerCase,
         "CostPerCase",
         PlaceKind::Figure,
         false,
         pointFive,
         {twelve, pointFive, figureReplaced},
         statisticsForTheItem},
    };
    return all;
}

const Place& place(PlaceId id)
{
    for (const Place& each : places())
        if (each.id == id)
            return each;
    throw std::logic_error("no such place");
}

QString storedForm(PlaceKind kind, const QString& held)
{
    return kind == PlaceKind::Figure ? QString::number(held.toDouble()) : held;
}

struct OpenPlace::Steps {
    ui::Form* window = nullptr;
    QString control;
    int index = -1;
    // A grid's cell: the column's field, on `row`; empty for a box.
    QString column;
    int row = 0;
    QString exit;
    int exitIndex = -1;
    std::function<QString()> stored;
    std::function<QString()> untouched;
};

OpenPlace::OpenPlace(std::unique_ptr<Steps> steps) : m_steps(std::move(steps)) {}

OpenPlace::~OpenPlace() = default;

ui::Form& OpenPlace::window() const
{
    return *m_steps->window;
}

QWidget& OpenPlace::control() const
{
    return m_steps->index < 0 ? ui::testing::control<QWidget>(window(), m_steps->control)
                              : ui::testing::control<QWidget>(window(), m_steps->control, m_steps->index);
}

namespace {

QModelIndex cellOf(const ui::DataGrid& grid, int row, const QString& column)
{
    return grid.model()->index(row, grid.columnOfField(column));
}

} // namespace

void OpenPlace::typeFirst(const QString& typed)
{
    if (m_steps->column.isEmpty()) {
        realClick(control());
    } else {
        auto& grid = static_cast<ui::DataGrid&>(control());
        const QModelIndex cell = cellOf(grid, m_steps->row, m_steps->column);
        grid.scrollTo(cell);
        letEventsRun();
        realClickAt(*grid.viewport(), grid.visualRect(cell).center());
        realClickAt(*grid.viewport(), grid.visualRect(cell).center(), 1, 2);
    }
    realKeys({QStringLiteral("key"), QStringLiteral("ctrl+a")});
    if (!typed.isEmpty())
        realType(typed);
}

void OpenPlace::clickInto()
{
    if (m_steps->column.isEmpty()) {
        QWidget& box = control();
        realClickAt(box, QPoint(box.width() - 4, box.height() / 2));
        return;
    }
    auto& grid = static_cast<ui::DataGrid&>(control());
    const QRect cell = grid.visualRect(cellOf(grid, m_steps->row, m_steps->column));
    realClickAt(*grid.viewport(), QPoint(cell.right() - 4, cell.center().y()));
}

int OpenPlace::bottomInWorkspace() const
{
    QWidget& viewport = *ui::Workspace::requireCurrent().viewport();
    if (m_steps->column.isEmpty())
        return control().mapTo(&viewport, QPoint(0, control().height())).y();
    auto& grid = static_cast<ui::DataGrid&>(control());
    const QRect cell = grid.visualRect(cellOf(grid, m_steps->row, m_steps->column));
    return grid.viewport()->mapTo(&viewport, cell.bottomLeft()).y();
}

QString OpenPlace::held() const
{
    if (m_steps->column.isEmpty()) {
        if (const auto* box = qobject_cast<const QLineEdit*>(&control()))
            return box->text();
        return controlText(window(), m_steps->control);
    }
    const auto& grid = static_cast<const ui::DataGrid&>(control());
    return grid.cellTextShown(grid.columnOfField(m_steps->column));
}

void OpenPlace::leaveAndClose()
{
    realKeys({QStringLiteral("key"),
              m_steps->column.isEmpty() ? QStringLiteral("Tab") : QStringLiteral("Return")});
    const QString caption = window().windowTitle();
    realClick(m_steps->exitIndex < 0
                  ? ui::testing::control<QPushButton>(window(), m_steps->exit)
                  : ui::testing::control<QPushButton>(window(), m_steps->exit, m_steps->exitIndex));
    letEventsRun();
    EXPECT_EQ(ui::Workspace::requireCurrent().FindOpenWindow(caption), nullptr)
        << "Exit did not close the window";
}

QString OpenPlace::stored() const
{
    return m_steps->stored();
}

QString OpenPlace::untouched() const
{
    return m_steps->untouched();
}

namespace {

using Steps = OpenPlace::Steps;

ui::Form& activeWindow()
{
    ui::Form* active = ui::Workspace::requireCurrent().activeForm();
    if (!active)
        throw std::runtime_error("the window did not open");
    return *active;
}

void listPlace(Steps& steps, KeyboardRoadsTest& test, const char* type)
{
    const QString combo = test.addList(type);
    lists::frmListMain& window = lists::frmListMain::instance();
    window.setTag(QStringLiteral("frmListSelect"));
    window.carrierLabel(QStringLiteral("lblSelectCombo"))->setText(combo);
    window.Show();
    letEventsRun();
    steps.window = &window;
    steps.exit = QStringLiteral("cmdExit");
    steps.exitIndex = 0;
    const std::vector<Value> key{Value(combo.left(2)), Value(combo.mid(2).toInt())};
    const QString lines =
        QStringLiteral(" FROM [List Bodies] WHERE [Type] = ? AND [Serial Number] = ? ORDER BY "
                       "[Line Number]");
    steps.stored = [lines, key] {
        return figure(KeyboardRoadsTest::companyValue(QStringLiteral("SELECT [Quantity]") + lines, key));
    };
    steps.untouched = [combo] {
        return text(KeyboardRoadsTest::companyValue(
            QStringLiteral("SELECT [Title] FROM [List Headers] WHERE [Combo Number] = ?"), {Value(combo)}));
    };
}

void itemPlace(Steps& steps, qint32 item, int tab, const char* field)
{
    vesk::testing::openItemWindowOn(QStringLiteral("Item Main Window"), item,
                                    QStringLiteral("frmItemRecipe"));
    steps.window = &activeWindow();
    chooseTab(ui::testing::control<ui::TabStrip>(*steps.window, QStringLiteral("VSIndexMain")), tab);
    letEventsRun();
    steps.exit = QStringLiteral("cmdToolBarExit");
    const QString stored = QString::fromLatin1(field);
    steps.stored = [item, stored] {
        const Value value = vesk::testing::storedItemField(shell::session().dbCompany, item, stored);
        return stored == u"Bin Number" ? text(value) : figure(value);
    };
    steps.untouched = [item] {
        return text(
            vesk::testing::storedItemField(shell::session().dbCompany, item, QStringLiteral("Item Name")));
    };
}

} // namespace

std::unique_ptr<OpenPlace> openPlace(const Place& place, KeyboardRoadsTest& test)
{
    auto steps = std::make_unique<Steps>();
    switch (place.id) {
    case PlaceId::ReceivingQuantity:
    case PlaceId::CountQuantity:
        listPlace(*steps, test, place.id == PlaceId::ReceivingQuantity ? "RE" : "OH");
        steps->control = QStringLiteral("grdLists");
        steps->column = QStringLiteral("Quantity");
        break;
    case PlaceId::CostPerCase:
        itemPlace(*steps, avocados, items::frmItemMain::PurchaseTab, "Pur Unit Cost");
        steps->control = QStringLiteral("txtPurchCost");
        break;
    default:
        throw std::logic_error("no such place yet");
    }
    return std::make_unique<OpenPlace>(std::move(steps));
}

} // namespace keyboard_roads
