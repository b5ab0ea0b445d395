/*
 * Runs a counted loop against a Progress that is told of each item before its work and asked for a
 * stop in between, so an item once begun is finished first.
 */
#include "SampleCount.h"

namespace vesk::ui::testing {

ProcessOutcome countItems(int total, Progress& progress, const std::function<void(int)>& work)
{
    progress.begin(QStringLiteral("Counting"), QString(), total);
    for (int item = 0; item < total; ++item) {
        progress.setLines(QStringLiteral("Counting: ") + QString::number(item + 1), QString());
        if (progress.stopRequested()) {
            progress.end();
            return ProcessOutcome::Stopped;
        }
        work(item);
        progress.step();
    }
    progress.end();
    return ProcessOutcome::Done;
}

} // namespace vesk::ui::testing
