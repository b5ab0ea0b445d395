#pragma once

#include <vector>

#include <QChar>
#include <QString>

// The columns the group selection window shows for each source, after its fixed "Selected" column.
namespace vesk::finders {

struct SelectionGridColumn {
    QString caption; // also the entry of the search-column list
    QString dataField;
    int width = 0;   // hundreds of twips; 0 hides the column, which can still be searched
    QChar alignment; // 'L', 'R' or 'C'
};

// The columns of a layout in position order (position 1 first); none for a name with no layout.
// Recipe sources use the item layout of the same order.
std::vector<SelectionGridColumn> selectionGridLayout(const QString& layoutName);

} // namespace vesk::finders
