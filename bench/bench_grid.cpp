// Fills the grid with 100,000 rows of a result set and shows it.
// Target: well under a second.
#include <QApplication>
#include <cstdio>

#include "app/grid.h"
#include "app/shared.h"
#include "bench/harness.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app::ResultSetPtr rs;
    {
        // A result set of 100,000 rows of ten columns, made in memory.
        app::SetDatabasePath(QStringLiteral(":memory:"));
        QString status;
        rs = app::RunSql(QStringLiteral(
                             "with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
                             "select printf('%06d', i), '一次性注射器' || (i % 97), '5ml', '支', 'B' || i, "
                             "'2027-01-01', i * 0.37, i % 500, i * 0.5, '第一仓库' from n"),
                         {}, status);
        if (!rs) {
            std::fprintf(stderr, "%s\n", qPrintable(status));
            return 1;
        }
    }
    app::FlexGrid grid;
    grid.SetCaptions({"", "编号", "名称", "规格", "单位", "批号", "有效期", "进价", "数量", "预售价", "仓库"});
    grid.SetColFormat(7, app::ColFormat::Money);
    grid.SetColFormat(9, app::ColFormat::Money);
    grid.resize(1000, 700);
    grid.show();
    app.processEvents();
    const double fill = bench::BestOf(3, [&] {
        grid.FillFromResult(*rs);
        grid.SetRow(1);
        app.processEvents();
    });
    bench::FigureMs(QStringLiteral("grid fill of %1 rows (target well under 1 s)").arg(grid.Rows() - 1), fill);
    return bench::PrintFigures();
}
