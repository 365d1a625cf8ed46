// The headings that the slip windows give row 0 of their lines grids, for the
// tests that print slips from snapshots.
#pragma once

#include <QStringList>

namespace testing_support {

inline const QStringList kSalesSlipHeadings{"",         "器械编号", "器械名称", "批号",     "销售单价", "数量",
                                            "金额",     "生产企业", "规格",     "单位",     "有效期至", "分类名称",
                                            "注册证号", "预售价",   "仓库编号", "仓库名称", "备注",     ""};
inline const QStringList kPurchaseSlipHeadings{"",         "器械编号", "器械名称", "批号",     "数量",
                                               "进货单价", "金额",     "预售价",   "有效期至", "生产企业",
                                               "规格",     "单位",     "分类名称", "注册证号", "仓库编号",
                                               "仓库名称", "经收结论", "备注"};

}  // namespace testing_support
