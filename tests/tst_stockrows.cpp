// The stock-row rule: look-up by the six key values and the four movements,
// the movements on one exact row, and all of it inside a transaction.
#include <QtTest>

#include "app/printsettings.h"
#include "app/shared.h"
#include "ledger/stockrows.h"
#include "stock/stock.h"
#include "tests/support.h"

using namespace ledger;
using namespace testing_support;

namespace {
StockKey Key(const char* device, const char* batch, const char* expiry, const char* in, const char* out,
             const char* warehouse) {
    return StockKey::FromTexts(QString::fromUtf8(device), QString::fromUtf8(batch), QString::fromUtf8(expiry),
                               QString::fromUtf8(in), QString::fromUtf8(out), QString::fromUtf8(warehouse));
}
QStringList Stock() {
    return Rows(QStringLiteral("select ypbh, pi_no, yx_date, in_danj, sl, yshj, ckbh from dm_kucun "
                               "order by ypbh, yshj, ckbh, rowid"));
}
}  // namespace

class TestStockRows : public QObject {
    Q_OBJECT
    TempDatabase db;

private slots:
    void init() { db.reset(); }

    void addFindsOrInserts() {
        QVERIFY(AddStock(Key("0001", "B1", "2027-01-31", "10.00", "12.50", "01"), 3));
        // the same key written differently: blanks and trailing zeros make no difference
        QVERIFY(AddStock(Key(" 0001 ", "B1 ", "2027-01-31", "10", "12.5", " 01"), 2.5));
        // another planned sale price is another row
        QVERIFY(AddStock(Key("0001", "B1", "2027-01-31", "10", "13", "01"), 1));
        // no expiry: the empty text, never null
        QVERIFY(AddStock(Key("0002", "", "", "1", "2", "01"), 4));
        QCOMPARE(Stock(), QStringList({"0001|B1|2027-01-31|10|5.5|12.5|01", "0001|B1|2027-01-31|10|1|13|01",
                                       "0002|||1|4|2|01"}));
        const StockLookup none = FindStockRow(Key("0002", "", "2027-01-31", "1", "2", "01"));
        QVERIFY(none.ok);
        QVERIFY(!none.found);
        const StockLookup empty = FindStockRow(Key("0002", "", "", "1.00", "2.00", "01"));
        QVERIFY(empty.found);
        QCOMPARE(empty.quantity, 4.0);
    }

    void subtractAndSetChangeOnlyAnExistingRow() {
        QVERIFY(AddStock(Key("0001", "", "", "10", "12", "01"), 5));
        bool found = true;
        QVERIFY(SubtractStock(Key("0001", "", "", "10", "12", "02"), 1, nullptr, &found));
        QVERIFY(!found);
        QVERIFY(SetStockQuantity(Key("0009", "", "", "10", "12", "01"), 1, nullptr, &found));
        QVERIFY(!found);
        QVERIFY(SubtractStock(Key("0001", "", "", "10", "12", "01"), 7, nullptr, &found));
        QVERIFY(found);
        QCOMPARE(Stock(), QStringList({"0001|||10|-2|12|01"}));   // no floor
        QVERIFY(SetStockQuantity(Key("0001", "", "", "10", "12", "01"), 0.5));
        QCOMPARE(Stock(), QStringList({"0001|||10|0.5|12|01"}));
    }

    void repriceMergesOrRewrites() {
        QVERIFY(AddStock(Key("0001", "B", "", "10", "12", "01"), 5));
        QVERIFY(AddStock(Key("0001", "B", "", "10", "15", "01"), 2));
        QVERIFY(AddStock(Key("0001", "B", "", "10", "12", "02"), 9));
        // to its own price: nothing changes
        QVERIFY(RepriceStock(Key("0001", "B", "", "10", "12", "01"), 12, 5));
        QCOMPARE(Stock().size(), 3);
        // into the row that already has the price: one row holding both
        QVERIFY(RepriceStock(Key("0001", "B", "", "10", "12", "01"), 15, 5));
        QCOMPARE(Stock(), QStringList({"0001|B||10|9|12|02", "0001|B||10|7|15|01"}));
        // no row at the new price: the price is rewritten in place
        QVERIFY(RepriceStock(Key("0001", "B", "", "10", "12", "02"), 11, 9));
        QCOMPARE(Stock(), QStringList({"0001|B||10|9|11|02", "0001|B||10|7|15|01"}));
    }

    // Each movement stores the exact decimal of the quantities as their cells
    // show them: the stored number reads back as it, never as a binary sum.
    void movementsCountInDecimal() {
        const StockKey key = Key("0001", "", "", "0.05", "0.15", "01");
        auto stored = [&key] { return FindStockRow(key).quantity; };
        QVERIFY(AddStock(key, 0.7));
        QVERIFY(AddStock(key, 0.2));
        QCOMPARE(stored(), 0.9);   // not 0.8999999999999999
        QVERIFY(AddStock(key.InWarehouse("02"), 2.1));
        // the merge of a re-pricing adds the two rows' quantities
        QVERIFY(RepriceStock(key.InWarehouse("02"), 0.2, 2.1));
        QVERIFY(AddStock(Key("0001", "", "", "0.05", "0.2", "01"), 0.1));
        QVERIFY(RepriceStock(Key("0001", "", "", "0.05", "0.2", "01"), 0.15, 0.1));
        QCOMPARE(stored(), 1.0);   // 0.9 + 0.1
        QVERIFY(SubtractStock(key, 0.3));
        QCOMPARE(stored(), 0.7);
        const StockLookup row = FindStockRow(key);
        QVERIFY(ChangeStockRowQuantity(row.rowid, -0.7));
        QCOMPARE(stored(), 0.0);   // sold out: the clean-up's 0, not -1.1e-16
        // a quantity stored by the old binary sums counts as it shows
        QVERIFY(SetStockQuantity(key, 0.7 + 0.2));
        QCOMPARE(stored(), 0.9);
        QVERIFY(SubtractStock(key, 0.9));
        QCOMPARE(Count("select count(*) from dm_kucun where sl = 0"), 1LL);

        // A result that cannot be stored exactly is refused, nothing written.
        QVERIFY(SetStockQuantity(key, 80));
        QString error;
        QVERIFY(!SubtractStock(key, 1e-40, &error));
        QCOMPARE(error, QStringLiteral("库存数量80减去0.%1得出的数量超过15位有效数字，不能准确保存")
                            .arg(QString(39, '0') + "1"));
        QVERIFY(!AddStock(key, 0.123456789012345, &error));
        QVERIFY(!ChangeStockRowQuantity(row.rowid, 1e-40, &error));
        QCOMPARE(stored(), 80.0);
    }

    void exactRowMovements() {
        QVERIFY(AddStock(Key("0001", "", "", "12.345", "20", "01"), 7));
        const StockLookup row = FindStockRow(Key("0001", "", "", "12.345", "20", "01"));
        QVERIFY(row.found);
        bool found = false;
        QVERIFY(ChangeStockRowQuantity(row.rowid, -2, nullptr, &found));
        QVERIFY(found);
        StockKey key;
        double q = 0;
        QVERIFY(ReadStockRow(row.rowid, &key, &q, &found));
        QCOMPARE(q, 5.0);
        QCOMPARE(key.purchasePrice, 12.345);
        QVERIFY(ChangeStockRowQuantity(row.rowid + 100, 1, nullptr, &found));
        QVERIFY(!found);
        QCOMPARE(Stock(), QStringList({"0001|||12.345|5|20|01"}));
    }

    void movementsJoinTheTransaction() {
        QVERIFY(AddStock(Key("0001", "", "", "10", "12", "01"), 5));
        {
            app::Transaction t;
            QVERIFY(SubtractStock(Key("0001", "", "", "10", "12", "01"), 2));
            QVERIFY(AddStock(Key("0001", "", "", "10", "12", "02"), 2));
            // abandoned: rolled back
        }
        QCOMPARE(Stock(), QStringList({"0001|||10|5|12|01"}));
        {
            app::Transaction t;
            QVERIFY(SubtractStock(Key("0001", "", "", "10", "12", "01"), 2));
            QVERIFY(AddStock(Key("0001", "", "", "10", "12", "02"), 2));
            QVERIFY(t.Commit());
        }
        QCOMPARE(Stock(), QStringList({"0001|||10|3|12|01", "0001|||10|2|12|02"}));
    }

    void failedStatementIsReported() {
        QVERIFY(Exec(QStringLiteral("drop table dm_kucun")));
        QString error;
        QVERIFY(!AddStock(Key("0001", "", "", "1", "2", "01"), 1, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!FindStockRow(Key("0001", "", "", "1", "2", "01")).ok);
    }

    void stockListStatementListsJoinedRows() {
        QVERIFY(Exec(QStringLiteral("insert into dm_yplb (lbbh, lbmc) values ('01', '耗材')")));
        QVERIFY(Exec(QStringLiteral("insert into dm_ck (ckbh, ckmc) values ('01', '主库')")));
        QVERIFY(Exec(QStringLiteral("insert into dm_yp (ypbh, ypmc, lbbh) values ('0001', '纱布', '01')")));
        QVERIFY(AddStock(Key("0001", "B", "", "10", "12", "01"), 5));
        QVERIFY(AddStock(Key("0001", "B", "", "10", "12", "09"), 5));   // no such warehouse: not listed
        app::ResultSetPtr rs = app::RunSql(stock::StockListQuery());
        QVERIFY(rs);
        QCOMPARE(rs->RecordCount(), 1);
        QCOMPARE(rs->FieldCount(), 15);
    }

    void printSettingsReadByName() {
        app::PrintSettings s;
        QVERIFY(app::ReadPrintSettings(&s));
        QVERIFY(!s.found);
        QVERIFY(Exec(QStringLiteral("insert into xtsz (xshbt, xshdyshy, xshzddy, intbt, intdyshy, intzddy) "
                                    "values ('销售单', 'True', 1, '入库单', 'true', 0)")));
        QVERIFY(app::ReadPrintSettings(&s));
        QVERIFY(s.found);
        QCOMPARE(s.salesTitle, QStringLiteral("销售单"));
        QVERIFY(app::IsStyleOne(s.salesStyle));
        QVERIFY(!app::IsStyleOne(s.purchaseStyle));
        QCOMPARE(s.salesAutoPrint, 1.0);
        QCOMPARE(s.purchaseNote, QString());
        QCOMPARE(app::PaperFromCode("b"), app::PaperSize::B);
        QCOMPARE(app::PaperFromCode("c"), app::PaperSize::C);
        QCOMPARE(app::PaperFromCode("B"), app::PaperSize::A4);
        QCOMPARE(app::PaperFromCode(""), app::PaperSize::A4);
    }
};

QTEST_GUILESS_MAIN(TestStockRows)
#include "tst_stockrows.moc"
