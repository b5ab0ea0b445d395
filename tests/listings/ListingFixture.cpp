/*
 * Gives each listing test a private copy of one prebuilt company database, with short ways to fill
 * it and read it back. The first fixture constructed builds the template file; every constructor
 * then copies it into its own temporary folder and opens the copy, so rows written by one test
 * never reach another. The row helpers and reportLines work through recordsets on that open copy.
 */
#include "ListingFixture.h"

#include <QDir>
#include <QFile>

#include "platform/db/Recordset.h"
#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

using namespace vesk;

namespace {

// Built once per test program; each test copies the file.
const QString& templateCompany()
{
    // Static like the path, and declared before it because the path's initialiser builds the file
    // inside this folder. The template therefore stays on disk for later fixtures to copy.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("vesk.mdb"));
        shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete);
        return file;
    }();
    return path;
}

} // namespace

ListingTest::ListingTest()
{
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("vesk.mdb"));
    QFile::copy(templateCompany(), file);
    company = db::Database::open(file);
    shell::SetNumberFormats(formats, 1, 1, 1, 3, 2, Value(0));
}

void ListingTest::addRow(const QString& table, const Fields& fields)
{
    db::Recordset rows = company.openRecordset(QStringLiteral("SELECT * FROM ") + db::quoteIdentifier(table),
                                               db::RecordsetType::Dynaset);
    rows.addNew();
    for (const auto& [name, value] : fields)
        rows.setValue(name, value);
    rows.update();
}

qint32 ListingTest::addItem(const Fields& fields)
{
    db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Dynaset);
    items.addNew();
    for (const auto& [name, value] : fields)
        items.setValue(name, value);
    items.update();
    // Moves to the row just added, so that the number read next belongs to it and not to whichever
    // row was current before.
    items.setBookmark(items.lastModified());
    return items.value(u"Record Number").toLong();
}

qint32 ListingTest::addSetup(const QString& type, const Fields& fields)
{
    db::Recordset setups =
        company.openRecordset(QStringLiteral("General Setups"), db::RecordsetType::Dynaset);
    setups.addNew();
    setups.setValue(u"Type", Value(type));
    setups.setValue(u"Options Set", Value(true));
    // Written after Type and Options Set, so a test that passes one of those names replaces the
    // value set above.
    for (const auto& [name, value] : fields)
        setups.setValue(name, value);
    setups.update();
    setups.setBookmark(setups.lastModified());
    return setups.value(u"Number").toLong();
}

void ListingTest::select(const QString& set, const QStringList& values)
{
    for (const QString& value : values)
        addRow(QStringLiteral("Selections"),
               {{QStringLiteral("Group"), set}, {QStringLiteral("Selection"), value}});
}

QStringList ListingTest::reportLines()
{
    db::Recordset lines = company.openRecordset(QStringLiteral("Report Text"), db::RecordsetType::Table);
    QStringList text;
    // An empty table is at both ends at once and gives an empty list. A null Line is kept as an
    // empty string, so the list has one entry for each row.
    for (; !lines.bof() && !lines.eof(); lines.moveNext())
        text << lines.value(u"Line").orIfNull(Value(QString())).toText();
    return text;
}

QString ListingTest::golden(const QString& name)
{
    QFile file(QStringLiteral(VESK_TESTS_DIR "/listings/data/") + name);
    // A file that can't be opened gives an empty string and reports nothing here.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}
