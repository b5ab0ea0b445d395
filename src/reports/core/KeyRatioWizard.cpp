/*
 * Sets up an actual and an ideal cost ratio for each food or beverage report class, choosing the
 * stock and product classes of the same category. RunKeyRatioWizard asks first, opens the
 * transaction and reports the counts; AddWizardKeyRatios does the work through a Wizard object.
 * For each ratio, run() calls prepare() to create or reset the row, and its answer decides whether
 * the selection sets are then appended. The counts build up in m_result along the way.
 */
#include "reports/core/KeyRatioWizard.h"

#include <vector>

#include <QString>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/WordLists.h"
#include "platform/ui/core/Services.h"
#include "reports/core/KeyRatios.h"
#include "reports/core/RowFields.h"

namespace vesk::reports {

namespace {

const QString wizardTitle = QStringLiteral("Key Ratio Setup Wizard");

struct NamedClass {
    QString name;
    QString category;
};

// A catalogue's classes in name order, with their categories as stored.
std::vector<NamedClass> classesOf(db::Database& company, const QString& table)
{
    std::vector<NamedClass> classes;
    // The table name goes into the SQL text because a parameter can't stand for a table; callers
    // pass fixed names only.
    db::Recordset rows = company.openRecordset(
        QStringLiteral("SELECT [Name], [Category] FROM [%1] ORDER BY [Name]").arg(table),
        db::RecordsetType::Snapshot);
    for (; !rows.eof(); rows.moveNext())
        classes.push_back({textIn(rows, u"Name"), textIn(rows, u"Category")});
    return classes;
}

// Keeps the name order of the input. Without a match the list is empty, and append() then writes
// nothing for that set.
QStringList namesOfCategory(const std::vector<NamedClass>& classes, const QString& category)
{
    QStringList names;
    for (const NamedClass& c : classes)
        if (c.category == category)
            names << c.name;
    return names;
}

// Adds rows without looking for existing ones, so a reused number must have had its sets deleted
// first, as prepare() does.
void append(db::Database& company, KeyRatioSet set, qint32 number, const QStringList& selections)
{
    for (const QString& selection : selections)
        company.execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                        {Value(keyRatioSetName(set, number)), Value(selection)});
}

// Fill: the row is ready and its number is set, so the sets can be appended. Skip: leave this
// ratio and go on to the next. Stop: end the whole run.
enum class Handling { Fill, Skip, Stop };

// Holds a reference to the database, which must outlive the object. AddWizardKeyRatios uses one
// object per run, so the counts start afresh.
class Wizard {
public:
    explicit Wizard(db::Database& company) : m_company(company) {}

    // Makes or reinitialises the ratio of this name for the report class; the actual cost ratio also
    // clears its by-quantities flags.
    Handling prepare(const QString& name, const QString& reportClass, bool clearFlags, qint32& number)
    {
        // If several ratios share the name, the lowest number is the one reset and the others stay
        // untouched.
        db::Recordset found = m_company.openRecordset(
            QStringLiteral("SELECT [Number] FROM [Key Ratios] WHERE [Name] = ? ORDER BY [Number]"),
            db::RecordsetType::Snapshot, {Value(name)});
        if (found.eof()) {
            db::Recordset table =
                m_company.openRecordset(QStringLiteral("Key Ratios"), db::RecordsetType::Table);
            table.addNew();
            // Read before update() so that run() can file the selection sets under it.
            number = table.value(u"Number").toLong();
            table.setValue(u"Name", Value(name));
            table.setValue(u"Report Class", Value(reportClass));
            if (clearFlags) {
                table.setValue(u"Num Stk Class Select", Value(false));
                table.setValue(u"Den Stk Class Select", Value(false));
            }
            table.update();
            ++m_result.created;
            m_result.lastNumber = number;
            return Handling::Fill;
        }
        ui::beep();
        // The default button is No, so simply pressing Enter keeps the existing setup.
        const ui::Answer answer = ui::msgBox(
            u'\'' + name +
                QStringLiteral(
                    "' is already on file.  Click 'Yes' to reinitialize it, 'No' to leave it unchanged "
                    "or 'Cancel' to stop the setup wizard."),
            ui::Buttons::YesNoCancel, ui::Icon::Exclamation, wizardTitle, ui::DefaultButton::Second);
        if (answer == ui::Answer::Cancel)
            return Handling::Stop;
        // Everything except an explicit Yes leaves the ratio unchanged and uncounted.
        if (answer != ui::Answer::Yes)
            return Handling::Skip;
        number = wholeNumberIn(found, u"Number");
        // Columns not named here keep their stored values. Without clearFlags that includes the
        // two select flags.
        QString sql = QStringLiteral("UPDATE [Key Ratios] SET [Report Class] = ?");
        if (clearFlags)
            sql += QStringLiteral(", [Num Stk Class Select] = False, [Den Stk Class Select] = False");
        m_company.execute(sql + QStringLiteral(" WHERE [Number] = ?"), {Value(reportClass), Value(number)});
        // The old selections must go before run() appends new ones, or the ratio would hold both.
        DeleteKeyRatioSets(m_company, number);
        ++m_result.reinitialised;
        m_result.lastNumber = number;
        return Handling::Fill;
    }

    void run()
    {
        // Both lists are read once, ahead of the loop, and filtered again for each report class.
        const std::vector<NamedClass> stockClasses = classesOf(m_company, QStringLiteral("Stock Classes"));
        const std::vector<NamedClass> productClasses =
            classesOf(m_company, QStringLiteral("Product Classes"));
        for (const NamedClass& reportClass : classesOf(m_company, QStringLiteral("Report Classes"))) {
            // A report class with this name gets no ratios, whatever its category.
            if (reportClass.name == u"Not Set")
                continue;
            QString actualPrefix;
            QString idealPrefix;
            // Categories are matched exactly: "food" is no food.
            if (reportClass.category == u"Food") {
                // The prefix is part of the name prepare() searches for. Changing its text would
                // make a later run create new ratios beside the old ones instead of offering to
                // reset them.
                actualPrefix = QStringLiteral("Food Cost- Act.: ");
                idealPrefix = QStringLiteral("Food Cst- Ideal: ");
            } else if (reportClass.category == u"Beverage") {
                actualPrefix = QStringLiteral("Bev. Cost- Act.: ");
                idealPrefix = QStringLiteral("Bev. Cst- Ideal: ");
            } else {
                continue;
            }
            const QStringList stock = namesOfCategory(stockClasses, reportClass.category);
            const QStringList products = namesOfCategory(productClasses, reportClass.category);
            qint32 number = 0;
            // A Beverage class named "Wine" gives "Bev. Cost- Act.: Wine" here and "Bev. Cst-
            // Ideal: Wine" below.
            Handling handling = prepare(actualPrefix + reportClass.name, reportClass.name, true, number);
            // Stopping is an ordinary return: ratios finished earlier in the run remain, and
            // RunKeyRatioWizard still commits and counts them.
            if (handling == Handling::Stop)
                return;
            if (handling == Handling::Fill) {
                // The actual ratio sets stock classes with "US" activity over product classes with
                // "SS" and "SP" activity.
                append(m_company, KeyRatioSet::NumeratorStockClasses, number, stock);
                append(m_company, KeyRatioSet::DenominatorProductClasses, number, products);
                append(m_company, KeyRatioSet::NumeratorActivityTypes, number, {QStringLiteral("US")});
                append(m_company, KeyRatioSet::DenominatorActivityTypes, number,
                       {QStringLiteral("SS"), QStringLiteral("SP")});
            }
            // Asked separately from the actual ratio, so skipping one still offers the other. On
            // Fill, `number` is replaced by this ratio's own.
            handling = prepare(idealPrefix + reportClass.name, reportClass.name, false, number);
            if (handling == Handling::Stop)
                return;
            if (handling == Handling::Fill) {
                // Both sides use the same product classes and activity types; only the additional
                // useCostSelection entry sets the numerator apart.
                append(m_company, KeyRatioSet::NumeratorProductClasses, number, products);
                append(m_company, KeyRatioSet::DenominatorProductClasses, number, products);
                append(m_company, KeyRatioSet::NumeratorActivityTypes, number,
                       {useCostSelection.toString(), QStringLiteral("SS"), QStringLiteral("SP")});
                append(m_company, KeyRatioSet::DenominatorActivityTypes, number,
                       {QStringLiteral("SS"), QStringLiteral("SP")});
            }
        }
    }

    // lastNumber follows the latest ratio created or reset; skipped ones don't change it.
    KeyRatioWizardResult m_result;

private:
    db::Database& m_company;
};

} // namespace

KeyRatioWizardResult RunKeyRatioWizard(db::Database& company)
{
    ui::beep();
    if (ui::msgBox(
            QStringLiteral("This setup wizard creates sets of key ratio setups.  Click 'OK' to continue or "
                           "'Cancel' to exit this function."),
            ui::Buttons::OKCancel, ui::Icon::Exclamation, wizardTitle,
            ui::DefaultButton::Second) != ui::Answer::OK)
        return {};
    // The inner block ends the hourglass and the transaction before the closing message, so the
    // changes are already committed when the counts appear.
    KeyRatioWizardResult result;
    {
        ui::Hourglass hourglass;
        db::Transaction transaction(company);
        result = AddWizardKeyRatios(company);
        transaction.commit();
    }
    ui::beep();
    // Each verb follows its own count: 1 created and 0 reset read "was created" and "were
    // reinitialized".
    ui::msgBox(countOf(result.created, QStringLiteral("new key ratio setup"),
                       QStringLiteral("new key ratio setups")) +
                   (result.created == 1 ? QStringLiteral(" was created and ")
                                        : QStringLiteral(" were created and ")) +
                   QString::number(result.reinitialised) +
                   (result.reinitialised == 1 ? QStringLiteral(" was reinitialized.")
                                              : QStringLiteral(" were reinitialized.")),
               ui::Buttons::OK, ui::Icon::Information,
               QStringLiteral("New Key Ratio Setups Created Successfully"));
    return result;
}

// Opens no transaction of its own, so a caller wanting all or nothing must supply one. `started`
// is set before the run and so holds even when both counts stay at zero.
KeyRatioWizardResult AddWizardKeyRatios(db::Database& company)
{
    Wizard wizard(company);
    wizard.m_result.started = true;
    wizard.run();
    return wizard.m_result;
}

} // namespace vesk::reports
