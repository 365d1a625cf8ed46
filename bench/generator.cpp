/*
 * Fills a fresh database with generated lookup rows, devices, stock rows, purchase lines and sales
 * lines in the counts GeneratorSizes gives, for the benchmarks to run against. GenerateDatabase
 * removes any file at the path, builds the empty schema through app::MakeDatabase, then reopens
 * the file with the sqlite3 API and inserts every row in one transaction. Inserter holds one
 * prepared insert that is bound, stepped and reset once per row. A fixed seed makes the same sizes
 * produce the same rows on every run.
 */
#include "bench/generator.h"

#include <sqlite3.h>

#include <QFile>
#include <random>

#include "app/dbfile.h"
#include "catalogue/pinyin.h"

namespace bench {

namespace {

const char* const kNames[] = {"一次性注射器", "医用外科口罩", "电子血压计", "血糖试纸", "医用纱布", "输液器",
                              "导尿管",     "心电电极片",   "体温计",     "手术刀片", "缝合线",   "医用胶带",
                              "雾化器",     "制氧机",       "轮椅",       "听诊器",   "采血针",   "敷料贴"};
const char* const kUnits[] = {"支", "盒", "台", "个", "包", "卷", "件", "套"};
const char* const kModels[] = {"5ml", "10ml", "20ml", "大号", "中号", "小号", "100片/盒", "50只/包"};

// Owns one prepared statement from construction to destruction, and its binders return the object
// so that one row's values chain into a single expression ending in run().
class Inserter {
public:
    Inserter(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &st_, nullptr); }
    ~Inserter() { sqlite3_finalize(st_); }
    Inserter& text(int i, const QString& s) {
        QByteArray b = s.toUtf8();
        // SQLITE_TRANSIENT makes sqlite copy the bytes at bind time, which is needed because b is
        // destroyed when this method returns.
        sqlite3_bind_text(st_, i, b.constData(), int(b.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Inserter& num(int i, double v) {
        sqlite3_bind_double(st_, i, v);
        return *this;
    }
    // Reset keeps the bindings, so a parameter left unbound would repeat the last row's value;
    // each loop below binds every parameter of every row.
    void run() {
        sqlite3_step(st_);
        sqlite3_reset(st_);
    }

private:
    sqlite3_stmt* st_ = nullptr;
};

// Zero-pads on the left, so Code(7, 4) gives "0007"; a number wider than width is kept whole, not
// cut.
QString Code(int n, int width) { return QString::number(n).rightJustified(width, QLatin1Char('0')); }
// The year falls in yearFrom to yearFrom+2, and days stop at 28 so every month gives a real date;
// Date(rng, 2024) ranges from 2024-01-01 to 2026-12-28.
QString Date(std::mt19937& rng, int yearFrom) {
    return QStringLiteral("%1-%2-%3")
        .arg(yearFrom + int(rng() % 3))
        .arg(1 + int(rng() % 12), 2, 10, QLatin1Char('0'))
        .arg(1 + int(rng() % 28), 2, 10, QLatin1Char('0'));
}

}  // namespace

bool GenerateDatabase(const QString& path, const GeneratorSizes& s, QString* error) {
    QFile::remove(path);
    if (!app::MakeDatabase(path, app::SchemaPath(), QStringLiteral("admin"), QStringLiteral("admin"), error))
        return false;
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    // All inserts share this one transaction, committed at the end, and are written with no
    // rollback journal and no sync.
    sqlite3_exec(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN", nullptr, nullptr, nullptr);
    // The fixed seed is what makes repeated runs identical.
    std::mt19937 rng(12345);
    {
        Inserter cat(db, "insert into dm_yplb values (?,?,?)");
        for (int i = 1; i <= s.categories; ++i)
            cat.text(1, Code(i, 3)).text(2, QStringLiteral("分类%1").arg(i)).text(3, QString()).run();
        Inserter unit(db, "insert into dm_dw values (?)");
        for (const char* u : kUnits) unit.text(1, QString::fromUtf8(u)).run();
        Inserter ck(db, "insert into dm_ck values (?,?,?)");
        for (int i = 1; i <= s.warehouses; ++i)
            ck.text(1, Code(i, 2)).text(2, QStringLiteral("第%1仓库").arg(i)).text(3, QString()).run();
        Inserter ywy(db, "insert into dm_ywy values (?,?,?,?,?,?)");
        for (int i = 1; i <= s.salespersons; ++i)
            ywy.text(1, Code(i, 3)).text(2, QStringLiteral("业务员%1").arg(i)).text(3, i % 2 ? "男" : "女")
                .text(4, QStringLiteral("1380000%1").arg(Code(i, 4))).text(5, QString()).text(6, QString()).run();
        Inserter gy(db, "insert into gy values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (int i = 1; i <= s.suppliers; ++i) {
            gy.text(1, Code(i, 4)).text(2, QStringLiteral("医疗器械供应公司%1").arg(i)).text(3, QStringLiteral("YLQXGYGS"));
            for (int c = 4; c <= 14; ++c) gy.text(c, c == 4 ? QStringLiteral("010-8888%1").arg(Code(i, 4)) : QString());
            gy.run();
        }
        Inserter kh(db, "insert into kh values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (int i = 1; i <= s.customers; ++i) {
            kh.text(1, Code(i, 4)).text(2, QStringLiteral("第%1人民医院").arg(i)).num(3, 80 + i % 21);
            for (int c = 4; c <= 14; ++c) kh.text(c, QString());
            kh.run();
        }
        Inserter yp(db, "insert into dm_yp values (?,?,?,?,?,?,?,?,?,?,?,?,?)");
        // Element count of kNames (18).
        const int nNames = int(sizeof kNames / sizeof *kNames);
        for (int i = 1; i <= s.devices; ++i) {
            // rng() % 100000 + 100 spans 100 to 100099, so prices run from 1.00 to 1000.99 in
            // steps of 0.01.
            const double inj = double(100 + rng() % 100000) / 100.0;
            // Name and model number cycle independently; for i = 20 this is kNames[20 % 18 = 2]
            // followed by 20 % 97 = 20 and the suffix.
            const QString name = QStringLiteral("%1%2型").arg(QString::fromUtf8(kNames[i % nNames])).arg(i % 97);
            yp.text(1, Code(i, 6))
                .text(2, name)
                .text(3, catalogue::BuildShortCode(name))
                .text(4, Code(1 + i % s.categories, 3))
                .text(5, QString::fromUtf8(kUnits[i % 8]))
                .text(6, QString::fromUtf8(kModels[i % 8]))
                .text(7, QStringLiteral("某某医疗器械有限公司%1").arg(i % 50))
                .text(8, QStringLiteral("国械注准2019%1").arg(Code(i, 7)))
                .num(9, inj)
                .num(10, inj * 1.3)
                .num(11, 1000)
                .num(12, 10)
                .text(13, QString())
                .run();
        }
        Inserter kc(db, "insert into dm_kucun values (?,?,?,?,?,?,?)");
        for (int i = 0; i < s.stockRows; ++i) {
            // std::max keeps the modulo from dividing by zero when no devices are asked for.
            const int dev = 1 + int(rng() % std::max(1, s.devices));
            const double price = double(100 + rng() % 100000) / 100.0;
            // Every fifth row (i % 5 == 0) gets an empty date.
            kc.text(1, Code(dev, 6)).text(2, QStringLiteral("B%1").arg(Code(int(rng() % 100000), 6)))
                .text(3, i % 5 ? Date(rng, 2026) : QString()).num(4, price).num(5, double(rng() % 500))
                .num(6, price * 1.3).text(7, Code(1 + i % s.warehouses, 2)).run();
        }
        Inserter inh(db, "insert into dm_inh values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < s.purchaseLines; ++i) {
            const double price = double(100 + rng() % 100000) / 100.0;
            const QString date = Date(rng, 2024);
            // The slip number is the date's digits plus a counter 1 + i/10 % 999, so ten
            // consecutive lines share a counter; i = 25 on 2025-03-14 gives 20250314003. Because
            // each line draws its own date, lines sharing a counter usually land on different
            // slips.
            inh.text(1, QString(date).remove(QLatin1Char('-')) + Code(1 + i / 10 % 999, 3)).text(2, date)
                .text(3, Code(1 + int(rng() % s.suppliers), 4)).text(4, Code(1 + int(rng() % s.salespersons), 3))
                .text(5, Code(1 + int(rng() % std::max(1, s.devices)), 6)).text(6, QStringLiteral("B%1").arg(i))
                .text(7, Date(rng, 2027)).num(8, price).num(9, double(1 + rng() % 200)).num(10, price * 1.3)
                .text(11, Code(1 + i % s.warehouses, 2)).text(12, QStringLiteral("合格")).text(13, QString())
                .text(14, QStringLiteral("admin")).run();
        }
        // Same numbering scheme as the purchase lines, with customers in place of suppliers and
        // quantities of 1 to 50.
        Inserter outh(db, "insert into dm_outh values (?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
        for (int i = 0; i < s.salesLines; ++i) {
            const double price = double(100 + rng() % 100000) / 100.0;
            const QString date = Date(rng, 2024);
            outh.text(1, QString(date).remove(QLatin1Char('-')) + Code(1 + i / 10 % 999, 3)).text(2, date)
                .text(3, Code(1 + int(rng() % s.customers), 4)).text(4, Code(1 + int(rng() % s.salespersons), 3))
                .text(5, Code(1 + int(rng() % std::max(1, s.devices)), 6)).text(6, QStringLiteral("B%1").arg(i))
                .text(7, Date(rng, 2027)).num(8, price * 1.3).num(9, double(1 + rng() % 50)).text(10, QString())
                .num(11, price).num(12, price * 1.3).text(13, Code(1 + i % s.warehouses, 2))
                .text(14, QStringLiteral("admin")).run();
        }
    }
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return true;
}

}  // namespace bench
