/*
 * Finds recipe lines by recipe and position so that a run can switch them active or inactive.
 * IndexListRecipeLines has to run first: it walks the lines of the list being posted and files a
 * bookmark for each line of the recipes they name. SetRecipeLineLocalStatus then jumps to such a
 * bookmark and writes the status. Both move the context's shared recipe recordset, so a caller
 * cannot count on its old position there.
 */
#include "posting/core/LocalActivitySettings.h"

#include "posting/core/PostingContext.h"

namespace vesk::posting {

void RecipeLineWorkTable::add(qint32 recipeNumber, qint32 relativeLineNumber,
                              const QByteArray& recipeLineBookmark)
{
    // Equal keys keep the order they were added in, so a lookup finds the first numbering.
    m_rows.emplace(std::make_pair(recipeNumber, relativeLineNumber), recipeLineBookmark);
}

const QByteArray* RecipeLineWorkTable::find(qint32 recipeNumber, qint32 relativeLineNumber) const
{
    const auto key = std::make_pair(recipeNumber, relativeLineNumber);
    // lower_bound gives the first of equal keys, but the next larger key when none is equal: with
    // (7, 2) and (9, 1) stored, (7, 3) lands on (9, 1), so the key is compared again.
    const auto found = m_rows.lower_bound(key);
    return found == m_rows.end() || found->first != key ? nullptr : &found->second;
}

void IndexListRecipeLines(PostingContext& context)
{
    db::Recordset& lines = context.rsListBodies;
    db::Recordset& recipes = context.rsRecipes;
    UseIndex(lines, QStringLiteral("Line"));
    UseIndex(recipes, QStringLiteral("Ingredient"));
    lines.seek(u">=", {Value(context.strPostListType), Value(context.lngPostSerialNumber)});
    if (lines.noMatch())
        return;
    for (; !lines.eof(); lines.moveNext()) {
        // The seek can land on another list's line, and the walk runs on into the next list, so
        // each row is checked.
        if (TextOf(lines.value(u"Type")) != context.strPostListType ||
            lines.value(u"Serial Number").orIfNull(Value(qint32(0))).toLong() != context.lngPostSerialNumber)
            break;
        const qint32 recipe = lines.value(u"Item Record Number").orIfNull(Value(qint32(0))).toLong();
        if (recipe == 0 || lines.value(u"Quantity").orIfNull(Value(0.0)).toDouble() != 0)
            continue;
        recipes.seek(u">=", {Value(recipe), Value(qint32(0))});
        if (recipes.noMatch())
            continue;
        qint32 relativeLine = 0;
        for (; !recipes.eof(); recipes.moveNext()) {
            if (recipes.value(u"List Number").orIfNull(Value(qint32(0))).toLong() != recipe)
                break;
            context.recipeLines.add(recipe, ++relativeLine, recipes.bookmark());
        }
    }
}

void SetRecipeLineLocalStatus(PostingContext& context, qint32 lngRecipeNumber, qint32 lngRelativeLineNumber,
                              const QString& strStatus, qint16& intFound)
{
    intFound = 0;
    const QByteArray* bookmark = context.recipeLines.find(lngRecipeNumber, lngRelativeLineNumber);
    if (!bookmark)
        return;
    // Found also covers a line whose status already matches and is not written.
    intFound = -1;
    db::Recordset& recipes = context.rsRecipes;
    recipes.setBookmark(*bookmark);
    const Value status = recipes.value(u"Local Active Status");
    if (status.isNull() || status.toText() != strStatus) {
        recipes.edit();
        recipes.setValue(u"Local Active Status", Value(strStatus));
        recipes.update();
    }
}

} // namespace vesk::posting
