#include "posimport/ImportedRows.h"

#include <cstring>

namespace vesk::posimport {

static_assert(sizeof(HeldRow) <= 64, "a row is held in 64 bytes");

quint32 HeldTexts::numberOf(const QString& text)
{
    if (m_last < m_texts.size() && m_texts[m_last] == text)
        return m_last;
    auto known = m_numbers.constFind(text);
    if (known == m_numbers.constEnd()) {
        // A text of its own, so that it does not keep a larger text it was cut from alive.
        m_texts.push_back(QString(text.constData(), text.size()));
        known = m_numbers.insert(m_texts.back(), quint32(m_texts.size() - 1));
    }
    m_last = *known;
    return m_last;
}

void ImportedRows::append(const QString& posType, const SaleRecord<RowPlace>& row, qint32 itemRecordNumber)
{
    HeldRow& held = m_rows.emplace_back();
    held.posType = m_posTypes.numberOf(posType);
    held.date = m_dates.numberOf(row.date);
    held.posNumber = m_posNumbers.numberOf(row.posNumber);
    held.recordType = m_recordTypes.numberOf(row.recordType);
    held.recordNumber = m_recordNumbers.numberOf(row.recordNumber);
    held.itemRecordNumber = itemRecordNumber;
    held.place = row.place;
    hold(held, 0, row.quantity);
    hold(held, 1, row.price);
    hold(held, 2, row.value);
}

std::vector<QString> ImportedRows::datesHeld() const
{
    std::vector<bool> held(m_dates.size());
    for (const HeldRow& row : m_rows)
        held[row.date] = true;
    std::vector<QString> dates;
    for (quint32 date = 0; date < held.size(); ++date)
        if (held[date])
            dates.push_back(m_dates.text(date));
    return dates;
}

namespace {

template <class T> qint64 bitsOf(T number)
{
    qint64 bits = 0;
    std::memcpy(&bits, &number, sizeof number);
    return bits;
}

template <class T> T numberOf(qint64 bits)
{
    T number{};
    std::memcpy(&number, &bits, sizeof number);
    return number;
}

} // namespace

void ImportedRows::hold(HeldRow& row, std::size_t at, const Value& figure)
{
    const ValueType kind = figure.type();
    row.kinds[at] = quint8(kind);
    switch (kind) {
    case ValueType::Empty:
    case ValueType::Null:
        row.figures[at] = 0;
        return;
    case ValueType::Boolean:
        row.figures[at] = figure.toBool() ? 1 : 0;
        return;
    case ValueType::Integer:
    case ValueType::Long:
        row.figures[at] = figure.toLong();
        return;
    case ValueType::Single:
        row.figures[at] = bitsOf(figure.toSingle());
        return;
    case ValueType::Double:
        row.figures[at] = bitsOf(figure.toDouble());
        return;
    case ValueType::Currency:
        row.figures[at] = figure.toCurrency().raw();
        return;
    case ValueType::Date:
    case ValueType::Text:
        row.figures[at] = qint64(m_otherFigures.size());
        m_otherFigures.push_back(figure);
        return;
    }
}

Value ImportedRows::figure(const HeldRow& row, std::size_t at) const
{
    const qint64 bits = row.figures[at];
    switch (ValueType(row.kinds[at])) {
    case ValueType::Empty:
        return {};
    case ValueType::Null:
        return Value::null();
    case ValueType::Boolean:
        return Value(bits != 0);
    case ValueType::Integer:
        return Value(qint16(bits));
    case ValueType::Long:
        return Value(qint32(bits));
    case ValueType::Single:
        return Value(numberOf<float>(bits));
    case ValueType::Double:
        return Value(numberOf<double>(bits));
    case ValueType::Currency:
        return Value(Currency::fromRaw(bits));
    case ValueType::Date:
    case ValueType::Text:
        break;
    }
    return m_otherFigures[std::size_t(bits)];
}

} // namespace vesk::posimport
