#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/Recordset.h"
#include "platform/runtime/Currency.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/Value.h"

// What one run of the activity report or the key ratio report keeps while it writes: its open
// recordsets, the page and line counters, the line being built, the grouping values and the item, class
// and grand totals. One report runs at a time; every run sets what it relies on before it uses it.
namespace vesk::reports {

class HeldBlockFile;

struct ReportRunState {
    db::Recordset rsReportSetup;    // the setup's row of `Activity Report Setups`
    db::Recordset rsReportRows;     // the report's rows
    db::Recordset rsReportLines;    // `Report Text`, opened as a table for appending
    db::Recordset rsKeyRatioReport; // key ratio report only

    // Counters are 32 bits: a report over years of history runs past any 16-bit count.
    qint32 lngPageLine = 0;   // lines counted on the current page, the announced block included
    qint32 lngPageNumber = 0; // 0 before the first heading
    qint32 intPageLength = 0; // lines per page of the run
    qint32 lngCurrentItemNumber = 0;
    // The blocks announced and written but not yet on a page (see CheckPageBreak): the last one. A
    // run whose lines wait for its end (`holdToEnd`) keeps the blocks before it in a scratch file
    // (`waitingBlocks`), so that its memory does not grow with its report, and shows each line it holds
    // to `noticeHeldLine` as it is written.
    struct HeldBlock {
        qint32 lines = 0;
        qint32 needed = 0;
        QString rowFormat;
        QStringList texts;
    };
    std::vector<HeldBlock> heldBlocks;
    bool holdToEnd = false;
    std::shared_ptr<HeldBlockFile> waitingBlocks;
    std::function<void(const QString&)> noticeHeldLine;

    QString strReportLine;
    // The group being written; Null is a value of its own. No group is open before the first record.
    bool groupOpen = false;
    Value strGroupValue1;
    Value strGroupValue2;

    double dblGrandQty = 0;
    double dblClassQty = 0;
    double dblItemQty = 0;
    Currency curGrandValue;
    Currency curClassValue;
    Currency curItemValue;

    bool intClassStarted = false; // a class has begun: its change prints class totals
    bool intItemStarted = false;  // "Log Records": an item's lines stand whose totals are due

    // The date the page headings print.
    DateTime reportDate = DateTime::today();
    // Read from the setup once per run: the column format (`N13`), the spacing lines (`N10`), the unit.
    qint32 columnFormat = 0;
    qint32 spacing = 0;
    qint32 unitPosition = 0; // N16
    // The company's number formats.
    QString quantityFormat;
    QString moneyFormat;
    QString percentFormat;
};

// Closes the run's recordsets (the setup row, the key ratio rows, the report rows and the report
// lines, in this order), each on its own, passing over any failure; a recordset that is not open is
// skipped, so a second call does nothing.
void CloseReportRecordsets(ReportRunState& run);

} // namespace vesk::reports
