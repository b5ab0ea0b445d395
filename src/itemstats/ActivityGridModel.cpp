/*
 * Serves a table of ready-made texts to a Qt view. setTexts replaces the whole table inside a
 * model reset and sets the sizes that data checks against; the view then asks for counts, headings
 * and cells again.
 */
#include "itemstats/ActivityGridModel.h"

namespace vesk::itemstats {

ActivityGridModel::ActivityGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void ActivityGridModel::setTexts(const ActivityTexts& texts)
{
    // The counts and texts change only between the two reset calls, so the view drops its old
    // indexes.
    beginResetModel();
    m_texts = texts;
    lngActivityRowCount = ActivityRowCount;
    intActivityColCount = ActivityColumnCount;
    endResetModel();
}

int ActivityGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : lngActivityRowCount;
}

int ActivityGridModel::columnCount(const QModelIndex& parent) const
{
    // The columns are there before the first fill, unlike the rows, so their headings can already
    // show.
    return parent.isValid() ? 0 : ActivityColumnCount;
}

QVariant ActivityGridModel::data(const QModelIndex& index, int role) const
{
    if (role == Qt::TextAlignmentRole)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole || !index.isValid())
        return {};
    // The row goes through its bookmark form and back; a negative result means no such row and
    // gives an empty cell.
    const qint32 row = GetActivityRowIndex(FormatActivityBookmark(index.row()), 0, lngActivityRowCount);
    const int column = index.column();
    if (row < 0 || column < 0 || column >= intActivityColCount)
        return {};
    return m_texts[std::size_t(row)][std::size_t(column)];
}

QVariant ActivityGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (orientation == Qt::Horizontal && section >= 0 && section < ActivityColumnCount)
        return QString::fromLatin1(activityColumnCaptions()[std::size_t(section)]);
    if (orientation == Qt::Vertical && section >= 0 && section < ActivityRowCount)
        return QString::fromLatin1(activityCategories()[std::size_t(section)].rowHead);
    return {};
}

} // namespace vesk::itemstats
