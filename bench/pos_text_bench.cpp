// Reading point-of-sale text files through the universal file's reader: a file of 1,000,000 sales, and a
// file of two sales with 320,000 lines of NUL bytes between them (a file written when the computer
// stopped), each into a sink that keeps the rows, beside a raw reading in plain Qt doing the reader's
// whole work: the file read whole and decoded to text, its NUL bytes dropped, split into a list of its
// lines (CR LF, CR or LF ending each), lines of nothing but blanks passed over, and every field of each
// other line taken from its columns: the date, register, record type and record number as texts without
// their blanks, the quantity and the value as numbers (a blank one 0), the value as money.
// Run: build/bench/pos_text_bench --benchmark_filter=Universal (and =NulLines), one benchmark a process:
// peak_kb is the process's peak memory after the reader's runs, before the raw side runs. same_result
// says whether both sides read the same rows, every one compared: sides that differ end the run with an
// error.

#include <algorithm>
#include <chrono>
#include <vector>

#include <benchmark/benchmark.h>

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

#include "BenchSize.h"
#include "PeakMemory.h"
#include "platform/runtime/Progress.h"
#include "posimport/FixedColumnReaders.h"
#include "posimport/PosReaders.h"

namespace {

using namespace vesk;

// A row as both sides compare it: every field the reader gives, and its line.
struct Row {
    QString date;
    QString posNumber;
    QString recordType;
    QString recordNumber;
    double quantity = 0;
    qint64 price = 0;
    qint64 value = 0;
    qsizetype line = 0;

    bool operator==(const Row&) const = default;
};

class KeptRows final : public posimport::RowSink {
public:
    void setMatchingFlags(const posimport::MatchingFlags&) override {}
    void append(const posimport::PosImportRow& row) override
    {
        rows.push_back({.date = row.date,
                        .posNumber = row.posNumber,
                        .recordType = row.recordType,
                        .recordNumber = row.recordNumber,
                        .quantity = row.quantity.toDouble(),
                        .price = row.price.toCurrency().raw(),
                        .value = row.value.toCurrency().raw(),
                        .line = row.place.number});
    }
    void passOver(const QString&, qsizetype) override {}
    void passOverUnreadSale(const QString&, const posimport::QuotedLines&) override {}
    void readOverLines(const QString&, const posimport::QuotedLines&) override {}
    void readWithoutLineEnd(const QString&, qsizetype) override {}
    void tellTextNotes(const QString&, const posimport::TextFileNotes&) override {}
    std::vector<Row> rows;
};

// A universal sales line of 126 characters.
QByteArray universalLine(int sale)
{
    QByteArray line(126, ' ');
    line.replace(11, 4, "2012");
    line.replace(16, 5, "03/15");
    line.replace(32, 4, "   7");
    const QByteArray number = QByteArray::number(101 + sale % 2000);
    line.replace(55, number.size(), number);
    const QByteArray quantity = QByteArray::number(1 + sale % 4).rightJustified(10, ' ');
    line.replace(105, 10, quantity);
    const QByteArray value = QByteArray::number(5 * (1 + sale % 4)).append(".00").rightJustified(10, ' ');
    line.replace(116, 10, value);
    return line;
}

// The folder of the files, each written line by line when a benchmark first asks for it, so that no
// copy of a file in memory counts in the reader's peak.
struct Files {
    QTemporaryDir dir;
    QString folder = dir.path() + u'/';

    // The universal file of 1,000,000 sales, UnivFile.ONE.
    void writeSales() const
    {
        write(QStringLiteral("UnivFile.ONE"), [](QFile& file) {
            const int sales = bench::sized(1000000, 1000);
            for (int sale = 0; sale < sales; ++sale)
                file.write(universalLine(sale) + "\r\n");
        });
    }

    // Two sales with 320,000 lines of NUL bytes between them, UnivFile.NUL.
    void writeNulLines() const
    {
        write(QStringLiteral("UnivFile.NUL"), [](QFile& file) {
            file.write(universalLine(0) + "\r\n");
            const int lines = bench::sized(320000, 320);
            const QByteArray nuls = QByteArray(8, '\0') + "\r\n";
            for (int line = 0; line < lines; ++line)
                file.write(nuls);
            file.write(universalLine(1) + "\r\n");
        });
    }

    template <class WriteLines> void write(const QString& name, WriteLines writeLines) const
    {
        QFile file(folder + name);
        if (!file.open(QIODevice::WriteOnly))
            std::abort();
        writeLines(file);
    }
};

Files& files()
{
    static Files instance;
    return instance;
}

std::vector<Row> readerRows(const QString& extension)
{
    posimport::PosLink link;
    link.module = QStringLiteral("Korvane Universal File");
    link.settings[0] = extension;
    const posimport::PosImportOptions options;
    SilentProgress progress;
    const posimport::AccessTableOpener opener;
    KeptRows sink;
    posimport::ReadKorvaneUniversalFile({.link = link,
                                         .folder = files().folder,
                                         .options = options,
                                         .progress = progress,
                                         .openAccessTable = opener},
                                        sink);
    return std::move(sink.rows);
}

// A figure of a line's columns as money, in ten-thousandths, as the reader keeps it.
qint64 money(double amount)
{
    return qRound64(amount * 10000);
}

// The raw side, in plain Qt: the file read and decoded, its NUL bytes dropped, split into its lines
// (CR LF, CR or LF), blank lines passed over, and every field of each other line taken from its columns.
std::vector<Row> rawRows(const QString& extension)
{
    QFile file(files().folder + QStringLiteral("UnivFile.") + extension);
    if (!file.open(QIODevice::ReadOnly))
        std::abort();
    QString text = QString::fromLatin1(file.readAll());
    text.remove(QChar(u'\0'));
    QStringList lines;
    qsizetype begin = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text[at] != u'\r' && text[at] != u'\n')
            continue;
        lines.append(text.mid(begin, at - begin));
        if (text[at] == u'\r' && at + 1 < text.size() && text[at + 1] == u'\n')
            ++at;
        begin = at + 1;
    }
    lines.append(text.mid(begin));
    std::vector<Row> rows;
    for (qsizetype at = 0; at < lines.size(); ++at) {
        const QString& line = lines[at];
        if (line.trimmed().isEmpty())
            continue;
        rows.push_back({.date = line.mid(16, 5) + u'/' + line.mid(11, 4),
                        .posNumber = line.mid(32, 4).trimmed(),
                        .recordType = line.mid(44, 10).trimmed(),
                        .recordNumber = line.mid(55, 10).trimmed(),
                        .quantity = line.mid(105, 10).trimmed().toDouble(),
                        .price = 0,
                        .value = money(line.mid(116, 10).trimmed().toDouble()),
                        .line = at + 1});
    }
    return rows;
}

void readFile(benchmark::State& state, const QString& extension)
{
    std::vector<Row> rows;
    for (auto _ : state) {
        // The rows of the reading before are let go first, so that the peak is one reading's.
        std::vector<Row>().swap(rows);
        rows = readerRows(extension);
    }
    state.counters["peak_kb"] = double(peakKilobytes());
    double raw = 1e300;
    std::vector<Row> raws;
    for (int run = 0; run < 3; ++run) {
        const auto start = std::chrono::steady_clock::now();
        raws = rawRows(extension);
        raw = std::min(
            raw, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["raw_ms"] = raw;
    state.counters["rows"] = double(rows.size());
    state.counters["same_result"] = rows == raws;
    if (rows != raws)
        state.SkipWithError("the reader and the raw reading read different rows");
}

void ReadUniversalFile(benchmark::State& state)
{
    files().writeSales();
    readFile(state, QStringLiteral("ONE"));
}
BENCHMARK(ReadUniversalFile)->Unit(benchmark::kMillisecond)->Iterations(3);

void ReadNulLines(benchmark::State& state)
{
    files().writeNulLines();
    readFile(state, QStringLiteral("NUL"));
}
BENCHMARK(ReadNulLines)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
