/*
 * Writes a parsed Jet statement as the text of one SQLite statement. The work starts in
 * statement() and goes down the expression tree through two methods that call each other:
 * condition() gives a node as a test for SQLite, value() gives it as a value, with truth as Jet's
 * -1 or 0. Where the SQL depends on operand types, typeOf() works them out from the schema and
 * from the stack of frames in m_scopes, so the frame of a select, update or delete has to be open
 * before its expressions are written. Tables of other files get a schema name when tableName()
 * first meets the file, so the order of writing decides the numbering in m_files. A statement that
 * cannot be written ends in a DbError.
 */
#include "platform/db/JetSqliteWriter.h"

#include <QSet>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/DbError.h"
#include "platform/db/JetFunctions.h"
#include "platform/db/JetJoinOrder.h"
#include "platform/db/TextCollation.h"

namespace vesk::db::jet {

namespace {

// Jet's number for "Undefined function '...' in expression."
constexpr int UndefinedFunction = 3085;

QString parenthesized(const QString& sql)
{
    return u'(' + sql + u')';
}

// A text as SQLite reads it: SQLite ends a quoted text at a NUL character (a user may paste one into a
// box), and the statement then fails. A text holding one is written as the bytes of its UTF-8, cast to
// text, which SQLite takes whole: the NUL is a character of the text, found only where one is stored.
QString sqliteText(const QString& text)
{
    // For the three characters a, NUL, b the result is CAST(X'610062' AS TEXT).
    if (!text.contains(QChar(0)))
        return quoteText(text);
    return QStringLiteral("CAST(X'") + QString::fromLatin1(text.toUtf8().toHex()) +
           QStringLiteral("' AS TEXT)");
}

bool isComparison(Op op)
{
    // Relies on the comparison operators standing together in the enum, from Equal to
    // GreaterEqual. An operator put between them would count as a comparison, and
    // comparisonSymbol() would write it as >=.
    return op >= Op::Equal && op <= Op::GreaterEqual;
}

bool isLogicOperator(Op op)
{
    // Relies on And to Imp standing together in the enum. A new operator in this range needs its
    // own case in condition() and bitwise(): the default of condition() goes back to value(),
    // which calls condition() again for a logical node.
    return op >= Op::And && op <= Op::Imp;
}

QString comparisonSymbol(Op op)
{
    switch (op) {
    case Op::Equal:
        return QStringLiteral("=");
    case Op::NotEqual:
        return QStringLiteral("<>");
    case Op::Less:
        return QStringLiteral("<");
    case Op::LessEqual:
        return QStringLiteral("<=");
    case Op::Greater:
        return QStringLiteral(">");
    // GreaterEqual ends here, and so would an operator that is no comparison; callers ask
    // isComparison() first.
    default:
        return QStringLiteral(">=");
    }
}

QString columnName(const Expr& e)
{
    if (e.qualifier.isEmpty())
        return quoteIdentifier(e.name);
    return quoteIdentifier(e.qualifier) + u'.' + quoteIdentifier(e.name);
}

// Marked as not returning, so that callers may use a target pointer right after the check that
// calls this on null.
[[noreturn]] void failStatement(const QString& what)
{
    throw DbError(dberr::SqlSyntaxError, what);
}

// Goes down the left side before the right, so the tables and subqueries come out in the order of
// the tree's text. The pointers are borrowed from the tree and last as long as it does.
void collectInstances(const SourcePtr& source, std::vector<const Source*>& instances)
{
    if (source->kind == Source::Kind::Join) {
        collectInstances(source->left, instances);
        collectInstances(source->right, instances);
    } else {
        instances.push_back(source.get());
    }
}

// Looks for the name an instance goes by in the statement, without regard to case. The first match
// wins, and null means that no instance has the name.
const Source* findInstance(const std::vector<SourcePtr>& sources, const QString& instance)
{
    for (const Source* s : instancesOf(sources)) {
        if (s->instance().compare(instance, Qt::CaseInsensitive) == 0)
            return s;
    }
    return nullptr;
}

const Source* firstInstance(const std::vector<SourcePtr>& sources)
{
    const std::vector<const Source*> all = instancesOf(sources);
    return all.empty() ? nullptr : all.front();
}

bool isAllColumns(const Expr& e)
{
    return e.kind == ExprKind::Star && e.qualifier.isEmpty();
}

// "*" in Jet gives the columns of the tables in the order the FROM clause writes them.
QString starsInOrder(const std::vector<SourcePtr>& sources)
{
    // For the instances a and b this gives a.*, b.* with the names quoted.
    QStringList stars;
    for (const Source* s : instancesOf(sources))
        stars << quoteIdentifier(s->instance()) + QStringLiteral(".*");
    return stars.join(QStringLiteral(", "));
}

// The qualifiers of the columns an expression names, subqueries left out.
void collectQualifiers(const Expr& e, QSet<QString>& qualifiers)
{
    // Case is folded here and again in rowsMayRepeat(), since Jet names match without regard to
    // case but a QSet does not.
    if ((e.kind == ExprKind::Column || e.kind == ExprKind::Star) && !e.qualifier.isEmpty())
        qualifiers.insert(e.qualifier.toCaseFolded());
    for (const ExprPtr& arg : e.args)
        if (arg)
            collectQualifiers(*arg, qualifiers);
}

// DISTINCTROW keeps one row per row of the tables whose fields are selected: over a join where some
// table gives no field (it only filters, and may match a row several times) the selected rows can
// repeat, and are made distinct. An unqualified "*" reads every table; unqualified names count for no
// table, so such a select is taken to read only the tables it qualifies.
bool rowsMayRepeat(const Select& s)
{
    // With a plain DISTINCT the rows are made distinct anyway, so nothing has to be worked out.
    if (!s.distinctRow || s.distinct)
        return false;
    const std::vector<const Source*> instances = instancesOf(s.from);
    if (instances.size() < 2)
        return false;
    QSet<QString> selected;
    for (const ResultColumn& item : s.items) {
        if (isAllColumns(*item.expr))
            return false;
        collectQualifiers(*item.expr, selected);
    }
    // SELECT DISTINCTROW a.x FROM a INNER JOIN b leaves b without a selected field, so the answer
    // is true; with b.y selected as well, both are in the set and the answer is false.
    for (const Source* instance : instances)
        if (!selected.contains(instance->instance().toCaseFolded()))
            return true;
    return false;
}

} // namespace

// The implied field is the SQL that value() writes for an operand the expression leaves out, as in
// a criterion that starts with its operator.
SqliteWriter::SqliteWriter(QString impliedField) : m_impliedField(std::move(impliedField)) {}

// A null schema is allowed: the columns of tables then stay unknown, and columnType() gives
// Unknown for their fields.
SqliteWriter::SqliteWriter(const Schema* schema) : m_schema(schema) {}

// The frame keeps a pointer to the select, because columnType() also searches the aliases of its
// items. The select must therefore outlive the scope.
SqliteWriter::Scope::Scope(SqliteWriter& writer, const Select& select) : m_writer(writer)
{
    writer.pushScope(select.from, &select);
}

// Without a select in the frame no aliases are searched; UPDATE and DELETE have no select items.
SqliteWriter::Scope::Scope(SqliteWriter& writer, const std::vector<SourcePtr>& from) : m_writer(writer)
{
    writer.pushScope(from, nullptr);
}

// For expressions outside a whole statement: each table goes by its own name, and its columns are
// known only if there is a schema.
SqliteWriter::Scope::Scope(SqliteWriter& writer, const QStringList& tables) : m_writer(writer)
{
    ScopeFrame frame;
    for (const QString& table : tables)
        frame.instances.push_back({table, writer.m_schema ? writer.m_schema->columns(table) : std::nullopt});
    writer.m_scopes.push_back(std::move(frame));
}

// The frame goes with the C++ block, also when a DbError passes through, so the stack is level
// again for the next statement.
SqliteWriter::Scope::~Scope()
{
    m_writer.m_scopes.pop_back();
}

void SqliteWriter::pushScope(const std::vector<SourcePtr>& from, const Select* select)
{
    ScopeFrame frame;
    frame.select = select;
    for (const Source* source : instancesOf(from))
        frame.instances.push_back({source->instance(), columnsOf(*source)});
    // Pushed last, because columnsOf() opens and closes frames of its own for a subquery in FROM,
    // and such a subquery must not see its neighbours in the same FROM.
    m_scopes.push_back(std::move(frame));
}

// No value means that the columns are unknown, which is not the same as an empty list. A
// subquery's columns are derived from its select items, a table's come from the schema.
std::optional<std::vector<ColumnType>> SqliteWriter::columnsOf(const Source& source)
{
    if (source.kind == Source::Kind::Subquery)
        return resultColumns(*source.subquery);
    // The schema is asked by table name alone, so a table of another file must not reach it: a
    // table with the same name there may have other columns.
    if (source.kind != Source::Kind::Table || !source.file.isEmpty() || !m_schema)
        return std::nullopt;
    return m_schema->columns(source.table);
}

// Gives the names and types of the columns a select returns. For a union the first part alone is
// read, as the result takes its column names from there.
std::vector<ColumnType> SqliteWriter::resultColumns(const Select& select)
{
    const Scope scope(*this, select);
    const ScopeFrame& frame = m_scopes.back();
    std::vector<ColumnType> columns;
    int unnamed = 0;
    for (const ResultColumn& item : select.items) {
        if (item.expr->kind != ExprKind::Star) {
            // Counts the unnamed expressions from 0 as select() does, so that a column called
            // Expr1000 here has the same name in the SQL.
            columns.push_back({outputName(item, unnamed), fieldTypeOf(typeOf(*item.expr))});
            continue;
        }
        for (const Instance& instance : frame.instances) {
            if (!item.expr->qualifier.isEmpty() &&
                instance.name.compare(item.expr->qualifier, Qt::CaseInsensitive) != 0)
                continue;
            // An instance with unknown columns adds nothing, so the list can be shorter than the
            // row SQLite returns.
            if (instance.columns)
                columns.insert(columns.end(), instance.columns->begin(), instance.columns->end());
        }
    }
    return columns;
}

// Searches the frames from the innermost outwards, so a subquery's own tables hide those of the
// query around it, while a field of the outer query is still found from inside.
SqlType SqliteWriter::columnType(const Expr& e)
{
    auto find = [&](const Instance& instance) -> std::optional<SqlType> {
        if (!instance.columns)
            return std::nullopt;
        for (const ColumnType& column : *instance.columns)
            if (column.name.compare(e.name, Qt::CaseInsensitive) == 0)
                return sqlTypeOf(column.type);
        return std::nullopt;
    };
    for (auto frame = m_scopes.rbegin(); frame != m_scopes.rend(); ++frame) {
        if (!e.qualifier.isEmpty()) {
            for (const Instance& instance : frame->instances) {
                // The first instance with the qualifier's name decides. If its columns are unknown
                // or lack the field, the answer is Unknown, and no outer frame with the same name
                // is tried.
                if (instance.name.compare(e.qualifier, Qt::CaseInsensitive) == 0)
                    return find(instance).value_or(SqlType::Unknown);
            }
            continue;
        }
        // Within a frame the tables come before the aliases: with a field x and an item y AS x,
        // the name x has the type of the field.
        for (const Instance& instance : frame->instances) {
            if (const std::optional<SqlType> type = find(instance))
                return *type;
        }
        // Jet lets an expression name another item of the select by its alias.
        if (frame->select && !m_aliasesInProgress.contains(e.name, Qt::CaseInsensitive)) {
            for (const ResultColumn& item : frame->select->items) {
                if (item.alias.compare(e.name, Qt::CaseInsensitive) != 0)
                    continue;
                // Stops endless recursion. In SELECT x + 1 AS x, where no table is known to have
                // an x, typing the item asks for x again; this time the alias is skipped, the
                // search goes on outwards and ends in Unknown.
                m_aliasesInProgress << e.name;
                const SqlType type = typeOf(*item.expr);
                m_aliasesInProgress.removeLast();
                return type;
            }
        }
    }
    return SqlType::Unknown;
}

// Gives the type an expression has in Jet's terms without writing any SQL. Unknown is a normal
// answer, not an error; arithmetic() uses it to leave the decision to a function at run time.
SqlType SqliteWriter::typeOf(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Number:
        return numberLiteralType(e.text);
    case ExprKind::Text:
        return SqlType::Text;
    case ExprKind::Date:
        return SqlType::Date;
    case ExprKind::Null:
        return SqlType::Null;
    case ExprKind::Boolean:
        return SqlType::Boolean;
    case ExprKind::Parameter:
    case ExprKind::Star:
    case ExprKind::Implied:
        return SqlType::Unknown;
    case ExprKind::Column:
        return columnType(e);
    case ExprKind::Subquery: {
        // A subquery used as a value stands for its first column.
        const std::vector<ColumnType> columns = resultColumns(*e.subquery);
        return columns.empty() ? SqlType::Unknown : sqlTypeOf(columns.front().type);
    }
    case ExprKind::Like:
    case ExprKind::Between:
    case ExprKind::In:
    case ExprKind::IsNull:
    case ExprKind::Exists:
        // A test is a Long and not a Boolean, in line with the -1 or 0 that logicalValue() writes
        // for it.
        return SqlType::Long;
    case ExprKind::Call:
        return callType(e);
    case ExprKind::Unary: {
        // Follows the split that value() makes: Not on a test gives a truth value, Not on a number
        // turns its bits and keeps the number's type.
        if (e.op == Op::Not && isLogical(*e.args[0]))
            return SqlType::Long;
        const SqlType operand = typeOf(*e.args[0]);
        // A Boolean operand becomes a number here: Not True is written as ~-1, which is 0, and
        // counts as Integer.
        return operand == SqlType::Boolean ? SqlType::Integer : operand;
    }
    case ExprKind::Binary:
        if (isComparison(e.op) || isLogicOperator(e.op))
            return SqlType::Long;
        return arithmeticType(e.op, typeOf(*e.args[0]), typeOf(*e.args[1]));
    }
    return SqlType::Unknown;
}

SqlType SqliteWriter::callType(const Expr& e)
{
    const JetFunction* function = findJetFunction(e.name);
    if (!function)
        return SqlType::Unknown;
    // A missing argument is Unknown instead of an access past the end. Types may be asked for
    // before call() has checked the number of arguments.
    const auto argument = [&](std::size_t i) {
        return i < e.args.size() && !e.star ? typeOf(*e.args[i]) : SqlType::Unknown;
    };
    switch (function->form) {
    case FunctionForm::IIf:
        return e.args.size() == 3 ? unify(argument(1), argument(2)) : SqlType::Unknown;
    case FunctionForm::Nz:
        // Without a replacement a Null becomes an empty text, whatever the value's type.
        return e.args.size() == 2 ? unify(argument(0), argument(1)) : SqlType::Unknown;
    case FunctionForm::IsNull:
        return SqlType::Long;
    case FunctionForm::Aggregate:
        // A sum of money stays money, which has to agree with the jet_money_total that call()
        // writes for it; sums of other numbers count as Double.
        if (function->jetName.compare(u"Sum", Qt::CaseInsensitive) == 0) {
            const SqlType summed = argument(0);
            if (summed == SqlType::Currency)
                return SqlType::Currency;
            return isNumeric(summed) ? SqlType::Double : SqlType::Unknown;
        }
        break;
    case FunctionForm::Scalar:
        break;
    }
    switch (function->returns) {
    case Returns::Unknown:
        return SqlType::Unknown;
    case Returns::FirstArgument: {
        const SqlType first = argument(0);
        // An aggregate hands on its argument's type as it is, text included. A scalar function
        // with the same entry goes through the rules below, where a Boolean counts as Integer and
        // a text as Double.
        if (function->form == FunctionForm::Aggregate)
            return first == SqlType::Null ? SqlType::Unknown : first;
        if (first == SqlType::Boolean)
            return SqlType::Integer;
        if (isNumeric(first) || first == SqlType::Date)
            return first;
        return first == SqlType::Text ? SqlType::Double : SqlType::Unknown;
    }
    case Returns::Boolean:
        return SqlType::Boolean;
    case Returns::Integer:
        return SqlType::Integer;
    case Returns::Long:
        return SqlType::Long;
    case Returns::Single:
        return SqlType::Single;
    case Returns::Double:
        return SqlType::Double;
    case Returns::Currency:
        return SqlType::Currency;
    case Returns::Date:
        return SqlType::Date;
    case Returns::Text:
        return SqlType::Text;
    }
    return SqlType::Unknown;
}

// Entry point for a whole statement. A SELECT with a target table becomes CREATE TABLE ... AS, the
// other kinds go to their own writer.
QString SqliteWriter::statement(const Statement& statement)
{
    switch (statement.kind) {
    case Statement::Kind::Select:
        if (!statement.select->intoTable.isEmpty()) {
            // Named first, so that the files keep the order in which the text names them.
            const QString target = tableName(statement.select->intoTable, statement.select->intoFile);
            return QStringLiteral("CREATE TABLE ") + target + QStringLiteral(" AS ") +
                   select(*statement.select);
        }
        return select(*statement.select);
    case Statement::Kind::Insert:
        return insert(*statement.insert);
    case Statement::Kind::Update:
        return update(*statement.update);
    case Statement::Kind::Delete:
        return deletion(*statement.deletion);
    }
    return {};
}

// Writes the parts of a union one after the other, each in a scope of its own, so that the tables
// of one part are not visible in the next. ORDER BY and the row limit belong to the whole result:
// they are read from the first select and written once at the end.
QString SqliteWriter::select(const Select& s)
{
    QString sql;
    for (const Select* part = &s; part; part = part->unionWith.get()) {
        const Scope scope(*this, *part);
        sql += QStringLiteral("SELECT ");
        if (part->distinct || rowsMayRepeat(*part))
            sql += QStringLiteral("DISTINCT ");
        // The join may be turned round to suit SQLite. A bare "*" would then give the columns in
        // the new order, so in that case it is written out table by table in the order of the
        // text.
        const std::vector<SourcePtr> from = leftDeepSources(part->from);
        const bool reordered = instanceOrderDiffers(part->from, from);
        QStringList items;
        // The numbering starts again in each part of a union, as it does in resultColumns().
        int unnamed = 0;
        for (const ResultColumn& item : part->items) {
            if (reordered && isAllColumns(*item.expr))
                items << starsInOrder(part->from);
            else
                items << selectItem(item, unnamed);
        }
        sql += items.join(QStringLiteral(", "));
        if (!part->from.empty())
            sql += QStringLiteral(" FROM ") + joinedSources(part->from, from);
        if (part->where)
            sql += QStringLiteral(" WHERE ") + condition(*part->where);
        if (!part->groupBy.empty())
            sql += QStringLiteral(" GROUP BY ") + groupKeys(part->groupBy);
        if (part->having)
            sql += QStringLiteral(" HAVING ") + condition(*part->having);
        // The flag belongs to the part before the keyword: in A UNION ALL B it is read from A.
        if (part->unionWith)
            sql += part->unionAll ? QStringLiteral(" UNION ALL ") : QStringLiteral(" UNION ");
    }
    // The scope of the first part closed with the loop, so it is opened again to give the sort
    // keys the types of their fields.
    if (!s.orderBy.empty()) {
        const Scope scope(*this, s);
        sql += QStringLiteral(" ORDER BY ") + orderKeys(s.orderBy);
    }
    if (s.top)
        sql += QStringLiteral(" LIMIT ") + QString::number(*s.top);
    return sql;
}

// An expression without an alias gets its Jet name, because SQLite would choose a name of its own.
// SELECT a + 1, b, c * 2 gives Expr1000, b and Expr1001: the plain field gets no AS and does not
// move the counter.
QString SqliteWriter::selectItem(const ResultColumn& item, int& unnamedCount)
{
    QString sql = value(*item.expr);
    const bool plain = item.expr->kind == ExprKind::Column || item.expr->kind == ExprKind::Star;
    if (!item.alias.isEmpty() || !plain)
        sql += QStringLiteral(" AS ") + quoteIdentifier(outputName(item, unnamedCount));
    return sql;
}

QString SqliteWriter::sources(const std::vector<SourcePtr>& list)
{
    return joinedSources(list, leftDeepSources(list));
}

// Goes together with sources() for the same list: "*" is enough as long as the join order is that
// of the text; otherwise the stars are written one by one.
QString SqliteWriter::allColumns(const std::vector<SourcePtr>& list)
{
    if (!instanceOrderDiffers(list, leftDeepSources(list)))
        return QStringLiteral("*");
    return starsInOrder(list);
}

QString SqliteWriter::joinedSources(const std::vector<SourcePtr>& written,
                                    const std::vector<SourcePtr>& leftDeep)
{
    // The files get their schema names in the order the text names them, whatever the join order.
    for (const Source* s : instancesOf(written)) {
        // Called for its effect on m_files; the name it returns is not needed yet.
        if (s->kind == Source::Kind::Table && !s->file.isEmpty())
            tableName(s->table, s->file);
    }
    QStringList parts;
    for (const SourcePtr& s : leftDeep)
        parts << source(*s);
    return parts.join(QStringLiteral(", "));
}

QString SqliteWriter::source(const Source& s)
{
    switch (s.kind) {
    case Source::Kind::Table: {
        QString sql = tableName(s.table, s.file);
        if (!s.alias.isEmpty())
            sql += QStringLiteral(" AS ") + quoteIdentifier(s.alias);
        return sql;
    }
    case Source::Kind::Subquery:
        return parenthesized(select(*s.subquery)) + QStringLiteral(" AS ") + quoteIdentifier(s.alias);
    case Source::Kind::Join: {
        // The order of the texts must match the values of the join enum, which is used as the
        // index below.
        static const QString joins[] = {QStringLiteral(" INNER JOIN "), QStringLiteral(" LEFT JOIN "),
                                        QStringLiteral(" RIGHT JOIN ")};
        // The right side is written before the left. That leaves the numbering of the join's files
        // alone, because joinedSources() has named them beforehand.
        QString right = source(*s.right);
        // Joins without parentheses group from the left, so a join on the left side needs none. On
        // the right they are needed: a JOIN (b JOIN c ON ...) ON ... would otherwise be read with
        // other pairs.
        if (s.right->kind == Source::Kind::Join)
            right = parenthesized(right);
        // The condition is read without a check, so each join in the tree must have one.
        return source(*s.left) + joins[int(s.join)] + right + QStringLiteral(" ON ") + condition(*s.on);
    }
    }
    return {};
}

// Gives the quoted name, and for a table of another file also the schema its file goes by. The
// first file becomes jet_file1, the next new one jet_file2, and a path met again keeps its name.
// Paths are compared as they are written.
QString SqliteWriter::tableName(const QString& table, const QString& file)
{
    if (file.isEmpty())
        return quoteIdentifier(table);
    QString schema;
    for (const AttachedFile& attached : m_files) {
        if (attached.path == file)
            schema = attached.schema;
    }
    if (schema.isEmpty()) {
        schema = QStringLiteral("jet_file%1").arg(m_files.size() + 1);
        m_files.push_back({schema, file});
    }
    return quoteIdentifier(schema) + u'.' + quoteIdentifier(table);
}

// The target is named before the rest, so its file gets the first free number. The values of a
// VALUES list are written without a scope of their own, as there is no table whose fields they
// could read.
QString SqliteWriter::insert(const Insert& insert)
{
    QString sql = QStringLiteral("INSERT INTO ") + tableName(insert.table, insert.file);
    if (!insert.columns.empty()) {
        QStringList columns;
        for (const QString& column : insert.columns)
            columns << quoteIdentifier(column);
        sql += QStringLiteral(" (") + columns.join(QStringLiteral(", ")) + u')';
    }
    if (insert.select)
        return sql + u' ' + select(*insert.select);
    QStringList values;
    for (const ExprPtr& v : insert.values)
        values << value(*v);
    return sql + QStringLiteral(" VALUES (") + values.join(QStringLiteral(", ")) + u')';
}

// A joined UPDATE changes the one table that its SET names. SQLite's UPDATE ... FROM joins the
// target like an inner join, so the whole Jet join runs in a subquery that hands over the target's
// rowid with the new values: a LEFT JOIN row without partner is updated with the partner's Null
// values, an INNER JOIN row without partner is not there to update.
QString SqliteWriter::update(const Update& u)
{
    const Scope scope(*this, u.tables);
    // Needs at least one table. A single source that is itself a join or a subquery counts as
    // joined too.
    const bool joined = u.tables.size() > 1 || u.tables.front()->kind != Source::Kind::Table;
    if (!joined) {
        QString sql = QStringLiteral("UPDATE ") + source(*u.tables.front());
        QStringList assignments;
        // The column loses its qualifier, since SQLite takes only a bare column name on the left
        // side of SET.
        for (const Assignment& a : u.assignments)
            assignments << quoteIdentifier(a.column->name) + QStringLiteral(" = ") + value(*a.value);
        sql += QStringLiteral(" SET ") + assignments.join(QStringLiteral(", "));
        if (u.where)
            sql += QStringLiteral(" WHERE ") + condition(*u.where);
        return sql;
    }

    QString targetInstance;
    // Finds the one table to change. SET a.x = 1, a.y = 2 is fine and SET a.x = 1, b.y = 2 fails;
    // columns without a qualifier go along with the table the others name.
    for (const Assignment& a : u.assignments) {
        const QString& qualifier = a.column->qualifier;
        if (qualifier.isEmpty())
            continue;
        if (!targetInstance.isEmpty() && targetInstance.compare(qualifier, Qt::CaseInsensitive) != 0)
            failStatement(QStringLiteral("An UPDATE can change the fields of one table only."));
        targetInstance = qualifier;
    }
    const Source* target =
        targetInstance.isEmpty() ? firstInstance(u.tables) : findInstance(u.tables, targetInstance);
    // A subquery has no rows of its own to change, so the target must be a table.
    if (!target || target->kind != Source::Kind::Table)
        failStatement(QStringLiteral("The table to update is not in the UPDATE's join."));

    // Inside the subquery the target goes by its instance name, which may be an alias; the UPDATE
    // around it uses the table's real name.
    QStringList inner{quoteIdentifier(target->instance()) + QStringLiteral(".rowid AS [jet_rowid]")};
    QStringList assignments;
    // The number ties each value to its column: SET a.x = b.y, a.z = 2 selects b.y as jet_value1
    // and 2 as jet_value2, and the assignments read x = jet_value1 and z = jet_value2 from
    // jet_update.
    for (size_t i = 0; i < u.assignments.size(); ++i) {
        const QString valueName = QStringLiteral("[jet_value%1]").arg(i + 1);
        inner << value(*u.assignments[i].value) + QStringLiteral(" AS ") + valueName;
        assignments << quoteIdentifier(u.assignments[i].column->name) + QStringLiteral(" = [jet_update].") +
                           valueName;
    }
    QString subquery = QStringLiteral("SELECT ") + inner.join(QStringLiteral(", ")) +
                       QStringLiteral(" FROM ") + sources(u.tables);
    if (u.where)
        subquery += QStringLiteral(" WHERE ") + condition(*u.where);
    const QString targetName = tableName(target->table, target->file);
    // The rowid leads each row of the subquery back to its row in the table. If the join returns a
    // target row several times, SQLite changes it once, with the values of one of those rows.
    return QStringLiteral("UPDATE ") + targetName + QStringLiteral(" SET ") +
           assignments.join(QStringLiteral(", ")) + QStringLiteral(" FROM (") + subquery +
           QStringLiteral(") AS [jet_update] WHERE ") + quoteIdentifier(target->table) +
           QStringLiteral(".rowid = [jet_update].[jet_rowid]");
}

// DELETE names the columns or "t.*" of the table it deletes from, or nothing; a single table needs
// no more, a join deletes the rows of the named (else the first) table that the join selects.
QString SqliteWriter::deletion(const Delete& d)
{
    const Scope scope(*this, d.from);
    const bool joined = d.from.size() > 1 || d.from.front()->kind != Source::Kind::Table;
    if (!joined) {
        QString sql = QStringLiteral("DELETE FROM ") + source(*d.from.front());
        if (d.where)
            sql += QStringLiteral(" WHERE ") + condition(*d.where);
        return sql;
    }
    // Of several named targets the first one decides.
    const Source* target =
        d.targets.empty() ? firstInstance(d.from) : findInstance(d.from, d.targets.front());
    if (!target || target->kind != Source::Kind::Table)
        failStatement(QStringLiteral("The table to delete from is not in the DELETE's join."));
    QString subquery = QStringLiteral("SELECT ") + quoteIdentifier(target->instance()) +
                       QStringLiteral(".rowid FROM ") + sources(d.from);
    if (d.where)
        subquery += QStringLiteral(" WHERE ") + condition(*d.where);
    // A rowid that the join returns several times does no harm in an IN list, and the Null rowid
    // of a LEFT JOIN row without partner matches no row.
    return QStringLiteral("DELETE FROM ") + tableName(target->table, target->file) +
           QStringLiteral(" WHERE rowid IN (") + subquery + u')';
}

// Writes a node for the places where SQLite tests it: WHERE, HAVING, ON and CASE WHEN. A test
// gives SQLite's 1, 0 or Null; a node without a case here is written as its value, and any number
// but 0 counts as true.
QString SqliteWriter::condition(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Binary:
        if (isComparison(e.op)) {
            return parenthesized(textOperand(*e.args[0], *e.args[1]) + u' ' + comparisonSymbol(e.op) + u' ' +
                                 value(*e.args[1]));
        }
        switch (e.op) {
        case Op::And:
            return parenthesized(condition(*e.args[0]) + QStringLiteral(" AND ") + condition(*e.args[1]));
        case Op::Or:
            return parenthesized(condition(*e.args[0]) + QStringLiteral(" OR ") + condition(*e.args[1]));
        case Op::Xor:
            // Each side is first reduced to 1 or 0, because true can come as different numbers:
            // for 5 Xor 1 a direct comparison would find two unequal numbers, while 1 <> 1 is
            // correctly false. A Null on either side gives Null. Eqv below does the same with =.
            return parenthesized(parenthesized(condition(*e.args[0]) + QStringLiteral(" <> 0")) +
                                 QStringLiteral(" <> ") +
                                 parenthesized(condition(*e.args[1]) + QStringLiteral(" <> 0")));
        case Op::Eqv:
            return parenthesized(parenthesized(condition(*e.args[0]) + QStringLiteral(" <> 0")) +
                                 QStringLiteral(" = ") +
                                 parenthesized(condition(*e.args[1]) + QStringLiteral(" <> 0")));
        case Op::Imp:
            // In SQLite NOT binds more tightly than OR, so this reads as (NOT a) OR b: false only
            // when a is true and b is false.
            return parenthesized(QStringLiteral("NOT ") + condition(*e.args[0]) + QStringLiteral(" OR ") +
                                 condition(*e.args[1]));
        default:
            return value(e);
        }
    case ExprKind::Unary:
        if (e.op == Op::Not)
            return parenthesized(QStringLiteral("NOT ") + condition(*e.args[0]));
        return value(e);
    case ExprKind::Like:
        return parenthesized(value(*e.args[0]) +
                             (e.negated ? QStringLiteral(" NOT LIKE ") : QStringLiteral(" LIKE ")) +
                             value(*e.args[1]));
    case ExprKind::Between:
        return parenthesized(textOperand(*e.args[0], *e.args[1]) +
                             (e.negated ? QStringLiteral(" NOT BETWEEN ") : QStringLiteral(" BETWEEN ")) +
                             value(*e.args[1]) + QStringLiteral(" AND ") + value(*e.args[2]));
    case ExprKind::In:
        // A subquery leaves no operand on the right to look at, so the tested value stands for
        // both sides and alone decides whether the collation is written.
        return parenthesized(textOperand(*e.args[0], e.subquery ? *e.args[0] : *e.args.back()) +
                             (e.negated ? QStringLiteral(" NOT IN ") : QStringLiteral(" IN ")) + inList(e));
    case ExprKind::IsNull:
        return parenthesized(value(*e.args[0]) +
                             (e.negated ? QStringLiteral(" IS NOT NULL") : QStringLiteral(" IS NULL")));
    case ExprKind::Exists:
        return parenthesized(QStringLiteral("EXISTS (") + select(*e.subquery) + u')');
    case ExprKind::Call: {
        const JetFunction* function = findJetFunction(e.name);
        if (function && function->form == FunctionForm::IsNull) {
            // The function table must refuse every count but one for this function. If it let
            // another through, call() would come back here by way of logicalValue() and never end.
            if (e.args.size() != 1)
                return call(e); // reports the wrong count
            return parenthesized(value(*e.args[0]) + QStringLiteral(" IS NULL"));
        }
        return value(e);
    }
    default:
        return value(e);
    }
}

// Writes a node as a value for select items, assignments, arguments and operands. Tests go through
// logicalValue(), so that their result is Jet's -1 or 0 and not SQLite's 1 or 0.
QString SqliteWriter::value(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Number:
        return e.text;
    case ExprKind::Text:
    case ExprKind::Date:
        // A date is written as a quoted text just like a text; its form is not changed here.
        return sqliteText(e.text);
    case ExprKind::Null:
        return QStringLiteral("NULL");
    case ExprKind::Boolean:
        return e.boolean ? QStringLiteral("-1") : QStringLiteral("0");
    case ExprKind::Parameter:
        return QStringLiteral("?");
    case ExprKind::Column:
        return columnName(e);
    case ExprKind::Star:
        return e.qualifier.isEmpty() ? QStringLiteral("*")
                                     : quoteIdentifier(e.qualifier) + QStringLiteral(".*");
    case ExprKind::Implied:
        if (m_impliedField.isEmpty())
            throw DbError(dberr::SyntaxError,
                          QStringLiteral("Syntax error (missing operand) in query expression."));
        // Goes into the SQL unquoted, so it must already be a complete SQL operand.
        return m_impliedField;
    case ExprKind::Subquery:
        return parenthesized(select(*e.subquery));
    case ExprKind::Call:
        return isLogical(e) ? logicalValue(e) : call(e);
    case ExprKind::Like:
    case ExprKind::Between:
    case ExprKind::In:
    case ExprKind::IsNull:
    case ExprKind::Exists:
        return logicalValue(e);
    case ExprKind::Unary:
        switch (e.op) {
        case Op::Negate:
            return parenthesized(u'-' + value(*e.args[0]));
        case Op::Plus:
            // On a field the sign stays, and SQLite reads the field through none of its indexes: the
            // queries over the whole history use it to choose their reading order.
            if (e.args[0]->kind == ExprKind::Column)
                return u'+' + value(*e.args[0]);
            return value(*e.args[0]);
        default:
            // Not on a test reverses its truth, on a number it turns the bits: Not 5 is written as
            // ~5, which is -6.
            return isLogical(*e.args[0]) ? logicalValue(e) : parenthesized(u'~' + value(*e.args[0]));
        }
    case ExprKind::Binary:
        if (isComparison(e.op))
            return logicalValue(e);
        // One test among the operands makes the whole a test: (a > 1) And 5 is logical, 5 And 3 is
        // bitwise.
        if (isLogicOperator(e.op))
            return isLogical(e) ? logicalValue(e) : bitwise(e);
        switch (e.op) {
        case Op::Add:
        case Op::Subtract:
        case Op::Multiply:
            return arithmetic(e);
        // Jet's / always divides as floating point; SQLite's divides integers as integers.
        case Op::Divide:
            // One floating point operand is enough: 7 / 2 gives 3.5, where SQLite's integer
            // division would give 3.
            return parenthesized(QStringLiteral("CAST(") + value(*e.args[0]) +
                                 QStringLiteral(" AS REAL) / ") + value(*e.args[1]));
        case Op::IntDivide:
            // The functions whose names start with jet_ are not part of SQLite. They must be
            // registered on the connection that runs the statement, or SQLite refuses to prepare
            // it.
            return QStringLiteral("jet_intdiv(") + value(*e.args[0]) + QStringLiteral(", ") +
                   value(*e.args[1]) + u')';
        case Op::Mod:
            return QStringLiteral("jet_mod(") + value(*e.args[0]) + QStringLiteral(", ") + value(*e.args[1]) +
                   u')';
        case Op::Power:
            return QStringLiteral("jet_power(") + value(*e.args[0]) + QStringLiteral(", ") +
                   value(*e.args[1]) + u')';
        case Op::Concat: {
            QStringList parts;
            // A chain such as a & b & c becomes a single call with three arguments, so jet_concat
            // has to accept a varying number of them.
            concatParts(e, parts);
            return QStringLiteral("jet_concat(") + parts.join(QStringLiteral(", ")) + u')';
        }
        default:
            break;
        }
        break;
    }
    throw DbError(dberr::SyntaxError, QStringLiteral("Syntax error in query expression."));
}

// +, - and * by the types of their operands: SQLite's arithmetic for numbers, functions for dates,
// money (exact ten-thousandths), texts and operands whose types show only when run.
QString SqliteWriter::arithmetic(const Expr& e)
{
    const SqlType left = typeOf(*e.args[0]);
    const SqlType right = typeOf(*e.args[1]);
    const SqlType result = arithmeticType(e.op, left, right);
    const QString a = value(*e.args[0]);
    const QString b = value(*e.args[1]);
    const auto function = [](const char* name, const QString& first, const QString& second) {
        return QLatin1StringView(name) + u'(' + first + QStringLiteral(", ") + second + u')';
    };
    // Money is numeric but kept out, because SQLite's floating point would not keep its
    // ten-thousandths exact.
    const bool plain = result == SqlType::Null || (isNumeric(result) && result != SqlType::Currency);
    switch (e.op) {
    case Op::Add:
        if (plain)
            return parenthesized(a + QStringLiteral(" + ") + b);
        if (result == SqlType::Currency)
            return function("jet_money_sum", a, b);
        // The date always goes first: 2 + d is written as jet_date_sum(d, 2).
        if (result == SqlType::Date)
            return left == SqlType::Date ? function("jet_date_sum", a, b) : function("jet_date_sum", b, a);
        if (result == SqlType::Text)
            return function("jet_text_sum", a, b);
        return function("jet_variant_sum", a, b);
    case Op::Subtract:
        // The difference of two dates may count as a plain number, but its operands are still
        // dates, which SQLite's minus cannot subtract as such. Hence the exception here and the
        // function below.
        if (plain && !(left == SqlType::Date && right == SqlType::Date))
            return parenthesized(a + QStringLiteral(" - ") + b);
        if (result == SqlType::Currency)
            return function("jet_money_difference", a, b);
        if (left == SqlType::Date && right == SqlType::Date)
            return function("jet_date_difference", a, b);
        if (result == SqlType::Date)
            return function("jet_date_minus_days", a, b);
        return function("jet_variant_difference", a, b);
    default:
        // Apart from money, a product is left to SQLite whatever the types of its operands.
        if (result == SqlType::Currency)
            return function("jet_money_product", a, b);
        return parenthesized(a + QStringLiteral(" * ") + b);
    }
}

// A condition as Jet's -1 (true) or 0; Null stays Null.
QString SqliteWriter::logicalValue(const Expr& e)
{
    // Turns SQLite's 1 into -1 and leaves 0 and Null as they are. This works only for nodes whose
    // condition is a real test giving 1, 0 or Null, in parentheses; isLogical() tells which nodes
    // those are.
    return QStringLiteral("(-") + condition(e) + u')';
}

// The left operand of a comparison. Jet compares texts without regard to case: a field brings its
// collation from the schema, but where neither side is a field (Left(...) = 'ab', Trim(x) In
// (...)) the comparison needs the collation said; it does not change how numbers compare.
QString SqliteWriter::textOperand(const Expr& left, const Expr& right)
{
    const QString sql = value(left);
    const auto isField = [](const Expr& e) {
        return e.kind == ExprKind::Column || e.kind == ExprKind::Implied;
    };
    // SQLite takes the collation of a field on either side by itself. A written collation would
    // override the one the field has in the schema.
    if (isField(left) || isField(right))
        return sql;
    return sql + collateText();
}

// A sort or grouping key; expressions sort texts without regard to case as fields do. A number is a
// position in the select list and stays as it is.
QString SqliteWriter::key(const Expr& e)
{
    const QString sql = value(e);
    if (e.kind == ExprKind::Column || e.kind == ExprKind::Number || e.kind == ExprKind::Parameter)
        return sql;
    return sql + collateText();
}

QString SqliteWriter::groupKeys(const std::vector<ExprPtr>& keys)
{
    QStringList list;
    for (const ExprPtr& groupKey : keys)
        list << key(*groupKey);
    return list.join(QStringLiteral(", "));
}

QString SqliteWriter::orderKeys(const std::vector<OrderItem>& items)
{
    QStringList list;
    // DESC must come after the collation, which key() has already added to the expression.
    for (const OrderItem& item : items)
        list << key(*item.expr) + (item.descending ? QStringLiteral(" DESC") : QString());
    return list.join(QStringLiteral(", "));
}

// And, Or ... on numbers work bit by bit in Jet: Not 0 is -1, 5 And 3 is 1.
QString SqliteWriter::bitwise(const Expr& e)
{
    const QString a = value(*e.args[0]);
    const QString b = value(*e.args[1]);
    switch (e.op) {
    case Op::And:
        return parenthesized(a + QStringLiteral(" & ") + b);
    case Op::Or:
        return parenthesized(a + QStringLiteral(" | ") + b);
    case Op::Xor:
        // SQLite has no operator for exclusive or, so it is built from the bits set in either
        // number without those set in both: for 5 Xor 3 that is 7 & ~1, which is 6.
        return parenthesized(parenthesized(a + QStringLiteral(" | ") + b) + QStringLiteral(" & ~") +
                             parenthesized(a + QStringLiteral(" & ") + b));
    case Op::Eqv:
        // The reverse of Xor: 5 Eqv 3 is ~6, which is -7.
        return parenthesized(QStringLiteral("~(") + parenthesized(a + QStringLiteral(" | ") + b) +
                             QStringLiteral(" & ~") + parenthesized(a + QStringLiteral(" & ") + b) + u')');
    default: // Imp
        // Sets each bit that is clear in a or set in b: 5 Imp 3 is ~5 | 3, that is -6 | 3, which
        // is -5.
        return parenthesized(QStringLiteral("(~") + a + QStringLiteral(") | ") + b);
    }
}

QString SqliteWriter::inList(const Expr& e)
{
    if (e.subquery)
        return parenthesized(select(*e.subquery));
    QStringList items;
    // The first argument is the tested value, which condition() has written already; the list
    // starts after it.
    for (size_t i = 1; i < e.args.size(); ++i)
        items << value(*e.args[i]);
    return parenthesized(items.join(QStringLiteral(", ")));
}

// Takes apart nested & operators on both sides and keeps the operands in their order. Anything
// else, even a call that contains a &, is one part.
void SqliteWriter::concatParts(const Expr& e, QStringList& parts)
{
    if (e.kind == ExprKind::Binary && e.op == Op::Concat) {
        concatParts(*e.args[0], parts);
        concatParts(*e.args[1], parts);
    } else {
        parts << value(e);
    }
}

QString SqliteWriter::call(const Expr& e)
{
    const JetFunction* function = findJetFunction(e.name);
    // An unknown name is refused here with Jet's error number, before SQLite could report it in
    // its own way.
    if (!function)
        throw DbError(UndefinedFunction,
                      QStringLiteral("Undefined function '%1' in expression.").arg(e.name));
    // The star counts as one argument, so Count(*) passes the same check as Count(x).
    const int count = e.star ? 1 : int(e.args.size());
    // A negative maximum means that there is no upper limit.
    if (count < function->minArgs || (function->maxArgs >= 0 && count > function->maxArgs) ||
        (e.star && function->sqliteName != u"count")) {
        throw DbError(dberr::SyntaxError,
                      QStringLiteral("Wrong number of arguments used with function in query expression '%1'.")
                          .arg(e.name));
    }
    // The cases below read their arguments without looking at the number again. They depend on the
    // minimum in the function table, which has to be 3 for IIf and 1 for Nz and the aggregates.
    switch (function->form) {
    case FunctionForm::IIf:
        // A Null condition gives the ELSE value, as CASE does not take Null for true.
        return QStringLiteral("(CASE WHEN ") + condition(*e.args[0]) + QStringLiteral(" THEN ") +
               value(*e.args[1]) + QStringLiteral(" ELSE ") + value(*e.args[2]) + QStringLiteral(" END)");
    case FunctionForm::Nz:
        // Jet's Nz without a replacement gives an empty text in a query.
        return QStringLiteral("IFNULL(") + value(*e.args[0]) + QStringLiteral(", ") +
               (e.args.size() > 1 ? value(*e.args[1]) : QStringLiteral("''")) + u')';
    case FunctionForm::IsNull:
        return logicalValue(e);
    case FunctionForm::Aggregate:
        if (e.star)
            return function->sqliteName.toString() + QStringLiteral("(*)");
        // A sum of money counts exact ten-thousandths: ten times 0.1 is 1.
        if (function->jetName.compare(u"Sum", Qt::CaseInsensitive) == 0 &&
            typeOf(*e.args[0]) == SqlType::Currency)
            return QStringLiteral("jet_money_total(") + value(*e.args[0]) + u')';
        return function->sqliteName.toString() + u'(' + value(*e.args[0]) + u')';
    case FunctionForm::Scalar:
        break;
    }
    QStringList args;
    for (const ExprPtr& arg : e.args)
        args << value(*arg);
    return function->sqliteName.toString() + u'(' + args.join(QStringLiteral(", ")) + u')';
}

// The name a select item has in the result. The counter is shared by the items of one select and
// moves only for an expression without an alias; a star has no single name and gives an empty one.
QString outputName(const ResultColumn& item, int& unnamedCount)
{
    if (!item.alias.isEmpty())
        return item.alias;
    if (item.expr->kind == ExprKind::Column)
        return item.expr->name;
    if (item.expr->kind == ExprKind::Star)
        return {};
    return QStringLiteral("Expr%1").arg(1000 + unnamedCount++);
}

// Tells whether a node yields a truth value. value() and typeOf() choose by it, so it must agree
// with condition(): a kind that is logical here needs its own case there, or value() and
// condition() would call each other without end.
bool isLogical(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Like:
    case ExprKind::Between:
    case ExprKind::In:
    case ExprKind::IsNull:
    case ExprKind::Exists:
        return true;
    case ExprKind::Binary:
        if (isComparison(e.op))
            return true;
        return isLogicOperator(e.op) && (isLogical(*e.args[0]) || isLogical(*e.args[1]));
    case ExprKind::Unary:
        return e.op == Op::Not && isLogical(*e.args[0]);
    case ExprKind::Call: {
        const JetFunction* function = findJetFunction(e.name);
        return function && function->form == FunctionForm::IsNull;
    }
    default:
        return false;
    }
}

// Searches the arguments at any depth, so 1 + Sum(x) counts. A subquery is not among the
// arguments, so an aggregate inside one does not count for the expression around it.
bool containsAggregate(const ExprPtr& e)
{
    if (!e)
        return false;
    if (e->kind == ExprKind::Call) {
        const JetFunction* function = findJetFunction(e->name);
        if (function && function->form == FunctionForm::Aggregate)
            return true;
    }
    for (const ExprPtr& arg : e->args) {
        if (containsAggregate(arg))
            return true;
    }
    return false;
}

// Lists the tables and subqueries at the ends of the join trees, without going into the
// subqueries. The pointers are borrowed from the list passed in.
std::vector<const Source*> instancesOf(const std::vector<SourcePtr>& from)
{
    std::vector<const Source*> instances;
    for (const SourcePtr& source : from)
        collectInstances(source, instances);
    return instances;
}

} // namespace vesk::db::jet
