/*
 * Holds the fixed table of an item's ledger accounts and translates between a stored side number
 * and the state of a side button. The button expresses a departure from the account's normal side,
 * not debit or credit itself, so both translations need the account as well as the side. They must
 * stay inverse to each other for the numbers "1" and "2", or a saved side would come back
 * reversed.
 */
#include "itemstats/core/LedgerAccounts.h"

namespace vesk::itemstats {

namespace {

constexpr LedgerSide D = LedgerSide::Debit;
constexpr LedgerSide C = LedgerSide::Credit;

// Each index must be unique, because ledgerAccountAt returns the first match, and the entries
// stand in ascending index order, which is the order the page is filled in.
const std::array<LedgerAccount, 15> accounts{{
    {11, "Beginning Inventory", "Beg Inv Acct", "Beg Inv DbCr", D, "Begin Fd Stock", "txtBegInv"},
    {12, "Stock Adjustment", "Stock Adj Acct", "Stock Adj DbCr", D, "Food Stock Adj", "txtStockAdj"},
    {13, "Cost of Goods Sold", "Cost Of Goods Acct", "Cost Of Goods DbCr", D, "Food Sales Cst",
     "txtCostOfGoods"},
    {21, "Ending Inventory", "End Inv Acct", "End Inv DbCr", C, "End Food Stock", "txtEndInv"},
    {22, "Taxes or Surcharges", "Purch Txs Surch Acct", "Purch Txs Surch DbCr", C, "Fd Purch Surch",
     "txtPurchTxsSurch"},
    {23, "Sales", "Sales Account", "Sales DbCr", C, "Food Sales", "txtSales"},
    {31, "Inventory Asset", "Inv Asset Acct", "Inv Asset DbCr", D, "Fd Stock Asset", "txtInvAsset"},
    {32, "Transfers Out", "Transfers Out Acct", "Transfers Out DbCr", D, "Fd Trnsfrd Out", "txtTransfersOut"},
    {33, "Sales Discounts Given", "Sales Dsc Given Acct", "Sales Dsc Given DbCr", D, "Fd Sales Dscnt",
     "txtSalesDscGiven"},
    {41, "Purchases or Transfers In", "Purch Trsfs In Acct", "Purch Trsfs In DbCr", D, "Food Purchases",
     "txtPurchTrsfsIn"},
    {42, "Usage", "Usage Acct", "Usage DbCr", D, "Food Used", "txtUsage"},
    {43, "Sales Taxes or Surcharges", "Sales Txs Surch Acct", "Sales Txs Surch DbCr", C, "Sales Taxes",
     "txtSalesTxsSurch"},
    {51, "Purchase Discounts", "Purch Dsc Taken Acct", "Purch Dsc Taken DbCr", C, "Fd Dscnts Takn",
     "txtPurchDscTaken"},
    {52, "Waste", "Waste Acct", "Waste DbCr", D, "Food Wasted", "txtWaste"},
    {53, "Production Cost", "Production Cost Acct", "Production Cost DbCr", D, "Product'n Cost",
     "txtProductionCost"},
}};

QString normalSideText(const LedgerAccount& account)
{
    return account.normalSide == D ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace

const std::array<LedgerAccount, 15>& ledgerAccounts()
{
    return accounts;
}

// The pointer leads into the constant table, so it stays valid and the caller must not free it.
// Indexes have gaps, such as between 13 and 21, so the result needs a check for nullptr.
const LedgerAccount* ledgerAccountAt(int index)
{
    for (const LedgerAccount& account : accounts)
        if (account.index == index)
            return &account;
    return nullptr;
}

bool sideButtonDown(const LedgerAccount& account, const Value& storedSide)
{
    if (storedSide.isNull())
        return false;
    return storedSide.toText().trimmed() != normalSideText(account);
}

QString sideToStore(const LedgerAccount& account, bool buttonDown)
{
    // A button that is down flips the normal side. Sales is normally credit: up gives false !=
    // false, so "2"; down gives false != true, so "1".
    const bool debit = (account.normalSide == D) != buttonDown;
    return debit ? QStringLiteral("1") : QStringLiteral("2");
}

} // namespace vesk::itemstats
