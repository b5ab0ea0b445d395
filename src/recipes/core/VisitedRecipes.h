#pragma once

#include <unordered_set>
#include <vector>

#include <QString>

namespace vesk::recipes {

// The recipes a costing has met: a recipe met is not costed again while the set is kept. Its text
// form holds each number followed by ";" ("12;7;"), in the order met; entries that are not numbers
// are passed over when it is read.
class VisitedRecipes {
public:
    VisitedRecipes() = default;
    explicit VisitedRecipes(const QString& text);

    bool contains(qint32 recipe) const { return m_met.contains(recipe); }
    void add(qint32 recipe);
    void clear();
    QString text() const;

private:
    std::unordered_set<qint32> m_met;
    std::vector<qint32> m_order;
};

} // namespace vesk::recipes
