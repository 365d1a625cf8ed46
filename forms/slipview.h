// SlipView: one saved slip shown read-only (header, lines, totals), with its
// spreadsheet export and print. The purchase and sales slip views are one
// SlipView each, driven by their SlipViewConfig; the opener sets txtSQL to the
// selection of the slip's lines and shows the view.
#pragma once

#include "app/printsettings.h"
#include "forms/patterns.h"
#include "printing/slipprint.h"

#include <QDialog>
#include <array>
#include <memory>

class QLabel;
class QLineEdit;
class QToolBar;
class QAction;
class QGroupBox;

namespace forms {

class SlipView;
class TotalsLine;

// How a grid column of the view is filled from the selection.
struct SlipViewColumn {
    GridColumn column;       // caption, width, kind (Money: the value as "##0.00")
    int position = -1;       // the selection's field; -1: the computed amount
};

// The header boxes, in the order of the array below.
enum SlipViewBox { kViewNumber, kViewPartnerCode, kViewPartnerName, kViewPersonCode, kViewPersonName };

struct SlipViewConfig {
    QString formName;            // "frminhsee1"
    QString caption;             // "进货单信息查看"
    int width = 11220;           // twips
    int height = 7530;
    QString numberLabel;         // "入库单编号："
    QString dateLabel;           // "入库日期："
    QString partnerFrame;        // "供应商信息"
    QString partnerCodeLabel;    // "供应商编号："
    QString partnerNameLabel;    // "供应商名称："
    QString exitCaption;         // "退出" / "退回"

    // Header fields of the selection: slip number, date, partner code, partner
    // name, salesperson code, salesperson name; -1: a name looked up by code.
    int numberField = 0;
    int dateField = 1;
    int partnerCodeField = 2;
    int partnerNameField = 3;
    int personCodeField = 4;
    int personNameField = 5;
    // Name look-ups (one '?' for the code; the name is field 1) when the
    // selection carries no name.
    QString partnerLookup;
    QString personLookup;

    // The grid columns 1..n; made when the view loads (display widths).
    std::function<std::vector<SlipViewColumn>()> columns;
    int quantityColumn = 4;      // the computed amount is quantity x price as shown
    int priceColumn = 5;

    // count, quantity sum and amount sum of the slip's stored lines ('?' = number).
    QString totalsStatement;

    // Print settings of the kind: the title, note and style of xtsz and the
    // per-user paper code key ("Top11").
    QString app::PrintSettings::*titleSetting = nullptr;
    QString app::PrintSettings::*remarkSetting = nullptr;
    QString app::PrintSettings::*styleSetting = nullptr;
    QString paperKey;

    // The kind's print: the dispatch that takes the view's snapshot with the
    // print style and paper code loaded when the view opened.
    bool (*print)(const printing::SlipSnapshot&, const QString& style, const QString& paperCode,
                  QWidget* parent) = nullptr;
    // The date prints in the slip windows' form (the sales slip) rather than
    // as the date box shows it.
    bool printDateAsSlipWindow = false;
};

class SlipView : public QDialog {
    Q_OBJECT
public:
    explicit SlipView(const SlipViewConfig& config, QWidget* parent = nullptr);
    ~SlipView() override;

    app::SqlText txtSQL;

    // Values loaded when the view opens.
    QString SlipTitle;
    QString SlipRemark;
    QString SlipPrintStyle;
    QString SlipPaperCode;

    const SlipViewConfig& Config() const { return config_; }
    app::FlexGrid* Grid() const { return grid_; }
    QLineEdit* Box(SlipViewBox b) const { return boxes_[size_t(b)]; }
    QLineEdit* DateBox() const { return date_; }
    QString BoxText(SlipViewBox b) const;
    QString DateText() const;
    QString LineCount() const;        // 器械记录数
    QString QuantityTotal() const;    // 合计数量
    QString AmountTotal() const;      // 合计金额
    // The grid columns' captions and kinds as loaded.
    const std::vector<SlipViewColumn>& Columns() const { return columns_; }

    // Loads everything (runs on the first show).
    void Load();
    // What 打印 hands the print program: the view as it stands; a column
    // hidden by a display width of 0 prints empty.
    printing::SlipSnapshot Snapshot() const;
    bool Print();
    bool Export();
    QAction* ToolAction(const QString& key) const;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    // Each false when a statement failed (*failure: its status).
    bool LoadLines(QString* failure);
    bool LoadTotals(QString* failure);
    // The print settings and the paper code; false when the settings could
    // not be read (*failure: the status).
    bool LoadSettings(QString* failure);
    // Before a print or an export: settings unread at load are read again;
    // false after the warning when they still cannot be.
    bool SettingsRead();
    void LayoutView();

    SlipViewConfig config_;
    std::vector<SlipViewColumn> columns_;
    bool settingsUnread_ = false;
    app::FlexGrid* grid_ = nullptr;
    std::array<QLineEdit*, 5> boxes_{};
    QLineEdit* date_ = nullptr;
    QLineEdit* count_ = nullptr;
    QLineEdit* quantity_ = nullptr;
    QLineEdit* amount_ = nullptr;
    std::array<QLabel*, 3> totalLabels_{};
    QGroupBox* personFrame_ = nullptr;
    QGroupBox* partnerFrame_ = nullptr;
    QToolBar* toolbar_ = nullptr;
    std::unique_ptr<TotalsLine> totalsLine_;   // the totals and the toolbar, placed by LayoutView
    QWidget* rule_ = nullptr;
    bool loaded_ = false;
};

// Makes (does not show) the view for a selection.
SlipView* MakeSlipView(const SlipViewConfig& config, const app::SqlText& sql, QWidget* parent);

}  // namespace forms
