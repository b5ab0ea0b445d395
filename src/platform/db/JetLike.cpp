/*
 * Compiles a Like pattern once into a list of elements and then tests texts against it. Case is
 * settled by folding both sides, the pattern in the constructor and the text as matches() walks
 * over it. Matching changes nothing in the object, so one pattern can serve many texts.
 */
#include "platform/db/JetLike.h"

#include <algorithm>

namespace vesk::db::jet {

namespace {

QChar fold(QChar c)
{
    return c.toCaseFolded();
}

} // namespace

LikePattern::LikePattern(QStringView pattern, QChar escape)
{
    const qsizetype n = pattern.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = pattern[i];
        Element element;
        // Tested first, so an escaped star is a literal. An escape at the very end stands for
        // itself.
        if (!escape.isNull() && c == escape && i + 1 < n) {
            element.character = fold(pattern[++i]);
        } else if (c == u'*') {
            // Runs of stars match what one star matches.
            if (!m_elements.empty() && m_elements.back().kind == Element::Kind::AnyRun)
                continue;
            element.kind = Element::Kind::AnyRun;
        } else if (c == u'?') {
            element.kind = Element::Kind::AnyOne;
        } else if (c == u'#') {
            element.kind = Element::Kind::Digit;
        } else if (c == u'[' && pattern.indexOf(u']', i + 1) > i) {
            const qsizetype close = pattern.indexOf(u']', i + 1);
            QStringView set = pattern.mid(i + 1, close - i - 1);
            element.kind = Element::Kind::Set;
            // A lone ! is a plain member, so [!] matches an exclamation mark.
            if (set.size() > 1 && set.front() == u'!') {
                element.negated = true;
                set = set.mid(1);
            }
            for (qsizetype k = 0; k < set.size(); ++k) {
                // A hyphen makes a range only between two characters; in [a-] it is a member
                // itself.
                if (k + 2 < set.size() && set[k + 1] == u'-') {
                    const QChar low = fold(set[k]);
                    const QChar high = fold(set[k + 2]);
                    // Ordered bounds let [z-a] match like [a-z].
                    element.ranges.emplace_back(std::min(low, high), std::max(low, high));
                    k += 2;
                } else {
                    element.singles.push_back(fold(set[k]));
                }
            }
            i = close;
        } else {
            element.character = fold(c);
        }
        m_elements.push_back(std::move(element));
    }
}

// Expects c to be folded already, as the elements are.
bool LikePattern::matchesOne(const Element& element, QChar c)
{
    switch (element.kind) {
    case Element::Kind::AnyRun:
        return false;
    case Element::Kind::AnyOne:
        return true;
    case Element::Kind::Digit:
        return c >= u'0' && c <= u'9';
    case Element::Kind::Literal:
        return element.character == c;
    case Element::Kind::Set: {
        bool found = std::find(element.singles.begin(), element.singles.end(), c) != element.singles.end();
        for (const auto& [low, high] : element.ranges)
            found = found || (c >= low && c <= high);
        return found != element.negated;
    }
    }
    return false;
}

// Every element but "*" takes exactly one character, so the classic wildcard walk applies: on a
// mismatch, let the last star take one character more and try again from there.
bool LikePattern::matches(QStringView text) const
{
    const size_t n = m_elements.size();
    const qsizetype length = text.size();
    size_t p = 0;
    qsizetype t = 0;
    // The value n means that no star has been met yet.
    size_t starElement = n;
    qsizetype starText = 0;
    while (t < length) {
        if (p < n && m_elements[p].kind == Element::Kind::AnyRun) {
            starElement = p++;
            starText = t;
        } else if (p < n && matchesOne(m_elements[p], fold(text[t]))) {
            ++p;
            ++t;
        } else if (starElement < n) {
            // With *ab on aab, the star first takes nothing, b fails on the second a, and the star
            // then takes one a before ab matches.
            p = starElement + 1;
            t = ++starText;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest; another element would still need a character.
    while (p < n && m_elements[p].kind == Element::Kind::AnyRun)
        ++p;
    return p == n;
}

} // namespace vesk::db::jet
