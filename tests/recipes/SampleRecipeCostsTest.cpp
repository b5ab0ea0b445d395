// The sample company's recipes cost what their ingredients cost: the costs its first run stores, and
// the costs a recosting of the whole file gives, are those of tests/recipes/sample-recipe-costs.txt
// (one line per recipe item: "stored" or "recosted", its number, its name and its six costs to six
// decimals), from the ingredients' costs net of discount and at their yield that the history's
// receipts leave. The first run's postings give the for-stock batches average costs of their own,
// which a recosting replaces by the recipe's.

#include <QFile>
#include <QStringList>

#include "platform/db/Database.h"
#include "platform/db/Recordset.h"
#include "platform/runtime/Progress.h"
#include "recipes/core/RecipeCosting.h"
#include "shell/core/Session.h"
#include "support/CompanyFixture.h"

namespace {

using namespace vesk;

QStringList recipeCosts(db::Database& company)
{
    QStringList lines;
    db::Recordset items = company.openRecordset(
        QStringLiteral("SELECT * FROM Items WHERE [New File Type] >= 2 AND [New File Type] <= 4 "
                       "ORDER BY [Record Number]"),
        db::RecordsetType::Snapshot);
    for (; !items.eof(); items.moveNext()) {
        QStringList fields{items.value(u"Record Number").toText(), items.value(u"Item Name").toText()};
        for (const char16_t* cost : {u"Pur Unit Cost", u"Pur Unit Cost Prd", u"Pur Unit Cost Ppt",
                                     u"Ing LCD Cost", u"Ing LCD Prd Cost", u"Ing LCD Ppt Cost"})
            fields << QString::number(items.value(cost).toDouble(), 'f', 6);
        lines << fields.join(u'|');
    }
    return lines;
}

QStringList expectedCosts(const QString& when)
{
    QFile file(QStringLiteral(VESK_TESTS_DIR "/recipes/sample-recipe-costs.txt"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text));
    QStringList costs;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts))
        if (line.section(u'|', 0, 0) == when)
            costs << line.section(u'|', 1);
    return costs;
}

void expectSameCosts(const QStringList& actual, const QStringList& expected)
{
    EXPECT_EQ(actual.size(), expected.size());
    for (qsizetype i = 0; i < actual.size(); ++i)
        EXPECT_EQ(actual[i].toStdString(), expected.value(i).toStdString()) << "recipe line " << i + 1;
}

class SampleRecipeCosts : public ShellTest {
protected:
    SampleRecipeCosts() : ShellTest(SampleCompany::AsFirstRunMakesIt) {}
};

TEST_F(SampleRecipeCosts, FirstRunAndRecostingKeepTheRecipesCosts)
{
    openSampleCompany();
    db::Database& company = session.dbCompany;
    {
        SCOPED_TRACE("as the first run stores them");
        expectSameCosts(recipeCosts(company), expectedCosts(QStringLiteral("stored")));
    }
    SilentProgress progress;
    const recipes::RecipeCostingResult result = recipes::CostAllRecipes(company, progress);
    EXPECT_EQ(result.outcome, ProcessOutcome::Done);
    EXPECT_TRUE(result.problems.empty());
    {
        SCOPED_TRACE("recosted");
        expectSameCosts(recipeCosts(company), expectedCosts(QStringLiteral("recosted")));
    }
}

} // namespace
