/*
 * Chooses an export format from a file's suffix, and renders a report completely in memory before
 * writing it out.
 */
#include "platform/ui/ReportExport.h"

#include <QFileInfo>
#include <QSaveFile>

#include "platform/runtime/RuntimeError.h"

namespace vesk::ui {

namespace {
constexpr int pathFileAccessError = 75;
}

std::optional<ExportFormat> exportFormatOfFile(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"rtf")
        return ExportFormat::Rtf;
    if (suffix == u"htm" || suffix == u"html")
        return ExportFormat::Html;
    return std::nullopt;
}

void writeReportFile(const ReportDocument& document, const QString& path, ExportFormat format)
{
    const QByteArray bytes =
        format == ExportFormat::Rtf ? reportToRtf(document) : reportToHtml(document).toUtf8();
    QSaveFile file(path);
    // The tests stop at the first failure, so a short write never reaches commit(), and a
    // QSaveFile destroyed uncommitted leaves an earlier file untouched.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw RuntimeError(pathFileAccessError, QStringLiteral("Path/File access error"));
}

} // namespace vesk::ui
