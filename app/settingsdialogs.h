// The print settings dialog (slip titles, notes, styles, automatic printing,
// paper sizes and two sales entry options) and the sales slip display settings.
#pragma once

#include <QDialog>
#include <map>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace app {

class PrintSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintSettingsDialog(QWidget* parent = nullptr);

    QTabWidget* SSTab1 = nullptr;
    QLineEdit* Text1 = nullptr;   // 销售单表头
    QLineEdit* Text2 = nullptr;   // sales footer note
    QLineEdit* Text3 = nullptr;   // 进库单表头
    QLineEdit* Text4 = nullptr;   // purchase footer note
    QCheckBox* Check1 = nullptr;  // 出库时自动打印
    QCheckBox* Check2 = nullptr;  // 入库时自动打印
    QCheckBox* Check3 = nullptr;  // 销售开单库存不显示进价
    std::map<int, QRadioButton*> Option;   // Option1 .. Option27 as numbered
    QPushButton* Command1 = nullptr;       // 确定
    QPushButton* Command2 = nullptr;       // 取消

    void Save();

protected:
    bool event(QEvent* e) override;

private:
    void Load();
};

class DisplaySettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit DisplaySettingsDialog(QWidget* parent = nullptr);

    QCheckBox* Check1[4] = {};    // 批号, 有效期, 生产企业, 注册证号
    QPushButton* Cmdsave = nullptr;
    QPushButton* cmdExit = nullptr;

    void Save();
};

}  // namespace app
