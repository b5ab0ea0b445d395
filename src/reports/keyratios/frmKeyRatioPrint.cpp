/*
 * Offers a choice of scope and runs the key ratio listing for it. Each activation loads the
 * remembered choice from a settings row and sets the matching button; a click writes the new
 * choice back at once. Execute therefore reads the scope from that row and not from the buttons,
 * adds the number the opener left in lblCurrentID, and shows the finished text in the report
 * preview. While the choice is being loaded, m_loading keeps the buttons from storing it again.
 */
#include "reports/keyratios/frmKeyRatioPrint.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "lists/core/ProcessSetups.h"
#include "platform/runtime/Conversions.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/ControlKit.h"
#include "platform/ui/HelpContext.h"
#include "platform/ui/OptionButton.h"
#include "platform/ui/WindowProgress.h"
#include "platform/ui/core/Services.h"
#include "reports/keyratios/KeyRatioListing.h"
#include "shell/ReportRenderer.h"
#include "shell/WindowOpener.h"
#include "shell/core/CompanyJob.h"
#include "shell/core/Session.h"

namespace vesk::reports {

namespace {

const QString windowCaption = QStringLiteral("Print Key Ratio Setups");

} // namespace

frmKeyRatioPrint::frmKeyRatioPrint(QWidget* parent) : Form(parent)
{
    setWindowTitle(windowCaption);
    ui::setHelpContextId(this, 80500);
    lblCurrentID->setText(QStringLiteral("CurrentID"));

    auto* selection = ui::named<QGroupBox>(this, u"fraSetupSelection", QStringLiteral("Setup Selection"));
    auto* choices = new QVBoxLayout(selection);
    // The button indexes are also the values stored in N1 and passed on as the listing's scope, so
    // they must agree with KeyRatioListingScope.
    for (const auto& [index, caption] : {std::pair{0, "Current setup"}, {1, "All setups"}})
        choices->addWidget(opt.add(index, new ui::OptionButton(QString::fromLatin1(caption), selection)), 0,
                           Qt::AlignLeft);

    const finders::OptionCommands commands = finders::buildOptionCommands(this);
    cmdExecute = commands.run;
    cmdExit = commands.exit;
    cmdHelp = commands.help;

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(selection, 1);
    layout->addWidget(commands.bar);

    opt.forEach([this](int index, ui::OptionButton* option) {
        ui::on(this, option, &ui::OptionButton::clicked, [this, index] { opt_Click(index); });
    });
    ui::on(this, cmdExecute, &QPushButton::clicked, &frmKeyRatioPrint::cmdExecute_Click);
    ui::on(this, cmdExit, &QPushButton::clicked, &frmKeyRatioPrint::cmdExit_Click);
    ui::on(this, cmdHelp, &QPushButton::clicked, [] { shell::ShowHelpContext(80500); });
}

frmKeyRatioPrint::~frmKeyRatioPrint() = default;

void frmKeyRatioPrint::Form_Activate()
{
    finders::activateOptions(*this, [this] { LoadListingOptions(); });
}

void frmKeyRatioPrint::Form_Unload(bool&)
{
    finders::closeOptions(rsListingOptions);
}

// The loading guard lives to the end of the method, so opt_Click ignores the button set here. A
// settings row made for the first time starts with the current setup as its choice.
void frmKeyRatioPrint::LoadListingOptions()
{
    const auto loading = m_loading.begin();
    db::Database& company = shell::session().dbCompany;
    const db::Recordset row = lists::FindOrCreateImmediateSetup(
        company, QStringLiteral("Key Ratio Setup Printing"),
        [](db::Recordset& added) { added.setValue(u"N1", Value(double(KeyRatioListingScope::Current))); });
    rsListingOptions = finders::SetupRow::generalSetup(company, qint32(row.value(u"Number").toLong()));
    // A stored choice that is neither (written by another version) selects no button and lists nothing.
    if (const int chosen = int(rsListingOptions.number(u"N1")); opt.contains(chosen))
        opt(chosen)->setValue(true);
}

void frmKeyRatioPrint::opt_Click(int index)
{
    if (!m_loading.active())
        rsListingOptions.store(u"N1", Value(double(index)));
}

// Builds the listing first, then reports how many setups it holds, and opens the preview once that
// message is answered.
void frmKeyRatioPrint::cmdExecute_Click()
{
    shell::Session& session = shell::session();
    const shell::CompanyJob job(QStringLiteral("printing the key ratio setups of"));
    // The result is declared outside the block because the message needs it; the block ends the
    // hourglass and the progress display before the message box waits for the user.
    KeyRatioListingResult result;
    {
        ui::Hourglass hourglass;
        ui::WindowProgress progress;
        // Val turns the carrier label into a number: "12" gives 12, while the label's starting
        // text "CurrentID" has no leading digits and gives 0.
        result = PrintKeyRatioListing(session.dbCompany,
                                      {.scope = int(rsListingOptions.number(u"N1")),
                                       .currentNumber = qint32(vb::Val(lblCurrentID->text())),
                                       .linesPerPage = session.formats.intLinesPerPage10Cpi},
                                      progress);
    }
    ui::beep();
    ui::msgBox(
        countOf(result.printed, QStringLiteral("key ratio setup"), QStringLiteral("key ratio setups")) +
            QStringLiteral(" will be printed."),
        ui::Buttons::OK, ui::Icon::Information, QStringLiteral("Printing Complete"));
    shell::ShowReportText(windowCaption, QStringLiteral("Key Ratio Setup Listing"));
}

void frmKeyRatioPrint::cmdExit_Click()
{
    try {
        Unload();
    } catch (const RuntimeError&) {
    }
}

} // namespace vesk::reports
