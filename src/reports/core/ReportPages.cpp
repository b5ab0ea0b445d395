/*
 * Lays out a text report as pages of rows in `Report Text`, with the page number, the lines used
 * and the held blocks kept in the run. BeginReportText comes first, then a heading; after that
 * CheckPageBreak opens each block and WriteReportLine fills it. A block is placed once its lines
 * are complete: when the next one is announced, or for a run that holds its lines to the end, when
 * PlaceReportLines reads it back from a temporary file. The last block is stored only by
 * PlaceReportLines, so a run must end with that call.
 */
#include "reports/core/ReportPages.h"

#include <QDataStream>
#include <QDir>
#include <QStringList>
#include <QTemporaryFile>

#include "platform/db/Database.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/RunOnLine.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TemporaryFolder.h"
#include "platform/runtime/WordLists.h"
#include "reports/core/ColumnFormatCatalogue.h"
#include "reports/core/EngineRowFormats.h"
#include "reports/core/ReportRunState.h"
#include "reports/core/RowFields.h"

namespace vesk::reports {

namespace {

// Values of the setup's N13 field that select column titles in activityTitles; a value not listed
// there gets the default quantity, unit cost and value titles.
constexpr qint32 profitFormat = 16;
constexpr qint32 profitByClassFormat = 17;
constexpr qint32 periodicLogFormat = 37;
constexpr qint32 perpetualLogFormat = 38;

const QString itemTitle = QStringLiteral("-------Item Name----------#--Units-----");

QStringList keyRatioTitles(const QString& rowFormat)
{
    if (rowFormat == u"Range Summary")
        return {QStringLiteral("--------Key Ratio Name-------#-------Numerator--Denominator---Key Ratio--")};
    if (rowFormat == u"Period Summaries")
        return {
            QStringLiteral("-----------Key Ratio Name------#--Period Type---Ratio Type---"),
            QStringLiteral("--------Period Range---------Numerator--Denominator---Key Ratio-----Change-----"
                           "Change%---")};
    if (rowFormat == u"Log Records")
        return {QStringLiteral("-----------Key Ratio Name------#---Ratio Type---"),
                QStringLiteral("------Posting Date-------Numerator--Denominator---Key Ratio---")};
    // An unknown row format adds no title line, so the heading is just the blank line, the title
    // and the rule.
    return {};
}

QStringList activityTitles(qint32 columnFormat, const QString& rowFormat)
{
    const bool dated = isDatedRowFormat(rowFormat);
    switch (columnFormat) {
    case profitFormat:
    case profitByClassFormat:
        return {itemTitle,
                dated
                    ? QStringLiteral(
                          "--Date--Type----Cost--------Price-------Profit-----Quantity----Ext. Profit--"
                          "% of Total-")
                    : QStringLiteral("----Cost--------Price-------Profit-----Quantity----Ext. Profit---% of "
                                     "Total--")};
    case periodicLogFormat:
    case perpetualLogFormat:
        return {itemTitle, QStringLiteral("--Date--Type---Orig Qty----Qty Chng-----SOH Qty-----Cost----Orig "
                                          "Val----Val Chg----SOH Val")};
    default:
        // The only case with a single title line: the date and type columns go between the item
        // and the amounts instead of opening a second line.
        return {itemTitle + (dated ? QStringLiteral("--Date--Type--") : QString()) +
                QStringLiteral("---Quantity, Unit Cost, Value----")};
    }
}

} // namespace

// The blocks of a run that holds its lines to its end, waiting in a temporary file in the order they
// were announced: each block's line counts and row format, then its lines in UTF-8, each after its
// length (-1 for a null text, which stays null). The file is removed with the run. Whatever does not
// reach the disk, at a block or when the last of them is read back, is a full disk: error 61.
class HeldBlockFile {
public:
    // The stream may be given the file before it is open, since nothing is written until open()
    // has succeeded. The file is declared before the stream and so outlives it on destruction.
    HeldBlockFile() { m_stream.setDevice(&m_file); }

    // Makes the file; answers what to tell the user when it cannot be made.
    std::optional<QString> open()
    {
        // An open file is kept as it is, so the early call through OpenHeldBlockFile and the call
        // for every added block share one file.
        if (m_file.isOpen())
            return std::nullopt;
        const QString folder = temporaryFolder();
        m_file.setFileTemplate(temporaryTemplate(QStringLiteral("vesk-report")));
        if (m_file.open())
            return std::nullopt;
        return QStringLiteral(
                   "Vesk cannot make the temporary file in which a profit report keeps its lines until its "
                   "percentages are known, in the folder for temporary files '%1' (%2).  Make that folder, "
                   "or one named instead of it in the TMPDIR environment variable, a folder that may be "
                   "written, then run the report again.")
            .arg(QDir::toNativeSeparators(folder), m_file.errorString());
    }

    void add(const ReportRunState::HeldBlock& block)
    {
        if (const std::optional<QString> refusal = open())
            throw RuntimeError(75, *refusal);
        // takeEach reads these fields back in exactly this order and with these types, so a change
        // here needs the same change there.
        m_stream << block.lines << block.needed << block.rowFormat << qint32(block.texts.size());
        for (const QString& text : block.texts) {
            const QByteArray bytes = text.toUtf8();
            // The length counts UTF-8 bytes, not characters: "Café" has 4 characters and is stored
            // with length 5.
            m_stream << (text.isNull() ? qint32(-1) : qint32(bytes.size()));
            m_stream.writeRawData(bytes.constData(), int(bytes.size()));
        }
        // One test after the whole block is enough, because a stream keeps its first error until
        // it is reset. The block is counted only once it has passed.
        if (m_stream.status() != QDataStream::Ok)
            throw RuntimeError(61, QStringLiteral("Disk full"));
        ++m_blocks;
    }

    // Hands the blocks to `use` one at a time, in the order they were added, and empties the file.
    void takeEach(const std::function<void(ReportRunState::HeldBlock&)>& use)
    {
        const qint64 blocks = m_blocks;
        // The count is cleared before any block is handed out, so a second call, or a call after
        // an error, does not place the same blocks twice.
        m_blocks = 0;
        if (blocks == 0)
            return;
        // The last blocks may still wait in the file's buffer: a disk that cannot take them is full.
        if (!m_file.flush())
            throw RuntimeError(61, QStringLiteral("Disk full"));
        if (!m_file.seek(0))
            throw RuntimeError(75, QStringLiteral("Path/File access error"));
        ReportRunState::HeldBlock block;
        QByteArray bytes;
        for (qint64 read = 0; read < blocks; ++read) {
            qint32 count = 0;
            m_stream >> block.lines >> block.needed >> block.rowFormat >> count;
            // The block is reused from one pass to the next, so the previous block's lines must go
            // before new ones are appended.
            block.texts.clear();
            bool whole = true;
            for (qint32 text = 0; text < count && whole && m_stream.status() == QDataStream::Ok; ++text) {
                qint32 size = 0;
                m_stream >> size;
                if (size < 0) {
                    block.texts << QString();
                    continue;
                }
                bytes.resize(size);
                whole = m_stream.readRawData(bytes.data(), size) == size;
                // An empty line is given back as an empty text that is not null, which keeps it
                // distinct from the null text marked by -1.
                block.texts << (size == 0 ? QStringLiteral("") : QString::fromUtf8(bytes));
            }
            if (!whole || m_stream.status() != QDataStream::Ok)
                throw RuntimeError(75, QStringLiteral("Path/File access error"));
            use(block);
        }
        // Blocks added after this are written from the start of the file again, where the next
        // reading begins.
        m_file.resize(0);
        m_file.seek(0);
    }

private:
    QTemporaryFile m_file;
    QDataStream m_stream;
    qint64 m_blocks = 0;
};

void BeginReportText(ReportRunState& run, db::Database& company, qint32 linesPerPage)
{
    company.execute(QStringLiteral("DELETE * FROM [Report Text]"));
    run.rsReportLines = company.openRecordset(QStringLiteral("Report Text"), db::RecordsetType::Table);
    run.lngPageNumber = 0;
    run.lngPageLine = 0;
    run.intPageLength = linesPerPage;
    run.heldBlocks.clear();
    // This lets go of the temporary file of an earlier run, so OpenHeldBlockFile has to be called
    // after BeginReportText and not before it.
    run.waitingBlocks.reset();
}

namespace {

// Stores the row without touching the page's line count; the callers keep that count themselves.
void storeRow(ReportRunState& run, const QString& row)
{
    run.rsReportLines.addNew();
    run.rsReportLines.setValue(u"Line", Value(row));
    run.rsReportLines.update();
}

// Stores a line's rows; answers how many it took.
qint32 storeLine(ReportRunState& run, const QString& text)
{
    const QStringList rows = runOnRows(text, reportLineWidth);
    for (const QString& row : rows)
        storeRow(run, row);
    return qint32(rows.size());
}

// Completes the block's lines, splits them into rows, chooses the page and only then stores the
// rows. The page advances by the announced line count plus the extra rows, not by the number of
// lines written, so a block must receive as many lines as were announced or later page breaks
// shift.
void placeBlock(ReportRunState& run, ReportRunState::HeldBlock& block,
                const std::function<void(QString&)>& complete)
{
    // Completion comes before the split because a filled-in line may be wider and take more rows.
    if (complete) {
        for (QString& text : block.texts)
            complete(text);
    }
    QStringList rows;
    for (const QString& text : block.texts)
        rows += runOnRows(text, reportLineWidth);
    // The rows of the lines that ran on, besides the lines the block announced.
    const qint32 more = qint32(rows.size() - block.texts.size());
    // With a page length of 60, a block of 3 lines needing 5, and one line running on to a second
    // row, 6 free lines are required. At 56 lines used only 4 are left, so 4 fillers and a heading
    // follow; at 54 the block stays and the count becomes 58.
    if (run.intPageLength - run.lngPageLine < block.needed + more) {
        // After an overfull page the count is already past the page length, so no filler is
        // written and the heading follows directly.
        for (; run.lngPageLine < run.intPageLength; ++run.lngPageLine)
            storeRow(run, QStringLiteral(" "));
        PrintPageHeading(run, block.lines + more, block.rowFormat);
    } else {
        run.lngPageLine += block.lines + more;
    }
    for (const QString& row : rows)
        storeRow(run, row);
}

} // namespace

QString itemsPrintedText(qint64 count)
{
    return countOf(count, QStringLiteral("item"), QStringLiteral("items")) + QStringLiteral(" printed.");
}

void WriteReportLine(ReportRunState& run, const QString& strText)
{
    // With no block held the line goes straight to the table and the page count is left alone,
    // since the caller has already counted it.
    if (run.heldBlocks.empty()) {
        storeLine(run, strText);
        return;
    }
    run.heldBlocks.back().texts << strText;
    if (run.holdToEnd && run.noticeHeldLine)
        run.noticeHeldLine(strText);
}

void CheckPageBreak(ReportRunState& run, qint32 intLines, qint32 intLinesNeeded, const QString& strRowFormat)
{
    // An ordinary run places the previous block now and so holds one block at a time. A run that
    // holds to the end moves it to the file instead, because its lines cannot be completed yet.
    if (!run.holdToEnd) {
        PlaceReportLines(run);
    } else if (!run.heldBlocks.empty()) {
        if (!run.waitingBlocks)
            run.waitingBlocks = std::make_shared<HeldBlockFile>();
        for (const ReportRunState::HeldBlock& block : run.heldBlocks)
            run.waitingBlocks->add(block);
        run.heldBlocks.clear();
    }
    run.heldBlocks.push_back({intLines, intLinesNeeded, strRowFormat, {}});
}

std::optional<QString> OpenHeldBlockFile(ReportRunState& run)
{
    if (!run.waitingBlocks)
        run.waitingBlocks = std::make_shared<HeldBlockFile>();
    // A failure is returned here as a message for the user, while the same failure met later in
    // add() is thrown as error 75.
    return run.waitingBlocks->open();
}

void PlaceReportLines(ReportRunState& run, const std::function<void(QString&)>& complete)
{
    std::vector<ReportRunState::HeldBlock> blocks;
    // The swap empties the run's list before anything is stored, so lines written after this call
    // are stored at once until another block is announced.
    blocks.swap(run.heldBlocks);
    // The blocks in the file were announced before the one still in memory, so they are placed
    // first to keep the order of the report.
    if (run.waitingBlocks)
        run.waitingBlocks->takeEach(
            [&](ReportRunState::HeldBlock& block) { placeBlock(run, block, complete); });
    for (ReportRunState::HeldBlock& block : blocks)
        placeBlock(run, block, complete);
}

void PrintPageHeading(ReportRunState& run, qint32 intLines, const QString& strRowFormat)
{
    // Raised before the title is built, so the first heading after BeginReportText reads "Page 1".
    ++run.lngPageNumber;
    const qint32 columnFormat = wholeNumberIn(run.rsReportSetup, u"N13");
    QStringList lines{QString(reportLineWidth, u' '),
                      textIn(run.rsReportSetup, u"Setup") + QStringLiteral(", ") +
                          vb::Format(Value(run.reportDate), u"m/d/yy") + QStringLiteral(", Page ") +
                          QString::number(run.lngPageNumber)};
    lines += columnFormat == keyRatioFormat ? keyRatioTitles(strRowFormat)
                                            : activityTitles(columnFormat, strRowFormat);
    lines << QString(reportLineWidth, u'-');
    qint32 rows = 0;
    for (const QString& line : lines)
        rows += storeLine(run, line);
    // The count is set, not added to, because a heading starts a new page. The block's lines are
    // included before they are stored: a "Range Summary" key ratio heading whose title fits one
    // row takes 4 rows, and with a block of 3 lines the page stands at 7.
    run.lngPageLine = rows + intLines;
}

} // namespace vesk::reports
