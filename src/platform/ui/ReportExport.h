#pragma once

#include <optional>

#include <QByteArray>
#include <QString>

#include "platform/ui/ReportDocument.h"

// Reports written to files by the program itself, page for page as the preview shows them: HTML for
// browsers, RTF for word processors.
namespace vesk::ui {

// The format a file's extension asks for (.rtf; .htm or .html; in any case); none for any other.
std::optional<ExportFormat> exportFormatOfFile(const QString& path);

// A complete HTML document in UTF-8: the styles as CSS classes, each page a block with its footer.
QString reportToHtml(const ReportDocument& document);
// An RTF document (7-bit, other characters as \u escapes) with font, colour and style tables, the
// page footer with its page number field, and the tables as RTF table rows.
QByteArray reportToRtf(const ReportDocument& document);

// Writes the document in `format`; the file is replaced only once it is complete. Raises the runtime
// error 75 when it cannot be written.
void writeReportFile(const ReportDocument& document, const QString& path, ExportFormat format);

} // namespace vesk::ui
