// Opening the program's most used windows on the sample company as its first run makes it (with its
// history), through the main window's own menu: Items > Statistics, Items > Main and Worklists > Enter
// Stock On Hand (the List Selection Window). Each run is timed from the menu action to the window shown
// and painted; the window is then closed, untimed, so that every run opens it anew. The first opening
// in the program's life is reported beside the rest (first_ms), as the user meets it after the start.

#include <memory>
#include <optional>

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTemporaryDir>

#include "BenchSize.h"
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

void opening(benchmark::State& state, const QString& control)
{
    Program& started = program();
    QAction* entry = started.started ? started.main->menuEntry(control) : nullptr;
    if (!entry) {
        state.SkipWithError("the program did not start, or has no such menu entry");
        return;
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
        opened->Unload(ui::UnloadMode::Code);
        QApplication::processEvents();
    }
    state.counters["first_ms"] = first;
    state.counters["ms_per_open"] = total / double(state.iterations());
}

void opened(benchmark::internal::Benchmark* run)
{
    run->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(bench::sized(20, 1));
}
BENCHMARK_CAPTURE(opening, ItemStatisticsWindow, QStringLiteral("mnuItems_Statistics"))->Apply(opened);
BENCHMARK_CAPTURE(opening, ItemMainWindow, QStringLiteral("mnuItems_Items"))->Apply(opened);
BENCHMARK_CAPTURE(opening, ListSelectionWindow, QStringLiteral("mnuLists_Enter(0)"))->Apply(opened);

} // namespace

int main(int argc, char* argv[])
{
    return runWindowBenchmarks(argc, argv, [] { programHolder().reset(); });
}
