#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <vector>

#include <QString>
#include <QStringView>

namespace vesk::db::jet {

enum class TokenKind {
    Word,      // a bare name or keyword, case kept ("DISTINCTROW", "Left$", "Items")
    Bracketed, // [Name With Spaces], text without the brackets
    Text,      // 'text' or "text", the value with doubled quotes undone
    Number,    // 12, 1.5, .5, 1E-05, as written
    Date,      // #1/5/2013 23:59:59#, text between the hashes
    Parameter, // ?
    Symbol,    // operators and punctuation: <> <= >= = < > + - * / \ ^ & ( ) , ; . !
    End
};

struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    qsizetype position = 0; // offset in the source, for error messages

    bool isSymbol(QStringView symbol) const { return kind == TokenKind::Symbol && text == symbol; }
    // A bare word equal to `keyword` without regard to case; bracketed names never are keywords.
    bool isWord(QStringView keyword) const
    {
        return kind == TokenKind::Word && text.compare(keyword, Qt::CaseInsensitive) == 0;
    }
    bool isName() const { return kind == TokenKind::Word || kind == TokenKind::Bracketed; }
};

// Splits Jet SQL into tokens; the list always ends with an End token. Raises DbError 3075 on an
// unterminated literal or bracket, or a character Jet SQL has no use for.
std::vector<Token> tokenize(QStringView sql);

} // namespace vesk::db::jet
