// The Key Ratios Setup Window's key ratio: its records read in the remembered order, the row shown with
// its report class, the six sets' states, their markers set by the user's boxes, the completeness
// status, and the group selection window opened on a set.

#include <QCheckBox>
#include <QColor>
#include <QLabel>

#include "finders/OptionWindow.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/RuntimeError.h"
#include "platform/ui/DataControl.h"
#include "platform/ui/TextBox.h"
#include "platform/ui/TextColour.h"
#include "reports/core/KeyRatios.h"
#include "reports/keyratios/frmKeyRatioSetup.h"
#include "shell/core/Session.h"

namespace vesk::reports {

namespace {

constexpr int firstSet = int(KeyRatioSet::NumeratorStockClasses);
constexpr int lastSet = int(KeyRatioSet::DenominatorActivityTypes);
constexpr int lastMarker = int(KeyRatioSet::UseCostDenominator);
// The "By quantities" boxes are bound to the row: the data control stores them.
constexpr int firstBoundBox = 8;

const QString nameSettingSource = QStringLiteral("76.txt(0)");

// The order the name finder remembers: by name unless its sort is by number.
QString keyRatioOrder()
{
    db::Recordset& settings = shell::session().rsEntrySettings;
    if (!settings.isOpen())
        return QStringLiteral("[Name], [Number]");
    settings.findFirst(QStringLiteral("[Source] = '") + nameSettingSource + u'\'');
    const bool byNumber =
        !settings.noMatch() && settings.value(u"Pick List Sort").orIfNull(Value(0.0)).toDouble() != 0;
    return byNumber ? QStringLiteral("[Number]") : QStringLiteral("[Name], [Number]");
}

QString reportClassDescription(db::Database& company, const Value& reportClass)
{
    if (reportClass.isNull())
        return {};
    const db::Recordset found =
        company.openRecordset(QStringLiteral("SELECT [Description] FROM [Report Classes] WHERE [Name] = ?"),
                              db::RecordsetType::Snapshot, {reportClass});
    return found.eof() ? QString() : found.value(0).orIfNull(Value(QString())).toText();
}

} // namespace

void frmKeyRatioSetup::LoadKeyRatioRecords()
{
    // What the user typed into the row shown is stored before the records are read again.
    storePendingEntries();
    db::Database& company = shell::session().dbCompany;
    EnsureKeyRatioRow(company);
    datKeyRatios->setRecordSource(QStringLiteral("SELECT * FROM [Key Ratios] ORDER BY ") + keyRatioOrder());
    datKeyRatios->refresh();
    if (!tag().isEmpty()) {
        datKeyRatios->findFirst(QStringLiteral("[Number] = ") +
                                QString::number(lblReturnRecord->text().toInt()));
        setTag({});
    }
    datKeyRatios->repositioned();
}

void frmKeyRatioSetup::datKeyRatios_Reposition()
{
    ShowCurrentKeyRatio();
}

void frmKeyRatioSetup::ShowCurrentKeyRatio()
{
    const qint32 number = currentNumber();
    fraNumber->setText(number > 0 ? QString::number(number) : QString());
    m_shownClassDescription = number > 0
                                  ? reportClassDescription(shell::session().dbCompany,
                                                           datKeyRatios->recordset().value(u"Report Class"))
                                  : QString();
    txt(1)->setText(m_shownClassDescription);
    showEverySelectionState();
    ShowKeyRatioValidity();
}

void frmKeyRatioSetup::showEverySelectionState()
{
    for (int kind = firstSet; kind <= lastMarker; ++kind)
        ShowSelectionState(kind);
}

void frmKeyRatioSetup::ShowSelectionState(int kind)
{
    // Setting a box by code stores nothing: only the user's click runs the toggle.
    chk(kind)->setChecked(false);
    const qint32 number = currentNumber();
    if (number <= 0) {
        if (kind <= lastSet)
            lbl(kind)->clear();
        return;
    }
    db::Database& company = shell::session().dbCompany;
    if (kind > lastSet) {
        chk(kind)->setChecked(hasKeyRatioMarker(company, number, KeyRatioSet(kind)));
        return;
    }
    const KeyRatioSetState state = readKeyRatioSet(company, number, KeyRatioSet(kind));
    lbl(kind)->setText(state.caption());
    chk(kind)->setChecked(state.all);
}

void frmKeyRatioSetup::chk_Click(int index)
{
    ToggleSetMarker(index);
}

void frmKeyRatioSetup::ToggleSetMarker(int kind)
{
    if (kind >= firstBoundBox)
        return;
    const qint32 number = currentNumber();
    if (number <= 0)
        return;
    const bool on = chk(kind)->isChecked();
    setKeyRatioMarker(shell::session().dbCompany, number, KeyRatioSet(kind), on);
    if (on && kind <= lastSet)
        lbl(kind)->setText(KeyRatioSetState{.all = true}.caption());
    else
        ShowSelectionState(kind);
    ShowKeyRatioValidity();
}

void frmKeyRatioSetup::ShowKeyRatioValidity()
{
    const qint32 number = currentNumber();
    if (number <= 0) {
        lbl(7)->clear();
        fraExplanation->clear();
        return;
    }
    const KeyRatioValidity validity = CheckKeyRatio(shell::session().dbCompany, number);
    lbl(7)->setText(validity.status);
    ui::setTextColour(lbl(7), validity.valid ? QColor(0, 128, 0) : QColor(255, 0, 0));
    // The explanation's lines end with a carriage return; a label breaks its lines at line feeds.
    QString explanation = validity.explanation;
    explanation.replace(u'\r', u'\n');
    fraExplanation->setText(explanation.trimmed());
}

void frmKeyRatioSetup::cmd_Click(int kind)
{
    const qint32 number = currentNumber();
    if (number <= 0)
        return;
    // The row is stored first: the group selection window's return reads the records again.
    storePendingEntries();
    const KeyRatioSet set = KeyRatioSet(kind);
    setTag(QStringLiteral("RangeEdit"));
    lblReturnRecord->setText(QString::number(number));
    OpenKeyRatioGroupWindow(keyRatioSetName(set, number), keyRatioSetSource(set), keyRatioSetFilter(set));
}

void frmKeyRatioSetup::OpenKeyRatioGroupWindow(const QString& setName, const QString& source,
                                               const QString& filter)
{
    finders::openSelectionWindow(setName, source, filter);
}

void frmKeyRatioSetup::focusName()
{
    if (txt(0)->hasFocus())
        txt_GotFocus(0);
    else
        txt(0)->setFocus();
}

} // namespace vesk::reports
