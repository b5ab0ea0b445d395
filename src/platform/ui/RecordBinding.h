#pragma once

#include <vector>

#include <QObject>
#include <QString>

#include "platform/runtime/Value.h"

class QWidget;

namespace vesk::db {
class Recordset;
}

namespace vesk::ui {

// The controls bound to fields of a data control's current record. Each shows its field when a record
// becomes current and is marked changed (DataChanged) from then on whenever its value changes, by the
// user or by code. Storing the record writes the changed controls into it; the controls keep what
// they show. Text boxes (one line or several, masked), check boxes, labels and group boxes (their
// caption, shown only) can be bound.
class RecordBinding : public QObject {
    Q_OBJECT

public:
    explicit RecordBinding(QObject* parent = nullptr);

    void bind(QWidget* control, const QString& field);
    bool isBound(const QWidget* control) const;

    bool dataChanged(const QWidget* control) const;
    void setDataChanged(QWidget* control, bool changed);
    bool anyDataChanged() const;

    // Shows the record's fields in the controls (a record without a current row shows nothing) and
    // clears every changed mark.
    void show(db::Recordset& record);
    // Shows one control's field of the record again and clears its changed mark.
    void show(QWidget* control, db::Recordset& record);
    // Writes the changed controls into the record, which the caller has in edit: an empty text is a
    // zero-length string in a text field and Null in any other. The marks are cleared once stored.
    void write(db::Recordset& record) const;
    void clearChanged();

private:
    struct Bound {
        QWidget* control;
        QString field;
        bool changed = false;
    };
    Bound* find(const QWidget* control);
    const Bound* find(const QWidget* control) const;
    void watch(Bound& bound);
    void showField(const Bound& bound, db::Recordset& record);

    std::vector<Bound> m_bound;
    bool m_showing = false;
};

// The text a bound control shows for a field's value: Null as nothing, dates as m/d/yyyy, numbers as
// CStr writes them (up to 15 significant digits, no grouping).
QString boundText(const Value& value);

} // namespace vesk::ui
