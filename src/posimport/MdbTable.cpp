// The Access table reader over mdbtools' libmdb.

#include <charconv>
#include <cmath>
#include <vector>

#include <locale.h>
#include <mdbtools.h>

#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include "platform/db/DbError.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "posimport/AccessTable.h"

namespace vesk::posimport {

namespace {

bool isNumberColumn(int type)
{
    switch (type) {
    case MDB_BYTE:
    case MDB_INT:
    case MDB_LONGINT:
    case MDB_MONEY:
    case MDB_FLOAT:
    case MDB_DOUBLE:
    case MDB_NUMERIC:
        return true;
    default:
        return false;
    }
}

// libmdb writes a row's numbers with the C library's printf ("%.16lg" for a Double), which follows the
// program's numeric locale: where the system's language writes a decimal comma it would write "4,5".
// The rows are fetched with the C locale's numbers, the thread's own, so that a number is written with
// a point whatever the system's language.
class CNumbers {
public:
    CNumbers() : m_locale(newlocale(LC_NUMERIC_MASK, "C", duplocale(LC_GLOBAL_LOCALE))) {}
    ~CNumbers()
    {
        if (m_locale)
            freelocale(m_locale);
    }
    CNumbers(const CNumbers&) = delete;
    CNumbers& operator=(const CNumbers&) = delete;

    // Runs `work` with the C locale's numbers on this thread.
    template <class Work> auto with(Work work) const
    {
        const locale_t before = m_locale ? uselocale(m_locale) : nullptr;
        struct Restore {
            locale_t before;
            ~Restore()
            {
                if (before)
                    uselocale(before);
            }
        } restore{before};
        return work();
    }

private:
    locale_t m_locale;
};

class MdbTable final : public AccessTable {
public:
    MdbTable(const QString& path, const QString& tableName)
    {
        if (!QFileInfo(path).isFile())
            throw RuntimeError(53, QStringLiteral("File not found"));
        m_mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
        if (!m_mdb || !mdb_read_catalog(m_mdb, MDB_TABLE)) {
            release();
            throw db::DbError::of(db::dberr::UnrecognizedFormat, path);
        }
        mdb_set_date_fmt(m_mdb, "%m/%d/%Y %H:%M:%S");
        QByteArray name = tableName.toUtf8();
        m_table = mdb_read_table_by_name(m_mdb, name.data(), MDB_TABLE);
        if (!m_table) {
            release();
            throw db::DbError(3078, QStringLiteral("The Microsoft Jet database engine cannot find the input "
                                                   "table or query '") +
                                        tableName +
                                        QStringLiteral("'.  Make sure it exists and that its "
                                                       "name is spelled correctly."));
        }
        mdb_read_columns(m_table);
        mdb_rewind_table(m_table);
        const int count = int(m_table->num_cols);
        m_buffers.assign(std::size_t(count), std::vector<char>(MDB_BIND_SIZE, '\0'));
        m_lengths.assign(std::size_t(count), 0);
        for (int i = 0; i < count; ++i) {
            const auto* column = static_cast<MdbColumn*>(g_ptr_array_index(m_table->columns, guint(i)));
            m_columns.append(QString::fromUtf8(column->name));
            m_types.push_back(column->col_type);
            mdb_bind_column(m_table, i + 1, m_buffers[std::size_t(i)].data(), &m_lengths[std::size_t(i)]);
        }
    }

    ~MdbTable() override { release(); }

    QStringList columns() const override { return m_columns; }

    bool nextRow() override
    {
        for (std::vector<char>& buffer : m_buffers)
            buffer[0] = '\0';
        return m_numbers.with([&] { return mdb_fetch_row(m_table) != 0; });
    }

    QString text(int column) const override
    {
        const std::vector<char>& buffer = m_buffers[std::size_t(column)];
        const QString stored = QString::fromUtf8(buffer.data()).trimmed();
        if (stored.isEmpty())
            return stored;
        const int type = m_types[std::size_t(column)];
        if (type == MDB_DATETIME) {
            const std::optional<DateTime> date = vb::parseDate(stored);
            return date ? vb::dateText(*date) : stored;
        }
        if (isNumberColumn(type))
            return accessNumberText(stored);
        return stored;
    }

private:
    void release()
    {
        if (m_table)
            mdb_free_tabledef(m_table);
        m_table = nullptr;
        if (m_mdb)
            mdb_close(m_mdb);
        m_mdb = nullptr;
    }

    CNumbers m_numbers;
    MdbHandle* m_mdb = nullptr;
    MdbTableDef* m_table = nullptr;
    QStringList m_columns;
    std::vector<int> m_types;
    std::vector<std::vector<char>> m_buffers;
    std::vector<int> m_lengths;
};

} // namespace

QString accessNumberText(QStringView written)
{
    const QByteArray text = written.toLatin1();
    double number = 0;
    const auto [end, error] = std::from_chars(text.cbegin(), text.cend(), number);
    if (error != std::errc() || end != text.cend() || !std::isfinite(number))
        return written.toString();
    return QString::number(number, 'f', QLocale::FloatingPointShortest);
}

std::unique_ptr<AccessTable> openMdbTable(const QString& path, const QString& table)
{
    return std::make_unique<MdbTable>(path, table);
}

} // namespace vesk::posimport
