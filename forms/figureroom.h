// Figure boxes of a window of fixed places (a dialog whose boxes, labels and
// frames stand where its table puts them) that read whole at any size.
#pragma once

#include <vector>

class QLayout;
class QLineEdit;
class QWidget;

namespace forms {

// From the window's first showing on, each of the boxes whose figure is wider
// than the box widens to it, rightwards. What stands right of the box makes
// room, moving right as far as it must to stand clear of it: inside a frame,
// everything of the frame right of the box (its columns stay in line); at the
// window's own level, what stands right of it on its line (a label with its
// box); a frame, and the window, that no longer holds what it held widens by
// as much, keeping its margin. With short figures again everything stands at its own place and
// size. The window keeps its height; a fixed-size window stays fixed.
void KeepFiguresWhole(QWidget* window, const std::vector<QLineEdit*>& boxes);

// The same for a window that its layout places: each of the boxes is at least
// as wide as its figure, and the window's width is fixed at what the layout
// then needs, never below `width`.
void KeepFiguresWhole(QWidget* window, QLayout* layout, const std::vector<QLineEdit*>& boxes, int width);

}  // namespace forms
