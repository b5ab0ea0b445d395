// Export files that hold no sale where a reader expects one: a quantity, price or value that is no
// number or beyond what a sale can be, a code read as a number that is no number whole, a line that is
// no sales line, dBASE's overflow mark or a number field that is no number, a record or line cut short,
// a NUL byte, a list whose total goes beyond the currency range. Each fails its link with the file, the line
// or record and the field, and leaves the company as it was; none ends in "POS Import Process Complete".

#include <deque>
#include <ostream>
#include <string>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "posimport/PosImportFixture.h"

namespace {

using namespace vesk;
using ui::Answer;

// A case is plain data: the link to set, what to put into the export folder, and the message
// expected. It is filled by position, so a new member belongs after `error` and needs a default,
// as the three there have; put anywhere before, it would shift the brace lists of textFile,
// dbfFile and the Access cases. One source counts per case: a workbook goes before a dBASE table,
// and a table before `content`.
struct HostileFile {
    // Becomes the last part of the test's name, so it must be unique within its instantiation and
    // made of letters, digits and underscores. It is held as a bare pointer: a literal, or a text
    // kept by caseName.
    const char* name;
    // The format's name, which decides the reader. What the two settings mean depends on it: for
    // Aloha and FreePOS they are the first and last day of the range, for Panasonic a file name
    // and a day.
    const char* module;
    const char* setting1;
    const char* setting2;
    // Written into the export folder (a folder part is made); a dBASE table when `dbfFields` is not empty.
    const char* file;
    // Not used when `workbook` or `dbfFields` is set. An Access case writes a filler text here,
    // since its rows come from `accessRows`.
    QByteArray content;
    // The columns of the table in their order; their widths fix where each record's fields lie in
    // the file.
    std::vector<DbfField> dbfFields;
    // One text per field, in the order of `dbfFields`. A text need not suit its field's type:
    // stars or a word in a number field are what several cases are about.
    std::vector<std::vector<const char*>> dbfRecords;
    // The rows of the Access table, for the Access format.
    std::vector<QStringList> accessRows;
    // The failure the link is skipped with.
    QString error;
    // Bytes of the written file replaced by others (a NUL byte, which a dBASE writer cannot be given).
    QByteArray replaced{};
    // Must be as long as `replaced`. The patched bytes are written back over the file without
    // cutting it, and a dBASE field is found by its offset in the record, so another length would
    // move the fields behind it.
    QByteArray by{};
    // A workbook of the test data (a folder of tests/posimport/data) copied in as `file`.
    const char* workbook = nullptr;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// HostileFile. Without it a failing case would be printed as a dump of the struct's bytes.
void PrintTo(const HostileFile& c, std::ostream* stream)
{
    *stream << c.name;
}

// Builds a case whose file is given as bytes. The three empty braces stand for `dbfFields`,
// `dbfRecords` and `accessRows`; with no fields and no workbook, the test writes `content`.
// `error` is copied into a QString, so a caller may pass the characters of a temporary.
HostileFile textFile(const char* name, const char* module, const char* setting1, const char* setting2,
                     const char* file, const QByteArray& content, const char* error)
{
    return {name, module, setting1, setting2, file, content, {}, {}, {}, QString::fromUtf8(error)};
}

// Builds a case whose file is a dBASE table. `content` stays empty, as the non-empty `fields` make
// the test call writeDbf instead. The vectors come by value and are moved on, so a call with brace
// lists or with a shared vector such as exportFields works alike.
HostileFile dbfFile(const char* name, const char* module, const char* setting1, const char* setting2,
                    const char* file, std::vector<DbfField> fields,
                    std::vector<std::vector<const char*>> records, const char* error)
{
    return {name,
            module,
            setting1,
            setting2,
            file,
            {},
            std::move(fields),
            std::move(records),
            {},
            QString::fromUtf8(error)};
}

// These three formats carry the same seven columns in a text file, a dBASE table and an Access
// table, so one sale can be put through each of them.
const char* const textFormat = "Vesk Text (.txt) Import Format";
const char* const dbaseFormat = "Vesk dBASE (.dbf) Import Format";
const char* const accessFormat = "Vesk Access (.mdb) Import Format";

// The same seven columns, in the same order, as a line of the text format and as
// MemoryAccessTable::columns. figureTextFiles reaches QUANTITY by its index 4, so the order
// matters there too.
const std::vector<DbfField> exportFields{
    {"DATE", 'D', 8},         {"POS_NUMBER", 'C', 10}, {"RECORD_TYP", 'C', 10}, {"RECORD_NUM", 'C', 10},
    {"QUANTITY", 'N', 10, 2}, {"PRICE", 'N', 10, 2},   {"VALUE", 'N', 10, 2}};

// The refusal of a line that holds two put together without a line end between them: `place` "Line 2 of
// the file 'univfile.txt'", `holds` what the line holds.
std::string joinedLines(const char* place, const char* holds)
{
    // The callers pass c_str() of this returned temporary. It lasts until the end of the full
    // expression, and textFile has copied the text into a QString by then.
    return std::string(place) + " is no sale: it holds " + holds +
           ", as two lines put together without a line end between them do (days joined into one file where "
           "a day's last line has none): put a line end where the second line begins, then import again";
}

std::vector<HostileFile> hostileFiles()
{
    // 1E+308 written out in digits, as the files write a figure; an exponent is no part of one.
    static const QByteArray e308 = "1" + QByteArray(308, '0');
    // A whole sale with its line end. Put before a bad line it moves that line to number 2 and
    // shows that a good sale read first is not kept when the file is refused.
    const QByteArray sale = "3/5/2012,,,101,4,11,44\r\n";
    // fixedColumnLine puts each text at a column counted from 1 and fills the gaps with blanks.
    // MENU1 marks a line with a price in columns 47 to 55 and a value in columns 56 to 64; here 10
    // x 2.50 = 25.00, written from the left, so the line ends at column 60.
    const QByteArray prnSale =
        fixedColumnLine({{23, "101"}, {31, "    MENU1"}, {40, "10"}, {47, "2.50"}, {56, "25.00"}});
    // Sales lines whose figures fill their columns, as a file of fixed columns writes them: a priced one
    // ends at column 64, one without a price at column 55.
    const QByteArray prnPriced = fixedColumnLine(
        {{23, "     101"}, {31, "    MENU1"}, {40, "     10"}, {47, "     2.50"}, {56, "    25.00"}});
    // MENU0 marks a line without a price: its value stands in columns 47 to 55, where a MENU1 line
    // has the price. The nine characters from column 47 end the line at 47 + 9 - 1 = 55.
    const QByteArray prnUnpriced =
        fixedColumnLine({{23, "     102"}, {31, "    MENU0"}, {40, "      1"}, {47, "    12.50"}});
    // The four digits from column 52 end at column 55, the full length of a Sable line. The cut
    // cases take the first 2, 17 or 54 of these characters.
    const QByteArray sableSale =
        fixedColumnLine({{1, "0001"}, {15, "031512"}, {21, "0042"}, {42, "250"}, {52, "0003"}});
    // Quantity and value are ten characters wide and set to the right, so they fill columns 106 to
    // 115 and 117 to 126. The value begins with four blanks: the first 120 characters still hold
    // nothing of its digits.
    const QByteArray universalSale =
        fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "101"}, {106, "         2"}, {117, "    172.25"}});
    std::vector<HostileFile> files{
        textFile("TextQuantityAWord", textFormat, "*", "", "vkpos1.txt", "3/5/2012,,,101,abc,11,44\r\n",
                 "Line 1 of the file 'vkpos1.txt' is no sale: its quantity in field 5 is no number"),
        textFile("TextPriceNan", textFormat, "*", "", "vkpos1.txt", sale + "\r\n3/5/2012,,,101,1,nan,44\r\n",
                 "Line 3 of the file 'vkpos1.txt' is no sale: its price in field 6 is no number"),
        textFile("TextValueInf", textFormat, "*", "", "vkpos1.txt", sale + "3/5/2012,,,101,1,11,inf\r\n",
                 "Line 2 of the file 'vkpos1.txt' is no sale: its value in field 7 is no number"),
        textFile("TextQuantityANumberFollowedByJunk", textFormat, "*", "", "vkpos1.txt",
                 "3/5/2012,,,101,12abc,11,44\r\n",
                 "Line 1 of the file 'vkpos1.txt' is no sale: its quantity in field 5 is no number"),
        textFile("TextQuantity1e308", textFormat, "*", "", "vkpos1.txt",
                 "3/5/2012,,,101," + e308 + ",11,44\r\n",
                 "Line 1 of the file 'vkpos1.txt' is no sale: its quantity in field 5 is 1E+308, beyond what "
                 "a sale can be"),
        // Past the range of a double, which a reading of the digits cannot hold at all: no 0 in its place.
        textFile(
            "TextQuantityPastADoublesRange", textFormat, "*", "", "vkpos1.txt",
            "3/5/2012,,,101,1" + QByteArray(400, '0') + ",11,44\r\n",
            "Line 1 of the file 'vkpos1.txt' is no sale: its quantity in field 5 is beyond what a sale can "
            "be"),
        textFile("TextValueBeyondTheCurrencyRange", textFormat, "*", "", "vkpos1.txt",
                 "3/5/2012,,,101,1,11,1000000000000000\r\n",
                 "Line 1 of the file 'vkpos1.txt' is no sale: its value in field 7 is 1E+15, beyond what a "
                 "sale can be"),
        textFile("TextRecordCutShort", textFormat, "*", "", "vkpos1.txt", sale + "3/5/2012,,,101,4",
                 "Input past end of file: the record that begins on line 2 of the file 'vkpos1.txt' has 5 "
                 "of its 7 fields"),
        textFile("TextNulInACode", textFormat, "*", "", "vkpos1.txt",
                 sale + QByteArray("3/5/2012,,,10\0"
                                   "1,4,11,44\r\n",
                                   25),
                 "Line 2 of the file 'vkpos1.txt' holds a NUL byte (character 0), which is no text: the file "
                 "is damaged or is no export of sales"),
        dbfFile("DbaseOverflowMark", dbaseFormat, "*", "", "vkpos1.dbf", exportFields,
                {{"20120305", "", "", "101", "**********", "11", "44"}},
                "Record 1 of the file 'vkpos1.dbf' is no sale: its field QUANTITY holds **********, dBASE's "
                "mark of a number too wide for the field"),
        [] {
            // A lambda, because `replaced` and `by` have to be set on the case after dbfFile has
            // made it, and an element of the brace list must be one expression.
            HostileFile nul =
                dbfFile("DbaseNulInsideACode", dbaseFormat, "*", "", "vkpos1.dbf", exportFields,
                        {{"20120305", "", "", "10~1", "4", "11", "44"}},
                        "Record 1 of the file 'vkpos1.dbf' is no sale: its field RECORD_NUM holds a NUL byte "
                        "(character 0) inside its text");
            // The tilde only keeps the place of the NUL byte. The whole text is searched for in
            // the written table and replaced wherever it occurs, so it has to be one that occurs
            // nowhere else in the file.
            nul.replaced = "10~1";
            // The literal is split because \01 would be read as one octal escape, and the length 4
            // is given because QByteArray would otherwise end the text at the NUL byte.
            nul.by = QByteArray("10\0"
                                "1",
                                4);
            return nul;
        }(),
        dbfFile("DbasePriceAWord", dbaseFormat, "*", "", "vkpos1.dbf", exportFields,
                {{"20120305", "", "", "101", "4", "11", "44"}, {"20120305", "", "", "102", "4", "abc", "44"}},
                "Record 2 of the file 'vkpos1.dbf' is no sale: its price in the field PRICE is no number"),
        dbfFile("PanasonicQuantityAWord", "Panasonic 7500/PanPoll", "Z1_PLU.DBF", "3/5/2012", "Z1_PLU.DBF",
                {{"PLU_CODE", 'C', 10}, {"SOLD_CNT", 'N', 8, 2}, {"TOTAL_SLD", 'N', 10, 2}},
                {{"101", "nan", "40"}},
                "Record 1 of the file 'Z1_PLU.dbf' is no sale: its quantity in the field SOLD_CNT is no "
                "number"),
        dbfFile("POSitouchOverflowMark", "POSitouch", "*", "", "ITMSALES.DBF",
                {{"DATE", 'D', 8},
                 {"STORE", 'N', 4},
                 {"COST_CENTR", 'N', 4},
                 {"SHIFT", 'N', 2},
                 {"INV_NUM", 'N', 6},
                 {"SALES", 'N', 10, 2},
                 {"COUNTS", 'N', 8, 2}},
                {{"20121005", "13", "3", "1", "1001", "11", "********"}},
                "Record 1 of the file 'ITMSALES.dbf' is no sale: its field COUNTS holds ********, dBASE's "
                "mark of a number too wide for the field"),
        dbfFile("AlohaPriceBeyondTheCurrencyRange", "Aloha", "3/1/2012", "3/31/2012", "20120305/GNDITEM.DBF",
                {{"REVID", 'N', 4}, {"ITEM", 'N', 6}, {"TYPE", 'N', 2}, {"PRICE", 'N', 20, 0, true}},
                {{"1", "101", "0", "99999999999999999999"}},
                "Record 1 of the file '20120305/GNDITEM.dbf' is no sale: its price in the field PRICE is "
                "1E+20, beyond what a sale can be"),
        dbfFile("AlohaPricesSummedBeyondACurrency", "Aloha", "3/1/2012", "3/31/2012", "20120305/GNDITEM.DBF",
                {{"REVID", 'N', 4}, {"ITEM", 'N', 6}, {"TYPE", 'N', 2}, {"PRICE", 'N', 16, 0}},
                {{"1", "101", "0", "900000000000000"}, {"1", "101", "0", "900000000000000"}},
                "Record 2 of the file '20120305/GNDITEM.dbf' is no sale: the sum of its price and the "
                "prices before it of its register, item and type is 1.8E+15, beyond what a sale can be"),
        textFile(
            "UniversalQuantity1e308", "Korvane Universal File", "TXT", "", "univfile.txt",
            fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "101"}, {106, "1e308"}, {117, "4"}}) + "\r\n",
            "Line 1 of the file 'univfile.txt' is no sale: its quantity in columns 106 to 115 is no number"),
        textFile("SablePrice1e308", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT",
                 fixedColumnLine({{1, "0001"}, {15, "031512"}, {21, "0042"}, {42, "1e308"}, {52, "0003"}}),
                 "Line 1 of the file 'SABLEDET.OUT' is no sale: its price in columns 42 to 51 is no number"),
        textFile(
            "SableQuantityAWord", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT",
            "SABLE DETAIL\r\n" +
                fixedColumnLine({{1, "0001"}, {15, "031512"}, {21, "0042"}, {42, "250"}, {52, "12ab"}}),
            "Line 2 of the file 'SABLEDET.OUT' is no sale: its quantity in columns 52 to 55 is no number"),
        textFile(
            "PrnJunk", "008 PRN Custom Import Format", "*", "", "1201152.PRN",
            prnSale + "\r\n" + QByteArray(200, 'J') + "\r\n",
            "Line 2 of the file '1201152.PRN' is no sale: its quantity in columns 40 to 46 is no number"),
        // A last line the file ends inside (no line break after it) that ends before its value begins
        // is a sale the file was cut inside, or one whose exporter dropped the blanks of a blank value:
        // refused, with what the user can do.
        textFile(
            "PrnLastLineCutShort", "008 PRN Custom Import Format", "*", "", "1201152.PRN",
            prnPriced + "\r\n" + prnPriced.left(35),
            "Line 2 of the file '1201152.PRN' is no sale: the file ends inside it after 35 characters, "
            "before its value in columns 56 to 64. If the line is whole as it stands, end it with a line "
            "break; if the file was copied while it was still being written, copy it again once it is "
            "whole. Then import again"),
        textFile(
            "PrnUnpricedLastLineCutInsideTheBlanksBeforeItsValue", "008 PRN Custom Import Format", "*", "",
            "1201152.PRN", prnUnpriced + "\r\n" + prnUnpriced.left(49),
            "Line 2 of the file '1201152.PRN' is no sale: the file ends inside it after 49 characters, "
            "before its value in columns 47 to 55. If the line is whole as it stands, end it with a line "
            "break; if the file was copied while it was still being written, copy it again once it is "
            "whole. Then import again"),
        textFile(
            "UniversalLastLineCutInsideTheBlanksBeforeItsValue", "Korvane Universal File", "TXT", "",
            "univfile.txt", universalSale + "\r\n" + universalSale.left(120),
            "Line 2 of the file 'univfile.txt' is no sale: the file ends inside it after 120 characters, "
            "before its value in columns 117 to 126. If the line is whole as it stands, end it with a "
            "line break; if the file was copied while it was still being written, copy it again once it "
            "is whole. Then import again"),
        // An exporter that drops the blanks at the end of a line whose value is blank.
        textFile(
            "UniversalLastLineTrimmedBeforeItsValue", "Korvane Universal File", "TXT", "", "univfile.txt",
            universalSale + "\r\n" + fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "102"}, {106, "2"}}),
            "Line 2 of the file 'univfile.txt' is no sale: the file ends inside it after 106 characters, "
            "before its value in columns 117 to 126. If the line is whole as it stands, end it with a "
            "line break; if the file was copied while it was still being written, copy it again once it "
            "is whole. Then import again"),
        textFile("PrnLineCutBeforeItsValue", "008 PRN Custom Import Format", "*", "", "1201152.PRN",
                 prnSale.left(52) + "\r\n",
                 "Line 1 of the file '1201152.PRN' is no sale: it has no value in columns 56 to 64"),
        textFile("PrnRandomBytes", "008 PRN Custom Import Format", "*", "", "1201152.PRN",
                 "\xde\xad\xbe\xef\x8f\x01\xff\r\n",
                 "Line 1 of the file '1201152.PRN' is no sale: it has no record number in columns 23 to 30"),
        textFile("PrnAmountAWord", "008 PRN Custom Import Format", "*", "", "1201152.PRN",
                 fixedColumnLine({{23, "101"}, {31, "    MENU0"}, {40, "1"}, {47, "twelve"}}) + "\r\n",
                 "Line 1 of the file '1201152.PRN' is no sale: its value in columns 47 to 55 is no number"),
        textFile("SilverWareQuantityAWord", "SilverWare", "10/01/2012", "10/07/2012",
                 "INVENTEX_20121005_120000.TXT", "1,x,101,Burger,abc,12,a,b,c,d,e\r\n",
                 "Line 1 of the file 'INVENTEX_20121005_120000.TXT' is no sale: its quantity in field 5 is "
                 "no number"),
        textFile("FreePosQuantityNan", "FreePOS", "3/1/2012", "3/31/2012", "SALES.MAS",
                 freePosRecord("3/5/2012", "nan", "101"),
                 "The record on lines 1 to 16 of the file 'SALES.MAS' is no sale: its quantity on line 10 is "
                 "no number"),
        textFile("FreePosTwoQuantitiesOf1e308", "FreePOS", "3/1/2012", "3/31/2012", "SALES.MAS",
                 freePosRecord("3/5/2012", e308.constData(), "101") +
                     freePosRecord("3/6/2012", e308.constData(), "101"),
                 "The record on lines 1 to 16 of the file 'SALES.MAS' is no sale: its quantity on line 10 is "
                 "1E+308, beyond what a sale can be"),
        textFile(
            "FreePosQuantitiesSummedBeyondACurrency", "FreePOS", "3/1/2012", "3/31/2012", "SALES.MAS",
            freePosRecord("3/5/2012", "500000000000000", "101") +
                freePosRecord("3/6/2012", "500000000000000", "101"),
            "The record on lines 17 to 32 of the file 'SALES.MAS' is no sale: the sum of its quantity and "
            "those before it of the item code '101' is 1E+15, beyond what a sale can be"),
        textFile("FreePosRecordCutShort", "FreePOS", "3/1/2012", "3/31/2012", "SALES.MAS",
                 freePosRecord("3/5/2012", "1", "101") + "x\r\n3/6/2012\r\nx\r\n",
                 "Input past end of file: the record that begins on line 17 of the file 'SALES.MAS' has 3 of "
                 "its 16 lines"),
        textFile("DorvaQuantityInf", "012 Dorva Custom Import Format", "3/1/2012", "3/31/2012", "112-3-5.csv",
                 "101,x,inf,5\r\n",
                 "Line 1 of the file '112-3-5.csv' is no sale: its quantity in field 3 is no number"),
        textFile(
            "InfoGenesisValue1e308", "InfoGenesis PMX Export File Layout 5", "001", "", "ZXPACPMX.001",
            "10/05/2012,2,x,y,415,2.50,3,7.50,z\r\n10/05/2012,2,x,y,415,2.50,3," + e308 + ",z\r\n",
            "Line 2 of the file 'ZXPACPMX.001' is no sale: its value in field 8 is 1E+308, beyond what a "
            "sale can be"),
        textFile("TecConnectQuantityAWord", "TecCONNECT V. 2.0+", "*", "", "P1210053.TXT",
                 "415,2,abc,1075\r\n",
                 "Line 1 of the file 'P1210053.TXT' is no sale: its quantity in field 3 is no number"),
        textFile("TeccommQuantityNan", "TECCOMM 3.321 for the TEC FDS-300", "*", "10/5/2012", "F01L01.FIX",
                 "415,a,b,c,d,250,275,0,0,0,3,nan,0,0,0,x,x,x,x,x,x\r\n",
                 "Line 1 of the file 'F01L01.FIX' is no sale: its quantity in field 12 is no number"),
        textFile("TeccommValueBeyondACurrency", "TECCOMM 3.321 for the TEC FDS-300", "*", "10/5/2012",
                 "F01L01.FIX", "415,a,b,c,d,100000000000000,0,0,0,0,100000,0,0,0,0,x,x,x,x,x,x\r\n",
                 "Line 1 of the file 'F01L01.FIX' is no sale: its value, the quantity in field 11 times the "
                 "price in field 6, is 1E+17, beyond what a sale can be"),
        textFile("RightTouchQuantityNan", "Right Touch", "RT*.DAT", "10/5/2012", "RT1005.DAT",
                 "1,ABC,c,d,e,f,g,2.50,nan,7.50\r\n",
                 "Line 1 of the file 'RT1005.DAT' is no sale: its quantity in field 9 is no number"),
        textFile("RisQuantityAWord", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris",
                 "HEADER,1\r\nPLU,415,a,b,c,abc,250\r\n",
                 "Line 2 of the file 'eod1006.ris' is no sale: its quantity in field 5 is no number"),
        textFile(
            "RisRecordCutShort", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris",
            "PLU,415,a,b,c,1,250\r\nPLU,416,a\r\n",
            "Input past end of file: the record that begins on line 2 of the file 'eod1006.ris' has 2 of "
            "its 6 fields"),
        textFile("RisLastRecordCutInsideItsPlu", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris",
                 "PLU,415,a,b,c,1,250\r\nPL",
                 "Input past end of file: the file 'eod1006.ris' ends on line 2 inside a record"),
        textFile("RisLastRecordCutInsideItsValue", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris",
                 "PLU,415,a,b,c,1,250\r\nPLU,416,a,b,c,1,25",
                 "Input past end of file: the file 'eod1006.ris' ends on line 2 inside a record"),
        // Codes read as numbers are a number whole, or the file is refused: "101x" is no item 101. (A
        // Sable line whose item number is no digits holds no sale, and is passed over and told.)
        textFile(
            "SableLastLineCutShort", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT",
            "SABLE DETAIL\r\n" + sableSale.left(54),
            "Line 2 of the file 'SABLEDET.OUT' is no sale: it has 54 of the 55 characters of a sales "
            "line, and the file ends inside it. If the file was copied while it was still being written, "
            "copy it again once it is whole, then import again"),
        textFile(
            "SableLastLineCutInsideItsDate", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT",
            sableSale + "\r\n" + sableSale.left(17),
            "Line 2 of the file 'SABLEDET.OUT' is no sale: it has 17 of the 55 characters of a sales "
            "line, and the file ends inside it. If the file was copied while it was still being written, "
            "copy it again once it is whole, then import again"),
        textFile(
            "SableLastLineCutAfterItsFirstDigits", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT",
            sableSale + "\r\n" + sableSale.left(2),
            "Line 2 of the file 'SABLEDET.OUT' is no sale: it has 2 of the 55 characters of a sales "
            "line, and the file ends inside it. If the file was copied while it was still being written, "
            "copy it again once it is whole, then import again"),
        // A sales line short of its last character, as the file's last line with its line end, also with
        // blank lines after it, and between other sales.
        textFile("SableLastLineOneCharacterShort", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT",
                 sableSale + "\r\n" + sableSale.left(54) + "\r\n",
                 "Line 2 of the file 'SABLEDET.OUT' is no sale: it has 54 of the 55 characters of a sales "
                 "line, cut short at the end of the file"),
        textFile("SableLastLineOneCharacterShortBeforeBlankLines", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT",
                 sableSale + "\r\n" + sableSale.left(54) + "\r\n\r\n   \r\n\t",
                 "Line 2 of the file 'SABLEDET.OUT' is no sale: it has 54 of the 55 characters of a sales "
                 "line, cut short at the end of the file"),
        textFile("SableMiddleLineOneCharacterShort", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT",
                 sableSale + "\r\n" + sableSale.left(54) + "\r\n" + sableSale + "\r\n",
                 "Line 2 of the file 'SABLEDET.OUT' is no sale: it has 54 of the 55 characters of a sales "
                 "line, cut short"),
        // Two lines put together without a line end between them (a day whose last line has none joined
        // to the next): the second line's sale stands past the columns of the first, and is no sale lost.
        textFile(
            "UniversalDaysJoined", "Korvane Universal File", "TXT", "", "univfile.txt",
            universalSale + "\r\n" + universalSale + universalSale + "\r\n",
            joinedLines("Line 2 of the file 'univfile.txt'", "text past column 126, the last of a sales line")
                .c_str()),
        textFile(
            "UniversalLineWithoutItsBlanksJoined", "Korvane Universal File", "TXT", "", "univfile.txt",
            fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "101"}, {106, "2"}, {117, "172.25"}}) +
                universalSale + "\r\n",
            joinedLines("Line 1 of the file 'univfile.txt'", "text past column 126, the last of a sales line")
                .c_str()),
        textFile(
            "PrnDaysJoined", "008 PRN Custom Import Format", "*", "", "1201152.PRN",
            prnPriced + prnPriced + "\r\n",
            joinedLines("Line 1 of the file '1201152.PRN'", "text past column 64, the last of a sales line")
                .c_str()),
        textFile(
            "PrnUnpricedDaysJoined", "008 PRN Custom Import Format", "*", "", "1201152.PRN",
            prnPriced + "\r\n" + prnUnpriced + prnPriced + "\r\n",
            joinedLines("Line 2 of the file '1201152.PRN'", "text past column 64, the last of a sales line")
                .c_str()),
        textFile("SableDaysJoined", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT",
                 sableSale + "\r\n" + sableSale + sableSale + "\r\n",
                 joinedLines("Line 2 of the file 'SABLEDET.OUT'",
                             "110 characters, a sales line of 55 and more text")
                     .c_str()),
        textFile("SableSaleAfterATrailerWithoutALineEnd", "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT",
                 sableSale + "\r\n0099 TOTAL LINES 1" + sableSale + "   \r\n",
                 joinedLines("Line 2 of the file 'SABLEDET.OUT'",
                             "73 characters, a sales line of 55 and more text")
                     .c_str()),
        textFile("InfoGenesisItemNumberAWord", "InfoGenesis PMX Export File Layout 5", "001", "",
                 "ZXPACPMX.001", "10/05/2012,2,x,y,abc,2.50,3,7.50,z\r\n",
                 "Line 1 of the file 'ZXPACPMX.001' is no sale: its item number in field 5 is no number"),
        textFile("InfoGenesisRegisterNumberFollowedByJunk", "InfoGenesis PMX Export File Layout 5", "001", "",
                 "ZXPACPMX.001",
                 "10/05/2012,2,x,y,101,2.50,3,7.50,z\r\n10/05/2012,12ab,x,y,101,2.50,3,7.50,z\r\n",
                 "Line 2 of the file 'ZXPACPMX.001' is no sale: its register number in field 2 is no number"),
        textFile("TecConnectItemNumberFollowedByJunk", "TecCONNECT V. 2.0+", "*", "", "P1210053.TXT",
                 "12ab,2,250,1075\r\n",
                 "Line 1 of the file 'P1210053.TXT' is no sale: its item number in field 1 is no number"),
        textFile("TecConnectRegisterNumberWithBlanksInside", "TecCONNECT V. 2.0+", "*", "", "P1210053.TXT",
                 "101,1 2,250,1075\r\n",
                 "Line 1 of the file 'P1210053.TXT' is no sale: its register number in field 2 is no number"),
        textFile("TeccommItemNumberWithALetter", "TECCOMM 3.321 for the TEC FDS-300", "*", "10/5/2012",
                 "F01L01.FIX", "101x,a,b,c,d,250,275,0,0,0,3,1,0,0,0,x,x,x,x,x,x\r\n",
                 "Line 1 of the file 'F01L01.FIX' is no sale: its item number in field 1 is no number"),
        textFile("TeccommLocationNumberAWord", "TECCOMM 3.321 for the TEC FDS-300", "*", "10/5/2012",
                 "F01Lab.FIX", "101,a,b,c,d,250,275,0,0,0,3,1,0,0,0,x,x,x,x,x,x\r\n",
                 "Line 1 of the file 'F01Lab.FIX' is no sale: its location number, characters 5 to 6 of the "
                 "file's name, is no number"),
        textFile("RisItemNumberAWord", "RIS 2170HP Polling V. 3.1", "*", "2012", "eod1006.ris",
                 "PLU,415,a,b,c,1,250\r\nPLU,abc,a,b,c,1,250\r\n",
                 "Line 2 of the file 'eod1006.ris' is no sale: its item number in field 1 is no number"),
        // dBASE: a type that is no number is no sale; a number field holds a number whole.
        dbfFile("AlohaTypeAWord", "Aloha", "3/1/2012", "3/31/2012", "20120305/GNDITEM.DBF",
                {{"REVID", 'N', 4}, {"ITEM", 'N', 6}, {"TYPE", 'C', 2}, {"PRICE", 'N', 8, 2}},
                {{"1", "101", "0", "5"}, {"1", "101", "x", "5"}},
                "Record 2 of the file '20120305/GNDITEM.dbf' is no sale: its type in the field TYPE is no "
                "number"),
        dbfFile("DbaseQuantityStartingWithStars", dbaseFormat, "*", "", "vkpos1.dbf", exportFields,
                {{"20120305", "", "", "101", "**12", "11", "44"}},
                "Record 1 of the file 'vkpos1.dbf' is no sale: its quantity in the field QUANTITY is no "
                "number"),
        [] {
            // The same patch inside a number field. The refusal speaks of the field's number here,
            // where the code field's speaks of its text.
            HostileFile nul =
                dbfFile("DbaseNulInsideANumber", dbaseFormat, "*", "", "vkpos1.dbf", exportFields,
                        {{"20120305", "", "", "101", "1~000", "11", "44"}},
                        "Record 1 of the file 'vkpos1.dbf' is no sale: its field QUANTITY holds a NUL byte "
                        "(character 0) inside its number");
            // Five characters in a field ten wide. The test asserts that the written table holds
            // them as they stand before it patches them.
            nul.replaced = "1~000";
            // Split before the zeros, as \000 would be taken for a single octal escape and swallow
            // two of them; with the length 5 the bytes are 1, NUL, 0, 0, 0.
            nul.by = QByteArray("1\0"
                                "000",
                                5);
            return nul;
        }(),
        dbfFile("PanasonicItemNumberStartingWithStars", "Panasonic 7500/PanPoll", "Z1_PLU.DBF", "3/5/2012",
                "Z1_PLU.DBF", {{"PLU_CODE", 'N', 6}, {"SOLD_CNT", 'N', 8, 2}, {"TOTAL_SLD", 'N', 10, 2}},
                {{"**12", "1", "40"}},
                "Record 1 of the file 'Z1_PLU.dbf' is no sale: its field PLU_CODE holds **12, which is no "
                "number"),
        dbfFile("POSitouchStoreNumberFollowedByJunk", "POSitouch", "*", "", "ITMSALES.DBF",
                {{"DATE", 'D', 8},
                 {"STORE", 'N', 4},
                 {"COST_CENTR", 'N', 4},
                 {"SHIFT", 'N', 2},
                 {"INV_NUM", 'N', 6},
                 {"SALES", 'N', 10, 2},
                 {"COUNTS", 'N', 8, 2}},
                {{"20121005", "12ab", "3", "1", "1001", "11", "1"}},
                "Record 1 of the file 'ITMSALES.dbf' is no sale: its field STORE holds 12ab, which is no "
                "number"),
        // A date setting that is no date is named, with what it holds.
        textFile("AlohaStartingDateNoDay", "Aloha", "2/30/2012", "3/31/2012", "20120305/GNDITEM.DBF", "",
                 "Type mismatch: the Starting Date set for this POS is '2/30/2012', which is no date"),
        textFile("FreePosEndingDateEmpty", "FreePOS", "3/1/2012", "", "SALES.MAS",
                 freePosRecord("3/5/2012", "1", "101"),
                 "Type mismatch: the Ending Date set for this POS is empty, where a date belongs"),
        // Refusals that are no sale's still name the file.
        dbfFile("AlohaWithoutItsItemField", "Aloha", "3/1/2012", "3/31/2012", "20120305/GNDITEM.DBF",
                {{"REVID", 'N', 4}, {"TYPE", 'N', 2}, {"PRICE", 'N', 8, 2}}, {{"1", "0", "5"}},
                "The dBASE file '20120305/GNDITEM.dbf' has no field named ITEM."),
        textFile("TextRecordNumberLongerThanItsColumn", textFormat, "*", "", "vkpos1.txt",
                 sale + "3/5/2012,,,12345678901,4,11,44\r\n",
                 "The field is too small to accept the amount of data you attempted to add.  Try inserting "
                 "or pasting less data. A sale of the file 'vkpos1.txt' has the Record Number '12345678901', "
                 "longer than the 10 characters of its column."),
        // Two sales that each fit the currency range, on one list whose total does not.
        textFile(
            "ListTotalBeyondTheCurrencyRange", textFormat, "*", "", "vkpos1.txt",
            "3/5/2012,,,101,1,11,900000000000000\r\n3/5/2012,,,102,1,13,900000000000000\r\n",
            "The sales list of 3/5/2012 for no register is refused: with the sale of record number 102 "
            "on line 2 of the file 'vkpos1.txt' its total value is 1.8E+15, beyond what a sales list can "
            "hold"),
    };
    // Written out by hand because neither textFile nor dbfFile takes rows for an Access table. The
    // first row is a whole sale, so the message must name record 2, and its value column by the
    // name that MemoryAccessTable gives it.
    HostileFile access{
        "AccessValue1e308",
        accessFormat,
        "*",
        "",
        "vkpos1.mdb",
        "an Access file",
        {},
        {},
        {{"3/5/2012", "", "", "101", "4", "11", "44"},
         {"3/5/2012", "", "", "101", "1", "11", QString::fromLatin1(e308)}},
        QStringLiteral("Record 2 of the file 'vkpos1.mdb' is no sale: its value in the field Value "
                       "is 1E+308, beyond what a sale can be")};
    files.push_back(std::move(access));
    // The cases are returned by value, and ValuesIn keeps copies of them. The `const char*`
    // members still point to literals, so nothing in them depends on the locals of this function.
    return files;
}

// A text put through the readers, with the words that name it in a case's name.
struct LabelledText {
    // Goes into test names, so letters and digits only. In figureTextFiles it is also the end of a
    // folder name in the test data.
    const char* label;
    // Written into the file as it stands; the builder adds the quotes where the format needs them.
    const char* text;
};

// A case's name made of its reader's and its text's, kept for the run.
const char* caseName(const char* reader, const char* label)
{
    // A deque does not move its elements when it grows at the end, so the pointers handed out
    // earlier stay good. In a vector a short string, whose characters lie inside the object, would
    // move with each reallocation.
    static std::deque<std::string> names;
    // emplace_back returns the new element: "Text" and "DecimalComma" give "TextDecimalComma".
    return names.emplace_back(std::string(reader) + label).c_str();
}

// A figure's text that no reader takes, through each reader of figures: one rule for every reader (a
// comma is a thousands mark only where it groups three digits; no exponent, radix prefix or blank inside
// a figure, which the general reading of a typed number takes; a sign, a currency sign, a point or
// parentheses without a digit are no figure of 0; parentheses make a figure negative, and take no sign).
std::vector<HostileFile> figureTextFiles()
{
    // "0,500" is refused although three digits follow the comma, as there is nothing but a zero
    // before it to group. "1,500.00,5" begins as a good figure, and the comma after its decimals
    // spoils it. The longest text has ten characters, which is exactly the width of the Universal
    // quantity and of the Sable price.
    const LabelledText texts[] = {{"DecimalComma", "1,5"},
                                  {"DecimalCommaOfCents", "16,50"},
                                  {"CommaBeforeFourDigits", "1,2345"},
                                  {"CommaAfterAZero", "0,500"},
                                  {"HexPrefix", "&H10"},
                                  {"OctalPrefix", "&O17"},
                                  {"ExponentD", "1d2"},
                                  {"Exponent", "1e2"},
                                  {"BlankAfterSign", "- 5"},
                                  {"BlankAfterDollar", "$ 5"},
                                  {"CommaAfterTheThousandsGroups", "1,500.00,5"},
                                  {"DollarAlone", "$"},
                                  {"SignAlone", "-"},
                                  {"PointAlone", "."},
                                  {"EmptyParentheses", "()"},
                                  {"SignInsideParentheses", "(-5)"}};
    std::vector<HostileFile> files;
    // Sixteen texts and seventeen cases for each, less the one PRN case left out for its width,
    // make 16 x 17 - 1 = 271 cases; the Panasonic loop below adds five. A text added to the list
    // also needs a Digital Dining workbook of its own in the test data.
    for (const LabelledText& t : texts) {
        const QByteArray text(t.text);
        // Quoted, because a bare "1,5" would be split at its comma into two fields. The quantity
        // would then be a good 1, and the case would test something else.
        files.push_back(textFile(caseName("Text", t.label), textFormat, "*", "", "vkpos1.txt",
                                 "3/5/2012,,,101,\"" + text + "\",11,44\r\n",
                                 "Line 1 of the file 'vkpos1.txt' is no sale: its quantity in field 5 is no "
                                 "number"));
        // Columns need no quotes. The quantity may take columns 106 to 115, so ten characters
        // still leave column 116 blank before the value.
        files.push_back(textFile(
            caseName("Universal", t.label), "Korvane Universal File", "TXT", "", "univfile.txt",
            fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "101"}, {106, t.text}, {117, "4"}}) + "\r\n",
            "Line 1 of the file 'univfile.txt' is no sale: its quantity in columns 106 to 115 is no number"));
        // The price is the figure under test here, as the quantity has only the four columns 52 to
        // 55. The line is full length, so it is not refused as cut short, though it has no line
        // end.
        files.push_back(textFile(
            caseName("Sable", t.label), "Sable V. 3.0+", "OUT", "", "SABLEDET.OUT",
            fixedColumnLine({{1, "0001"}, {15, "031512"}, {21, "0042"}, {42, t.text}, {52, "0003"}}),
            "Line 1 of the file 'SABLEDET.OUT' is no sale: its price in columns 42 to 51 is no number"));
        // A text wider than the PRN quantity's seven columns would run into the next field.
        if (text.size() <= 7)
            files.push_back(textFile(
                caseName("Prn", t.label), "008 PRN Custom Import Format", "*", "", "1201152.PRN",
                fixedColumnLine({{23, "101"}, {31, "    MENU1"}, {40, t.text}, {47, "2.50"}, {56, "25.00"}}) +
                    "\r\n",
                "Line 1 of the file '1201152.PRN' is no sale: its quantity in columns 40 to 46 is no "
                "number"));
        // The day 20121005 in the file's name lies within the two settings, 10/01/2012 to
        // 10/07/2012. The quotes keep the text in field 5.
        files.push_back(
            textFile(caseName("SilverWare", t.label), "SilverWare", "10/01/2012", "10/07/2012",
                     "INVENTEX_20121005_120000.TXT", "1,x,101,Burger,\"" + text + "\",12,a,b,c,d,e\r\n",
                     "Line 1 of the file 'INVENTEX_20121005_120000.TXT' is no sale: its quantity in "
                     "field 5 is no number"));
        // This format has one field on a line, so a comma needs no quotes. The message names the
        // record by its lines, 1 to 16, and the quantity by its own line, the tenth.
        files.push_back(
            textFile(caseName("FreePos", t.label), "FreePOS", "3/1/2012", "3/31/2012", "SALES.MAS",
                     freePosRecord("3/5/2012", t.text, "101"),
                     "The record on lines 1 to 16 of the file 'SALES.MAS' is no sale: its quantity "
                     "on line 10 is no number"));
        // The quantity is the third field, quoted for its comma; the value 5 after it is good.
        files.push_back(textFile(caseName("Dorva", t.label), "012 Dorva Custom Import Format", "3/1/2012",
                                 "3/31/2012", "112-3-5.csv", "101,x,\"" + text + "\",5\r\n",
                                 "Line 1 of the file '112-3-5.csv' is no sale: its quantity in field 3 is no "
                                 "number"));
        // The item number 415, the price and the value are good numbers, which leaves the quantity
        // in field 7 as the one cause of the refusal.
        files.push_back(
            textFile(caseName("InfoGenesis", t.label), "InfoGenesis PMX Export File Layout 5", "001", "",
                     "ZXPACPMX.001", "10/05/2012,2,x,y,415,2.50,\"" + text + "\",7.50,z\r\n",
                     "Line 1 of the file 'ZXPACPMX.001' is no sale: its quantity in field 7 is no "
                     "number"));
        // The quantity is field 3. The value 1075 after it is a good number.
        files.push_back(
            textFile(caseName("TecConnect", t.label), "TecCONNECT V. 2.0+", "*", "", "P1210053.TXT",
                     "415,2,\"" + text + "\",1075\r\n",
                     "Line 1 of the file 'P1210053.TXT' is no sale: its quantity in field 3 is no "
                     "number"));
        // A line of this format holds more than one quantity. Field 11 has a good 3 and field 12
        // the text under test: a reader that looked at the first quantity alone would let this
        // line pass.
        files.push_back(textFile(caseName("Teccomm", t.label), "TECCOMM 3.321 for the TEC FDS-300", "*",
                                 "10/5/2012", "F01L01.FIX",
                                 "415,a,b,c,d,250,275,0,0,0,3,\"" + text + "\",0,0,0,x,x,x,x,x,x\r\n",
                                 "Line 1 of the file 'F01L01.FIX' is no sale: its quantity in field 12 is no "
                                 "number"));
        // Setting 1 is a file pattern here, which RT1005.DAT matches, and Setting 2 is a day. The
        // quantity is field 9, between a good price and a good value.
        files.push_back(textFile(caseName("RightTouch", t.label), "Right Touch", "RT*.DAT", "10/5/2012",
                                 "RT1005.DAT", "1,ABC,c,d,e,f,g,2.50,\"" + text + "\",7.50\r\n",
                                 "Line 1 of the file 'RT1005.DAT' is no sale: its quantity in field 9 is no "
                                 "number"));
        files.push_back(textFile(caseName("Ris", t.label), "RIS 2170HP Polling V. 3.1", "*", "2012",
                                 "eod1006.ris", "HEADER,1\r\nPLU,415,a,b,c,\"" + text + "\",250\r\n",
                                 "Line 2 of the file 'eod1006.ris' is no sale: its quantity in field 5 is no "
                                 "number"));
        // The folder 20120305 is a day within the range of the settings. Register, item and type
        // are good numbers, so the refusal can come from the price alone.
        files.push_back(
            dbfFile(caseName("Aloha", t.label), "Aloha", "3/1/2012", "3/31/2012", "20120305/GNDITEM.DBF",
                    {{"REVID", 'N', 4}, {"ITEM", 'N', 6}, {"TYPE", 'N', 2}, {"PRICE", 'N', 8, 2, true}},
                    {{"1", "101", "0", t.text}},
                    "Record 1 of the file '20120305/GNDITEM.dbf' is no sale: its price in the "
                    "field PRICE is no number"));
        // A copy, since exportFields is shared with the other dBASE cases.
        std::vector<DbfField> quantityAsWritten = exportFields;
        // Index 4 is QUANTITY, the fifth column. Reordering exportFields without changing this
        // index would mark another column, and the case would no longer put its text through the
        // field it names.
        quantityAsWritten[4].asWritten = true;
        // The same quantity in a number field; the case after this one puts it into a text field.
        // Both expect the same words, so the user reads one message for either kind of table.
        files.push_back(dbfFile(caseName("Dbase", t.label), dbaseFormat, "*", "", "vkpos1.dbf",
                                quantityAsWritten, {{"20120305", "", "", "101", t.text, "11", "44"}},
                                "Record 1 of the file 'vkpos1.dbf' is no sale: its quantity in the field "
                                "QUANTITY is no number"));
        // A figure in a dBASE text field is read by the figure rule itself.
        files.push_back(dbfFile(caseName("DbaseTextField", t.label), dbaseFormat, "*", "", "vkpos1.dbf",
                                {{"DATE", 'D', 8},
                                 {"POS_NUMBER", 'C', 10},
                                 {"RECORD_TYP", 'C', 10},
                                 {"RECORD_NUM", 'C', 10},
                                 {"QUANTITY", 'C', 10},
                                 {"PRICE", 'N', 10, 2},
                                 {"VALUE", 'N', 10, 2}},
                                {{"20120305", "", "", "101", t.text, "11", "44"}},
                                "Record 1 of the file 'vkpos1.dbf' is no sale: its quantity in the field "
                                "QUANTITY is no number"));
        // The Access reader gets its figures as texts from MemoryAccessTable, so the text under
        // test goes into a row's fifth cell, which columns() names Quantity.
        HostileFile access{caseName("Access", t.label),
                           accessFormat,
                           "*",
                           "",
                           "vkpos1.mdb",
                           "an Access file",
                           {},
                           {},
                           {{"3/5/2012", "", "", "101", QString::fromLatin1(t.text), "11", "44"}},
                           QStringLiteral("Record 1 of the file 'vkpos1.mdb' is no sale: its quantity in the "
                                          "field Quantity is no number")};
        files.push_back(std::move(access));
        // A spreadsheet cannot be put together here as text, so `content` is empty and the file is
        // copied from the test data. The figure stands ready in cell E34 of that workbook.
        HostileFile workbook =
            textFile(caseName("DigitalDining", t.label), "Digital Dining", "", "", "ORCOST.XLS", {},
                     "Row 34 of the file 'ORCOST.XLS' is no sale: its quantity in cell E34 is "
                     "no number");
        // Uses caseName for its lasting storage, not to name a test. The label "DecimalComma"
        // selects the folder orcost-figure-DecimalComma; when that folder is missing, the copy in
        // the test fails its assertion.
        workbook.workbook = caseName("orcost-figure-", t.label);
        files.push_back(std::move(workbook));
    }
    // A dBASE number field is digits with a sign and a decimal point: no thousands mark, currency sign,
    // parentheses, exponent or radix prefix, which its own writer never puts there.
    const LabelledText dbaseTexts[] = {{"ThousandsMark", "1,500"},
                                       {"DollarSign", "$5"},
                                       {"Parentheses", "(5)"},
                                       {"Exponent", "1e2"},
                                       {"HexPrefix", "&H10"}};
    // The thousands mark, the currency sign and the parentheses are good figures for the text
    // readers, as the SaleTextFilesTest cases show, and are refused in a number field. The other
    // two are refused in both.
    for (const LabelledText& t : dbaseTexts) {
        // PLU_CODE is a text field here, and 101 a good code, so that SOLD_CNT is what gets
        // refused. In hostileFiles and codeTextFiles the same column is a number field, for the
        // cases in which the code itself is bad.
        files.push_back(dbfFile(caseName("Panasonic", t.label), "Panasonic 7500/PanPoll", "Z1_PLU.DBF",
                                "3/5/2012", "Z1_PLU.DBF",
                                {{"PLU_CODE", 'C', 10}, {"SOLD_CNT", 'N', 8, 2}, {"TOTAL_SLD", 'N', 10, 2}},
                                {{"101", t.text, "40"}},
                                "Record 1 of the file 'Z1_PLU.dbf' is no sale: its quantity in the field "
                                "SOLD_CNT is no number"));
    }
    return files;
}

// A code's text that is no code, through each reader of codes: digits with a sign at most, or refused.
std::vector<HostileFile> codeTextFiles()
{
    // A general reading would make a number of these texts and so the code of some other item:
    // "102." and "1.02e2" are 102, "1e2" is 100, and "101.9999999999999999" is nearer to 102 than
    // a double can tell and becomes 102. Each would book a sale on an item the file does not name.
    const LabelledText texts[] = {{"Exponent", "1e2"},
                                  {"ExponentD", "1D2"},
                                  {"TrailingPoint", "102."},
                                  {"Fraction", "12.5"},
                                  {"FractionWithExponent", "1.02e2"},
                                  {"FractionRoundingUp", "101.9999999999999999"}};
    std::vector<HostileFile> files;
    // Two cases for each of the six texts, an item number and a register number. None of the texts
    // has a comma, so they go into the lines without quotes.
    for (const LabelledText& t : texts) {
        const QByteArray text(t.text);
        // The register 2 and the three figures are good; field 5 alone is bad.
        files.push_back(
            textFile(caseName("InfoGenesisItem", t.label), "InfoGenesis PMX Export File Layout 5", "001", "",
                     "ZXPACPMX.001", "10/05/2012,2,x,y," + text + ",2.50,3,7.50,z\r\n",
                     "Line 1 of the file 'ZXPACPMX.001' is no sale: its item number in field 5 is "
                     "no number"));
        // The item 415 is good here and the register number, field 2, is the bad one.
        files.push_back(
            textFile(caseName("TecConnectRegister", t.label), "TecCONNECT V. 2.0+", "*", "", "P1210053.TXT",
                     "415," + text + ",250,1075\r\n",
                     "Line 1 of the file 'P1210053.TXT' is no sale: its register number in field 2 "
                     "is no number"));
    }
    // dBASE: the field's own text, not the number a general reading makes of it.
    const std::vector<DbfField> alohaFields{{"REVID", 'N', 4, 0, true},
                                            {"ITEM", 'N', 20, 0, true},
                                            {"TYPE", 'N', 3, 0, true},
                                            {"PRICE", 'N', 8, 2}};
    // Read as general numbers, six of these would come out as 102: &H66 is 6 x 16 + 6, "1,02" is
    // 102 once its comma is dropped, and the fraction rounds up to it. The longest text has 20
    // characters, the width given to ITEM in alohaFields.
    const LabelledText dbaseTexts[] = {
        {"DollarSign", "$102"},    {"HexPrefix", "&H66"},
        {"DecimalComma", "1,02"},  {"FractionWithExponent", "1.02e2"},
        {"Exponent", "1e2"},       {"FractionRoundingUp", "101.9999999999999999"},
        {"TrailingPoint", "102."}, {"Fraction", "12.5"}};
    // The first record is good, so the message must name record 2, and the good one must not stay
    // behind.
    for (const LabelledText& t : dbaseTexts) {
        const QString text = QString::fromLatin1(t.text);
        // The message quotes the field's text, so it is put together for each case. The buffer
        // behind qPrintable lasts until the end of the statement, and dbfFile copies it into a
        // QString before that.
        files.push_back(
            dbfFile(caseName("AlohaItem", t.label), "Aloha", "3/1/2012", "3/31/2012", "20120305/GNDITEM.DBF",
                    alohaFields, {{"1", "101", "0", "5"}, {"1", t.text, "0", "5"}},
                    qPrintable(QStringLiteral(
                                   "Record 2 of the file '20120305/GNDITEM.dbf' is no sale: its field ITEM "
                                   "holds %1, which is no number")
                                   .arg(text))));
    }
    // Twenty digits are a whole number, but one beyond the currency range. The refusal therefore
    // ends differently from the others: the code is too large, not no number.
    files.push_back(dbfFile("AlohaItemBeyondTheCurrencyRange", "Aloha", "3/1/2012", "3/31/2012",
                            "20120305/GNDITEM.DBF", alohaFields, {{"1", "99999999999999999999", "0", "5"}},
                            "Record 1 of the file '20120305/GNDITEM.dbf' is no sale: its field ITEM holds "
                            "99999999999999999999, beyond what a sale can be"));
    // A general reading would take &H1 as register 1, the one the good records carry.
    files.push_back(
        dbfFile("AlohaRegisterHexPrefix", "Aloha", "3/1/2012", "3/31/2012", "20120305/GNDITEM.DBF",
                alohaFields, {{"&H1", "101", "0", "5"}},
                "Record 1 of the file '20120305/GNDITEM.dbf' is no sale: its field REVID holds &H1, "
                "which is no number"));
    // A type is refused in the words used for a figure, without quoting its text. &H0 and $0 would
    // be 0 in a general reading, the type of the good records. The case name is chosen by the
    // first character, as the texts themselves cannot stand in a test name; a further text that
    // begins with a digit would need a branch of its own, or two tests would share the name
    // AlohaTypeFraction.
    for (const char* type : {"&H0", "$0", "0.5"})
        files.push_back(dbfFile(
            caseName("AlohaType", type[0] == '&'   ? "HexPrefix"
                                  : type[0] == '$' ? "DollarSign"
                                                   : "Fraction"),
            "Aloha", "3/1/2012", "3/31/2012", "20120305/GNDITEM.DBF", alohaFields, {{"1", "101", type, "5"}},
            "Record 1 of the file '20120305/GNDITEM.dbf' is no sale: its type in the field "
            "TYPE is no number"));
    // PLU_CODE is a number field here, six wide. Read as a number, 1e2 would be item 100.
    files.push_back(dbfFile(
        "PanasonicItemExponent", "Panasonic 7500/PanPoll", "Z1_PLU.DBF", "3/5/2012", "Z1_PLU.DBF",
        {{"PLU_CODE", 'N', 6}, {"SOLD_CNT", 'N', 8, 2}, {"TOTAL_SLD", 'N', 10, 2}}, {{"1e2", "1", "40"}},
        "Record 1 of the file 'Z1_PLU.dbf' is no sale: its field PLU_CODE holds 1e2, which "
        "is no number"));
    // The fraction is neither cut to 1001 nor rounded to 1002. STORE is a text field in this table
    // and a number field in hostileFiles; the plain 13 is accepted from it, so that the refusal
    // comes from INV_NUM.
    files.push_back(dbfFile("POSitouchInventoryNumberFraction", "POSitouch", "*", "", "ITMSALES.DBF",
                            {{"DATE", 'D', 8},
                             {"STORE", 'C', 4},
                             {"COST_CENTR", 'N', 4},
                             {"SHIFT", 'N', 2},
                             {"INV_NUM", 'N', 8, 0, true},
                             {"SALES", 'N', 10, 2},
                             {"COUNTS", 'N', 8, 2}},
                            {{"20121005", "13", "3", "1", "1001.5", "11", "1"}},
                            "Record 1 of the file 'ITMSALES.dbf' is no sale: its field INV_NUM holds 1001.5, "
                            "which is no number"));
    return files;
}

// An Access table held in memory.
class MemoryAccessTable : public posimport::AccessTable {
public:
    // The rows are taken by value and moved in, so the table keeps its own copy and does not
    // depend on the caller's vector.
    explicit MemoryAccessTable(std::vector<QStringList> rows) : m_rows(std::move(rows)) {}
    // A cell's place in a row is its place in this list. The refusals name a column by these
    // words, as in "the field Quantity", so a change here changes the messages expected above.
    QStringList columns() const override
    {
        return {QStringLiteral("Date"),          QStringLiteral("POS Number"), QStringLiteral("Record Type"),
                QStringLiteral("Record Number"), QStringLiteral("Quantity"),   QStringLiteral("Price"),
                QStringLiteral("Value")};
    }
    // Steps first and then tells whether a row is there: with two rows the calls return true,
    // true, false, and with no rows the first call returns false. The size is cast to int so that
    // it compares with the signed position.
    bool nextRow() override { return ++m_at < int(m_rows.size()); }
    // Needs a call of nextRow that returned true. Before the first one the position is -1, which
    // the cast would turn into a huge index; neither index is checked here.
    QString text(int column) const override { return m_rows[std::size_t(m_at)][column]; }

private:
    std::vector<QStringList> m_rows;
    // Before the first row, so that the first nextRow lands on row 0.
    int m_at = -1;
};

// WithParamInterface instead of TestWithParam, because PosImportTest already brings in
// testing::Test and a second copy of that base would make the class ambiguous.
class HostileSaleFiles : public PosImportTest, public testing::WithParamInterface<HostileFile> {};

// One run for each case: set the link, put its file into the export folder, take the company's
// content, import, then compare the two messages and the content. A case that needs another kind
// of file gets a new source in the chain below and a member in HostileFile.
TEST_P(HostileSaleFiles, FailTheLinkNamingFileLineAndFieldAndChangeNothing)
{
    const HostileFile& c = GetParam();
    setLinkWithSettings(c.module, c.setting1, c.setting2);
    // Joined without a separator, so this relies on exportFolder() ending in one. The file's name
    // may begin with a folder, as in 20120305/GNDITEM.DBF.
    const QString path = exportFolder() + QString::fromUtf8(c.file);
    // Opening a file for writing does not make its folder, so the day's folder of an Aloha case
    // has to be there first.
    QDir().mkpath(QFileInfo(path).path());
    // The order decides which member counts: a Digital Dining case has neither fields nor content
    // and must be caught first. GoogleTest's assertion macros are built to stand in an if without
    // braces, so the else belongs to this if.
    if (c.workbook)
        ASSERT_TRUE(QFile::copy(QStringLiteral(VESK_TESTS_DIR "/posimport/data/") +
                                    QString::fromUtf8(c.workbook) + QStringLiteral("/ORCOST.XLS"),
                                path));
    else if (!c.dbfFields.empty())
        writeDbf(path, c.dbfFields, c.dbfRecords);
    else
        writeExportFile(QString::fromUtf8(c.file), c.content);
    // Runs after the file is written, as it changes bytes in the finished file. An empty
    // `replaced` means that there is nothing to patch.
    if (!c.replaced.isEmpty()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        QByteArray bytes = file.readAll();
        // Without this a table that held the text in another form would stay unpatched, and the
        // case would fail later with a message that says nothing of the cause.
        ASSERT_TRUE(bytes.contains(c.replaced));
        // Replaces each place where the text occurs, not just the first.
        bytes.replace(c.replaced, c.by);
        // readAll has left the position at the end of the file. Without going back, the patched
        // bytes would be appended and the old ones read.
        file.seek(0);
        file.write(bytes);
    }
    // The function the import opens an Access table with. It ignores both arguments and hands out
    // the case's rows from memory, so no Access driver is needed. For the cases without rows it is
    // left as the fixture set it.
    if (!c.accessRows.empty())
        openAccessTable = [&](const QString&, const QString&) -> std::unique_ptr<posimport::AccessTable> {
            return std::make_unique<MemoryAccessTable>(c.accessRows);
        };
    // Taken after the link is set and right before the import, so that the comparison at the end
    // shows what the import changed and not what the setup did.
    const QString before = companyContent();
    // Two answers for two messages: the refusal of the link, and the closing message that no POS
    // was processed.
    ui.answerMessage(Answer::OK);
    ui.answerMessage(Answer::OK);

    runImport();

    // The whole text is compared, title included. value(0) gives an empty string when no message
    // was shown, so the check then fails with a readable difference instead of reaching past the
    // end of the list.
    EXPECT_EQ(messageTexts().value(0),
              QStringLiteral("POS Import Error | '") + c.error +
                  QStringLiteral("' error reported for the 'UNIV' POS.  Click 'OK' to "
                                 "skip this POS and continue."));
    // The one link failed, so the import must not close with the message of a finished one.
    EXPECT_EQ(messageTexts().value(1),
              QStringLiteral("Importing Process Complete | No POS types were processed succesfully."));
    // Covers the good records read before the bad one: none of them may be left in the company.
    EXPECT_EQ(companyContent(), before);
}

// GoogleTest would otherwise number the cases. With the name, a single case can be picked by a
// filter, and a failure says which file and field it concerns.
std::string hostileFileName(const testing::TestParamInfo<HostileFile>& info)
{
    return std::string(info.param.name);
}

// The three lists run through the same test body. The first word becomes the prefix of the test's
// name, so names need to be unique within one list but not across the three.
INSTANTIATE_TEST_SUITE_P(Cases, HostileSaleFiles, testing::ValuesIn(hostileFiles()), hostileFileName);
// 271 cases from the readers of figures and five from the Panasonic number field.
INSTANTIATE_TEST_SUITE_P(FigureTexts, HostileSaleFiles, testing::ValuesIn(figureTextFiles()),
                         hostileFileName);
// 27 cases: twelve from the two text formats, eight item texts of Aloha, and seven written one by
// one.
INSTANTIATE_TEST_SUITE_P(CodeTexts, HostileSaleFiles, testing::ValuesIn(codeTextFiles()), hostileFileName);

class SaleTextFilesTest : public PosImportTest {};

// Thousands marks that group three digits are read, in a quoted text field and in fixed columns.
TEST_F(SaleTextFilesTest, ThousandsMarksThatGroupThreeDigitsAreRead)
{
    // The quotes keep the commas inside their fields. "1,500" is read as 1500, where
    // figureTextFiles has "1,5" and "0,500" refused, and "12,345.50" is stored as 12345.5. No link
    // is set before this import: the one the fixture starts with reads vkpos1.txt.
    writeExportFile(QStringLiteral("vkpos1.txt"), "3/5/2012,,,101,\"1,500\",11,\"12,345.50\"\r\n");
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), QStringList{QStringLiteral("3/5/2012|||101|1500|11|12345.5|151")});

    // The rows of the first import have to go, or the second check would find both sales.
    company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
    setLink(QStringLiteral("Korvane Universal File"), QStringLiteral("TXT"));
    // The line has no price, yet the row below has 11: that price goes with code 101, as 13 goes
    // with code 102 in the cases further down. The date is put together from the year in column 12
    // and the day in column 17.
    writeExportFile(
        QStringLiteral("univfile.txt"),
        fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "101"}, {106, "1,500"}, {117, "1,234.5"}}) +
            "\r\n");
    // Has to come before the next answer is queued, so that the second import starts with its own
    // calls.
    ui.clearCalls();
    ui.answerMessage(Answer::OK);
    runImport();
    EXPECT_EQ(importedRows(), QStringList{QStringLiteral("03/15/2012|||101|1500|11|1234.5|151")});
}

// A currency sign and accounting parentheses, as a sales report writes an amount, are read as the
// figures they show, by every reader of figure texts.
TEST_F(SaleTextFilesTest, ACurrencySignAndAccountingParenthesesAreRead)
{
    // `content` is written for each case, for Access as a filler. `accessRows` is empty except for
    // the Access case, and `row` is the single row the import must leave.
    struct Case {
        const char* name;
        const char* module;
        const char* setting1;
        const char* file;
        QByteArray content;
        std::vector<QStringList> accessRows;
        QString row;
    };
    // Parentheses and a sign each make the figure negative: "(2)" is -2, "($11)" is -11 and
    // "-$1,100.00" is -1100. The sign may stand before the currency sign or after it, as in
    // "$-5.50", and a plus is allowed. In the text lines the quotes are needed where the figure
    // has a comma of its own.
    const Case cases[] = {
        {"Text",
         textFormat,
         "*",
         "vkpos1.txt",
         "3/5/2012,,,101,\"(2)\",$5.50,\"-$1,100.00\"\r\n",
         {},
         QStringLiteral("3/5/2012|||101|-2|5.5|-1100|151")},
        {"TextSignAfterTheCurrencySign",
         textFormat,
         "*",
         "vkpos1.txt",
         "3/5/2012,,,101,+2,$-5.50,($11)\r\n",
         {},
         QStringLiteral("3/5/2012|||101|2|-5.5|-11|151")},
        {"Universal",
         "Korvane Universal File",
         "TXT",
         "univfile.txt",
         fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "101"}, {106, "(5)"}, {117, "$1,234.50"}}) +
             "\r\n",
         {},
         QStringLiteral("03/15/2012|||101|-5|11|1234.5|151")},
        {"Access",
         accessFormat,
         "*",
         "vkpos1.mdb",
         "an Access file",
         {{"3/5/2012", "", "", "101", "(2)", "$5.50", "($11.00)"}},
         QStringLiteral("3/5/2012|||101|-2|5.5|-11|151")},
    };
    // Each case needs an empty table, an empty folder and its own link, as the rows and files of
    // the one before it would otherwise count again.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
        // Removes the folder itself along with its files, so the next line has to make it again. A
        // file left over from the case before could be read too, since a Setting 1 of * does not
        // name a single file.
        QDir(exportFolder()).removeRecursively();
        QDir().mkpath(exportFolder());
        setLink(QString::fromUtf8(c.module), QString::fromUtf8(c.setting1));
        writeExportFile(QString::fromUtf8(c.file), c.content);
        // Set anew in each round, because the lambda refers to that round's case. The cases
        // without Access rows get an empty table that their readers have no use for.
        openAccessTable = [&](const QString&, const QString&) -> std::unique_ptr<posimport::AccessTable> {
            return std::make_unique<MemoryAccessTable>(c.accessRows);
        };
        ui.clearCalls();
        // One answer is enough, as a successful import shows the closing message alone.
        ui.answerMessage(Answer::OK);
        runImport();
        // Compares the full list, so a second row would fail the case as well as a wrong one.
        EXPECT_EQ(importedRows(), QStringList{c.row});
    }
}

// A dBASE file that is empty or no dBASE table fails its link naming the file with its folder (an Aloha
// day's file is named alike in every day's folder).
TEST_F(SaleTextFilesTest, ADbaseFileThatIsNoTableIsNamed)
{
    // Has both settings, unlike the struct of the test before, because the Aloha link needs the
    // first and the last day of its range.
    struct Case {
        const char* module;
        const char* setting1;
        const char* setting2;
        const char* file;
        QByteArray content;
    };
    // An empty file, then bytes that are no table header, then an empty file in a day's folder.
    // The escape \x02 ends by itself, as the g after it is no hexadecimal digit.
    const Case cases[] = {
        {dbaseFormat, "*", "", "vkpos1.dbf", QByteArray()},
        {dbaseFormat, "*", "", "vkpos1.dbf", "\x01\x02garbage, no table at all"},
        {"Aloha", "3/1/2012", "3/31/2012", "20120305/GNDITEM.DBF", QByteArray()},
    };
    for (const Case& c : cases) {
        // Clears the day's folders as well. mkpath below then makes the export folder again
        // together with the day's folder, where the case has one.
        QDir(exportFolder()).removeRecursively();
        const QString path = exportFolder() + QString::fromUtf8(c.file);
        QDir().mkpath(QFileInfo(path).path());
        writeExportFile(QString::fromUtf8(c.file), c.content);
        // The link is set before the content is taken, so that its settings are on both sides of
        // the comparison.
        setLinkWithSettings(c.module, c.setting1, c.setting2);
        const QString before = companyContent();
        ui.clearCalls();
        // Two answers again, for the refusal and for the closing message.
        ui.answerMessage(Answer::OK);
        ui.answerMessage(Answer::OK);
        runImport();
        // Only the beginning is compared, up to the quote that closes the path; what follows is
        // left open. The path must be the full one with the name as written, GNDITEM.DBF, where
        // the messages about a record have GNDITEM.dbf.
        EXPECT_TRUE(messageTexts().value(0).startsWith(
            QStringLiteral("POS Import Error | 'Unrecognized database format '") + path + u'\''))
            << messageTexts().value(0).toStdString();
        // The file's name is printed on a failure, as this loop has no SCOPED_TRACE to tell its
        // rounds apart.
        EXPECT_EQ(companyContent(), before) << c.file;
    }
}

// A UTF-8 file begins with its byte-order mark, which is no part of the first field; NUL bytes after the
// last text (padding to a block's end) end the file as its end-of-file mark does.
TEST_F(SaleTextFilesTest, AByteOrderMarkAndClosingNulPaddingAreRead)
{
    // The row expected is the same for the three contents, so a case carries none.
    struct Case {
        const char* name;
        QByteArray content;
    };
    // The first literal is split after the byte-order mark because a hexadecimal escape takes as
    // many digits as follow, and \xBF would run on into the 3 of the date. The paddings are added
    // as QByteArray with a length, since a literal would end at its first NUL byte. A NUL byte
    // with text after it is refused instead, as the case TextNulInACode shows.
    const Case cases[] = {
        {"Utf8ByteOrderMark", "\xEF\xBB\xBF"
                              "3/5/2012,,,101,4,11,44\r\n"},
        {"NulPadding", QByteArray("3/5/2012,,,101,4,11,44\r\n") + QByteArray(40, '\0')},
        {"NulPaddingAfterTheEndOfFileMark",
         QByteArray("3/5/2012,,,101,4,11,44\r\n\x1a") + QByteArray(3, '\0')},
    };
    // Each round writes the same file name over the one before, so the rows have to be cleared but
    // not the folder.
    for (const Case& c : cases) {
        company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
        writeExportFile(QStringLiteral("vkpos1.txt"), c.content);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        runImport();
        EXPECT_EQ(importedRows(), QStringList{QStringLiteral("3/5/2012|||101|4|11|44|151")}) << c.name;
    }
}

// A last line with no line break after it is read when it is whole: a sales line of its full length, or
// a line that holds no sale (a trailer whose date columns hold words, another record of a RIS file).
TEST_F(SaleTextFilesTest, AWholeLastLineWithoutALineEndIsRead)
{
    // `rows` holds what must be read from the file; a trailer or another kind of record adds
    // nothing to it.
    struct Case {
        const char* name;
        const char* module;
        const char* setting1;
        const char* file;
        QByteArray content;
        QStringList rows;
    };
    // Columns 21 to 24 hold the item, here 0101, and the line ends at 52 + 4 - 1 = 55, its full
    // length. With one character less it would be refused as cut short.
    const QByteArray sableSale =
        fixedColumnLine({{1, "0001"}, {15, "031512"}, {21, "0101"}, {42, "250"}, {52, "0003"}});
    // The item 0101 becomes 101 and the date 031512 becomes 3/15/2012. The price 250 is in
    // hundredths, 2.5, and the value is worked out from the line: 3 x 2.5 = 7.5.
    const QString sableRow = QStringLiteral("3/15/2012|||101|3|2.5|7.5|151");
    // The Sable trailer has 18 characters, far from 55, and is still not taken for a sale cut
    // short. The PRN date and register come from the file's name: 1201152 is year 12, month 01,
    // day 15 and register 2. The RIS day comes from eod1006 and its year from Setting 2, and the
    // amount 250 is read as 2.5. Its last record, TOT,5, is no PLU and is passed over.
    const Case cases[] = {
        {"SableSale", "Sable V. 3.0+", "OUT", "SABLEDET.OUT", sableSale, {sableRow}},
        {"SableTrailer",
         "Sable V. 3.0+",
         "OUT",
         "SABLEDET.OUT",
         sableSale + "\r\n0099 TOTAL LINES 1",
         {sableRow}},
        {"PrnPricedSale",
         "008 PRN Custom Import Format",
         "*",
         "1201152.PRN",
         fixedColumnLine(
             {{23, "     101"}, {31, "    MENU1"}, {40, "     10"}, {47, "     2.50"}, {56, "    25.00"}}),
         {QStringLiteral("1/15/2012|2|MENU1|101|10|2.5|25|0")}},
        {"PrnSaleWithoutAPrice",
         "008 PRN Custom Import Format",
         "*",
         "1201152.PRN",
         fixedColumnLine({{23, "     102"}, {31, "    MENU0"}, {40, "      1"}, {47, "    12.50"}}),
         {QStringLiteral("1/15/2012|2|MENU0|102|1|0|12.5|0")}},
        {"RisTotal",
         "RIS 2170HP Polling V. 3.1",
         "*",
         "eod1006.ris",
         "PLU,101,a,b,c,1,250\r\nTOT,5",
         {QStringLiteral("10/06/2012||PLU|101|1|0|2.5|0")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
        // A Setting 1 of * would find a file left over from the round before.
        QDir(exportFolder()).removeRecursively();
        QDir().mkpath(exportFolder());
        setLink(QString::fromUtf8(c.module), QString::fromUtf8(c.setting1));
        // setLink takes the format and Setting 1 alone, so Setting 2 is written into the link's
        // row. The RIS case needs the year from it; it is set for each case to keep the loop
        // simple.
        company().execute(QStringLiteral(
            "UPDATE [POS Register Types] SET [Setting 2] = '2012' WHERE [Register Type] = 'UNIV'"));
        writeExportFile(QString::fromUtf8(c.file), c.content);
        ui.clearCalls();
        ui.answerMessage(Answer::OK);
        runImport();
        EXPECT_EQ(importedRows(), c.rows);
        // Takes the title, the part before the bar, and leaves the rest open: a Sable file with a
        // line passed over may be told about there.
        EXPECT_EQ(messageTexts().value(0).section(u'|', 0, 0).trimmed(),
                  QStringLiteral("POS Import Process Complete"));
    }
}

// A last line without a line end that is shorter than a line of fixed columns but reaches its value is
// read as it stands, and the closing message says that it had no line end: an exporter that drops the
// blanks at the end of its lines writes its last sale so, its value written from the left, and a file
// copied while it was being written may end so inside the value, which no count of characters tells
// apart. With its line end such a line is whole, and read without a word; a last line cut inside the
// blanks that begin a line holds no sale, and is passed over as a blank line, the closing message saying
// that the file ends in blanks without a line end.
TEST_F(SaleTextFilesTest, AShortLastLineThatReachesItsValueIsReadAndTold)
{
    // The sales are linked to no item: appended, they leave the closing message to what reading the file
    // told.
    setOptions(QStringLiteral("N4 = -1"));
    // Full length, 126 characters, with the quantity and the value set to the right. The cut cases
    // below count on the eleven blanks before the year and the four before 172.25.
    const QByteArray universalSale =
        fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "101"}, {106, "         2"}, {117, "    172.25"}});
    // The same kind of line with its figures written from the left, so that it ends with the last
    // digit of its value.
    const QByteArray universalTrimmed =
        fixedColumnLine({{12, "2012"}, {17, "03/15"}, {56, "102"}, {106, "2"}, {117, "172.25"}});
    // 117 + 6 - 1 = 122: past column 117, where the value begins, and short of 126, where a full
    // line ends. Were it otherwise, the cases built on this line would test something else.
    ASSERT_EQ(universalTrimmed.size(), 122);
    const QString universalRow = QStringLiteral("03/15/2012|||101|2|11|172.25|151");
    // Ends at column 64, the full length of a line with a price; five blanks and column 22 before
    // it make room for a cut that leaves no text.
    const QByteArray prnPriced = fixedColumnLine(
        {{23, "     101"}, {31, "    MENU1"}, {40, "     10"}, {47, "     2.50"}, {56, "    25.00"}});
    const QByteArray prnUnpriced =
        fixedColumnLine({{23, "     102"}, {31, "    MENU0"}, {40, "      1"}, {47, "    12.50"}});
    // Ends at 56 + 6 - 1 = 61, inside the value's columns 56 to 64.
    const QByteArray prnTrimmed =
        fixedColumnLine({{23, "102"}, {31, "    MENU1"}, {40, "2"}, {47, "86.13"}, {56, "172.25"}});
    // The whole line's row, which is also what the line cut after 62 characters gives.
    const QString prnRow = QStringLiteral("1/15/2012|2|MENU1|101|10|2.5|25|0");
    // The link of each format, and the file it reads.
    struct Format {
        const char* module;
        const char* setting1;
        const char* file;
    };
    const Format universal{"Korvane Universal File", "TXT", "univfile.txt"};
    const Format prn{"008 PRN Custom Import Format", "*", "1201152.PRN"};
    // `told` picks the sentence that the closing message must add; it is `Nothing` for a file
    // whose last line has its line end.
    struct Case {
        const char* name;
        Format format;
        QByteArray content;
        QStringList rows;
        // What the closing message tells after the count of lists.
        enum { Nothing, Unended, Blanks } told;
        // How many blanks the message has to count; it is read only when `told` is `Blanks`.
        int blanks = 0;
    };
    // The price 13 is not in the line; it goes with code 102, as 11 does with 101.
    const QString universalTrimmedRow = QStringLiteral("03/15/2012|||102|2|13|172.25|152");
    // The value is the line's own 172.25 and is not worked out again, as 2 x 86.13 would be
    // 172.26.
    const QString prnTrimmedRow = QStringLiteral("1/15/2012|2|MENU1|102|2|86.13|172.25|0");
    // The first 123 characters of the Universal sale end in "    172", so 172 is read in place of
    // 172.25. The PRN sale cut after 62 ends in "25." and still gives 25, and the unpriced one cut
    // after 53 ends in "12." and gives 12: a point after the digits is allowed. The cuts after 8
    // and 15 characters end before the line's first text, in column 12 and beyond column 23. A cut
    // between these two kinds, after the first text but before the value's digits, is refused in
    // hostileFiles.
    const Case cases[] = {
        {"UniversalTrimmed",
         universal,
         universalSale + "\r\n" + universalTrimmed,
         {universalRow, universalTrimmedRow},
         Case::Unended},
        {"UniversalTrimmedWithItsLineEnd",
         universal,
         universalSale + "\r\n" + universalTrimmed + "\r\n",
         {universalRow, universalTrimmedRow},
         Case::Nothing},
        {"UniversalCutInsideItsValue",
         universal,
         universalSale + "\r\n" + universalSale.left(123),
         {universalRow, QStringLiteral("03/15/2012|||101|2|11|172|151")},
         Case::Unended},
        {"UniversalCutInsideItsLeadingBlanks",
         universal,
         universalSale + "\r\n" + universalSale.left(8),
         {universalRow},
         Case::Blanks,
         8},
        {"PrnTrimmed", prn, prnPriced + "\r\n" + prnTrimmed, {prnRow, prnTrimmedRow}, Case::Unended},
        {"PrnTrimmedWithItsLineEnd",
         prn,
         prnPriced + "\r\n" + prnTrimmed + "\r\n",
         {prnRow, prnTrimmedRow},
         Case::Nothing},
        {"PrnCutInsideItsValue",
         prn,
         prnPriced + "\r\n" + prnPriced.left(62),
         {prnRow, prnRow},
         Case::Unended},
        {"PrnUnpricedCutInsideItsValue",
         prn,
         prnPriced + "\r\n" + prnUnpriced.left(53),
         {prnRow, QStringLiteral("1/15/2012|2|MENU0|102|1|0|12|0")},
         Case::Unended},
        {"PrnCutInsideItsLeadingBlanks",
         prn,
         prnPriced + "\r\n" + prnPriced.left(15),
         {prnRow},
         Case::Blanks,
         15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        company().execute(QStringLiteral("DELETE FROM [POS Import Data]"));
        QDir(exportFolder()).removeRecursively();
        QDir().mkpath(exportFolder());
        setLink(QString::fromUtf8(c.format.module), QString::fromUtf8(c.format.setting1));
        writeExportFile(QString::fromUtf8(c.format.file), c.content);
        ui.clearCalls();
        // One answer: a short last line is told about in the closing message and not in one of its
        // own.
        ui.answerMessage(Answer::OK);
        runImport();
        EXPECT_EQ(importedRows(), c.rows);
        // One list for one sale or two, as the two sales of a file have the same date and
        // register.
        const QString made = QStringLiteral("POS Import Process Complete | 1 list was created.");
        const QString file = QString::fromUtf8(c.format.file);
        // Each sentence is appended to the closing text after a blank line. A case that tells
        // nothing gives an empty string, so a remark about a file whose lines are all ended would
        // fail the comparison.
        const QString told =
            c.told == Case::Unended
                ? QStringLiteral(
                      "\n\nThe last line of the 'UNIV' POS file '%1', line 2, had no line end: its "
                      "sale was read as it stands, and is cut short if the file was copied while it "
                      "was still being written.")
                      .arg(file)
            : c.told == Case::Blanks
                ? QStringLiteral(
                      "\n\nThe 'UNIV' POS file '%1' ends in %2 blanks without a line end after line "
                      "1: they hold no sale, and are the beginning of a sale cut short if the file "
                      "was copied while it was still being written.")
                      .arg(file)
                      .arg(c.blanks)
                : QString();
        // Compares the list of messages as a whole: exactly one, with the full text, so neither an
        // error message before it nor an unexpected addition can pass unseen.
        EXPECT_EQ(messageTexts(), QStringList{made + told});
    }
}

} // namespace
