#pragma once

#include <optional>

#include <QSet>
#include <QString>
#include <QStringList>

#include "platform/db/Recordset.h"

namespace vesk::db {
class Database;
}

// What the item listing and the recipe printout share of their saved setups: the `General Setups`
// row that drives a run, read field by field, and the selection sets named after it.
namespace vesk::listings {

// The setup row; nothing when no row has the number.
std::optional<db::Recordset> openSetupRow(db::Database& company, qint32 setupNumber);

// An option field of the row: Null and empty count as 0, so that a setup whose options were never
// stored runs as one with every option at its first entry.
int optionOf(const db::Recordset& setup, QStringView field);
// A check box option: on for any value but 0.
bool isOn(const db::Recordset& setup, QStringView field);

// The set names: a prefix followed by the setup number and, for the item and recipe sets, the sort
// order, each number after one blank ("ItemListSel 12 3", "ItemListRC 12"). Every order of a setup has
// its own item (recipe) set.
QString itemListItemSet(qint32 setupNumber, int order);
QString itemListReportClassSet(qint32 setupNumber);
QString recipePrintRecipeSet(qint32 setupNumber, int order);
QString recipePrintReportClassSet(qint32 setupNumber);

// The rows of a set, in the order they were chosen.
QStringList selectionSet(db::Database& company, const QString& set);

// A set of report classes as a run filters by it: every class when it holds "~MARKALL", else the
// classes it names, matched as the database compares texts (letter case not counting). A class name
// is matched as a value, whatever characters it holds.
class ReportClassFilter {
public:
    explicit ReportClassFilter(const QStringList& set);
    bool allClasses() const { return m_all; }
    bool passes(const QString& reportClass) const;

private:
    bool m_all = false;
    QSet<QString> m_classes;
};

// A field of the current row as text ("" for Null), or as a number (0 for Null or empty, a text by the
// number it begins with).
QString fieldText(const db::Recordset& rows, QStringView field);
double fieldNumber(const db::Recordset& rows, QStringView field);

// Whether a set holds the "~MARKALL" row that means every record.
bool holdsMarkAll(const QStringList& set);

} // namespace vesk::listings
