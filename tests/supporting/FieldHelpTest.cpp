// The help texts of the supporting tables window, looked up in the company's entry settings.

#include "supporting/core/FieldHelp.h"

#include "platform/db/Recordset.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;
using supporting::FindFieldHelp;

// Checks the lookup of a field's help text against rows the tests write into the sample company's
// Entry Settings. Rows go in through session.dbCompany, while the lookup searches the session's
// open recordset rsEntrySettings, so a requery has to come between a change and a lookup. The
// stored source is "35." and the field's name; the lookup is given the bare name.
class FieldHelpTest : public ShellTest {
protected:
    FieldHelpTest() { openSampleCompany(); }

    void setHelp(const QString& source, const Value& custom, const Value& standard)
    {
        // Clearing the source first leaves one row for it, whatever the sample company holds.
        session.dbCompany.execute(QStringLiteral("DELETE FROM [Entry Settings] WHERE [Source] = ?"),
                                  {Value(source)});
        session.dbCompany.execute(QStringLiteral("INSERT INTO [Entry Settings] ([Source], [Custom Message], "
                                                 "[Standard Message]) VALUES (?, ?, ?)"),
                                  {Value(source), custom, standard}, db::OnRowError::Fail);
        session.rsEntrySettings.requery();
    }
    // Counts in the table through a snapshot of its own, so the cursor the lookup left in
    // rsEntrySettings does not move.
    int rowsOf(const QString& source)
    {
        db::Recordset rows = session.dbCompany.openRecordset(
            QStringLiteral("SELECT COUNT(*) FROM [Entry Settings] WHERE [Source] = ?"),
            db::RecordsetType::Snapshot, {Value(source)});
        return rows.value(0).toLong();
    }
};

TEST_F(FieldHelpTest, JoinsTheCustomAndTheStandardText)
{
    // The two spaces belong to the custom text: null drops them, as in the first case, while an
    // empty text keeps them and the result begins with two spaces.
    const struct {
        const char* name;
        Value custom;
        Value standard;
        const char* shown;
    } cases[] = {
        {"cellUnitNamesName", Value::null(), Value("The unit's name."), "The unit's name."},
        {"cellUnitNamesAbbreviation", Value("Ours."), Value("Up to 4 letters."), "Ours.  Up to 4 letters."},
        {"cellAccountType", Value(""), Value("Debit or credit."), "  Debit or credit."},
        {"cellAccountNumber", Value("Ledger codes."), Value::null(), "Ledger codes.  "},
        {"cellPOSModule", Value::null(), Value::null(), ""},
    };
    // All five rows are written before the first lookup, so each search has to pick its row from
    // among the others.
    for (const auto& c : cases)
        setHelp(QStringLiteral("35.") + QString::fromLatin1(c.name), c.custom, c.standard);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FindFieldHelp(session.rsEntrySettings, QString::fromLatin1(c.name)),
                  QString::fromUtf8(c.shown));
        EXPECT_EQ(session.rsEntrySettings.value(u"Source").toText(),
                  QStringLiteral("35.") + QLatin1String(c.name))
            << "the cursor stays on the row found";
    }
}

// The search takes the first row whose source begins with the name, so a longer name's row found
// first answers for a shorter name.
TEST_F(FieldHelpTest, FindsTheFirstRowThatBeginsWithTheName)
{
    // With the exact row gone, only the longer name can match. No requery is needed here, as
    // setHelp does one.
    session.dbCompany.execute(
        QStringLiteral("DELETE FROM [Entry Settings] WHERE [Source] = '35.cellPOSType'"));
    setHelp(QStringLiteral("35.cellPOSTypeOld"), Value::null(), Value("The longer name's text."));
    EXPECT_EQ(FindFieldHelp(session.rsEntrySettings, QStringLiteral("cellPOSType")),
              QStringLiteral("The longer name's text."));
}

TEST_F(FieldHelpTest, AMissingRowGivesNoTextAndOnlyThePosReportClassCellsRowIsMade)
{
    setHelp(QStringLiteral("35.txtVendorCity"), Value::null(), Value("The city."));
    session.dbCompany.execute(QStringLiteral(
        "DELETE FROM [Entry Settings] WHERE [Source] IN ('35.txtVendorZip', '35.cellPOSReportClass')"));
    session.rsEntrySettings.requery();

    // A found row comes first, so the empty answer below also shows that the previous row's text
    // is not given again.
    ASSERT_EQ(FindFieldHelp(session.rsEntrySettings, QStringLiteral("txtVendorCity")),
              QStringLiteral("The city."));
    EXPECT_EQ(FindFieldHelp(session.rsEntrySettings, QStringLiteral("txtVendorZip")), QString());
    EXPECT_EQ(rowsOf(QStringLiteral("35.txtVendorZip")), 0);

    // Both lookups give no text, so only the row count tells a row made once from one made twice.
    for (int focus = 0; focus < 2; ++focus)
        EXPECT_EQ(FindFieldHelp(session.rsEntrySettings, QStringLiteral("cellPOSReportClass")), QString());
    EXPECT_EQ(rowsOf(QStringLiteral("35.cellPOSReportClass")), 1) << "made once, found the second time";
}

} // namespace
