#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace vesk::db {
class Recordset;
}

// The listings of the supporting tables as data: for each file type its title, table and columns, and
// for each sort its order, the field a range applies to, the table's column format and heading, and
// the cells of a record's body rows.
namespace vesk::listings {

// A cell is a pattern: "{Field}" stands for the field's text (empty when Null), "{?Field}" for "X" when
// the field is Yes and nothing otherwise; any other character is written as it stands.
struct SupportingListingSort {
    QString orderBy;
    QString rangeField;
    QString format;
    QString heading;
    // One body row per entry; most records give one row, a vendor or customer six.
    std::vector<QStringList> rows;
};

struct SupportingListingLayout {
    QString fileType;
    QString title;
    QString table;
    int columns = 0;
    // Ranges over dates rather than texts, in the sorts from this one on (-1: never).
    int firstDateSort = -1;
    std::vector<SupportingListingSort> sorts;
};

// The twelve listings in the order of the file type list.
const std::vector<SupportingListingLayout>& supportingListingLayouts();
// The listing of a file type name; nullptr for a name no listing has.
const SupportingListingLayout* supportingListingLayout(const QString& fileType);

// A cell pattern filled from the record.
QString listingCellText(const QString& pattern, const db::Recordset& record);
// A record's body row, cell by cell.
QStringList listingBodyRow(const QStringList& cells, const db::Recordset& record);

} // namespace vesk::listings
