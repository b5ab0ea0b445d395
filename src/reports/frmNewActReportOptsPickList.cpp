// New Activity Report Setup Options' pick list: the companies of the system database beside the company
// box, the setups of the chosen company beside the setup box; the boxes find in it as the user types,
// and a row chosen is stored.

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

#include "finders/CriteriaQuoting.h"
#include "finders/FinderPanel.h"
#include "finders/OptionPickLists.h"
#include "finders/PickListColumns.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/DataGrid.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/core/Services.h"
#include "reports/frmNewActReportOpts.h"
#include "shell/core/CompanyDatabase.h"
#include "shell/core/Session.h"

namespace vesk::reports {

namespace {

const QString companiesContext = QStringLiteral("User's Companies");
const QString setupsContext = QStringLiteral("Import Report Name");
const QString companyFile = QStringLiteral("vesk.mdb");
constexpr int pickListNormalWidth = 1815;

// The field each box finds by, and the pick list that serves it.
QString searchField(int box)
{
    return box == 0 ? QStringLiteral("[Company Name]") : QStringLiteral("[Setup]");
}

} // namespace

QWidget* frmNewActReportOpts::buildPickList()
{
    finder = new finders::FinderPanel(this);
    finder->setObjectName(QStringLiteral("fraPickListGrid"));
    finders::makeOptionPickList(*finder, cmdPickListInsert, cmdPickListSize);
    // The two import boxes are the finders of this pick list: it has no find box of its own.
    finder->lblPickListFind().hide();
    finder->txtPickListFind().hide();
    return finder;
}

std::optional<db::Database> frmNewActReportOpts::openImportSource() const
{
    QString folder = shell::dataFolder(shell::session().strAppPath, m_options.value(u"M2"));
    QString file = companyFile;
    QString result;
    shell::CheckPath(folder, file, result);
    if (result != u"No Error")
        return std::nullopt;
    // The other company's file is only read.
    db::OpenOptions readOnly;
    readOnly.readOnly = true;
    return db::Database::open(folder + file, readOnly);
}

void frmNewActReportOpts::txt_GotFocus(int index)
{
    m_optionBoxes->entered(*txt(index));
    ShowPickList();
    shell::session().strPickListContext = index == 0 ? companiesContext : setupsContext;
    ui::ComboBox& sorts = finder->cboPickListSort();
    sorts.clear();
    sorts.addItem(index == 0 ? QStringLiteral("Company Name") : QStringLiteral("Name/Number"));
    sorts.setListIndex(0);
}

void frmNewActReportOpts::cboPickListSort_Click()
{
    const QString& context = shell::session().strPickListContext;
    ui::DataControl& rows = finder->datPickList();
    QString criterion;
    if (context == companiesContext) {
        finder->lblPickListSort().setText(QStringLiteral("Company Name S&ort"));
        rows.setDatabase(db::Database::open(shell::session().strSystemDbFile));
        rows.setRecordSource(QStringLiteral("SELECT * FROM [User's Companies] ORDER BY [Company Name]"));
        rows.refresh();
        finders::addLayoutColumn(*finder, 1, {"Company Name", "Company Name", 35});
        finders::addLayoutColumn(*finder, 2, {"Record #", "Number", 10}, "R");
        criterion = QStringLiteral("[Company Name] Like ") + finders::QuoteSQLLike(txt(0)->text());
    } else if (context == setupsContext) {
        std::optional<db::Database> source;
        try {
            source = openImportSource();
        } catch (const RuntimeError&) {
            // A file that is no company database lists nothing, as a missing one.
        }
        if (!source) {
            HidePickList();
            return;
        }
        dbSetupSource = *source;
        rows.setDatabase(dbSetupSource);
        rows.setRecordSource(
            QStringLiteral("SELECT * FROM [Activity Report Setups] WHERE [Activity Report Setups].Type = "
                           "'Activity' ORDER BY Setup, Number"));
        rows.refresh();
        finders::addLayoutColumn(*finder, 1, {"Setup Name", "Setup", 50});
        finders::addLayoutColumn(*finder, 2, {"Number", "Number", 5});
        finders::addLayoutColumn(*finder, 3, {"Class", "M1", 15});
        criterion = QStringLiteral("[Number] = ") + QString::number(qint32(m_options.number(u"N13")));
    } else {
        return;
    }
    ShowPickList();
    finders::widenForWholeColumns(*this, *finder);
    // The list stands on the row the box names, where there is one.
    try {
        rows.recordset().findFirst(criterion);
        rows.repositioned();
    } catch (const RuntimeError&) {
    }
}

// Typing into an import box finds the first row its text begins; a text no row begins beeps.
void frmNewActReportOpts::txt_KeyUp(int index)
{
    const QString text = txt(index)->text();
    const QString& context = shell::session().strPickListContext;
    db::Recordset& rows = finder->datPickList().recordset();
    // A list that could not be built for the box (the company's file is not there) finds nothing.
    if (text.isEmpty() || !m_pickListShown || context != (index == 0 ? companiesContext : setupsContext) ||
        !rows.isOpen() || !rows.hasField(index == 0 ? u"Company Name" : u"Setup"))
        return;
    rows.findFirst(searchField(index) + QStringLiteral(" Like ") + finders::QuoteSQLLike(text));
    if (rows.noMatch())
        ui::beep();
    finder->datPickList().repositioned();
}

void frmNewActReportOpts::grdPickList_DblClick()
{
    const QString& context = shell::session().strPickListContext;
    db::Recordset& row = finder->datPickList().recordset();
    if (!m_pickListShown || !row.isOpen() || row.bof() || row.eof())
        return;
    if (context == companiesContext && row.hasField(u"Company Name")) {
        const QString company = row.value(u"Company Name").orIfNull(Value(QString())).toText();
        txt(0)->setText(company);
        m_optionBoxes->chosen(*txt(0));
        m_options.store(u"M1", Value(company));
        m_options.store(u"M2", row.value(u"Data Path").isNull() ? Value(QString()) : row.value(u"Data Path"));
        // The setup chosen belonged to the company before.
        m_options.store(u"M3", Value(QString()));
        m_options.store(u"N13", Value(0.0));
        txt(1)->clear();
        txt(1)->setVisible(true);
    } else if (context == setupsContext && row.hasField(u"Setup")) {
        const QString setup = row.value(u"Setup").orIfNull(Value(QString())).toText();
        txt(1)->setText(setup);
        m_optionBoxes->chosen(*txt(1));
        m_options.store(u"M3", Value(setup));
        m_options.store(u"N13", Value(double(row.value(u"Number").toLong())));
    } else {
        return;
    }
    m_pickListWide = false;
}

void frmNewActReportOpts::cmdPickListSize_Click()
{
    m_pickListWide = !m_pickListWide;
}

void frmNewActReportOpts::ShowPickList()
{
    m_pickListShown = true;
    m_pickListWide = false;
}

void frmNewActReportOpts::HidePickList()
{
    m_pickListShown = false;
    m_pickListWide = false;
}

void frmNewActReportOpts::updateControls()
{
    finders::showOptionPickList(*finder, *cmdPickListInsert, *cmdPickListSize, m_pickListShown);
    // The wide pick list lies over the options, in their place, beside the import box it serves.
    const bool wide = m_pickListShown && m_pickListWide;
    for (QWidget* panel : m_coveredByWidePickList)
        panel->setVisible(!wide);
    if (auto* layout = qobject_cast<QBoxLayout*>(this->layout())) {
        layout->setStretchFactor(fraOptions, wide ? 0 : 1);
        layout->setStretchFactor(finder, wide ? 1 : 0);
    }
    finders::sizeOptionPickList(*finder, wide, pickListNormalWidth + intPickListWidthBase);
}

} // namespace vesk::reports
