#pragma once

#include <map>
#include <vector>

#include "PostingFixture.h"

// A test company with what posting computes from besides the lists: recipes, item groups, flagged
// time periods and key ratios, and the company's state as the posting properties compare it.
class PostingHistoryTest : public PostingTest {
protected:
    struct RecipeLineRow {
        qint32 ingredient = 0;
        double weight = 0; // the line's LCD quantities by measure
        double volume = 0;
        double unit = 0;
        vesk::Value status = vesk::Value::null(); // `Local Active Status`
    };
    void addRecipe(qint32 recipe, const std::vector<RecipeLineRow>& lines);
    // Flour bought by the case of 32 ounces at 16.00, and a batch of dough that is 16 ounces of it, each
    // with the fields of `common` besides.
    struct FlourAndDough {
        qint32 flour = 0;
        qint32 dough = 0;
    };
    FlourAndDough addFlourAndDough(const Fields& common = {});
    void addGroup(qint32 group, qint32 proxy, const std::vector<qint32>& members);
    // A `Time Periods` row of the type, flagged by the letters of `flags` ("C" current, "P" prior, "Y"
    // year to date).
    void addPeriod(const QString& name, const QString& type, const vesk::DateTime& beginning,
                   const vesk::DateTime& ending, const char* flags);
    // The periods of monthly items in March 2012: March current, February prior, 2012 the year to date.
    void addMarchPeriods();
    // A key ratio with its selection sets by code ("NSC", "NAT" ...).
    void addKeyRatio(qint32 number, const QString& reportClass, const std::map<QString, QStringList>& sets);

    vesk::posting::ListPostingResult unpost(const ListRef& list);
    // Marks the lines changed since posting (as the list window does), the header too.
    void markChanged(const ListRef& list, const std::vector<double>& lineNumbers);

    vesk::Value statsField(qint32 item, const QString& field);
    std::vector<vesk::posting::ActivityRecord> keyRatioRecords();

    // What posting keeps of a company that the properties compare: every activity record (ordered by
    // item, time, line and type), and every item's period totals (the current ones of `Items` and the
    // totals of `Item Stats`, a missing row as zeros). History fields and item costs are left out: they
    // follow the order of posting by design.
    struct State {
        std::vector<ActivityRow> activity;
        std::map<qint32, std::map<QString, double>> totals;
    };
    State state();
    // Money compares exactly unless a tolerance is given.
    void expectSameState(const State& expected, const State& actual, double moneyTolerance = 0);

    // Keeps a copy of the company file as it stands, and puts it back: the same company posted again
    // another way.
    void keepCompany();
    void restoreCompany();
};
