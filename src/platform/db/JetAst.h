#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <memory>
#include <optional>
#include <vector>

#include <QString>

// The parsed form of Jet SQL. Nodes are shared and never changed after parsing, so a rewrite (the
// flattening of stored queries) builds new nodes around the old ones instead of copying them.
namespace vesk::db::jet {

struct Expr;
struct Select;
using ExprPtr = std::shared_ptr<const Expr>;
using SelectPtr = std::shared_ptr<const Select>;

enum class Op {
    // arithmetic and text
    Add,
    Subtract,
    Multiply,
    Divide,
    IntDivide,
    Mod,
    Power,
    Concat,
    // comparisons
    Equal,
    NotEqual,
    Less,
    LessEqual,
    Greater,
    GreaterEqual,
    // logic (bitwise on numbers in Jet)
    And,
    Or,
    Xor,
    Eqv,
    Imp,
    // unary
    Negate,
    Plus,
    Not
};

enum class ExprKind {
    Number, // text: as written
    Text,   // text: the value
    Date,   // text: the stored form "YYYY-MM-DD HH:MM:SS"; source: as written between the hashes
    Null,
    Boolean,   // boolean
    Parameter, // ?
    Column,    // qualifier (may be empty) and name
    Star,      // * or qualifier.*
    Unary,     // op, args[0]
    Binary,    // op, args[0], args[1]
    Like,      // args[0] Like args[1]; negated for Not Like
    Between,   // args[0] Between args[1] And args[2]
    In,        // args[0] In (args[1..]) or In (subquery)
    IsNull,    // args[0] Is Null; negated for Is Not Null
    Call,      // name(args); star for Count(*)
    Subquery,  // (SELECT ...)
    Exists,    // Exists (SELECT ...)
    Implied    // the field a validation rule is about
};

struct Expr {
    ExprKind kind = ExprKind::Null;
    Op op = Op::Add;
    QString text;
    QString source;
    QString qualifier;
    QString name;
    bool boolean = false;
    bool negated = false;
    bool star = false;
    std::vector<ExprPtr> args;
    SelectPtr subquery;
};

enum class JoinKind { Inner, Left, Right };

struct Source;
using SourcePtr = std::shared_ptr<const Source>;

// One element of a FROM clause: a table (or stored query), a subquery with its alias, or a join.
struct Source {
    enum class Kind { Table, Subquery, Join };
    Kind kind = Kind::Table;
    QString table;
    QString alias;
    QString file; // IN 'file'
    SelectPtr subquery;
    JoinKind join = JoinKind::Inner;
    SourcePtr left;
    SourcePtr right;
    ExprPtr on;

    // The name that qualifies the columns of a table or subquery.
    QString instance() const { return alias.isEmpty() ? table : alias; }
};

struct ResultColumn {
    ExprPtr expr;
    QString alias;
};

struct OrderItem {
    ExprPtr expr;
    bool descending = false;
};

struct Select {
    bool distinct = false;
    bool distinctRow = false;
    std::optional<long long> top;
    std::vector<ResultColumn> items;
    QString intoTable;
    QString intoFile;
    std::vector<SourcePtr> from;
    ExprPtr where;
    std::vector<ExprPtr> groupBy;
    ExprPtr having;
    std::vector<OrderItem> orderBy;
    // UNION [ALL] SELECT ...; the ORDER BY of the first select orders the whole union.
    SelectPtr unionWith;
    bool unionAll = false;
};

struct Insert {
    QString table;
    QString file;
    std::vector<QString> columns;
    std::vector<ExprPtr> values; // VALUES (...), else select
    SelectPtr select;
};

struct Assignment {
    ExprPtr column; // a Column expression
    ExprPtr value;
};

struct Update {
    bool distinctRow = false;
    std::vector<SourcePtr> tables;
    std::vector<Assignment> assignments;
    ExprPtr where;
};

struct Delete {
    // The instances named before FROM ("t.*", "t.col"); empty for "*", "*.*" or nothing.
    std::vector<QString> targets;
    std::vector<SourcePtr> from;
    ExprPtr where;
};

struct Statement {
    enum class Kind { Select, Insert, Update, Delete };
    Kind kind = Kind::Select;
    SelectPtr select;
    std::shared_ptr<const Insert> insert;
    std::shared_ptr<const Update> update;
    std::shared_ptr<const Delete> deletion;
};

} // namespace vesk::db::jet
