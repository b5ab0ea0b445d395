#pragma once

#include <functional>
#include <map>
#include <vector>

#include <QFont>
#include <QString>

#include "platform/runtime/Progress.h"

class QPainter;
class QPagedPaintDevice;

namespace vesk::ui {

class ReportDocument;
struct PageSetup;
struct ReportCell;
struct ReportStyle;
struct ReportTable;

// One thing on a page: a paragraph, or one row of a table (a heading row again at the top of each
// page the table continues on). Positions in points from the paper's top edge.
struct PageItem {
    int block = 0;
    int row = -1; // the table row (0 heading, 1.. body); -1 for a paragraph
    double top = 0;
    double height = 0;
    bool repeatedHeading = false;
};

struct ReportPage {
    std::vector<PageItem> items;
};

// The pages of a document. Paragraphs in a style with lines per page are paged by count, as on the
// printers the reports were written for: that many lines fill a page, each taking an equal share of
// the printable height (at most the font's usual line spacing). Everything else takes the height of
// its text, and table rows move whole to the next page. Text is measured at a fixed high resolution, so every
// device and file gets the same pages.
class ReportLayout {
public:
    explicit ReportLayout(const ReportDocument& document);

    // At least one: an empty document prints one empty page.
    int pageCount() const { return int(m_pages.size()); }
    const std::vector<ReportPage>& pages() const { return m_pages; }

    // Paints page `index` with `painter`, whose device shows the whole paper from its top left corner.
    void paintPage(QPainter& painter, int index) const;

    // The height, in points, of one line of a style paged by count.
    static double linePitch(const PageSetup& setup, const ReportStyle& style);

private:
    QFont font(const QString& fontName, double points, bool bold) const;
    QFont styleFont(const ReportStyle& style) const;
    double rowHeight(const ReportTable& table, const std::vector<ReportCell>& row) const;
    void paintRow(QPainter& painter, const PageItem& item) const;
    void paintFooter(QPainter& painter, int index) const;

    const ReportDocument& m_document;
    // Font name to installed family, resolved once per layout: the font database is slow to ask.
    std::map<QString, QString> m_families;
    std::vector<ReportPage> m_pages;
};

// The installed family that prints a font name: the name itself when installed, otherwise a
// metric-compatible or like family (fixed pitch for fixed-pitch names).
QString installedFamily(const QString& fontName);
bool isFixedPitchName(const QString& fontName);

// Makes the device show the whole paper of the setup, with no margins of its own: the layout places
// everything itself.
void preparePagedDevice(QPagedPaintDevice& device, const PageSetup& setup);

// Paints every page on the device (a printer, a PDF writer, the preview's printer). `beforePage`
// (page number from 1, page count) may stop the run by answering false. Raises the runtime error 482
// when the device cannot be painted on.
ProcessOutcome renderReport(const ReportDocument& document, QPagedPaintDevice& device,
                            const std::function<bool(int, int)>& beforePage = {});

} // namespace vesk::ui
