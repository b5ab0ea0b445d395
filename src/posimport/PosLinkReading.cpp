/*
 * Takes one link from its settings to stored rows. Its linked items are loaded first, then its
 * folder is checked, its reader is found by module name, and the reader runs through an
 * ImportRowWriter inside one transaction. What must outlast the link, such as the rows, files,
 * flags and passed-over lines, lives in the LinkReadingRun handed in by the caller. A step that
 * cannot go on shows the user a message, and the result is either NextLink or EndRun.
 */
#include "posimport/PosLinkReading.h"

#include <optional>

#include "platform/db/Database.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/core/Services.h"
#include "posimport/LinkedItems.h"
#include "posimport/PosImportMessages.h"
#include "posimport/PosImportTable.h"
#include "posimport/PosReaders.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"

namespace vesk::posimport {

namespace {

AfterLink afterAnswer(bool skip)
{
    return skip ? AfterLink::NextLink : AfterLink::EndRun;
}

// The message for a folder the check refused, when it has one: the others are read all the same.
std::optional<AfterLink> refuseFolder(const QString& result, const QString& folder, const QString& type)
{
    // The folder is written between before and after, which therefore carry the quote marks around
    // it.
    struct FolderMessage {
        const char16_t* result;
        const char16_t* title;
        const char16_t* before;
        const char16_t* after;
    };
    static constexpr FolderMessage messages[] = {
        {u"Bad file name", u"Bad Data Path (Bad File Name)", u"The '", u"' data path is invalid"},
        {u"Device unavailable", u"Device Unavailable", u"The device in the path '",
         u"' is unavailable or not valid"},
        {u"Path not found", u"Path and File Not Found", u"Vesk can't find the '", u"' data path"},
        {u"Disk not ready", u"Device Not Ready", u"The device in the path '", u"' is not ready"},
    };
    // The result is compared as a whole text, so a wording changed in the path check must be
    // changed in this table too. A result without an entry falls through to a beep, and
    // ReadPosLink goes on with the folder.
    for (const FolderMessage& message : messages)
        if (result == QStringView(message.result))
            return afterAnswer(askToSkipLink(QString::fromUtf16(message.title),
                                             QString::fromUtf16(message.before) + folder +
                                                 QString::fromUtf16(message.after) + skipThisPos(type)));
    ui::beep();
    return std::nullopt;
}

// The folder the readers look in: the checked folder, or the program folder for none.
QString readersFolder(const QString& checked)
{
    return checked.isEmpty() ? shell::session().strAppPath + u'/' : checked;
}

} // namespace

AfterLink ReadPosLink(LinkReadingRun& run, const PosLink& link, const QString& inputPath)
{
    const QString& type = link.registerType;
    const LinkedItems items = LinkedItems::load(run.company, type);
    if (items.isEmpty()) {
        return afterAnswer(
            askToSkipLink(QStringLiteral("No Linked Items"),
                          QStringLiteral("No items are linked to the '") + type +
                              QStringLiteral("' POS.  Click 'OK' to skip this POS and continue.")));
    }

    QString folder = inputPath;
    QString noFile;
    QString result;
    shell::CheckPath(folder, noFile, result);
    if (result != u"No Error") {
        if (const std::optional<AfterLink> refused = refuseFolder(result, folder, type))
            return *refused;
    }

    // The lookup comes before the transaction is opened, so a module without a reader leaves the
    // table and the run's rows untouched. Its message has an OK button alone, so this case cannot
    // end the run.
    const PosReader reader = findPosReader(link.module);
    if (!reader) {
        ui::beep();
        ui::msgBox(QStringLiteral("The '") + link.module + QStringLiteral("' module for the '") + type +
                       QStringLiteral("' POS is not installed and cannot be processed.  Click 'OK' to skip "
                                      "this POS and continue."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Invalid POS Module"));
        return AfterLink::NextLink;
    }

    // The error text is carried out of the try block, so the question is put to the user after the
    // writer and the transaction are gone.
    std::optional<QString> failure;
    NotFoundText notFound;
    // A link that fails keeps none of its rows.
    const std::size_t rowsBefore = run.imported.size();
    try {
        db::Transaction transaction(run.company);
        ImportRowWriter writer(run.company, type, items, run.flags, run.files, run.imported);
        const ReaderInput input{.link = link,
                                .folder = readersFolder(folder),
                                .options = run.options,
                                .progress = run.progress,
                                .openAccessTable = run.openAccessTable};
        notFound = reader(input, writer);
        transaction.commit();
        // Added after the commit, so a link that throws leaves none of its lines in the run's
        // list.
        run.passedOver.append(writer.linesPassedOver());
        if (run.imported.size() > rowsBefore)
            run.anyRowImported = true;
    } catch (const RuntimeError& error) {
        // Brings the rows in memory back in step with the table: with 120 rows held before the
        // link and 30 added before the error, 120 remain.
        run.imported.truncate(rowsBefore);
        failure = error.description();
    }
    if (failure) {
        if (askToSkipFailedLink(*failure, type))
            return AfterLink::NextLink;
        run.progress.end();
        return AfterLink::EndRun;
    }
    // Reached after a normal commit: the reader reports missing files by its return value, not by
    // an error.
    if (notFound) {
        return afterAnswer(askToSkipLink(QStringLiteral("Path and File Not Found"),
                                         *notFound + QStringLiteral(" in the data path '") + folder + u'\'' +
                                             skipThisPos(type)));
    }
    return AfterLink::NextLink;
}

} // namespace vesk::posimport
