#include "recipes/core/LineNumbers.h"

namespace vesk::recipes {

namespace {

// Halfway, rounded down, without passing the 32-bit range on the way.
qint32 midpoint(qint64 low, qint64 high)
{
    return qint32((low + high) / 2);
}

} // namespace

NewLineNumber newLineNumber(const std::vector<qint32>& lines, int before)
{
    if (lines.empty())
        return {false, lineNumberStep};
    if (before < 0 || before >= int(lines.size()))
        return {false, qint32(qint64(lines.back()) + lineNumberStep)};
    const qint64 chosen = lines[std::size_t(before)];
    const qint64 previous = before > 0 ? lines[std::size_t(before - 1)] : 0;
    if (chosen - previous >= 2)
        return {false, midpoint(previous, chosen)};
    // Renumbered, the chosen line stands at (before + 1) × 10000 and the one before it 10000 lower.
    const qint64 renumbered = qint64(before + 1) * lineNumberStep;
    return {true, midpoint(renumbered - lineNumberStep, renumbered)};
}

} // namespace vesk::recipes
