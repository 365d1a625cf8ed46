// Small builders shared by the dialogs.
#pragma once

#include <QString>
#include <utility>
#include <vector>

class QBoxLayout;
class QLineEdit;
class QPushButton;
class QWidget;

namespace app {

// Adds a centred row of push buttons (宋体, never the default button) to the
// layout; each button is given its caption and object name. Returns them in order.
std::vector<QPushButton*> AddButtonRow(QBoxLayout* layout, QWidget* parent,
                                       const std::vector<std::pair<QString, QString>>& captionsAndNames);

// Writes the program's own text into a box (a number it reformats, a record
// it loads): the box's length limits only what a person types, so the limit
// is raised to the text and nothing of it is cut.
void SetProgramText(QLineEdit* box, const QString& text);

// Makes a box read-only: it takes no typing, and what the program writes into
// it shows from its first character (a long maker's name reads from its start,
// never by its tail). A person reading in the box with the focus moves through
// it freely.
void MakeReadOnly(QLineEdit* box);

// The width that shows the box's whole text, never less than minimum.
int WholeTextWidth(const QLineEdit* box, int minimum = 0);

// Places a window centred on its owner's window and kept on the owner's
// screen, as a dialog places itself when it opens; a window without an owner
// on the middle of its screen.
void CentreOnOwner(QWidget* window);

// The hourglass pointer for the life of the object (or until Restore).
class WaitCursor {
public:
    WaitCursor();
    ~WaitCursor();
    void Restore();
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool active_ = true;
};

}  // namespace app
