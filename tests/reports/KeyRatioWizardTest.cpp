// The key ratio setup wizard on a company of its own report, stock and product classes: the ratios it
// makes with their sets, its answers to ratios on file, and its counts.

#include "reports/core/KeyRatioWizard.h"

#include <gtest/gtest.h>

#include "reports/ReportsFixture.h"
#include "reports/core/KeyRatios.h"

namespace {

using namespace vesk;
using namespace vesk::reports;

// Runs RunKeyRatioWizard on classes whose categories the constructor has set, then checks the
// ratios, their sets, the messages and the returned counts. The wizard's questions are answered
// from a queue that must be filled before the run, in the order asked: the start question, one
// question for each ratio it finds on file, and the closing message. The second test is a chain:
// each run meets the ratios left by the run before, so its steps cannot be reordered.
class KeyRatioWizardTest : public ReportsTest {
protected:
    KeyRatioWizardTest()
    {
        // The sample's own classes take part in no category, but its "Not Set" classes do.
        for (const char* table : {"Report Classes", "Stock Classes", "Product Classes"})
            company().execute(
                QStringLiteral("UPDATE [%1] SET [Category] = 'N/A'").arg(QString::fromLatin1(table)));
        // "Not Set" is Food among the stock classes but Beverage among the product classes. It
        // must therefore turn up in the food ratio's NSC set and the bar ratio's DPC set and in no
        // other, which shows that each table's category is read separately.
        company().execute(
            QStringLiteral("UPDATE [Stock Classes] SET [Category] = 'Food' WHERE [Name] = 'Not Set'"));
        company().execute(
            QStringLiteral("UPDATE [Product Classes] SET [Category] = 'Beverage' WHERE [Name] = 'Not Set'"));
        // A ratio left on file under one of the wizard's names would raise a question of its own
        // and shift the queued answers.
        company().execute(QStringLiteral("DELETE FROM [Key Ratios]"));
        company().execute(QStringLiteral("DELETE FROM [Selections] WHERE [Group] Like 'KeyRatios*'"));
        add("Report Classes", "DINING", "Food");
        add("Report Classes", "dining2", "food"); // not "Food": no ratios
        add("Report Classes", "BAR", "Beverage");
        add("Report Classes", "PAPER", "N/A");
        add("Stock Classes", "KMeat", "Food");
        add("Stock Classes", "KBeer", "Beverage");
        add("Product Classes", "KEntree", "Food");
        add("Product Classes", "KDraft", "Beverage");
    }
    void add(const char* table, const char* name, const char* category)
    {
        // The name also serves as the description; only the category decides what the wizard does
        // with the class.
        company().execute(
            QStringLiteral("INSERT INTO [%1] ([Name], [Description], [Category]) VALUES (?, ?, ?)")
                .arg(QString::fromLatin1(table)),
            {Value(QString::fromLatin1(name)), Value(QString::fromLatin1(name)),
             Value(QString::fromLatin1(category))});
    }
    qint32 numberOf(const QString& name)
    {
        // The lookup is by name because the tests do not fix the numbers the wizard gives out.
        return value(QStringLiteral("SELECT [Number] FROM [Key Ratios] WHERE [Name] = ?"), {Value(name)})
            .toLong();
    }
    // The ratio's sets as "code: selections" in set name order.
    QStringList setsOf(const QString& name)
    {
        QStringList result;
        // The leading blank keeps number 2 from matching a group that ends in " 12".
        const QString suffix = QStringLiteral(" %1").arg(numberOf(name));
        // Only the part before the first colon is compared, so digits at the end of a selection
        // cannot match. "KeyRatios" is 9 characters long, so mid(9, 3) takes the code:
        // "KeyRatiosNSC 3: KMeat" becomes "NSC: KMeat".
        for (const QString& set : sets(QStringLiteral("KeyRatios")))
            if (set.section(u':', 0, 0).endsWith(suffix))
                result << set.mid(9, 3) + set.mid(set.indexOf(u':'));
        return result;
    }
    QString lastMessage() const { return ui.messages().empty() ? QString() : ui.messages().back().text; }
};

TEST_F(KeyRatioWizardTest, MakesTheActualAndIdealRatiosOfEachFoodAndBeverageClass)
{
    // Nothing is on file, so two answers are enough: one for the start question and one for the
    // closing message.
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    const KeyRatioWizardResult result = RunKeyRatioWizard(company());
    // Two classes, DINING and BAR, with two ratios each; "dining2" and PAPER add none.
    EXPECT_EQ(result.created, 4);
    EXPECT_EQ(lastMessage(), u"4 new key ratio setups were created and 0 were reinitialized.");
    EXPECT_EQ(
        column(QStringLiteral("SELECT [Name] & '|' & [Report Class] FROM [Key Ratios] ORDER BY [Number]")),
        (QStringList{"Bev. Cost- Act.: BAR|BAR", "Bev. Cst- Ideal: BAR|BAR", "Food Cost- Act.: DINING|DINING",
                     "Food Cst- Ideal: DINING|DINING"}));
    // The actual ratio sets type US of the food stock classes against types SP and SS of the food
    // product classes.
    EXPECT_EQ(setsOf(QStringLiteral("Food Cost- Act.: DINING")),
              (QStringList{"DAT: SP SS", "DPC: KEntree", "NAT: US", "NSC: KMeat Not Set"}));
    // The ideal ratio has the same product classes and the same types on both sides and no stock
    // classes; the ~USECOST marker in NAT is all that tells its numerator from its denominator.
    EXPECT_EQ(setsOf(QStringLiteral("Food Cst- Ideal: DINING")),
              (QStringList{"DAT: SP SS", "DPC: KEntree", "NAT: ~USECOST SP SS", "NPC: KEntree"}));
    EXPECT_EQ(setsOf(QStringLiteral("Bev. Cost- Act.: BAR")),
              (QStringList{"DAT: SP SS", "DPC: KDraft Not Set", "NAT: US", "NSC: KBeer"}));
    // The last number is that of the ratio made last, the final one in the list above.
    EXPECT_EQ(result.lastNumber, numberOf(QStringLiteral("Food Cst- Ideal: DINING")));
    EXPECT_TRUE(CheckKeyRatio(company(), numberOf(QStringLiteral("Food Cost- Act.: DINING"))).valid);
}

TEST_F(KeyRatioWizardTest, RatiosOnFileAreReinitialisedLeftAloneOrEndTheRunAsAnswered)
{
    ui.answerMessage(ui::Answer::OK);
    ui.answerMessage(ui::Answer::OK);
    RunKeyRatioWizard(company());
    const qint32 actual = numberOf(QStringLiteral("Food Cost- Act.: DINING"));
    // These changes, with the extra set below, are traces by which a later run shows whether it
    // touched the ratio: a skipped ratio keeps them all, a reinitialised one only its notes.
    company().execute(
        QStringLiteral("UPDATE [Key Ratios] SET [Notes] = 'kept', [Num Stk Class Select] = True WHERE "
                       "[Number] = ?"),
        {Value(actual)});
    // The wizard gives an actual ratio no DSC set, so the ratio now has five sets instead of four.
    addSet(keyRatioSetName(KeyRatioSet::DenominatorStockClasses, actual), {QStringLiteral("KMeat")});

    struct Case {
        const char* name;
        std::vector<ui::Answer> answers; // start, then each ratio on file in order
        const char* closing;             // empty: no closing message, only the start question
    };
    const Case cases[] = {
        {"cancel at the start", {ui::Answer::Cancel}, ""},
        {"no to everything",
         {ui::Answer::OK, ui::Answer::No, ui::Answer::No, ui::Answer::No, ui::Answer::No, ui::Answer::OK},
         "0 new key ratio setups were created and 0 were reinitialized."},
        {"cancel at the first",
         {ui::Answer::OK, ui::Answer::Cancel, ui::Answer::OK},
         "0 new key ratio setups were created and 0 were reinitialized."},
    };
    for (const Case& c : cases) {
        // Messages of the run before must go, since both the last message and the message count
        // are checked for this run alone.
        ui.clearCalls();
        for (const ui::Answer answer : c.answers)
            ui.answerMessage(answer);
        const KeyRatioWizardResult result = RunKeyRatioWizard(company());
        // Cancel at the start ends the run after one message. Cancel at a ratio on file still
        // leads to the closing message, which is why that case queues a final OK.
        if (*c.closing)
            EXPECT_EQ(lastMessage(), QString::fromLatin1(c.closing)) << c.name;
        else
            EXPECT_EQ(ui.messages().size(), 1u) << c.name;
        EXPECT_EQ(result.created + result.reinitialised, 0) << c.name;
        // Four sets of the wizard's and the added DSC set: still five, so nothing was rewritten.
        EXPECT_EQ(setsOf(QStringLiteral("Food Cost- Act.: DINING")).size(), 5) << c.name;
    }

    // Yes to the food actual ratio (BAR's two come first: No), No to the food ideal ratio.
    ui.clearCalls();
    for (const ui::Answer answer :
         {ui::Answer::OK, ui::Answer::No, ui::Answer::No, ui::Answer::Yes, ui::Answer::No, ui::Answer::OK})
        ui.answerMessage(answer);
    const KeyRatioWizardResult result = RunKeyRatioWizard(company());
    EXPECT_EQ(result.reinitialised, 1);
    // A reinitialised ratio also counts as the last number, and the No given to the ratio after it
    // does not replace it.
    EXPECT_EQ(result.lastNumber, actual);
    // Each count has its own verb: "1 was" beside "0 were".
    EXPECT_EQ(lastMessage(), u"0 new key ratio setups were created and 1 was reinitialized.");
    // Message 0 is the start question, so index 1 is the first ratio on file.
    EXPECT_EQ(ui.messages()[1].text,
              u"'Bev. Cost- Act.: BAR' is already on file.  Click 'Yes' to reinitialize it, "
              u"'No' to leave it unchanged or 'Cancel' to stop the setup wizard.");
    // The DSC set is gone: reinitialising clears sets the wizard does not itself fill.
    EXPECT_EQ(setsOf(QStringLiteral("Food Cost- Act.: DINING")),
              (QStringList{"DAT: SP SS", "DPC: KEntree", "NAT: US", "NSC: KMeat Not Set"}));
    EXPECT_EQ(value(QStringLiteral("SELECT [Notes] FROM [Key Ratios] WHERE [Number] = ?"), {Value(actual)})
                  .toText(),
              u"kept");
    // The flag set by hand is back to False, while the notes above were kept.
    EXPECT_FALSE(value(QStringLiteral("SELECT [Num Stk Class Select] FROM [Key Ratios] WHERE [Number] = ?"),
                       {Value(actual)})
                     .toBool());

    // One ratio gone: it alone is made again, the others left as they are.
    company().execute(QStringLiteral("DELETE FROM [Key Ratios] WHERE [Name] = 'Food Cst- Ideal: DINING'"));
    ui.clearCalls();
    // Three ratios are left on file, so three No answers stand between the start and the closing
    // message; a fourth would be one too many.
    for (const ui::Answer answer :
         {ui::Answer::OK, ui::Answer::No, ui::Answer::No, ui::Answer::No, ui::Answer::OK})
        ui.answerMessage(answer);
    EXPECT_EQ(RunKeyRatioWizard(company()).created, 1);
    EXPECT_EQ(lastMessage(), u"1 new key ratio setup was created and 0 were reinitialized.");
}

} // namespace
