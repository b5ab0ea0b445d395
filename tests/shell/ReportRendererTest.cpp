/*
 * Runs reports through the viewer and reads the result back as document blocks, laid-out pages,
 * preview state, export files and a printed PDF. A report is made in one of two ways, from lines
 * stored in the database or from a table built row by row, and both fill the document held by the
 * viewer's control. The fixture gives each test a new temporary folder, sample database and
 * session. An export file has to be chosen before the report is finished, because finishing writes
 * the file and drops the choice. Answers to dialogs and messages are likewise queued before the
 * call that opens them.
 */
#include "shell/ReportRenderer.h"

#include <functional>
#include <optional>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include "platform/runtime/DateText.h"
#include "platform/runtime/DateTime.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ReportControl.h"
#include "platform/ui/ReportDocument.h"
#include "platform/ui/ReportExport.h"
#include "platform/ui/ReportLayout.h"
#include "platform/ui/Twips.h"
#include "platform/ui/harness/WindowTest.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/Session.h"
#include "shell/frmReportViewer.h"

namespace {

using namespace vesk;
using namespace vesk::shell;
using ui::testing::CallKind;

// The exact filter text expected in the save dialog: description and pattern in turn, each
// followed by a bar, the last one included.
const QString exportFilter = QStringLiteral("HTML (*.htm)|*.htm|RTF (*.rtf)|*.rtf|");

// Golden files beside this source; VESK_UPDATE_GOLDEN=1 rewrites them from the current output.
QString goldenPath(const QString& name)
{
    // The macro has to expand to a string literal, because it is joined to the next literal at
    // compile time.
    return QStringLiteral(VESK_TESTS_DIR "/shell/data/") + name;
}

// Today's date is the one part of a report that changes from run to run.
QString withoutToday(QString text)
{
    // The parameter is a copy, so replacing inside it leaves the caller's text alone. Each
    // occurrence of the date is replaced.
    return text.replace(shortDateText(DateTime::today()), QStringLiteral("TODAY"));
}

// A failed ASSERT leaves this function only; the calling test goes on to its next file. When the
// golden files are being rewritten nothing is compared, so such a run says nothing about whether
// the output is right.
void expectGolden(const QString& actual, const QString& name)
{
    QFile file(goldenPath(name));
    // Tests only that the variable exists, so setting it to 0 also rewrites the files.
    if (qEnvironmentVariableIsSet("VESK_UPDATE_GOLDEN")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(actual.toUtf8());
        return;
    }
    // Opened without the text flag, so line endings count in the comparison and a golden file must
    // keep the ones the export writes.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_EQ(actual, QString::fromUtf8(file.readAll())) << name.toStdString();
}

// Gives an empty string for a file that cannot be opened, so an export that was not written shows
// up as a failed text check in the caller.
QString fileText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// Keeps the order of the blocks and passes over tables, so a test can compare the whole run of
// text lines at once.
std::vector<QString> paragraphTexts(const ui::ReportDocument& document)
{
    std::vector<QString> texts;
    for (const ui::ReportBlock& block : document.blocks())
        if (const auto* paragraph = std::get_if<ui::ReportParagraph>(&block))
            texts.push_back(paragraph->text);
    return texts;
}

// The preview window over a sample company with its standard lines per page (61 and 72).
class ReportRendererTest : public ui::testing::WindowTest {
protected:
    // The folder has to exist before the database is built in it, and the scope is opened last,
    // over a company that is already filled in. EXPECT is used because ASSERT returns from its
    // function, which a constructor does not allow.
    ReportRendererTest()
    {
        EXPECT_TRUE(dir.isValid());
        company.dbCompany = buildSampleCompany(dir.filePath(QStringLiteral("vesk.mdb")));
        company.strCompanyName = QStringLiteral("Vesk Demo Company");
        SetNumberFormats(company.formats, 1, 2, 1, 4, 4, Value(qint16(0)));
        scope.emplace(company);
    }

    // Replaces whatever an earlier call stored; an empty list leaves the table empty. Lines go in
    // one by one because their order is the order in which they print, and as parameters so that
    // quotes, braces and blanks need no escaping.
    void writeReportText(const QStringList& lines)
    {
        company.dbCompany.execute(QStringLiteral("DELETE * FROM [Report Text]"));
        for (const QString& line : lines)
            company.dbCompany.execute(QStringLiteral("INSERT INTO [Report Text] (Line) VALUES (?)"),
                                      {Value(line)}, db::OnRowError::Fail);
    }

    static QStringList numberedLines(int count)
    {
        QStringList lines;
        for (int line = 1; line <= count; ++line)
            lines << QStringLiteral("Line %1").arg(line, 4);
        return lines;
    }

    // Looked up on each call instead of being kept in the fixture, because some tests unload the
    // viewer and show it again.
    ui::ReportControl& control() { return frmReportViewer::instance().reportControl(); }
    ui::ReportDocument& document() { return control().document(); }

    // A listing as the file listings build one: header, a shaded heading row, shaded body rows.
    void buildTableReport(int rows)
    {
        qint32 shade1 = 0;
        qint32 shade2 = 0;
        qint32 white = 0;
        // Fills in the three colours, which start at 0 and are needed by the heading and the row
        // shading below.
        SetReportStyles(shade1, shade2, white);
        // Printed before the table is started, so the header is a block of its own and the first
        // one in the document.
        PrintReportHeader(QStringLiteral("Item File Listing"), QStringLiteral("All Items"));
        ui::ReportDocument& report = document();
        const QString format = QStringLiteral("<3in|^.75in|>2.75in");
        report.startTable();
        report.addTable(format, QStringLiteral("Item|Unit|Cost\rPer Unit"), {}, ui::colorFromValue(shade1));
        for (int row = 1; row <= rows; ++row) {
            // Row 3 gives "Item 3 & Co|Lb|$3.50": the first arg fills %1, the second %2, and ".50"
            // is plain text. The ampersand makes the HTML export show its escaping.
            report.addTable(format, {}, QStringLiteral("Item %1 & Co|Lb|$%2.50").arg(row).arg(row));
            ShadeTableRow(qint16(row), 3, white, shade2);
        }
        // Closes the table but not the document. The caller still has to call endDocument, and can
        // set an export file before doing so.
        report.endTable();
    }

    // Members are destroyed in reverse order: the scope goes first, then the company with its
    // database, and the folder is removed last. Moving dir below company would delete the folder
    // while the database in it is still held.
    QTemporaryDir dir;
    Session company;
    // Optional so that it can be opened in the constructor's body, after the company has been
    // filled in.
    std::optional<SessionScope> scope;
};

TEST_F(ReportRendererTest, TextReportsPageAtTheCompanysLinesPerPage)
{
    struct Case {
        const char* title;
        int lines;
        int pages;
        int firstPageLines;
    };
    // The page count is the number of lines divided by the lines per page, rounded up. At 61
    // lines, 150 make pages of 61, 61 and 28; at 72 they make 72, 72 and 6. The counts 122 and 144
    // fill two pages exactly and must not add an empty third.
    const Case cases[] = {
        {"Recipe Costing Report", 150, 3, 61}, {"Recipe Costing Report", 122, 2, 61},
        {"Item File Listing", 150, 3, 72},     {"Item File Listing", 144, 2, 72},
        {"Item File Listing", 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.lines));
        writeReportText(numberedLines(c.lines));
        ShowReportText(QStringLiteral("Print Options"), QString::fromLatin1(c.title));
        EXPECT_EQ(document().pageCount(), c.pages);
        EXPECT_EQ(control().pageCount(), c.pages); // the preview shows the same pages
        // Each text line is one item in the layout, so the items on the first page count its
        // lines.
        EXPECT_EQ(int(document().layout().pages().front().items.size()), c.firstPageLines);
        EXPECT_TRUE(document().footer().isEmpty()); // the text road prints no footer
    }
}

TEST_F(ReportRendererTest, TheTitleChoosesTheFixedPitchStyle)
{
    struct Case {
        const char* title;
        const char* style;
        double size;
        int linesPerPage;
    };
    // The match is case-sensitive and needs more than a beginning: "recipe costing report" and
    // "Recip" both fall to the narrower style, as does an empty title. "Item File Listing" shows
    // that containing "List" is not enough either.
    const Case cases[] = {
        {"Recipe Costing Report", "55 Wide", 10, 61},
        {"List Printing", "55 Wide", 10, 61},
        {"Key Ratio Setup Listing", "55 Wide", 10, 61},
        {"recipe costing report", "90 Wide", 8, 72},
        {"Item File Listing", "90 Wide", 8, 72},
        {"Recip", "90 Wide", 8, 72},
        {"", "90 Wide", 8, 72},
    };
    writeReportText({QStringLiteral("A line")});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        ShowReportText({}, QString::fromLatin1(c.title));
        // One stored line makes one paragraph. The check stops the test before front() is called
        // on an empty list.
        ASSERT_EQ(document().blocks().size(), 1u);
        const auto& paragraph = std::get<ui::ReportParagraph>(document().blocks().front());
        EXPECT_EQ(paragraph.styleName, QString::fromLatin1(c.style));
        EXPECT_EQ(paragraph.style.fontName, QStringLiteral("Courier New"));
        EXPECT_EQ(paragraph.style.fontSize, c.size);
        EXPECT_EQ(paragraph.style.linesPerPage, c.linesPerPage);
    }
    // Whatever is installed in its place, the fixed-width lines print in a fixed-pitch font.
    EXPECT_TRUE(QFontDatabase::isFixedPitch(ui::installedFamily(QStringLiteral("Courier New"))));
}

TEST_F(ReportRendererTest, LinesComeInTheOrderWrittenWithTheirBlanks)
{
    // Neither sorted nor trimmed: a fixed-width report's columns are made of its blanks.
    const QStringList lines{QStringLiteral("  Zucchini        12.50  "), QStringLiteral("Apples"),
                            QStringLiteral("      "), QStringLiteral("  Mangoes  {\\} & <b>"), QString()};
    writeReportText(lines);
    // Deleting the second line and adding it again moves it to the end, which tells the order of
    // writing apart from the alphabet and from the row's former place.
    company.dbCompany.execute(QStringLiteral("DELETE * FROM [Report Text] WHERE Line = 'Apples'"));
    company.dbCompany.execute(QStringLiteral("INSERT INTO [Report Text] (Line) VALUES ('Apples')"));

    ShowReportText({}, QStringLiteral("Item File Listing"));

    // The line of six blanks and the empty last line each keep a paragraph of their own; dropping
    // either would shift the lines below it on the printed page.
    EXPECT_EQ(paragraphTexts(document()),
              (std::vector<QString>{lines[0], lines[2], lines[3], lines[4], lines[1]}));
}

// With no stored lines the text report falls back to a table of one cell, without heading, in a
// single column of 6.5 inches. The cell has the same colour that SetReportStyles gives as its
// first shade.
TEST_F(ReportRendererTest, AnEmptyReportIsOnePageSayingSo)
{
    writeReportText({});
    ShowReportText(QStringLiteral("Print Options"), QStringLiteral("Item File Listing"));

    EXPECT_EQ(document().pageCount(), 1);
    ASSERT_EQ(document().blocks().size(), 1u);
    const auto& table = std::get<ui::ReportTable>(document().blocks().front());
    ASSERT_EQ(table.columns.size(), 1u);
    EXPECT_EQ(table.columns[0].width, 6.5);
    EXPECT_EQ(table.columns[0].alignment, ui::Alignment::Left);
    EXPECT_FALSE(table.heading);
    ASSERT_EQ(table.body.size(), 1u);
    EXPECT_EQ(table.body[0][0].text, QStringLiteral("(No records in the selected range.)"));
    EXPECT_EQ(table.body[0][0].backColor, QColor(191, 194, 255));

    // Shown in front of the other windows.
    EXPECT_TRUE(frmReportViewer::instance().isVisible());
    EXPECT_EQ(workspace().activeSubWindow(), frmReportViewer::instance().subWindow());
    EXPECT_EQ(frmReportViewer::instance().windowTitle(), QStringLiteral("Vesk Report Viewer"));
}

TEST_F(ReportRendererTest, StylesAndShadesOfTheTableRoad)
{
    qint32 shade1 = 0;
    qint32 shade2 = 0;
    qint32 white = 0;
    SetReportStyles(shade1, shade2, white);
    EXPECT_EQ(ui::colorFromValue(shade1), QColor(191, 194, 255));
    EXPECT_EQ(ui::colorFromValue(shade2), QColor(225, 232, 255));
    EXPECT_EQ(ui::colorFromValue(white), QColor(255, 255, 255));
    // Colours are packed with red in the low byte, then green, then blue: 191 + 49664 + 16711680 =
    // 16761535. Swapping red and blue would still give a valid colour, but the wrong one.
    EXPECT_EQ(shade1, 191 + 194 * 256 + 255 * 65536);
    EXPECT_EQ(document().currentStyleName(), QStringLiteral("Normal"));
    EXPECT_EQ(document().style(QStringLiteral("Normal")),
              (ui::ReportStyle{QStringLiteral("Tahoma"), 10, false, 2, 2, 0}));

    document().startTable();
    // Bars separate cells and semicolons separate rows, so this one call adds three body rows of
    // two cells.
    document().addTable(QStringLiteral("<1in|>1in"), QStringLiteral("A|B"), QStringLiteral("1|2;3|4;5|6"));
    for (qint16 row = 1; row <= 3; ++row)
        ShadeTableRow(row, 2, white, shade2);
    // Odd rows are white and even rows shaded. Body rows count from 1, hence the row - 1 when
    // looking up the expected colour.
    const QColor expected[] = {Qt::white, QColor(225, 232, 255), Qt::white};
    for (int row = 1; row <= 3; ++row)
        for (int column = 1; column <= 2; ++column)
            EXPECT_EQ(document().cell(row, column).backColor, expected[row - 1]) << row << ',' << column;
    // Row 0 is the heading. No heading colour was passed to addTable and the shading loop starts
    // at row 1, so its colour stays unset.
    EXPECT_FALSE(document().cell(0, 1).backColor);
}

TEST_F(ReportRendererTest, TableFormatsHeadingsAndBodies)
{
    struct Case {
        const char* format;
        std::vector<ui::ReportColumn> columns;
    };
    // The sign before a width sets the alignment: < left, ^ centre, > right, and none means left.
    // Widths come out in inches: 2.54cm, 1440 without a unit (twips) and 72pt are each 1 inch. A
    // bar at the end adds no empty column.
    const Case cases[] = {
        {"<3in|^.75in|>3in",
         {{3, ui::Alignment::Left}, {0.75, ui::Alignment::Centre}, {3, ui::Alignment::Right}}},
        {"<6.5in", {{6.5, ui::Alignment::Left}}},
        {"2.54cm|>1440|^72pt|",
         {{1, ui::Alignment::Left}, {1, ui::Alignment::Right}, {1, ui::Alignment::Centre}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        const std::vector<ui::ReportColumn> columns = ui::parseTableFormat(QString::fromLatin1(c.format));
        ASSERT_EQ(columns.size(), c.columns.size());
        for (std::size_t i = 0; i < columns.size(); ++i) {
            EXPECT_DOUBLE_EQ(columns[i].width, c.columns[i].width);
            EXPECT_EQ(columns[i].alignment, c.columns[i].alignment);
        }
    }
    // The failure line is reached only if nothing is thrown; an error of another type than
    // RuntimeError escapes the catch and fails the test too.
    try {
        ui::parseTableFormat(QStringLiteral("<wide"));
        ADD_FAILURE() << "a width that is no number was accepted";
    } catch (const RuntimeError& error) {
        EXPECT_EQ(error.number(), errors::InvalidProcedureCall);
    }

    ui::ReportDocument report;
    // The format decides the number of cells in a row. "Flour|0.40|extra" loses its third cell,
    // and "Salt" gets an empty second one. A carriage return in the heading becomes a line break
    // inside the cell.
    report.addTable(QStringLiteral("<1in|>1in"), QStringLiteral("Item|Cost\rPer Unit"),
                    QStringLiteral("Butter|2.50;Flour|0.40|extra;Salt"));
    const auto& table = std::get<ui::ReportTable>(report.blocks().front());
    EXPECT_EQ(table.heading->at(1).text, QStringLiteral("Cost\nPer Unit"));
    ASSERT_EQ(table.body.size(), 3u);
    EXPECT_EQ(table.body[1][1].text, QStringLiteral("0.40"));
    EXPECT_EQ(table.body[1].size(), 2u);
    EXPECT_EQ(table.body[2][1].text, QString());
}

TEST_F(ReportRendererTest, TableReportsCarryTheHeaderAndAPageFooter)
{
    // Enough rows to run past one page, which the checks on repeated headings need.
    buildTableReport(120);
    document().endDocument();

    const ui::ReportDocument& report = document();
    // The header is itself a table without borders: title and date in its first row, the company
    // name centred in the second row's middle column.
    const auto& header = std::get<ui::ReportTable>(report.blocks().front());
    EXPECT_FALSE(header.borders);
    EXPECT_EQ(header.body[0][0].text, QStringLiteral("Item File Listing"));
    EXPECT_EQ(header.body[0][0].fontSize, 14);
    EXPECT_EQ(header.body[0][0].bold, true);
    EXPECT_EQ(header.body[0][1].text, shortDateText(DateTime::today()));
    EXPECT_EQ(header.body[1][1].text, QStringLiteral("Vesk Demo Company"));
    EXPECT_EQ(header.body[1][1].alignment, ui::Alignment::Centre);

    ASSERT_GE(report.pageCount(), 2);
    // Pages are numbered from 1 for the footer but held from index 0 in the layout, hence the page
    // - 1 below. Footer part 0 holds the title and part 2 the page number, which the HTML export
    // puts in its right-hand cell.
    for (int page = 1; page <= report.pageCount(); ++page) {
        SCOPED_TRACE(page);
        EXPECT_EQ(report.footerPart(0, page), QStringLiteral("Item File Listing"));
        EXPECT_EQ(report.footerPart(2, page), QStringLiteral("Page %1").arg(page));
        // Each page the listing continues on starts with its heading row again.
        if (page > 1) {
            const ui::PageItem& first = report.layout().pages()[std::size_t(page - 1)].items.front();
            EXPECT_EQ(first.row, 0);
            EXPECT_TRUE(first.repeatedHeading);
        }
    }
    const QString html = ui::reportToHtml(report);
    EXPECT_TRUE(html.contains(QStringLiteral("<td class=\"right\">Page 2</td>")));
    EXPECT_EQ(html.count(QStringLiteral("<div class=\"page\">")), report.pageCount());
}

TEST_F(ReportRendererTest, ChooseExportFileDecidesByTheExtension)
{
    struct Case {
        const char* name;
        std::optional<QString> answer;
        std::optional<ui::ExportFormat> format;
        bool refused;
    };
    const QString folder = dir.path();
    // Only the end of the file name decides, in capitals or not: "/old.rtf/report.htm" is HTML
    // despite its folder, and "report.htm.txt" is refused despite the htm inside. An answer of
    // nullopt stands for a cancelled dialog, which clears the choice without a message.
    const Case cases[] = {
        {"capitals", folder + QStringLiteral("/REPORT.RTF"), ui::ExportFormat::Rtf, false},
        {"htm", folder + QStringLiteral("/report.htm"), ui::ExportFormat::Html, false},
        {"html", folder + QStringLiteral("/report.Html"), ui::ExportFormat::Html, false},
        {"rtf folder", folder + QStringLiteral("/old.rtf/report.htm"), ui::ExportFormat::Html, false},
        {"text", folder + QStringLiteral("/report.txt"), std::nullopt, true},
        {"htm inside", folder + QStringLiteral("/report.htm.txt"), std::nullopt, true},
        {"cancel", std::nullopt, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Has to empty the message list as well, since two refused cases follow each other and
        // each expects exactly one message.
        ui.clearCalls();
        // A file left from before, so that the refused and cancelled cases prove that the old
        // choice is dropped and not merely that none was made.
        control().setExportFile(QStringLiteral("/earlier/choice.htm"));
        ui.answerFile(c.answer);
        // Queued only where a message is expected; the refusal opens its box inside
        // ChooseExportFile and needs the answer by then.
        if (c.refused)
            ui.answerMessage(ui::Answer::OK);

        ChooseExportFile();

        ASSERT_FALSE(ui.calls().empty());
        EXPECT_EQ(ui.calls().front().kind, CallKind::FileSave);
        EXPECT_EQ(ui.calls().front().text, exportFilter);
        EXPECT_EQ(control().exportFile(), c.format ? *c.answer : QString());
        if (c.format) {
            EXPECT_EQ(control().exportFormat(), *c.format);
        }
        ASSERT_EQ(ui.messages().size(), c.refused ? 1u : 0u);
        if (c.refused) {
            EXPECT_EQ(
                ui.messages().front(),
                (ui::Message{QStringLiteral("Invalide Output File"),
                             QStringLiteral("No HTML or RTF file was selected for output.  Name a valid "
                                            "output file or choose another output type."),
                             ui::Icon::Critical, ui::Buttons::OK}));
        }
    }
}

TEST_F(ReportRendererTest, AnExportIsWrittenByTheNextReportOnly)
{
    const QString path = dir.filePath(QStringLiteral("listing.rtf"));
    ui.answerFile(path);
    ChooseExportFile();
    writeReportText({QStringLiteral("First report")});
    ShowReportText({}, QStringLiteral("Item File Listing"));

    EXPECT_TRUE(fileText(path).startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(fileText(path).contains(QStringLiteral("First report")));
    EXPECT_TRUE(control().exportFile().isEmpty());

    // Removed so that a file at this path after the second report could come only from that
    // report.
    ASSERT_TRUE(QFile::remove(path));
    writeReportText({QStringLiteral("Second report")});
    ShowReportText({}, QStringLiteral("Item File Listing"));
    EXPECT_FALSE(QFile::exists(path));
}

// A run's export file is the run's: a run to the screen writes no file left pending by an earlier one,
// and however a run ends (its report written, ended without one, an error thrown through it) the next
// report in the viewer writes no file.
TEST_F(ReportRendererTest, ARunsExportFileIsNotLeftPendingForTheNextReport)
{
    struct Case {
        const char* name;
        bool toFile;
        // What the run does once its file is chosen.
        std::function<void()> run;
        bool written;
    };
    const QString path = dir.filePath(QStringLiteral("run.htm"));
    // Shared by the file and screen cases, so that the two differ only in how the run was started.
    const auto report = [this] {
        writeReportText({QStringLiteral("This run")});
        ShowReportText({}, QStringLiteral("Item File Listing"));
    };
    const Case cases[] = {
        {"file, report made", true, report, true},
        {"file, run ended without a report", true, [] {}, false},
        {"file, error in the run", true,
         [] { throw RuntimeError(3021, QStringLiteral("No current record.")); }, false},
        {"screen, a file pending from before", false, report, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path);
        // A file case starts with nothing pending and gets its path from the queued dialog answer.
        // The screen case starts with the path pending, and the run has to drop it.
        control().setExportFile(c.toFile ? QString() : path);
        if (c.toFile)
            ui.answerFile(path);
        try {
            // The object's lifetime is the run. It is destroyed when the block is left, by its end
            // or by an error, and so before the checks below. The dialog answer must be queued
            // first because ready() is expected to be true straight after construction.
            const ReportRunExport exported(c.toFile);
            EXPECT_TRUE(exported.ready());
            c.run();
        } catch (const RuntimeError&) {
        }

        EXPECT_EQ(QFile::exists(path), c.written);
        EXPECT_TRUE(control().exportFile().isEmpty());
        // Clears away the run's own output; otherwise the last check could not tell it from a file
        // written by the next report.
        QFile::remove(path);
        writeReportText({QStringLiteral("The next report")});
        ShowReportText({}, QStringLiteral("Item File Listing"));
        EXPECT_FALSE(QFile::exists(path)) << "the next report was written to the run's file";
    }
}

TEST_F(ReportRendererTest, TextReportExportsMatchTheirGoldenFiles)
{
    // Three lines to a page shows the page breaks in a small file.
    company.formats.intLinesPerPage12Cpi = 3;
    // The ampersand is special in HTML, braces and the backslash in RTF, and the accented letters
    // lie outside ASCII, so both exporters have to escape or encode something here.
    writeReportText({QStringLiteral("Item File Listing                          Page 1"), QString(),
                     QStringLiteral("  Item Name            Unit       Cost  "),
                     QStringLiteral("  Butter & Cream       Lb        2.50"),
                     QStringLiteral("  Crème {fraîche} \\    Pt        4.10")});
    for (const char* name : {"report-text.htm", "report-text.rtf"}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        ui.answerFile(path);
        // Asked again for each format, since a finished report drops the chosen file.
        ChooseExportFile();
        ShowReportText({}, QStringLiteral("Item File Listing"));
        // Five lines at three to a page: three on the first and two on the second.
        EXPECT_EQ(document().pageCount(), 2);
        expectGolden(fileText(path), QString::fromLatin1(name));
    }
}

TEST_F(ReportRendererTest, TableReportExportsMatchTheirGoldenFiles)
{
    for (const auto& [name, format] : {std::pair{"report-table.htm", ui::ExportFormat::Html},
                                       std::pair{"report-table.rtf", ui::ExportFormat::Rtf}}) {
        SCOPED_TRACE(name);
        const QString path = dir.filePath(QString::fromLatin1(name));
        buildTableReport(3);
        // Set after the table is built and before endDocument, which does the writing. The format
        // is given by hand because ChooseExportFile, which would take it from the extension, is
        // not called here.
        control().setExportFile(path);
        control().setExportFormat(format);
        document().endDocument();
        expectGolden(withoutToday(fileText(path)), QString::fromLatin1(name));
    }
}

// Three quarters of the main window's height, and 0.8 of that wide where its tool bar fits; in a lower
// main window (a screen of 1024x768) as wide as the tool bar needs, Export shown on the bar.
TEST_F(ReportRendererTest, ThePreviewTakesItsSizeFromTheMainWindow)
{
    struct Case {
        int mainHeight;
        int height;
        // 0: as wide as the tool bar needs, more than 0.8 of the height.
        int width;
    };
    // The main window's height is its outer one, frame included.
    const int frame = mainWindow().frameGeometry().height() - mainWindow().height();
    // Heights are in twips. 16000 gives 12000 high and 0.8 of that, 9600, wide. 10920 gives 8190,
    // where 0.8 would be 6552, and 8000 gives 6000, where it would be 4800; both are too narrow
    // for the tool bar.
    for (const Case& c : {Case{16000, 12000, 9600}, Case{10920, 8190, 0}, Case{8000, 6000, 0}}) {
        SCOPED_TRACE(c.mainHeight);
        // resize() sets the size without the frame, so the frame is taken off to reach the wanted
        // outer height.
        mainWindow().resize(mainWindow().width(), ui::twipsToPixels(c.mainHeight) - frame);
        ui::testing::letEventsRun();
        ASSERT_EQ(mainWindow().frameGeometry().height(), ui::twipsToPixels(c.mainHeight));

        frmReportViewer& viewer = frmReportViewer::instance();
        viewer.Show();
        ui::testing::letEventsRun();

        EXPECT_EQ(ui::pixelsToTwips(viewer.subWindow()->height()), c.height);
        if (c.width != 0) {
            EXPECT_EQ(ui::pixelsToTwips(viewer.subWindow()->width()), c.width);
        } else {
            EXPECT_GT(ui::pixelsToTwips(viewer.subWindow()->width()), c.height * 8 / 10);
        }
        auto* bar = viewer.findChild<QToolBar*>();
        ASSERT_NE(bar, nullptr);
        for (QAction* command : bar->actions()) {
            if (!command->isSeparator()) {
                EXPECT_TRUE(bar->widgetForAction(command)->isVisible())
                    << command->objectName().toStdString() << " folded behind the bar's arrow";
            }
        }
        // The control keeps its offsets; the right and bottom margins equal the left one.
        const QRect area = control().geometry();
        // QRect::right() is the last pixel inside the rectangle, hence the extra 1. In a viewer
        // 200 wide, a control at 10 with width 180 has its right edge at 189, and 200 - 189 - 1
        // leaves a margin of 10.
        EXPECT_GT(area.left(), 0);
        EXPECT_EQ(viewer.width() - area.right() - 1, area.left());
        EXPECT_EQ(viewer.height() - area.bottom() - 1, area.left());
        // Unloaded so that the next case opens the viewer afresh and sizes it from the new main
        // window.
        viewer.Unload();
        ui::testing::letEventsRun();
    }
}

// Escape closes the viewer as its close box does, wherever in it the focus stands; other keys leave it
// open. Shown again, it opens as before.
TEST_F(ReportRendererTest, EscapeClosesTheViewer)
{
    writeReportText(numberedLines(150));
    for (const char* focused : {"the page", "the tool bar"}) {
        SCOPED_TRACE(focused);
        ShowReportText({}, QStringLiteral("Recipe Costing Report"));
        ui::testing::letEventsRun();
        ASSERT_TRUE(frmReportViewer::isLoaded());
        frmReportViewer& viewer = frmReportViewer::instance();
        // Compared as std::string because comparing the bare pointers would not compare the text.
        // The casts give both branches one common type.
        QWidget* target = std::string(focused) == "the page"
                              ? static_cast<QWidget*>(viewer.findChild<QPrintPreviewWidget*>())
                              : static_cast<QWidget*>(viewer.findChild<QToolBar*>());
        ASSERT_NE(target, nullptr);
        target->setFocus();
        ui::testing::letEventsRun();
        // Focus may settle on a child of the target, and keyClick sends to the widget it is given,
        // so the keys go to the widget that really holds it.
        QWidget* focus = QApplication::focusWidget();
        ASSERT_TRUE(focus && viewer.isAncestorOf(focus));
        QTest::keyClick(focus, Qt::Key_PageDown);
        // Escape with Shift held counts as another key and must leave the viewer open.
        QTest::keyClick(focus, Qt::Key_Escape, Qt::ShiftModifier);
        ui::testing::letEventsRun();
        EXPECT_TRUE(frmReportViewer::isLoaded());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ui::testing::letEventsRun();
        EXPECT_FALSE(frmReportViewer::isLoaded());
        EXPECT_TRUE(workspace().subWindowList().empty());
    }
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ReportRendererTest, TheViewerZoomsPrintsAndExports)
{
    writeReportText(numberedLines(150));
    ShowReportText({}, QStringLiteral("Recipe Costing Report"));
    frmReportViewer& viewer = frmReportViewer::instance();

    // At 61 lines to a page the 150 lines make three pages, so the last page is 3 and the one
    // before it 2.
    viewer.findChild<QAction*>(QStringLiteral("lastPage"))->trigger();
    EXPECT_EQ(control().currentPage(), 3);
    viewer.findChild<QAction*>(QStringLiteral("previousPage"))->trigger();
    EXPECT_EQ(control().currentPage(), 2);

    auto* zoomMenu = viewer.findChild<QMenu*>(QStringLiteral("zoomMenu"));
    ASSERT_TRUE(zoomMenu);
    QStringList texts;
    for (QAction* action : zoomMenu->actions())
        texts << action->text();
    EXPECT_EQ(texts, (QStringList{QStringLiteral("Whole &Page"), QStringLiteral("Page &Width"),
                                  QStringLiteral("&Two Pages"), QStringLiteral("Thumb&nail")}));
    // Picked by position; index 2 is "&Two Pages" in the order compared just above.
    zoomMenu->actions()[2]->trigger();
    EXPECT_EQ(control().zoom(), ui::ReportControl::Zoom::TwoPages);
    EXPECT_EQ(viewer.findChild<QPrintPreviewWidget*>()->viewMode(), QPrintPreviewWidget::FacingPagesView);

    // Declined, then printed (to a PDF file, one page for each page of the preview).
    const QString pdf = dir.filePath(QStringLiteral("printed.pdf"));
    // With a file name set, QPrinter writes to that file, so the test needs no real printer.
    control().printer().setOutputFileName(pdf);
    ui.answerPrint(false);
    EXPECT_FALSE(control().printDocument(true));
    EXPECT_FALSE(QFile::exists(pdf));
    ui.answerPrint(true);
    EXPECT_TRUE(control().printDocument(true));
    QFile printed(pdf);
    ASSERT_TRUE(printed.open(QIODevice::ReadOnly));
    // The \b keeps "/Type /Pages", the node that groups the pages, out of the count. Latin-1 turns
    // each byte into one character, so the binary parts of the PDF do no harm to the search.
    EXPECT_EQ(
        QString::fromLatin1(printed.readAll()).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b"))),
        3);

    // The tool bar's export asks for the file and writes the report shown.
    const QString html = dir.filePath(QStringLiteral("shown.htm"));
    ui.answerFile(html);
    viewer.findChild<QAction*>(QStringLiteral("export"))->trigger();
    EXPECT_TRUE(fileText(html).contains(QStringLiteral("Line  150")));
    EXPECT_TRUE(control().exportFile().isEmpty());
}

} // namespace
