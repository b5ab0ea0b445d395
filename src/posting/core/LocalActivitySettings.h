#pragma once

#include <map>
#include <utility>

#include <QByteArray>
#include <QString>

namespace vesk::posting {

struct PostingContext;

// The lines of the recipes that a local activity settings list names, numbered 1, 2, 3 ... per recipe
// in the order of the `Recipes` index "Ingredient": (recipe, relative line number) -> the bookmark of
// that `Recipes` row. It lives in memory for one run: no scratch database is made, and nothing is
// left behind when a run fails. A recipe named twice is numbered twice; a lookup finds the first.
class RecipeLineWorkTable {
public:
    void add(qint32 recipeNumber, qint32 relativeLineNumber, const QByteArray& recipeLineBookmark);
    // The bookmark of the recipe line, or nothing.
    const QByteArray* find(qint32 recipeNumber, qint32 relativeLineNumber) const;
    void clear() { m_rows.clear(); }
    std::size_t size() const { return m_rows.size(); }

private:
    std::multimap<std::pair<qint32, qint32>, QByteArray> m_rows;
};

// Numbers the lines of every recipe that the list being posted names (a line with an item and the
// quantity 0) into the run's recipe-line work table.
void IndexListRecipeLines(PostingContext& context);

// Sets the `Local Active Status` of line `lngRelativeLineNumber` of the recipe to `strStatus` ("A" active,
// "I" inactive), writing only when it differs. `intFound` becomes -1 when the recipe has that line,
// 0 when it has not (the list line is then not posted).
void SetRecipeLineLocalStatus(PostingContext& context, qint32 lngRecipeNumber, qint32 lngRelativeLineNumber,
                              const QString& strStatus, qint16& intFound);

} // namespace vesk::posting
