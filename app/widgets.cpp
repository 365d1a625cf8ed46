#include "app/widgets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>

#include "app/textutil.h"

#include <algorithm>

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

void MakeReadOnly(QLineEdit* box) {
    box->setReadOnly(true);
    // Writing a text puts the cursor after it, which scrolls the box to the
    // text's end: back to the start. Only the program changes the text of a
    // read-only box; the cursor the person moves in it stays where it goes.
    QObject::connect(box, &QLineEdit::textChanged, box, [box] {
        if (box->isReadOnly()) box->setCursorPosition(0);
    });
    QObject::connect(box, &QLineEdit::cursorPositionChanged, box, [box](int, int now) {
        if (now != 0 && box->isReadOnly() && !box->hasFocus()) box->setCursorPosition(0);
    });
    box->setCursorPosition(0);
}

int WholeTextWidth(const QLineEdit* box, int minimum) {
    // The text, the line edit's own margin of 2 on either side, the text and
    // contents margins, the frame when drawn, and the cursor's width.
    const QMargins text = box->textMargins();
    const QMargins contents = box->contentsMargins();
    int width = box->fontMetrics().horizontalAdvance(box->text()) + 2 * 2 + text.left() + text.right() +
                contents.left() + contents.right() + 1;
    if (box->hasFrame()) width += 2 * box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, box);
    return std::max(width, minimum);
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { Restore(); }
void WaitCursor::Restore() {
    if (active_) QApplication::restoreOverrideCursor();
    active_ = false;
}

}  // namespace app
