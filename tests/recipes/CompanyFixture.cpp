/*
 * Gives each test a company database of its own by copying one that is built a single time per
 * program, then adds, finds and changes rows in it through recordsets. The constructor copies and
 * opens the file before a test body runs. Items go in through addItem, which answers the record
 * number that the other item helpers look up, while addLine fills a recipe row through addRow.
 */
#include "CompanyFixture.h"

#include <QDir>
#include <QFile>

#include "shell/core/DatabaseBuilder.h"
#include "shell/core/SchemaCatalogue.h"

using namespace vesk;

namespace {

// Built once per test program; each test copies the file.
const QString& templateCompany()
{
    // Initialised before the path that is built inside it. Both last until the program ends, when
    // the folder is deleted.
    static QTemporaryDir folder;
    static const QString path = [] {
        const QString file = folder.filePath(QStringLiteral("vesk.mdb"));
        shell::buildDatabase(file, shell::SchemaCatalogue::company(), shell::Layout::Complete);
        return file;
    }();
    return path;
}

} // namespace

CompanyTest::CompanyTest()
{
    const QString file = QDir(m_dir.path()).filePath(QStringLiteral("vesk.mdb"));
    QFile::copy(templateCompany(), file);
    company = db::Database::open(file);
}

void CompanyTest::addRow(const QString& table, const Fields& fields)
{
    db::Recordset rows = company.openRecordset(table, db::RecordsetType::Table);
    rows.addNew();
    for (const auto& [name, value] : fields)
        rows.setValue(name, value);
    rows.update();
}

qint32 CompanyTest::addItem(const Fields& fields)
{
    db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Dynaset);
    items.addNew();
    for (const auto& [name, value] : fields)
        items.setValue(name, value);
    items.update();
    // The row just added has to become the current one before its number can be read from it.
    items.setBookmark(items.lastModified());
    return items.value(u"Record Number").toLong();
}

void CompanyTest::addLine(qint32 recipe, qint32 ingredient, qint32 lineNumber, double weight, double volume,
                          double count)
{
    addRow(QStringLiteral("Recipes"), {{QStringLiteral("List Number"), recipe},
                                       {QStringLiteral("Line Number"), lineNumber},
                                       {QStringLiteral("Item Record Number"), ingredient},
                                       {QStringLiteral("Weight LCD Quantity"), weight},
                                       {QStringLiteral("Volume LCD Quantity"), volume},
                                       {QStringLiteral("Unit LCD Quantity"), count}});
}

db::Recordset CompanyTest::itemsAt(qint32 item)
{
    db::Recordset items = company.openRecordset(QStringLiteral("Items"), db::RecordsetType::Table);
    // Seek searches the current index, so the index is chosen first.
    items.setIndex(QStringLiteral("Record Number"));
    items.seek(u"=", {Value(item)});
    // The expectation records a failure and carries on, so the recordset is handed back even when
    // the search found nothing.
    EXPECT_FALSE(items.noMatch()) << "no item " << item;
    return items;
}

void CompanyTest::setField(qint32 item, const QString& field, const Value& value)
{
    db::Recordset items = itemsAt(item);
    items.edit();
    items.setValue(field, value);
    items.update();
}

Value CompanyTest::field(qint32 item, const QString& field)
{
    return itemsAt(item).value(field);
}
