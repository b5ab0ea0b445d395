/*
 * Keeps two tables, one from form names to loaders and one from captions to window registrations,
 * and opens windows through them. Subsystems fill the tables first. An opener by caption then asks
 * CheckWindowAllowed, finds the registration and hands its loader to a WindowOpening, which
 * decides when to load, fill and show the window. Values for a window travel in its Tag and
 * carrier labels, written before Show. The openers by caption catch WindowNotAvailable and
 * RuntimeError themselves, while showFormByName, loadForm and loadWindow let a loader's exceptions
 * reach the caller. The remaining helpers work on the current workspace's list of forms and cope
 * with there being no workspace.
 */
#include "shell/WindowOpener.h"

#include <algorithm>
#include <map>

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>

#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Form.h"
#include "platform/ui/PendingEvents.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Workspace.h"
#include "platform/ui/core/Services.h"
#include "shell/core/Session.h"

namespace vesk::shell {

namespace {

std::map<QString, FormLoader>& registry()
{
    // Built on the first call, so a registration made while other files' static objects are still
    // being constructed finds a finished map.
    static std::map<QString, FormLoader> loaders;
    return loaders;
}

std::map<QString, WindowRegistration>& windows()
{
    static std::map<QString, WindowRegistration> registered;
    return registered;
}

// The registration of a caption, exactly as the openers are asked for it; nullptr for none.
const WindowRegistration* registrationOf(const QString& caption)
{
    // The pointer handed out refers into the map itself: registering other captions leaves it
    // valid, unregistering this one does not.
    const auto found = windows().find(caption);
    return found == windows().end() ? nullptr : &found->second;
}

// Answers 0 without a main window, which MoveToCornerOnSmallMain then treats as a low one.
int mainHeightTwips()
{
    QWidget* main = mainWindow();
    return main ? ui::pixelsToTwips(main->frameGeometry().height()) : 0;
}

void setTab(ui::Form& form, const QString& tabStrip, const Value& argument)
{
    // A window without that tab strip is left as it is, and the argument is then not converted at
    // all.
    if (auto* tabs = form.findChild<ui::TabStrip*>(tabStrip))
        tabs->setCurrentTab(argument.toInteger());
}

void showOutOfMemory()
{
    ui::beep();
    ui::msgBox(QStringLiteral("Out of Memory:  Close a window and try this selection again."),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Out of Memory Error"));
}

} // namespace

void registerForm(const QString& formName, FormLoader loader)
{
    // A name registered again gets the later loader.
    registry()[formName] = std::move(loader);
}

void unregisterForm(const QString& formName)
{
    registry().erase(formName);
}

bool isFormRegistered(const QString& formName)
{
    return registry().count(formName) > 0;
}

QStringList registeredFormNames()
{
    QStringList names;
    // The map keeps its keys in QString order, which compares character codes: "Zoom" comes before
    // "archive".
    for (const auto& [name, loader] : registry())
        names << name;
    return names;
}

ui::Form& loadForm(const QString& formName)
{
    const auto found = registry().find(formName);
    if (found == registry().end())
        throw WindowNotAvailable(formName);
    return found->second();
}

void registerWindow(WindowRegistration registration)
{
    const QString caption = registration.caption;
    // A second registration of a caption replaces the first one whole, including its opening and
    // item carrier.
    windows()[caption] = std::move(registration);
}

void unregisterWindow(const QString& caption)
{
    windows().erase(caption);
}

bool isWindowRegistered(const QString& caption)
{
    return registrationOf(caption) != nullptr;
}

QStringList registeredWindowCaptions()
{
    QStringList captions;
    for (const auto& [caption, registration] : windows())
        captions.append(caption);
    return captions;
}

ui::Form* loadWindow(const QString& caption)
{
    // nullptr stands only for an unregistered caption; an exception from the loader itself goes on
    // to the caller.
    const WindowRegistration* window = registrationOf(caption);
    return window ? &window->load() : nullptr;
}

void showInCorner(ui::Form& window)
{
    window.Show();
    MoveToCornerOnSmallMain(window);
}

void setCarrier(ui::Form& form, const QString& label, const QString& text)
{
    if (QLabel* carrier = form.carrierLabel(label))
        carrier->setText(text);
}

bool showFormByName(const QString& formName, const QString& caption,
                    const std::function<void(ui::Form&)>& handOver)
{
    qint16 refused = 0;
    CheckWindowAllowed(caption, refused);
    if (refused == -1)
        return false;
    // Looked up by form name, not by caption, which serves only the gate and the message. Testing
    // here first means that loadForm does not throw for a missing name.
    if (!isFormRegistered(formName)) {
        ShowNotAvailableMessage(caption);
        return false;
    }
    ui::Form& form = loadForm(formName);
    // Runs before the window is shown, so that its Tag and labels are already filled when Show
    // does its work.
    handOver(form);
    showInCorner(form);
    return true;
}

WindowOpening showInCorner()
{
    return [](const FormLoader& load, const Value&) { showInCorner(load()); };
}

WindowOpening showOnTab(QString tabStrip, bool afterEvents)
{
    // The opening is stored in a registration and runs later, perhaps many times, so it owns its
    // copy of the tab strip's name.
    return [tabStrip = std::move(tabStrip), afterEvents](const FormLoader& load, const Value& argument) {
        ui::Form& window = load();
        showInCorner(window);
        // Lets the events queued by showing run first; a window that sets its own tab in them
        // would otherwise override the one chosen below.
        if (afterEvents)
            ui::letPendingEventsRun();
        setTab(window, tabStrip, argument);
    };
}

WindowOpening showOnFixedTab(QString tabStrip, qint16 tab, QString focusControl)
{
    return [tabStrip = std::move(tabStrip), tab,
            focusControl = std::move(focusControl)](const FormLoader& load, const Value&) {
        ui::Form& window = load();
        // Here the tab is chosen before the window appears, unlike in showOnTab, so the window
        // comes up on it.
        setTab(window, tabStrip, Value(tab));
        showInCorner(window);
        // The focus is set last because showing a window can move the focus itself. A control that
        // is not found leaves it where it was.
        if (auto* control = window.findChild<QWidget*>(focusControl))
            control->setFocus();
    };
}

WindowOpening showWithCarrier(QString label)
{
    return [label = std::move(label)](const FormLoader& load, const Value& argument) {
        ui::Form& window = load();
        setCarrier(window, label, argument.toText());
        showInCorner(window);
    };
}

WindowOpening showListsOrOfferNewList(FormLoader newListOptions)
{
    return [newListOptions = std::move(newListOptions)](const FormLoader& load, const Value&) {
        Session& s = session();
        // Reopens the shared recordset when it is closed or still holds the entry settings query,
        // whose rows are not lists. One open on anything else is used as it stands. The
        // replacement stays in the session even when the user then declines a new list.
        if (s.rsListHeaders.isOpen() ? s.rsListHeaders.name() == u"SELECT * FROM [Entry Settings Query]"
                                     : true)
            s.rsListHeaders = s.dbCompany.openRecordset(QStringLiteral("SELECT * FROM [List Headers]"));
        if (s.rsListHeaders.recordCount() == 0) {
            ui::beep();
            // Any answer but Yes leaves without loading either window.
            if (ui::msgBox(QStringLiteral("There are no lists on file.  Do you want to start a new one?"),
                           ui::Buttons::YesNo, ui::Icon::Question, QString()) != ui::Answer::Yes)
                return;
            ui::Form& options = newListOptions();
            options.setTag(QStringLiteral("0"));
            options.Show();
            return;
        }
        showInCorner(load());
    };
}

// Leaves the second argument untouched, which is why the callers set it to 0 before asking; -1 is
// the value they would take as a refusal.
void CheckWindowAllowed(const QString&, qint16&) {}

void OpenWindowByCaption(const QString& strWindowCaption, const Value& varArgument, const QString& chosenName)
{
    qint16 refused = 0;
    CheckWindowAllowed(strWindowCaption, refused);
    if (refused == -1)
        return;
    // Only the message uses this name; the lookup goes by the caption. With "Items > Main" chosen,
    // that is what the user reads.
    const QString name = chosenName.isEmpty() ? strWindowCaption : chosenName;
    try {
        const WindowRegistration* window = registrationOf(strWindowCaption);
        // Thrown to the handler below, so an unregistered caption and a loader that finds its form
        // missing end in the same message.
        if (!window)
            throw WindowNotAvailable(strWindowCaption);
        // The opening loads the window when it shows it: the list window may offer another instead.
        (window->open ? window->open : showInCorner())(window->load, varArgument);
    } catch (const WindowNotAvailable&) {
        ShowNotAvailableMessage(name);
    } catch (const std::bad_alloc&) {
        showOutOfMemory();
    } catch (const RuntimeError& error) {
        ui::beep();
        ui::msgBox(QStringLiteral("Error in MDI Form: ") + error.description(), ui::Buttons::OK,
                   ui::Icon::Exclamation, QStringLiteral("MDIForm Error"));
    }
}

void OpenItemWindow(const QString& strWindowCaption, const QString& strCallerTag, qint32 lngItemNumber)
{
    qint16 refused = 0;
    CheckWindowAllowed(strWindowCaption, refused);
    if (refused == -1)
        return;
    const WindowRegistration* window = registrationOf(strWindowCaption);
    // Unlike OpenWindowByCaption, this returns without a message for an unregistered caption, and
    // also for a window that has no label to take an item number.
    if (!window || window->itemCarrier.isEmpty())
        return;
    try {
        ui::Form& form = window->load();
        // The number and the Tag are written before Show, so the window already has them when it
        // is activated. Item 42 arrives as the text "42".
        setCarrier(form, window->itemCarrier, QString::number(lngItemNumber));
        if (window->takesCaller)
            form.setTag(strCallerTag);
        form.Show();
        if (window->takesCaller) {
            // A form that is not held in a subwindow has nothing to raise.
            if (form.subWindow())
                form.subWindow()->raise();
            MoveToCornerOnSmallMain(form);
        }
    } catch (const WindowNotAvailable&) {
        ShowNotAvailableMessage(strWindowCaption);
    } catch (const RuntimeError& error) {
        ui::beep();
        ui::msgBox(QStringLiteral("'") + error.description() +
                       QStringLiteral("' error while loading form.  Click 'OK' to continue."),
                   ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Error Warning"));
    }
}

void OpenProgramOptionsWindow()
{
    qint16 refused = 0;
    CheckWindowAllowed(QStringLiteral("Vesk Program Setup Window"), refused);
    if (refused == -1)
        return;
    try {
        const WindowRegistration* window = registrationOf(QStringLiteral("Vesk Program Setup Window"));
        // The same path as OpenWindowByCaption, with 1 as the argument: an opening made by
        // showOnTab takes it as the tab index.
        if (!window)
            throw WindowNotAvailable(QStringLiteral("Vesk Program Setup Window"));
        (window->open ? window->open : showInCorner())(window->load, Value(qint16(1)));
    } catch (const WindowNotAvailable&) {
        ShowNotAvailableMessage(QStringLiteral("Vesk Program Setup Window"));
    } catch (const std::bad_alloc&) {
        showOutOfMemory();
    } catch (const RuntimeError&) {
        // Any other failure ends the request without a word.
    }
}

qint16 FindOpenWindow(const Value& varCaption)
{
    // A null caption is searched for as an empty one, so it matches the first window without a
    // title.
    const QString caption = varCaption.isNull() ? QString() : varCaption.toText();
    QWidget* main = mainWindow();
    if (main && main->windowTitle() == caption)
        return 0;
    ui::Workspace* workspace = ui::Workspace::current();
    if (!workspace)
        return -1;
    const QList<ui::Form*> forms = workspace->forms();
    for (qsizetype i = 0; i < forms.size(); ++i)
        if (forms[i]->windowTitle() == caption)
            return qint16(i + 1);
    return -1;
}

QWidget* mainWindow()
{
    ui::Workspace* workspace = ui::Workspace::current();
    return workspace ? workspace->window() : nullptr;
}

ui::Form* windowAt(qint16 position)
{
    ui::Workspace* workspace = ui::Workspace::current();
    // Position 0, the main window, and the -1 of a failed search both give nullptr, so a result of
    // FindOpenWindow can be passed on unchecked.
    if (!workspace || position < 1)
        return nullptr;
    const QList<ui::Form*> forms = workspace->forms();
    return position <= forms.size() ? forms[position - 1] : nullptr;
}

bool UnloadOtherWindows()
{
    ui::Workspace* workspace = ui::Workspace::current();
    if (!workspace)
        return true;
    // Matched against the title a window bears at that moment, so a change to one of these titles
    // must be made here too.
    static const QStringList kept{QStringLiteral("Vesk Main Menu"),
                                  QStringLiteral("Vesk Program Setup Window"), QStringLiteral("Vesk Logo"),
                                  QStringLiteral("Backup, Copy and Archive Window")};
    const QList<ui::Form*> forms = workspace->forms();
    // Walks a copy of the list from its end, the latest loaded first, so windows leaving the
    // workspace do not shift the indexes still to come.
    for (qsizetype i = forms.size() - 1; i >= 0; --i) {
        if (kept.contains(forms[i]->windowTitle()))
            continue;
        if (!forms[i]->Unload(ui::UnloadMode::Code))
            return false;
    }
    // A window that one of them opened as it closed is open all the same.
    const QList<ui::Form*> left = workspace->forms();
    // A form still in the middle of unloading counts as closed, though the workspace may go on
    // listing it.
    return std::all_of(left.begin(), left.end(), [](const ui::Form* form) {
        return form->isUnloading() || kept.contains(form->windowTitle());
    });
}

void MoveToCornerOnSmallMain(ui::Form& window)
{
    // At 15 twips to the pixel the limit is 500 pixels. A main window of exactly 7500 twips is not
    // low, and the window then stays where it was shown.
    if (mainHeightTwips() < 7500)
        window.moveTwips(0, 0);
}

// Named as the user knows it: by the menu entry chosen, or by the window's caption.
void ShowNotAvailableMessage(const QString& name)
{
    ui::beep();
    ui::msgBox(QStringLiteral("\"%1\" is not available in this version of Vesk.").arg(name), ui::Buttons::OK,
               ui::Icon::Information, QStringLiteral("Not Available"));
}

void ShowFutureFeatureMessage()
{
    ui::beep();
    ui::msgBox(
        QStringLiteral("This feature is not yet available- please stay tuned for future Vesk versions!"),
        ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Future Version Feature"));
}

void ShowHelpContext(ui::HelpTopic topic)
{
    // A topic that is none does nothing, so callers need not test for it.
    if (!topic.isNone())
        ui::showHelpContext(topic.number());
}

void OpenWebPage(const QString& strAddress)
{
    ui::openWebPage(strAddress);
}

} // namespace vesk::shell
