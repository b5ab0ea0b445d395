#include "lists/RelatedWindows.h"

#include <QLabel>

#include "platform/runtime/Value.h"
#include "platform/ui/Form.h"
#include "shell/WindowOpener.h"

namespace vesk::lists {

bool showRelatedWindow(const RelatedWindow& window, const std::function<void(ui::Form&)>& handOver)
{
    const QString formName = QString::fromLatin1(window.formName);
    if (!shell::isFormRegistered(formName)) {
        // Asked by a caption nobody registered, the opener tells the user the window is not available.
        shell::OpenWindowByCaption(QString::fromLatin1(window.caption), Value(QString()));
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
