#pragma once

#ifndef VESK_DB_INTERNAL
#error "a private header of the database layer: outside it include Database.h, Recordset.h or DbError.h"
#endif

#include <utility>
#include <vector>

#include <QChar>
#include <QStringView>

namespace vesk::db::jet {

// A pattern of Jet's Like: "*" any run of characters, "?" one character, "#" one digit, "[abc]" one
// of the characters, "[!abc]" one that is none of them, "[a-z]" a range, "[*]" a literal star. Case
// does not count. A "[" without its "]" stands for itself.
class LikePattern {
public:
    // `escape`, when set, makes the character after it literal (SQL's LIKE ... ESCAPE).
    explicit LikePattern(QStringView pattern, QChar escape = QChar());

    bool matches(QStringView text) const;

private:
    struct Element {
        enum class Kind { AnyRun, AnyOne, Digit, Literal, Set };
        Kind kind = Kind::Literal;
        QChar character;                             // Literal, folded
        bool negated = false;                        // Set
        std::vector<QChar> singles;                  // Set, folded
        std::vector<std::pair<QChar, QChar>> ranges; // Set, folded
    };

    static bool matchesOne(const Element& element, QChar c);

    std::vector<Element> m_elements;
};

} // namespace vesk::db::jet
