#include "app/widgets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "app/textutil.h"

namespace app {

std::vector<QPushButton*> AddButtonRow(QBoxLayout* layout, QWidget* parent,
                                       const std::vector<std::pair<QString, QString>>& captionsAndNames) {
    std::vector<QPushButton*> out;
    auto* row = new QHBoxLayout;
    for (const auto& [caption, name] : captionsAndNames) {
        auto* b = new QPushButton(caption, parent);
        b->setObjectName(name);
        b->setFont(SongFont(10.5));
        b->setAutoDefault(false);
        b->setDefault(false);
        row->addStretch();
        row->addWidget(b);
        out.push_back(b);
    }
    row->addStretch();
    layout->addLayout(row);
    return out;
}

void SetProgramText(QLineEdit* box, const QString& text) {
    if (box->maxLength() < text.size()) box->setMaxLength(int(text.size()));
    box->setText(text);
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { Restore(); }
void WaitCursor::Restore() {
    if (active_) QApplication::restoreOverrideCursor();
    active_ = false;
}

}  // namespace app
