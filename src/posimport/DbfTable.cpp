#include "posimport/DbfTable.h"

#include <shapefil.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/db/DbError.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "posimport/ImportTextFile.h"

namespace vesk::posimport {

struct DbfTable::Handle {
    DBFHandle dbf = nullptr;
    // shapelib finds a table by the extension ".dbf" or ".DBF" alone; a file named otherwise is read
    // from a copy under that extension.
    std::unique_ptr<QTemporaryDir> copyFolder;
};

namespace {

QString shapelibName(const QString& path, std::unique_ptr<QTemporaryDir>& copyFolder)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == u"dbf" || suffix == u"DBF")
        return path;
    copyFolder = std::make_unique<QTemporaryDir>();
    const QString copy = QDir(copyFolder->path()).filePath(QStringLiteral("table.dbf"));
    if (!copyFolder->isValid() || !QFile::copy(path, copy))
        throw RuntimeError(70, QStringLiteral("Permission denied"));
    return copy;
}

// "20120131" as "1/31/2012"; anything else as it stands.
QString dateFieldText(const QString& stored)
{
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

DbfTable::DbfTable(const QString& path) : m_handle(std::make_unique<Handle>())
{
    if (!QFileInfo(path).isFile())
        throw RuntimeError(53, QStringLiteral("File not found"));
    const QString name = shapelibName(path, m_handle->copyFolder);
    m_handle->dbf = DBFOpen(QFile::encodeName(name).constData(), "rb");
    if (!m_handle->dbf)
        throw db::DbError::of(db::dberr::UnrecognizedFormat, path);
}

DbfTable::~DbfTable()
{
    if (m_handle->dbf)
        DBFClose(m_handle->dbf);
}

std::vector<int> DbfTable::liveRecords() const
{
    std::vector<int> records;
    const int count = DBFGetRecordCount(m_handle->dbf);
    for (int record = 0; record < count; ++record)
        if (!DBFIsRecordDeleted(m_handle->dbf, record))
            records.push_back(record);
    return records;
}

int DbfTable::column(const QString& name) const
{
    const int position = DBFGetFieldIndex(m_handle->dbf, name.toLatin1().constData());
    if (position < 0)
        throw db::DbError(db::dberr::ItemNotFound,
                          QStringLiteral("The dBASE file has no field named ") + name + u'.');
    return position;
}

QString DbfTable::text(int record, int column) const
{
    if (DBFIsAttributeNULL(m_handle->dbf, record, column))
        return {};
    const QString stored =
        decodeWindows1252(QByteArray(DBFReadStringAttribute(m_handle->dbf, record, column))).trimmed();
    switch (DBFGetNativeFieldType(m_handle->dbf, column)) {
    case 'D':
        return dateFieldText(stored);
    case 'N':
    case 'F':
        return vb::numberText(vb::Val(stored));
    default:
        return stored;
    }
}

Value DbfTable::number(int record, int column) const
{
    if (DBFIsAttributeNULL(m_handle->dbf, record, column))
        return Value::null();
    return Value(vb::Val(text(record, column)));
}

} // namespace vesk::posimport
