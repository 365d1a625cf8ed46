// The program's look and keyboard habits, set once for every window: one text
// face (宋体) for labels, boxes and grids; framed groups with their caption on
// the frame's top border; command buttons of toolbars that look pressable;
// "*" for every character of a password box; Qt's own dialogs and buttons in
// Chinese, with Chinese dates; Enter on a focused button presses it.
#pragma once

class QApplication;
class QDialog;

namespace app {

// Installs everything above on the application (the program calls it once,
// before the first window is made).
void InstallLook(QApplication& application);

// Everything this system shows is Chinese, whatever the machine's locale: the
// dates, numbers and names that Qt's own dialogs show (the file dialogs'
// lists among them) follow the Chinese (China) locale. Called before the
// QApplication is made, since Qt reads the machine's locale once.
void UseChineseLocale();

// Loads Qt's own Chinese translations (file dialogs, standard buttons); false
// when they are not installed on this machine.
bool LoadQtTranslations();

// Enter (or the keypad's Enter) on a focused push or tool button clicks it, as
// Space does. Installed once for the application; every window that has
// buttons calls it, so it holds wherever a window is made.
void EnableEnterOnButtons();

// Esc does not close the dialog: it closes only through its own buttons (and
// its title bar's close box).
void CloseOnlyWithButtons(QDialog* dialog);

}  // namespace app
