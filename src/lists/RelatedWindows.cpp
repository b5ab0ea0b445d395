/*
 * Passes window requests on to the shell's opener and keeps one process-wide map from process code
 * to runner, which registration, removal and lookup share.
 */
#include "lists/RelatedWindows.h"

#include <map>

#include "shell/WindowOpener.h"

namespace vesk::lists {

namespace {

std::map<int, ProcessRunner>& runners()
{
    // Built on first use, so a runner registered during another file's static initialisation still
    // finds the map ready.
    static std::map<int, ProcessRunner> registered;
    return registered;
}

} // namespace

bool showRelatedWindow(const RelatedWindow& window, const std::function<void(ui::Form&)>& handOver)
{
    return shell::showFormByName(QString::fromLatin1(window.formName), QString::fromLatin1(window.caption),
                                 handOver);
}

void setCarrier(ui::Form& window, const QString& label, const QString& text)
{
    shell::setCarrier(window, label, text);
}

void registerProcessRunner(int processCode, ProcessRunner runner)
{
    runners()[processCode] = std::move(runner);
}

void unregisterProcessRunner(int processCode)
{
    runners().erase(processCode);
}

// The pointer leads into the map and is good until that code is unregistered.
const ProcessRunner* processRunner(int processCode)
{
    const auto found = runners().find(processCode);
    return found == runners().end() ? nullptr : &found->second;
}

} // namespace vesk::lists
