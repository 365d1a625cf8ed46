#include "app/widgets.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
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

void CentreOnOwner(QWidget* window) {
    QWidget* owner = window->parentWidget() ? window->parentWidget()->window() : nullptr;
    if (owner == window) owner = nullptr;
    QScreen* screen = owner ? owner->screen() : window->screen();
    if (!screen) return;
    const QRect desk = screen->availableGeometry();
    // Before its first showing a window knows no frame of its own: the
    // owner's frame stands in for it.
    QSize extra(0, 0);
    if (window->testAttribute(Qt::WA_WState_Created))
        extra = window->frameGeometry().size() - window->geometry().size();
    if (owner && (extra.width() <= 0 || extra.height() <= 0))
        extra = owner->frameGeometry().size() - owner->geometry().size();
    extra = extra.expandedTo(QSize(0, 0));
    const QSize outer = window->size() + extra;
    const QPoint centre = owner ? owner->frameGeometry().center() : desk.center();
    QPoint at(centre.x() - outer.width() / 2, centre.y() - outer.height() / 2);
    at.setX(std::max(desk.left(), std::min(at.x(), desk.right() + 1 - outer.width())));
    at.setY(std::max(desk.top(), std::min(at.y(), desk.bottom() + 1 - outer.height())));
    window->move(at);
}

WaitCursor::WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
WaitCursor::~WaitCursor() { Restore(); }
void WaitCursor::Restore() {
    if (active_) QApplication::restoreOverrideCursor();
    active_ = false;
}

}  // namespace app
