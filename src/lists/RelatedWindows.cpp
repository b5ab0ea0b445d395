#include "lists/RelatedWindows.h"

#include "shell/WindowOpener.h"

namespace vesk::lists {

bool showRelatedWindow(const RelatedWindow& window, const std::function<void(ui::Form&)>& handOver)
{
    return shell::showFormByName(QString::fromLatin1(window.formName), QString::fromLatin1(window.caption),
                                 handOver);
}

void setCarrier(ui::Form& window, const QString& label, const QString& text)
{
    shell::setCarrier(window, label, text);
}

} // namespace vesk::lists
