#include "lists/RelatedWindows.h"

#include <QLabel>

#include "platform/ui/Form.h"
#include "shell/WindowOpener.h"

namespace vesk::lists {

bool showRelatedWindow(const RelatedWindow& window, const std::function<void(ui::Form&)>& handOver)
{
    const QString formName = QString::fromLatin1(window.formName);
    const QString caption = QString::fromLatin1(window.caption);
    qint16 refused = 0;
    shell::CheckWindowAllowed(caption, refused);
    if (refused == -1)
        return false;
    if (!shell::isFormRegistered(formName)) {
        shell::ShowNotAvailableMessage(caption);
        return false;
    }
    ui::Form& form = shell::loadForm(formName);
    handOver(form);
    shell::showInCorner(form);
    return true;
}

void setCarrier(ui::Form& window, const QString& label, const QString& text)
{
    if (QLabel* carrier = window.carrierLabel(label))
        carrier->setText(text);
}

} // namespace vesk::lists
