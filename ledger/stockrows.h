// The stock-row rule. Stock lives in dm_kucun, one row per key: device,
// batch, expiry, purchase price, planned sale price and warehouse, each row
// with its quantity on hand. A movement finds the one row of its key and
// changes it in place (by rowid), or inserts a row. This file is the only
// code that inserts or changes dm_kucun rows; every window that moves stock
// calls it. Inside an open app::Transaction every statement joins it.
#pragma once

#include <QString>

namespace ledger {

struct StockKey {
    QString device;        // ypbh
    QString batch;         // pi_no, may be empty
    QString expiry;        // yx_date "yyyy-mm-dd", or empty (no expiry)
    double purchasePrice = 0;   // in_danj
    double salePrice = 0;       // yshj
    QString warehouse;     // ckbh

    // A key from the texts a grid or dialog shows: texts trimmed of blanks,
    // prices read by their leading number ("12.50" and "12.5" are one price).
    static StockKey FromTexts(const QString& device, const QString& batch, const QString& expiry,
                              const QString& purchasePrice, const QString& salePrice,
                              const QString& warehouse);
    // The same key in another warehouse.
    StockKey InWarehouse(const QString& otherWarehouse) const;
    // Whether the two keys find one row: texts equal without letter case and
    // surrounding blanks, prices equal as numbers.
    bool SameRow(const StockKey& other) const;
};

struct StockLookup {
    bool ok = false;         // the look-up ran
    bool found = false;      // a row of the key exists
    long long rowid = 0;
    double quantity = 0;     // its sl
    QString error;           // why it did not run
};

// The first dm_kucun row of the key (text values trimmed; prices equal as numbers;
// an empty expiry finds only rows whose expiry is empty).
StockLookup FindStockRow(const StockKey& key);

// A row's quantity after q comes into it (out: goes out of it): the exact
// decimal sum or difference of the two as their cells show them (app::NumberSum),
// as the double that reads back as it: 0.7 + 0.2 stores 0.9, and 0.9 - 0.9
// stores 0. False, error saying why, when that result cannot be stored
// exactly (more than 15 significant digits: 80 less 1e-40).
bool MovedQuantity(double stored, double q, bool out, double* result, QString* error = nullptr);
// Why the quantity a figure gives cannot be stored: the figure ("库存数量80减去
// 0.000…1") and what is wrong with it.
QString InexactQuantityText(const QString& figure);

// Each movement stores its row's quantity by MovedQuantity. It returns false
// when a statement failed or the quantity cannot be stored exactly (error
// gets the reason; nothing of it is written); found, when given, tells
// whether the key had a row.
// Found: sl + q; none: a new row with sl = q.
bool AddStock(const StockKey& key, double q, QString* error = nullptr);
// Found: sl - q (no floor); none: nothing.
bool SubtractStock(const StockKey& key, double q, QString* error = nullptr, bool* found = nullptr);
// Found: sl = n; none: nothing.
bool SetStockQuantity(const StockKey& key, double n, QString* error = nullptr, bool* found = nullptr);
// A new planned sale price p for the key's row, whose quantity as listed is q:
// p equal to the key's own price changes nothing; a row of the same key at p
// takes q and the old key's rows go; otherwise the row's price becomes p.
bool RepriceStock(const StockKey& key, double newSalePrice, double q, QString* error = nullptr,
                  bool* found = nullptr);

// Movements on one exact row, by its rowid (the row a picker handed over).
// found tells whether the row still exists; its quantity is read in *quantity.
bool ReadStockRow(long long rowid, StockKey* key, double* quantity, bool* found,
                  QString* error = nullptr);
bool ChangeStockRowQuantity(long long rowid, double delta, QString* error = nullptr,
                            bool* found = nullptr);

}  // namespace ledger
