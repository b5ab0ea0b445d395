/*
 * Keeps a help number on a widget as a dynamic property and finds it by walking up the parents.
 */
#include "platform/ui/HelpContext.h"

#include <QVariant>
#include <QWidget>

namespace vesk::ui {

namespace {
constexpr const char* helpContextProperty = "veskHelpContextId";
}

void setHelpContextId(QWidget* widget, HelpTopic topic)
{
    Q_ASSERT(topic.number() > 0);
    widget->setProperty(helpContextProperty, topic.number());
}

int helpContextId(const QWidget* widget)
{
    return helpContextId(widget, nullptr);
}

int helpContextId(const QWidget* widget, const QWidget* outermost)
{
    for (; widget; widget = widget == outermost ? nullptr : widget->parentWidget()) {
        // A property never set reads as 0 through toInt, so the walk goes on to the parent.
        const int context = widget->property(helpContextProperty).toInt();
        if (context != 0)
            return context;
    }
    return 0;
}

} // namespace vesk::ui
