// Opening the program's most used windows on the sample company as its first run makes it (with its
// history), through the main window's own menu: Items > Statistics, Items > Main, Worklists > Enter
// Stock On Hand (the List Selection Window) and Worklists > Enter Any Activity (the List Processing
// Window), the last also once the list it opens on has 5,000 lines. Each run is timed from the menu
// action to the window shown and painted; the window is then closed, untimed, so that every run opens
// it anew. The first opening in the program's life is reported beside the rest (first_ms), as the user
// meets it after the start. Goal (goal_ms): every window opens in less than 150 ms.

#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QList>
#include <QPointer>
#include <QTemporaryDir>

#include "BenchSize.h"
#include "lists/frmListMain.h"
#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "SilentServices.h"
#include "WindowBenchMain.h"
#include "finders/FinderWindows.h"
#include "items/ItemWindows.h"
#include "itemstats/ItemStatsWindows.h"
#include "lists/ListWindows.h"
#include "platform/ui/Form.h"
#include "platform/ui/Workspace.h"
#include "sample/SampleCompanyImage.h"
#include "shell/ShellWindows.h"
#include "shell/core/ProgramFolder.h"
#include "shell/core/Session.h"
#include "shell/frmMainMenuMDI.h"
#include "supporting/SupportingWindows.h"

namespace {

using namespace vesk;

// A program folder of the bench's own, started as the program starts: the sample company installed
// by the start-up, the main window shown and its windows registered.
struct Program {
    QTemporaryDir parent;
    QString folder = QDir(parent.path()).filePath(QStringLiteral("Vesk"));
    shell::Session session;
    shell::SessionScope sessionScope{session};
    bench::SilentServices silent;
    ui::ServicesScope servicesScope{{.messageBoxes = &silent, .sound = &silent, .pointer = &silent}};
    std::unique_ptr<shell::frmMainMenuMDI> main;
    bool started = false;

    Program()
    {
        if (shell::prepareProgramFolder(folder))
            return;
        shell::registerShellWindows();
        finders::registerFinderWindows();
        items::registerItemWindows();
        itemstats::registerItemStatsWindows();
        lists::registerListWindows();
        supporting::registerSupportingWindows();
        main = std::make_unique<shell::frmMainMenuMDI>(folder);
        main->setSampleCompanyBuilder(sample::installSampleCompany);
        main->resize(1024, 720);
        main->show();
        QApplication::processEvents();
        started = main->startUp();
        QApplication::processEvents();
    }
    ~Program()
    {
        if (main)
            main->workspace().unloadAll(ui::UnloadMode::Code);
        QApplication::processEvents();
        main.reset();
    }
};

std::optional<Program>& programHolder()
{
    static std::optional<Program> program;
    return program;
}

Program& program()
{
    std::optional<Program>& held = programHolder();
    if (!held)
        held.emplace();
    return *held;
}

// Milliseconds from the menu entry's action to the window it opens shown and painted; the window is
// left open, the one it opened answered through `opened`.
double openThroughTheMenu(QAction& entry, QPointer<ui::Form>& opened)
{
    ui::Workspace& workspace = program().main->workspace();
    const QList<ui::Form*> before = workspace.forms();
    QElapsedTimer timer;
    timer.start();
    entry.trigger();
    QApplication::processEvents();
    const double milliseconds = double(timer.nsecsElapsed()) / 1e6;
    opened = nullptr;
    for (ui::Form* form : workspace.forms())
        if (!before.contains(form) && form->isVisible())
            opened = form;
    return milliseconds;
}

const int LongListLines = bench::sized(5000, 100);

// The line count the List Processing Window shows for its list, 0 when it shows none.
int shownLineCount(ui::Form& window)
{
    const auto* count = window.findChild<QLabel*>(QStringLiteral("lblList(6)"));
    const qsizetype of = count ? count->text().lastIndexOf(QStringLiteral(" of ")) : -1;
    return of < 0 ? 0 : count->text().mid(of + 4).toInt();
}

// Gives the list the List Processing Window opens on as many lines more as make it LongListLines long,
// over the company's items. An error text when it could not.
QString lengthenTheOpenedList(QAction& entry)
{
    QPointer<ui::Form> opened;
    openThroughTheMenu(entry, opened);
    auto* window = qobject_cast<lists::frmListMain*>(opened.data());
    if (!window)
        return QStringLiteral("no list window opened");
    const qint32 counter = window->currentListCounter();
    const int lines = shownLineCount(*window);
    window->Unload(ui::UnloadMode::Code);
    QApplication::processEvents();
    db::Database& company = shell::session().dbCompany;
    db::Recordset header = company.openRecordset(
        QStringLiteral("SELECT Type, [Serial Number] FROM [List Headers] WHERE [List Counter] = %1").arg(counter),
        db::RecordsetType::Snapshot);
    if (header.eof())
        return QStringLiteral("the list window showed no list");
    const Value type = header.value(0);
    const Value serial = header.value(1);
    db::Recordset items = company.openRecordset(
        QStringLiteral("SELECT [Record Number], [Item Name] FROM Items WHERE [New File Type] < 2"),
        db::RecordsetType::Snapshot);
    if (items.eof())
        return QStringLiteral("the company has no items");
    const double last = company
                            .openRecordset(QStringLiteral("SELECT Max([Line Number]) FROM [List Bodies] "
                                                          "WHERE Type = ? AND [Serial Number] = ?"),
                                           db::RecordsetType::Snapshot, {type, serial})
                            .value(0)
                            .orIfNull(Value(0.0))
                            .toDouble();
    db::Transaction transaction(company);
    for (int line = 1; line <= LongListLines - lines; ++line) {
        if (items.eof())
            items.moveFirst();
        company.execute(
            QStringLiteral("INSERT INTO [List Bodies] ([Type], [Serial Number], [Line Number], [Item Name], "
                           "[Item Record Number], Quantity, [Unit Type], [Logical Field], [Mark Status], "
                           "[Repost Status]) VALUES (?, ?, ?, ?, ?, ?, 'I', 'Y', 'N', 'N')"),
            {type, serial, Value(last + double(line) * 10000), items.value(1), items.value(0),
             Value(double(line % 7))},
            db::OnRowError::Fail);
        items.moveNext();
    }
    transaction.commit();
    return {};
}

// `lines`: the list the window opens on is made that long first, and each opening must show it.
void opening(benchmark::State& state, const QString& control, int lines = 0)
{
    Program& started = program();
    QAction* entry = started.started ? started.main->menuEntry(control) : nullptr;
    if (!entry) {
        state.SkipWithError("the program did not start, or has no such menu entry");
        return;
    }
    if (lines > 0) {
        if (const QString error = lengthenTheOpenedList(*entry); !error.isEmpty()) {
            state.SkipWithError(qPrintable(error));
            return;
        }
    }
    double first = -1;
    double total = 0;
    for (auto _ : state) {
        QPointer<ui::Form> opened;
        const double milliseconds = openThroughTheMenu(*entry, opened);
        state.SetIterationTime(milliseconds / 1000.0);
        if (first < 0)
            first = milliseconds;
        total += milliseconds;
        if (!opened) {
            state.SkipWithError(
                qPrintable(QStringLiteral("no window opened: ") + started.silent.lastMessage));
            return;
        }
        const int shown = lines > 0 ? shownLineCount(*opened) : 0;
        opened->Unload(ui::UnloadMode::Code);
        QApplication::processEvents();
        if (shown < lines) {
            state.SkipWithError(qPrintable(QStringLiteral("the window showed %1 lines, not %2").arg(shown).arg(lines)));
            return;
        }
    }
    state.counters["first_ms"] = first;
    state.counters["ms_per_open"] = total / double(state.iterations());
    state.counters["goal_ms"] = 150;
}

void opened(benchmark::internal::Benchmark* run)
{
    run->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::sized(20, 1));
}
BENCHMARK_CAPTURE(opening, ItemStatisticsWindow, QStringLiteral("mnuItems_Statistics"))->Apply(opened);
BENCHMARK_CAPTURE(opening, ItemMainWindow, QStringLiteral("mnuItems_Items"))->Apply(opened);
BENCHMARK_CAPTURE(opening, ListSelectionWindow, QStringLiteral("mnuLists_Enter(0)"))->Apply(opened);
BENCHMARK_CAPTURE(opening, ListProcessingWindow, QStringLiteral("mnuLists_ListProcessing"))->Apply(opened);
// Last: it lengthens the sample's list for good.
BENCHMARK_CAPTURE(opening, ListProcessingWindowOnALongList, QStringLiteral("mnuLists_ListProcessing"),
                  LongListLines)
    ->Apply(opened);

} // namespace

int main(int argc, char* argv[])
{
    return runWindowBenchmarks(argc, argv, [] { programHolder().reset(); });
}
