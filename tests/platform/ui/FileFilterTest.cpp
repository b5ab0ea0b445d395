/*
 * Checks, one table row at a time, that qtNameFilters turns a bar-separated filter string into the
 * list Qt's file dialogs take.
 */
#include "platform/ui/FileFilter.h"

#include <gtest/gtest.h>

#include "platform/ui/harness/ScriptedUi.h"

namespace vesk::ui {
namespace {

TEST(FileFilter, TurnsDescriptionAndPatternPairsIntoQtNameFilters)
{
    struct Case {
        const char* filter;
        QStringList nameFilters;
    };
    // A trailing bar adds no entry, and a description without a pattern gives none. "(old)" is no
    // pattern, so it stays and "(*.txt)" follows it, while "(*.*)" is replaced by "(*)".
    const Case cases[] = {
        {"HTML (*.htm)|*.htm|RTF (*.rtf)|*.rtf|",
         {QStringLiteral("HTML (*.htm)"), QStringLiteral("RTF (*.rtf)")}},
        {"Text Files|*.txt;*.csv", {QStringLiteral("Text Files (*.txt *.csv)")}},
        {"All Files (*.*)|*.*", {QStringLiteral("All Files (*)")}},
        {"dBASE (*.dbf)|*.DBF", {QStringLiteral("dBASE (*.DBF)")}},
        {"Notes (old)|*.txt", {QStringLiteral("Notes (old) (*.txt)")}},
        {"|*.mdb", {QStringLiteral("*.mdb (*.mdb)")}},
        {"Odd|", {}},
        {"", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.filter);
        EXPECT_EQ(qtNameFilters(QString::fromLatin1(test.filter)), test.nameFilters);
    }
}

} // namespace
} // namespace vesk::ui
