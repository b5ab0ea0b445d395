#pragma once

#include <vector>

#include <QString>
#include <QStringList>

namespace vesk::db {

// The field types of the program's databases.
enum class FieldType { Boolean, Byte, Integer, Long, Currency, Single, Double, Date, Text, Memo, Binary };

// A field as the catalogue describes it. Text fields have a size (characters); an auto-increment
// field is a Long whose numbers the database assigns and never reuses.
struct FieldDef {
    QString name;
    FieldType type = FieldType::Text;
    int size = 0;
    bool autoIncrement = false;
    bool required = false;
    bool allowZeroLength = true;
    QString defaultValue;   // a Jet default expression, empty for none
    QString validationRule; // a Jet rule with the field implied ("<>"" Or Is Not Null"), empty for none
    QString validationText; // the message when the rule refuses a value

    bool operator==(const FieldDef&) const = default;
};

// A named index. Rows with equal keys keep the order in which they were written.
struct IndexDef {
    QString name;
    QStringList fields;
    bool unique = false;
    bool primary = false;
    // Empty for an index of every row; otherwise the SQLite condition a row meets to be in the index
    // ("Type IN ('OH', 'OF')"). The engine reads such an index only for a statement whose WHERE states
    // that very condition; a table recordset's order on its fields takes every row.
    QString condition = {};

    bool operator==(const IndexDef&) const = default;
};

// A relation from fields of a table to the key of another table: a row may only name a row that
// exists there (or leave the fields Null), and a row that others name can be neither deleted nor
// given another key.
struct RelationDef {
    QStringList fields;
    QString foreignTable;
    QStringList foreignFields;

    bool operator==(const RelationDef&) const = default;
};

struct TableDef {
    QString name;
    std::vector<FieldDef> fields;
    std::vector<IndexDef> indexes;
    std::vector<RelationDef> relations;
};

QString fieldTypeName(FieldType type);

} // namespace vesk::db
