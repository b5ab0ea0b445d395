/*
 * Turns the text of a Jet statement, expression or validation rule into a syntax tree by recursive
 * descent. The Parser splits the text into tokens once and then moves m_pos forward over them:
 * peek() looks, while word() and symbol() take a token only if it fits. Statement methods read
 * their clauses in order and call expression(), which goes down one method per binding strength to
 * primary(), where parentheses lead back up. Syntax errors leave as DbError. In a validation rule
 * a comparison may lack its left operand, and completeRule() turns bare values into comparisons
 * afterwards.
 */
#include "platform/db/JetParser.h"

#include <initializer_list>
#include <utility>

#include "platform/db/DbError.h"
#include "platform/db/JetTokenizer.h"
#include "platform/runtime/Conversions.h"

namespace vesk::db::jet {

namespace {

// Words that end an expression or a name list where they stand unbracketed. "Group" and "Order" are
// only keywords before "By": the program's Selections table has a column named Group.
bool isReserved(const Token& token)
{
    static constexpr QStringView words[] = {
        u"SELECT",  u"FROM",   u"WHERE",    u"HAVING",      u"UNION", u"INTO",   u"AND",   u"OR",
        u"NOT",     u"XOR",    u"EQV",      u"IMP",         u"MOD",   u"LIKE",   u"IS",    u"IN",
        u"BETWEEN", u"ON",     u"JOIN",     u"INNER",       u"LEFT",  u"RIGHT",  u"OUTER", u"AS",
        u"SET",     u"VALUES", u"DISTINCT", u"DISTINCTROW", u"TOP",   u"EXISTS", u"BY",
    };
    // A bracketed name is not a Word, so [Select] or [From] can still name a table or a field.
    if (token.kind != TokenKind::Word)
        return false;
    for (QStringView word : words) {
        if (token.isWord(word))
            return true;
    }
    return false;
}

// Words that cannot name a function: "Left(" and "Right(" are calls, "Not (" and "In (" are not.
bool isOperatorWord(const Token& token)
{
    // EXISTS has to be listed: primary() tests for a call first and would otherwise read Exists
    // (SELECT ...) as a function.
    static constexpr QStringView words[] = {u"NOT", u"EXISTS",  u"IN",  u"SELECT", u"VALUES", u"AND",
                                            u"OR",  u"XOR",     u"EQV", u"IMP",    u"MOD",    u"LIKE",
                                            u"IS",  u"BETWEEN", u"ON",  u"WHERE",  u"FROM",   u"HAVING"};
    for (QStringView word : words) {
        if (token.isWord(word))
            return true;
    }
    return false;
}

// Nodes are constant once made, so trees can share them: completeRule() puts parts of the parsed
// tree into a new one without copying.
ExprPtr makeExpr(Expr expr)
{
    return std::make_shared<const Expr>(std::move(expr));
}

ExprPtr binary(Op op, ExprPtr left, ExprPtr right)
{
    Expr e;
    e.kind = ExprKind::Binary;
    e.op = op;
    e.args = {std::move(left), std::move(right)};
    return makeExpr(std::move(e));
}

ExprPtr unary(Op op, ExprPtr operand)
{
    Expr e;
    e.kind = ExprKind::Unary;
    e.op = op;
    e.args = {std::move(operand)};
    return makeExpr(std::move(e));
}

class Parser {
public:
    // Keeps a view of sql, not a copy, so the text must stay alive until parsing ends; error
    // messages quote from it.
    Parser(QStringView sql, bool impliedOperand)
        : m_sql(sql), m_tokens(tokenize(sql)), m_implied(impliedOperand)
    {
    }

    Statement statement()
    {
        Statement result;
        if (word(u"SELECT")) {
            result.kind = Statement::Kind::Select;
            result.select = select();
        } else if (word(u"INSERT")) {
            result.kind = Statement::Kind::Insert;
            result.insert = insert();
        } else if (word(u"UPDATE")) {
            result.kind = Statement::Kind::Update;
            result.update = update();
        } else if (word(u"DELETE")) {
            result.kind = Statement::Kind::Delete;
            result.deletion = deletion();
        } else {
            failStatement(QStringLiteral("expected SELECT, INSERT, UPDATE or DELETE"));
        }
        // Without this, anything after a complete statement would be dropped in silence, for
        // example a second statement after a semicolon.
        finish();
        return result;
    }

    ExprPtr standaloneExpression()
    {
        ExprPtr e = expression();
        finish();
        return e;
    }

private:
    // --- token access

    const Token& peek(int ahead = 0) const
    {
        // Looking past the end gives the last token again, which has to be End. tokenize() must
        // deliver at least that one, or size() - 1 would wrap around.
        const size_t index = std::min(m_pos + size_t(ahead), m_tokens.size() - 1);
        return m_tokens[index];
    }
    // Stays on the last token instead of running past it.
    const Token& next() { return m_tokens[m_pos < m_tokens.size() - 1 ? m_pos++ : m_pos]; }
    bool atEnd() const { return peek().kind == TokenKind::End; }

    // Takes the keyword if it comes next and tells whether it did. Some callers ignore the answer,
    // to skip optional words such as ASC or OUTER.
    bool word(QStringView keyword)
    {
        if (!peek().isWord(keyword))
            return false;
        ++m_pos;
        return true;
    }
    bool symbol(QStringView s)
    {
        if (!peek().isSymbol(s))
            return false;
        ++m_pos;
        return true;
    }
    void expectWord(QStringView keyword)
    {
        if (!word(keyword))
            failStatement(QStringLiteral("expected %1").arg(keyword));
    }
    // A missing symbol is reported as an error in an expression, a missing word as one in the
    // statement; the two carry different error codes.
    void expectSymbol(QStringView s)
    {
        if (!symbol(s))
            failExpression(QStringLiteral("expected '%1'").arg(s));
    }

    void finish()
    {
        while (symbol(u";")) {
        }
        if (!atEnd())
            failStatement(QStringLiteral("unexpected '%1'").arg(peek().text));
    }

    [[noreturn]] void failStatement(const QString& what) const
    {
        throw DbError(dberr::SqlSyntaxError,
                      QStringLiteral("Syntax error (%1) in SQL statement at '%2'.").arg(what, rest()),
                      m_sql.toString());
    }
    [[noreturn]] void failExpression(const QString& what) const
    {
        throw DbError(dberr::SyntaxError,
                      QStringLiteral("Syntax error (%1) in query expression '%2'.").arg(what, rest()),
                      m_sql.toString());
    }
    // Starts at the first token not yet taken, so a message shows the right place only when the
    // failing check runs before next().
    QString rest() const { return m_sql.mid(peek().position).left(60).toString(); }

    // Takes the name of a table, field or alias; a reserved word is accepted only in brackets.
    QString name()
    {
        if (!peek().isName() || isReserved(peek()))
            failStatement(QStringLiteral("expected a name"));
        return next().text;
    }

    // --- statements

    SelectPtr select()
    {
        auto head = std::make_shared<Select>(selectCore());
        // The parts are still this parser's to change until the head is returned.
        Select* last = head.get();
        while (word(u"UNION")) {
            // ALL is noted on the part before it. In A UNION ALL B UNION C, A has unionAll set and
            // leads to B, while B has it unset and leads to C.
            last->unionAll = word(u"ALL");
            expectWord(u"SELECT");
            auto part = std::make_shared<Select>(selectCore());
            last->unionWith = part;
            last = part.get();
        }
        // selectCore() stops before ORDER BY, so the order belongs to the whole union and is kept
        // on its head, although it is written after the last part.
        if (word(u"ORDER")) {
            expectWord(u"BY");
            do {
                OrderItem item;
                item.expr = expression();
                if (word(u"DESC"))
                    item.descending = true;
                else
                    word(u"ASC");
                head->orderBy.push_back(std::move(item));
            } while (symbol(u","));
        }
        return head;
    }

    // Reads one SELECT without UNION and ORDER BY, the word SELECT being taken already. The
    // clauses are tried in a fixed order, so one out of place is left over and makes a later check
    // fail.
    Select selectCore()
    {
        Select s;
        if (word(u"DISTINCTROW"))
            s.distinctRow = true;
        else if (word(u"DISTINCT"))
            s.distinct = true;
        else
            word(u"ALL");
        if (word(u"TOP")) {
            if (peek().kind != TokenKind::Number)
                failStatement(QStringLiteral("expected a number after TOP"));
            bool ok = false;
            s.top = next().text.toLongLong(&ok);
            // A number such as 1.5 does not convert to a whole number and ends here.
            if (!ok)
                failStatement(QStringLiteral("TOP needs a whole number"));
            if (peek().isWord(u"PERCENT"))
                failStatement(QStringLiteral("TOP PERCENT is not supported"));
        }
        do {
            ResultColumn item;
            item.expr = expression();
            // An alias needs its AS here, unlike the alias of a table in FROM.
            if (word(u"AS"))
                item.alias = name();
            s.items.push_back(std::move(item));
        } while (symbol(u","));
        if (word(u"INTO")) {
            s.intoTable = name();
            if (word(u"IN"))
                s.intoFile = fileName();
        }
        if (word(u"FROM"))
            s.from = sourceList();
        if (word(u"WHERE"))
            s.where = expression();
        // GROUP alone is no keyword, so the two words are taken only together.
        if (peek().isWord(u"GROUP") && peek(1).isWord(u"BY")) {
            m_pos += 2;
            s.groupBy = expressionList();
        }
        if (word(u"HAVING"))
            s.having = expression();
        return s;
    }

    std::shared_ptr<const Insert> insert()
    {
        auto result = std::make_shared<Insert>();
        expectWord(u"INTO");
        result->table = name();
        if (word(u"IN"))
            result->file = fileName();
        if (symbol(u"(")) {
            do {
                QString column = name();
                // Of Table.Field or Table!Field only the field is kept, since an INSERT has a
                // single target table.
                if (symbol(u".") || symbol(u"!"))
                    column = name();
                result->columns.push_back(column);
            } while (symbol(u","));
            expectSymbol(u")");
        }
        if (word(u"VALUES")) {
            expectSymbol(u"(");
            result->values = expressionList();
            expectSymbol(u")");
        } else if (word(u"SELECT")) {
            // This may be a union with its own ORDER BY, as select() reads both.
            result->select = select();
        } else {
            failStatement(QStringLiteral("expected VALUES or SELECT"));
        }
        return result;
    }

    std::shared_ptr<const Update> update()
    {
        auto result = std::make_shared<Update>();
        result->distinctRow = word(u"DISTINCTROW");
        result->tables = sourceList();
        expectWord(u"SET");
        do {
            Assignment assignment;
            // primary() and not expression(), which would read Field = 5 as a comparison and leave
            // no = for the assignment. The value is a full expression, so in A = B = 1 the field A
            // gets the result of comparing B with 1.
            assignment.column = primary();
            if (assignment.column->kind != ExprKind::Column)
                failStatement(QStringLiteral("expected a field to set"));
            expectSymbol(u"=");
            assignment.value = expression();
            result->assignments.push_back(std::move(assignment));
        } while (symbol(u","));
        if (word(u"WHERE"))
            result->where = expression();
        return result;
    }

    std::shared_ptr<const Delete> deletion()
    {
        auto result = std::make_shared<Delete>();
        word(u"DISTINCTROW");
        // The list before FROM may be absent, a star, or fields with their tables. Only the tables
        // are kept: DELETE T.*, U.Name FROM ... gives the targets T and U. A lone star adds no
        // target, and a table named twice is listed twice.
        while (!peek().isWord(u"FROM")) {
            if (symbol(u"*")) {
                if (symbol(u".") && !symbol(u"*"))
                    failStatement(QStringLiteral("expected *"));
            } else {
                const QString first = name();
                if (symbol(u".") || symbol(u"!")) {
                    if (!symbol(u"*"))
                        name();
                    result->targets.push_back(first);
                }
            }
            if (!symbol(u","))
                break;
        }
        expectWord(u"FROM");
        result->from = sourceList();
        if (word(u"WHERE"))
            result->where = expression();
        return result;
    }

    QString fileName()
    {
        if (peek().kind != TokenKind::Text)
            failStatement(QStringLiteral("expected a file name after IN"));
        return next().text;
    }

    // --- FROM

    std::vector<SourcePtr> sourceList()
    {
        std::vector<SourcePtr> list;
        do {
            list.push_back(joinChain());
        } while (symbol(u","));
        return list;
    }

    // Builds joins from left to right: A INNER JOIN B ON x LEFT JOIN C ON y becomes a left join of
    // (A INNER JOIN B) with C. The right side is a single source, so a join nested there needs
    // parentheses.
    SourcePtr joinChain()
    {
        SourcePtr left = sourcePrimary();
        for (;;) {
            JoinKind kind;
            if (word(u"INNER")) {
                kind = JoinKind::Inner;
            } else if (word(u"LEFT")) {
                kind = JoinKind::Left;
                word(u"OUTER");
            } else if (word(u"RIGHT")) {
                kind = JoinKind::Right;
                word(u"OUTER");
            } else if (peek().isWord(u"JOIN")) {
                // JOIN alone means INNER JOIN. The word is only looked at, because expectWord()
                // below takes it for all kinds.
                kind = JoinKind::Inner;
            } else {
                return left;
            }
            expectWord(u"JOIN");
            auto join = std::make_shared<Source>();
            join->kind = Source::Kind::Join;
            join->join = kind;
            join->left = left;
            join->right = sourcePrimary();
            expectWord(u"ON");
            join->on = expression();
            left = join;
        }
    }

    SourcePtr sourcePrimary()
    {
        // A parenthesis holds either a subquery, which must have an alias, or a join chain. The
        // chain is returned as it is, so its parentheses show only in the shape of the tree.
        if (symbol(u"(")) {
            if (word(u"SELECT")) {
                auto source = std::make_shared<Source>();
                source->kind = Source::Kind::Subquery;
                source->subquery = select();
                expectSymbol(u")");
                word(u"AS");
                source->alias = name();
                return source;
            }
            SourcePtr inner = joinChain();
            expectSymbol(u")");
            return inner;
        }
        auto source = std::make_shared<Source>();
        source->table = name();
        // The loop accepts an alias and IN 'file' in either order. GROUP and ORDER are not
        // reserved, so the alias test excludes them by hand: otherwise FROM T GROUP BY x would
        // give T the alias Group.
        for (;;) {
            if (peek().isWord(u"IN") && peek(1).kind == TokenKind::Text) {
                ++m_pos;
                source->file = fileName();
            } else if (word(u"AS")) {
                source->alias = name();
            } else if (peek().isName() && !isReserved(peek()) && !peek().isWord(u"GROUP") &&
                       !peek().isWord(u"ORDER")) {
                source->alias = next().text;
            } else {
                return source;
            }
        }
    }

    // --- expressions, loosest binding first

    // The operator of `operators` (a keyword or a symbol) that comes next, taken; nothing when none.
    std::optional<Op> nextOperator(std::initializer_list<std::pair<QStringView, Op>> operators)
    {
        // An entry is tried as a word and as a symbol, so the same lookup serves And as well as
        // <=.
        for (const auto& [text, op] : operators) {
            if (word(text) || symbol(text))
                return op;
        }
        return std::nullopt;
    }

    // A level of left-associative binary operators over the operands of the next tighter level.
    ExprPtr leftAssociative(ExprPtr (Parser::*operand)(),
                            std::initializer_list<std::pair<QStringView, Op>> operators)
    {
        // The tree built so far becomes the left operand of the next operator, so 10 - 4 - 3 is
        // (10 - 4) - 3 = 3.
        ExprPtr left = (this->*operand)();
        while (const std::optional<Op> op = nextOperator(operators))
            left = binary(*op, left, (this->*operand)());
        return left;
    }

    // Each level down to conjunction() names the next tighter one as its operand, so A Or B And C
    // groups as A Or (B And C). A new operator has to be placed in this chain by its binding
    // strength.
    ExprPtr expression() { return implication(); }
    ExprPtr implication() { return leftAssociative(&Parser::equivalence, {{u"IMP", Op::Imp}}); }
    ExprPtr equivalence() { return leftAssociative(&Parser::exclusiveOr, {{u"EQV", Op::Eqv}}); }
    ExprPtr exclusiveOr() { return leftAssociative(&Parser::disjunction, {{u"XOR", Op::Xor}}); }
    ExprPtr disjunction() { return leftAssociative(&Parser::conjunction, {{u"OR", Op::Or}}); }
    ExprPtr conjunction() { return leftAssociative(&Parser::negation, {{u"AND", Op::And}}); }

    // NOT binds looser than a comparison, so Not A = B negates the whole comparison. In a rule,
    // Not Like "x*" is left for comparison(), which supplies the missing operand and marks the
    // Like as negated.
    ExprPtr negation()
    {
        if (peek().isWord(u"NOT") && !(m_implied && startsImpliedComparison(1))) {
            ++m_pos;
            return unary(Op::Not, negation());
        }
        return comparison();
    }

    // In a validation rule, a comparison may start with its operator: the field is the left operand.
    bool startsImpliedComparison(int ahead) const
    {
        const Token& t = peek(ahead);
        if (t.kind == TokenKind::Symbol)
            return t.text == u"=" || t.text == u"<>" || t.text == u"<" || t.text == u">" || t.text == u"<=" ||
                   t.text == u">=";
        return t.isWord(u"LIKE") || t.isWord(u"BETWEEN") || t.isWord(u"IN") || t.isWord(u"IS");
    }

    ExprPtr comparison()
    {
        ExprPtr left;
        // Only the first operand can be implied; after an operator the right side must be written
        // out. The tokens are just looked at here, since the loop below takes the operator itself.
        if (m_implied &&
            (startsImpliedComparison(0) || (peek().isWord(u"NOT") && startsImpliedComparison(1)))) {
            Expr implied;
            implied.kind = ExprKind::Implied;
            left = makeExpr(std::move(implied));
        } else {
            left = concatenation();
        }
        for (;;) {
            // A comparison can be the left side of another: A = B = C is read as (A = B) = C.
            if (const std::optional<Op> op = nextOperator({{u"=", Op::Equal},
                                                           {u"<>", Op::NotEqual},
                                                           {u"<", Op::Less},
                                                           {u"<=", Op::LessEqual},
                                                           {u">", Op::Greater},
                                                           {u">=", Op::GreaterEqual}})) {
                left = binary(*op, left, concatenation());
                continue;
            }
            const Token& t = peek();
            bool negated = false;
            // NOT is taken only with one of these words after it; before anything else it stays
            // where it is and the comparison ends.
            if (t.isWord(u"NOT") &&
                (peek(1).isWord(u"LIKE") || peek(1).isWord(u"BETWEEN") || peek(1).isWord(u"IN"))) {
                ++m_pos;
                negated = true;
            }
            Expr e;
            e.negated = negated;
            if (word(u"LIKE")) {
                e.kind = ExprKind::Like;
                e.args = {left, concatenation()};
            } else if (word(u"BETWEEN")) {
                e.kind = ExprKind::Between;
                ExprPtr low = concatenation();
                // The bounds are read by concatenation(), which stops before AND, so this AND
                // belongs to Between: A Between 1 And 5 And B is (A Between 1 And 5) And B.
                expectWord(u"AND");
                e.args = {left, low, concatenation()};
            } else if (word(u"IN")) {
                e.kind = ExprKind::In;
                expectSymbol(u"(");
                if (word(u"SELECT")) {
                    // The tested value is args[0] in both forms of In. Listed values follow it
                    // from args[1] on, while a subquery is kept apart from args.
                    e.subquery = select();
                    e.args = {left};
                } else {
                    e.args = expressionList();
                    e.args.insert(e.args.begin(), left);
                }
                expectSymbol(u")");
            } else if (word(u"IS")) {
                e.kind = ExprKind::IsNull;
                // With Is, NOT follows the word instead of preceding it, so negated is set anew.
                e.negated = word(u"NOT");
                if (!word(u"NULL"))
                    failExpression(QStringLiteral("expected Null after Is"));
                e.args = {left};
            } else {
                return left;
            }
            left = makeExpr(std::move(e));
        }
    }

    ExprPtr concatenation() { return leftAssociative(&Parser::additive, {{u"&", Op::Concat}}); }
    ExprPtr additive() { return leftAssociative(&Parser::modulo, {{u"+", Op::Add}, {u"-", Op::Subtract}}); }
    ExprPtr modulo() { return leftAssociative(&Parser::integerDivision, {{u"MOD", Op::Mod}}); }
    ExprPtr integerDivision() { return leftAssociative(&Parser::multiplicative, {{u"\\", Op::IntDivide}}); }
    ExprPtr multiplicative()
    {
        return leftAssociative(&Parser::signedTerm, {{u"*", Op::Multiply}, {u"/", Op::Divide}});
    }

    // Unary minus binds looser than ^: -2^2 is -4.
    ExprPtr signedTerm()
    {
        if (symbol(u"-"))
            return unary(Op::Negate, signedTerm());
        if (symbol(u"+"))
            return unary(Op::Plus, signedTerm());
        return power();
    }

    // Joins from the left: 2^3^2 is (2^3)^2 = 64. A minus right after ^ belongs to the next
    // operand alone, so 2^-2^2 is (2^-2)^2 = 0.0625.
    ExprPtr power()
    {
        ExprPtr left = primary();
        while (symbol(u"^")) {
            ExprPtr exponent;
            if (symbol(u"-"))
                exponent = unary(Op::Negate, primary());
            else
                exponent = primary();
            left = binary(Op::Power, left, exponent);
        }
        return left;
    }

    ExprPtr primary()
    {
        // The reference stays valid after next(), because the token list does not change while
        // parsing.
        const Token& t = peek();
        Expr e;
        switch (t.kind) {
        case TokenKind::Number:
            e.kind = ExprKind::Number;
            e.text = next().text;
            return makeExpr(std::move(e));
        case TokenKind::Text:
            e.kind = ExprKind::Text;
            e.text = next().text;
            return makeExpr(std::move(e));
        case TokenKind::Date: {
            // The date is converted while parsing: text gets the ISO form and source the date as
            // written. A bad one fails before next(), so the message points at it.
            const auto date = vb::parseDate(t.text);
            if (!date)
                failExpression(QStringLiteral("bad date #%1#").arg(t.text));
            e.kind = ExprKind::Date;
            e.text = date->toIso();
            e.source = next().text;
            return makeExpr(std::move(e));
        }
        case TokenKind::Parameter:
            next();
            e.kind = ExprKind::Parameter;
            return makeExpr(std::move(e));
        case TokenKind::Symbol:
            if (symbol(u"(")) {
                if (word(u"SELECT")) {
                    e.kind = ExprKind::Subquery;
                    e.subquery = select();
                    expectSymbol(u")");
                    return makeExpr(std::move(e));
                }
                ExprPtr inner = expression();
                expectSymbol(u")");
                return inner;
            }
            // A star where an operand is expected stands for columns; between two operands
            // multiplicative() has already taken it as a multiplication.
            if (symbol(u"*")) {
                e.kind = ExprKind::Star;
                return makeExpr(std::move(e));
            }
            failExpression(QStringLiteral("unexpected '%1'").arg(t.text));
        case TokenKind::Word:
            // Has to come before the other tests for words: Left( and Right( are calls although
            // both words are reserved, and Yes is a constant only without a parenthesis after it.
            if (peek(1).isSymbol(u"(") && !isOperatorWord(t))
                return call();
            if (word(u"NULL")) {
                e.kind = ExprKind::Null;
                return makeExpr(std::move(e));
            }
            // ON is reserved too, so the constants must be tried before the isReserved() test
            // below.
            for (QStringView yes : {u"TRUE", u"YES", u"ON"}) {
                if (word(yes)) {
                    e.kind = ExprKind::Boolean;
                    e.boolean = true;
                    return makeExpr(std::move(e));
                }
            }
            for (QStringView no : {u"FALSE", u"NO", u"OFF"}) {
                if (word(no)) {
                    e.kind = ExprKind::Boolean;
                    return makeExpr(std::move(e));
                }
            }
            if (word(u"EXISTS")) {
                expectSymbol(u"(");
                expectWord(u"SELECT");
                e.kind = ExprKind::Exists;
                e.subquery = select();
                expectSymbol(u")");
                return makeExpr(std::move(e));
            }
            // Group and Order are refused only before BY; elsewhere both can name a field.
            if (isReserved(t) || (t.isWord(u"GROUP") && peek(1).isWord(u"BY")) ||
                (t.isWord(u"ORDER") && peek(1).isWord(u"BY")))
                failExpression(QStringLiteral("unexpected '%1'").arg(t.text));
            return column();
        case TokenKind::Bracketed:
            return column();
        case TokenKind::End:
            failExpression(QStringLiteral("missing operand"));
        }
        failExpression(QStringLiteral("unexpected '%1'").arg(t.text));
    }

    // The caller has made sure that a name comes next. T.F and T!F put T into qualifier, and T.*
    // becomes a Star that keeps T as its qualifier, with an empty name.
    ExprPtr column()
    {
        Expr e;
        e.kind = ExprKind::Column;
        e.name = next().text;
        if (peek().isSymbol(u".") || peek().isSymbol(u"!")) {
            ++m_pos;
            e.qualifier = e.name;
            if (symbol(u"*")) {
                e.kind = ExprKind::Star;
                e.name.clear();
                return makeExpr(std::move(e));
            }
            // isReserved() is not asked here, so after the separator a reserved word can name a
            // field without brackets.
            if (!peek().isName())
                failExpression(QStringLiteral("expected a field name"));
            e.name = next().text;
        }
        return makeExpr(std::move(e));
    }

    ExprPtr call()
    {
        Expr e;
        e.kind = ExprKind::Call;
        e.name = next().text;
        expectSymbol(u"(");
        if (symbol(u")"))
            return makeExpr(std::move(e));
        // Count(*) is marked by the star flag and has no arguments. Without this branch the star
        // would become an argument of kind Star.
        if (peek().isSymbol(u"*") && peek(1).isSymbol(u")")) {
            m_pos += 2;
            e.star = true;
            return makeExpr(std::move(e));
        }
        e.args = expressionList();
        expectSymbol(u")");
        return makeExpr(std::move(e));
    }

    // expression [, expression ...]
    std::vector<ExprPtr> expressionList()
    {
        std::vector<ExprPtr> list;
        do {
            list.push_back(expression());
        } while (symbol(u","));
        return list;
    }

    QStringView m_sql;
    std::vector<Token> m_tokens;
    size_t m_pos = 0;
    bool m_implied = false;
};

// Tells a test from a bare value, for completeRule(). The range relies on the order in which Op is
// declared: the comparison and logical operators must stand between Equal and Imp.
bool isCondition(const Expr& e)
{
    switch (e.kind) {
    case ExprKind::Like:
    case ExprKind::Between:
    case ExprKind::In:
    case ExprKind::IsNull:
        return true;
    case ExprKind::Binary:
        return e.op >= Op::Equal && e.op <= Op::Imp;
    case ExprKind::Unary:
        return e.op == Op::Not;
    default:
        return false;
    }
}

// A rule's bare value ("W" Or "V") compares the field with it.
ExprPtr completeRule(const ExprPtr& e)
{
    // Goes down both sides, so "W" Or "V" becomes (implied = "W") Or (implied = "V"). Sides that
    // are conditions already stay as they are: in >0 And 5 only the 5 is completed.
    if (e->kind == ExprKind::Binary && (e->op == Op::And || e->op == Op::Or)) {
        return binary(e->op, completeRule(e->args[0]), completeRule(e->args[1]));
    }
    if (e->kind == ExprKind::Unary && e->op == Op::Not)
        return unary(Op::Not, completeRule(e->args[0]));
    if (isCondition(*e))
        return e;
    Expr implied;
    implied.kind = ExprKind::Implied;
    return binary(Op::Equal, makeExpr(std::move(implied)), e);
}

} // namespace

Statement parseStatement(QStringView sql)
{
    return Parser(sql, false).statement();
}

ExprPtr parseExpression(QStringView sql)
{
    return Parser(sql, false).standaloneExpression();
}

ExprPtr parseValidationRule(QStringView rule)
{
    // The parser settles comparisons that begin with their operator, such as >0; completeRule()
    // then handles values that have no operator at all.
    return completeRule(Parser(rule, true).standaloneExpression());
}

} // namespace vesk::db::jet
