#pragma once

#include <QString>
#include <QStringList>

// Words for a list of things in a message.
namespace vesk {

// The items joined as a sentence lists them: "a", "a and b", "a, b and c"; empty for none.
QString andList(const QStringList& items);

} // namespace vesk
