/*
 * Cuts Jet SQL into tokens in one pass from left to right, choosing a branch by the first
 * character of each token. A branch moves the index past what it took, and shared code at the foot
 * of the loop stores the token. Delimiters of names, texts and dates are dropped here, so the
 * token kind alone tells a bracketed name from a bare word. The tokens already stored matter in
 * one place, deciding what a dot before a digit means.
 */
#include "platform/db/JetTokenizer.h"

#include "platform/db/DbError.h"

namespace vesk::db::jet {

namespace {

[[noreturn]] void fail(QStringView sql, qsizetype position, const QString& what)
{
    // The message quotes the SQL from the offending token to its end, while the exception also
    // carries the whole statement. Both texts go into one arg() call, so a "%2" inside the SQL is
    // not replaced in its turn.
    throw DbError(dberr::SyntaxError,
                  QStringLiteral("Syntax error (%1) in query expression '%2'.").arg(what, sql.mid(position)),
                  sql.toString());
}

bool isWordStart(QChar c)
{
    return c.isLetter() || c == u'_';
}

// Digits count only after the first character: "T1" is one word, but "1T" gives the number 1 and
// the word T.
bool isWordPart(QChar c)
{
    return c.isLetterOrNumber() || c == u'_';
}

// A dot before a digit starts a number unless it follows a bracketed name or a closing parenthesis:
// "[T].[5]" qualifies, "= .5" and "SELECT .5" are numbers. An unbracketed name never starts with a
// digit, so a word before ".5" is a keyword.
bool dotStartsNumber(const std::vector<Token>& tokens)
{
    if (tokens.empty())
        return true;
    // After a number the dot is a symbol too: "1.2.3" gives 1.2, a dot and 3.
    const Token& previous = tokens.back();
    return !(previous.kind == TokenKind::Bracketed || previous.isSymbol(u")") ||
             previous.kind == TokenKind::Number);
}

qsizetype scanNumber(QStringView sql, qsizetype i)
{
    const qsizetype n = sql.size();
    while (i < n && sql[i].isDigit())
        ++i;
    // The dot needs no digits after it, so "12." is one number.
    if (i < n && sql[i] == u'.') {
        ++i;
        while (i < n && sql[i].isDigit())
            ++i;
    }
    if (i < n && (sql[i] == u'e' || sql[i] == u'E')) {
        // Looks ahead with a second index, so that an E without digits stays unread: "1E-05" is
        // one number, but "1E+" gives 1, the word E and a plus.
        qsizetype j = i + 1;
        if (j < n && (sql[j] == u'+' || sql[j] == u'-'))
            ++j;
        if (j < n && sql[j].isDigit()) {
            while (j < n && sql[j].isDigit())
                ++j;
            i = j;
        }
    }
    return i;
}

} // namespace

std::vector<Token> tokenize(QStringView sql)
{
    std::vector<Token> tokens;
    const qsizetype n = sql.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = sql[i];
        if (c.isSpace()) {
            ++i;
            continue;
        }
        const qsizetype start = i;
        Token token;
        token.position = start;
        if (c == u'[') {
            // The first closing bracket ends the name; quotes and hashes inside it are plain
            // characters.
            const qsizetype close = sql.indexOf(u']', i + 1);
            if (close < 0)
                fail(sql, start, QStringLiteral("missing ]"));
            token.kind = TokenKind::Bracketed;
            token.text = sql.mid(i + 1, close - i - 1).toString();
            i = close + 1;
        } else if (c == u'\'' || c == u'"') {
            QString text;
            ++i;
            for (;;) {
                if (i >= n)
                    fail(sql, start, QStringLiteral("missing closing quote"));
                // A doubled quote stands for one: 'it''s' gives it's. The other kind of quote
                // needs no doubling.
                if (sql[i] == c) {
                    if (i + 1 < n && sql[i + 1] == c) {
                        text += c;
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                text += sql[i++];
            }
            token.kind = TokenKind::Text;
            token.text = text;
        } else if (c == u'#') {
            const qsizetype close = sql.indexOf(u'#', i + 1);
            if (close < 0)
                fail(sql, start, QStringLiteral("missing #"));
            token.kind = TokenKind::Date;
            // Whether the text is a valid date is not checked here.
            token.text = sql.mid(i + 1, close - i - 1).trimmed().toString();
            i = close + 1;
        } else if (c.isDigit() ||
                   (c == u'.' && i + 1 < n && sql[i + 1].isDigit() && dotStartsNumber(tokens))) {
            i = scanNumber(sql, i);
            token.kind = TokenKind::Number;
            token.text = sql.mid(start, i - start).toString();
        } else if (isWordStart(c)) {
            while (i < n && isWordPart(sql[i]))
                ++i;
            if (i < n && sql[i] == u'$') // Left$, Format$ ...
                ++i;
            token.kind = TokenKind::Word;
            token.text = sql.mid(start, i - start).toString();
        } else if (c == u'?') {
            token.kind = TokenKind::Parameter;
            token.text = QStringLiteral("?");
            ++i;
        } else {
            static constexpr QStringView twoCharacterSymbols[] = {u"<>", u"<=", u">="};
            token.kind = TokenKind::Symbol;
            for (QStringView symbol : twoCharacterSymbols) {
                if (sql.mid(i, 2) == symbol) {
                    token.text = symbol.toString();
                    i += 2;
                    break;
                }
            }
            // Still empty when no two-character symbol matched. Those are tried first, or "<="
            // would come out as "<" and "=".
            if (token.text.isEmpty()) {
                if (!QStringView(u"=<>+-*/\\^&(),;.!").contains(c))
                    fail(sql, start, QStringLiteral("unexpected '%1'").arg(c));
                token.text = QString(c);
                ++i;
            }
        }
        tokens.push_back(std::move(token));
    }
    // Keeps the default kind, End, so even blank SQL gives one token.
    Token end;
    end.position = n;
    tokens.push_back(end);
    return tokens;
}

} // namespace vesk::db::jet
