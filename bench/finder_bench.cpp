// The item finder over 20,000 items: building it when an item window loads, re-sorting it while the
// window keeps its item, and finding as the user types into its find box. Goal (goal_ms): the first
// load in 0.8 s.
// Run: build/bench/finder_bench  (offscreen unless QT_QPA_PLATFORM says otherwise).

#include <memory>

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "BenchCompany.h"
#include "BenchSize.h"
#include "WindowBenchMain.h"
#include "finders/FinderPanel.h"
#include "finders/ItemPickList.h"
#include "finders/PickListFind.h"
#include "finders/PickListSorts.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/DefaultInstance.h"
#include "platform/ui/Form.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/Workspace.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/Session.h"

namespace {

using namespace vesk;

const int Items = bench::sized<int>(20000, 200);

// The finder of an item window and the item it stands on, nothing else.
class ItemWindow : public ui::Form, public ui::DefaultInstance<ItemWindow> {
public:
    ItemWindow()
    {
        setWindowTitle(finders::captionOf(finders::FinderWindow::ItemMain));
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(finder);
        layout->addWidget(datToolBarItem);
        layout->addWidget(fraItemNumber);
        finder->cboPickListSort().addItems(finders::itemSortEntries());
        connect(datToolBarItem, &ui::DataControl::Reposition, this, [this] {
            db::Recordset& item = datToolBarItem->recordset();
            if (item.isOpen() && !item.bof() && !item.eof())
                fraItemNumber->setTitle(item.value(u"Record Number").toText());
        });
        resize(1000, 700);
    }

    void build(bool firstLoad)
    {
        finders::SetItemPickList(*finder, {.window = finders::FinderWindow::ItemMain,
                                           .toolBarItem = datToolBarItem,
                                           .currentItem = fraItemNumber->title(),
                                           .firstLoad = firstLoad,
                                           .skipDataControl = false,
                                           .listType = {}});
    }
    QWidget* gridView() const { return finder->grdPickList().viewport(); }

    finders::FinderPanel* finder = new finders::FinderPanel(this);
    ui::DataControl* datToolBarItem = new ui::DataControl(this);
    QGroupBox* fraItemNumber = new QGroupBox(this);
};

// A company with 20,000 items of varied names, open as the session's company, and a main window.
struct Company : BenchCompany {
    Company()
    {
        {
            db::Database company = shell::buildSampleCompany(databasePath());
            const char* kinds[] = {"Smoked",  "Fresh",   "Frozen", "Dried",
                                   "Pickled", "Roasted", "Sliced", "Whole"};
            const char* goods[] = {"Salmon",  "Chicken", "Basil",  "Tomatoes",  "Cheddar",
                                   "Almonds", "Lemons",  "Shrimp", "Mushrooms", "Peppers",
                                   "Bacon",   "Oregano", "Cod"};
            db::Transaction transaction(company);
            db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
            for (int i = 0; i < Items; ++i) {
                items.addNew();
                items.setValue(u"Item Name", Value(QStringLiteral("%1 %2 %3")
                                                       .arg(QString::fromLatin1(kinds[i % 8]),
                                                            QString::fromLatin1(goods[i / 8 % 13]))
                                                       .arg(i, 5, 10, QLatin1Char('0'))));
                items.setValue(u"New File Type", Value(qint16(i % 5)));
                items.setValue(u"Vendor Item Part No", Value(QStringLiteral("P-%1").arg(i * 7919 % 100000)));
                items.update();
            }
            transaction.commit();
        }
        openAndShow();
        ItemWindow::instance().Show();
    }
};

Company& company()
{
    return benchCompany<Company>();
}

void loadFinder(ItemWindow& window, int sort)
{
    window.finder->cboPickListSort().setCurrentIndex(sort);
    window.build(true);
}

// A window's first load in a session: the shared recordset is opened afresh, the window's item and its
// finder are bound on their own cursors, the grid is laid out and its first screen drawn.
void BM_FirstLoad(benchmark::State& state)
{
    Company& c = company();
    ItemWindow& window = ItemWindow::instance();
    for (auto _ : state) {
        c.session.rsItemList = c.session.rsEntrySettings.clone();
        loadFinder(window, int(finders::ItemSort::NameRecordNumber));
        benchmark::DoNotOptimize(window.gridView()->grab());
    }
    state.counters["items"] = double(window.finder->datPickList().recordset().recordCount());
    state.counters["goal_ms"] = 800;
}
BENCHMARK(BM_FirstLoad)->Unit(benchmark::kMillisecond);

// The user picks another sort: every cursor is reopened in the new order and the finder is moved to the
// window's item, far down the list.
void BM_Resort(benchmark::State& state)
{
    company();
    ItemWindow& window = ItemWindow::instance();
    loadFinder(window, int(finders::ItemSort::NameRecordNumber));
    window.datToolBarItem->recordset().setAbsolutePosition(Items * 3 / 4);
    window.datToolBarItem->repositioned();
    int sort = 0;
    for (auto _ : state) {
        sort = sort == int(finders::ItemSort::PartNumberName) ? int(finders::ItemSort::NameRecordNumber)
                                                              : int(finders::ItemSort::PartNumberName);
        window.finder->cboPickListSort().setCurrentIndex(sort);
        window.build(false);
        benchmark::DoNotOptimize(window.gridView()->grab());
    }
}
BENCHMARK(BM_Resort)->Unit(benchmark::kMillisecond);

// One keystroke in the find box: the search for the text typed so far and the grid drawn where it
// landed. The words are typed letter by letter, a miss among them (it beeps and stays).
void BM_FindKeystroke(benchmark::State& state)
{
    company().session.strLastFindText.clear();
    ItemWindow& window = ItemWindow::instance();
    loadFinder(window, int(finders::ItemSort::NameRecordNumber));
    const QStringList words{QStringLiteral("Roasted Lemons 1"), QStringLiteral("Frozen Shrimpx"),
                            QStringLiteral("Dried Cod 19"), QStringLiteral("Sliced Bacon 0")};
    QStringList keystrokes;
    for (const QString& word : words)
        for (qsizetype length = 1; length <= word.size(); ++length)
            keystrokes << word.left(length);
    qsizetype next = 0;
    for (auto _ : state) {
        window.finder->txtPickListFind().setText(keystrokes[next]);
        next = (next + 1) % keystrokes.size();
        finders::FindInPickList(*window.finder, QStringLiteral("[Item Name]"));
        benchmark::DoNotOptimize(window.gridView()->grab());
    }
    state.counters["keystrokes"] = double(keystrokes.size());
}
BENCHMARK(BM_FindKeystroke)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char* argv[])
{
    return runWindowBenchmarks(argc, argv, [] {
        if (auto& holder = benchCompanyHolder<Company>()) {
            holder->workspace->unloadAll(ui::UnloadMode::MdiForm);
            holder.reset();
        }
    });
}
