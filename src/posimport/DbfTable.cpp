/*
 * Opens a dBASE table through shapelib and hands its fields out as checked text, figures and
 * codes. The constructor settles whether the file can be read at all. After that a caller looks up
 * column positions by name, takes the live records and asks for values, which all pass through
 * storedText before they are judged as numbers or codes. What shapelib reports goes into one list
 * per thread, shared by the tables open on it, so the list is emptied before a read and checked
 * right after it.
 */
#include "posimport/DbfTable.h"

#include <algorithm>

#include <shapefil.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "platform/db/DbError.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/TemporaryFolder.h"
#include "platform/runtime/WordLists.h"
#include "posimport/ImportTextFile.h"
#include "posimport/SaleFigures.h"

namespace vesk::posimport {

// The destructor's body closes `dbf` before this struct goes, so the temporary folder is removed
// only once the table in it is closed.
struct DbfTable::Handle {
    DBFHandle dbf = nullptr;
    // shapelib finds a table by the extension ".dbf" or ".DBF" alone; a file named otherwise is read
    // from a copy under that extension.
    std::unique_ptr<QTemporaryDir> copyFolder;
};

namespace {

// Gives the name to open: the path itself, or a copy in a folder that the caller then owns and
// must keep while the table is open. The comparison minds letter case, so "SALES.Dbf" is copied as
// well as "SALES.001".
QString shapelibName(const QString& path, std::unique_ptr<QTemporaryDir>& copyFolder)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == u"dbf" || suffix == u"DBF")
        return path;
    copyFolder = std::make_unique<QTemporaryDir>(temporaryTemplate(QStringLiteral("vesk-pos")));
    const QString copy = QDir(copyFolder->path()).filePath(QStringLiteral("table.dbf"));
    if (!copyFolder->isValid() || !QFile::copy(path, copy))
        throw RuntimeError(70, QStringLiteral("Permission denied"));
    return copy;
}

// What shapelib reports while a table is opened or read, collected instead of going to stderr alone.
thread_local QStringList libraryErrors;

// shapelib's error hook is a plain function that is told nothing but the message, so the text can
// only reach the table through the thread's list.
void collectLibraryError(const char* message)
{
    libraryErrors.append(QString::fromLocal8Bit(message).trimmed());
}

// Builds the number from its highest byte down: the bytes 02 01 give 1, then 1 * 256 + 2 = 258.
// The quint8 cast keeps a byte above 127 from being taken as negative. The caller sees to it that
// `bytes` reaches offset + width; four bytes are the most that fit.
quint32 littleEndian(const QByteArray& bytes, int offset, int width)
{
    quint32 value = 0;
    for (int i = width - 1; i >= 0; --i)
        value = (value << 8) | quint8(bytes[offset + i]);
    return value;
}

// Why the file's size does not fit its header (the header's length plus its records, and at most an
// end-of-file mark after them); empty when it fits.
QString sizeMismatch(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("it cannot be opened for reading");
    // These 12 bytes reach just past the three numbers needed: the record count at 4, the header's
    // length at 8 and a record's length at 10.
    const QByteArray header = file.read(12);
    if (header.size() < 12)
        return QStringLiteral("it is shorter than a dBASE header");
    const qint64 records = littleEndian(header, 4, 4);
    const qint64 headerLength = littleEndian(header, 8, 2);
    const qint64 recordLength = littleEndian(header, 10, 2);
    // Worked out in 64 bits, since a 32-bit count times a 16-bit length can pass 32 bits. A header
    // of 97 bytes with 2 records of 29 expects 97 + 58 = 155 bytes, so a file of 150 is 5 bytes
    // short.
    const qint64 expected = headerLength + records * recordLength;
    const qint64 size = file.size();
    // "its header gives 2 records of 29 bytes, but the file is 5 bytes short of them"; "1 record", "1 byte"
    // and "it" for one.
    const auto bytes = [](qint64 count) {
        return countOf(count, QStringLiteral("byte"), QStringLiteral("bytes"));
    };
    const QString given = QStringLiteral("its header gives ") +
                          countOf(records, QStringLiteral("record"), QStringLiteral("records")) +
                          QStringLiteral(" of ") + bytes(recordLength) + QStringLiteral(", but the file ");
    const QString them = records == 1 ? QStringLiteral("it") : QStringLiteral("them");
    if (size < expected)
        return given + QStringLiteral("is ") + bytes(expected - size) + QStringLiteral(" short of ") + them;
    if (size == expected)
        return {};
    // One byte over is accepted only when it is the end-of-file mark 0x1A; any other byte there
    // counts as surplus.
    if (size == expected + 1) {
        file.seek(expected);
        if (file.read(1) == QByteArray(1, '\x1a'))
            return {};
    }
    return given + QStringLiteral("holds ") + bytes(size - expected) + QStringLiteral(" more than ") + them;
}

[[noreturn]] void raiseDamaged(const QString& fileName, const QString& what)
{
    throw db::DbError(db::dberr::DatabaseDamaged, QStringLiteral("The dBASE file '") + fileName +
                                                      QStringLiteral("' is damaged: ") + what + u'.');
}

// "20120131" as "1/31/2012"; anything else as it stands.
QString dateFieldText(const QString& stored)
{
    // Reading the parts as numbers drops their leading zeros, "01" becoming 1. Only the length and
    // the three numbers are tested, not whether they make a day of the calendar.
    if (stored.size() != 8)
        return stored;
    bool ok = false;
    const int year = stored.left(4).toInt(&ok);
    if (!ok)
        return stored;
    const int month = stored.mid(4, 2).toInt(&ok);
    if (!ok)
        return stored;
    const int day = stored.mid(6, 2).toInt(&ok);
    if (!ok)
        return stored;
    return QString::number(month) + u'/' + QString::number(day) + u'/' + QString::number(year);
}

} // namespace

DbfTable::DbfTable(const QString& path, const QString& shownName) : m_handle(std::make_unique<Handle>())
{
    if (!QFileInfo(path).isFile())
        throw RuntimeError(53, QStringLiteral("File not found"));
    // Set before the checks below, whose messages name the file by it.
    m_fileName = shownName.isEmpty() ? QFileInfo(path).fileName() : shownName;
    const QString name = shapelibName(path, m_handle->copyFolder);
    SAHooks hooks;
    SASetupDefaultHooks(&hooks);
    // Only the error report is replaced; the file functions stay shapelib's defaults.
    hooks.Error = collectLibraryError;
    // Whatever an earlier table on this thread left behind must not be blamed on this one.
    libraryErrors.clear();
    m_handle->dbf = DBFOpenLL(QFile::encodeName(name).constData(), "rb", &hooks);
    if (!m_handle->dbf) {
        QString refusal = QStringLiteral("Unrecognized database format '") + path + u'\'';
        if (!libraryErrors.isEmpty())
            refusal += QStringLiteral(" (") + libraryErrors.join(QStringLiteral("; ")) + u')';
        libraryErrors.clear();
        throw db::DbError(db::dberr::UnrecognizedFormat, refusal + u'.', path);
    }
    try {
        // shapelib can hand back a table and still have reported an error; that counts as damage,
        // and so does a size that does not fit.
        checkLibraryErrors();
        if (const QString mismatch = sizeMismatch(path); !mismatch.isEmpty())
            raiseDamaged(m_fileName, mismatch);
    } catch (...) {
        // The destructor does not run for a table that was never made.
        DBFClose(m_handle->dbf);
        m_handle->dbf = nullptr;
        throw;
    }
}

// Raises what the library has reported since the list was last emptied, or does nothing. The list
// is emptied before the throw, so that the next read does not raise the same errors again.
void DbfTable::checkLibraryErrors() const
{
    if (libraryErrors.isEmpty())
        return;
    const QString errors = libraryErrors.join(QStringLiteral("; "));
    libraryErrors.clear();
    raiseDamaged(m_fileName, errors);
}

DbfTable::~DbfTable()
{
    if (m_handle->dbf)
        DBFClose(m_handle->dbf);
}

// The numbers count from 0, as the other methods take them; only placeOf counts from 1.
std::vector<int> DbfTable::liveRecords() const
{
    std::vector<int> records;
    const int count = DBFGetRecordCount(m_handle->dbf);
    libraryErrors.clear();
    for (int record = 0; record < count; ++record) {
        if (!DBFIsRecordDeleted(m_handle->dbf, record))
            records.push_back(record);
        // Testing the deletion mark reads the record from the file, so a failed read is raised
        // here, before its answer is relied on.
        checkLibraryErrors();
    }
    return records;
}

// The position counts from 0 and is what text, figure and code expect as `column`.
int DbfTable::column(const QString& name) const
{
    const int position = DBFGetFieldIndex(m_handle->dbf, name.toLatin1().constData());
    if (position < 0)
        throw db::DbError(db::dberr::ItemNotFound, QStringLiteral("The dBASE file '") + m_fileName +
                                                       QStringLiteral("' has no field named ") + name + u'.');
    return position;
}

QString DbfTable::fieldName(int column) const
{
    // One character more than the longest name, for the closing NUL.
    char name[XBASE_FLDNAME_LEN_READ + 1] = {};
    DBFGetFieldInfo(m_handle->dbf, column, name, nullptr, nullptr);
    return QString::fromLatin1(name);
}

SalePlace DbfTable::placeOf(int record) const
{
    return recordOf(m_fileName, record + 1);
}

namespace {

// Whether a field's bytes hold a NUL byte with text after it: NUL bytes that only pad the field are
// no part of it, one inside the text would cut it short where it is read.
bool nulInsideText(QByteArrayView field)
{
    // From the first NUL on, only NUL bytes and spaces may follow: "AB", NUL, space is padding,
    // while "AB", NUL, "C" holds text after it.
    const qsizetype nul = field.indexOf('\0');
    if (nul < 0)
        return false;
    const QByteArrayView after = field.sliced(nul);
    return std::any_of(after.begin(), after.end(), [](char c) { return c != '\0' && c != ' '; });
}

} // namespace

bool DbfTable::isNumberColumn(int column) const
{
    const char type = DBFGetNativeFieldType(m_handle->dbf, column);
    return type == 'N' || type == 'F';
}

// Fetches a field in steps whose order matters: the raw bytes are searched for a NUL, then the
// library's string is decoded and trimmed, then number fields are settled, and only the other
// types are asked whether they are null.
QString DbfTable::storedText(int record, int column) const
{
    libraryErrors.clear();
    const char type = DBFGetNativeFieldType(m_handle->dbf, column);
    const bool number = isNumberColumn(column);
    if (type == 'C' || number) {
        const char* tuple = DBFReadTuple(m_handle->dbf, record);
        checkLibraryErrors();
        // The string read further down ends at its first NUL, so the loss could not be noticed
        // there. The tuple is the whole record without a NUL between fields, which is why the
        // field is cut out by its offset and size.
        if (tuple && nulInsideText(QByteArrayView(tuple + m_handle->dbf->panFieldOffset[column],
                                                  m_handle->dbf->panFieldSize[column])))
            refuseSale(placeOf(record), QStringLiteral("its field ") + fieldName(column) +
                                            QStringLiteral(" holds a NUL byte (character 0) inside its ") +
                                            (number ? QStringLiteral("number") : QStringLiteral("text")));
    }
    const char* read = DBFReadStringAttribute(m_handle->dbf, record, column);
    checkLibraryErrors();
    // The library reuses its buffer for the next read, so the text is copied out at once.
    const QString stored = decodeWindows1252(QByteArray(read)).trimmed();
    if (number) {
        // A number field holds blanks (no value), a number, or only "*": dBASE's mark of a number too
        // wide for the field. The library takes a field that begins with "*" for no value.
        if (!stored.isEmpty() &&
            std::all_of(stored.cbegin(), stored.cend(), [](QChar c) { return c == u'*'; }))
            refuseSale(placeOf(record),
                       QStringLiteral("its field ") + fieldName(column) + QStringLiteral(" holds ") + stored +
                           QStringLiteral(", dBASE's mark of a number too wide for the field"));
        return stored;
    }
    libraryErrors.clear();
    // An unset date may be stored as "00000000"; without this test dateFieldText would turn it
    // into "0/0/0".
    const bool null = DBFIsAttributeNULL(m_handle->dbf, record, column);
    checkLibraryErrors();
    if (null)
        return {};
    if (type == 'D')
        return dateFieldText(stored);
    return stored;
}

namespace {

// Whether a number field's text is a number as dBASE writes one: digits with a sign and a decimal
// point ("12", "-3.50", ".5"). A "$", a comma, "&H" or an exponent is no part of a dBASE number.
bool isDbaseNumber(QStringView text)
{
    qsizetype at = 0;
    if (at < text.size() && (text[at] == u'+' || text[at] == u'-'))
        ++at;
    bool digits = false;
    bool point = false;
    for (; at < text.size(); ++at) {
        if (text[at] >= u'0' && text[at] <= u'9')
            digits = true;
        else if (text[at] == u'.' && !point)
            point = true;
        else
            return false;
    }
    // At least one digit is needed, so "", "-" and "." are refused; "1.2.3" has already failed at
    // its second point.
    return digits;
}

} // namespace

// In a number column `stored` must not be empty, since empty text is no dBASE number and would be
// refused; text and figure both deal with empty values before they call this.
double DbfTable::numberFigure(int record, int column, const QString& stored, const char* figure) const
{
    const auto words = [&] { return figureWords(column, figure); };
    // This stricter test comes first for number columns: "$5" is refused here, while in a text
    // column it is left to saleFigure to judge.
    if (isNumberColumn(column) && !isDbaseNumber(stored))
        refuseFigure(placeOf(record), words(), {.fault = FigureReading::Fault::NoNumber, .number = 0});
    return saleFigure(stored, placeOf(record), words);
}

// A text column's value is returned as it stands, even when `figure` is given. A number column's
// value goes through numberFigure when it is a figure, and is otherwise read as a code.
QString DbfTable::text(int record, int column, const char* figure) const
{
    const QString stored = storedText(record, column);
    if (!isNumberColumn(column) || stored.isEmpty())
        return stored;
    if (figure)
        return vb::numberText(numberFigure(record, column, stored, figure));
    const FigureReading reading = readCodeNumber(stored);
    if (reading.fault != FigureReading::Fault::None)
        refuseSale(placeOf(record), QStringLiteral("its field ") + fieldName(column) +
                                        QStringLiteral(" holds ") + stored +
                                        (reading.fault == FigureReading::Fault::NoNumber
                                             ? QStringLiteral(", which is no number")
                                             : QStringLiteral(", beyond what a sale can be")));
    return codeText(reading.number);
}

QString DbfTable::figureWords(int column, const char* figure) const
{
    return QStringLiteral("its %1 in the field ").arg(QLatin1StringView(figure)) + fieldName(column);
}

Value DbfTable::figure(int record, int column, const char* figure) const
{
    const QString stored = storedText(record, column);
    // An empty field stays apart from a stored 0: the first gives Null, the second the figure 0.
    if (stored.isEmpty())
        return Value::null();
    return Value(numberFigure(record, column, stored, figure));
}

// Empty text is passed on rather than caught here, because saleCode turns it into "0".
QString DbfTable::code(int record, int column, const char* code) const
{
    return saleCode(storedText(record, column), placeOf(record), [&] { return figureWords(column, code); });
}

} // namespace vesk::posimport
