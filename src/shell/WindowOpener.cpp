#include "shell/WindowOpener.h"

#include <map>

#include <QApplication>
#include <QLabel>
#include <QMdiSubWindow>

#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/Form.h"
#include "platform/ui/Services.h"
#include "platform/ui/TabStrip.h"
#include "platform/ui/Twips.h"
#include "platform/ui/Workspace.h"
#include "shell/Session.h"

namespace vesk::shell {

namespace {

std::map<QString, FormLoader>& registry()
{
    static std::map<QString, FormLoader> loaders;
    return loaders;
}

int mainHeightTwips()
{
    QWidget* main = mainWindow();
    return main ? ui::pixelsToTwips(main->frameGeometry().height()) : 0;
}

int mainWidthTwips()
{
    QWidget* main = mainWindow();
    return main ? ui::pixelsToTwips(main->frameGeometry().width()) : 0;
}

void setTab(ui::Form& form, const char* tabStrip, const Value& argument)
{
    if (auto* tabs = form.findChild<ui::TabStrip*>(QString::fromLatin1(tabStrip)))
        tabs->setCurrentTab(argument.toInteger());
}

void setCarrier(ui::Form& form, const char* label, const QString& text)
{
    if (QLabel* carrier = form.carrierLabel(QString::fromLatin1(label)))
        carrier->setText(text);
}

void showAndCorner(ui::Form& form)
{
    form.Show();
    MoveToCornerOnSmallMain(form);
}

// Named as the user knows it: by the menu entry chosen, or by the window's caption.
void showNotAvailable(const QString& name)
{
    ui::beep();
    ui::msgBox(QStringLiteral("\"%1\" is not available in this version of Vesk.").arg(name), ui::Buttons::OK,
               ui::Icon::Information, QStringLiteral("Not Available"));
}

void showOutOfMemory()
{
    ui::beep();
    ui::msgBox(QStringLiteral("Out of Memory:  Close a window and try this selection again."),
               ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Out of Memory Error"));
}

// The list window shows the lists; with none it offers to start one.
void openListWindow()
{
    Session& s = session();
    if (s.rsListHeaders.isOpen() ? s.rsListHeaders.name() == u"SELECT * FROM [Entry Settings Query]" : true)
        s.rsListHeaders = s.dbCompany.openRecordset(QStringLiteral("SELECT * FROM [List Headers]"));
    if (s.rsListHeaders.recordCount() == 0) {
        ui::beep();
        if (ui::msgBox(QStringLiteral("There are no lists on file.  Do you want to start a new one?"),
                       ui::Buttons::YesNo, ui::Icon::Question, QString()) != ui::Answer::Yes)
            return;
        ui::Form& options = loadForm(QStringLiteral("frmNewListOptions"));
        options.setTag(QStringLiteral("0"));
        options.Show();
        return;
    }
    showAndCorner(loadForm(QStringLiteral("frmListMain")));
}

void openByCaption(const QString& caption, const Value& argument, const QString& name)
{
    if (caption == u"Item Main Window") {
        showAndCorner(loadForm(QStringLiteral("frmItemMain")));
    } else if (caption == u"Item Recipe Window") {
        showAndCorner(loadForm(QStringLiteral("frmItemRecipe")));
    } else if (caption == u"Item Extras Window") {
        showAndCorner(loadForm(QStringLiteral("frmItemExtras")));
    } else if (caption == u"Item Statistics Window") {
        showAndCorner(loadForm(QStringLiteral("frmItemStats")));
    } else if (caption == u"List Processing Window") {
        openListWindow();
    } else if (caption == u"About Vesk for Windows") {
        loadForm(QStringLiteral("frmAboutVesk")).Show();
    } else if (caption == u"List Selection Window") {
        ui::Form& form = loadForm(QStringLiteral("frmListSelect"));
        setCarrier(form, "lblListCode", argument.toText());
        showAndCorner(form);
    } else if (caption == u"Multi List Processes") {
        ui::Form& form = loadForm(QStringLiteral("frmListMain"));
        setTab(form, "VSIndexMain", Value(qint16(3)));
        showAndCorner(form);
        if (auto* name = form.findChild<QWidget*>(QStringLiteral("txtProcessName")))
            name->setFocus();
    } else if (caption == u"Item Supporting Files") {
        ui::Form& form = loadForm(QStringLiteral("frmItemSupportingFiles"));
        showAndCorner(form);
        QApplication::processEvents();
        setTab(form, "VSIndexMain", argument);
    } else if (caption == u"Vesk Program Setup Window") {
        ui::Form& form = loadForm(QStringLiteral("frmSetup"));
        showAndCorner(form);
        setTab(form, "VSIndex", argument);
    } else if (caption == u"Activity Reports Setup Window") {
        showAndCorner(loadForm(QStringLiteral("frmActivityReportSetup")));
    } else if (caption == u"Print File Listings Setup Window") {
        showAndCorner(loadForm(QStringLiteral("frmPrintListings")));
    } else if (caption == u"Backup, Copy and Archive Window") {
        ui::Form& form = loadForm(QStringLiteral("frmBackup"));
        showAndCorner(form);
        setTab(form, "VSIndex", argument);
    } else if (caption == u"Key Ratios Setup Window") {
        showAndCorner(loadForm(QStringLiteral("frmKeyRatioSetup")));
    } else if (caption == u"Vesk Foodservice Startup Navigator") {
        ui::Form& form = loadForm(QStringLiteral("frmStartupWizard"));
        form.Show();
        if (QMdiSubWindow* frame = form.subWindow()) {
            frame->showNormal();
            form.moveTwips((mainWidthTwips() - ui::pixelsToTwips(frame->width())) / 2,
                           (mainHeightTwips() - ui::pixelsToTwips(frame->height())) / 2);
        }
    } else if (caption == u"Import from QEM") {
        // The menu entry is unavailable and no window of this system imports that data.
        showNotAvailable(name);
    }
}

} // namespace

void registerForm(const QString& formName, FormLoader loader)
{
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

ui::Form& loadForm(const QString& formName)
{
    const auto found = registry().find(formName);
    if (found == registry().end())
        throw WindowNotAvailable(formName);
    return found->second();
}

void CheckWindowAllowed(const QString&, qint16&) {}

void OpenWindowByCaption(const QString& strWindowCaption, const Value& varArgument, const QString& chosenName)
{
    qint16 refused = 0;
    CheckWindowAllowed(strWindowCaption, refused);
    if (refused == -1)
        return;
    const QString name = chosenName.isEmpty() ? strWindowCaption : chosenName;
    try {
        openByCaption(strWindowCaption, varArgument, name);
    } catch (const WindowNotAvailable&) {
        showNotAvailable(name);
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
    struct Row {
        const char16_t* caption;
        const char* form;
        const char* label;
        bool tag;
    };
    static constexpr Row rows[] = {
        {u"Item Main Window", "frmItemMain", "lblCallingItem", true},
        {u"Item Extras Window", "frmItemExtras", "lblCallingItem", true},
        {u"Item Recipe Window", "frmItemRecipe", "lblCallingItem", true},
        {u"Item Statistics Window", "frmItemStats", "lblCallingItem", true},
        {u"New Item Options", "frmNewItemOptions", "lblCurrentID", false},
    };
    for (const Row& row : rows) {
        if (strWindowCaption != QStringView(row.caption))
            continue;
        try {
            ui::Form& form = loadForm(QString::fromLatin1(row.form));
            setCarrier(form, row.label, QString::number(lngItemNumber));
            if (row.tag)
                form.setTag(strCallerTag);
            form.Show();
            if (row.tag) {
                if (form.subWindow())
                    form.subWindow()->raise();
                MoveToCornerOnSmallMain(form);
            }
        } catch (const WindowNotAvailable&) {
            showNotAvailable(strWindowCaption);
        } catch (const RuntimeError& error) {
            ui::beep();
            ui::msgBox(QStringLiteral("'") + error.description() +
                           QStringLiteral("' error while loading form.  Click 'OK' to continue."),
                       ui::Buttons::OK, ui::Icon::Exclamation, QStringLiteral("Error Warning"));
        }
        return;
    }
}

void OpenProgramOptionsWindow()
{
    qint16 refused = 0;
    CheckWindowAllowed(QStringLiteral("Vesk Program Setup Window"), refused);
    if (refused == -1)
        return;
    try {
        ui::Form& form = loadForm(QStringLiteral("frmSetup"));
        showAndCorner(form);
        setTab(form, "VSIndex", Value(qint16(1)));
    } catch (const WindowNotAvailable&) {
        showNotAvailable(QStringLiteral("Vesk Program Setup Window"));
    } catch (const std::bad_alloc&) {
        showOutOfMemory();
    } catch (const RuntimeError&) {
        // Any other failure ends the request without a word.
    }
}

qint16 FindOpenWindow(const Value& varCaption)
{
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
    if (!workspace || position < 1)
        return nullptr;
    const QList<ui::Form*> forms = workspace->forms();
    return position <= forms.size() ? forms[position - 1] : nullptr;
}

void UnloadOtherWindows()
{
    ui::Workspace* workspace = ui::Workspace::current();
    if (!workspace)
        return;
    const QList<ui::Form*> forms = workspace->forms();
    static const QStringList kept{QStringLiteral("Vesk Main Menu"),
                                  QStringLiteral("Vesk Program Setup Window"), QStringLiteral("Vesk Logo"),
                                  QStringLiteral("Backup, Copy and Archive Window")};
    for (qsizetype i = forms.size() - 1; i >= 0; --i) {
        if (kept.contains(forms[i]->windowTitle()))
            continue;
        if (!forms[i]->Unload(ui::UnloadMode::Code))
            return;
    }
}

void MoveToCornerOnSmallMain(ui::Form& window)
{
    if (mainHeightTwips() < 7500)
        window.moveTwips(0, 0);
}

void ShowFutureFeatureMessage()
{
    ui::beep();
    ui::msgBox(
        QStringLiteral("This feature is not yet available- please stay tuned for future Vesk versions!"),
        ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Future Version Feature"));
}

void ShowHelpContext(qint32 lngContextID)
{
    ui::showHelpContext(lngContextID);
}

void OpenWebPage(const QString& strAddress)
{
    ui::openWebPage(strAddress);
}

} // namespace vesk::shell
