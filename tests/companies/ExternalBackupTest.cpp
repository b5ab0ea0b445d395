// The instructions for an outside backup program: the files the user has to set up in it, in order.
#include "companies/core/ExternalBackup.h"

#include <gtest/gtest.h>

namespace {

using namespace vesk;
using companies::BackupFunction;

// Compares the whole text exactly, so a changed space, line break or file order fails it. With no
// file chosen, the heading and the closing question still appear, with no file lines between them.
TEST(ExternalBackupTest, TheInstructionsListTheChosenFilesInOrder)
{
    // One arg() call fills both %1 markers, since QString::arg replaces every occurrence of the
    // lowest-numbered marker. The leading line breaks belong to the question, so they follow the
    // last file line's own pair.
    const QString question =
        QStringLiteral("\r\n\r\nIf you open %1, Vesk will close.  Do you want to open %1 now? ");
    const struct {
        const char* name;
        const char* program;
        // Selects the verb in the heading: "to backup" or "to restore".
        BackupFunction function;
        // Flags left out of a row's braces must count as not chosen: the settings-only row expects
        // just the vesksys.mdb line.
        companies::ExternalBackupFiles files;
        QString expected;
    } cases[] = {
        {"no file chosen",
         "MWBackup",
         BackupFunction::Backup,
         {},
         QStringLiteral(
             "Please take notes and manually configure MWBackup to backup these files:\r\n\r\n\r\n") +
             question.arg(QStringLiteral("MWBackup"))},
        {"all three restored",
         "Backup",
         BackupFunction::Restore,
         {.work = true, .archive = true, .settings = true},
         QStringLiteral("Please take notes and manually configure Backup to restore these files:\r\n\r\n\r\n"
                        "/data/cafe/vesk.mdb    (main data file)\r\n\r\n"
                        "/data/cafe/veskarc.mdb    (archive data file)\r\n\r\n"
                        "/opt/vesk/vesksys.mdb    (system data file)\r\n\r\n") +
             question.arg(QStringLiteral("Backup"))},
        {"settings alone",
         "MWBackup",
         BackupFunction::Backup,
         {.settings = true},
         QStringLiteral("Please take notes and manually configure MWBackup to backup these files:\r\n\r\n\r\n"
                        "/opt/vesk/vesksys.mdb    (system data file)\r\n\r\n") +
             question.arg(QStringLiteral("MWBackup"))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The company folder is passed with a trailing slash and the program folder without one,
        // yet the expected paths have a single separator in both: /data/cafe/vesk.mdb and
        // /opt/vesk/vesksys.mdb.
        EXPECT_EQ(companies::externalBackupInstructions(QString::fromLatin1(c.program), c.function, c.files,
                                                        QStringLiteral("/data/cafe/"),
                                                        QStringLiteral("/opt/vesk")),
                  c.expected);
    }
}

} // namespace
