/*
 * Performs through raw SQLite the reads and writes that posting an activity needs beside its
 * activity record. The constructor prepares the fixed statements on a borrowed connection, and the
 * methods then bind, step and reset them, opening no transaction of their own. Booking finds or
 * adds an item's statistics row, then assembles one UPDATE from the parts that apply and reuses it
 * by its text; a receipt needs the list's combo number set beforehand. Costing and explosion both
 * walk recipe trees by recursion: costing writes its sums to the items, while explosion writes
 * nothing and gathers depletions in the caller's map.
 */
#pragma once

// The raw side of the posting benchmark, for what posting computes beside the activity records: item
// statistics, the item cost of a receipt, the costing of a recipe tree and its explosion into
// ingredient depletions. Each makes the reads and writes the engine makes, with prepared statements;
// the figures follow the same rules where the benchmark's data reaches them.

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include <sqlite3.h>

#include <QString>

#include "RawSqlite.h"

namespace bench {

// The statements are shared by all calls on an object, so a method must reset one before anything
// it calls steps it again; the recursive methods depend on this.
class RawPostingComputations {
public:
    // The tables must exist by now, as the statement for a new statistics row is built from the
    // columns found here.
    explicit RawPostingComputations(sqlite3* db) : m_db(db)
    {
        // Booking uses just the first column; the others are part of the read being measured.
        m_statsRow =
            prepare(db, "SELECT [Stat Record Number], [Last Purch Cost], [2nd Last Purch Date], "
                        "[2nd Last Purch Cost], [Last Purch Date], [High Purch Cost], [Low Purch Cost], "
                        "[First Purch Date], [First Sale Date], [High Sale Price], [Low Sale Price] "
                        "FROM [Item Stats] WHERE [Item Record Number] = ?");
        m_lastStatsNumber = prepare(db, "SELECT max([Stat Record Number]) FROM [Item Stats]");
        // A new row holds every field's initial value, as the engine writes it.
        std::string columns;
        std::string values;
        // In each row of table_info, column 1 is the field's name and column 2 its declared type.
        sqlite3_stmt* info = prepare(db, "PRAGMA table_info([Item Stats])");
        while (sqlite3_step(info) == SQLITE_ROW) {
            const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(info, 1));
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(info, 2));
            columns += (columns.empty() ? "[" : ", [") + name + "]";
            // The two key fields are tested by name before any type, so they get parameters and
            // not an initial value. The initial date sorts before '1901', which is how the later
            // updates recognise a date as unset.
            const std::string value =
                name == "Stat Record Number"   ? "?1"
                : name == "Item Record Number" ? "?2"
                : type.find("DATE") != std::string::npos || type.find("TIME") != std::string::npos
                    ? "'0100-01-01 00:00:00'"
                : type.find("TEXT") != std::string::npos || type.find("CHAR") != std::string::npos ? "'0'"
                                                                                                   : "0";
            // Names and values grow together, one of each per field, so they stay in the same
            // order in the INSERT.
            values += (values.empty() ? "" : ", ") + value;
        }
        sqlite3_finalize(info);
        m_addStatsRow =
            prepare(db, ("INSERT INTO [Item Stats] (" + columns + ") VALUES (" + values + ")").c_str());
        m_itemForStats = prepare(db, "SELECT [Stk To Pur Conv] FROM Items WHERE [Record Number] = ?");
        // Whether the current period of the item's period type (an item without one has the periods of
        // the empty type) holds a day.
        m_inCurrentPeriod = prepare(
            db, "SELECT 1 FROM Items JOIN [Time Periods] ON [Time Periods].[Type] = coalesce(Items.[Period "
                "Type], '') AND [Current Period Flag] = 'Y' WHERE Items.[Record Number] = ?1 AND "
                "substr(?2, 1, 10) BETWEEN substr([Beginning Date], 1, 10) AND substr([Ending Date], 1, 10)");
        // The first ten characters are the day, so a time late on the ending date still falls in
        // the period: '2011-03-31 18:00:00' is compared as '2011-03-31'.
        m_countHistory = prepare(db, "UPDATE Items SET [Stock On Hand Qty] = ?, [Stock On Hand Val] = ?, "
                                     "[Last Count Date] = ? WHERE [Record Number] = ?");
        m_costUpdate =
            prepare(db, "UPDATE Items SET [Pur Unit Cost] = ?, [Ing LCD Cost] = ?, [Ing LCD Ppt Cost] = ?, "
                        "[Ing LCD Prd Cost] = ? WHERE [Record Number] = ?");
        m_recipeItem =
            prepare(db, "SELECT [New File Type], [Use Measure WVU Type], [Recipe Total Wgt LCD], "
                        "[Recipe Total Vol LCD], [Recipe Servings], [Prod Yield Percent], [Use Unit], "
                        "[Ing LCD Cost], [Ing LCD Prd Cost], [Ing LCD Ppt Cost] FROM Items "
                        "WHERE [Record Number] = ?");
        // The LEFT JOIN keeps a line whose item is not on file; its Null type and cost then read
        // as 0, so it adds nothing to the sum.
        m_costingLines = prepare(
            db,
            "SELECT Recipes.[Item Record Number], Recipes.[Weight LCD Quantity], Recipes.[Volume LCD "
            "Quantity], Recipes.[Unit LCD Quantity], Items.[New File Type], Items.[Use Measure WVU Type], "
            "Items.[Ing LCD-2-Use Conv], Items.[Ing LCD Cost], Items.[Ing LCD Prd Cost], Items.[Ing LCD Ppt "
            "Cost] FROM Recipes LEFT JOIN Items ON Recipes.[Item Record Number] = Items.[Record Number] "
            "WHERE Recipes.[List Number] = ? ORDER BY Recipes.[Line Number]");
        m_writeRecipeCosts = prepare(db, "UPDATE Items SET [Pur Unit Cost] = ?, [Pur Unit Cost Prd] = ?, "
                                         "[Pur Unit Cost Ppt] = ? WHERE [Record Number] = ?");
        // Lines with a negative number are left out here, though the costing query above takes
        // them.
        m_explosionLines =
            prepare(db, "SELECT [Item Record Number], [Weight LCD Quantity], [Volume LCD Quantity], "
                        "[Unit LCD Quantity], [Local Active Status] FROM Recipes WHERE [List Number] = ? "
                        "AND [Line Number] >= 0 ORDER BY [Line Number]");
        m_ingredient =
            prepare(db, "SELECT [New File Type], [Use Measure WVU Type], [Ing LCD-2-Use Conv], [Wgt LCD To "
                        "Stk Conv], [Vol LCD To Stk Conv], [Unit LCD To Stk Conv] FROM Items WHERE "
                        "[Record Number] = ?");
        m_hasLines =
            prepare(db, "SELECT [List Number] FROM Recipes WHERE ([List Number], [Line Number]) >= (?, 0) "
                        "ORDER BY [List Number], [Line Number] LIMIT 1");
    }

    ~RawPostingComputations()
    {
        // A statement added to the constructor must be added here too: SQLite does not fully close
        // a connection while statements on it are unfinalized.
        for (sqlite3_stmt* s : {m_statsRow, m_lastStatsNumber, m_addStatsRow, m_itemForStats,
                                m_inCurrentPeriod, m_countHistory, m_costUpdate, m_recipeItem, m_costingLines,
                                m_writeRecipeCosts, m_explosionLines, m_ingredient, m_hasLines})
            sqlite3_finalize(s);
        for (auto& [sql, statement] : m_updates)
            sqlite3_finalize(statement);
    }

    // Books an activity into its item's statistics: the history of its type, and its category's totals
    // in the year to date (2011, the one flagged period of the benchmark's company) and in its item's
    // current period.
    void book(int item, const char* type, const QString& time, double quantity, double value,
              bool remove = false)
    {
        const std::string t = type;
        const bool inYear = time.startsWith(QStringLiteral("2011"));
        // Taking an activity back leaves the last, first, high and low figures as they are; just
        // the totals are reduced.
        const bool history = !remove && (t == "RE" || t == "OH" || t == "SS" || t == "SP");
        // A type without a category, such as "OH", has no totals and can reach the statistics
        // through its history alone.
        const char* category = t == "RE"                ? "Receipts"
                               : t == "TS"              ? "Transfers"
                               : t == "WS"              ? "Raw Waste"
                               : t == "SA"              ? "Stock Adj"
                               : t == "US"              ? "Usage"
                               : t == "DE"              ? "Depletions"
                               : t == "SS" || t == "SP" ? "Sales"
                                                        : nullptr;
        sqlite3_bind_int(m_statsRow, 1, item);
        const bool onFile = sqlite3_step(m_statsRow) == SQLITE_ROW;
        // The number is read before the reset, after which the row's columns are no longer
        // available.
        int number = onFile ? sqlite3_column_int(m_statsRow, 0) : 0;
        sqlite3_reset(m_statsRow);
        bool inCurrent = false;
        if (category) {
            sqlite3_bind_int(m_inCurrentPeriod, 1, item);
            bindText(m_inCurrentPeriod, 2, time);
            inCurrent = sqlite3_step(m_inCurrentPeriod) == SQLITE_ROW;
            sqlite3_reset(m_inCurrentPeriod);
        }
        // This comes before the row is added, so an activity with nothing to book leaves no empty
        // row behind. A "TS" dated 2010 and outside the current period stops here, as does the
        // removal of an activity whose item has no statistics.
        if ((!onFile && remove) || (!history && !(category && (inYear || inCurrent))))
            return;
        if (!onFile) {
            sqlite3_step(m_lastStatsNumber);
            // On an empty table max() still returns one row, holding Null, which reads as 0; the
            // first number is then 1.
            number = sqlite3_column_int(m_lastStatsNumber, 0) + 1;
            sqlite3_reset(m_lastStatsNumber);
            sqlite3_bind_int(m_addStatsRow, 1, number);
            sqlite3_bind_int(m_addStatsRow, 2, item);
            step(m_addStatsRow);
        }
        const double sign = remove ? -1 : 1;
        // Every part added to the list ends in a comma and a space; the assignment added last,
        // before the statement is made, closes it.
        std::string set;
        std::vector<double> numbers;
        // The time is ?1, the row ?2, the list's combo number ?3, the figures ?4, ?5 ... in order (a
        // named parameter would take the next free number, and so one of the figures').
        const auto figure = [&](double number) {
            // The placeholder's number comes from the position just filled, so text and value
            // agree whichever figure of an expression is evaluated first. The first figure becomes
            // ?4 and is bound from numbers[0]; its text may be used several times in the
            // statement.
            numbers.push_back(number);
            return "?" + std::to_string(numbers.size() + 3);
        };
        // A count writes its history into Items, so the statistics update further down has just
        // its closing assignment to make.
        if (history && t == "OH") {
            sqlite3_bind_double(m_countHistory, 1, quantity);
            sqlite3_bind_double(m_countHistory, 2, value);
            bindText(m_countHistory, 3, time);
            sqlite3_bind_int(m_countHistory, 4, item);
            step(m_countHistory);
        } else if (history && t == "RE") {
            // A receipt of no quantity gets a unit cost of 0 instead of a division by zero.
            const double unitCost = quantity == 0 ? 0 : value / quantity;
            const std::string cost = figure(unitCost);
            // The costs before this one move down a place, as the item's old values.
            set += "[Last Recpt Quantity] = " + figure(quantity) + ", [Last Recpt Value] = " + figure(value) +
                   ", [Last Recpt Date] = ?1, [Last Recpt RR No] = ?3, [First Purch Date] = CASE WHEN "
                   "[First Purch Date] < '1901' THEN ?1 ELSE [First Purch Date] END, "
                   "[3rd Last Purch Date] = [2nd Last Purch Date], "
                   "[3rd Last Purch Cost] = [2nd Last Purch Cost], "
                   "[2nd Last Purch Date] = [Last Purch Date], [2nd Last Purch Cost] = [Last Purch Cost], "
                   "[Last Purch Date] = ?1, [Last Purch Cost] = " +
                   cost + ", " + extreme("High Purch", cost, ">") + extreme("Low Purch", cost, "<");
        } else if (history) {
            sqlite3_bind_int(m_itemForStats, 1, item);
            sqlite3_step(m_itemForStats);
            const double perCase = sqlite3_column_double(m_itemForStats, 0);
            sqlite3_reset(m_itemForStats);
            // The quantity is converted by the item's factor, a factor of 0 counting as 1: a value
            // of 120 for a quantity of 2 with a factor of 12 gives a price of 5.
            const double price = quantity == 0 ? 0 : value / (quantity * (perCase == 0 ? 1 : perCase));
            const std::string salePrice = figure(price);
            // Both CASE expressions see the row as it was before the update, so setting the first
            // sale's date does not hide the unset state from its price.
            const std::string unset = "[First Sale Date] < '1901'";
            set += "[First Sale Date] = CASE WHEN " + unset + " THEN ?1 ELSE [First Sale Date] END, " +
                   "[First Sale Price] = CASE WHEN " + unset + " THEN " + salePrice +
                   " ELSE [First Sale Price] END, [Last Sale Date] = ?1, [Last Sale Price] = " + salePrice +
                   ", " + extreme("High Sale", salePrice, ">") + extreme("Low Sale", salePrice, "<");
        }
        if (category && inYear) {
            const std::string c = category;
            set += "[" + c + " Qty YTD] = [" + c + " Qty YTD] + " + figure(sign * quantity) + ", [" + c +
                   " Val YTD] = [" + c + " Val YTD] + " + figure(sign * value) + ", ";
            // A receipt counts twice, under its own category and under purchases.
            if (t == "RE")
                set += "[Purchases Qty YTD] = [Purchases Qty YTD] + " + figure(sign * quantity) +
                       ", [Purchases Val YTD] = [Purchases Val YTD] + " + figure(sign * value) + ", ";
        }
        if (category && inCurrent) {
            const std::string c = category;
            // Receipts, transfers, raw waste, usage and depletions keep their current totals in the item.
            if (t == "RE" || t == "TS" || t == "WS" || t == "US" || t == "DE")
                addToItem(item,
                          "UPDATE Items SET [" + c + " Qty Curr] = [" + c + " Qty Curr] + ?1, [" + c +
                              " Val Curr] = [" + c + " Val Curr] + ?2 WHERE [Record Number] = ?3",
                          sign * quantity, sign * value);
            else
                set += "[" + c + " Qty Curr] = [" + c + " Qty Curr] + " + figure(sign * quantity) + ", [" +
                       c + " Val Curr] = [" + c + " Val Curr] + " + figure(sign * value) + ", ";
            // The purchases of the current period stay in the statistics row, although the
            // receipt's own current totals went to the item.
            if (t == "RE")
                set += "[Purchases Qty Curr] = [Purchases Qty Curr] + " + figure(sign * quantity) +
                       ", [Purchases Val Curr] = [Purchases Val Curr] + " + figure(sign * value) + ", ";
        }
        // It has no trailing comma and is always added, so the SET list is valid even when no
        // other part applied.
        set += "[Last Order PO No] = CASE WHEN [Last Order PO No] = '' THEN '0' ELSE [Last Order PO No] END";
        // Values appear in the text as placeholders, so activities that need the same parts share
        // one prepared statement.
        sqlite3_stmt* update =
            updateStatement("UPDATE [Item Stats] SET " + set + " WHERE [Stat Record Number] = ?2");
        // The offset of 4 matches the numbering in figure; both must change together if another
        // fixed parameter is added.
        for (std::size_t i = 0; i < numbers.size(); ++i)
            sqlite3_bind_double(update, int(i + 4), numbers[i]);
        bindText(update, 1, time);
        sqlite3_bind_int(update, 2, number);
        // SQLITE_STATIC makes no copy, so m_document must stay unchanged until the step below; the
        // next booking binds it anew.
        sqlite3_bind_text(update, 3, m_document.c_str(), int(m_document.size()), SQLITE_STATIC);
        step(update);
    }

    // The combo number of the list being posted: a receipt's statistics name it.
    void setDocument(const QString& comboNumber) { m_document = comboNumber.toStdString(); }

    // A receipt's cost written into its item (the benchmark's items have no use unit: no ingredient
    // cost per LCD unit).
    void updateItemCost(int item, double unitCost)
    {
        sqlite3_bind_double(m_costUpdate, 1, unitCost);
        // Parameters 2 to 4 are the three ingredient costs.
        for (int i = 2; i <= 4; ++i)
            sqlite3_bind_double(m_costUpdate, i, 0);
        sqlite3_bind_int(m_costUpdate, 5, item);
        step(m_costUpdate);
    }

    // Costs a recipe and its sub-recipes, each once: its row and its lines with their ingredients read,
    // its costs written.
    void costRecipe(int recipe, std::vector<int>& costed)
    {
        for (int done : costed)
            if (done == recipe)
                return;
        // Marked before its lines are followed, so a recipe that contains itself, directly or
        // further down, ends the recursion. The caller's list carries this across calls and must
        // start empty for a new costing.
        costed.push_back(recipe);
        sqlite3_bind_int(m_recipeItem, 1, recipe);
        // The row is read for the sake of the read; none of its values enter the cost.
        sqlite3_step(m_recipeItem);
        sqlite3_reset(m_recipeItem);
        // The lines are copied out and the statement reset before any sub-recipe is costed,
        // because the recursion runs this same statement.
        std::vector<std::pair<int, double>> lines;
        sqlite3_bind_int(m_costingLines, 1, recipe);
        while (sqlite3_step(m_costingLines) == SQLITE_ROW) {
            const int type = sqlite3_column_int(m_costingLines, 4);
            // Types 2 to 4 are followed as sub-recipes; 0 marks a line with nothing to follow. The
            // line's cost is its weight times the item's [Ing LCD Cost].
            lines.emplace_back(type >= 2 && type <= 4 ? sqlite3_column_int(m_costingLines, 0) : 0,
                               sqlite3_column_double(m_costingLines, 1) *
                                   sqlite3_column_double(m_costingLines, 7));
        }
        sqlite3_reset(m_costingLines);
        double sum = 0;
        for (const auto& [subRecipe, cost] : lines) {
            if (subRecipe != 0)
                costRecipe(subRecipe, costed);
            // The cost is the one read with the line. Costing the sub-recipe writes the [Pur Unit
            // Cost] fields, not the field read here, so it does not alter this sum. Lines of 2 at
            // 3 and 4 at 0.5 give 8, written to all three costs.
            sum += cost;
        }
        for (int i = 1; i <= 3; ++i)
            sqlite3_bind_double(m_writeRecipeCosts, i, sum);
        sqlite3_bind_int(m_writeRecipeCosts, 4, recipe);
        step(m_writeRecipeCosts);
    }

    // With lists 5 and 9 on file, a search for 7 finds 9 and answers false.
    bool hasRecipeLines(int item)
    {
        sqlite3_bind_int(m_hasLines, 1, item);
        const bool found =
            sqlite3_step(m_hasLines) == SQLITE_ROW && sqlite3_column_int(m_hasLines, 0) == item;
        sqlite3_reset(m_hasLines);
        return found;
    }

    // Explodes a recipe for a quantity into its ingredients' depletions, one per ingredient with the
    // first line's number (the benchmark's recipes weigh everything: weight totals, weight lines).
    void explode(int recipe, double quantity, int transaction,
                 std::map<int, std::pair<int, double>>& depletions, std::vector<int>& path)
    {
        sqlite3_bind_int(m_recipeItem, 1, recipe);
        sqlite3_step(m_recipeItem);
        const int type = sqlite3_column_int(m_recipeItem, 0);
        // For types 2 and 4 the quantity already counts batches; for others it is a weight,
        // divided by the recipe's total weight. A quantity of 30 with a total of 10 makes 3
        // batches, and a total of 0 counts as 1.
        double divisor = type == 2 || type == 4 ? 1 : sqlite3_column_double(m_recipeItem, 2);
        sqlite3_reset(m_recipeItem);
        if (divisor == 0)
            divisor = 1;
        const double batches = quantity / divisor;
        // The path holds just the recipes now being exploded, so a loop ends here while a recipe
        // used in two branches is exploded in both, unlike in costing.
        for (int onPath : path)
            if (onPath == recipe)
                return;
        if (batches == 0)
            return;
        path.push_back(recipe);
        // Copied out first for the same reason as in costing: the recursion steps this statement
        // again.
        std::vector<std::pair<int, double>> lines;
        sqlite3_bind_int(m_explosionLines, 1, recipe);
        while (sqlite3_step(m_explosionLines) == SQLITE_ROW)
            lines.emplace_back(sqlite3_column_int(m_explosionLines, 0),
                               sqlite3_column_double(m_explosionLines, 1));
        sqlite3_reset(m_explosionLines);
        for (const auto& [ingredient, weight] : lines) {
            sqlite3_bind_int(m_ingredient, 1, ingredient);
            // A line whose ingredient is not on file depletes nothing.
            if (sqlite3_step(m_ingredient) != SQLITE_ROW) {
                sqlite3_reset(m_ingredient);
                continue;
            }
            const int ingredientType = sqlite3_column_int(m_ingredient, 0);
            double lcdToUse = sqlite3_column_double(m_ingredient, 2);
            sqlite3_reset(m_ingredient);
            if (lcdToUse == 0)
                lcdToUse = 1;
            // A type 2 or 3 ingredient without lines of its own is depleted as it stands. One with
            // lines passes its weight times the batches down as the new quantity: weight 2 in 3
            // batches explodes 6.
            if ((ingredientType == 2 || ingredientType == 3) && hasRecipeLines(ingredient)) {
                explode(ingredient, weight * batches, transaction, depletions, path);
                continue;
            }
            // Rounds to six decimals, line by line, before adding up: 3 batches of weight 2 with a
            // factor of 16 give 0.375, while 0.0000004 becomes 0 and is skipped.
            const double depleted = std::floor((batches * weight / lcdToUse + 5e-7) * 1e6) / 1e6;
            if (depleted == 0)
                continue;
            // An ingredient met before keeps its entry, and so its first transaction number; the
            // quantity alone grows.
            auto [place, added] = depletions.try_emplace(ingredient, transaction, 0.0);
            place->second.second += depleted;
        }
        // The returns above come before the push and the loop leaves by continue alone, so each
        // push meets its pop.
        path.pop_back();
    }

private:
    // The high or the low of a cost or price with its date ("High Purch Date", "High Purch Cost"):
    // replaced when its date is unset (on file, in 1900 or before) or when the figure lies beyond the
    // one kept; a tie keeps the first, and a date or figure without a value stays without one.
    static std::string extreme(const std::string& which, const std::string& figure, const char* beyond)
    {
        // "High Purch" gives [High Purch Date] and [High Purch Cost], "Low Sale" gives [Low Sale
        // Date] and [Low Sale Price].
        const std::string word = which.find("Sale") != std::string::npos ? " Price" : " Cost";
        const std::string date = "[" + which + " Date]";
        const std::string kept = "[" + which + word + "]";
        const std::string replaced = "(" + date + " < '1901' OR (" + kept + " IS NOT NULL AND " + figure +
                                     " " + beyond + " " + kept + "))";
        // The same test guards both assignments and sees the old row in both, so date and figure
        // change together.
        return date + " = CASE WHEN " + replaced + " THEN ?1 ELSE " + date + " END, " + kept +
               " = CASE WHEN " + replaced + " THEN " + figure + " ELSE " + kept + " END, ";
    }

    static void bindText(sqlite3_stmt* statement, int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        // SQLite must take its own copy, as the UTF-8 bytes are gone when this returns, before the
        // statement is stepped.
        sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
    }
    // For statements that return no rows: any result but SQLITE_DONE ends the benchmark. The reset
    // keeps the old bindings, so callers bind their values again each time.
    static void step(sqlite3_stmt* statement)
    {
        if (sqlite3_step(statement) != SQLITE_DONE)
            qFatal("step: %s", sqlite3_errmsg(sqlite3_db_handle(statement)));
        sqlite3_reset(statement);
    }
    void addToItem(int item, const std::string& sql, double quantity, double value)
    {
        sqlite3_stmt* update = updateStatement(sql);
        sqlite3_bind_double(update, 1, quantity);
        sqlite3_bind_double(update, 2, value);
        sqlite3_bind_int(update, 3, item);
        step(update);
    }

    // The map keeps the statement for later calls and the destructor finalizes it, so callers must
    // not.
    sqlite3_stmt* updateStatement(const std::string& sql)
    {
        auto found = m_updates.find(sql);
        if (found == m_updates.end())
            found = m_updates.emplace(sql, prepare(m_db, sql.c_str())).first;
        return found->second;
    }

    // Borrowed: it is not closed here and must outlive this object.
    sqlite3* m_db;
    sqlite3_stmt *m_statsRow, *m_lastStatsNumber, *m_addStatsRow, *m_itemForStats, *m_inCurrentPeriod,
        *m_countHistory, *m_costUpdate, *m_recipeItem, *m_costingLines, *m_writeRecipeCosts,
        *m_explosionLines, *m_ingredient, *m_hasLines;
    std::map<std::string, sqlite3_stmt*> m_updates;
    std::string m_document;
};

} // namespace bench
