#include "forms/figureroom.h"

#include "app/widgets.h"

#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <algorithm>
#include <functional>
#include <limits>
#include <set>

namespace forms {

namespace {

// One placed widget of the window: a box, label, button, toolbar or grid
// standing in the window or in one of its frames, or a frame. Places are in
// window coordinates.
struct Placed {
    QPointer<QWidget> widget;     // null: the window itself
    QRect design;                 // where the window's table put it
    QRect place;                  // where it stands now
    int parent = -1;              // the widget that holds it (the window, or a frame)
    int holder = -1;              // the frame it stands in, held or drawn behind it; -1: the window's own level
    std::vector<int> held;        // what stands in it (a frame, the window)
};

int Right(const QRect& r) { return r.x() + r.width(); }

bool SameLine(const QRect& a, const QRect& b) { return a.y() < b.y() + b.height() && b.y() < a.y() + a.height(); }

class FigureRoom : public QObject {
public:
    FigureRoom(QWidget* window, const std::vector<QLineEdit*>& boxes) : QObject(window), window_(window) {
        for (QLineEdit* box : boxes) {
            boxes_.emplace_back(box);
            connect(box, &QLineEdit::textChanged, this, [this] { Fit(); });
        }
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // Its places are all set once the window shows.
        if (watched == window_ && event->type() == QEvent::Show && placed_.empty()) {
            Survey();
            Fit();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void Survey() {
        placed_.push_back({nullptr, window_->rect(), window_->rect(), -1, -1, {}});
        AddChildren(window_, 0);
        // Each widget stands in the innermost frame whose place holds its
        // place: the frame that holds it, or one drawn behind it.
        for (size_t i = 1; i < placed_.size(); ++i) {
            Placed& p = placed_[i];
            int best = p.parent;
            for (size_t f = 1; f < placed_.size(); ++f) {
                if (f == i || placed_[f].parent != p.parent || !qobject_cast<QGroupBox*>(placed_[f].widget.data())) continue;
                if (!placed_[f].design.contains(p.design)) continue;
                if (best == p.parent || placed_[f].design.width() * placed_[f].design.height() <
                                            placed_[size_t(best)].design.width() * placed_[size_t(best)].design.height())
                    best = int(f);
            }
            p.holder = best == 0 ? -1 : best;
            placed_[size_t(best)].held.push_back(int(i));
        }
        for (Placed& p : placed_) {
            int right = 0;
            for (int h : p.held) right = std::max(right, Right(placed_[size_t(h)].design));
            margins_.push_back(Right(p.design) - right);
        }
    }

    void AddChildren(QWidget* parent, int parentIndex) {
        const QPoint origin = placed_[size_t(parentIndex)].design.topLeft();
        for (QObject* o : parent->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow()) continue;
            const QRect r = w->geometry().translated(origin);
            placed_.push_back({w, r, r, parentIndex, -1, {}});
            if (qobject_cast<QGroupBox*>(w)) AddChildren(w, int(placed_.size()) - 1);
        }
    }

    int IndexOf(const QWidget* w) const {
        for (size_t i = 1; i < placed_.size(); ++i)
            if (placed_[i].widget.data() == w) return int(i);
        return -1;
    }

    void Shift(int i, int by, std::set<int>* moved) {
        if (!moved->insert(i).second) return;
        placed_[size_t(i)].place.translate(by, 0);
        for (int h : placed_[size_t(i)].held) Shift(h, by, moved);
        // A label goes with its box, and a box with its label.
        if (auto* label = qobject_cast<QLabel*>(placed_[size_t(i)].widget.data())) {
            const int box = IndexOf(label->buddy());
            if (box > 0) Shift(box, by, moved);
        }
        for (size_t k = 1; k < placed_.size(); ++k)
            if (auto* label = qobject_cast<QLabel*>(placed_[k].widget.data());
                label && label->buddy() == placed_[size_t(i)].widget.data())
                Shift(int(k), by, moved);
    }

    // Widens placed_[i] by `by` and makes room for it.
    void Widen(int i, int by) {
        Placed& p = placed_[size_t(i)];
        const QRect before = p.place;
        p.place.setWidth(p.place.width() + by);
        if (i == 0) return;
        const int holder = p.holder < 0 ? 0 : p.holder;
        // What stands right of it: in a frame, all of the frame right of it (its
        // columns stay in line); at the window's level, its line. It moves as
        // far as it must to stand clear, as far from it as it stood, up to 8
        // pixels.
        std::vector<int> beside;
        int nearest = std::numeric_limits<int>::max();
        for (int k : placed_[size_t(holder)].held) {
            const QRect& r = placed_[size_t(k)].place;
            if (k != i && r.x() >= Right(before) && (holder != 0 || SameLine(r, before))) {
                beside.push_back(k);
                nearest = std::min(nearest, r.x());
            }
        }
        if (!beside.empty()) {
            const int shift = Right(p.place) + std::min(nearest - Right(before), 8) - nearest;
            std::set<int> moved;
            if (shift > 0)
                for (int k : beside) Shift(k, shift, &moved);
        }
        // The frame, or the window, keeps its margin right of what it holds.
        int right = 0;
        for (int k : placed_[size_t(holder)].held) right = std::max(right, Right(placed_[size_t(k)].place));
        const int missing = right + margins_[size_t(holder)] - Right(placed_[size_t(holder)].place);
        if (missing > 0) Widen(holder, missing);
    }

    void Fit() {
        if (placed_.empty()) return;
        for (Placed& p : placed_) p.place = p.design;
        for (const QPointer<QLineEdit>& box : boxes_) {
            if (!box) continue;
            const int i = IndexOf(box);
            if (i < 0) continue;
            const int wider = app::WholeTextWidth(box, placed_[size_t(i)].design.width()) - placed_[size_t(i)].place.width();
            if (wider > 0) Widen(i, wider);
        }
        // The window widens first, so that nothing stands outside it meanwhile.
        const int width = placed_[0].place.width();
        if (width != window_->width()) {
            if (window_->minimumWidth() == window_->maximumWidth()) window_->setFixedWidth(width);
            else window_->resize(width, window_->height());
        }
        // Only what a figure moves, or moved before, is placed: the rest stays
        // where the window keeps it.
        for (size_t i = 1; i < placed_.size(); ++i) {
            const Placed& p = placed_[i];
            const bool away = p.place != p.design;
            if ((!away && !away_.count(int(i))) || !p.widget) continue;
            const QRect local = p.place.translated(-placed_[size_t(p.parent)].place.topLeft());
            if (p.widget->geometry() != local) p.widget->setGeometry(local);
            if (away) away_.insert(int(i));
            else away_.erase(int(i));
        }
    }

    QWidget* window_;
    std::vector<QPointer<QLineEdit>> boxes_;
    std::vector<Placed> placed_;
    std::vector<int> margins_;   // what each frame, and the window, leaves right of what it holds
    std::set<int> away_;         // what stands away from its own place
};

}  // namespace

void KeepFiguresWhole(QWidget* window, const std::vector<QLineEdit*>& boxes) {
    new FigureRoom(window, boxes);
}

void KeepFiguresWhole(QWidget* window, QLayout* layout, const std::vector<QLineEdit*>& boxes, int width) {
    const auto fit = [window, layout, boxes, width] {
        // The layouts inside it ask their boxes again.
        const std::function<void(QLayout*)> invalidate = [&invalidate](QLayout* l) {
            for (int i = 0; i < l->count(); ++i)
                if (QLayout* inner = l->itemAt(i)->layout()) invalidate(inner);
            l->invalidate();
        };
        for (QLineEdit* box : boxes) {
            box->setMinimumWidth(app::WholeTextWidth(box));
            // A frame that holds it by a layout of its own asks again now, not
            // once its pending layout is done: the window's width is taken
            // from it below.
            for (QWidget* holder = box->parentWidget(); holder && holder != window; holder = holder->parentWidget()) {
                if (holder->layout()) invalidate(holder->layout());
                holder->updateGeometry();
            }
        }
        invalidate(layout);
        window->setFixedWidth(std::max(width, layout->totalMinimumSize().width()));
    };
    for (QLineEdit* box : boxes) QObject::connect(box, &QLineEdit::textChanged, window, fit);
    fit();
}

}  // namespace forms
