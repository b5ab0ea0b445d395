/*
 * Runs the SQL behind the key ratio helpers and prepares the company that the fixtures work on.
 * KeyRatioRows holds a reference to the session's company database, and its helpers write to and
 * read from that one database. Both fixtures bind the reference first, then open the sample
 * company and empty its key ratios, so a test starts with none. The window fixture also sets the
 * number formats and registers the key ratio windows, and its destructor takes those registrations
 * back.
 */
#include "KeyRatioWindowFixture.h"

#include "platform/db/Recordset.h"
#include "reports/keyratios/KeyRatioWindows.h"
#include "shell/WindowOpener.h"
#include "shell/core/Session.h"

using namespace vesk;

namespace {

// Selection sets live in their own table and do not go away with the key ratios, so each group
// whose name begins with KeyRatios is deleted too.
void emptyKeyRatios(db::Database& company)
{
    company.execute(QStringLiteral("DELETE FROM [Key Ratios]"));
    company.execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] Like 'KeyRatios*'"));
}

} // namespace

// Binds the reference without touching the database, since the fixtures open the company later, in
// their constructor bodies.
KeyRatioRows::KeyRatioRows(db::Database& company) : m_company(company) {}

// The values are passed as parameters, so a name or class with an apostrophe needs no quoting.
void KeyRatioRows::addKeyRatio(qint32 number, const QString& name, const QString& reportClass,
                               const Value& notes)
{
    m_company.execute(
        QStringLiteral("INSERT INTO [Key Ratios] ([Number], [Name], [Report Class], [Notes]) VALUES "
                       "(?, ?, ?, ?)"),
        {Value(number), Value(name), Value(reportClass), notes});
}

// Writes one row for each selection and leaves rows already in the group alone, so a second call
// for the same group adds to it.
void KeyRatioRows::addSet(const QString& group, const QStringList& selections)
{
    for (const QString& selection : selections)
        m_company.execute(QStringLiteral("INSERT INTO [Selections] ([Group], [Selection]) VALUES (?, ?)"),
                          {Value(group), Value(selection)});
}

// Gives the first column of the first row. A query without rows and a row holding null both come
// back as null, so a caller cannot tell them apart.
Value KeyRatioRows::value(const QString& sql, const std::vector<Value>& parameters)
{
    db::Recordset rows = m_company.openRecordset(sql, db::RecordsetType::Snapshot, parameters);
    return rows.eof() ? Value::null() : rows.value(0);
}

// Collects the first column of every row in the order the query gives them; a null becomes an
// empty string, so the list keeps one entry per row.
QStringList KeyRatioRows::column(const QString& sql, const std::vector<Value>& parameters)
{
    QStringList texts;
    db::Recordset rows = m_company.openRecordset(sql, db::RecordsetType::Snapshot, parameters);
    for (; !rows.eof(); rows.moveNext())
        texts << (rows.value(0).isNull() ? QString() : rows.value(0).toText());
    return texts;
}

KeyRatioTest::KeyRatioTest() : KeyRatioRows(session.dbCompany)
{
    // The company has to be open before its tables can be emptied.
    openSampleCompany();
    emptyKeyRatios(company());
}

KeyRatioWindowTest::KeyRatioWindowTest() : KeyRatioRows(session.dbCompany)
{
    openSampleCompany();
    // The company's page lengths, as the start-up reads them: 66 lines a page at 10 characters an inch.
    shell::SetNumberFormats(session.formats, 1, 1, 1, 9, 9, Value(0));
    emptyKeyRatios(company());
    reports::registerKeyRatioWindows();
}

// Captions and form names are registered separately, so each kind is taken back by its own call
// and none is left for a later test in the same process.
KeyRatioWindowTest::~KeyRatioWindowTest()
{
    for (const char* caption : {"Print Key Ratio Setups", "New Key Ratio Setup Options"})
        shell::unregisterWindow(QString::fromLatin1(caption));
    for (const char* form : {"frmKeyRatioPrint", "frmKeyRatioNewSetups"})
        shell::unregisterForm(QString::fromLatin1(form));
}
