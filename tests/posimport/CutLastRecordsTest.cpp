// A file copied while its register still writes it ends inside its last record. Every text reader is
// given a file of one whole sale and a last sale cut at each of its characters: each cut is refused,
// naming the file and the line, with the company left as it was, or read with the closing message
// saying that the file's last line had no line end, or passed over when all it holds is blanks. No cut
// becomes a smaller figure in silence. What editors and exporters leave after a file's last line end
// (blanks, tabs, an end-of-file mark, NUL bytes) holds no sale, and no reader refuses the file for it.

#include <ostream>

#include <QRegularExpression>

#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

// How a reader takes a last record the file ends inside.
enum class LastRecord {
    // A record of fixed columns: any cut is shorter than the record, and refused; the whole record
    // without a line end is read.
    RefusedWhenShort,
    // A record of fixed columns whose value is its last field: a cut before the value begins is refused,
    // one inside the value cannot be told from a line whose exporter dropped its blanks, and is read and
    // told; the whole record without a line end is read.
    ToldInsideItsValue,
    // A record of fields: a cut before its last field is refused; one inside its last field cannot be
    // told from a whole record, and is read and told (a quoted last field that has its closing quote is
    // whole).
    ToldInsideItsLastField,
    // FreePOS: a record of lines, whose last line holds nothing the reader reads; a cut before that line
    // is refused.
    RefusedBeforeItsLastLine,
    // RIS: an item record without a line end is refused, whole or cut.
    AlwaysRefused,
};

struct CutFile {
    const char* name;
    const char* module;
    const char* setting1;
    const char* setting2;
    const char* file;
    // The file's records before its last, each ended.
    QByteArray before;
    // The last record, whole, without its line end.
    QByteArray last;
    // The line the last record begins on, which a refusal names.
    int lastLine;
    LastRecord rule;
    // Where the value of a ToldInsideItsValue record begins, counted from 1.
    int valueColumn = 0;
};

void PrintTo(const CutFile& c, std::ostream* stream)
{
    *stream << c.name;
}

std::vector<CutFile> cutFiles()
{
    const QByteArray universal = fixedColumnLine(
        {{12, "2012"}, {17, "03/15"}, {33, "   7"}, {56, "101"}, {106, "         4"}, {117, "     44.00"}});
    const QByteArray universalLast = fixedColumnLine(
        {{12, "2012"}, {17, "03/15"}, {33, "   7"}, {56, "102"}, {106, "         2"}, {117, "    172.25"}});
    const QByteArray sable =
        fixedColumnLine({{1, "0001"}, {15, "031512"}, {21, "0101"}, {42, "0000000250"}, {52, "0003"}});
    const QByteArray sableLast =
        fixedColumnLine({{1, "0002"}, {15, "031512"}, {21, "0102"}, {42, "0000017225"}, {52, "0012"}});
    const QByteArray prn = fixedColumnLine(
        {{23, "     101"}, {31, "    MENU1"}, {40, "     10"}, {47, "     2.50"}, {56, "    25.00"}});
    const QByteArray prnLast = fixedColumnLine(
        {{23, "     102"}, {31, "    MENU1"}, {40, "      2"}, {47, "    86.13"}, {56, "   172.25"}});
    const QByteArray prnUnpricedLast =
        fixedColumnLine({{23, "     103"}, {31, "    MENU0"}, {40, "      1"}, {47, "   172.25"}});
    const QByteArray freePos = freePosRecord("3/5/2012", "4", "101");
    const QByteArray freePosLast = freePosRecord("3/6/2012", "172.25", "102");
    using enum LastRecord;
    return {
        {"Text", "Vesk Text (.txt) Import Format", "*", "", "vkpos1.txt", "3/5/2012,,,101,4,11,44\r\n",
         "3/5/2012,,,102,2,13,172.25", 2, ToldInsideItsLastField},
        {"TextQuoted", "Vesk Text (.txt) Import Format", "*", "", "vkpos1.txt",
         "\"3/5/2012\",\"\",\"\",\"101\",4,11,44\r\n", "\"3/5/2012\",\"\",\"\",\"102\",2,13,\"172.25\"", 2,
         ToldInsideItsLastField},
        {"Universal", "Korvane Universal File", "TXT", "", "univfile.txt", universal + "\r\n", universalLast,
         2, ToldInsideItsValue, 117},
        {"Sable", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT", "2022 DAILY SALES DETAIL\r\n" + sable + "\r\n",
         sableLast, 3, RefusedWhenShort},
        {"PrnPriced", "008 PRN Custom Import Format", "*", "", "1201152.PRN", prn + "\r\n", prnLast, 2,
         ToldInsideItsValue, 56},
        {"PrnUnpriced", "008 PRN Custom Import Format", "*", "", "1201152.PRN", prn + "\r\n", prnUnpricedLast,
         2, ToldInsideItsValue, 47},
        {"SilverWare", "SilverWare", "10/01/2012", "10/07/2012", "INVENTEX_20121005_120000.TXT",
         "1,x,101,Burger,4,44,a,b,c,d,e\r\n", "2,x,102,Fries,2,172.25,a,b,c,d,e", 2, ToldInsideItsLastField},
        {"FreePos", "FreePOS", "3/1/2012", "3/31/2012", "SALES.MAS", freePos, freePosLast.chopped(2), 17,
         RefusedBeforeItsLastLine},
        {"Dorva", "012 Dorva Custom Import Format", "3/1/2012", "3/31/2012", "112-3-5.csv", "101,x,4,44\r\n",
         "102,y,2,172.25", 2, ToldInsideItsLastField},
        {"InfoGenesis", "InfoGenesis PMX Export File Layout 5", "001", "", "ZXPACPMX.001",
         "10/05/2012,2,x,y,101,11,4,44,z\r\n", "10/05/2012,2,x,y,102,86.13,2,172.25,z", 2,
         ToldInsideItsLastField},
        {"TecConnect", "TecCONNECT V. 2.0+", "*", "", "P1210053.TXT", "101,2,400,4400\r\n", "102,2,200,17225",
         2, ToldInsideItsLastField},
        {"Teccomm", "TECCOMM 3.321 for the TEC FDS-300", "*", "10/5/2012", "F01L01.FIX",
         "101,a,b,c,d,1100,0,0,0,0,4,0,0,0,0,x,x,x,x,x,x\r\n",
         "102,a,b,c,d,8613,0,0,0,0,2,0,0,0,0,x,x,x,x,x,17225", 2, ToldInsideItsLastField},
        {"RightTouch", "Right Touch", "RT*.DAT", "10/5/2012", "RT1005.DAT", "1,101,c,d,e,f,g,11,4,44\r\n",
         "2,102,c,d,e,f,g,86.13,2,172.25", 2, ToldInsideItsLastField},
        {"Ris", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris", "PLU,101,a,b,c,4,4400\r\n",
         "PLU,102,a,b,c,2,17225", 2, AlwaysRefused},
    };
}

// What becomes of a file whose last record is cut after `length` characters.
enum class Reading {
    Refused,
    // Read as the whole file is.
    Read,
    // Read, the closing message saying that the last line had no line end.
    ReadAndTold,
    // Read as the records before the last: the cut holds nothing but blanks.
    ReadWithoutIt,
};

Reading readingOf(const CutFile& c, qsizetype length)
{
    const QByteArray cut = c.last.left(length);
    if (cut.trimmed().isEmpty())
        return Reading::ReadWithoutIt;
    const bool whole = length == c.last.size();
    switch (c.rule) {
    case LastRecord::RefusedWhenShort:
        return whole ? Reading::Read : Reading::Refused;
    case LastRecord::ToldInsideItsValue:
        return whole                                            ? Reading::Read
               : cut.mid(c.valueColumn - 1).trimmed().isEmpty() ? Reading::Refused
                                                                : Reading::ReadAndTold;
    case LastRecord::ToldInsideItsLastField:
        if (length <= c.last.lastIndexOf(',') + 1)
            return Reading::Refused;
        // A last field that stands whole in its quotes is no cut one.
        return whole && c.last.endsWith('"') ? Reading::Read : Reading::ReadAndTold;
    case LastRecord::RefusedBeforeItsLastLine:
        return length > c.last.lastIndexOf('\n') + 1 ? Reading::Read : Reading::Refused;
    case LastRecord::AlwaysRefused:
        return Reading::Refused;
    }
    return Reading::Refused;
}

// The rows of the file `content` as its reader reads it, and the closing message.
struct Imported {
    QStringList rows;
    QString closing;
};

class CutLastRecords : public PosImportTest, public testing::WithParamInterface<CutFile> {
protected:
    // The sales are linked to no item: appended, they leave the closing message to what reading the file
    // told.
    CutLastRecords() { setOptions(QStringLiteral("N4 = -1")); }

    Imported import(const QString& file, const QByteArray& content)
    {
        writeExportFile(file, content);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        runImport();
        return {importedRows(), messageTexts().value(0)};
    }
};

TEST_P(CutLastRecords, AreRefusedNamingFileAndLineOrReadAndTold)
{
    const CutFile& c = GetParam();
    setLinkWithSettings(c.module, c.setting1, c.setting2);
    const QString file = QString::fromUtf8(c.file);

    // The rows of the file written whole, with its last line ended, and of its records before the last.
    const QStringList wholeRows = import(file, c.before + c.last + "\r\n").rows;
    ASSERT_FALSE(wholeRows.isEmpty());
    ASSERT_EQ(messageTexts().value(0).section(u'|', 0, 0).trimmed(),
              QStringLiteral("POS Import Process Complete"))
        << messageTexts().value(0).toStdString();
    const QStringList rowsBefore = import(file, c.before).rows;

    const QString told =
        QStringLiteral("The last line of the 'UNIV' POS file '%1', line %2, had no line end: "
                       "its sale was read as it stands, and is cut short if the file was "
                       "copied while it was still being written.")
            .arg(file)
            .arg(c.lastLine);
    const QRegularExpression namesTheLine(QStringLiteral("[Ll]ine %1\\b").arg(c.lastLine));
    std::optional<QString> before;
    for (qsizetype length = 1; length <= c.last.size(); ++length) {
        SCOPED_TRACE(QStringLiteral("the last record cut to '%1'")
                         .arg(QString::fromLatin1(c.last.left(length)))
                         .toStdString());
        writeExportFile(file, c.before + c.last.left(length));
        if (!before) {
            // The run's work table, emptied as each run begins, holds the rows of the run before.
            company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
            before = companyContent();
        }
        ui.clearCalls();
        const Reading reading = readingOf(c, length);
        ui.answerMessage(Answer::OK);
        if (reading == Reading::Refused)
            ui.answerMessage(Answer::OK);
        runImport();
        const QString first = messageTexts().value(0);
        if (reading != Reading::Refused) {
            EXPECT_TRUE(first.startsWith(QStringLiteral("POS Import Process Complete | ")))
                << first.toStdString();
            EXPECT_EQ(first.endsWith(QStringLiteral("\n\n") + told), reading == Reading::ReadAndTold)
                << first.toStdString();
            if (reading == Reading::Read) {
                EXPECT_EQ(importedRows(), wholeRows);
            }
            if (reading == Reading::ReadWithoutIt) {
                EXPECT_EQ(importedRows(), rowsBefore);
                // A line cut inside the blanks it begins with is told, not passed off as a blank tail.
                EXPECT_TRUE(first.contains(
                    QStringLiteral("The 'UNIV' POS file '%1' ends in %2 %3 without a line end after line %4")
                        .arg(file)
                        .arg(length)
                        .arg(length == 1 ? QStringLiteral("blank") : QStringLiteral("blanks"))
                        .arg(c.lastLine - 1)))
                    << first.toStdString();
            }
            before.reset();
        } else {
            EXPECT_TRUE(first.startsWith(QStringLiteral("POS Import Error | '"))) << first.toStdString();
            EXPECT_TRUE(first.contains(u'\'' + file + u'\'')) << first.toStdString();
            EXPECT_TRUE(namesTheLine.match(first).hasMatch()) << first.toStdString();
            EXPECT_EQ(
                messageTexts().value(1),
                QStringLiteral("Importing Process Complete | No POS types were processed succesfully."));
            EXPECT_EQ(companyContent(), *before);
        }
    }
}

// The closing message `closing` with the notice `notice` after it, in a paragraph of its own when it has
// no notice before it.
QString withNotice(const QString& closing, const QString& notice)
{
    return closing +
           (closing.contains(QStringLiteral("\n\n")) ? QStringLiteral("\n") : QStringLiteral("\n\n")) +
           notice;
}

// The number of the line after the last line break of `text`.
int lineAfter(const QByteArray& text)
{
    return int(text.count('\n') + text.count('\r') - text.count("\r\n")) + 1;
}

// Blanks, tabs, form feeds, no-break spaces, an end-of-file mark and NUL bytes after the last line end,
// as editors and older exporters leave them, hold no sale: the file is read as it is without them. The
// closing message says where NUL bytes stand where lines were, and where the file ends in blanks without a
// line end (a universal or PRN last line cut inside the blanks it begins with looks so). A line of
// nothing but such characters between two sales holds none either, where lines are records (FreePOS's
// records are lines, each a field).
TEST_P(CutLastRecords, StrayTailsHoldNoSale)
{
    const CutFile& c = GetParam();
    setLinkWithSettings(c.module, c.setting1, c.setting2);
    const QString file = QString::fromUtf8(c.file);
    const QByteArray whole = c.before + c.last + "\r\n";
    const Imported read = import(file, whole);
    ASSERT_TRUE(read.closing.startsWith(QStringLiteral("POS Import Process Complete | ")))
        << read.closing.toStdString();
    const int lastLine = lineAfter(whole) - 1;
    const QString blanks =
        QStringLiteral("The 'UNIV' POS file '%1' ends in %3 without a line end after line %2: %4 no sale, "
                       "and %5 the beginning of a sale cut short if the file was copied while it was still "
                       "being written.")
            .arg(file)
            .arg(lastLine);
    const QString oneBlank =
        blanks.arg(QStringLiteral("1 blank"), QStringLiteral("it holds"), QStringLiteral("is"));
    const QString twoBlanks =
        blanks.arg(QStringLiteral("2 blanks"), QStringLiteral("they hold"), QStringLiteral("are"));
    const QString nuls =
        QStringLiteral("The 'UNIV' POS file '%1' ends in %3 NUL bytes after line %2: they are no text "
                       "(character 0) and hold no sale, and the file's lines after line %2 were lost if the "
                       "computer stopped while it was being written.")
            .arg(file)
            .arg(lastLine);
    struct Tail {
        QByteArray bytes;
        QString told;
    };
    // Blanks that may begin a line cut short are told; a tab, a page's form feed or a no-break space
    // begins none.
    const Tail tails[] = {{" ", oneBlank},
                          {"  ", twoBlanks},
                          {"\t", {}},
                          {"\f", {}},
                          {"\v", {}},
                          {"\xA0", {}},
                          {" \t", {}},
                          {"\t  ", {}},
                          {"\xA0 ", {}},
                          {"\f  ", twoBlanks},
                          {"\f\r\n", {}},
                          {"\xA0\r\n", {}},
                          {" \x1a", {}},
                          {"\x1a", {}},
                          {" " + QByteArray(3, '\0'), nuls.arg(3)},
                          {QByteArray("\0 \0", 3), nuls.arg(2)},
                          {"\t \x1a" + QByteArray(5, '\0'), nuls.arg(5)},
                          {" \r\n\t\r\n  ", twoBlanks},
                          {QByteArray("\0\0\r\n \x1a\0", 7), nuls.arg(3)},
                          {QByteArray(4096, '\0'), nuls.arg(4096)}};
    for (const Tail& tail : tails) {
        SCOPED_TRACE(QStringLiteral("the tail '%1'")
                         .arg(QString::fromLatin1(tail.bytes.left(20).toPercentEncoding()))
                         .toStdString());
        const Imported tailed = import(file, whole + tail.bytes);
        EXPECT_EQ(tailed.rows, read.rows);
        EXPECT_EQ(tailed.closing, tail.told.isEmpty() ? read.closing : withNotice(read.closing, tail.told));
    }
    if (c.rule == LastRecord::RefusedBeforeItsLastLine)
        return;
    const int between = lineAfter(c.before);
    struct Between {
        QByteArray line;
        QString told;
    };
    for (const Between& line :
         {Between{" \t ", {}}, Between{"\f\xA0\x1a", {}},
          Between{
              QByteArray("\0\0\t\0 ", 5),
              QStringLiteral("In the 'UNIV' POS file '%1', line %2 is NUL bytes (character 0), which hold "
                             "no sale: its text was lost if the computer stopped while the file was being "
                             "written.")
                  .arg(file)
                  .arg(between)}}) {
        SCOPED_TRACE(QStringLiteral("the line '%1' before the last")
                         .arg(QString::fromLatin1(line.line.toPercentEncoding()))
                         .toStdString());
        const Imported read2 = import(file, c.before + line.line + "\r\n" + c.last + "\r\n");
        EXPECT_EQ(read2.rows, read.rows);
        if (!line.told.isEmpty()) {
            EXPECT_TRUE(read2.closing.contains(line.told)) << read2.closing.toStdString();
        }
    }
}

// The notice of the last record's lines of the case `c`, which follow the file's last end-of-file mark
// when a mark stands before that record alone.
QString afterLastMark(const QString& file, const CutFile& c)
{
    QStringList lines;
    int line = lineAfter(c.before);
    for (const QByteArray& text : c.last.split('\n'))
        if (!text.trimmed().isEmpty())
            lines << QString::number(line++);
        else
            ++line;
    const QString named = lines.size() == 1 ? QStringLiteral("line ") + lines.front()
                          : lines.size() == 2
                              ? QStringLiteral("lines %1 and %2").arg(lines.front(), lines.back())
                              : QStringLiteral("lines %1 to %2").arg(lines.front(), lines.back());
    return lines.size() == 1
               ? QStringLiteral("In the 'UNIV' POS file '%1', %2 follows its last end-of-file mark (Ctrl+Z), "
                                "where a file's text ends: it was read as the file's other lines are, and "
                                "holds sales counted twice if an earlier, longer file left it there rather "
                                "than a day put after it.")
                     .arg(file, named)
               : QStringLiteral("In the 'UNIV' POS file '%1', %2 follow its last end-of-file mark (Ctrl+Z), "
                                "where a file's text ends: they were read as the file's other lines are, and "
                                "hold sales counted twice if an earlier, longer file left them there rather "
                                "than a day put after it.")
                     .arg(file, named);
}

// An end-of-file mark (Ctrl+Z) holds no sale and ends nothing: days put together into one file, each
// ending in its mark (as copying files together keeps them), are read as the days put together without
// their marks, and so is a mark at the beginning of a line. A mark inside a line's text (two files put
// together without a line end between them) is refused naming the file and the line, leaving the company
// as it was.
TEST_P(CutLastRecords, EndOfFileMarksEndNothing)
{
    const CutFile& c = GetParam();
    setLinkWithSettings(c.module, c.setting1, c.setting2);
    const QString file = QString::fromUtf8(c.file);
    const QByteArray day = c.before + c.last + "\r\n";
    const Imported oneDay = import(file, day);
    const Imported twoDays = import(file, day + day);
    ASSERT_TRUE(twoDays.closing.startsWith(QStringLiteral("POS Import Process Complete | ")))
        << twoDays.closing.toStdString();
    ASSERT_NE(twoDays.rows, oneDay.rows);

    const Imported marked = import(file, day + "\x1a" + day + "\x1a");
    EXPECT_EQ(marked.rows, twoDays.rows);
    EXPECT_EQ(marked.closing, twoDays.closing);
    // The lines after the file's last mark are read, and told.
    const Imported markBeforeTheLast = import(file, c.before + "\x1a" + c.last + "\r\n");
    EXPECT_EQ(markBeforeTheLast.rows, oneDay.rows);
    EXPECT_EQ(markBeforeTheLast.closing, withNotice(oneDay.closing, afterLastMark(file, c)));

    const QByteArray unended = c.before + c.last;
    writeExportFile(file, unended + "\x1a" + day);
    company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
    const QString before = companyContent();
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);
    runImport();
    const QString first = messageTexts().value(0);
    EXPECT_TRUE(first.startsWith(
        QStringLiteral("POS Import Error | 'Line %1 of the file '%2' holds an end-of-file mark (Ctrl+Z) "
                       "inside its text")
            .arg(lineAfter(unended))
            .arg(file)))
        << first.toStdString();
    EXPECT_EQ(companyContent(), before);
}

// The last record of the case `c` with the blank characters `before` and `after` around its item code:
// in the code's field, inside its quotes where fields are comma-delimited, and on its line for FreePOS; in
// place of the blank or zero before and after the code where columns are fixed, so that every column
// stays where it is (the one before only where text stands before it: a form feed or a vertical tab
// before a line's text takes no column).
QByteArray codeBetweenBlanks(const CutFile& c, char before, char after)
{
    qsizetype at = c.last.indexOf("102");
    if (at < 0)
        at = c.last.indexOf("103");
    const QByteArray code = c.last.mid(at, 3);
    QByteArray last = c.last;
    if (c.rule == LastRecord::RefusedWhenShort || c.rule == LastRecord::ToldInsideItsValue) {
        EXPECT_TRUE(QByteArray(" 0").contains(last[at - 1]) && last[at + 3] == ' ') << c.name;
        if (!last.left(at - 1).trimmed().isEmpty())
            last[at - 1] = before;
        last[at + 3] = after;
        return last;
    }
    const bool quoted = c.rule != LastRecord::RefusedBeforeItsLastLine && last[at - 1] != '"';
    const QByteArray quote = quoted ? "\"" : "";
    return last.replace(at, 3, quote + before + code + after + quote);
}

// What stands between two sales or after them that no reader may take a sale fewer or another code
// for: two days joined without a line end between them, a form feed, a vertical tab or a no-break space
// before a sale's text, and a sale after the file's last end-of-file mark. Every sale is read, with the
// codes it has without them, or the file is refused naming itself and a line, leaving the company as it
// was. Two days joined are refused by every reader; a no-break space, a blank in its column, moves a
// line of fixed columns out of place, which is refused; a line between two FreePOS records is a field
// out of place. A sale after the last mark is read and told. Blank characters around a sale's code, in
// its field or its columns, are no part of it: the code is read as the one it is.
TEST_P(CutLastRecords, JoinedDaysAndBlankCharactersLoseNoSale)
{
    const CutFile& c = GetParam();
    setLinkWithSettings(c.module, c.setting1, c.setting2);
    const QString file = QString::fromUtf8(c.file);
    const QByteArray day = c.before + c.last + "\r\n";
    const bool fixedColumns =
        c.rule == LastRecord::RefusedWhenShort || c.rule == LastRecord::ToldInsideItsValue;
    const bool linesAreFields = c.rule == LastRecord::RefusedBeforeItsLastLine;
    struct Hazard {
        const char* name;
        QByteArray content;
        // The same sales without the hazard.
        QByteArray sales;
        bool refused;
        QString told{};
    };
    const Hazard hazards[] = {
        {"DaysJoinedWithoutALineEnd", c.before + c.last + day, day + day, true},
        // Blanks past a line's last column, or after its last field, are no text joined to it.
        {"BlanksAfterASale", c.before + c.last + "      \t      \r\n", day, false},
        {"AFormFeedBeforeASale", c.before + "\f" + c.last + "\r\n", day, false},
        {"AVerticalTabBeforeASale", c.before + "\v" + c.last + "\r\n", day, false},
        {"APageEndedBeforeASale", c.before + "\f\r\n" + c.last + "\r\n", day, linesAreFields},
        {"ANoBreakSpaceBeforeASale", c.before + "\xA0" + c.last + "\r\n", day, fixedColumns},
        {"ASaleAfterTheLastMark", c.before + "\x1a" + c.last + "\r\n", day, false, afterLastMark(file, c)},
        {"TabsAroundACode", c.before + codeBetweenBlanks(c, '\t', '\t') + "\r\n", day, false},
        {"NoBreakSpacesAroundACode", c.before + codeBetweenBlanks(c, '\xA0', '\xA0') + "\r\n", day, false},
        {"AFormFeedAndAVerticalTabAroundACode", c.before + codeBetweenBlanks(c, '\f', '\v') + "\r\n", day,
         false},
    };
    for (const Hazard& hazard : hazards) {
        SCOPED_TRACE(hazard.name);
        const Imported expected = import(file, hazard.sales);
        ASSERT_TRUE(expected.closing.startsWith(QStringLiteral("POS Import Process Complete | ")));
        writeExportFile(file, hazard.content);
        company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
        const QString before = companyContent();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        if (hazard.refused)
            ui.answerMessage(Answer::OK);
        runImport();
        const QString first = messageTexts().value(0);
        if (!hazard.refused) {
            EXPECT_EQ(importedRows(), expected.rows);
            EXPECT_EQ(first,
                      hazard.told.isEmpty() ? expected.closing : withNotice(expected.closing, hazard.told));
            continue;
        }
        EXPECT_TRUE(first.startsWith(QStringLiteral("POS Import Error | '"))) << first.toStdString();
        EXPECT_TRUE(first.contains(u'\'' + file + u'\'')) << first.toStdString();
        EXPECT_TRUE(first.contains(QRegularExpression(QStringLiteral("[Ll]ines? [0-9]+"))))
            << first.toStdString();
        EXPECT_EQ(companyContent(), before);
    }
}

// A file saved as UTF-16 text is named as such, with what the user can do, and leaves the company as it
// was.
TEST_P(CutLastRecords, Utf16TextIsToldAsSuch)
{
    const CutFile& c = GetParam();
    setLinkWithSettings(c.module, c.setting1, c.setting2);
    const QString file = QString::fromUtf8(c.file);
    const QString text = QString::fromLatin1(c.before + c.last + "\r\n");
    QByteArray littleEndian("\xFF\xFE");
    QByteArray bigEndian("\xFE\xFF");
    for (const QChar character : text) {
        littleEndian += char(character.unicode() & 0xFF);
        littleEndian += char(character.unicode() >> 8);
        bigEndian += char(character.unicode() >> 8);
        bigEndian += char(character.unicode() & 0xFF);
    }
    for (const QByteArray& utf16 : {littleEndian, bigEndian}) {
        writeExportFile(file, utf16);
        company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
        const QString before = companyContent();
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        ui.answerMessage(Answer::OK);
        runImport();
        EXPECT_TRUE(messageTexts().value(0).startsWith(
            QStringLiteral("POS Import Error | 'The file '%1' is UTF-16 text (it begins with UTF-16's "
                           "byte-order mark), which the import does not read: open it in a text editor, "
                           "save it as ANSI (Windows-1252) or UTF-8 text under the same name, then import "
                           "again'")
                .arg(file)))
            << messageTexts().value(0).toStdString();
        EXPECT_EQ(companyContent(), before);
    }
}

std::string cutFileName(const testing::TestParamInfo<CutFile>& info)
{
    return std::string(info.param.name);
}

INSTANTIATE_TEST_SUITE_P(EveryTextReader, CutLastRecords, testing::ValuesIn(cutFiles()), cutFileName);

} // namespace
