#pragma once

#include <QString>

#include "posting/core/PostingContext.h"

// The settings that are the same for every line of a list: its activity type and posting kind, from
// the list type code, and its costing, from `List Types` and the active company's row of the system
// database.
namespace vesk::posting {

// The posting kinds: how one record changes its item's running balances.
namespace kind {
inline constexpr qint16 NoStockChange = 1;    // OR, QU, RQ, DC
inline constexpr qint16 Sale = 2;             // SS, WS: leaves the perpetual balance only
inline constexpr qint16 Receipt = 3;          // RE
inline constexpr qint16 Transfer = 4;         // TS: leaves both balances
inline constexpr qint16 Count = 5;            // OH: replaces both balances
inline constexpr qint16 Production = 6;       // PR: enters stock, depletes the recipe
inline constexpr qint16 PreparedItem = 7;     // SP, TP, WP: no stock change, depletes the recipe
inline constexpr qint16 ActivitySettings = 8; // AG, AL
} // namespace kind

// The cost source of a list whose type cannot be posted.
inline constexpr qint16 NotPostable = -99;

// The four factors of a kind: the balances after a record are prior factor x prior balance + line
// factor x the record's quantity (or value).
struct KindFactors {
    qint16 periodicPrior = 1;
    qint16 perpetualPrior = 1;
    qint16 periodicLine = 0;
    qint16 perpetualLine = 0;
};

// What posting uses of the active company's row of `User's Companies`.
struct CompanySettings {
    qint16 quantityDecimalPlaces = 0;
    qint16 percentageDecimalPlaces = 0;
    qint16 normalMoneyDecimalPlaces = 0;
    qint16 priceMethod = 0; // a cost code: `Price Method` 0 -> 0, 1 -> 1, 2 -> 3, else 1
    qint16 costMethod = 0;  // a cost code: `Cost Method` 0 -> 1, 1 -> 4, 2 -> 3, 3 -> 5, else 1
};

// For the list type `strPostListType` of the run: the activity type of its records (empty when the
// type cannot be posted, or has no `List Types` row), the joined codes of the further types it can
// write, and its kind (left as passed when it cannot be posted). Also fills the run's list type
// settings, company cost method and cost source (NotPostable until the type is known).
void SetListPostingKind(PostingContext& context, QString& strActivityType, QString& strSecondaryTypes,
                        qint16& intKind);

// The kind of a list type's records by its code; 0 for a type that is not posted.
qint16 PostingKindOf(const QString& strListType);

// What SetListPostingKind gives for the run's list, and whether the list can be posted (or unposted).
struct ListPostingKind {
    QString activityType;
    QString secondaryTypes;
    qint16 kind = 0;
    bool postable = false;
};
ListPostingKind ListPostingKindOf(PostingContext& context);

// The factors of a kind; a kind outside 2 to 6 has those of kind 1.
KindFactors GetPostingKindFactors(qint16 intKind);

// With mode 1, fills the settings from the `List Types` row of the code; `blnFound` tells whether
// there was one (without one the settings are left as they were). Other modes read nothing.
void ReadListTypeSettings(db::Database& database, qint16 intMode, const QString& strListType,
                          ListTypeSettings& udtSettings, bool& blnFound);

// Reads the active company's row of `User's Companies` from the system database file, adding an
// active row when there is none.
void ReadCompanyPostingSettings(const QString& strSystemDbFile, CompanySettings& udtCompanySettings);

} // namespace vesk::posting
