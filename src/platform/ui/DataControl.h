#pragma once

#include <functional>

#include <QLabel>
#include <QString>
#include <QWidget>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/ui/Form.h"

class QToolButton;

namespace vesk::ui {

class DataGrid;

// A window's data control: a record source (a table, stored query or SQL text) opened on a database as
// a recordset that the window's grid and bound controls share. It carries the original's events:
// Validate before the record is left (the window can keep the record where it is) and Reposition
// after the current record changed. Its navigator (first, previous, next, last, with the caption
// between) is shown only where a window shows it.
class DataControl : public QWidget {
    Q_OBJECT

public:
    explicit DataControl(QWidget* parent = nullptr);

    void setDatabase(const db::Database& database) { m_database = database; }
    const db::Database& database() const { return m_database; }
    void setRecordsetType(db::RecordsetType type) { m_type = type; }

    const QString& recordSource() const { return m_recordSource; }
    void setRecordSource(const QString& source) { m_recordSource = source; }
    // Reopens the record source (after a change of it, or to see new rows), on its first row.
    void refresh();

    // The recordset the control and everything bound to it share; setting one (the program hands a
    // shared cursor over this way) replaces the control's own.
    db::Recordset& recordset() { return m_recordset; }
    void setRecordset(const db::Recordset& recordset);

    // Binds a grid: it shows the control's recordset and follows it.
    void bindGrid(DataGrid* grid);

    QString caption() const;
    void setCaption(const QString& caption);

    // The window's veto on leaving the record (Validate): false keeps it.
    void setValidator(std::function<bool(RecordAction)> validator) { m_validator = std::move(validator); }

    // Moves through the control, as its navigator does: asks Validate first, then moves and raises
    // Reposition. False when the record was kept.
    bool moveFirst();
    bool movePrevious();
    bool moveNext();
    bool moveLast();
    // The window moved the recordset by code (FindFirst, a bookmark): the control raises Reposition.
    void repositioned();

Q_SIGNALS:
    void Reposition();

private:
    bool move(RecordAction action, const std::function<void()>& step);
    void recordsetChanged();

    db::Database m_database;
    db::RecordsetType m_type = db::RecordsetType::Dynaset;
    QString m_recordSource;
    db::Recordset m_recordset;
    std::function<bool(RecordAction)> m_validator;
    DataGrid* m_grid = nullptr;
    QLabel* m_caption = nullptr;
};

} // namespace vesk::ui
