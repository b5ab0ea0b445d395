/*
 * Keeps a list of widget and field pairs and moves values between them and a recordset. Showing a
 * record fills the controls while m_showing mutes their change signals, and clears their marks;
 * after that a control's own signal marks it, and write() stores just the marked ones. Writing
 * leaves the marks standing, so clearing them is a separate call. The kind of a control is found
 * by cast at each step, so a new editable kind needs a branch in watch(), showField() and write().
 */
#include "platform/ui/RecordBinding.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QScopedValueRollback>

#include "platform/db/Recordset.h"
#include "platform/runtime/DateText.h"
#include "platform/ui/MaskedEdit.h"
#include "platform/ui/TextBox.h"

namespace vesk::ui {

namespace {

bool isTextField(db::FieldType type)
{
    return type == db::FieldType::Text || type == db::FieldType::Memo;
}

} // namespace

QString boundText(const Value& value)
{
    if (value.isNull() || value.isEmpty())
        return {};
    if (value.isDate())
        return shortDateText(value.toDate());
    return value.toText();
}

RecordBinding::RecordBinding(QObject* parent) : QObject(parent) {}

void RecordBinding::bind(QWidget* control, const QString& field)
{
    // A control bound a second time only changes its field: its signals are already connected, and
    // its changed mark stays as it was.
    if (Bound* bound = find(control)) {
        bound->field = field;
        return;
    }
    m_bound.push_back({control, field});
    watch(m_bound.back());
}

void RecordBinding::watch(Bound& bound)
{
    QWidget* control = bound.control;
    // The lambda holds the control, not the Bound: m_bound moves its elements as it grows or
    // shrinks, so a reference kept here would dangle.
    auto changedNow = [this, control] {
        if (!m_showing)
            setDataChanged(control, true);
    };
    if (auto* masked = qobject_cast<MaskedEdit*>(control))
        connect(masked, &MaskedEdit::changed, this, changedNow);
    else if (auto* text = qobject_cast<TextBox*>(control))
        connect(text, &TextBox::changed, this, changedNow);
    else if (auto* lines = qobject_cast<MultiLineTextBox*>(control))
        connect(lines, &MultiLineTextBox::changed, this, changedNow);
    else if (auto* box = qobject_cast<QCheckBox*>(control))
        connect(box, &QCheckBox::toggled, this, changedNow);
    // Controls that go away leave the binding with them.
    connect(control, &QObject::destroyed, this, [this, control] {
        // The widget is already being destroyed here, so its pointer is only compared, not used.
        std::erase_if(m_bound, [control](const Bound& bound) { return bound.control == control; });
    });
}

RecordBinding::Bound* RecordBinding::find(const QWidget* control)
{
    for (Bound& bound : m_bound)
        if (bound.control == control)
            return &bound;
    return nullptr;
}

const RecordBinding::Bound* RecordBinding::find(const QWidget* control) const
{
    for (const Bound& bound : m_bound)
        if (bound.control == control)
            return &bound;
    return nullptr;
}

bool RecordBinding::isBound(const QWidget* control) const
{
    return find(control) != nullptr;
}

bool RecordBinding::dataChanged(const QWidget* control) const
{
    const Bound* bound = find(control);
    return bound && bound->changed;
}

void RecordBinding::setDataChanged(QWidget* control, bool changed)
{
    if (Bound* bound = find(control))
        bound->changed = changed;
}

bool RecordBinding::anyDataChanged() const
{
    for (const Bound& bound : m_bound)
        if (bound.changed)
            return true;
    return false;
}

void RecordBinding::clearChanged()
{
    for (Bound& bound : m_bound)
        bound.changed = false;
}

void RecordBinding::show(db::Recordset& record)
{
    for (const Bound& bound : m_bound)
        showField(bound, record);
    clearChanged();
}

void RecordBinding::show(QWidget* control, db::Recordset& record)
{
    if (Bound* bound = find(control)) {
        showField(*bound, record);
        bound->changed = false;
    }
}

void RecordBinding::showField(const Bound& bound, db::Recordset& record)
{
    // Filling a control can raise the same signals as typing does. The rollback restores the flag
    // even when reading the field throws.
    QScopedValueRollback showing(m_showing, true);
    Value value = Value::null();
    // Without a current row, or with a field the record lacks, the value stays Null: texts go
    // blank and check boxes are unticked.
    if (record.isOpen() && !record.bof() && !record.eof() && record.hasField(bound.field))
        value = record.value(bound.field);
    if (auto* masked = qobject_cast<MaskedEdit*>(bound.control))
        masked->setText(boundText(value));
    else if (auto* text = qobject_cast<QLineEdit*>(bound.control))
        text->setText(boundText(value));
    else if (auto* lines = qobject_cast<MultiLineTextBox*>(bound.control))
        lines->setText(boundText(value));
    else if (auto* box = qobject_cast<QCheckBox*>(bound.control))
        box->setChecked(!value.isNull() && value.toBool());
    else if (auto* label = qobject_cast<QLabel*>(bound.control))
        label->setText(boundText(value));
    else if (auto* group = qobject_cast<QGroupBox*>(bound.control))
        group->setTitle(boundText(value));
}

void RecordBinding::write(db::Recordset& record) const
{
    for (const Bound& bound : m_bound) {
        if (!bound.changed)
            continue;
        // A check box shows Null as unticked. As only changed boxes get this far, merely showing a
        // Null field does not turn it into False.
        if (auto* box = qobject_cast<QCheckBox*>(bound.control)) {
            record.setValue(bound.field, Value(box->isChecked()));
            continue;
        }
        QString text;
        // The masked box is asked first because its value is stored without the mask's formatting.
        if (auto* masked = qobject_cast<MaskedEdit*>(bound.control))
            text = masked->unformattedText();
        else if (auto* line = qobject_cast<QLineEdit*>(bound.control))
            text = line->text();
        else if (auto* lines = qobject_cast<MultiLineTextBox*>(bound.control))
            text = lines->text();
        else
            continue;
        // Text that is not empty goes over as text whatever the field's type: "12" typed for a
        // number field is passed as Value("12").
        const db::FieldType type = record.fieldInfo(record.fieldPosition(bound.field)).type;
        if (text.isEmpty() && !isTextField(type))
            record.setValue(bound.field, Value::null());
        else
            record.setValue(bound.field, Value(text));
    }
}

} // namespace vesk::ui
