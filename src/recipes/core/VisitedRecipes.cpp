#include "recipes/core/VisitedRecipes.h"

#include <QList>

namespace vesk::recipes {

VisitedRecipes::VisitedRecipes(const QString& text)
{
    for (const QStringView entry : QStringView(text).split(u';', Qt::SkipEmptyParts)) {
        bool number = false;
        const qint32 recipe = entry.toInt(&number);
        if (number)
            add(recipe);
    }
}

void VisitedRecipes::add(qint32 recipe)
{
    if (m_met.insert(recipe).second)
        m_order.push_back(recipe);
}

void VisitedRecipes::clear()
{
    // Clearing a set clears its buckets, as many as it once held numbers: an empty one is left as is.
    if (m_order.empty())
        return;
    m_met.clear();
    m_order.clear();
}

QString VisitedRecipes::text() const
{
    QString text;
    for (const qint32 recipe : m_order)
        text += QString::number(recipe) + u';';
    return text;
}

} // namespace vesk::recipes
