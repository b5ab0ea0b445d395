#pragma once

#include <optional>

#include <QString>

#include "platform/runtime/DateTime.h"
#include "platform/runtime/Progress.h"
#include "posimport/AccessTable.h"
#include "posimport/PosImportOptions.h"
#include "posimport/PosImportRow.h"

// The readers of the point-of-sale export formats, one per `POS Register Types`.`Module`, and the
// contract they work under: a reader finds its files in the link's folder; when there is nothing to
// read it answers the text that tells the user so and adds no row; otherwise it states its matching
// flags, shows "Importing:  " and each file's name, and hands every sold record to the sink, which
// matches and stores it. A file that cannot be read raises, and the import skips the link.
namespace vesk::posimport {

struct ReaderInput {
    const PosLink& link;
    // The link's folder, ending with the separator.
    QString folder;
    const PosImportOptions& options;
    Progress& progress;
    const AccessTableOpener& openAccessTable;
};

// What a reader that found nothing to read tells: "Vesk can't find any ..."; nothing when it read.
using NotFoundText = std::optional<QString>;

using PosReader = NotFoundText (*)(const ReaderInput& input, RowSink& sink);

// The reader of a module, by its whole name, letter case counting; none for a module that has no
// reader in this version.
PosReader findPosReader(const QString& module);

// Setting `number` (1 or 2) of the link, which must be a date (the first and last day of a range to
// read). A setting that is no date raises "Type mismatch", naming the setting by its box's caption and
// what it holds, which fails the link: "Type mismatch: the Starting Date set for this POS is
// '2/30/2012', which is no date" ("... is empty, where a date belongs").
DateTime settingDate(const PosLink& link, int number);

// The text of the link's file `name`, decoded (readImportTextFile), what it holds where lines were told
// to `sink`, so that the closing message says so.
QString ReadSalesText(const ReaderInput& input, const QString& name, RowSink& sink);

// The first progress line of a reader's file: "Importing:  " and its name; the second line emptied.
void ShowImportingFile(Progress& progress, const QString& fileName);

} // namespace vesk::posimport
