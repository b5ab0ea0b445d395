#pragma once

#include <vector>

#include <QString>
#include <QStringList>

// The range pick list of a supporting-table listing as data: for each file type the table it lists and
// the key field that names a picked record, and for each sort its statement, the sort field (the field
// the range applies to and the finder searches), the grid's columns and the finder's caption.
namespace vesk::listings {

struct RangePickListColumn {
    // Widths in hundreds of twips; these two keep the grid's width or hide the column.
    static constexpr int DefaultWidth = -1;
    static constexpr int Hidden = 0;

    const char* caption;
    const char* field;
    int width;
    bool rightAligned = false;
};

struct RangePickListSort {
    const char* caption;
    const char* recordSource;
    const char* sortField;
    std::vector<RangePickListColumn> columns;
    const char* finderCaption;
};

struct RangePickListLayout {
    const char* fileType;
    const char* table;
    const char* keyField;
    std::vector<RangePickListSort> sorts;
};

// The twelve file types in the order of the file type list.
const std::vector<RangePickListLayout>& rangePickListLayouts();
// The layout of a file type name; nullptr for a name none has.
const RangePickListLayout* rangePickListLayout(const QString& fileType);
// The sort at `index`; a file type with one sort uses it whatever the index. nullptr when there is none.
const RangePickListSort* rangePickListSort(const QString& fileType, int index);
// The captions of a file type's sorts, in their order (empty for a name no file type has).
QStringList rangeSortCaptions(const QString& fileType);

} // namespace vesk::listings
