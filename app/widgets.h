// Small builders shared by the dialogs.
#pragma once

#include <QString>
#include <utility>
#include <vector>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace app {

// Adds a centred row of push buttons (宋体, never the default button) to the
// layout; each button is given its caption and object name. Returns them in order.
std::vector<QPushButton*> AddButtonRow(QBoxLayout* layout, QWidget* parent,
                                       const std::vector<std::pair<QString, QString>>& captionsAndNames);

}  // namespace app
