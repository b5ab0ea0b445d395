#pragma once

#include <array>

#include <QString>

#include "platform/runtime/Value.h"

// The fifteen general-ledger accounts of an item, kept in its Item Extension row: each an account
// number and the side (debit or credit) it is booked on.
namespace vesk::itemstats {

enum class LedgerSide { Debit, Credit };

struct LedgerAccount {
    int index;                // the box's place on the page: row x 10 + column
    const char* label;        // "Beginning Inventory"
    const char* accountField; // "Beg Inv Acct"
    const char* sideField;    // "Beg Inv DbCr": "1" debit, "2" credit, empty the normal side
    LedgerSide normalSide;
    const char* defaultName; // shown while the item has no account of its own
    const char* helpName;    // "txtBegInv": its help row, which also remembers its finder's sort
};

// In the order the page is filled: 11, 12, 13, 21 ... 53.
const std::array<LedgerAccount, 15>& ledgerAccounts();
// The account of a box's index; nullptr for an index of none.
const LedgerAccount* ledgerAccountAt(int index);

// Whether the side button shows down (the side opposite the normal one) for a stored side: up for the
// normal side's number and for an empty side, down for anything else.
bool sideButtonDown(const LedgerAccount& account, const Value& storedSide);
// The side a button stores when it is set up or down: "1" debit, "2" credit.
QString sideToStore(const LedgerAccount& account, bool buttonDown);

} // namespace vesk::itemstats
