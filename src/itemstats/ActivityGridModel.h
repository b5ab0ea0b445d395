#pragma once

#include <QAbstractTableModel>

#include "itemstats/core/ActivityTable.h"

namespace vesk::itemstats {

// The Activity page's grid holds no data of its own: it shows the window's table of texts, by row
// number, and has no rows until the page is first filled.
class ActivityGridModel : public QAbstractTableModel {
    Q_OBJECT

public:
    explicit ActivityGridModel(QObject* parent = nullptr);

    // The texts of a fill; the grid reads its rows again.
    void setTexts(const ActivityTexts& texts);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    ActivityTexts m_texts{};
    qint32 lngActivityRowCount = 0;
    int intActivityColCount = 0;
};

} // namespace vesk::itemstats
